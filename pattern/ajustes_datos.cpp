#include "pattern/ajustes_datos.h"

#include "platform/numeros.h"

namespace {

const char* const FUERA = "Los valores deben estar entre -180 y 180 grados.";

} // namespace

bool FueraDeMargen(long double grados) { return grados < -180 || grados > 180; }

std::string ComprobarAnguloFijo(const char* nombre, CampoLeido angulo)
{
    if (!angulo)
        return std::string("Valor de ") + nombre + " incorrecto";
    if (FueraDeMargen(*angulo))
        return FUERA;
    return {};
}

std::string ComprobarMargen(const char* nombre, CampoLeido minimo, CampoLeido maximo)
{
    if (!minimo)
        return std::string("Valor de ") + nombre + " mínimo incorrecto";
    if (!maximo)
        return std::string("Valor de ") + nombre + " máximo incorrecto";
    if (!(*maximo > *minimo))
        return "El valor máximo debe ser mayor que el mínimo.";
    if (FueraDeMargen(*minimo) || FueraDeMargen(*maximo))
        return FUERA;
    return {};
}

std::string ComprobarPrecision(CampoLeido puntos)
{
    if (!puntos)
        return "Valor de precisión incorrecto";
    if (*puntos < 1 || *puntos > 100)
        return "Introduzca un valor entre 1 y 100!";
    return {};
}

std::string ComprobarFrecuencia(CampoLeido mhz, CampoLeido metros)
{
    if (!mhz || !NumeroAdmitido(*mhz))
        return "Valor de frecuencia incorrecto";
    if (!metros)
        return "Valor de lambda incorrecto";
    if (*mhz <= 0 || *metros <= 0)
        return "¿Frecuencia 0 o negativa?";
    return {};
}

std::string ComprobarEscalaLeida(CampoLeido minimo, CampoLeido maximo)
{
    if (!minimo)
        return "Valor mínimo incorrecto.";
    if (!maximo)
        return "Valor máximo incorrecto.";
    return {};
}

std::string ComprobarEscala(long double minimo, long double maximo)
{
    if (!(maximo > minimo))
        return "Valor de Emax debe ser mayor que Emin.";
    if (maximo > 0)
        return "Los valores deben ser negativos.";
    if (minimo <= -700)
        return "Valor mínimo demasiado pequeño.";
    return {};
}

std::string ComprobarNivel(CampoLeido nivel)
{
    if (!nivel)
        return "Valor de anchura de haz erróneo.";
    if (*nivel >= 0)
        return "Introduzca un valor menor que cero.";
    return {};
}
