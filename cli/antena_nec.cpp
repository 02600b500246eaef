#include "cli/antena_nec.h"

#include "definition/nec.h"
#include "model/declara.h"
#include "pattern/estado.h"

#include <filesystem>

bool LeerAntenaNec(const std::string& ruta, ArchivoAntena* antena, std::FILE* errores, std::string* error)
{
    MazoNec mazo;
    if (!LeerNec(ruta, &mazo, error))
        return false;
    for (const std::string& aviso : mazo.avisos)
        std::fprintf(errores, "vastreno-cli: %s: aviso: %s\n", ruta.c_str(), aviso.c_str());
    ArchivoAntena a;
    a.frecuencia_ghz = mazo.frecuencia_mhz / 1000;
    a.por_corrientes = false;
    a.tipo = Generica;
    a.elementos = std::move(mazo.elementos);
    *antena = std::move(a);
    return true;
}

bool ExportarNecLote(const std::string& ruta, const std::string& archivo, std::string* error)
{
    AntenaNec a;
    a.nombre = archivo.empty() ? "dipolo predeterminado" : std::filesystem::path(archivo).filename().string();
    a.frecuencia_mhz = Frec * 1000;
    a.por_corrientes = ALIMCORR != 0;
    for (const elemento* e = primer_elemento; e; e = e->siguiente_elemento)
        a.elementos.push_back(*e);
    a.corte = {CORTETHETA != 0, CORTETHETA ? TH90 : PHI, PRECISION};
    return EscribirNec(ruta, a, error);
}
