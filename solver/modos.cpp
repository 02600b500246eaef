#include "solver/modos.h"

#include "model/declara.h"
#include "model/dipolos.h"
#include "model/funcione.h"
#include "model/senocoseno.h"
#include "platform/mensajes.h"
#include "solver/adaptar.h"
#include "solver/aritmetica.h"
#include "solver/textos.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <tuple>
#include <vector>

namespace {

// Writes the M modes of one dipole centred at (xc, yc, zc) starting at entry
// b; `alto` is zc + L/2 as the caller forms it.  A monopole's (whose base is
// at zc - L/2) are the upper half of the dipole of twice its length: the
// segment L / M, the centres counted from the base up so that the lowest
// lies on it to the bit.
void ModosDipolo(Calculo& an, long b, const elemento& e, long double xc, long double yc, long double alto,
                 long double radio, tipo_doblado tipo)
{
    const std::int32_t M = e.modos_dipolo;
    const bool monopolo_ = e.tipo == monopolo;
    const long double trozo = monopolo_ ? e.longitud / M : e.longitud / (M + 1);
    const long double base = e.posicion.z;
    for (std::int32_t m = 0; m < M; ++m) {
        modo& v = an.matriz_v[b + m];
        v.valor = {0, 0};
        v.radio = radio;
        v.delta = trozo;
        // Formed as the centres are: the ends of the support are the centres
        // of the neighbours to the bit.
        if (monopolo_) {
            v.posicion = punto{.x = xc, .y = yc, .z = base + (M - 1 - m) * trozo};
            v.superior = base + (M - m) * trozo;
            v.inferior = base + (M - 2 - m) * trozo;
        } else {
            v.posicion = punto{.x = xc, .y = yc, .z = alto - (m + 1) * trozo};
            v.superior = alto - m * trozo;
            v.inferior = alto - (m + 2) * trozo;
        }
        v.tipo = tipo;
        ++an.maximo_dipolos;
        const long double dist = std::sqrt(cuadrado(xc) + cuadrado(yc) + cuadrado(v.posicion.z));
        if (dist > an.rmax)
            an.rmax = dist;
    }
}

} // namespace

void rellenar_v(Calculo& an)
{
    an.rmax = 0;
    an.elemento_actual = an.primer_elemento;
    an.k = 2 * PI * an.Frec * 1000 / 300;
    an.maximo_dipolos = 0;
    an.monopolos = false;
    long b = 0;
    for (const elemento* e = an.primer_elemento; e; e = e->siguiente_elemento) {
        const std::int32_t M = e->modos_dipolo > 0 ? e->modos_dipolo : 0;
        const long double L = e->longitud;
        const long double radio = RadioDipolos(*e);
        const tipo_doblado tipo = e->tipo == dipolo_doblado ? doblado : no_doblado;
        an.monopolos = an.monopolos || (e->tipo == monopolo && M > 0);
        const long primero = b;
        ParaCadaDipolo(*e, SegundaCara::girada, [&](const punto& c) {
            ModosDipolo(an, b, *e, c.x, c.y, c.z + L / 2, radio, tipo);
            b += M;
        });
        // The feed on the centre mode; a folded dipole's model carries half
        // of it.
        if (M > 0 && e->tipo == dipolo)
            an.matriz_v[primero + M / 2].valor = e->alimentacion;
        else if (M > 0 && e->tipo == monopolo)
            an.matriz_v[primero + M - 1].valor = e->alimentacion; // at its base
        else if (M > 0 && e->tipo == dipolo_doblado)
            an.matriz_v[primero + M / 2].valor = {e->alimentacion.r / 2, e->alimentacion.i / 2};
    }
    an.elemento_actual = an.primer_elemento;
    an.numero_actual = 1;
}

namespace {

// Number (from 1) of the element of the list whose modes hold mode i.
int ElementoDelModo(const Calculo& an, long i)
{
    int numero = 1;
    long fin = 0;
    for (const elemento* e = an.primer_elemento; e; e = e->siguiente_elemento, ++numero) {
        fin += static_cast<long>(ModosElemento(*e));
        if (i < fin)
            return numero;
    }
    return numero - 1;
}

} // namespace

int ModosValidos(const Calculo& an)
{
    for (long i = 0; i < an.maximo_dipolos; ++i)
        if (!(std::fabs(seno(an.k * an.matriz_v[i].delta)) >= 1e-6)) {
            // Far below the first half wavelength the segments are simply
            // too short for the wave (a very low frequency).
            char texto[320];
            if (an.k * an.matriz_v[i].delta < 1)
                std::snprintf(texto, sizeof texto,
                              "Los segmentos del elemento %d son demasiado cortos frente a la longitud de onda "
                              "(menos de una millonésima de ella) y la corriente no puede calcularse. Suba la "
                              "frecuencia, alargue el dipolo o use menos modos.",
                              ElementoDelModo(an, i));
            else
                std::snprintf(texto, sizeof texto,
                              "La longitud de los segmentos del elemento %d es casi un múltiplo de media longitud "
                              "de onda y la corriente no puede calcularse. Cambie el número de modos, la longitud "
                              "o la frecuencia.",
                              ElementoDelModo(an, i));
            MessageBox(texto, ATENCION);
            return 0;
        }
    return 1;
}

int ModosDistintos(const Calculo& an)
{
    std::vector<long> orden(static_cast<std::size_t>(an.maximo_dipolos));
    for (long i = 0; i < an.maximo_dipolos; ++i)
        orden[static_cast<std::size_t>(i)] = i;
    auto clave = [&an](long i) {
        const modo& m = an.matriz_v[i];
        return std::tuple(m.posicion.z, m.posicion.x, m.posicion.y, m.delta, m.radio);
    };
    std::sort(orden.begin(), orden.end(), [&](long a, long b) { return clave(a) < clave(b); });
    for (std::size_t q = 1; q < orden.size(); ++q)
        if (clave(orden[q - 1]) == clave(orden[q])) {
            MessageBox(SINGULAR, ATENCION);
            return 0;
        }
    return 1;
}
