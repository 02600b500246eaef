#include "shell/analisis_pantalla.h"

// A function-local static rather than a member of the main window: the
// analysis is the program's, not one window's.  The commands, the dialogs
// and the tests reach it before, while and after a main window exists (the
// tests build and drop several), and it must outlast them all with what the
// user defined.  Made on first use, it is destroyed at exit after every
// window is gone.
Analisis& AnalisisEnPantalla()
{
    static Analisis an;
    return an;
}
