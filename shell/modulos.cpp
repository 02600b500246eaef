#include "shell/modulos.h"

#include "definition/dialogos.h"
#include "shell/ganchos.h"
#include "shell/registro_ajustes.h"

void InstalarModulos()
{
    // The four definition dialogs, opened by command 401 by template name.
    for (const DialogoDefinicion& d : DIALOGOS_DEFINICION)
        RegistrarDialogo(d.plantilla, d.abrir);
    // The settings dialogs, the printed report, the help and the current
    // distribution.
    RegistrarAjustes();
}
