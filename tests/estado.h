// Puts every module of the core back to its state at program start, so that
// each test begins as the program does.
#pragma once

#include "definition/reinicio.h"

inline void EstadoInicial() { ReiniciarNucleo(); }
