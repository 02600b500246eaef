#include "definition/edicion.h"

#include "definition/constructores.h"
#include "model/declara.h"
#include "model/funcione.h"
#include "pattern/estado.h"

#include <cmath>

void ModuloFase(const complejo& a, double* modulo, double* fase)
{
    const double re = static_cast<double>(a.r), im = static_cast<double>(a.i);
    const double pi = static_cast<double>(PI);
    *modulo = std::sqrt(std::pow(re, 2.0) + std::pow(im, 2.0));
    if (re == 0)
        *fase = im > 0 ? 90 : (im < 0 ? -90 : 0);
    else
        *fase = RadianesAGrados(std::atan(im / re) + (0.5 - 0.5 * re / std::fabs(re)) * pi);
}

complejo DeModuloFase(double modulo, double fase)
{
    const double radianes = GradosARadianes(fase);
    return {modulo * std::cos(radianes), modulo * std::sin(radianes)};
}

int SiguienteElemento(bool un_modo)
{
    if (!VerificarDatos())
        return 0;
    if (numero_actual < ultimo_numero && elemento_actual->siguiente_elemento) {
        elemento_actual = elemento_actual->siguiente_elemento;
        ++numero_actual;
        return 1;
    }
    if (ultimo_numero >= MAXIMO_ELEMENTOS) {
        DemasiadosElementos();
        return 0;
    }
    elemento* copia = NuevoElementoDefinicion(*elemento_actual);
    if (!copia) {
        SinMemoriaElementos();
        return 0;
    }
    if (un_modo)
        copia->modos_dipolo = 1;
    copia->elemento_anterior = elemento_actual;
    copia->siguiente_elemento = nullptr;
    elemento_actual->siguiente_elemento = copia;
    ultimo_elemento = elemento_actual = copia;
    ++ultimo_numero;
    ++numero_actual;
    return 1;
}

int ElementoAnterior()
{
    if (!VerificarDatos())
        return 0;
    if (elemento_actual->elemento_anterior) {
        elemento_actual = elemento_actual->elemento_anterior;
        --numero_actual;
    }
    return 1;
}

void BorrarActual()
{
    if (ultimo_numero > 1)
        Borrar_elemento();
}

namespace {

// The checks of "Cerrar" after the current element's.
bool ConjuntoValido() { return !Colision() && Alimentacion(); }

} // namespace

int CerrarEditor()
{
    if (!VerificarDatos() || !ConjuntoValido())
        return 0;
    MODIFICADO = CALCULAR = CORRIENTE = 1;
    return 1;
}

int ComprobarLista(std::vector<elemento>* lista)
{
    for (elemento& e : *lista) {
        const bool angulo_cero = e.tipo == reflector && e.angulo_entre_caras == 0;
        if (!VerificarElemento(e) && !(angulo_cero && e.angulo_entre_caras != 0 && VerificarElemento(e)))
            return 0;
    }
    return !Colision(*lista) && Alimentacion(*lista) ? 1 : 0;
}
