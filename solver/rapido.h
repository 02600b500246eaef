// The matrix fill and the elimination on all processors, and the plain
// single-thread loops they must agree with to the last bit.  Qt-free.
//
// calcular_z and calcular_i (solver/vastreno.h) are the fast versions:
//  - the fill evaluates each distinct pair of modes once (a table keyed by
//    the exact bits of d, h, delta1 and delta2) and spreads the rows, the
//    table and the evaluations over the threads;
//  - the elimination takes PANEL_ELIMINACION pivot columns at a time: a
//    strip of TIRA_ELIMINACION of them with the plain row updates, then the
//    rest of the panel brought up to date with the strip's pivots, and so
//    on, all in one job of short steps; rows are exchanged on the panel's
//    columns at once and on the rest with the next update; at the end of
//    the panel the rest of the matrix receives the panel's pivots, each
//    entry the updates of the pivots in their order, the entry kept in
//    registers meanwhile; the rows are spread over the threads, and while
//    the update goes on the calling thread already takes the next panel,
//    whose columns are updated first, and the others join it when done.
// Every entry goes through exactly the operations of the plain loops, so
// matriz_z and matriz_i come out bit-identical whatever the thread count.
#pragma once

#include "model/elemento.h"

#include <cstdint>

constexpr int PANEL_ELIMINACION = 32;
constexpr int TIRA_ELIMINACION = 8;

// The plain loops: one thread, every pair evaluated.
complejo impedanciamutua_simple(modo dipolo1, modo dipolo2);
void calcular_z_simple();
int calcular_i_simple();
// The gain summed mode by mode on one thread; ganancia forms the terms of
// large antennas on all threads and sums them in the same order.
long double ganancia_simple(long double theta, long double phi);

// Switches for tests and benchmarks: the pair table on (default) or off;
// the most pairs for which the fill keeps each pair's number in the table
// while it collects them (0: the default, 2^24; beyond it each pair is
// looked up again when the matrix is written); the width of the
// elimination panel and of the strips a panel is taken in (0:
// PANEL_ELIMINACION, TIRA_ELIMINACION).
void UsarTablaPares(bool si);
void FijarParesConNumero(long pares);
void FijarPanelEliminacion(int ancho, int tira = 0);

// Distinct pairs found by the last fill (0 when it went without table).
long ParesDistintos();

// Switch for tests: the next time thread `hilo` (0 the calling thread) takes
// a row of the fill, a piece of a panel of the elimination or a block of
// rows of the elimination's update of the rest of the matrix, an allocation
// there fails (std::bad_alloc) as when memory runs out; once.  -1: none.
// Where that work is shared among enough threads, the others that take a
// piece of it first wait there for thread `hilo`, so that it surely fails.
enum class EtapaCalculo { relleno, panel, actualizacion };
void FallarReserva(int hilo, EtapaCalculo etapa);
// True while the failure asked for has not happened yet.
bool ReservaFallidaPendiente();

// Bytes an analysis of n modes allocates beyond the three arrays, at most at
// any one time, with the current thread count and elimination panel: the
// larger of what the fill without the pair table and the elimination need,
// what each thread keeps, and the terms of the gain.  The pair table takes
// only what is left over (memoria_sobrante, solver/adaptar.h).
std::uint64_t MemoriaDeTrabajo(long n);
