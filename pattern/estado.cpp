#include "pattern/estado.h"

#include "model/declara.h"
#include "pattern/frontal.h"
#include "pattern/procesos.h"
#include "platform/iniciales.h"

// The stale marks, the cut and its axes, and the results of the cut at
// program start.
#define VARIABLES_PATRON(X)                     \
    X(int, MODIFICADO, 1)                       \
    X(int, CALCULAR, 1)                         \
    X(int, CORRIENTE, 1)                        \
    X(int, COMPARAR, 0)                         \
    X(int, POLARES, 1)                          \
    X(unsigned char, CORTETHETA, 0)             \
    X(int, EJESAUTOMATICO, 0)                   \
    X(long double, XMIN, -PI)                   \
    X(long double, XMAX, PI)                    \
    X(long double, YMIN, -25.0)                 \
    X(long double, YMAX, 0.0)                   \
    X(int, NUMDIVT, 12)                         \
    X(int, NUMDIVE, 5)                          \
    X(long double, PHI, 90.0)                   \
    X(long double, TH90, 90.0)                  \
    X(int, PRECISION, 50)                       \
    X(long double, ANCHODESEADO, -3.0)          \
    X(long double, XMAXIMO, 1.5707963267948966) \
    X(long double, ANCHOHAZ, 0.0)

VARIABLES_PATRON(VASTRENO_DEFINIR)
ClaseLista listaF;

// An empty range (which the settings dialogs refuse) maps everything to the
// lower or left edge instead of dividing by zero.
long double NormX(long double x)
{
    if (XMAX == XMIN)
        return 0;
    return (x - XMIN) * ESCALA / (XMAX - XMIN);
}

long double NormY(long double x)
{
    if (YMAX == YMIN)
        return 0;
    return (x - YMIN) * ESCALA / (YMAX - YMIN);
}

long double DesnX(long double z) { return z * (XMAX - XMIN) / ESCALA + XMIN; }

long double DesnY(long double z) { return z * (YMAX - YMIN) / ESCALA + YMIN; }

void ReiniciarPatron()
{
    VARIABLES_PATRON(VASTRENO_REPONER)
    listaF.NuevaLista();
    FRONTALES = {};
    ReiniciarBiseccion();
}
