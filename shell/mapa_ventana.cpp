#include "shell/mapa_ventana.h"

#include "graphics/qt/exportar_ventana.h"
#include "platform/escritura.h"
#include "platform/mensajes.h"
#include "platform/qt/superficie_qt.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QFileDialog>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>
#include <limits>

VentanaMapa::VentanaMapa(QWidget* propietario, Qt::WindowFlags banderas)
    : QWidget(propietario, banderas), suelo_(std::numeric_limits<long double>::quiet_NaN())
{
    setObjectName(QStringLiteral("VentanaMapa"));
    setWindowTitle(QStringLiteral("Mapa de ganancia"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(720, 460);
    struct Opcion {
        const char* texto;
        FormatoImagen formato;
        const char* filtro;
    };
    const Opcion opciones[] = {{"Guardar imagen &PNG...", FormatoImagen::PNG, "Imagen PNG (*.png)"},
                               {"Guardar imagen &SVG...", FormatoImagen::SVG, "Imagen SVG (*.svg)"},
                               {"Guardar &documento PDF...", FormatoImagen::PDF, "Documento PDF (*.pdf)"}};
    for (const Opcion& o : opciones) {
        auto* a = new QAction(QString::fromUtf8(o.texto), this);
        connect(a, &QAction::triggered, this, [this, o] { ExportarConDialogo(o.formato, o.filtro); });
        addAction(a);
    }
}

void VentanaMapa::Mostrar(RejillaMapa mapa, long double suelo)
{
    mapa_ = std::move(mapa);
    suelo_ = suelo;
    update();
}

void VentanaMapa::FijarSuelo(long double suelo)
{
    suelo_ = suelo;
    update();
}

void VentanaMapa::FijarCortes(std::vector<CorteMapa> cortes)
{
    cortes_ = std::move(cortes);
    update();
}

void VentanaMapa::paintEvent(QPaintEvent*)
{
    QPainter pintor(this);
    pintor.fillRect(rect(), Qt::white);
    SuperficieQt dc(&pintor, width(), height());
    DibujaMapa(dc, width(), height(), mapa_, suelo_, cortes_);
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

void VentanaMapa::contextMenuEvent(QContextMenuEvent* evento)
{
    QMenu menu(this);
    menu.addActions(actions());
    menu.exec(evento->globalPos());
}

bool VentanaMapa::Exportar(FormatoImagen formato, const QString& ruta, std::string* error) const
{
    const int ancho = width(), alto = height();
    return EscribirArchivoSeguro(
        ruta.toStdString(),
        [&](const std::string& temporal, std::string* fallo) {
            return ExportarVentana(formato, temporal, ancho, alto, "Mapa de ganancia",
                                   [this](Ventana* ventana, int w, int h) {
                                       if (std::unique_ptr<Superficie> dc = GetDC(ventana))
                                           DibujaMapa(*dc, w, h, mapa_, suelo_, cortes_);
                                   },
                                   fallo);
        },
        error);
}

void VentanaMapa::ExportarConDialogo(FormatoImagen formato, const char* filtro)
{
    const QString ruta =
        QFileDialog::getSaveFileName(this, QStringLiteral("Mapa de ganancia"), QString(), QString::fromUtf8(filtro));
    if (ruta.isEmpty())
        return;
    std::string error;
    if (!Exportar(formato, ruta, &error))
        MessageBox(error, "Exportar:");
}
