#include "solver/vastreno.h"

#include "model/declara.h"
#include "model/funcione.h"
#include "platform/mensajes.h"
#include "platform/progreso.h"
#include "solver/adaptar.h"

#include <cmath>

namespace {

const char* const ATENCION = "Atención:";

// Six-point Gauss-Legendre rule with five-decimal nodes and weights.
constexpr long double nodo[6] = {-0.93247, 0.93247, -0.66121, 0.66121, -0.23862, 0.23862};
constexpr long double peso[6] = {0.17132, 0.17132, 0.36076, 0.36076, 0.46791, 0.46791};

// Writes the M modes of one dipole centred at (xc, yc, zc) starting at entry
// b; `alto` is zc + L/2 as the caller forms it.
void ModosDipolo(long b, const elemento& e, long double xc, long double yc, long double alto,
                 long double radio, tipo_doblado tipo)
{
    const std::int32_t M = e.modos_dipolo;
    const long double trozo = e.longitud / (M + 1);
    for (std::int32_t m = 0; m < M; ++m) {
        modo& v = matriz_v[b + m];
        v.valor = {0, 0};
        v.radio = radio;
        v.posicion = {xc, yc, alto - (m + 1) * trozo};
        v.delta = trozo;
        v.tipo = tipo;
        ++maximo_dipolos;
        const long double dist = std::sqrt(cuadrado(xc) + cuadrado(yc) + cuadrado(v.posicion.z));
        if (dist > rmax)
            rmax = dist;
    }
}

} // namespace

void rellenar_v()
{
    rmax = 0;
    elemento_actual = primer_elemento;
    k = 2 * PI * Frec * 1000 / 300;
    maximo_dipolos = 0;
    long b = 0;
    for (const elemento* e = primer_elemento; e; e = e->siguiente_elemento) {
        const long double x0 = e->posicion.x, y0 = e->posicion.y, z0 = e->posicion.z;
        const long double s = e->separacion, a = e->angulo_eje_x, c = e->angulo_entre_caras;
        const std::int32_t M = e->modos_dipolo > 0 ? e->modos_dipolo : 0;
        const std::int32_t N = e->n_dipolos_ancho, H = e->n_dipolos_alto;
        const long double L = e->longitud;
        switch (e->tipo) {
        case dipolo:
            ModosDipolo(b, *e, x0, y0, z0 + L / 2, e->radio, no_doblado);
            if (M > 0)
                matriz_v[b + M / 2].valor = e->alimentacion;
            b += M;
            break;
        case dipolo_doblado:
            ModosDipolo(b, *e, x0, y0, z0 + L / 2, std::sqrt(e->radio * s), doblado);
            if (M > 0)
                matriz_v[b + M / 2].valor = {e->alimentacion.r / 2, e->alimentacion.i / 2};
            b += M;
            break;
        case reflector:
            if (N <= 0)
                break;
            for (std::int32_t d = (N % 2 == 0) ? 1 : 0; d <= N / 2; ++d) {
                ModosDipolo(b, *e, x0 + d * s * std::cos(a), y0 + d * s * std::sin(a), z0 + L / 2, e->radio,
                            no_doblado);
                b += M;
            }
            for (std::int32_t d = 1; d <= N / 2; ++d) {
                const long double g = a + c - PI / 2;
                ModosDipolo(b, *e, x0 - d * s * std::sin(g), y0 + d * s * std::cos(g), z0 + L / 2, e->radio,
                            no_doblado);
                b += M;
            }
            break;
        case plano:
            for (std::int32_t fila = 0; fila < H; ++fila)
                for (std::int32_t d = 0; d < N; ++d) {
                    ModosDipolo(b, *e, x0 + d * s * std::cos(a), y0 + d * s * std::sin(a), fila * c + z0 + L / 2,
                                e->radio, no_doblado);
                    b += M;
                }
            break;
        }
    }
    elemento_actual = primer_elemento;
    numero_actual = 1;
}

int ModosValidos()
{
    for (long i = 0; i < maximo_dipolos; ++i)
        if (!(std::fabs(std::sin(k * matriz_v[i].delta)) >= 1e-6)) {
            MessageBox("La longitud de los segmentos de algún dipolo es casi un múltiplo de media longitud de "
                       "onda y la corriente no puede calcularse. Cambie el número de modos, la longitud o la "
                       "frecuencia.",
                       ATENCION);
            return 0;
        }
    return 1;
}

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
    return std::cos(k * a) / a + std::cos(k * b) / b - 2 * std::cos(k * delta1) * std::cos(k * c) / c;
}

long double CorchImag(long double d, long double h, long double delta1, long double z)
{
    const long double a = r1(d, h, delta1, z), b = r2(d, h, delta1, z), c = r(d, h, z);
    return -std::sin(k * a) / a - std::sin(k * b) / b + 2 * std::cos(k * delta1) * std::sin(k * c) / c;
}

} // namespace

long double fr1(long double d, long double h, long double delta1, long double delta2, long double z)
{
    return std::sin(k * (delta2 - z)) * CorchReal(d, h, delta1, z);
}

long double fr2(long double d, long double h, long double delta1, long double delta2, long double z)
{
    return std::sin(k * (delta2 + z)) * CorchReal(d, h, delta1, z);
}

long double fi1(long double d, long double h, long double delta1, long double delta2, long double z)
{
    return std::sin(k * (delta2 - z)) * CorchImag(d, h, delta1, z);
}

long double fi2(long double d, long double h, long double delta1, long double delta2, long double z)
{
    return std::sin(k * (delta2 + z)) * CorchImag(d, h, delta1, z);
}

complejo impedanciamutua(modo dipolo1, modo dipolo2)
{
    const long double d =
        std::sqrt(cuadrado(dipolo1.posicion.x - dipolo2.posicion.x) + cuadrado(dipolo1.posicion.y - dipolo2.posicion.y)) +
        dipolo2.radio;
    const long double h = std::fabs(dipolo1.posicion.z - dipolo2.posicion.z);
    const long double delta1 = dipolo1.delta, delta2 = dipolo2.delta;
    const long double inter = 30 * delta2 / (2 * std::sin(k * delta1) * std::sin(k * delta2));
    long double sre = 0, sim = 0;
    for (int m = 0; m < 6; ++m) {
        const long double tmas = (nodo[m] + 1) * delta2 / 2, tmenos = (nodo[m] - 1) * delta2 / 2;
        sre += peso[m] * (fr1(d, h, delta1, delta2, tmas) + fr2(d, h, delta1, delta2, tmenos));
    }
    for (int m = 0; m < 6; ++m) {
        const long double tmas = (nodo[m] + 1) * delta2 / 2, tmenos = (nodo[m] - 1) * delta2 / 2;
        sim += peso[m] * (fi1(d, h, delta1, delta2, tmas) + fi2(d, h, delta1, delta2, tmenos));
    }
    complejo z;
    z.r = -inter * sim;
    z.i = inter * sre;
    return z;
}

void calcular_z()
{
    const long n = maximo_dipolos;
    for (long i = 0; i < n; ++i) {
        BarraProgreso("Calculando matriz_z...                 ", static_cast<std::int32_t>(i),
                      static_cast<std::int32_t>(n - 1));
        for (long j = i; j < n; ++j) {
            matriz_z[Ind(i, j)] = impedanciamutua(matriz_v[i], matriz_v[j]);
            matriz_z[Ind(j, i)] = matriz_z[Ind(i, j)];
        }
    }
}

int calcular_i()
{
    const long n = maximo_dipolos;
    for (long i = 0; i < n; ++i)
        matriz_z[Ind(i, n)] = matriz_v[i].valor;

    for (long i = 0; i < n; ++i) {
        BarraProgreso("Calculando matriz_i...                 ", static_cast<std::int32_t>(i),
                      static_cast<std::int32_t>(n - 1));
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
            MessageBox("El sistema de ecuaciones de la antena es singular (hay modos que coinciden o que no "
                       "se acoplan con nada) y no tiene solución. Revise la posición de los elementos.",
                       ATENCION);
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

void calcular_potencia()
{
    pot = 0;
    for (long j = 0; j < maximo_dipolos; ++j)
        if (EsNoNulo(matriz_v[j].valor)) {
            const complejo conj = {matriz_i[j].r, -matriz_i[j].i};
            pot += procom(matriz_v[j].valor, conj).r;
        }
}

void calcular_v()
{
    const long n = maximo_dipolos;
    for (long i = 0; i < n; ++i) {
        complejo s = {0, 0};
        for (long j = 0; j < n; ++j) {
            const complejo t = procom(matriz_z[Ind(i, j)], matriz_i[j]);
            s.r += t.r;
            s.i += t.i;
        }
        matriz_v[i].valor = s;
    }
    elemento_actual = primer_elemento;
    numero_actual = 1;
}

int analizar_alimentacion()
{
    rellenar_v();
    ALIMCORR = 1;
    if (!ModosValidos())
        return 0;
    calcular_z();
    if (!MatrizFinita(maximo_dipolos))
        return ResultadoNoValido();
    // One mode per element: mode i is the only mode of element i + 1.
    long i = 0;
    for (const elemento* e = primer_elemento; e && i < maximo_dipolos; e = e->siguiente_elemento)
        if (ModosElemento(*e) > 0)
            matriz_i[i++] = e->alimentacion;
    elemento_actual = primer_elemento;
    numero_actual = 1;
    calcular_v();
    calcular_potencia();
    for (long j = 0; j < maximo_dipolos; ++j)
        if (!std::isfinite(matriz_v[j].valor.r) || !std::isfinite(matriz_v[j].valor.i))
            return ResultadoNoValido();
    if (!std::isfinite(pot))
        return ResultadoNoValido();
    return 1;
}

long ModoAlimentacion(const elemento* e)
{
    long c = 0;
    for (const elemento* p = primer_elemento; p && p != e; p = p->siguiente_elemento)
        c += static_cast<long>(ModosElemento(*p));
    return c + e->modos_dipolo / 2;
}

int ImpedanciaEntrada(const elemento* e, complejo* z)
{
    if ((e->tipo != dipolo && e->tipo != dipolo_doblado) || !EsNoNulo(e->alimentacion) || e->modos_dipolo <= 0)
        return 0;
    const long c = ModoAlimentacion(e);
    if (!matriz_v || !matriz_i || c >= maximo_dipolos)
        return 0;
    const complejo V = matriz_v[c].valor, I = matriz_i[c];
    if (e->tipo == dipolo) {
        if (!EsNoNulo(I))
            return 0;
        *z = divcom(V, I);
        return 1;
    }
    const complejo Vf = {2 * V.r, 2 * V.i};
    complejo If = {I.r / 2, I.i / 2};
    const long double Z0 = 120 * std::log(static_cast<double>(e->separacion / e->radio));
    const double theta = static_cast<double>((k / 2) * e->longitud);
    const long double seno = std::sin(theta), coseno = std::cos(theta);
    if (seno != 0) {
        If.r += V.i * coseno / (Z0 * seno);
        If.i -= V.r * coseno / (Z0 * seno);
    }
    if (!EsNoNulo(If))
        return 0;
    *z = divcom(Vf, If);
    return 1;
}

long double ganancia(long double theta, long double phi)
{
    if (!(pot > 0)) // nothing fed (or a power that is not positive): no gain
        return 0;
    const long double R = 1000000 * rmax * 2 * PI / k;
    const long double st = std::sin(theta), ct = std::cos(theta);
    const long double px = R * st * std::cos(phi), py = R * st * std::sin(phi), pz = R * ct;
    long double sr = 0, si = 0;
    for (long i = 0; i < maximo_dipolos; ++i) {
        const modo& v = matriz_v[i];
        const long double kd = k * v.delta;
        const long double a = (theta == 0) ? 0 : (std::cos(kd * ct) - std::cos(kd)) / (std::sin(kd) * st);
        const long double rho =
            std::sqrt(cuadrado(px - v.posicion.x) + cuadrado(py - v.posicion.y) + cuadrado(pz - v.posicion.z));
        const complejo e = {std::cos(-k * rho), std::sin(-k * rho)};
        complejo t = procom(e, matriz_i[i]);
        t.r *= a;
        t.i *= a;
        sr += t.r;
        si += t.i;
    }
    const long double g = 120 * (cuadrado(sr) + cuadrado(si)) / pot;
    return std::isfinite(g) ? g : 0;
}
