// The impedance matrix fill, on all processors.  Qt-free.
//
// In the classic model the fill takes the modes a wire piece at a time
// (consecutive modes of one wire, whose nodes are shared to the bit): for
// two pieces, each value of a node of the source at a quadrature point of
// the receiving mode is formed once and serves every pair of the two (once
// for each distinct square of their axial offset, when the pieces' nodes
// and points repeat from block to block), and blocks of two pieces alike
// (the same shapes at the same transverse distance, as in a regular array)
// are evaluated once and copied; over a ground so are the images' blocks,
// and each distinct sum of a block's own values and its image terms.  In the
// precise model it evaluates each distinct pair of modes once (a table keyed
// by the exact bits of the pair's inputs, solver/tabla_pares.h); in a
// regular array the table takes the keys of each distinct block of two
// pieces once (blocks alike have the same keys pair by pair), every block
// is written from its distinct block's values, and over a ground each
// distinct sum of a block's own values and its image terms is formed once.
// Rows, blocks, the table and the evaluations are spread over the threads.
// Every entry goes through exactly the operations of the plain loop
// (calcular_z_simple, solver/referencia.h), so matriz_z comes out
// bit-identical whatever the thread count.
#pragma once

#include "solver/calculo.h"

#include <cstdint>

// Fills columns 0 .. n-1 of matriz_z.
void calcular_z(Calculo& an);

// Bytes the fill of n modes allocates at most without the pair table (the
// table takes only what is left over: memoria_sobrante, solver/adaptar.h).
std::uint64_t MemoriaRelleno(long n);
