#include "model/cargas.h"

#include "model/declara.h"
#include "model/funcione.h"
#include "platform/numeros.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

bool MismaCarga(const Carga& a, const Carga& b)
{
    return a.elemento == b.elemento && a.dipolo == b.dipolo && a.tipo == b.tipo && a.r == b.r && a.l == b.l &&
           a.c == b.c && a.x == b.x && a.posicion == b.posicion;
}

bool MismoConductor(const Conductor& a, const Conductor& b)
{
    return a.elemento == b.elemento && a.conductividad == b.conductividad;
}

bool MismasCargas(const std::vector<Carga>& a, const std::vector<Carga>& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), MismaCarga);
}

bool MismosConductores(const std::vector<Conductor>& a, const std::vector<Conductor>& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), MismoConductor);
}

bool ImpedanciaCarga(const Carga& c, long double frecuencia_ghz, complejo* z)
{
    const long double w = 2 * PI * frecuencia_ghz * 1e9L;
    switch (c.tipo) {
    case TipoCarga::impedancia:
        *z = {c.r, c.x};
        return true;
    case TipoCarga::serie: {
        long double x = w * c.l;
        if (c.c != 0)
            x -= 1 / (w * c.c);
        *z = {c.r, x};
        return std::isfinite(x);
    }
    case TipoCarga::paralelo: {
        // The admittance G + jB of the branches present.
        long double g = 0, b = 0;
        if (c.r != 0)
            g = 1 / c.r;
        if (c.l != 0)
            b -= 1 / (w * c.l);
        if (c.c != 0)
            b += w * c.c;
        const long double m = g * g + b * b;
        if (!(m > 0) || !std::isfinite(m))
            return false;
        *z = {g / m, -b / m};
        return std::isfinite(z->r) && std::isfinite(z->i);
    }
    }
    return false;
}

long double ConductividadMaterial(Material m)
{
    switch (m) {
    case Material::cobre:
        return 5.8e7L;
    case Material::aluminio:
        return 3.5e7L;
    case Material::laton:
        return 1.5e7L;
    case Material::acero_inoxidable:
        return 1.4e6L;
    }
    return 0;
}

const char* ClaveMaterial(Material m)
{
    switch (m) {
    case Material::cobre:
        return "cobre";
    case Material::aluminio:
        return "aluminio";
    case Material::laton:
        return "laton";
    case Material::acero_inoxidable:
        return "acero_inoxidable";
    }
    return "";
}

const char* NombreMaterial(Material m)
{
    switch (m) {
    case Material::cobre:
        return "Cobre";
    case Material::aluminio:
        return "Aluminio";
    case Material::laton:
        return "Latón";
    case Material::acero_inoxidable:
        return "Acero inoxidable";
    }
    return "";
}

bool MaterialDeClave(const std::string& clave, Material* m)
{
    for (Material x : MATERIALES)
        if (clave == ClaveMaterial(x)) {
            *m = x;
            return true;
        }
    return false;
}

const char* ClaveTipoCarga(TipoCarga t)
{
    switch (t) {
    case TipoCarga::serie:
        return "serie";
    case TipoCarga::paralelo:
        return "paralelo";
    case TipoCarga::impedancia:
        return "impedancia";
    }
    return "";
}

bool TipoCargaDeClave(const std::string& clave, TipoCarga* t)
{
    for (TipoCarga x : {TipoCarga::serie, TipoCarga::paralelo, TipoCarga::impedancia})
        if (clave == ClaveTipoCarga(x)) {
            *t = x;
            return true;
        }
    return false;
}

namespace {

std::string Texto(const char* formato, long numero)
{
    char texto[256];
    std::snprintf(texto, sizeof texto, formato, numero);
    return texto;
}

} // namespace

std::string ErrorCarga(const Carga& c, const elemento* e)
{
    if (!e)
        return Texto("Una carga está en el elemento %ld, que no existe.", static_cast<long>(c.elemento));
    const long n = c.elemento;
    for (long double v : {c.r, c.l, c.c, c.x, c.posicion})
        if (!std::isfinite(v) || !NumeroAdmitido(v))
            return Texto("Un valor de una carga del elemento %ld está fuera del intervalo admitido.", n);
    if (c.r < 0 || c.l < 0 || c.c < 0)
        return Texto("La resistencia, la inductancia y la capacidad de una carga del elemento %ld no pueden ser "
                     "negativas.",
                     n);
    if (c.posicion < -1 || c.posicion > 1)
        return Texto("La posición de una carga del elemento %ld debe estar entre -1 y 1.", n);
    if (e->tipo == dipolo_doblado)
        return Texto("El elemento %ld es un dipolo doblado: no admite cargas.", n);
    if (c.dipolo < 0 || c.dipolo >= DipolosElemento(*e))
        return Texto("Una carga del elemento %ld está en un dipolo que el elemento no tiene.", n);
    if (c.tipo == TipoCarga::paralelo && c.r == 0 && c.l == 0 && c.c == 0)
        return Texto("Una carga en paralelo del elemento %ld no tiene ningún componente.", n);
    return {};
}

std::string ErrorConductor(const Conductor& c, const elemento* e)
{
    if (!e)
        return Texto("Una conductividad está en el elemento %ld, que no existe.", static_cast<long>(c.elemento));
    if (!std::isfinite(c.conductividad) || !NumeroAdmitido(c.conductividad) || !(c.conductividad > 0))
        return Texto("La conductividad del elemento %ld debe ser un número positivo.", static_cast<long>(c.elemento));
    if (e->tipo == dipolo_doblado)
        return Texto("El elemento %ld es un dipolo doblado: no admite conductividad.", static_cast<long>(c.elemento));
    return {};
}

void QuitarElementoDeCargas(std::vector<Carga>& cargas, std::vector<Conductor>& conductores, std::int32_t numero)
{
    auto quitar = [numero](auto& lista) {
        std::size_t k = 0;
        for (std::size_t i = 0; i < lista.size(); ++i) {
            if (lista[i].elemento == numero)
                continue;
            lista[k] = lista[i];
            if (lista[k].elemento > numero)
                --lista[k].elemento;
            ++k;
        }
        lista.resize(k);
    };
    quitar(cargas);
    quitar(conductores);
}
