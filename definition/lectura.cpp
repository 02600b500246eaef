#include "definition/lectura.h"

#include <filesystem>
#include <fstream>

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
