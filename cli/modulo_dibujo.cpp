// The entries of the drawing module (see cli/modulo_dibujo.h).
#include "cli/modulo_dibujo.h"

#include "graphics/exportar.h"

extern "C" const ModuloDibujo vastreno_modulo_dibujo{
    .diagrama = ExportarDiagrama,
    .informe = ExportarInforme,
    .mapa = ExportarMapa,
};
