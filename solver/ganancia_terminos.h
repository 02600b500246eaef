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
#include "solver/imagenes.h"

#include <algorithm>
#include <cmath>

// A direction (theta, phi) and the far point the field is taken at; with a
// ground, the sine of its elevation and the share of the field parallel to
// the ground (ParteHorizontal, solver/imagenes.h).
struct DireccionLejana {
    long double theta, st, ct; // theta and its sine and cosine
    long double px, py, pz;    // the point
    long double se = 1, fh = 0;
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
    if (ConSuelo(an)) {
        d.se = an.suelo.dipolos == DipolosSobreSuelo::verticales ? d.ct : d.st * cp;
        d.fh = ParteHorizontal(an, sp, d.se);
    }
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

// The field in direction d of the current of mode i at point p, its
// pattern factor a given: the current times the phase of the distance from
// p to the far point, times a.
inline complejo TerminoDesde(const Calculo& an, long i, const punto& p, const DireccionLejana& d, long double a)
{
    const long double rho =
        std::sqrt(cuadrado(d.px - p.x) + cuadrado(d.py - p.y) + cuadrado(d.pz - p.z));
    complejo e;
    senocoseno_lejano(-an.k * rho, &e.i, &e.r);
    complejo t = procom(e, an.matriz_i[i]);
    t.r *= a;
    t.i *= a;
    return t;
}

// The field of mode i in direction d, its pattern factor a given.
inline complejo TerminoGanancia(const Calculo& an, long i, const DireccionLejana& d, long double a)
{
    return TerminoDesde(an, i, an.matriz_v[i].posicion, d, a);
}

// The field of the image of mode i in direction d (the image's sign not
// applied): its current at the image's centre.  The pattern factor is the
// mode's, the image being the same mode mirrored.  None for a mode that is
// its own image (a monopole's base), whose field its own term holds.
inline complejo TerminoImagen(const Calculo& an, long i, const DireccionLejana& d, long double a)
{
    if (ImagenPropia(an, an.matriz_v[i]))
        return {0, 0};
    return TerminoDesde(an, i, ModoImagen(an, an.matriz_v[i]).posicion, d, a);
}

// Modes of the far field: those laid out, never more than the arrays hold.
inline long ModosRadiantes(const Calculo& an) { return std::min<long>(an.maximo_dipolos, an.modos_preparados); }

// The gain of the summed field sr + j si: 0 for a value that is not finite.
inline long double GananciaDeSuma(const Calculo& an, long double sr, long double si)
{
    const long double g = 120 * (cuadrado(sr) + cuadrado(si)) / an.pot;
    return std::isfinite(g) ? g : 0;
}

// The gain in direction d of the direct field sr + j si and of the images'
// field ir + j ii: in free space GananciaDeSuma of the direct one; 0 below
// the ground.
inline long double GananciaDeSumas(const Calculo& an, const DireccionLejana& d, long double sr, long double si,
                                   long double ir, long double ii)
{
    if (!ConSuelo(an))
        return GananciaDeSuma(an, sr, si);
    if (d.se < 0) // below the ground
        return 0;
    return GananciaSobreSuelo(an, d.se, d.fh, complejo{sr, si}, complejo{ir, ii});
}

// The gains of the two components of the same field (PolarizacionesSobreSuelo,
// solver/imagenes.h): in free space the whole gain is E_theta's; 0 below
// the ground.
inline GananciasPolarizadas PolarizacionesDeSumas(const Calculo& an, const DireccionLejana& d, long double sr,
                                                  long double si, long double ir, long double ii)
{
    if (!ConSuelo(an))
        return {GananciaDeSuma(an, sr, si), 0};
    if (d.se < 0)
        return {};
    return PolarizacionesSobreSuelo(an, d.se, d.fh, complejo{sr, si}, complejo{ir, ii});
}
