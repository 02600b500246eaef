// The whole state of the windowed program back to program start: the core
// (definition/reinicio.h), the diagram, the current distribution, the panels
// and the sketch, the help text and the shell's hooks.
#pragma once

void ReiniciarPrograma();
