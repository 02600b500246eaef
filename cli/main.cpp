#include "cli/lote.h"
#include "cli/modulo_dibujo.h"
#include "pattern/servicios.h"
#include "platform/memoria.h"

#include <unistd.h>

#include <climits>
#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    ArenasParaLimiteDeEspacio();
    const ServiciosInstalados servicios({.imagenes = &ImagenesDelModulo()});
    // This program, for the child processes of a sweep (none when its path
    // cannot be found: the sweep then runs in this process).
    char ruta[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", ruta, sizeof ruta - 1);
    const std::string programa = n > 0 ? std::string(ruta, static_cast<std::size_t>(n)) : std::string();
    return EjecutarLote(std::vector<std::string>(argv + 1, argv + argc), stdout, stderr, programa);
}
