#include "shell/registro_ajustes.h"

#include "graphics/corrient.h"
#include "graphics/diagrama_impreso.h"
#include "pattern/informe.h"
#include "shell/ajustes.h"
#include "shell/ayuda.h"
#include "shell/ganchos.h"
#include "shell/impresora_qt.h"
#include "shell/ventanas.h"

#include <QApplication>

namespace {

// The main window among the application's windows.
VentanaVastreno* Principal(QWidget* cerca = nullptr)
{
    for (QWidget* w = cerca; w; w = w->parentWidget())
        if (auto* v = qobject_cast<VentanaVastreno*>(w))
            return v;
    for (QWidget* w : QApplication::topLevelWidgets())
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

    ganchos.ayuda = [] {
        if (VentanaVastreno* v = Principal())
            Ayuda(v->Ayuda());
    };

    ganchos.corriente = [](Ventana* ventana, int marca) {
        hwndcorr = ventana;
        AnchoAreaTrabajoCorr = ventana ? ventana->AnchoCliente() : 0;
        AltoAreaTrabajoCorr = ventana ? ventana->AltoCliente() : 0;
        Corriente(marca);
    };
}
