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
// about d at a peak, growing twofold away from it.  Each part takes the
// Gauss-Legendre rule of the fewest points (6 to 32) that its distance to
// the peaks and its length in radians allow for an error of 1e-15 of each
// term.  Over 6000 pairs on one wire and on parallel wires, segments of 2
// to 10^7 radii, half-lengths of 0.01 to 0.45 wavelengths, the result is
// within 1e-13 of the same integral computed far more finely.  A pair on
// wires apart takes 12 to 20 points (two parts); the self term of a segment
// of 400 radii 370, of 400 000 radii 770.
#pragma once

#include "model/elemento.h"
#include "solver/calculo.h"

// Transverse distance of the precise model: sqrt(dx^2 + dy^2 + a^2), a the
// root mean square of the two radii, sqrt((a1^2 + a2^2) / 2); for two modes
// on one wire exactly that radius.  Symmetric in the two modes.  (Two
// 0.5 m dipoles of 1 and 3 mm whose surfaces are 0.1 to 16 mm apart
// radiate 0.9992 to 1.0011 of the power fed with it, 1.0056 to 1.055 with
// the mean radius; equal radii give the same bits with either.)
long double DistanciaPrecisa(const modo& dipolo1, const modo& dipolo2);

// Voltage induced in a receiving mode of half-length delta2 by unit current
// in a source mode of half-length delta1 (ohms), at transverse distance d
// and axial distance h, at the wave number an.k.  A value that is not finite
// when the inputs are not (or d is not positive).
complejo ImpedanciaPrecisa(const Calculo& an, long double d, long double h, long double delta1, long double delta2);

// The points the integral of those inputs is taken at (for the tests and
// the cost figures).
long PuntosPrecisos(const Calculo& an, long double d, long double h, long double delta1, long double delta2);
