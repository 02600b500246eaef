#include "definition/dialogos.h"

#include "definition/constructores.h"
#include "definition/constructores_qt.h"
#include "definition/editores.h"
#include "model/declara.h"
#include "model/funcione.h"

namespace {

// The editors need an element under the cursor: an emptied list (after a
// failed allocation elsewhere) gets the default element again.
bool CursorEnLaLista(bool un_modo)
{
    if (!primer_elemento) {
        elemento datos = ElementoPredeterminado();
        if (un_modo)
            datos.modos_dipolo = 1;
        elemento* e = NuevoElementoDefinicion(datos);
        if (!e) {
            SinMemoriaElementos();
            return false;
        }
        ListaDeUno(e);
    }
    if (!elemento_actual) {
        elemento_actual = primer_elemento;
        numero_actual = 1;
    }
    return true;
}

} // namespace

int DialogoGenerico(QWidget* duenyo)
{
    if (!CursorEnLaLista(false))
        return 1;
    EditorGenerico dialogo(duenyo);
    return dialogo.Ejecutar();
}

int DialogoCorrientes(QWidget* duenyo)
{
    if (!CursorEnLaLista(true))
        return 1;
    EditorCorrientes dialogo(duenyo);
    return dialogo.Ejecutar();
}

int DialogoYagi(QWidget* duenyo)
{
    ConstructorYagi dialogo(duenyo);
    return dialogo.Ejecutar();
}

int DialogoArray(QWidget* duenyo)
{
    ConstructorArray dialogo(duenyo);
    return dialogo.Ejecutar();
}
