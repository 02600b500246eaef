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

// The choice of the next analysis [automatica].  Set between analyses only.
extern SolucionSistema SOLUCION;

// Modes from which the automatic choice takes the refinement: below it the
// elimination is about as fast (see the benchmarks) or faster.
constexpr long UMBRAL_REFINADA = 600;

// Whether an analysis of n modes with the choice `s` solves by refinement.
bool UsaRefinada(SolucionSistema s, long n);

// Its name as the windows show it ("Eliminación", "Refinada",
// "Automática") and as the batch analyser and the antenna file write and
// read it ("eliminacion", "refinada", "auto").
const char* NombreSolucion(SolucionSistema s);
const char* ClaveSolucion(SolucionSistema s);
// false when the text names no choice.
bool SolucionDeClave(const std::string& clave, SolucionSistema* s);

// SOLUCION back to its start value.
void ReiniciarSolucion();
