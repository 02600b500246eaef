// The model's list of elements set up by a test.
#pragma once

#include "model/declara.h"

#include <vector>

// Replaces the list by copies of `elementos`, cursor on the first.
inline void Lista(const std::vector<elemento>& elementos)
{
    BorrarLista();
    for (const elemento& e : elementos)
        AnadirElemento(NuevoElemento(e));
    elemento_actual = primer_elemento;
    numero_actual = 1;
}
