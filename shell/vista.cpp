#include "shell/vista.h"

#include "definition/constructores.h"
#include "model/declara.h"
#include "pattern/estado.h"
#include "platform/iniciales.h"
#include "platform/mensajes.h"

// The first run, the ranges each kind of cut keeps and the panels' windows
// at program start.
#define VARIABLES_VISTA(X)          \
    X(int, PRIMERAVEZ, 1)           \
    X(int, SINCORRIENTE, 0)         \
    X(long double, xmin_th, -PI)    \
    X(long double, xmax_th, PI)     \
    X(long double, xmin_ph, -PI)    \
    X(long double, xmax_ph, PI)     \
    X(Ventana*, hwnddatos, nullptr) \
    X(Ventana*, hwndprog, nullptr)

VARIABLES_VISTA(VASTRENO_DEFINIR)

void CambiarCorte(Analisis& an, unsigned char C)
{
    if (an.CORTETHETA != C) {
        if (an.CORTETHETA == 0) {
            xmin_th = an.XMIN;
            xmax_th = an.XMAX;
            an.XMIN = xmin_ph;
            an.XMAX = xmax_ph;
        } else {
            xmin_ph = an.XMIN;
            xmax_ph = an.XMAX;
            an.XMIN = xmin_th;
            an.XMAX = xmax_th;
        }
    }
    an.CORTETHETA = C;
}

ArchivoAntena AntenaDelEscritorio(const Analisis& an, const AjustesBarrido& barrido)
{
    // In a phi cut the theta cut's range is the saved one, and the other way.
    const bool theta = an.CORTETHETA != 0;
    AjustesArchivo ajustes = AjustesDelPrograma(an, theta ? xmin_th : xmin_ph, theta ? xmax_th : xmax_ph);
    ajustes.con_barrido = true;
    ajustes.barrido = barrido;
    return AntenaDelPrograma(an, ajustes);
}

void InstalarAjustesDelEscritorio(Analisis& an, const AjustesArchivo& ajustes)
{
    const bool theta = ajustes.corte_theta;
    InstalarAjustes(an, ajustes, theta ? &xmin_th : &xmin_ph, theta ? &xmax_th : &xmax_ph);
}

int ListaDeUnDipoloAlimentado(Analisis& an)
{
    // The default dipole with one mode; the angle between faces, which a
    // dipole does not use, is 90 here.
    elemento datos = ElementoPredeterminado();
    datos.angulo_entre_caras = 90;
    datos.modos_dipolo = 1;
    // Allocated before the old list goes, so that a failure leaves the list
    // as it was.
    return ReemplazarLista(an, {datos});
}

void UnModoPorDipolo(Analisis& an)
{
    for (elemento* e = an.primer_elemento; e; e = e->siguiente_elemento)
        e->modos_dipolo = 1;
}

void ReiniciarVista()
{
    VARIABLES_VISTA(VASTRENO_REPONER)
    ReiniciarGeometria();
}
