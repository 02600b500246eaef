#include "pattern/textos.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>

std::string TextoFormato(const char* formato, ...)
{
    char buf[256];
    va_list args;
    va_start(args, formato);
    std::vsnprintf(buf, sizeof buf, formato, args);
    va_end(args);
    return buf;
}

std::string TextoResultado(const char* formato, long double v)
{
    return std::isfinite(v) ? TextoFormato(formato, v) : std::string("---");
}

std::string TextoComplejoResultado(complejo c, const char* positivo, const char* negativo)
{
    if (!std::isfinite(c.r) || !std::isfinite(c.i))
        return "---";
    return c.i >= 0 ? TextoFormato(positivo, c.r, c.i) : TextoFormato(negativo, c.r, -c.i);
}
