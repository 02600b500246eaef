// What the diagram and the current distribution draw with: their colours,
// the font of a given cell size, lines in the plot square and the frame of
// the square on a window.  Qt-free.
#pragma once

#include "pattern/variable.h"
#include "platform/encaje.h"
#include "platform/rotulos.h"
#include "platform/superficie.h"

#include <algorithm>
#include <cmath>
#include <string>

constexpr COLORREF VERDE = RGB(0, 250, 0);
constexpr COLORREF AZUL = RGB(0, 0, 250);
// The ground: in the geometry sketch and, as the horizon, in the diagram.
constexpr COLORREF MARRON = RGB(150, 90, 30);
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

// Heights of the small font (the labels along the axes) and of the large
// one (the titles) of the plot square, in its logical units.
constexpr int ALTO_ETIQUETA = 35; // ESCALA / 28
constexpr int ALTO_TITULO = 50;   // ESCALA / 20

// The line of the unit under the labels of the horizontal axis ("[grados]",
// "[cm]"): five units under the square, the labels, then the unit.  As laid
// out, it stands 33 units under the labels' top, which its labels' cells
// overlap by two; fitted to another size it keeps clear of them.
inline std::int16_t FilaUnidad(const Encaje& e)
{
    return static_cast<std::int16_t>(e.ajustado ? -5 - ALTO_ETIQUETA - 2 : -5 - 33);
}

// The plot square 0 .. ESCALA (y up) on a client area of ancho x alto
// pixels, less margins of 40 pixels left, 20 right, 20 top and 20 bottom.
// Fitted to another size than its design the margins scale with the sides,
// and the bottom one holds the labels and the unit under the square (their
// cells reach ESCALA x 77 / 1000 under it) whole.
inline void MarcoPlano(Superficie& s, int ancho, int alto, const Encaje& e)
{
    s.SetMapMode(MM_ANISOTROPIC);
    s.SetWindowExt(Logico(ESCALA), Logico(-ESCALA));
    s.SetWindowOrg(0, Logico(ESCALA));
    if (!e.ajustado) {
        s.SetViewportExt(static_cast<std::int16_t>(ancho - 60), static_cast<std::int16_t>(alto - 40));
        s.SetViewportOrg(40, 20);
        return;
    }
    const int izquierda = e.X(40), derecha = e.X(20), arriba = e.Y(20);
    // The square's height h and the bottom margin b share alto - arriba,
    // with b >= 77 h / 1000 and a pixel of rounding.
    const int abajo = std::max(e.Y(20), static_cast<int>(std::ceil((77.0L * (alto - arriba) + 1000) / 1077)) + 1);
    s.SetViewportExt(static_cast<std::int16_t>(std::max(1, ancho - izquierda - derecha)),
                     static_cast<std::int16_t>(std::max(1, alto - arriba - abajo)));
    s.SetViewportOrg(static_cast<std::int16_t>(izquierda), static_cast<std::int16_t>(arriba));
}

// The two titles over a plot, in the font in force, standing on the line
// five units above the square: `derecha` aligned right at its right edge,
// `izquierda` aligned left at x.  Reserved among a drawing's labels when
// `rotulos` is given, else drawn.
inline void Titulos(Superficie& s, Rotulos* rotulos, const std::string& derecha, std::int16_t x,
                    const std::string& izquierda)
{
    const std::int16_t y = Logico(ESCALA + 5);
    const auto poner = [&](std::int16_t en_x, const std::string& texto) {
        if (rotulos)
            rotulos->Reservar(s, en_x, y, texto);
        else
            s.TextOut(en_x, y, texto);
    };
    s.SetTextAlign(TA_RIGHT | TA_BOTTOM);
    poner(Logico(ESCALA), derecha);
    s.SetTextAlign(TA_LEFT | TA_BOTTOM);
    poner(x, izquierda);
}
