// The frequency sweep of a batch run (--barrido): run in this process on the
// run's analysis, or shared among child processes of the program, into the
// document and its Touchstone and CSV files.
#pragma once

#include "cli/barrido_procesos.h"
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
// With `adelantados`, the children of ProcesosDelBarrido already started.
int Barrer(Analisis& an, const Opciones& op, const std::string& programa, const std::string& huella,
           ValorJson* documento, int* senal, bool* incompleto, EscrituraConjunta* escritura, std::FILE* errores,
           Adelantados adelantados = nullptr);

// The children the sweep of this run would be shared among, and true; false
// when it would run in this process.  Their dB range is the one `an` holds.
bool ProcesosDelBarrido(const Analisis& an, const Opciones& op, const std::string& programa, ProcesosBarrido* p);

// The sweep of this run can be shared among children started before this
// run's own analysis: it would be shared, its port is one the sweep takes,
// and the points' dB range is not the one that analysis's cut will give.
bool BarridoAdelantable(const Analisis& an, const Opciones& op, const std::string& programa, ProcesosBarrido* p);

} // namespace lote
