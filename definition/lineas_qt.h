// The transmission lines' dialog, "DIALOG_LIN" ("Líneas de transmisión..."
// of the Opciones menu): the antenna's lines in a list, the one chosen in
// it edited in the fields below, lines added and taken away.  It edits a
// copy (definition/edicion_lineas.h): "Aceptar" stores it once every line
// passes its check and every field holds a number (otherwise the first
// fault in a message, the dialog staying open with all that was typed);
// "Cancelar" ends with 1 and changes nothing.
#pragma once

#include "definition/edicion_lineas.h"
#include "platform/dialogos/dialogo.h"

class CampoEdicion;
class QCheckBox;
class QListWidget;
struct Analisis;

class DialogoLineas final : public DialogoVastreno {
public:
    // The controls, by their identifiers.
    enum Id : int {
        LISTA_LINEAS = 101,
        BOTON_ANADIR = 102,
        BOTON_QUITAR = 103,
        CAMPO_DE = 104,       // "De elemento"
        CAMPO_A = 105,        // "A elemento"
        CAMPO_Z0 = 106,       // "Impedancia característica (Ω)"
        CAMPO_LONGITUD = 107, // "Longitud (m, 0: la distancia)"
        CASILLA_CRUZADA = 108,
        CAMPO_G_DE = 109, // "Admitancia en el origen (S)": conductance, susceptance
        CAMPO_B_DE = 110,
        CAMPO_G_A = 111, // "Admitancia en el final (S)"
        CAMPO_B_A = 112,
    };

    // Edits the lines of `an`, which must outlive the dialog.
    DialogoLineas(Analisis& an, QWidget* duenyo);

    // The lines as the dialog holds them now.
    const LineasEnEdicion& Edicion() const { return edicion_; }

    void Aceptar();

private:
    LineaTransmision* Mostrada();
    // Shows the list and the line chosen in it (the fields disabled while
    // there is none).
    void Refrescar();
    // Every field of the line shown holds a number; otherwise the message
    // of the first that does not, and false.
    bool CamposConNumero();

    Analisis& an_;
    LineasEnEdicion edicion_;
    QListWidget* lista_;
    QCheckBox* cruzada_;
};
