// NEC-2 decks in the batch analyser: a deck read as the antenna to analyse,
// and the antenna written as a deck (--nec).
#pragma once

#include "definition/archivo.h"
#include "pattern/estado.h"
#include "platform/escritura.h"

#include <cstdio>
#include <string>

// Reads the deck at `ruta` into *antena (a generic list of dipoles), its
// notices to `errores`.  false with the message in *error.
bool LeerAntenaNec(const std::string& ruta, ArchivoAntena* antena, std::FILE* errores, std::string* error);

// Writes the element list of the run's analysis as a deck for `ruta` into the
// files of the run, named after `archivo` (the antenna file, empty for the default
// antenna), at the working frequency and with the cut that the analysis
// uses.  false with the message in *error.
bool ExportarNecLote(const Analisis& an, const std::string& ruta, const std::string& archivo,
                     EscrituraConjunta* escritura, std::string* error);
