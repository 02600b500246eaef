#include "pattern/suelo_datos.h"

#include <cmath>

namespace {

const char* const TIPOS[] = {"libre", "perfecto", "real"};
const char* const DIPOLOS[] = {"verticales", "horizontales"};

} // namespace

const char* ClaveTipoSuelo(TipoSuelo tipo) { return TIPOS[static_cast<int>(tipo)]; }

bool TipoSueloDeClave(const std::string& clave, TipoSuelo* tipo)
{
    for (int i = 0; i < 3; ++i)
        if (clave == TIPOS[i]) {
            *tipo = static_cast<TipoSuelo>(i);
            return true;
        }
    return false;
}

const char* ClaveDipolosSuelo(DipolosSobreSuelo dipolos) { return DIPOLOS[static_cast<int>(dipolos)]; }

bool DipolosSueloDeClave(const std::string& clave, DipolosSobreSuelo* dipolos)
{
    for (int i = 0; i < 2; ++i)
        if (clave == DIPOLOS[i]) {
            *dipolos = static_cast<DipolosSobreSuelo>(i);
            return true;
        }
    return false;
}

std::string ComprobarSuelo(CampoLeido permitividad, CampoLeido conductividad)
{
    if (!permitividad || !std::isfinite(*permitividad))
        return "La permitividad relativa del suelo debe ser un número.";
    if (!(*permitividad >= 1))
        return "La permitividad relativa del suelo debe ser mayor o igual que 1.";
    if (!conductividad || !std::isfinite(*conductividad))
        return "La conductividad del suelo debe ser un número (S/m).";
    if (!(*conductividad >= 0))
        return "La conductividad del suelo no puede ser negativa.";
    return "";
}

std::string ComprobarElevacionCorte(CampoLeido elevacion)
{
    if (!elevacion || !std::isfinite(*elevacion))
        return "Valor de elevación incorrecto";
    if (*elevacion < -90 || *elevacion > 90)
        return "La elevación debe estar entre -90 y 90 grados.";
    return "";
}
