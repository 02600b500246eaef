#include "graphics/diagrama_impreso.h"

#include "graphics/graficas.h"

void DiagramaEnPagina::Dibujar(const Analisis& an, Superficie& pagina, long ancho, long alto, bool polares)
{
    Superficie* const pagina_antes = hdcPrn;
    hdcPrn = &pagina;
    ANCHOIMPR = ancho;
    ALTOIMPR = alto;
    IMPRIMIENDO = 1;
    DibujaDiagrama(an, polares);
    IMPRIMIENDO = 0;
    hdcPrn = pagina_antes;
}

DiagramaImpreso* DiagramaDeLaPagina()
{
    static DiagramaEnPagina diagrama;
    return &diagrama;
}
