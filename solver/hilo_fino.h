// Warnings on the thin-wire model of the element list, in both models.
// Qt-free: the results panel and the batch analyser show them.
//
// Measured on dipoles of 0.25 to 1.5 wavelengths with 3 to 41 modes, the
// classic model's input resistance departs from the precise model's by more
// than 1 % once a segment is longer than 50 radii (0.75-wavelength dipoles;
// 64 to 99 radii for half-wave ones, 12 near a full wave, where the
// resistance is large and steep).  Against the exact kernel of a tubular
// wire, the thin-wire kernel both models use is some 3 to 9 % off for a
// half-wave dipole whose segments are 4 radii long, and 10 to 35 % at 2.
#pragma once

#include "solver/calculo.h"
#include "solver/modelo_calculo.h"

#include <string>
#include <vector>

// A segment longer than this many radii: the classic model's resistance
// more than 1 % off.
constexpr long double RADIOS_SEGMENTO_LARGO = 50;
// A segment shorter than this many radii: the thin-wire approximation fails.
constexpr long double RADIOS_SEGMENTO_CORTO = 4;

struct AvisoHiloFino {
    int elemento;      // number of the element in the list, from 1
    bool largo;        // true: segments long for their radius; false: short
    long double radios; // segment length over radius
    std::string texto; // the warning, in Spanish, beginning "El. n: "
};

// The warnings of the present element list, in list order, at most one an
// element; the texts as they read in `modelo`.  The segment of an element
// is its length over its modes plus one, its radius the one its modes get
// (the equivalent radius of a folded dipole).  Elements without modes give
// none.  Without `modelo`, in the analysis's own (an.MODELO).
std::vector<AvisoHiloFino> AvisosHiloFino(const Calculo& an, ModeloCalculo modelo);
inline std::vector<AvisoHiloFino> AvisosHiloFino(const Calculo& an) { return AvisosHiloFino(an, an.MODELO); }
