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

long double CorchReal(const Calculo& an, long double d, long double h, long double delta1, long double z)
{
    const long double a = r1(d, h, delta1, z), b = r2(d, h, delta1, z), c = r(d, h, z);
    return coseno(an.k * a) / a + coseno(an.k * b) / b - 2 * coseno(an.k * delta1) * coseno(an.k * c) / c;
}

long double CorchImag(const Calculo& an, long double d, long double h, long double delta1, long double z)
{
    const long double a = r1(d, h, delta1, z), b = r2(d, h, delta1, z), c = r(d, h, z);
    return -seno(an.k * a) / a - seno(an.k * b) / b + 2 * coseno(an.k * delta1) * seno(an.k * c) / c;
}

} // namespace

long double fr1(const Calculo& an, long double d, long double h, long double delta1, long double delta2, long double z)
{
    return seno(an.k * (delta2 - z)) * CorchReal(an, d, h, delta1, z);
}

long double fr2(const Calculo& an, long double d, long double h, long double delta1, long double delta2, long double z)
{
    return seno(an.k * (delta2 + z)) * CorchReal(an, d, h, delta1, z);
}

long double fi1(const Calculo& an, long double d, long double h, long double delta1, long double delta2, long double z)
{
    return seno(an.k * (delta2 - z)) * CorchImag(an, d, h, delta1, z);
}

long double fi2(const Calculo& an, long double d, long double h, long double delta1, long double delta2, long double z)
{
    return seno(an.k * (delta2 + z)) * CorchImag(an, d, h, delta1, z);
}

void CalcularFactores(const Calculo& an, long double delta, Factores* f)
{
    f->delta = delta;
    senocoseno(an.k * delta, &f->seno, &f->coseno);
    for (int m = 0; m < 6; ++m) {
        f->tmas[m] = (NODOS_GAUSS[m] + 1) * delta / 2;
        f->tmenos[m] = (NODOS_GAUSS[m] - 1) * delta / 2;
        f->s_mas[m] = seno(an.k * (delta - f->tmas[m]));
        f->s_menos[m] = seno(an.k * (delta + f->tmenos[m]));
    }
}

complejo ImpedanciaFactores(const Calculo& an, const Entradas& e, const Factores& f1, const Factores& f2)
{
    if (an.MODELO == ModeloCalculo::preciso)
        return ImpedanciaPrecisa(an, e.d, e.nodos[0], f1.delta, f2.delta);
    const long double d2 = cuadrado(e.d);
    const long double dos_c1 = 2 * f1.coseno;
    const long double sup = e.nodos[0], centro = e.nodos[1], inf = e.nodos[2];
    long double re_arriba[6], im_arriba[6], re_abajo[6], im_abajo[6];
    for (int m = 0; m < 6; ++m) {
        const long double arriba = e.nodos[3] + f2.tmas[m], abajo = e.nodos[4] + f2.tmas[m];
        CorcheteNodos(ValorEnPunto(an, d2, arriba, sup), ValorEnPunto(an, d2, arriba, centro),
                      ValorEnPunto(an, d2, arriba, inf), dos_c1, &re_arriba[m], &im_arriba[m]);
        CorcheteNodos(ValorEnPunto(an, d2, abajo, sup), ValorEnPunto(an, d2, abajo, centro),
                      ValorEnPunto(an, d2, abajo, inf), dos_c1, &re_abajo[m], &im_abajo[m]);
    }
    return SumaCuadratura(re_arriba, im_arriba, re_abajo, im_abajo, f1, f2);
}

complejo ImpedanciaEntradas(const Calculo& an, const Entradas& e)
{
    Factores f1, f2;
    CalcularFactores(an, e.delta1, &f1);
    CalcularFactores(an, e.delta2, &f2);
    return ImpedanciaFactores(an, e, f1, f2);
}

complejo impedanciamutua(const Calculo& an, modo dipolo1, modo dipolo2)
{
    return ImpedanciaEntradas(an, EntradasPar(an, dipolo1, dipolo2));
}
