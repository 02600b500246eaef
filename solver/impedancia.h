// Mutual impedance between two modes (piecewise-sinusoidal currents on wires
// parallel to z): the pieces of the plain formula, and its evaluation from
// the four inputs of a pair that the fill and impedanciamutua share.
// Qt-free.
#pragma once

#include "model/elemento.h"
#include "solver/aritmetica.h"

#include <cmath>

// Six-point Gauss-Legendre rule with five-decimal nodes and weights.
inline constexpr long double NODOS_GAUSS[6] = {-0.93247, 0.93247, -0.66121, 0.66121, -0.23862, 0.23862};
inline constexpr long double PESOS_GAUSS[6] = {0.17132, 0.17132, 0.36076, 0.36076, 0.46791, 0.46791};

// Transverse distance at which the field of one mode is taken on the other:
// the distance between their axes plus the mean of their two radii (for two
// modes on one wire, its radius).  Symmetric in the two modes.
inline long double DistanciaTransversal(const modo& dipolo1, const modo& dipolo2)
{
    // The mean of the two radii: the same whichever mode is the source, and
    // for two modes of one radius (all those of one wire) that radius
    // exactly, since a + a and the halving are exact.
    const long double radio = (dipolo1.radio + dipolo2.radio) / 2;
    return std::sqrt(cuadrado(dipolo1.posicion.x - dipolo2.posicion.x) +
                     cuadrado(dipolo1.posicion.y - dipolo2.posicion.y)) +
           radio;
}

// Distance helpers of the mutual impedance.
long double r(long double d, long double h, long double z);
long double r1(long double d, long double h, long double delta1, long double z);
long double r2(long double d, long double h, long double delta1, long double z);
// Integrands: fr1/fi1 on the upper half of the receiving mode, fr2/fi2 on the
// lower half.
long double fr1(long double d, long double h, long double delta1, long double delta2, long double z);
long double fr2(long double d, long double h, long double delta1, long double delta2, long double z);
long double fi1(long double d, long double h, long double delta1, long double delta2, long double z);
long double fi2(long double d, long double h, long double delta1, long double delta2, long double z);

// Voltage induced in dipolo2 by unit current in dipolo1 (ohms), at the
// distance of DistanciaTransversal.
complejo impedanciamutua(modo dipolo1, modo dipolo2);

// What the impedance of a pair depends on (k being fixed): the transverse
// distance d, the axial separation h and the two half-lengths.
struct Entradas {
    long double d, h, delta1, delta2;
};

// The inputs of the pair (source dipolo1, receiving dipolo2), formed as the
// plain formula forms them.
inline Entradas EntradasPar(const modo& dipolo1, const modo& dipolo2)
{
    return Entradas{.d = DistanciaTransversal(dipolo1, dipolo2),
                    .h = std::fabs(dipolo1.posicion.z - dipolo2.posicion.z),
                    .delta1 = dipolo1.delta,
                    .delta2 = dipolo2.delta};
}

// The impedance of a pair from its inputs: the plain formula to the last
// bit, each sine and cosine of one argument from one call.
complejo ImpedanciaEntradas(long double d, long double h, long double delta1, long double delta2);
inline complejo ImpedanciaEntradas(const Entradas& e) { return ImpedanciaEntradas(e.d, e.h, e.delta1, e.delta2); }

// What the evaluation of a pair needs of each mode's half-length alone: its
// sine and cosine, and the quadrature offsets with the sines of the
// receiving mode's current shape there.  Formed once per mode.
struct Factores {
    long double delta, seno, coseno;
    long double tmas[6], tmenos[6], s_mas[6], s_menos[6];
};

void CalcularFactores(long double delta, Factores* f);

// The impedance of a pair at distances d and h: f1 of the source mode, f2 of
// the receiving mode.  Equal to ImpedanciaEntradas to the last bit.
complejo ImpedanciaFactores(long double d, long double h, const Factores& f1, const Factores& f2);
