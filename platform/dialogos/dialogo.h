// The modal dialog every dialog of the program builds on: its template name
// as object name, its caption, the accepting button 1 and what Cancel (the
// Escape key, the window's close box) does.
#pragma once

#include <QDialog>

class QPushButton;

class DialogoVastreno : public QDialog {
public:
    // The buttons every dialog numbers alike.
    enum Boton : int {
        BOTON_ACEPTAR = 1, // the accepting button
        BOTON_CANCELAR = 2, // "Cancelar" or "Cerrar"
    };

    enum class Cancelar {
        Termina, // Cancel ends the dialog with 1
        Ignora,  // Cancel is ignored: only the accepting button leaves
    };

    DialogoVastreno(QWidget* duenyo, const char* plantilla, const QString& titulo, Cancelar cancelar);

    // The accepting button 1 with its text, made the default button.
    QPushButton* BotonAceptar(const QString& texto);

    // Modal run; the value given to done().
    int Ejecutar() { return exec(); }

    // The least width at which the window system shows the whole caption
    // beside the buttons of the frame.
    int AnchoParaTitulo() const;

protected:
    void reject() override;

private:
    Cancelar cancelar_;
};
