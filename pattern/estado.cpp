#include "pattern/estado.h"

#include "model/declara.h"

int MODIFICADO = 1;
int CALCULAR = 1;
int CORRIENTE = 1;
int COMPARAR = 0;
int POLARES = 1;
unsigned char CORTETHETA = 0;
int EJESAUTOMATICO = 0;

long double XMIN = -PI;
long double XMAX = PI;
long double YMIN = -25.0;
long double YMAX = 0.0;
int NUMDIVT = 12;
int NUMDIVE = 5;

long double PHI = 90.0;
long double TH90 = 90.0;
int PRECISION = 50;
long double ANCHODESEADO = -3.0;

long double XMAXIMO = 1.5707963267948966;
long double ANCHOHAZ = 0.0;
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
    MODIFICADO = 1;
    CALCULAR = 1;
    CORRIENTE = 1;
    COMPARAR = 0;
    POLARES = 1;
    CORTETHETA = 0;
    EJESAUTOMATICO = 0;
    XMIN = -PI;
    XMAX = PI;
    YMIN = -25.0;
    YMAX = 0.0;
    NUMDIVT = 12;
    NUMDIVE = 5;
    PHI = 90.0;
    TH90 = 90.0;
    PRECISION = 50;
    ANCHODESEADO = -3.0;
    XMAXIMO = 1.5707963267948966;
    ANCHOHAZ = 0.0;
    listaF.NuevaLista();
}
