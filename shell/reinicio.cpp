#include "shell/reinicio.h"

#include "definition/reinicio.h"
#include "graphics/corrient.h"
#include "graphics/graficas.h"
#include "shell/analisis_pantalla.h"
#include "shell/ayuda_texto.h"
#include "shell/vista.h"

void ReiniciarPrograma()
{
    ReiniciarNucleo(AnalisisEnPantalla());
    ReiniciarGraficas();
    ReiniciarCorriente();
    ReiniciarVista(); // the sketch's too
    ReiniciarAyuda();
}
