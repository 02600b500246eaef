// The modal dialog every dialog of the program builds on: its template name
// as object name, its caption, the accepting button 1 and what Cancel (the
// Escape key, the window's close box) does; and the one place where every
// modal dialog of the program is run (the message boxes have their own
// service, platform/mensajes.h).
#pragma once

#include <QDialog>

#include <functional>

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

    // Modal run (EjecutarModal); the value given to done().
    int Ejecutar();

    // The least width at which the window system shows the whole caption
    // beside the buttons of the frame.
    int AnchoParaTitulo() const;

protected:
    void reject() override;

private:
    Cancelar cancelar_;
};

// Runs `dialogo` modally and returns the value it ended with: QDialog::exec,
// unless a test has put another run in place (EjecucionSustituida).
int EjecutarModal(QDialog& dialogo);

// For the life of the scope every modal dialog is handed to `ejecutar`
// instead of being shown: a test records which dialog opened, plays the
// user's part on it and ends it with a result of its choice.  When the scope
// ends the run in force before comes back.
class EjecucionSustituida {
public:
    using Ejecucion = std::function<int(QDialog& dialogo)>;
    explicit EjecucionSustituida(Ejecucion ejecutar);
    ~EjecucionSustituida();
    EjecucionSustituida(const EjecucionSustituida&) = delete;
    EjecucionSustituida& operator=(const EjecucionSustituida&) = delete;

private:
    Ejecucion anterior_;
};
