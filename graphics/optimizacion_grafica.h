// The live drawing of an optimisation on one surface (device pixels), the
// same for the optimiser's dialog and for its pictures: the best objective
// found after each evaluation against the evaluation's number and, at its
// right, the current best values (each variable's value and each goal's),
// one per line.  Qt-free.
#pragma once

#include "platform/superficie.h"

#include <string>
#include <vector>

struct CuadroOptimizacion {
    // The best objective after each evaluation; a value that is not finite
    // (no feasible antenna yet) draws nothing.
    std::vector<long double> historia;
    // The evaluations planned: the end of the horizontal axis (the
    // history's length when it is longer).
    long evaluaciones = 0;
    // The lines beside the plot, from the top.
    std::vector<std::string> valores;
};

// Plot layout of a drawing ancho x alto pixels.
struct MarcoOptimizacion {
    int izq, der, arriba, abajo; // the plot's frame
    int texto_x, texto_y;        // where the first line of values starts
};
MarcoOptimizacion MarcoDeOptimizacion(int ancho, int alto);

void DibujaOptimizacion(Superficie& dc, int ancho, int alto, const CuadroOptimizacion& c);
