// How the currents of a voltage-fed antenna are solved from the impedance
// matrix.  Qt-free.
//
//   eliminacion  Gaussian elimination with partial pivoting in 80 bits
//                (solver/eliminacion.h);
//   refinada     a copy of the matrix in double precision factored at the
//                speed of the processor's vector units, and the solution
//                corrected against the 80-bit matrix until it no longer
//                improves (solver/refinada.h), the elimination taking over
//                when that cannot be done;
//   automatica   the refinement from UMBRAL_REFINADA modes up, the
//                elimination below, so that small antennas keep the bits
//                they always had.
#pragma once

#include <string>

enum class SolucionSistema { eliminacion, refinada, automatica };

// The choice of the next analysis is Calculo::SOLUCION (solver/calculo.h),
// set between analyses only.

// Modes from which the automatic choice takes the refinement.  The refined
// solve is the faster one from some 50 modes on (bench/bench_solver.cpp:
// four times at 66 modes, five at 99, seven at 275, on 2 cores and on 15);
// but below a few hundred modes the elimination takes a few milliseconds,
// a small part of an analysis.  From 256 modes it takes 10 ms and more on 2
// cores, and there the gain too goes on all threads (solver/ganancia.cpp);
// below, the bits of the elimination are kept.
constexpr long UMBRAL_REFINADA = 256;

// Whether an analysis of n modes with the choice `s` solves by refinement.
bool UsaRefinada(SolucionSistema s, long n);

// Its name as the windows show it ("Eliminación", "Refinada",
// "Automática") and as the batch analyser and the antenna file write and
// read it ("eliminacion", "refinada", "auto").
const char* NombreSolucion(SolucionSistema s);
const char* ClaveSolucion(SolucionSistema s);
// false when the text names no choice.
bool SolucionDeClave(const std::string& clave, SolucionSistema* s);

