#include "shell/presentacion.h"

#include "shell/recursos.h"

#include <QCloseEvent>
#include <QFrame>
#include <QPainter>
#include <QPushButton>

namespace {

QRect Pixeles(QRect r)
{
    return {r.x() * PIXELES_UNIDAD, r.y() * PIXELES_UNIDAD, r.width() * PIXELES_UNIDAD,
            r.height() * PIXELES_UNIDAD};
}

// Control MARCO_IMAGEN: a frame whose every repaint copies the picture, unscaled, to
// its upper left corner.
class MarcoImagen final : public QFrame {
public:
    MarcoImagen(QWidget* padre, const char* imagen) : QFrame(padre), nombre_(imagen)
    {
        setFrameStyle(QFrame::Box | QFrame::Plain);
    }

protected:
    void paintEvent(QPaintEvent* evento) override
    {
        QFrame::paintEvent(evento);
        const QImage imagen = LoadBitmap(nombre_);
        if (imagen.isNull())
            return;
        QPainter p(this);
        p.drawImage(0, 0, imagen);
    }

private:
    const char* nombre_;
};

} // namespace

DialogoImagen::DialogoImagen(QWidget* propietario, const char* plantilla, const char* imagen, QSize tamano,
                             QRect marco, QRect boton, bool escape_cierra, int resultado)
    : QDialog(propietario, Qt::Dialog | Qt::FramelessWindowHint), escape_cierra_(escape_cierra)
{
    setObjectName(QLatin1String(plantilla));
    setModal(true);
    setFixedSize(tamano * PIXELES_UNIDAD);
    setAutoFillBackground(true);
    QPalette paleta = palette();
    paleta.setColor(QPalette::Window, Qt::white);
    setPalette(paleta);

    marco_ = new MarcoImagen(this, imagen);
    marco_->setObjectName(QString::number(MARCO_IMAGEN));
    marco_->setGeometry(Pixeles(marco));

    aceptar_ = new QPushButton(QStringLiteral("Aceptar"), this);
    aceptar_->setObjectName(QString::number(BOTON_ACEPTAR));
    aceptar_->setGeometry(Pixeles(boton));
    aceptar_->setDefault(true);
    aceptar_->setAutoDefault(true);
    connect(aceptar_, &QPushButton::clicked, this, [this, resultado] { done(resultado); });
}

void DialogoImagen::reject()
{
    // The escape key: the about box ends with 1, the splash stays.
    if (escape_cierra_)
        done(1);
}

void DialogoImagen::closeEvent(QCloseEvent* evento)
{
    if (escape_cierra_)
        QDialog::closeEvent(evento);
    else
        evento->ignore();
}

DialogoImagen* CrearPresentacion(QWidget* propietario)
{
    return new DialogoImagen(propietario, "DIALOG_PRESEN", "BITMAP_PRESENTA", QSize(310, 190),
                             QRect(3, 2, 267, 154), QRect(134, 172, 41, 14), false, 0);
}

DialogoImagen* CrearAcercaDe(QWidget* propietario)
{
    return new DialogoImagen(propietario, "DIALOG_ACE", "BITMAP_ACERCADE", QSize(253, 192),
                             QRect(3, 3, 248, 139), QRect(108, 172, 41, 14), true, 1);
}
