#include "platform/numeros.h"

#include <cmath>
#include <cstdlib>
#include <locale.h>

namespace {

locale_t LocaleC()
{
    static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    return c;
}

bool Blanco(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

} // namespace

bool LeerReal(const std::string& texto, long double* x)
{
    std::size_t desde = 0, hasta = texto.size();
    while (desde < hasta && Blanco(texto[desde]))
        ++desde;
    while (hasta > desde && Blanco(texto[hasta - 1]))
        --hasta;
    std::string t = texto.substr(desde, hasta - desde);
    if (t.empty())
        return false;
    const std::size_t coma = t.find(',');
    if (coma != std::string::npos) {
        if (t.find(',', coma + 1) != std::string::npos || t.find('.') != std::string::npos)
            return false;
        t[coma] = '.';
    }
    char* fin = nullptr;
    const long double v = strtold_l(t.c_str(), &fin, LocaleC());
    if (fin == t.c_str() || *fin != '\0' || !std::isfinite(v))
        return false;
    *x = v;
    return true;
}
