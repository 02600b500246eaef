// The beamwidth of the main lobe on the real solver, against the width read
// off a fine sampling of the gain: cuts whose neighbouring lobes rise above
// the level (a 1.5-wavelength dipole, rows of half-wave dipoles), cuts that
// fall steeply through the level, and single-lobe cuts, where the result is
// the bisection's over each whole side refined further.
#include "estado.h"
#include "listas.h"
#include "prueba_patron_registro.h"
#include "registro.h"

#include "definition/constructores.h"
#include "model/declara.h"
#include "pattern/estado.h"
#include "pattern/procesos.h"
#include "solver/adaptar.h"
#include "solver/modelo_calculo.h"
#include "solver/vastreno.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

namespace {

// Each crossing of the search lies within half its tolerance of the true one;
// the sampling below reads it to far better than that.
constexpr long double EXACTITUD = EXACTITUD_HAZ;
// The tolerance of the search before it was refined: each crossing within
// half of it of the bisection over each whole side.
constexpr long double EXACTITUD_ANTERIOR = 0.005;
constexpr long double GRADO = PI / 180;

elemento Dipolo(long double longitud, long double radio, int modos, punto posicion)
{
    elemento e = ElementoPredeterminado();
    e.longitud = longitud;
    e.radio = radio;
    e.modos_dipolo = modos;
    e.posicion = posicion;
    e.alimentacion = {1, 0};
    return e;
}

void DipoloLargo(Analisis& an) { Lista(an, {Dipolo(1.5, 0.001, 61, {0, 0, 0})}); }

// Half-wave dipoles of `modos` modes, all fed in phase, `n` of them `s`
// apart along y (along x when `en_x`), and as many again `s` further along x
// when `dos_filas`.
void Fila(Analisis& an, int n, long double s, bool en_x, bool dos_filas = false, int modos = 5)
{
    std::vector<elemento> v;
    for (int fila = 0; fila < (dos_filas ? 2 : 1); ++fila)
        for (int i = 0; i < n; ++i)
            v.push_back(Dipolo(0.5, 0.001, modos, en_x ? punto{i * s, 0, 0} : punto{fila * s, i * s, 0}));
    Lista(an, v);
}

void YagiInicial(Analisis& an) { ASSERT_EQ(ConstruirYagi(an, an.valores_yagi), 1); }

long double GananciaDb(const Analisis& an, long double a)
{
    const long double g = an.CORTETHETA ? ganancia(an, an.TH90 * GRADO, a) : ganancia(an, a, an.PHI * GRADO);
    return 10 * std::log10(g);
}

// The crossing of the level `nivel` dB below the gain at XMAXIMO nearest to
// it on side `lado`: walking out in steps of 0.01 degrees to the first below
// the level, then again from the last above it in steps of 0.001 degrees,
// and the level in dB taken as straight between the last step above and the
// first below; NAN when there is none within 90 degrees.
long double CruceMuestreado(const Analisis& an, long double nivel, int lado)
{
    const long double objetivo = GananciaDb(an, an.XMAXIMO) + nivel;
    long double desde = an.XMAXIMO, antes = GananciaDb(an, an.XMAXIMO);
    for (long double paso : {0.01L * GRADO, 0.001L * GRADO}) {
        const long double inicio = desde;
        for (long j = 1;; ++j) {
            const long double a = inicio + lado * j * paso;
            if (std::fabs(a - an.XMAXIMO) > 90 * GRADO)
                return NAN;
            const long double g = GananciaDb(an, a);
            if (g < objetivo) {
                if (paso < 0.01L * GRADO)
                    return a - lado * paso * (objetivo - g) / (antes - g);
                break;
            }
            desde = a;
            antes = g;
        }
    }
    return NAN;
}

// Half the width read off the fine sampling.
long double AnchoMuestreado(const Analisis& an, long double nivel)
{
    return (CruceMuestreado(an, nivel, 1) - CruceMuestreado(an, nivel, -1)) / 2;
}

struct Caso {
    const char* que;
    std::function<void(Analisis&)> antena;
    unsigned char corte_theta;
    long double nivel;
    long double publicado; // the full width in degrees given by another method of moments program, 0: none
};

class HazLobulo : public ::testing::Test {
protected:
    void SetUp() override
    {
        EstadoInicial(an);
        InicializarVariables(an);
    }
    void TearDown() override { EstadoInicial(an); }
    Analisis an;

    // The diagram of the case with its level; false when it failed.
    bool Diagrama(const Caso& c, ModeloCalculo modelo = ModeloCalculo::clasico)
    {
        EstadoInicial(an);
        InicializarVariables(an);
        an.MODELO = modelo;
        c.antena(an);
        an.CORTETHETA = c.corte_theta;
        an.ANCHODESEADO = c.nivel;
        ::Diagrama(an);
        return mensajes.mensajes.empty() && an.MODIFICADO == 0;
    }
    RegistroMensajes mensajes;
    RegistroProgreso progreso;
    RegistroGrafica grafica;
};

TEST_F(HazLobulo, NeighbouringLobesAboveTheLevelAreLeftOut)
{
    const Caso casos[] = {
        // nec2c: 33.2 degrees.
        {"1.5 m dipole", DipoloLargo, 0, -3, 33.2},
        {"1.5 m dipole, -10 dB", DipoloLargo, 0, -10, 0},
        {"four dipoles 0.7 m apart in the plane of the cut", [](Analisis& an) { Fila(an, 4, 0.7, false); }, 0, -3, 0},
        {"2 x 2 dipoles 0.5 m apart, theta cut", [](Analisis& an) { Fila(an, 2, 0.5, false, true); }, 1, -3, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        ASSERT_TRUE(Diagrama(c));
        const long double ancho = an.ANCHOHAZ;
        const long double muestreado = AnchoMuestreado(an, c.nivel);
        ASSERT_TRUE(std::isfinite(muestreado));
        EXPECT_NEAR(static_cast<double>(ancho), static_cast<double>(muestreado), static_cast<double>(EXACTITUD));
        if (c.publicado > 0) {
            EXPECT_NEAR(static_cast<double>(2 * ancho / GRADO), static_cast<double>(c.publicado), 0.6);
        }
        // The bisection over each whole side goes astray on these cuts.
        const long double fijo = (an.CORTETHETA ? an.TH90 : an.PHI) * GRADO;
        EXPECT_GT(std::fabs(AnchoSoloBiseccion(an, c.nivel, fijo, EXACTITUD_ANTERIOR) - muestreado), 5 * GRADO);
    }
}

TEST_F(HazLobulo, SteepCrossingsAreAlwaysFound)
{
    // Four half-wave dipoles of 21 modes 0.7 m apart along x, theta cut at
    // theta = 90 degrees, and the 1.5 m dipole, phi cut: the gain falls
    // through these levels at up to 4 dB a degree, and beside each crossing
    // lies a null or a lower lobe.  Every crossing is found, within the
    // tolerance of the one read off a 0.001-degree sampling, in both models.
    struct Corte {
        const char* que;
        std::function<void(Analisis&)> antena;
        unsigned char corte_theta;
    };
    const Corte cortes[] = {
        {"four dipoles 0.7 m apart along x, theta cut", [](Analisis& an) { Fila(an, 4, 0.7, true, false, 21); }, 1},
        {"1.5 m dipole", DipoloLargo, 0},
    };
    for (ModeloCalculo modelo : {ModeloCalculo::clasico, ModeloCalculo::preciso})
        for (const Corte& c : cortes)
            for (long double nivel : {-3.0L, -6.0L, -10.0L, -12.0L, -15.0L, -20.0L}) {
                SCOPED_TRACE(std::string(c.que) + ", " + ClaveModelo(modelo) + ", " +
                             std::to_string(static_cast<int>(nivel)) + " dB");
                const Caso caso{c.que, c.antena, c.corte_theta, nivel, 0};
                ASSERT_TRUE(Diagrama(caso, modelo));
                const long double ancho = an.ANCHOHAZ;
                const long double izquierda = CruceMuestreado(an, nivel, -1), derecha = CruceMuestreado(an, nivel, 1);
                if (!std::isfinite(izquierda) || !std::isfinite(derecha)) {
                    // The 1.5 m dipole's nulls beside its lobe lie 17.9 dB
                    // down: at -20 dB the gain never falls to the level on
                    // that side.
                    ASSERT_EQ(nivel, -20);
                    ASSERT_FALSE(c.corte_theta);
                    EXPECT_EQ(ancho, 0);
                    continue;
                }
                EXPECT_NEAR(static_cast<double>(ancho), static_cast<double>((derecha - izquierda) / 2),
                            static_cast<double>(EXACTITUD));
            }
}

TEST_F(HazLobulo, SingleLobeCutsAreUnchanged)
{
    const Caso casos[] = {
        {"default dipole", [](Analisis&) {}, 0, -3, 0},
        {"default dipole, -10 dB", [](Analisis&) {}, 0, -10, 0},
        {"default Yagi", YagiInicial, 0, -3, 0},
        {"default Yagi, theta cut", YagiInicial, 1, -3, 0},
        // Side lobes 12 dB down, below the level.
        {"four dipoles 0.7 m apart across the plane of the cut, theta cut",
         [](Analisis& an) { Fila(an, 4, 0.7, true); }, 1, -3, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        ASSERT_TRUE(Diagrama(c));
        const long double ancho = an.ANCHOHAZ;
        ASSERT_GT(ancho, 0);
        // Where the search found the crossings before it was refined, and
        // finer now.
        const long double fijo = (an.CORTETHETA ? an.TH90 : an.PHI) * GRADO;
        EXPECT_NEAR(static_cast<double>(ancho),
                    static_cast<double>(AnchoSoloBiseccion(an, c.nivel, fijo, EXACTITUD_ANTERIOR)),
                    static_cast<double>(EXACTITUD_ANTERIOR / 2));
        EXPECT_NEAR(static_cast<double>(ancho), static_cast<double>(AnchoMuestreado(an, c.nivel)),
                    static_cast<double>(EXACTITUD));
    }
}

} // namespace
