// The 3-D pattern's window "Patrón en 3D": the gain surface of
// graphics/patron_3d.h, turned by dragging it with the left button (a pixel
// a half degree).  Its pictures: shell/ventana_esfera.h.
#pragma once

#include "graphics/patron_3d.h"
#include "shell/ventana_esfera.h"

#include <QPoint>

class VentanaPatron3D final : public VentanaEsfera {
    Q_OBJECT
public:
    VentanaPatron3D(QWidget* propietario, Qt::WindowFlags banderas);

    const Vista3D& Vista() const { return vista_; }
    void FijarVista(const Vista3D& vista);

protected:
    void Dibujar(Superficie& dc, int ancho, int alto) const override;
    void mousePressEvent(QMouseEvent* evento) override;
    void mouseMoveEvent(QMouseEvent* evento) override;

private:
    Vista3D vista_;
    QPoint anterior_;
};
