#include "cli/lote.h"
#include "cli/modulo_dibujo.h"
#include "pattern/servicios.h"

#include <cstdio>

int main(int argc, char** argv)
{
    const ServiciosInstalados servicios({.imagenes = &ImagenesDelModulo()});
    return EjecutarLote(std::vector<std::string>(argv + 1, argv + argc), stdout, stderr);
}
