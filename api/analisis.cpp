// The analysis of an antenna of the library and the results read from it.
#include "interno.h"

#include "pattern/csv.h"
#include "pattern/decibelios.h"
#include "pattern/frontal.h"
#include "pattern/marco_suelo.h"
#include "pattern/procesos.h"
#include "pattern/sin_ventanas.h"
#include "pattern/ajustes_datos.h"
#include "platform/numeros.h"
#include "platform/progreso.h"
#include "solver/adaptar.h"
#include "solver/alimentacion.h"
#include "solver/avisos.h"
#include "solver/cargas.h"
#include "solver/ganancia.h"
#include "solver/ganancia_media.h"

#include <cstddef>

namespace vastreno {

using interno::Llamada;

namespace interno {

// The solution brought up to date, as the batch analyser computes it.
void Resuelta(Antena::Datos& d, const Llamada& ll)
{
    Comprobar(d, ll);
    Analisis& an = d.an;
    if (SolucionAlDia(an))
        return;
    const bool hecha = AnalizarSinVentanas(an);
    QuitaBarra();
    if (!hecha) {
        an.MODIFICADO = an.CALCULAR = an.CORRIENTE = 1;
        ll.Fallar();
    }
    an.CALCULAR = 0;
    an.MODIFICADO = an.CORRIENTE = 1;
    d.avisos_calculo = ll.Textos();
}

// The cut brought up to date, from the start values of its results as in a
// batch run, so that it is the batch analyser's to the bit.
void Cortada(Antena::Datos& d, const Llamada& ll)
{
    Resuelta(d, ll);
    Analisis& an = d.an;
    if (!an.MODIFICADO)
        return;
    static_cast<ResultadosCorte&>(an) = ResultadosCorte{};
    if (!CorteSinVentanas(an))
        ll.Fallar();
}

} // namespace interno

namespace {

// A direction given is two admitted numbers, as the batch analyser's
// --direccion takes them.
void ComprobarDireccion(const Direccion& d)
{
    if (!NumeroAdmitido(d.theta) || !NumeroAdmitido(d.phi))
        throw Error(std::string("La dirección de una ganancia tiene theta o phi ") + FUERA_DE_INTERVALO + ".",
                    TITULO_AJUSTES);
}

} // namespace

using interno::Cortada;
using interno::Resuelta;

void Antena::Resolver()
{
    const Llamada ll;
    Resuelta(*d_, ll);
}

void Antena::CalcularCorte()
{
    const Llamada ll;
    Cortada(*d_, ll);
}

void Antena::Analizar() { CalcularCorte(); }

std::vector<Puerto> Antena::Puertos()
{
    const Llamada ll;
    Resuelta(*d_, ll);
    std::vector<Puerto> puertos;
    int numero = 1;
    for (const elemento* e = d_->an.primer_elemento; e; e = e->siguiente_elemento, ++numero) {
        if (!DipoloAlimentado(*e))
            continue;
        Puerto p;
        p.elemento = numero;
        p.alimentacion = interno::DelCore(e->alimentacion);
        complejo z, v;
        if (ImpedanciaEntrada(d_->an, e, &z))
            p.impedancia = interno::DelCore(z);
        if (TensionTerminal(d_->an, e, &v))
            p.tension = interno::DelCore(v);
        puertos.push_back(p);
    }
    return puertos;
}

std::vector<Complejo> Antena::Corrientes()
{
    const Llamada ll;
    Resuelta(*d_, ll);
    const EstadoSolucion solucion = SolucionActual(d_->an);
    std::vector<Complejo> i;
    for (long m = 0; solucion.vigente && m < solucion.modos; ++m)
        i.push_back(interno::DelCore(d_->an.matriz_i[m]));
    return i;
}

Real Antena::PotenciaAlimentacion()
{
    const Llamada ll;
    Resuelta(*d_, ll);
    return d_->an.pot / 2;
}

std::vector<std::string> Antena::AvisosDelCalculo() const { return d_->avisos_calculo; }

Real Antena::NumeroOnda()
{
    const Llamada ll;
    Resuelta(*d_, ll);
    return d_->an.k;
}

Real Antena::Rmax()
{
    const Llamada ll;
    Resuelta(*d_, ll);
    return d_->an.rmax;
}

std::optional<Real> Antena::GananciaDbi(const Direccion& d)
{
    ComprobarDireccion(d);
    const Llamada ll;
    Resuelta(*d_, ll);
    return GananciaEnDbi(ganancia(d_->an, GradosARadianes(d.theta), GradosARadianes(d.phi)));
}

std::optional<Real> Antena::DirectividadDbi(const Direccion& d)
{
    ComprobarDireccion(d);
    const Llamada ll;
    Resuelta(*d_, ll);
    const long double g = ganancia(d_->an, GradosARadianes(d.theta), GradosARadianes(d.phi));
    return GananciaEnDbi(Directividad(g, EficienciaActual(d_->an)));
}

std::optional<DireccionSobreSuelo> Antena::EnTerminosDelSuelo(const Direccion& d) const
{
    ComprobarDireccion(d);
    const Analisis& an = d_->an;
    if (!HaySuelo(an.suelo))
        return std::nullopt;
    const DireccionSuelo s =
        ::EnTerminosDelSuelo(DireccionDelMarco(an.suelo, {GradosARadianes(d.theta), GradosARadianes(d.phi)}));
    return DireccionSobreSuelo{RadianesAGrados(s.elevacion), RadianesAGrados(s.acimut)};
}

std::vector<std::optional<Real>> Antena::Ganancias(const std::vector<Direccion>& direcciones)
{
    for (const Direccion& d : direcciones)
        ComprobarDireccion(d);
    const Llamada ll;
    Resuelta(*d_, ll);
    const std::size_t n = direcciones.size();
    std::vector<long double> theta(n), phi(n), g(n);
    for (std::size_t q = 0; q < n; ++q) {
        theta[q] = GradosARadianes(direcciones[q].theta);
        phi[q] = GradosARadianes(direcciones[q].phi);
    }
    if (n > 0)
        ganancias(d_->an, static_cast<long>(n), theta.data(), phi.data(), g.data());
    std::vector<std::optional<Real>> dbi(n);
    for (std::size_t q = 0; q < n; ++q)
        dbi[q] = GananciaEnDbi(g[q]);
    return dbi;
}

ResultadoCorte Antena::ResultadoDelCorte()
{
    const Llamada ll;
    Cortada(*d_, ll);
    Analisis& an = d_->an;
    ResultadoCorte r;
    r.ajustes = Corte();
    an.listaF.PrimeraCaja();
    for (tagCaja c = an.listaF.MiraCaja(); c.cox != FINLISTA && c.coy != FINLISTA; c = an.listaF.MiraCaja()) {
        r.angulos.push_back(RadianesAGrados(c.cox));
        r.niveles.push_back(c.coy);
    }
    r.ganancia_max_dbi = GananciaMaximaDbi(an);
    r.direccion_max = RadianesAGrados(an.XMAXIMO);
    r.ancho_haz = 2 * RadianesAGrados(an.ANCHOHAZ);
    r.fb_db = an.FRONTALES.fb_db;
    r.fr_db = an.FRONTALES.fr_db;
    r.directividad_max_dbi = GananciaEnDbi(Directividad(an.DIRECTIVIDAD, EficienciaActual(an)));
    // Over a ground, the take-off angle, and the maximum in both frames.
    if (HaySuelo(an.suelo)) {
        const DireccionSuelo m = MaximoSobreElSuelo(an);
        r.elevacion_max = RadianesAGrados(m.elevacion);
        r.acimut_max = RadianesAGrados(m.acimut);
        const Direccion3 p = DireccionDelPrograma(an.suelo, DireccionCorte(an, an.XMAXIMO));
        r.maximo = Direccion{RadianesAGrados(p.theta), RadianesAGrados(p.phi)};
    }
    return r;
}

Real Antena::GananciaMedia()
{
    const Llamada ll;
    Resuelta(*d_, ll);
    long double g = 0;
    const bool hecha = CalcularGananciaMedia(d_->an, &g) != 0;
    QuitaBarra();
    if (!hecha)
        ll.Fallar();
    return g;
}

std::vector<Aviso> Antena::Avisos()
{
    const Llamada ll;
    interno::Comprobar(*d_, ll);
    std::vector<Aviso> avisos;
    for (const AvisoHiloFino& a : AvisosAnalisis(d_->an, d_->an.MODELO))
        avisos.push_back({a.elemento > 0 ? a.elemento : 0, a.largo, a.radios, a.texto});
    return avisos;
}

} // namespace vastreno
