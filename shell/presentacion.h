// The splash shown at start-up ("DIALOG_PRESEN", closed only by "Aceptar")
// and the about box ("DIALOG_ACE", closed by "Aceptar" or the escape key):
// pop-ups without caption, each with its picture copied unscaled into a
// frame and one default button.
#pragma once

#include <QDialog>
#include <QImage>

class QPushButton;

class DialogoImagen : public QDialog {
    Q_OBJECT
public:
    // The controls, by their identifiers.
    enum Id : int { BOTON_ACEPTAR = 1, MARCO_IMAGEN = 123 };

    // Sizes in dialog units (two pixels each way).
    DialogoImagen(QWidget* propietario, const char* plantilla, const char* imagen, QSize tamano, QRect marco,
                  QRect boton, bool escape_cierra, int resultado);

    QPushButton* Aceptar() const { return aceptar_; }
    QWidget* Marco() const { return marco_; }

    void reject() override;

protected:
    void closeEvent(QCloseEvent* evento) override;

private:
    QWidget* marco_;
    QPushButton* aceptar_;
    bool escape_cierra_;
};

// DLGPRCPRESENTACION: the splash; ends with 0.
DialogoImagen* CrearPresentacion(QWidget* propietario);
// DLGPRCACERCADE: the about box; ends with 1.
DialogoImagen* CrearAcercaDe(QWidget* propietario);

// Pixels per dialog unit.
constexpr int PIXELES_UNIDAD = 2;
