#include "pattern/frontal.h"

#include "model/declara.h"
#include "pattern/estado.h"
#include "pattern/marco_suelo.h"
#include "solver/recientes.h"
#include "pattern/textos.h"
#include "solver/vastreno.h"

#include <cmath>
#include <vector>

namespace {

// Cosine of the angle between two directions: sin ta sin tb cos(pa - pb) +
// cos ta cos tb, the circular functions remembered (the cut's directions
// come back at every point of a sweep).
long double Coseno(const Direccion3& a, const Direccion3& b)
{
    const SenoCosenoBiblioteca ta = SenoCosenoRecordado(a.theta), tb = SenoCosenoRecordado(b.theta);
    return ta.seno * tb.seno * SenoCosenoRecordado(a.phi - b.phi).coseno + ta.coseno * tb.coseno;
}

std::optional<long double> Cociente(long double a, long double b)
{
    if (a > 0 && b > 0 && std::isfinite(a) && std::isfinite(b)) {
        const long double r = 10 * std::log10(a / b);
        if (std::isfinite(r))
            return r;
    }
    return std::nullopt;
}

// Width of the bracket at which the refinement of the rear's largest gain
// stops, radians.
constexpr long double EXACTITUD_TRASERA = 1e-6L;

// The largest gain of the rear along the swept angle between a and b (a <
// b), by golden section from the sample between them whose gain is g0;
// points outside the rear count as no gain.
long double RefinarTrasera(const Analisis& an, const Direccion3& m, long double a, long double b, long double g0)
{
    auto g = [&an, &m](long double x) {
        const Direccion3 d = DireccionCorte(an, x);
        return Coseno(m, d) < 0 ? GananciaMarco(an, d.theta, d.phi) : 0.0L;
    };
    const long double r = (std::sqrt(5.0L) - 1) / 2;
    long double x1 = b - r * (b - a), x2 = a + r * (b - a);
    long double g1 = g(x1), g2 = g(x2);
    long double mejor = std::fmax(g0, std::fmax(g1, g2));
    while (b - a > EXACTITUD_TRASERA) {
        if (g1 < g2) {
            a = x1;
            x1 = x2;
            g1 = g2;
            x2 = a + r * (b - a);
            g2 = g(x2);
            mejor = std::fmax(mejor, g2);
        } else {
            b = x2;
            x2 = x1;
            g2 = g1;
            x1 = b - r * (b - a);
            g1 = g(x1);
            mejor = std::fmax(mejor, g1);
        }
    }
    return mejor;
}

// The swept angles of the cut exactly 90 degrees from the maximum, where the
// rear begins: a quarter turn either side in a phi cut (a great circle);
// in a theta cut at theta0, phi - XMAXIMO = +-acos(-cot^2 theta0), none when
// the whole cone lies within 90 degrees of the maximum.
std::vector<long double> BordesTrasera(const Analisis& an)
{
    if (!an.CORTETHETA)
        return {an.XMAXIMO - PI / 2, an.XMAXIMO + PI / 2};
    const long double t = GradosARadianes(an.TH90);
    const long double s = std::sin(t), c = std::cos(t);
    if (!(s != 0))
        return {};
    const long double x = -(c * c) / (s * s);
    if (!(x >= -1))
        return {};
    const long double d = std::acos(x);
    return {an.XMAXIMO - d, an.XMAXIMO + d};
}

} // namespace

Direccion3 DireccionCorte(const Analisis& an, long double x)
{
    if (an.CORTETHETA)
        return {GradosARadianes(an.TH90), x};
    return {x, GradosARadianes(an.PHI)};
}

Frontales CalcularFrontales(const Analisis& an)
{
    Frontales f;
    const long double gmax = an.DIRECTIVIDAD;
    const Direccion3 m = DireccionCorte(an, an.XMAXIMO);
    // Over a ground the opposite direction lies below it: the back is then
    // the opposite azimuth at the maximum's elevation.
    const long double atras =
        HaySuelo(an.suelo) ? GananciaMarco(an, m.theta, m.phi + PI) : GananciaMarco(an, PI - m.theta, m.phi + PI);
    f.fb_db = Cociente(gmax, atras);

    // The largest sample of the rear, with its neighbours in the cut (read
    // through a record of its own, which shares the chain).
    long double previo = 0, mejor_nivel = 0;
    long double x_mejor = 0, izquierda = 0, derecha = 0;
    bool hay = false, tras_mejor = false, primero = true;
    ClaseLista corte = an.listaF;
    corte.PrimeraCaja();
    for (tagCaja c = corte.MiraCaja(); c.cox != FINLISTA && c.coy != FINLISTA; c = corte.MiraCaja()) {
        if (tras_mejor) {
            derecha = c.cox;
            tras_mejor = false;
        }
        if (Coseno(m, DireccionCorte(an, c.cox)) < 0 && (!hay || c.coy > mejor_nivel)) {
            hay = true;
            mejor_nivel = c.coy;
            x_mejor = c.cox;
            izquierda = primero ? c.cox : previo;
            derecha = c.cox;
            tras_mejor = true;
        }
        previo = c.cox;
        primero = false;
    }
    long double trasera = atras;
    for (long double x : BordesTrasera(an)) {
        const Direccion3 d = DireccionCorte(an, x);
        trasera = std::fmax(trasera, GananciaMarco(an, d.theta, d.phi));
    }
    if (hay) {
        const Direccion3 d = DireccionCorte(an, x_mejor);
        const long double g0 = GananciaMarco(an, d.theta, d.phi);
        const long double g = izquierda < derecha ? RefinarTrasera(an, m, izquierda, derecha, g0) : g0;
        trasera = std::fmax(trasera, g);
    }
    f.fr_db = Cociente(gmax, trasera);
    return f;
}

namespace {

std::string TextoRelacion(const char* nombre, bool al_dia, const std::optional<long double>& x)
{
    std::string t = std::string(nombre) + " = ";
    if (!al_dia)
        return t + "?";
    if (!x)
        return t + "---";
    // Two decimals; a ratio that rounds to zero without its sign (the rear
    // of a lone dipole, as high as its front, comes within the climb of the
    // maximum: some 1e-9 dB either way).
    std::string v = TextoResultado("%.2Lf", *x);
    if (v == "-0.00")
        v = "0.00";
    return t + v + " dB";
}

} // namespace

std::string TextoFB(const Analisis& an, bool al_dia) { return TextoRelacion("F/B", al_dia, an.FRONTALES.fb_db); }
std::string TextoFR(const Analisis& an, bool al_dia) { return TextoRelacion("F/R", al_dia, an.FRONTALES.fr_db); }
std::string TextoFrontales(const Analisis& an, bool al_dia)
{
    return TextoFB(an, al_dia) + "   " + TextoFR(an, al_dia);
}
