// The frequency sweep in the windowed program: the dialog of its inputs
// (remembered between runs) and the window "Barrido en frecuencia" with its
// three plots, its cursor, its click that moves the working frequency and
// its pictures and table.
#pragma once

#include "pattern/barrido.h"

#include <QDialog>
#include <QList>
#include <QWidget>

#include <functional>
#include <string>

class QAction;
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

// The sweep's window: the plots, the Smith chart and the bandwidths of
// graphics/barrido_grafica.h.  The cursor follows the mouse (a click puts it
// on the nearest point too); a double click, or the context menu's "Usar
// como frecuencia de trabajo", makes the cursor's frequency the working
// frequency.  The context menu also writes the pictures, the table and the
// Touchstone file, and chooses the SWR of the second bandwidth.
class VentanaBarrido : public QWidget {
    Q_OBJECT
public:
    VentanaBarrido(QWidget* propietario, Qt::WindowFlags banderas);
    // `antena`: the name the Touchstone file gives the antenna.
    void Mostrar(ResultadoBarrido r, const std::string& antena = "sin nombre");
    const ResultadoBarrido& Resultado() const { return r_; }
    // What choosing a point's frequency (MHz) does.
    void AlElegir(std::function<void(long double)> elegir) { elegir_ = std::move(elegir); }
    long Cursor() const { return cursor_; }
    // The SWR of the second bandwidth (remembered between runs).
    long double RoeBanda() const { return roe_banda_; }
    // false when it is not above 1; the drawing shows the new band.
    bool FijarRoeBanda(long double roe);

    enum class Formato { PNG, SVG, CSV, TOUCHSTONE };
    // The plots as a picture of the window's size, the table, or the
    // Touchstone file of the port shown; false with a message in *error.
    bool Exportar(Formato formato, const QString& ruta, std::string* error) const;
    // The context menu's commands, by their texts (the help describes
    // them); each acts on the cursor's point or asks for its file.
    QList<QAction*> Ordenes() const;
    // "Usar como frecuencia de trabajo": the cursor's frequency, as a double
    // click gives it.
    void ElegirCursor();

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseMoveEvent(QMouseEvent* evento) override;
    void mousePressEvent(QMouseEvent* evento) override;
    void mouseDoubleClickEvent(QMouseEvent* evento) override;
    void contextMenuEvent(QContextMenuEvent* evento) override;

private:
    // The cursor on the point nearest to x (pixels); false with no points.
    bool CursorEn(int x);
    void ExportarConDialogo(Formato formato, const char* filtro);
    void PedirRoeBanda();

    ResultadoBarrido r_;
    std::string antena_;
    long cursor_ = -1;
    long double roe_banda_;
    std::function<void(long double)> elegir_;
    QAction* usar_;
};
