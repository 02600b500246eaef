// Qt back ends of the drawing surface.  SuperficieQt draws on any open
// QPainter (a widget's backing image, a QImage written as PNG, a
// QSvgGenerator, a QPdfWriter or QPrinter page); PaginaQt is the printed page
// with its escapes; VentanaPintor is a window whose client area is an open
// painter, so that code written for windows (GetDC per drawing pass) can draw
// into a picture file.
//
// Rendering: lines and shapes without antialiasing (pixel-exact, as the
// program's pictures were made), text smoothed; width-0 pens are cosmetic one-pixel pens, dotted pens Qt::DotLine,
// lines leave out their end pixel (flat caps).  Fonts are DejaVu Sans (fixed
// pitch: DejaVu Sans Mono) scaled to the requested cell height and stretched
// to the requested average width.
#pragma once

#include "platform/superficie.h"
#include "platform/ventana.h"

#include <QFont>
#include <QImage>
#include <QString>

#include <functional>
#include <memory>

class QPainter;
class QPagedPaintDevice;

class SuperficieQt : public Superficie {
public:
    // Draws on `pintor`, which must stay open while the surface lives, over a
    // device of ancho × alto pixels.  al_liberar runs when the surface is
    // destroyed (ReleaseDC); al_anotar, when given, is handed every
    // operation as it is made.
    SuperficieQt(QPainter* pintor, int ancho, int alto, std::function<void()> al_liberar = {},
                 std::function<void(const Primitiva&)> al_anotar = {});
    ~SuperficieQt() override;

    // The Qt font a device font becomes.
    static QFont FuenteQt(const FuenteDispositivo& fuente);

protected:
    void LineaDispositivo(int ax, int ay, int bx, int by, const PlumaDispositivo& pluma) override;
    void RectanguloDispositivo(int izq, int arriba, int der, int abajo, const PlumaDispositivo* pluma,
                               const COLORREF* relleno) override;
    void ArcoDispositivo(int izq, int arriba, int der, int abajo, double inicio, double barrido,
                         const PlumaDispositivo* pluma, const COLORREF* relleno) override;
    void TextoDispositivo(int x, int y, unsigned alineacion, const FuenteDispositivo& fuente, COLORREF color,
                          const COLORREF* fondo, std::string_view texto) override;
    MetricasDispositivo MedirFuente(const FuenteDispositivo& fuente) override;
    int AnchoTextoDispositivo(const FuenteDispositivo& fuente, std::string_view texto) override;
    void MapaBitsDispositivo(int x, int y, const MapaBits& imagen, int xo, int yo, int ancho, int alto) override;
    void PoligonoDispositivo(const std::vector<int>& puntos, const PlumaDispositivo* pluma,
                             const COLORREF* relleno) override;
    // Runs before every primitive (the printed page starts a pending page).
    virtual void AntesDeDibujar() {}
    void Anotar(const Primitiva& p) override
    {
        if (al_anotar_)
            al_anotar_(p);
    }

    QPainter* pintor_;

private:
    std::function<void()> al_liberar_;
    std::function<void(const Primitiva&)> al_anotar_;
};

// The printer page: a surface over a QPdfWriter or QPrinter.  STARTDOC opens
// the document (the job name becomes its title), NEWFRAME ends the page (a
// new one begins only if something more is drawn), ENDDOC closes it.  The
// device size is the page in device pixels.
class PaginaQt final : public SuperficieQt {
public:
    explicit PaginaQt(QPagedPaintDevice* dispositivo);
    ~PaginaQt() override;

protected:
    int EscapeDispositivo(int codigo, std::string_view dato) override;
    void AntesDeDibujar() override;

private:
    QPagedPaintDevice* dispositivo_;
    std::unique_ptr<QPainter> propio_;
    bool pagina_pendiente_ = false;
};

// A window whose client area is an open painter of ancho × alto pixels.
class VentanaPintor final : public Ventana {
public:
    VentanaPintor(QPainter* pintor, int ancho, int alto) : pintor_(pintor), ancho_(ancho), alto_(alto) {}
    std::unique_ptr<Superficie> GetDC() override
    {
        return std::make_unique<SuperficieQt>(pintor_, ancho_, alto_);
    }
    int AnchoCliente() const override { return ancho_; }
    int AltoCliente() const override { return alto_; }

private:
    QPainter* pintor_;
    int ancho_;
    int alto_;
};

// Pictures between Qt and the surface.
MapaBits MapaBitsDesdeQImage(const QImage& imagen);
QImage QImageDesdeMapaBits(const MapaBits& imagen);
// A picture from a file or a Qt resource (":/..."); empty when it cannot be
// read.
MapaBits CargarMapaBits(const QString& ruta);
