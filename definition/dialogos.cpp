#include "definition/dialogos.h"

#include "definition/constructores.h"
#include "definition/constructores_qt.h"
#include "definition/editores.h"
#include "model/declara.h"
#include "model/funcione.h"
#include "pattern/estado.h"

namespace {

// The editors need an element under the cursor: an emptied list (after a
// failed allocation elsewhere) gets the default element again.
bool CursorEnLaLista(Analisis& an, bool un_modo)
{
    if (!an.primer_elemento) {
        elemento datos = ElementoPredeterminado();
        if (un_modo)
            datos.modos_dipolo = 1;
        elemento* e = NuevoElementoDefinicion(datos);
        if (!e) {
            SinMemoriaElementos();
            return false;
        }
        ListaDeUno(an, e);
    }
    if (!an.elemento_actual) {
        an.elemento_actual = an.primer_elemento;
        an.numero_actual = 1;
    }
    return true;
}

} // namespace

int DialogoGenerico(Analisis& an, QWidget* duenyo)
{
    if (!CursorEnLaLista(an, false))
        return 1;
    EditorGenerico dialogo(an, duenyo);
    return dialogo.Ejecutar();
}

int DialogoCorrientes(Analisis& an, QWidget* duenyo)
{
    if (!CursorEnLaLista(an, true))
        return 1;
    EditorCorrientes dialogo(an, duenyo);
    return dialogo.Ejecutar();
}

int DialogoYagi(Analisis& an, QWidget* duenyo)
{
    ConstructorYagi dialogo(an, duenyo);
    return dialogo.Ejecutar();
}

int DialogoArray(Analisis& an, QWidget* duenyo)
{
    ConstructorArray dialogo(an, duenyo);
    return dialogo.Ejecutar();
}

int DialogoLogPeriodica(Analisis& an, QWidget* duenyo)
{
    ConstructorLogPeriodica dialogo(an, duenyo);
    return dialogo.Ejecutar();
}
