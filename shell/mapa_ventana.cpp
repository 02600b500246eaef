#include "shell/mapa_ventana.h"

#include "platform/qt/superficie_qt.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>

VentanaMapa::VentanaMapa(QWidget* propietario, Qt::WindowFlags banderas)
    : VentanaEsfera(propietario, banderas, "VentanaMapa", "Mapa de ganancia")
{
}

void VentanaMapa::FijarCortes(std::vector<CorteMapa> cortes)
{
    cortes_ = std::move(cortes);
    update();
}

void VentanaMapa::Dibujar(Superficie& dc, int ancho, int alto) const
{
    DibujaMapa(dc, ancho, alto, mapa_, suelo_, cortes_);
}

void VentanaMapa::mousePressEvent(QMouseEvent* evento)
{
    if (evento->button() != Qt::LeftButton || !elegir_)
        return;
    // The layout as the window draws it, measured with its own font.
    QImage muestra(1, 1, QImage::Format_RGB32);
    QPainter pintor(&muestra);
    SuperficieQt dc(&pintor, width(), height());
    long double theta = 0, phi = 0;
    const QPoint p = evento->position().toPoint();
    if (DireccionDelMapa(dc, width(), height(), mapa_, p.x(), p.y(), &theta, &phi))
        elegir_(theta, phi);
}
