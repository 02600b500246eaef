#include "platform/numeros.h"

#include <cmath>
#include <cstdlib>
#include <limits>

const char* const FUERA_DE_INTERVALO = "fuera del intervalo admitido (0, o de 2.2e-308 a 1.8e308 en valor absoluto)";

bool NumeroAdmitido(long double x)
{
    if (x == 0)
        return true;
    const long double a = std::fabs(x);
    return a >= std::numeric_limits<double>::min() && a <= std::numeric_limits<double>::max();
}

locale_t LocaleC()
{
    static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    return c;
}

bool LeerReal(const std::string& texto, long double* x, bool* fuera)
{
    if (fuera)
        *fuera = false;
    // [+-]digits[.digits][(e|E)[+-]digits], with a digit before or after
    // the point: no blanks, no hexadecimal, no "inf" or "nan".
    const std::size_t n = texto.size();
    std::size_t i = 0;
    auto cifras = [&] {
        const std::size_t desde = i;
        while (i < n && texto[i] >= '0' && texto[i] <= '9')
            ++i;
        return i - desde;
    };
    if (i < n && (texto[i] == '+' || texto[i] == '-'))
        ++i;
    std::size_t mantisa = cifras();
    if (i < n && texto[i] == '.') {
        ++i;
        mantisa += cifras();
    }
    if (mantisa == 0)
        return false;
    if (i < n && (texto[i] == 'e' || texto[i] == 'E')) {
        ++i;
        if (i < n && (texto[i] == '+' || texto[i] == '-'))
            ++i;
        if (cifras() == 0)
            return false;
    }
    if (i != n)
        return false;
    const long double v = strtold_l(texto.c_str(), nullptr, LocaleC());
    if (!NumeroAdmitido(v)) {
        if (fuera)
            *fuera = true;
        return false;
    }
    *x = v;
    return true;
}

namespace {

bool Blanco(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

} // namespace

bool LeerRealEscrito(const std::string& texto, long double* x, bool* fuera)
{
    if (fuera)
        *fuera = false;
    std::size_t desde = 0, hasta = texto.size();
    while (desde < hasta && Blanco(texto[desde]))
        ++desde;
    while (hasta > desde && Blanco(texto[hasta - 1]))
        --hasta;
    std::string t = texto.substr(desde, hasta - desde);
    const std::size_t coma = t.find(',');
    if (coma != std::string::npos) {
        if (t.find(',', coma + 1) != std::string::npos || t.find('.') != std::string::npos)
            return false;
        t[coma] = '.';
    }
    return LeerReal(t, x, fuera);
}
