#include "prueba_patron_simulado.h"

#include "solver/adaptar.h"
#include "solver/ganancia_media.h"
#include "solver/vastreno.h"

namespace simulado {

std::function<long double(long double, long double)> gain;
std::vector<Direccion> direcciones;
int resultado_inicializar = 1;
int resultado_calcular = 1;
int llamadas_inicializar = 0, llamadas_calcular = 0, llamadas_liberar = 0;
long double radio = 0;
long lote = 1;
std::vector<long> lotes;

} // namespace simulado

long double ganancia(const Calculo&, long double theta, long double phi)
{
    simulado::direcciones.push_back({theta, phi});
    return simulado::gain ? simulado::gain(theta, phi) : 1.0L;
}

void ganancias(const Calculo& an, long cuantas, const long double* theta, const long double* phi, long double* g,
               GananciasPolarizadas* pol)
{
    simulado::lotes.push_back(cuantas);
    for (long q = 0; q < cuantas; ++q) {
        g[q] = ganancia(an, theta[q], phi[q]);
        if (pol)
            pol[q] = {g[q], 0};
    }
}

long DireccionesPorLote(const Calculo&) { return simulado::lote; }

long double RadioAntena(const Calculo&) { return simulado::radio; }

int InicializarMatrices(Calculo&)
{
    ++simulado::llamadas_inicializar;
    return simulado::resultado_inicializar;
}

int CalcularResultados(Calculo&)
{
    ++simulado::llamadas_calcular;
    return simulado::resultado_calcular;
}

void LiberarMatrices(Calculo&) { ++simulado::llamadas_liberar; }

// The stand-in keeps no arrays: an analysis that goes frees nothing (and
// counts no call).
Calculo::~Calculo() = default;

// The stand-in radiates all it is fed.
int CalcularGananciaMedia(Calculo&, long double* g)
{
    *g = 1;
    return 1;
}

// The stand-in's solution is always that of the present antenna.
EstadoSolucion SolucionActual(const Calculo&) { return {1, true}; }

// The stand-in has no switches.
void ReiniciarConmutadores() {}

void ReiniciarSolver(Calculo&)
{
    simulado::gain = nullptr;
    simulado::direcciones.clear();
    simulado::resultado_inicializar = 1;
    simulado::resultado_calcular = 1;
    simulado::llamadas_inicializar = simulado::llamadas_calcular = simulado::llamadas_liberar = 0;
    simulado::radio = 0;
    simulado::lote = 1;
    simulado::lotes.clear();
}
