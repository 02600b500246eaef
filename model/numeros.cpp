#include "model/numeros.h"

#include <cmath>
#include <limits>

const char* const FUERA_DE_INTERVALO = "fuera del intervalo admitido (0, o de 2.2e-308 a 1.8e308 en valor absoluto)";

bool NumeroAdmitido(long double x)
{
    if (x == 0)
        return true;
    const long double a = std::fabs(x);
    return a >= std::numeric_limits<double>::min() && a <= std::numeric_limits<double>::max();
}
