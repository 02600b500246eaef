#include "solver/hilo_fino.h"

#include "model/declara.h"
#include "model/funcione.h"

#include <cmath>
#include <cstdio>

namespace {

// A number of radii: one decimal below 10, none above.
std::string Radios(long double x)
{
    char b[64];
    std::snprintf(b, sizeof b, x < 10 ? "%.1Lf" : "%.0Lf", x);
    return b;
}

std::string Limite(long double x) { return std::to_string(static_cast<long>(x)); }

std::string Texto(int numero, bool largo, long double radios, ModeloCalculo modelo)
{
    const std::string el = "El. " + std::to_string(numero) + ": ";
    if (!largo)
        return el + "segmentos de solo " + Radios(radios) + " radios (menos de " +
               Limite(RADIOS_SEGMENTO_CORTO) +
               "): la aproximación de hilo fino no vale aquí; use menos modos o un hilo más fino.";
    const std::string medida =
        "segmentos de " + Radios(radios) + " radios (más de " + Limite(RADIOS_SEGMENTO_LARGO) + "): el modelo clásico ";
    if (modelo == ModeloCalculo::preciso)
        return el + medida + "daría aquí la resistencia con más de un 1 % de error.";
    return el + medida + "da aquí la resistencia con más de un 1 % de error; use el modelo preciso.";
}

} // namespace

std::vector<AvisoHiloFino> AvisosHiloFino(ModeloCalculo modelo)
{
    std::vector<AvisoHiloFino> avisos;
    int numero = 1;
    for (const elemento* e = primer_elemento; e; e = e->siguiente_elemento, ++numero) {
        if (ModosElemento(*e) <= 0)
            continue;
        const long double radio = e->tipo == dipolo_doblado ? std::sqrt(e->radio * e->separacion) : e->radio;
        const long double segmento = e->longitud / (e->modos_dipolo + 1);
        const long double radios = segmento / radio;
        if (!std::isfinite(radios) || !(radio > 0))
            continue;
        if (radios > RADIOS_SEGMENTO_LARGO || radios < RADIOS_SEGMENTO_CORTO) {
            const bool largo = radios > RADIOS_SEGMENTO_LARGO;
            avisos.push_back({numero, largo, radios, Texto(numero, largo, radios, modelo)});
        }
    }
    return avisos;
}
