// The sphere's pictures of a batch run (the gain map, the 3-D pattern):
// the maximum over the sphere and the grid of gains computed, then drawn
// into the pictures asked for.
#pragma once

#include "cli/lote_opciones.h"
#include "pattern/esfera.h"
#include "pattern/estado.h"
#include "platform/escritura.h"

#include <cstdio>

namespace lote {

// The grid's steps of the map without --esfera, degrees (theta and phi).
constexpr long double PASO_MAPA_GRADOS = 2;

// The pictures drawn on the grid of --esfera (`de_la_esfera`) when the run
// asks for one, else on their own.  SEGUIR (nothing to do without any of
// --mapa-png, --patron3d-png, ...), or the exit status.
int DibujarMapas(Analisis& an, const Opciones& op, const RejillaGanancia& de_la_esfera, EscrituraConjunta* escritura,
                 std::FILE* errores);

} // namespace lote
