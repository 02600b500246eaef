// Geometry view: an oblique three-dimensional sketch of the antenna on the
// main window, every dipole as a vertical stroke, the selected element in
// red with magenta position boxes, and the three axes.  Qt-free: it draws on
// the main window through the window abstraction.
#pragma once

#include "platform/superficie.h"
#include "platform/ventana.h"

#include <cstdint>

struct Antena;

// The main window as the drawing code sees it (null: nothing is drawn), its
// client size, kept up to date by the window, and the number of the element
// selected in the data panel (1-based): the windowed program's view, not an
// analysis's.
extern Ventana* hwnd;
extern std::int16_t AnchoPantalla;
extern std::int16_t AltoPantalla;
extern std::int16_t marca;

// Sketch box in metres of the projection plane: u from menor_x to mayor_x,
// v from menor_y to mayor_y.  Recomputed by every Geometria(): the drawing's
// own scratch, which the mapping of its strokes reads.
extern float menor_x;
extern float mayor_x;
extern float menor_y;
extern float mayor_y;

// Draws the whole sketch of the antenna (the elements of `an`, its
// wavelength); nothing when the element list is empty.
void Geometria(const Antena& an);
// Sketch mapping on a surface of the main window.
void Ajustar(Superficie& hdcg);
// The ground of the antenna, when it has one: the plane z = 0 or x = 0 as a
// brown grid, named.
void DibujaSuelo(const Antena& an);
// The three axes with their labels.
void Ejes();
// Dotted box from the origin to a dipole position; color nonzero for the
// selected element.
void Coordenadas(long double x, long double y, long double z, int color);
// A straight dipole centred at (x, y, z).
void Dibuja_dipolo(long double x, long double y, long double z, long double l, long double r, int resaltar);
// A folded dipole with conductor spacing s.
void Dibuja_dipolo_doblado(long double x, long double y, long double z, long double s, long double l,
                           long double r, int resaltar);

// Back to the state at program start (no window, sizes 0, marca 1, the box
// from -1 to 2).
void ReiniciarGeometria();
