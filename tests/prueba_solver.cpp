// The method-of-moments solver checked against closed forms, symmetry and
// reciprocity, and its failure paths.
#include "bench/antenas.h"
#include "model/declara.h"
#include "model/funcione.h"
#include "model/senocoseno.h"
#include "pattern/estado.h"
#include "pattern/procesos.h"
#include "pattern/variable.h"
#include "platform/memoria.h"
#include "platform/progreso.h"
#include "solver/adaptar.h"
#include "solver/conmutadores.h"
#include "solver/paralelo.h"
#include "solver/referencia.h"
#include "solver/solucion.h"
#include "solver/vastreno.h"
#include "tests/estado.h"
#include "tests/listas.h"
#include "tests/registro.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

// The points of a curve.
std::vector<std::pair<long double, long double>> PuntosDe(ClaseLista& lista)
{
    std::vector<std::pair<long double, long double>> p;
    lista.PrimeraCaja();
    for (tagCaja c = lista.MiraCaja(); c.cox != FINLISTA && c.coy != FINLISTA; c = lista.MiraCaja())
        p.emplace_back(c.cox, c.coy);
    return p;
}

class Solver : public ::testing::Test {
protected:
    Analisis an;

    void SetUp() override
    {
        EstadoInicial(an);
        InicializarVariables(an);
    }
    void TearDown() override
    {
        LimitarMemoria(0);
        FallarReserva(-1, EtapaCalculo::relleno);
        UsarTablaPares(true);
        FijarHilos(0);
        EstadoInicial(an);
    }

    // Prepares and runs one analysis of the current list.
    int Analiza()
    {
        if (!InicializarMatrices(an))
            return 0;
        return CalcularResultados(an);
    }

    static long double Db(long double g) { return 10 * std::log10(g); }

    // Bytes of the three arrays for n modes.
    static std::uint64_t BytesMatrices(std::uint64_t n)
    {
        return sizeof(complejo) * (n * (n + 1) + 1) + sizeof(modo) * (n + 1) + sizeof(complejo) * (n + 1);
    }

    // The currents of the last analysis are those of `i` to the last bit
    // (the 80 bits of each part; the rest of a long double is padding).
    bool MismasCorrientes(const std::vector<complejo>& i)
    {
        if (static_cast<long>(i.size()) != an.maximo_dipolos)
            return false;
        for (std::size_t q = 0; q < i.size(); ++q)
            if (std::memcmp(&i[q].r, &an.matriz_i[q].r, 10) != 0 || std::memcmp(&i[q].i, &an.matriz_i[q].i, 10) != 0)
                return false;
        return true;
    }

    std::vector<complejo> Corrientes() const { return {an.matriz_i, an.matriz_i + an.maximo_dipolos}; }

    // Nothing of an analysis is kept.
    void SinMatrices()
    {
        EXPECT_EQ(an.matriz_z, nullptr);
        EXPECT_EQ(an.matriz_v, nullptr);
        EXPECT_EQ(an.matriz_i, nullptr);
        EXPECT_EQ(an.modos_preparados, 0);
        EXPECT_EQ(an.maximo_dipolos, 0);
    }

    const MensajeRegistrado sin_memoria{"No hay memoria suficiente. Reduzca el número de modos.", "Atención:"};

    RegistroMensajes registro;
    RegistroProgreso progreso;
};

TEST_F(Solver, ProductoCocienteEIndice)
{
    const complejo q = divcom({1, 0}, {0, 1});
    EXPECT_EQ(q.r, 0);
    EXPECT_EQ(q.i, -1);
    const complejo p = procom({0, 1}, {0, 1});
    EXPECT_EQ(p.r, -1);
    EXPECT_EQ(p.i, 0);
    const complejo r = procom({2, 3}, {-1, 4}); // (2 + 3j)(-1 + 4j) = -14 + 5j
    EXPECT_EQ(r.r, -14);
    EXPECT_EQ(r.i, 5);
    an.maximo_dipolos = 4;
    EXPECT_EQ(Ind(an, 0, 4), 4);  // right-hand side of row 0
    EXPECT_EQ(Ind(an, 2, 1), 11); // 2 * 5 + 1
}

TEST_F(Solver, CuadradoEsLaPotenciaDeExponenteDos)
{
    std::mt19937_64 g(7);
    std::uniform_real_distribution<double> u(-50, 50);
    for (int i = 0; i < 100000; ++i) {
        const long double x = static_cast<long double>(u(g)) / 7;
        ASSERT_EQ(cuadrado(x), std::pow(x, 2.0L)) << static_cast<double>(x);
    }
}

TEST_F(Solver, ModosDelDipoloPredeterminado)
{
    ASSERT_TRUE(InicializarMatrices(an));
    rellenar_v(an);
    ASSERT_EQ(an.maximo_dipolos, 5);
    const long double delta = 0.5L / 6;
    const int altura[5] = {2, 1, 0, -1, -2};
    for (int m = 0; m < 5; ++m) {
        SCOPED_TRACE(m);
        EXPECT_NEAR(static_cast<double>(an.matriz_v[m].posicion.z), static_cast<double>(altura[m] * delta), 1e-18);
        EXPECT_NEAR(static_cast<double>(an.matriz_v[m].delta), static_cast<double>(delta), 1e-18);
        EXPECT_EQ(an.matriz_v[m].radio, static_cast<long double>(0.01));
        EXPECT_EQ(an.matriz_v[m].tipo, no_doblado);
        EXPECT_EQ(EsNoNulo(an.matriz_v[m].valor), m == 2);
    }
    EXPECT_EQ(an.matriz_v[2].posicion.z, 0);
    EXPECT_EQ(an.matriz_v[2].valor.r, 1);
    EXPECT_NEAR(static_cast<double>(an.k), 2 * M_PI, 1e-15);
    EXPECT_NEAR(static_cast<double>(an.rmax), static_cast<double>(2 * delta), 1e-18);
    EXPECT_EQ(an.elemento_actual, an.primer_elemento);
    EXPECT_EQ(an.numero_actual, 1);
}

TEST_F(Solver, DisposicionDeModosPorClase)
{
    elemento uno = Dipolo(0.4, 0.01, 1, {1, 0}, {0, 0, 0.3});
    elemento par = Dipolo(0.6, 0.01, 4, {0, 0}, {1, 0, 0});
    elemento plegado = Dipolo(0.5, 0.01, 3, {2, -4}, {2, 0, 0});
    plegado.tipo = dipolo_doblado;
    plegado.separacion = 0.1;
    elemento r1 = Dipolo(0.5, 0.01, 1, {1, 0}, {5, 5, 0});
    r1.tipo = reflector;
    r1.n_dipolos_ancho = 1;
    r1.separacion = 0.25;
    elemento r2 = r1;
    r2.n_dipolos_ancho = 2;
    r2.posicion = {10, 0, 0};
    r2.angulo_eje_x = 0;
    r2.angulo_entre_caras = PI; // both faces on one line
    Lista(an, {uno, par, plegado, r1, r2});
    ASSERT_TRUE(InicializarMatrices(an));
    rellenar_v(an);
    ASSERT_EQ(an.maximo_dipolos, 1 + 4 + 3 + 1 + 2);
    // One mode: half-length L/2 centred on the element, fed.
    EXPECT_EQ(an.matriz_v[0].delta, static_cast<long double>(0.4) / 2);
    EXPECT_NEAR(static_cast<double>(an.matriz_v[0].posicion.z), 0.3, 1e-18);
    EXPECT_EQ(an.matriz_v[0].valor.r, 1);
    // Even count: mode M/2 lies half a segment below the centre.
    const long double t = 0.6L / 5;
    EXPECT_NEAR(static_cast<double>(an.matriz_v[1 + 2].posicion.z), static_cast<double>(-t / 2), 1e-18);
    // Folded dipole: equivalent radius and half the feed on the centre mode.
    EXPECT_EQ(an.matriz_v[5].radio, std::sqrt(static_cast<long double>(0.01) * static_cast<long double>(0.1)));
    EXPECT_EQ(an.matriz_v[5 + 1].valor.r, 1);
    EXPECT_EQ(an.matriz_v[5 + 1].valor.i, -2);
    EXPECT_EQ(an.matriz_v[5].tipo, doblado);
    // Reflectors are never fed; one dipole stands at the corner, two face
    // each other across it when the faces are 180 degrees apart.
    EXPECT_FALSE(EsNoNulo(an.matriz_v[8].valor));
    EXPECT_EQ(an.matriz_v[8].posicion.x, 5);
    EXPECT_EQ(an.matriz_v[8].posicion.y, 5);
    EXPECT_NEAR(static_cast<double>(an.matriz_v[9].posicion.x), 10.25, 1e-15);
    EXPECT_NEAR(static_cast<double>(an.matriz_v[10].posicion.x), 9.75, 1e-15);
    EXPECT_NEAR(static_cast<double>(an.matriz_v[10].posicion.y), 0, 1e-15);
    EXPECT_EQ(NumeroModos(an), 11);
}

TEST_F(Solver, PlanoPorFilasYUnModoEnElOrigenDejaRmaxEnCero)
{
    elemento p = Dipolo(0.5, 0.01, 1, {0, 0}, {0, 0, 0});
    p.tipo = plano;
    p.n_dipolos_ancho = 2;
    p.n_dipolos_alto = 2;
    p.separacion = 0.3;
    p.angulo_entre_caras = 0.7; // row spacing in metres
    Lista(an, {p});
    ASSERT_TRUE(InicializarMatrices(an));
    rellenar_v(an);
    ASSERT_EQ(an.maximo_dipolos, 4);
    EXPECT_NEAR(static_cast<double>(an.matriz_v[1].posicion.x), 0.3, 1e-18);
    EXPECT_NEAR(static_cast<double>(an.matriz_v[2].posicion.z), 0.7, 1e-18);
    EXPECT_NEAR(static_cast<double>(an.matriz_v[3].posicion.x), 0.3, 1e-18);

    Lista(an, {Dipolo(0.5, 0.01, 1)});
    ASSERT_TRUE(InicializarMatrices(an));
    rellenar_v(an);
    EXPECT_EQ(an.rmax, 0);
}

TEST_F(Solver, RadioAntenaCubreCadaModoEntero)
{
    struct Caso {
        const char* que;
        std::vector<elemento> elementos;
        long double radio; // half the diagonal of the box round the wires
    };
    const Caso casos[] = {
        // The wire itself, off the origin.
        {"one dipole", {Dipolo(0.5, 0.01, 5, {1, 0}, {3, -2, 1})}, 0.25},
        {"one mode", {Dipolo(0.4, 0.01, 1)}, 0.2},
        // A box 0.3 x 0.4 x 0.5 m: half its diagonal, 0.5 sqrt(0.5).
        {"two dipoles", {Dipolo(0.5, 0.01, 3), Dipolo(0.5, 0.01, 3, {0, 0}, {0.3, 0.4, 0})}, 0.5 * std::sqrt(0.5L)},
        // Ends at z = -0.25 and z = 1 + 0.3: 1.55 m.
        {"one above the other", {Dipolo(0.5, 0.01, 3), Dipolo(0.6, 0.01, 4, {0, 0}, {0, 0, 1})}, 0.775},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        Lista(an, c.elementos);
        ASSERT_TRUE(InicializarMatrices(an));
        rellenar_v(an);
        EXPECT_NEAR(static_cast<double>(RadioAntena(an)), static_cast<double>(c.radio), 1e-15);
    }
    // Without prepared arrays there are no modes.
    LiberarMatrices(an);
    EXPECT_EQ(RadioAntena(an), 0);
}

// Induced-EMF closed form of a thin half-wave dipole with a sinusoidal
// current: Z = 73.13 + j 42.55 ohms.  One piecewise-sinusoidal mode of
// half-length lambda/4 is exactly that current.
TEST_F(Solver, UnModoDeMediaOndaDaLaFormulaDeLaFemInducida)
{
    Lista(an, {Dipolo(0.5, 0.001, 1)});
    ASSERT_EQ(Analiza(), 1);
    complejo z;
    ASSERT_EQ(ImpedanciaEntrada(an, an.primer_elemento, &z), 1);
    EXPECT_NEAR(static_cast<double>(z.r), 73.13, 1.0);
    EXPECT_NEAR(static_cast<double>(z.i), 42.55, 1.5);
    // Gain at broadside: 120 / R, the half-wave dipole's 1.64 (2.15 dBi).
    EXPECT_NEAR(static_cast<double>(ganancia(an, PI / 2, 0)), static_cast<double>(120 / z.r), 1e-12);
    EXPECT_NEAR(static_cast<double>(Db(ganancia(an, PI / 2, 0))), 2.15, 0.05);
    // pot = Re(V I*) with V = 1: Re(I), and Z = 1 / I.
    EXPECT_NEAR(static_cast<double>(an.pot), static_cast<double>(an.matriz_i[0].r), 1e-18);
}

TEST_F(Solver, LaReactanciaPropiaCreceAlAdelgazarElHilo)
{
    an.k = 2 * PI;
    modo m{};
    m.delta = 0.25;
    m.radio = 0.01;
    const complejo grueso = impedanciamutua(an, m, m);
    m.radio = 0.001;
    const complejo fino = impedanciamutua(an, m, m);
    EXPECT_GT(grueso.r, 0);
    EXPECT_GT(grueso.i, 0);
    EXPECT_GT(fino.i, grueso.i);
}

// a and b equal but for the rounding of the distances (the nodes of one
// mode and the points of the other are formed apart): within 2^-60.
void CasiIguales(const complejo& a, const complejo& b)
{
    EXPECT_LE(std::fabs(a.r - b.r), 0x1p-60L * std::fabs(a.r)) << static_cast<double>(a.r);
    EXPECT_LE(std::fabs(a.i - b.i), 0x1p-60L * std::fabs(a.i)) << static_cast<double>(a.i);
}

TEST_F(Solver, ReciprocidadDeLaImpedanciaMutua)
{
    an.k = 2 * PI;
    modo a{}, b{};
    a.radio = b.radio = 0.001;
    a.delta = b.delta = 0.1;
    a.posicion = {0, 0, 0.05};
    b.posicion = {0.3, 0.4, -0.2};
    // Equal half-lengths and radii: the same value up to rounding.
    const complejo ab = impedanciamutua(an, a, b), ba = impedanciamutua(an, b, a);
    CasiIguales(ab, ba);
    // The sign of z1 - z2 does not matter.
    modo c = b;
    c.posicion.z = a.posicion.z + (a.posicion.z - b.posicion.z);
    const complejo ac = impedanciamutua(an, a, c);
    CasiIguales(ac, ab);
    // Different half-lengths: reciprocity holds up to the quadrature error.
    b.delta = 0.17;
    const complejo ab2 = impedanciamutua(an, a, b), ba2 = impedanciamutua(an, b, a);
    EXPECT_NE(ab2.r, ba2.r);
    EXPECT_NEAR(static_cast<double>(ab2.r), static_cast<double>(ba2.r), 0.01 * std::fabs(static_cast<double>(ab2.r)));
    EXPECT_NEAR(static_cast<double>(ab2.i), static_cast<double>(ba2.i), 0.01 * std::fabs(static_cast<double>(ab2.i)));
    // Different radii: the mean of the two is added to the axis distance,
    // so both orders give the value of two wires of the mean radius.
    b.delta = 0.1;
    b.radio = 0.01;
    const complejo ab3 = impedanciamutua(an, a, b), ba3 = impedanciamutua(an, b, a);
    CasiIguales(ab3, ba3);
    modo am = a, bm = b;
    am.radio = bm.radio = 0.0055L;
    const complejo medio = impedanciamutua(an, am, bm);
    EXPECT_NEAR(static_cast<double>(ab3.r), static_cast<double>(medio.r), 1e-15 * std::fabs(static_cast<double>(medio.r)));
    EXPECT_NEAR(static_cast<double>(ab3.i), static_cast<double>(medio.i), 1e-15 * std::fabs(static_cast<double>(medio.i)));
    EXPECT_NE(ab3.r, impedanciamutua(an, a, a).r);
}

// Two modes of one radius: the field is taken at the axis distance plus
// that radius, as the integrand helpers give it, up to the rounding of the
// distances.
TEST_F(Solver, UnSoloRadioDaLaDistanciaMasElRadio)
{
    std::mt19937_64 azar(5);
    std::uniform_real_distribution<double> u(0, 1);
    an.k = 2 * PI;
    for (int q = 0; q < 200; ++q) {
        modo a{}, b{};
        a.radio = b.radio = 0.0005 + 0.01 * u(azar);
        a.delta = 0.02 + 0.2 * u(azar);
        b.delta = (q % 2 == 0) ? a.delta : 0.02 + 0.2 * u(azar);
        a.posicion = {u(azar), u(azar), u(azar)};
        b.posicion = (q % 3 == 0) ? punto{a.posicion.x, a.posicion.y, a.posicion.z + b.delta}
                                  : punto{3 * u(azar), 3 * u(azar), 3 * u(azar)};
        const long double d = std::sqrt(cuadrado(a.posicion.x - b.posicion.x) + cuadrado(a.posicion.y - b.posicion.y)) +
                              a.radio;
        const long double h = std::fabs(a.posicion.z - b.posicion.z);
        const long double nodos[6] = {-0.93247, 0.93247, -0.66121, 0.66121, -0.23862, 0.23862};
        const long double pesos[6] = {0.17132, 0.17132, 0.36076, 0.36076, 0.46791, 0.46791};
        long double sre = 0, sim = 0;
        for (int m = 0; m < 6; ++m)
            sre += pesos[m] * (fr1(an, d, h, a.delta, b.delta, (nodos[m] + 1) * b.delta / 2) +
                               fr2(an, d, h, a.delta, b.delta, (nodos[m] - 1) * b.delta / 2));
        for (int m = 0; m < 6; ++m)
            sim += pesos[m] * (fi1(an, d, h, a.delta, b.delta, (nodos[m] + 1) * b.delta / 2) +
                               fi2(an, d, h, a.delta, b.delta, (nodos[m] - 1) * b.delta / 2));
        const long double inter = 30 * b.delta / (2 * seno(an.k * a.delta) * seno(an.k * b.delta));
        const complejo z = impedanciamutua(an, a, b);
        ASSERT_LE(std::fabs(z.r + inter * sim), 0x1p-50L * std::fabs(z.r)) << q;
        ASSERT_LE(std::fabs(z.i - inter * sre), 0x1p-50L * std::fabs(z.i)) << q;
    }
}

// The impedances and gains of an antenna do not depend on the order of its
// element list, whatever the radii of its wires.
TEST_F(Solver, ElOrdenDeLaListaNoCambiaLaAntena)
{
    struct Resultado {
        std::vector<complejo> z; // of the fed elements, by their place in `elementos`
        std::vector<long double> g;
    };
    const std::vector<std::pair<long double, long double>> direcciones = {
        {PI / 2, PI / 2}, {PI / 2, -PI / 2}, {PI / 3, 0.4L}, {2.5L, 3}};
    auto analiza = [&](const std::vector<elemento>& elementos, const std::vector<int>& orden) {
        std::vector<elemento> lista;
        for (int q : orden)
            lista.push_back(elementos[static_cast<std::size_t>(q)]);
        Lista(an, lista);
        EXPECT_EQ(Analiza(), 1);
        Resultado r;
        r.z.resize(elementos.size());
        const elemento* e = an.primer_elemento;
        for (int q : orden) {
            complejo z{};
            if (ImpedanciaEntrada(an, e, &z))
                r.z[static_cast<std::size_t>(q)] = z;
            e = e->siguiente_elemento;
        }
        for (const auto& [theta, phi] : direcciones)
            r.g.push_back(ganancia(an, theta, phi));
        return r;
    };
    auto compara = [&](const Resultado& a, const Resultado& b, double tolerancia) {
        for (std::size_t q = 0; q < a.z.size(); ++q) {
            const double escala = std::hypot(static_cast<double>(a.z[q].r), static_cast<double>(a.z[q].i));
            EXPECT_NEAR(static_cast<double>(a.z[q].r), static_cast<double>(b.z[q].r), tolerancia * escala) << q;
            EXPECT_NEAR(static_cast<double>(a.z[q].i), static_cast<double>(b.z[q].i), tolerancia * escala) << q;
        }
        for (std::size_t q = 0; q < a.g.size(); ++q)
            EXPECT_NEAR(static_cast<double>(a.g[q]), static_cast<double>(b.g[q]), tolerancia * static_cast<double>(a.g[q]))
                << q;
    };

    // Three dipoles of one length and three radii, two of them fed: every
    // order gives the same matrix up to the order of its rows, and the same
    // results to rounding.
    const std::vector<elemento> tres = {Dipolo(0.5, 0.001, 9, {1, 0}),
                                        Dipolo(0.5, 0.003, 9, {0, 0}, {0, -0.2, 0}),
                                        Dipolo(0.5, 0.006, 9, {0, 0.5}, {0.1, 0.25, 0.05})};
    std::vector<int> orden = {0, 1, 2};
    const Resultado primero = analiza(tres, orden);
    EXPECT_TRUE(EsNoNulo(primero.z[0]));
    EXPECT_TRUE(EsNoNulo(primero.z[2]));
    int ordenes = 0;
    while (std::next_permutation(orden.begin(), orden.end())) {
        SCOPED_TRACE(std::to_string(orden[0]) + std::to_string(orden[1]) + std::to_string(orden[2]));
        compara(primero, analiza(tres, orden), 1e-12);
        ++ordenes;
    }
    EXPECT_EQ(ordenes, 5);

    // A thick reflector behind a thin fed dipole, in both orders.  Their
    // segments differ in length, and the quadrature over the receiving mode
    // alone departs from reciprocity by far less than a millionth here (the
    // receiving radius alone made the two orders differ by 4 %).
    const std::vector<elemento> dos = {Dipolo(0.51, 0.006, 11, {0, 0}, {0, -0.15, 0}), Dipolo(0.47, 0.001, 11)};
    compara(analiza(dos, {0, 1}), analiza(dos, {1, 0}), 1e-6);
}

TEST_F(Solver, LaMatrizEsSimetricaYLasCorrientesSimetricasSonIguales)
{
    // A fed dipole between two parasitic ones placed symmetrically.
    Lista(an, {Dipolo(0.48, 0.002, 7, {0, 0}, {-0.2, 0, 0}), Dipolo(0.5, 0.002, 7),
           Dipolo(0.48, 0.002, 7, {0, 0}, {0.2, 0, 0})});
    ASSERT_TRUE(InicializarMatrices(an));
    rellenar_v(an);
    calcular_z(an);
    const long n = an.maximo_dipolos;
    for (long i = 0; i < n; ++i)
        for (long j = 0; j < n; ++j)
            ASSERT_EQ(an.matriz_z[Ind(an, i, j)].r, an.matriz_z[Ind(an, j, i)].r);
    // Mode 0 (top of the first dipole) and mode 14 (top of the last) see
    // the same neighbourhood mirrored.
    const complejo a = an.matriz_z[Ind(an, 0, 3)], b = an.matriz_z[Ind(an, 14, 17)];
    EXPECT_NEAR(static_cast<double>(a.r), static_cast<double>(b.r), 1e-12);
    ASSERT_EQ(calcular_i(an), 1);
    for (long m = 0; m < 7; ++m) {
        SCOPED_TRACE(m);
        // Mirror in x: the two parasitic dipoles carry the same currents, up
        // to the quadrature's departure from reciprocity (the couplings to
        // the centre dipole are evaluated with the roles of source and
        // receiver exchanged, and its segments are longer).
        const double escala = std::hypot(static_cast<double>(an.matriz_i[m].r), static_cast<double>(an.matriz_i[m].i));
        EXPECT_NEAR(static_cast<double>(an.matriz_i[m].r), static_cast<double>(an.matriz_i[14 + m].r), 1e-6 * escala);
        EXPECT_NEAR(static_cast<double>(an.matriz_i[m].i), static_cast<double>(an.matriz_i[14 + m].i), 1e-6 * escala);
        // Mirror in z: mode m and mode 6 - m of each dipole are equal.
        EXPECT_NEAR(static_cast<double>(an.matriz_i[7 + m].r), static_cast<double>(an.matriz_i[7 + 6 - m].r), 1e-14);
    }
    // Unfed modes get currents through coupling.
    EXPECT_TRUE(EsNoNulo(an.matriz_i[0]));
}

TEST_F(Solver, DipoloPredeterminadoCorrientesSimetricasYProgreso)
{
    ASSERT_EQ(Analiza(), 1);
    ASSERT_EQ(an.maximo_dipolos, 5);
    EXPECT_NEAR(static_cast<double>(an.matriz_i[1].r), static_cast<double>(an.matriz_i[3].r), 1e-15);
    EXPECT_NEAR(static_cast<double>(an.matriz_i[1].i), static_cast<double>(an.matriz_i[3].i), 1e-15);
    EXPECT_NEAR(static_cast<double>(an.matriz_i[0].r), static_cast<double>(an.matriz_i[4].r), 1e-15);
    // The feed mode carries the largest current.
    EXPECT_GT(an.matriz_i[2].r, an.matriz_i[1].r);
    // One progress call per row of the fill and of the elimination.
    ASSERT_EQ(progreso.llamadas.size(), 10u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(progreso.llamadas[i].mensaje, "Calculando matriz_z...                 ");
        EXPECT_EQ(progreso.llamadas[5 + i].mensaje, "Calculando matriz_i...                 ");
        EXPECT_EQ(progreso.llamadas[i].progreso, i);
        EXPECT_EQ(progreso.llamadas[i].maximo, 4);
        EXPECT_EQ(progreso.llamadas[5 + i].progreso, i);
    }
    EXPECT_EQ(progreso.llamadas[0].mensaje.size(), 39u);
    EXPECT_EQ(an.elemento_actual, an.primer_elemento);
    EXPECT_EQ(an.numero_actual, 1);
}

TEST_F(Solver, UnSoloModoLlamaUnaVezAlProgresoEnCadaFase)
{
    Lista(an, {Dipolo(0.5, 0.01, 1)});
    ASSERT_EQ(Analiza(), 1);
    ASSERT_EQ(progreso.llamadas.size(), 2u);
    EXPECT_EQ(progreso.llamadas[0].progreso, 0);
    EXPECT_EQ(progreso.llamadas[0].maximo, 0);
    EXPECT_EQ(progreso.llamadas[1].progreso, 0);
    EXPECT_EQ(progreso.llamadas[1].maximo, 0);
    // The elimination of one equation: I = V / Z.
    ASSERT_TRUE(InicializarMatrices(an));
    rellenar_v(an);
    calcular_z(an);
    const complejo z00 = an.matriz_z[0];
    ASSERT_EQ(calcular_i(an), 1);
    const complejo esperado = divcom({1, 0}, z00);
    EXPECT_EQ(an.matriz_i[0].r, esperado.r);
    EXPECT_EQ(an.matriz_i[0].i, esperado.i);
}

TEST_F(Solver, ConvergenciaDelDipoloFinoDeMediaOnda)
{
    // A thin half-wave dipole (radius 0.001 wavelength) with a fine mode
    // count comes within a few ohms of the published thin-wire values for
    // this radius, about 85 + j 45 ohms (above the 73 + j 42.5 of the
    // sinusoidal-current formula).
    Lista(an, {Dipolo(0.5, 0.001, 21)});
    ASSERT_EQ(Analiza(), 1);
    complejo z;
    ASSERT_EQ(ImpedanciaEntrada(an, an.primer_elemento, &z), 1);
    EXPECT_NEAR(static_cast<double>(z.r), 85, 3);
    EXPECT_NEAR(static_cast<double>(z.i), 45, 3);
}

TEST_F(Solver, GananciaNulaEnElEjeEIndependienteDePhi)
{
    Lista(an, {Dipolo(0.5, 0.001, 5), Dipolo(0.3, 0.001, 3, {0, 0}, {0, 0, 0.6})});
    ASSERT_EQ(Analiza(), 1);
    EXPECT_EQ(ganancia(an, 0, 0.3), 0);
    EXPECT_NEAR(static_cast<double>(ganancia(an, PI, 0.3)), 0, 1e-20);
    const long double g = ganancia(an, 1.1, 0);
    for (long double phi : {0.5L, 1.7L, -2.9L})
        EXPECT_NEAR(static_cast<double>(ganancia(an, 1.1, phi)), static_cast<double>(g), 1e-12);
}

TEST_F(Solver, DipoloCortoDaUnoComaSieteSeisDbi)
{
    // A short dipole (0.05 wavelength) has the directivity 1.5 of a short
    // current element.
    Lista(an, {Dipolo(0.05, 0.0001, 1)});
    ASSERT_EQ(Analiza(), 1);
    EXPECT_NEAR(static_cast<double>(Db(ganancia(an, PI / 2, 0.4))), 1.761, 0.01);
}

TEST_F(Solver, PotenciaEImpedanciaDeDosElementosAlimentados)
{
    Lista(an, {Dipolo(0.5, 0.001, 3, {1, 0}), Dipolo(0.5, 0.001, 3, {0, 1}, {0.25, 0, 0})});
    ASSERT_EQ(Analiza(), 1);
    // pot sums Re(V I*) over both feed modes (modes 1 and 4).
    const long double esperado = an.matriz_i[1].r + (an.matriz_i[4].i); // Re(j * conj(I)) = Im(I)
    EXPECT_NEAR(static_cast<double>(an.pot), static_cast<double>(esperado), 1e-18);
    complejo z;
    ASSERT_EQ(ImpedanciaEntrada(an, an.ultimo_elemento, &z), 1);
    const complejo directo = divcom({0, 1}, an.matriz_i[4]);
    EXPECT_EQ(z.r, directo.r);
    EXPECT_EQ(z.i, directo.i);
}

TEST_F(Solver, DobladoDeMediaOndaCuadruplicaLaImpedancia)
{
    elemento d = Dipolo(0.5, 0.001, 5);
    d.tipo = dipolo_doblado;
    d.separacion = 0.02;
    Lista(an, {d});
    ASSERT_EQ(Analiza(), 1);
    complejo z;
    ASSERT_EQ(ImpedanciaEntrada(an, an.primer_elemento, &z), 1);
    // theta = pi/2: the transmission-line current vanishes, Z = 4 Vc / Ic.
    const complejo cuatro = divcom({4 * an.matriz_v[2].valor.r, 4 * an.matriz_v[2].valor.i}, an.matriz_i[2]);
    EXPECT_NEAR(static_cast<double>(z.r), static_cast<double>(cuatro.r), 1e-9);
    EXPECT_NEAR(static_cast<double>(z.i), static_cast<double>(cuatro.i), 1e-9);
    // Four times a plain dipole of the equivalent radius sqrt(a s), the
    // classical step-up of a folded half-wave dipole.
    const complejo plegado = z;
    Lista(an, {Dipolo(0.5, std::sqrt(static_cast<long double>(0.001) * static_cast<long double>(0.02)), 5)});
    ASSERT_EQ(Analiza(), 1);
    ASSERT_EQ(ImpedanciaEntrada(an, an.primer_elemento, &z), 1);
    EXPECT_NEAR(static_cast<double>(plegado.r), 4 * static_cast<double>(z.r), 1e-9);
    EXPECT_NEAR(static_cast<double>(plegado.i), 4 * static_cast<double>(z.i), 1e-9);
    // Unfed elements, planes and reflectors have no input impedance.
    elemento p = Dipolo(0.5, 0.001, 1, {1, 0}, {3, 0, 0});
    p.tipo = plano;
    Lista(an, {Dipolo(0.5, 0.001, 3), p, Dipolo(0.5, 0.001, 3, {0, 0}, {1, 0, 0})});
    ASSERT_EQ(Analiza(), 1);
    EXPECT_EQ(ImpedanciaEntrada(an, an.primer_elemento->siguiente_elemento, &z), 0);
    EXPECT_EQ(ImpedanciaEntrada(an, an.ultimo_elemento, &z), 0);
}

TEST_F(Solver, AlimentacionPorCorrientes)
{
    Lista(an, {Dipolo(0.5, 0.001, 1, {1, 0}), Dipolo(0.5, 0.001, 1, {0, 0}, {0.3, 0, 0})});
    an.ALIMCORR = 1;
    ASSERT_EQ(Analiza(), 1);
    EXPECT_EQ(an.ALIMCORR, 1);
    // The impedances survive (no elimination) and V = Z I.
    EXPECT_EQ(an.matriz_v[0].valor.r, an.matriz_z[Ind(an, 0, 0)].r);
    EXPECT_EQ(an.matriz_v[1].valor.i, an.matriz_z[Ind(an, 1, 0)].i);
    EXPECT_TRUE(EsNoNulo(an.matriz_v[1].valor)); // the unfed element needs a voltage too
    // Only the fed current contributes: pot = Re(Z00 * 1).
    EXPECT_EQ(an.pot, an.matriz_z[Ind(an, 0, 0)].r);
    complejo z;
    ASSERT_EQ(ImpedanciaEntrada(an, an.primer_elemento, &z), 1);
    EXPECT_EQ(z.r, an.matriz_z[Ind(an, 0, 0)].r);
    EXPECT_EQ(ImpedanciaEntrada(an, an.ultimo_elemento, &z), 0);
    EXPECT_EQ(an.elemento_actual, an.primer_elemento);
}

TEST_F(Solver, UnSistemaSingularSeDetieneConUnMensaje)
{
    // Two identical dipoles in the same place give two identical rows.
    Lista(an, {Dipolo(0.5, 0.01, 3), Dipolo(0.5, 0.01, 3)});
    EXPECT_EQ(Analiza(), 0);
    ASSERT_EQ(registro.mensajes.size(), 1u);
    EXPECT_EQ(registro.mensajes[0].titulo, "Atención:");
    EXPECT_NE(registro.mensajes[0].texto.find("singular"), std::string::npos);
    for (long i = 0; i < an.maximo_dipolos; ++i)
        EXPECT_TRUE(std::isfinite(an.matriz_i[i].r));
}

TEST_F(Solver, SegmentosDeMediaLongitudDeOndaSeRechazan)
{
    // One mode on a 1 m dipole at 300 MHz: the segment is half a wavelength
    // and sin(k delta) vanishes.
    Lista(an, {Dipolo(1.0, 0.01, 1)});
    EXPECT_EQ(Analiza(), 0);
    ASSERT_EQ(registro.mensajes.size(), 1u);
    EXPECT_EQ(registro.mensajes[0].titulo, "Atención:");
    EXPECT_NE(registro.mensajes[0].texto.find("media longitud de onda"), std::string::npos);
    EXPECT_EQ(registro.mensajes[0].texto.rfind("La longitud de los segmentos del elemento 1 ", 0), 0u);
    // The element named is the one the mode belongs to, past a plano's six
    // modes and a good dipole's five.
    elemento plano_ = Dipolo(0.5, 0.01, 3);
    plano_.tipo = plano;
    plano_.n_dipolos_ancho = 2;
    plano_.n_dipolos_alto = 1;
    plano_.separacion = 0.3;
    plano_.alimentacion = {0, 0};
    Lista(an, {plano_, Dipolo(0.5, 0.01, 5, {1, 0}, {0, 1, 0}), Dipolo(1.0, 0.01, 1, {0, 0}, {0, 2, 0})});
    registro.mensajes.clear();
    EXPECT_EQ(Analiza(), 0);
    ASSERT_EQ(registro.mensajes.size(), 1u);
    EXPECT_EQ(registro.mensajes[0].texto.rfind("La longitud de los segmentos del elemento 3 ", 0), 0u)
        << registro.mensajes[0].texto;
    Lista(an, {Dipolo(1.0, 0.01, 1)});
    // The same in a current-fed antenna.
    registro.mensajes.clear();
    an.ALIMCORR = 1;
    EXPECT_EQ(Analiza(), 0);
    EXPECT_EQ(registro.mensajes.size(), 1u);
}

TEST_F(Solver, SinMemoriaNoQuedanMatricesAMedias)
{
    LimitarMemoria(400000); // the default dipole needs far less
    ASSERT_EQ(InicializarMatrices(an), 1);
    Lista(an, {Dipolo(0.5, 0.01, 201)}); // 201 * 202 * 32 bytes does not fit
    EXPECT_EQ(InicializarMatrices(an), 0);
    ASSERT_EQ(registro.mensajes.size(), 1u);
    EXPECT_EQ(registro.mensajes[0], sin_memoria);
    EXPECT_EQ(an.matriz_z, nullptr);
    EXPECT_EQ(an.matriz_v, nullptr);
    EXPECT_EQ(an.matriz_i, nullptr);
    EXPECT_EQ(an.maximo_dipolos, 0);
    // The pipeline refuses the same way rather than writing past the arrays.
    registro.mensajes.clear();
    EXPECT_EQ(CalcularResultados(an), 0);
    ASSERT_EQ(registro.mensajes.size(), 1u);
    EXPECT_EQ(registro.mensajes[0], sin_memoria);
    LimitarMemoria(0);

    // A mode total beyond the 16-bit count is refused the same way, with a
    // message that names the limit (memory is not what is missing).
    registro.mensajes.clear();
    elemento p = Dipolo(0.5, 0.01, 3, {0, 0});
    p.tipo = plano;
    p.n_dipolos_ancho = 200;
    p.n_dipolos_alto = 60; // 36 000 modes
    Lista(an, {p});
    EXPECT_EQ(InicializarMatrices(an), 0);
    ASSERT_EQ(registro.mensajes.size(), 1u);
    EXPECT_EQ(registro.mensajes[0],
              (MensajeRegistrado{"La antena tiene 36000 modos, y se analizan como mucho 32767. Reduzca el número de modos.",
                                 "Atención:"}));
    EXPECT_EQ(an.matriz_z, nullptr);
}

// Arrays already of the size an analysis needs (the previous point of a
// sweep) are zeroed and used again instead of freed and allocated: the
// same blocks, and at another frequency the currents of a fresh analysis to
// the last bit, for blocks zeroed on one thread and on several.
TEST_F(Solver, LasMatricesDelMismoTamanoSeUsanOtraVez)
{
    FijarHilos(2);
    for (const auto& [filas, modos] : {std::pair{4, 5}, std::pair{8, 9}}) { // 80 modes; 576 (over 8 MB)
        SCOPED_TRACE(filas);
        Lista(an, antenas::Rejilla(filas, filas, modos));
        FijarFrecuencia(an, 0.3L);
        ASSERT_EQ(Analiza(), 1);
        const complejo* z = an.matriz_z;
        const modo* v = an.matriz_v;
        const complejo* i = an.matriz_i;
        FijarFrecuencia(an, 0.28L);
        ASSERT_EQ(Analiza(), 1);
        EXPECT_EQ(an.matriz_z, z);
        EXPECT_EQ(an.matriz_v, v);
        EXPECT_EQ(an.matriz_i, i);
        const std::vector<complejo> otra_vez = Corrientes();
        LiberarMatrices(an);
        ASSERT_EQ(Analiza(), 1);
        EXPECT_TRUE(MismasCorrientes(otra_vez));
        EXPECT_TRUE(registro.mensajes.empty());
    }
}

// The memory an analysis needs beyond the three arrays (the elimination's
// panels, the fill's factors) is counted when they are prepared: with the
// arrays fitting but not the rest, nothing is allocated; with just enough,
// the analysis runs, its fill without the pair table, to the same results;
// with some more, the pair table too.
TEST_F(Solver, LaMemoriaDeTrabajoCuentaAlPreparar)
{
    FijarHilos(2);
    Lista(an, antenas::Rejilla(4, 4, 5)); // 80 modes, many pairs alike
    const std::uint64_t n = 80, matrices = BytesMatrices(n), trabajo = MemoriaDeTrabajo(80);
    // The elimination alone keeps the multipliers of two panels.
    EXPECT_GE(trabajo, 2 * n * PANEL_ELIMINACION * sizeof(complejo));
    ASSERT_EQ(Analiza(), 1);
    EXPECT_GT(ParesDistintos(an), 0);
    const std::vector<complejo> corrientes = Corrientes();

    for (std::uint64_t tope : {matrices, matrices + trabajo / 2, matrices + trabajo - 1}) {
        SCOPED_TRACE(tope);
        LimitarMemoria(tope);
        registro.mensajes.clear();
        EXPECT_EQ(InicializarMatrices(an), 0);
        EXPECT_EQ(registro.mensajes, std::vector<MensajeRegistrado>{sin_memoria});
        SinMatrices();
        // The pipeline refuses the same way.
        registro.mensajes.clear();
        EXPECT_EQ(CalcularResultados(an), 0);
        EXPECT_EQ(registro.mensajes, std::vector<MensajeRegistrado>{sin_memoria});
        SinMatrices();
    }
    for (const auto& [mas, con_tabla] : {std::pair{std::uint64_t{0}, false}, {std::uint64_t{1} << 20, true}}) {
        SCOPED_TRACE(mas);
        LimitarMemoria(matrices + trabajo + mas);
        registro.mensajes.clear();
        ASSERT_EQ(Analiza(), 1);
        EXPECT_TRUE(registro.mensajes.empty());
        EXPECT_EQ(ParesDistintos(an) > 0, con_tabla);
        EXPECT_TRUE(MismasCorrientes(corrientes));
    }
}

// An allocation that fails inside an analysis, on a thread of the team or
// on the calling one, in the fill (begun with the pair table or without
// it), in a panel of the elimination or in its update of the rest of the
// matrix, ends the analysis with the message and the arrays freed; the next
// analysis, on all the threads, gives the results of one that never failed.
TEST_F(Solver, UnaReservaQueFallaEnCualquierHiloTerminaElAnalisis)
{
    FijarHilos(3);
    an.SOLUCION = SolucionSistema::eliminacion; // (the automatic choice refines 330 modes)
    Lista(an, antenas::Irregular(5, 6, 11)); // 330 modes
    ASSERT_EQ(Analiza(), 1);
    const std::vector<complejo> corrientes = Corrientes();
    const long double potencia = an.pot;
    struct Caso {
        int hilo;
        EtapaCalculo etapa;
        bool tabla;
    };
    const Caso casos[] = {
        {2, EtapaCalculo::relleno, true},       {2, EtapaCalculo::relleno, false},
        {0, EtapaCalculo::relleno, true},       {0, EtapaCalculo::relleno, false},
        {1, EtapaCalculo::panel, true},         {0, EtapaCalculo::panel, true},
        {2, EtapaCalculo::actualizacion, true}, {0, EtapaCalculo::actualizacion, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE("thread " + std::to_string(c.hilo) + ", stage " + std::to_string(static_cast<int>(c.etapa)) +
                     (c.tabla ? ", table" : ", no table"));
        UsarTablaPares(c.tabla);
        registro.mensajes.clear();
        ASSERT_EQ(InicializarMatrices(an), 1);
        FallarReserva(c.hilo, c.etapa);
        EXPECT_EQ(CalcularResultados(an), 0);
        EXPECT_FALSE(ReservaFallidaPendiente());
        EXPECT_EQ(registro.mensajes, std::vector<MensajeRegistrado>{sin_memoria});
        SinMatrices();

        FallarReserva(-1, c.etapa);
        registro.mensajes.clear();
        ASSERT_EQ(Analiza(), 1);
        EXPECT_TRUE(registro.mensajes.empty());
        EXPECT_TRUE(MismasCorrientes(corrientes));
        EXPECT_EQ(an.pot, potencia);
    }
}

// Asks to stop at the bar numbered `vez` (from 0) of those whose text
// begins with `texto`, as the user's "Cancelar" does; records every bar.
class PideParar final : public IndicadorProgreso {
public:
    PideParar(std::string texto, int vez) : texto_(std::move(texto)), vez_(vez) { InstalarIndicadorProgreso(this); }
    ~PideParar() override { InstalarIndicadorProgreso(nullptr); }
    void Barra(const char* mensaje, std::int32_t progreso, std::int32_t maximo) override
    {
        llamadas.push_back({mensaje, progreso, maximo, false});
        if (pedida < 0 && std::string(mensaje).rfind(texto_, 0) == 0 && vistas_++ == vez_) {
            PedirCancelacion();
            pedida = static_cast<long>(llamadas.size()) - 1;
        }
    }
    void Quita() override {}
    // The bars after the request.
    std::vector<LlamadaProgreso> Despues() const
    {
        return pedida < 0 ? std::vector<LlamadaProgreso>{}
                          : std::vector<LlamadaProgreso>(llamadas.begin() + pedida + 1, llamadas.end());
    }
    std::vector<LlamadaProgreso> llamadas;
    long pedida = -1;

private:
    std::string texto_;
    int vez_;
    int vistas_ = 0;
};

bool Empieza(const LlamadaProgreso& l, const char* texto) { return l.mensaje.rfind(texto, 0) == 0; }

// A request to stop ends the stage under way at its next row or panel (the
// fill, the elimination, the average gain) or sample (the cut), on one
// thread and on several: no later stage begins, the results stay stale with
// no message, the previous cut stays, and the next request computes the same
// bits as if nothing had happened.
TEST_F(Solver, UnaPeticionDeParadaTerminaLaEtapaEnCurso)
{
    an.SOLUCION = SolucionSistema::eliminacion; // (the automatic choice refines 330 modes)
    Lista(an, antenas::Irregular(5, 6, 11)); // 330 modes on 30 wires
    an.SOLUCION = SolucionSistema::eliminacion; // (the automatic choice refines 330 modes)
    Diagrama(an);
    ASSERT_EQ(an.MODIFICADO, 0);
    const std::vector<complejo> corrientes = Corrientes();
    const long double directividad = an.DIRECTIVIDAD;
    long double media = 0;
    ASSERT_EQ(GananciaMediaAlDia(an, &media), 1);
    const std::vector<std::pair<long double, long double>> corte = PuntosDe(an.listaF);

    enum class Etapa { relleno, eliminacion, corte, media };
    const struct {
        Etapa etapa;
        const char* texto;
        int vez;
    } casos[] = {{Etapa::relleno, "Calculando matriz_z", 0},
                 {Etapa::eliminacion, "Calculando matriz_i", 100},
                 {Etapa::corte, "Calculando diagrama", 10},
                 {Etapa::media, "Calculando ganancia media", 1}};
    for (int hilos : {1, 3})
        for (const auto& c : casos) {
            SCOPED_TRACE(std::string(c.texto) + ", " + std::to_string(hilos) + " threads");
            FijarHilos(hilos);
            const bool solucion = c.etapa == Etapa::relleno || c.etapa == Etapa::eliminacion;
            an.MODIFICADO = 1;
            an.CALCULAR = solucion ? 1 : 0;
            registro.mensajes.clear();
            {
                PideParar parar(c.texto, c.vez);
                long double g = 0;
                if (c.etapa == Etapa::media)
                    EXPECT_EQ(GananciaMediaAlDia(an, &g), 0);
                else
                    Diagrama(an);
                ASSERT_GE(parar.pedida, 0);
                const std::vector<LlamadaProgreso> despues = parar.Despues();
                for (const LlamadaProgreso& l : despues) {
                    // Only what the threads finished meanwhile of the same stage.
                    EXPECT_TRUE(Empieza(l, c.texto)) << l.mensaje;
                    EXPECT_LT(l.progreso, l.maximo) << l.mensaje;
                }
                // The elimination and the cut stop at the very step.
                if (c.etapa == Etapa::eliminacion || c.etapa == Etapa::corte) {
                    EXPECT_TRUE(despues.empty());
                }
            }
            EXPECT_TRUE(registro.mensajes.empty());
            EXPECT_EQ(an.MODIFICADO, 1);
            EXPECT_EQ(an.CALCULAR, solucion ? 1 : 0);
            EXPECT_EQ(SolucionActual(an).vigente, !solucion);
            EXPECT_EQ(PuntosDe(an.listaF), corte);
            long double g = 0;

            OlvidarCancelacion();
            Diagrama(an);
            ASSERT_EQ(an.MODIFICADO, 0);
            EXPECT_TRUE(MismasCorrientes(corrientes));
            EXPECT_EQ(an.DIRECTIVIDAD, directividad);
            EXPECT_EQ(PuntosDe(an.listaF), corte);
            ASSERT_EQ(GananciaMediaAlDia(an, &g), 1);
            EXPECT_EQ(g, media);
        }
}

// A request to stop during the refined solve ends it at the panel of the
// double factors under way, on one thread and on several: no solution and
// no message (no elimination after it either), and the next analysis, with
// the same OpenBLAS, gives the same bits as one never stopped.
TEST_F(Solver, UnaPeticionDeParadaTerminaLaSolucionRefinada)
{
    an.SOLUCION = SolucionSistema::refinada;
    Lista(an, antenas::Irregular(5, 6, 11)); // 330 modes: six panels of the factors
    ASSERT_EQ(Analiza(), 1);
    const std::vector<complejo> corrientes = Corrientes();
    const long double potencia = an.pot;
    for (int hilos : {1, 3})
        for (int vez : {0, 3, 5}) {
            SCOPED_TRACE(std::to_string(hilos) + " threads, panel " + std::to_string(vez));
            FijarHilos(hilos);
            registro.mensajes.clear();
            ASSERT_EQ(InicializarMatrices(an), 1);
            {
                PideParar parar("Calculando matriz_i", vez);
                EXPECT_EQ(CalcularResultados(an), 0);
                ASSERT_GE(parar.pedida, 0);
                EXPECT_TRUE(parar.Despues().empty());
            }
            EXPECT_TRUE(registro.mensajes.empty());
            EXPECT_FALSE(SolucionActual(an).vigente);

            OlvidarCancelacion();
            ASSERT_EQ(Analiza(), 1);
            EXPECT_TRUE(registro.mensajes.empty());
            EXPECT_TRUE(MismasCorrientes(corrientes));
            EXPECT_EQ(an.pot, potencia);
        }
}

// A large block has its pages brought in on all threads when it is
// prepared: it must come out zero, and nothing may be written past its end
// (which the sanitizer build catches), with one thread and with several.
TEST_F(Solver, UnBloqueGrandeSePreparaEnteroYACero)
{
    Lista(an, {Dipolo(0.5, 0.01, 600)});
    const std::size_t bytes = sizeof(complejo) * (600u * 601u + 1u);
    ASSERT_GE(bytes, std::size_t{8} << 20);
    for (int hilos : {1, 7}) {
        FijarHilos(hilos);
        ASSERT_EQ(InicializarMatrices(an), 1);
        const unsigned char* b = reinterpret_cast<const unsigned char*>(an.matriz_z);
        EXPECT_EQ(std::count(b, b + bytes, 0), static_cast<std::ptrdiff_t>(bytes)) << hilos << " threads";
    }
    FijarHilos(0);
}

// Large pages asked for a block change nothing of it: the bytes written
// before the request and after it read back, whatever the block's size and
// where it starts (not on a large page's boundary, and shorter than one).
TEST_F(Solver, PaginasGrandesDejanElBloqueComoEra)
{
    for (std::size_t bytes : {std::size_t{1} << 20, (std::size_t{9} << 20) + 12345, std::size_t{24} << 20}) {
        for (std::size_t desplazamiento : {std::size_t{0}, std::size_t{16}, std::size_t{4096 + 48}}) {
            std::vector<unsigned char> datos(bytes + desplazamiento);
            unsigned char* b = datos.data() + desplazamiento;
            for (std::size_t k = 0; k < bytes; k += 4093)
                b[k] = static_cast<unsigned char>(k % 251 + 1);
            PaginasGrandes(b, bytes);
            for (std::size_t k = 2000; k < bytes; k += 4093)
                b[k] = static_cast<unsigned char>(k % 241 + 3);
            std::size_t distintos = 0;
            for (std::size_t k = 0; k < bytes; ++k) {
                unsigned char esperado = 0;
                if (k % 4093 == 0)
                    esperado = static_cast<unsigned char>(k % 251 + 1);
                else if (k >= 2000 && (k - 2000) % 4093 == 0)
                    esperado = static_cast<unsigned char>(k % 241 + 3);
                distintos += b[k] != esperado;
            }
            EXPECT_EQ(distintos, 0u) << bytes << " bytes from " << desplazamiento;
        }
    }
}

TEST_F(Solver, UnaAntenaSinModosNoPreparaNadaNiAvisa)
{
    elemento p = ElementoPredeterminado();
    p.tipo = plano;
    p.n_dipolos_alto = 0;
    Lista(an, {p});
    EXPECT_EQ(InicializarMatrices(an), 0);
    EXPECT_TRUE(registro.mensajes.empty());
}

// The solution is current only for the antenna it was computed for: every
// change of an element's data, of the order of the list, of its length, of
// the frequency or of the feeding makes it stale, and undoing the change
// makes it current again.  Whatever maximo_dipolos says meanwhile, the count
// is that of the arrays.
TEST_F(Solver, LaSolucionSoloEsVigenteParaLaAntenaResuelta)
{
    EXPECT_EQ(SolucionActual(an).modos, 0); // prepared at start-up, never solved
    EXPECT_FALSE(SolucionActual(an).vigente);

    Lista(an, {Dipolo(0.5, 0.01, 5), Dipolo(0.52, 0.01, 3, {0, 0}, {0.2, 0, 0})});
    ASSERT_EQ(Analiza(), 1);
    const EstadoSolucion resuelta = SolucionActual(an);
    EXPECT_EQ(resuelta.modos, 8);
    EXPECT_TRUE(resuelta.vigente);
    EXPECT_TRUE(resuelta.Cubre(0, 8));
    EXPECT_TRUE(resuelta.Cubre(7));
    EXPECT_FALSE(resuelta.Cubre(8));
    EXPECT_FALSE(resuelta.Cubre(5, 4));
    EXPECT_FALSE(resuelta.Cubre(-1));

    elemento& a = *an.primer_elemento;
    elemento& b = *an.ultimo_elemento;
    struct Cambio {
        const char* que;
        std::function<void()> hacer, deshacer;
    };
    // The data of the two elements exchanged, the links kept.
    const auto intercambia = [&] {
        std::swap(a, b);
        std::swap(a.siguiente_elemento, b.siguiente_elemento);
        std::swap(a.elemento_anterior, b.elemento_anterior);
    };
    const Cambio cambios[] = {
        {"longitud", [&] { b.longitud = 0.53; }, [&] { b.longitud = 0.52; }},
        {"radio", [&] { a.radio = 0.011; }, [&] { a.radio = 0.01; }},
        {"separacion", [&] { b.separacion = 0.2; }, [&] { b.separacion = 0.1; }},
        {"posicion", [&] { b.posicion.z = 1e-9; }, [&] { b.posicion.z = 0; }},
        {"angulo", [&] { a.angulo_eje_x = 0.1; }, [&] { a.angulo_eje_x = 0; }},
        {"caras", [&] { a.angulo_entre_caras = 1; }, [&] { a.angulo_entre_caras = PI / 2; }},
        {"modos", [&] { b.modos_dipolo = 5; }, [&] { b.modos_dipolo = 3; }},
        {"ancho", [&] { a.n_dipolos_ancho = 2; }, [&] { a.n_dipolos_ancho = 1; }},
        {"alto", [&] { a.n_dipolos_alto = 2; }, [&] { a.n_dipolos_alto = 1; }},
        {"tipo", [&] { b.tipo = dipolo_doblado; }, [&] { b.tipo = dipolo; }},
        {"alimentacion", [&] { b.alimentacion = {0, 1e-12}; }, [&] { b.alimentacion = {0, 0}; }},
        {"frecuencia", [&] { an.Frec = 0.31; }, [&] { an.Frec = 0.3; }},
        {"corrientes", [&] { an.ALIMCORR = 1; }, [&] { an.ALIMCORR = 0; }},
        {"orden", intercambia, intercambia},
        {"otro elemento", [&] { AnadirElemento(an, NuevoElemento(Dipolo(0.5, 0.01, 1, {0, 0}, {1, 0, 0}))); },
         [&] { an.elemento_actual = an.ultimo_elemento; an.numero_actual = an.ultimo_numero; Borrar_elemento(an); }},
    };
    for (const Cambio& c : cambios) {
        c.hacer();
        ContarModos(an); // as the results panel recounts the list
        const EstadoSolucion s = SolucionActual(an);
        EXPECT_FALSE(s.vigente) << c.que;
        EXPECT_FALSE(s.Cubre(0)) << c.que;
        EXPECT_EQ(s.modos, 8) << c.que;
        c.deshacer();
        EXPECT_TRUE(SolucionActual(an).vigente) << c.que;
    }
    // The cursor is no part of the antenna.
    an.elemento_actual = nullptr;
    EXPECT_TRUE(SolucionActual(an).vigente);

    // Prepared again, or an analysis that fails: no solution.
    ASSERT_EQ(InicializarMatrices(an), 1);
    EXPECT_EQ(SolucionActual(an).modos, 0);
    ASSERT_EQ(Analiza(), 1);
    Lista(an, {Dipolo(0.5, 0.01, 3), Dipolo(0.5, 0.01, 3)}); // singular
    EXPECT_EQ(Analiza(), 0);
    EXPECT_EQ(SolucionActual(an).modos, 0);
    EXPECT_FALSE(SolucionActual(an).vigente);
    LiberarMatrices(an);
    EXPECT_EQ(SolucionActual(an).modos, 0);
}

TEST_F(Solver, CalcularResultadosPreparaDeNuevoLasMatricesSiLaListaCambio)
{
    ASSERT_TRUE(InicializarMatrices(an)); // 5 modes
    Lista(an, {Dipolo(0.5, 0.01, 9)});      // now 9: the arrays are too small
    ASSERT_EQ(CalcularResultados(an), 1);
    EXPECT_EQ(an.maximo_dipolos, 9);
    EXPECT_EQ(an.modos_preparados, 9);
}

} // namespace
