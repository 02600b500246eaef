// The whole sphere on the real solver: the maximum of steered arrays against
// a brute-force search on a 0.1 degree grid, the half-wave dipole's gain
// grid against the closed form of its pattern, both the same at any thread
// count, and the stop.
#include "bench/antenas.h"
#include "estado.h"
#include "pattern/decibelios.h"
#include "registro.h"

#include "definition/constructores.h"
#include "model/declara.h"
#include "model/suelo.h"
#include "pattern/esfera.h"
#include "pattern/estado.h"
#include "pattern/procesos.h"
#include "platform/progreso.h"
#include "solver/adaptar.h"
#include "solver/ganancia.h"
#include "solver/paralelo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <vector>

namespace {

class Esfera : public ::testing::Test {
protected:
    void SetUp() override
    {
        EstadoInicial(an);
        InicializarVariables(an);
    }
    void TearDown() override
    {
        FijarHilos(0);
        OlvidarCancelacion();
        EstadoInicial(an);
    }
    // The array of the builder with these values, solved.
    void Array(const ValoresArray& v)
    {
        ASSERT_EQ(ConstruirArray(an, v), 1);
        ASSERT_TRUE(ResolverAntena(an));
        an.CALCULAR = 0;
        QuitaBarra();
    }
    Analisis an;
    RegistroMensajes mensajes;
};

struct Direccion {
    long double theta, phi, g;
};

// The gain at every direction theta = theta0 + i * paso, phi = phi0 + j *
// paso (degrees, i < nt, j < nf) by single gains on every thread, and the
// highest of them.
Direccion MejorDeRejilla(const Calculo& an, long double theta0, long double phi0, long double paso, long nt, long nf)
{
    std::vector<long double> g(static_cast<std::size_t>(nt * nf));
    EnTrozos(HilosCalculo(), nt, 1, [&](long desde, long hasta) {
        for (long i = desde; i < hasta; ++i)
            for (long j = 0; j < nf; ++j)
                g[static_cast<std::size_t>(i * nf + j)] =
                    ganancia(an, GradosARadianes(theta0 + i * paso), GradosARadianes(phi0 + j * paso));
    });
    Direccion mejor{0, 0, -1};
    for (long i = 0; i < nt; ++i)
        for (long j = 0; j < nf; ++j)
            if (g[static_cast<std::size_t>(i * nf + j)] > mejor.g)
                mejor = {theta0 + i * paso, phi0 + j * paso, g[static_cast<std::size_t>(i * nf + j)]};
    return mejor;
}

// The difference of two angles in degrees, taken round the turn.
long double Diferencia(long double a, long double b)
{
    const long double d = std::fmod(std::fabs(a - b), 360.0L);
    return d > 180 ? 360 - d : d;
}

bool MismosBits(long double a, long double b) { return std::memcmp(&a, &b, 10) == 0; }

// Steered arrays in the xz plane (progressive phases along x and z), whose
// beam is off the default cut (the yz plane), some with grating lobes: the
// search against a brute force.  A 1 degree grid of the whole sphere, then a
// 0.1 degree grid of +-2 degrees about its best point: the search's gain, a
// true maximum, is at least every sample (to the rounding of a gain, some
// 1e-14 of it) and within 0.001 dB of the best
// (the arrays are their own mirror image in the xz plane, and grating lobes
// come near equal: the search may end on another peak of the same height).
// And a 0.01 degree grid of +-0.1 degrees about the search's direction: its
// best point is within 0.05 degrees of it in theta and in phi, and no higher.
TEST_F(Esfera, SteeredArrayAgainstBruteForce)
{
    struct Caso {
        long double nx, nz, sx, sz, fx, fz;
    };
    const Caso casos[] = {{4, 4, 0.5, 0.75, 60, 0},     {4, 4, 0.5, 0.75, 90, 60},  {4, 4, 0.5, 0.75, -120, 45},
                          {4, 4, 0.5, 0.75, 150, -100}, {8, 1, 0.8, 1, 50, 0},      {6, 3, 0.9, 0.9, 100, 30},
                          {10, 1, 1.3, 1, 20, 0},       {3, 5, 1.1, 1.2, -40, 170}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(static_cast<double>(c.nx));
        SCOPED_TRACE(static_cast<double>(c.fx));
        SCOPED_TRACE(static_cast<double>(c.fz));
        ValoresArray v;
        v.nx = c.nx;
        v.nz = c.nz;
        v.sx = c.sx;
        v.sz = c.sz;
        v.fx = c.fx;
        v.fz = c.fz;
        Array(v);
        MaximoEsfera m;
        ASSERT_TRUE(BuscarMaximoEsfera(an, &m));
        ASSERT_TRUE(m.hallado);
        EXPECT_EQ(m.numero, SolucionActual(an).numero);

        const Direccion grueso = MejorDeRejilla(an, 0, 0, 1, 181, 360);
        EXPECT_GE(m.ganancia, grueso.g * (1 - 1e-12L));
        const long double ancho_phi =
            std::fmin(180.0L, 2 / std::fmax(std::sin(GradosARadianes(grueso.theta)), 1e-3L));
        const Direccion fino = MejorDeRejilla(an, grueso.theta - 2, grueso.phi - ancho_phi, 0.1L, 41,
                                              static_cast<long>(std::ceil(20 * ancho_phi)) + 1);
        EXPECT_GE(m.ganancia, fino.g * (1 - 1e-12L));
        EXPECT_LE(10 * std::log10(m.ganancia / fino.g), 0.001L);
        const long double theta = RadianesAGrados(m.theta), phi = RadianesAGrados(m.phi);
        const long double ancho_local = std::fmin(180.0L, 0.1L / std::fmax(std::sin(m.theta), 1e-3L));
        const Direccion local = MejorDeRejilla(an, theta - 0.1L, phi - ancho_local, 0.01L, 21,
                                               static_cast<long>(std::ceil(200 * ancho_local)) + 1);
        EXPECT_GE(m.ganancia, local.g * (1 - 1e-12L));
        EXPECT_LE(Diferencia(theta, local.theta), 0.05L);
        EXPECT_LE(Diferencia(phi, local.phi), 0.05L);
        // The climb's end: no higher 1e-5 rad away in any of eight directions.
        for (int a = -1; a <= 1; ++a)
            for (int b = -1; b <= 1; ++b)
                if (a != 0 || b != 0)
                    EXPECT_LE(ganancia(an, m.theta + a * 1e-5L, m.phi + b * 1e-5L / std::sin(m.theta)),
                              m.ganancia * (1 + 1e-12L));
        EXPECT_EQ(m.ganancia, ganancia(an, m.theta, m.phi));

        // The default cut misses the beam.
        Diagrama(an);
        EXPECT_LT(an.DIRECTIVIDAD * 2, m.ganancia);
        QuitaBarra();
    }
    EXPECT_TRUE(mensajes.mensajes.empty());
}

// The default half-wave dipole.  Its grid is the same in every phi and
// symmetric about the equator.  Relative to the equator it follows the
// closed form of the field of its sinusoidal modes (the current of mode i,
// I_i, in a sine over z_i +- d): |sum I_i exp(j k z_i cos theta)|^2
// ((cos(k d cos theta) - cos(k d)) / sin theta)^2, to 1e-7 of itself (the
// difference of two close cosines near the wire takes the error of the
// program's own sine and cosine); and the
// pattern of an ideal half-wave current, (cos(pi/2 cos theta) / sin
// theta)^2, to 0.25 dB at 30 degrees or more from the wire: the current of
// a wire of 0.01 wavelengths of radius is fuller than a sine, so the lobe is
// that much narrower.  Its maximum is on the equator at 2.15 dBi.
TEST_F(Esfera, DipoleGridAgainstClosedForm)
{
    ASSERT_TRUE(ResolverAntena(an));
    an.CALCULAR = 0;
    QuitaBarra();
    RejillaGanancia r;
    std::string error;
    ASSERT_EQ(CalcularRejilla(an, 7.5L, 30, &r, &error), 1) << error;
    ASSERT_EQ(r.n_theta, 25);
    ASSERT_EQ(r.n_phi, 12);
    const long ecuador = 12;
    auto modos = [this](long double theta) {
        long double sr = 0, si = 0;
        for (long i = 0; i < an.maximo_dipolos; ++i) {
            const long double fase = an.k * an.matriz_v[i].posicion.z * std::cos(theta);
            const complejo c = an.matriz_i[i];
            sr += c.r * std::cos(fase) - c.i * std::sin(fase);
            si += c.r * std::sin(fase) + c.i * std::cos(fase);
        }
        const long double kd = an.k * an.matriz_v[0].delta;
        const long double forma = (std::cos(kd * std::cos(theta)) - std::cos(kd)) / std::sin(theta);
        return (sr * sr + si * si) * forma * forma;
    };
    const long double g90 = r.Ganancia(ecuador, 0), m90 = modos(PI / 2);
    for (long i = 0; i < r.n_theta; ++i) {
        const long double theta = GradosARadianes(r.ThetaGrados(i));
        for (long j = 0; j < r.n_phi; ++j) {
            SCOPED_TRACE(static_cast<double>(r.ThetaGrados(i)));
            const long double g = r.Ganancia(i, j);
            ASSERT_TRUE(MismosBits(g, ganancia(an, theta, GradosARadianes(r.PhiGrados(j)))));
            EXPECT_NEAR(static_cast<double>(g / g90), static_cast<double>(r.Ganancia(i, 0) / g90), 1e-12);
            EXPECT_NEAR(static_cast<double>(g / g90), static_cast<double>(r.Ganancia(r.n_theta - 1 - i, j) / g90),
                        1e-12);
            const long double s = std::sin(theta);
            if (s < 1e-6L)
                continue;
            EXPECT_NEAR(static_cast<double>(g / g90 / (modos(theta) / m90)), 1.0, 1e-7);
            if (s < 0.5L)
                continue;
            const long double ideal = std::pow(std::cos(PI / 2 * std::cos(theta)) / s, 2);
            const std::optional<long double> db = GananciaEnDbi(g / g90);
            ASSERT_TRUE(db);
            EXPECT_NEAR(static_cast<double>(*db), static_cast<double>(10 * std::log10(ideal)), 0.25);
        }
    }
    MaximoEsfera m;
    ASSERT_TRUE(BuscarMaximoEsfera(an, &m));
    EXPECT_NEAR(static_cast<double>(RadianesAGrados(m.theta)), 90.0, 0.05);
    EXPECT_NEAR(static_cast<double>(10 * std::log10(m.ganancia)), 2.15, 0.1);
    EXPECT_GE(m.ganancia, g90);
}

// Over a ground the sphere is its upper half-space: a dipole and a
// 3-element Yagi (its boom along y) over perfect and real grounds, each
// kind of dipole over its own plane.  The search's maximum lies above the
// ground and against a brute force (a 1 degree grid of the whole sphere,
// below the ground gain 0, then 0.1 degrees about its best point) is at
// least every sample and within 0.001 dB of the best.  The grid covers
// theta to 90 degrees over z = 0, the whole range over x = 0, and gives no
// value exactly where BajoElSuelo says a direction is below; every other
// value the direction's gain to the last bit, and where the field has two
// components the two partial gains summing to it.
TEST_F(Esfera, OverTheGroundTheUpperHalfSpace)
{
    struct Caso {
        const char* nombre;
        TipoSuelo tipo;
        DipolosSobreSuelo dipolos;
        long double altura;
        bool yagi;
    };
    const Caso casos[] = {
        {"horizontal perfecto", TipoSuelo::perfecto, DipolosSobreSuelo::horizontales, 0.5L, false},
        {"horizontal real", TipoSuelo::real, DipolosSobreSuelo::horizontales, 0.5L, false},
        {"yagi real", TipoSuelo::real, DipolosSobreSuelo::horizontales, 0.7L, true},
        {"yagi perfecto", TipoSuelo::perfecto, DipolosSobreSuelo::horizontales, 0.3L, true},
        {"vertical perfecto", TipoSuelo::perfecto, DipolosSobreSuelo::verticales, 0.3L, false},
        {"vertical real", TipoSuelo::real, DipolosSobreSuelo::verticales, 0.8L, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const bool horizontal = c.dipolos == DipolosSobreSuelo::horizontales;
        std::vector<elemento> elementos;
        const long double ys[] = {-0.2L, 0, 0.2L}, largos[] = {0.5L, 0.48L, 0.44L};
        for (int k = c.yagi ? 0 : 1; k < (c.yagi ? 3 : 2); ++k)
            elementos.push_back(horizontal ? antenas::Dipolo(c.altura, ys[k], 0, largos[k], 0.001L, 11, k == 1)
                                           : antenas::Dipolo(0, ys[k], c.altura, largos[k], 0.001L, 11, k == 1));
        ASSERT_TRUE(antenas::Instalar(an, elementos));
        an.suelo = Suelo{.tipo = c.tipo, .dipolos = c.dipolos};
        ASSERT_TRUE(ResolverAntena(an));
        an.CALCULAR = 0;
        QuitaBarra();

        MaximoEsfera m;
        ASSERT_TRUE(BuscarMaximoEsfera(an, &m));
        ASSERT_TRUE(m.hallado);
        EXPECT_FALSE(BajoElSuelo(an.suelo, m.theta, m.phi));
        EXPECT_EQ(m.ganancia, ganancia(an, m.theta, m.phi));
        const Direccion grueso = MejorDeRejilla(an, 0, 0, 1, 181, 360);
        EXPECT_GE(m.ganancia, grueso.g * (1 - 1e-12L));
        const long double ancho_phi =
            std::fmin(180.0L, 2 / std::fmax(std::sin(GradosARadianes(grueso.theta)), 1e-3L));
        const Direccion fino = MejorDeRejilla(an, grueso.theta - 2, grueso.phi - ancho_phi, 0.1L, 41,
                                              static_cast<long>(std::ceil(20 * ancho_phi)) + 1);
        EXPECT_GE(m.ganancia, fino.g * (1 - 1e-12L));
        EXPECT_LE(10 * std::log10(m.ganancia / fino.g), 0.001L);

        RejillaGanancia r;
        std::string error;
        ASSERT_EQ(CalcularRejilla(an, 10, 10, &r, &error), 1) << error;
        EXPECT_EQ(r.n_theta, horizontal ? 19 : 10);
        EXPECT_EQ(r.n_phi, 36);
        EXPECT_EQ(r.DosPolarizaciones(), horizontal && c.tipo == TipoSuelo::real);
        long bajo = 0;
        for (long i = 0; i < r.n_theta; ++i)
            for (long j = 0; j < r.n_phi; ++j) {
                const long double theta = GradosARadianes(r.ThetaGrados(i)), phi = GradosARadianes(r.PhiGrados(j));
                const bool debajo = BajoElSuelo(an.suelo, theta, phi);
                ASSERT_EQ(r.BajoElSuelo(i, j), debajo) << i << " " << j;
                if (debajo) {
                    ++bajo;
                    EXPECT_FALSE(DbiDeRejilla(r, r.ganancia, i, j));
                    continue;
                }
                const long double g = r.Ganancia(i, j);
                ASSERT_TRUE(MismosBits(g, ganancia(an, theta, phi))) << i << " " << j;
                if (r.DosPolarizaciones())
                    EXPECT_NEAR(r.ganancia_theta[r.Indice(i, j)] + r.ganancia_phi[r.Indice(i, j)], g, 1e-13L * g);
            }
        // Over x = 0 the directions with phi strictly between 90 and 270
        // degrees, off the poles (at phi 90 and 270, and on the pole theta
        // 180, both on the horizon, the rounding of the angle decides: no
        // field reaches there either way); over z = 0 none is left.
        if (horizontal) {
            EXPECT_GE(bajo, 17 * 17);
            EXPECT_LE(bajo, 17 * 19 + 36);
        } else {
            EXPECT_LE(bajo, 36);
        }
    }
    EXPECT_TRUE(mensajes.mensajes.empty());
}

// A 4 x 4 array of 272 modes (its gains spread over the threads): the
// maximum and a grid, to the last bit, on one thread and on several.
TEST_F(Esfera, SameAtAnyThreadCount)
{
    ValoresArray v;
    v.nx = 4;
    v.nz = 4;
    v.m = 17;
    v.sx = 0.5;
    v.sz = 0.75;
    v.fx = 60;
    v.fz = 30;
    Array(v);
    MaximoEsfera referencia;
    RejillaGanancia rejilla_referencia;
    FijarHilos(1);
    ASSERT_TRUE(BuscarMaximoEsfera(an, &referencia));
    ASSERT_EQ(CalcularRejilla(an, 5, 5, &rejilla_referencia, nullptr), 1);
    for (int hilos : {2, 3, 8}) {
        SCOPED_TRACE(hilos);
        FijarHilos(hilos);
        MaximoEsfera m;
        ASSERT_TRUE(BuscarMaximoEsfera(an, &m));
        EXPECT_TRUE(MismosBits(m.theta, referencia.theta));
        EXPECT_TRUE(MismosBits(m.phi, referencia.phi));
        EXPECT_TRUE(MismosBits(m.ganancia, referencia.ganancia));
        RejillaGanancia r;
        ASSERT_EQ(CalcularRejilla(an, 5, 5, &r, nullptr), 1);
        ASSERT_EQ(r.ganancia.size(), rejilla_referencia.ganancia.size());
        for (std::size_t q = 0; q < r.ganancia.size(); ++q)
            ASSERT_TRUE(MismosBits(r.ganancia[q], rejilla_referencia.ganancia[q])) << q;
    }
}

// Over a real ground a row of 16 horizontal dipoles of 17 modes (272, its
// gains spread over the threads): the maximum and the grid with its two
// partial gains, to the last bit, on one thread and on several.
TEST_F(Esfera, OverTheGroundSameAtAnyThreadCount)
{
    std::vector<elemento> elementos;
    for (int k = 0; k < 16; ++k)
        elementos.push_back(antenas::Dipolo(0.6L, 0.3L * (k - 7.5L), 0, 0.48L, 0.001L, 17, k % 3 == 0));
    ASSERT_TRUE(antenas::Instalar(an, elementos));
    an.suelo = Suelo{.tipo = TipoSuelo::real, .dipolos = DipolosSobreSuelo::horizontales};
    ASSERT_TRUE(ResolverAntena(an));
    an.CALCULAR = 0;
    QuitaBarra();
    FijarHilos(1);
    MaximoEsfera referencia;
    RejillaGanancia rejilla_referencia;
    ASSERT_TRUE(BuscarMaximoEsfera(an, &referencia));
    ASSERT_EQ(CalcularRejilla(an, 5, 5, &rejilla_referencia, nullptr), 1);
    ASSERT_TRUE(rejilla_referencia.DosPolarizaciones());
    for (int hilos : {2, 8}) {
        SCOPED_TRACE(hilos);
        FijarHilos(hilos);
        MaximoEsfera m;
        ASSERT_TRUE(BuscarMaximoEsfera(an, &m));
        EXPECT_TRUE(MismosBits(m.theta, referencia.theta));
        EXPECT_TRUE(MismosBits(m.phi, referencia.phi));
        EXPECT_TRUE(MismosBits(m.ganancia, referencia.ganancia));
        RejillaGanancia r;
        ASSERT_EQ(CalcularRejilla(an, 5, 5, &r, nullptr), 1);
        ASSERT_EQ(r.ganancia.size(), rejilla_referencia.ganancia.size());
        EXPECT_EQ(r.bajo_suelo, rejilla_referencia.bajo_suelo);
        for (std::size_t q = 0; q < r.ganancia.size(); ++q) {
            ASSERT_TRUE(MismosBits(r.ganancia[q], rejilla_referencia.ganancia[q])) << q;
            ASSERT_TRUE(MismosBits(r.ganancia_theta[q], rejilla_referencia.ganancia_theta[q])) << q;
            ASSERT_TRUE(MismosBits(r.ganancia_phi[q], rejilla_referencia.ganancia_phi[q])) << q;
        }
    }
}

// The progress of both: steps of one text rising to their count, the
// indicator left for the caller to remove (MaximoEsferaAlDia removes it).
TEST_F(Esfera, Progress)
{
    ValoresArray v;
    v.nx = 4;
    v.nz = 4;
    v.m = 17;
    Array(v);
    struct Caso {
        const char* texto;
        std::function<bool()> trabajo;
        bool quita;
    };
    RejillaGanancia r;
    const Caso casos[] = {
        {"Buscando el máximo de la esfera...", [&] { return MaximoEsferaAlDia(an) == 1; }, true},
        {"Calculando la rejilla de ganancias...", [&] { return CalcularRejilla(an, 1, 1, &r, nullptr) == 1; },
         false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        RegistroProgreso progreso;
        ASSERT_TRUE(c.trabajo());
        ASSERT_GE(progreso.llamadas.size(), 2u);
        std::int32_t antes = -1;
        for (std::size_t q = 0; q + (c.quita ? 1 : 0) < progreso.llamadas.size(); ++q) {
            const LlamadaProgreso& l = progreso.llamadas[q];
            EXPECT_EQ(l.mensaje, c.texto);
            EXPECT_GT(l.progreso, antes);
            EXPECT_LT(l.progreso, l.maximo);
            antes = l.progreso;
        }
        EXPECT_EQ(progreso.llamadas.back().quita, c.quita);
    }
    EXPECT_EQ(r.n_theta, 181);
    EXPECT_EQ(r.n_phi, 360);
}

// Steps refused with a message, before anything is computed; a request to
// stop ends both with nothing, and the maximum held stays as it was.
TEST_F(Esfera, RefusedStepsAndStop)
{
    ASSERT_TRUE(ResolverAntena(an));
    an.CALCULAR = 0;
    QuitaBarra();
    struct Caso {
        long double paso_theta, paso_phi;
    };
    const Caso malos[] = {{0, 10}, {-1, 10}, {NAN, 10}, {181, 10}, {10, 0}, {10, 361}, {10, INFINITY}, {1e-4L, 1e-4L}};
    for (const Caso& c : malos) {
        RejillaGanancia r;
        std::string error;
        EXPECT_EQ(CalcularRejilla(an, c.paso_theta, c.paso_phi, &r, &error), 0);
        EXPECT_FALSE(error.empty());
        EXPECT_TRUE(r.ganancia.empty());
    }
    EXPECT_EQ(ComprobarRejilla(1, 1, 1000), "No hay memoria suficiente para la rejilla de ganancias: elija pasos mayores.");
    EXPECT_EQ(ComprobarRejilla(180, 360, 1000), "");

    ASSERT_EQ(MaximoEsferaAlDia(an), 1);
    const MaximoEsfera antes = an.maximo_esfera;
    an.maximo_esfera.hallado = false;
    PedirCancelacion();
    EXPECT_EQ(MaximoEsferaAlDia(an), 0);
    EXPECT_FALSE(an.maximo_esfera.hallado);
    RejillaGanancia r;
    EXPECT_EQ(CalcularRejilla(an, 10, 10, &r, nullptr), 0);
    EXPECT_TRUE(r.ganancia.empty());
    OlvidarCancelacion();
    ASSERT_EQ(MaximoEsferaAlDia(an), 1);
    EXPECT_TRUE(MismosBits(an.maximo_esfera.ganancia, antes.ganancia));
    EXPECT_TRUE(mensajes.mensajes.empty());
}

} // namespace
