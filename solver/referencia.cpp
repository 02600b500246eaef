#include "solver/referencia.h"

#include "model/declara.h"
#include "model/senocoseno.h"
#include "platform/mensajes.h"
#include "platform/progreso.h"
#include "solver/adaptar.h"
#include "solver/cargas.h"
#include "solver/lineas.h"
#include "solver/ganancia_terminos.h"
#include "solver/imagenes.h"
#include "solver/impedancia.h"
#include "solver/modelo_calculo.h"
#include "solver/preciso.h"
#include "solver/textos.h"

#include <cmath>
#include <cstdint>

complejo impedanciamutua_simple(const Calculo& an, modo dipolo1, modo dipolo2)
{
    if (an.MODELO == ModeloCalculo::preciso)
        return ImpedanciaPrecisa(an, DistanciaPrecisa(dipolo1, dipolo2),
                                 std::fabs(dipolo1.posicion.z - dipolo2.posicion.z), dipolo1.delta, dipolo2.delta);
    // The field at each quadrature point of the receiving mode (its centre
    // plus the offset on the upper half, its lower end plus the offset on the
    // lower half) from the source's upper end, centre and lower end.
    const long double d2 = cuadrado(DistanciaTransversal(dipolo1, dipolo2));
    const long double delta1 = dipolo1.delta, delta2 = dipolo2.delta;
    const long double nodo[3] = {ExtremoSuperior(dipolo1), dipolo1.posicion.z, ExtremoInferior(dipolo1)};
    const long double dos_c1 = 2 * coseno(an.k * delta1);
    const long double inter = 30 * delta2 / (2 * seno(an.k * delta1) * seno(an.k * delta2));
    auto distancia = [&](long double punto, int q) {
        const long double w = punto - nodo[q];
        return std::sqrt(d2 + w * w);
    };
    auto corchete_real = [&](long double punto) {
        const long double a = distancia(punto, 0), c = distancia(punto, 1), b = distancia(punto, 2);
        return (coseno(an.k * a) / a + coseno(an.k * b) / b) - dos_c1 * (coseno(an.k * c) / c);
    };
    auto corchete_imag = [&](long double punto) {
        const long double a = distancia(punto, 0), c = distancia(punto, 1), b = distancia(punto, 2);
        return dos_c1 * (seno(an.k * c) / c) - (seno(an.k * a) / a + seno(an.k * b) / b);
    };
    long double sre = 0, sim = 0;
    for (int m = 0; m < 6; ++m) {
        const long double tmas = (NODOS_GAUSS[m] + 1) * delta2 / 2, tmenos = (NODOS_GAUSS[m] - 1) * delta2 / 2;
        sre += PESOS_GAUSS[m] * (seno(an.k * (delta2 - tmas)) * corchete_real(dipolo2.posicion.z + tmas) +
                                 seno(an.k * (delta2 + tmenos)) * corchete_real(ExtremoInferior(dipolo2) + tmas));
    }
    for (int m = 0; m < 6; ++m) {
        const long double tmas = (NODOS_GAUSS[m] + 1) * delta2 / 2, tmenos = (NODOS_GAUSS[m] - 1) * delta2 / 2;
        sim += PESOS_GAUSS[m] * (seno(an.k * (delta2 - tmas)) * corchete_imag(dipolo2.posicion.z + tmas) +
                                 seno(an.k * (delta2 + tmenos)) * corchete_imag(ExtremoInferior(dipolo2) + tmas));
    }
    complejo z;
    z.r = -inter * sim;
    z.i = inter * sre;
    return z;
}

void calcular_z_simple(Calculo& an)
{
    const long n = an.maximo_dipolos;
    for (long i = 0; i < n; ++i) {
        BarraProgreso(TEXTO_Z, static_cast<std::int32_t>(i), static_cast<std::int32_t>(n - 1));
        for (long j = i; j < n; ++j) {
            const modo &vi = an.matriz_v[i], &vj = an.matriz_v[j];
            complejo z = impedanciamutua_simple(an, vi, vj);
            if (ConSuelo(an))
                z = ConImagen(z, impedanciamutua_simple(an, ModoImagen(an, vi), vj), PesoImagen(an, vi, vj));
            an.matriz_z[Ind(an, i, j)] = z;
            an.matriz_z[Ind(an, j, i)] = an.matriz_z[Ind(an, i, j)];
        }
    }
    AnadirPerdidas(an);
    AnadirLineas(an);
}

int calcular_i_simple(Calculo& an)
{
    const long n = an.maximo_dipolos;
    for (long i = 0; i < n; ++i)
        an.matriz_z[Ind(an, i, n)] = ExcitacionModo(an, i);

    for (long i = 0; i < n; ++i) {
        BarraProgreso(TEXTO_I, static_cast<std::int32_t>(i), static_cast<std::int32_t>(n - 1));
        long double max = 0;
        long p = -1;
        for (long f = i; f < n; ++f) {
            const long double absoluto =
                cuadrado(an.matriz_z[Ind(an, f, i)].r) + cuadrado(an.matriz_z[Ind(an, f, i)].i);
            if (absoluto > max) {
                max = absoluto;
                p = f;
            }
        }
        if (p < 0) {
            MessageBox(SINGULAR, ATENCION);
            return 0;
        }
        if (p != i)
            for (long c = i; c <= n; ++c) {
                const complejo t = an.matriz_z[Ind(an, i, c)];
                an.matriz_z[Ind(an, i, c)] = an.matriz_z[Ind(an, p, c)];
                an.matriz_z[Ind(an, p, c)] = t;
            }
        for (long j = i + 1; j < n; ++j) {
            const complejo m = divcom(an.matriz_z[Ind(an, j, i)], an.matriz_z[Ind(an, i, i)]);
            for (long c = i; c <= n; ++c) {
                const complejo t = procom(m, an.matriz_z[Ind(an, i, c)]);
                an.matriz_z[Ind(an, j, c)].r -= t.r;
                an.matriz_z[Ind(an, j, c)].i -= t.i;
            }
        }
    }

    an.matriz_i[n - 1] = divcom(an.matriz_z[Ind(an, n - 1, n)], an.matriz_z[Ind(an, n - 1, n - 1)]);
    for (long i = n - 2; i >= 0; --i) {
        complejo s = an.matriz_z[Ind(an, i, n)];
        for (long j = i + 1; j < n; ++j) {
            const complejo t = procom(an.matriz_z[Ind(an, i, j)], an.matriz_i[j]);
            s.r -= t.r;
            s.i -= t.i;
        }
        an.matriz_i[i] = divcom(s, an.matriz_z[Ind(an, i, i)]);
    }
    return 1;
}

long double ganancia_simple(const Calculo& an, long double theta, long double phi)
{
    if (!(an.pot > 0)) // nothing fed (or a power that is not positive): no gain
        return 0;
    const DireccionLejana d = EnDireccion(an, theta, phi);
    const bool suelo = ConSuelo(an);
    long double sr = 0, si = 0, ir = 0, ii = 0;
    const long n = ModosRadiantes(an);
    for (long i = 0; i < n; ++i) {
        const long double a = FactorDiagrama(an, an.matriz_v[i].delta, d);
        const complejo t = TerminoGanancia(an, i, d, a);
        sr += t.r;
        si += t.i;
        if (suelo) {
            const complejo ti = TerminoImagen(an, i, d, a);
            ir += ti.r;
            ii += ti.i;
        }
    }
    return GananciaDeSumas(an, d, sr, si, ir, ii);
}
