#include "platform/qt/ventana_qt.h"

#include "platform/qt/superficie_qt.h"

#include <QAbstractSlider>
#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QCloseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>

#include <algorithm>
#include <cmath>

namespace {

// A white picture of ancho x alto pixels of the window at the window's
// device pixel ratio: the drawing code works in the window's pixels, the
// picture holds the screen's (twice as many each way at a ratio of 2), so
// that text and lines stay sharp.
QImage ImagenBlanca(int ancho, int alto, qreal proporcion)
{
    const qreal p = proporcion > 0 ? proporcion : 1;
    QImage i(std::max(1, static_cast<int>(std::ceil(ancho * p))), std::max(1, static_cast<int>(std::ceil(alto * p))),
             QImage::Format_RGB32);
    i.setDevicePixelRatio(p);
    i.fill(Qt::white);
    return i;
}

// The size of a picture in the window's pixels.
QSize TamanoLogico(const QImage& imagen)
{
    const qreal p = imagen.devicePixelRatio();
    return QSize(static_cast<int>(std::lround(imagen.width() / p)), static_cast<int>(std::lround(imagen.height() / p)));
}

} // namespace

VentanaQt::VentanaQt(QWidget* padre, Qt::WindowFlags banderas)
    : QWidget(padre, banderas), fondo_(ImagenBlanca(width(), height(), devicePixelRatioF()))
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

VentanaQt::~VentanaQt()
{
    if (pintor_ && pintor_->isActive())
        pintor_->end();
}

std::unique_ptr<Superficie> VentanaQt::GetDC()
{
    if (!pintor_ && (TamanoLogico(fondo_) != size() || fondo_.devicePixelRatio() != devicePixelRatioF()) &&
        width() > 0 && height() > 0) {
        // Resized while hidden (Qt delivers the resize event only when the
        // window is shown, but the drawing follows the new size at once), or
        // moved to a screen of another pixel ratio.
        QImage nuevo = ImagenBlanca(width(), height(), devicePixelRatioF());
        QPainter p(&nuevo);
        p.drawImage(0, 0, fondo_);
        p.end();
        fondo_ = nuevo;
    }
    if (!pintor_) {
        pintor_ = std::make_unique<QPainter>();
        if (!pintor_->begin(&fondo_)) {
            pintor_.reset();
            return std::make_unique<SuperficieQt>(nullptr, width(), height());
        }
    }
    ++vivas_;
    auto dc = std::make_unique<SuperficieQt>(pintor_.get(), width(), height(), [this] { Liberada(); }, alAnotar);
    dc->FijarAltoMinimoFuente(AltoMinimoFuente());
    return dc;
}

int VentanaQt::AltoMinimoFuente() const
{
    static const int alto = [] {
        const int general = QFontInfo(QApplication::font()).pixelSize();
        const int pequena = QFontInfo(QFontDatabase::systemFont(QFontDatabase::SmallestReadableFont)).pixelSize();
        return std::max(1, std::min(pequena, general * 3 / 4));
    }();
    return alto;
}

void VentanaQt::Liberada()
{
    if (--vivas_ > 0)
        return;
    vivas_ = 0;
    if (pintor_) {
        pintor_->end();
        pintor_.reset();
    }
    if (!en_pintura_)
        update();
}

void VentanaQt::InvalidateRect()
{
    invalidada_ = true;
    update();
}

void VentanaQt::PintarPendiente()
{
    if (!invalidada_ || vivas_ > 0)
        return;
    invalidada_ = false;
    fondo_.fill(Qt::white);
    if (alPintar) {
        en_pintura_ = true;
        alPintar();
        en_pintura_ = false;
    }
}

void VentanaQt::UpdateWindow()
{
    PintarPendiente();
    if (isVisible())
        repaint();
}

void VentanaQt::ScrollWindow(int dx, int dy)
{
    if (vivas_ > 0)
        return;
    const QImage antes = fondo_;
    fondo_.fill(Qt::white);
    QPainter p(&fondo_);
    p.drawImage(dx, dy, antes);
    p.end();
    InvalidateRect();
}

void VentanaQt::paintEvent(QPaintEvent*)
{
    if (vivas_ == 0 && fondo_.devicePixelRatio() != devicePixelRatioF()) {
        // On a screen of another pixel ratio: drawn anew at its resolution.
        fondo_ = ImagenBlanca(width(), height(), devicePixelRatioF());
        invalidada_ = true;
    }
    PintarPendiente();
    QPainter p(this);
    p.drawImage(0, 0, fondo_);
}

void VentanaQt::resizeEvent(QResizeEvent* evento)
{
    if (vivas_ == 0)
        fondo_ = ImagenBlanca(evento->size().width(), evento->size().height(), devicePixelRatioF());
    if (alCambiarTamano)
        alCambiarTamano(evento->size().width(), evento->size().height());
    InvalidateRect();
}

void VentanaQt::closeEvent(QCloseEvent* evento)
{
    if (alCerrar ? alCerrar() : false) {
        evento->accept();
    } else {
        evento->ignore();
        hide();
    }
}

PeticionBarra PeticionDeAccion(int accion)
{
    switch (accion) {
    case QAbstractSlider::SliderSingleStepSub: return PeticionBarra::LINEA_ARRIBA;
    case QAbstractSlider::SliderSingleStepAdd: return PeticionBarra::LINEA_ABAJO;
    case QAbstractSlider::SliderPageStepSub: return PeticionBarra::PAGINA_ARRIBA;
    case QAbstractSlider::SliderPageStepAdd: return PeticionBarra::PAGINA_ABAJO;
    case QAbstractSlider::SliderMove: return PeticionBarra::ARRASTRE;
    case QAbstractSlider::SliderToMinimum: return PeticionBarra::ARRIBA;
    case QAbstractSlider::SliderToMaximum: return PeticionBarra::ABAJO;
    default: return PeticionBarra::OTRA;
    }
}

PeticionBarra PeticionDeTecla(int tecla)
{
    switch (tecla) {
    case Qt::Key_Up: return PeticionBarra::LINEA_ARRIBA;
    case Qt::Key_Down: return PeticionBarra::LINEA_ABAJO;
    case Qt::Key_PageUp: return PeticionBarra::PAGINA_ARRIBA;
    case Qt::Key_PageDown: return PeticionBarra::PAGINA_ABAJO;
    case Qt::Key_Home: return PeticionBarra::ARRIBA;
    case Qt::Key_End: return PeticionBarra::ABAJO;
    default: return PeticionBarra::OTRA;
    }
}
