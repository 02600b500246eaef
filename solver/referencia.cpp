#include "solver/referencia.h"

#include "model/declara.h"
#include "model/senocoseno.h"
#include "platform/mensajes.h"
#include "platform/progreso.h"
#include "solver/adaptar.h"
#include "solver/ganancia_terminos.h"
#include "solver/impedancia.h"
#include "solver/textos.h"

#include <cmath>
#include <cstdint>

complejo impedanciamutua_simple(modo dipolo1, modo dipolo2)
{
    const long double d = DistanciaTransversal(dipolo1, dipolo2);
    const long double h = std::fabs(dipolo1.posicion.z - dipolo2.posicion.z);
    const long double delta1 = dipolo1.delta, delta2 = dipolo2.delta;
    const long double inter = 30 * delta2 / (2 * seno(k * delta1) * seno(k * delta2));
    long double sre = 0, sim = 0;
    for (int m = 0; m < 6; ++m) {
        const long double tmas = (NODOS_GAUSS[m] + 1) * delta2 / 2, tmenos = (NODOS_GAUSS[m] - 1) * delta2 / 2;
        sre += PESOS_GAUSS[m] * (fr1(d, h, delta1, delta2, tmas) + fr2(d, h, delta1, delta2, tmenos));
    }
    for (int m = 0; m < 6; ++m) {
        const long double tmas = (NODOS_GAUSS[m] + 1) * delta2 / 2, tmenos = (NODOS_GAUSS[m] - 1) * delta2 / 2;
        sim += PESOS_GAUSS[m] * (fi1(d, h, delta1, delta2, tmas) + fi2(d, h, delta1, delta2, tmenos));
    }
    complejo z;
    z.r = -inter * sim;
    z.i = inter * sre;
    return z;
}

void calcular_z_simple()
{
    const long n = maximo_dipolos;
    for (long i = 0; i < n; ++i) {
        BarraProgreso(TEXTO_Z, static_cast<std::int32_t>(i), static_cast<std::int32_t>(n - 1));
        for (long j = i; j < n; ++j) {
            matriz_z[Ind(i, j)] = impedanciamutua_simple(matriz_v[i], matriz_v[j]);
            matriz_z[Ind(j, i)] = matriz_z[Ind(i, j)];
        }
    }
}

int calcular_i_simple()
{
    const long n = maximo_dipolos;
    for (long i = 0; i < n; ++i)
        matriz_z[Ind(i, n)] = matriz_v[i].valor;

    for (long i = 0; i < n; ++i) {
        BarraProgreso(TEXTO_I, static_cast<std::int32_t>(i), static_cast<std::int32_t>(n - 1));
        long double max = 0;
        long p = -1;
        for (long f = i; f < n; ++f) {
            const long double absoluto = cuadrado(matriz_z[Ind(f, i)].r) + cuadrado(matriz_z[Ind(f, i)].i);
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
                const complejo t = matriz_z[Ind(i, c)];
                matriz_z[Ind(i, c)] = matriz_z[Ind(p, c)];
                matriz_z[Ind(p, c)] = t;
            }
        for (long j = i + 1; j < n; ++j) {
            const complejo m = divcom(matriz_z[Ind(j, i)], matriz_z[Ind(i, i)]);
            for (long c = i; c <= n; ++c) {
                const complejo t = procom(m, matriz_z[Ind(i, c)]);
                matriz_z[Ind(j, c)].r -= t.r;
                matriz_z[Ind(j, c)].i -= t.i;
            }
        }
    }

    matriz_i[n - 1] = divcom(matriz_z[Ind(n - 1, n)], matriz_z[Ind(n - 1, n - 1)]);
    for (long i = n - 2; i >= 0; --i) {
        complejo s = matriz_z[Ind(i, n)];
        for (long j = i + 1; j < n; ++j) {
            const complejo t = procom(matriz_z[Ind(i, j)], matriz_i[j]);
            s.r -= t.r;
            s.i -= t.i;
        }
        matriz_i[i] = divcom(s, matriz_z[Ind(i, i)]);
    }
    return 1;
}

long double ganancia_simple(long double theta, long double phi)
{
    if (!(pot > 0)) // nothing fed (or a power that is not positive): no gain
        return 0;
    const DireccionLejana d = EnDireccion(theta, phi);
    long double sr = 0, si = 0;
    const long n = ModosRadiantes();
    for (long i = 0; i < n; ++i) {
        const complejo t = TerminoGanancia(i, d, FactorDiagrama(matriz_v[i].delta, d));
        sr += t.r;
        si += t.i;
    }
    return GananciaDeSuma(sr, si);
}
