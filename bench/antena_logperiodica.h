// The log-periodic builder's array (definition/constructores.h) for the
// benchmarks and the tests: its dipoles and its crossed lines, in free
// space.  Header only, Qt-free.
#pragma once

#include "definition/constructores.h"
#include "model/elemento.h"
#include "model/lineas.h"
#include "model/suelo.h"

#include <cstdint>
#include <vector>

namespace antenas {

struct Logperiodica {
    std::vector<elemento> elementos;
    std::vector<LineaTransmision> lineas;
};

// n dipoles, the longest l1 metres long at y = 0 and each next one tau times
// the last and 2 sigma times its length beyond it, all of one radius and
// mode count, joined by crossed lines of z0 ohms, the shortest fed with 1 V.
inline Logperiodica LogperiodicaPrueba(int n, long double tau, long double sigma, long double l1, long double radio,
                                       std::int32_t modos, long double z0)
{
    ValoresLogPeriodica v;
    v.tau = tau;
    v.sigma = sigma;
    v.n = n;
    v.por_frecuencia = false;
    v.l = l1;
    v.r = radio;
    v.m = modos;
    v.z0 = z0;
    Logperiodica p;
    ElementosLogPeriodica(v, Suelo{}, &p.elementos, &p.lineas);
    return p;
}

} // namespace antenas
