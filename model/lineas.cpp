#include "model/lineas.h"

#include "platform/numeros.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

bool MismaLineaTransmision(const LineaTransmision& a, const LineaTransmision& b)
{
    return a.de == b.de && a.a == b.a && a.z0 == b.z0 && a.longitud == b.longitud && a.cruzada == b.cruzada &&
           a.y_de.r == b.y_de.r && a.y_de.i == b.y_de.i && a.y_a.r == b.y_a.r && a.y_a.i == b.y_a.i;
}

bool MismasLineas(const std::vector<LineaTransmision>& a, const std::vector<LineaTransmision>& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), MismaLineaTransmision);
}

namespace {

std::string Texto(const char* formato, long a, long b = 0)
{
    char texto[256];
    std::snprintf(texto, sizeof texto, formato, a, b);
    return texto;
}

bool Admitido(long double v) { return std::isfinite(v) && NumeroAdmitido(v); }

} // namespace

std::string ErrorLinea(const LineaTransmision& l, long numero, const elemento* de, const elemento* a)
{
    for (const auto& [e, n] : {std::pair{de, l.de}, std::pair{a, l.a}}) {
        if (!e)
            return Texto("La línea %ld llega al elemento %ld, que no existe.", numero, n);
        if (e->tipo != dipolo && e->tipo != monopolo)
            return Texto("La línea %ld llega al elemento %ld, que no es un dipolo ni un monopolo: una línea une "
                         "los puntos de alimentación de dos dipolos.",
                         numero, n);
        if (e->modos_dipolo <= 0)
            return Texto("La línea %ld llega al elemento %ld, que no tiene modos.", numero, n);
    }
    if (l.de == l.a)
        return Texto("La línea %ld une el elemento %ld consigo mismo.", numero, l.de);
    for (long double v : {l.z0, l.longitud, l.y_de.r, l.y_de.i, l.y_a.r, l.y_a.i})
        if (!Admitido(v))
            return Texto("Un valor de la línea %ld está fuera del intervalo admitido.", numero);
    if (!(l.z0 > 0))
        return Texto("La impedancia característica de la línea %ld debe ser positiva.", numero);
    if (l.longitud < 0)
        return Texto("La longitud de la línea %ld no puede ser negativa (0: la distancia entre los dos puntos).",
                     numero);
    if (l.y_de.r < 0 || l.y_a.r < 0)
        return Texto("La conductancia en los extremos de la línea %ld no puede ser negativa.", numero);
    return {};
}

void QuitarElementoDeLineas(std::vector<LineaTransmision>& lineas, std::int32_t numero)
{
    std::size_t k = 0;
    for (std::size_t i = 0; i < lineas.size(); ++i) {
        if (lineas[i].de == numero || lineas[i].a == numero)
            continue;
        lineas[k] = lineas[i];
        if (lineas[k].de > numero)
            --lineas[k].de;
        if (lineas[k].a > numero)
            --lineas[k].a;
        ++k;
    }
    lineas.resize(k);
}
