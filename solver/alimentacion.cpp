#include "solver/alimentacion.h"

#include "model/declara.h"
#include "model/funcione.h"
#include "model/senocoseno.h"
#include "solver/adaptar.h"
#include "solver/lineas.h"
#include "solver/modos.h"
#include "solver/relleno.h"

#include <cmath>

void calcular_potencia(Calculo& an)
{
    an.pot = 0;
    for (long j = 0; j < an.maximo_dipolos; ++j)
        if (EsNoNulo(an.matriz_v[j].valor)) {
            const complejo i = CorrienteFuente(an, j);
            const complejo conj = {i.r, -i.i};
            an.pot += procom(an.matriz_v[j].valor, conj).r;
        }
}

void calcular_v(Calculo& an)
{
    const long n = an.maximo_dipolos;
    for (long i = 0; i < n; ++i) {
        complejo s = {0, 0};
        for (long j = 0; j < n; ++j) {
            const complejo t = procom(an.matriz_z[Ind(an, i, j)], an.matriz_i[j]);
            s.r += t.r;
            s.i += t.i;
        }
        an.matriz_v[i].valor = s;
    }
    an.elemento_actual = an.primer_elemento;
    an.numero_actual = 1;
}

int analizar_alimentacion(Calculo& an)
{
    rellenar_v(an);
    an.ALIMCORR = 1;
    if (!ModosValidos(an))
        return 0;
    calcular_z(an);
    if (!MatrizFinita(an, an.maximo_dipolos))
        return ResultadoNoValido();
    // One mode per element: mode i is the only mode of element i + 1.
    long i = 0;
    for (const elemento* e = an.primer_elemento; e && i < an.maximo_dipolos; e = e->siguiente_elemento)
        if (ModosElemento(*e) > 0)
            an.matriz_i[i++] = e->alimentacion;
    an.elemento_actual = an.primer_elemento;
    an.numero_actual = 1;
    calcular_v(an);
    calcular_potencia(an);
    for (long j = 0; j < an.maximo_dipolos; ++j)
        if (!std::isfinite(an.matriz_v[j].valor.r) || !std::isfinite(an.matriz_v[j].valor.i))
            return ResultadoNoValido();
    if (!std::isfinite(an.pot))
        return ResultadoNoValido();
    return 1;
}

long ModoAlimentacion(const Calculo& an, const elemento* e)
{
    // A monopole is fed at its base, its lowest mode.
    return PrimerModo(an, e) + (e->tipo == monopolo ? e->modos_dipolo - 1 : e->modos_dipolo / 2);
}

int ImpedanciaEntrada(const Calculo& an, const elemento* e, complejo* z)
{
    if (!DipoloAlimentado(*e) || e->modos_dipolo <= 0)
        return 0;
    const long c = ModoAlimentacion(an, e);
    if (!SolucionActual(an).Cubre(c))
        return 0;
    const complejo V = an.matriz_v[c].valor, I = CorrienteFuente(an, c);
    if (e->tipo == dipolo || e->tipo == monopolo) {
        if (!EsNoNulo(I))
            return 0;
        *z = divcom(V, I);
        return 1;
    }
    const complejo Vf = {2 * V.r, 2 * V.i};
    complejo If = {I.r / 2, I.i / 2};
    const long double Z0 = 120 * std::log(static_cast<double>(e->separacion / e->radio));
    const double theta = static_cast<double>((an.k / 2) * e->longitud);
    const long double seno = std::sin(theta), coseno = std::cos(theta);
    if (seno != 0) {
        If.r += V.i * coseno / (Z0 * seno);
        If.i -= V.r * coseno / (Z0 * seno);
    }
    if (!EsNoNulo(If))
        return 0;
    *z = divcom(Vf, If);
    return 1;
}

int TensionTerminal(const Calculo& an, const elemento* e, complejo* v)
{
    if (!DipoloAlimentado(*e))
        return 0;
    if (!an.ALIMCORR) {
        *v = e->alimentacion;
        return 1;
    }
    complejo Z{};
    if (!ImpedanciaEntrada(an, e, &Z))
        return 0;
    // The feed current times the input impedance, formed in polar terms.
    const complejo a = e->alimentacion;
    const long double modulo = std::sqrt(a.r * a.r + a.i * a.i) * std::sqrt(Z.r * Z.r + Z.i * Z.i);
    const long double angulo = std::atan2(a.i, a.r) + std::atan2(Z.i, Z.r);
    long double s, c;
    senocoseno(angulo, &s, &c);
    *v = {modulo * c, modulo * s};
    return 1;
}
