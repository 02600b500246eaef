// The help command: loads "vastreno.hlp" and shows it in the help window
// ("Ayuda"), which wraps the text to its width and scrolls it by lines.
#pragma once

#include <string>
#include <vector>

class VentanaConBarra;

// Where the help file is looked for, in order: the current directory (the
// program started from its data folder, as the desktop entry does), the
// executable's folder (a build tree), the data folder beside it
// (bin/../share/vastreno, an installation moved elsewhere) and the data
// folder the program was installed to, so that a program started from
// anywhere still finds its help.
std::vector<std::string> RutasAyuda();

// Makes `ventana` the help window: its size, paint, scroll bar and close box
// run the help layout.  Once per window.
void PrepararVentanaAyuda(VentanaConBarra* ventana);

// Ayuda: reloads the text (replacing any text loaded before) and shows the
// help window at the scroll position left before.  When no file can be read
// the old text is dropped, the window hidden and the user told so.
void Ayuda(VentanaConBarra* ventana);
