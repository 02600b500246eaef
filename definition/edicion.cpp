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

int SiguienteElemento(Analisis& an, bool un_modo)
{
    if (!VerificarDatos(an))
        return 0;
    if (an.numero_actual < an.ultimo_numero && an.elemento_actual->siguiente_elemento) {
        an.elemento_actual = an.elemento_actual->siguiente_elemento;
        ++an.numero_actual;
        return 1;
    }
    if (an.ultimo_numero >= MAXIMO_ELEMENTOS) {
        DemasiadosElementos();
        return 0;
    }
    elemento* copia = NuevoElementoDefinicion(*an.elemento_actual);
    if (!copia) {
        SinMemoriaElementos();
        return 0;
    }
    if (un_modo)
        copia->modos_dipolo = 1;
    copia->elemento_anterior = an.elemento_actual;
    copia->siguiente_elemento = nullptr;
    an.elemento_actual->siguiente_elemento = copia;
    an.ultimo_elemento = an.elemento_actual = copia;
    ++an.ultimo_numero;
    ++an.numero_actual;
    return 1;
}

int ElementoAnterior(Analisis& an)
{
    if (!VerificarDatos(an))
        return 0;
    if (an.elemento_actual->elemento_anterior) {
        an.elemento_actual = an.elemento_actual->elemento_anterior;
        --an.numero_actual;
    }
    return 1;
}

void BorrarActual(Analisis& an)
{
    if (an.ultimo_numero > 1)
        Borrar_elemento(an);
}

namespace {

// The checks of "Cerrar" after the current element's.
bool ConjuntoValido(Analisis& an) { return !Colision(an) && !CruzaElSuelo(an) && Alimentacion(an); }

} // namespace

int CerrarEditor(Analisis& an)
{
    if (!VerificarDatos(an) || !ConjuntoValido(an))
        return 0;
    an.MODIFICADO = an.CALCULAR = an.CORRIENTE = 1;
    return 1;
}

int ComprobarLista(std::vector<elemento>* lista, const Suelo& suelo)
{
    for (elemento& e : *lista) {
        const bool angulo_cero = e.tipo == reflector && e.angulo_entre_caras == 0;
        if (!VerificarElemento(e) && !(angulo_cero && e.angulo_entre_caras != 0 && VerificarElemento(e)))
            return 0;
    }
    return !Colision(*lista) && !CruzaElSuelo(*lista, suelo) && Alimentacion(*lista) ? 1 : 0;
}
