// Current distribution: the magnitude and the phase of the current along one
// dipole of the analysed antenna, sampled from the solved mode currents and
// drawn as two curves in the current window ("Distribución de corriente:").
// The magnitude is normalised to its largest value, printed in milliamperes;
// the phase spans -180 to 180 degrees.  Qt-free: it draws on the current
// window through the window abstraction.
#pragma once

#include "pattern/variable.h"
#include "platform/superficie.h"
#include "platform/ventana.h"

#include <string>

struct Analisis;

// The current window (null: nothing is drawn) and its client size in pixels,
// kept up to date by the window.
extern Ventana* hwndcorr;
extern int AnchoAreaTrabajoCorr;
extern int AltoAreaTrabajoCorr;

// The distribution is the analysis's: EJEZ, num, num_dipolo, lista and
// listafa (pattern/estado.h).

// Computes into `an` (when an.CORRIENTE is set or another element or dipole
// is asked for) and draws the current distribution of dipole `dipolo`
// (1-based) of element `numero`: any dipole of a plano or a reflector.  The
// plot range of `an` (XMIN, XMAX, YMIN, YMAX) is changed only while drawing;
// CORRIENTE is cleared after a draw.  A missing element or dipole draws
// nothing.
void Corriente(Analisis& an, int numero, int dipolo = 1);
// The distribution the lists of `an` hold, cleared and drawn on hwndcorr with
// its own plot range (the wire across, 0 .. the largest magnitude up), set
// on `an` only while drawing: what the current window shows, on any window.
void RedibujarCorriente(Analisis& an);
// Axes and both curves from an.lista and an.listafa, in the plot range of
// `an`.
void DibujarCorriente(const Analisis& an);
// Grid, labels, frame, zero axes and titles.
void EjesCorriente(const Analisis& an);
// Extends a curve to (x, y), square coordinates clamped into the square;
// color 0 is the magnitude curve, any other value the phase curve.
void Punto(Superficie& hdc, int x, int y, int color);
// The mapping of the current window: the square 0 .. 1000 (y upwards) on the
// client area less 40 pixels left, 20 right, 20 top and 20 bottom.
void AjustarEjesC(Superficie& hdc);
// Clears the current window's client area to white.
void BorrarCorriente();

// The distribution of the last plot of `an` as comma-separated text after a
// header: position along the wire in metres (from the top end down, as
// plotted), magnitude in amperes, phase in degrees.
std::string TextoCorrienteCsv(const Analisis& an);

// Back to program start: no window, sizes 0.  (The distribution itself goes
// with the analysis: ReiniciarPatron.)
void ReiniciarCorriente();
