// The refined solve of the impedance system: the currents solved with the
// double-precision factors of a copy of the matrix (solver/factor_doble.h),
// then corrected against the 80-bit matrix, which is not modified: the
// residual V - Z I is formed in 80 bits on all threads, its solution with
// the same factors added to I, and again while that halves the residual's
// backward error, until that error is down to ERROR_SUFICIENTE, 2^-64,
// about the rounding of one 80-bit product (at most PASOS_REFINADA
// corrections; none once a correction leaves I as it was).  The solution kept is the one of the smallest
// backward error, max |r_i| / (||Z|| max |I_i| + max |V_i|) (moduli as
// |re| + |im|, ||Z|| the largest row sum of them), and it is taken only when
// that error is at most TOLERANCIA_REFINADA: the elimination's own is about
// 1e-18 on large antennas, the refinement's some 1e-20.  A request to stop
// (platform/progreso.h) ends it by CalculoCancelado at the next panel of the
// factors, correction or few rows of a residual.  Qt-free.
#pragma once

#include "solver/calculo.h"

#include <cstdint>

constexpr int PASOS_REFINADA = 10;
constexpr long double TOLERANCIA_REFINADA = 0x1p-60L;
constexpr long double ERROR_SUFICIENTE = 0x1p-64L;

enum class Refinado {
    hecho,
    sin_convergencia, // the error does not come down to the tolerance
    fuera_de_rango,   // an entry, or V, is not a normal double (or zero)
    sin_memoria,      // no room for the copy
    sin_biblioteca,   // OpenBLAS cannot be loaded (solver/openblas.h)
};

// Solves Z I = V, Z the first n columns of matriz_z and V the values of
// matriz_v, into matriz_i; matriz_z keeps Z, its column n gets V (as the
// elimination leaves it).  Only `hecho` writes matriz_i.
Refinado calcular_i_refinada(Calculo& an);

// Bytes the refinement of n modes needs beyond the arrays: the double copy
// and its pivots, and the vectors of the corrections.
std::uint64_t MemoriaRefinada(long n);

// What the last refined solve on the calling thread did, for the benchmarks: the corrections
// made, the backward error of the solution kept, and the wall time of the
// copy, of the double factors and of the corrections (residuals included).
struct InformeRefinada {
    int correcciones = 0;
    long double error = 0;
    double segundos_copia = 0, segundos_factores = 0, segundos_correcciones = 0;
};
InformeRefinada UltimaRefinada();

// The backward error of the currents in matriz_i as a solution of Z I = V,
// with the measure above (for tests and benchmarks; no writes).
long double ErrorInverso(const Calculo& an);

// The currents of a voltage-fed antenna by the choice SOLUCION: the
// refinement where it applies (solver/solucion.h), and the elimination
// otherwise, or after a notice saying why the refinement could not be
// done.  0 after a message when the system is singular.
int resolver_corrientes(Calculo& an);
