#include "graphics/optimizacion_grafica.h"

#include "pattern/textos.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int MARGEN_IZQ = 72;
constexpr int MARGEN = 16;
constexpr int TITULO = 22;   // the plot's title above it
constexpr int ESCALA_X = 36; // the evaluation labels and the axis's name under it
constexpr int LINEA_TEXTO = 17;
constexpr long DIVISIONES_X = 5;

const COLORREF ROJO = RGB(200, 0, 0);
const COLORREF GRIS = RGB(190, 190, 190);

std::string Numero(long double v) { return TextoFormato("%.4Lg", v); }

void Linea(Superficie& dc, int ax, int ay, int bx, int by, COLORREF color, int estilo = PS_SOLID)
{
    const Pluma p = CreatePen(estilo, 0, color);
    const Pluma antes = dc.SelectObject(p);
    dc.MoveTo(static_cast<std::int16_t>(ax), static_cast<std::int16_t>(ay));
    dc.LineTo(static_cast<std::int16_t>(bx), static_cast<std::int16_t>(by));
    dc.SelectObject(antes);
}

void Texto(Superficie& dc, int x, int y, unsigned alineacion, const std::string& t)
{
    dc.SetTextAlign(alineacion);
    dc.TextOut(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), t);
}

// A round step (1, 2 or 5 times a power of ten) near a fifth of the span.
long double PasoRedondo(long double span)
{
    const long double bruto = span / 5;
    const long double potencia = std::pow(10.0L, std::floor(std::log10(bruto)));
    return potencia * (bruto <= potencia ? 1 : bruto <= 2 * potencia ? 2 : bruto <= 5 * potencia ? 5 : 10);
}

} // namespace

MarcoOptimizacion MarcoDeOptimizacion(int ancho, int alto)
{
    // The values take a third of the width, at least 220 pixels when the
    // drawing has room for a plot beside them.
    const int columna = std::min(std::max(ancho / 3, 220), ancho / 2);
    MarcoOptimizacion m{};
    m.izq = MARGEN_IZQ;
    m.der = std::max(m.izq + 1, ancho - columna - MARGEN);
    m.arriba = MARGEN + TITULO;
    m.abajo = std::max(m.arriba + 1, alto - MARGEN - ESCALA_X);
    m.texto_x = m.der + MARGEN;
    m.texto_y = m.arriba;
    return m;
}

void DibujaOptimizacion(Superficie& dc, int ancho, int alto, const CuadroOptimizacion& c)
{
    const MarcoOptimizacion m = MarcoDeOptimizacion(ancho, alto);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(RGB(0, 0, 0));

    const long n = std::max<long>({c.evaluaciones, static_cast<long>(c.historia.size()), 1});
    long double lo = 0, hi = 0;
    bool hay = false;
    for (long double v : c.historia)
        if (std::isfinite(v)) {
            lo = hay ? std::min(lo, v) : v;
            hi = hay ? std::max(hi, v) : v;
            hay = true;
        }
    if (!hay) {
        lo = 0;
        hi = 1;
    } else if (hi - lo < 1e-9L * std::max(1.0L, std::fabs(hi))) {
        lo -= std::max(1.0L, std::fabs(lo) / 10);
        hi += std::max(1.0L, std::fabs(hi) / 10);
    }
    const long double paso = PasoRedondo(hi - lo);
    lo = std::floor(lo / paso + 1e-9L) * paso;
    hi = std::ceil(hi / paso - 1e-9L) * paso;
    auto X = [&](long double e) { return static_cast<int>(std::lround(m.izq + e / n * (m.der - m.izq))); };
    auto Y = [&](long double v) {
        return static_cast<int>(std::lround(m.abajo - (v - lo) / (hi - lo) * (m.abajo - m.arriba)));
    };

    Texto(dc, m.izq, m.arriba - TITULO + 2, TA_LEFT | TA_TOP, "Objetivo (el mejor hasta cada evaluación)");
    // Whole evaluations at the divisions: fewer divisions for a short run.
    const long divisiones = std::min<long>(DIVISIONES_X, n);
    for (long i = 0; i <= divisiones; ++i) {
        const int x = X(static_cast<long double>(n * i / divisiones));
        Linea(dc, x, m.arriba, x, m.abajo, GRIS, PS_DOT);
        Texto(dc, x, m.abajo + 2, TA_CENTER | TA_TOP, std::to_string(n * i / divisiones));
    }
    const long pasos = std::lround((hi - lo) / paso);
    for (long i = 0; i <= pasos; ++i) {
        const long double v = lo + paso * i;
        const int y = Y(v);
        Linea(dc, m.izq, y, m.der, y, GRIS, PS_DOT);
        Texto(dc, m.izq - 4, y, TA_RIGHT | TA_BOTTOM, Numero(std::fabs(v) < 1e-9L * paso ? 0 : v));
    }
    Texto(dc, (m.izq + m.der) / 2, m.abajo + ESCALA_X / 2, TA_CENTER | TA_TOP, "Evaluaciones");
    const Pincel hueco = PincelNulo();
    const Pincel antes = dc.SelectObject(hueco);
    dc.Rectangle(static_cast<std::int16_t>(m.izq), static_cast<std::int16_t>(m.arriba),
                 static_cast<std::int16_t>(m.der + 1), static_cast<std::int16_t>(m.abajo + 1));
    dc.SelectObject(antes);

    // The best so far only falls: a line through evaluation j + 1's value,
    // broken before the first feasible one; a lone value is a dot.
    const Pluma pluma = CreatePen(PS_SOLID, 2, ROJO);
    const Pluma previa = dc.SelectObject(pluma);
    bool abierta = false;
    const std::vector<long double>& h = c.historia;
    for (std::size_t j = 0; j < h.size(); ++j) {
        if (!std::isfinite(h[j])) {
            abierta = false;
            continue;
        }
        // Within a run of equal values only its ends: the same line, drawn
        // once however long the run.
        if (abierta && j + 1 < h.size() && h[j] == h[j - 1] && h[j + 1] == h[j])
            continue;
        const auto x = static_cast<std::int16_t>(X(static_cast<long double>(j + 1)));
        const auto y = static_cast<std::int16_t>(Y(std::clamp(h[j], lo, hi)));
        if (!abierta) {
            dc.MoveTo(x, y);
            dc.LineTo(static_cast<std::int16_t>(x + 1), y);
            dc.MoveTo(x, y);
            abierta = true;
        } else {
            dc.LineTo(x, y);
        }
    }
    dc.SelectObject(previa);
    if (!hay)
        Texto(dc, (m.izq + m.der) / 2, (m.arriba + m.abajo) / 2, TA_CENTER | TA_BOTTOM,
              c.historia.empty() ? "Sin evaluaciones todavía" : "Ninguna antena válida todavía");

    int y = m.texto_y;
    for (const std::string& linea : c.valores) {
        Texto(dc, m.texto_x, y, TA_LEFT | TA_TOP, linea);
        y += LINEA_TEXTO;
    }
}
