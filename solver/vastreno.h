// Method of moments on thin wires parallel to z: the solver's interface.
// Each job has its header:
//   solver/modos.h         mode layout and excitation (rellenar_v)
//   solver/impedancia.h    mutual impedance between two modes
//   solver/relleno.h       impedance matrix fill (calcular_z)
//   solver/eliminacion.h   current solution by elimination (calcular_i)
//   solver/alimentacion.h  fed power, current-fed analysis, input impedance
//   solver/ganancia.h      far-field gain
// and, beside them, solver/referencia.h (the plain loops the fast ones must
// agree with) and solver/conmutadores.h (the switches for tests and
// benchmarks).  Storage and the analysis pipeline: solver/adaptar.h.
#pragma once

#include "solver/alimentacion.h"
#include "solver/aritmetica.h"
#include "solver/eliminacion.h"
#include "solver/ganancia.h"
#include "solver/impedancia.h"
#include "solver/modos.h"
#include "solver/relleno.h"
