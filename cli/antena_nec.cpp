#include "cli/antena_nec.h"

#include "definition/nec.h"
#include "model/declara.h"
#include "pattern/estado.h"

#include <filesystem>

bool LeerAntenaNec(const std::string& ruta, AntenaLeida* antena, std::FILE* errores, std::string* error)
{
    MazoNec mazo;
    if (!LeerNec(ruta, &mazo, error))
        return false;
    for (const std::string& aviso : mazo.avisos)
        std::fprintf(errores, "vastreno-cli: %s: aviso: %s\n", ruta.c_str(), aviso.c_str());
    antena->frecuencia_mhz = mazo.frecuencia_mhz;
    antena->por_corrientes = false;
    antena->construida = false;
    antena->elementos = std::move(mazo.elementos);
    return true;
}

bool ExportarNecLote(const std::string& ruta, const std::string& archivo, long double frecuencia_mhz,
                     std::string* error)
{
    AntenaNec a;
    a.nombre = archivo.empty() ? "dipolo predeterminado" : std::filesystem::path(archivo).filename().string();
    a.frecuencia_mhz = frecuencia_mhz;
    a.por_corrientes = ALIMCORR != 0;
    for (const elemento* e = primer_elemento; e; e = e->siguiente_elemento)
        a.elementos.push_back(*e);
    a.corte = {CORTETHETA != 0, CORTETHETA ? TH90 : PHI, PRECISION};
    if (!EscribirNec(ruta, a, error)) {
        *error = ruta + ": " + *error;
        return false;
    }
    return true;
}
