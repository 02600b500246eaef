// The work of a batch run on its analysis: the antenna solved (and its
// average gain), then the cut of "Diagrama" with the pictures, the report
// and the cut's CSV drawn from it.
#pragma once

#include "cli/lote_opciones.h"
#include "pattern/estado.h"
#include "platform/escritura.h"

#include <cstdio>

namespace lote {

// The analysis of the installed antenna, and its average gain when
// --ganancia-media asks for it (into *media).  SEGUIR, or the exit status.
int Analizar(Analisis& an, const Opciones& op, long double* media);

// The cut of "Diagrama" and the pictures, the report and the cut's CSV asked
// for, into the files of the run.  SEGUIR, or the exit status.
int Dibujar(Analisis& an, const Opciones& op, EscrituraConjunta* escritura, std::FILE* errores);

} // namespace lote
