// Far-field gain of the solved modes, on all processors for large
// antennas.  Qt-free.
#pragma once

#include "solver/calculo.h"
#include "solver/imagenes.h"

#include <cstdint>

// Power gain (linear, relative to isotropic) in the direction theta, phi
// (radians).
long double ganancia(const Calculo& an, long double theta, long double phi);

// The gains in the directions (theta[q], phi[q]), q = 0 .. cuantas - 1, into
// g[q], each equal to ganancia(an, theta[q], phi[q]) to the last bit: all of
// them handed to the threads at once, one job instead of one a direction.
// With pol (cuantas entries) each direction's gains of its field's E_theta
// and E_phi too (PolarizacionesSobreSuelo, solver/imagenes.h), from the
// same sums as the total, which stays the same to the last bit.
void ganancias(const Calculo& an, long cuantas, const long double* theta, const long double* phi, long double* g,
               GananciasPolarizadas* pol = nullptr);

// Directions worth handing to ganancias at once for the antenna in the
// arrays: some four whole directions a thread; 1 when its gain takes one
// thread.
long DireccionesPorLote(const Calculo& an);

// Radius (m) of the sphere about the centre of the modes' bounding box that
// holds every mode of the prepared arrays, each with its whole length (and
// with a ground every image); 0 without modes.  The gain varies with the direction no faster than this
// radius times k allows.
long double RadioAntena(const Calculo& an);

// Bytes the gain keeps for the antenna of n modes: the terms of one gain,
// kept by the thread that asks for gains.
std::uint64_t MemoriaGanancia(long n);
