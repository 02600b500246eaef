// The picture services of vastreno-cli: the drawing module
// (cli/modulo_dibujo.h), loaded the first time a run asks for a picture or
// the report, from VASTRENO_MODULO_DIBUJO relative to the program's folder.  Without the
// module (a build without Qt) nothing can be drawn; a module that is there
// but cannot be loaded says why.
#include "cli/modulo_dibujo.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstddef>
#include <cstdio>
#include <string>

namespace {

const ModuloDibujo* Cargar()
{
    std::string programa(4096, '\0');
    const ssize_t n = readlink("/proc/self/exe", programa.data(), programa.size());
    if (n <= 0 || static_cast<std::size_t>(n) >= programa.size())
        return nullptr;
    programa.resize(static_cast<std::size_t>(n));
    const std::string ruta = programa.substr(0, programa.rfind('/') + 1) + VASTRENO_MODULO_DIBUJO;
    if (access(ruta.c_str(), F_OK) != 0)
        return nullptr;
    void* modulo = dlopen(ruta.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!modulo) {
        std::fprintf(stderr, "vastreno-cli: %s\n", dlerror());
        return nullptr;
    }
    // Never closed: Qt keeps its application until the end of the process.
    const auto* tabla = static_cast<const ModuloDibujo*>(dlsym(modulo, MODULO_DIBUJO_TABLA));
    if (!tabla)
        std::fprintf(stderr, "vastreno-cli: %s\n", dlerror());
    return tabla;
}

const ModuloDibujo* Modulo()
{
    static const ModuloDibujo* const modulo = Cargar();
    return modulo;
}

class ImagenesModulo final : public ServicioImagenes {
public:
    bool Disponible() override { return Modulo() != nullptr; }
    // The batch analyser draws only after Disponible() said yes.
    bool Diagrama(const Analisis& an, FormatoImagen formato, const std::string& ruta, int ancho, int alto,
                  bool polares, std::string* error) override
    {
        return Modulo()->diagrama(an, formato, ruta, ancho, alto, polares, error);
    }
    bool Informe(const Analisis& an, const std::string& ruta, std::string* error) override
    {
        return Modulo()->informe(an, ruta, error);
    }
    bool Mapa(DibujoEsfera dibujo, const RejillaGanancia& r, const MaximoEsfera& m, long double suelo_dbi,
              FormatoImagen formato, const std::string& ruta, int ancho, int alto, std::string* error) override
    {
        return Modulo()->mapa(dibujo, r, m, suelo_dbi, formato, ruta, ancho, alto, error);
    }
};

} // namespace

ServicioImagenes& ImagenesDelModulo()
{
    static ImagenesModulo imagenes;
    return imagenes;
}
