// State of the radiation pattern and of the plot: the settings of the cut,
// the plot range, the results of the last cut and the flags that say what is
// out of date.  ReiniciarPatron() puts everything back to program start
// (the bisection's counts too).
#pragma once

#include "pattern/variable.h"

// Out-of-date flags and view state.
extern int MODIFICADO;              // [1] the cut must be recomputed
extern int CALCULAR;                // [1] the solution must be recomputed
extern int CORRIENTE;               // [1] the current distribution must be recomputed
extern int COMPARAR;                // [0] draw the new cut over the old diagram
extern int POLARES;                 // [1] polar diagram; 0: cartesian
extern unsigned char CORTETHETA;    // [0] 1: theta cut (TH90 fixed, phi swept); 0: phi cut
extern int EJESAUTOMATICO;          // [0] 1: the dB range follows the computed cut

// Plot range and divisions.
extern long double XMIN;            // [-PI] swept-angle range shown, radians
extern long double XMAX;            // [PI]
extern long double YMIN;            // [-25] gain range shown, dB
extern long double YMAX;            // [0]
extern int NUMDIVT;                 // [12] divisions of the angle axis
extern int NUMDIVE;                 // [5] divisions of the dB axis

// Settings of the cut.
extern long double PHI;             // [90] fixed phi of a phi cut, degrees
extern long double TH90;            // [90] fixed theta of a theta cut, degrees (any theta, not only 90)
extern int PRECISION;               // [50] a whole turn is 5 * PRECISION steps
extern long double ANCHODESEADO;    // [-3] beamwidth level below the maximum, dB

// Results of the last cut.
extern long double XMAXIMO;         // [PI/2] swept angle of the maximum, radians
extern long double ANCHOHAZ;        // [0] half the beamwidth, radians (the width is twice it); 0: none found
extern ClaseLista listaF;           // the cut: (angle, dB relative to the maximum)

// Mapping between plot values and the plot square of side ESCALA.
long double NormX(long double x);
long double NormY(long double x);
long double DesnX(long double z);
long double DesnY(long double z);

// Puts all of the above back to their values at program start (listaF
// emptied, and the front-to-back and front-to-rear ratios of
// pattern/frontal.h none).
void ReiniciarPatron();
