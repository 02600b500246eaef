// The antenna files on disk: reading a whole input file, and saving an
// antenna without ever destroying the old file.
#include "definition/archivo.h"

#include "platform/escritura.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <utility>

bool LeerArchivoTexto(const std::string& ruta, const char* que_es, std::string* texto, std::string* error)
{
    constexpr std::size_t limite = 64u << 20;
    std::error_code ec;
    if (std::filesystem::is_directory(ruta, ec)) {
        *error = ruta + ": es un directorio, no un archivo";
        return false;
    }
    std::ifstream f(ruta, std::ios::binary);
    if (!f) {
        *error = ruta + ": no se puede abrir el archivo";
        return false;
    }
    std::string leido;
    char bloque[65536];
    while (f.read(bloque, sizeof bloque) || f.gcount() > 0) {
        leido.append(bloque, static_cast<std::size_t>(f.gcount()));
        if (leido.size() > limite) {
            *error = ruta + ": el archivo es demasiado grande para ser " + que_es;
            return false;
        }
    }
    if (f.bad()) {
        *error = ruta + ": no se puede leer el archivo";
        return false;
    }
    *texto = std::move(leido);
    return true;
}

bool GuardarAntena(const std::string& ruta, const ArchivoAntena& antena, std::string* error)
{
    // Nothing is written that the program would refuse to open.
    const std::string texto = TextoAntena(antena);
    ArchivoAntena leida;
    std::string por_que;
    if (!LeerAntenaTexto(texto, "la antena", &leida, &por_que)) {
        *error = ruta + ": no se guarda, porque el archivo no podría volver a abrirse (" + por_que + ")";
        return false;
    }
    return EscribirArchivoSeguro(ruta, texto, error);
}
