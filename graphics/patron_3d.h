// The 3-D pattern on one surface (device pixels), the same for its window
// and for its pictures: the gain over the grid of the sphere as a surface
// whose distance from the origin is the gain in dB above a floor (0 at the
// floor and below it, 1 at the greatest gain), seen from a
// direction the user turns with the mouse, in orthographic projection.  The
// surface is a mesh of quadrilaterals, one between each four neighbouring
// samples of the grid, projected, sorted from the farthest to the nearest
// and drawn in that order (the painter's algorithm), each of the colour of
// its gain on the map's scale shaded by the light falling on it from over
// the viewer's left shoulder; over it, the antenna's axes x, y and z, and
// the scale, the maximum and the view written round it.  Qt-free.
#pragma once

#include "graphics/mapa_ganancia.h"
#include "platform/superficie.h"

#include <array>
#include <vector>

// Where the pattern is seen from: the viewer's azimuth (from the x axis
// towards y) and elevation (above the xy plane), degrees.
struct Vista3D {
    long double azimut = 35;
    long double elevacion = 25;
};

// The view turned by a drag of dx, dy pixels: a pixel a half degree, the
// azimuth taken round to (-180, 180], the elevation held within ±90.
Vista3D VistaGirada(const Vista3D& v, int dx, int dy);

// A direction (unit vector components) as the screen sees it: across to the
// right, up, and towards the viewer.
struct PuntoEnVista {
    long double x, y, profundidad;
};
PuntoEnVista Proyectar(const Vista3D& v, long double x, long double y, long double z);

// One face of the mesh as it is drawn: its corners (pixels), its mean
// depth (towards the viewer, in units of the pattern's radius) and its
// shaded colour.
struct Cara3D {
    std::array<POINT, 4> esquinas;
    long double profundidad = 0;
    COLORREF color = 0;
};

// The layout of a picture ancho x alto: the centre of the pattern and the
// pixels of its radius 1, and the scale's box.
struct MarcoPatron {
    int cx, cy;
    long double radio;
    int barra_izq, barra_der, arriba, abajo;
};
MarcoPatron MarcoDePatron(Superficie& dc, int ancho, int alto);

// The faces of the grid's pattern over the floor (not finite: the map's
// own), farthest first.  Faces whose four corners all lie at the floor are
// left out (they are the origin).  Along phi the mesh closes when the grid
// goes round the whole turn.
std::vector<Cara3D> CarasDelPatron(const RejillaMapa& r, long double suelo_db, const Vista3D& v, const MarcoPatron& m);

void DibujaPatron3D(Superficie& dc, int ancho, int alto, const RejillaMapa& r, long double suelo_db, const Vista3D& v);
