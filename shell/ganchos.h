// What the main window's commands reach through hooks: the modal dialogs
// opened by template name, the printed report, the help and the current
// distribution.  The program fills every hook at start-up (shell/modulos.h);
// a test may leave some empty, and a command whose hook is empty only shows
// "Esta función todavía no está disponible.".
#pragma once

#include <functional>
#include <string>

class QWidget;
class Ventana;
class VentanaConBarra;

struct Ganchos {
    // Opens a dialog modally, owned by `propietario`; returns what the
    // dialog ended with (nonzero: the main window is repainted).
    using AbrirDialogo = std::function<int(QWidget* propietario)>;

    // ImprimirResultados: 1 printed, 0 the printer could not be used.
    std::function<int()> imprimir;
    // Ayuda: loads the help text and shows it in the help window `ventana`.
    std::function<void(VentanaConBarra* ventana)> ayuda;
    // Corriente(marca): computes (when stale) and draws the current
    // distribution of element `marca` on the current window `ventana`
    // ("Distribución de corriente:"); also what a repaint of that window
    // runs while the solution and the distribution are up to date.
    std::function<void(Ventana* ventana, int marca)> corriente;
};

// The hooks in force.
Ganchos& GanchosVastreno();

// Registers the opener of one dialog template: "DIALOG_GEN", "DIALOG_YAGI",
// "DIALOG_ARR", "DIALOG_ALI", "DIALOG_PHI", "DIALOG_TH90", "DIALOG_THE",
// "DIALOG_PH90", "DIALOG_PRE", "DIALOG_FRE", "DIALOG_ESC", "DIALOG_HAZ",
// "DIALOG_MOD".
void RegistrarDialogo(const std::string& plantilla, Ganchos::AbrirDialogo abrir);
// The opener registered for a template (empty when none).
Ganchos::AbrirDialogo DialogoRegistrado(const std::string& plantilla);
// Empties every hook.
void ReiniciarGanchos();
