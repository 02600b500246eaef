// The whole state of the windowed program back to program start: the
// analysis on screen (definition/reinicio.h), the diagram, the current
// distribution, the panels and the sketch and the help text.
#pragma once

void ReiniciarPrograma();
