// Pattern cuts, the maximum climb, the beamwidth search and the diagram
// driver, on gains chosen by the test (the solver is a stand-in here).
#include "estado.h"
#include "prueba_patron_registro.h"
#include "prueba_patron_simulado.h"
#include "registro.h"

#include "model/declara.h"
#include "pattern/estado.h"
#include "pattern/procesos.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr long double PASO = 2 * PI / 250; // default step: 5 x PRECISION = 250 per turn
const std::string TEXTO_DIAGRAMA = "Calculando diagrama...          ";
const std::string TEXTO_RESULTADOS = "Calculando resultados...        ";

int Llamadas(const RegistroProgreso& p, const std::string& texto)
{
    int n = 0;
    for (const LlamadaProgreso& l : p.llamadas)
        n += !l.quita && l.mensaje == texto;
    return n;
}

// A gain symmetric about x0 given in dB as a function of the distance to it.
template <class F>
std::function<long double(long double, long double)> Simetrica(long double x0, F db, bool en_phi = false)
{
    return [=](long double theta, long double phi) {
        const long double d = std::fabs((en_phi ? phi : theta) - x0);
        return db(d);
    };
}

long double DeDb(long double db) { return std::pow(10.0L, db / 10); }

class Corte : public ::testing::Test {
protected:
    void SetUp() override { EstadoInicial(an); }
    void TearDown() override { EstadoInicial(an); }
    Analisis an;
    RegistroMensajes mensajes;
    RegistroProgreso progreso;
    RegistroGrafica grafica;
};

TEST_F(Corte, DefaultRangeStores251PointsFromMinusPiToPi)
{
    simulado::gain = [](long double theta, long double) { return 1 + 0.5 * std::cos(theta); };
    an.ANCHOHAZ = 1;
    Calculos(an, 0);

    const auto p = Puntos(an);
    ASSERT_EQ(p.size(), 251u);
    EXPECT_NEAR(static_cast<double>(p.front().first), -PI, 1e-12);
    EXPECT_NEAR(static_cast<double>(p.back().first), PI, 1e-12);
    for (std::size_t i = 1; i < p.size(); ++i)
        ASSERT_NEAR(static_cast<double>(p[i].first - p[i - 1].first), static_cast<double>(PASO), 1e-12) << i;
    EXPECT_EQ(an.listaF.pUltimaCaja->cox, FINLISTA);
    EXPECT_EQ(an.listaF.pUltimaCaja->coy, FINLISTA);

    // The samples one step beyond each end are computed but not stored.
    const int muestras = Llamadas(progreso, TEXTO_DIAGRAMA);
    EXPECT_GE(muestras, 252);
    EXPECT_LE(muestras, 253);
    EXPECT_NEAR(static_cast<double>(simulado::direcciones.front().theta), -PI - PASO, 1e-15);
    for (const auto& d : simulado::direcciones)
        ASSERT_EQ(d.phi, 90 * PI / 180);
    for (int i = 0; i < muestras; ++i) {
        EXPECT_EQ(progreso.llamadas[i].mensaje, TEXTO_DIAGRAMA);
        EXPECT_EQ(progreso.llamadas[i].progreso, i);
        EXPECT_EQ(progreso.llamadas[i].maximo, 250);
    }

    // Relative to the maximum (at theta = 0, 10 log10 1.5 above the rest).
    EXPECT_NEAR(static_cast<double>(an.XMAXIMO), 0.0, 1e-4);
    EXPECT_EQ(an.listaF.MaxCoy, 0);
    EXPECT_NEAR(static_cast<double>(p.front().second), 10 * std::log10(0.5 / 1.5), 1e-9);
    EXPECT_EQ(an.ANCHOHAZ, 0);
    EXPECT_TRUE(grafica.llamadas.empty());
    EXPECT_TRUE(mensajes.mensajes.empty());
}

TEST_F(Corte, ThetaCutSweepsPhiAtTheFixedTheta)
{
    an.TH90 = 45;
    simulado::gain = [](long double, long double phi) { return 2 + std::sin(phi); };
    CalculosCorteTheta(an, 0);
    EXPECT_EQ(Puntos(an).size(), 251u);
    for (const auto& d : simulado::direcciones)
        ASSERT_EQ(d.theta, 45 * PI / 180);
    EXPECT_NEAR(static_cast<double>(an.XMAXIMO), PI / 2, 1e-4);
}

TEST_F(Corte, NarrowedRangeIsSampledFinelyAndStoredWithinItsMargin)
{
    an.XMIN = -PI / 2;
    an.XMAX = PI / 2;
    simulado::gain = [](long double theta, long double) { return 1 + 0.5 * std::cos(theta); };
    Calculos(an, 0);

    const auto p = Puntos(an);
    ASSERT_GE(p.size(), 250u);
    ASSERT_LE(p.size(), 252u);
    for (const auto& q : p) {
        EXPECT_GE(q.first, an.XMIN - 0.01);
        EXPECT_LE(q.first, an.XMAX + 0.01);
    }
    for (std::size_t i = 1; i < p.size(); ++i) {
        if (p[i - 1].first > an.XMIN && p[i].first < an.XMAX) {
            ASSERT_NEAR(static_cast<double>(p[i].first - p[i - 1].first), static_cast<double>(PI / 250), 1e-12);
        }
    }
    // Half a turn at 250 steps, the other half at 250 steps per turn.
    const int muestras = Llamadas(progreso, TEXTO_DIAGRAMA);
    EXPECT_GE(muestras, 250 + 125);
    EXPECT_LE(muestras, 250 + 125 + 4);
}

TEST_F(Corte, NullsTakeTheFloorOfTheShownRange)
{
    struct Caso {
        long double ymin, nulo, esperado;
    };
    const Caso casos[] = {
        {-25, 0, -150},     {-25, 1e-16, -150},  {-25, 1e-14, -140},   {-200, 0, -400},     {-200, 1e-41, -400},
        {-200, 1e-20, -200}, {-150, 0, -150},    {-150, 1e-16, -150},  {-151, 1e-16, -160},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << "YMIN " << static_cast<double>(c.ymin) << " gain "
                                        << static_cast<double>(c.nulo));
        an.listaF.NuevaLista();
        an.YMIN = c.ymin;
        const long double nulo = c.nulo;
        // 0 dB on a flat top around theta = 0, so that the shift is 0.
        simulado::gain = [nulo](long double theta, long double) -> long double {
            const long double a = std::fabs(theta);
            return a < 0.5 ? 1.0L : a > 2.5 ? nulo : 0.5L;
        };
        Calculos(an, 0);
        const auto p = Puntos(an);
        ASSERT_FALSE(p.empty());
        EXPECT_NEAR(static_cast<double>(p.front().second), static_cast<double>(c.esperado), 1e-9);
        EXPECT_NEAR(static_cast<double>(an.listaF.MinCoy), static_cast<double>(c.esperado), 1e-9);
        EXPECT_TRUE(std::isfinite(an.listaF.MinCoy));
    }
}

TEST_F(Corte, CutWithNoGainAtAllStaysFinite)
{
    // The axis of a wire: no radiation in any direction of the cut.
    for (long double ymin : {-25.0L, -200.0L}) {
        SCOPED_TRACE(static_cast<double>(ymin));
        EstadoInicial(an);
        simulado::gain = [](long double, long double) { return 0.0L; };
        an.YMIN = ymin;
        Diagrama(an);
        const auto p = Puntos(an);
        ASSERT_EQ(p.size(), 251u);
        for (const auto& q : p)
            ASSERT_EQ(q.second, 0);
        EXPECT_TRUE(std::isfinite(an.XMAXIMO));
        EXPECT_EQ(an.ANCHOHAZ, 0);
        EXPECT_EQ(an.DIRECTIVIDAD, 0);
        EXPECT_EQ(an.listaF.MinCoy, 0);
    }
}

TEST_F(Corte, TiesGoToTheLaterSample)
{
    auto ventanas = [](bool primera, bool segunda) {
        return [=](long double theta, long double) -> long double {
            if (primera && std::fabs(theta + 1) < PASO / 2)
                return 1.0L;
            if (segunda && std::fabs(theta - 1) < PASO / 2)
                return 1.0L;
            return 0.5L;
        };
    };
    simulado::gain = ventanas(true, true);
    Calculos(an, 0);
    EXPECT_LT(std::fabs(an.XMAXIMO - 1), PASO / 2);

    an.listaF.NuevaLista();
    simulado::gain = ventanas(true, false);
    Calculos(an, 0);
    EXPECT_LT(std::fabs(an.XMAXIMO + 1), PASO / 2);
}

TEST_F(Corte, ClimbStaysDescendsOrAscendsByWholeSteps)
{
    const long double pico = 0.3, s = 0.0001;
    simulado::gain = [=](long double theta, long double) { return 1 / (1 + 100 * (theta - pico) * (theta - pico)); };
    EXPECT_EQ(Maximo(an, pico), pico); // both neighbours lower

    for (long double inicio : {pico + 0.01234L, pico - 0.01234L}) {
        SCOPED_TRACE(static_cast<double>(inicio));
        const long double x = Maximo(an, inicio);
        EXPECT_LE(std::fabs(x - pico), s / 2 + 1e-12);
        const long double pasos = (inicio - x) / s;
        EXPECT_NEAR(static_cast<double>(pasos), std::round(static_cast<double>(pasos)), 1e-6);
        EXPECT_EQ(x < inicio, inicio > pico);
    }

    simulado::gain = [](long double, long double) { return 1.0L; };
    EXPECT_EQ(Maximo(an, 1.234), static_cast<long double>(1.234)); // a flat top keeps the start
}

TEST_F(Corte, ThetaCutClimbsAlongPhi)
{
    an.TH90 = 30;
    simulado::gain = [](long double, long double phi) { return 1 / (1 + (phi + 2) * (phi + 2)); };
    an.CORTETHETA = 1;
    EXPECT_NEAR(static_cast<double>(Maximo(an, -1.99)), -2.0, 0.5e-4 + 1e-12);
    an.CORTETHETA = 0;
    EXPECT_NEAR(static_cast<double>(MaximoCorteTheta(an, -2.01)), -2.0, 0.5e-4 + 1e-12);
    for (const auto& d : simulado::direcciones)
        ASSERT_EQ(d.theta, 30 * PI / 180);
}

// A beam exp(-(u / 0.5)^2) falls to the level L dB at u = 0.5 sqrt(-L ln 10 / 10).
long double AnchoGauss(long double nivel) { return 0.5 * std::sqrt(-nivel * std::log(10.0L) / 10); }

TEST_F(Corte, SymmetricBeamGivesEqualCrossingsOnBothSides)
{
    const long double x0 = 0.4;
    simulado::gain = [=](long double theta, long double) {
        return 2 * std::exp(-(theta - x0) * (theta - x0) / 0.25L);
    };
    an.XMAXIMO = x0;
    for (long double nivel : {-3.0L, -10.0L}) {
        SCOPED_TRACE(static_cast<double>(nivel));
        progreso.llamadas.clear();
        const long double e =
            AnchoHaz(an, nivel, HAZ_DESDE_MAXIMO, HAZ_DESDE_MAXIMO, an.PHI * PI / 180, EXACTITUD_HAZ, 0);
        EXPECT_NEAR(static_cast<double>(an.ANCHOHAZ), static_cast<double>(AnchoGauss(nivel)),
                    static_cast<double>(EXACTITUD_HAZ / 2));
        EXPECT_LE(e, 1e-4);
        // Progress: one count per call of the bisection, back to 0 when a
        // side converges; a side's bracket of one walk step (pi/256) takes
        // 14 halvings to 1e-6 rad.
        int ceros = 0;
        for (const LlamadaProgreso& l : progreso.llamadas) {
            ASSERT_EQ(l.mensaje, TEXTO_RESULTADOS);
            EXPECT_EQ(l.maximo, 16);
            EXPECT_LE(l.progreso, 16);
            ceros += l.progreso == 0;
        }
        EXPECT_EQ(ceros, 2); // the top-level call, and the first of the right side
        EXPECT_GE(progreso.llamadas.size(), 29u);
        EXPECT_LE(progreso.llamadas.size(), 33u);
    }
    EXPECT_EQ(an.XMAXIMO, x0);
}

TEST_F(Corte, ZeroToleranceEndsWhenTheBracketCannotBeHalved)
{
    simulado::gain = [](long double theta, long double) { return std::exp(-theta * theta / 0.25L); };
    an.XMAXIMO = 0;
    AnchoHaz(an, -3, HAZ_DESDE_MAXIMO, HAZ_DESDE_MAXIMO, an.PHI * PI / 180, 0, 0);
    EXPECT_NEAR(static_cast<double>(an.ANCHOHAZ), static_cast<double>(AnchoGauss(-3)), 1e-12);
    EXPECT_LT(simulado::direcciones.size(), 300u);
}

TEST_F(Corte, ThetaCutBeamwidthSearchesAlongPhi)
{
    an.CORTETHETA = 1;
    const long double th = 0.7;
    simulado::gain = [](long double, long double phi) { return std::exp(-(phi + 1) * (phi + 1) / 0.25L); };
    an.XMAXIMO = -1;
    AnchoHaz(an, -3, HAZ_DESDE_MAXIMO, HAZ_DESDE_MAXIMO, th, 0.005, 0);
    EXPECT_NEAR(static_cast<double>(an.ANCHOHAZ), static_cast<double>(AnchoGauss(-3)), 0.003);
    for (const auto& d : simulado::direcciones)
        ASSERT_EQ(d.theta, th);
}

TEST_F(Corte, OmnidirectionalCutHasNoBeamwidth)
{
    simulado::gain = [](long double, long double) { return 3.0L; };
    an.XMAXIMO = 1;
    const long double e = AnchoHaz(an, -3, HAZ_DESDE_MAXIMO, HAZ_DESDE_MAXIMO, an.PHI * PI / 180, 0.005, 0);
    EXPECT_NEAR(static_cast<double>(e), 3.0, 1e-12);
    EXPECT_EQ(an.ANCHOHAZ, 0);
}

TEST_F(Corte, AFlatCutNeverReachesTheLevel)
{
    // A flat gain never falls to the level, however close to the maximum
    // the level is and whatever the tolerance: no beamwidth.
    simulado::gain = [](long double, long double) { return 1.0L; };
    an.XMAXIMO = 0;
    for (long double nivel : {-0.2L, -1e-9L, -3.0L})
        for (long double exactitud : {10.0L, EXACTITUD_HAZ}) {
            an.ANCHOHAZ = 1;
            AnchoHaz(an, nivel, HAZ_DESDE_MAXIMO, HAZ_DESDE_MAXIMO, an.PHI * PI / 180, exactitud, 0);
            EXPECT_EQ(an.ANCHOHAZ, 0);
        }
}

TEST_F(Corte, BracketEndExactlyOnTheLevel)
{
    ASSERT_EQ(10 * std::log10(10.0L), 10.0L);
    ASSERT_EQ(10 * std::log10(100.0L), 20.0L);
    const long double x0 = 0.25, Ph = an.PHI * PI / 180;
    an.XMAXIMO = x0;

    // The first midpoint on each side (pi/4 away) lies exactly on the level
    // (20 - 10 dB), the gain falling through it at 20 dB/rad: on the right the
    // next left end is then exactly on the level and the midpoint beyond it
    // below; the crossing is that end.
    simulado::gain = Simetrica(x0, [](long double d) -> long double {
        if (std::fabs(d - PI / 4) < 1e-9)
            return 10.0L;
        if (d <= PI / 4 - 0.5)
            return 100.0L;
        if (d >= PI / 4 + 0.5)
            return 1.0L;
        return DeDb(10 - 20 * (d - PI / 4));
    });
    const long double e = AnchoHaz(an, -10, HAZ_DESDE_MAXIMO, HAZ_DESDE_MAXIMO, Ph, 0.005, 0);
    EXPECT_NEAR(static_cast<double>(an.ANCHOHAZ), PI / 4, 0.005);
    EXPECT_LE(e, 0.2);

    // The far end of the left bracket lies exactly on the level, the gain
    // below it in between: the crossing of the beam (0.7 away, 20 dB/rad) is
    // still found on that side.
    simulado::gain = Simetrica(x0, [](long double d) -> long double {
        if (d >= PI / 2 - 1e-9)
            return 10.0L;
        if (d <= 0.2)
            return 100.0L;
        if (d <= 1.2)
            return DeDb(20 - 20 * (d - 0.2));
        if (d <= 1.3)
            return 1.0L;
        return DeDb(10 * (d - 1.3) / (PI / 2 - 1.3));
    });
    AnchoHaz(an, -10, HAZ_DESDE_MAXIMO, HAZ_DESDE_MAXIMO, Ph, 0.005, 0);
    EXPECT_NEAR(static_cast<double>(an.ANCHOHAZ), 0.7, 0.005);
}

TEST_F(Corte, ZeroDecibelsAtABracketEndIsAMeasuredLevel)
{
    // 10 dB at the maximum, a 0 dB shoulder that the first midpoint on each
    // side falls on, then a fall to -20 dB at pi/2; the level -13 dB (-3 dB
    // absolute) is crossed on the fall.
    const long double x0 = -0.6, hombro = PI / 4 + 0.1;
    simulado::gain = Simetrica(x0, [=](long double d) -> long double {
        if (d < 0.1)
            return 10.0L;
        if (d <= hombro)
            return 1.0L;
        return DeDb(-20 * (d - hombro) / (PI / 2 - hombro));
    });
    an.XMAXIMO = x0;
    const long double e = AnchoHaz(an, -13, HAZ_DESDE_MAXIMO, HAZ_DESDE_MAXIMO, an.PHI * PI / 180, 0.005, 0);
    const long double cruce = hombro + 3 * (PI / 2 - hombro) / 20;
    EXPECT_NEAR(static_cast<double>(an.ANCHOHAZ), static_cast<double>(cruce), 0.005);
    EXPECT_LE(e, 0.2);
}

// A gain given in dB by straight pieces of the distance to the maximum:
// (distance, dB) corners, the last level held beyond the last corner.
std::function<long double(long double)> Tramos(std::vector<std::pair<long double, long double>> esquinas)
{
    return [esquinas](long double d) {
        if (d <= esquinas.front().first)
            return DeDb(esquinas.front().second);
        for (std::size_t i = 1; i < esquinas.size(); ++i)
            if (d <= esquinas[i].first) {
                const auto& [d0, g0] = esquinas[i - 1];
                const auto& [d1, g1] = esquinas[i];
                return DeDb(g0 + (g1 - g0) * (d - d0) / (d1 - d0));
            }
        return DeDb(esquinas.back().second);
    };
}

TEST_F(Corte, BeamwidthIsThatOfTheLobeHoldingTheMaximum)
{
    // A main lobe falling at 15 dB/rad (-3 dB 0.2 from the maximum), a null,
    // and past it a lobe at -1 dB wide enough to hold the first midpoint of
    // the bisection over the side (pi/4 out), which then follows that lobe
    // to its far edge, 1.021 out.
    const auto vecino = Tramos({{0, 0}, {0.4, -6}, {0.45, -30}, {0.55, -1}, {1.0, -1}, {1.2, -20}});
    const auto solo = Tramos({{0, 0}, {0.4, -6}, {0.5, -20}});
    // Never down to -3 dB within pi/2.
    const auto alto = Tramos({{0, 0}, {0.3, -2}});
    struct Caso {
        const char* que;
        unsigned char theta;
        std::function<long double(long double)> izquierda, derecha; // the gain on each side of the maximum
        long double cruce_izquierda, cruce_derecha;                 // 0: no beamwidth
    };
    const Caso casos[] = {
        {"lobes beside both sides, phi cut", 0, vecino, vecino, 0.2, 0.2},
        {"lobes beside both sides, theta cut", 1, vecino, vecino, 0.2, 0.2},
        {"a lobe beside the right side only", 0, solo, vecino, 0.2, 0.2},
        {"a lobe beside the left side only, theta cut", 1, vecino, solo, 0.2, 0.2},
        {"the level not reached on the right", 0, vecino, alto, 0, 0},
    };
    const long double x0 = 0.3, Ph = 0.7;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        EstadoInicial(an);
        an.CORTETHETA = c.theta;
        simulado::gain = [&c, x0](long double theta, long double phi) {
            const long double u = (c.theta ? phi : theta) - x0;
            return u < 0 ? c.izquierda(-u) : c.derecha(u);
        };
        an.XMAXIMO = x0;
        progreso.llamadas.clear();
        const long double e = AnchoHaz(an, -3, HAZ_DESDE_MAXIMO, HAZ_DESDE_MAXIMO, Ph, 0.005, 0);
        const long double ancho = an.ANCHOHAZ;
        if (c.cruce_derecha > 0) {
            EXPECT_NEAR(static_cast<double>(ancho), static_cast<double>((c.cruce_izquierda + c.cruce_derecha) / 2),
                        0.0025);
            EXPECT_LE(e, 0.2);
        } else {
            EXPECT_EQ(ancho, 0);
        }
        // The search reports its progress as the bisection does.
        for (const LlamadaProgreso& l : progreso.llamadas) {
            ASSERT_EQ(l.mensaje, TEXTO_RESULTADOS);
            EXPECT_EQ(l.maximo, 16);
            EXPECT_LE(l.progreso, 16);
        }
        for (const auto& d : simulado::direcciones)
            ASSERT_EQ(c.theta ? d.theta : d.phi, Ph);
        EXPECT_EQ(an.XMAXIMO, x0);

        // The bisection over the whole sides lands on the neighbouring lobe.
        if (c.cruce_derecha > 0) {
            EXPECT_GT(AnchoSoloBiseccion(an, -3, Ph, 0.005), 0.5);
        }
    }
}

TEST_F(Corte, NarrowLobesOfALargeAntennaAreNotSteppedOver)
{
    // Two points kR = 250 apart in phase: equal lobes pi/250 rad (0.72
    // degrees) apart, each at -3 dB where cos^2(K sin u) = 10^-0.3.  The walk
    // steps by the antenna's size, not by the one degree that small antennas
    // take.  (So narrow a beam needs a tolerance finer than the usual one for
    // its crossings to come within 0.2 dB of the level.)
    const long double K = 250, x0 = -0.9;
    an.k = 2 * PI;
    simulado::radio = K / an.k;
    simulado::gain = [=](long double theta, long double) {
        const long double c = std::cos(K * std::sin(theta - x0));
        return 2 * c * c;
    };
    an.XMAXIMO = x0;
    const long double cruce = std::asin(std::acos(std::sqrt(DeDb(-3))) / K);
    for (long double exactitud : {1e-4L, 1e-7L}) {
        SCOPED_TRACE(static_cast<double>(exactitud));
        const long double e = AnchoHaz(an, -3, HAZ_DESDE_MAXIMO, HAZ_DESDE_MAXIMO, an.PHI * PI / 180, exactitud, 0);
        EXPECT_NEAR(static_cast<double>(an.ANCHOHAZ), static_cast<double>(cruce), static_cast<double>(exactitud / 2));
        EXPECT_LE(e, 0.2);
    }
    // The bisection over the whole sides lands on another lobe.
    EXPECT_GT(std::fabs(AnchoSoloBiseccion(an, -3, an.PHI * PI / 180, 1e-7) - cruce), 0.01);
}

TEST_F(Corte, SingleLobeCutsKeepTheBisectionOverEachSide)
{
    // Cuts whose sides each hold one crossing of the level: the result is
    // the bisection's over the whole sides to the last bit.
    const auto gauss = [](long double u) { return 2 * std::exp(-u * u / 0.25L); };
    const auto sinc = [](long double u) { // lobes 13 dB down, below the level
        const long double x = 3 * u;
        const long double s = x == 0 ? 1 : std::sin(x) / x;
        return s * s + 1e-6L;
    };
    const auto torcido = [](long double u) { return u < 0 ? std::exp(-u * u / 0.1L) : std::exp(-u * u / 0.6L); };
    const auto dipolo = [](long double u) { return 1.5 * std::cos(u) * std::cos(u) + 0.2; };
    struct Caso {
        const char* que;
        unsigned char theta;
        std::function<long double(long double)> g;
        long double nivel, exactitud;
    };
    const Caso casos[] = {
        {"gaussian, -3 dB", 0, gauss, -3, 0.005},  {"gaussian, -10 dB", 1, gauss, -10, 0.005},
        {"gaussian, no tolerance", 0, gauss, -3, 0}, {"lower lobes, -3 dB", 0, sinc, -3, 0.005},
        {"lower lobes, -10 dB", 1, sinc, -10, 0.005}, {"lopsided", 0, torcido, -3, 0.005},
        {"dipole-like", 1, dipolo, -3, 0.005},     {"dipole-like, -1 dB", 0, dipolo, -1, 0.005},
    };
    const long double x0 = 0.35, Ph = -0.4;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        EstadoInicial(an);
        an.CORTETHETA = c.theta;
        simulado::gain = [&c, x0](long double theta, long double phi) { return c.g((c.theta ? phi : theta) - x0); };
        an.XMAXIMO = x0;
        const long double e = AnchoHaz(an, c.nivel, HAZ_DESDE_MAXIMO, HAZ_DESDE_MAXIMO, Ph, c.exactitud, 0);
        const long double ancho = an.ANCHOHAZ;
        ASSERT_GT(ancho, 0);
        EXPECT_EQ(ancho, AnchoSoloBiseccion(an, c.nivel, Ph, c.exactitud));
        EXPECT_EQ(e, AnchoHaz(an, c.nivel, an.XMAXIMO, an.XMAXIMO + PI / 2, Ph, c.exactitud, 0));
    }
}

// ---- the driver ----

long double Dipolo(long double theta, long double) { return 1.5 * std::sin(theta) * std::sin(theta) + 0.2; }

TEST_F(Corte, DiagramaPolarDrawsAxesLiveCurveThenFinalCurve)
{
    simulado::gain = Dipolo;
    Diagrama(an);
    const std::vector<std::string> esperada = {
        "BorrarGrafica", "DibujarEjesPolares", "TomarSuperficie polar", "MoverA", "DibujaPuntoPolares x250",
        "LiberarSuperficie", "BorrarGrafica", "DibujaFuncionPolares", "DibujaResultados"};
    EXPECT_EQ(grafica.Secuencia(), esperada);
    EXPECT_EQ(an.MODIFICADO, 0);
    EXPECT_EQ(an.CALCULAR, 0);
    EXPECT_EQ(simulado::llamadas_inicializar, 1);
    EXPECT_EQ(simulado::llamadas_calcular, 1);
    EXPECT_EQ(an.DIRECTIVIDAD, Dipolo(an.XMAXIMO, an.PHI * PI / 180));
    EXPECT_NEAR(static_cast<double>(std::fabs(an.XMAXIMO)), PI / 2, 1e-4);

    // The pen starts on the first stored point: 0.2 is -6.99 dB, 720.4 units
    // up the default scale, straight down at theta = -pi.
    const auto mover = grafica.De("MoverA");
    ASSERT_EQ(mover.size(), 1u);
    EXPECT_EQ(mover[0].x, 0);
    EXPECT_EQ(mover[0].y, -720);
    // Live points in square coordinates, in dB before the shift, truncated.
    const auto p = Puntos(an);
    const auto puntos = grafica.De("DibujaPuntoPolares");
    ASSERT_EQ(puntos.size(), p.size() - 1);
    for (std::size_t i = 0; i < puntos.size(); ++i) {
        const long double db = 10 * std::log10(Dipolo(p[i + 1].first, 0));
        ASSERT_EQ(puntos[i].x, std::trunc(NormX(an, p[i + 1].first))) << i;
        ASSERT_EQ(puntos[i].y, std::trunc(NormY(an, db))) << i;
    }

    // Progress: the cut, then the beamwidth search, then the bar goes away.
    ASSERT_FALSE(progreso.llamadas.empty());
    EXPECT_EQ(progreso.llamadas.front().mensaje, TEXTO_DIAGRAMA);
    EXPECT_TRUE(progreso.llamadas.back().quita);
    EXPECT_GE(Llamadas(progreso, TEXTO_RESULTADOS), 18);
    EXPECT_TRUE(mensajes.mensajes.empty());
}

TEST_F(Corte, DiagramaCartesianClampsThePenIntoTheFrame)
{
    an.POLARES = 0;
    an.YMAX = -10; // the first point, at -6.99 dB, lies above the frame
    simulado::gain = Dipolo;
    Diagrama(an);
    const std::vector<std::string> esperada = {
        "BorrarGrafica", "DibujarEjes", "TomarSuperficie xy", "MoverA", "DibujaPunto x250",
        "LiberarSuperficie", "BorrarGrafica", "DibujaFuncion", "DibujaResultados"};
    EXPECT_EQ(grafica.Secuencia(), esperada);
    const auto mover = grafica.De("MoverA");
    ASSERT_EQ(mover.size(), 1u);
    EXPECT_EQ(mover[0].x, 0);
    EXPECT_EQ(mover[0].y, 1000);
}

TEST_F(Corte, DiagramaComparingDrawsOverTheOldPicture)
{
    simulado::gain = Dipolo;
    an.COMPARAR = 1;
    Diagrama(an);
    const std::vector<std::string> esperada = {"DibujarEjesPolares", "TomarSuperficie polar", "MoverA",
                                               "LiberarSuperficie", "DibujaFuncionPolares", "DibujaResultados"};
    EXPECT_EQ(grafica.Secuencia(), esperada);
    EXPECT_EQ(an.MODIFICADO, 0);
}

TEST_F(Corte, DiagramaWithNothingChangedOnlyRedraws)
{
    simulado::gain = Dipolo;
    Diagrama(an);
    const std::size_t puntos = Puntos(an).size();
    const long double maximo = an.XMAXIMO, ancho = an.ANCHOHAZ;
    for (int comparar : {0, 1}) {
        SCOPED_TRACE(comparar);
        an.COMPARAR = comparar;
        grafica.llamadas.clear();
        progreso.llamadas.clear();
        simulado::direcciones.clear();
        Diagrama(an);
        const std::vector<std::string> esperada =
            comparar ? std::vector<std::string>{"DibujaFuncionPolares", "DibujaResultados"}
                     : std::vector<std::string>{"BorrarGrafica", "DibujaFuncionPolares", "DibujaResultados"};
        EXPECT_EQ(grafica.Secuencia(), esperada);
        EXPECT_TRUE(simulado::direcciones.empty());
        ASSERT_EQ(progreso.llamadas.size(), 1u);
        EXPECT_TRUE(progreso.llamadas[0].quita);
        EXPECT_EQ(Puntos(an).size(), puntos);
        EXPECT_EQ(an.XMAXIMO, maximo);
        EXPECT_EQ(an.ANCHOHAZ, ancho);
    }
    EXPECT_EQ(simulado::llamadas_calcular, 1);
}

TEST_F(Corte, DiagramaAutomaticScaleFollowsTheCut)
{
    simulado::gain = [](long double theta, long double) { return 1.5 * std::sin(theta) * std::sin(theta) + 0.01; };
    an.EJESAUTOMATICO = 1;
    Diagrama(an);
    const std::vector<std::string> esperada = {"BorrarGrafica", "BorrarGrafica", "DibujaFuncionPolares",
                                               "DibujaResultados"};
    EXPECT_EQ(grafica.Secuencia(), esperada);
    EXPECT_EQ(an.YMAX, 0);
    long double menor = 0;
    for (const auto& q : Puntos(an))
        menor = std::min(menor, q.second);
    EXPECT_EQ(an.YMIN, menor);
    EXPECT_NEAR(static_cast<double>(an.YMIN), 10 * std::log10(0.01 / 1.51), 1e-6);

    // A flat cut leaves no range: the lower end of the scale is kept.
    an.MODIFICADO = 1;
    an.YMIN = -40;
    simulado::gain = [](long double, long double) { return 1.0L; };
    Diagrama(an);
    EXPECT_EQ(an.YMAX, 0);
    EXPECT_EQ(an.YMIN, -40);
}

TEST_F(Corte, DiagramaStopsWhenTheSolutionCannotBeHad)
{
    for (int falla_inicializar : {1, 0}) {
        SCOPED_TRACE(falla_inicializar);
        EstadoInicial(an);
        grafica.llamadas.clear();
        simulado::resultado_inicializar = falla_inicializar ? 0 : 1;
        simulado::resultado_calcular = falla_inicializar ? 1 : 0;
        Diagrama(an);
        EXPECT_TRUE(grafica.llamadas.empty());
        EXPECT_TRUE(simulado::direcciones.empty());
        EXPECT_EQ(an.MODIFICADO, 1);
        EXPECT_EQ(an.CALCULAR, 1);
        EXPECT_EQ(simulado::llamadas_liberar, falla_inicializar);
        EXPECT_EQ(simulado::llamadas_calcular, falla_inicializar ? 0 : 1);
    }
    // A fresh solution is not computed again.
    EstadoInicial(an);
    an.CALCULAR = 0;
    Diagrama(an);
    EXPECT_EQ(simulado::llamadas_inicializar, 0);
    EXPECT_EQ(simulado::llamadas_calcular, 0);
    EXPECT_EQ(an.MODIFICADO, 0);
}

TEST_F(Corte, DiagramaFindsMaximumBeamwidthAndGain)
{
    struct Caso {
        unsigned char theta;
        long double centro, nivel;
    };
    for (const Caso& c : {Caso{0, 0.4, -3}, Caso{0, 0.4, -10}, Caso{1, -1.0, -3}}) {
        SCOPED_TRACE(testing::Message() << int(c.theta) << " " << static_cast<double>(c.nivel));
        EstadoInicial(an);
        an.CORTETHETA = c.theta;
        an.TH90 = 60;
        an.ANCHODESEADO = c.nivel;
        const long double centro = c.centro;
        const bool en_phi = c.theta != 0;
        simulado::gain = [=](long double theta, long double phi) {
            const long double u = (en_phi ? phi : theta) - centro;
            return 2 * std::exp(-u * u / 0.25L) + 1e-6L;
        };
        Diagrama(an);
        EXPECT_NEAR(static_cast<double>(an.XMAXIMO), static_cast<double>(centro), 1e-4);
        EXPECT_NEAR(static_cast<double>(an.ANCHOHAZ), static_cast<double>(AnchoGauss(c.nivel)), 0.003);
        if (en_phi) {
            EXPECT_EQ(an.DIRECTIVIDAD, simulado::gain(an.TH90 * PI / 180, an.XMAXIMO));
            // Every gain of the cut and its searches; besides them only the
            // exact back direction of the maximum, for F/B and F/R.
            for (const auto& d : simulado::direcciones)
                if (d.theta != PI - 60 * PI / 180 || d.phi != an.XMAXIMO + PI)
                    ASSERT_EQ(d.theta, 60 * PI / 180);
        } else {
            EXPECT_EQ(an.DIRECTIVIDAD, simulado::gain(an.XMAXIMO, an.PHI * PI / 180));
        }
    }
}

// Gains asked for in batches (as the solver takes them on several threads)
// give the cut, the maximum, the beamwidth and the progress calls of gains
// asked for one at a time, to the bit: the sweep evaluates the same
// directions in the same order, a batch at a time; the climb and the walk
// evaluate at most a batch beyond where they stop.
TEST_F(Corte, GananciasPorLotesComoUnaAUna)
{
    struct Caso {
        const char* nombre;
        unsigned char theta;
        long double xmin, xmax;
        std::function<long double(long double, long double)> gain;
    };
    const auto haz = [](long double centro, bool en_phi) {
        return [=](long double theta, long double phi) {
            const long double u = (en_phi ? phi : theta) - centro;
            return 2 * std::exp(-u * u / 0.25L) + 1e-6L;
        };
    };
    // Two lobes with a null between them: the walk stops at the null.
    const auto dos_lobulos = [](long double theta, long double) {
        const long double c = std::cos(3 * (theta - 0.2L));
        return c * c + 1e-9L;
    };
    const Caso casos[] = {
        {"corte phi", 0, -PI, PI, haz(0.4L, false)},
        {"corte theta", 1, -PI, PI, haz(-1.0L, true)},
        {"margen estrecho", 0, -PI / 3, PI / 2, haz(0.3L, false)},
        {"dos lobulos", 0, -PI, PI, dos_lobulos},
    };
    struct Resultado {
        std::vector<std::pair<long double, long double>> puntos;
        long double maximo, ancho, directividad;
        std::vector<simulado::Direccion> direcciones;
        std::vector<long> lotes;
        std::vector<LlamadaProgreso> progreso;
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const auto analiza = [&](long lote) {
            EstadoInicial(an);
            progreso.llamadas.clear();
            simulado::lote = lote;
            simulado::gain = c.gain;
            an.CORTETHETA = c.theta;
            an.TH90 = 60;
            an.XMIN = c.xmin;
            an.XMAX = c.xmax;
            Diagrama(an);
            return Resultado{Puntos(an), an.XMAXIMO, an.ANCHOHAZ, an.DIRECTIVIDAD,
                             simulado::direcciones, simulado::lotes, progreso.llamadas};
        };
        const Resultado uno = analiza(1);
        ASSERT_GT(uno.ancho, 0);
        const std::size_t barrido = static_cast<std::size_t>(Llamadas(progreso, TEXTO_DIAGRAMA));
        for (long lote : {2L, 7L, 64L, 1000L}) {
            SCOPED_TRACE(lote);
            const Resultado r = analiza(lote);
            ASSERT_EQ(r.puntos.size(), uno.puntos.size());
            for (std::size_t q = 0; q < r.puntos.size(); ++q) {
                ASSERT_EQ(r.puntos[q].first, uno.puntos[q].first) << q;
                ASSERT_EQ(r.puntos[q].second, uno.puntos[q].second) << q;
            }
            EXPECT_EQ(r.maximo, uno.maximo);
            EXPECT_EQ(r.ancho, uno.ancho);
            EXPECT_EQ(r.directividad, uno.directividad);
            ASSERT_EQ(r.progreso.size(), uno.progreso.size());
            for (std::size_t q = 0; q < r.progreso.size(); ++q) {
                EXPECT_EQ(r.progreso[q].mensaje, uno.progreso[q].mensaje) << q;
                EXPECT_EQ(r.progreso[q].progreso, uno.progreso[q].progreso) << q;
            }
            // The sweep: the same directions, in batches of the size asked
            // for (at most 64).
            ASSERT_GE(r.direcciones.size(), barrido);
            for (std::size_t q = 0; q < barrido; ++q) {
                ASSERT_EQ(r.direcciones[q].theta, uno.direcciones[q].theta) << q;
                ASSERT_EQ(r.direcciones[q].phi, uno.direcciones[q].phi) << q;
            }
            const long mayor = lote < 64 ? lote : 64;
            std::size_t q = 0, n = 0;
            for (; n < r.lotes.size() && q < barrido; q += static_cast<std::size_t>(r.lotes[n++]))
                if (q + static_cast<std::size_t>(mayor) <= barrido) {
                    EXPECT_EQ(r.lotes[n], mayor) << n;
                }
            EXPECT_EQ(q, barrido);
            for (long l : r.lotes)
                EXPECT_LE(l, mayor);
            // Two climbs and two walks, each at most a batch beyond its end.
            EXPECT_LE(r.direcciones.size(), uno.direcciones.size() + 4 * static_cast<std::size_t>(mayor));
            EXPECT_LT(r.lotes.size(), uno.lotes.size());
        }
    }
}

} // namespace
