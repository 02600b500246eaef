#include "solver/solucion.h"

bool UsaRefinada(SolucionSistema s, long n)
{
    return s == SolucionSistema::refinada || (s == SolucionSistema::automatica && n >= UMBRAL_REFINADA);
}

namespace {

// Each choice with its key (files, --solucion) and its name (the dialog,
// the output).
const struct {
    SolucionSistema solucion;
    const char* clave;
    const char* nombre;
} SOLUCIONES[] = {
    {SolucionSistema::eliminacion, "eliminacion", "Eliminación"},
    {SolucionSistema::refinada, "refinada", "Refinada"},
    {SolucionSistema::automatica, "auto", "Automática"},
};

} // namespace

const char* NombreSolucion(SolucionSistema s)
{
    for (const auto& c : SOLUCIONES)
        if (c.solucion == s)
            return c.nombre;
    return SOLUCIONES[2].nombre;
}

const char* ClaveSolucion(SolucionSistema s)
{
    for (const auto& c : SOLUCIONES)
        if (c.solucion == s)
            return c.clave;
    return SOLUCIONES[2].clave;
}

bool SolucionDeClave(const std::string& clave, SolucionSistema* s)
{
    for (const auto& c : SOLUCIONES)
        if (clave == c.clave) {
            *s = c.solucion;
            return true;
        }
    return false;
}
