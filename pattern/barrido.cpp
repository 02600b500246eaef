#include "pattern/barrido.h"

#include "model/declara.h"
#include "pattern/decibelios.h"
#include "pattern/esfera.h"
#include "pattern/estado.h"
#include "pattern/frontal.h"
#include "pattern/grafica.h"
#include "pattern/marco_suelo.h"
#include "pattern/procesos.h"
#include "pattern/textos.h"
#include "platform/mensajes.h"
#include "platform/progreso.h"
#include "solver/adaptar.h"
#include "solver/cargas.h"
#include "solver/vastreno.h"

#include <cmath>

const char* const TEXTO_BARRIDO = "Barrido en frecuencia...        ";

namespace {

// The message of every point when there is no memory for the copy of the
// antenna the points are analysed on.
const char* const SIN_MEMORIA_BARRIDO = "No hay memoria suficiente. Utilize menos elementos.";

// The progress of each point's analysis, shown as a share of the whole
// sweep; the end of an analysis does not take the bar away.
class ProgresoBarrido final : public IndicadorProgreso {
public:
    ProgresoBarrido(IndicadorProgreso* fuera, long total) : fuera_(fuera), total_(total) {}
    void Punto(long j)
    {
        base_ = j * PASOS_PUNTO;
        hecho_ = 0;
        fuera_->Barra(TEXTO_BARRIDO, static_cast<std::int32_t>(base_), Maximo());
    }
    void Barra(const char*, std::int32_t progreso, std::int32_t maximo) override
    {
        if (maximo <= 0 || progreso <= 0)
            return;
        long paso = static_cast<long>(static_cast<long long>(progreso) * PASOS_PUNTO / maximo);
        if (paso >= PASOS_PUNTO)
            paso = PASOS_PUNTO - 1;
        if (paso <= hecho_)
            return;
        hecho_ = paso;
        fuera_->Barra(TEXTO_BARRIDO, static_cast<std::int32_t>(base_ + paso), Maximo());
    }
    void Quita() override {}
    bool Cancelado() override { return fuera_->Cancelado(); }

private:
    std::int32_t Maximo() const { return static_cast<std::int32_t>(total_ * PASOS_PUNTO); }
    IndicadorProgreso* fuera_;
    long total_;
    long base_ = 0, hecho_ = 0;
};

// One point: the analysis of "Diagrama" at the point's frequency, on the
// sweep's own analysis `punto`, in the plot range of the analysis swept,
// `de`, as a sweep's point (without the beamwidth, which it does not
// report).  *maximo gets the direction of the maximum.
PuntoBarrido AnalizarPunto(Analisis& punto, const Analisis& de, const AjustesBarrido& a, long i,
                           const Direccion3* fija, Direccion3* maximo)
{
    PuntoBarrido p;
    p.indice = i;
    p.frecuencia_mhz = FrecuenciaPunto(a, i);
    FijarFrecuencia(punto, p.frecuencia_mhz / 1000);
    punto.YMIN = de.YMIN;
    punto.YMAX = de.YMAX;
    punto.COMPARAR = 0;
    punto.MODIFICADO = punto.CALCULAR = punto.CORRIENTE = 1;

    {
        const MensajesRetenidos mensajes;
        Diagrama(punto, /*punto_de_barrido=*/true);
        if (punto.MODIFICADO) {
            p.fallido = true;
            const std::string texto = mensajes.Texto("; ");
            p.error = texto.empty() ? std::string("El análisis no pudo hacerse.") : texto;
            return p;
        }
    }

    int numero = 1;
    for (const elemento* e = punto.primer_elemento; e; e = e->siguiente_elemento, ++numero) {
        if (!DipoloAlimentado(*e))
            continue;
        complejo z;
        if (ImpedanciaEntrada(punto, e, &z)) {
            p.puertos.push_back(ReflexionPuerto(numero, z, a.z0));
        } else {
            PuertoBarrido s;
            s.numero = numero;
            p.puertos.push_back(s);
        }
    }

    const long double gmax = punto.DIRECTIVIDAD;
    p.ganancia_max_dbi = GananciaEnDbi(gmax);
    p.direccion_max_grados = RadianesAGrados(punto.XMAXIMO);
    const Direccion3 m = DireccionCorte(punto, punto.XMAXIMO);
    *maximo = m;
    if (!fija)
        fija = &m;
    p.ganancia_fija_dbi = GananciaEnDbi(GananciaMarco(punto, fija->theta, fija->phi));
    p.fb_db = punto.FRONTALES.fb_db;
    p.fr_db = punto.FRONTALES.fr_db;
    if (Potencias potencias; HayPerdidas(punto) && CalcularPotencias(punto, &potencias))
        p.eficiencia = potencias.eficiencia;
    if (a.maximo_esfera) {
        // A stop ends the search with nothing: the caller sees the request
        // and drops the point.  An antenna too large for the search leaves
        // the columns empty, its message kept from every point.
        const MensajesRetenidos mensajes;
        MaximoEsfera esfera;
        if (BuscarMaximoEsfera(punto, &esfera)) {
            p.con_esfera = true;
            p.ganancia_esfera_dbi = GananciaEnDbi(esfera.ganancia);
            p.theta_esfera_grados = RadianesAGrados(esfera.theta);
            p.phi_esfera_grados = RadianesAGrados(esfera.phi);
        }
    }
    return p;
}

// The points of the share `indices`, on the sweep's own analysis `punto`
// (a copy of the definition of `de`), into r.
void AnalizarPuntos(Analisis& punto, const Analisis& de, const AjustesBarrido& a, const std::vector<long>& indices,
                    ProgresoBarrido& progreso, ResultadoBarrido& r)
{
    // The bar (and what lets the user cancel) from the start.
    if (!indices.empty())
        progreso.Punto(0);

    Direccion3 fija{};
    bool con_fija = false;
    if (a.direccion_fija) {
        fija = {GradosARadianes(a.theta_fija), GradosARadianes(a.phi_fija)};
        con_fija = true;
    } else if ((indices.empty() || indices.front() != 0) && !ProgresoCancelado()) {
        // A share without the first frequency (even one without points)
        // takes the fixed direction from it all the same, so that every share
        // uses the same one.
        Direccion3 m;
        if (!AnalizarPunto(punto, de, a, 0, nullptr, &m).fallido) {
            fija = m;
            con_fija = true;
        }
    }

    for (std::size_t j = 0; j < indices.size(); ++j) {
        if (ProgresoCancelado()) {
            r.cancelado = true;
            break;
        }
        progreso.Punto(static_cast<long>(j));
        const long i = indices[j];
        Direccion3 m;
        const bool primera = i == 0 && !a.direccion_fija;
        PuntoBarrido p = AnalizarPunto(punto, de, a, i, con_fija ? &fija : nullptr, &m);
        // A point whose analysis the user stopped is no point of the sweep.
        if (CancelacionPedida()) {
            r.cancelado = true;
            break;
        }
        if (primera && !p.fallido) {
            fija = m;
            con_fija = true;
        }
        // Without a fixed direction (the first frequency failed) no fixed
        // gain is reported.
        if (!con_fija)
            p.ganancia_fija_dbi.reset();
        r.puntos.push_back(std::move(p));
    }
    if (!r.cancelado && ProgresoCancelado() && r.puntos.size() < indices.size())
        r.cancelado = true;
    // The points done, all of them when the sweep ran to its end.
    if (!indices.empty())
        progreso.Punto(static_cast<long>(r.puntos.size()));

    r.con_direccion_fija = con_fija;
    if (con_fija) {
        r.theta_fija = a.direccion_fija ? a.theta_fija : RadianesAGrados(fija.theta);
        r.phi_fija = a.direccion_fija ? a.phi_fija : RadianesAGrados(fija.phi);
    }
}

} // namespace

FalloBarrido FalloValoresBarrido(const AjustesBarrido& a)
{
    if (!(a.f1_mhz > 0))
        return {CampoBarrido::F1, "¿Frecuencia 0 o negativa?"};
    if (!(a.f2_mhz > 0))
        return {CampoBarrido::F2, "¿Frecuencia 0 o negativa?"};
    if (a.f1_mhz > a.f2_mhz)
        return {CampoBarrido::F2, "La frecuencia final debe ser mayor o igual que la inicial."};
    if (a.puntos < 1 || a.puntos > PUNTOS_BARRIDO_MAX)
        return {CampoBarrido::Puntos, "Introduzca un número de puntos entre 1 y 100000!"};
    if (!(a.z0 > 0) || !std::isfinite(a.z0))
        return {CampoBarrido::Z0, "La impedancia de referencia debe ser positiva."};
    if (a.direccion_fija && (!std::isfinite(a.theta_fija) || !std::isfinite(a.phi_fija) || a.theta_fija < -180 ||
                             a.theta_fija > 180 || a.phi_fija < -180 || a.phi_fija > 180))
        return {CampoBarrido::DireccionFija, "Los valores deben estar entre -180 y 180 grados."};
    if (a.partes < 1 || a.parte < 1 || a.parte > a.partes)
        return {CampoBarrido::Parte, "La parte debe estar entre 1 y el número de partes."};
    return {};
}

std::string ComprobarValoresBarrido(const AjustesBarrido& a) { return FalloValoresBarrido(a).mensaje; }

std::string ComprobarBarrido(const TextosBarrido& t, AjustesBarrido* a)
{
    AjustesBarrido r = *a;
    if (!LeerRealEscrito(t.f1, &r.f1_mhz))
        return "Valor de frecuencia inicial incorrecto";
    if (!LeerRealEscrito(t.f2, &r.f2_mhz))
        return "Valor de frecuencia final incorrecto";
    long double n = 0;
    if (!LeerRealEscrito(t.puntos, &n) || n != std::trunc(n))
        return "Valor del número de puntos incorrecto";
    r.puntos = n < 0 ? -1 : n > PUNTOS_BARRIDO_MAX ? PUNTOS_BARRIDO_MAX + 1 : static_cast<long>(n);
    if (!LeerRealEscrito(t.z0, &r.z0))
        return "Valor de impedancia de referencia incorrecto";
    r.direccion_fija = t.fija;
    if (t.fija && !LeerRealEscrito(t.theta, &r.theta_fija))
        return "Valor de theta incorrecto";
    if (t.fija && !LeerRealEscrito(t.phi, &r.phi_fija))
        return "Valor de phi incorrecto";
    std::string error = ComprobarValoresBarrido(r);
    if (error.empty())
        *a = r;
    return error;
}

long double FrecuenciaPunto(const AjustesBarrido& a, long i)
{
    if (a.puntos <= 1 || i == 0)
        return a.f1_mhz;
    if (i == a.puntos - 1)
        return a.f2_mhz;
    return a.f1_mhz + (a.f2_mhz - a.f1_mhz) * i / (a.puntos - 1);
}

PuertoBarrido ReflexionPuerto(int numero, const complejo& z, long double z0)
{
    PuertoBarrido s;
    s.numero = numero;
    s.con_impedancia = true;
    s.z = z;
    if (!EsNoNulo(z)) {
        s.gamma = {-1, 0};
        s.estado = EstadoSwr::ImpedanciaNula;
        s.perdida_retorno_db = 0;
        return s;
    }
    const complejo num{z.r - z0, z.i}, den{z.r + z0, z.i};
    if (!EsNoNulo(den)) {
        // Z = -Z0: no finite reflection.
        s.estado = EstadoSwr::MayorQueLimite;
        s.gamma = {0, 0};
        s.con_impedancia = true;
        return s;
    }
    s.gamma = divcom(num, den);
    const long double g = std::hypot(s.gamma.r, s.gamma.i);
    if (g > 0)
        s.perdida_retorno_db = -20 * std::log10(g);
    const long double swr = g < 1 ? (1 + g) / (1 - g) : 0;
    if (g < 1 && std::isfinite(swr) && swr <= SWR_LIMITE) {
        s.estado = EstadoSwr::Numero;
        s.swr = swr;
    } else {
        s.estado = EstadoSwr::MayorQueLimite;
    }
    return s;
}

std::vector<int> ElementosAlimentados(const Analisis& an)
{
    std::vector<int> v;
    int numero = 1;
    for (const elemento* e = an.primer_elemento; e; e = e->siguiente_elemento, ++numero)
        if (DipoloAlimentado(*e))
            v.push_back(numero);
    return v;
}

ResultadoBarrido Barrido(Analisis& an, const AjustesBarrido& a)
{
    ResultadoBarrido r;
    r.ajustes = a;
    if (!ComprobarValoresBarrido(a).empty())
        return r;

    std::vector<long> indices;
    for (long i = a.parte - 1; i < a.puntos; i += a.partes)
        indices.push_back(i);

    // What the analysis swept gets back: a solution that was up to date is
    // computed again at the end.  Its arrays go while the points are
    // analysed, so that the sweep takes the memory of one analysis; the rest
    // of it stays as it is.
    const bool solucion = SolucionActual(an).vigente && an.CALCULAR == 0;
    const long double k = an.k, rmax = an.rmax, pot = an.pot;
    // The points draw nothing and report to the sweep's progress: on this
    // thread only, so that other threads' analyses go on as they were.
    GraficaDiagrama* grafica = GraficaDiagramaHilo();
    PanelResultados* panel = PanelResultadosHilo();
    IndicadorProgreso* progreso_hilo = IndicadorProgresoHilo();
    IndicadorProgreso* fuera = IndicadorProgresoVigente();
    {
        // The points' analysis: the same antenna with the same settings.
        Analisis punto;
        if (!CopiarDefinicion(an, &punto)) {
            for (const long i : indices) {
                PuntoBarrido p;
                p.indice = i;
                p.frecuencia_mhz = FrecuenciaPunto(a, i);
                p.fallido = true;
                p.error = SIN_MEMORIA_BARRIDO;
                r.puntos.push_back(std::move(p));
            }
            return r;
        }
        // The bisection's counts go on from those of the analysis swept, and
        // go back to it, as when the points were analysed on it.
        punto.m_phi = an.m_phi;
        punto.m_theta = an.m_theta;
        LiberarMatrices(an);

        InstalarGraficaDiagramaHilo(&GraficaMuda());
        InstalarPanelResultadosHilo(&PanelMudo());
        ProgresoBarrido progreso(fuera, static_cast<long>(indices.size()));
        InstalarIndicadorProgresoHilo(&progreso);
        AnalizarPuntos(punto, an, a, indices, progreso, r);
        InstalarIndicadorProgresoHilo(progreso_hilo);
        an.m_phi = punto.m_phi;
        an.m_theta = punto.m_theta;
    } // the points' arrays go before those of the analysis swept come back

    if (solucion) {
        // The arrays solved at the working frequency again: the same
        // arithmetic gives back the same solution.
        const MensajesRetenidos mensajes;
        if (!ResolverAntena(an))
            an.MODIFICADO = an.CALCULAR = an.CORRIENTE = 1;
    }
    an.k = k;
    an.rmax = rmax;
    an.pot = pot;
    InstalarGraficaDiagramaHilo(grafica);
    InstalarPanelResultadosHilo(panel);
    QuitaBarra();
    return r;
}
