#include "shell/recursos.h"

#include <QApplication>
#include <QFile>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

namespace {

QString Ruta(const char* nombre) { return QStringLiteral(":/vastreno/%1.svg").arg(QLatin1String(nombre)); }

QImage Dibujar(const char* nombre, QSize tamano)
{
    QSvgRenderer svg(Ruta(nombre));
    if (!svg.isValid())
        return {};
    if (!tamano.isValid())
        tamano = svg.defaultSize();
    QImage imagen(tamano, QImage::Format_ARGB32_Premultiplied);
    imagen.fill(Qt::transparent);
    QPainter p(&imagen);
    svg.render(&p);
    return imagen;
}

} // namespace

QIcon LoadIcon(const char* nombre) { return QIcon(Ruta(nombre)); }

QCursor LoadCursor(const char* nombre)
{
    // An hourglass of 32 x 32 pixels with its hot spot in the middle.
    const QImage imagen = Dibujar(nombre, QSize(32, 32));
    if (imagen.isNull())
        return QCursor(Qt::WaitCursor);
    return QCursor(QPixmap::fromImage(imagen), 16, 16);
}

QImage LoadBitmap(const char* nombre)
{
    QImage imagen = Dibujar(nombre, QSize());
    if (imagen.isNull())
        return {};
    // Pictures are opaque: what the drawing leaves transparent is white.
    QImage opaca(imagen.size(), QImage::Format_RGB32);
    opaca.fill(Qt::white);
    QPainter p(&opaca);
    p.drawImage(0, 0, imagen);
    return opaca;
}

CursorEspera::CursorEspera() { QApplication::setOverrideCursor(LoadCursor("CURSOR_TIEMPO")); }

CursorEspera::~CursorEspera() { QApplication::restoreOverrideCursor(); }
