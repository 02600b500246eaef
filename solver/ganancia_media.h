// Average gain: the gain of the solved antenna integrated over the whole
// sphere and divided by 4 pi, the share of the fed power that the far field
// carries away (1 for lossless wires).  Over a ground the integral runs
// over the upper half-space only (below it there is no field), still
// divided by 4 pi: the share of the fed power radiated above the ground, 1
// over a perfect ground, less over a real one by what the ground takes in
// (by the reflection coefficients, as the approximation has it).  Qt-free.
//
// The far field of modes within a sphere of radius r varies with the
// direction no faster than K = 2 k r allows: in phi the gain holds
// harmonics up to about K, and integrated over phi it is an entire function
// of cos(theta) of about that bandwidth.  So the sphere is sampled by the
// trapezoid rule in phi (exact for every harmonic below its point count)
// and Gauss-Legendre in cos(theta) (exact to degree twice its count less
// one), each with a margin of a fifth of K and 24 beyond it, where the
// terms left out are below 1e-12 of the whole.  Over a ground the same rule
// is taken about the ground's normal, its Gauss-Legendre nodes mapped onto
// the upper half (K then holds the images).
#pragma once

#include "solver/calculo.h"

#include <cstdint>
#include <string>

// Points of the rule for an antenna of electrical size K = 2 k r.
struct ReglaEsfera {
    int theta; // Gauss-Legendre nodes in cos(theta)
    int phi;   // equally spaced phi
};
// Saturated at the largest int, for an antenna too large for the rule (see
// ComprobarReglaGananciaMedia).
ReglaEsfera ReglaGananciaMedia(long double K);

// Most terms of the gain (directions of the rule times radiating modes) an
// average gain may take: about ten minutes of one processor (a term takes
// some 0.3 us), under a minute of a machine of 15.  A larger antenna (a
// sparse one thousands of wavelengths across, or hundreds across with
// thousands of modes) is refused rather than integrated for hours.
constexpr long double TERMINOS_GANANCIA_MEDIA = 2e9L;

// Why the rule of an antenna of electrical size K = 2 k r with `modos`
// radiating modes cannot be run (its size is computed in a wide type, before
// anything is allocated): too many terms, or more memory than `memoria`
// bytes; "" when it can.
std::string ComprobarReglaGananciaMedia(long double K, long modos, std::uint64_t memoria);

// The average gain of the solution in the arrays, by the rule of its
// antenna (RadioAntena, solver/ganancia.h), on all threads, each theta
// row on one thread and the rows added in order on the calling thread, so
// that the value is the same at any thread count.  Reports the rows done to
// BarraProgreso ("Calculando ganancia media..."); the caller removes the
// indicator.  1 with the value in *g (0 when no power is fed); 0 when the
// arrays hold no solution of the present antenna (SolucionActual), after
// the message of ComprobarReglaGananciaMedia ("Atención:"), or when a
// request to stop (platform/progreso.h) ended it at a row.  The value is
// kept in the analysis for GananciaMediaVigente.
int CalcularGananciaMedia(Calculo& an, long double* g);

// The value the last CalcularGananciaMedia gave, while the solution it was
// computed from is still the solution of the arrays and of the present
// antenna: true with it in *g.
bool GananciaMediaVigente(const Calculo& an, long double* g);

// The same integral by a rule of the caller's (tests).
long double GananciaMediaConRegla(const Calculo& an, const ReglaEsfera& regla);
