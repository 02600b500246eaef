/*
 * Finds the band around a port's best match in a sweep and writes it as text. The sweep is first
 * reduced to one optional SWR per point; the search then starts at the lowest one and walks
 * outwards both ways until the limit is crossed or the data end. The walk takes the points as
 * neighbours in rising frequency.
 */
#include "pattern/banda.h"

#include "pattern/textos.h"

#include <cmath>
#include <optional>
#include <vector>

namespace {

// The SWR of the port at each point; none where it has none.
std::vector<std::optional<long double>> SwrDelPuerto(const ResultadoBarrido& r, int puerto)
{
    std::vector<std::optional<long double>> s(r.puntos.size());
    for (std::size_t j = 0; j < r.puntos.size(); ++j) {
        const PuntoBarrido& p = r.puntos[j];
        // A failed point stays empty, which later ends the band there instead of being bridged.
        if (p.fallido)
            continue;
        for (const PuertoBarrido& q : p.puertos) {
            if (q.numero != puerto)
                continue;
            if (q.estado == EstadoSwr::Numero)
                s[j] = q.swr;
            else if (q.estado == EstadoSwr::MayorQueLimite || q.estado == EstadoSwr::ImpedanciaNula)
                s[j] = SWR_LIMITE;
        }
    }
    return s;
}

} // namespace

BandaSwr AnchoBandaSwr(const ResultadoBarrido& r, int puerto, long double limite)
{
    BandaSwr b;
    const std::vector<std::optional<long double>> s = SwrDelPuerto(r, puerto);
    long m = -1;
    // The strict comparison keeps the first of several equal minima.
    for (std::size_t j = 0; j < s.size(); ++j)
        if (s[j] && (m < 0 || *s[j] < *s[static_cast<std::size_t>(m)]))
            m = static_cast<long>(j);
    if (m < 0 || !(*s[static_cast<std::size_t>(m)] <= limite))
        return b;
    b.hallada = true;
    b.f_minimo = r.puntos[static_cast<std::size_t>(m)].frecuencia_mhz;
    b.swr_minimo = *s[static_cast<std::size_t>(m)];

    // From the best point outwards to the last point at or below the limit;
    // `paso` -1 downwards, +1 upwards.
    auto borde = [&](long paso, bool* abierta) {
        long j = m;
        while (true) {
            const long k = j + paso;
            // No crossing can be placed here, so the edge is the last good point itself and the
            // side is marked open.
            if (k < 0 || k >= static_cast<long>(s.size()) || !s[static_cast<std::size_t>(k)]) {
                *abierta = true;
                return r.puntos[static_cast<std::size_t>(j)].frecuencia_mhz;
            }
            const long double sk = *s[static_cast<std::size_t>(k)];
            if (sk > limite) {
                const long double sj = *s[static_cast<std::size_t>(j)];
                const long double fj = r.puntos[static_cast<std::size_t>(j)].frecuencia_mhz;
                const long double fk = r.puntos[static_cast<std::size_t>(k)].frecuencia_mhz;
                // The point j is at or below the limit and k above it, so the divisor is positive.
                // With limit 2, SWR 1.5 at 300 MHz and 2.5 at 310 MHz, the edge is 305 MHz.
                return fj + (limite - sj) / (sk - sj) * (fk - fj);
            }
            j = k;
        }
    };
    b.f_inferior = borde(-1, &b.abierta_abajo);
    b.f_superior = borde(+1, &b.abierta_arriba);
    return b;
}

std::string TextoBandaSwr(const BandaSwr& b, long double limite)
{
    std::string t = TextoFormato("ROE \u2264 %.4Lg: ", limite);
    if (!b.hallada)
        return t + "ningún punto del barrido";
    const long double centro = (b.f_inferior + b.f_superior) / 2;
    const bool abierta = b.abierta_abajo || b.abierta_arriba;
    t += TextoFormato("%.6Lg - %.6Lg MHz (", b.f_inferior, b.f_superior);
    t += abierta ? "\u2265 " : "";
    t += TextoFormato("%.4Lg MHz", b.Ancho());
    // The percentage is relative to the middle of the band: 290 to 310 MHz gives 20 / 300, or 6.67
    // %. The test avoids a division by zero.
    if (centro > 0)
        t += TextoFormato(", %.3Lg %%", 100 * b.Ancho() / centro);
    t += ")";
    return t;
}
