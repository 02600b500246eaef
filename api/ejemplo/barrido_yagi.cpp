// A three-element Yagi swept across a band: the SWR of its fed element
// against 50 ohms and its maximum gain at each frequency, every digit.
#include <vastreno/vastreno.h>

#include <cstdio>

int main()
{
    try {
        // The Yagi builder's initial values: a reflector, a fed dipole and a
        // director, 0.25 m apart, for 300 MHz.
        vastreno::Antena yagi = vastreno::Antena::DesdeYagi(vastreno::Yagi::Inicial());
        const vastreno::Barrido barrido = yagi.Barrer({.f1_mhz = 270, .f2_mhz = 330, .puntos = 13, .z0 = 50});
        std::printf("frecuencia_mhz,swr,ganancia_max_dbi\n");
        for (const vastreno::PuntoBarrido& p : barrido.Puntos()) {
            if (p.fallido) {
                std::printf("%.21Lg,%s\n", p.frecuencia_mhz, p.error.c_str());
                continue;
            }
            const vastreno::PuertoBarrido& fed = p.puertos.front();
            std::printf("%.21Lg,", p.frecuencia_mhz);
            if (fed.swr)
                std::printf("%.21Lg,", *fed.swr);
            else
                std::printf("-,");
            if (p.ganancia_max_dbi)
                std::printf("%.21Lg\n", *p.ganancia_max_dbi);
            else
                std::printf("-\n");
        }
    } catch (const vastreno::Error& e) {
        std::fprintf(stderr, "%s %s\n", e.titulo().c_str(), e.what());
        return 1;
    }
    return 0;
}
