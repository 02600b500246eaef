// Fills the shell's hooks (shell/ganchos.h) with the definition and settings
// dialogs, the printed report, the help and the current distribution.  Run
// once at start-up.
#pragma once

void InstalarModulos();
