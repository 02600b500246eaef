// The refined solve against the elimination on the same systems: the same
// bits on any number of threads, a backward error no larger than the
// elimination's, results within 1e-14 of its, the automatic choice, and the
// elimination taking over, after a notice, where the refinement cannot be
// done.
#include "bench/antena_logperiodica.h"
#include "bench/antenas.h"
#include "model/declara.h"
#include "platform/memoria.h"
#include "solver/adaptar.h"
#include "solver/conmutadores.h"
#include "solver/openblas.h"
#include "solver/paralelo.h"
#include "solver/refinada.h"
#include "solver/solucion.h"
#include "solver/textos.h"
#include "solver/vastreno.h"
#include "tests/estado.h"
#include "tests/listas.h"
#include "tests/registro.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

class Refinada : public ::testing::Test {
protected:
    Analisis an;

    void SetUp() override
    {
        EstadoInicial(an);
        InicializarVariables(an);
    }
    void TearDown() override
    {
        UsarBibliotecaOpenBlas(nullptr);
        LimitarMemoria(0);
        FijarHilos(0);
        EstadoInicial(an);
    }

    // One analysis of the current list with the solve `s`.
    int Analiza(SolucionSistema s)
    {
        an.SOLUCION = s;
        if (!InicializarMatrices(an))
            return 0;
        return CalcularResultados(an);
    }

    std::vector<complejo> Corrientes() const { return {an.matriz_i, an.matriz_i + an.maximo_dipolos}; }

    // The 80 bits of each part (the rest of a long double is padding).
    static bool MismosBits(const std::vector<complejo>& a, const std::vector<complejo>& b)
    {
        if (a.size() != b.size())
            return false;
        for (std::size_t q = 0; q < a.size(); ++q)
            if (std::memcmp(&a[q].r, &b[q].r, 10) != 0 || std::memcmp(&a[q].i, &b[q].i, 10) != 0)
                return false;
        return true;
    }

    static long double Relativa(complejo a, complejo b)
    {
        const long double d = std::hypot(a.r - b.r, a.i - b.i), m = std::hypot(b.r, b.i);
        return m > 0 ? d / m : d;
    }

    // What an analysis gives: the currents, the input impedances of the fed
    // elements, the fed power and the gain in a few directions.
    struct Resultados {
        std::vector<complejo> corrientes;
        std::vector<complejo> impedancias;
        long double pot = 0;
        std::vector<long double> ganancias;
    };
    Resultados Leer() const
    {
        Resultados r;
        r.corrientes = Corrientes();
        for (const elemento* e = an.primer_elemento; e; e = e->siguiente_elemento) {
            complejo z{};
            if (ImpedanciaEntrada(an, e, &z))
                r.impedancias.push_back(z);
        }
        r.pot = an.pot;
        for (long double theta : {0.3L, 1.0L, 1.5707963267948966L, 2.5L})
            for (long double phi : {0.0L, 0.8L, 1.5707963267948966L, 4.0L})
                r.ganancias.push_back(ganancia(an, theta, phi));
        return r;
    }

    // Bytes of the three arrays for n modes.
    static std::uint64_t BytesMatrices(std::uint64_t n)
    {
        return sizeof(complejo) * (n * (n + 1) + 1) + sizeof(modo) * (n + 1) + sizeof(complejo) * (n + 1);
    }

    RegistroMensajes registro;
    RegistroProgreso progreso;
};

struct Caso {
    const char* nombre;
    std::vector<elemento> elementos;
    std::vector<LineaTransmision> lineas = {};
};

// Grids and irregular arrays cut in panels and tiles of the double factors
// (330 modes: five panels of 64 and one of 10, tiles of 256 rows and of
// 128 columns and less), the Yagi, the reflector with its plano, and a
// log-periodic array fed through its crossed lines (the lines' equivalent
// sources on the right-hand side).
std::vector<Caso> Antenas()
{
    const antenas::Logperiodica lp = antenas::LogperiodicaPrueba(12, 0.9L, 0.06L, 1.5L, 0.003L, 11, 75);
    return {{"rejilla 6 x 5", antenas::Rejilla(6, 5)},
            {"irregular 6 x 5", antenas::Irregular(6, 5)},
            {"yagi", antenas::YagiPrueba(8, 21)},
            {"reflector con plano", antenas::ReflectorConPlano(9)},
            {"logperiódica", lp.elementos, lp.lineas}};
}

// The double factors are cut the same way on any number of threads: the
// refined currents come out the same to the last bit at 1, 2, 7 and 15.
TEST_F(Refinada, MismosBitsConCualquierNumeroDeHilos)
{
    for (const Caso& a : {Antenas()[0], Antenas()[1], Antenas()[4]}) {
        SCOPED_TRACE(a.nombre);
        Lista(an, a.elementos);
        an.lineas = a.lineas;
        std::vector<complejo> primeras;
        for (int hilos : {1, 2, 7, 15}) {
            SCOPED_TRACE(hilos);
            FijarHilos(hilos);
            ASSERT_EQ(Analiza(SolucionSistema::refinada), 1);
            if (hilos == 1)
                primeras = Corrientes();
            else
                EXPECT_TRUE(MismosBits(Corrientes(), primeras));
        }
        EXPECT_TRUE(registro.mensajes.empty());
    }
}

// On every antenna, and in both models: the refined solution's 80-bit
// backward error is no larger than the elimination's on the same matrix,
// and its currents, input impedances, fed power and gains are within 1e-14
// relative of the elimination's.
TEST_F(Refinada, DentroDeLaEliminacionConMenorErrorInverso)
{
    for (ModeloCalculo modelo : {ModeloCalculo::clasico, ModeloCalculo::preciso})
        for (const Caso& a : Antenas()) {
            if (modelo == ModeloCalculo::preciso && a.elementos.size() > 20)
                continue; // the precise model on the small ones
            SCOPED_TRACE(std::string(a.nombre) + " " + ClaveModelo(modelo));
            an.MODELO = modelo;
            Lista(an, a.elementos);
            an.lineas = a.lineas;
            ASSERT_EQ(Analiza(SolucionSistema::eliminacion), 1);
            const Resultados e = Leer();
            ASSERT_EQ(Analiza(SolucionSistema::refinada), 1);
            const Resultados r = Leer();
            EXPECT_TRUE(registro.mensajes.empty());

            // matriz_z still holds Z: both solutions' errors on it.
            const long double error_refinada = ErrorInverso(an);
            for (long q = 0; q < an.maximo_dipolos; ++q)
                an.matriz_i[q] = e.corrientes[static_cast<std::size_t>(q)];
            const long double error_eliminacion = ErrorInverso(an);
            EXPECT_LE(error_refinada, error_eliminacion);
            EXPECT_LE(error_refinada, TOLERANCIA_REFINADA);

            for (std::size_t q = 0; q < e.corrientes.size(); ++q)
                EXPECT_LE(Relativa(r.corrientes[q], e.corrientes[q]), 1e-14L) << q;
            ASSERT_EQ(r.impedancias.size(), e.impedancias.size());
            for (std::size_t q = 0; q < e.impedancias.size(); ++q)
                EXPECT_LE(Relativa(r.impedancias[q], e.impedancias[q]), 1e-14L) << q;
            EXPECT_LE(std::fabs(r.pot - e.pot), 1e-14L * std::fabs(e.pot));
            for (std::size_t q = 0; q < e.ganancias.size(); ++q)
                EXPECT_LE(std::fabs(r.ganancias[q] - e.ganancias[q]), 1e-14L * e.ganancias[q]) << q;
        }
}

// The automatic choice: the elimination's bits below UMBRAL_REFINADA modes,
// the refinement's from it on.
TEST_F(Refinada, LaAutomaticaRefinaDesdeElUmbral)
{
    for (long modos : {UMBRAL_REFINADA - 1, UMBRAL_REFINADA}) {
        SCOPED_TRACE(modos);
        // Two parallel dipoles, the modes split between them.
        Lista(an, antenas::Rejilla(1, 2, static_cast<std::int32_t>(modos / 2)));
        if (modos % 2)
            an.primer_elemento->modos_dipolo += 1;
        ASSERT_EQ(Analiza(SolucionSistema::automatica), 1);
        ASSERT_EQ(an.maximo_dipolos, modos);
        const std::vector<complejo> automatica = Corrientes();
        const SolucionSistema igual =
            modos < UMBRAL_REFINADA ? SolucionSistema::eliminacion : SolucionSistema::refinada;
        ASSERT_EQ(Analiza(igual), 1);
        EXPECT_TRUE(MismosBits(automatica, Corrientes()));
    }
    EXPECT_TRUE(registro.mensajes.empty());
}

// Where the refinement cannot be done the elimination solves the system, to
// its own bits, after a notice that says why: the double copy does not fit
// in memory (the preparation counts it), the matrix leaves double's range
// (above or below), or the double factors fail (here a matrix that double
// precision makes singular).
TEST_F(Refinada, LaEliminacionTomaElRelevoConUnAviso)
{
    const MensajeRegistrado sin_memoria{REFINADA_SIN_MEMORIA, ATENCION};
    const MensajeRegistrado fuera{REFINADA_FUERA_DE_RANGO, ATENCION};
    const MensajeRegistrado sin_convergencia{REFINADA_SIN_CONVERGENCIA, ATENCION};

    // Memory: the arrays and the elimination's working memory fit, the copy
    // does not.
    Lista(an, antenas::Rejilla(6, 5));
    ASSERT_EQ(Analiza(SolucionSistema::eliminacion), 1);
    const std::vector<complejo> eliminacion = Corrientes();
    const long n = an.maximo_dipolos;
    const std::uint64_t justo = BytesMatrices(static_cast<std::uint64_t>(n)) + MemoriaDeTrabajo(n);
    LimitarMemoria(justo + MemoriaRefinada(n) / 2);
    ASSERT_EQ(Analiza(SolucionSistema::refinada), 1);
    EXPECT_EQ(registro.mensajes, std::vector<MensajeRegistrado>{sin_memoria});
    EXPECT_TRUE(MismosBits(Corrientes(), eliminacion));
    // With room for it, no notice.
    LimitarMemoria(justo + MemoriaRefinada(n));
    registro.mensajes.clear();
    ASSERT_EQ(Analiza(SolucionSistema::refinada), 1);
    EXPECT_TRUE(registro.mensajes.empty());
    LimitarMemoria(0);

    // Systems set by hand on arrays prepared for the default dipole (5
    // modes): the elimination's currents on a copy, then the choice of the
    // refinement on the same matrix.
    struct Caso {
        const char* nombre;
        int exponente;      // every entry of the filled matrix times 2^exponente
        bool casi_singular; // a matrix set instead, singular in double
        MensajeRegistrado aviso;
    };
    const Caso casos[] = {
        {"por encima del rango", 1100, false, fuera},
        {"por debajo del rango", -1100, false, fuera},
        {"pivote nulo en doble", 0, true, sin_convergencia},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        EstadoInicial(an);
        InicializarVariables(an);
        ASSERT_EQ(InicializarMatrices(an), 1);
        registro.mensajes.clear();
        rellenar_v(an);
        calcular_z(an);
        const long m = an.maximo_dipolos;
        for (long i = 0; i < m; ++i)
            for (long j = 0; j < m; ++j) {
                complejo& z = an.matriz_z[Ind(an, i, j)];
                z.r = std::ldexp(z.r, c.exponente);
                z.i = std::ldexp(z.i, c.exponente);
            }
        if (c.casi_singular) {
            // The identity but for rows 0 and 1, (1, 1/2, 0, ...) and
            // (1, 1/2 + 2^-61, 0, ...): a double cannot tell them apart, and
            // with a pivot of exactly 1 the double factors leave row 1 at
            // exactly zero.
            for (long i = 0; i < m; ++i)
                for (long j = 0; j < m; ++j)
                    an.matriz_z[Ind(an, i, j)] = {i == j ? 1.0L : 0.0L, 0};
            an.matriz_z[Ind(an, 0, 1)] = {0.5L, 0};
            an.matriz_z[Ind(an, 1, 0)] = {1, 0};
            an.matriz_z[Ind(an, 1, 1)] = {0.5L + 0x1p-61L, 0};
        }
        const std::vector<complejo> z(an.matriz_z, an.matriz_z + m * (m + 1));
        ASSERT_EQ(calcular_i(an), 1);
        const std::vector<complejo> propias = Corrientes();
        std::copy(z.begin(), z.end(), an.matriz_z);
        an.SOLUCION = SolucionSistema::refinada;
        ASSERT_EQ(resolver_corrientes(an), 1);
        EXPECT_EQ(registro.mensajes, std::vector<MensajeRegistrado>{c.aviso});
        EXPECT_TRUE(MismosBits(Corrientes(), propias));
    }
}

// Without OpenBLAS (a library file that does not exist) the elimination
// solves the system, to its own bits, after a notice that says so; the
// library back, the refinement's bits and no notice.
TEST_F(Refinada, SinOpenBlasResuelveLaEliminacionConUnAviso)
{
    Lista(an, antenas::Rejilla(6, 5));
    ASSERT_EQ(Analiza(SolucionSistema::eliminacion), 1);
    const std::vector<complejo> eliminacion = Corrientes();
    ASSERT_EQ(Analiza(SolucionSistema::refinada), 1);
    const std::vector<complejo> refinada = Corrientes();
    ASSERT_TRUE(registro.mensajes.empty());

    UsarBibliotecaOpenBlas("libvastreno-sin-openblas.so.0");
    EXPECT_EQ(CargarOpenBlas(), nullptr);
    ASSERT_EQ(Analiza(SolucionSistema::refinada), 1);
    EXPECT_EQ(registro.mensajes, (std::vector<MensajeRegistrado>{{REFINADA_SIN_BIBLIOTECA, ATENCION}}));
    EXPECT_TRUE(MismosBits(Corrientes(), eliminacion));
    // The automatic choice the same.
    registro.mensajes.clear();
    ASSERT_EQ(Analiza(SolucionSistema::automatica), 1);
    EXPECT_EQ(registro.mensajes, (std::vector<MensajeRegistrado>{{REFINADA_SIN_BIBLIOTECA, ATENCION}}));
    EXPECT_TRUE(MismosBits(Corrientes(), eliminacion));

    UsarBibliotecaOpenBlas(nullptr);
    ASSERT_NE(CargarOpenBlas(), nullptr);
    registro.mensajes.clear();
    ASSERT_EQ(Analiza(SolucionSistema::refinada), 1);
    EXPECT_TRUE(registro.mensajes.empty());
    EXPECT_TRUE(MismosBits(Corrientes(), refinada));
}

} // namespace
