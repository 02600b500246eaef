// The impedance matrix fill, on all processors.  Qt-free.
//
// The fill evaluates each distinct pair of modes once (a table keyed by the
// exact bits of d, h, delta1 and delta2, solver/tabla_pares.h) and spreads
// the rows, the table and the evaluations over the threads.  Every entry
// goes through exactly the operations of the plain loop (calcular_z_simple,
// solver/referencia.h), so matriz_z comes out bit-identical whatever the
// thread count.
#pragma once

#include <cstdint>

// Fills columns 0 .. n-1 of matriz_z.
void calcular_z();

// Bytes the fill of n modes allocates at most without the pair table (the
// table takes only what is left over: memoria_sobrante, solver/adaptar.h).
std::uint64_t MemoriaRelleno(long n);
