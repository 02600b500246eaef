// The drawing of a frequency sweep: three plots stacked against frequency
// on one surface (device pixels), the same for the sweep window and for its
// PNG and SVG pictures.  From the top: R and X of the port (ohms), SWR on a
// log scale from 1 with a line at 2, and the maximum gain, the gain in the
// fixed direction and F/B (dB).  Qt-free.
#pragma once

#include "pattern/barrido.h"
#include "platform/superficie.h"

#include <string>

// Plot layout of a drawing ancho x alto pixels.
struct MarcoBarrido {
    int izq, der;          // the plots' horizontal extent, pixels
    int arriba[3], abajo[3]; // each plot's vertical extent
};
MarcoBarrido MarcoDeBarrido(int ancho, int alto);

// The port the plots show: the first fed element of the sweep's points (0
// when no point has one).
int PuertoMostrado(const ResultadoBarrido& r);

// Draws the sweep; `cursor` >= 0 marks that point (index into r.puntos) with
// a vertical line and writes its values at the top.
void DibujaBarrido(Superficie& dc, int ancho, int alto, const ResultadoBarrido& r, long cursor);

// The point nearest in frequency to the horizontal position x (pixels),
// -1 when there are no points.
long PuntoCercano(const ResultadoBarrido& r, int ancho, int alto, int x);

// The values of point j as the cursor writes them.
std::string TextoPunto(const ResultadoBarrido& r, long j);
