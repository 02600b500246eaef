// The antenna of a batch run written as it is analysed (the builders
// expanded, the settings applied): the antenna file of --guardar, the NEC-2
// deck of --nec, and the fingerprint of a share of a split sweep made from
// it.
#pragma once

#include "cli/lote_ajustes.h"
#include "cli/lote_opciones.h"
#include "definition/archivo.h"
#include "pattern/estado.h"
#include "platform/escritura.h"

#include <cstdio>
#include <string>

namespace lote {

// The antenna as a NEC-2 deck, when --nec asks for it, as it is about to be
// analysed.  SEGUIR, or the exit status.
int EscribirNec(const Analisis& an, const Opciones& op, EscrituraConjunta* escritura, std::FILE* errores);

// The fingerprint of a share of a split sweep: the antenna as analysed with
// its settings and the model, and the options that shape the rest of the
// document (the directions, the average gain, the cut), so that --unir
// merges only the parts of one run.
std::string HuellaDelBarrido(const Analisis& an, const Opciones& op, const ArchivoAntena& antena,
                             const MargenOtroCorte& otro);

// The antenna as analysed into the file of --guardar, one of the files of
// the run.  SEGUIR, or the exit status.
int Guardar(const Analisis& an, const Opciones& op, const ArchivoAntena& antena, const MargenOtroCorte& otro,
            EscrituraConjunta* escritura, std::FILE* errores);

} // namespace lote
