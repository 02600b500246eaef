#include "cli/lote_salidas.h"

#include "cli/lote.h"
#include "definition/nec.h"
#include "platform/escritura.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace lote {

int ComprobarSalidas(const Opciones& op, std::FILE* errores)
{
    struct Salida {
        std::string opcion, ruta;
    };
    std::vector<Salida> salidas;
    for (const Imagen& im : op.imagenes)
        salidas.push_back({im.formato == FormatoImagen::PNG ? "--png" : "--svg", im.ruta});
    for (const Imagen& im : op.mapas)
        salidas.push_back({NombreOpcionEsfera(im), im.ruta});
    for (const auto& [opcion, ruta] : {std::pair<const char*, const std::string*>{"--informe", &op.informe},
                                       {"--csv", &op.csv},
                                       {"--guardar", &op.guardar},
                                       {"--nec", &op.nec},
                                       {"--s1p", &op.s1p}})
        if (!ruta->empty())
            salidas.push_back({opcion, *ruta});
    for (const Salida& s : salidas)
        if (std::string error; !ComprobarDestino(s.ruta, &error)) {
            std::fprintf(errores, "vastreno-cli: %s\n", error.c_str());
            return LOTE_DATOS;
        }
    // No output is lost under another, and the antenna read is replaced only
    // by a file of its own kind written on purpose (--guardar over an
    // antenna file, --nec over a deck).
    const bool mazo = !op.archivo.empty() && EsArchivoNec(op.archivo);
    for (std::size_t i = 0; i < salidas.size(); ++i) {
        const Salida& s = salidas[i];
        if (!op.archivo.empty() && s.opcion != (mazo ? "--nec" : "--guardar") && MismoArchivo(s.ruta, op.archivo)) {
            std::fprintf(errores, "vastreno-cli: %s: es el archivo de la antena que se analiza, y %s no lo reemplaza\n",
                         s.ruta.c_str(), s.opcion.c_str());
            return LOTE_DATOS;
        }
        for (std::size_t j = 0; j < i; ++j)
            if (MismoArchivo(s.ruta, salidas[j].ruta)) {
                std::fprintf(errores, "vastreno-cli: %s: %s y %s escribirían el mismo archivo y se perdería uno\n",
                             s.ruta.c_str(), salidas[j].opcion.c_str(), s.opcion.c_str());
                return LOTE_DATOS;
            }
    }
    return SEGUIR;
}

} // namespace lote

int EscribirDocumento(const std::string& texto, std::FILE* salida, std::FILE* errores)
{
    errno = 0;
    const bool escrito = std::fwrite(texto.data(), 1, texto.size(), salida) == texto.size();
    const int codigo = errno;
    const bool vaciado = std::fflush(salida) == 0;
    if (escrito && vaciado && !std::ferror(salida))
        return LOTE_BIEN;
    const int causa = codigo != 0 ? codigo : errno;
    const std::string por_que = causa == ENOSPC || causa == EDQUOT ? std::string("no queda espacio en el disco")
                                : causa == EBADF                   ? std::string("está cerrada")
                                                                   : std::string(std::strerror(causa));
    std::fprintf(errores, "vastreno-cli: el documento no pudo escribirse entero en la salida estándar: %s\n",
                 por_que.c_str());
    std::fflush(errores);
    return LOTE_DATOS;
}
