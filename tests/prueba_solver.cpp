// The method-of-moments solver checked against closed forms, symmetry and
// reciprocity, and its failure paths.
#include "model/declara.h"
#include "model/funcione.h"
#include "solver/adaptar.h"
#include "solver/paralelo.h"
#include "solver/vastreno.h"
#include "tests/estado.h"
#include "tests/listas.h"
#include "tests/registro.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <random>
#include <vector>

namespace {

class Solver : public ::testing::Test {
protected:
    void SetUp() override
    {
        EstadoInicial();
        InicializarVariables();
    }
    void TearDown() override
    {
        LimitarMemoria(0);
        EstadoInicial();
    }

    static elemento Dipolo(long double longitud, long double radio, int modos, complejo alimentacion = {1, 0},
                           punto posicion = {0, 0, 0})
    {
        elemento e = ElementoPredeterminado();
        e.longitud = longitud;
        e.radio = radio;
        e.modos_dipolo = modos;
        e.alimentacion = alimentacion;
        e.posicion = posicion;
        return e;
    }

    // Prepares and runs one analysis of the current list.
    static int Analiza()
    {
        if (!InicializarMatrices())
            return 0;
        return CalcularResultados();
    }

    static long double Db(long double g) { return 10 * std::log10(g); }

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
    maximo_dipolos = 4;
    EXPECT_EQ(Ind(0, 4), 4);  // right-hand side of row 0
    EXPECT_EQ(Ind(2, 1), 11); // 2 * 5 + 1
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
    ASSERT_TRUE(InicializarMatrices());
    rellenar_v();
    ASSERT_EQ(maximo_dipolos, 5);
    const long double delta = 0.5L / 6;
    const int altura[5] = {2, 1, 0, -1, -2};
    for (int m = 0; m < 5; ++m) {
        SCOPED_TRACE(m);
        EXPECT_NEAR(static_cast<double>(matriz_v[m].posicion.z), static_cast<double>(altura[m] * delta), 1e-18);
        EXPECT_NEAR(static_cast<double>(matriz_v[m].delta), static_cast<double>(delta), 1e-18);
        EXPECT_EQ(matriz_v[m].radio, static_cast<long double>(0.01));
        EXPECT_EQ(matriz_v[m].tipo, no_doblado);
        EXPECT_EQ(EsNoNulo(matriz_v[m].valor), m == 2);
    }
    EXPECT_EQ(matriz_v[2].posicion.z, 0);
    EXPECT_EQ(matriz_v[2].valor.r, 1);
    EXPECT_NEAR(static_cast<double>(k), 2 * M_PI, 1e-15);
    EXPECT_NEAR(static_cast<double>(rmax), static_cast<double>(2 * delta), 1e-18);
    EXPECT_EQ(elemento_actual, primer_elemento);
    EXPECT_EQ(numero_actual, 1);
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
    Lista({uno, par, plegado, r1, r2});
    ASSERT_TRUE(InicializarMatrices());
    rellenar_v();
    ASSERT_EQ(maximo_dipolos, 1 + 4 + 3 + 1 + 2);
    // One mode: half-length L/2 centred on the element, fed.
    EXPECT_EQ(matriz_v[0].delta, static_cast<long double>(0.4) / 2);
    EXPECT_NEAR(static_cast<double>(matriz_v[0].posicion.z), 0.3, 1e-18);
    EXPECT_EQ(matriz_v[0].valor.r, 1);
    // Even count: mode M/2 lies half a segment below the centre.
    const long double t = 0.6L / 5;
    EXPECT_NEAR(static_cast<double>(matriz_v[1 + 2].posicion.z), static_cast<double>(-t / 2), 1e-18);
    // Folded dipole: equivalent radius and half the feed on the centre mode.
    EXPECT_EQ(matriz_v[5].radio, std::sqrt(static_cast<long double>(0.01) * static_cast<long double>(0.1)));
    EXPECT_EQ(matriz_v[5 + 1].valor.r, 1);
    EXPECT_EQ(matriz_v[5 + 1].valor.i, -2);
    EXPECT_EQ(matriz_v[5].tipo, doblado);
    // Reflectors are never fed; one dipole stands at the corner, two face
    // each other across it when the faces are 180 degrees apart.
    EXPECT_FALSE(EsNoNulo(matriz_v[8].valor));
    EXPECT_EQ(matriz_v[8].posicion.x, 5);
    EXPECT_EQ(matriz_v[8].posicion.y, 5);
    EXPECT_NEAR(static_cast<double>(matriz_v[9].posicion.x), 10.25, 1e-15);
    EXPECT_NEAR(static_cast<double>(matriz_v[10].posicion.x), 9.75, 1e-15);
    EXPECT_NEAR(static_cast<double>(matriz_v[10].posicion.y), 0, 1e-15);
    EXPECT_EQ(NumeroModos(), 11);
}

TEST_F(Solver, PlanoPorFilasYUnModoEnElOrigenDejaRmaxEnCero)
{
    elemento p = Dipolo(0.5, 0.01, 1, {0, 0}, {0, 0, 0});
    p.tipo = plano;
    p.n_dipolos_ancho = 2;
    p.n_dipolos_alto = 2;
    p.separacion = 0.3;
    p.angulo_entre_caras = 0.7; // row spacing in metres
    Lista({p});
    ASSERT_TRUE(InicializarMatrices());
    rellenar_v();
    ASSERT_EQ(maximo_dipolos, 4);
    EXPECT_NEAR(static_cast<double>(matriz_v[1].posicion.x), 0.3, 1e-18);
    EXPECT_NEAR(static_cast<double>(matriz_v[2].posicion.z), 0.7, 1e-18);
    EXPECT_NEAR(static_cast<double>(matriz_v[3].posicion.x), 0.3, 1e-18);

    Lista({Dipolo(0.5, 0.01, 1)});
    ASSERT_TRUE(InicializarMatrices());
    rellenar_v();
    EXPECT_EQ(rmax, 0);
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
        Lista(c.elementos);
        ASSERT_TRUE(InicializarMatrices());
        rellenar_v();
        EXPECT_NEAR(static_cast<double>(RadioAntena()), static_cast<double>(c.radio), 1e-15);
    }
    // Without prepared arrays there are no modes.
    LiberarMatrices();
    EXPECT_EQ(RadioAntena(), 0);
}

// Induced-EMF closed form of a thin half-wave dipole with a sinusoidal
// current: Z = 73.13 + j 42.55 ohms.  One piecewise-sinusoidal mode of
// half-length lambda/4 is exactly that current.
TEST_F(Solver, UnModoDeMediaOndaDaLaFormulaDeLaFemInducida)
{
    Lista({Dipolo(0.5, 0.001, 1)});
    ASSERT_EQ(Analiza(), 1);
    complejo z;
    ASSERT_EQ(ImpedanciaEntrada(primer_elemento, &z), 1);
    EXPECT_NEAR(static_cast<double>(z.r), 73.13, 1.0);
    EXPECT_NEAR(static_cast<double>(z.i), 42.55, 1.5);
    // Gain at broadside: 120 / R, the half-wave dipole's 1.64 (2.15 dBi).
    EXPECT_NEAR(static_cast<double>(ganancia(PI / 2, 0)), static_cast<double>(120 / z.r), 1e-12);
    EXPECT_NEAR(static_cast<double>(Db(ganancia(PI / 2, 0))), 2.15, 0.05);
    // pot = Re(V I*) with V = 1: Re(I), and Z = 1 / I.
    EXPECT_NEAR(static_cast<double>(pot), static_cast<double>(matriz_i[0].r), 1e-18);
}

TEST_F(Solver, LaReactanciaPropiaCreceAlAdelgazarElHilo)
{
    k = 2 * PI;
    modo m{};
    m.delta = 0.25;
    m.radio = 0.01;
    const complejo grueso = impedanciamutua(m, m);
    m.radio = 0.001;
    const complejo fino = impedanciamutua(m, m);
    EXPECT_GT(grueso.r, 0);
    EXPECT_GT(grueso.i, 0);
    EXPECT_GT(fino.i, grueso.i);
}

TEST_F(Solver, ReciprocidadDeLaImpedanciaMutua)
{
    k = 2 * PI;
    modo a{}, b{};
    a.radio = b.radio = 0.001;
    a.delta = b.delta = 0.1;
    a.posicion = {0, 0, 0.05};
    b.posicion = {0.3, 0.4, -0.2};
    // Equal half-lengths and radii: the same inputs, the same value.
    const complejo ab = impedanciamutua(a, b), ba = impedanciamutua(b, a);
    EXPECT_EQ(ab.r, ba.r);
    EXPECT_EQ(ab.i, ba.i);
    // The sign of z1 - z2 does not matter.
    modo c = b;
    c.posicion.z = a.posicion.z + (a.posicion.z - b.posicion.z);
    const complejo ac = impedanciamutua(a, c);
    EXPECT_EQ(ac.r, ab.r);
    EXPECT_EQ(ac.i, ab.i);
    // Different half-lengths: reciprocity holds up to the quadrature error.
    b.delta = 0.17;
    const complejo ab2 = impedanciamutua(a, b), ba2 = impedanciamutua(b, a);
    EXPECT_NE(ab2.r, ba2.r);
    EXPECT_NEAR(static_cast<double>(ab2.r), static_cast<double>(ba2.r), 0.01 * std::fabs(static_cast<double>(ab2.r)));
    EXPECT_NEAR(static_cast<double>(ab2.i), static_cast<double>(ba2.i), 0.01 * std::fabs(static_cast<double>(ab2.i)));
    // Different radii: only the receiving radius enters, so the orders differ.
    b.delta = 0.1;
    b.radio = 0.01;
    const complejo ab3 = impedanciamutua(a, b), ba3 = impedanciamutua(b, a);
    EXPECT_NE(ab3.r, ba3.r);
}

TEST_F(Solver, LaMatrizEsSimetricaYLasCorrientesSimetricasSonIguales)
{
    // A fed dipole between two parasitic ones placed symmetrically.
    Lista({Dipolo(0.48, 0.002, 7, {0, 0}, {-0.2, 0, 0}), Dipolo(0.5, 0.002, 7),
           Dipolo(0.48, 0.002, 7, {0, 0}, {0.2, 0, 0})});
    ASSERT_TRUE(InicializarMatrices());
    rellenar_v();
    calcular_z();
    const long n = maximo_dipolos;
    for (long i = 0; i < n; ++i)
        for (long j = 0; j < n; ++j)
            ASSERT_EQ(matriz_z[Ind(i, j)].r, matriz_z[Ind(j, i)].r);
    // Mode 0 (top of the first dipole) and mode 14 (top of the last) see
    // the same neighbourhood mirrored.
    const complejo a = matriz_z[Ind(0, 3)], b = matriz_z[Ind(14, 17)];
    EXPECT_NEAR(static_cast<double>(a.r), static_cast<double>(b.r), 1e-12);
    ASSERT_EQ(calcular_i(), 1);
    for (long m = 0; m < 7; ++m) {
        SCOPED_TRACE(m);
        // Mirror in x: the two parasitic dipoles carry the same currents, up
        // to the quadrature's departure from reciprocity (the couplings to
        // the centre dipole are evaluated with the roles of source and
        // receiver exchanged, and its segments are longer).
        const double escala = std::hypot(static_cast<double>(matriz_i[m].r), static_cast<double>(matriz_i[m].i));
        EXPECT_NEAR(static_cast<double>(matriz_i[m].r), static_cast<double>(matriz_i[14 + m].r), 1e-6 * escala);
        EXPECT_NEAR(static_cast<double>(matriz_i[m].i), static_cast<double>(matriz_i[14 + m].i), 1e-6 * escala);
        // Mirror in z: mode m and mode 6 - m of each dipole are equal.
        EXPECT_NEAR(static_cast<double>(matriz_i[7 + m].r), static_cast<double>(matriz_i[7 + 6 - m].r), 1e-14);
    }
    // Unfed modes get currents through coupling.
    EXPECT_TRUE(EsNoNulo(matriz_i[0]));
}

TEST_F(Solver, DipoloPredeterminadoCorrientesSimetricasYProgreso)
{
    ASSERT_EQ(Analiza(), 1);
    ASSERT_EQ(maximo_dipolos, 5);
    EXPECT_NEAR(static_cast<double>(matriz_i[1].r), static_cast<double>(matriz_i[3].r), 1e-15);
    EXPECT_NEAR(static_cast<double>(matriz_i[1].i), static_cast<double>(matriz_i[3].i), 1e-15);
    EXPECT_NEAR(static_cast<double>(matriz_i[0].r), static_cast<double>(matriz_i[4].r), 1e-15);
    // The feed mode carries the largest current.
    EXPECT_GT(matriz_i[2].r, matriz_i[1].r);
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
    EXPECT_EQ(elemento_actual, primer_elemento);
    EXPECT_EQ(numero_actual, 1);
}

TEST_F(Solver, UnSoloModoLlamaUnaVezAlProgresoEnCadaFase)
{
    Lista({Dipolo(0.5, 0.01, 1)});
    ASSERT_EQ(Analiza(), 1);
    ASSERT_EQ(progreso.llamadas.size(), 2u);
    EXPECT_EQ(progreso.llamadas[0].progreso, 0);
    EXPECT_EQ(progreso.llamadas[0].maximo, 0);
    EXPECT_EQ(progreso.llamadas[1].progreso, 0);
    EXPECT_EQ(progreso.llamadas[1].maximo, 0);
    // The elimination of one equation: I = V / Z.
    ASSERT_TRUE(InicializarMatrices());
    rellenar_v();
    calcular_z();
    const complejo z00 = matriz_z[0];
    ASSERT_EQ(calcular_i(), 1);
    const complejo esperado = divcom({1, 0}, z00);
    EXPECT_EQ(matriz_i[0].r, esperado.r);
    EXPECT_EQ(matriz_i[0].i, esperado.i);
}

TEST_F(Solver, ConvergenciaDelDipoloFinoDeMediaOnda)
{
    // A thin half-wave dipole (radius 0.001 wavelength) with a fine mode
    // count comes within a few ohms of the published thin-wire values for
    // this radius, about 85 + j 45 ohms (above the 73 + j 42.5 of the
    // sinusoidal-current formula).
    Lista({Dipolo(0.5, 0.001, 21)});
    ASSERT_EQ(Analiza(), 1);
    complejo z;
    ASSERT_EQ(ImpedanciaEntrada(primer_elemento, &z), 1);
    EXPECT_NEAR(static_cast<double>(z.r), 85, 3);
    EXPECT_NEAR(static_cast<double>(z.i), 45, 3);
}

TEST_F(Solver, GananciaNulaEnElEjeEIndependienteDePhi)
{
    Lista({Dipolo(0.5, 0.001, 5), Dipolo(0.3, 0.001, 3, {0, 0}, {0, 0, 0.6})});
    ASSERT_EQ(Analiza(), 1);
    EXPECT_EQ(ganancia(0, 0.3), 0);
    EXPECT_NEAR(static_cast<double>(ganancia(PI, 0.3)), 0, 1e-20);
    const long double g = ganancia(1.1, 0);
    for (long double phi : {0.5L, 1.7L, -2.9L})
        EXPECT_NEAR(static_cast<double>(ganancia(1.1, phi)), static_cast<double>(g), 1e-12);
}

TEST_F(Solver, DipoloCortoDaUnoComaSieteSeisDbi)
{
    // A short dipole (0.05 wavelength) has the directivity 1.5 of a short
    // current element.
    Lista({Dipolo(0.05, 0.0001, 1)});
    ASSERT_EQ(Analiza(), 1);
    EXPECT_NEAR(static_cast<double>(Db(ganancia(PI / 2, 0.4))), 1.761, 0.01);
}

TEST_F(Solver, PotenciaEImpedanciaDeDosElementosAlimentados)
{
    Lista({Dipolo(0.5, 0.001, 3, {1, 0}), Dipolo(0.5, 0.001, 3, {0, 1}, {0.25, 0, 0})});
    ASSERT_EQ(Analiza(), 1);
    // pot sums Re(V I*) over both feed modes (modes 1 and 4).
    const long double esperado = matriz_i[1].r + (matriz_i[4].i); // Re(j * conj(I)) = Im(I)
    EXPECT_NEAR(static_cast<double>(pot), static_cast<double>(esperado), 1e-18);
    complejo z;
    ASSERT_EQ(ImpedanciaEntrada(ultimo_elemento, &z), 1);
    const complejo directo = divcom({0, 1}, matriz_i[4]);
    EXPECT_EQ(z.r, directo.r);
    EXPECT_EQ(z.i, directo.i);
}

TEST_F(Solver, DobladoDeMediaOndaCuadruplicaLaImpedancia)
{
    elemento d = Dipolo(0.5, 0.001, 5);
    d.tipo = dipolo_doblado;
    d.separacion = 0.02;
    Lista({d});
    ASSERT_EQ(Analiza(), 1);
    complejo z;
    ASSERT_EQ(ImpedanciaEntrada(primer_elemento, &z), 1);
    // theta = pi/2: the transmission-line current vanishes, Z = 4 Vc / Ic.
    const complejo cuatro = divcom({4 * matriz_v[2].valor.r, 4 * matriz_v[2].valor.i}, matriz_i[2]);
    EXPECT_NEAR(static_cast<double>(z.r), static_cast<double>(cuatro.r), 1e-9);
    EXPECT_NEAR(static_cast<double>(z.i), static_cast<double>(cuatro.i), 1e-9);
    // Four times a plain dipole of the equivalent radius sqrt(a s), the
    // classical step-up of a folded half-wave dipole.
    const complejo plegado = z;
    Lista({Dipolo(0.5, std::sqrt(static_cast<long double>(0.001) * static_cast<long double>(0.02)), 5)});
    ASSERT_EQ(Analiza(), 1);
    ASSERT_EQ(ImpedanciaEntrada(primer_elemento, &z), 1);
    EXPECT_NEAR(static_cast<double>(plegado.r), 4 * static_cast<double>(z.r), 1e-9);
    EXPECT_NEAR(static_cast<double>(plegado.i), 4 * static_cast<double>(z.i), 1e-9);
    // Unfed elements, planes and reflectors have no input impedance.
    elemento p = Dipolo(0.5, 0.001, 1, {1, 0}, {3, 0, 0});
    p.tipo = plano;
    Lista({Dipolo(0.5, 0.001, 3), p, Dipolo(0.5, 0.001, 3, {0, 0}, {1, 0, 0})});
    ASSERT_EQ(Analiza(), 1);
    EXPECT_EQ(ImpedanciaEntrada(primer_elemento->siguiente_elemento, &z), 0);
    EXPECT_EQ(ImpedanciaEntrada(ultimo_elemento, &z), 0);
}

TEST_F(Solver, AlimentacionPorCorrientes)
{
    Lista({Dipolo(0.5, 0.001, 1, {1, 0}), Dipolo(0.5, 0.001, 1, {0, 0}, {0.3, 0, 0})});
    ALIMCORR = 1;
    ASSERT_EQ(Analiza(), 1);
    EXPECT_EQ(ALIMCORR, 1);
    // The impedances survive (no elimination) and V = Z I.
    EXPECT_EQ(matriz_v[0].valor.r, matriz_z[Ind(0, 0)].r);
    EXPECT_EQ(matriz_v[1].valor.i, matriz_z[Ind(1, 0)].i);
    EXPECT_TRUE(EsNoNulo(matriz_v[1].valor)); // the unfed element needs a voltage too
    // Only the fed current contributes: pot = Re(Z00 * 1).
    EXPECT_EQ(pot, matriz_z[Ind(0, 0)].r);
    complejo z;
    ASSERT_EQ(ImpedanciaEntrada(primer_elemento, &z), 1);
    EXPECT_EQ(z.r, matriz_z[Ind(0, 0)].r);
    EXPECT_EQ(ImpedanciaEntrada(ultimo_elemento, &z), 0);
    EXPECT_EQ(elemento_actual, primer_elemento);
}

TEST_F(Solver, UnSistemaSingularSeDetieneConUnMensaje)
{
    // Two identical dipoles in the same place give two identical rows.
    Lista({Dipolo(0.5, 0.01, 3), Dipolo(0.5, 0.01, 3)});
    EXPECT_EQ(Analiza(), 0);
    ASSERT_EQ(registro.mensajes.size(), 1u);
    EXPECT_EQ(registro.mensajes[0].titulo, "Atención:");
    EXPECT_NE(registro.mensajes[0].texto.find("singular"), std::string::npos);
    for (long i = 0; i < maximo_dipolos; ++i)
        EXPECT_TRUE(std::isfinite(matriz_i[i].r));
}

TEST_F(Solver, SegmentosDeMediaLongitudDeOndaSeRechazan)
{
    // One mode on a 1 m dipole at 300 MHz: the segment is half a wavelength
    // and sin(k delta) vanishes.
    Lista({Dipolo(1.0, 0.01, 1)});
    EXPECT_EQ(Analiza(), 0);
    ASSERT_EQ(registro.mensajes.size(), 1u);
    EXPECT_EQ(registro.mensajes[0].titulo, "Atención:");
    EXPECT_NE(registro.mensajes[0].texto.find("media longitud de onda"), std::string::npos);
    // The same in a current-fed antenna.
    registro.mensajes.clear();
    ALIMCORR = 1;
    EXPECT_EQ(Analiza(), 0);
    EXPECT_EQ(registro.mensajes.size(), 1u);
}

TEST_F(Solver, SinMemoriaNoQuedanMatricesAMedias)
{
    const MensajeRegistrado sin_memoria{"No hay memoria suficiente. Reduzca el número de modos.", "Atención:"};
    LimitarMemoria(100000); // the default dipole needs far less
    ASSERT_EQ(InicializarMatrices(), 1);
    Lista({Dipolo(0.5, 0.01, 101)}); // 101 * 102 * 32 bytes does not fit
    EXPECT_EQ(InicializarMatrices(), 0);
    ASSERT_EQ(registro.mensajes.size(), 1u);
    EXPECT_EQ(registro.mensajes[0], sin_memoria);
    EXPECT_EQ(matriz_z, nullptr);
    EXPECT_EQ(matriz_v, nullptr);
    EXPECT_EQ(matriz_i, nullptr);
    EXPECT_EQ(maximo_dipolos, 0);
    // The pipeline refuses the same way rather than writing past the arrays.
    registro.mensajes.clear();
    EXPECT_EQ(CalcularResultados(), 0);
    ASSERT_EQ(registro.mensajes.size(), 1u);
    EXPECT_EQ(registro.mensajes[0], sin_memoria);
    LimitarMemoria(0);

    // A mode total beyond the 16-bit count is refused the same way.
    registro.mensajes.clear();
    elemento p = Dipolo(0.5, 0.01, 3, {0, 0});
    p.tipo = plano;
    p.n_dipolos_ancho = 200;
    p.n_dipolos_alto = 60; // 36 000 modes
    Lista({p});
    EXPECT_EQ(InicializarMatrices(), 0);
    ASSERT_EQ(registro.mensajes.size(), 1u);
    EXPECT_EQ(registro.mensajes[0], sin_memoria);
    EXPECT_EQ(matriz_z, nullptr);
}

// A large block has its pages brought in on all threads when it is
// prepared: it must come out zero, and nothing may be written past its end
// (which the sanitizer build catches), with one thread and with several.
TEST_F(Solver, UnBloqueGrandeSePreparaEnteroYACero)
{
    Lista({Dipolo(0.5, 0.01, 600)});
    const std::size_t bytes = sizeof(complejo) * (600u * 601u + 1u);
    ASSERT_GE(bytes, std::size_t{8} << 20);
    for (int hilos : {1, 7}) {
        FijarHilos(hilos);
        ASSERT_EQ(InicializarMatrices(), 1);
        const unsigned char* b = reinterpret_cast<const unsigned char*>(matriz_z);
        EXPECT_EQ(std::count(b, b + bytes, 0), static_cast<std::ptrdiff_t>(bytes)) << hilos << " threads";
    }
    FijarHilos(0);
}

TEST_F(Solver, UnaAntenaSinModosNoPreparaNadaNiAvisa)
{
    elemento p = ElementoPredeterminado();
    p.tipo = plano;
    p.n_dipolos_alto = 0;
    Lista({p});
    EXPECT_EQ(InicializarMatrices(), 0);
    EXPECT_TRUE(registro.mensajes.empty());
}

TEST_F(Solver, CalcularResultadosPreparaDeNuevoLasMatricesSiLaListaCambio)
{
    ASSERT_TRUE(InicializarMatrices()); // 5 modes
    Lista({Dipolo(0.5, 0.01, 9)});      // now 9: the arrays are too small
    ASSERT_EQ(CalcularResultados(), 1);
    EXPECT_EQ(maximo_dipolos, 9);
    EXPECT_EQ(modos_preparados, 9);
}

} // namespace
