// Antennas over ground against nec2c on the same wires: a half-wave dipole
// (and a 3-element Yagi) over a perfect ground (NEC-2's GN 1) and over two
// real grounds by the reflection-coefficient approximation (GN 0, the same
// approximation), its input impedance and its elevation cuts.  nec2c's frequency is scaled by
// 299.8 / 300 so that both take the same wavelength (NEC-2 takes c =
// 299.8e6 m/s, Vastreno 3e8).
#include "bench/antenas.h"
#include "model/declara.h"
#include "model/suelo.h"
#include "model/funcione.h"
#include "solver/adaptar.h"
#include "solver/alimentacion.h"
#include "solver/ganancia.h"
#include "solver/ganancia_media.h"
#include "solver/imagenes.h"
#include "solver/modelo_calculo.h"
#include "definition/edicion.h"
#include "solver/avisos.h"
#include "tests/estado.h"
#include "tests/registro.h"
#include "tests/nec2c.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstring>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>
#include <vector>

namespace {

// The dipole: 0.48 wavelengths (at 300 MHz, 1 m) of radius 0.001, 21 modes
// (21 segments in the deck), fed at its centre, `altura` wavelengths over
// the ground.
constexpr long double LONGITUD = 0.48L, RADIO = 0.001L;
constexpr int MODOS = 21;

struct CasoSuelo {
    const char* nombre;
    TipoSuelo tipo;
    DipolosSobreSuelo dipolos;
    long double altura;
    long double permitividad, conductividad;
    bool yagi = false; // a 3-element Yagi (along y) instead of the dipole
};

// The wires of a case: the dipole, or the Yagi's reflector, fed element and
// director, 0.2 wavelengths apart along y.
struct Hilo {
    long double y, longitud;
    bool alimentado;
};
std::vector<Hilo> Hilos(const CasoSuelo& c)
{
    if (c.yagi)
        return {{-0.2L, 0.5L, false}, {0, LONGITUD, true}, {0.2L, 0.44L, false}};
    return {{0, LONGITUD, true}};
}

// The elevation cuts compared: 1 to 89 degrees at the azimuths (NEC's phi)
// 90 (broadside to a horizontal wire), 45 and 0 (along it).
constexpr double AZIMUTES[] = {90, 45, 0};

// The deck of the dipole over the case's ground (free space for libre), in
// NEC's frame (z up; a horizontal wire along x), with the elevation cuts.
std::string Mazo(const CasoSuelo& c, TipoSuelo tipo)
{
    const double h = static_cast<double>(c.altura);
    char t[1024];
    std::string s = "CM dipolo sobre el suelo\nCE\n";
    const std::vector<Hilo> hilos = Hilos(c);
    int alimentado = 1;
    for (std::size_t k = 0; k < hilos.size(); ++k) {
        const double m = static_cast<double>(hilos[k].longitud / 2), y = static_cast<double>(hilos[k].y);
        const int etiqueta = static_cast<int>(k + 1);
        if (hilos[k].alimentado)
            alimentado = etiqueta;
        if (c.dipolos == DipolosSobreSuelo::horizontales)
            std::snprintf(t, sizeof t, "GW %d %d %.6f %.6f %.6f %.6f %.6f %.6f %.6f\n", etiqueta, MODOS, -m, y, h, m,
                          y, h, static_cast<double>(RADIO));
        else
            std::snprintf(t, sizeof t, "GW %d %d 0 %.6f %.6f 0 %.6f %.6f %.6f\n", etiqueta, MODOS, y, h - m, y,
                          h + m, static_cast<double>(RADIO));
        s += t;
    }
    if (tipo == TipoSuelo::libre) {
        s += "GE 0\n";
    } else {
        s += "GE 1\n";
        if (tipo == TipoSuelo::perfecto)
            s += "GN 1\n";
        else {
            std::snprintf(t, sizeof t, "GN 0 0 0 0 %.6f %.6f\n", static_cast<double>(c.permitividad),
                          static_cast<double>(c.conductividad));
            s += t;
        }
    }
    std::snprintf(t, sizeof t, "EX 0 %d %d 0 1 0\nFR 0 1 0 0 %.6f 0\n", alimentado, MODOS / 2 + 1,
                  300.0 * 299.8 / 300.0);
    s += t;
    for (double phi : AZIMUTES) {
        std::snprintf(t, sizeof t, "RP 0 89 1 1000 1 %.1f 1 0\n", phi);
        s += t;
    }
    s += "EN\n";
    return s;
}

bool CorrerNec2c(const CasoSuelo& c, TipoSuelo tipo, SalidaNec2c* salida, std::string* error)
{
    return Nec2cDeTexto(Mazo(c, tipo), std::string("suelo_") + c.nombre, salida, error);
}

// NEC's direction (theta, phi) in Vastreno's frame (for horizontal dipoles
// NEC's z is Vastreno's x and NEC's x, along the wire, Vastreno's z).
void EnNuestroMarco(DipolosSobreSuelo dipolos, double theta_nec, double phi_nec, long double* theta,
                    long double* phi)
{
    const long double t = GradosARadianes<long double>(theta_nec), p = GradosARadianes<long double>(phi_nec);
    long double ux = std::sin(t) * std::cos(p), uy = std::sin(t) * std::sin(p), uz = std::cos(t);
    if (dipolos == DipolosSobreSuelo::horizontales)
        std::swap(ux, uz);
    *theta = std::acos(std::clamp(uz, -1.0L, 1.0L));
    *phi = std::atan2(uy, ux);
}

class SueloNec2c : public ::testing::TestWithParam<CasoSuelo> {
protected:
    void SetUp() override
    {
        EstadoInicial(an);
        ASSERT_TRUE(InicializarVariables(an));
    }
    void TearDown() override { EstadoInicial(an); }

    // The dipole analysed over `tipo` (the case's ground otherwise), in
    // `modelo`: its input impedance.
    complejo Analizar(const CasoSuelo& c, TipoSuelo tipo, ModeloCalculo modelo)
    {
        const long double h = c.altura;
        std::vector<elemento> elementos;
        long fed = 0;
        for (const Hilo& w : Hilos(c)) {
            if (w.alimentado)
                fed = static_cast<long>(elementos.size());
            elementos.push_back(c.dipolos == DipolosSobreSuelo::horizontales
                                    ? antenas::Dipolo(h, w.y, 0, w.longitud, RADIO, MODOS, w.alimentado)
                                    : antenas::Dipolo(0, w.y, h, w.longitud, RADIO, MODOS, w.alimentado));
        }
        EXPECT_TRUE(antenas::Instalar(an, elementos));
        an.MODELO = modelo;
        an.suelo = Suelo{.tipo = tipo,
                         .dipolos = c.dipolos,
                         .permitividad = c.permitividad,
                         .conductividad = c.conductividad};
        EXPECT_EQ(CalcularResultados(an), 1);
        const long centro = fed * MODOS + MODOS / 2;
        return divcom(an.matriz_v[centro].valor, an.matriz_i[centro]);
    }

    Analisis an;
};

TEST_P(SueloNec2c, ImpedanciaYCortesDeElevacion)
{
    const CasoSuelo& c = GetParam();
    SalidaNec2c libre_nec, nec;
    std::string error;
    ASSERT_TRUE(CorrerNec2c(c, TipoSuelo::libre, &libre_nec, &error)) << error;
    ASSERT_TRUE(CorrerNec2c(c, c.tipo, &nec, &error)) << error;
    ASSERT_EQ(nec.impedancias.size(), 1u);
    ASSERT_EQ(nec.diagrama.size(), 89u * std::size(AZIMUTES));

    for (ModeloCalculo modelo : {ModeloCalculo::clasico, ModeloCalculo::preciso}) {
        SCOPED_TRACE(modelo == ModeloCalculo::preciso ? "preciso" : "clasico");
        const complejo z_libre = Analizar(c, TipoSuelo::libre, modelo);
        const complejo z = Analizar(c, c.tipo, modelo);
        const complejo zn = nec.impedancias[0];
        if (c.tipo == TipoSuelo::perfecto) {
            // Within the free-space agreement plus 2 ohms.
            const long double dr = std::fabs(z_libre.r - libre_nec.impedancias[0].r) + 2;
            const long double dx = std::fabs(z_libre.i - libre_nec.impedancias[0].i) + 2;
            EXPECT_NEAR(z.r, zn.r, dr);
            EXPECT_NEAR(z.i, zn.i, dx);
        } else {
            // The ground's share of the impedance (what it adds to the
            // free-space dipole's, free of the two methods' difference in free
            // space, some 4 ohms of reactance from their feed models) within
            // 3 % of the impedance.
            const long double modulo = std::hypot(zn.r, zn.i);
            const complejo zl = libre_nec.impedancias[0];
            EXPECT_NEAR(z.r - z_libre.r, zn.r - zl.r, 0.03L * modulo);
            EXPECT_NEAR(z.i - z_libre.i, zn.i - zl.i, 0.03L * modulo);
        }
        if (std::getenv("VASTRENO_SUELO_CIFRAS"))
            std::printf("%s %s: Z %.2Lf %+.2Lf (libre %.2Lf %+.2Lf), nec2c %.2Lf %+.2Lf (libre %.2Lf %+.2Lf)\n",
                        c.nombre, modelo == ModeloCalculo::preciso ? "preciso" : "clasico", z.r, z.i, z_libre.r,
                        z_libre.i, zn.r, zn.i, libre_nec.impedancias[0].r, libre_nec.impedancias[0].i);

        // The cuts: over a perfect ground the gain at the take-off angle
        // (the elevation of the cut's maximum) within 0.2 dB, in the cuts
        // whose maximum is within 10 dB of the antenna's (a Yagi's side cut
        // lies in its nulls, where the two methods part); over a real
        // ground every elevation from 5 to 85 degrees within 0.3 dB, but for
        // those more than 20 dB under the cut's maximum, where a null lies.
        double maximo_antena = -1000;
        for (const SalidaNec2c::Direccion& d : nec.diagrama)
            maximo_antena = std::max(maximo_antena, d.db);
        for (std::size_t k = 0; k < std::size(AZIMUTES); ++k) {
            SCOPED_TRACE("azimut NEC " + std::to_string(AZIMUTES[k]));
            const SalidaNec2c::Direccion* corte = nec.diagrama.data() + 89 * k;
            double maximo_nec = -1000, maximo = -1000;
            std::vector<double> db(89);
            for (int q = 0; q < 89; ++q) {
                long double theta, phi;
                EnNuestroMarco(c.dipolos, corte[q].theta, corte[q].phi, &theta, &phi);
                db[q] = static_cast<double>(10 * std::log10(ganancia(an, theta, phi)));
                maximo_nec = std::max(maximo_nec, corte[q].db);
                maximo = std::max(maximo, db[q]);
            }
            if (maximo_nec < -100)
                continue; // no field in this cut (a vertical wire's end)
            if (c.tipo == TipoSuelo::perfecto) {
                if (maximo_nec < maximo_antena - 10)
                    continue;
                EXPECT_NEAR(maximo, maximo_nec, 0.2);
                if (std::getenv("VASTRENO_SUELO_CIFRAS"))
                    std::printf("  azimut %g: máximo %.2f dBi, nec2c %.2f\n", AZIMUTES[k], maximo, maximo_nec);
                continue;
            }
            double peor = 0;
            for (int q = 0; q < 89; ++q) {
                const double elevacion = 90 - corte[q].theta;
                if (elevacion < 5 || elevacion > 85 || corte[q].db < maximo_nec - 20)
                    continue;
                EXPECT_NEAR(db[q], corte[q].db, 0.3) << "a " << elevacion << " grados de elevación";
                peor = std::max(peor, std::fabs(db[q] - corte[q].db));
            }
            if (std::getenv("VASTRENO_SUELO_CIFRAS"))
                std::printf("  azimut %g: máximo %.2f dBi, nec2c %.2f, mayor diferencia %.3f dB\n", AZIMUTES[k],
                            maximo, maximo_nec, peor);
        }
    }
}

// NEC's far field (its theta and phi components, magnitude and phase) at
// one of its directions as the shares of its power in Vastreno's E_theta
// and E_phi: the field turned into Vastreno's frame (NEC's z is Vastreno's
// x for horizontal dipoles) and projected on its theta-hat and phi-hat.
void PartesNec(DipolosSobreSuelo dipolos, const SalidaNec2c::Direccion& d, long double* parte_theta,
               long double* parte_phi)
{
    using C = std::complex<long double>;
    const long double t = GradosARadianes<long double>(d.theta), p = GradosARadianes<long double>(d.phi);
    const C et = std::polar<long double>(d.e_theta, GradosARadianes<long double>(d.fase_theta));
    const C ep = std::polar<long double>(d.e_phi, GradosARadianes<long double>(d.fase_phi));
    C e[3] = {et * std::cos(t) * std::cos(p) - ep * std::sin(p), et * std::cos(t) * std::sin(p) + ep * std::cos(p),
              -et * std::sin(t)};
    if (dipolos == DipolosSobreSuelo::horizontales)
        std::swap(e[0], e[2]);
    long double theta, phi;
    EnNuestroMarco(dipolos, d.theta, d.phi, &theta, &phi);
    const C a = e[0] * std::cos(theta) * std::cos(phi) + e[1] * std::cos(theta) * std::sin(phi) - e[2] * std::sin(theta);
    const C b = -e[0] * std::sin(phi) + e[1] * std::cos(phi);
    const long double total = std::norm(a) + std::norm(b);
    *parte_theta = std::norm(a) / total;
    *parte_phi = std::norm(b) / total;
}

// The gains of E_theta and E_phi (the program's angles) beside the total,
// on the cuts of the deck: the total the same to the last bit as without
// them, the two summing to it; E_phi nothing in free space, over a perfect
// ground and for vertical dipoles, and for horizontal ones over a real
// ground nothing in the plane broadside to the wire (NEC's azimuth 90) and
// in the plane of the wire and the vertical (azimuth 0), where the field
// has a component parallel to the ground alone or in the plane of incidence
// alone, but something off them (azimuth 45; little near the zenith, where
// the two coefficients meet); and over a real ground each
// partial gain within 0.1 dB of nec2c's (the shares of its field's power in
// the same two components), from 5 to 85 degrees of elevation where it is
// no more than 20 dB under the cut's maximum.
TEST_P(SueloNec2c, PolarizacionesFrenteANec2c)
{
    const CasoSuelo& c = GetParam();
    SalidaNec2c nec;
    std::string error;
    ASSERT_TRUE(CorrerNec2c(c, c.tipo, &nec, &error)) << error;
    ASSERT_EQ(nec.diagrama.size(), 89u * std::size(AZIMUTES));
    for (TipoSuelo tipo : {TipoSuelo::libre, c.tipo}) {
        SCOPED_TRACE(tipo == TipoSuelo::libre ? "libre" : "suelo");
        Analizar(c, tipo, ModeloCalculo::preciso);
        const bool dos = tipo == TipoSuelo::real && c.dipolos == DipolosSobreSuelo::horizontales;
        EXPECT_EQ(DosPolarizaciones(an), dos);
        double peor = 0;
        for (std::size_t k = 0; k < std::size(AZIMUTES); ++k) {
            SCOPED_TRACE("azimut NEC " + std::to_string(AZIMUTES[k]));
            const SalidaNec2c::Direccion* corte = nec.diagrama.data() + 89 * k;
            double maximo_nec = -1000;
            for (int q = 0; q < 89; ++q)
                maximo_nec = std::max(maximo_nec, corte[q].db);
            for (int q = 0; q < 89; ++q) {
                long double theta, phi, g;
                EnNuestroMarco(c.dipolos, corte[q].theta, corte[q].phi, &theta, &phi);
                GananciasPolarizadas pol;
                ganancias(an, 1, &theta, &phi, &g, &pol);
                const long double sola = ganancia(an, theta, phi);
                ASSERT_EQ(std::memcmp(&g, &sola, 10), 0) << q;
                EXPECT_NEAR(pol.theta + pol.phi, g, 1e-13L * g) << q;
                if (!dos) {
                    EXPECT_EQ(pol.phi, 0) << q;
                    continue;
                }
                if (AZIMUTES[k] != 45)
                    EXPECT_LE(pol.phi, 1e-12L * g) << q;
                else
                    EXPECT_GT(pol.phi, 1e-12L * g) << q;
                const double elevacion = 90 - corte[q].theta;
                if (elevacion < 5 || elevacion > 85)
                    continue;
                long double parte_theta, parte_phi;
                PartesNec(c.dipolos, corte[q], &parte_theta, &parte_phi);
                const struct {
                    long double nuestra, parte;
                } partes[] = {{pol.theta, parte_theta}, {pol.phi, parte_phi}};
                for (const auto& p : partes) {
                    const long double db_nec = corte[q].db + 10 * std::log10(p.parte);
                    if (!(db_nec >= maximo_nec - 20))
                        continue;
                    const double db = static_cast<double>(10 * std::log10(p.nuestra));
                    EXPECT_NEAR(db, static_cast<double>(db_nec), 0.1) << "a " << elevacion << " grados de elevación";
                    peor = std::max(peor, std::fabs(db - static_cast<double>(db_nec)));
                }
            }
        }
        if (dos && std::getenv("VASTRENO_SUELO_CIFRAS"))
            std::printf("%s: polarizaciones, mayor diferencia con nec2c %.3f dB\n", c.nombre, peor);
    }
}

const CasoSuelo CASOS[] = {
    {"horizontal_0_05", TipoSuelo::perfecto, DipolosSobreSuelo::horizontales, 0.05L, 0, 0},
    {"horizontal_0_1", TipoSuelo::perfecto, DipolosSobreSuelo::horizontales, 0.1L, 0, 0},
    {"horizontal_0_25", TipoSuelo::perfecto, DipolosSobreSuelo::horizontales, 0.25L, 0, 0},
    {"horizontal_0_5", TipoSuelo::perfecto, DipolosSobreSuelo::horizontales, 0.5L, 0, 0},
    {"horizontal_1", TipoSuelo::perfecto, DipolosSobreSuelo::horizontales, 1, 0, 0},
    {"vertical_0_3", TipoSuelo::perfecto, DipolosSobreSuelo::verticales, 0.3L, 0, 0},
    {"yagi_1", TipoSuelo::perfecto, DipolosSobreSuelo::horizontales, 1, 0, 0, true},
    {"horizontal_0_25_bueno", TipoSuelo::real, DipolosSobreSuelo::horizontales, 0.25L, 13, 0.005L},
    {"horizontal_0_5_bueno", TipoSuelo::real, DipolosSobreSuelo::horizontales, 0.5L, 13, 0.005L},
    {"horizontal_1_bueno", TipoSuelo::real, DipolosSobreSuelo::horizontales, 1, 13, 0.005L},
    {"vertical_0_3_bueno", TipoSuelo::real, DipolosSobreSuelo::verticales, 0.3L, 13, 0.005L},
    {"horizontal_0_25_pobre", TipoSuelo::real, DipolosSobreSuelo::horizontales, 0.25L, 5, 0.001L},
    {"horizontal_0_5_pobre", TipoSuelo::real, DipolosSobreSuelo::horizontales, 0.5L, 5, 0.001L},
    {"horizontal_1_pobre", TipoSuelo::real, DipolosSobreSuelo::horizontales, 1, 5, 0.001L},
    {"vertical_0_3_pobre", TipoSuelo::real, DipolosSobreSuelo::verticales, 0.3L, 5, 0.001L},
};

INSTANTIATE_TEST_SUITE_P(Dipolo, SueloNec2c, ::testing::ValuesIn(CASOS),
                         [](const ::testing::TestParamInfo<CasoSuelo>& i) { return std::string(i.param.nombre); });

// The average gain over a perfect ground in the precise model: every
// watt fed is radiated into the upper half-space, so the integral over it
// divided by 4 pi is 1 (within 1e-4 for thin wires), whatever the height
// and the orientation; over a real ground it is less, the ground taking in
// the rest, and more so over the poorer one near it.
class GananciaMediaSuelo : public ::testing::Test {
protected:
    void SetUp() override
    {
        EstadoInicial(an);
        ASSERT_TRUE(InicializarVariables(an));
    }
    void TearDown() override { EstadoInicial(an); }

    long double Media(const std::vector<elemento>& elementos, const Suelo& suelo)
    {
        EXPECT_TRUE(antenas::Instalar(an, elementos));
        an.MODELO = ModeloCalculo::preciso;
        an.suelo = suelo;
        EXPECT_EQ(CalcularResultados(an), 1);
        long double g = -1;
        EXPECT_EQ(CalcularGananciaMedia(an, &g), 1);
        if (std::getenv("VASTRENO_SUELO_CIFRAS"))
            std::printf("ganancia media %.9Lf\n", g);
        return g;
    }

    Analisis an;
};

TEST_F(GananciaMediaSuelo, UnoSobreElSueloPerfectoYMenosSobreElReal)
{
    const Suelo perfecto_h{.tipo = TipoSuelo::perfecto, .dipolos = DipolosSobreSuelo::horizontales};
    const Suelo perfecto_v{.tipo = TipoSuelo::perfecto, .dipolos = DipolosSobreSuelo::verticales};
    struct Caso {
        const char* nombre;
        std::vector<elemento> elementos;
        Suelo suelo;
    };
    std::vector<elemento> yagi = antenas::YagiPrueba(3, 11);
    for (elemento& e : yagi)
        e.posicion.x += 0.7L;
    const std::vector<Caso> casos = {
        {"dipolo horizontal a 0.05", {antenas::Dipolo(0.05L, 0, 0, 0.48L, 0.0005L, 21, true)}, perfecto_h},
        {"dipolo horizontal a 0.3", {antenas::Dipolo(0.3L, 0, 0, 0.48L, 0.0005L, 21, true)}, perfecto_h},
        {"dipolo vertical a 0.3", {antenas::Dipolo(0, 0, 0.3L, 0.48L, 0.0005L, 21, true)}, perfecto_v},
        {"dipolo vertical a 1.1", {antenas::Dipolo(0.2L, -0.1L, 1.1L, 0.48L, 0.0005L, 21, true)}, perfecto_v},
        {"Yagi horizontal a 0.7", yagi, perfecto_h},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        EXPECT_NEAR(Media(c.elementos, c.suelo), 1, 1e-4L);
    }
    const std::vector<elemento> dipolo = {antenas::Dipolo(0.25L, 0, 0, 0.48L, 0.0005L, 21, true)};
    const long double bueno = Media(dipolo, Suelo{.tipo = TipoSuelo::real,
                                                  .dipolos = DipolosSobreSuelo::horizontales,
                                                  .permitividad = 13,
                                                  .conductividad = 0.005L});
    const long double pobre = Media(dipolo, Suelo{.tipo = TipoSuelo::real,
                                                  .dipolos = DipolosSobreSuelo::horizontales,
                                                  .permitividad = 5,
                                                  .conductividad = 0.001L});
    EXPECT_GT(bueno, 0.3L);
    EXPECT_LT(bueno, 0.99L);
    EXPECT_GT(pobre, 0.1L);
    EXPECT_LT(pobre, bueno);
}

// A monopole over a perfect ground has exactly half the impedance of the
// free-space dipole of twice its length whose modes are the monopole's
// mirrored (its 2M - 1 modes of the same segment), in both models, fed by
// voltage; its gain is the dipole's doubled above the ground, and it
// radiates all it is fed.
TEST(Monopolo, MitadDelDipoloDeDobleLongitud)
{
    Analisis an;
    EstadoInicial(an);
    ASSERT_TRUE(InicializarVariables(an));
    for (ModeloCalculo modelo : {ModeloCalculo::clasico, ModeloCalculo::preciso})
        for (auto [longitud, modos, x] : {std::tuple{0.25L, 6, 0.0L}, {0.2L, 11, 0.3L}, {0.37L, 9, -1.0L}}) {
            SCOPED_TRACE(std::to_string(static_cast<double>(longitud)) + " m, " + std::to_string(modos) + " modos");
            an.MODELO = modelo;
            elemento m = antenas::Dipolo(x, 0.1L, 0, longitud, RADIO, modos, true);
            m.tipo = monopolo;
            const elemento d = antenas::Dipolo(x, 0.1L, 0, 2 * longitud, RADIO, 2 * modos - 1, true);
            ASSERT_TRUE(antenas::Instalar(an, {d}));
            an.suelo = Suelo{};
            ASSERT_EQ(CalcularResultados(an), 1);
            complejo zd{};
            ASSERT_EQ(ImpedanciaEntrada(an, an.primer_elemento, &zd), 1);
            const long double gd = ganancia(an, PI / 2, 0.4L);
            ASSERT_TRUE(antenas::Instalar(an, {m}));
            an.suelo = Suelo{.tipo = TipoSuelo::perfecto, .dipolos = DipolosSobreSuelo::verticales};
            ASSERT_EQ(CalcularResultados(an), 1);
            complejo zm{};
            ASSERT_EQ(ImpedanciaEntrada(an, an.primer_elemento, &zm), 1);
            EXPECT_LT(std::hypot(zm.r - zd.r / 2, zm.i - zd.i / 2), 1e-12L * std::hypot(zd.r, zd.i))
                << zm.r << " " << zm.i << " frente a " << zd.r / 2 << " " << zd.i / 2;
            EXPECT_NEAR(ganancia(an, PI / 2, 0.4L) / gd, 2, 1e-9L);
            EXPECT_EQ(ganancia(an, 2.0L, 0.4L), 0);
            if (modelo == ModeloCalculo::preciso) {
                long double g = 0;
                ASSERT_EQ(CalcularGananciaMedia(an, &g), 1);
                EXPECT_NEAR(g, 1, 1e-4L);
            }
        }
    EstadoInicial(an);
}

// A monopole stands only on a ground under vertical dipoles, its base on
// the plane.
TEST(Monopolo, SoloSobreElSueloConLaBaseEnElPlano)
{
    elemento m = antenas::Dipolo(0, 0, 0, 0.25L, RADIO, 5, true);
    m.tipo = monopolo;
    elemento alto = m;
    alto.posicion.z = 0.1L;
    const Suelo vertical{.tipo = TipoSuelo::real, .dipolos = DipolosSobreSuelo::verticales};
    const Suelo horizontal{.tipo = TipoSuelo::perfecto, .dipolos = DipolosSobreSuelo::horizontales};
    struct Caso {
        elemento e;
        Suelo suelo;
        bool admitido;
    };
    for (const Caso& c : {Caso{m, vertical, true}, Caso{m, Suelo{}, false}, Caso{m, horizontal, false},
                          Caso{alto, vertical, false}}) {
        RegistroMensajes registro;
        EXPECT_EQ(CruzaElSuelo({c.e}, c.suelo), c.admitido ? 0 : 1);
        if (!c.admitido) {
            ASSERT_EQ(registro.mensajes.size(), 1u);
            EXPECT_EQ(registro.mensajes[0].texto, "El elemento 1 es un monopolo: solo se alza sobre un suelo "
                                                  "(perfecto o real) bajo dipolos verticales, con la base en z = 0.");
        }
    }
}

// A wire that touches or crosses the ground is refused, by the analysis
// and by the list check, with the element's number; one just above it is
// analysed.  Free space takes any wire.
TEST(SueloGeometria, HiloQueTocaElSueloRechazado)
{
    Analisis an;
    EstadoInicial(an);
    ASSERT_TRUE(InicializarVariables(an));
    struct Caso {
        DipolosSobreSuelo dipolos;
        punto posicion; // of the second dipole (the first well above)
        bool rechazado;
        const char* plano;
    };
    const long double m = LONGITUD / 2;
    const std::vector<Caso> casos = {
        {DipolosSobreSuelo::verticales, {0.5L, 0, m}, true, "z = 0"},          // its end on the plane
        {DipolosSobreSuelo::verticales, {0.5L, 0, 0}, true, "z = 0"},          // through it
        {DipolosSobreSuelo::verticales, {0.5L, 0, m + 0.001L}, false, ""},     // a millimetre above
        {DipolosSobreSuelo::horizontales, {RADIO, 0.5L, 0}, true, "x = 0"},    // its surface on the plane
        {DipolosSobreSuelo::horizontales, {-0.2L, 0.5L, 0}, true, "x = 0"},    // below it
        {DipolosSobreSuelo::horizontales, {2 * RADIO, 0.5L, 0}, false, ""},    // a radius above
    };
    for (const Caso& c : casos)
        for (TipoSuelo tipo : {TipoSuelo::libre, TipoSuelo::perfecto, TipoSuelo::real}) {
            SCOPED_TRACE(std::to_string(static_cast<int>(tipo)) + " " + c.plano);
            std::vector<elemento> lista = {antenas::Dipolo(1, 0, 1, LONGITUD, RADIO, MODOS, true),
                                           antenas::Dipolo(c.posicion.x, c.posicion.y, c.posicion.z, LONGITUD,
                                                           RADIO, MODOS, false)};
            const Suelo suelo{.tipo = tipo, .dipolos = c.dipolos};
            const bool rechazado = c.rechazado && tipo != TipoSuelo::libre;
            RegistroMensajes registro;
            ASSERT_TRUE(antenas::Instalar(an, lista));
            an.suelo = suelo;
            EXPECT_EQ(CalcularResultados(an), rechazado ? 0 : 1);
            EXPECT_EQ(ComprobarLista(&lista, suelo), rechazado ? 0 : 1);
            if (rechazado) {
                ASSERT_EQ(registro.mensajes.size(), 2u);
                const std::string esperado = "El elemento 2 toca o atraviesa el suelo: con suelo, todos los hilos "
                                             "deben quedar por encima del plano " +
                                             std::string(c.plano) + ".";
                EXPECT_EQ(registro.mensajes[0].texto, esperado);
                EXPECT_EQ(registro.mensajes[1].texto, esperado);
            } else {
                EXPECT_TRUE(registro.mensajes.empty());
            }
        }
    EstadoInicial(an);
}

// The warning of a wire nearer to a real ground than 0.1 wavelengths, for
// each such element (by its lowest wire: a vertical wire's lower end, a
// horizontal one's axis); none over a perfect ground, none farther.
TEST(SueloGeometria, AvisoDelSueloRealCercano)
{
    Analisis an;
    EstadoInicial(an);
    ASSERT_TRUE(InicializarVariables(an));
    struct Caso {
        Suelo suelo;
        std::vector<elemento> elementos;
        std::vector<int> avisados;
    };
    const Suelo real_h{.tipo = TipoSuelo::real, .dipolos = DipolosSobreSuelo::horizontales};
    const Suelo real_v{.tipo = TipoSuelo::real, .dipolos = DipolosSobreSuelo::verticales};
    const Suelo perfecto_h{.tipo = TipoSuelo::perfecto, .dipolos = DipolosSobreSuelo::horizontales};
    const long double m = LONGITUD / 2;
    const std::vector<Caso> casos = {
        {real_h,
         {antenas::Dipolo(0.3L, 0, 0, LONGITUD, RADIO, MODOS, true),
          antenas::Dipolo(0.09L, 0.5L, 0, LONGITUD, RADIO, MODOS, false),
          antenas::Dipolo(0.11L, 1, 0, LONGITUD, RADIO, MODOS, false)},
         {2}},
        {real_v,
         {antenas::Dipolo(0, 0, m + 0.05L, LONGITUD, RADIO, MODOS, true),
          antenas::Dipolo(0.5L, 0, m + 0.2L, LONGITUD, RADIO, MODOS, false)},
         {1}},
        {perfecto_h, {antenas::Dipolo(0.05L, 0, 0, LONGITUD, RADIO, MODOS, true)}, {}},
        {Suelo{}, {antenas::Dipolo(0.05L, 0, 0, LONGITUD, RADIO, MODOS, true)}, {}},
    };
    for (const Caso& c : casos) {
        ASSERT_TRUE(antenas::Instalar(an, c.elementos));
        an.suelo = c.suelo;
        std::vector<int> avisados;
        for (const AvisoHiloFino& a : AvisosAnalisis(an)) {
            if (a.texto.find("suelo real") == std::string::npos)
                continue;
            avisados.push_back(a.elemento);
            EXPECT_EQ(a.texto.rfind("El. " + std::to_string(a.elemento) + ": a ", 0), 0u) << a.texto;
        }
        EXPECT_EQ(avisados, c.avisados);
    }
    EstadoInicial(an);
}

} // namespace
