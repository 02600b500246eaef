#include "solver/cargas.h"

#include "model/declara.h"
#include "model/funcione.h"
#include "platform/mensajes.h"
#include "solver/adaptar.h"
#include "solver/lineas.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdio>
#include <string>

namespace {

using Complejo = std::complex<long double>;

// The angular frequency of the analysis (rad/s).
long double Omega(const Antena& an) { return 2 * PI * an.Frec * 1e9L; }

// Index of the mode of the dipole `d` of `e` nearest to the point at
// `posicion` along it.  A dipole's M modes are centred at its upper end
// less (m + 1) L / (M + 1); a monopole's at its base plus (M - 1 - m) L / M.
long ModoEnDipolo(const elemento& e, long double posicion)
{
    const long M = e.modos_dipolo;
    long m;
    if (e.tipo == monopolo)
        m = M - 1 - std::lround(std::fabs(posicion) * M);
    else
        m = std::lround((1 - posicion) * (M + 1) / 2) - 1;
    return std::clamp(m, 0L, M - 1);
}

} // namespace

bool HayPerdidas(const Antena& an)
{
    return !an.cargas.empty() || !an.conductores.empty() || LineasConPerdidas(an);
}

long ModoCarga(const Antena& an, const Carga& c)
{
    const elemento* e = ElementoNumero(an, c.elemento);
    if (!e || e->modos_dipolo <= 0 || c.dipolo < 0 || c.dipolo >= DipolosElemento(*e))
        return -1;
    return PrimerModo(an, e) + static_cast<long>(c.dipolo) * e->modos_dipolo + ModoEnDipolo(*e, c.posicion);
}

int VerificarCargas(const Antena& an)
{
    auto rechaza = [](const std::string& texto) {
        MessageBox(texto.c_str(), "Error en los datos:");
        return 0;
    };
    for (const Carga& c : an.cargas) {
        const std::string error = ErrorCarga(c, ElementoNumero(an, c.elemento));
        if (!error.empty())
            return rechaza(error);
        complejo z;
        if (!ImpedanciaCarga(c, an.Frec, &z)) {
            char texto[200];
            std::snprintf(texto, sizeof texto,
                          "Una carga del elemento %ld es un circuito abierto a esta frecuencia (su admitancia es "
                          "nula).",
                          static_cast<long>(c.elemento));
            return rechaza(texto);
        }
    }
    for (const Conductor& c : an.conductores) {
        const std::string error = ErrorConductor(c, ElementoNumero(an, c.elemento));
        if (!error.empty())
            return rechaza(error);
    }
    return 1;
}

complejo ImpedanciaInterna(long double a, long double sigma, long double w)
{
    const long double mu0 = 4e-7L * PI;
    const long double cc = 1 / (PI * a * a * sigma); // the resistance per metre at DC
    // k^2 = -j w mu0 sigma; x = k a.
    const Complejo k = std::sqrt(Complejo(0, -w * mu0 * sigma));
    const Complejo x = k * a;
    const long double m = std::abs(x);
    if (m < 1e-6L) // J0/J1 = (2/x)(1 - x^2/8 + ...)
        return {cc, w * mu0 / (8 * PI)};
    Complejo cociente; // J0(x) / J1(x)
    if (m > 60) {
        // Hankel's expansion: with Im x < 0 the Hankel function of the first
        // kind outgrows the second's by e^(2 |Im x|), so J_n ~ H1_n / 2 and
        // J0 / J1 = j S0 / S1, S_n = sum over s of j^s a_s(n) / x^s,
        // a_s(n) = (4n^2 - 1)(4n^2 - 9)...(4n^2 - (2s - 1)^2) / (s! 8^s).
        auto serie = [&](int n) {
            const long double mu = 4.0L * n * n;
            Complejo termino = 1, suma = 1;
            const Complejo z8 = Complejo(0, -8) * x; // -8 j x: the terms of j^s a_s / x^s
            for (int s = 1; s < 30; ++s) {
                const long double f = (mu - (2.0L * s - 1) * (2.0L * s - 1)) / s;
                termino *= f / z8;
                suma += termino;
                if (std::abs(termino) < 1e-22L * std::abs(suma))
                    break;
            }
            return suma;
        };
        cociente = Complejo(0, 1) * serie(0) / serie(1);
    } else {
        // J1/J0 by the backward recurrence of the ratios
        // r_n = J_n / J_{n-1} = x / (2n - x r_{n+1}), started well beyond |x|.
        const long N = static_cast<long>(2 * m) + 60;
        Complejo r = 0;
        for (long n = N; n >= 1; --n)
            r = x / (2.0L * n - x * r);
        cociente = 1.0L / r;
    }
    const Complejo z = k * cociente / (2 * PI * a * sigma);
    return {z.real(), z.imag()};
}

namespace {

// Calls f(i, j, z) for every term the loads add to the matrix: each load's
// impedance on its mode.
template <class F>
void CadaTerminoCargas(const Calculo& an, F&& f)
{
    for (const Carga& c : an.cargas) {
        const long i = ModoCarga(an, c);
        complejo z;
        if (i >= 0 && i < an.maximo_dipolos && ImpedanciaCarga(c, an.Frec, &z))
            f(i, i, z);
    }
}

// Calls f(i, j, z) for every term the wires' loss adds: for each lossy wire the internal
// impedance times the overlap of two of its modes (the same mode, or two
// neighbours, both ways).  The overlaps of the unit sinusoidal shapes
// sin(k (delta - |t|)) / sin(k delta): with itself (delta - sin(2 k
// delta) / 2k) / sin^2(k delta), with a neighbour (sin(k delta) / k - delta
// cos(k delta)) / (2 sin^2(k delta)); a monopole's lowest mode, half of
// which is its image, has the first halved.
template <class F>
void CadaTerminoConductores(const Calculo& an, F&& f)
{
    const long double w = Omega(an), k = an.k;
    for (const Conductor& c : an.conductores) {
        const elemento* e = ElementoNumero(an, c.elemento);
        if (!e || e->modos_dipolo <= 0)
            continue;
        const long M = e->modos_dipolo;
        const long primero = PrimerModo(an, e);
        const long dipolos = static_cast<long>(DipolosElemento(*e));
        const complejo zi = ImpedanciaInterna(e->radio, c.conductividad, w);
        for (long d = 0; d < dipolos; ++d) {
            const long b = primero + d * M;
            if (b + M > an.maximo_dipolos)
                break;
            for (long m = 0; m < M; ++m) {
                const long double delta = an.matriz_v[b + m].delta;
                const long double s = std::sin(k * delta), co = std::cos(k * delta);
                long double propio = (delta - std::sin(2 * k * delta) / (2 * k)) / (s * s);
                if (e->tipo == monopolo && m == M - 1)
                    propio /= 2;
                f(b + m, b + m, complejo{zi.r * propio, zi.i * propio});
                if (m + 1 < M) {
                    const long double vecino = (s / k - delta * co) / (2 * s * s);
                    const complejo t{zi.r * vecino, zi.i * vecino};
                    f(b + m, b + m + 1, t);
                    f(b + m + 1, b + m, t);
                }
            }
        }
    }
}

} // namespace

void AnadirPerdidas(Calculo& an)
{
    if (an.cargas.empty() && an.conductores.empty())
        return;
    auto anadir = [&](long i, long j, const complejo& z) {
        complejo& t = an.matriz_z[Ind(an, i, j)];
        t.r += z.r;
        t.i += z.i;
    };
    CadaTerminoCargas(an, anadir);
    CadaTerminoConductores(an, anadir);
}

bool CalcularPotencias(const Calculo& an, Potencias* p)
{
    const long n = an.maximo_dipolos;
    if (n <= 0 || !SolucionActual(an).Cubre(0, n) || !(an.pot > 0))
        return false;
    Potencias r;
    r.alimentada = an.pot / 2;
    r.cargas.assign(an.cargas.size(), 0);
    long double perdida = 0;
    for (std::size_t q = 0; q < an.cargas.size(); ++q) {
        const long i = ModoCarga(an, an.cargas[q]);
        complejo z;
        if (i >= 0 && i < n && ImpedanciaCarga(an.cargas[q], an.Frec, &z)) {
            const complejo& I = an.matriz_i[i];
            r.cargas[q] = (I.r * I.r + I.i * I.i) * z.r / 2;
            perdida += r.cargas[q];
        }
    }
    if (!an.conductores.empty()) {
        // Re(I_i* z I_j) / 2 over the wires' terms.
        CadaTerminoConductores(an, [&](long i, long j, const complejo& z) {
            const complejo& Ii = an.matriz_i[i];
            const complejo& Ij = an.matriz_i[j];
            const complejo zj = procom(z, Ij);
            r.conductores += (Ii.r * zj.r + Ii.i * zj.i) / 2;
        });
        perdida += r.conductores;
    }
    if (LineasConPerdidas(an)) {
        r.lineas = PotenciaLineas(an);
        perdida += r.lineas;
    }
    r.radiada = r.alimentada - perdida;
    r.eficiencia = HayPerdidas(an) ? r.radiada / r.alimentada : 1;
    if (!std::isfinite(r.radiada) || !std::isfinite(r.eficiencia))
        return false;
    *p = std::move(r);
    return true;
}

long double EficienciaActual(const Calculo& an)
{
    Potencias p;
    return CalcularPotencias(an, &p) ? p.eficiencia : 1;
}

long double Directividad(long double ganancia, long double eficiencia)
{
    return eficiencia > 0 ? ganancia / eficiencia : ganancia;
}
