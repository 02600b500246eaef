// Solution of the impedance system: Gaussian elimination with partial
// pivoting on the augmented matrix, on all processors.  Qt-free.
//
// The elimination takes PANEL_ELIMINACION pivot columns at a time: a strip
// of TIRA_ELIMINACION of them with the plain row updates, then the rest of
// the panel brought up to date with the strip's pivots, and so on, all in
// one job of short steps; rows are exchanged on the panel's columns at once
// and on the rest with the next update; at the end of the panel the rest of
// the matrix receives the panel's pivots, each entry the updates of the
// pivots in their order, the entry kept in registers meanwhile; the rows are
// spread over the threads, and while the update goes on the calling thread
// already takes the next panel, whose columns are updated first, and the
// others join it when done.  Every entry goes through exactly the
// operations of the plain loop (calcular_i_simple, solver/referencia.h), so
// matriz_i comes out bit-identical whatever the thread count.
#pragma once

#include "solver/calculo.h"

#include <cstdint>

constexpr int PANEL_ELIMINACION = 32;
constexpr int TIRA_ELIMINACION = 8;

// Gaussian elimination with partial pivoting on the augmented matrix; writes
// matriz_i.  0 after a message when a pivot column is all zeros.
int calcular_i(Calculo& an);

// Bytes the elimination of n modes allocates at most, with the current
// thread count and panel width.
std::uint64_t MemoriaEliminacion(long n);
