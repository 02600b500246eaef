// The steps of an analysis with no window to show it, shared by the batch
// analyser and the library: the antenna solved, the cut computed from a
// fresh start, and gains in dBi.  Qt-free.
#pragma once

#include "pattern/decibelios.h"

#include <optional>

struct Analisis;

// The analysis of the installed antenna: the arrays prepared (an antenna
// without modes refused with its message) and the results computed; the
// caller removes the progress (QuitaBarra) once its whole job is done.
// false after the message (none when stopped by a request to stop); the
// out-of-date flags are left as they were.
bool AnalizarSinVentanas(Analisis& an);

// The cut of "Diagrama" on a fresh start, on the solution just computed
// (nothing is drawn unless a drawing is installed): false when it could not
// be computed, its flags then still set.
bool CorteSinVentanas(Analisis& an);

