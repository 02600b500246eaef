// The units of the antenna files: angles written in degrees and the
// frequency in megahertz, each converted so that reading it back gives the
// held value.  Private to the antenna files (definition/archivo_*.cpp).
#pragma once

#include "model/declara.h"

#include <cmath>
#include <limits>

namespace archivo_detalle {

// A value held in one unit and written in another (degrees for radians,
// megahertz for gigahertz): the written value is the one among the nearest
// to the plain conversion that converts back to the same bits; when none
// does, *exacto is false and the held value has to be written.
template <class Hacia, class Desde>
long double Convertida(long double x, Hacia hacia, Desde desde, bool* exacto)
{
    const long double y = hacia(x);
    *exacto = true;
    if (desde(y) == x)
        return y;
    long double abajo = y, arriba = y;
    for (int i = 0; i < 64; ++i) {
        abajo = std::nextafter(abajo, -std::numeric_limits<long double>::infinity());
        arriba = std::nextafter(arriba, std::numeric_limits<long double>::infinity());
        if (desde(abajo) == x)
            return abajo;
        if (desde(arriba) == x)
            return arriba;
    }
    *exacto = false;
    return x;
}

inline long double AGrados(long double r) { return RadianesAGrados(r); }
inline long double ARadianes(long double g) { return GradosARadianes(g); }
inline long double AMegahercios(long double f) { return f * 1000; }
inline long double AGigahercios(long double f) { return f / 1000; }

} // namespace archivo_detalle
