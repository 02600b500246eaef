#include "solver/preciso.h"

#include "model/declara.h"
#include "model/senocoseno.h"
#include "solver/cuadratura.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <limits>

namespace {

// Halvings of a piece at most: beyond them (a segment of more than 2^64
// times the distance) a part is taken as it is.
constexpr int MITADES_MAXIMAS = 64;

// The inputs of one pair and what every point of it shares.
struct Par {
    long double k; // the wave number of the analysis
    long double d, d2, h, delta1, delta2;
    long double dos_c1;   // 2 cos(k delta1)
    long double pico[3];  // offsets t where the source's centre and ends are passed
};

// Axial distance from the part [x, y] to the nearest peak.
long double DistanciaAPico(const Par& p, long double x, long double y)
{
    long double e = std::numeric_limits<long double>::infinity();
    for (long double q : p.pico) {
        const long double a = q < x ? x - q : (q > y ? q - y : 0);
        if (a < e)
            e = a;
    }
    return e;
}

// The Gauss-Legendre rules a part may take, on [-1, 1]: the positive nodes
// (the others are their opposites) and their weights; and the longest part,
// in radians (k times its length), that each integrates to ERROR_PARTE.
constexpr int PUNTOS_REGLA[] = {6, 8, 10, 12, 14, 16, 20, 24, 32};
constexpr int REGLAS = sizeof PUNTOS_REGLA / sizeof PUNTOS_REGLA[0];
constexpr int PUNTOS_MAXIMOS = 32;
// What a part may leave of each term of the integrand (the three terms
// nearly cancel for a short source far away, so their sum is some 100
// times less accurate than each).
constexpr long double ERROR_PARTE = 1e-15L;

struct Regla {
    int mitad = 0;
    long double fase_maxima = 0;
    long double nodo[PUNTOS_MAXIMOS / 2], peso[PUNTOS_MAXIMOS / 2];
};

struct Reglas {
    Regla regla[REGLAS];
    Reglas()
    {
        for (int r = 0; r < REGLAS; ++r) {
            const int n = PUNTOS_REGLA[r];
            long double x[PUNTOS_MAXIMOS], w[PUNTOS_MAXIMOS];
            GaussLegendre(n, x, w);
            Regla& g = regla[r];
            g.mitad = n / 2;
            for (int i = 0; i < g.mitad; ++i) {
                g.nodo[i] = x[g.mitad + i];
                g.peso[i] = w[g.mitad + i];
            }
            // An n-point rule leaves about (phase / 2)^(2n) / (2n)! of a
            // sinusoid of that phase over the part.
            long double factorial = 1;
            for (int q = 2; q <= 2 * n; ++q)
                factorial *= q;
            g.fase_maxima = 2 * std::pow(ERROR_PARTE * factorial, 1.0L / (2 * n));
        }
    }
};

const Reglas& ReglasPartes()
{
    static const Reglas reglas;
    return reglas;
}

// The rule for the part x .. y: the fewest points that leave less than
// ERROR_PARTE of each term, from the two things that limit it.  The peaks:
// each term is analytic but for branch points at t = p +- j d, so an
// n-point rule leaves about rho^(-2n) of it, rho the sum of the semi-axes
// of the ellipse with foci at the ends of the part through the nearest
// branch point (measured: 0.8 rho^-20 with 10 points, 0.5 rho^-16 with 8).
// The phase of the part, k times its length (the table of Reglas).  Next to
// a peak (rho 4.2 to 5.8) that is 10 to 12 points; a part of a pair of
// wires far apart, of a fraction of a radian, 6.
const Regla& ReglaParte(const Par& p, long double x, long double y)
{
    const long double centro = (x + y) / 2, mitad = (y - x) / 2;
    long double rho = std::numeric_limits<long double>::infinity();
    for (long double q : p.pico) {
        const std::complex<long double> z((q - centro) / mitad, p.d / mitad);
        const long double w = std::abs(z + std::sqrt(z * z - 1.0L));
        rho = std::min(rho, std::max(w, 1 / w));
    }
    const long double fase = p.k * (y - x);
    const Reglas& reglas = ReglasPartes();
    // rho^(-2n) <= ERROR_PARTE
    const long double n_pico = -std::log(ERROR_PARTE) / (2 * std::log(rho));
    for (const Regla& g : reglas.regla)
        if (2 * g.mitad >= n_pico && fase <= g.fase_maxima)
            return g;
    return reglas.regla[REGLAS - 1];
}

// Inputs whose integral can be taken: all finite, the distance positive.
bool Medibles(const Par& p)
{
    return std::isfinite(p.d) && p.d > 0 && std::isfinite(p.h) && std::isfinite(p.delta1) && std::isfinite(p.delta2);
}

// Calls parte(x, y) for every part x .. y of the integral, from -delta2 up.
template <class F>
void RecorrerPartes(const Par& p, F parte)
{
    // The pieces: -delta2 .. delta2 cut at 0 and at the peaks inside.
    long double corte[6] = {-p.delta2, 0, p.delta2};
    int n = 3;
    for (long double q : p.pico)
        if (q > -p.delta2 && q < p.delta2 && q != 0) {
            int i = n++;
            for (; i > 0 && corte[i - 1] > q; --i)
                corte[i] = corte[i - 1];
            corte[i] = q;
        }
    // Inputs that cannot be measured against (not finite, no distance):
    // each piece as it is (ImpedanciaPrecisa gives no value for them).
    const bool medir = Medibles(p);
    struct Pendiente {
        long double x, y;
        int mitades;
    };
    Pendiente pila[2 * MITADES_MAXIMAS + 2];
    for (int c = 0; c + 1 < n; ++c) {
        if (!(corte[c + 1] > corte[c]))
            continue; // a peak on a cut already made
        int arriba = 0;
        pila[arriba++] = {corte[c], corte[c + 1], 0};
        while (arriba > 0) {
            const Pendiente q = pila[--arriba];
            const long double largo = q.y - q.x;
            const long double e = medir ? DistanciaAPico(p, q.x, q.y) : 0;
            if (!medir || q.mitades >= MITADES_MAXIMAS || largo * largo <= p.d2 + e * e) {
                parte(q.x, q.y);
                continue;
            }
            const long double medio = q.x + largo / 2;
            // The left half on top: the parts come in order along t.
            pila[arriba++] = {medio, q.y, q.mitades + 1};
            pila[arriba++] = {q.x, medio, q.mitades + 1};
        }
    }
}

Par Preparar(const Calculo& an, long double d, long double h, long double delta1, long double delta2)
{
    Par p;
    p.k = an.k;
    p.d = d;
    p.d2 = d * d;
    p.h = h;
    p.delta1 = delta1;
    p.delta2 = delta2;
    p.dos_c1 = 2 * coseno(p.k * delta1);
    p.pico[0] = -h;
    p.pico[1] = delta1 - h;
    p.pico[2] = -delta1 - h;
    return p;
}

// The field of the source at offset t, real and imaginary parts, times the
// receiving mode's current shape there.
inline void Integrando(const Par& p, long double t, long double* re, long double* im)
{
    const long double hz = p.h + t;
    const long double r0 = std::sqrt(p.d2 + hz * hz);
    const long double r1 = std::sqrt(p.d2 + (hz - p.delta1) * (hz - p.delta1));
    const long double r2 = std::sqrt(p.d2 + (hz + p.delta1) * (hz + p.delta1));
    long double s0, c0, s1, c1, s2, c2;
    senocoseno(p.k * r0, &s0, &c0);
    senocoseno(p.k * r1, &s1, &c1);
    senocoseno(p.k * r2, &s2, &c2);
    const long double forma = seno(p.k * (p.delta2 - std::fabs(t)));
    *re = forma * (c1 / r1 + c2 / r2 - p.dos_c1 * c0 / r0);
    *im = forma * (-s1 / r1 - s2 / r2 + p.dos_c1 * s0 / r0);
}

} // namespace

long double DistanciaPrecisa(const modo& dipolo1, const modo& dipolo2)
{
    // The mean of the squares of the two radii: for one radius a, a * a
    // doubled and halved, both exact, and the square root of a rounded
    // square gives its root back: on one wire, the radius.
    const long double cuadrado_radio = (dipolo1.radio * dipolo1.radio + dipolo2.radio * dipolo2.radio) / 2;
    const long double dx = dipolo1.posicion.x - dipolo2.posicion.x;
    const long double dy = dipolo1.posicion.y - dipolo2.posicion.y;
    return std::sqrt(dx * dx + dy * dy + cuadrado_radio);
}

complejo ImpedanciaPrecisa(const Calculo& an, long double d, long double h, long double delta1, long double delta2)
{
    const Par p = Preparar(an, d, h, delta1, delta2);
    if (!Medibles(p)) {
        const long double nan = std::numeric_limits<long double>::quiet_NaN();
        return {nan, nan};
    }
    long double sre = 0, sim = 0;
    RecorrerPartes(p, [&](long double x, long double y) {
        const Regla& regla = ReglaParte(p, x, y);
        const long double centro = (x + y) / 2, mitad = (y - x) / 2;
        long double ar = 0, ai = 0;
        for (int i = 0; i < regla.mitad; ++i) {
            long double re1, im1, re2, im2;
            Integrando(p, centro - mitad * regla.nodo[i], &re1, &im1);
            Integrando(p, centro + mitad * regla.nodo[i], &re2, &im2);
            ar += regla.peso[i] * (re1 + re2);
            ai += regla.peso[i] * (im1 + im2);
        }
        sre += mitad * ar;
        sim += mitad * ai;
    });
    const long double inter = 30 / (seno(p.k * delta1) * seno(p.k * delta2));
    complejo z;
    z.r = -inter * sim;
    z.i = inter * sre;
    return z;
}

long PuntosPrecisos(const Calculo& an, long double d, long double h, long double delta1, long double delta2)
{
    const Par p = Preparar(an, d, h, delta1, delta2);
    long puntos = 0;
    RecorrerPartes(p, [&](long double x, long double y) { puntos += 2 * ReglaParte(p, x, y).mitad; });
    return puntos;
}
