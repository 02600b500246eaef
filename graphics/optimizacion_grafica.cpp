#include "graphics/optimizacion_grafica.h"

#include "graphics/trazos_pixeles.h"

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

    TextoPixeles(dc, m.izq, m.arriba - TITULO + 2, TA_LEFT | TA_TOP, "Objetivo (el mejor hasta cada evaluación)");
    // Whole evaluations at the divisions: fewer divisions for a short run.
    const long divisiones = std::min<long>(DIVISIONES_X, n);
    for (long i = 0; i <= divisiones; ++i) {
        const int x = X(static_cast<long double>(n * i / divisiones));
        LineaPixeles(dc, x, m.arriba, x, m.abajo, GRIS, PS_DOT);
        TextoPixeles(dc, x, m.abajo + 2, TA_CENTER | TA_TOP, std::to_string(n * i / divisiones));
    }
    LineasDeValor(dc, m.izq, m.der, lo, hi, paso, GRIS, Y);
    TextoPixeles(dc, (m.izq + m.der) / 2, m.abajo + ESCALA_X / 2, TA_CENTER | TA_TOP, "Evaluaciones");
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
        TextoPixeles(dc, (m.izq + m.der) / 2, (m.arriba + m.abajo) / 2, TA_CENTER | TA_BOTTOM,
              c.historia.empty() ? "Sin evaluaciones todavía" : "Ninguna antena válida todavía");

    int y = m.texto_y;
    for (const std::string& linea : c.valores) {
        TextoPixeles(dc, m.texto_x, y, TA_LEFT | TA_TOP, linea);
        y += LINEA_TEXTO;
    }
}
