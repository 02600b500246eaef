// The plain loops, the reference the fast fill, elimination and gain must
// agree with to the last bit: one thread, every pair evaluated, the
// operations in the order of their definitions.  Qt-free.
#pragma once

#include "model/elemento.h"
#include "solver/calculo.h"

// The mutual impedance by its plain formula: the integrands fr1 .. fi2 at
// each quadrature point; in the precise model, ImpedanciaPrecisa
// (solver/preciso.h).
complejo impedanciamutua_simple(const Calculo& an, modo dipolo1, modo dipolo2);
// The fill pair by pair, the lower triangle copied from the upper one; with
// a ground each pair (i, j), i <= j, gets the impedance of mode i's image
// at mode j, weighted by PesoImagen (solver/imagenes.h).
void calcular_z_simple(Calculo& an);
// The elimination with partial pivoting row by row, then the back
// substitution.
int calcular_i_simple(Calculo& an);
// The gain summed mode by mode on one thread (with a ground, the images'
// field summed apart beside the direct one); ganancia forms the terms of
// large antennas on all threads and sums them in the same order.
long double ganancia_simple(const Calculo& an, long double theta, long double phi);
