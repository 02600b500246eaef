// Mode discretisation: every dipole of the list cut into overlapping
// piecewise-sinusoidal modes, the feeds on their centre modes.  Qt-free.
#pragma once

#include "solver/calculo.h"

// Lays out the modes of every dipole of the list in matriz_v, puts the feeds
// on the centre modes and recomputes k, maximo_dipolos and rmax.  Leaves the
// cursor on the first element.
void rellenar_v(Calculo& an);

// 1 when every mode can carry a sinusoidal current (sin(k delta) clearly non
// zero); otherwise 0 after a message.
int ModosValidos(const Calculo& an);

// 0 after telling the user, when two modes coincide (the same centre,
// half-length and radius): their rows of the impedance matrix are equal and
// the system has no solution.
int ModosDistintos(const Calculo& an);
