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
    static_cast<AjustesPatron&>(an) = inicial;
    static_cast<ResultadosCorte&>(an) = inicial;
    an.MODIFICADO = inicial.MODIFICADO;
    an.CALCULAR = inicial.CALCULAR;
    an.CORRIENTE = inicial.CORRIENTE;
    an.listaF.NuevaLista();
    an.maximo_esfera = inicial.maximo_esfera;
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
    static_cast<DatosAntena&>(*a) = de;

    // The solver's choices.
    a->MODELO = de.MODELO;
    a->SOLUCION = de.SOLUCION;

    // The cut and the plot.
    static_cast<AjustesPatron&>(*a) = de;
    return true;
}
