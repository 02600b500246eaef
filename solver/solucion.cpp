#include "solver/solucion.h"

SolucionSistema SOLUCION = SolucionSistema::automatica;

bool UsaRefinada(SolucionSistema s, long n)
{
    return s == SolucionSistema::refinada || (s == SolucionSistema::automatica && n >= UMBRAL_REFINADA);
}

const char* NombreSolucion(SolucionSistema s)
{
    switch (s) {
    case SolucionSistema::eliminacion: return "Eliminación";
    case SolucionSistema::refinada: return "Refinada";
    case SolucionSistema::automatica: break;
    }
    return "Automática";
}

const char* ClaveSolucion(SolucionSistema s)
{
    switch (s) {
    case SolucionSistema::eliminacion: return "eliminacion";
    case SolucionSistema::refinada: return "refinada";
    case SolucionSistema::automatica: break;
    }
    return "auto";
}

bool SolucionDeClave(const std::string& clave, SolucionSistema* s)
{
    for (SolucionSistema c : {SolucionSistema::eliminacion, SolucionSistema::refinada, SolucionSistema::automatica})
        if (clave == ClaveSolucion(c)) {
            *s = c;
            return true;
        }
    return false;
}

void ReiniciarSolucion() { SOLUCION = SolucionSistema::automatica; }
