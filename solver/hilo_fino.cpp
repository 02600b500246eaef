#include "solver/hilo_fino.h"

#include "model/declara.h"
#include "model/funcione.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

std::string Limite(long double x) { return std::to_string(static_cast<long>(x)); }

// A segment within this share of a limit is at the limit: the length over
// the modes and the radius, as typed, seldom give it exactly (0.5 m over 10
// segments of radius 1 mm is 50 radii and some 10^-18).
constexpr long double HOLGURA_LIMITE = 1e-9L;

// A number of radii past `limite`: one decimal below 10, none above, and
// as many more (up to nine) as keep it from reading as the limit itself
// (50.3 radii "50.3", not "50", beside "más de 50").
std::string Radios(long double x, long double limite)
{
    char b[64];
    // A million radii and more in three figures, not in all their digits.
    if (x >= 1e6L) {
        std::snprintf(b, sizeof b, "%.3Lg", x);
        return b;
    }
    for (int decimales = x < 10 ? 1 : 0;; ++decimales) {
        std::snprintf(b, sizeof b, "%.*Lf", decimales, x);
        if (decimales == 9 || std::strtold(b, nullptr) != limite)
            return b;
    }
}

std::string Texto(int numero, bool largo, long double radios, ModeloCalculo modelo)
{
    const std::string el = "El. " + std::to_string(numero) + ": ";
    if (!largo)
        return el + "segmentos de solo " + Radios(radios, RADIOS_SEGMENTO_CORTO) + " radios (menos de " +
               Limite(RADIOS_SEGMENTO_CORTO) +
               "): la aproximación de hilo fino no vale aquí; use menos modos o un hilo más fino.";
    const std::string medida = "segmentos de " + Radios(radios, RADIOS_SEGMENTO_LARGO) + " radios (más de " +
                               Limite(RADIOS_SEGMENTO_LARGO) + "): el modelo clásico ";
    if (modelo == ModeloCalculo::preciso)
        return el + medida + "daría aquí la resistencia con más de un 1 % de error.";
    return el + medida + "da aquí la resistencia con más de un 1 % de error; use el modelo preciso.";
}

} // namespace

std::vector<AvisoHiloFino> AvisosHiloFino(const Calculo& an, ModeloCalculo modelo)
{
    std::vector<AvisoHiloFino> avisos;
    int numero = 1;
    for (const elemento* e = an.primer_elemento; e; e = e->siguiente_elemento, ++numero) {
        if (ModosElemento(*e) <= 0)
            continue;
        const long double radio = e->tipo == dipolo_doblado ? std::sqrt(e->radio * e->separacion) : e->radio;
        const long double segmento = e->longitud / (e->modos_dipolo + 1);
        const long double radios = segmento / radio;
        if (!std::isfinite(radios) || !(radio > 0))
            continue;
        const bool largo = radios > RADIOS_SEGMENTO_LARGO * (1 + HOLGURA_LIMITE);
        if (largo || radios < RADIOS_SEGMENTO_CORTO * (1 - HOLGURA_LIMITE)) {
            avisos.push_back({numero, largo, radios, Texto(numero, largo, radios, modelo)});
        }
    }
    return avisos;
}
