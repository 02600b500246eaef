// The frequency sweep in the windowed program: the dialog of its inputs
// (remembered between runs) and the window "Barrido en frecuencia" with its
// three plots, its cursor, its click that moves the working frequency and
// its pictures and table.
#pragma once

#include "pattern/barrido.h"

#include <QDialog>
#include <QWidget>

#include <functional>
#include <string>

class QCheckBox;
class QLineEdit;
class QPushButton;

// The inputs the dialog accepted last (kept with QSettings between runs of
// the program), or the initial ones.
AjustesBarrido BarridoRecordado();
void RecordarBarrido(const AjustesBarrido& ajustes);

// The inputs' dialog: first and last frequency (MHz), points, Z0 (ohms) and,
// when asked for, the fixed direction of the gain (degrees), shown as
// `inicial` gives them.  Accepting checks them (the first fault in a "Datos
// incorrectos:" box) and remembers them.
class DialogoBarrido : public QDialog {
    Q_OBJECT
public:
    DialogoBarrido(QWidget* duenyo, const AjustesBarrido& inicial);
    const AjustesBarrido& Ajustes() const { return ajustes_; }

private:
    void Aceptar();
    // f1, f2, puntos, z0, theta, phi.
    QLineEdit* lineas_[6];
    QCheckBox* fija_ = nullptr;
    AjustesBarrido ajustes_;
};

class VentanaBarrido : public QWidget {
    Q_OBJECT
public:
    VentanaBarrido(QWidget* propietario, Qt::WindowFlags banderas);
    void Mostrar(ResultadoBarrido r);
    const ResultadoBarrido& Resultado() const { return r_; }
    // What a click on a point does with its frequency (MHz).
    void AlElegir(std::function<void(long double)> elegir) { elegir_ = std::move(elegir); }
    long Cursor() const { return cursor_; }

    enum class Formato { PNG, SVG, CSV };
    // The plots as a picture of the window's size, or the table; false with
    // a message in *error.
    bool Exportar(Formato formato, const QString& ruta, std::string* error) const;

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseMoveEvent(QMouseEvent* evento) override;
    void mousePressEvent(QMouseEvent* evento) override;
    void contextMenuEvent(QContextMenuEvent* evento) override;

private:
    ResultadoBarrido r_;
    long cursor_ = -1;
    std::function<void(long double)> elegir_;
};
