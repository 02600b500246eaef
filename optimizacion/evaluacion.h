// The services while an optimiser evaluates: the analyses' messages kept
// by the thread that gives them, nothing drawn, no progress shown.  Private
// to the optimiser (optimizacion/*.cpp).
#pragma once

#include "pattern/grafica.h"
#include "platform/mensajes.h"
#include "platform/progreso.h"

#include <string>
#include <vector>

struct Analisis;
struct Evaluacion;
struct ProblemaOptimizacion;

namespace optimizacion_detalle {

// Installed for its scope on the thread that runs the evaluations, before
// any other thread takes part: the messages go to the giving thread's own
// text (TomarMensajes), the diagram and the panel draw nothing, progress
// goes nowhere.  The indicator it replaced is still asked whether the user
// has asked to stop (Cancelado).
class ServiciosEvaluacion {
public:
    ServiciosEvaluacion();
    ~ServiciosEvaluacion();
    ServiciosEvaluacion(const ServiciosEvaluacion&) = delete;
    ServiciosEvaluacion& operator=(const ServiciosEvaluacion&) = delete;

    // A request to stop: PedirCancelacion, or the replaced indicator's.
    bool Cancelado() const;

private:
    ServicioMensajes* mensajes_;
    IndicadorProgreso* progreso_;
    GraficaDiagrama* grafica_;
    PanelResultados* panel_;
};

// The messages this thread has given since it last took them ("; " between
// them), taken.
std::string TomarMensajes();

// EvaluarValores (optimizacion/optimizador.h) under the services in force:
// a ServiciosEvaluacion's.
Evaluacion Evaluar(const Analisis& inicio, const ProblemaOptimizacion& p, const std::vector<long double>& valores,
                   int hilos);

} // namespace optimizacion_detalle
