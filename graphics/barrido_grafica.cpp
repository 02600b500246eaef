#include "graphics/barrido_grafica.h"

#include "graphics/trazos_pixeles.h"

#include "model/declara.h"
#include "pattern/banda.h"
#include "pattern/barrido_archivos.h"
#include "pattern/textos.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace {

constexpr int MARGEN_IZQ = 72;
constexpr int MARGEN_DER = 16;
constexpr int LINEA_CURSOR = 38; // the cursor's text, two lines, above the plots
constexpr int LINEA_TEXTO = 17;  // one line of text
constexpr int HUECO_SMITH = 56;  // between the plots and the Smith chart, room for its labels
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
    int ancho = 2;        // the pen, pixels (in the legend too)
};

const PuertoBarrido* Puerto(const PuntoBarrido& p, int numero)
{
    for (const PuertoBarrido& s : p.puertos)
        if (s.numero == numero)
            return &s;
    return nullptr;
}

std::string Numero(long double v) { return NumeroEscala(v); }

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

// Its lines and texts in pixels (graphics/trazos_pixeles.h); every text in
// a colour of its own.
void Linea(Superficie& dc, int ax, int ay, int bx, int by, COLORREF color, int estilo = PS_SOLID, int ancho = 0)
{
    LineaPixeles(dc, ax, ay, bx, by, color, estilo, ancho);
}

void Texto(Superficie& dc, int x, int y, unsigned alineacion, const std::string& t, COLORREF color = RGB(0, 0, 0))
{
    dc.SetTextAlign(alineacion);
    dc.SetTextColor(color);
    dc.TextOut(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), t);
}

// One plot: frame, grid, scales, curves and legend.  `logaritmica`: the
// values are SWRs drawn on log10, from 1.
// The next point of a curve broken where a point has no value: after a gap
// (*abierta false) it starts again, a lone point showing as a dot.
void SeguirCurva(Superficie& dc, std::int16_t x, std::int16_t y, bool* abierta)
{
    if (!*abierta) {
        dc.MoveTo(x, y);
        dc.LineTo(static_cast<std::int16_t>(x + 1), y);
        dc.MoveTo(x, y);
    } else {
        dc.LineTo(x, y);
    }
    *abierta = true;
}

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
        paso = PasoRedondo(hi - lo);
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
        LineasDeValor(dc, ex.izq, ex.der, lo, hi, paso, GRIS, Y, RGB(0, 0, 0));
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
            SeguirCurva(dc, static_cast<std::int16_t>(ex.X(r.puntos[j].frecuencia_mhz)),
                        static_cast<std::int16_t>(Y(e)), &abierta);
        }
        dc.SelectObject(previa);
        DeleteObject(p);
    }
    // Legend, from the right, over the curves: on one white strip from the
    // frame's line, so that no curve shows between its entries.
    int leyenda = ex.der - 8;
    int borde = ex.der;
    for (auto c = curvas.rbegin(); c != curvas.rend(); ++c) {
        dc.SetTextAlign(TA_RIGHT | TA_TOP);
        const RECT fondo = dc.CajaDeTexto(static_cast<std::int16_t>(leyenda), static_cast<std::int16_t>(arriba + 4),
                                          c->nombre);
        dc.FillRect(RECT{static_cast<std::int16_t>(fondo.left - 30), static_cast<std::int16_t>(fondo.top - 2),
                         static_cast<std::int16_t>(borde), static_cast<std::int16_t>(fondo.bottom + 2)},
                    PincelBlanco());
        borde = fondo.left - 30;
        Texto(dc, leyenda, arriba + 4, TA_RIGHT | TA_TOP, c->nombre, c->color);
        const RECT caja = dc.CajaDeTexto(static_cast<std::int16_t>(leyenda), static_cast<std::int16_t>(arriba + 4),
                                         c->nombre);
        const int medio = (caja.top + caja.bottom) / 2;
        Linea(dc, caja.left - 24, medio, caja.left - 4, medio, c->color, PS_SOLID, c->ancho);
        leyenda = caja.left - 36;
    }
}

// The Smith chart of the port's reflection, Gamma = (Z - Z0) / (Z + Z0):
// the circles of constant resistance and the arcs of constant reactance
// (normalised to Z0), the circle of SWR 2, the curve from the first
// frequency to the last and the cursor's point.
void CartaSmith(Superficie& dc, const MarcoBarrido& m, const ResultadoBarrido& r, int puerto, long cursor)
{
    const int cx = m.smith_x, cy = m.smith_y, R = m.smith_radio;
    auto X = [&](long double gr) { return static_cast<int>(std::lround(cx + gr * R)); };
    auto Y = [&](long double gi) { return static_cast<int>(std::lround(cy - gi * R)); };
    auto circulo = [&](long double gr, long double gi, long double radio, COLORREF color, int estilo) {
        const Pluma p = CreatePen(estilo, 0, color);
        const Pluma antes = dc.SelectObject(p);
        const Pincel hueco = PincelNulo();
        const Pincel pincel = dc.SelectObject(hueco);
        const auto izq = static_cast<std::int16_t>(std::lround(cx + (gr - radio) * R));
        const auto der = static_cast<std::int16_t>(std::lround(cx + (gr + radio) * R));
        const auto arriba = static_cast<std::int16_t>(std::lround(cy - (gi + radio) * R));
        const auto abajo = static_cast<std::int16_t>(std::lround(cy - (gi - radio) * R));
        dc.Arc(izq, arriba, der, abajo, der, static_cast<std::int16_t>(cy), der, static_cast<std::int16_t>(cy));
        dc.SelectObject(pincel);
        dc.SelectObject(antes);
        DeleteObject(p);
    };
    auto reflexion = [](long double zr, long double zi) {
        // (z - 1) / (z + 1)
        const long double d = (zr + 1) * (zr + 1) + zi * zi;
        return std::pair<long double, long double>{(zr * zr + zi * zi - 1) / d, 2 * zi / d};
    };

    Texto(dc, m.banda_x, m.banda_y, TA_LEFT | TA_TOP, TextoFormato("Carta de Smith (Z0 = %.4Lg ohmios)", r.ajustes.z0));
    const long double resistencias[] = {0.2L, 0.5L, 1, 2, 5};
    const long double reactancias[] = {0.2L, 0.5L, 1, 2, 5};
    for (long double rn : resistencias)
        circulo(rn / (1 + rn), 0, 1 / (1 + rn), GRIS, PS_DOT);
    for (long double xn : reactancias)
        for (long double signo : {1.0L, -1.0L}) {
            const Pluma p = CreatePen(PS_DOT, 0, GRIS);
            const Pluma antes = dc.SelectObject(p);
            for (int i = 0; i <= 48; ++i) {
                const long double rn = std::tan(i * (PI / 2) / 49);
                const auto [gr, gi] = reflexion(rn, signo * xn);
                if (i == 0)
                    dc.MoveTo(static_cast<std::int16_t>(X(gr)), static_cast<std::int16_t>(Y(gi)));
                else
                    dc.LineTo(static_cast<std::int16_t>(X(gr)), static_cast<std::int16_t>(Y(gi)));
            }
            dc.LineTo(static_cast<std::int16_t>(X(1)), static_cast<std::int16_t>(Y(0)));
            dc.SelectObject(antes);
            DeleteObject(p);
            const auto [gr, gi] = reflexion(0, signo * xn);
            Texto(dc, X(gr * 1.04L), Y(gi * 1.04L),
                  (gr >= 0 ? TA_LEFT : TA_RIGHT) | (gi >= 0 ? TA_BOTTOM : TA_TOP),
                  (signo > 0 ? "j" : "-j") + Numero(xn));
        }
    Linea(dc, X(-1), Y(0), X(1), Y(0), GRIS);
    for (long double rn : resistencias)
        Texto(dc, X((rn - 1) / (rn + 1)) + 2, Y(0) - 1, TA_LEFT | TA_BOTTOM, Numero(rn));
    circulo(0, 0, 1, RGB(0, 0, 0), PS_SOLID);
    // SWR 2: |Gamma| = 1/3.
    circulo(0, 0, 1.0L / 3, VERDE, PS_SOLID);

    // The curve, broken where a point has no reflection.
    const Pluma p = CreatePen(PS_SOLID, 2, ROJO);
    const Pluma antes = dc.SelectObject(p);
    bool abierta = false;
    for (const PuntoBarrido& q : r.puntos) {
        const PuertoBarrido* s = q.fallido ? nullptr : Puerto(q, puerto);
        if (!s || !ConReflexion(*s)) {
            abierta = false;
            continue;
        }
        SeguirCurva(dc, static_cast<std::int16_t>(X(std::clamp(s->gamma.r, -1.0L, 1.0L))),
                    static_cast<std::int16_t>(Y(std::clamp(s->gamma.i, -1.0L, 1.0L))), &abierta);
    }
    dc.SelectObject(antes);
    DeleteObject(p);
    if (cursor >= 0 && cursor < static_cast<long>(r.puntos.size())) {
        const PuntoBarrido& q = r.puntos[static_cast<std::size_t>(cursor)];
        const PuertoBarrido* s = q.fallido ? nullptr : Puerto(q, puerto);
        if (s && ConReflexion(*s))
            circulo(std::clamp(s->gamma.r, -1.0L, 1.0L), std::clamp(s->gamma.i, -1.0L, 1.0L), 5.0L / R,
                    RGB(0, 0, 0), PS_SOLID);
    }
}

// The cursor's values on as few lines as the width holds (at most two), cut
// between two values.
std::vector<std::string> LineasPunto(Superficie& dc, const std::string& texto, int ancho)
{
    std::vector<std::string> partes;
    for (std::size_t i = 0; i < texto.size();) {
        const std::size_t j = texto.find("  ", i);
        partes.push_back(texto.substr(i, j == std::string::npos ? std::string::npos : j - i));
        i = j == std::string::npos ? texto.size() : j + 2;
    }
    std::vector<std::string> lineas(1);
    for (const std::string& parte : partes) {
        const std::string junto = lineas.back().empty() ? parte : lineas.back() + "  " + parte;
        if (!lineas.back().empty() && lineas.size() < 2 && dc.GetTextExtent(junto).cx > ancho)
            lineas.push_back(parte);
        else
            lineas.back() = junto;
    }
    return lineas;
}

} // namespace

MarcoBarrido MarcoDeBarrido(int ancho, int alto)
{
    MarcoBarrido m{};
    // The chart takes up to two fifths of the width, and leaves room under
    // it for its title and the two bandwidths' lines.
    const int radio = std::max(20, std::min(ancho * 2 / 5, alto - LINEA_CURSOR - 8 * LINEA_TEXTO - 24) / 2);
    m.smith_radio = radio;
    m.smith_x = ancho - MARGEN_DER - radio - 24;
    m.smith_y = LINEA_CURSOR + 20 + radio;
    m.banda_x = m.smith_x - radio - 24;
    m.banda_y = m.smith_y + radio + 18;
    m.izq = MARGEN_IZQ;
    m.der = std::max(MARGEN_IZQ + 10, m.smith_x - radio - HUECO_SMITH);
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

void DibujaBarrido(Superficie& dc, int ancho, int alto, const ResultadoBarrido& r, long cursor,
                   long double roe_banda)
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
    const Curva linea2{"ROE = 2", VERDE, {}, 1}; // the line at 2, in the legend only
    Grafica(dc, r, ex, m.arriba[1], m.abajo[1], TextoFormato("ROE (Z0 = %.4Lg ohmios)", r.ajustes.z0).c_str(),
            {swr, linea2}, true);
    Grafica(dc, r, ex, m.arriba[2], m.abajo[2], "Ganancia (dBi) y F/B (dB)", {gmax, gfija, fb}, false);
    Texto(dc, (m.izq + m.der) / 2, m.abajo[2] + ESCALA_X, TA_CENTER | TA_TOP, "Frecuencia (MHz)");

    CartaSmith(dc, m, r, puerto, cursor);
    // The bandwidths of the port, under the chart.
    Texto(dc, m.banda_x, m.banda_y + LINEA_TEXTO + 4, TA_LEFT | TA_TOP, "Ancho de banda" + elemento + ":");
    int linea = m.banda_y + 2 * LINEA_TEXTO + 4;
    for (long double limite : {2.0L, roe_banda}) {
        // On two lines, the width under the band, when one does not fit.
        const std::string t = TextoBandaSwr(AnchoBandaSwr(r, puerto, limite), limite);
        const std::size_t corte = t.find(" (");
        dc.SetTextAlign(TA_LEFT | TA_TOP);
        if (corte == std::string::npos || m.banda_x + dc.GetTextExtent(t).cx <= ancho - 4) {
            Texto(dc, m.banda_x, linea, TA_LEFT | TA_TOP, t);
        } else {
            Texto(dc, m.banda_x, linea, TA_LEFT | TA_TOP, t.substr(0, corte));
            linea += LINEA_TEXTO;
            Texto(dc, m.banda_x + 16, linea, TA_LEFT | TA_TOP, t.substr(corte + 1));
        }
        linea += LINEA_TEXTO;
    }

    if (cursor >= 0 && cursor < static_cast<long>(r.puntos.size())) {
        const int x = ex.X(r.puntos[static_cast<std::size_t>(cursor)].frecuencia_mhz);
        for (int i = 0; i < 3; ++i)
            Linea(dc, x, m.arriba[i], x, m.abajo[i] + 1, RGB(0, 0, 0), PS_DOT);
        int y = 2;
        for (const std::string& l : LineasPunto(dc, TextoPunto(r, cursor), ancho - m.izq - MARGEN_DER)) {
            Texto(dc, m.izq, y, TA_LEFT | TA_TOP, l);
            y += LINEA_TEXTO;
        }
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
        // A value that rounds to zero is written 0.00, never -0.00.
        t += std::string("  ") + nombre + " = " +
             (v ? TextoFormato("%.2Lf", std::fabs(*v) < 0.005L ? 0.0L : *v) : std::string("---"));
    };
    db("G max.", p.ganancia_max_dbi);
    db("G fija", p.ganancia_fija_dbi);
    db("F/B", p.fb_db);
    db("F/R", p.fr_db);
    // A lossy antenna's efficiency.
    if (p.eficiencia)
        t += TextoFormato("  Efic. = %.1Lf %%", 100 * *p.eficiencia);
    return t;
}
