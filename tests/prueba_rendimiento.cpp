// The fast matrix fill and elimination against the plain single-thread
// loops: every bit of the matrix and of the currents must agree, whatever the
// thread count, the pair table and the panel width.  Also the progress calls,
// the singular system, the thread count setting and the helpers the fast
// versions rely on.
#include "bench/antenas.h"
#include "model/declara.h"
#include "model/senocoseno.h"
#include "solver/adaptar.h"
#include "solver/conmutadores.h"
#include "solver/ganancia.h"
#include "solver/imagenes.h"
#include "solver/modelo_calculo.h"
#include "solver/paralelo.h"
#include "solver/referencia.h"
#include "solver/vastreno.h"
#include "tests/bits.h"
#include "tests/estado.h"
#include "tests/registro.h"

#include <gtest/gtest.h>


#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <mutex>
#include <new>
#include <random>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

namespace {

using ::MismosBits;

bool MismosBits(const complejo& a, const complejo& b) { return MismosBits(a.r, b.r) && MismosBits(a.i, b.i); }

// Index of the first entry that differs, -1 when all agree.
long PrimeraDiferencia(const std::vector<complejo>& a, const complejo* b)
{
    for (std::size_t q = 0; q < a.size(); ++q)
        if (!MismosBits(a[q], b[q]))
            return static_cast<long>(q);
    return -1;
}

std::vector<complejo> Matriz(const Calculo& an)
{
    const long n = an.maximo_dipolos;
    return std::vector<complejo>(an.matriz_z, an.matriz_z + n * (n + 1));
}

std::vector<complejo> Corrientes(const Calculo& an)
{
    return std::vector<complejo>(an.matriz_i, an.matriz_i + an.maximo_dipolos);
}

class Rendimiento : public ::testing::Test {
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
        UsarTablaPares(true);
        FijarParesConNumero(0);
        FijarPanelEliminacion(0);
        EstadoInicial(an);
    }
};

struct Caso {
    const char* nombre;
    std::vector<elemento> elementos;
    std::vector<LineaTransmision> lineas = {};
};

// A transmission line from element `de` to `a`.
LineaTransmision Linea(std::int32_t de, std::int32_t a, long double z0, long double longitud, bool cruzada,
                       complejo y_de = {0, 0}, complejo y_a = {0, 0})
{
    return LineaTransmision{de, a, z0, longitud, cruzada, y_de, y_a};
}

// A 4 x 4 grid (80 modes) whose columns have radii of 1, 2, 3 and 2 units of
// 1/1024 m, exact in binary: wires of radii 1 and 3 two columns apart have
// the mean radius of two wires of radius 2 as far apart, and their pairs of
// modes the same inputs.
std::vector<elemento> RejillaDeRadios()
{
    std::vector<elemento> v = antenas::Rejilla(4, 4, 5);
    const long double radios[4] = {1, 2, 3, 2};
    for (std::size_t q = 0; q < v.size(); ++q)
        v[q].radio = radios[q % 4] / 1024;
    return v;
}

std::vector<Caso> Antenas()
{
    return {
        {"Yagi", antenas::YagiPrueba(6, 9)},                     // 72 modes, unequal lengths
        {"irregular", antenas::Irregular(5, 6, 5)},              // 150 modes, no two pairs alike
        {"reflector y plano", antenas::ReflectorConPlano(7)},    // 98 modes, folded dipole fed
        {"radios distintos", RejillaDeRadios()},                 // 80 modes, pairs of unequal radii shared
        {"rejilla", antenas::Rejilla(4, 4, 5)},                  // 80 modes, blocks and images' blocks repeated
        // 190 modes: wires of more modes than the fill takes together, two of
        // one shape side by side, and a shorter one on the axis of the first.
        {"dipolos largos",
         {antenas::Dipolo(0, 0, 0, 3, 0.001, 75, true), antenas::Dipolo(0.3, 0, 0, 3, 0.001, 75, false),
          antenas::Dipolo(0, 0, 2.2, 1, 0.002, 40, false)}},
        // 48 modes: a crossed feeder along a row of three elements without
        // a source, and a straight line from a second source to its end,
        // with conductances and susceptances at the ends.
        {"dipolos con líneas",
         {antenas::Dipolo(0, 0, 0, 0.5, 0.001, 9, true), antenas::Dipolo(0.2, 0, 0, 0.45, 0.001, 9, false),
          antenas::Dipolo(0.4, 0, 0, 0.42, 0.001, 10, false), antenas::Dipolo(0.6, 0, 0, 0.4, 0.001, 11, false),
          antenas::Dipolo(0.3, 0.3, 0, 0.48, 0.001, 9, true)},
         {Linea(1, 2, 75, 0, true), Linea(2, 3, 75, 0, true), Linea(3, 4, 75, 0, true, {0, 0}, {0.002L, -0.001L}),
          Linea(5, 4, 300, 0.37L, false, {0.001L, 0.003L})}},
    };
}

// The fill on the thread count in force, with the pair table off, on, and
// on with each pair looked up again when the matrix is written (as for
// more than 2^24 pairs), each time over a matrix scribbled on: the matrix
// z every time.
void RellenoComoElSimple(Calculo& an, const std::vector<complejo>& z, int hilos)
{
    for (auto [tabla, con_numero] : {std::pair{false, 0L}, {true, 0L}, {true, 1L}}) {
        SCOPED_TRACE(std::to_string(hilos) + " threads, table " + (tabla ? "on" : "off") +
                     (con_numero == 1 ? ", looked up again" : ""));
        UsarTablaPares(tabla);
        FijarParesConNumero(con_numero);
        std::memcpy(static_cast<void*>(an.matriz_z), z.data(), sizeof(complejo) * z.size());
        for (long f = 0; f < an.maximo_dipolos; ++f)
            std::memset(static_cast<void*>(an.matriz_z + f * (an.maximo_dipolos + 1)), 0xA5,
                        sizeof(complejo) * static_cast<std::size_t>(an.maximo_dipolos));
        calcular_z(an);
        EXPECT_EQ(PrimeraDiferencia(z, an.matriz_z), -1);
    }
    FijarParesConNumero(0);
}

// Every thread count, with and without the pair table, and several panel
// and strip widths (a last panel of one column, panels of one pivot, panels
// wider than the rows below, strips that do not divide the panel) give the
// matrix and the currents of the plain loops.
TEST_F(Rendimiento, MatrizYCorrientesIgualesAlBucleSimple)
{
    const int todos = ProcesadoresDisponibles();
    for (const Caso& caso : Antenas()) {
        SCOPED_TRACE(caso.nombre);
        ASSERT_TRUE(antenas::Instalar(an, caso.elementos));
        an.lineas = caso.lineas;
        rellenar_v(an);
        ASSERT_GE(an.maximo_dipolos, 48);
        calcular_z_simple(an);
        // The lines' terms in the matrix and on the right-hand side.
        EXPECT_EQ(an.red_lineas.zn.empty(), caso.lineas.empty());
        const std::vector<complejo> z = Matriz(an);
        ASSERT_EQ(calcular_i_simple(an), 1);
        const std::vector<complejo> reducida = Matriz(an);
        const std::vector<complejo> i = Corrientes(an);

        // (8 threads: the next panel of the elimination taken by the calling
        // thread while the others update the matrix, and then by several of
        // them together, even on a small machine.)
        for (int hilos : {1, 2, 8, todos > 2 ? todos : 3}) {
            FijarHilos(hilos);
            RellenoComoElSimple(an, z, hilos);
            for (auto [panel, tira] : {std::pair{0, 0}, {1, 0}, {5, 0}, {64, 0}, {12, 5}, {32, 1}}) {
                SCOPED_TRACE(std::to_string(hilos) + " threads, panel " + std::to_string(panel) + ", strip " +
                             std::to_string(tira));
                FijarPanelEliminacion(panel, tira);
                std::memcpy(static_cast<void*>(an.matriz_z), z.data(), sizeof(complejo) * z.size());
                ASSERT_EQ(calcular_i(an), 1);
                EXPECT_EQ(PrimeraDiferencia(reducida, an.matriz_z), -1);
                EXPECT_EQ(PrimeraDiferencia(i, an.matriz_i), -1);
            }
        }
    }
}

// The precise model through the same fast paths: the fill on any thread
// count, with the pair table or without it, gives the plain loop's matrix.
TEST_F(Rendimiento, MatrizDelModeloPrecisoIgualAlBucleSimple)
{
    an.MODELO = ModeloCalculo::preciso;
    const int todos = ProcesadoresDisponibles();
    for (const Caso& caso :
         {Caso{"Yagi", antenas::YagiPrueba(6, 9)}, Caso{"radios distintos", RejillaDeRadios()}, Antenas().back()}) {
        SCOPED_TRACE(caso.nombre);
        ASSERT_TRUE(antenas::Instalar(an, caso.elementos));
        an.lineas = caso.lineas;
        rellenar_v(an);
        calcular_z_simple(an);
        const std::vector<complejo> z = Matriz(an);
        for (int hilos : {1, 2, todos > 2 ? todos : 3}) {
            FijarHilos(hilos);
            RellenoComoElSimple(an, z, hilos);
        }
        // And it is another matrix than the classic one.
        an.MODELO = ModeloCalculo::clasico;
        calcular_z(an);
        EXPECT_NE(PrimeraDiferencia(z, an.matriz_z), -1);
        an.MODELO = ModeloCalculo::preciso;
    }
}

// The grounds the image terms are checked over: both orientations, perfect
// and real.
std::vector<Suelo> Suelos()
{
    std::vector<Suelo> v;
    for (TipoSuelo tipo : {TipoSuelo::perfecto, TipoSuelo::real})
        for (DipolosSobreSuelo dipolos : {DipolosSobreSuelo::verticales, DipolosSobreSuelo::horizontales})
            v.push_back(Suelo{.tipo = tipo, .dipolos = dipolos, .permitividad = 13, .conductividad = 0.005L});
    return v;
}

// The elements lifted `altura` metres over the ground s.
std::vector<elemento> SobreElSuelo(std::vector<elemento> v, const Suelo& s, long double altura)
{
    for (elemento& e : v)
        (s.dipolos == DipolosSobreSuelo::verticales ? e.posicion.z : e.posicion.x) += altura;
    return v;
}

std::string NombreSuelo(const Suelo& s)
{
    return std::string(s.tipo == TipoSuelo::real ? "real" : "perfecto") +
           (s.dipolos == DipolosSobreSuelo::verticales ? ", verticales" : ", horizontales");
}

// Over a ground, in both models, the fill on any thread count, with the
// pair table or without it, gives the plain loop's matrix with its image
// terms, to the last bit (the images' blocks and pairs are shared as the
// modes' are); and the image term of a pair is the same whichever mode is
// taken as the source, within the quadrature's error.
TEST_F(Rendimiento, MatrizSobreSueloIgualAlBucleSimple)
{
    const int todos = ProcesadoresDisponibles();
    for (ModeloCalculo modelo : {ModeloCalculo::clasico, ModeloCalculo::preciso}) {
        an.MODELO = modelo;
        std::vector<Caso> casos = Antenas();
        if (modelo == ModeloCalculo::preciso)
            casos = {Caso{"Yagi", antenas::YagiPrueba(6, 9)}, Caso{"radios distintos", RejillaDeRadios()}};
        // The grid alone too: without monopoles among them its vertical
        // dipoles' images' blocks repeat as the horizontal ones' do.
        const std::string sola = "rejilla sin monopolos";
        casos.push_back(Caso{"rejilla sin monopolos", antenas::Rejilla(4, 4, 5)});
        for (const Suelo& suelo : Suelos())
            for (const Caso& caso : casos) {
                SCOPED_TRACE(std::string(caso.nombre) + ", " + NombreSuelo(suelo) +
                             (modelo == ModeloCalculo::preciso ? ", preciso" : ", clasico"));
                an.suelo = Suelo{};
                std::vector<elemento> elementos = SobreElSuelo(caso.elementos, suelo, 3);
                if (suelo.dipolos == DipolosSobreSuelo::verticales && caso.nombre != sola) {
                    // And monopoles standing among them: base modes, their
                    // own images, in the blocks and the table.
                    for (int q = 0; q < 3; ++q) {
                        elemento m = antenas::Dipolo(-1 - 0.3L * q, 0.2L * q, 0, 0.25L, 0.001L, 7 + 2 * q, q == 0);
                        m.tipo = monopolo;
                        elementos.push_back(m);
                    }
                }
                ASSERT_TRUE(antenas::Instalar(an, elementos));
                an.lineas = caso.lineas;
                rellenar_v(an);
                calcular_z_simple(an);
                const std::vector<complejo> libre = Matriz(an);
                an.suelo = suelo;
                calcular_z_simple(an);
                const std::vector<complejo> z = Matriz(an);
                EXPECT_NE(PrimeraDiferencia(libre, z.data()), -1);
                for (int hilos : {1, 2, todos > 2 ? todos : 3}) {
                    FijarHilos(hilos);
                    RellenoComoElSimple(an, z, hilos);
                }
                // Reciprocity of the image terms: (Z_ij - Z0_ij) against the
                // image of j at i.
                const long n = an.maximo_dipolos;
                long double peor = 0;
                for (long i = 0; i < n; i += 7)
                    for (long j = i; j < n; j += 5) {
                        const complejo zi = z[static_cast<std::size_t>(i * (n + 1) + j)];
                        const complejo z0 = libre[static_cast<std::size_t>(i * (n + 1) + j)];
                        const complejo otra =
                            impedanciamutua_simple(an, ModoImagen(an, an.matriz_v[j]), an.matriz_v[i]);
                        const complejo p = PesoImagen(an, an.matriz_v[j], an.matriz_v[i]);
                        const complejo w = {p.r * otra.r - p.i * otra.i, p.r * otra.i + p.i * otra.r};
                        const long double d = std::hypot(zi.r - z0.r - w.r, zi.i - z0.i - w.i);
                        peor = std::max(peor, d / (1 + std::hypot(w.r, w.i)));
                    }
                EXPECT_LT(peor, modelo == ModeloCalculo::preciso ? 1e-9L : 1e-3L);
            }
    }
    an.suelo = Suelo{};
    an.MODELO = ModeloCalculo::clasico;
}

// The fill of a regular grid with less and less memory left over (where
// the keys of its blocks, the values of its distinct blocks and images'
// blocks, their sums and the pair table stop fitting one after another, and
// it goes on by slower ways), in free space and over each ground, in both
// models, on one thread and on three: the plain loop's matrix every time.
TEST_F(Rendimiento, RejillaConPocaMemoriaIgualAlBucleSimple)
{
    std::vector<Suelo> suelos = Suelos();
    suelos.push_back(Suelo{});
    for (ModeloCalculo modelo : {ModeloCalculo::clasico, ModeloCalculo::preciso}) {
        an.MODELO = modelo;
        for (const Suelo& suelo : suelos) {
            SCOPED_TRACE(NombreSuelo(suelo) + (HaySuelo(suelo) ? "" : " (libre)") +
                         (modelo == ModeloCalculo::preciso ? ", preciso" : ", clasico"));
            an.suelo = Suelo{};
            ASSERT_TRUE(antenas::Instalar(an, SobreElSuelo(antenas::Rejilla(4, 4, 5), suelo, 3)));
            rellenar_v(an);
            an.suelo = suelo;
            calcular_z_simple(an);
            const std::vector<complejo> z = Matriz(an);
            const std::uint64_t sobrante = an.memoria_sobrante;
            for (int hilos : {1, 3}) {
                FijarHilos(hilos);
                for (std::uint64_t bytes = std::uint64_t{1} << 24; bytes >= 256; bytes /= 2) {
                    SCOPED_TRACE(std::to_string(hilos) + " threads, " + std::to_string(bytes) + " bytes left");
                    an.memoria_sobrante = bytes;
                    for (long f = 0; f < an.maximo_dipolos; ++f)
                        std::memset(static_cast<void*>(an.matriz_z + f * (an.maximo_dipolos + 1)), 0xA5,
                                    sizeof(complejo) * static_cast<std::size_t>(an.maximo_dipolos));
                    calcular_z(an);
                    EXPECT_EQ(PrimeraDiferencia(z, an.matriz_z), -1);
                }
            }
            an.memoria_sobrante = sobrante;
        }
    }
    an.suelo = Suelo{};
    an.MODELO = ModeloCalculo::clasico;
}

// The gain over a ground, its terms and the images' formed on several
// threads, is the plain sum to the last bit, for one direction and many at
// once; and 0 below the ground.
TEST_F(Rendimiento, GananciaSobreSueloIgualALaSumaSimple)
{
    const int todos = ProcesadoresDisponibles();
    std::mt19937_64 azar(17);
    std::uniform_real_distribution<double> u(-1, 1);
    std::vector<long double> theta = {0, PI, PI / 2, 1e-9L}, phi = {0, 0, 0.7L, -2};
    for (int q = 0; q < 60; ++q) {
        theta.push_back(PI * (u(azar) + 1) / 2);
        phi.push_back(PI * u(azar));
    }
    for (const Suelo& suelo : Suelos()) {
        SCOPED_TRACE(NombreSuelo(suelo));
        an.suelo = Suelo{};
        ASSERT_TRUE(antenas::Instalar(an, SobreElSuelo(antenas::Irregular(6, 5, 9), suelo, 2)));
        rellenar_v(an);
        an.suelo = suelo;
        for (long q = 0; q < an.maximo_dipolos; ++q)
            an.matriz_i[q] = {u(azar) * 1e-3, u(azar) * 1e-3};
        an.pot = 0.37L;
        int bajo = 0, arriba = 0;
        for (int hilos : {1, 2, 8, todos > 2 ? todos : 3}) {
            FijarHilos(hilos);
            std::vector<long double> g(theta.size(), -1);
            ganancias(an, static_cast<long>(theta.size()), theta.data(), phi.data(), g.data());
            for (std::size_t q = 0; q < theta.size(); ++q) {
                const long double simple = ganancia_simple(an, theta[q], phi[q]);
                ASSERT_TRUE(MismosBits(ganancia(an, theta[q], phi[q]), simple)) << q;
                ASSERT_TRUE(MismosBits(g[q], simple)) << q;
                if (BajoElSuelo(suelo, theta[q], phi[q])) {
                    ASSERT_EQ(simple, 0);
                    ++bajo;
                } else if (simple > 0) {
                    ++arriba;
                }
            }
        }
        EXPECT_GT(bajo, 0);
        EXPECT_GT(arriba, 0);
    }
    an.suelo = Suelo{};
}

// An irregular array of 270 modes, unequal and scattered (enough for the
// gain to be spread over the threads), with random currents.
void AntenaDeGananciaEnParalelo(Calculo& an, std::uint64_t semilla)
{
    ASSERT_TRUE(antenas::Instalar(an, antenas::Irregular(6, 5, 9)));
    rellenar_v(an);
    ASSERT_GE(an.maximo_dipolos, 256);
    std::mt19937_64 azar(semilla);
    std::uniform_real_distribution<double> u(-1, 1);
    for (long q = 0; q < an.maximo_dipolos; ++q)
        an.matriz_i[q] = {u(azar) * 1e-3, u(azar) * 1e-3};
}

// The gain of a large antenna, its terms formed on several threads, is the
// plain mode-by-mode sum to the last bit, in every direction (the axis and
// the back direction too) and with any thread count; with no power it is 0.
TEST_F(Rendimiento, GananciaIgualALaSumaSimple)
{
    ASSERT_NO_FATAL_FAILURE(AntenaDeGananciaEnParalelo(an, 11));
    an.pot = 0.37L;
    const std::vector<std::pair<long double, long double>> direcciones = {
        {0, 0}, {PI, 0}, {PI / 2, 0}, {PI / 2, PI / 2}, {0.3L, 2.1L}, {2.9L, -1.2L}, {1e-9L, 0.5L}};
    const int todos = ProcesadoresDisponibles();
    for (int hilos : {1, 2, 8, todos > 2 ? todos : 3}) {
        FijarHilos(hilos);
        for (const auto& [theta, phi] : direcciones) {
            const long double simple = ganancia_simple(an, theta, phi);
            const long double rapida = ganancia(an, theta, phi);
            EXPECT_TRUE(MismosBits(rapida, simple)) << hilos << " threads, theta " << static_cast<double>(theta)
                                                    << ": " << static_cast<double>(rapida) << " against "
                                                    << static_cast<double>(simple);
        }
    }
    EXPECT_GT(ganancia(an, PI / 2, 0), 0);
    an.pot = 0;
    EXPECT_EQ(ganancia(an, PI / 2, 0), 0);
}

// The gains of many directions asked for at once (each thread taking whole
// directions, or, for fewer directions than that, one direction after the
// other spread over the threads in one job) are those of one direction at
// a time, to the last bit, with any thread count; with no power they are 0.
TEST_F(Rendimiento, GananciasPorLotesIgualesUnaAUna)
{
    ASSERT_NO_FATAL_FAILURE(AntenaDeGananciaEnParalelo(an, 13));
    std::mt19937_64 azar(13);
    std::uniform_real_distribution<double> u(-1, 1);
    std::vector<long double> theta = {0, PI, PI / 2, 1e-9L}, phi = {0, 0, 0.7L, -2};
    for (int q = 0; q < 96; ++q) {
        theta.push_back(PI * (u(azar) + 1) / 2);
        phi.push_back(PI * u(azar));
    }
    const int todos = ProcesadoresDisponibles();
    for (long double potencia : {0.37L, 0.0L}) {
        an.pot = potencia;
        for (int hilos : {1, 2, 8, todos > 2 ? todos : 3}) {
            FijarHilos(hilos);
            EXPECT_EQ(DireccionesPorLote(an), hilos > 1 ? 4 * hilos : 1);
            for (long cuantas : {1L, 2L, 3L, 15L, 16L, 17L, 100L}) {
                SCOPED_TRACE(std::to_string(hilos) + " threads, " + std::to_string(cuantas) + " directions");
                std::vector<long double> g(static_cast<std::size_t>(cuantas), -1);
                ganancias(an, cuantas, theta.data(), phi.data(), g.data());
                for (long q = 0; q < cuantas; ++q) {
                    const std::size_t i = static_cast<std::size_t>(q);
                    ASSERT_TRUE(MismosBits(g[i], ganancia_simple(an, theta[i], phi[i]))) << q;
                    if (potencia == 0) {
                        ASSERT_EQ(g[i], 0);
                    }
                }
            }
        }
    }
}

// The finiteness check of a large matrix, read on several threads: one value
// that is not finite anywhere in the columns asked for is found, and the
// columns beyond them are not looked at.
TEST_F(Rendimiento, MatrizFinitaEncuentraCualquierValorNoFinito)
{
    ASSERT_TRUE(antenas::Instalar(an, antenas::Irregular(6, 5, 9))); // 270 modes
    rellenar_v(an);
    const long n = an.maximo_dipolos;
    for (long q = 0; q < n * (n + 1); ++q)
        an.matriz_z[q] = {1, -1};
    const long double nan = std::numeric_limits<long double>::quiet_NaN();
    const long double inf = std::numeric_limits<long double>::infinity();
    struct Caso {
        long fila, columna;
        complejo valor;
        bool finita; // over columns 0 .. n - 1
    };
    const std::vector<Caso> casos = {
        {0, 0, {nan, 0}, false},        {n - 1, n - 1, {0, inf}, false}, {137, 42, {-inf, 1}, false},
        {n / 2, n - 1, {1, nan}, false}, {5, n, {nan, nan}, true},       {n - 1, n, {inf, 0}, true},
    };
    for (int hilos : {1, 8, ProcesadoresDisponibles()}) {
        FijarHilos(hilos);
        EXPECT_TRUE(MatrizFinita(an, n));
        for (const Caso& c : casos) {
            complejo& e = an.matriz_z[c.fila * (n + 1) + c.columna];
            const complejo antes = e;
            e = c.valor;
            EXPECT_EQ(MatrizFinita(an, n), c.finita)
                << hilos << " threads, entry (" << c.fila << ", " << c.columna << ")";
            EXPECT_FALSE(MatrizFinita(an, n + 1)) << hilos << " threads, entry (" << c.fila << ", " << c.columna << ")";
            e = antes;
        }
    }
}

// A regular array repeats pairs; the table evaluates each distinct set of
// inputs once (the axis distance plus the mean radius counting as one; the
// z of the source's ends and centre and of the receiving centre and lower
// end), and the irregular structure has too many to keep a table.
TEST_F(Rendimiento, TablaConUnaEntradaPorParDistinto)
{
    auto bits = [](long double x) { return std::string(reinterpret_cast<const char*>(&x), 10); };
    for (const auto& [nombre, elementos, lineas] : {Caso{"rejilla", antenas::Rejilla(4, 4, 5)}, Caso{"radios", RejillaDeRadios()}}) {
        SCOPED_TRACE(nombre);
        ASSERT_TRUE(antenas::Instalar(an, elementos));
        rellenar_v(an);
        const long n = an.maximo_dipolos;
        using Bits = std::string;
        std::set<std::tuple<Bits, Bits, Bits, Bits, Bits, Bits, Bits, Bits>> distintos;
        std::set<std::tuple<Bits, Bits, Bits, Bits, Bits, Bits, Bits, Bits, Bits>> con_radios;
        for (long a = 0; a < n; ++a)
            for (long b = a; b < n; ++b) {
                const modo &p = an.matriz_v[a], &q = an.matriz_v[b];
                const long double eje =
                    std::sqrt(cuadrado(p.posicion.x - q.posicion.x) + cuadrado(p.posicion.y - q.posicion.y));
                const long double d = eje + (p.radio + q.radio) / 2;
                const auto z = std::tuple(bits(p.superior), bits(p.posicion.z), bits(p.inferior),
                                          bits(q.posicion.z), bits(q.inferior));
                distintos.insert(std::tuple_cat(std::tuple(bits(d), bits(p.delta), bits(q.delta)), z));
                con_radios.insert(
                    std::tuple_cat(std::tuple(bits(eje), bits(p.delta), bits(q.delta), bits(p.radio * q.radio)), z));
            }
        FijarHilos(3);
        calcular_z(an);
        EXPECT_EQ(ParesDistintos(an), static_cast<long>(distintos.size()));
        EXPECT_LT(ParesDistintos(an), n * (n + 1) / 2 / 4);
        // Pairs of radii 1 and 3 share the value of pairs of radii 2 and 2.
        if (std::string(nombre) == "radios") {
            EXPECT_LT(distintos.size(), con_radios.size());
        }
    }

    ASSERT_TRUE(antenas::Instalar(an, antenas::Irregular(5, 6, 5)));
    rellenar_v(an);
    calcular_z(an);
    EXPECT_EQ(ParesDistintos(an), 0);
}

// The factored evaluation of one pair (sine and cosine together, constants
// hoisted) against the plain integrand helpers on many pairs: modes on one
// wire, on parallel wires, far apart, of unequal half-lengths and radii, at
// several wave numbers.
TEST_F(Rendimiento, ImpedanciaMutuaIgualAlCalculoSimple)
{
    std::mt19937_64 azar(7);
    std::uniform_real_distribution<double> u(0, 1);
    const long double ondas[] = {2 * PI, 2 * PI * 0.437, 2 * PI * 3.1, 0.01};
    int distintas = 0;
    for (long double onda : ondas) {
        an.k = onda;
        for (int q = 0; q < 3000; ++q) {
            modo a{}, b{};
            a.delta = 0.01 + 0.3 * u(azar);
            b.delta = (q % 3 == 0) ? a.delta : 0.01 + 0.3 * u(azar);
            a.radio = 0.0005 + 0.01 * u(azar);
            b.radio = (q % 2 == 0) ? a.radio : 0.0005 + 0.01 * u(azar);
            a.posicion = {4 * u(azar) - 2, 4 * u(azar) - 2, 4 * u(azar) - 2};
            switch (q % 4) {
            case 0: b.posicion = {a.posicion.x, a.posicion.y, a.posicion.z + (q % 8) * a.delta}; break; // one wire
            case 1: b.posicion = {a.posicion.x + 0.25, a.posicion.y, a.posicion.z}; break;            // h = 0
            default: b.posicion = {40 * u(azar) - 20, 40 * u(azar) - 20, 40 * u(azar) - 20}; break;
            }
            const complejo rapida = impedanciamutua(an, a, b);
            const complejo simple = impedanciamutua_simple(an, a, b);
            if (!MismosBits(rapida, simple))
                ++distintas;
        }
    }
    EXPECT_EQ(distintas, 0);
}

// The fast paths take the sine and cosine of one argument from one call of
// senocoseno, the plain loops the sine or the cosine alone: equal to the
// last bit over the range of the arguments that occur (the fill's and the
// current's up to some hundreds, the far field's phases up to 10^8, in the
// longer reduction, and beyond it), and for values that are not finite.
TEST_F(Rendimiento, SenoYCosenoJuntosIgualesASeparados)
{
    std::mt19937_64 azar(11);
    std::uniform_real_distribution<double> u(-1, 1);
    const long double escalas[] = {1, 10, 1000, 1e-3, 1e6, 1e8, 1e12};
    std::vector<long double> x;
    for (int q = 0; q < 240000; ++q)
        x.push_back(static_cast<long double>(u(azar)) * escalas[q % 7] *
                    (1 + static_cast<long double>(u(azar)) * 1e-10));
    for (long double v : {SENOCOSENO_LIMITE, -SENOCOSENO_LIMITE, std::nextafter(SENOCOSENO_LIMITE, 1e9L),
                          SENOCOSENO_LIMITE_AMPLIO, std::nextafter(SENOCOSENO_LIMITE_AMPLIO, 1e12L), 0.0L, -0.0L,
                          std::numeric_limits<long double>::infinity(), std::numeric_limits<long double>::quiet_NaN()})
        x.push_back(v);
    int distintas = 0;
    for (long double v : x) {
        long double s, c;
        senocoseno(v, &s, &c);
        if (!MismosBits(s, seno(v)) || !MismosBits(c, coseno(v)))
            ++distintas;
    }
    EXPECT_EQ(distintas, 0);
}

// Matrices with entries beyond the range of doubles (rows scaled by 1e400
// and by 1e-330) and row exchanges in every panel: the panel kernel falls
// back to extended loads and the result still agrees bit for bit.
TEST_F(Rendimiento, EliminacionConValoresFueraDelRangoDeLosDobles)
{
    ASSERT_TRUE(antenas::Instalar(an, antenas::YagiPrueba(9, 9))); // 99 modes
    rellenar_v(an);
    const long n = an.maximo_dipolos;
    std::mt19937_64 azar(3);
    std::uniform_real_distribution<double> u(-1, 1);
    std::vector<complejo> z(static_cast<std::size_t>(n * (n + 1)));
    for (long f = 0; f < n; ++f) {
        const long double escala = (f % 17 == 3) ? 1e400L : (f % 23 == 5) ? 1e-330L : 1;
        for (long c = 0; c < n; ++c)
            z[static_cast<std::size_t>(f * (n + 1) + c)] = {u(azar) * escala, u(azar) * escala};
        an.matriz_v[f].valor = {u(azar), u(azar)};
    }
    std::memcpy(static_cast<void*>(an.matriz_z), z.data(), sizeof(complejo) * z.size());
    ASSERT_EQ(calcular_i_simple(an), 1);
    const std::vector<complejo> reducida = Matriz(an);
    const std::vector<complejo> i = Corrientes(an);
    for (int hilos : {1, 3})
        for (auto [panel, tira] : {std::pair{0, 0}, {7, 0}, {20, 6}}) {
            SCOPED_TRACE(std::to_string(hilos) + " threads, panel " + std::to_string(panel) + ", strip " +
                         std::to_string(tira));
            FijarHilos(hilos);
            FijarPanelEliminacion(panel, tira);
            std::memcpy(static_cast<void*>(an.matriz_z), z.data(), sizeof(complejo) * z.size());
            ASSERT_EQ(calcular_i(an), 1);
            EXPECT_EQ(PrimeraDiferencia(reducida, an.matriz_z), -1);
            EXPECT_EQ(PrimeraDiferencia(i, an.matriz_i), -1);
        }
}

// Two one-mode dipoles in the same place, one after the other, give two
// equal rows: the system is singular.  The same message as the plain loop,
// the same result, the matrix left as the plain loop leaves it, and the
// currents untouched.
TEST_F(Rendimiento, SistemaSingularComoElBucleSimple)
{
    std::vector<elemento> v = antenas::YagiPrueba(4, 9);
    v.insert(v.begin() + 2, 2, antenas::Dipolo(0.9, 0.3, 0, 0.5, 0.002, 1, false));
    ASSERT_TRUE(antenas::Instalar(an, v)); // 56 modes
    rellenar_v(an);
    calcular_z_simple(an);
    const std::vector<complejo> z = Matriz(an);
    RegistroMensajes simple;
    for (long q = 0; q < an.maximo_dipolos; ++q)
        an.matriz_i[q] = {7, 7};
    ASSERT_EQ(calcular_i_simple(an), 0);
    ASSERT_EQ(simple.mensajes.size(), 1u);
    const std::vector<complejo> reducida = Matriz(an);
    for (int hilos : {1, 3})
        for (auto [panel, tira] : {std::pair{0, 0}, {4, 0}, {16, 3}}) {
            SCOPED_TRACE(std::to_string(hilos) + " threads, panel " + std::to_string(panel) + ", strip " +
                         std::to_string(tira));
            FijarHilos(hilos);
            FijarPanelEliminacion(panel, tira);
            RegistroMensajes rapido;
            std::memcpy(static_cast<void*>(an.matriz_z), z.data(), sizeof(complejo) * z.size());
            EXPECT_EQ(calcular_i(an), 0);
            EXPECT_EQ(rapido.mensajes, simple.mensajes);
            EXPECT_EQ(PrimeraDiferencia(reducida, an.matriz_z), -1);
            for (long q = 0; q < an.maximo_dipolos; ++q)
                EXPECT_TRUE(MismosBits(an.matriz_i[q], complejo{7, 7}));
        }
}

// Progress: one call per row, in row order, with the texts of the plain
// loops, all from the calling thread.
class ProgresoDeHilo final : public IndicadorProgreso {
public:
    ProgresoDeHilo() { InstalarIndicadorProgreso(this); }
    ~ProgresoDeHilo() override { InstalarIndicadorProgreso(nullptr); }
    void Barra(const char* mensaje, std::int32_t progreso, std::int32_t maximo) override
    {
        std::lock_guard<std::mutex> c(m);
        llamadas.push_back({mensaje, progreso, maximo, false});
        if (std::this_thread::get_id() != principal)
            ++ajenas;
    }
    void Quita() override {}
    std::mutex m;
    std::vector<LlamadaProgreso> llamadas;
    int ajenas = 0;
    std::thread::id principal = std::this_thread::get_id();
};

TEST_F(Rendimiento, ProgresoUnaLlamadaPorFilaEnOrdenDesdeElHiloQueLlama)
{
    // An irregular array in free space (80 modes), and a grid in the precise
    // model over a real ground, whose fill goes over the rows twice (the
    // pairs, then their images), by blocks.
    const Suelo real{.tipo = TipoSuelo::real, .dipolos = DipolosSobreSuelo::horizontales, .permitividad = 13,
                     .conductividad = 0.005L};
    const struct {
        const char* nombre;
        std::vector<elemento> elementos;
        ModeloCalculo modelo;
        Suelo suelo;
        long pasos;
    } casos[] = {{"irregular", antenas::Irregular(4, 4, 5), ModeloCalculo::clasico, Suelo{}, 1},
                 {"rejilla sobre suelo real", SobreElSuelo(antenas::Rejilla(4, 4, 5), real, 3), ModeloCalculo::preciso,
                  real, 2}};
    for (const auto& caso : casos) {
        an.suelo = Suelo{};
        an.MODELO = caso.modelo;
        ASSERT_TRUE(antenas::Instalar(an, caso.elementos));
        rellenar_v(an);
        an.suelo = caso.suelo;
        const long n = an.maximo_dipolos, filas = caso.pasos * n;
        for (bool tabla : {true, false}) {
            SCOPED_TRACE(std::string(caso.nombre) + (tabla ? ", table" : ", no table"));
            FijarHilos(4);
            UsarTablaPares(tabla);
            ProgresoDeHilo registro;
            calcular_z(an);
            ASSERT_EQ(calcular_i(an), 1);
            ASSERT_EQ(registro.llamadas.size(), static_cast<std::size_t>(filas + n));
            for (long q = 0; q < filas + n; ++q) {
                const LlamadaProgreso& l = registro.llamadas[static_cast<std::size_t>(q)];
                EXPECT_EQ(l.mensaje, q < filas ? "Calculando matriz_z...                 "
                                               : "Calculando matriz_i...                 ");
                EXPECT_EQ(l.progreso, q < filas ? q : q - filas);
                EXPECT_EQ(l.maximo, q < filas ? filas - 1 : n - 1);
            }
            EXPECT_EQ(registro.ajenas, 0);
        }
    }
    an.suelo = Suelo{};
    an.MODELO = ModeloCalculo::clasico;
}

// VASTRENO_HILOS: a positive integer sets the count (capped), anything else
// leaves all processors; FijarHilos overrides both.
TEST_F(Rendimiento, NumeroDeHilos)
{
    const char* antes = std::getenv("VASTRENO_HILOS");
    const std::string guardado = antes ? antes : "";
    const int todos = ProcesadoresDisponibles();
    ASSERT_GE(todos, 1);
    const std::vector<std::pair<const char*, int>> casos = {
        {"1", 1}, {"3", 3}, {" 2", 2}, {"2 ", 2}, {"100000", HILOS_MAXIMO}, {"0", todos},
        {"-4", todos}, {"dos", todos}, {"2x", todos}, {"", todos},
    };
    for (const auto& [texto, hilos] : casos) {
        setenv("VASTRENO_HILOS", texto, 1);
        EXPECT_EQ(HilosCalculo(), hilos) << "\"" << texto << "\"";
    }
    unsetenv("VASTRENO_HILOS");
    EXPECT_EQ(HilosCalculo(), todos);
    FijarHilos(5);
    setenv("VASTRENO_HILOS", "2", 1);
    EXPECT_EQ(HilosCalculo(), 5);
    FijarHilos(0);
    EXPECT_EQ(HilosCalculo(), 2);
    if (antes)
        setenv("VASTRENO_HILOS", guardado.c_str(), 1);
    else
        unsetenv("VASTRENO_HILOS");
}

// Every value of VASTRENO_HILOS that is not a plain count gets its warning,
// saying what is used instead; a plain count none.
TEST(HilosDeVariable, LosValoresIncorrectosSeAvisan)
{
    struct Caso {
        const char* texto;
        int hilos;
        const char* aviso; // "" for none
    };
    const Caso casos[] = {
        {nullptr, 8, ""},
        {"1", 1, ""},
        {"256", 256, ""},
        {"0", 8, "VASTRENO_HILOS=\"0\" no es un número de hilos (un entero de 1 a 256): se usan 8, los "
                 "procesadores disponibles."},
        {"-1", 8, "no es un número de hilos"},
        {"abc", 8, "no es un número de hilos"},
        {"1e3", 8, "no es un número de hilos"},
        {"", 8, "VASTRENO_HILOS=\"\" no es un número de hilos"},
        {" 4", 4, "VASTRENO_HILOS=\" 4\" lleva blancos: se usan 4 hilos."},
        {"10000", 256, "VASTRENO_HILOS=\"10000\" pasa del máximo de 256 hilos: se usan 256."},
        {"99999999999999999999999", 256, "pasa del máximo de 256 hilos"},
    };
    for (const Caso& c : casos) {
        std::string aviso = "x";
        EXPECT_EQ(HilosDeVariable(c.texto, 8, &aviso), c.hilos) << (c.texto ? c.texto : "(null)");
        if (*c.aviso == '\0')
            EXPECT_EQ(aviso, "") << c.texto;
        else
            EXPECT_NE(aviso.find(c.aviso), std::string::npos) << aviso;
    }
}

// Many short jobs in a row, with counts that change: each block to exactly
// one thread, the calling thread in every job, and no thread twice in one
// job (a thread slow to wake must not run a later job a second time).
TEST_F(Rendimiento, EquipoDeHilosRepartePorDueno)
{
    for (int vuelta = 0; vuelta < 2000; ++vuelta) {
        const int hilos = 1 + vuelta % 6;
        const long primero = vuelta % 5, total = primero + vuelta % 37;
        RepartoPorDueno reparto(primero, total, hilos);
        std::vector<std::atomic<int>> veces(static_cast<std::size_t>(total + 1));
        std::vector<std::atomic<int>> corridas(static_cast<std::size_t>(hilos));
        EnParalelo(hilos, [&](int hilo) {
            corridas[static_cast<std::size_t>(hilo)].fetch_add(1);
            for (long b = reparto.Siguiente(hilo); b >= 0; b = reparto.Siguiente(hilo))
                veces[static_cast<std::size_t>(b)].fetch_add(1);
        });
        for (long b = 0; b < total; ++b)
            ASSERT_EQ(veces[static_cast<std::size_t>(b)].load(), b >= primero ? 1 : 0) << vuelta << " " << b;
        ASSERT_EQ(corridas[0].load(), 1);
        for (int h = 1; h < hilos; ++h)
            ASSERT_LE(corridas[static_cast<std::size_t>(h)].load(), 1) << vuelta << " " << h;
    }
}

// A job of many short steps: every piece of every step done exactly once,
// the steps one after the other (each preparation sees all the pieces of
// the step before done, and no piece runs during a preparation), first
// pieces other than 0, steps without pieces, and more threads than
// processors.
TEST_F(Rendimiento, PasosEnOrdenCadaPiezaUnaVez)
{
    for (int hilos : {1, 2, 3, 8, 17}) {
        SCOPED_TRACE(std::to_string(hilos) + " threads");
        const long pasos = 300;
        std::vector<long> primeras(pasos), cuantas(pasos);
        for (long p = 0; p < pasos; ++p) {
            primeras[static_cast<std::size_t>(p)] = (p * 7) % 11;
            cuantas[static_cast<std::size_t>(p)] = (p % 13 == 5) ? 0 : 1 + (p * 31) % 97;
        }
        std::vector<std::atomic<int>> veces(static_cast<std::size_t>(pasos * 128));
        std::atomic<long> en_curso{-1}; // the step whose pieces may run
        std::atomic<int> fuera_de_paso{0}, hilo_malo{0};
        long errores_preparar = 0;
        EnPasos(
            hilos,
            [&](long paso, long* primera) -> long {
                if (paso > 0) { // the step before is complete
                    const long q = paso - 1;
                    for (long k = 0; k < cuantas[static_cast<std::size_t>(q)]; ++k)
                        if (veces[static_cast<std::size_t>(q * 128 + primeras[static_cast<std::size_t>(q)] + k)].load() != 1)
                            ++errores_preparar;
                }
                en_curso.store(-1);
                if (paso == pasos)
                    return -1;
                *primera = primeras[static_cast<std::size_t>(paso)];
                en_curso.store(paso);
                return cuantas[static_cast<std::size_t>(paso)];
            },
            [&](long pieza, int hilo) {
                const long paso = en_curso.load();
                if (paso < 0)
                    fuera_de_paso.fetch_add(1);
                if (hilo < 0 || hilo >= hilos)
                    hilo_malo.fetch_add(1);
                veces[static_cast<std::size_t>((paso < 0 ? 0 : paso) * 128 + pieza)].fetch_add(1);
            });
        EXPECT_EQ(errores_preparar, 0);
        EXPECT_EQ(fuera_de_paso.load(), 0);
        EXPECT_EQ(hilo_malo.load(), 0);
        long total = 0;
        for (const std::atomic<int>& v : veces)
            total += v.load();
        long esperado = 0;
        for (long c : cuantas)
            esperado += c;
        EXPECT_EQ(total, esperado);
    }
}


// An exception on any thread of a job, the calling one too, comes back to
// the caller once every thread has left, even when the others are waiting
// for work the failed thread was to do; the team then runs the next jobs
// in full.
TEST_F(Rendimiento, UnaExcepcionEnUnHiloTerminaElTrabajoYVuelveAlQueLlama)
{
    const int hilos = 4;
    for (int falla = 0; falla < hilos; ++falla) {
        SCOPED_TRACE("thread " + std::to_string(falla));
        // Every thread arrives (a wait of the test's own, that the failure
        // does not end), then waits for all the others to finish: the
        // failed one never does.
        std::atomic<int> llegados{0}, terminados{0};
        bool llego = false;
        try {
            EnParalelo(hilos, [&](int hilo) {
                llegados.fetch_add(1);
                while (llegados.load() < hilos)
                    std::this_thread::yield();
                if (hilo == falla)
                    throw std::bad_alloc();
                terminados.fetch_add(1);
                for (unsigned v = 1; terminados.load() < hilos; ++v)
                    EsperaCorta(v);
            });
        } catch (const std::bad_alloc&) {
            llego = true;
        }
        EXPECT_TRUE(llego);
        EXPECT_EQ(terminados.load(), hilos - 1);

        // A job of steps in which every thread takes a piece of each step
        // (the pieces of a step wait until all have one); in step 10 the
        // piece of the failing thread fails: the steps stop there.
        constexpr long PASOS = 50;
        std::vector<std::atomic<int>> con_pieza(PASOS);
        std::vector<std::atomic<long>> ultimo(static_cast<std::size_t>(hilos));
        for (std::atomic<long>& u : ultimo)
            u.store(-1);
        std::atomic<long> en_curso{-1}, mayor{-1};
        llego = false;
        try {
            EnPasos(
                hilos,
                [&](long paso, long*) {
                    en_curso.store(paso);
                    return paso < PASOS ? 64L : -1L;
                },
                [&](long, int hilo) {
                    const long paso = en_curso.load();
                    if (paso > mayor.load())
                        mayor.store(paso);
                    if (ultimo[static_cast<std::size_t>(hilo)].exchange(paso) != paso)
                        con_pieza[static_cast<std::size_t>(paso)].fetch_add(1);
                    for (unsigned v = 1; con_pieza[static_cast<std::size_t>(paso)].load() < hilos; ++v)
                        EsperaCorta(v);
                    if (paso == 10 && hilo == falla)
                        throw std::runtime_error("pieza");
                });
        } catch (const std::runtime_error&) {
            llego = true;
        }
        EXPECT_TRUE(llego);
        EXPECT_EQ(mayor.load(), 10);

        // The team is whole: a job on every thread, each thread once.
        std::vector<std::atomic<int>> corridas(static_cast<std::size_t>(hilos));
        std::atomic<int> juntos{0};
        EnParalelo(hilos, [&](int hilo) {
            corridas[static_cast<std::size_t>(hilo)].fetch_add(1);
            juntos.fetch_add(1);
            for (unsigned v = 1; juntos.load() < hilos; ++v)
                EsperaCorta(v);
        });
        for (int h = 0; h < hilos; ++h)
            EXPECT_EQ(corridas[static_cast<std::size_t>(h)].load(), 1) << h;
    }
}

} // namespace
