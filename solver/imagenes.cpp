#include "solver/imagenes.h"

#include "solver/aritmetica.h"

#include <cmath>

namespace {

// Complex arithmetic written out (the fill forms a coefficient a pair):
// the principal square root and the quotient.
struct Par {
    long double r, i;
};

Par Raiz(long double a, long double b)
{
    const long double m = std::sqrt(a * a + b * b);
    if (!(m > 0))
        return {0, 0};
    if (a >= 0) {
        const long double r = std::sqrt((m + a) / 2);
        return {r, b / (2 * r)};
    }
    const long double i = std::copysign(std::sqrt((m - a) / 2), b);
    return {b / (2 * i), i};
}

Par Cociente(const Par& n, const Par& d)
{
    const long double m = d.r * d.r + d.i * d.i;
    return {(n.r * d.r + n.i * d.i) / m, (n.i * d.r - n.r * d.i) / m};
}

} // namespace

Reflexion CoeficientesReflexion(const Calculo& an, long double s)
{
    if (an.suelo.tipo != TipoSuelo::real)
        return {{1, 0}, {1, 0}};
    const long double lambda = 2 * 3.141592653589793238L / an.k;
    const long double er = an.suelo.permitividad, ei = -59.96L * an.suelo.conductividad * lambda;
    const Par raiz = Raiz(er - (1 - s * s), ei);
    const Par rv = Cociente({er * s - raiz.r, ei * s - raiz.i}, {er * s + raiz.r, ei * s + raiz.i});
    const Par rh = Cociente({s - raiz.r, -raiz.i}, {s + raiz.r, raiz.i});
    return {{rv.r, rv.i}, {-rh.r, -rh.i}};
}

complejo PesoGeometria(const Calculo& an, const GeometriaImagen& g)
{
    if (g.propias == 1)
        return {0, 0};
    if (g.propias == 2)
        return {-0.5L, 0};
    const long double signo = SignoImagen(an);
    if (an.suelo.tipo != TipoSuelo::real || an.monopolos)
        return {signo, 0};
    const long double lado = cuadrado(g.a_traves) + cuadrado(g.a_lo_largo);
    const long double largo = std::sqrt(cuadrado(g.alto) + lado);
    const long double s = largo > 0 ? g.alto / largo : 1;
    const Reflexion r = CoeficientesReflexion(an, s);
    complejo c = r.v;
    if (an.suelo.dipolos == DipolosSobreSuelo::horizontales && g.a_traves != 0) {
        const long double w = cuadrado(g.a_traves) / lado;
        c.r += (r.h.r - r.v.r) * w;
        c.i += (r.h.i - r.v.i) * w;
    }
    return {c.r * signo, c.i * signo};
}

long double ParteHorizontal(const Calculo& an, long double sp, long double se)
{
    if (an.suelo.dipolos == DipolosSobreSuelo::verticales)
        return 0;
    const long double c2 = 1 - se * se;
    if (!(c2 > 0))
        return 0;
    const long double f = sp * sp / c2;
    return f < 1 ? f : 1;
}

long double GananciaSobreSuelo(const Calculo& an, long double se, long double fh, const complejo& directo,
                               const complejo& imagen)
{
    const long double signo = SignoImagen(an);
    long double e2;
    if (an.suelo.tipo != TipoSuelo::real) {
        e2 = cuadrado(directo.r + signo * imagen.r) + cuadrado(directo.i + signo * imagen.i);
    } else {
        const Reflexion r = CoeficientesReflexion(an, se);
        const complejo im = {signo * imagen.r, signo * imagen.i};
        const complejo v = ConImagen(directo, im, r.v), h = ConImagen(directo, im, r.h);
        e2 = (1 - fh) * (cuadrado(v.r) + cuadrado(v.i)) + fh * (cuadrado(h.r) + cuadrado(h.i));
    }
    const long double g = 120 * e2 / an.pot;
    return std::isfinite(g) ? g : 0;
}

GananciasPolarizadas PolarizacionesSobreSuelo(const Calculo& an, long double se, long double fh,
                                              const complejo& directo, const complejo& imagen)
{
    const long double signo = SignoImagen(an);
    const complejo im = {signo * imagen.r, signo * imagen.i};
    long double e_theta, e_phi = 0;
    if (an.suelo.tipo != TipoSuelo::real) {
        const complejo e = ConImagen(directo, im, {1, 0});
        e_theta = cuadrado(e.r) + cuadrado(e.i);
    } else {
        const Reflexion r = CoeficientesReflexion(an, se);
        const complejo v = ConImagen(directo, im, r.v), h = ConImagen(directo, im, r.h);
        const long double fv = 1 - fh;
        e_theta = cuadrado(fv * v.r + fh * h.r) + cuadrado(fv * v.i + fh * h.i);
        e_phi = fh * fv * (cuadrado(v.r - h.r) + cuadrado(v.i - h.i));
    }
    GananciasPolarizadas g;
    g.theta = 120 * e_theta / an.pot;
    g.phi = 120 * e_phi / an.pot;
    if (!std::isfinite(g.theta))
        g.theta = 0;
    if (!std::isfinite(g.phi))
        g.phi = 0;
    return g;
}
