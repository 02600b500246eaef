// Transmission lines between feed points: the input impedance of two
// dipoles joined by a line against the network formed by hand from the
// antenna's own two-port admittances and the line's ABCD matrix, Kirchhoff's
// law at every port and the power balance against the wires' own matrix,
// lines between two sources leaving the antenna's currents to the bit, the
// refusals, the batch output, and nec2c's TL cards on two dipoles and on a
// log-periodic array.

#include "bench/antena_logperiodica.h"
#include "bench/antenas.h"
#include "bench/mazo_lineas.h"
#include "cli/lote_json.h"
#include "model/declara.h"
#include "model/lineas.h"
#include "model/suelo.h"
#include "pattern/barrido.h"
#include "solver/adaptar.h"
#include "solver/alimentacion.h"
#include "solver/cargas.h"
#include "solver/ganancia.h"
#include "solver/lineas.h"
#include "solver/modelo_calculo.h"
#include "solver/modos.h"
#include "solver/relleno.h"
#include "tests/bits.h"
#include "tests/estado.h"
#include "tests/nec2c.h"
#include "tests/registro.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>
#include <vector>

namespace {

using Complejo = std::complex<long double>;

Complejo C(const complejo& c) { return {c.r, c.i}; }

constexpr long double RADIO = 0.001L;
constexpr int MODOS = 11;
// The two dipoles at 300 MHz, 0.3 m apart: element 1 fed with 1 V,
// element 2 with v2 (0: no source).
constexpr long double SEPARACION = 0.3L;

std::vector<elemento> DosDipolos(complejo v1, complejo v2, int modos = MODOS)
{
    elemento a = antenas::Dipolo(0, 0, 0, 0.48L, RADIO, modos, true);
    elemento b = antenas::Dipolo(SEPARACION, 0, 0, 0.5L, RADIO, modos, true);
    a.alimentacion = v1;
    b.alimentacion = v2;
    return {a, b};
}

LineaTransmision Linea(std::int32_t de, std::int32_t a, long double z0, long double longitud, bool cruzada,
                       complejo y_de = {0, 0}, complejo y_a = {0, 0})
{
    return LineaTransmision{de, a, z0, longitud, cruzada, y_de, y_a};
}

const elemento* Elemento(const Antena& an, int numero)
{
    const elemento* e = an.primer_elemento;
    for (int n = 1; e && n < numero; ++n)
        e = e->siguiente_elemento;
    return e;
}

// The wave number of the program at f MHz (c = 3e8 m/s).
long double K(long double mhz) { return 2 * 3.141592653589793238L * mhz / 300; }

// The short-circuit admittances of the two dipoles' feed points without
// lines: the feed currents of both with a unit source on one and none on
// the other, and the other way round.
std::array<std::array<Complejo, 2>, 2> AdmitanciasAntena(Analisis& an)
{
    std::array<std::array<Complejo, 2>, 2> y{};
    for (int fuente = 0; fuente < 2; ++fuente) {
        EXPECT_TRUE(antenas::Instalar(
            an, DosDipolos(fuente == 0 ? complejo{1, 0} : complejo{0, 0}, fuente == 1 ? complejo{1, 0} : complejo{0, 0})));
        EXPECT_EQ(CalcularResultados(an), 1);
        for (int q = 0; q < 2; ++q)
            y[q][fuente] = C(an.matriz_i[ModoAlimentacion(an, Elemento(an, q + 1))]);
    }
    return y;
}

// A lossless line's short-circuit admittances from its ABCD matrix
// (A = D = cos kl, B = j Z0 sin kl, C = j sin kl / Z0; the current at the
// second end taken out of the line): Y11 = D / B, Y12 = -(AD - BC) / B,
// Y21 = -1 / B, Y22 = A / B; a crossed line's second end reversed.
std::array<std::array<Complejo, 2>, 2> AdmitanciasLinea(const LineaTransmision& l, long double k, long double largo)
{
    const long double kl = k * largo;
    const Complejo A = std::cos(kl), B = Complejo(0, l.z0 * std::sin(kl)), Cc = Complejo(0, std::sin(kl) / l.z0),
                   D = std::cos(kl);
    const long double signo = l.cruzada ? -1 : 1;
    std::array<std::array<Complejo, 2>, 2> y{};
    y[0][0] = D / B + C(l.y_de);
    y[0][1] = signo * -(A * D - B * Cc) / B;
    y[1][0] = signo * -1.0L / B;
    y[1][1] = A / B + C(l.y_a);
    return y;
}

long double Relativo(Complejo a, Complejo b) { return std::abs(a - b) / std::abs(b); }

} // namespace

// Two dipoles joined by a line, straight and crossed, with and without end
// admittances, the second without a source or with one of its own: each
// fed element's input impedance is that of the antenna's two-port (from two
// solves without the line) in parallel with the line's (from its ABCD
// matrix), the second port closed by nothing but the line when it has no
// source, to 1e-12.  In both models.
TEST(Lineas, ImpedanciaComoLaRedDeDosPuertas)
{
    Analisis an;
    EstadoInicial(an);
    ASSERT_TRUE(InicializarVariables(an));
    const long double k = K(300);
    struct Caso {
        LineaTransmision linea;
        complejo v2;
    };
    const std::vector<Caso> casos = {
        {Linea(1, 2, 50, 0, false), {0, 0}},
        {Linea(1, 2, 75, 0, true), {0, 0}},
        {Linea(1, 2, 300, 0.37L, false, {0.002L, 0.001L}, {0.001L, -0.004L}), {0, 0}},
        {Linea(2, 1, 120, 0.8L, true, {0, 0.003L}, {0.005L, 0}), {0, 0}},
        {Linea(1, 2, 75, 0.37L, true, {0.001L, 0}, {0, 0}), {0.5L, 0.2L}},
    };
    for (ModeloCalculo modelo : {ModeloCalculo::clasico, ModeloCalculo::preciso}) {
        an.MODELO = modelo;
        const auto ya = AdmitanciasAntena(an);
        for (const Caso& c : casos) {
            SCOPED_TRACE(std::string(modelo == ModeloCalculo::preciso ? "preciso" : "clasico") + ", Z0 " +
                         std::to_string(static_cast<double>(c.linea.z0)));
            ASSERT_TRUE(antenas::Instalar(an, DosDipolos({1, 0}, c.v2)));
            an.lineas = {c.linea};
            ASSERT_EQ(CalcularResultados(an), 1);
            // The line's admittances in the order of the elements.
            auto yl = AdmitanciasLinea(c.linea, k, c.linea.longitud > 0 ? c.linea.longitud : SEPARACION);
            if (c.linea.de == 2) {
                std::swap(yl[0][0], yl[1][1]);
                std::swap(yl[0][1], yl[1][0]);
            }
            std::array<std::array<Complejo, 2>, 2> y{};
            for (int i = 0; i < 2; ++i)
                for (int j = 0; j < 2; ++j)
                    y[i][j] = ya[i][j] + yl[i][j];
            const Complejo v1 = 1;
            const Complejo v2 = EsNoNulo(c.v2) ? C(c.v2) : -y[1][0] * v1 / y[1][1];
            complejo z;
            ASSERT_EQ(ImpedanciaEntrada(an, Elemento(an, 1), &z), 1);
            EXPECT_LT(Relativo(C(z), v1 / (y[0][0] * v1 + y[0][1] * v2)), 1e-12L);
            if (EsNoNulo(c.v2)) {
                ASSERT_EQ(ImpedanciaEntrada(an, Elemento(an, 2), &z), 1);
                EXPECT_LT(Relativo(C(z), v2 / (y[1][0] * v1 + y[1][1] * v2)), 1e-12L);
            } else {
                EXPECT_EQ(ImpedanciaEntrada(an, Elemento(an, 2), &z), 0);
                std::vector<ExtremosLinea> x;
                ASSERT_TRUE(CalcularExtremosLineas(an, &x));
                EXPECT_LT(Relativo(C(c.linea.de == 1 ? x[0].tension_a : x[0].tension_de), v2), 1e-12L);
            }
        }
    }
    EstadoInicial(an);
}

// Two monopoles over a perfect ground joined by a line are the halves above
// the ground of the free-space dipoles of twice their height (the same
// segment) joined by a line of twice the impedance and half the end
// admittances (the dipole's gap takes twice the monopole's base voltage
// with the same current): the input impedance is half the dipoles', to
// 1e-12, in both models.
TEST(Lineas, MonopolosComoMitadDeDipolos)
{
    Analisis an;
    EstadoInicial(an);
    ASSERT_TRUE(InicializarVariables(an));
    const Suelo perfecto{.tipo = TipoSuelo::perfecto, .dipolos = DipolosSobreSuelo::verticales};
    for (ModeloCalculo modelo : {ModeloCalculo::clasico, ModeloCalculo::preciso})
        for (const LineaTransmision& l :
             {Linea(1, 2, 75, 0, false), Linea(1, 2, 50, 0.37L, true, {0.004L, 0.002L}, {0.002L, -0.006L})}) {
            SCOPED_TRACE(std::string(modelo == ModeloCalculo::preciso ? "preciso" : "clasico") + ", Z0 " +
                         std::to_string(static_cast<double>(l.z0)));
            an.MODELO = modelo;
            std::vector<elemento> dipolos, monopolos;
            for (auto [x, altura, fed] : {std::tuple{0.0L, 0.25L, true}, {SEPARACION, 0.24L, false}}) {
                elemento m = antenas::Dipolo(x, 0, 0, altura, RADIO, 6, fed);
                m.tipo = monopolo;
                monopolos.push_back(m);
                dipolos.push_back(antenas::Dipolo(x, 0, 0, 2 * altura, RADIO, 11, fed));
            }
            LineaTransmision doble = l;
            doble.z0 = 2 * l.z0;
            doble.y_de = {l.y_de.r / 2, l.y_de.i / 2};
            doble.y_a = {l.y_a.r / 2, l.y_a.i / 2};
            ASSERT_TRUE(antenas::Instalar(an, dipolos));
            an.suelo = Suelo{};
            an.lineas = {doble};
            ASSERT_EQ(CalcularResultados(an), 1);
            complejo zd;
            ASSERT_EQ(ImpedanciaEntrada(an, Elemento(an, 1), &zd), 1);
            ASSERT_TRUE(antenas::Instalar(an, monopolos));
            an.suelo = perfecto;
            an.lineas = {l};
            ASSERT_EQ(CalcularResultados(an), 1);
            complejo zm;
            ASSERT_EQ(ImpedanciaEntrada(an, Elemento(an, 1), &zm), 1);
            EXPECT_LT(Relativo(C(zm), C(zd) / 2.0L), 1e-12L) << zm.r << " " << zm.i << " frente a " << zd.r / 2
                                                            << " " << zd.i / 2;
        }
    an.suelo = Suelo{};
    EstadoInicial(an);
}

// A source with lines at its element, and a chain of three elements without
// a source joined by lines (one crossed, conductances and susceptances at
// the ends): at each port without a source the lines take exactly what the
// antenna gives (Kirchhoff's law), the current of the source is the
// antenna's and the lines', and the fed power is the power the wires take
// (the quadratic form of the matrix without lines on the currents) plus the
// end conductances', which the efficiency leaves out.
TEST(Lineas, CorrientesYPotencias)
{
    Analisis an;
    EstadoInicial(an);
    ASSERT_TRUE(InicializarVariables(an));
    const std::vector<elemento> elementos = {
        antenas::Dipolo(0, 0, 0, 0.46L, RADIO, 9, true), antenas::Dipolo(0, 0.2L, 0, 0.5L, RADIO, 9, false),
        antenas::Dipolo(0, 0.45L, 0, 0.52L, RADIO, 11, false), antenas::Dipolo(0.3L, 0.45L, 0, 0.49L, RADIO, 9, false)};
    const std::vector<LineaTransmision> lineas = {
        Linea(1, 2, 75, 0, true, {0.004L, 0.001L}, {0, -0.002L}), Linea(2, 3, 75, 0, true),
        Linea(3, 4, 200, 0.41L, false, {0, 0}, {0.003L, 0}), Linea(1, 4, 450, 0.9L, false)};
    for (ModeloCalculo modelo : {ModeloCalculo::clasico, ModeloCalculo::preciso}) {
        SCOPED_TRACE(modelo == ModeloCalculo::preciso ? "preciso" : "clasico");
        an.MODELO = modelo;
        ASSERT_TRUE(antenas::Instalar(an, elementos));
        an.lineas = lineas;
        ASSERT_EQ(CalcularResultados(an), 1);
        std::vector<ExtremosLinea> x;
        ASSERT_TRUE(CalcularExtremosLineas(an, &x));
        ASSERT_EQ(x.size(), lineas.size());
        // Each element's voltage, antenna current and the current all its
        // lines take.
        std::vector<Complejo> v(5), ia(5), il(5);
        for (int e = 1; e <= 4; ++e)
            ia[e] = C(an.matriz_i[ModoAlimentacion(an, Elemento(an, e))]);
        for (std::size_t q = 0; q < lineas.size(); ++q) {
            for (auto [n, t, i] : {std::tuple{lineas[q].de, x[q].tension_de, x[q].corriente_de},
                                   std::tuple{lineas[q].a, x[q].tension_a, x[q].corriente_a}}) {
                if (std::abs(v[n]) > 0) {
                    EXPECT_EQ(C(t), v[n]) << "elemento " << n;
                }
                v[n] = C(t);
                il[n] += C(i);
            }
        }
        EXPECT_EQ(v[1], Complejo(1, 0));
        for (int e = 2; e <= 4; ++e)
            EXPECT_LT(std::abs(ia[e] + il[e]), 1e-12L * std::abs(ia[e])) << "elemento " << e;
        complejo z;
        ASSERT_EQ(ImpedanciaEntrada(an, Elemento(an, 1), &z), 1);
        const Complejo fuente = ia[1] + il[1];
        EXPECT_LT(Relativo(1.0L / C(z), fuente), 1e-12L);
        EXPECT_LT(std::fabs(an.pot - fuente.real()), 1e-12L * std::fabs(an.pot));

        long double conductancias = 0;
        for (std::size_t q = 0; q < lineas.size(); ++q)
            conductancias += (lineas[q].y_de.r * std::norm(C(x[q].tension_de)) +
                              lineas[q].y_a.r * std::norm(C(x[q].tension_a))) / 2;
        Potencias p;
        ASSERT_TRUE(CalcularPotencias(an, &p));
        EXPECT_LT(std::fabs(p.lineas - conductancias), 1e-12L * conductancias);
        EXPECT_GT(p.lineas, 0);

        // The power the wires take: Re(I^H Z I) / 2 with the matrix of the
        // wires alone.
        const long n = an.maximo_dipolos;
        const std::vector<complejo> corrientes(an.matriz_i, an.matriz_i + n);
        an.lineas.clear();
        rellenar_v(an);
        calcular_z(an);
        Complejo forma = 0;
        for (long i = 0; i < n; ++i)
            for (long j = 0; j < n; ++j)
                forma += std::conj(C(corrientes[i])) * C(an.matriz_z[Ind(an, i, j)]) * C(corrientes[j]);
        const long double radiada = forma.real() / 2;
        EXPECT_LT(std::fabs(p.alimentada - (radiada + conductancias)), 1e-11L * p.alimentada);
        EXPECT_LT(std::fabs(p.radiada - radiada), 1e-11L * p.alimentada);
        EXPECT_LT(std::fabs(p.eficiencia - radiada / p.alimentada), 1e-11L);
    }
    EstadoInicial(an);
}

// A line between two sources changes only what the sources give: the
// matrix, the right-hand side and the antenna's currents are those without
// it, to the bit.  Without lines nothing of the network is left.
TEST(Lineas, EntreDosFuentesLasCorrientesNoCambian)
{
    Analisis an;
    EstadoInicial(an);
    ASSERT_TRUE(InicializarVariables(an));
    ASSERT_TRUE(antenas::Instalar(an, DosDipolos({1, 0}, {0, 1})));
    ASSERT_EQ(CalcularResultados(an), 1);
    const long n = an.maximo_dipolos;
    const std::vector<complejo> sin(an.matriz_i, an.matriz_i + n);
    EXPECT_TRUE(an.red_lineas.puertos.empty());
    an.lineas = {Linea(1, 2, 75, 0.61L, true, {0.01L, 0}, {0, 0.02L})};
    ASSERT_EQ(CalcularResultados(an), 1);
    EXPECT_EQ(an.red_lineas.puertos.size(), 2u);
    EXPECT_TRUE(an.red_lineas.zn.empty());
    for (long i = 0; i < n; ++i) {
        EXPECT_TRUE(MismosBits(sin[i].r, an.matriz_i[i].r) && MismosBits(sin[i].i, an.matriz_i[i].i)) << i;
        EXPECT_TRUE(MismosBits(ExcitacionModo(an, i).r, an.matriz_v[i].valor.r));
    }
    an.lineas.clear();
    ASSERT_EQ(CalcularResultados(an), 1);
    EXPECT_TRUE(an.red_lineas.puertos.empty());
    EstadoInicial(an);
}

// What cannot be analysed is refused with its reason, and no solution is
// left: lines on a current-fed antenna, a line of half a wavelength, a
// quarter-wave line from a source to an element without one (open at the
// element: Y_uu = 0), a line to an element that is not there or is a plano.
TEST(Lineas, Rechazos)
{
    Analisis an;
    EstadoInicial(an);
    ASSERT_TRUE(InicializarVariables(an));
    elemento plano = ElementoPredeterminado();
    plano.tipo = ::plano;
    plano.n_dipolos_ancho = 2;
    plano.n_dipolos_alto = 1;
    plano.separacion = 0.5L;
    plano.angulo_entre_caras = 0.5L;
    plano.modos_dipolo = 3;
    plano.alimentacion = {0, 0};
    plano.posicion = {-1, 0, 0};
    struct Caso {
        const char* nombre;
        LineaTransmision linea;
        bool por_corriente;
        const char* texto;
    };
    for (const Caso& c : {Caso{"por corriente", Linea(1, 2, 75, 0, false), true, "alimentada por tensión"},
                          Caso{"media onda", Linea(1, 2, 75, 0.5L, false), false, "medias longitudes de onda"},
                          Caso{"cuarto de onda", Linea(1, 2, 75, 0.25L, true), false, "no tiene solución"},
                          Caso{"sin elemento", Linea(1, 4, 75, 0, false), false, "que no existe"},
                          Caso{"plano", Linea(1, 3, 75, 0, false), false, "no es un dipolo"}}) {
        SCOPED_TRACE(c.nombre);
        std::vector<elemento> v = DosDipolos({1, 0}, {0, 0});
        v.push_back(plano);
        ASSERT_TRUE(antenas::Instalar(an, v));
        an.ALIMCORR = c.por_corriente;
        an.lineas = {c.linea};
        RegistroMensajes registro;
        EXPECT_EQ(CalcularResultados(an), 0);
        ASSERT_EQ(registro.mensajes.size(), 1u);
        EXPECT_NE(registro.mensajes[0].texto.find(c.texto), std::string::npos) << registro.mensajes[0].texto;
        EXPECT_FALSE(SolucionActual(an).vigente);
        complejo z;
        EXPECT_EQ(ImpedanciaEntrada(an, Elemento(an, 1), &z), 0);
    }
    an.ALIMCORR = 0;
    EstadoInicial(an);
}

// The batch output gives each line's ends only when there are lines: the
// elements, and the voltage and current at both ends, those of Kirchhoff's
// law at the element without a source; the power in the end conductances
// beside the others.
TEST(Lineas, SalidaDelLote)
{
    Analisis an;
    EstadoInicial(an);
    ASSERT_TRUE(InicializarVariables(an));
    ASSERT_TRUE(antenas::Instalar(an, DosDipolos({1, 0}, {0, 0})));
    lote::Opciones op;
    ASSERT_EQ(CalcularResultados(an), 1);
    const nlohmann::json sin = nlohmann::json::parse(lote::Resultados(an, op, false, {}, nullptr, nullptr).texto());
    EXPECT_FALSE(sin.contains("lineas"));
    EXPECT_FALSE(sin.contains("eficiencia"));

    an.lineas = {Linea(1, 2, 75, 0, true, {0, 0}, {0.002L, 0})};
    ASSERT_EQ(CalcularResultados(an), 1);
    const nlohmann::json con = nlohmann::json::parse(lote::Resultados(an, op, false, {}, nullptr, nullptr).texto());
    ASSERT_TRUE(con.contains("lineas"));
    ASSERT_EQ(con["lineas"].size(), 1u);
    const nlohmann::json& l = con["lineas"][0];
    EXPECT_EQ(l["de"], 1);
    EXPECT_EQ(l["a"], 2);
    EXPECT_DOUBLE_EQ(l["tension_de"][0].get<double>(), 1);
    EXPECT_DOUBLE_EQ(l["tension_de"][1].get<double>(), 0);
    const double i2r = con["corrientes"][ModoAlimentacion(an, Elemento(an, 2))][0];
    const double i2i = con["corrientes"][ModoAlimentacion(an, Elemento(an, 2))][1];
    EXPECT_NEAR(l["corriente_a"][0].get<double>(), -i2r, 1e-12 * std::hypot(i2r, i2i));
    EXPECT_NEAR(l["corriente_a"][1].get<double>(), -i2i, 1e-12 * std::hypot(i2r, i2i));
    const double g = 0.002 * std::norm(std::complex<double>(l["tension_a"][0], l["tension_a"][1])) / 2;
    EXPECT_NEAR(con["potencias"]["lineas"].get<double>(), g, 1e-12 * g);
    EXPECT_LT(con["eficiencia"].get<double>(), 1);
    EstadoInicial(an);
}

// A sweep evaluates the lines at each point: every point's input impedance
// is, to the bit, that of one analysis at its frequency, and the points
// differ from each other; a point at which a line is half a wavelength long
// fails with the reason, the others stand.
TEST(Lineas, BarridoEnCadaPunto)
{
    Analisis an;
    EstadoInicial(an);
    ASSERT_TRUE(InicializarVariables(an));
    ASSERT_TRUE(antenas::Instalar(an, DosDipolos({1, 0}, {0, 0})));
    // 0.5 m: half a wavelength at 300 MHz, the middle point.
    an.lineas = {Linea(1, 2, 75, 0.5L, true, {0.001L, 0}, {0, 0})};
    AjustesBarrido a;
    a.f1_mhz = 280;
    a.f2_mhz = 320;
    a.puntos = 5;
    const ResultadoBarrido r = Barrido(an, a);
    ASSERT_EQ(r.puntos.size(), 5u);
    std::vector<long double> resistencias;
    for (const PuntoBarrido& p : r.puntos) {
        SCOPED_TRACE(std::to_string(static_cast<double>(p.frecuencia_mhz)) + " MHz");
        if (p.indice == 2) {
            EXPECT_TRUE(p.fallido);
            EXPECT_NE(p.error.find("medias longitudes de onda"), std::string::npos) << p.error;
            continue;
        }
        ASSERT_FALSE(p.fallido) << p.error;
        ASSERT_EQ(p.puertos.size(), 1u);
        ASSERT_TRUE(p.puertos[0].con_impedancia);
        Analisis uno;
        EstadoInicial(uno);
        ASSERT_TRUE(InicializarVariables(uno));
        ASSERT_TRUE(antenas::Instalar(uno, DosDipolos({1, 0}, {0, 0}), p.frecuencia_mhz));
        uno.lineas = an.lineas;
        ASSERT_EQ(CalcularResultados(uno), 1);
        complejo z;
        ASSERT_EQ(ImpedanciaEntrada(uno, Elemento(uno, 1), &z), 1);
        EXPECT_TRUE(MismosBits(z.r, p.puertos[0].z.r) && MismosBits(z.i, p.puertos[0].z.i));
        resistencias.push_back(z.r);
        EstadoInicial(uno);
    }
    std::sort(resistencias.begin(), resistencias.end());
    EXPECT_EQ(std::unique(resistencias.begin(), resistencias.end()), resistencias.end());
    EstadoInicial(an);
}

namespace {

bool CorrerMazo(const std::string& mazo, SalidaNec2c* salida, std::string* error)
{
    return Nec2cDeTexto(mazo, "lineas", salida, error);
}

} // namespace

// Two dipoles joined by a line, straight and crossed, with end admittances,
// against nec2c's TL card on the same wires (21 segments against 21 modes,
// the precise model): the input impedance within 5 % of its magnitude, the
// free-space agreement of the two programs on these two dipoles (without
// the line, the fed one's impedance differs from nec2c's by 4.4 %; with the
// lines here, measured: 1.0, 3.3 and 1.6 %).
TEST(LineasNec2c, DosDipolos)
{
    Analisis an;
    EstadoInicial(an);
    ASSERT_TRUE(InicializarVariables(an));
    an.MODELO = ModeloCalculo::preciso;
    for (const LineaTransmision& l :
         {Linea(1, 2, 75, 0, false), Linea(1, 2, 300, 0.37L, true, {0.002L, 0.001L}, {0.001L, -0.004L}),
          Linea(1, 2, 50, 0.8L, true)}) {
        SCOPED_TRACE(std::to_string(static_cast<double>(l.z0)));
        SalidaNec2c nec;
        std::string error;
        ASSERT_TRUE(CorrerMazo(antenas::MazoConLineas(DosDipolos({1, 0}, {0, 0}), {l}, 21, 1, 300, 0, 1), &nec, &error))
            << error;
        ASSERT_EQ(nec.impedancias.size(), 1u);
        ASSERT_TRUE(antenas::Instalar(an, DosDipolos({1, 0}, {0, 0}, 21)));
        an.lineas = {l};
        ASSERT_EQ(CalcularResultados(an), 1);
        complejo z;
        ASSERT_EQ(ImpedanciaEntrada(an, Elemento(an, 1), &z), 1);
        const long double d = Relativo(C(z), C(nec.impedancias[0]));
        EXPECT_LT(d, 0.05L) << z.r << " + j" << z.i << " frente a " << nec.impedancias[0].r << " + j"
                            << nec.impedancias[0].i;
        if (std::getenv("VASTRENO_LINEAS_CIFRAS"))
            std::printf("Z %.3Lf%+.3Lfj, nec2c %.3Lf%+.3Lfj (%.2Lf %%)\n", z.r, z.i, nec.impedancias[0].r,
                        nec.impedancias[0].i, 100 * d);
    }
    EstadoInicial(an);
}


// The builder's log-periodic array of 12 dipoles (tau 0.9, sigma 0.06, the longest
// 1.5 m of radius 3 mm, 75-ohm crossed feeder) from 120 to 200 MHz against
// nec2c's TL cards with a negative impedance on the same wires (41 segments
// against 41 modes, the precise model): the input impedance within 5 %, the
// gain along the boom, towards the shortest dipole, within 0.3 dB
// (measured: at most 3.6 % and 0.09 dB).
TEST(LineasNec2c, Logperiodica)
{
    Analisis an;
    EstadoInicial(an);
    ASSERT_TRUE(InicializarVariables(an));
    constexpr int N = 12, SEGMENTOS = 41, MODOS_LPDA = 41;
    constexpr long double RADIO_LPDA = 0.003L;
    const antenas::Logperiodica p = antenas::LogperiodicaPrueba(N, 0.9L, 0.06L, 1.5L, RADIO_LPDA, MODOS_LPDA, 75);
    const std::vector<double> mhz = {120, 140, 160, 180, 200};
    SalidaNec2c nec;
    std::string error;
    ASSERT_TRUE(CorrerMazo(antenas::MazoConLineas(p.elementos, p.lineas, SEGMENTOS, N, 120, 20, 5), &nec, &error))
        << error;
    ASSERT_EQ(nec.impedancias.size(), mhz.size());
    ASSERT_EQ(nec.diagrama.size(), mhz.size());
    an.MODELO = ModeloCalculo::preciso;
    for (std::size_t q = 0; q < mhz.size(); ++q) {
        SCOPED_TRACE(std::to_string(mhz[q]) + " MHz");
        ASSERT_TRUE(antenas::Instalar(an, p.elementos, mhz[q]));
        an.lineas = p.lineas;
        ASSERT_EQ(CalcularResultados(an), 1);
        complejo z;
        ASSERT_EQ(ImpedanciaEntrada(an, Elemento(an, N), &z), 1);
        const long double d = Relativo(C(z), C(nec.impedancias[q]));
        const long double db = 10 * std::log10(ganancia(an, PI / 2, PI / 2));
        EXPECT_LT(d, 0.05L) << z.r << " + j" << z.i << " frente a " << nec.impedancias[q].r << " + j"
                            << nec.impedancias[q].i;
        EXPECT_NEAR(db, nec.diagrama[q].db, 0.3L);
        if (std::getenv("VASTRENO_LINEAS_CIFRAS"))
            std::printf("%.0f MHz: Z %.2Lf%+.2Lfj, nec2c %.2Lf%+.2Lfj (%.2Lf %%); ganancia %.2Lf dBi, nec2c %.2f\n",
                        mhz[q], z.r, z.i, nec.impedancias[q].r, nec.impedancias[q].i, 100 * d, db,
                        nec.diagrama[q].db);
    }
    EstadoInicial(an);
}
