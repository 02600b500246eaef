// The picture hook that draws nothing, for the tests that run the batch
// analyser in process without the Qt drawing.
#include "cli/exportar.h"

bool ExportarDisponible() { return false; }

bool ExportarDiagrama(FormatoImagen, const std::string&, int, int, bool, std::string* error)
{
    if (error)
        *error = "esta compilación no dibuja imágenes";
    return false;
}

bool ExportarInforme(const std::string&, std::string* error)
{
    if (error)
        *error = "esta compilación no escribe informes";
    return false;
}
