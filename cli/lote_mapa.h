// The gain map of a batch run: the maximum over the sphere and the grid of
// gains computed, then drawn into the pictures asked for.
#pragma once

#include "cli/lote_opciones.h"
#include "pattern/esfera.h"
#include "pattern/estado.h"
#include "platform/escritura.h"

#include <cstdio>

namespace lote {

// The grid's steps of the map without --esfera, degrees (theta and phi).
constexpr long double PASO_MAPA_GRADOS = 2;

// The map drawn on the grid of --esfera (`de_la_esfera`) when the run asks
// for one, else on its own.  SEGUIR (nothing to do without --mapa-png,
// --mapa-svg, --mapa-pdf), or the exit status.
int DibujarMapas(Analisis& an, const Opciones& op, const RejillaGanancia& de_la_esfera, EscrituraConjunta* escritura,
                 std::FILE* errores);

} // namespace lote
