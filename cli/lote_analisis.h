// The work of a batch run on its analysis: the antenna solved (and its
// average gain), then the cut of "Diagrama" with the pictures, the report
// and the cut's CSV drawn from it.
#pragma once

#include "cli/lote_opciones.h"
#include "pattern/estado.h"
#include "platform/escritura.h"

#include <cstdio>

namespace lote {

// The analysis of the installed antenna, its average gain when
// --ganancia-media asks for it (into *media), the maximum over the sphere
// when --maximo-esfera or --esfera does (into an.maximo_esfera) and the gain
// grid of --esfera (into *rejilla).  SEGUIR, or the exit status.
int Analizar(Analisis& an, const Opciones& op, long double* media, RejillaGanancia* rejilla);

// The gain grid of --esfera into its --csv file.  SEGUIR, or the exit status.
int EscribirRejilla(const RejillaGanancia& rejilla, const Opciones& op, EscrituraConjunta* escritura,
                    std::FILE* errores);

// The cut of "Diagrama" and the pictures, the report and the cut's CSV asked
// for (with --esfera, --csv is the grid's), into the files of the run.  SEGUIR, or the exit status.
int Dibujar(Analisis& an, const Opciones& op, EscrituraConjunta* escritura, std::FILE* errores);

} // namespace lote
