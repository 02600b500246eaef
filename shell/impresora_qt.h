// The printer of the printed report: the system's default printer, as the
// printing system names it (QPrinterInfo::defaultPrinter), printed through
// Qt's print support.
#pragma once

#include "pattern/informe.h"

#include <memory>

class QPrinter;

class ImpresoraQt final : public Impresora {
public:
    ImpresoraQt();
    ~ImpresoraQt() override;
    // A page of the default printer; null when there is none or it cannot
    // be used.  The printer lives until the next page is asked for.
    std::unique_ptr<Superficie> CrearPagina() override;
    // Lets the printer go once its page is done with.
    void Liberar();

private:
    std::unique_ptr<QPrinter> impresora_;
};
