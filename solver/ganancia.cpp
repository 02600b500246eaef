#include "solver/ganancia.h"

#include "model/declara.h"
#include "solver/adaptar.h"
#include "solver/ganancia_terminos.h"
#include "solver/paralelo.h"
#include "solver/referencia.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <new>
#include <vector>

namespace {

// Terms a mode has in the gain: its own, and with a ground its image's.
inline long TerminosPorModo(const Calculo& an) { return ConSuelo(an) ? 2 : 1; }

// The terms of modes primero .. fin - 1 into t (of n modes: the images'
// terms at t[n + i]), the pattern factor formed once for each run of modes
// of equal half-length (equal to the last bit, so the factor is too).
void TerminosGanancia(const Calculo& an, long primero, long fin, long n, const DireccionLejana& d, complejo* t)
{
    const bool suelo = ConSuelo(an);
    long double delta = 0, a = 0;
    for (long i = primero; i < fin; ++i) {
        if (i == primero || !BitsIguales(an.matriz_v[i].delta, delta)) {
            delta = an.matriz_v[i].delta;
            a = FactorDiagramaRecordado(an, delta, d);
        }
        t[i] = TerminoGanancia(an, i, d, a);
        if (suelo)
            t[n + i] = TerminoImagen(an, i, d, a);
    }
}

// The sum of the terms t[0 .. n - 1] in mode order (and of the images'
// t[n .. 2n - 1] apart), and its gain; below the ground, where the gain is
// 0, nothing is summed (t may then be null).
long double GananciaDeTerminos(const Calculo& an, const DireccionLejana& d, const complejo* t, long n,
                               GananciasPolarizadas* pol)
{
    const bool suelo = ConSuelo(an);
    long double sr = 0, si = 0, ir = 0, ii = 0;
    for (long i = 0; i < n && !BajoElSuelo(an, d); ++i) {
        sr += t[i].r;
        si += t[i].i;
        if (suelo) {
            ir += t[n + i].r;
            ii += t[n + i].i;
        }
    }
    if (pol)
        *pol = PolarizacionesDeSumas(an, d, sr, si, ir, ii);
    return GananciaDeSumas(an, d, sr, si, ir, ii);
}

// One gain on one thread, each term added to the sum as it comes, in mode
// order: the sum of ganancia (and into *pol, when not null, the gains of
// its two components).
long double GananciaEnUnHilo(const Calculo& an, long double theta, long double phi, GananciasPolarizadas* pol)
{
    const DireccionLejana d = EnDireccion(an, theta, phi);
    // Below the ground the gain is 0 whatever the terms: none are formed.
    const long n = BajoElSuelo(an, d) ? 0 : ModosRadiantes(an);
    const bool suelo = ConSuelo(an);
    long double delta = 0, a = 0, sr = 0, si = 0, ir = 0, ii = 0;
    for (long i = 0; i < n; ++i) {
        if (i == 0 || !BitsIguales(an.matriz_v[i].delta, delta)) {
            delta = an.matriz_v[i].delta;
            a = FactorDiagramaRecordado(an, delta, d);
        }
        const complejo t = TerminoGanancia(an, i, d, a);
        sr += t.r;
        si += t.i;
        if (suelo) {
            const complejo ti = TerminoImagen(an, i, d, a);
            ir += ti.r;
            ii += ti.i;
        }
    }
    if (pol)
        *pol = PolarizacionesDeSumas(an, d, sr, si, ir, ii);
    return GananciaDeSumas(an, d, sr, si, ir, ii);
}

// Modes from which the terms of one gain are worth forming on several
// threads (one term costs a square root and two circular functions of a
// large argument).
constexpr long MODOS_GANANCIA_EN_PARALELO = 256;

// Threads of the gain of the antenna in the arrays.
int HilosGanancia(const Calculo& an) { return ModosRadiantes(an) >= MODOS_GANANCIA_EN_PARALELO ? HilosCalculo() : 1; }

// Modes of a piece of one gain on `hilos` threads: some four pieces a
// thread, so that none waits long for the last.
long TrozoGanancia(long n, int hilos) { return hilos <= 1 ? n : std::max(16L, n / (4L * hilos)); }

// The gains of a few directions (fewer than the threads can take whole)
// one after the other in one job: each direction's terms spread over the
// threads as in ganancia, and summed in mode order on the calling thread
// before the next direction begins.
void GananciasEnPasos(const Calculo& an, int hilos, long cuantas, const long double* theta, const long double* phi,
                       long double* g, GananciasPolarizadas* pol)
{
    const long n = ModosRadiantes(an);
    thread_local std::vector<complejo> terminos;
    terminos.resize(static_cast<std::size_t>(TerminosPorModo(an) * n));
    complejo* t = terminos.data();
    const long trozo = TrozoGanancia(n, hilos);
    const long piezas = (n + trozo - 1) / trozo;
    DireccionLejana d{};
    EnPasos(
        hilos,
        [&](long paso, long*) {
            if (paso > 0)
                g[paso - 1] = GananciaDeTerminos(an, d, t, n, pol ? pol + (paso - 1) : nullptr);
            if (paso >= cuantas)
                return -1L;
            d = EnDireccion(an, theta[paso], phi[paso]);
            return BajoElSuelo(an, d) ? 0 : piezas;
        },
        [&](long pieza, int) {
            const long desde = pieza * trozo;
            TerminosGanancia(an, desde, std::min(n, desde + trozo), n, d, t);
        });
}

// The terms on all threads, then summed in mode order on the calling
// thread: the same sum, to the last bit, as the plain loop; with pol, the
// two components' gains of the same sums.
long double GananciaEnHilos(const Calculo& an, long double theta, long double phi, GananciasPolarizadas* pol)
{
    if (!(an.pot > 0)) {
        if (pol)
            *pol = {};
        return ganancia_simple(an, theta, phi);
    }
    const int hilos = HilosGanancia(an);
    // On one thread the terms are summed as they come: the same sum.
    if (hilos <= 1)
        return GananciaEnUnHilo(an, theta, phi, pol);
    const long n = ModosRadiantes(an);
    const DireccionLejana d = EnDireccion(an, theta, phi);
    if (BajoElSuelo(an, d))
        return GananciaDeTerminos(an, d, nullptr, n, pol);
    thread_local std::vector<complejo> terminos;
    complejo* t = nullptr;
    try {
        terminos.resize(static_cast<std::size_t>(TerminosPorModo(an) * n));
        t = terminos.data();
        EnTrozos(hilos, n, TrozoGanancia(n, hilos),
                 [&](long desde, long hasta) { TerminosGanancia(an, desde, hasta, n, d, t); });
    } catch (const std::bad_alloc&) {
        // The same value, with no memory of its own.
        return pol ? GananciaEnUnHilo(an, theta, phi, pol) : ganancia_simple(an, theta, phi);
    }
    return GananciaDeTerminos(an, d, t, n, pol);
}

} // namespace

long double ganancia(const Calculo& an, long double theta, long double phi)
{
    return GananciaEnHilos(an, theta, phi, nullptr);
}

// Many directions: each thread takes whole directions and sums each one's
// terms in mode order as they come.  Fewer: one after the other, each
// spread over the threads, in one job.
void ganancias(const Calculo& an, long cuantas, const long double* theta, const long double* phi, long double* g,
               GananciasPolarizadas* pol)
{
    auto de = [pol](long q) { return pol ? pol + q : nullptr; };
    const int hilos = HilosGanancia(an);
    if (!(an.pot > 0) || hilos <= 1 || cuantas <= 1) {
        for (long q = 0; q < cuantas; ++q)
            g[q] = GananciaEnHilos(an, theta[q], phi[q], de(q));
        return;
    }
    try {
        if (cuantas >= 2L * hilos)
            EnTrozos(hilos, cuantas, 1, [&](long desde, long hasta) {
                for (long q = desde; q < hasta; ++q)
                    g[q] = GananciaEnUnHilo(an, theta[q], phi[q], de(q));
            });
        else
            GananciasEnPasos(an, hilos, cuantas, theta, phi, g, pol);
    } catch (const std::bad_alloc&) {
        for (long q = 0; q < cuantas; ++q) // the same values, with no memory of their own
            g[q] = pol ? GananciaEnUnHilo(an, theta[q], phi[q], de(q)) : ganancia_simple(an, theta[q], phi[q]);
    }
}

long DireccionesPorLote(const Calculo& an)
{
    const int hilos = HilosGanancia(an);
    return hilos > 1 ? 4L * hilos : 1;
}

long double RadioAntena(const Calculo& an)
{
    const long n = ModosRadiantes(an);
    if (!an.matriz_v || n <= 0)
        return 0;
    const punto& p0 = an.matriz_v[0].posicion;
    long double x0 = p0.x, x1 = p0.x, y0 = p0.y, y1 = p0.y, z0 = p0.z, z1 = p0.z;
    for (long i = 0; i < n; ++i) {
        const modo& v = an.matriz_v[i];
        const long double d = std::fabs(v.delta);
        x0 = std::min(x0, v.posicion.x);
        x1 = std::max(x1, v.posicion.x);
        y0 = std::min(y0, v.posicion.y);
        y1 = std::max(y1, v.posicion.y);
        z0 = std::min(z0, v.posicion.z - d);
        z1 = std::max(z1, v.posicion.z + d);
    }
    // With a ground the images radiate too: the box holds them.
    if (ConSuelo(an)) {
        long double& bajo = an.suelo.dipolos == DipolosSobreSuelo::verticales ? z0 : x0;
        long double& alto = an.suelo.dipolos == DipolosSobreSuelo::verticales ? z1 : x1;
        const long double b = bajo, a = alto;
        bajo = std::min(b, -a);
        alto = std::max(a, -b);
    }
    const long double r = std::sqrt(cuadrado(x1 - x0) + cuadrado(y1 - y0) + cuadrado(z1 - z0)) / 2;
    return std::isfinite(r) ? r : 0;
}

std::uint64_t MemoriaGanancia(long n) { return static_cast<std::uint64_t>(n) * sizeof(complejo); }
