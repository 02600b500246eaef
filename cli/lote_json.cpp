#include "cli/lote_json.h"

#include "definition/archivo.h"
#include "model/declara.h"
#include "pattern/csv.h"
#include "pattern/decibelios.h"
#include "pattern/esfera.h"
#include "pattern/sin_ventanas.h"
#include "pattern/marco_suelo.h"
#include "pattern/suelo_datos.h"
#include "platform/mensajes.h"
#include "solver/adaptar.h"
#include "solver/cargas.h"
#include "solver/lineas.h"
#include "solver/vastreno.h"

#include <cmath>
#include <string>
#include <utility>

namespace lote {

namespace {

// The directivity in dBi beside a gain g (which takes the losses in):
// null for no gain.
ValorJson DirectividadDbi(long double g, long double eficiencia)
{
    return ValorJson::opcional(GananciaEnDbi(Directividad(g, eficiencia)));
}

// The powers of a lossy antenna: fed, radiated, in the metal and in every
// load (with where it is and its impedance at this frequency), in watts.
void EscribePerdidas(const Analisis& an, ValorJson& doc)
{
    Potencias p;
    if (!CalcularPotencias(an, &p)) {
        doc.set("eficiencia", ValorJson());
        return;
    }
    doc.set("eficiencia", p.eficiencia);
    ValorJson pot = ValorJson::objeto();
    pot.set("alimentada", p.alimentada);
    pot.set("radiada", p.radiada);
    pot.set("conductores", p.conductores);
    if (LineasConPerdidas(an))
        pot.set("lineas", p.lineas);
    doc.set("potencias", std::move(pot));
    ValorJson cargas = ValorJson::lista();
    for (std::size_t i = 0; i < an.cargas.size(); ++i) {
        const Carga& c = an.cargas[i];
        ValorJson cj = ValorJson::objeto();
        cj.set("elemento", static_cast<int>(c.elemento));
        cj.set("dipolo", static_cast<int>(c.dipolo));
        cj.set("tipo", ClaveTipoCarga(c.tipo));
        cj.set("posicion", c.posicion);
        complejo z;
        cj.set("impedancia", ImpedanciaCarga(c, an.Frec, &z) ? ValorJson::par(z.r, z.i) : ValorJson());
        cj.set("potencia", i < p.cargas.size() ? ValorJson(p.cargas[i]) : ValorJson());
        cargas.push_back(std::move(cj));
    }
    doc.set("cargas", std::move(cargas));
}

ValorJson ResultadoDiagrama(Analisis& an)
{
    ValorJson d = ValorJson::objeto();
    d.set("corte", an.CORTETHETA ? "theta" : "phi");
    d.set("angulo", an.CORTETHETA ? an.TH90 : an.PHI);
    d.set("ganancia_max_dbi", GananciaMaximaDbi(an));
    if (HayPerdidas(an))
        d.set("directividad_max_dbi", DirectividadDbi(an.DIRECTIVIDAD, EficienciaActual(an)));
    d.set("direccion_max_grados", RadianesAGrados(an.XMAXIMO));
    d.set("ancho_haz_grados", 2 * RadianesAGrados(an.ANCHOHAZ));
    d.set("nivel_db", an.ANCHODESEADO);
    d.set("fb_db", ValorJson::opcional(an.FRONTALES.fb_db));
    d.set("fr_db", ValorJson::opcional(an.FRONTALES.fr_db));
    // Over a ground, the take-off angle, and the maximum in both frames.
    if (HaySuelo(an.suelo)) {
        const DireccionSuelo m = MaximoSobreElSuelo(an);
        d.set("elevacion_max_grados", RadianesAGrados(m.elevacion));
        d.set("acimut_max_grados", RadianesAGrados(m.acimut));
        const Direccion3 p = DireccionDelPrograma(an.suelo, DireccionCorte(an, an.XMAXIMO));
        ValorJson maximo = ValorJson::objeto();
        maximo.set("theta", RadianesAGrados(p.theta));
        maximo.set("phi", RadianesAGrados(p.phi));
        maximo.set("elevacion", RadianesAGrados(m.elevacion));
        maximo.set("acimut", RadianesAGrados(m.acimut));
        d.set("maximo", std::move(maximo));
    }
    ValorJson puntos = ValorJson::lista();
    an.listaF.PrimeraCaja();
    for (tagCaja c = an.listaF.MiraCaja(); c.cox != FINLISTA && c.coy != FINLISTA; c = an.listaF.MiraCaja()) {
        puntos.push_back(ValorJson::par(RadianesAGrados(c.cox), c.coy));
    }
    d.set("puntos", std::move(puntos));
    return d;
}

// A gain in dBi as the single directions give it: null for no gain.
ValorJson Dbi(long double g)
{
    return ValorJson::opcional(GananciaEnDbi(g));
}

ValorJson MaximoEsferaJson(const MaximoEsfera& m)
{
    ValorJson j = ValorJson::objeto();
    j.set("theta", RadianesAGrados(m.theta));
    j.set("phi", RadianesAGrados(m.phi));
    j.set("ganancia_dbi", Dbi(m.ganancia));
    return j;
}

// A grid's gains in dBi, one list a theta (null for no gain and below the
// ground).
ValorJson FilasJson(const RejillaGanancia& r, const std::vector<long double>& de)
{
    ValorJson filas = ValorJson::lista();
    for (long i = 0; i < r.n_theta; ++i) {
        ValorJson fila = ValorJson::lista();
        for (long k = 0; k < r.n_phi; ++k)
            fila.push_back(ValorJson::opcional(DbiDeRejilla(r, de, i, k)));
        filas.push_back(std::move(fila));
    }
    return filas;
}

// The grid: its steps, its angles and its gains in dBi, one list a theta;
// where the field has two components, those of E_theta and E_phi too.
ValorJson RejillaJson(const RejillaGanancia& r)
{
    ValorJson j = ValorJson::objeto();
    j.set("paso_theta", r.paso_theta);
    j.set("paso_phi", r.paso_phi);
    ValorJson theta = ValorJson::lista(), phi = ValorJson::lista();
    for (long i = 0; i < r.n_theta; ++i)
        theta.push_back(r.ThetaGrados(i));
    for (long k = 0; k < r.n_phi; ++k)
        phi.push_back(r.PhiGrados(k));
    j.set("theta", std::move(theta));
    j.set("phi", std::move(phi));
    j.set("ganancia_dbi", FilasJson(r, r.ganancia));
    if (r.DosPolarizaciones()) {
        j.set("ganancia_theta_dbi", FilasJson(r, r.ganancia_theta));
        j.set("ganancia_phi_dbi", FilasJson(r, r.ganancia_phi));
    }
    return j;
}

ValorJson Complejo(const complejo& c)
{
    return ValorJson::par(c.r, c.i);
}

// Each transmission line's two ends: the elements it joins, and the gap
// voltage and the current the line draws there.
ValorJson LineasJson(const Analisis& an)
{
    std::vector<ExtremosLinea> x;
    const bool hay = CalcularExtremosLineas(an, &x);
    ValorJson lista = ValorJson::lista();
    for (std::size_t q = 0; q < an.lineas.size(); ++q) {
        ValorJson l = ValorJson::objeto();
        l.set("de", static_cast<int>(an.lineas[q].de));
        l.set("a", static_cast<int>(an.lineas[q].a));
        l.set("tension_de", hay ? Complejo(x[q].tension_de) : ValorJson());
        l.set("corriente_de", hay ? Complejo(x[q].corriente_de) : ValorJson());
        l.set("tension_a", hay ? Complejo(x[q].tension_a) : ValorJson());
        l.set("corriente_a", hay ? Complejo(x[q].corriente_a) : ValorJson());
        lista.push_back(std::move(l));
    }
    return lista;
}

ValorJson Avisos(const std::vector<AvisoHiloFino>& avisos)
{
    ValorJson lista = ValorJson::lista();
    for (const AvisoHiloFino& a : avisos) {
        ValorJson aviso = ValorJson::objeto();
        aviso.set("elemento", a.elemento > 0 ? ValorJson(a.elemento) : ValorJson());
        aviso.set("texto", a.texto);
        lista.push_back(std::move(aviso));
    }
    return lista;
}

} // namespace

ValorJson Resultados(Analisis& an, const Opciones& op, bool con_diagrama, const std::vector<AvisoHiloFino>& avisos,
                     const long double* ganancia_media, const RejillaGanancia* rejilla)
{
    ValorJson doc = ValorJson::objeto();
    doc.set("modelo", ClaveModelo(an.MODELO));
    doc.set("solucion", ClaveSolucion(an.SOLUCION));
    // The ground analysed over, as the antenna file writes it; nothing in
    // free space.
    if (HaySuelo(an.suelo))
        doc.set("suelo", ObjetoSuelo(an.suelo));
    doc.set("avisos", Avisos(avisos));
    doc.set("frecuencia_mhz", an.Frec * 1000);
    doc.set("k", an.k);
    const EstadoSolucion solucion = SolucionActual(an);
    const long modos = solucion.vigente ? solucion.modos : 0;
    doc.set("modos", static_cast<int>(modos));
    doc.set("rmax", an.rmax);
    doc.set("pot", an.pot);
    ValorJson corrientes = ValorJson::lista();
    for (long i = 0; i < modos; ++i)
        corrientes.push_back(Complejo(an.matriz_i[i]));
    doc.set("corrientes", std::move(corrientes));
    // With loads or lossy wires, where the fed power goes.
    const bool perdidas = HayPerdidas(an);
    const long double eficiencia = perdidas ? EficienciaActual(an) : 1;
    if (perdidas)
        EscribePerdidas(an, doc);

    ValorJson elementos = ValorJson::lista();
    int numero = 1;
    for (const elemento* e = an.primer_elemento; e; e = e->siguiente_elemento, ++numero) {
        ValorJson el = ValorJson::objeto();
        el.set("numero", numero);
        el.set("tipo", NombreTipoElemento(e->tipo));
        complejo z;
        el.set("impedancia", ImpedanciaEntrada(an, e, &z) ? Complejo(z) : ValorJson());
        // The voltage at the terminals, as the data panel shows it.
        complejo v;
        if (DipoloAlimentado(*e))
            el.set("tension", TensionTerminal(an, e, &v) ? Complejo(v) : ValorJson());
        elementos.push_back(std::move(el));
    }
    doc.set("elementos", std::move(elementos));
    if (HayLineas(an))
        doc.set("lineas", LineasJson(an));

    ValorJson direcciones = ValorJson::lista();
    for (const Direccion& d : op.direcciones) {
        ValorJson dj = ValorJson::objeto();
        dj.set("theta", d.theta);
        dj.set("phi", d.phi);
        const long double g = ganancia(an, GradosARadianes(d.theta), GradosARadianes(d.phi));
        dj.set("ganancia_dbi", Dbi(g));
        if (perdidas)
            dj.set("directividad_dbi", DirectividadDbi(g, eficiencia));
        // Over a ground the same direction in its terms.
        if (HaySuelo(an.suelo)) {
            const DireccionSuelo s = EnTerminosDelSuelo(
                DireccionDelMarco(an.suelo, {GradosARadianes(d.theta), GradosARadianes(d.phi)}));
            dj.set("elevacion", RadianesAGrados(s.elevacion));
            dj.set("acimut", RadianesAGrados(s.acimut));
        }
        direcciones.push_back(std::move(dj));
    }
    doc.set("direcciones", std::move(direcciones));
    if (ganancia_media)
        doc.set("ganancia_media", *ganancia_media);
    if ((op.maximo_esfera || op.esfera) && an.maximo_esfera.hallado) {
        ValorJson m = MaximoEsferaJson(an.maximo_esfera);
        if (perdidas)
            m.set("directividad_dbi", DirectividadDbi(an.maximo_esfera.ganancia, eficiencia));
        doc.set("maximo_esfera", std::move(m));
    }
    if (rejilla)
        doc.set("esfera", RejillaJson(*rejilla));
    if (con_diagrama)
        doc.set("diagrama", ResultadoDiagrama(an));
    return doc;
}

bool CabeEnDocumento(const ValorJson& documento)
{
    std::string donde;
    if (documento.cabe_en_double(&donde))
        return true;
    MessageBox("El resultado \"" + donde +
                   "\" es mayor que el mayor número de doble precisión (1.8e308) y no puede escribirse: revise "
                   "los datos de la antena.",
               "Atención:");
    return false;
}

} // namespace lote
