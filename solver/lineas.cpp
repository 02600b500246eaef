#include "solver/lineas.h"

#include "model/declara.h"
#include "model/lineas.h"
#include "platform/mensajes.h"
#include "solver/adaptar.h"
#include "solver/alimentacion.h"
#include "solver/calculo.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace {

using Complejo = RedLineas::Complejo;

// Below this |sin(kl)| a line is taken for a whole number of half
// wavelengths: its admittances are not defined.
constexpr long double SENO_MINIMO = 1e-9L;
// A pivot of Y_uu below this share of the largest row sum of Y: singular.
constexpr long double PIVOTE_MINIMO = 1e-13L;

const char* const TITULO = "Error en los datos:";

Complejo C(const complejo& c) { return {c.r, c.i}; }
complejo A(const Complejo& c) { return {c.real(), c.imag()}; }

long double Distancia(const punto& p, const punto& q)
{
    const long double x = p.x - q.x, y = p.y - q.y, z = p.z - q.z;
    return std::sqrt(x * x + y * y + z * z);
}

enum class FalloRed { ninguno, no_admitida, media_onda, singular };

// The network of the lines on the mode layout of matriz_v (laid out for the
// list); `linea` gets the number (from 1) of a line that is not acceptable
// (ErrorLinea) or of a whole number of half wavelengths.
FalloRed Formar(const Calculo& an, RedLineas* red, long* linea)
{
    *red = RedLineas{};
    if (an.lineas.empty())
        return FalloRed::ninguno;
    // The ports, ascending by mode.
    std::vector<long> modos_de, modos_a;
    for (const LineaTransmision& l : an.lineas) {
        const elemento* de = ElementoNumero(an, l.de);
        const elemento* a = ElementoNumero(an, l.a);
        const long numero = static_cast<long>(modos_de.size()) + 1;
        if (!ErrorLinea(l, numero, de, a).empty()) {
            *linea = numero;
            return FalloRed::no_admitida;
        }
        modos_de.push_back(ModoAlimentacion(an, de));
        modos_a.push_back(ModoAlimentacion(an, a));
        if (modos_de.back() >= an.maximo_dipolos || modos_a.back() >= an.maximo_dipolos) {
            *linea = numero;
            return FalloRed::no_admitida;
        }
        red->puertos.push_back(modos_de.back());
        red->puertos.push_back(modos_a.back());
    }
    std::sort(red->puertos.begin(), red->puertos.end());
    red->puertos.erase(std::unique(red->puertos.begin(), red->puertos.end()), red->puertos.end());
    const long p = static_cast<long>(red->puertos.size());
    auto indice = [&](long modo) {
        return static_cast<long>(std::lower_bound(red->puertos.begin(), red->puertos.end(), modo) -
                                 red->puertos.begin());
    };
    red->fuente.assign(static_cast<std::size_t>(p), 0);
    for (long q = 0; q < p; ++q)
        red->fuente[static_cast<std::size_t>(q)] = EsNoNulo(an.matriz_v[red->puertos[static_cast<std::size_t>(q)]].valor);
    red->y.assign(static_cast<std::size_t>(p * p), Complejo{});
    auto Y = [&](long i, long j) -> Complejo& { return red->y[static_cast<std::size_t>(i * p + j)]; };
    for (std::size_t q = 0; q < an.lineas.size(); ++q) {
        const LineaTransmision& l = an.lineas[q];
        const long double largo =
            l.longitud > 0 ? l.longitud
                           : Distancia(an.matriz_v[modos_de[q]].posicion, an.matriz_v[modos_a[q]].posicion);
        const long double s = std::sin(an.k * largo), c = std::cos(an.k * largo);
        if (!(std::fabs(s) >= SENO_MINIMO)) {
            *linea = static_cast<long>(q) + 1;
            return FalloRed::media_onda;
        }
        RedLineas::Tramo t;
        t.de = indice(modos_de[q]);
        t.a = indice(modos_a[q]);
        t.propio = Complejo(0, -c / (l.z0 * s));
        t.mutuo = Complejo(0, (l.cruzada ? -1 : 1) / (l.z0 * s));
        t.y_de = C(l.y_de);
        t.y_a = C(l.y_a);
        Y(t.de, t.de) += t.propio + t.y_de;
        Y(t.a, t.a) += t.propio + t.y_a;
        Y(t.de, t.a) += t.mutuo;
        Y(t.a, t.de) += t.mutuo;
        red->tramos.push_back(t);
    }
    for (long q = 0; q < p; ++q)
        if (!red->fuente[static_cast<std::size_t>(q)])
            red->libres.push_back(q);
    const long u = static_cast<long>(red->libres.size());
    if (u == 0)
        return FalloRed::ninguno;
    // Zn = Y_uu^-1 by Gauss-Jordan with partial pivoting.
    // The scale of the pivots: the largest row sum of the whole of Y, so
    // that a port the lines leave open (a quarter-wave line from a source)
    // is found singular however small its own terms.
    long double norma = 0;
    for (long i = 0; i < p; ++i) {
        long double fila = 0;
        for (long j = 0; j < p; ++j)
            fila += std::abs(Y(i, j));
        norma = std::max(norma, fila);
    }
    std::vector<Complejo> m(static_cast<std::size_t>(u * u)), inv(static_cast<std::size_t>(u * u));
    for (long i = 0; i < u; ++i) {
        for (long j = 0; j < u; ++j)
            m[static_cast<std::size_t>(i * u + j)] =
                Y(red->libres[static_cast<std::size_t>(i)], red->libres[static_cast<std::size_t>(j)]);
        inv[static_cast<std::size_t>(i * u + i)] = 1;
    }
    auto M = [&](long i, long j) -> Complejo& { return m[static_cast<std::size_t>(i * u + j)]; };
    auto I = [&](long i, long j) -> Complejo& { return inv[static_cast<std::size_t>(i * u + j)]; };
    for (long c = 0; c < u; ++c) {
        long piv = c;
        for (long i = c + 1; i < u; ++i)
            if (std::abs(M(i, c)) > std::abs(M(piv, c)))
                piv = i;
        if (!(std::abs(M(piv, c)) > PIVOTE_MINIMO * norma))
            return FalloRed::singular;
        if (piv != c)
            for (long j = 0; j < u; ++j) {
                std::swap(M(c, j), M(piv, j));
                std::swap(I(c, j), I(piv, j));
            }
        const Complejo d = M(c, c);
        for (long j = 0; j < u; ++j) {
            M(c, j) /= d;
            I(c, j) /= d;
        }
        for (long i = 0; i < u; ++i)
            if (i != c && M(i, c) != Complejo{}) {
                const Complejo f = M(i, c);
                for (long j = 0; j < u; ++j) {
                    M(i, j) -= f * M(c, j);
                    I(i, j) -= f * I(c, j);
                }
            }
    }
    // Y is symmetric, and so is its inverse: kept so to the bit.
    red->zn.assign(static_cast<std::size_t>(u * u), Complejo{});
    for (long i = 0; i < u; ++i)
        for (long j = i; j < u; ++j) {
            const Complejo z = i == j ? I(i, i) : (I(i, j) + I(j, i)) / 2.0L;
            if (!std::isfinite(z.real()) || !std::isfinite(z.imag()))
                return FalloRed::singular;
            red->zn[static_cast<std::size_t>(i * u + j)] = z;
            red->zn[static_cast<std::size_t>(j * u + i)] = z;
        }
    // The equivalent sources -(Zn Y_us V_s).
    std::vector<Complejo> corriente(static_cast<std::size_t>(u)); // Y_us V_s
    for (long i = 0; i < u; ++i)
        for (long q = 0; q < p; ++q)
            if (red->fuente[static_cast<std::size_t>(q)])
                corriente[static_cast<std::size_t>(i)] +=
                    Y(red->libres[static_cast<std::size_t>(i)], q) *
                    C(an.matriz_v[red->puertos[static_cast<std::size_t>(q)]].valor);
    red->equivalente.assign(static_cast<std::size_t>(u), Complejo{});
    for (long i = 0; i < u; ++i) {
        Complejo s{};
        for (long j = 0; j < u; ++j)
            s += red->zn[static_cast<std::size_t>(i * u + j)] * corriente[static_cast<std::size_t>(j)];
        red->equivalente[static_cast<std::size_t>(i)] = -s;
    }
    return FalloRed::ninguno;
}

// The gap voltages of all the ports after a solve: the sources' own, and
// V_u = -Zn I_u + the equivalent source at the U ports.
std::vector<Complejo> TensionesPuertos(const Calculo& an)
{
    const RedLineas& red = an.red_lineas;
    const long p = static_cast<long>(red.puertos.size()), u = static_cast<long>(red.libres.size());
    std::vector<Complejo> v(static_cast<std::size_t>(p));
    for (long q = 0; q < p; ++q)
        if (red.fuente[static_cast<std::size_t>(q)])
            v[static_cast<std::size_t>(q)] = C(an.matriz_v[red.puertos[static_cast<std::size_t>(q)]].valor);
    for (long i = 0; i < u; ++i) {
        Complejo s = red.equivalente[static_cast<std::size_t>(i)];
        for (long j = 0; j < u; ++j)
            s -= red.zn[static_cast<std::size_t>(i * u + j)] *
                 C(an.matriz_i[red.puertos[static_cast<std::size_t>(red.libres[static_cast<std::size_t>(j)])]]);
        v[static_cast<std::size_t>(red.libres[static_cast<std::size_t>(i)])] = s;
    }
    return v;
}

// Index in the ports of mode i, -1 when it is none.
long Puerto(const RedLineas& red, long i)
{
    const auto q = std::lower_bound(red.puertos.begin(), red.puertos.end(), i);
    return q != red.puertos.end() && *q == i ? static_cast<long>(q - red.puertos.begin()) : -1;
}

} // namespace

bool HayLineas(const Antena& an) { return !an.lineas.empty(); }

bool LineasConPerdidas(const Antena& an)
{
    for (const LineaTransmision& l : an.lineas)
        if (l.y_de.r > 0 || l.y_a.r > 0)
            return true;
    return false;
}

int VerificarLineas(const Antena& an)
{
    if (an.lineas.empty())
        return 1;
    if (an.ALIMCORR) {
        MessageBox("Las líneas de transmisión solo se analizan en una antena alimentada por tensión: quite las "
                   "líneas o alimente la antena por tensión.",
                   TITULO);
        return 0;
    }
    for (std::size_t q = 0; q < an.lineas.size(); ++q) {
        const LineaTransmision& l = an.lineas[q];
        const std::string error =
            ErrorLinea(l, static_cast<long>(q) + 1, ElementoNumero(an, l.de), ElementoNumero(an, l.a));
        if (!error.empty()) {
            MessageBox(error.c_str(), TITULO);
            return 0;
        }
    }
    return 1;
}

int PrepararLineas(Calculo& an)
{
    long linea = 0;
    switch (Formar(an, &an.red_lineas, &linea)) {
    case FalloRed::ninguno: return 1;
    case FalloRed::no_admitida: {
        const LineaTransmision& l = an.lineas[static_cast<std::size_t>(linea - 1)];
        std::string texto = ErrorLinea(l, linea, ElementoNumero(an, l.de), ElementoNumero(an, l.a));
        if (texto.empty())
            texto = "La línea " + std::to_string(linea) + " no llega a los modos de la antena analizada.";
        MessageBox(texto.c_str(), TITULO);
        break;
    }
    case FalloRed::media_onda: {
        char texto[400];
        std::snprintf(texto, sizeof texto,
                      "La línea %ld mide un número entero de medias longitudes de onda a esta frecuencia: sus "
                      "extremos no tienen admitancias definidas. Cambie su longitud o la frecuencia.",
                      linea);
        MessageBox(texto, TITULO);
        break;
    }
    case FalloRed::singular:
        MessageBox("La red de líneas no tiene solución a esta frecuencia: vista desde los elementos sin fuente su "
                   "admitancia es singular (como la de una línea de un cuarto de onda entre un elemento alimentado "
                   "y uno sin fuente, sin admitancias en los extremos). Cambie la longitud de alguna línea o la "
                   "frecuencia.",
                   TITULO);
        break;
    }
    an.red_lineas = RedLineas{};
    return 0;
}

void AnadirLineas(Calculo& an)
{
    if (an.lineas.empty() || an.ALIMCORR) {
        if (!an.red_lineas.puertos.empty())
            an.red_lineas = RedLineas{};
        return;
    }
    long linea = 0;
    if (Formar(an, &an.red_lineas, &linea) != FalloRed::ninguno) {
        an.red_lineas = RedLineas{};
        return;
    }
    const RedLineas& red = an.red_lineas;
    const long u = static_cast<long>(red.libres.size());
    for (long i = 0; i < u; ++i)
        for (long j = 0; j < u; ++j) {
            const long fi = red.puertos[static_cast<std::size_t>(red.libres[static_cast<std::size_t>(i)])];
            const long fj = red.puertos[static_cast<std::size_t>(red.libres[static_cast<std::size_t>(j)])];
            const Complejo& z = red.zn[static_cast<std::size_t>(i * u + j)];
            complejo& t = an.matriz_z[Ind(an, fi, fj)];
            t.r += z.real();
            t.i += z.imag();
        }
}

complejo ExcitacionModo(const Calculo& an, long i)
{
    const complejo v = an.matriz_v[i].valor;
    const RedLineas& red = an.red_lineas;
    if (red.libres.empty())
        return v;
    const long q = Puerto(red, i);
    if (q < 0 || red.fuente[static_cast<std::size_t>(q)])
        return v;
    const long u = static_cast<long>(std::lower_bound(red.libres.begin(), red.libres.end(), q) - red.libres.begin());
    const Complejo& e = red.equivalente[static_cast<std::size_t>(u)];
    return {v.r + e.real(), v.i + e.imag()};
}

complejo CorrienteFuente(const Calculo& an, long i)
{
    const complejo antena = an.matriz_i[i];
    const RedLineas& red = an.red_lineas;
    if (red.puertos.empty())
        return antena;
    const long q = Puerto(red, i);
    if (q < 0)
        return antena;
    const std::vector<Complejo> v = TensionesPuertos(an);
    const long p = static_cast<long>(red.puertos.size());
    Complejo s = C(antena);
    for (long j = 0; j < p; ++j)
        s += red.y[static_cast<std::size_t>(q * p + j)] * v[static_cast<std::size_t>(j)];
    return A(s);
}

bool CalcularExtremosLineas(const Calculo& an, std::vector<ExtremosLinea>* r)
{
    const RedLineas& red = an.red_lineas;
    if (an.lineas.empty() || red.tramos.size() != an.lineas.size() || !SolucionActual(an).Cubre(0, an.maximo_dipolos))
        return false;
    const std::vector<Complejo> v = TensionesPuertos(an);
    r->clear();
    for (const RedLineas::Tramo& t : red.tramos) {
        const Complejo v1 = v[static_cast<std::size_t>(t.de)], v2 = v[static_cast<std::size_t>(t.a)];
        ExtremosLinea x;
        x.tension_de = A(v1);
        x.tension_a = A(v2);
        x.corriente_de = A((t.propio + t.y_de) * v1 + t.mutuo * v2);
        x.corriente_a = A(t.mutuo * v1 + (t.propio + t.y_a) * v2);
        r->push_back(x);
    }
    return true;
}

long double PotenciaLineas(const Calculo& an)
{
    std::vector<ExtremosLinea> x;
    if (!LineasConPerdidas(an) || !CalcularExtremosLineas(an, &x))
        return 0;
    long double p = 0;
    for (std::size_t q = 0; q < x.size(); ++q) {
        const LineaTransmision& l = an.lineas[q];
        p += l.y_de.r * std::norm(C(x[q].tension_de)) / 2 + l.y_a.r * std::norm(C(x[q].tension_a)) / 2;
    }
    return p;
}
