#include "shell/patron3d_ventana.h"

#include <QMouseEvent>

VentanaPatron3D::VentanaPatron3D(QWidget* propietario, Qt::WindowFlags banderas)
    : VentanaEsfera(propietario, banderas, "VentanaPatron3D", "Patrón en 3D")
{
    setCursor(Qt::OpenHandCursor);
}

void VentanaPatron3D::FijarVista(const Vista3D& vista)
{
    vista_ = vista;
    update();
}

void VentanaPatron3D::Dibujar(Superficie& dc, int ancho, int alto) const
{
    DibujaPatron3D(dc, ancho, alto, mapa_, suelo_, vista_);
}

void VentanaPatron3D::mousePressEvent(QMouseEvent* evento)
{
    if (evento->button() == Qt::LeftButton)
        anterior_ = evento->position().toPoint();
}

void VentanaPatron3D::mouseMoveEvent(QMouseEvent* evento)
{
    if (!(evento->buttons() & Qt::LeftButton))
        return;
    const QPoint p = evento->position().toPoint();
    FijarVista(VistaGirada(vista_, p.x() - anterior_.x(), p.y() - anterior_.y()));
    anterior_ = p;
}
