// Lumped loads and lossy wires: a load's impedance against its circuit, a
// load at the feed adding exactly its impedance to the input impedance, the
// mode a load sits on, the fast fill and the plain one agreeing to the bit
// with losses, the powers and the efficiency against closed forms and the
// average gain, and the internal impedance of a round wire against the
// Bessel series and its DC and skin-effect limits.

#include "bench/antenas.h"
#include "model/cargas.h"
#include "model/declara.h"
#include "model/funcione.h"
#include "solver/adaptar.h"
#include "solver/alimentacion.h"
#include "solver/cargas.h"
#include "solver/ganancia.h"
#include "solver/ganancia_media.h"
#include "solver/modelo_calculo.h"
#include "solver/modos.h"
#include "solver/referencia.h"
#include "solver/relleno.h"
#include "tests/bits.h"
#include "tests/estado.h"
#include "tests/nec2c.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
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

constexpr long double RADIO = 0.001L;

Carga CargaSerie(long double r, long double l, long double c, long double posicion = 0)
{
    Carga k;
    k.tipo = TipoCarga::serie;
    k.r = r;
    k.l = l;
    k.c = c;
    k.posicion = posicion;
    return k;
}

complejo Entrada(Analisis& an)
{
    EXPECT_EQ(CalcularResultados(an), 1);
    complejo z{};
    EXPECT_EQ(ImpedanciaEntrada(an, an.primer_elemento, &z), 1);
    return z;
}

} // namespace

// Each kind of load against its circuit formed with std::complex.
TEST(Cargas, ImpedanciaDelCircuito)
{
    const long double f = 0.3L, w = 2 * 3.141592653589793L * 0.3e9L;
    const Complejo j(0, 1);
    struct Caso {
        TipoCarga tipo;
        long double r, l, c, x;
        Complejo esperada;
    };
    const Caso casos[] = {
        {TipoCarga::serie, 10, 3e-9L, 53e-12L, 0, 10.0L + j * (w * 3e-9L) + 1.0L / (j * w * 53e-12L)},
        {TipoCarga::serie, 5, 1e-6L, 0, 0, 5.0L + j * (w * 1e-6L)},
        {TipoCarga::paralelo, 1000, 1e-7L, 2e-12L, 0, 1.0L / (1.0L / 1000.0L + 1.0L / (j * w * 1e-7L) + j * w * 2e-12L)},
        {TipoCarga::paralelo, 0, 1e-7L, 2e-12L, 0, 1.0L / (1.0L / (j * w * 1e-7L) + j * w * 2e-12L)},
        {TipoCarga::paralelo, 50, 0, 0, 0, 50.0L},
        {TipoCarga::impedancia, 7, 0, 0, -30, 7.0L - 30.0L * j},
    };
    for (const Caso& caso : casos) {
        Carga k;
        k.tipo = caso.tipo;
        k.r = caso.r;
        k.l = caso.l;
        k.c = caso.c;
        k.x = caso.x;
        complejo z{};
        ASSERT_TRUE(ImpedanciaCarga(k, f, &z));
        EXPECT_LT(std::abs(Complejo(z.r, z.i) - caso.esperada), 1e-15L * std::abs(caso.esperada));
    }
    // A parallel load with no branch, or an L-C tank at its resonance, is
    // an open circuit.
    Carga vacia;
    vacia.tipo = TipoCarga::paralelo;
    complejo z{};
    EXPECT_FALSE(ImpedanciaCarga(vacia, f, &z));
    EXPECT_FALSE(ErrorCarga(vacia, nullptr).empty());
}

// A load on the feed mode adds its impedance to the input impedance:
// with V = Z I fed on one mode, (Z + z e e^T)^-1 has (Z^-1)_cc / (1 + z
// (Z^-1)_cc) on that mode, so V / I grows by z exactly.
TEST(Cargas, EnLaAlimentacionSumaSuImpedancia)
{
    Analisis an;
    EstadoInicial(an);
    ASSERT_TRUE(InicializarVariables(an));
    const long double w = 2 * 3.141592653589793L * 3e8L;
    const Carga serie = CargaSerie(10, 3e-9L, 53e-12L);
    Carga paralelo;
    paralelo.tipo = TipoCarga::paralelo;
    paralelo.r = 200;
    paralelo.l = 2e-8L;
    Carga fija;
    fija.tipo = TipoCarga::impedancia;
    fija.r = 3;
    fija.x = 25;
    for (ModeloCalculo modelo : {ModeloCalculo::clasico, ModeloCalculo::preciso})
        for (const Carga& carga : {serie, paralelo, fija})
            for (auto [modos, corriente] : {std::tuple{5, false}, {8, false}, {1, true}}) {
                SCOPED_TRACE(std::string(ClaveTipoCarga(carga.tipo)) + ", " + std::to_string(modos) + " modos" +
                             (corriente ? ", por corriente" : ""));
                an.MODELO = modelo;
                ASSERT_TRUE(antenas::Instalar(an, {antenas::Dipolo(0, 0, 0, 0.48L, RADIO, modos, true),
                                                   antenas::Dipolo(0.2L, 0, 0, 0.5L, RADIO, modos, false)}));
                an.ALIMCORR = corriente;
                an.cargas.clear();
                const complejo z0 = Entrada(an);
                an.cargas = {carga};
                const complejo z1 = Entrada(an);
                complejo zc{};
                ASSERT_TRUE(ImpedanciaCarga(carga, an.Frec, &zc));
                if (carga.tipo == TipoCarga::serie) {
                    EXPECT_EQ(zc.r, 10);
                    EXPECT_NEAR(zc.i, w * 3e-9L - 1 / (w * 53e-12L), 1e-12L);
                }
                EXPECT_LT(std::hypot(z1.r - z0.r - zc.r, z1.i - z0.i - zc.i), 1e-12L)
                    << z1.r - z0.r << " " << z1.i - z0.i << " frente a " << zc.r << " " << zc.i;
            }
    EstadoInicial(an);
}

// The same at a monopole's base over a perfect ground, in both models.
TEST(Cargas, EnLaBaseDelMonopolo)
{
    Analisis an;
    EstadoInicial(an);
    ASSERT_TRUE(InicializarVariables(an));
    for (ModeloCalculo modelo : {ModeloCalculo::clasico, ModeloCalculo::preciso}) {
        an.MODELO = modelo;
        elemento m = antenas::Dipolo(0, 0, 0, 0.2L, RADIO, 6, true);
        m.tipo = monopolo;
        ASSERT_TRUE(antenas::Instalar(an, {m}));
        an.suelo = Suelo{.tipo = TipoSuelo::perfecto, .dipolos = DipolosSobreSuelo::verticales};
        an.cargas.clear();
        const complejo z0 = Entrada(an);
        an.cargas = {CargaSerie(2, 4e-8L, 0)};
        const complejo z1 = Entrada(an);
        complejo zc{};
        ASSERT_TRUE(ImpedanciaCarga(an.cargas[0], an.Frec, &zc));
        EXPECT_LT(std::hypot(z1.r - z0.r - zc.r, z1.i - z0.i - zc.i), 1e-12L);
    }
    an.cargas.clear();
    EstadoInicial(an);
}

// The mode a load sits on: of its dipole, the one whose peak is nearest.
TEST(Cargas, ModoDeLaCarga)
{
    Analisis an;
    EstadoInicial(an);
    ASSERT_TRUE(InicializarVariables(an));
    elemento rejilla = antenas::Dipolo(1, 0, 0, 0.5L, RADIO, 4, false);
    rejilla.tipo = plano;
    rejilla.n_dipolos_ancho = 3;
    rejilla.n_dipolos_alto = 2;
    rejilla.separacion = 0.3L;
    rejilla.angulo_entre_caras = 0.6L;
    elemento monopolo_ = antenas::Dipolo(-1, 0, 0, 0.25L, RADIO, 6, true);
    monopolo_.tipo = monopolo;
    ASSERT_TRUE(antenas::Instalar(an, {antenas::Dipolo(0, 0, 0, 0.5L, RADIO, 5, true), rejilla, monopolo_}));
    rellenar_v(an);
    struct Caso {
        std::int32_t elemento, dipolo;
        long double posicion;
    };
    for (const Caso& caso : {Caso{1, 0, 0}, {1, 0, 1}, {1, 0, -1}, {1, 0, 0.4L}, {1, 0, -0.55L}, {2, 0, 0.1L},
                             {2, 4, 0.9L}, {2, 5, -0.2L}, {3, 0, 0}, {3, 0, 1}, {3, 0, 0.6L}, {3, 0, -0.3L}}) {
        SCOPED_TRACE(std::to_string(caso.elemento) + "/" + std::to_string(caso.dipolo) + " en " +
                     std::to_string(static_cast<double>(caso.posicion)));
        Carga k;
        k.elemento = caso.elemento;
        k.dipolo = caso.dipolo;
        k.posicion = caso.posicion;
        const long i = ModoCarga(an, k);
        ASSERT_GE(i, 0);
        // By brute force: the nearest mode of the same wire.
        const elemento* e = an.primer_elemento;
        for (int n = 1; n < caso.elemento; ++n)
            e = e->siguiente_elemento;
        const long primero = PrimerModo(an, e) + caso.dipolo * e->modos_dipolo;
        const long double z = e->tipo == monopolo
                                  ? e->posicion.z + std::fabs(caso.posicion) * e->longitud
                                  : an.matriz_v[primero].superior -
                                        (1 - caso.posicion) * e->longitud / 2;
        long mejor = primero;
        for (long m = primero; m < primero + e->modos_dipolo; ++m)
            if (std::fabs(an.matriz_v[m].posicion.z - z) <= std::fabs(an.matriz_v[mejor].posicion.z - z))
                mejor = m;
        EXPECT_EQ(i, mejor);
    }
    // At the centre of a fed dipole, its feed mode.
    Carga centro;
    EXPECT_EQ(ModoCarga(an, centro), ModoAlimentacion(an, an.primer_elemento));
    centro.elemento = 3;
    EXPECT_EQ(ModoCarga(an, centro), ModoAlimentacion(an, an.ultimo_elemento));
    centro.elemento = 4;
    EXPECT_EQ(ModoCarga(an, centro), -1);
    EstadoInicial(an);
}

// With loads and lossy wires the fast fill and the plain one still give the
// same matrix to the bit; without them the matrix is that of the wires.
TEST(Cargas, RellenoRapidoYSimpleIguales)
{
    Analisis an;
    EstadoInicial(an);
    ASSERT_TRUE(InicializarVariables(an));
    for (ModeloCalculo modelo : {ModeloCalculo::clasico, ModeloCalculo::preciso}) {
        an.MODELO = modelo;
        ASSERT_TRUE(antenas::Instalar(an, antenas::Rejilla(3, 3, 7)));
        an.cargas.clear();
        an.conductores.clear();
        ASSERT_EQ(CalcularResultados(an), 1);
        rellenar_v(an);
        const long n = an.maximo_dipolos;
        const long total = n * (n + 1);
        // Entries whose bits differ (the 80 bits of each part).
        auto distintas = [&](const std::vector<complejo>& a) {
            long d = 0;
            for (long q = 0; q < total; ++q)
                if (q % (n + 1) != n && (!MismosBits(a[q].r, an.matriz_z[q].r) || !MismosBits(a[q].i, an.matriz_z[q].i)))
                    ++d;
            return d;
        };
        calcular_z(an);
        const std::vector<complejo> sin_perdidas(an.matriz_z, an.matriz_z + total);
        Carga k = CargaSerie(4, 2e-8L, 1e-12L, 0.5L);
        k.elemento = 5;
        an.cargas = {k, CargaSerie(1, 0, 0)};
        an.conductores = {Conductor{.elemento = 2, .conductividad = 5.8e7L}, Conductor{.elemento = 9, .conductividad = 1.4e6L}};
        calcular_z(an);
        const std::vector<complejo> rapida(an.matriz_z, an.matriz_z + total);
        calcular_z_simple(an);
        EXPECT_EQ(distintas(rapida), 0);
        // The loads' mode and the two wires' modes and their neighbours.
        EXPECT_EQ(distintas(sin_perdidas), 1 + 1 + 2 * (7 + 2 * 6));
        an.cargas.clear();
        an.conductores.clear();
        calcular_z_simple(an);
        EXPECT_EQ(distintas(sin_perdidas), 0);
    }
    EstadoInicial(an);
}

// A resistor at the feed of a half-wave dipole takes its share of the fed
// power: the efficiency is Rrad / (Rrad + R) with Rrad the unloaded input
// resistance, the radiated power the fed less the load's, and in the
// precise model the average gain (the gain including the loss) equals the
// efficiency.  Without losses the efficiency is 1.
TEST(Cargas, EficienciaYGananciaMedia)
{
    Analisis an;
    EstadoInicial(an);
    ASSERT_TRUE(InicializarVariables(an));
    an.MODELO = ModeloCalculo::preciso;
    ASSERT_TRUE(antenas::Instalar(an, {antenas::Dipolo(0, 0, 0, 0.48L, RADIO, 9, true)}));
    an.cargas.clear();
    const complejo z0 = Entrada(an);
    Potencias p;
    ASSERT_TRUE(CalcularPotencias(an, &p));
    EXPECT_EQ(p.eficiencia, 1);
    const long double g0 = ganancia(an, 3.141592653589793L / 2, 0);
    for (long double r : {10.0L, 50.0L, 300.0L}) {
        SCOPED_TRACE(std::to_string(static_cast<double>(r)) + " ohmios");
        an.cargas = {CargaSerie(r, 0, 0)};
        const complejo z1 = Entrada(an);
        ASSERT_TRUE(CalcularPotencias(an, &p));
        ASSERT_EQ(p.cargas.size(), 1u);
        EXPECT_NEAR(p.eficiencia, z0.r / (z0.r + r), 1e-12L);
        EXPECT_NEAR(p.radiada, p.alimentada - p.cargas[0], 1e-15L * p.alimentada);
        const complejo& I = an.matriz_i[ModoAlimentacion(an, an.primer_elemento)];
        EXPECT_NEAR(p.cargas[0], (I.r * I.r + I.i * I.i) * r / 2, 1e-15L);
        EXPECT_NEAR(p.alimentada, z1.r * (I.r * I.r + I.i * I.i) / 2, 1e-12L * p.alimentada);
        long double g = 0;
        ASSERT_EQ(CalcularGananciaMedia(an, &g), 1);
        EXPECT_NEAR(g, p.eficiencia, 1e-4L);
        // The same pattern scaled: its directivity is the unloaded gain.
        EXPECT_NEAR(Directividad(ganancia(an, 3.141592653589793L / 2, 0), p.eficiencia), g0, 1e-9L * g0);
    }
    // A load changed after the solve: no powers of a solution gone.
    an.cargas[0].r = 1;
    EXPECT_FALSE(CalcularPotencias(an, &p));
    EstadoInicial(an);
}

// The power in a lossy wire against the wire's resistance per metre times
// the integral of |I(z)|^2 along it, the current summed from its modes'
// sinusoidal shapes at many points (trapezoids); and the efficiency of the
// solution from it.  Copper and stainless steel, 1 mm, 3.5 to 144 MHz.
TEST(Conductores, PotenciaEnElHilo)
{
    Analisis an;
    EstadoInicial(an);
    ASSERT_TRUE(InicializarVariables(an));
    for (ModeloCalculo modelo : {ModeloCalculo::clasico, ModeloCalculo::preciso})
        for (auto [mhz, sigma] : {std::tuple{3.5L, 5.8e7L}, {14.0L, 5.8e7L}, {144.0L, 5.8e7L}, {14.0L, 1.4e6L}}) {
            SCOPED_TRACE(std::to_string(static_cast<double>(mhz)) + " MHz, " + std::to_string(static_cast<double>(sigma)));
            an.MODELO = modelo;
            const long double lambda = 299.792458L / mhz, L = 0.48L * lambda;
            ASSERT_TRUE(antenas::Instalar(an, {antenas::Dipolo(0, 0, 0, L, RADIO, 15, true)}, mhz));
            an.conductores = {Conductor{.elemento = 1, .conductividad = sigma}};
            Entrada(an);
            Potencias p;
            ASSERT_TRUE(CalcularPotencias(an, &p));
            const long double w = 2 * 3.141592653589793L * mhz * 1e6L;
            const long n = an.maximo_dipolos, puntos = 200000;
            const long double alto = an.matriz_v[0].superior, paso = L / puntos;
            long double integral = 0;
            for (long q = 0; q <= puntos; ++q) {
                const long double z = alto - q * paso;
                Complejo I = 0;
                for (long m = 0; m < n; ++m) {
                    const modo& v = an.matriz_v[m];
                    const long double t = std::fabs(z - v.posicion.z);
                    if (t < v.delta)
                        I += Complejo(an.matriz_i[m].r, an.matriz_i[m].i) * std::sin(an.k * (v.delta - t)) /
                             std::sin(an.k * v.delta);
                }
                integral += (q == 0 || q == puntos ? 0.5L : 1.0L) * std::norm(I) * paso;
            }
            const long double esperada = ImpedanciaInterna(RADIO, sigma, w).r * integral / 2;
            EXPECT_NEAR(p.conductores / esperada, 1, 1e-6L);
            EXPECT_NEAR(p.eficiencia, (p.alimentada - esperada) / p.alimentada, 1e-8L);
            EXPECT_LT(p.eficiencia, 1);
        }
    EstadoInicial(an);
}

namespace {

// J0(x) / J1(x) by their power series (|x| up to some 20).
Complejo CocienteSerie(Complejo x)
{
    Complejo j0 = 0, j1 = 0, t0 = 1, t1 = x / 2.0L;
    const Complejo q = -x * x / 4.0L;
    for (int s = 0; s < 200; ++s) {
        j0 += t0;
        j1 += t1;
        t0 *= q / static_cast<long double>((s + 1) * (s + 1));
        t1 *= q / static_cast<long double>((s + 1) * (s + 2));
    }
    return j0 / j1;
}

} // namespace

// The internal impedance of a round wire: its DC resistance and internal
// inductance mu0 / (8 pi) at low frequency, the Bessel series between,
// (1 + j) Rs / (2 pi a) with the skin effect, and no step where the
// evaluation changes method.
TEST(Conductores, ImpedanciaInterna)
{
    const long double pi = 3.141592653589793L, mu0 = 4e-7L * pi, a = 1e-3L, sigma = 5.8e7L;
    const complejo dc = ImpedanciaInterna(a, sigma, 2 * pi * 1);
    EXPECT_NEAR(dc.r * pi * a * a * sigma, 1, 1e-8L);
    EXPECT_NEAR(dc.i / (2 * pi * mu0 / (8 * pi)), 1, 1e-6L);
    for (long double modulo : {0.3L, 2.0L, 7.0L, 15.0L, 20.0L}) {
        // |k a| = sqrt(w mu0 sigma) a.
        const long double w = modulo * modulo / (mu0 * sigma * a * a);
        const Complejo k = std::sqrt(Complejo(0, -w * mu0 * sigma));
        const Complejo esperada = k * CocienteSerie(k * a) / (2 * pi * a * sigma);
        const complejo z = ImpedanciaInterna(a, sigma, w);
        EXPECT_LT(std::abs(Complejo(z.r, z.i) - esperada), 1e-9L * std::abs(esperada)) << modulo;
    }
    for (long double mhz : {1e3L, 1e5L}) {
        const long double w = 2 * pi * mhz * 1e6L;
        const long double rs = std::sqrt(w * mu0 / (2 * sigma));
        const complejo z = ImpedanciaInterna(a, sigma, w);
        const long double limite = rs / (2 * pi * a);
        EXPECT_NEAR(z.r / limite, 1, 3e-3L);
        EXPECT_NEAR(z.i / limite, 1, 3e-3L);
    }
    // A stainless-steel wire (1.4e6 S/m) of 1 mm by mpmath's Bessel functions
    // at 50 digits, k J0(k a) / (2 pi a sigma J1(k a)), beside the developed
    // skin effect's Rs / (2 pi a), which there is exactly 0.5 and 1 ohm/m:
    // the Bessel form's resistance 12.3 % and 5.9 % above it (a / delta 4.4
    // and 8.8).
    struct Acero {
        long double mhz, r, x, piel;
    };
    for (const Acero& c : {Acero{3.5L, 0.56167487224761L, 0.49385587702372L, 0.5L},
                           Acero{14, 1.0592391553163L, 0.99728144937492L, 1}}) {
        const long double w = 2 * pi * c.mhz * 1e6L;
        const complejo acero = ImpedanciaInterna(a, 1.4e6L, w);
        EXPECT_NEAR(acero.r, c.r, 1e-11L) << c.mhz;
        EXPECT_NEAR(acero.i, c.x, 1e-11L) << c.mhz;
        EXPECT_NEAR(std::sqrt(w * mu0 / (2 * 1.4e6L)) / (2 * pi * a), c.piel, 1e-15L) << c.mhz;
    }
    // Either side of |k a| = 60.
    const long double w1 = 59.999L * 59.999L / (mu0 * sigma * a * a), w2 = 60.001L * 60.001L / (mu0 * sigma * a * a);
    const complejo z1 = ImpedanciaInterna(a, sigma, w1), z2 = ImpedanciaInterna(a, sigma, w2);
    EXPECT_NEAR(z2.r / z1.r, std::sqrt(w2 / w1), 1e-6L);
    EXPECT_NEAR(z2.i / z1.i, std::sqrt(w2 / w1), 1e-5L);
}

// The deletion of an element takes its loads and conductivity with it and
// renumbers those after it.
TEST(Cargas, BorrarElemento)
{
    std::vector<Carga> cargas(3);
    cargas[0].elemento = 1;
    cargas[1].elemento = 2;
    cargas[2].elemento = 3;
    std::vector<Conductor> conductores = {{.elemento = 2, .conductividad = 1}, {.elemento = 3, .conductividad = 2}};
    QuitarElementoDeCargas(cargas, conductores, 2);
    ASSERT_EQ(cargas.size(), 2u);
    EXPECT_EQ(cargas[0].elemento, 1);
    EXPECT_EQ(cargas[1].elemento, 2);
    ASSERT_EQ(conductores.size(), 1u);
    EXPECT_EQ(conductores[0].elemento, 2);
    EXPECT_EQ(conductores[0].conductividad, 2);
}

namespace {

// A deck of one dipole along z, `segmentos` segments, fed at its centre, at
// the frequencies desde, desde + paso, ... (`cuantas`), with the LD cards
// given.
std::string MazoDipolo(double longitud, int segmentos, const std::string& cargas, double desde, double paso,
                       int cuantas)
{
    char t[512];
    std::string s = "CM dipolo con cargas\nCE\n";
    std::snprintf(t, sizeof t, "GW 1 %d 0 0 %.9f 0 0 %.9f %.9f\nGE 0\n", segmentos, -longitud / 2, longitud / 2,
                  static_cast<double>(RADIO));
    s += t;
    s += cargas;
    std::snprintf(t, sizeof t, "FR 0 %d 0 0 %.9f %.9f\nEX 0 1 %d 0 1 0\nRP 0 1 1 1000 90 0 0 0\nEN\n", cuantas, desde,
                  paso, segmentos / 2 + 1);
    s += t;
    return s;
}

bool CorrerMazo(const std::string& mazo, SalidaNec2c* salida, std::string* error)
{
    return Nec2cDeTexto(mazo, "cargas", salida, error);
}

} // namespace

// A copper half-wave dipole of 1 mm radius at 3.5, 14 and 144 MHz, and a
// stainless-steel one (1.4e6 S/m) at the same, against nec2c's LD 5 on the
// same wire.  The loss resistance (the input resistance's share of the power
// lost in the metal) within 3 % in the precise model, whose current follows
// nec2c's, for copper; the efficiency within 0.5 % in both models where the
// two programs' wire resistances are within 10 % of each other (all but the
// stainless-steel wire at 3.5 MHz).  Our internal impedance is the exact
// Bessel form k J0(k a) / (2 pi a sigma J1(k a)) (held to mpmath above);
// nec2c's loss follows the developed skin effect's Rs / (2 pi a): with the
// metal's share rescaled by Rs / (2 pi a) over the Bessel form's resistance,
// the precise model's loss resistance meets nec2c's within 1 % in every case
// (measured within 0.4 %).  That ratio is 0.982, 0.991, 0.997 for copper (a /
// delta 28, 57, 182), but for the stainless-steel wire, 1 mm against a skin
// depth of 0.23 and 0.11 mm at 3.5 and 14 MHz, 0.5 / 0.5617 = 0.890 and 1 /
// 1.0592 = 0.944 ohm/m over ohm/m (0.982 at 144 MHz): nec2c's loss there is
// 11 % and 5 % under ours (measured 10.7 % and 5.3 %), and at 3.5 MHz its
// efficiency 1.4 points above (0.8695 against 0.8555), which is why that case
// holds no efficiency.
TEST(ConductoresNec2c, DipoloDeCobreYDeAcero)
{
    Analisis an;
    EstadoInicial(an);
    ASSERT_TRUE(InicializarVariables(an));
    constexpr int SEGMENTOS = 21;
    for (auto [mhz, sigma] : {std::tuple{3.5L, 5.8e7L}, {14.0L, 5.8e7L}, {144.0L, 5.8e7L}, {3.5L, 1.4e6L}, {14.0L, 1.4e6L},
                              {144.0L, 1.4e6L}}) {
        SCOPED_TRACE(std::to_string(static_cast<double>(mhz)) + " MHz, " + std::to_string(static_cast<double>(sigma)));
        const long double L = 0.48L * 299.792458L / mhz;
        char ld[128];
        std::snprintf(ld, sizeof ld, "LD 5 1 1 %d %.6e\n", SEGMENTOS, static_cast<double>(sigma));
        SalidaNec2c con;
        std::string error;
        ASSERT_TRUE(CorrerMazo(MazoDipolo(static_cast<double>(L), SEGMENTOS, ld, static_cast<double>(mhz), 0, 1), &con,
                               &error))
            << error;
        ASSERT_EQ(con.impedancias.size(), 1u);
        ASSERT_EQ(con.eficiencias.size(), 1u);
        ASSERT_EQ(con.perdidas_estructura.size(), 1u);
        ASSERT_EQ(con.potencias_entrada.size(), 1u);
        // The loss resistance: the input resistance's share of the power
        // lost in the metal.
        const long double perdida_nec =
            con.impedancias[0].r * con.perdidas_estructura[0] / con.potencias_entrada[0];
        // The developed skin effect's resistance over the Bessel form's.
        const long double w = 2 * 3.141592653589793L * mhz * 1e6L, mu0 = 4e-7L * 3.141592653589793L;
        const long double piel =
            std::sqrt(w * mu0 / (2 * sigma)) / (2 * 3.141592653589793L * RADIO) / ImpedanciaInterna(RADIO, sigma, w).r;
        for (ModeloCalculo modelo : {ModeloCalculo::clasico, ModeloCalculo::preciso}) {
            SCOPED_TRACE(modelo == ModeloCalculo::preciso ? "preciso" : "clasico");
            an.MODELO = modelo;
            ASSERT_TRUE(antenas::Instalar(an, {antenas::Dipolo(0, 0, 0, L, RADIO, SEGMENTOS, true)}, mhz));
            an.conductores = {Conductor{.elemento = 1, .conductividad = sigma}};
            const complejo z1 = Entrada(an);
            Potencias p;
            ASSERT_TRUE(CalcularPotencias(an, &p));
            const long double perdida = z1.r * p.conductores / p.alimentada;
            if (modelo == ModeloCalculo::preciso) {
                if (sigma == 5.8e7L)
                    EXPECT_NEAR(perdida / perdida_nec, 1, 0.03L) << perdida << " frente a " << perdida_nec;
                EXPECT_NEAR(perdida * piel / perdida_nec, 1, 0.01L) << perdida << " frente a " << perdida_nec;
            }
            if (piel > 0.9L)
                EXPECT_NEAR(p.eficiencia, con.eficiencias[0], 0.005L);
        }
    }
    EstadoInicial(an);
}

namespace {

// The frequency of least SWR (50 ohms) over a grid of impedances, refined by
// the parabola through the least and its two neighbours.
double MinimoROE(const std::vector<complejo>& z, double desde, double paso)
{
    std::vector<double> roe;
    for (const complejo& c : z) {
        const double g = static_cast<double>(std::abs((Complejo(c.r, c.i) - 50.0L) / (Complejo(c.r, c.i) + 50.0L)));
        roe.push_back((1 + g) / (1 - g));
    }
    std::size_t k = 1;
    for (std::size_t q = 1; q + 1 < roe.size(); ++q)
        if (roe[q] < roe[k])
            k = q;
    const double a = roe[k - 1], b = roe[k], c = roe[k + 1];
    return desde + paso * (static_cast<double>(k) + 0.5 * (a - c) / (a - 2 * b + c));
}

} // namespace

// A trap dipole for 14 and 28 MHz (9 m, 1 mm; parallel L-C traps of 2 uH
// resonant at 28 MHz at 4/7 of the half-length from the feed, where a mode's
// peak and a segment's centre both lie: of 55 modes the 12th from each end,
// of 399 segments the 86th) against nec2c's LD 1 cards across both bands, and the same wire
// without traps in both programs at the same frequencies.  nec2c runs at
// 299.8 / 300 of each frequency so that both see the same wire in
// wavelengths (it takes c = 299.8e6 m/s, Vastreno 3e8), its traps' L and C
// at 300 / 299.8 of theirs so that their reactances are the same.  In the
// precise model (whose free-space dipole follows nec2c's) the trap dipole's
// impedance keeps, in each band, within the two programs' worst difference
// on the bare wire over that band, plus two points of |Z|: the trap on one
// mode spreads over the mode's span (0.32 m), on one segment over 2.3 cm,
// and near the series resonance, where |Z| is least, that shows.  Measured
// (relative to nec2c's |Z|): bare 0.50 % and 0.90 %, trapped 1.98 % and
// 2.41 %; the trapped excess falls with the modes in the lower band (2.4,
// 1.5, 1.1 and 0.8 points with 27, 55, 83 and 111).  Both programs converge
// slowly in the upper band, where the bare wire is near its full-wave
// antiresonance: nec2c's bare wire moves from 8.4 % off to 0.9 % between 105
// and 399 segments, and the trapped one with it (15.0 % to 2.4 %).  The
// SWR minima keep within 0.5 % in frequency (measured 0.06 % and 0.05 %).
// The classic model's figures (bare 14 % and 21 %) are printed with
// VASTRENO_CARGAS_CIFRAS, not held.
TEST(CargasNec2c, DipoloConTrampas)
{
    Analisis an;
    EstadoInicial(an);
    ASSERT_TRUE(InicializarVariables(an));
    constexpr int MODOS = 55, SEGMENTOS = 399;
    constexpr double ESCALA = 299.8 / 300, MARGEN = 0.02;
    const double L = 9, inductancia = 2e-6, w0 = 2 * 3.141592653589793 * 28e6;
    const double capacidad = 1 / (w0 * w0 * inductancia);
    // The segments whose centres lie at -+4/7 of the half-length.
    constexpr int abajo_nec = (SEGMENTOS * 3 / 7 + 1) / 2, arriba_nec = SEGMENTOS + 1 - abajo_nec;
    static_assert(2 * abajo_nec - 1 == SEGMENTOS * 3 / 7 && SEGMENTOS % 7 == 0 && (MODOS + 1) % 14 == 0);
    char ld[256];
    std::snprintf(ld, sizeof ld, "LD 1 1 %d %d 0 %.9e %.9e\nLD 1 1 %d %d 0 %.9e %.9e\n", abajo_nec, abajo_nec,
                  inductancia / ESCALA, capacidad / ESCALA, arriba_nec, arriba_nec, inductancia / ESCALA,
                  capacidad / ESCALA);
    Carga trampa;
    trampa.tipo = TipoCarga::paralelo;
    trampa.l = inductancia;
    trampa.c = capacidad;
    trampa.posicion = 4.0L / 7;
    Carga abajo = trampa;
    abajo.posicion = -trampa.posicion;
    auto diferencia = [](const complejo& z, const complejo& de_nec) {
        return std::hypot(z.r - de_nec.r, z.i - de_nec.i) / std::hypot(de_nec.r, de_nec.i);
    };
    const bool cifras = std::getenv("VASTRENO_CARGAS_CIFRAS") != nullptr;
    for (auto [desde, paso, cuantas] : {std::tuple{13.5, 0.01, 101}, {27.8, 0.01, 121}}) {
        SCOPED_TRACE(std::to_string(desde) + " MHz");
        SalidaNec2c libre, nec;
        std::string error;
        ASSERT_TRUE(CorrerMazo(MazoDipolo(L, SEGMENTOS, "", desde * ESCALA, paso * ESCALA, cuantas), &libre, &error))
            << error;
        ASSERT_TRUE(CorrerMazo(MazoDipolo(L, SEGMENTOS, ld, desde * ESCALA, paso * ESCALA, cuantas), &nec, &error))
            << error;
        ASSERT_EQ(libre.impedancias.size(), static_cast<std::size_t>(cuantas));
        ASSERT_EQ(nec.impedancias.size(), static_cast<std::size_t>(cuantas));
        std::vector<ModeloCalculo> modelos = {ModeloCalculo::preciso};
        if (cifras)
            modelos.push_back(ModeloCalculo::clasico);
        for (ModeloCalculo modelo : modelos) {
            SCOPED_TRACE(modelo == ModeloCalculo::preciso ? "preciso" : "clasico");
            an.MODELO = modelo;
            std::vector<complejo> z;
            long double acuerdo = 0, peor = 0;
            for (int q = 0; q < cuantas; ++q) {
                const long double mhz = desde + q * paso;
                const std::size_t k = static_cast<std::size_t>(q);
                ASSERT_TRUE(antenas::Instalar(an, {antenas::Dipolo(0, 0, 0, L, RADIO, MODOS, true)}, mhz));
                an.cargas.clear();
                acuerdo = std::max(acuerdo, diferencia(Entrada(an), libre.impedancias[k]));
                ASSERT_TRUE(antenas::Instalar(an, {antenas::Dipolo(0, 0, 0, L, RADIO, MODOS, true)}, mhz));
                an.cargas = {trampa, abajo};
                z.push_back(Entrada(an));
                peor = std::max(peor, diferencia(z.back(), nec.impedancias[k]));
            }
            // nec2c's point q is at the frequency desde + q paso here.
            const double minimo_nec = MinimoROE(nec.impedancias, desde, paso), minimo = MinimoROE(z, desde, paso);
            if (cifras)
                std::printf("%s, desde %.1f MHz: sin trampas %.2Lf %% de |Z|, con ellas %.2Lf %%; mínimo de la ROE "
                            "%.4f MHz, nec2c %.4f MHz\n",
                            modelo == ModeloCalculo::preciso ? "preciso" : "clásico", desde, 100 * acuerdo, 100 * peor,
                            minimo, minimo_nec);
            if (modelo != ModeloCalculo::preciso)
                continue;
            EXPECT_LE(peor, acuerdo + MARGEN) << "sin trampas " << acuerdo;
            EXPECT_NEAR(minimo / minimo_nec, 1, 0.005) << minimo << " MHz frente a " << minimo_nec;
        }
    }
    an.cargas.clear();
    EstadoInicial(an);
}
