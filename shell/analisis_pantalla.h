// The one analysis of the windowed program: the antenna on screen, with its
// solution, its diagram and its current distribution.  Every window, panel,
// dialog and command of the program works on it and passes it to the core,
// the definition dialogs and the graphics.
#pragma once

#include "pattern/estado.h"

// The analysis on screen.  It is made the first time it is asked for and
// lives for the whole run; ReiniciarPrograma puts it back to program start.
Analisis& AnalisisEnPantalla();
