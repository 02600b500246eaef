// The frequency sweep of the batch analyser shared among child processes:
// each runs the same program on the same arguments with --parte k/P, its
// document comes back through a pipe, and the documents are merged as
// --unir merges them.  A small antenna's analysis runs on one thread, and a
// run's services and switches (its progress, its request to stop) are its
// process's, so that this is how a small antenna's sweep uses more than one
// processor.
#pragma once

#include "pattern/barrido.h"
#include "platform/progreso.h"

#include <csignal>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

struct ProcesosBarrido {
    std::string programa;                 // the program to run (an absolute path)
    std::vector<std::string> argumentos;  // after the program's name, without --parte
    int procesos = 1;                     // P, at least 2
    int hilos = 1;                        // VASTRENO_HILOS of each
    long puntos = 1;                      // the points of the whole sweep
    // The children skip the analysis at the working frequency and send only
    // their sweep, in the compact form (ValorJson::binario), the dB range of
    // this run's analysis given (the points' floor follows it, and an
    // automatic scale takes it from that analysis's cut): for a caller that
    // wants only the merged sweep (`resultado`).
    bool compacto = false;
    long double ymin = 0, ymax = 0;
};

// Runs the P parts at once and merges their documents into *unido.  While it
// waits, the children's progress, merged, goes to BarraProgreso as one
// sweep's (TEXTO_BARRIDO, the steps all of them have done, PASOS_PUNTO x
// puntos), and is taken away at the end.  The children run in process
// groups of their own, so that a stopping signal (*interrumpido holds it;
// Ctrl+C reaches only this process) is passed on once to every child, which
// stops between two points and writes what it has; *senal is the signal
// that stopped a child (0 when none was stopped).  A child killed by a
// signal not passed on (out of memory, by hand) is run again, once, and
// the others' points wait for it; one that dies again (or dies while the
// sweep stops) loses its part, named on `errores` and put in *perdidas (K
// of the P parts, in order; empty when none was lost), and the others' points
// are merged without it, "cancelado" true.  LOTE_BIEN, or the exit status
// after a message on `errores` (a child that could not be run, that failed,
// that wrote no document of its part, or every part lost: nothing is
// merged).  With `resultado` the merged sweep also goes there (UnirPartes,
// cli/barrido_lote.h), and unido may be null.  With `adelantados` (of the
// same p) the first round's children are those already running.
// The children of P parts started ahead of BarrerEnProcesos, so that they
// work while this run does something else (its own analysis); those never
// handed to it are stopped (SIGTERM) and waited for when it goes.
class HijosAdelantados;
struct BorrarHijosAdelantados {
    void operator()(HijosAdelantados* h) const;
};
using Adelantados = std::unique_ptr<HijosAdelantados, BorrarHijosAdelantados>;

// The children of p started at once; null when one of them could not be
// (none is left running, nothing is said: BarrerEnProcesos then starts them
// itself, and says so if it cannot).
Adelantados LanzarAdelantados(const ProcesosBarrido& p);

int BarrerEnProcesos(const ProcesosBarrido& p, const volatile std::sig_atomic_t* interrumpido, std::string* unido,
                     int* senal, std::vector<long>* perdidas, std::FILE* errores,
                     ResultadoBarrido* resultado = nullptr, Adelantados adelantados = nullptr);

// This process is a child of BarrerEnProcesos.
bool HijoDeUnBarrido();

// In a child of BarrerEnProcesos asked for the compact form
// (ProcesosBarrido::compacto): true, with the parent's dB range.
bool HijoCompacto(long double* ymin, long double* ymax);

// In a child of BarrerEnProcesos, the indicator that sends its sweep's
// progress to the parent (a stopping signal cancels, as on a terminal);
// null in any other run.
std::unique_ptr<IndicadorProgreso> ProgresoParaElPadre();
