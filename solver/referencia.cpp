#include "solver/referencia.h"

#include "model/declara.h"
#include "model/senocoseno.h"
#include "platform/mensajes.h"
#include "platform/progreso.h"
#include "solver/adaptar.h"
#include "solver/ganancia_terminos.h"
#include "solver/impedancia.h"
#include "solver/modelo_calculo.h"
#include "solver/preciso.h"
#include "solver/textos.h"

#include <cmath>
#include <cstdint>

complejo impedanciamutua_simple(modo dipolo1, modo dipolo2)
{
    if (MODELO == ModeloCalculo::preciso)
        return ImpedanciaPrecisa(DistanciaPrecisa(dipolo1, dipolo2), std::fabs(dipolo1.posicion.z - dipolo2.posicion.z),
                                 dipolo1.delta, dipolo2.delta);
    // The field at each quadrature point of the receiving mode (its centre
    // plus the offset on the upper half, its lower end plus the offset on the
    // lower half) from the source's upper end, centre and lower end.
    const long double d2 = cuadrado(DistanciaTransversal(dipolo1, dipolo2));
    const long double delta1 = dipolo1.delta, delta2 = dipolo2.delta;
    const long double nodo[3] = {ExtremoSuperior(dipolo1), dipolo1.posicion.z, ExtremoInferior(dipolo1)};
    const long double dos_c1 = 2 * coseno(k * delta1);
    const long double inter = 30 * delta2 / (2 * seno(k * delta1) * seno(k * delta2));
    auto distancia = [&](long double punto, int q) {
        const long double w = punto - nodo[q];
        return std::sqrt(d2 + w * w);
    };
    auto corchete_real = [&](long double punto) {
        const long double a = distancia(punto, 0), c = distancia(punto, 1), b = distancia(punto, 2);
        return (coseno(k * a) / a + coseno(k * b) / b) - dos_c1 * (coseno(k * c) / c);
    };
    auto corchete_imag = [&](long double punto) {
        const long double a = distancia(punto, 0), c = distancia(punto, 1), b = distancia(punto, 2);
        return dos_c1 * (seno(k * c) / c) - (seno(k * a) / a + seno(k * b) / b);
    };
    long double sre = 0, sim = 0;
    for (int m = 0; m < 6; ++m) {
        const long double tmas = (NODOS_GAUSS[m] + 1) * delta2 / 2, tmenos = (NODOS_GAUSS[m] - 1) * delta2 / 2;
        sre += PESOS_GAUSS[m] * (seno(k * (delta2 - tmas)) * corchete_real(dipolo2.posicion.z + tmas) +
                                 seno(k * (delta2 + tmenos)) * corchete_real(ExtremoInferior(dipolo2) + tmas));
    }
    for (int m = 0; m < 6; ++m) {
        const long double tmas = (NODOS_GAUSS[m] + 1) * delta2 / 2, tmenos = (NODOS_GAUSS[m] - 1) * delta2 / 2;
        sim += PESOS_GAUSS[m] * (seno(k * (delta2 - tmas)) * corchete_imag(dipolo2.posicion.z + tmas) +
                                 seno(k * (delta2 + tmenos)) * corchete_imag(ExtremoInferior(dipolo2) + tmas));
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
