// The exports of the windowed program, of the analysis on screen: the
// diagram and the current plot as pictures (PNG, SVG, PDF, drawn by the
// exports the batch analyser shares, graphics/exportar.h) or their numbers
// (CSV), the printed report as a PDF, the data panel's table on the
// clipboard.  Every file is written as every output file of the program is
// (platform/escritura.h): a failure leaves the old file.
#include "shell/ventanas.h"

#include "graphics/exportar.h"
#include "graphics/qt/exportar_ventana.h"
#include "definition/archivo.h"
#include "graphics/corrient.h"
#include "model/declara.h"
#include "pattern/csv.h"
#include "pattern/estado.h"
#include "platform/escritura.h"
#include "platform/mensajes.h"
#include "shell/paneles.h"
#include "shell/vista.h"

#include <QApplication>
#include <QClipboard>
#include <QFileInfo>

#include <sys/stat.h>

#include <cstdio>

namespace {

// The kind of export a file's name asks for.
enum class Destino { PNG, SVG, PDF, CSV, OTRO };

Destino DestinoDe(const QString& ruta)
{
    const QString s = QFileInfo(ruta).suffix().toLower();
    if (s == QLatin1String("png"))
        return Destino::PNG;
    if (s == QLatin1String("svg"))
        return Destino::SVG;
    if (s == QLatin1String("pdf"))
        return Destino::PDF;
    if (s == QLatin1String("csv"))
        return Destino::CSV;
    return Destino::OTRO;
}

// A picture's canvas laid out as a window of the program: the drawing on it
// fits its labels and fonts as on `modelo`, so that the file shows what the
// window shows.
class ComoLaVentana final : public Ventana {
public:
    ComoLaVentana(Ventana* lienzo, const Ventana* modelo) : lienzo_(lienzo), modelo_(modelo) {}
    std::unique_ptr<Superficie> GetDC() override
    {
        std::unique_ptr<Superficie> dc = lienzo_->GetDC();
        if (dc)
            dc->FijarAltoMinimoFuente(modelo_->AltoMinimoFuente());
        return dc;
    }
    int AnchoCliente() const override { return lienzo_->AnchoCliente(); }
    int AltoCliente() const override { return lienzo_->AltoCliente(); }
    int AnchoDiseno() const override { return modelo_->AnchoDiseno(); }
    int AltoDiseno() const override { return modelo_->AltoDiseno(); }
    int AltoMinimoFuente() const override { return modelo_->AltoMinimoFuente(); }

private:
    Ventana* lienzo_;
    const Ventana* modelo_;
};

const QString FILTRO_VISTA = QStringLiteral(
    "Imagen PNG (*.png);;Imagen SVG (*.svg);;Documento PDF (*.pdf);;Valores separados por comas (*.csv)");

} // namespace

bool VentanaVastreno::ExportarVista(bool diagrama)
{
    if (diagrama ? PRIMERAVEZ != 0 : !corriente_dibujada_) {
        MessageBox(diagrama ? "Todavía no hay ningún diagrama que exportar: pulse \"Diagrama\"."
                            : "Todavía no hay ninguna distribución de corriente que exportar: pulse \"Corriente\".",
                   "Exportar:");
        return false;
    }
    QString ruta = ElegirArchivo(true, QString(), FILTRO_VISTA);
    if (ruta.isEmpty())
        return false;
    if (DestinoDe(ruta) == Destino::OTRO)
        ruta += QStringLiteral(".png");
    const Destino destino = DestinoDe(ruta);
    VentanaQt* const vista = diagrama ? grafica_ : corriente_;
    const int ancho = vista->width(), alto = vista->height();
    std::string error;
    if (destino == Destino::CSV) {
        if (!EscribirArchivoSeguro(ruta.toStdString(), diagrama ? TextoCorteCsv(an_) : TextoCorrienteCsv(an_),
                                   &error)) {
            MessageBox(error, "Exportar:");
            return false;
        }
        return true;
    }
    const bool hecho = EscribirArchivoSeguro(
        ruta.toStdString(),
        [&](const std::string& temporal, std::string* fallo) {
            const FormatoImagen formato = destino == Destino::PNG   ? FormatoImagen::PNG
                                          : destino == Destino::SVG ? FormatoImagen::SVG
                                                                    : FormatoImagen::PDF;
            if (diagrama)
                return ExportarDiagrama(an_, formato, temporal, ancho, alto, an_.POLARES != 0, fallo);
            // The current window's own drawing, from the distribution it
            // shows, laid out as on the window.
            return ExportarVentana(formato, temporal, ancho, alto, "Distribución de corriente",
                                   [this, vista](Ventana* lienzo, int w, int h) {
                                       ComoLaVentana ventana(lienzo, vista);
                                       Ventana* const antes = hwndcorr;
                                       const int ancho_antes = AnchoAreaTrabajoCorr;
                                       const int alto_antes = AltoAreaTrabajoCorr;
                                       hwndcorr = &ventana;
                                       AnchoAreaTrabajoCorr = w;
                                       AltoAreaTrabajoCorr = h;
                                       RedibujarCorriente(an_);
                                       hwndcorr = antes;
                                       AnchoAreaTrabajoCorr = ancho_antes;
                                       AltoAreaTrabajoCorr = alto_antes;
                                   },
                                   fallo);
        },
        &error);
    if (!hecho)
        MessageBox(error, "Exportar:");
    return hecho;
}

bool VentanaVastreno::GuardarInformePdf()
{
    QString ruta = ElegirArchivo(true, QString(), QStringLiteral("Documento PDF (*.pdf)"));
    if (ruta.isEmpty())
        return false;
    if (DestinoDe(ruta) != Destino::PDF)
        ruta += QStringLiteral(".pdf");
    std::string error;
    bool hecho = false;
    hecho = EscribirArchivoSeguro(
        ruta.toStdString(),
        [this](const std::string& temporal, std::string* fallo) { return ExportarInforme(an_, temporal, fallo); },
        &error);
    if (!hecho)
        MessageBox(error, "Exportar:");
    return hecho;
}

void VentanaVastreno::CopiarDatos()
{
    QApplication::clipboard()->setText(QString::fromStdString(TablaDatos(an_)));
}
