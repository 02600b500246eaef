// The straight dipoles an element stands for, all parallel to the z axis:
// their centres, in the order the mode layout numbers them, and their
// radius.  One rule for the collision test, the mode layout and the
// geometry view.  Qt-free.
#pragma once

#include "model/declara.h"
#include "model/elemento.h"
#include "model/senocoseno.h"

#include <cmath>
#include <cstdint>

// How the centres of a reflector's second face are written.  Both lay the
// dipoles along the direction a + c (a = angulo_eje_x, c =
// angulo_entre_caras); the two forms differ in the last bits.
enum class SegundaCara : std::uint8_t {
    // (x0 - d s sin(a + c - pi/2), y0 + d s cos(a + c - pi/2)): the mode
    // layout and the geometry view.
    girada,
    // (x0 + d s cos(a + c), y0 + d s sin(a + c)): the collision test.
    directa,
};

// Calls hacer(centre) for every dipole of e, with (x0, y0, z0) =
// posicion, s = separacion, a = angulo_eje_x:
//  - dipolo, dipolo_doblado: one, at (x0, y0, z0);
//  - monopolo: one, at (x0, y0, z0 + longitud / 2) (its base at z0);
//  - plano: rows i = 0 .. n_dipolos_alto - 1 of n_dipolos_ancho dipoles
//    j = 0 .. n_dipolos_ancho - 1 at (x0 + j s cos a, y0 + j s sin a,
//    z0 + i h), h the row spacing held in angulo_entre_caras;
//  - reflector of N = n_dipolos_ancho dipoles: on the first face, along a,
//    (x0 + d s cos a, y0 + d s sin a, z0) for d = d0 .. N / 2 (d0 = 0 when
//    N is odd, so that a dipole stands at the corner, 1 when it is even);
//    then on the second face, along a + c, d = 1 .. N / 2, written as
//    `cara` says.
// A count below one lays out no dipoles.
template <class Hacer>
void ParaCadaDipolo(const elemento& e, SegundaCara cara, Hacer&& hacer)
{
    const long double x0 = e.posicion.x, y0 = e.posicion.y, z0 = e.posicion.z;
    const long double s = e.separacion, a = e.angulo_eje_x;
    long double sa, ca;
    senocoseno(a, &sa, &ca);
    switch (e.tipo) {
    case dipolo:
    case dipolo_doblado:
        hacer(punto{.x = x0, .y = y0, .z = z0});
        break;
    case monopolo: // from its base up
        hacer(punto{.x = x0, .y = y0, .z = z0 + e.longitud / 2});
        break;
    case plano: {
        const long double h = e.angulo_entre_caras;
        for (std::int32_t i = 0; i < e.n_dipolos_alto; ++i)
            for (std::int32_t j = 0; j < e.n_dipolos_ancho; ++j)
                hacer(punto{.x = x0 + j * s * ca, .y = y0 + j * s * sa, .z = z0 + i * h});
        break;
    }
    case reflector: {
        const std::int32_t n = e.n_dipolos_ancho;
        if (n < 1)
            break;
        for (std::int32_t d = (n % 2 == 0) ? 1 : 0; d <= n / 2; ++d)
            hacer(punto{.x = x0 + d * s * ca, .y = y0 + d * s * sa, .z = z0});
        if (cara == SegundaCara::girada) {
            long double sg, cg;
            senocoseno(a + e.angulo_entre_caras - PI / 2, &sg, &cg);
            for (std::int32_t d = 1; d <= n / 2; ++d)
                hacer(punto{.x = x0 - d * s * sg, .y = y0 + d * s * cg, .z = z0});
        } else {
            long double sb, cb;
            senocoseno(a + e.angulo_entre_caras, &sb, &cb);
            for (std::int32_t d = 1; d <= n / 2; ++d)
                hacer(punto{.x = x0 + d * s * cb, .y = y0 + d * s * sb, .z = z0});
        }
        break;
    }
    }
}

// The radius of every dipole of e: its radio; for a folded dipole, whose
// two wires count as one, the equivalent radius sqrt(radio separacion).
inline long double RadioDipolos(const elemento& e)
{
    return e.tipo == dipolo_doblado ? std::sqrt(e.radio * e.separacion) : e.radio;
}
