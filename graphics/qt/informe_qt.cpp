// The batch analyser's report: the page that "Imprimir" sends to the
// printer, written by the same layout and diagram code into a one-page PDF
// (A4, 600 dots per inch, 10 mm margins), so that a user without a printer
// still gets the report.
#include "graphics/exportar.h"

#include "graphics/qt/aplicacion_qt.h"

#include "graphics/diagrama_impreso.h"
#include "pattern/estado.h"
#include "pattern/informe.h"
#include "pattern/servicios.h"
#include "platform/qt/superficie_qt.h"

#include <QFile>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>

namespace {

// The "printer": one page of the PDF writer.
class ImpresoraPdf final : public Impresora {
public:
    explicit ImpresoraPdf(QPdfWriter* pdf) : pdf_(pdf) {}
    std::unique_ptr<Superficie> CrearPagina() override { return std::make_unique<PaginaQt>(pdf_); }

private:
    QPdfWriter* pdf_;
};

} // namespace

bool ExportarInforme(const Analisis& an, const std::string& ruta, std::string* error)
{
    if (!ResultadosAlDia(an))
        return Fallo(error, "no hay resultados al día que escribir en el informe");
    if (!AsegurarAplicacion("no se puede escribir el informe en esta aplicación", error))
        return false;

    QFile archivo(QString::fromStdString(ruta));
    if (!AbrirParaEscribir(archivo, error))
        return false;
    int impreso = 0;
    {
        QPdfWriter pdf(&archivo);
        pdf.setResolution(600);
        pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10),
                                      QPageLayout::Millimeter));
        pdf.setCreator(QStringLiteral("vastreno-cli"));
        ImpresoraPdf impresora(&pdf);
        const ServiciosInstalados servicios({.impresora = &impresora, .pagina = DiagramaDeLaPagina()});
        impreso = ImprimirResultados(an);
    }
    archivo.close();
    if (!impreso)
        return Fallo(error, "no se pudo escribir el informe");
    return ArchivoTerminado(archivo, error);
}
