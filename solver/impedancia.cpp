#include "solver/impedancia.h"

#include "model/declara.h"
#include "model/senocoseno.h"

#include <cmath>

long double r(long double d, long double h, long double z)
{
    return std::sqrt(cuadrado(d) + cuadrado(h + z));
}

long double r1(long double d, long double h, long double delta1, long double z)
{
    return std::sqrt(cuadrado(d) + cuadrado(h + z - delta1));
}

long double r2(long double d, long double h, long double delta1, long double z)
{
    return std::sqrt(cuadrado(d) + cuadrado(h + z + delta1));
}

namespace {

long double CorchReal(long double d, long double h, long double delta1, long double z)
{
    const long double a = r1(d, h, delta1, z), b = r2(d, h, delta1, z), c = r(d, h, z);
    return coseno(k * a) / a + coseno(k * b) / b - 2 * coseno(k * delta1) * coseno(k * c) / c;
}

long double CorchImag(long double d, long double h, long double delta1, long double z)
{
    const long double a = r1(d, h, delta1, z), b = r2(d, h, delta1, z), c = r(d, h, z);
    return -seno(k * a) / a - seno(k * b) / b + 2 * coseno(k * delta1) * seno(k * c) / c;
}

// Real and imaginary parts of the bracket at offset z, each formed as in
// CorchReal and CorchImag; the sine and cosine of one argument come from one
// call, and d squared and 2 cos(k delta1) are formed once by the caller.
inline void Corchete(long double d2, long double h, long double delta1, long double z, long double dos_c1,
                     long double* re, long double* im)
{
    const long double hz = h + z;
    const long double a = std::sqrt(d2 + cuadrado(hz - delta1));
    const long double b = std::sqrt(d2 + cuadrado(hz + delta1));
    const long double c = std::sqrt(d2 + cuadrado(hz));
    long double sa, ca, sb, cb, sc, cc;
    senocoseno(k * a, &sa, &ca);
    senocoseno(k * b, &sb, &cb);
    senocoseno(k * c, &sc, &cc);
    *re = ca / a + cb / b - dos_c1 * cc / c;
    *im = -sa / a - sb / b + dos_c1 * sc / c;
}

} // namespace

long double fr1(long double d, long double h, long double delta1, long double delta2, long double z)
{
    return seno(k * (delta2 - z)) * CorchReal(d, h, delta1, z);
}

long double fr2(long double d, long double h, long double delta1, long double delta2, long double z)
{
    return seno(k * (delta2 + z)) * CorchReal(d, h, delta1, z);
}

long double fi1(long double d, long double h, long double delta1, long double delta2, long double z)
{
    return seno(k * (delta2 - z)) * CorchImag(d, h, delta1, z);
}

long double fi2(long double d, long double h, long double delta1, long double delta2, long double z)
{
    return seno(k * (delta2 + z)) * CorchImag(d, h, delta1, z);
}

void CalcularFactores(long double delta, Factores* f)
{
    f->delta = delta;
    senocoseno(k * delta, &f->seno, &f->coseno);
    for (int m = 0; m < 6; ++m) {
        f->tmas[m] = (NODOS_GAUSS[m] + 1) * delta / 2;
        f->tmenos[m] = (NODOS_GAUSS[m] - 1) * delta / 2;
        f->s_mas[m] = seno(k * (delta - f->tmas[m]));
        f->s_menos[m] = seno(k * (delta + f->tmenos[m]));
    }
}

complejo ImpedanciaFactores(long double d, long double h, const Factores& f1, const Factores& f2)
{
    const long double delta1 = f1.delta;
    const long double inter = 30 * f2.delta / (2 * f1.seno * f2.seno);
    const long double dos_c1 = 2 * f1.coseno;
    const long double d2 = cuadrado(d);
    long double sre = 0, sim = 0;
    for (int m = 0; m < 6; ++m) {
        long double re_mas, im_mas, re_menos, im_menos;
        Corchete(d2, h, delta1, f2.tmas[m], dos_c1, &re_mas, &im_mas);
        Corchete(d2, h, delta1, f2.tmenos[m], dos_c1, &re_menos, &im_menos);
        const long double s_mas = f2.s_mas[m], s_menos = f2.s_menos[m];
        sre += PESOS_GAUSS[m] * (s_mas * re_mas + s_menos * re_menos);
        sim += PESOS_GAUSS[m] * (s_mas * im_mas + s_menos * im_menos);
    }
    return {-inter * sim, inter * sre};
}

complejo ImpedanciaEntradas(long double d, long double h, long double delta1, long double delta2)
{
    Factores f1, f2;
    CalcularFactores(delta1, &f1);
    CalcularFactores(delta2, &f2);
    return ImpedanciaFactores(d, h, f1, f2);
}

complejo impedanciamutua(modo dipolo1, modo dipolo2)
{
    return ImpedanciaEntradas(EntradasPar(dipolo1, dipolo2));
}
