// The radiation diagram: the plot square of side ESCALA, its set-up on the
// diagram window or on the printed page, the cartesian diagram (grid, labels,
// titles, frame, reference lines, curve) and the polar one (circles, spokes,
// labels, titles, diameter, curve).  Qt-free: it draws on the diagram window
// through the window abstraction, or on the printer surface while printing.
#pragma once

#include "platform/superficie.h"
#include "platform/ventana.h"

#include <string>

class GraficaDiagrama;
struct Analisis;

// The diagram window (null: nothing is drawn) and its client size in pixels,
// kept up to date by the window.
extern Ventana* hwndgraf;
extern int AnchoAreaTrabajo;
extern int AltoAreaTrabajo;

// Printing: while IMPRIMIENDO is nonzero the diagram is drawn on hdcPrn, a
// page of ANCHOIMPR × ALTOIMPR printer pixels.
extern int IMPRIMIENDO;
extern Superficie* hdcPrn;
extern long ANCHOIMPR;
extern long ALTOIMPR;

// The diagrams draw the cut of the analysis they are given (listaF), in its
// plot range and with its settings.

// Cartesian diagram.  The mapping puts (0, 0) at the lower left corner of
// the plot and (1000, 1000) at the upper right.
void AjustarEjes(Superficie& hdcgr);
void DibujarEjes(const Analisis& an);
// The curve on to (x, y), square coordinates, clamped into the square, in
// red (or another colour).
void DibujaPunto(Superficie& hdcgraf, long double x, long double y, COLORREF color = RGB(250, 0, 0));
void DibujaFuncion(const Analisis& an);

// Polar diagram, centred at (0, 0) with an outer circle of radius 1000.
void AjustarEjesPolares(Superficie& hdcgr);
void DibujarEjesPolares(const Analisis& an);
// The curve on to the point of swept angle DesnX(an, x) and radius y
// (negative radii at the centre).
void DibujaPuntoPolares(const Analisis& an, Superficie& hdcgraf, long double x, long double y,
                        COLORREF color = RGB(250, 0, 0));
void DibujaFuncionPolares(const Analisis& an);

// The whole diagram, polar or cartesian.
void DibujaDiagrama(const Analisis& an, bool polares);

// "&Comparar": the cut in an.listaF now is kept to be drawn under the next
// ones in a second colour, COLOR_COMPARADA, with a legend naming it and the
// cut drawn, on the window at every redraw (not on the page), until it is
// forgotten.  The kept cut and the names are the diagram window's, not an
// analysis's: the window shows one comparison, whatever analysis it draws.
constexpr COLORREF COLOR_COMPARADA = RGB(150, 0, 200);
void CompararCon(const Analisis& an, const std::string& nombre_anterior, const std::string& nombre);
// The names in the legend.
void NombrarComparacion(const std::string& nombre_anterior, const std::string& nombre);
void OlvidarComparacion();
bool HayComparacion();

// Clears the diagram window's client area to white.
void BorrarGrafica();

// The diagram window's drawing, for a set of services (pattern/servicios.h).
GraficaDiagrama* DiagramaDeLaVentana();

// Puts the globals above back to their values at program start (no window,
// not printing, no comparison).
void ReiniciarGraficas();
