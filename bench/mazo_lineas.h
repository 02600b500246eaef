// The NEC-2 deck of dipoles along z joined by transmission lines, for the
// cross-checks and the benchmark against nec2c: a GW card for each dipole
// (`segmentos` segments), a TL card for each line between the centre
// segments (a crossed line's impedance negative, its length given: the
// distance between the two centres when the line's is 0), the 1 V source
// on element `fuente`, an FR card of `cuantas` frequencies from `desde_mhz`
// by `paso_mhz` scaled by 299.8 / 300 (NEC-2 takes c = 299.8e6 m/s,
// Vastreno 3e8, so that both take the same wavelength) and the gain along
// +y.  Header only, Qt-free.
#pragma once

#include "model/elemento.h"
#include "model/lineas.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace antenas {

inline std::string MazoConLineas(const std::vector<elemento>& dipolos, const std::vector<LineaTransmision>& lineas,
                                 int segmentos, int fuente, double desde_mhz, double paso_mhz, int cuantas)
{
    char t[512];
    std::string s = "CM dipolos con lineas\nCE\n";
    for (std::size_t q = 0; q < dipolos.size(); ++q) {
        const elemento& d = dipolos[q];
        const double x = static_cast<double>(d.posicion.x), y = static_cast<double>(d.posicion.y),
                     z = static_cast<double>(d.posicion.z), l = static_cast<double>(d.longitud);
        std::snprintf(t, sizeof t, "GW %zu %d %.12f %.12f %.12f %.12f %.12f %.12f %.12f\n", q + 1, segmentos, x, y,
                      z - l / 2, x, y, z + l / 2, static_cast<double>(d.radio));
        s += t;
    }
    s += "GE 0\n";
    const int centro = segmentos / 2 + 1;
    for (const LineaTransmision& l : lineas) {
        const punto& a = dipolos[static_cast<std::size_t>(l.de - 1)].posicion;
        const punto& b = dipolos[static_cast<std::size_t>(l.a - 1)].posicion;
        const long double largo =
            l.longitud > 0 ? l.longitud : std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) +
                                                    (a.z - b.z) * (a.z - b.z));
        std::snprintf(t, sizeof t, "TL %d %d %d %d %.12f %.12f %.9e %.9e %.9e %.9e\n", static_cast<int>(l.de), centro,
                      static_cast<int>(l.a), centro, static_cast<double>(l.cruzada ? -l.z0 : l.z0),
                      static_cast<double>(largo), static_cast<double>(l.y_de.r), static_cast<double>(l.y_de.i),
                      static_cast<double>(l.y_a.r), static_cast<double>(l.y_a.i));
        s += t;
    }
    std::snprintf(t, sizeof t, "EX 0 %d %d 0 1 0\nFR 0 %d 0 0 %.9f %.9f\nRP 0 1 1 1000 90 90 0 0\nEN\n", fuente,
                  centro, cuantas, desde_mhz * 299.8 / 300, paso_mhz * 299.8 / 300);
    s += t;
    return s;
}

} // namespace antenas
