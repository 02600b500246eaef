#include "solver/ganancia_media.h"

#include "model/declara.h"
#include "platform/progreso.h"
#include "solver/adaptar.h"
#include "solver/cuadratura.h"
#include "solver/ganancia.h"
#include "solver/paralelo.h"
#include "solver/referencia.h"

#include <atomic>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

const char* const TEXTO = "Calculando ganancia media...           ";

// The last value and the analysis it belongs to.
struct Guardada {
    long double valor = 0;
    unsigned long numero = 0; // 0: none
};
Guardada guardada;

} // namespace

ReglaEsfera ReglaGananciaMedia(long double K)
{
    if (!(K >= 0) || !std::isfinite(K))
        K = 0;
    const long double margen = K / 5 + 24;
    ReglaEsfera r;
    r.theta = static_cast<int>(std::ceil((K + margen) / 2));
    r.phi = static_cast<int>(std::ceil(K + margen));
    return r;
}

long double GananciaMediaConRegla(const ReglaEsfera& regla)
{
    const int nt = regla.theta, nf = regla.phi;
    std::vector<long double> u(static_cast<std::size_t>(nt)), w(static_cast<std::size_t>(nt));
    GaussLegendre(nt, u.data(), w.data());
    // Each row: the gains of one theta summed over phi, on one thread.
    std::vector<long double> filas(static_cast<std::size_t>(nt));
    const int hilos = HilosCalculo() < nt ? HilosCalculo() : nt;
    std::atomic<long> hechas{0};
    Reparto reparto(nt);
    EnParalelo(hilos, [&](int hilo) {
        for (long i = reparto.Siguiente(); i >= 0; i = reparto.Siguiente()) {
            PuntoDeCancelacion();
            const long double theta = std::acos(u[static_cast<std::size_t>(i)]);
            long double s = 0;
            for (int j = 0; j < nf; ++j)
                s += ganancia_simple(theta, 2 * PI * j / nf);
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

int CalcularGananciaMedia(long double* g)
{
    const EstadoSolucion s = SolucionActual();
    if (!s.vigente)
        return 0;
    long double valor = 0;
    try {
        valor = GananciaMediaConRegla(ReglaGananciaMedia(2 * k * RadioAntena()));
    } catch (const CalculoCancelado&) {
        return 0;
    }
    guardada = {valor, s.numero};
    *g = valor;
    return 1;
}

bool GananciaMediaVigente(long double* g)
{
    const EstadoSolucion s = SolucionActual();
    if (!s.vigente || guardada.numero == 0 || guardada.numero != s.numero)
        return false;
    *g = guardada.valor;
    return true;
}
