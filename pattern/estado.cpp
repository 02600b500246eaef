#include "pattern/estado.h"

#include "model/declara.h"
#include "pattern/frontal.h"
#include "pattern/procesos.h"

Analisis::~Analisis()
{
    listaF.NuevaLista();
    lista.NuevaLista();
    listafa.NuevaLista();
}

// An empty range (which the settings dialogs refuse) maps everything to the
// lower or left edge instead of dividing by zero.
long double NormX(const Analisis& an, long double x)
{
    if (an.XMAX == an.XMIN)
        return 0;
    return (x - an.XMIN) * ESCALA / (an.XMAX - an.XMIN);
}

long double NormY(const Analisis& an, long double x)
{
    if (an.YMAX == an.YMIN)
        return 0;
    return (x - an.YMIN) * ESCALA / (an.YMAX - an.YMIN);
}

long double DesnX(const Analisis& an, long double z) { return z * (an.XMAX - an.XMIN) / ESCALA + an.XMIN; }

long double DesnY(const Analisis& an, long double z) { return z * (an.YMAX - an.YMIN) / ESCALA + an.YMIN; }

void ReiniciarPatron(Analisis& an)
{
    // The start values are those of the declaration: a fresh analysis's.
    const Analisis inicial;
    an.MODIFICADO = inicial.MODIFICADO;
    an.CALCULAR = inicial.CALCULAR;
    an.CORRIENTE = inicial.CORRIENTE;
    an.COMPARAR = inicial.COMPARAR;
    an.POLARES = inicial.POLARES;
    an.CORTETHETA = inicial.CORTETHETA;
    an.EJESAUTOMATICO = inicial.EJESAUTOMATICO;
    an.XMIN = inicial.XMIN;
    an.XMAX = inicial.XMAX;
    an.YMIN = inicial.YMIN;
    an.YMAX = inicial.YMAX;
    an.NUMDIVT = inicial.NUMDIVT;
    an.NUMDIVE = inicial.NUMDIVE;
    an.PHI = inicial.PHI;
    an.TH90 = inicial.TH90;
    an.PRECISION = inicial.PRECISION;
    an.ANCHODESEADO = inicial.ANCHODESEADO;
    an.XMAXIMO = inicial.XMAXIMO;
    an.ANCHOHAZ = inicial.ANCHOHAZ;
    an.DIRECTIVIDAD = inicial.DIRECTIVIDAD;
    an.listaF.NuevaLista();
    an.FRONTALES = {};
    ReiniciarBiseccion(an);
    an.EJEZ = inicial.EJEZ;
    an.num = inicial.num;
    an.num_dipolo = inicial.num_dipolo;
    an.lista.NuevaLista();
    an.listafa.NuevaLista();
}

bool CopiarDefinicion(const Analisis& de, Analisis* a)
{
    BorrarLista(*a);
    a->MODIFICADO = a->CALCULAR = a->CORRIENTE = 1;

    // The antenna.
    for (const elemento* e = de.primer_elemento; e; e = e->siguiente_elemento) {
        elemento* nuevo = NuevoElemento(*e); // links null
        if (!nuevo) {
            BorrarLista(*a);
            return false;
        }
        AnadirElemento(*a, nuevo);
        if (e == de.elemento_actual) {
            a->elemento_actual = nuevo;
            a->numero_actual = de.numero_actual;
        }
    }
    a->ANTENA = de.ANTENA;
    a->ALIMCORR = de.ALIMCORR;
    a->Frec = de.Frec;
    a->Lambda = de.Lambda;
    a->k = de.k;
    a->valores_yagi = de.valores_yagi;
    a->valores_array = de.valores_array;

    // The solver's choices.
    a->MODELO = de.MODELO;
    a->SOLUCION = de.SOLUCION;

    // The cut and the plot.
    a->COMPARAR = de.COMPARAR;
    a->POLARES = de.POLARES;
    a->CORTETHETA = de.CORTETHETA;
    a->EJESAUTOMATICO = de.EJESAUTOMATICO;
    a->XMIN = de.XMIN;
    a->XMAX = de.XMAX;
    a->YMIN = de.YMIN;
    a->YMAX = de.YMAX;
    a->NUMDIVT = de.NUMDIVT;
    a->NUMDIVE = de.NUMDIVE;
    a->PHI = de.PHI;
    a->TH90 = de.TH90;
    a->PRECISION = de.PRECISION;
    a->ANCHODESEADO = de.ANCHODESEADO;
    return true;
}
