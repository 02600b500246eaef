#pragma once

#include "definition/reinicio.h"

// The test's analysis back to program start (its element list empty until
// InicializarVariables), and the switches back to their defaults.
inline void EstadoInicial(Analisis& an) { ReiniciarNucleo(an); }
