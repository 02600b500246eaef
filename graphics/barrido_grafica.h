// The drawing of a frequency sweep on one surface (device pixels), the same
// for the sweep window and for its PNG and SVG pictures: three plots stacked
// against frequency and, beside them, the Smith chart of the port's input
// reflection against Z0 with the SWR bandwidths under it.  The plots, from
// the top: R and X of the port (ohms), SWR on a log scale from 1 with a
// line at 2, and the maximum gain, the gain in the fixed direction and F/B
// (dB).  Qt-free.
#pragma once

#include "pattern/barrido.h"
#include "platform/superficie.h"

#include <string>

// Plot layout of a drawing ancho x alto pixels.
struct MarcoBarrido {
    int izq, der;          // the plots' horizontal extent, pixels
    int arriba[3], abajo[3]; // each plot's vertical extent
    // The Smith chart's circle: centre and radius, pixels.
    int smith_x, smith_y, smith_radio;
    // Where the bandwidths' lines start, under the chart.
    int banda_x, banda_y;
};
MarcoBarrido MarcoDeBarrido(int ancho, int alto);

// The port the plots show: the first fed element of the sweep's points (0
// when no point has one).
int PuertoMostrado(const ResultadoBarrido& r);

// SWR of the second bandwidth the drawing gives, beside SWR 2, unless the
// user chooses another.
constexpr long double ROE_BANDA_ELEGIDA = 1.5L;

// Draws the sweep; `cursor` >= 0 marks that point (index into r.puntos) with
// a vertical line and on the Smith chart, and writes its values at the top
// (on two lines when one does not hold them).  Under the chart, the
// bandwidths at SWR 2 and at `roe_banda` (pattern/banda.h).
void DibujaBarrido(Superficie& dc, int ancho, int alto, const ResultadoBarrido& r, long cursor,
                   long double roe_banda = ROE_BANDA_ELEGIDA);

// The point nearest in frequency to the horizontal position x (pixels),
// -1 when there are no points.
long PuntoCercano(const ResultadoBarrido& r, int ancho, int alto, int x);

// The values of point j as the cursor writes them.
std::string TextoPunto(const ResultadoBarrido& r, long j);
