// Front-to-back and front-to-rear ratios of the last cut.  Qt-free.
//
//   F/B = the gain in the direction of the maximum over the gain in the
//         exact opposite direction (theta -> 180 - theta, phi -> phi + 180;
//         over a ground, where that lies below it, the opposite azimuth at
//         the same elevation: phi -> phi + 180 in the cuts' frame);
//   F/R = the gain in the direction of the maximum over the largest gain of
//         the rear: the cut's directions 90 degrees or more away from the
//         maximum and the exact opposite direction itself.  It is the largest
//         of the gain in the opposite direction, at the cut's two directions
//         exactly 90 degrees away (where the rear begins) and at the largest
//         sample of the cut in the rear, refined between its neighbours.
//
// The rear holds the opposite direction, so F/R <= F/B always.
#pragma once

#include <optional>
#include <string>

struct Analisis;

// A direction in space, radians.
struct Direccion3 {
    long double theta, phi;
};

// The direction in space of the swept angle x (radians) of the analysis's cut.
Direccion3 DireccionCorte(const Analisis& an, long double x);

struct Frontales {
    // dB; none where the ratio is no number (nothing radiated forward, or
    // nothing at all to the rear).
    std::optional<long double> fb_db, fr_db;
};

// The ratios of the analysis's cut: the maximum XMAXIMO with its gain
// DIRECTIVIDAD and the samples of listaF, in the cut's settings.  A few
// evaluations of the gain.
Frontales CalcularFrontales(const Analisis& an);

// The texts of the panels and the report, of the analysis's ratios
// (FRONTALES, which Diagrama sets with the maximum and the beamwidth):
// "F/B = 11.94 dB" and "F/R = 11.93 dB", two decimals ("F/B = ---" for a
// ratio that is none, "F/B = ?" when the results are not up to date: al_dia
// false), and both on one line, three blanks apart.
std::string TextoFB(const Analisis& an, bool al_dia);
std::string TextoFR(const Analisis& an, bool al_dia);
std::string TextoFrontales(const Analisis& an, bool al_dia);
