// The frame of the cuts over a ground: the change of coordinates against
// directions worked out by hand, the solver's own directions in free space
// and over vertical dipoles, and an elevation cut of horizontal dipoles that
// finds the elevation of a beam the stand-in solver puts there.
#include "estado.h"
#include "prueba_patron_simulado.h"
#include "registro.h"

#include "model/declara.h"
#include "pattern/estado.h"
#include "pattern/marco_suelo.h"
#include "pattern/procesos.h"
#include "solver/recientes.h"
#include "tests/bits.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace {

const Suelo HORIZONTALES{TipoSuelo::perfecto, DipolosSobreSuelo::horizontales, 13, 0.005L};

long double Rad(long double g) { return GradosARadianes(g); }

// The unit vector of a direction, to compare directions whatever their
// angles' branches.
struct V {
    long double x, y, z;
};
V Vector(Direccion3 d)
{
    return {std::sin(d.theta) * std::cos(d.phi), std::sin(d.theta) * std::sin(d.phi), std::cos(d.theta)};
}

TEST(MarcoSuelo, LasDireccionesDelSueloEnLasDelPrograma)
{
    // Over horizontal dipoles: the zenith is the program's +x, the azimuth
    // 0 its +y (the boom), the azimuth 90 its +z.
    const struct {
        long double theta_suelo, phi_suelo;
        V programa;
    } casos[] = {
        {0, 0, {1, 0, 0}},
        {90, 0, {0, 1, 0}},
        {90, 90, {0, 0, 1}},
        {90, 180, {0, -1, 0}},
        {90, -90, {0, 0, -1}},
        {45, 0, {std::sqrt(0.5L), std::sqrt(0.5L), 0}},
        {60, 90, {0.5L, 0, std::sqrt(0.75L)}},
        {-30, 0, {std::sqrt(0.75L), -0.5L, 0}}, // a phi cut's negative theta: azimuth 180
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::to_string(static_cast<double>(c.theta_suelo)) + " " +
                     std::to_string(static_cast<double>(c.phi_suelo)));
        const Direccion3 p = DireccionDelPrograma(HORIZONTALES, {Rad(c.theta_suelo), Rad(c.phi_suelo)});
        const V v = Vector(p);
        EXPECT_NEAR(static_cast<double>(v.x), static_cast<double>(c.programa.x), 1e-15);
        EXPECT_NEAR(static_cast<double>(v.y), static_cast<double>(c.programa.y), 1e-15);
        EXPECT_NEAR(static_cast<double>(v.z), static_cast<double>(c.programa.z), 1e-15);
        // And back.
        const V w = Vector(DireccionDelMarco(HORIZONTALES, p));
        const V u = Vector({Rad(c.theta_suelo), Rad(c.phi_suelo)});
        EXPECT_NEAR(static_cast<double>(w.x), static_cast<double>(u.x), 1e-15);
        EXPECT_NEAR(static_cast<double>(w.y), static_cast<double>(u.y), 1e-15);
        EXPECT_NEAR(static_cast<double>(w.z), static_cast<double>(u.z), 1e-15);
    }
}

// Free space and vertical dipoles keep the program's frame: the solver is
// asked for the very directions of the cut.
TEST(MarcoSuelo, SinGiroLasDireccionesSonLasDelSolver)
{
    Analisis an;
    EstadoInicial(an);
    for (const Suelo& s : {Suelo{}, Suelo{TipoSuelo::real, DipolosSobreSuelo::verticales, 13, 0.005L},
                           Suelo{TipoSuelo::libre, DipolosSobreSuelo::horizontales, 13, 0.005L}}) {
        an.suelo = s;
        EXPECT_FALSE(MarcoGirado(s));
        simulado::direcciones.clear();
        const long double theta[] = {0.1L / 3, -2.5L}, phi[] = {1.0L / 7, 3};
        long double g[2];
        GananciasMarco(an, 2, theta, phi, g);
        GananciaMarco(an, theta[1], phi[1]);
        ASSERT_EQ(simulado::direcciones.size(), 3u);
        const long double theta_pedida[] = {theta[0], theta[1], theta[1]}, phi_pedida[] = {phi[0], phi[1], phi[1]};
        for (int i = 0; i < 3; ++i) {
            EXPECT_TRUE(MismosBits(simulado::direcciones[i].theta, theta_pedida[i])) << i;
            EXPECT_TRUE(MismosBits(simulado::direcciones[i].phi, phi_pedida[i])) << i;
        }
    }
    EstadoInicial(an);
}

// The remembered change of frame and circular functions are the plain ones
// to the bit: for directions asked for once and again, in an order that
// makes them meet in the table's places and take each other's, for angles
// that differ in their last bit only, for signed zeros and for values that
// are not finite; without the turn the direction comes back as it is.
TEST(MarcoSuelo, LoRecordadoEsLoCalculado)
{
    std::mt19937_64 azar(31);
    std::uniform_real_distribution<double> u(-4, 4);
    std::vector<Direccion3> direcciones = {{0.0L, -0.0L}, {-0.0L, 0.0L}, {PI, PI}, {1e-300L, 2},
                                           {INFINITY, 1},  {NAN, 0.5L},   {1, NAN}};
    for (int q = 0; q < 3000; ++q) {
        const Direccion3 d{u(azar) / 3.0L, u(azar) / 7.0L};
        direcciones.push_back(d);
        direcciones.push_back({std::nextafter(d.theta, 9.0L), d.phi});
        direcciones.push_back({d.theta, std::nextafter(d.phi, -9.0L)});
    }
    const Suelo libre{};
    for (int vuelta = 0; vuelta < 3; ++vuelta) {
        for (std::size_t q = 0; q < direcciones.size(); ++q) {
            // Forwards, then backwards, then in strides.
            const std::size_t i = vuelta == 0 ? q : vuelta == 1 ? direcciones.size() - 1 - q
                                                                : (q * 7919) % direcciones.size();
            const Direccion3 d = direcciones[i];
            const Direccion3 plana = DireccionDelPrograma(HORIZONTALES, d);
            const Direccion3 recordada = DireccionDelProgramaRecordada(HORIZONTALES, d);
            ASSERT_TRUE(MismosBits(recordada.theta, plana.theta)) << i;
            ASSERT_TRUE(MismosBits(recordada.phi, plana.phi)) << i;
            const Direccion3 igual = DireccionDelProgramaRecordada(libre, d);
            ASSERT_TRUE(MismosBits(igual.theta, d.theta) && MismosBits(igual.phi, d.phi)) << i;
            const SenoCosenoBiblioteca sc = SenoCosenoRecordado(d.theta);
            ASSERT_TRUE(MismosBits(sc.seno, std::sin(d.theta))) << i;
            ASSERT_TRUE(MismosBits(sc.coseno, std::cos(d.theta))) << i;
        }
    }
}

// While GananciasRecordadas lives, a direction asked for again (alone or
// among others, to its last bit) is not asked of the solver again and gives
// the same bits; a direction differing in its last bit, another analysis,
// or any direction once it has gone, is asked for.
TEST(MarcoSuelo, LasGananciasRecordadasSonLasCalculadas)
{
    Analisis an, otra;
    EstadoInicial(an);
    EstadoInicial(otra);
    for (const Suelo& s : {Suelo{}, HORIZONTALES}) {
        an.suelo = otra.suelo = s;
        SCOPED_TRACE(MarcoGirado(s) ? "girado" : "sin girar");
        const long double t0 = 0.1L / 3, p0 = 1.0L / 7, t1 = std::nextafter(t0, 1.0L);
        const long double sin_recordar = GananciaMarco(an, t0, p0);
        simulado::direcciones.clear();
        {
            const GananciasRecordadas recordadas(an);
            const long double a = GananciaMarco(an, t0, p0);
            const long double theta[] = {t1, t0, 2}, phi[] = {p0, p0, -1};
            long double g[3];
            GananciasMarco(an, 3, theta, phi, g);
            const long double b = GananciaMarco(an, t0, p0);
            const long double c = GananciaMarco(an, 2, -1);
            EXPECT_TRUE(MismosBits(a, sin_recordar));
            EXPECT_TRUE(MismosBits(b, sin_recordar));
            EXPECT_TRUE(MismosBits(g[1], sin_recordar));
            EXPECT_TRUE(MismosBits(c, g[2]));
            // (t0, p0) once, (t1, p0) and (2, -1) once each.
            EXPECT_EQ(simulado::direcciones.size(), 3u);
            GananciaMarco(otra, t0, p0);
            EXPECT_EQ(simulado::direcciones.size(), 4u);
        }
        GananciaMarco(an, t0, p0);
        EXPECT_EQ(simulado::direcciones.size(), 5u);
    }
    EstadoInicial(an);
    EstadoInicial(otra);
}

TEST(MarcoSuelo, LaElevacion)
{
    const struct {
        long double theta, elevacion; // degrees
    } casos[] = {{0, 90}, {90, 0}, {60, 30}, {-60, 30}, {-90, 0}, {120, -30}, {180, -90}, {-180, -90}};
    for (const auto& c : casos)
        EXPECT_NEAR(static_cast<double>(RadianesAGrados(Elevacion(Rad(c.theta)))), static_cast<double>(c.elevacion),
                    1e-12)
            << c.theta;
}

// A beam 30 degrees above the ground along the program's +y (the boom of
// horizontal dipoles): the elevation cut at azimuth 0 finds its maximum at
// theta 60 of the ground's frame, its take-off angle 30 degrees.
TEST(MarcoSuelo, ElCorteDeElevacionHallaElHaz)
{
    Analisis an;
    EstadoInicial(an);
    an.suelo = HORIZONTALES;
    const V haz{0.5L, std::sqrt(0.75L), 0};
    simulado::gain = [&](long double theta, long double phi) {
        const V v = Vector({theta, phi});
        const long double c = v.x * haz.x + v.y * haz.y + v.z * haz.z;
        return std::exp(8 * (c - 1));
    };
    an.CORTETHETA = 0;
    an.PHI = 0;
    Calculos(an, 0);
    an.XMAXIMO = Maximo(an, an.XMAXIMO);
    EXPECT_NEAR(static_cast<double>(RadianesAGrados(an.XMAXIMO)), 60, 3e-3); // the climb stops within half its 1e-4 rad step
    EXPECT_NEAR(static_cast<double>(RadianesAGrados(Elevacion(an.XMAXIMO))), 30, 3e-3);
    // The azimuth cut at that elevation finds the beam at azimuth 0.
    an.CORTETHETA = 1;
    an.TH90 = 60;
    CalculosCorteTheta(an, 0);
    an.XMAXIMO = MaximoCorteTheta(an, an.XMAXIMO);
    EXPECT_NEAR(static_cast<double>(RadianesAGrados(an.XMAXIMO)), 0, 3e-3);
    EstadoInicial(an);
}

} // namespace
