// The batch analyser's pictures: the finished diagram drawn by the diagram
// window's own code into a PNG image or an SVG file whose client area is
// ancho × alto pixels on a white background.
#include "graphics/exportar.h"

#include "graphics/qt/aplicacion_qt.h"
#include "graphics/qt/exportar_ventana.h"

#include "graphics/graficas.h"
#include "graphics/mapa_ganancia.h"
#include "graphics/patron_3d.h"
#include "platform/qt/superficie_qt.h"

#include <QFile>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>

#include <cstdlib>

namespace {

// Largest side accepted, in pixels (logical coordinates are 16-bit).
constexpr int LADO_MAXIMO = 16000;

// Draws with `dibujar` on an open painter over ancho × alto pixels, white
// first, as on a window of that client size.
void Dibujar(QPainter& pintor, int ancho, int alto, const DibujoVentana& dibujar)
{
    pintor.fillRect(0, 0, ancho, alto, Qt::white);
    VentanaPintor ventana(&pintor, ancho, alto);
    dibujar(&ventana, ancho, alto);
}

} // namespace

bool ExportarDisponible() { return true; }

bool ExportarDiagrama(const Analisis& an, FormatoImagen formato, const std::string& ruta, int ancho, int alto,
                      bool polares, std::string* error)
{
    // The diagram window's own drawing, on this window for the time of it.
    return ExportarVentana(formato, ruta, ancho, alto, "Diagrama de radiación",
                           [&an, polares](Ventana* ventana, int w, int h) {
                               Ventana* const ventana_antes = hwndgraf;
                               const int ancho_antes = AnchoAreaTrabajo;
                               const int alto_antes = AltoAreaTrabajo;
                               const int imprimiendo_antes = IMPRIMIENDO;
                               hwndgraf = ventana;
                               AnchoAreaTrabajo = w;
                               AltoAreaTrabajo = h;
                               IMPRIMIENDO = 0;
                               DibujaDiagrama(an, polares);
                               hwndgraf = ventana_antes;
                               AnchoAreaTrabajo = ancho_antes;
                               AltoAreaTrabajo = alto_antes;
                               IMPRIMIENDO = imprimiendo_antes;
                           },
                           error);
}

bool ExportarMapa(DibujoEsfera dibujo, const RejillaGanancia& r, const MaximoEsfera& m, long double suelo_dbi,
                  FormatoImagen formato, const std::string& ruta, int ancho, int alto, std::string* error)
{
    const RejillaMapa mapa = MapaDeRejilla(r, m);
    const bool en_3d = dibujo == DibujoEsfera::PATRON_3D;
    return ExportarVentana(formato, ruta, ancho, alto, en_3d ? "Patrón en 3D" : "Mapa de ganancia",
                           [&mapa, suelo_dbi, en_3d](Ventana* ventana, int w, int h) {
                               std::unique_ptr<Superficie> dc = GetDC(ventana);
                               if (dc && en_3d)
                                   DibujaPatron3D(*dc, w, h, mapa, suelo_dbi, Vista3D{});
                               else if (dc)
                                   DibujaMapa(*dc, w, h, mapa, suelo_dbi);
                           },
                           error);
}

bool ExportarVentana(FormatoImagen formato, const std::string& ruta, int ancho, int alto, const char* titulo,
                     const DibujoVentana& dibujar, std::string* error)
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
        Dibujar(pintor, ancho, alto, dibujar);
        pintor.end();
        if (!imagen.save(&archivo, "PNG"))
            return Fallo(error, "no se pudo escribir la imagen PNG");
    } else if (formato == FormatoImagen::SVG) {
        QSvgGenerator svg;
        svg.setOutputDevice(&archivo);
        svg.setSize(QSize(ancho, alto));
        svg.setViewBox(QRect(0, 0, ancho, alto));
        svg.setTitle(QString::fromUtf8(titulo));
        QPainter pintor;
        if (!pintor.begin(&svg))
            return Fallo(error, "no se pudo escribir la imagen SVG");
        Dibujar(pintor, ancho, alto, dibujar);
        pintor.end();
    } else {
        // One page of the picture's size, a pixel to a point.
        QPdfWriter pdf(&archivo);
        pdf.setResolution(72);
        pdf.setPageLayout(QPageLayout(QPageSize(QSizeF(ancho, alto), QPageSize::Point), QPageLayout::Portrait,
                                      QMarginsF(0, 0, 0, 0), QPageLayout::Point));
        pdf.setTitle(QString::fromUtf8(titulo));
        QPainter pintor;
        if (!pintor.begin(&pdf))
            return Fallo(error, "no se pudo escribir el PDF");
        Dibujar(pintor, ancho, alto, dibujar);
        pintor.end();
    }
    archivo.close();
    return ArchivoTerminado(archivo, error);
}
