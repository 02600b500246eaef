#include "shell/ventana_esfera.h"

#include "graphics/qt/exportar_ventana.h"
#include "platform/escritura.h"
#include "platform/mensajes.h"
#include "platform/qt/superficie_qt.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QFileDialog>
#include <QMenu>
#include <QPainter>

#include <limits>

VentanaEsfera::VentanaEsfera(QWidget* propietario, Qt::WindowFlags banderas, const char* nombre, const char* titulo)
    : QWidget(propietario, banderas), suelo_(std::numeric_limits<long double>::quiet_NaN()), titulo_(titulo)
{
    setObjectName(QString::fromUtf8(nombre));
    setWindowTitle(QString::fromUtf8(titulo));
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

void VentanaEsfera::Mostrar(RejillaMapa mapa, long double suelo)
{
    mapa_ = std::move(mapa);
    suelo_ = suelo;
    update();
}

void VentanaEsfera::paintEvent(QPaintEvent*)
{
    QPainter pintor(this);
    pintor.fillRect(rect(), Qt::white);
    SuperficieQt dc(&pintor, width(), height());
    Dibujar(dc, width(), height());
}

void VentanaEsfera::contextMenuEvent(QContextMenuEvent* evento)
{
    QMenu menu(this);
    menu.addActions(actions());
    menu.exec(evento->globalPos());
}

bool VentanaEsfera::Exportar(FormatoImagen formato, const QString& ruta, std::string* error) const
{
    const int ancho = width(), alto = height();
    return EscribirArchivoSeguro(
        ruta.toStdString(),
        [&](const std::string& temporal, std::string* fallo) {
            return ExportarVentana(formato, temporal, ancho, alto, titulo_,
                                   [this](Ventana* ventana, int w, int h) {
                                       if (std::unique_ptr<Superficie> dc = GetDC(ventana))
                                           Dibujar(*dc, w, h);
                                   },
                                   fallo);
        },
        error);
}

void VentanaEsfera::ExportarConDialogo(FormatoImagen formato, const char* filtro)
{
    const QString ruta =
        QFileDialog::getSaveFileName(this, QString::fromUtf8(titulo_), QString(), QString::fromUtf8(filtro));
    if (ruta.isEmpty())
        return;
    std::string error;
    if (!Exportar(formato, ruta, &error))
        MessageBox(error, "Exportar:");
}
