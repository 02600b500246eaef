// The batch analyser's pictures: the finished diagram drawn by the diagram
// window's own code into a PNG image or an SVG file whose client area is
// ancho × alto pixels on a white background.
#include "cli/exportar.h"

#include "cli/aplicacion_qt.h"

#include "graphics/graficas.h"
#include "platform/qt/superficie_qt.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>

#include <cstdlib>

namespace {

// Largest side accepted, in pixels (logical coordinates are 16-bit).
constexpr int LADO_MAXIMO = 16000;

// Draws the diagram on an open painter over ancho × alto pixels, as the
// diagram window would.
void Dibujar(QPainter& pintor, int ancho, int alto, bool polares)
{
    pintor.fillRect(0, 0, ancho, alto, Qt::white);
    VentanaPintor ventana(&pintor, ancho, alto);

    Ventana* const ventana_antes = hwndgraf;
    const int ancho_antes = AnchoAreaTrabajo;
    const int alto_antes = AltoAreaTrabajo;
    const int imprimiendo_antes = IMPRIMIENDO;
    hwndgraf = &ventana;
    AnchoAreaTrabajo = ancho;
    AltoAreaTrabajo = alto;
    IMPRIMIENDO = 0;
    DibujaDiagrama(polares);
    hwndgraf = ventana_antes;
    AnchoAreaTrabajo = ancho_antes;
    AltoAreaTrabajo = alto_antes;
    IMPRIMIENDO = imprimiendo_antes;
}

} // namespace

bool ExportarDisponible() { return true; }

bool ExportarDiagrama(FormatoImagen formato, const std::string& ruta, int ancho, int alto, bool polares,
                      std::string* error)
{
    if (ancho < 1 || alto < 1 || ancho > LADO_MAXIMO || alto > LADO_MAXIMO)
        return Fallo(error, "el tamaño de la imagen debe estar entre 1 y " + std::to_string(LADO_MAXIMO) +
                                " píxeles de ancho y de alto");
    if (!AsegurarAplicacion("no se pueden dibujar imágenes en esta aplicación", error))
        return false;

    QFile archivo(QString::fromStdString(ruta));
    if (!AbrirParaEscribir(archivo, error))
        return false;

    if (formato == FormatoImagen::PNG) {
        QImage imagen(ancho, alto, QImage::Format_RGB32);
        QPainter pintor;
        if (imagen.isNull() || !pintor.begin(&imagen))
            return Fallo(error, "no hay memoria suficiente para la imagen");
        Dibujar(pintor, ancho, alto, polares);
        pintor.end();
        if (!imagen.save(&archivo, "PNG"))
            return Fallo(error, "no se pudo escribir la imagen PNG");
    } else {
        QSvgGenerator svg;
        svg.setOutputDevice(&archivo);
        svg.setSize(QSize(ancho, alto));
        svg.setViewBox(QRect(0, 0, ancho, alto));
        svg.setTitle(QStringLiteral("Diagrama de radiación"));
        QPainter pintor;
        if (!pintor.begin(&svg))
            return Fallo(error, "no se pudo escribir la imagen SVG");
        Dibujar(pintor, ancho, alto, polares);
        pintor.end();
    }
    archivo.close();
    return ArchivoTerminado(archivo, error);
}
