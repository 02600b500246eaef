// An analysis back to program start: the solver's part with the process's
// switches, the antenna, the pattern and the builders' values.  Inline, so
// that resetting needs no library beyond those the state lives in.
#pragma once

#include "model/declara.h"
#include "pattern/estado.h"
#include "solver/adaptar.h"

inline void ReiniciarNucleo(Analisis& an)
{
    ReiniciarSolver(an);
    ReiniciarConmutadores();
    ReiniciarModelo(an);
    ReiniciarPatron(an);
    an.valores_yagi = ValoresYagi{};
    an.valores_array = ValoresArray{};
    an.valores_logperiodica = ValoresLogPeriodica{};
}
