// The model's list of elements set up by a test.
#pragma once

#include "model/declara.h"

#include <vector>

// A dipole like the default one with the values given.
inline elemento Dipolo(long double longitud, long double radio, int modos, complejo alimentacion = {1, 0},
                       punto posicion = {0, 0, 0})
{
    elemento e = ElementoPredeterminado();
    e.longitud = longitud;
    e.radio = radio;
    e.modos_dipolo = modos;
    e.alimentacion = alimentacion;
    e.posicion = posicion;
    return e;
}

// Replaces the antenna's list by copies of `elementos`, cursor on the first.
inline void Lista(Antena& an, const std::vector<elemento>& elementos)
{
    BorrarLista(an);
    for (const elemento& e : elementos)
        AnadirElemento(an, NuevoElemento(e));
    an.elemento_actual = an.primer_elemento;
    an.numero_actual = 1;
}

// The antenna's list made of n default dipoles of `modos` modes spaced
// 0.3 m along y; only the first is fed.  Cursor on the first.
inline void ListaDeDipolos(Antena& an, int n, int modos = 5)
{
    std::vector<elemento> elementos;
    for (int i = 0; i < n; ++i) {
        elemento e = ElementoPredeterminado();
        e.modos_dipolo = modos;
        e.posicion = {0, 0.3L * i, 0};
        if (i > 0)
            e.alimentacion = {0, 0};
        elementos.push_back(e);
    }
    Lista(an, elementos);
}
