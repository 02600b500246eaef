#include "pattern/procesos.h"

#include "model/declara.h"
#include "pattern/estado.h"
#include "pattern/frontal.h"
#include "pattern/grafica.h"
#include "pattern/marco_suelo.h"
#include "platform/mensajes.h"
#include "platform/progreso.h"
#include "solver/adaptar.h"
#include "solver/ganancia_media.h"
#include "solver/textos.h"
#include "solver/vastreno.h"

#include <algorithm>
#include <cmath>

namespace {

const char* const TEXTO_DIAGRAMA = "Calculando diagrama...          ";
const char* const TEXTO_RESULTADOS = "Calculando resultados...        ";

// Step of the maximum climb, radians.
constexpr long double PASO_MAXIMO = 0.0001;
// The calls the progress of a side's bisection is reported against: from a
// bracket of one step of the walk (at most a degree) to EXACTITUD_HAZ takes
// some 15.
constexpr int LLAMADAS_BISECCION = 16;
// Coarsest step of the walk to the edge of the main lobe: one degree.
constexpr long double PASO_LOBULO_MAXIMO = GradosARadianes(1.0L);

// A drawing coordinate: the real truncated toward zero, kept within the
// 16-bit range of the surface.
int Coordenada(long double v)
{
    if (!(v > -32768.0L))
        return -32768;
    if (!(v < 32767.0L))
        return 32767;
    return static_cast<int>(v);
}

// Level in dB of a sampled gain.  The floor follows the shown range: a range
// reaching below -150 dB keeps nulls down to -400 dB, any other range (-150
// itself included) puts them at -150 dB.
long double DecibeliosCorte(const Analisis& an, long double G)
{
    if (an.YMIN < -150.0) {
        if (G < 1e-40)
            return -400.0;
    } else if (G < 1e-15) {
        return -150.0;
    }
    return 10 * std::log10(G);
}

// Level in dB inside the beamwidth search.
long double DecibeliosBusqueda(long double G)
{
    if (G < 1e-50)
        return -500.0;
    return 10 * std::log10(G);
}

// Gain of the cut: swept angle a, fixed angle (radians) of the cut.
long double GananciaCorte(const Analisis& an, bool corte_theta, long double a, long double fijo)
{
    return corte_theta ? GananciaMarco(an, fijo, a) : GananciaMarco(an, a, fijo);
}

// Most directions of one batch of gains.
constexpr long LOTE_MAXIMO = 64;

// The gains of the cut at the swept angles a[0 .. cuantas - 1] (at most
// LOTE_MAXIMO), all handed to the solver at once.
void GananciasCorte(const Analisis& an, bool corte_theta, const long double* a, long cuantas, long double fijo,
                    long double* g)
{
    long double theta[LOTE_MAXIMO], phi[LOTE_MAXIMO];
    for (long q = 0; q < cuantas; ++q) {
        theta[q] = corte_theta ? fijo : a[q];
        phi[q] = corte_theta ? a[q] : fijo;
    }
    GananciasMarco(an, cuantas, theta, phi, g);
}

// The gains of a cut at a sequence of swept angles, evaluated ahead of
// their use a batch at a time, so that the threads of the solver start once
// a batch instead of once a direction.  The batches grow from `primero`
// directions, doubling, to as many as keep the threads busy.  Each gain is
// the one of GananciaCorte to the last bit.
class GananciasAdelantadas {
public:
    GananciasAdelantadas(const Analisis& an, bool corte_theta, long double fijo, long primero)
        : an_(an), corte_theta_(corte_theta), fijo_(fijo), tamano_(primero)
    {
    }

    // The gain at the next angle of the sequence; proximo(&a) gives the
    // angle after the last one it gave, or false when there is none, and
    // must give the one this gain is asked for.
    template <class Proximo>
    long double Siguiente(Proximo&& proximo)
    {
        if (usadas_ == cuantas_) {
            const long lote = std::min({tamano_, DireccionesPorLote(an_), LOTE_MAXIMO});
            cuantas_ = usadas_ = 0;
            while (cuantas_ < lote && proximo(&angulos_[cuantas_]))
                ++cuantas_;
            GananciasCorte(an_, corte_theta_, angulos_, cuantas_, fijo_, g_);
            tamano_ = std::min(2 * tamano_, LOTE_MAXIMO);
        }
        return g_[usadas_++];
    }

private:
    const Analisis& an_;
    bool corte_theta_;
    long double fijo_;
    long tamano_;
    long cuantas_ = 0, usadas_ = 0;
    long double angulos_[LOTE_MAXIMO];
    long double g_[LOTE_MAXIMO];
};

// The swept angles of a cut of n steps a turn, in order: from -pi - s,
// each step the range shown over n inside it and a turn over n outside,
// while the angle is at most pi plus the last step.
class Barrido {
public:
    Barrido(const Analisis& an, int n) : an_(an), n_(n), s_(2 * PI / n), th_(-PI - s_) {}
    bool Sigue() const { return th_ <= PI + s_; }
    long double Tomar()
    {
        if (an_.XMIN < th_ && th_ < an_.XMAX)
            s_ = (an_.XMAX - an_.XMIN) / n_;
        else
            s_ = 2 * PI / n_;
        const long double th = th_;
        th_ = th_ + s_;
        return th;
    }

private:
    const Analisis& an_;
    int n_;
    long double s_, th_;
};

// One sampling of a cut into listaF (common to both kinds of cut).
void Muestrear(Analisis& an, bool corte_theta, int PtoAPto)
{
    an.ANCHOHAZ = 0;
    const long double fijo = GradosARadianes(corte_theta ? an.TH90 : an.PHI);
    GraficaDiagrama& grafica = GraficaActual();
    const bool superficie = PtoAPto != 0;
    if (superficie)
        grafica.TomarSuperficie(an.POLARES != 0);

    const int n = 5 * (an.PRECISION > 0 ? an.PRECISION : 1); // the settings keep PRECISION in 1 .. 100
    long double B = -700.0;
    int muestra = 0;
    // The samples, and the same sweep a batch of gains ahead.
    Barrido barrido(an, n), adelante(an, n);
    GananciasAdelantadas lote(an, corte_theta, fijo, LOTE_MAXIMO);
    auto proximo = [&adelante](long double* a) {
        if (!adelante.Sigue())
            return false;
        *a = adelante.Tomar();
        return true;
    };
    // A request to stop ends the sampling at the next sample (the caller
    // puts the previous cut back).
    while (barrido.Sigue() && !CancelacionPedida()) {
        const long double th = barrido.Tomar();
        BarraProgreso(TEXTO_DIAGRAMA, muestra, n);
        ++muestra;
        const long double G = DecibeliosCorte(an, lote.Siguiente(proximo));
        if (G >= B) {
            B = G;
            an.XMAXIMO = th;
        }
        if (an.XMIN - 0.01 <= th && th <= an.XMAX + 0.01) {
            an.listaF.NuevaCaja(tagCaja{th, G, nullptr});
            if (PtoAPto == 2 && an.COMPARAR == 0) {
                const long double x = std::trunc(NormX(an, th));
                const long double y = std::trunc(NormY(an, G));
                if (an.POLARES)
                    grafica.DibujaPuntoPolares(an, x, y);
                else
                    grafica.DibujaPunto(an, x, y);
            }
            if (PtoAPto == 1) {
                if (an.POLARES) {
                    long double r = NormY(an, G);
                    if (r < 0)
                        r = 0;
                    r = std::trunc(r);
                    grafica.MoverA(Coordenada(r * std::sin(th)), Coordenada(r * std::cos(th)));
                } else {
                    long double x = th, y = G;
                    if (x < an.XMIN)
                        x = an.XMIN;
                    if (x > an.XMAX)
                        x = an.XMAX;
                    if (y < an.YMIN)
                        y = an.YMIN;
                    if (y > an.YMAX)
                        y = an.YMAX;
                    grafica.MoverA(Coordenada(NormX(an, x)), Coordenada(NormY(an, y)));
                }
                PtoAPto = 2;
            }
        }
    }
    an.listaF.NuevaCaja(tagCaja{FINLISTA, FINLISTA, nullptr});
    if (CancelacionPedida()) {
        if (superficie)
            grafica.LiberarSuperficie();
        return;
    }
    // A point the list had no memory for is missing from the cut: said, once.
    if (an.listaF.fallo)
        MessageBox(an.listaF.fallo, ATENCION);

    an.XMAXIMO = corte_theta ? MaximoCorteTheta(an, an.XMAXIMO) : Maximo(an, an.XMAXIMO);
    // The maximum is converted as the samples are: the same as without a
    // floor for any cut that radiates, and for a cut with no gain at all (the
    // axis of a wire, say) the stored levels stay 0 instead of turning into
    // infinities.
    const long double Gm = DecibeliosCorte(an, GananciaCorte(an, corte_theta, an.XMAXIMO, fijo));
    an.listaF.Cerodb(Gm);

    if (superficie)
        grafica.LiberarSuperficie();
}

// The climb of the maximum along the swept angle.  It stops at the first
// step that does not strictly gain and returns the last point reached (so a
// start whose neighbours are both lower comes back unchanged); a walk of a
// whole turn is no maximum and ends the climb there.
long double Subir(const Analisis& an, bool corte_theta, long double x)
{
    const long double fijo = GradosARadianes(corte_theta ? an.TH90 : an.PHI);
    const long double s = PASO_MAXIMO;
    const long limite = static_cast<long>(2 * PI / s) + 1;
    const long double abajo = x - s;
    const long double inicio[2] = {x, abajo};
    long double F[2];
    GananciasCorte(an, corte_theta, inicio, 2, fijo, F);
    const bool sube = F[0] >= F[1];
    long double mejor = sube ? x : abajo; // the point whose gain is `actual`
    long double actual = sube ? F[0] : F[1];
    long double sonda = sube ? x + s : x - 2 * s;
    // The steps ahead: those after sonda, formed as the climb forms them.
    long double proxima = sonda;
    GananciasAdelantadas lote(an, corte_theta, fijo, 1);
    auto proximo = [&](long double* a) {
        *a = proxima;
        proxima = sube ? proxima + s : proxima - s;
        return true;
    };
    for (long pasos = 0; pasos < limite; ++pasos) {
        const long double g = lote.Siguiente(proximo);
        if (!(g > actual))
            break;
        actual = g;
        mejor = sonda;
        sonda = sube ? sonda + s : sonda - s;
    }
    return mejor;
}

// Step of the walk from the maximum to the edge of its lobe.  Lobes of an
// antenna of radius R lie no closer than about pi / (k R + 1) rad apart (the
// gain is a sum of waves whose phase turns by at most k R per radian of
// direction, on the pattern of a single mode): the step is at most an eighth
// of that, and at most one degree so that small antennas are walked finely
// too.  It is pi/2 halved a whole number of times, so that the walk ends
// exactly on the end of its side; and no finer than the climb of the
// maximum (halved 14 times: 0.000096 rad), which fixes the maximum itself to
// no better.
long double PasoLobulo(const Analisis& an)
{
    long double cota = PI / (an.k * RadioAntena(an) + 1) / 8;
    if (!(cota <= PASO_LOBULO_MAXIMO))
        cota = PASO_LOBULO_MAXIMO;
    long double paso = PI / 2;
    for (int n = 0; n < 14 && paso > cota; ++n)
        paso /= 2;
    return paso;
}

long double CruceLobulo(Analisis& an, bool corte_theta, long double AD, long double maximo, int lado,
                        long double fijo, long double exactitud, long double paso, bool* hallado);

// One call of the beamwidth bisection along the swept angle of the cut.
// F1 is the level in dB at A1 when `evaluado`; otherwise this is the first
// call on a side, which makes AD absolute and evaluates F1 itself.  The flag
// keeps a real level of exactly 0 dB at a bracket end from being taken for
// "not yet evaluated".
long double Biseccion(Analisis& an, bool corte_theta, long double AD, long double A1, long double A2,
                      long double fijo, long double exactitud, long double F1, bool evaluado)
{
    int& m = corte_theta ? an.m_theta : an.m_phi;
    BarraProgreso(TEXTO_RESULTADOS, m, LLAMADAS_BISECCION);
    ++m;

    if (A1 == HAZ_DESDE_MAXIMO) {
        const long double maximo = DecibeliosBusqueda(GananciaCorte(an, corte_theta, an.XMAXIMO, fijo));
        const long double paso = PasoLobulo(an);
        bool izquierdo = false, derecho = false;
        CruceLobulo(an, corte_theta, AD, maximo, -1, fijo, exactitud, paso, &izquierdo);
        const long double izquierda = an.ANCHOHAZ;
        const long double e2 = CruceLobulo(an, corte_theta, AD, maximo, 1, fijo, exactitud, paso, &derecho);
        const long double derecha = an.ANCHOHAZ;
        an.ANCHOHAZ = izquierdo && derecho ? (derecha - izquierda) / 2 : 0;
        return e2;
    }

    if (!evaluado) {
        // The maximum takes the floor of the midpoints only when there is no
        // gain at all, so that the level stays finite.
        AD = AD + DecibeliosBusqueda(GananciaCorte(an, corte_theta, an.XMAXIMO, fijo));
        F1 = DecibeliosBusqueda(GananciaCorte(an, corte_theta, A1, fijo));
    }
    const long double a = (A1 + A2) / 2;
    const long double G = DecibeliosBusqueda(GananciaCorte(an, corte_theta, a, fijo));

    // The crossing lies in [A1, a] when the two ends of that half lie on
    // strictly opposite sides of the level.  A left end exactly on the level
    // counts on the side of what lies beyond it: below the level on the left
    // of the beam (beyond it, the far side), above it on the right of the beam
    // (beyond it, the maximum), so the search still closes in on a crossing.
    const long double dG = AD - G;
    long double dF = AD - F1;
    if (dF == 0)
        dF = (A1 < an.XMAXIMO) ? 1 : -1;
    const bool mitad_izquierda = (dG < 0 && dF > 0) || (dG > 0 && dF < 0);

    // A bracket too narrow to be halved again also ends the search, whatever
    // the tolerance.
    const bool indivisible = a == A1 || a == A2;
    if (mitad_izquierda) {
        if (std::fabs(a - A1) <= exactitud || indivisible) {
            an.ANCHOHAZ = (a + A1) / 2;
            m = 0;
            return std::fabs(AD - G);
        }
        return Biseccion(an, corte_theta, AD, A1, a, fijo, exactitud, F1, true);
    }
    if (std::fabs(A2 - a) <= exactitud || indivisible) {
        an.ANCHOHAZ = (A2 + a) / 2;
        m = 0;
        return std::fabs(AD - G);
    }
    return Biseccion(an, corte_theta, AD, a, A2, fijo, exactitud, G, true);
}

// One side of the beamwidth (lado -1: below the maximum, 1: above it): the
// crossing of the level AD dB below the maximum (whose level is `maximo`,
// dB) nearest to the maximum, left in ANCHOHAZ; returns its level error.
// A walk from the maximum in steps of `paso`, out to pi/2 from it, finds the
// first point below the level; the crossing lies between it and the point
// before, and the bisection closes in on it there to `exactitud`.  *hallado
// is false (ANCHOHAZ untouched) when the gain does not fall below the level
// on this side.
long double CruceLobulo(Analisis& an, bool corte_theta, long double AD, long double maximo, int lado,
                        long double fijo, long double exactitud, long double paso, bool* hallado)
{
    *hallado = false;
    const long double nivel = AD + maximo;
    const long double fin = lado < 0 ? an.XMAXIMO - PI / 2 : an.XMAXIMO + PI / 2;
    long double dentro = an.XMAXIMO, nivel_dentro = maximo; // last point not below the level
    // The points of the walk; its gains a batch ahead.
    auto punto = [&](long j) {
        const long double recorrido = j * paso; // exact: paso is pi/2 over a power of 2
        return recorrido < PI / 2 ? an.XMAXIMO + lado * recorrido : fin;
    };
    long siguiente = 1;
    GananciasAdelantadas lote(an, corte_theta, fijo, 1);
    auto proximo = [&](long double* a) {
        if (siguiente > 1 && punto(siguiente - 1) == fin)
            return false;
        *a = punto(siguiente++);
        return true;
    };
    for (long j = 1;; ++j) {
        const long double a = punto(j);
        const long double G = DecibeliosBusqueda(lote.Siguiente(proximo));
        if (G < nivel) {
            *hallado = true;
            if (lado < 0)
                return Biseccion(an, corte_theta, nivel, a, dentro, fijo, exactitud, G, true);
            return Biseccion(an, corte_theta, nivel, dentro, a, fijo, exactitud, nivel_dentro, true);
        }
        if (a == fin)
            return std::fabs(nivel - G); // the level is not reached on this side
        dentro = a;
        nivel_dentro = G;
    }
}

} // namespace

void ReiniciarBiseccion(Analisis& an)
{
    an.m_phi = 0;
    an.m_theta = 0;
}

void Calculos(Analisis& an, int PtoAPto) { Muestrear(an, false, PtoAPto); }

void CalculosCorteTheta(Analisis& an, int PtoAPto) { Muestrear(an, true, PtoAPto); }

long double Maximo(const Analisis& an, long double x)
{
    if (an.CORTETHETA)
        return MaximoCorteTheta(an, x);
    return Subir(an, false, x);
}

long double MaximoCorteTheta(const Analisis& an, long double x) { return Subir(an, true, x); }

long double AnchoHaz(Analisis& an, long double AD, long double Th1, long double Th2, long double Ph,
                     long double exactitud, long double F1)
{
    if (an.CORTETHETA)
        return AnchoHazCorteTheta(an, AD, Th1, Th2, Ph, exactitud, F1);
    return Biseccion(an, false, AD, Th1, Th2, Ph, exactitud, F1, F1 != 0);
}

long double AnchoHazCorteTheta(Analisis& an, long double AD, long double Ph1, long double Ph2, long double Th,
                               long double exactitud, long double F1)
{
    return Biseccion(an, true, AD, Ph1, Ph2, Th, exactitud, F1, F1 != 0);
}

bool ResolverAntena(Analisis& an)
{
    if (!InicializarMatrices(an)) {
        LiberarMatrices(an);
        return false;
    }
    if (!CalcularResultados(an)) {
        // The message has been given.
        QuitaBarra();
        return false;
    }
    return true;
}

bool SolucionAlDia(const Analisis& an) { return !an.CALCULAR && SolucionActual(an).vigente; }

int GananciaMediaAlDia(Analisis& an, long double* g)
{
    if (!SolucionAlDia(an)) {
        if (!ResolverAntena(an))
            return 0;
        an.CALCULAR = 0;
    }
    const int hecho = CalcularGananciaMedia(an, g);
    QuitaBarra();
    return hecho;
}

void Diagrama(Analisis& an, bool punto_de_barrido)
{
    GraficaDiagrama& grafica = GraficaActual();
    auto dibuja_funcion = [&an, &grafica] {
        if (an.POLARES)
            grafica.DibujaFuncionPolares(an);
        else
            grafica.DibujaFuncion(an);
    };

    // A solution that is not of the antenna as it is now (the list changed
    // without the flags being set) is computed again, curve and all.
    if (!SolucionActual(an).vigente)
        an.MODIFICADO = an.CALCULAR = 1;

    if (an.MODIFICADO == 0) {
        if (an.COMPARAR == 0)
            grafica.BorrarGrafica();
        dibuja_funcion();
        QuitaBarra();
        PanelActual().DibujaResultados(an);
        return;
    }

    // On failure the flags stay set, so the next request tries again.
    if (an.CALCULAR && !ResolverAntena(an))
        return;
    // The solution stays as it is to the end: the directions the cut, its
    // maximum and the front-to-back ratios come back to are computed once.
    const GananciasRecordadas recordadas(an);

    // A cut stopped by the user leaves the previous one, stale; once the
    // cut is complete the copy goes.  A sweep's point keeps none.
    ClaseLista previa = punto_de_barrido ? ClaseLista() : an.listaF.Copia();
    const long double xmaximo = an.XMAXIMO, anchohaz = an.ANCHOHAZ;
    auto cancelado = [&] {
        if (!CancelacionPedida()) {
            previa.NuevaLista();
            return false;
        }
        if (!punto_de_barrido) {
            an.listaF.NuevaLista();
            an.listaF = previa;
        }
        an.XMAXIMO = xmaximo;
        an.ANCHOHAZ = anchohaz;
        QuitaBarra();
        return true;
    };
    an.listaF.NuevaLista();
    const bool corte_theta = an.CORTETHETA != 0;
    if (an.EJESAUTOMATICO) {
        grafica.BorrarGrafica();
        if (corte_theta)
            CalculosCorteTheta(an, 0);
        else
            Calculos(an, 0);
        if (cancelado())
            return;
        const long double anterior = an.YMIN;
        an.YMAX = an.listaF.MaxCoy;
        an.YMIN = an.listaF.MinCoy;
        // A cut flat to within a hundredth of a dB leaves no range to divide
        // by: the previous lower end of the scale is kept.
        if (!(an.YMAX - an.YMIN >= 0.01))
            an.YMIN = anterior < an.YMAX ? anterior : an.YMAX - 25.0;
        grafica.BorrarGrafica();
        dibuja_funcion();
    } else {
        if (an.COMPARAR == 0)
            grafica.BorrarGrafica();
        if (an.POLARES)
            grafica.DibujarEjesPolares(an);
        else
            grafica.DibujarEjes(an);
        // A sweep's point draws nothing: its samples are not turned into
        // the drawing's coordinates.
        const int dibujar = punto_de_barrido ? 0 : 1;
        if (corte_theta)
            CalculosCorteTheta(an, dibujar);
        else
            Calculos(an, dibujar);
        if (cancelado())
            return;
        if (an.COMPARAR == 0)
            grafica.BorrarGrafica();
        dibuja_funcion();
    }

    an.XMAXIMO = Maximo(an, an.XMAXIMO);
    const long double fijo = GradosARadianes(corte_theta ? an.TH90 : an.PHI);
    if (!punto_de_barrido)
        AnchoHaz(an, an.ANCHODESEADO, HAZ_DESDE_MAXIMO, HAZ_DESDE_MAXIMO, fijo, EXACTITUD_HAZ, 0);
    if (corte_theta)
        an.DIRECTIVIDAD = GananciaMarco(an, GradosARadianes(an.TH90), an.XMAXIMO);
    else
        an.DIRECTIVIDAD = GananciaMarco(an, an.XMAXIMO, GradosARadianes(an.PHI));
    an.FRONTALES = CalcularFrontales(an);
    an.MODIFICADO = 0;
    an.CALCULAR = 0;

    PanelActual().DibujaResultados(an);
    QuitaBarra();
}
