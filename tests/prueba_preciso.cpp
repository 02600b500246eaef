// The precise model against values computed here by other means: the
// induced-EMF closed forms of half-wave dipoles (sine and cosine integrals
// by their series in quadruple precision), and the same integrals by a much
// finer quadrature of their own (each term of the field integrated after
// the substitution that flattens its peak).  Also reciprocity, the classic
// model left as it was, the thin-wire warnings and the average gain.
#include "definition/constructores.h"
#include "model/declara.h"
#include "pattern/estado.h"
#include "pattern/procesos.h"
#include "solver/adaptar.h"
#include "solver/avisos.h"
#include "solver/cuadratura.h"
#include "solver/ganancia_media.h"
#include "solver/hilo_fino.h"
#include "solver/modelo_calculo.h"
#include "solver/paralelo.h"
#include "solver/preciso.h"
#include "solver/referencia.h"
#include "solver/vastreno.h"
#include "tests/bits.h"
#include "tests/estado.h"
#include "tests/listas.h"
#include "tests/registro.h"

#include <gtest/gtest.h>

#include <quadmath.h>

#include <cmath>
#include <complex>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

using Complejo = std::complex<long double>;

// ---------------------------------------------------------------------------
// Sine and cosine integrals by their power series, in quadruple precision
// (the series loses about x / 2.3 of its 34 digits: enough up to x = 40).

const __float128 EULER = strtoflt128("0.5772156649015328606065120900824024310422", nullptr);

void SiCi(long double x, long double* si, long double* ci)
{
    const __float128 X = x;
    __float128 s = 0, c = 0;
    __float128 impar = X;  // (-1)^n X^(2n+1) / (2n+1)!
    __float128 par = 1;    // (-1)^n X^(2n) / (2n)!
    const __float128 FIN = 1e-40;
    for (int n = 0; n < 400; ++n) {
        s += impar / (2 * n + 1);
        par = -par * X * X / ((2 * n + 1) * (2 * n + 2));
        c += par / (2 * n + 2);
        impar = -impar * X * X / ((2 * n + 2) * (2 * n + 3));
        if (fabsq(impar) < FIN && fabsq(par) < FIN)
            break;
    }
    *si = static_cast<long double>(s);
    *ci = static_cast<long double>(EULER + logq(X) + c);
}

long double Si(long double x)
{
    long double s, c;
    SiCi(x, &s, &c);
    return s;
}

long double Ci(long double x)
{
    long double s, c;
    SiCi(x, &s, &c);
    return c;
}

// Mutual impedance of two side-by-side half-wave dipoles of sinusoidal
// current, the field taken along a line d from the source's axis (Carter's
// induced-EMF formula; d = the radius gives the self impedance).
Complejo MediaOndaParalelos(long double d, long double onda)
{
    const long double L = PI / onda; // the whole length, half a wavelength
    const long double s = std::sqrt(d * d + L * L);
    const long double u0 = onda * d, u1 = onda * (s + L), u2 = onda * d * d / (s + L);
    return {30 * (2 * Ci(u0) - Ci(u1) - Ci(u2)), -30 * (2 * Si(u0) - Si(u1) - Si(u2))};
}

// Radiation resistance of the half-wave dipole: 30 Cin(2 pi).
long double ResistenciaRadiacionMediaOnda()
{
    return 30 * (static_cast<long double>(EULER) + std::log(2 * PI) - Ci(2 * PI));
}

// ---------------------------------------------------------------------------
// The mutual impedance by a much finer quadrature: each of the three terms
// of the source's field, e^(-jkR)/R with R = sqrt(d^2 + (t - p)^2), is
// integrated over each half of the receiving mode after t = p + d sinh(u)
// (dt / R = du), which leaves a smooth integrand; pieces of an eighth in u,
// sixteen Gauss-Legendre points each.

Complejo IntegralFina(const Calculo& an, long double d, long double h, long double delta1, long double delta2)
{
    static const auto regla = [] {
        std::vector<long double> x(16), w(16);
        GaussLegendre(16, x.data(), w.data());
        return std::pair{x, w};
    }();
    const long double pico[3] = {delta1 - h, -delta1 - h, -h};
    const long double peso[3] = {1, 1, -2 * std::cos(an.k * delta1)};
    Complejo total = 0;
    for (int q = 0; q < 3; ++q)
        for (const auto& [a, b] : {std::pair{-delta2, 0.0L}, std::pair{0.0L, delta2}}) {
            const long double ua = std::asinh((a - pico[q]) / d), ub = std::asinh((b - pico[q]) / d);
            const int piezas = static_cast<int>(std::ceil((ub - ua) * 8)) + 1;
            const long double paso = (ub - ua) / piezas;
            Complejo suma = 0;
            for (int i = 0; i < piezas; ++i) {
                const long double centro = ua + (i + 0.5L) * paso;
                for (std::size_t j = 0; j < 16; ++j) {
                    const long double u = centro + paso / 2 * regla.first[j];
                    const long double t = pico[q] + d * std::sinh(u);
                    const long double fase = an.k * d * std::cosh(u);
                    suma += regla.second[j] * paso / 2 * std::sin(an.k * (delta2 - std::fabs(t))) *
                            Complejo(std::cos(fase), -std::sin(fase));
                }
            }
            total += peso[q] * suma;
        }
    return Complejo(0, 30 / (std::sin(an.k * delta1) * std::sin(an.k * delta2))) * total;
}

long double Relativa(Complejo a, Complejo b) { return std::abs(a - b) / std::abs(b); }
Complejo C(const complejo& z) { return {z.r, z.i}; }

// The input impedance of a centre-fed dipole of `modos` modes from the
// matrix of IntegralFina, solved here: all its modes lie on one wire.
Complejo DipoloFino(const Calculo& an, long double longitud, long double radio, int modos)
{
    const long double delta = longitud / (modos + 1);
    std::vector<Complejo> fila(static_cast<std::size_t>(modos));
    for (int j = 0; j < modos; ++j)
        fila[static_cast<std::size_t>(j)] = IntegralFina(an, radio, j * delta, delta, delta);
    const std::size_t n = static_cast<std::size_t>(modos);
    std::vector<Complejo> a(n * n), v(n, 0);
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = 0; j < n; ++j)
            a[i * n + j] = fila[i > j ? i - j : j - i];
    v[n / 2] = 1;
    for (std::size_t c = 0; c < n; ++c) {
        std::size_t p = c;
        for (std::size_t f = c + 1; f < n; ++f)
            if (std::abs(a[f * n + c]) > std::abs(a[p * n + c]))
                p = f;
        for (std::size_t j = 0; j < n; ++j)
            std::swap(a[c * n + j], a[p * n + j]);
        std::swap(v[c], v[p]);
        for (std::size_t f = c + 1; f < n; ++f) {
            const Complejo m = a[f * n + c] / a[c * n + c];
            for (std::size_t j = c; j < n; ++j)
                a[f * n + j] -= m * a[c * n + j];
            v[f] -= m * v[c];
        }
    }
    std::vector<Complejo> i(n);
    for (std::size_t f = n; f-- > 0;) {
        Complejo s = v[f];
        for (std::size_t j = f + 1; j < n; ++j)
            s -= a[f * n + j] * i[j];
        i[f] = s / a[f * n + f];
    }
    return 1.0L / i[n / 2];
}

class Preciso : public ::testing::Test {
protected:
    Analisis an;

    void SetUp() override
    {
        EstadoInicial(an);
        InicializarVariables(an);
    }
    void TearDown() override
    {
        FijarHilos(0);
        EstadoInicial(an);
    }

    void Frecuencia(long double mhz)
    {
        FijarFrecuencia(an, mhz / 1000);
    }

    // Prepares and analyses the list in the model given.
    int Analiza(ModeloCalculo modelo)
    {
        an.MODELO = modelo;
        if (!InicializarMatrices(an))
            return 0;
        return CalcularResultados(an);
    }

    Complejo Impedancia() const
    {
        complejo z{};
        EXPECT_EQ(ImpedanciaEntrada(an, an.primer_elemento, &z), 1);
        return C(z);
    }

    RegistroMensajes registro;
};

// The rule of every quadrature here and of the average gain: exact for the
// powers of x up to 2n - 1, nodes ascending inside (-1, 1), weights positive.
TEST_F(Preciso, GaussLegendreExactaHastaGrado2nMenosUno)
{
    for (int n : {1, 2, 3, 5, 10, 16, 37, 200}) {
        SCOPED_TRACE(n);
        std::vector<long double> x(static_cast<std::size_t>(n)), w(static_cast<std::size_t>(n));
        GaussLegendre(n, x.data(), w.data());
        for (int i = 0; i < n; ++i) {
            EXPECT_GT(w[static_cast<std::size_t>(i)], 0);
            EXPECT_GT(x[static_cast<std::size_t>(i)], i == 0 ? -1 : x[static_cast<std::size_t>(i) - 1]);
            EXPECT_LT(x[static_cast<std::size_t>(i)], 1);
        }
        for (int grado = 0; grado <= 2 * n - 1; ++grado) {
            long double s = 0;
            for (int i = 0; i < n; ++i)
                s += w[static_cast<std::size_t>(i)] * std::pow(x[static_cast<std::size_t>(i)], grado);
            const long double exacta = grado % 2 ? 0 : 2.0L / (grado + 1);
            EXPECT_NEAR(static_cast<double>(s), static_cast<double>(exacta), 1e-17 * n) << "x^" << grado;
        }
    }
}

// One mode of half-length lambda/4 carries the half-wave sinusoidal current
// exactly: its impedance is the induced-EMF closed form for its radius, from
// thick to very thin wires.
TEST_F(Preciso, UnModoDeMediaOndaDaLaFormaCerradaParaSuRadio)
{
    for (long double radio : {0.02L, 0.005L, 0.001L, 1e-4L, 1e-5L, 1e-7L}) {
        SCOPED_TRACE(static_cast<double>(radio));
        Lista(an, {Dipolo(0.5, radio, 1)});
        ASSERT_EQ(Analiza(ModeloCalculo::preciso), 1);
        const Complejo z = Impedancia();
        const Complejo cerrada = MediaOndaParalelos(radio, an.k);
        EXPECT_LT(Relativa(z, cerrada), 1e-8L) << static_cast<double>(z.real()) << " + j"
                                               << static_cast<double>(z.imag());
        // The closed form itself: 73.13 + j 42.5 ohms in the thin limit.
        if (radio < 1e-4L) {
            EXPECT_NEAR(static_cast<double>(cerrada.real()), 73.13, 0.01);
            EXPECT_NEAR(static_cast<double>(cerrada.imag()), 42.54, 0.02);
        }
    }
}

// Two parallel half-wave modes side by side: Carter's formula at the
// precise model's distance sqrt(D^2 + a^2), from touching to two
// wavelengths apart; and the classic model, whose rule is off.
TEST_F(Preciso, DosModosDeMediaOndaParalelosDanLaFormulaDeCarter)
{
    an.k = 2 * PI;
    modo a{}, b{};
    a.delta = b.delta = 0.25;
    a.radio = 0.001;
    b.radio = 0.003;
    // The root mean square of the two radii.
    const long double cuadrado_medio = (0.001L * 0.001L + 0.003L * 0.003L) / 2;
    an.MODELO = ModeloCalculo::preciso;
    for (long double D : {0.004L, 0.02L, 0.1L, 0.25L, 0.7L, 2.0L}) {
        SCOPED_TRACE(static_cast<double>(D));
        b.posicion = {D * 0.6L, D * 0.8L, 0};
        const Complejo z = C(impedanciamutua(an, a, b));
        const Complejo cerrada = MediaOndaParalelos(std::sqrt(D * D + cuadrado_medio), an.k);
        EXPECT_LT(Relativa(z, cerrada), 1e-10L);
    }
}

// The HF dipole: 5 m, radius 1 mm, 30 MHz, 11 modes (segments of 417
// radii).  The precise model gives the accurately integrated 79.737 +
// j 43.655 ohms, and agrees with the matrix of the much finer quadrature
// solved here; the classic rule's 83.09 + j 44.04 is 4 % off.
TEST_F(Preciso, DipoloDeOndaCorta)
{
    Lista(an, {Dipolo(5, 0.001, 11)});
    Frecuencia(30);
    ASSERT_EQ(Analiza(ModeloCalculo::preciso), 1);
    const Complejo z = Impedancia();
    EXPECT_NEAR(static_cast<double>(z.real()), 79.737, 0.01);
    EXPECT_NEAR(static_cast<double>(z.imag()), 43.655, 0.01);
    const Complejo fina = DipoloFino(an, 5, 0.001, 11);
    EXPECT_LT(Relativa(z, fina), 1e-10L) << static_cast<double>(fina.real()) << " + j"
                                         << static_cast<double>(fina.imag());

    ASSERT_EQ(Analiza(ModeloCalculo::clasico), 1);
    const Complejo clasica = Impedancia();
    EXPECT_NEAR(static_cast<double>(clasica.real()), 83.09, 0.01);
    EXPECT_NEAR(static_cast<double>(clasica.imag()), 44.04, 0.01);
}

// Pairs of every shape against the finer quadrature, to 1e-12: on one wire
// (the self term and its neighbours, segments of 2 to 10^7 radii, equal and
// unequal half-lengths), on parallel wires close and far, level and
// staggered, at several wave numbers.  The fill's evaluation and the plain
// one give the same bits.
TEST_F(Preciso, CadaParComoLaIntegralFina)
{
    std::mt19937_64 azar(17);
    std::uniform_real_distribution<double> u(0, 1);
    an.MODELO = ModeloCalculo::preciso;
    long double peor = 0;
    int distintas = 0;
    for (long double onda : {2 * PI, 2 * PI * 0.1L, 2 * PI * 2.7L}) {
        an.k = onda;
        const long double lambda = 2 * PI / onda;
        for (int q = 0; q < 40; ++q) {
            modo a{}, b{};
            a.delta = lambda * (0.02L + 0.4L * u(azar));
            b.delta = q % 3 == 0 ? a.delta : lambda * (0.02L + 0.4L * u(azar));
            const long double radios = std::pow(10.0L, 0.3L + 6.7L * u(azar)); // segment / radius
            a.radio = a.delta / radios;
            b.radio = q % 2 ? a.radio : a.radio * (0.5L + u(azar));
            a.posicion = {0.1L, -0.2L, 0.3L};
            const long double eje = q % 4 < 2 ? 0 : lambda * std::pow(10.0L, -2.5L + 3 * u(azar));
            const long double z = q % 4 == 0 ? (q % 5) * a.delta : (u(azar) - 0.5L) * 3 * a.delta;
            if (eje == 0)
                b.radio = a.radio; // one wire, one radius
            b.posicion = {a.posicion.x + eje, a.posicion.y, a.posicion.z + z};
            const long double cuadrado_medio = (a.radio * a.radio + b.radio * b.radio) / 2;
            const Complejo fina =
                IntegralFina(an, std::sqrt(eje * eje + cuadrado_medio), std::fabs(z), a.delta, b.delta);
            const complejo rapida = impedanciamutua(an, a, b);
            const complejo simple = impedanciamutua_simple(an, a, b);
            if (!MismosBits(rapida.r, simple.r) || !MismosBits(rapida.i, simple.i))
                ++distintas;
            const long double error = Relativa(C(rapida), fina);
            EXPECT_LT(error, 1e-12L) << "k " << static_cast<double>(onda) << ", " << static_cast<double>(radios)
                                     << " radii, axes " << static_cast<double>(eje) << " apart, dz "
                                     << static_cast<double>(z);
            peor = std::max(peor, error);
        }
    }
    EXPECT_EQ(distintas, 0);
    char texto[32];
    std::snprintf(texto, sizeof texto, "%.3Lg", peor);
    RecordProperty("peor_error_relativo", texto);
}

// The induced-EMF impedance of two modes is reciprocal; the precise model
// gets it to its accuracy whatever the half-lengths and radii (the classic
// rule is some 1 % off for unequal half-lengths).
TEST_F(Preciso, Reciprocidad)
{
    an.k = 2 * PI;
    an.MODELO = ModeloCalculo::preciso;
    modo a{}, b{};
    a.radio = 0.001;
    b.radio = 0.004;
    a.delta = 0.1;
    b.delta = 0.17;
    for (punto p : {punto{0, 0, 0.05L}, punto{0.02L, 0, 0.3L}, punto{0.3L, 0.4L, -0.2L}}) {
        b.posicion = p;
        const Complejo ab = C(impedanciamutua(an, a, b)), ba = C(impedanciamutua(an, b, a));
        EXPECT_LT(Relativa(ab, ba), 1e-12L);
    }
}

// On one wire the distance is the radius to the last bit; between wires
// sqrt(D^2 + a^2) of the mean radius, whichever mode comes first.
TEST_F(Preciso, DistanciaPrecisa)
{
    std::mt19937_64 azar(3);
    std::uniform_real_distribution<double> u(0, 1);
    for (int q = 0; q < 1000; ++q) {
        modo a{}, b{};
        a.radio = b.radio = std::pow(10.0L, -6 + 5 * u(azar));
        a.posicion = {u(azar) * 10 - 5, u(azar) * 10 - 5, 0};
        b.posicion = {a.posicion.x, a.posicion.y, u(azar)};
        EXPECT_TRUE(MismosBits(DistanciaPrecisa(a, b), a.radio));
        b.radio = std::pow(10.0L, -6 + 5 * u(azar));
        b.posicion.x += u(azar) - 0.5;
        const long double dx = a.posicion.x - b.posicion.x, dy = a.posicion.y - b.posicion.y;
        const long double m2 = (a.radio * a.radio + b.radio * b.radio) / 2;
        const long double esperada = std::sqrt(dx * dx + dy * dy + m2);
        EXPECT_NEAR(static_cast<double>(DistanciaPrecisa(a, b)), static_cast<double>(esperada),
                    2e-19 * static_cast<double>(esperada));
        EXPECT_TRUE(MismosBits(DistanciaPrecisa(a, b), DistanciaPrecisa(b, a)));
    }
}

// Inputs that are not numbers, or no distance, give a value that is not
// finite (which the analysis refuses) instead of a part count without end.
TEST_F(Preciso, EntradasNoFinitas)
{
    an.k = 2 * PI;
    const long double nan = std::nanl("");
    for (auto [d, h] : {std::pair{nan, 0.1L}, std::pair{0.001L, nan}, std::pair{0.0L, 0.0L},
                        std::pair{INFINITY * 1.0L, 0.0L}}) {
        EXPECT_LE(PuntosPrecisos(an, d, h, 0.1, 0.1), 4 * 32);
        const complejo z = ImpedanciaPrecisa(an, d, h, 0.1, 0.1);
        EXPECT_FALSE(std::isfinite(z.r));
        EXPECT_FALSE(std::isfinite(z.i));
    }
    // The points grow with the logarithm of the segment over the radius:
    // two parts for wires far apart.
    EXPECT_LT(PuntosPrecisos(an, 1e-13L, 0, 0.1, 0.1), 2000); // 10^12 radii
    EXPECT_LE(PuntosPrecisos(an, 1, 0, 0.1, 0.1), 2 * 10);
}

// Switching to the precise model and back leaves the classic results as
// they were, to the last bit; a solution is that of the model it was
// computed in.
TEST_F(Preciso, ElModeloClasicoNoCambia)
{
    Lista(an, {Dipolo(5, 0.001, 11), Dipolo(4.6, 0.002, 7, {0, 0}, {1.5L, 0, 0.2L})});
    Frecuencia(30);
    ASSERT_EQ(Analiza(ModeloCalculo::clasico), 1);
    const std::vector<complejo> antes(an.matriz_i, an.matriz_i + an.maximo_dipolos);
    EXPECT_EQ(SolucionActual(an).modelo, ModeloCalculo::clasico);
    ASSERT_EQ(Analiza(ModeloCalculo::preciso), 1);
    EXPECT_EQ(SolucionActual(an).modelo, ModeloCalculo::preciso);
    EXPECT_TRUE(SolucionActual(an).vigente);
    an.MODELO = ModeloCalculo::clasico;
    EXPECT_FALSE(SolucionActual(an).vigente); // solved in the other model
    ASSERT_EQ(Analiza(ModeloCalculo::clasico), 1);
    for (long i = 0; i < an.maximo_dipolos; ++i) {
        EXPECT_TRUE(MismosBits(an.matriz_i[i].r, antes[static_cast<std::size_t>(i)].r)) << i;
        EXPECT_TRUE(MismosBits(an.matriz_i[i].i, antes[static_cast<std::size_t>(i)].i)) << i;
    }
    // The start value, and what a reset puts back.
    an.MODELO = ModeloCalculo::preciso;
    ReiniciarSolver(an);
    EXPECT_EQ(an.MODELO, ModeloCalculo::clasico);
}

TEST_F(Preciso, NombresDeLosModelos)
{
    EXPECT_STREQ(NombreModelo(ModeloCalculo::clasico), "Clásico");
    EXPECT_STREQ(NombreModelo(ModeloCalculo::preciso), "Preciso");
    ModeloCalculo m = ModeloCalculo::clasico;
    EXPECT_TRUE(ModeloDeClave("preciso", &m));
    EXPECT_EQ(m, ModeloCalculo::preciso);
    EXPECT_TRUE(ModeloDeClave(ClaveModelo(ModeloCalculo::clasico), &m));
    EXPECT_EQ(m, ModeloCalculo::clasico);
    for (const char* malo : {"", "Preciso", "clásico", "exacto"})
        EXPECT_FALSE(ModeloDeClave(malo, &m)) << malo;
}

// ---------------------------------------------------------------------------
// Thin-wire warnings.

TEST_F(Preciso, AvisosDeHiloFino)
{
    elemento plano_vacio = Dipolo(0.5, 1e-6, 3, {0, 0});
    plano_vacio.tipo = plano;
    plano_vacio.n_dipolos_ancho = 2;
    plano_vacio.n_dipolos_alto = 0; // no modes
    elemento doblado_grueso = Dipolo(0.5, 0.001, 5);
    doblado_grueso.tipo = dipolo_doblado;
    doblado_grueso.separacion = 0.1; // equivalent radius 0.01: 8.3 radii
    elemento doblado_fino = Dipolo(0.5, 0.0001, 1);
    doblado_fino.tipo = dipolo_doblado;
    doblado_fino.separacion = 0.01; // equivalent radius 0.001: 250 radii
    elemento reflector_fino = Dipolo(0.5, 0.0002, 3, {0, 0});
    reflector_fino.tipo = reflector;
    reflector_fino.n_dipolos_ancho = 3;
    reflector_fino.separacion = 0.2;
    struct Caso {
        const char* nombre;
        std::vector<elemento> lista;
        std::vector<std::pair<int, bool>> avisos; // element, long
    };
    const std::vector<Caso> casos = {
        {"predeterminado", {ElementoPredeterminado()}, {}},
        {"onda corta", {Dipolo(5, 0.001, 11)}, {{1, true}}},
        {"49 y 51 radios", {Dipolo(0.6, 0.6L / 6 / 49, 5), Dipolo(0.6, 0.6L / 6 / 51, 5, {0, 0}, {1, 0, 0})}, {{2, true}}},
        // 0.5 m in 10 segments of 1 mm and 0.4 m in 4 of 25 mm: the limits
        // themselves, whatever the rounding of the division.
        {"50 y 4 radios justos", {Dipolo(0.5, 0.001, 9), Dipolo(0.4, 0.025, 3, {0, 0}, {1, 0, 0})}, {}},
        {"corto", {Dipolo(0.05, 0.005, 3)}, {{1, false}}},
        {"4.1 y 3.9 radios", {Dipolo(0.4, 0.1L / 4.1L, 3), Dipolo(0.4, 0.1L / 3.9L, 3, {0, 0}, {1, 0, 0})}, {{2, false}}},
        {"lista", {ElementoPredeterminado(), plano_vacio, doblado_grueso, doblado_fino, reflector_fino},
         {{4, true}, {5, true}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Lista(an, c.lista);
        const std::vector<AvisoHiloFino> avisos = AvisosHiloFino(an);
        ASSERT_EQ(avisos.size(), c.avisos.size());
        for (std::size_t i = 0; i < avisos.size(); ++i) {
            EXPECT_EQ(avisos[i].elemento, c.avisos[i].first);
            EXPECT_EQ(avisos[i].largo, c.avisos[i].second);
            EXPECT_EQ(avisos[i].texto.rfind("El. " + std::to_string(c.avisos[i].first) + ": segmentos de ", 0), 0u)
                << avisos[i].texto;
        }
    }

    // The texts of the HF dipole in each model, and of a short segment.
    Lista(an, {Dipolo(5, 0.001, 11)});
    EXPECT_EQ(AvisosHiloFino(an, ModeloCalculo::clasico)[0].texto,
              "El. 1: segmentos de 417 radios (más de 50): el modelo clásico da aquí la resistencia con más de un "
              "1 % de error; use el modelo preciso.");
    EXPECT_EQ(AvisosHiloFino(an, ModeloCalculo::preciso)[0].texto,
              "El. 1: segmentos de 417 radios (más de 50): el modelo clásico daría aquí la resistencia con más de un "
              "1 % de error.");
    EXPECT_NEAR(static_cast<double>(AvisosHiloFino(an)[0].radios), 5.0 / 12 / 0.001, 1e-9);
    Lista(an, {Dipolo(0.05, 0.005, 3)});
    EXPECT_EQ(AvisosHiloFino(an)[0].texto, "El. 1: segmentos de solo 2.5 radios (menos de 4): la aproximación de hilo "
                                         "fino no vale aquí; use menos modos o un hilo más fino.");
    // Just past a limit, the number never reads as the limit.
    for (const auto& [radios, texto] : {std::pair{50.3L, "segmentos de 50.3 radios (más de 50)"},
                                        {50.004L, "segmentos de 50.004 radios (más de 50)"},
                                        {50.6L, "segmentos de 51 radios (más de 50)"},
                                        {3.96L, "segmentos de solo 3.96 radios (menos de 4)"},
                                        {3.94L, "segmentos de solo 3.9 radios (menos de 4)"}}) {
        Lista(an, {Dipolo(0.6, 0.1L / radios, 5)});
        ASSERT_EQ(AvisosHiloFino(an).size(), 1u) << texto;
        EXPECT_EQ(AvisosHiloFino(an)[0].texto.rfind(std::string("El. 1: ") + texto, 0), 0u)
            << AvisosHiloFino(an)[0].texto;
    }
}

// The classic model's coupling warning: on an antenna of two dipoles or more
// whose two thickest give k·ā past the limit, in the classic model only.
TEST_F(Preciso, AvisoDeAcoplamiento)
{
    // At 300 MHz k = 2 pi rad/m: the limit's radius.
    const long double limite = FASE_ACOPLAMIENTO_LIMITE / (2 * PI);
    elemento plano_grueso = Dipolo(0.5, 0.005, 3);
    plano_grueso.tipo = plano;
    plano_grueso.n_dipolos_ancho = 2;
    plano_grueso.n_dipolos_alto = 1;
    plano_grueso.separacion = 0.3;
    elemento doblado = Dipolo(0.5, limite / 10, 5, {1, 0});
    doblado.tipo = dipolo_doblado;
    doblado.separacion = limite * 10 * 1.01L; // equivalent radius just past the limit
    struct Caso {
        const char* nombre;
        std::vector<elemento> lista;
        bool aviso;
    };
    const std::vector<Caso> casos = {
        {"one thick dipole", {Dipolo(0.5, 0.01, 5)}, false},
        {"two dipoles just under", {Dipolo(0.5, limite * 0.999L, 5), Dipolo(0.5, limite * 0.999L, 5, {0, 0}, {0.2, 0, 0})}, false},
        {"two dipoles just past", {Dipolo(0.5, limite * 1.001L, 5), Dipolo(0.5, limite * 1.001L, 5, {0, 0}, {0.2, 0, 0})}, true},
        // The mean of the two thickest: 0.9 and 1.2 of the limit.
        {"a thin and a thick one", {Dipolo(0.5, limite * 0.9L, 5), Dipolo(0.5, limite * 1.2L, 5, {0, 0}, {0.2, 0, 0})}, true},
        {"a plano of two thick dipoles", {plano_grueso}, true},
        {"a folded dipole and a dipole", {doblado, Dipolo(0.5, limite * 1.01L, 5, {0, 0}, {0.2, 0, 0})}, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Lista(an, c.lista);
        const std::optional<AvisoHiloFino> a = AvisoAcoplamiento(an, ModeloCalculo::clasico);
        ASSERT_EQ(a.has_value(), c.aviso);
        EXPECT_FALSE(AvisoAcoplamiento(an, ModeloCalculo::preciso));
        const std::vector<AvisoHiloFino> todos = AvisosAnalisis(an, ModeloCalculo::clasico);
        EXPECT_EQ(todos.size(), AvisosHiloFino(an, ModeloCalculo::clasico).size() + (c.aviso ? 1 : 0));
        if (a) {
            EXPECT_EQ(a->elemento, 0);
            EXPECT_EQ(todos.back().texto, a->texto);
            EXPECT_NE(a->texto.find("use el modelo preciso"), std::string::npos) << a->texto;
        }
    }
    // The text of the default Yagi (radius 1 cm: 0.01 wavelengths).
    ASSERT_EQ(ConstruirYagi(an, an.valores_yagi), 1);
    ASSERT_TRUE(AvisoAcoplamiento(an, ModeloCalculo::clasico));
    EXPECT_EQ(AvisoAcoplamiento(an, ModeloCalculo::clasico)->texto,
              "Antena: hilos de 0.01 longitudes de onda de radio medio (más de 0.00064): el modelo clásico, que "
              "separa los hilos paralelos su distancia más ese radio, puede dar aquí la ganancia más de 0.1 dB "
              "baja; use el modelo preciso.");
}

// The limit as measured: the maximum gain of a 15-element Yagi (the largest
// gap of 3 to 15 elements) in the two models, 21 modes an element, parts by
// less than 0.1 dB just under the limit and by more just past it.
TEST_F(Preciso, ElLimiteDelAcoplamientoMedido)
{
    for (const auto& [fase, mas] : {std::pair{0.0038L, false}, std::pair{0.0044L, true}}) {
        SCOPED_TRACE(static_cast<double>(fase));
        long double g[2];
        for (ModeloCalculo modelo : {ModeloCalculo::clasico, ModeloCalculo::preciso}) {
            EstadoInicial(an);
            InicializarVariables(an);
            ValoresYagi y;
            y.lr = 0.482;
            y.la = 0.47;
            y.ld = 0.41;
            y.rr = y.ra = y.rd = fase / (2 * PI);
            y.mr = y.ma = y.md = 21;
            y.nd = 13;
            y.sd = 0.25;
            y.dr = 0.2;
            y.dd = 0.15;
            ASSERT_EQ(ConstruirYagi(an, y), 1);
            an.MODELO = modelo;
            Diagrama(an);
            ASSERT_EQ(an.MODIFICADO, 0);
            g[modelo == ModeloCalculo::preciso] = 10 * std::log10(an.DIRECTIVIDAD);
            EXPECT_EQ(AvisoAcoplamiento(an, modelo).has_value(), mas && modelo == ModeloCalculo::clasico);
        }
        EXPECT_EQ(std::fabs(g[0] - g[1]) > 0.1L, mas) << static_cast<double>(g[0] - g[1]);
    }
}

// ---------------------------------------------------------------------------
// Average gain.

// One half-wave mode radiates 30 Cin(2 pi) |I|^2 whatever its radius, and
// takes Re(Z) |I|^2: the average gain is their ratio, here to 1e-10 (about
// 1 + (ka)^2 / 5 for a wire of radius a: the thin-wire kernel takes the
// field a radius away from the current).
TEST_F(Preciso, GananciaMediaDeUnModoDeMediaOnda)
{
    for (long double radio : {0.01L, 0.001L, 1e-5L}) {
        SCOPED_TRACE(static_cast<double>(radio));
        Lista(an, {Dipolo(0.5, radio, 1)});
        ASSERT_EQ(Analiza(ModeloCalculo::preciso), 1);
        long double g = 0;
        ASSERT_EQ(CalcularGananciaMedia(an, &g), 1);
        const long double esperada = ResistenciaRadiacionMediaOnda() / MediaOndaParalelos(radio, an.k).real();
        EXPECT_NEAR(static_cast<double>(g), static_cast<double>(esperada), 1e-10);
    }
}

// All the power fed is radiated: 1 within 1e-4 in the precise model for a
// dipole, Yagis of 3, 6 and 8 elements (the builder's, of thin wires), a
// corner reflector with its dipole and a 2 x 2 array.  The classic
// distance (the axis distance plus a radius) loses that balance by more
// than 1e-3 wherever wires are side by side.
TEST_F(Preciso, GananciaMediaUnoEnElModeloPreciso)
{
    auto yagi = [](long double directores) {
        ValoresYagi v;
        v.rr = v.ra = v.rd = 0.001;
        v.nd = directores;
        std::vector<elemento> l;
        EXPECT_TRUE(ElementosYagi(v, Suelo{}, &l));
        return l;
    };
    ValoresArray v;
    v.r = 0.001;
    v.nx = 2;
    v.ny = 1;
    v.nz = 2;
    v.m = 5;
    v.sx = 0.5;
    v.sz = 0.6;
    std::vector<elemento> array;
    ASSERT_TRUE(ElementosArray(v, Suelo{}, &array));
    elemento esquina = Dipolo(0.55, 0.001, 5, {0, 0}, {-0.3L, 0, 0});
    esquina.tipo = reflector;
    esquina.n_dipolos_ancho = 5;
    esquina.separacion = 0.15;
    esquina.angulo_eje_x = PI / 4;
    esquina.angulo_entre_caras = PI / 2;
    struct Caso {
        const char* nombre;
        std::vector<elemento> lista;
    };
    const std::vector<Caso> casos = {
        {"dipolo", {Dipolo(0.5, 0.001, 5)}},
        {"Yagi de 3", yagi(1)},
        {"Yagi de 6", yagi(4)},
        {"Yagi de 6 directores", yagi(6)},
        {"reflector de esquina", {esquina, Dipolo(0.5, 0.001, 5)}},
        {"array 2 x 2", array},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Lista(an, c.lista);
        long double g = 0;
        ASSERT_EQ(Analiza(ModeloCalculo::preciso), 1);
        ASSERT_EQ(CalcularGananciaMedia(an, &g), 1);
        EXPECT_NEAR(static_cast<double>(g), 1, 1e-4);
        if (c.lista.size() > 1) {
            ASSERT_EQ(Analiza(ModeloCalculo::clasico), 1);
            ASSERT_EQ(CalcularGananciaMedia(an, &g), 1);
            EXPECT_GT(std::fabs(static_cast<double>(g) - 1), 1e-3);
        }
    }
}

// Close wires of unequal radii: two 0.5 m dipoles of 1 and 3 mm, their
// surfaces 0.1 to 16 mm apart, either one fed.  The root-mean-square radius
// in the distance keeps the balance of power within 1.2e-3 (the mean radius
// gave 1.0197 at 6 mm and 1.055 at 4 mm).
TEST_F(Preciso, HilosCercanosDeRadiosDistintosRadianLoQueReciben)
{
    for (long double eje : {0.0041L, 0.006L, 0.01L, 0.02L})
        for (bool fino : {true, false}) {
            SCOPED_TRACE(static_cast<double>(eje) + (fino ? 0.0 : 1.0));
            Lista(an, {Dipolo(0.5, 0.001, 9, fino ? complejo{1, 0} : complejo{0, 0}),
                   Dipolo(0.5, 0.003, 9, fino ? complejo{0, 0} : complejo{1, 0}, {eje, 0, 0})});
            long double g = 0;
            ASSERT_EQ(Analiza(ModeloCalculo::preciso), 1);
            ASSERT_EQ(CalcularGananciaMedia(an, &g), 1);
            EXPECT_NEAR(static_cast<double>(g), 1, 1.2e-3);
        }
}

// The rule is fine enough: twice the points in each direction change the
// value by less than 1e-12, for a small antenna and for one several
// wavelengths across; and the value is the same at any thread count.
TEST_F(Preciso, ReglaDeLaEsferaSuficienteYDeterminista)
{
    auto rejilla = [](int n, long double paso) {
        std::vector<elemento> l;
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j)
                l.push_back(Dipolo(0.5, 0.001, 3, {1, 0}, {i * paso, j * paso, 0.1L * ((i + j) % 3)}));
        return l;
    };
    for (const auto& lista : {std::vector<elemento>{Dipolo(0.5, 0.001, 5)}, rejilla(6, 0.7L)}) {
        Lista(an, lista);
        ASSERT_EQ(Analiza(ModeloCalculo::preciso), 1);
        const ReglaEsfera regla = ReglaGananciaMedia(2 * an.k * RadioAntena(an));
        const long double g = GananciaMediaConRegla(an, regla);
        const long double fina = GananciaMediaConRegla(an, {2 * regla.theta, 2 * regla.phi});
        EXPECT_NEAR(static_cast<double>(g), static_cast<double>(fina), 1e-12);
        const int todos = ProcesadoresDisponibles();
        for (int hilos : {1, 2, todos > 2 ? todos : 3}) {
            FijarHilos(hilos);
            long double otra = 0;
            ASSERT_EQ(CalcularGananciaMedia(an, &otra), 1);
            EXPECT_TRUE(MismosBits(otra, g)) << hilos << " threads";
        }
    }
    // Counts from the electrical size: a fifth and 24 beyond it.
    EXPECT_EQ(ReglaGananciaMedia(0).theta, 12);
    EXPECT_EQ(ReglaGananciaMedia(0).phi, 24);
    EXPECT_EQ(ReglaGananciaMedia(100).theta, 72);
    EXPECT_EQ(ReglaGananciaMedia(100).phi, 144);
    EXPECT_EQ(ReglaGananciaMedia(std::nanl("")).theta, 12);
}

// The value is kept for the solution it was computed from: not before, not
// for another model, not after another analysis; without a solution
// nothing is computed; with nothing fed it is 0.  Brought up to date, the
// antenna is solved first when stale.
TEST_F(Preciso, GananciaMediaGuardadaConSuSolucion)
{
    RegistroProgreso progreso;
    long double g = -1;
    EXPECT_FALSE(GananciaMediaVigente(an, &g));
    EXPECT_EQ(CalcularGananciaMedia(an, &g), 0);
    EXPECT_EQ(g, -1);

    ASSERT_EQ(GananciaMediaAlDia(an, &g), 1);
    EXPECT_EQ(an.CALCULAR, 0);
    EXPECT_NEAR(static_cast<double>(g), 1, 2e-3); // the default dipole: 1 cm thick
    long double guardada = 0;
    ASSERT_TRUE(GananciaMediaVigente(an, &guardada));
    EXPECT_TRUE(MismosBits(guardada, g));
    // Progress reported row by row, then removed.
    int filas = 0;
    for (const LlamadaProgreso& l : progreso.llamadas)
        if (l.mensaje.rfind("Calculando ganancia media...", 0) == 0)
            ++filas;
    EXPECT_GT(filas, 0);
    ASSERT_FALSE(progreso.llamadas.empty());
    EXPECT_TRUE(progreso.llamadas.back().quita);

    an.MODELO = ModeloCalculo::preciso;
    EXPECT_FALSE(GananciaMediaVigente(an, &guardada));
    an.MODELO = ModeloCalculo::clasico;
    EXPECT_TRUE(GananciaMediaVigente(an, &guardada));
    ASSERT_EQ(CalcularResultados(an), 1);
    EXPECT_FALSE(GananciaMediaVigente(an, &guardada));

    Lista(an, {Dipolo(0.5, 0.001, 3, {0, 0})});
    ASSERT_EQ(Analiza(ModeloCalculo::clasico), 1);
    ASSERT_EQ(CalcularGananciaMedia(an, &g), 1);
    EXPECT_EQ(g, 0);
}

} // namespace
