#include "shell/registro_ajustes.h"

#include "graphics/corrient.h"
#include "graphics/diagrama_impreso.h"
#include "pattern/informe.h"
#include "shell/ajustes.h"
#include "shell/ayuda.h"
#include "shell/ganchos.h"
#include "shell/impresora_qt.h"
#include "shell/ventanas.h"


namespace {

// The main window that owns a dialog (the dialogs are opened by it).
VentanaVastreno* Principal(QWidget* duenyo)
{
    for (QWidget* w = duenyo; w; w = w->parentWidget())
        if (auto* v = qobject_cast<VentanaVastreno*>(w))
            return v;
    return nullptr;
}

} // namespace

void RegistrarAjustes()
{
    for (const DialogoAjuste& d : DIALOGOS_AJUSTES) {
        const DialogoAjuste ajuste = d;
        RegistrarDialogo(ajuste.plantilla, [ajuste](QWidget* duenyo) {
            return ajuste.abrir(duenyo, [duenyo] {
                if (VentanaVastreno* v = Principal(duenyo))
                    v->Orden(ORDEN_DIAGRAMA);
            });
        });
    }

    static ImpresoraQt impresora;
    InstalarImpresora(&impresora);
    InstalarDiagramaEnPagina();
    Ganchos& ganchos = GanchosVastreno();
    ganchos.imprimir = [] {
        const int impreso = ImprimirResultados();
        impresora.Liberar();
        return impreso;
    };

    ganchos.ayuda = [](VentanaConBarra* ventana) { Ayuda(ventana); };

    ganchos.corriente = [](Ventana* ventana, int marca) {
        hwndcorr = ventana;
        AnchoAreaTrabajoCorr = ventana ? ventana->AnchoCliente() : 0;
        AltoAreaTrabajoCorr = ventana ? ventana->AltoCliente() : 0;
        Corriente(marca);
    };
}
