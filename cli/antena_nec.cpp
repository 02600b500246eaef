#include "cli/antena_nec.h"

#include "definition/nec.h"

#include <filesystem>

bool LeerAntenaNec(const std::string& ruta, ArchivoAntena* antena, std::FILE* errores, std::string* error)
{
    std::vector<std::string> avisos;
    if (!LeerAntenaDeMazo(ruta, antena, &avisos, error))
        return false;
    for (const std::string& aviso : avisos)
        std::fprintf(errores, "vastreno-cli: %s: aviso: %s\n", ruta.c_str(), aviso.c_str());
    return true;
}

bool ExportarNecLote(const Analisis& an, const std::string& ruta, const std::string& archivo,
                     EscrituraConjunta* escritura, std::string* error)
{
    const std::string nombre =
        archivo.empty() ? "dipolo predeterminado" : std::filesystem::path(archivo).filename().string();
    std::string texto;
    if (!EscribirNecTexto(AntenaNecDelPrograma(an, nombre), &texto, error)) {
        *error = ruta + ": " + *error;
        return false;
    }
    return escritura->Anadir(ruta, texto, error);
}
