// The document of a batch run: the results of its analysis as JSON, and the
// check that every number in it fits a reader's double.
#pragma once

#include "cli/lote_opciones.h"
#include "definition/valor_json.h"
#include "pattern/estado.h"
#include "solver/hilo_fino.h"

#include <vector>

namespace lote {

// The results of the analysis: the model, the warnings, the solution, the
// elements' impedances, the gains in the directions asked for, the average
// gain when given, the maximum over the sphere when --maximo-esfera or
// --esfera asked for it, the gain grid when given, and the cut of
// "Diagrama" when con_diagrama (reading the cut moves the cursor of its
// list).
ValorJson Resultados(Analisis& an, const Opciones& op, bool con_diagrama, const std::vector<AvisoHiloFino>& avisos,
                     const long double* ganancia_media, const RejillaGanancia* rejilla);

// A result that overflows the double of a document's reader (a feed of 1e300
// V gives a power of 1e600) is an analysis that could not be carried out:
// reported, never written.
bool CabeEnDocumento(const ValorJson& documento);

} // namespace lote
