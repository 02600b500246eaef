#include "solver/imagenes.h"

#include "solver/aritmetica.h"

#include <cmath>
#include <complex>

namespace {

using Complejo = std::complex<long double>;

complejo De(const Complejo& c) { return {c.real(), c.imag()}; }
Complejo A(const complejo& c) { return {c.r, c.i}; }

} // namespace

Reflexion CoeficientesReflexion(const Calculo& an, long double s)
{
    if (an.suelo.tipo != TipoSuelo::real)
        return {{1, 0}, {1, 0}};
    const long double lambda = 2 * 3.141592653589793238L / an.k;
    const Complejo eps(an.suelo.permitividad, -59.96L * an.suelo.conductividad * lambda);
    const long double c2 = 1 - s * s;
    const Complejo raiz = std::sqrt(eps - c2);
    const Complejo rv = (eps * s - raiz) / (eps * s + raiz);
    const Complejo rh = (s - raiz) / (s + raiz);
    return {De(rv), De(-rh)};
}

complejo PesoImagen(const Calculo& an, const modo& fuente, const modo& receptor)
{
    const long double signo = SignoImagen(an);
    if (an.suelo.tipo != TipoSuelo::real)
        return {signo, 0};
    // The centres' offsets: over the ground (the heights summed), along it
    // across the wires and along them.
    long double alto, a_traves, a_lo_largo;
    if (an.suelo.dipolos == DipolosSobreSuelo::verticales) {
        alto = fuente.posicion.z + receptor.posicion.z;
        a_traves = std::sqrt(cuadrado(fuente.posicion.x - receptor.posicion.x) +
                             cuadrado(fuente.posicion.y - receptor.posicion.y));
        a_lo_largo = 0;
    } else {
        alto = fuente.posicion.x + receptor.posicion.x;
        a_traves = std::fabs(fuente.posicion.y - receptor.posicion.y);
        a_lo_largo = std::fabs(fuente.posicion.z - receptor.posicion.z);
    }
    const long double largo = std::sqrt(cuadrado(alto) + cuadrado(a_traves) + cuadrado(a_lo_largo));
    const long double s = largo > 0 ? alto / largo : 1;
    const Reflexion r = CoeficientesReflexion(an, s);
    Complejo c = A(r.v);
    if (an.suelo.dipolos == DipolosSobreSuelo::horizontales) {
        // The receiving field along the wires has the share a^2 / (a^2 + l^2)
        // perpendicular to the plane of incidence (none on one wire).
        const long double lado = cuadrado(a_traves) + cuadrado(a_lo_largo);
        const long double w = lado > 0 ? cuadrado(a_traves) / lado : 0;
        c += (A(r.h) - A(r.v)) * w;
    }
    return De(c * signo);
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
        const Complejo d = A(directo), im = A(imagen) * signo;
        e2 = (1 - fh) * std::norm(d + A(r.v) * im) + fh * std::norm(d + A(r.h) * im);
    }
    const long double g = 120 * e2 / an.pot;
    return std::isfinite(g) ? g : 0;
}
