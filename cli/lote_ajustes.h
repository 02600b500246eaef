// The settings of a batch run: the antenna file read and its settings
// installed in the run's analysis, the options over them with the checks of
// the settings dialogs, the sweep's settings, and the antenna installed at
// the working frequency.
#pragma once

#include "cli/lote_opciones.h"
#include "definition/archivo.h"
#include "model/declara.h"
#include "pattern/estado.h"

#include <cstdio>

namespace lote {

// The swept range, in radians, of the cut not in force (XMIN, XMAX hold the
// other's): kept so that a saved file has both.
struct MargenOtroCorte {
    long double minimo = -PI, maximo = PI;
};

// The checks of the settings dialogs on the diagram options, in the order
// corte angle, sweep range, points, field scale, beamwidth level; the first
// fault is reported with its dialog's message.  The options apply to the cut
// in force (the file's, or the one --corte chose).  On success the
// analysis's plot settings hold the values.
bool AplicarDiagrama(Analisis& an, const Opciones& op);

// The antenna of the file, read, and its settings installed as the defaults
// of the options; a cut chosen with --corte takes its range from the file
// too.  The range of the cut not in force goes to *otro.  SEGUIR, or the
// exit status after a message.
int LeerArchivo(Analisis& an, const Opciones& op, ArchivoAntena* antena, MargenOtroCorte* otro, std::FILE* errores);

// The sweep's settings: the file's (or the initial ones) under the options
// given, checked.  SEGUIR, or the exit status after a message.
int AjustarBarrido(Opciones* op, const ArchivoAntena& antena);

// The antenna of the file (or the default one) installed at the working
// frequency over its ground, through the checks its dialogs make.  SEGUIR,
// or the exit status after a message.
int PonerAntena(Analisis& an, const Opciones& op, ArchivoAntena* antena);

// The ground *s (the file's, free space without one) under the options
// given, through the check of the "Suelo" dialog (PonerAntena takes it
// before it checks the list over it).  false after a message.
bool SueloDeLasOpciones(const Opciones& op, Suelo* s);

} // namespace lote
