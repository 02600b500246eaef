#include "pattern/textos.h"

#include "platform/numeros.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <locale.h>

std::string TextoFormato(const char* formato, ...)
{
    char buf[256];
    va_list args;
    va_start(args, formato);
    std::vsnprintf(buf, sizeof buf, formato, args);
    va_end(args);
    return buf;
}

std::string TextoCitado(const std::string& t)
{
    constexpr std::size_t MAXIMO = 60;
    std::string r;
    std::size_t caracteres = 0, i = 0;
    while (i < t.size()) {
        if (caracteres == MAXIMO)
            return r + "…";
        const unsigned char c = static_cast<unsigned char>(t[i]);
        ++caracteres;
        if (c < 0x20 || c == 0x7f) {
            r += TextoFormato("\\u%04x", c);
            ++i;
            continue;
        }
        if (c < 0x80) {
            r += static_cast<char>(c);
            ++i;
            continue;
        }
        // A UTF-8 sequence: its lead byte, then continuation bytes, no
        // overlong form, no surrogate, nothing beyond U+10FFFF.
        const std::size_t largo = c >= 0xc2 && c <= 0xdf   ? 2
                                  : c >= 0xe0 && c <= 0xef ? 3
                                  : c >= 0xf0 && c <= 0xf4 ? 4
                                                           : 0;
        bool bien = largo != 0 && i + largo <= t.size();
        for (std::size_t j = 1; bien && j < largo; ++j)
            bien = (static_cast<unsigned char>(t[i + j]) & 0xc0) == 0x80;
        if (bien && largo >= 3) {
            const unsigned char d = static_cast<unsigned char>(t[i + 1]);
            bien = !(c == 0xe0 && d < 0xa0) && !(c == 0xed && d >= 0xa0) && !(c == 0xf0 && d < 0x90) &&
                   !(c == 0xf4 && d >= 0x90);
        }
        if (!bien) {
            r += '?';
            ++i;
            continue;
        }
        r.append(t, i, largo);
        i += largo;
    }
    return r;
}

std::string TextoExacto(long double v)
{
    // The C notation whatever the locale of the thread.
    const locale_t antes = uselocale(LocaleC());
    char b[64];
    auto exacto = [&](int p) {
        std::snprintf(b, sizeof b, "%.*Lg", p, v);
        long double leido = 0;
        return LeerReal(b, &leido) && leido == v && std::signbit(leido) == std::signbit(v);
    };
    int p = 1;
    while (p < 21 && !exacto(p))
        ++p;
    // "280" rather than "2.8e+02": as many digits as the integer part has,
    // when that is still exact.
    const int cifras = v != 0 ? static_cast<int>(std::floor(std::log10(std::fabs(v)))) + 1 : 1;
    if (std::strchr(b, 'e') != nullptr && cifras > p && cifras <= 21 && !exacto(cifras))
        exacto(p);
    uselocale(antes);
    return b;
}

std::string TextoResultado(const char* formato, long double v)
{
    return std::isfinite(v) ? TextoFormato(formato, v) : std::string("---");
}

namespace {

// The decimals of the first fixed-point conversion of a format ("%.3Lf"
// gives 3); -1 when it has none.
int Decimales(const char* formato)
{
    for (const char* p = std::strstr(formato, "%."); p; p = std::strstr(p + 1, "%.")) {
        char* fin = nullptr;
        const long n = std::strtol(p + 2, &fin, 10);
        if (fin != p + 2 && std::strncmp(fin, "Lf", 2) == 0)
            return static_cast<int>(n);
    }
    return -1;
}

// A value that shows as zero with that many decimals is zero: it is shown
// without a minus sign ("0.000", not "-0.000").
long double SinMenosCero(long double v, int decimales)
{
    if (decimales < 0 || v == 0)
        return v;
    char texto[64];
    std::snprintf(texto, sizeof texto, "%.*Lf", decimales, v);
    return std::strspn(texto, "-0.") == std::strlen(texto) ? 0.0L : v;
}

} // namespace

std::string TextoComplejoResultado(complejo c, const char* positivo, const char* negativo)
{
    if (!std::isfinite(c.r) || !std::isfinite(c.i))
        return "---";
    const int decimales = Decimales(positivo);
    c.r = SinMenosCero(c.r, decimales);
    c.i = SinMenosCero(c.i, decimales);
    return c.i >= 0 ? TextoFormato(positivo, c.r, c.i) : TextoFormato(negativo, c.r, -c.i);
}
