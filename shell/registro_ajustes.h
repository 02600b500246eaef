// Plugs the settings dialogs, the printed report, the help and the current
// distribution into the windowed program's hooks.  Called once at start-up,
// before the windows are created.
#pragma once

void RegistrarAjustes();
