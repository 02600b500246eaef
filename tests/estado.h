// Puts every module of the core back to its state at program start, so that
// each test begins as the program does.
#pragma once

#include "definition/constructores.h"
#include "model/declara.h"
#include "pattern/estado.h"
#include "solver/adaptar.h"

inline void EstadoInicial()
{
    ReiniciarSolver();
    ReiniciarModelo();
    ReiniciarPatron();
    ReiniciarConstructores();
}
