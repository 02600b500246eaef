// The few functions of NLopt the optimiser calls, from the library loaded
// the first time an optimisation runs (Debian's libnlopt_cxx.so.0), not at
// program start: a run that does not optimise maps nothing of it, as with
// OpenBLAS (solver/openblas.h), and under an address-space limit its
// analyses have the room they had.  Only NLopt's C header is used at build
// time.  Private to the optimiser (optimizacion/*.cpp).
#pragma once

#include <nlopt.h>

struct NloptCargada {
    nlopt_opt (*crear)(nlopt_algorithm algoritmo, unsigned n);
    void (*destruir)(nlopt_opt o);
    nlopt_result (*minimos)(nlopt_opt o, const double* x);
    nlopt_result (*maximos)(nlopt_opt o, const double* x);
    nlopt_result (*evaluaciones)(nlopt_opt o, int n);
    nlopt_result (*pasos)(nlopt_opt o, const double* x);
    nlopt_result (*tolerancia)(nlopt_opt o, double t);
    nlopt_result (*objetivo)(nlopt_opt o, nlopt_func f, void* datos);
    nlopt_result (*optimizar)(nlopt_opt o, double* x, double* f);
    nlopt_result (*parar)(nlopt_opt o);
    const char* (*mensaje)(nlopt_opt o);
    void (*semilla)(unsigned long s);
};

// The library's functions, loaded on the first call; null when it cannot
// be loaded (not installed) or lacks one of them.
const NloptCargada* CargarNlopt();
