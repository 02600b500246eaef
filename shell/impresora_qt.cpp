#include "shell/impresora_qt.h"

#include "platform/qt/superficie_qt.h"

#include <QPrinter>
#include <QPrinterInfo>

ImpresoraQt::ImpresoraQt() = default;
ImpresoraQt::~ImpresoraQt() = default;

std::unique_ptr<Superficie> ImpresoraQt::CrearPagina()
{
    impresora_.reset();
    const QPrinterInfo predeterminada = QPrinterInfo::defaultPrinter();
    if (predeterminada.isNull() || predeterminada.printerName().isEmpty())
        return nullptr;
    impresora_ = std::make_unique<QPrinter>(predeterminada, QPrinter::HighResolution);
    if (!impresora_->isValid() || impresora_->width() <= 0 || impresora_->height() <= 0) {
        impresora_.reset();
        return nullptr;
    }
    // Logical coordinates are 16-bit: a page larger than that (a plotter at
    // a high resolution) is printed at a lower one.
    while ((impresora_->width() > 32000 || impresora_->height() > 32000) && impresora_->resolution() > 75)
        impresora_->setResolution(impresora_->resolution() / 2);
    return std::make_unique<PaginaQt>(impresora_.get());
}

void ImpresoraQt::Liberar() { impresora_.reset(); }
