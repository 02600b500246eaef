#include "solver/cuadratura.h"

#include "model/declara.h"

#include <cmath>

namespace {

// P_n(x) and its derivative, by the three-term recurrence.
void Legendre(int n, long double x, long double* p, long double* derivada)
{
    long double p0 = 1, p1 = x;
    for (int j = 2; j <= n; ++j) {
        const long double p2 = ((2 * j - 1) * x * p1 - (j - 1) * p0) / j;
        p0 = p1;
        p1 = p2;
    }
    *p = p1;
    *derivada = n * (x * p1 - p0) / (x * x - 1);
}

} // namespace

void GaussLegendre(int n, long double* nodos, long double* pesos)
{
    // Newton's iteration from the cosine estimate of each positive root;
    // the others are their opposites.
    for (int i = 0; i < n / 2; ++i) {
        long double x = std::cos(PI * (i + 0.75L) / (n + 0.5L));
        long double p = 0, derivada = 1;
        for (int vuelta = 0; vuelta < 100; ++vuelta) {
            Legendre(n, x, &p, &derivada);
            const long double paso = p / derivada;
            x -= paso;
            if (std::fabs(paso) <= 1e-19L * x)
                break;
        }
        Legendre(n, x, &p, &derivada);
        nodos[i] = -x;
        nodos[n - 1 - i] = x;
        pesos[i] = pesos[n - 1 - i] = 2 / ((1 - x) * (1 + x) * derivada * derivada);
    }
    if (n % 2 == 1) {
        // The root 0 of P_n, n odd: P_n'(0) from the recurrence at 0.
        long double p = 0, derivada = 1;
        Legendre(n, 0, &p, &derivada);
        nodos[n / 2] = 0;
        pesos[n / 2] = 2 / (derivada * derivada);
    }
}
