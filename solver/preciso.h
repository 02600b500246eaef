// The mutual impedance of the precise model (solver/modelo_calculo.h).
// Qt-free.
//
// The integral of the receiving mode's current shape sin(k(delta2 - |t|))
// times the field of the source mode, e^(-jkR1)/R1 + e^(-jkR2)/R2 -
// 2 cos(k delta1) e^(-jkR0)/R0, has a peak about d wide wherever the
// receiving point passes the source's centre or one of its ends (t = -h,
// delta1 - h, -delta1 - h), and a kink at t = 0.  The interval -delta2 ..
// delta2 is cut at the kink and at the peaks it holds, and each piece is
// halved until every part is no longer than the distance from it to the
// nearest peak taken as sqrt(d^2 + e^2), e the axial distance: parts of
// about d at a peak, growing twofold away from it.  On each part a
// ten-point Gauss-Legendre rule.  Over
// same-wire and parallel-wire pairs of every shape met, from 2 to 10^7
// radii a segment, the result is within 2e-14 of the same integral
// computed far more finely.  A pair of modes on wires apart takes 20
// points (two parts); the self term of a segment of 400 radii 360, of 4
// million radii 760 (the parts grow with the logarithm of the ratio).
#pragma once

#include "model/elemento.h"

// Points of the rule on each part.
constexpr int PUNTOS_PRECISO = 10;

// Transverse distance of the precise model: sqrt(dx^2 + dy^2 + a^2), a the
// mean of the two radii; for two modes on one wire exactly that radius.
// Symmetric in the two modes.
long double DistanciaPrecisa(const modo& dipolo1, const modo& dipolo2);

// Voltage induced in a receiving mode of half-length delta2 by unit current
// in a source mode of half-length delta1 (ohms), at transverse distance d
// and axial distance h, at the wave number k.  A value that is not finite
// when the inputs are not (or d is not positive).
complejo ImpedanciaPrecisa(long double d, long double h, long double delta1, long double delta2);

// The parts the integral of those inputs is taken on (for the tests and the
// cost figures).
long PartesPrecisas(long double d, long double h, long double delta1, long double delta2);
