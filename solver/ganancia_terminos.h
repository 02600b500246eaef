// The terms of the far-field gain, shared by ganancia and the plain sum
// ganancia_simple (solver/referencia.h): inline, so that the loops of both
// take them in.  Qt-free.
#pragma once

#include "model/declara.h"
#include "model/elemento.h"
#include "model/senocoseno.h"
#include "solver/adaptar.h"
#include "solver/aritmetica.h"
#include "solver/calculo.h"

#include <algorithm>
#include <cmath>

// A direction (theta, phi) and the far point the field is taken at.
struct DireccionLejana {
    long double theta, st, ct; // theta and its sine and cosine
    long double px, py, pz;    // the point
};

inline DireccionLejana EnDireccion(const Calculo& an, long double theta, long double phi)
{
    const long double R = 1000000 * an.rmax * 2 * PI / an.k;
    DireccionLejana d;
    d.theta = theta;
    long double sp, cp;
    senocoseno(theta, &d.st, &d.ct);
    senocoseno(phi, &sp, &cp);
    d.px = R * d.st * cp;
    d.py = R * d.st * sp;
    d.pz = R * d.ct;
    return d;
}

// The pattern factor of a mode of half-length delta in direction d: the
// same for every mode of that half-length.
inline long double FactorDiagrama(const Calculo& an, long double delta, const DireccionLejana& d)
{
    const long double kd = an.k * delta;
    if (d.theta == 0)
        return 0;
    long double s, c;
    senocoseno(kd, &s, &c);
    return (coseno(kd * d.ct) - c) / (s * d.st);
}

// The field of mode i in direction d, its pattern factor a given: its
// current times the phase of its distance to the far point, times a.
inline complejo TerminoGanancia(const Calculo& an, long i, const DireccionLejana& d, long double a)
{
    const modo& v = an.matriz_v[i];
    const long double rho = std::sqrt(cuadrado(d.px - v.posicion.x) + cuadrado(d.py - v.posicion.y) +
                                      cuadrado(d.pz - v.posicion.z));
    complejo e;
    senocoseno(-an.k * rho, &e.i, &e.r);
    complejo t = procom(e, an.matriz_i[i]);
    t.r *= a;
    t.i *= a;
    return t;
}

// Modes of the far field: those laid out, never more than the arrays hold.
inline long ModosRadiantes(const Calculo& an) { return std::min<long>(an.maximo_dipolos, an.modos_preparados); }

// The gain of the summed field sr + j si: 0 for a value that is not finite.
inline long double GananciaDeSuma(const Calculo& an, long double sr, long double si)
{
    const long double g = 120 * (cuadrado(sr) + cuadrado(si)) / an.pot;
    return std::isfinite(g) ? g : 0;
}
