// A Qt window for the program's drawing code.  The program draws outside
// paint events, as on the original system: GetDC hands out a surface that
// paints into the window's backing image, and when the last live surface is
// given back the widget shows the image.  The shell plugs its window
// procedure in through three handlers:
//
//   alCambiarTamano(ancho, alto)  WM_SIZE: the client size changed (the
//                                 backing image is new and white);
//   alPintar()                    WM_PAINT: redraw the client area, drawing
//                                 through GetDC; the area was erased to white
//                                 (the class background) before;
//   alCerrar()                    WM_CLOSE: return true to let the window
//                                 close; without a handler it is hidden.
//
// A paint runs after InvalidateRect and after every resize; exposing the
// window only shows the backing image again (no paint needed).  A window
// resized while hidden gets its resize event (and alCambiarTamano) when it is
// shown, as Qt delivers it; its surfaces follow the new size at once.
// Surfaces must be given back before the window is destroyed.
//
//   auto* v = new VentanaQt();
//   v->setWindowTitle("Diagrama de radiación");
//   v->alPintar = [] { if (!PRIMERAVEZ) DibujaFuncionPolares(); };
//   hwndgraf = v;
#pragma once

#include "platform/ventana.h"

#include <QImage>
#include <QWidget>

#include <functional>
#include <memory>

class QPainter;

// The request of a QAbstractSlider action (QAbstractSlider::SliderAction).
PeticionBarra PeticionDeAccion(int accion);
// The request of a key that scrolls (Qt::Key): the arrows up and down, Page
// Up and Page Down, Home and End; OTRA for any other key.
PeticionBarra PeticionDeTecla(int tecla);

class VentanaQt : public QWidget, public Ventana {
public:
    explicit VentanaQt(QWidget* padre = nullptr, Qt::WindowFlags banderas = {});
    ~VentanaQt() override;

    std::unique_ptr<Superficie> GetDC() override;
    int AnchoCliente() const override { return width(); }
    int AltoCliente() const override { return height(); }
    int AnchoDiseno() const override { return diseno_.width(); }
    int AltoDiseno() const override { return diseno_.height(); }
    // The client size the drawings on the window are laid out for (an
    // empty size: as made, at any size).
    void FijarDiseno(QSize diseno) { diseno_ = diseno; }
    // The platform's small font size, pixels: the smallest readable font
    // of the platform, at most three quarters of its general font.
    int AltoMinimoFuente() const override;
    void InvalidateRect() override;
    // Runs a pending paint at once (the paint handler draws even while the
    // window is hidden, into the backing image).
    void UpdateWindow() override;
    void ShowWindow(bool visible) override { setVisible(visible); }
    bool IsWindowVisible() const override { return isVisible(); }
    // Moves the client area's image by (dx, dy) pixels, the uncovered part
    // white, and asks for a paint.
    void ScrollWindow(int dx, int dy);

    // What has been drawn so far.
    const QImage& ImagenCliente() const { return fondo_; }

    std::function<void(int, int)> alCambiarTamano;
    std::function<void()> alPintar;
    std::function<bool()> alCerrar;
    // Every drawing operation made on the window's surfaces, as the
    // recording surface keeps them (tests look at what a window shows).
    std::function<void(const Primitiva&)> alAnotar;

protected:
    void paintEvent(QPaintEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;

private:
    void Liberada();
    void PintarPendiente();

    QImage fondo_;
    QSize diseno_;
    std::unique_ptr<QPainter> pintor_;
    int vivas_ = 0;
    bool invalidada_ = true;
    bool en_pintura_ = false;
};
