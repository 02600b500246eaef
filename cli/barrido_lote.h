// The frequency sweep in the batch analyser: its part of the JSON document,
// its table as CSV, the Touchstone file of one port, and the merge of the
// documents of a sweep split over several runs (--parte, --unir).
#pragma once

#include "definition/valor_json.h"
#include "pattern/barrido.h"
#include "pattern/barrido_archivos.h"

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

// The fingerprint of a run's text (the antenna as analysed with its
// settings, the options that shape the document): 16 hexadecimal digits.
std::string Huella(const std::string& texto);

// The "barrido" key of the document; a share of a split sweep also carries
// its part ("parte": "K/N") and the fingerprint of its run ("huella"), by
// which --unir tells whether the parts belong to one sweep.  A sweep shared
// among child processes that lost parts lists them after "cancelado"
// ("faltan": ["K/N", ...]); no other document has the key.
ValorJson BarridoJson(const ResultadoBarrido& r, const std::string& huella = {},
                      const std::vector<std::string>& faltan = {});

// Merges the documents written by the runs of a split sweep (each with
// --parte K/N) into the document of one run, points in frequency order; it
// goes to `salida`.  LOTE_BIEN, or LOTE_DATOS after a message on `errores`
// when a file cannot be read or the parts do not belong to one sweep (a
// part count beyond the documents given, another band, fingerprint or part
// count, a part repeated or missing, points not of their part).  Parts that
// were stopped ("cancelado") merge into a band with gaps: a warning on
// `errores` names each, and the status is LOTE_INCOMPLETO once the document
// is written.
int UnirBarridos(const std::vector<std::string>& archivos, std::FILE* salida, std::FILE* errores);

// The document of one part: the name its messages give it and its text
// (none when it could not be read).
struct ParteBarrido {
    std::string nombre;
    std::optional<std::string> texto;
};

// The merge of UnirBarridos on documents already read: the one document into
// *unido (when not null).  The parts in `perdidas` (K of the documents' N)
// are known to have no document: their absence is no fault, and the merged
// sweep is "cancelado".  The names of the parts that were stopped go to
// *detenidas when given.  With `resultado`, the merged sweep goes there too,
// as BarridoDeDocumento would read it from *unido (without writing the text
// when unido is null).  LOTE_BIEN, or LOTE_DATOS after a message on
// `errores`.
int UnirPartes(const std::vector<ParteBarrido>& partes, std::string* unido, std::FILE* errores,
               const std::vector<long>& perdidas = {}, std::vector<std::string>* detenidas = nullptr,
               ResultadoBarrido* resultado = nullptr);

// The sweep of a document's "barrido" key as BarridoJson wrote it (every
// real with all its bits): the fixed direction, "cancelado" and the points
// go to *r, the rest of *r is left as it is.  False when the document has no
// such key.
bool BarridoDeDocumento(const std::string& texto, ResultadoBarrido* r);
