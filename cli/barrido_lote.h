// The frequency sweep in the batch analyser: its part of the JSON document,
// its table as CSV, the Touchstone file of one port, and the merge of the
// documents of a sweep split over several runs (--parte, --unir).
#pragma once

#include "cli/salida_json.h"
#include "pattern/barrido.h"

#include <cstdio>
#include <string>
#include <vector>

// The "barrido" key of the document.
ValorJson BarridoJson(const ResultadoBarrido& r);

// The sweep as a CSV table with a header row: one row per fed element and
// point (a failed point, one row with its message).  false with a message in
// *error when the file cannot be written.
bool EscribirCsvBarrido(const std::string& ruta, const ResultadoBarrido& r, std::string* error);

// A Touchstone 1.1 one-port file of the element `puerto` (1-based) against
// the sweep's Z0: "# MHz S RI R <Z0>", a comment naming the antenna and the
// element, one row per point with an impedance (points without one are named
// in comments).
bool EscribirTouchstone(const std::string& ruta, const ResultadoBarrido& r, int puerto, const std::string& antena,
                        std::string* error);

// Merges the documents written by the runs of a split sweep (each with
// --parte K/N) into the document of one run, points in frequency order; it
// goes to `salida`.  LOTE_BIEN, or LOTE_DATOS after a message on `errores`
// when a file cannot be read or the parts do not belong to one sweep.
int UnirBarridos(const std::vector<std::string>& archivos, std::FILE* salida, std::FILE* errores);
