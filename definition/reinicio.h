// The whole Qt-free state of the program back to program start: the solver
// with its switches, the model, the plot state and the builders' values.
// Inline, so that resetting needs no library beyond those the state lives in.
#pragma once

#include "definition/constructores.h"
#include "model/declara.h"
#include "pattern/estado.h"
#include "solver/adaptar.h"

inline void ReiniciarNucleo()
{
    ReiniciarSolver();
    ReiniciarConmutadores();
    ReiniciarModelo();
    ReiniciarPatron();
    ReiniciarConstructores();
}
