// What the diagram and the current distribution draw with: their colours,
// the font of a given cell size and lines in the plot square.  Qt-free.
#pragma once

#include "pattern/variable.h"
#include "platform/superficie.h"

constexpr COLORREF VERDE = RGB(0, 250, 0);
constexpr COLORREF AZUL = RGB(0, 0, 250);
constexpr COLORREF ROJO = RGB(250, 0, 0);

// A normal-weight, variable-pitch font of character cells alto × ancho.
inline LOGFONT LogFuente(int alto, int ancho)
{
    LOGFONT lf;
    lf.lfHeight = alto;
    lf.lfWidth = ancho;
    lf.lfWeight = FW_NORMAL;
    lf.lfPitchAndFamily = VARIABLE_PITCH;
    return lf;
}

// A line between two points given in square coordinates.
inline void Linea(Superficie& s, long double x1, long double y1, long double x2, long double y2)
{
    s.MoveTo(Logico(x1), Logico(y1));
    s.LineTo(Logico(x2), Logico(y2));
}

// The green grid of the plot square: vertical and horizontal divisions (no lines for a count below 1).
inline void Rejilla(Superficie& s, int divisiones_x, int divisiones_y)
{
    const Pluma pluma = CreatePen(PS_SOLID, 0, VERDE);
    const Pluma anterior = s.SelectObject(pluma);
    if (divisiones_x >= 1 && divisiones_y >= 1) {
        for (long double x = ESCALA / divisiones_x; x < ESCALA; x += ESCALA / divisiones_x)
            Linea(s, x, 0, x, ESCALA);
        for (long double y = ESCALA / divisiones_y; y < ESCALA; y += ESCALA / divisiones_y)
            Linea(s, 0, y, ESCALA, y);
    }
    s.SelectObject(anterior);
    DeleteObject(pluma);
}
