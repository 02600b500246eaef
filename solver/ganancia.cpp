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

// The terms of modes primero .. fin - 1 into t, the pattern factor formed
// once for each run of modes of equal half-length (equal to the last bit,
// so the factor is too).
void TerminosGanancia(long primero, long fin, const DireccionLejana& d, complejo* t)
{
    long double delta = 0, a = 0;
    for (long i = primero; i < fin; ++i) {
        if (i == primero || !BitsIguales(matriz_v[i].delta, delta)) {
            delta = matriz_v[i].delta;
            a = FactorDiagrama(delta, d);
        }
        t[i] = TerminoGanancia(i, d, a);
    }
}

// Modes from which the terms of one gain are worth forming on several
// threads (one term costs a square root and two circular functions of a
// large argument).
constexpr long MODOS_GANANCIA_EN_PARALELO = 256;

} // namespace

// The terms on all threads, then summed in mode order on the calling
// thread: the same sum, to the last bit, as the plain loop.
long double ganancia(long double theta, long double phi)
{
    if (!(pot > 0))
        return ganancia_simple(theta, phi);
    const long n = ModosRadiantes();
    const int hilos = n >= MODOS_GANANCIA_EN_PARALELO ? HilosCalculo() : 1;
    const DireccionLejana d = EnDireccion(theta, phi);
    thread_local std::vector<complejo> terminos;
    complejo* t = nullptr;
    try {
        terminos.resize(static_cast<std::size_t>(n));
        t = terminos.data();
        // On several threads some four pieces a thread, so that none waits
        // long for the last.
        const long trozo = hilos <= 1 ? n : std::max(16L, n / (4L * hilos));
        EnTrozos(hilos, n, trozo, [&](long desde, long hasta) { TerminosGanancia(desde, hasta, d, t); });
    } catch (const std::bad_alloc&) {
        return ganancia_simple(theta, phi); // the same value, with no memory of its own
    }
    long double sr = 0, si = 0;
    for (long i = 0; i < n; ++i) {
        sr += t[i].r;
        si += t[i].i;
    }
    return GananciaDeSuma(sr, si);
}

long double RadioAntena()
{
    const long n = ModosRadiantes();
    if (!matriz_v || n <= 0)
        return 0;
    const punto& p0 = matriz_v[0].posicion;
    long double x0 = p0.x, x1 = p0.x, y0 = p0.y, y1 = p0.y, z0 = p0.z, z1 = p0.z;
    for (long i = 0; i < n; ++i) {
        const modo& v = matriz_v[i];
        const long double d = std::fabs(v.delta);
        x0 = std::min(x0, v.posicion.x);
        x1 = std::max(x1, v.posicion.x);
        y0 = std::min(y0, v.posicion.y);
        y1 = std::max(y1, v.posicion.y);
        z0 = std::min(z0, v.posicion.z - d);
        z1 = std::max(z1, v.posicion.z + d);
    }
    const long double r = std::sqrt(cuadrado(x1 - x0) + cuadrado(y1 - y0) + cuadrado(z1 - z0)) / 2;
    return std::isfinite(r) ? r : 0;
}

std::uint64_t MemoriaGanancia(long n) { return static_cast<std::uint64_t>(n) * sizeof(complejo); }
