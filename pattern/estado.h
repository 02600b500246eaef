// The whole analysis: the antenna, the solver's part (solver/calculo.h) and
// the pattern's: the settings of the cut, the plot range, the results of the
// last cut, the current distribution and the flags that say what is out of
// date.  Each front end owns its analyses (the windowed program the one on
// screen, the batch analyser one per run, each test its own), and the
// functions of the core take the one they work on.  The names are the
// program's own; a comment says what one holds where the name does not.
// ReiniciarPatron() puts the pattern's part back to program start.
#pragma once

#include "pattern/esfera.h"
#include "pattern/frontal.h"
#include "pattern/variable.h"
#include "solver/calculo.h"

// The settings of the pattern and of its plot, with their start values
// [in brackets]: copied and put back as one.
struct AjustesPatron {
    // View state.
    int COMPARAR = 0;             // [0] draw the new cut over the old diagram
    int POLARES = 1;              // [1] polar diagram; 0: cartesian
    unsigned char CORTETHETA = 0; // [0] 1: theta cut (TH90 fixed, phi swept); 0: phi cut
    int EJESAUTOMATICO = 0;       // [0] 1: the dB range follows the computed cut

    // Plot range and divisions.
    long double XMIN = -PI;       // [-PI] swept-angle range shown, radians
    long double XMAX = PI;        // [PI]
    long double YMIN = -25.0;     // [-25] gain range shown, dB
    long double YMAX = 0.0;       // [0]
    int NUMDIVT = 12;             // [12] divisions of the angle axis
    int NUMDIVE = 5;              // [5] divisions of the dB axis

    // Settings of the cut.
    long double PHI = 90.0;          // [90] fixed phi of a phi cut, degrees
    long double TH90 = 90.0;         // [90] fixed theta of a theta cut, degrees (any theta, not only 90)
    int PRECISION = 50;              // [50] a whole turn is 5 * PRECISION steps
    long double ANCHODESEADO = -3.0; // [-3] beamwidth level below the maximum, dB
};

// The results of the last cut besides its curve, with their start values:
// put back as one.
struct ResultadosCorte {
    long double XMAXIMO = 1.5707963267948966; // [PI/2] swept angle of the maximum, radians
    long double ANCHOHAZ = 0.0;      // [0] half the beamwidth, radians (the width is twice it); 0: none found
    long double DIRECTIVIDAD = 0;    // a gain, not a directivity: the gain at the maximum of the last diagram
    Frontales FRONTALES;             // front-to-back and front-to-rear ratios of the last diagram
    // Calls of the beamwidth bisection since it last converged, in a phi cut
    // and in a theta cut.
    int m_phi = 0;
    int m_theta = 0;
};

struct Analisis : Calculo, AjustesPatron, ResultadosCorte {
    Analisis() = default;
    ~Analisis(); // frees the curves

    // Out-of-date flags.  [start value]
    int MODIFICADO = 1;           // [1] the cut must be recomputed
    int CALCULAR = 1;             // [1] the solution must be recomputed
    int CORRIENTE = 1;            // [1] the current distribution must be recomputed

    ClaseLista listaF;            // the cut: (angle, dB relative to the maximum)

    // The maximum over the whole sphere (pattern/esfera.h): computed only
    // when asked for (MaximoEsferaAlDia), valid for the solution it names.
    MaximoEsfera maximo_esfera;

    // The current distribution of the last current plot (graphics/corrient.h).
    long double EJEZ = 0; // length of the element in centimetres: the width of the plot
    int num = 0;          // number (1-based) of the element whose current the lists hold; 0 for none
    int num_dipolo = 1;   // which of that element's dipoles (1-based, in the order of the mode layout)
    ClaseLista lista;     // magnitude curve: (position in cm, magnitude in A), from the top end down
    ClaseLista listafa;   // phase curve: (position in cm, phase in rad, in (-PI, PI])
};

// Mapping between plot values and the plot square of side ESCALA, in the
// analysis's plot range.
long double NormX(const Analisis& an, long double x);
long double NormY(const Analisis& an, long double x);
long double DesnX(const Analisis& an, long double z);
long double DesnY(const Analisis& an, long double z);

// Puts the pattern's part of the analysis back to its values at program
// start (the curves emptied, the ratios none, the bisection's counts 0).
void ReiniciarPatron(Analisis& an);

// Makes `a` an analysis of the same antenna with the same settings as `de`:
// a copy of the element list (the cursor on the same position), the
// frequency, the kind of feeding and of definition, the builders' values,
// the model and the solve, and every setting of the cut and of the plot
// (the cut's kind and fixed angles, the precision, the beamwidth level, the
// plot range and divisions, the polar and automatic-scale and compare
// switches).  Nothing of the results is copied: the arrays, the cut and the
// current distribution of `a` are left as they were, and its flags say that
// everything is to be computed.  false when there is no memory for the
// elements (the list of `a` is then empty); no message is given.
bool CopiarDefinicion(const Analisis& de, Analisis* a);
