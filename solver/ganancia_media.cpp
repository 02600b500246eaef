#include "solver/ganancia_media.h"

#include "model/declara.h"
#include "platform/progreso.h"
#include "solver/adaptar.h"
#include "solver/cuadratura.h"
#include "solver/ganancia.h"
#include "solver/paralelo.h"
#include "solver/ganancia_terminos.h"
#include "solver/imagenes.h"
#include "solver/referencia.h"
#include "solver/textos.h"
#include "platform/memoria.h"
#include "platform/mensajes.h"

#include <atomic>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

const char* const TEXTO = "Calculando ganancia media...           ";

// The rule's point counts in a wide type, before anything is converted or
// allocated: an antenna thousands of wavelengths across asks for more than
// an int holds.
struct TamanoRegla {
    long double theta, phi;
};

TamanoRegla Tamano(long double K)
{
    if (!(K >= 0))
        K = 0;
    const long double margen = K / 5 + 24;
    return {std::ceil((K + margen) / 2), std::ceil(K + margen)};
}

int Entero(long double x) { return x < static_cast<long double>(INT_MAX) ? static_cast<int>(x) : INT_MAX; }

} // namespace

ReglaEsfera ReglaGananciaMedia(long double K)
{
    if (!std::isfinite(K))
        K = 0;
    const TamanoRegla t = Tamano(K);
    return {Entero(t.theta), Entero(t.phi)};
}

std::string ComprobarReglaGananciaMedia(long double K, long modos, std::uint64_t memoria)
{
    const TamanoRegla t = Tamano(std::isfinite(K) ? K : INFINITY);
    const long double terminos = t.theta * t.phi * (modos > 1 ? modos : 1);
    if (!(terminos <= TERMINOS_GANANCIA_MEDIA)) {
        char texto[320];
        std::snprintf(texto, sizeof texto,
                      "La antena es demasiado grande para la ganancia media: mide %.3Lg longitudes de onda, y "
                      "su integral sobre la esfera necesitaría %.3Lg términos de la ganancia (el límite es %.0Le).",
                      K / (2 * PI), terminos, TERMINOS_GANANCIA_MEDIA);
        return texto;
    }
    // The nodes, weights and rows of theta.
    if (t.theta * 3 * sizeof(long double) > static_cast<long double>(memoria))
        return "No hay memoria suficiente para la ganancia media.";
    return "";
}

namespace {

// The direction of polar angle acos(u) and azimuth b about the ground's
// normal (+z for vertical dipoles, +x for horizontal ones) as (theta, phi).
void SobreElSuelo(const Calculo& an, long double u, long double b, long double* theta, long double* phi)
{
    if (an.suelo.dipolos == DipolosSobreSuelo::verticales) {
        *theta = std::acos(u);
        *phi = b;
        return;
    }
    const long double s = std::sqrt(1 - u * u);
    const long double x = u, y = s * std::cos(b), z = s * std::sin(b);
    *theta = std::acos(z < -1 ? -1 : z > 1 ? 1 : z);
    *phi = std::atan2(y, x);
}

} // namespace

long double GananciaMediaConRegla(const Calculo& an, const ReglaEsfera& regla)
{
    const int nt = regla.theta, nf = regla.phi;
    std::vector<long double> u(static_cast<std::size_t>(nt)), w(static_cast<std::size_t>(nt));
    GaussLegendre(nt, u.data(), w.data());
    // Over a ground the upper half-space only, u = cos of the angle from the
    // normal in 0 .. 1: the same rule mapped onto it.
    const bool suelo = ConSuelo(an);
    if (suelo)
        for (int i = 0; i < nt; ++i) {
            u[static_cast<std::size_t>(i)] = (u[static_cast<std::size_t>(i)] + 1) / 2;
            w[static_cast<std::size_t>(i)] /= 2;
        }
    // Each row: the gains of one theta summed over phi, on one thread.
    std::vector<long double> filas(static_cast<std::size_t>(nt));
    const int hilos = HilosCalculo() < nt ? HilosCalculo() : nt;
    std::atomic<long> hechas{0};
    Reparto reparto(nt);
    EnParalelo(hilos, [&](int hilo) {
        for (long i = reparto.Siguiente(); i >= 0; i = reparto.Siguiente()) {
            PuntoDeCancelacion();
            long double s = 0;
            if (!suelo) {
                const long double theta = std::acos(u[static_cast<std::size_t>(i)]);
                for (int j = 0; j < nf; ++j)
                    s += ganancia_simple(an, theta, 2 * PI * j / nf);
            } else {
                for (int j = 0; j < nf; ++j) {
                    long double theta, phi;
                    SobreElSuelo(an, u[static_cast<std::size_t>(i)], 2 * PI * j / nf, &theta, &phi);
                    s += ganancia_simple(an, theta, phi);
                }
            }
            filas[static_cast<std::size_t>(i)] = s;
            hechas.fetch_add(1, std::memory_order_relaxed);
            if (hilo == 0)
                BarraProgreso(TEXTO, static_cast<std::int32_t>(hechas.load(std::memory_order_relaxed)),
                              static_cast<std::int32_t>(nt));
        }
    });
    BarraProgreso(TEXTO, nt, nt);
    // (1 / 4 pi) * sum_i w_i * (2 pi / nf) * sum_j G_ij
    long double total = 0;
    for (int i = 0; i < nt; ++i)
        total += w[static_cast<std::size_t>(i)] * filas[static_cast<std::size_t>(i)];
    return total / (2 * nf);
}

int CalcularGananciaMedia(Calculo& an, long double* g)
{
    const EstadoSolucion s = SolucionActual(an);
    if (!s.vigente)
        return 0;
    const long double K = 2 * an.k * RadioAntena(an);
    if (const std::string fallo = ComprobarReglaGananciaMedia(K, ModosRadiantes(an), MemoriaDisponible());
        !fallo.empty()) {
        MessageBox(fallo, ATENCION);
        return 0;
    }
    long double valor = 0;
    try {
        valor = GananciaMediaConRegla(an, ReglaGananciaMedia(K));
    } catch (const CalculoCancelado&) {
        return 0;
    }
    an.ganancia_media = valor;
    an.ganancia_media_numero = s.numero;
    *g = valor;
    return 1;
}

bool GananciaMediaVigente(const Calculo& an, long double* g)
{
    const EstadoSolucion s = SolucionActual(an);
    if (!s.vigente || an.ganancia_media_numero == 0 || an.ganancia_media_numero != s.numero)
        return false;
    *g = an.ganancia_media;
    return true;
}
