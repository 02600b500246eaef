// The frequency sweep of a batch run (--barrido): run in this process on the
// run's analysis, or shared among child processes of the program, into the
// document and its Touchstone and CSV files.
#pragma once

#include "cli/lote_opciones.h"
#include "definition/valor_json.h"
#include "pattern/estado.h"
#include "platform/escritura.h"

#include <cstdio>
#include <string>

namespace lote {

// The frequency sweep of --barrido into the document, and its Touchstone and
// CSV files.  SEGUIR (*senal, the signal that stopped it, or 0; *incompleto,
// parts lost with their children), or the exit status after a message.
int Barrer(Analisis& an, const Opciones& op, const std::string& programa, const std::string& huella,
           ValorJson* documento, int* senal, bool* incompleto, EscrituraConjunta* escritura, std::FILE* errores);

} // namespace lote
