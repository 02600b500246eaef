// Plugs the modules written for the later commands into the shell's hooks
// (shell/ganchos.h).  Run once at start-up.
#pragma once

void InstalarModulos();
