#include "graphics/barrido_grafica.h"

#include "pattern/textos.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace {

constexpr int MARGEN_IZQ = 72;
constexpr int MARGEN_DER = 16;
constexpr int LINEA_CURSOR = 20; // the cursor's text above the plots
constexpr int TITULO = 18;       // each plot's title above it
constexpr int ESCALA_X = 18;     // the frequency labels under each plot
constexpr int ROTULO_X = 18;     // "Frecuencia (MHz)" under the last one

const COLORREF ROJO = RGB(200, 0, 0);
const COLORREF AZUL = RGB(0, 0, 200);
const COLORREF VERDE = RGB(0, 140, 0);
const COLORREF GRIS = RGB(190, 190, 190);

using Valor = std::optional<long double>;

struct Curva {
    const char* nombre;
    COLORREF color;
    std::vector<Valor> y; // one per point, none where there is nothing to draw
};

const PuertoBarrido* Puerto(const PuntoBarrido& p, int numero)
{
    for (const PuertoBarrido& s : p.puertos)
        if (s.numero == numero)
            return &s;
    return nullptr;
}

std::string Numero(long double v) { return TextoFormato("%.4Lg", v); }

struct Escala {
    long double a, b; // frequency range
    int izq, der;
    int X(long double f) const
    {
        return static_cast<int>(std::lround(izq + (f - a) / (b - a) * (der - izq)));
    }
};

Escala EscalaFrecuencia(const ResultadoBarrido& r, const MarcoBarrido& m)
{
    long double a = r.ajustes.f1_mhz, b = r.ajustes.f2_mhz;
    if (!(b > a)) {
        a -= 1;
        b += 1;
    }
    return {a, b, m.izq, m.der};
}

void Linea(Superficie& dc, int ax, int ay, int bx, int by, COLORREF color, int estilo = PS_SOLID, int ancho = 0)
{
    const Pluma p = CreatePen(estilo, ancho, color);
    const Pluma antes = dc.SelectObject(p);
    dc.MoveTo(static_cast<std::int16_t>(ax), static_cast<std::int16_t>(ay));
    dc.LineTo(static_cast<std::int16_t>(bx), static_cast<std::int16_t>(by));
    dc.SelectObject(antes);
    DeleteObject(p);
}

void Texto(Superficie& dc, int x, int y, unsigned alineacion, const std::string& t, COLORREF color = RGB(0, 0, 0))
{
    dc.SetTextAlign(alineacion);
    dc.SetTextColor(color);
    dc.TextOut(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), t);
}

// One plot: frame, grid, scales, curves and legend.  `logaritmica`: the
// values are SWRs drawn on log10, from 1.
void Grafica(Superficie& dc, const ResultadoBarrido& r, const Escala& ex, int arriba, int abajo, const char* titulo,
             const std::vector<Curva>& curvas, bool logaritmica)
{
    auto eje = [&](long double v) { return logaritmica ? std::log10(v) : v; };
    long double lo = 0, hi = 0;
    bool hay = false;
    for (const Curva& c : curvas)
        for (const Valor& v : c.y)
            if (v) {
                const long double e = eje(*v);
                lo = hay ? std::min(lo, e) : e;
                hi = hay ? std::max(hi, e) : e;
                hay = true;
            }
    if (logaritmica) {
        lo = 0;
        hi = std::max(hay ? hi : 0.0L, std::log10(3.0L));
        hi = std::ceil(hi * 2 - 1e-9L) / 2;
    } else if (!hay) {
        lo = -1;
        hi = 1;
    } else if (hi - lo < 1e-9L * std::max(1.0L, std::fabs(hi))) {
        lo -= 1;
        hi += 1;
    }
    // Round divisions: a step of 1, 2 or 5 times a power of ten.
    long double paso = 0;
    if (!logaritmica) {
        const long double bruto = (hi - lo) / 5;
        const long double potencia = std::pow(10.0L, std::floor(std::log10(bruto)));
        paso = potencia * (bruto <= potencia ? 1 : bruto <= 2 * potencia ? 2 : bruto <= 5 * potencia ? 5 : 10);
        lo = std::floor(lo / paso + 1e-9L) * paso;
        hi = std::ceil(hi / paso - 1e-9L) * paso;
    }
    auto Y = [&](long double e) {
        return static_cast<int>(std::lround(abajo - (e - lo) / (hi - lo) * (abajo - arriba)));
    };

    Texto(dc, ex.izq, arriba - TITULO + 1, TA_LEFT | TA_TOP, titulo);
    // Grid and scales.
    constexpr int DIVISIONES = 5;
    for (int i = 0; i <= DIVISIONES; ++i) {
        const int x = ex.izq + (ex.der - ex.izq) * i / DIVISIONES;
        Linea(dc, x, arriba, x, abajo, GRIS, PS_DOT);
        Texto(dc, x, abajo + 2, TA_CENTER | TA_TOP, Numero(ex.a + (ex.b - ex.a) * i / DIVISIONES));
    }
    if (logaritmica) {
        for (long double decada = 1; std::log10(decada) < hi + 1e-9L; decada *= 10)
            for (long double m : {1.0L, 2.0L, 5.0L}) {
                const long double v = decada * m;
                if (std::log10(v) > hi + 1e-9L)
                    break;
                const int y = Y(std::log10(v));
                Linea(dc, ex.izq, y, ex.der, y, GRIS, PS_DOT);
                Texto(dc, ex.izq - 4, y, TA_RIGHT | TA_BOTTOM, Numero(v));
            }
        // The usual limit of a good match.
        const int y2 = Y(std::log10(2.0L));
        Linea(dc, ex.izq, y2, ex.der, y2, VERDE, PS_SOLID, 1);
    } else {
        const long pasos = std::lround((hi - lo) / paso);
        for (long i = 0; i <= pasos; ++i) {
            const long double v = lo + paso * i;
            const int y = Y(v);
            Linea(dc, ex.izq, y, ex.der, y, GRIS, PS_DOT);
            Texto(dc, ex.izq - 4, y, TA_RIGHT | TA_BOTTOM, Numero(std::fabs(v) < 1e-9L * paso ? 0 : v));
        }
    }
    const Pincel hueco = PincelNulo();
    const Pincel antes = dc.SelectObject(hueco);
    dc.Rectangle(static_cast<std::int16_t>(ex.izq), static_cast<std::int16_t>(arriba),
                 static_cast<std::int16_t>(ex.der + 1), static_cast<std::int16_t>(abajo + 1));
    dc.SelectObject(antes);

    // Curves, broken where a point has no value; a lone value is a dot.
    for (auto c = curvas.rbegin(); c != curvas.rend(); ++c) {
        const Pluma p = CreatePen(PS_SOLID, 2, c->color);
        const Pluma previa = dc.SelectObject(p);
        bool abierta = false;
        for (std::size_t j = 0; j < c->y.size(); ++j) {
            if (!c->y[j]) {
                abierta = false;
                continue;
            }
            const long double e = std::clamp(eje(*c->y[j]), lo, hi);
            const auto x = static_cast<std::int16_t>(ex.X(r.puntos[j].frecuencia_mhz));
            const auto y = static_cast<std::int16_t>(Y(e));
            if (!abierta) {
                dc.MoveTo(x, y);
                dc.LineTo(static_cast<std::int16_t>(x + 1), y);
                dc.MoveTo(x, y);
            } else {
                dc.LineTo(x, y);
            }
            abierta = true;
        }
        dc.SelectObject(previa);
        DeleteObject(p);
    }
    // Legend, from the right, over the curves.
    int leyenda = ex.der - 8;
    for (auto c = curvas.rbegin(); c != curvas.rend(); ++c) {
        dc.SetTextAlign(TA_RIGHT | TA_TOP);
        const RECT fondo = dc.CajaDeTexto(static_cast<std::int16_t>(leyenda), static_cast<std::int16_t>(arriba + 4),
                                          c->nombre);
        dc.FillRect(RECT{static_cast<std::int16_t>(fondo.left - 30), static_cast<std::int16_t>(fondo.top - 2),
                         static_cast<std::int16_t>(fondo.right + 3), static_cast<std::int16_t>(fondo.bottom + 2)},
                    PincelBlanco());
        Texto(dc, leyenda, arriba + 4, TA_RIGHT | TA_TOP, c->nombre, c->color);
        const RECT caja = dc.CajaDeTexto(static_cast<std::int16_t>(leyenda), static_cast<std::int16_t>(arriba + 4),
                                         c->nombre);
        const int medio = (caja.top + caja.bottom) / 2;
        Linea(dc, caja.left - 24, medio, caja.left - 4, medio, c->color, PS_SOLID, 2);
        leyenda = caja.left - 36;
    }
}

} // namespace

MarcoBarrido MarcoDeBarrido(int ancho, int alto)
{
    MarcoBarrido m{};
    m.izq = MARGEN_IZQ;
    m.der = std::max(MARGEN_IZQ + 10, ancho - MARGEN_DER);
    const int libre = alto - LINEA_CURSOR - ROTULO_X - 3 * (TITULO + ESCALA_X);
    const int h = std::max(10, libre / 3);
    int y = LINEA_CURSOR;
    for (int i = 0; i < 3; ++i) {
        m.arriba[i] = y + TITULO;
        m.abajo[i] = m.arriba[i] + h;
        y = m.abajo[i] + ESCALA_X;
    }
    return m;
}

int PuertoMostrado(const ResultadoBarrido& r)
{
    for (const PuntoBarrido& p : r.puntos)
        if (!p.fallido && !p.puertos.empty())
            return p.puertos.front().numero;
    return 0;
}

void DibujaBarrido(Superficie& dc, int ancho, int alto, const ResultadoBarrido& r, long cursor)
{
    const MarcoBarrido m = MarcoDeBarrido(ancho, alto);
    const Escala ex = EscalaFrecuencia(r, m);
    dc.SetBkMode(TRANSPARENT);
    const int puerto = PuertoMostrado(r);

    Curva R{"R", ROJO, {}}, X{"X", AZUL, {}}, swr{"ROE", ROJO, {}};
    Curva gmax{"G max.", ROJO, {}}, gfija{"G fija", AZUL, {}}, fb{"F/B", VERDE, {}};
    for (const PuntoBarrido& p : r.puntos) {
        const PuertoBarrido* s = p.fallido ? nullptr : Puerto(p, puerto);
        const bool z = s && s->con_impedancia;
        R.y.push_back(z ? Valor(s->z.r) : Valor());
        X.y.push_back(z ? Valor(s->z.i) : Valor());
        Valor v;
        if (s && s->estado == EstadoSwr::Numero)
            v = s->swr;
        else if (s && (s->estado == EstadoSwr::MayorQueLimite || s->estado == EstadoSwr::ImpedanciaNula))
            v = SWR_LIMITE;
        swr.y.push_back(v);
        gmax.y.push_back(p.fallido ? Valor() : p.ganancia_max_dbi);
        gfija.y.push_back(p.fallido ? Valor() : p.ganancia_fija_dbi);
        fb.y.push_back(p.fallido ? Valor() : p.fb_db);
    }
    const std::string elemento = puerto ? TextoFormato(" del elemento %d", puerto) : std::string();
    Grafica(dc, r, ex, m.arriba[0], m.abajo[0], ("Impedancia (ohmios)" + elemento).c_str(), {R, X}, false);
    Grafica(dc, r, ex, m.arriba[1], m.abajo[1], TextoFormato("ROE (Z0 = %.4Lg ohmios)", r.ajustes.z0).c_str(),
            {swr}, true);
    Grafica(dc, r, ex, m.arriba[2], m.abajo[2], "Ganancia (dBi) y F/B (dB)", {gmax, gfija, fb}, false);
    Texto(dc, (m.izq + m.der) / 2, m.abajo[2] + ESCALA_X, TA_CENTER | TA_TOP, "Frecuencia (MHz)");

    if (cursor >= 0 && cursor < static_cast<long>(r.puntos.size())) {
        const int x = ex.X(r.puntos[static_cast<std::size_t>(cursor)].frecuencia_mhz);
        for (int i = 0; i < 3; ++i)
            Linea(dc, x, m.arriba[i], x, m.abajo[i] + 1, RGB(0, 0, 0), PS_DOT);
        Texto(dc, m.izq, 2, TA_LEFT | TA_TOP, TextoPunto(r, cursor));
    } else if (r.cancelado) {
        Texto(dc, m.izq, 2, TA_LEFT | TA_TOP, "Barrido cancelado: se muestran los puntos calculados.");
    }
}

long PuntoCercano(const ResultadoBarrido& r, int ancho, int alto, int x)
{
    const Escala ex = EscalaFrecuencia(r, MarcoDeBarrido(ancho, alto));
    long mejor = -1;
    int distancia = 0;
    for (std::size_t j = 0; j < r.puntos.size(); ++j) {
        const int d = std::abs(ex.X(r.puntos[j].frecuencia_mhz) - x);
        if (mejor < 0 || d < distancia) {
            mejor = static_cast<long>(j);
            distancia = d;
        }
    }
    return mejor;
}

std::string TextoPunto(const ResultadoBarrido& r, long j)
{
    const PuntoBarrido& p = r.puntos[static_cast<std::size_t>(j)];
    std::string t = TextoFormato("%.6Lg MHz", p.frecuencia_mhz);
    if (p.fallido)
        return t + ": " + p.error;
    const PuertoBarrido* s = Puerto(p, PuertoMostrado(r));
    if (s && s->con_impedancia)
        t += "  Z = " + TextoComplejoResultado(s->z, "%.2Lf + j%.2Lf", "%.2Lf - j%.2Lf");
    if (s) {
        if (s->estado == EstadoSwr::Numero)
            t += TextoFormato("  ROE = %.3Lf", s->swr);
        else if (s->estado == EstadoSwr::MayorQueLimite)
            t += "  ROE > 1e6";
        else if (s->estado == EstadoSwr::ImpedanciaNula)
            t += "  Z = 0";
    }
    auto db = [&t](const char* nombre, const Valor& v) {
        t += std::string("  ") + nombre + " = " + (v ? TextoFormato("%.2Lf", *v) : std::string("---"));
    };
    db("G max.", p.ganancia_max_dbi);
    db("G fija", p.ganancia_fija_dbi);
    db("F/B", p.fb_db);
    db("F/R", p.fr_db);
    return t;
}
