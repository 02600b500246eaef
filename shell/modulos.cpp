#include "shell/modulos.h"

#include "definition/dialogos.h"
#include "shell/ganchos.h"

void InstalarModulos()
{
    // The four definition dialogs, opened by command 401 by template name.
    for (const DialogoDefinicion& d : DIALOGOS_DEFINICION)
        RegistrarDialogo(d.plantilla, d.abrir);
}
