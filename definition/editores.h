// The element editors: "DIALOG_GEN" shows the element list one element at a
// time and edits each in place; "DIALOG_ALI" does the same for an antenna fed
// by currents (plain and folded dipoles of one mode each).  Every value typed
// goes straight into the current element; Cancel is ignored, "Cerrar" leaves
// after VerificarDatos, Colision and Alimentacion.
#pragma once

#include "model/elemento.h"
#include "platform/dialogos/dialogo.h"

class CampoEdicion;
class QLabel;
class QPushButton;

class EditorElementos : public DialogoVastreno {
public:
    // Shows the current element again: counter, fields, buttons, kind panel.
    void Refrescar();

protected:
    EditorElementos(QWidget* duenyo, const char* plantilla, const QString& titulo, bool corrientes);

    // Applies the panel of kind `t`; `desde_boton` for the kind buttons,
    // which word the folded kind and the dipole's placeholder differently.
    void PanelTipo(tipo_elemento t, bool desde_boton);
    void Tipo(tipo_elemento t);

    CampoEdicion* Campo(int id);
    QLabel* Etiqueta(int id);

    bool corrientes_;
    double modulo_ = 0;
    double fase_ = 0;

private:
    void Alimentacion(int id);
    void Siguiente();
    void Anterior();
    void Borrar();
    void Cerrar();
};

class EditorGenerico final : public EditorElementos {
public:
    explicit EditorGenerico(QWidget* duenyo);
};

class EditorCorrientes final : public EditorElementos {
public:
    explicit EditorCorrientes(QWidget* duenyo);
};
