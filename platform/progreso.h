// Progress of long computations, and the user's request to stop them.  The
// computing loops call BarraProgreso once per step and the caller of the
// whole job calls QuitaBarra at the end; what the calls show depends on the
// indicator installed (the progress window, a line on a terminal, a test
// recorder, or nothing).
//
// Stopping.  There is one request to stop for the whole process: the front
// end sets it (PedirCancelacion: the progress window's "Cancelar", Esc or
// its close box; an interrupt in the batch analyser) and clears it when a
// job begins.  The long loops of the core look at it once per row or panel
// (the matrix fill, the elimination, the average gain: PuntoDeCancelacion,
// on any thread; the pattern cut: per sample) and end the job; a job made of
// many analyses (a frequency sweep) also asks ProgresoCancelado() between
// them.  A job so ended leaves its results stale, with no message; the
// front end tells the user.
#pragma once

#include <cstdint>

class IndicadorProgreso {
public:
    virtual ~IndicadorProgreso() = default;
    virtual void Barra(const char* mensaje, std::int32_t progreso, std::int32_t maximo) = 0;
    virtual void Quita() = 0;
    // The indicator's own way of hearing the user (the events of a button,
    // an interrupt): true when it has heard a request to stop.
    virtual bool Cancelado() { return false; }
};

// The request to stop the job under way.  PedirCancelacion is safe in a
// signal handler and on any thread.
void PedirCancelacion();
void OlvidarCancelacion();
bool CancelacionPedida();

// What PuntoDeCancelacion throws once the request is set; the core's job
// (the analysis, the average gain) takes it back and ends without a result.
struct CalculoCancelado {};
void PuntoDeCancelacion();

// nullptr installs the silent indicator.
void InstalarIndicadorProgreso(IndicadorProgreso* indicador);
IndicadorProgreso* IndicadorProgresoActual();

// An indicator for the calling thread alone, over the process's: while one
// is installed, the progress of the jobs of this thread goes to it (a sweep
// reports its points so, whatever runs on other threads).  nullptr goes back
// to the process's indicator.  IndicadorProgresoVigente is the one the
// calling thread reports to.
void InstalarIndicadorProgresoHilo(IndicadorProgreso* indicador);
IndicadorProgreso* IndicadorProgresoHilo();
IndicadorProgreso* IndicadorProgresoVigente();

void BarraProgreso(const char* mensaje, std::int32_t progreso, std::int32_t maximo);
void QuitaBarra();
// The indicator has heard a request, or one was made (PedirCancelacion).
bool ProgresoCancelado();
