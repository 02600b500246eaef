// Mutual impedance between two modes (piecewise-sinusoidal currents on wires
// parallel to z): the pieces of the plain formula, and its evaluation from
// the inputs of a pair that the fill and impedanciamutua share.  Qt-free.
//
// The field of the source at a point of the receiving mode is taken from the
// distances between the point and the source's nodes (upper end, centre,
// lower end), the points formed from the receiving mode's centre and lower
// end: the same arithmetic for every pair, and the same bits for the pairs
// of two wires that share nodes and points.
#pragma once

#include "model/declara.h"
#include "model/elemento.h"
#include "model/senocoseno.h"
#include "solver/aritmetica.h"
#include "solver/calculo.h"
#include "solver/modelo_calculo.h"
#include "solver/preciso.h"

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
// Integrands at the wave number an.k: fr1/fi1 on the upper half of the
// receiving mode, fr2/fi2 on the lower half.
long double fr1(const Calculo& an, long double d, long double h, long double delta1, long double delta2, long double z);
long double fr2(const Calculo& an, long double d, long double h, long double delta1, long double delta2, long double z);
long double fi1(const Calculo& an, long double d, long double h, long double delta1, long double delta2, long double z);
long double fi2(const Calculo& an, long double d, long double h, long double delta1, long double delta2, long double z);

// Voltage induced in dipolo2 by unit current in dipolo1 (ohms), at the
// distance of DistanciaTransversal, in the model and at the wave number of
// the analysis.
complejo impedanciamutua(const Calculo& an, modo dipolo1, modo dipolo2);

// The ends of a mode's support: as the mode layout formed them, or z +-
// delta for a mode made by hand.
inline long double ExtremoSuperior(const modo& m)
{
    return std::isnan(m.superior) ? m.posicion.z + m.delta : m.superior;
}
inline long double ExtremoInferior(const modo& m)
{
    return std::isnan(m.inferior) ? m.posicion.z - m.delta : m.inferior;
}

// What the impedance of a pair depends on (k being fixed).  In the classic
// model: the transverse distance d, the two half-lengths, the z of the
// source's nodes (its upper end, centre and lower end) and of the bases of
// the receiving mode's quadrature points (its centre for the upper half,
// its lower end for the lower one): the distances are taken between nodes
// and points, each formed from the same bits whichever pair it serves, so
// that the modes of two wires share them.  In the precise model: d, the
// axial separation h (in nodos[0], the rest 0) and the half-lengths.
struct Entradas {
    long double d, delta1, delta2;
    long double nodos[5]; // source upper end, centre, lower end; receiving centre, lower end
};

// The inputs of the pair (source dipolo1, receiving dipolo2) in the model in
// force (an.MODELO).
inline Entradas EntradasPar(const Calculo& an, const modo& dipolo1, const modo& dipolo2)
{
    if (an.MODELO == ModeloCalculo::preciso)
        return Entradas{.d = DistanciaPrecisa(dipolo1, dipolo2),
                        .delta1 = dipolo1.delta,
                        .delta2 = dipolo2.delta,
                        .nodos = {std::fabs(dipolo1.posicion.z - dipolo2.posicion.z), 0, 0, 0, 0}};
    return Entradas{.d = DistanciaTransversal(dipolo1, dipolo2),
                    .delta1 = dipolo1.delta,
                    .delta2 = dipolo2.delta,
                    .nodos = {ExtremoSuperior(dipolo1), dipolo1.posicion.z, ExtremoInferior(dipolo1),
                              dipolo2.posicion.z, ExtremoInferior(dipolo2)}};
}

// What the evaluation of a pair needs of each mode's half-length alone: its
// sine and cosine, and the quadrature offsets with the sines of the
// receiving mode's current shape there.  Formed once per mode.
struct Factores {
    long double delta, seno, coseno;
    long double tmas[6], tmenos[6], s_mas[6], s_menos[6];
};

void CalcularFactores(const Calculo& an, long double delta, Factores* f);

// The field of a node of the source at a point of the receiving mode: the
// distance R between them at transverse distance d (d2 its square) and
// cos(kR)/R, sin(kR)/R.  The one evaluation of the classic model that the
// pairs of two wires share.
struct ValorNodo {
    long double re, im;
};
// The same from the square w2 of the axial offset between point and node:
// nodes and points at the same offset (to the bit of its square) share it.
inline ValorNodo ValorEnCuadrado(const Calculo& an, long double d2, long double w2)
{
    const long double r = std::sqrt(d2 + w2);
    long double s, c;
    senocoseno(an.k * r, &s, &c);
    return {c / r, s / r};
}
inline ValorNodo ValorEnPunto(const Calculo& an, long double d2, long double punto, long double nodo)
{
    const long double w = punto - nodo;
    return ValorEnCuadrado(an, d2, w * w);
}

// The bracket at one point, from the values of the source's upper end,
// centre and lower end: e^(-jkR1)/R1 + e^(-jkR2)/R2 - 2 cos(k delta1)
// e^(-jkR0)/R0, as real and imaginary part.
inline void CorcheteNodos(const ValorNodo& sup, const ValorNodo& centro, const ValorNodo& inf, long double dos_c1,
                          long double* re, long double* im)
{
    *re = (sup.re + inf.re) - dos_c1 * centro.re;
    *im = dos_c1 * centro.im - (sup.im + inf.im);
}

// The factor before the classic sum over the twelve points: f1 of the
// source, f2 of the receiving mode.  The same for every pair of two wires
// of one half-length each.
inline long double FactorCuadratura(const Factores& f1, const Factores& f2)
{
    return 30 * f2.delta / (2 * f1.seno * f2.seno);
}

// The classic sum over the twelve points from the brackets at the points of
// the upper half (arriba(m), base the receiving centre) and of the lower
// half (abajo(m), base its lower end), each a ValorNodo: f2 of the
// receiving mode, inter FactorCuadratura.
template <class Arriba, class Abajo>
inline complejo SumaPuntos(Arriba&& arriba, Abajo&& abajo, const Factores& f2, long double inter)
{
    long double sre = 0, sim = 0;
    for (int m = 0; m < 6; ++m) {
        const ValorNodo& va = arriba(m);
        const ValorNodo& vb = abajo(m);
        sre += PESOS_GAUSS[m] * (f2.s_mas[m] * va.re + f2.s_menos[m] * vb.re);
        sim += PESOS_GAUSS[m] * (f2.s_mas[m] * va.im + f2.s_menos[m] * vb.im);
    }
    return {-inter * sim, inter * sre};
}

// The same from the brackets' real and imaginary parts apart.
inline complejo SumaCuadratura(const long double (&re_arriba)[6], const long double (&im_arriba)[6],
                               const long double (&re_abajo)[6], const long double (&im_abajo)[6],
                               const Factores& f1, const Factores& f2)
{
    return SumaPuntos([&](int m) { return ValorNodo{re_arriba[m], im_arriba[m]}; },
                      [&](int m) { return ValorNodo{re_abajo[m], im_abajo[m]}; }, f2, FactorCuadratura(f1, f2));
}

// The impedance of a pair from its inputs, f1 and f2 the factors of its
// half-lengths: in the classic model the sum over the twelve points of the
// brackets from ValorEnPunto; in the precise model ImpedanciaPrecisa.
complejo ImpedanciaFactores(const Calculo& an, const Entradas& e, const Factores& f1, const Factores& f2);
complejo ImpedanciaEntradas(const Calculo& an, const Entradas& e);
