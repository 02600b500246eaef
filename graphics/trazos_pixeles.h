// What the sweep's and the optimiser's plots draw with, in device pixels: a
// scale's label, a line with a pen of its own, a text at an alignment, the
// round step of a scale and the dotted lines of its values.  Qt-free.
#pragma once

#include "pattern/textos.h"
#include "platform/superficie.h"

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

// A value of a scale as its label shows it.
inline std::string NumeroEscala(long double v) { return TextoFormato("%.4Lg", v); }

inline void LineaPixeles(Superficie& dc, int ax, int ay, int bx, int by, COLORREF color, int estilo = PS_SOLID,
                         int ancho = 0)
{
    const Pluma p = CreatePen(estilo, ancho, color);
    const Pluma antes = dc.SelectObject(p);
    dc.MoveTo(static_cast<std::int16_t>(ax), static_cast<std::int16_t>(ay));
    dc.LineTo(static_cast<std::int16_t>(bx), static_cast<std::int16_t>(by));
    dc.SelectObject(antes);
    DeleteObject(p);
}

inline void TextoPixeles(Superficie& dc, int x, int y, unsigned alineacion, const std::string& t)
{
    dc.SetTextAlign(alineacion);
    dc.TextOut(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), t);
}

// A round step (1, 2 or 5 times a power of ten) near a fifth of the span.
inline long double PasoRedondo(long double span)
{
    const long double bruto = span / 5;
    const long double potencia = std::pow(10.0L, std::floor(std::log10(bruto)));
    return potencia * (bruto <= potencia ? 1 : bruto <= 2 * potencia ? 2 : bruto <= 5 * potencia ? 5 : 10);
}

// The values lo, lo + paso, ... hi of a scale, each a dotted line from izq
// to der at its height y(v) with its label on the left (in color_texto when
// one is given, set for each label; otherwise in the colour in force).
template <class Altura>
void LineasDeValor(Superficie& dc, int izq, int der, long double lo, long double hi, long double paso, COLORREF color,
                   Altura y, std::optional<COLORREF> color_texto = std::nullopt)
{
    const long pasos = std::lround((hi - lo) / paso);
    for (long i = 0; i <= pasos; ++i) {
        const long double v = lo + paso * i;
        const int yv = y(v);
        LineaPixeles(dc, izq, yv, der, yv, color, PS_DOT);
        dc.SetTextAlign(TA_RIGHT | TA_BOTTOM);
        if (color_texto)
            dc.SetTextColor(*color_texto);
        dc.TextOut(static_cast<std::int16_t>(izq - 4), static_cast<std::int16_t>(yv),
                   NumeroEscala(std::fabs(v) < 1e-9L * paso ? 0 : v));
    }
}
