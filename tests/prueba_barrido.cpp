// The frequency sweep: the reflection of an impedance against known values,
// a half-wave dipole's SWR about its resonance, each point against a single
// analysis at its frequency, the state given back, failed and cancelled
// points, and the batch analyser's sweep (document, Touchstone, CSV, shares
// and their merge, bad options, an interrupt).
#include "cli/barrido_procesos.h"
#include "cli/lote.h"
#include "definition/archivo.h"
#include "model/declara.h"
#include "pattern/banda.h"
#include "pattern/barrido.h"
#include "pattern/estado.h"
#include "pattern/frontal.h"
#include "pattern/procesos.h"
#include "pattern/textos.h"
#include "platform/progreso.h"
#include "solver/adaptar.h"
#include "solver/paralelo.h"
#include "solver/vastreno.h"
#include "tests/bits.h"
#include "tests/estado.h"
#include "tests/lote_en_proceso.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <complex>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

// Reals with every bit of the document's 21 digits.
using JsonL = nlohmann::basic_json<std::map, std::vector, std::string, bool, std::int64_t, std::uint64_t, long double>;

const char* const YAGI = R"({"yagi": {}})";
// The Yagi with the sweep's settings in its file.
const char* const YAGI_CON_BARRIDO = R"({"yagi": {}, "ajustes": {"barrido": {"frecuencia_inicial_mhz": 280,
    "frecuencia_final_mhz": 320, "numero_puntos": 5, "z0": 75, "direccion_fija": {"theta": 80, "phi": 10}}}})";
const char* const DIPOLO_3_MODOS =
    R"({"elementos": [{"tipo": "dipolo", "longitud": 0.5, "radio": 0.001, "modos_dipolo": 3, "alimentacion": [1, 0]}]})";

class Barrido_ : public ::testing::Test {
protected:
    void SetUp() override { EstadoInicial(an); }
    void TearDown() override
    {
        FijarHilos(0);
        InstalarIndicadorProgreso(nullptr);
        EstadoInicial(an);
    }

    // The antenna of the file, with the settings the batch analyser gave
    // its run, made the test's analysis and analysed as the batch analyser
    // leaves it (a diagram drawn at its frequency).
    void Cargar(const std::string& texto, std::vector<std::string> mas = {})
    {
        mas.insert(mas.begin(), archivos_.Escribe(texto));
        std::FILE* salida = std::tmpfile();
        std::FILE* errores = std::tmpfile();
        bool copiada = false;
        const int estado = EjecutarLote(mas, salida, errores, {},
                                        [&](const Analisis& de) { copiada = CopiarDefinicion(de, &an); });
        LeeYCierra(salida);
        const std::string mensajes = LeeYCierra(errores);
        ASSERT_EQ(estado, LOTE_BIEN) << mensajes;
        ASSERT_TRUE(copiada);
        Diagrama(an);
        ASSERT_EQ(an.MODIFICADO, 0);
    }

    ResultadoLote Lote(const std::string& texto, std::vector<std::string> mas)
    {
        mas.insert(mas.begin(), archivos_.Escribe(texto));
        return LoteEnProceso(mas);
    }

    std::string Temporal(const std::string& nombre)
    {
        return (std::filesystem::temp_directory_path() / (nombre + "_" + std::to_string(::getpid()))).string();
    }

    Analisis an;
    ArchivosLote archivos_{"barrido"};
};

TEST(Reflexion, ValoresConocidos)
{
    struct Caso {
        complejo z;
        long double z0;
        EstadoSwr estado;
        long double gamma_r, gamma_i, swr, perdida; // perdida NaN: none
    };
    const Caso casos[] = {
        // Matched: Gamma 0, SWR 1, no finite return loss.
        {{50, 0}, 50, EstadoSwr::Numero, 0, 0, 1, NAN},
        // 100 against 50: Gamma 1/3, SWR 2, return loss 20 log10 3.
        {{100, 0}, 50, EstadoSwr::Numero, 1.0L / 3, 0, 2, 20 * std::log10(3.0L)},
        {{25, 0}, 50, EstadoSwr::Numero, -1.0L / 3, 0, 2, 20 * std::log10(3.0L)},
        // 50 + j50 against 50: Gamma = j / (2 + j) = (1 + 2j) / 5.
        {{50, 50}, 50, EstadoSwr::Numero, 0.2L, 0.4L, (1 + std::sqrt(0.2L)) / (1 - std::sqrt(0.2L)),
         -10 * std::log10(0.2L)},
        // A pure reactance reflects everything.
        {{0, 50}, 50, EstadoSwr::MayorQueLimite, 0, 1, 0, 0},
        // SWR = R / Z0 = 2e7 for a large resistance.
        {{1e9L, 0}, 50, EstadoSwr::MayorQueLimite, (1e9L - 50) / (1e9L + 50), 0, 0,
         -20 * std::log10((1e9L - 50) / (1e9L + 50))},
        // Just under the limit: R / Z0 = 1e6 - 1.
        {{50 * (1e6L - 1), 0}, 50, EstadoSwr::Numero, (1e6L - 2) / 1e6L, 0, 1e6L - 1,
         -20 * std::log10((1e6L - 2) / 1e6L)},
        {{0, 0}, 50, EstadoSwr::ImpedanciaNula, -1, 0, 0, 0},
        // A negative resistance: more comes back than goes in.
        {{-25, 0}, 50, EstadoSwr::MayorQueLimite, -3, 0, 0, -20 * std::log10(3.0L)},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << c.z.r << " + j" << c.z.i << " / " << c.z0);
        const PuertoBarrido s = ReflexionPuerto(3, c.z, c.z0);
        EXPECT_EQ(s.numero, 3);
        EXPECT_TRUE(s.con_impedancia);
        EXPECT_EQ(s.estado, c.estado);
        EXPECT_NEAR(static_cast<double>(s.gamma.r), static_cast<double>(c.gamma_r), 1e-12);
        EXPECT_NEAR(static_cast<double>(s.gamma.i), static_cast<double>(c.gamma_i), 1e-12);
        if (c.estado == EstadoSwr::Numero)
            EXPECT_NEAR(static_cast<double>(s.swr / c.swr), 1, 1e-9);
        if (std::isnan(c.perdida)) {
            EXPECT_FALSE(s.perdida_retorno_db.has_value());
        } else {
            ASSERT_TRUE(s.perdida_retorno_db.has_value());
            EXPECT_NEAR(static_cast<double>(*s.perdida_retorno_db), static_cast<double>(c.perdida), 1e-9);
        }
    }
    // Z = -Z0 has no finite reflection.
    EXPECT_EQ(ReflexionPuerto(1, {-50, 0}, 50).estado, EstadoSwr::MayorQueLimite);
}

TEST(Reflexion, ComprobacionDeLosDatos)
{
    struct Caso {
        TextosBarrido t;
        const char* mensaje; // "" valid
    };
    const Caso casos[] = {
        {{"250", "350", "101", "50"}, ""},
        {{"300", "300", "1", "75", false, "", ""}, ""},
        {{"", "350", "101", "50"}, "Valor de frecuencia inicial incorrecto"},
        {{"250", "x", "101", "50"}, "Valor de frecuencia final incorrecto"},
        {{"250", "350", "1.5", "50"}, "Valor del número de puntos incorrecto"},
        {{"250", "350", "101", ""}, "Valor de impedancia de referencia incorrecto"},
        {{"0", "350", "101", "50"}, "¿Frecuencia 0 o negativa?"},
        {{"250", "-1", "101", "50"}, "¿Frecuencia 0 o negativa?"},
        {{"350", "250", "101", "50"}, "La frecuencia final debe ser mayor o igual que la inicial."},
        {{"250", "350", "0", "50"}, "Introduzca un número de puntos entre 1 y 100000!"},
        {{"250", "350", "100001", "50"}, "Introduzca un número de puntos entre 1 y 100000!"},
        {{"250", "350", "101", "0"}, "La impedancia de referencia debe ser positiva."},
        // The fixed direction, read only when asked for.
        {{"250", "350", "101", "50", true, "80", "10"}, ""},
        {{"250", "350", "101", "50", false, "x", ""}, ""},
        {{"250", "350", "101", "50", true, "x", "10"}, "Valor de theta incorrecto"},
        {{"250", "350", "101", "50", true, "80", ""}, "Valor de phi incorrecto"},
        {{"250", "350", "101", "50", true, "80", "181"}, "Los valores deben estar entre -180 y 180 grados."},
        {{"250", "350", "101", "50", true, "-180.5", "0"}, "Los valores deben estar entre -180 y 180 grados."},
    };
    for (const Caso& c : casos) {
        AjustesBarrido a;
        a.puntos = 7;
        const std::string m = ComprobarBarrido(c.t, &a);
        EXPECT_EQ(m, c.mensaje) << c.t.f1 << " " << c.t.f2 << " " << c.t.puntos << " " << c.t.z0;
        // A refused input changes nothing.
        if (*c.mensaje) {
            EXPECT_EQ(a.puntos, 7);
        } else {
            EXPECT_EQ(a.direccion_fija, c.t.fija);
        }
    }
}

// The texts the sweep's dialog shows for values read from a file: the
// shortest that read back to the same bits, without an exponent a plain
// number can do without.
TEST(TextoExacto, VuelveAlBitConElTextoMasCorto)
{
    struct Caso {
        long double valor;
        const char* texto; // nullptr: only the bits are checked
    };
    const Caso casos[] = {
        {280, "280"},
        {101, "101"},
        {0.1L, "0.1"},
        {-0.0L, "-0"},
        {2.5e7L, "25000000"},
        {1e-7L, "1e-07"},
        {1e25L, "1e+25"},
        {300.000000000000001L, "300.000000000000001"},
        {1000.0L / 3, "333.33333333333333334"},
        {std::nextafter(1000.0L / 3, 1000.0L), nullptr},
        {50 * std::sqrt(2.0L), nullptr},
        // The ends of the range of every input number.
        {std::numeric_limits<double>::min(), nullptr},
        {-std::numeric_limits<double>::max(), nullptr},
    };
    for (const Caso& c : casos) {
        const std::string t = TextoExacto(c.valor);
        long double leido = 0;
        ASSERT_TRUE(LeerReal(t, &leido)) << t;
        EXPECT_TRUE(MismosBits(leido, c.valor)) << t;
        if (c.texto) {
            EXPECT_EQ(t, c.texto);
        }
    }
}

// The input impedance of element `numero` after the last analysis.
complejo Impedancia(const Analisis& an, int numero)
{
    const elemento* e = an.primer_elemento;
    for (int n = 1; n < numero; ++n)
        e = e->siguiente_elemento;
    complejo z{};
    EXPECT_TRUE(ImpedanciaEntrada(an, e, &z));
    return z;
}

TEST_F(Barrido_, DipoloDeMediaOndaFrenteASuResistenciaDeResonancia)
{
    Cargar(R"({"elementos": [{"tipo": "dipolo", "longitud": 0.5, "radio": 0.001, "modos_dipolo": 5,
                              "alimentacion": [1, 0]}]})");
    AjustesBarrido a;
    a.f1_mhz = 240;
    a.f2_mhz = 340;
    a.puntos = 101;
    const ResultadoBarrido r = Barrido(an, a);
    ASSERT_EQ(r.puntos.size(), 101u);
    // Resonance: the reactance changes sign once, a little below the
    // frequency at which the dipole is half a wavelength long.
    long cambio = -1;
    for (long i = 1; i < 101; ++i)
        if (r.puntos[i - 1].puertos[0].z.i < 0 && r.puntos[i].puertos[0].z.i >= 0) {
            EXPECT_EQ(cambio, -1);
            cambio = i;
        }
    ASSERT_GT(cambio, 0);
    const PuntoBarrido& p = r.puntos[std::abs(r.puntos[cambio].puertos[0].z.i) <
                                             std::abs(r.puntos[cambio - 1].puertos[0].z.i)
                                         ? cambio
                                         : cambio - 1];
    EXPECT_GT(p.frecuencia_mhz, 270);
    EXPECT_LT(p.frecuencia_mhz, 300);
    // A thin half-wave dipole resonates at about 70 ohms.
    const long double rres = p.puertos[0].z.r;
    EXPECT_GT(rres, 60);
    EXPECT_LT(rres, 80);

    a.z0 = rres;
    const ResultadoBarrido s = Barrido(an, a);
    ASSERT_EQ(s.puntos.size(), 101u);
    long minimo = 0;
    for (long i = 0; i < 101; ++i)
        if (s.puntos[i].puertos[0].swr < s.puntos[minimo].puertos[0].swr)
            minimo = i;
    EXPECT_EQ(s.puntos[minimo].frecuencia_mhz, p.frecuencia_mhz);
    // Near 1 at resonance: only the leftover reactance of the 1 MHz step.
    const long double x = s.puntos[minimo].puertos[0].z.i;
    const long double g = std::abs(std::complex<long double>(0, x) / std::complex<long double>(2 * rres, x));
    EXPECT_NEAR(static_cast<double>(s.puntos[minimo].puertos[0].swr), static_cast<double>((1 + g) / (1 - g)), 1e-9);
    EXPECT_LT(s.puntos[minimo].puertos[0].swr, 1.05);
    // Rising on both sides.
    for (long i = minimo + 1; i < 101; ++i)
        EXPECT_GT(s.puntos[i].puertos[0].swr, s.puntos[i - 1].puertos[0].swr) << i;
    for (long i = minimo - 1; i >= 0; --i)
        EXPECT_GT(s.puntos[i].puertos[0].swr, s.puntos[i + 1].puertos[0].swr) << i;
    EXPECT_GT(s.puntos[0].puertos[0].swr, 2);
    EXPECT_GT(s.puntos[100].puertos[0].swr, 2);
    // A lone dipole's cut at phi = 90: the same gain in front and behind.
    EXPECT_NEAR(static_cast<double>(*s.puntos[minimo].fb_db), 0, 1e-9);
    EXPECT_NEAR(static_cast<double>(*s.puntos[minimo].ganancia_max_dbi), 2.15, 0.1);
}

TEST_F(Barrido_, CadaPuntoEsElAnalisisDeSuFrecuenciaYElEstadoVuelve)
{
    Cargar(YAGI, {"--frecuencia", "290"});
    const long double frec = an.Frec, lambda = an.Lambda, dir = an.DIRECTIVIDAD, xmax = an.XMAXIMO, haz = an.ANCHOHAZ;
    const complejo z = Impedancia(an, 2);
    const long double kk = an.k, potencia = an.pot;

    AjustesBarrido a;
    a.f1_mhz = 280;
    a.f2_mhz = 320;
    a.puntos = 5;
    FijarHilos(4);
    const ResultadoBarrido r = Barrido(an, a);
    ASSERT_EQ(r.puntos.size(), 5u);
    EXPECT_FALSE(r.cancelado);

    // Everything as before: the frequency, the solution, the cut and flags.
    EXPECT_TRUE(MismosBits(an.Frec, frec));
    EXPECT_TRUE(MismosBits(an.Lambda, lambda));
    EXPECT_TRUE(MismosBits(an.DIRECTIVIDAD, dir));
    EXPECT_TRUE(MismosBits(an.XMAXIMO, xmax));
    EXPECT_TRUE(MismosBits(an.ANCHOHAZ, haz));
    EXPECT_TRUE(MismosBits(an.k, kk));
    EXPECT_TRUE(MismosBits(an.pot, potencia));
    EXPECT_EQ(an.MODIFICADO, 0);
    EXPECT_EQ(an.CALCULAR, 0);
    EXPECT_TRUE(SolucionActual(an).vigente);
    const complejo z2 = Impedancia(an, 2);
    EXPECT_TRUE(MismosBits(z.r, z2.r) && MismosBits(z.i, z2.i));

    // The same sweep on one thread: the same bits.
    FijarHilos(1);
    const ResultadoBarrido uno = Barrido(an, a);
    for (std::size_t j = 0; j < 5; ++j) {
        SCOPED_TRACE(j);
        const PuntoBarrido& p = r.puntos[j];
        ASSERT_FALSE(p.fallido) << p.error;
        ASSERT_EQ(p.puertos.size(), 1u);
        EXPECT_EQ(p.puertos[0].numero, 2);
        EXPECT_TRUE(MismosBits(uno.puntos[j].puertos[0].z.r, p.puertos[0].z.r));
        EXPECT_TRUE(MismosBits(uno.puntos[j].puertos[0].z.i, p.puertos[0].z.i));
        EXPECT_TRUE(MismosBits(*uno.puntos[j].ganancia_max_dbi, *p.ganancia_max_dbi));
        EXPECT_TRUE(MismosBits(*uno.puntos[j].fr_db, *p.fr_db));

        // A single analysis at the point's frequency, as "Diagrama" runs it.
        FijarHilos(0);
        FijarFrecuencia(an, p.frecuencia_mhz / 1000);
        an.MODIFICADO = an.CALCULAR = 1;
        Diagrama(an);
        ASSERT_EQ(an.MODIFICADO, 0);
        const complejo zp = Impedancia(an, 2);
        EXPECT_TRUE(MismosBits(zp.r, p.puertos[0].z.r));
        EXPECT_TRUE(MismosBits(zp.i, p.puertos[0].z.i));
        EXPECT_TRUE(MismosBits(10 * std::log10(an.DIRECTIVIDAD), *p.ganancia_max_dbi));
        EXPECT_TRUE(MismosBits(an.XMAXIMO * 180 / PI, p.direccion_max_grados));
        // The Yagi beams along +y (theta = 90 in the phi = 90 cut), forward
        // much more than back.
        EXPECT_NEAR(static_cast<double>(p.direccion_max_grados), 90, 1);
        EXPECT_GT(*p.fb_db, 3);
        // The rear holds the exact back direction: F/R never above F/B.
        EXPECT_LE(*p.fr_db, *p.fb_db);
        FijarHilos(1);
    }
    // The fixed direction by default: that of the maximum at the first
    // frequency, where both gains agree.
    EXPECT_TRUE(MismosBits(*r.puntos[0].ganancia_fija_dbi, *r.puntos[0].ganancia_max_dbi));
    EXPECT_TRUE(r.con_direccion_fija);
    EXPECT_TRUE(MismosBits(r.theta_fija, r.puntos[0].direccion_max_grados));
    EXPECT_EQ(r.phi_fija, 90);
}

TEST_F(Barrido_, FrenteAtrasNuncaPasaDeFrenteEspalda)
{
    // The default Yagi about 307 MHz, in the phi cut and in a theta cut off
    // the horizontal plane (whose rear holds no sample of the exact back
    // direction).  F/R against the rear read off a 0.01-degree sampling of
    // the cut and the back direction itself.
    for (const char* corte : {"phi", "theta"}) {
        SCOPED_TRACE(corte);
        Cargar(YAGI, {"--frecuencia", "307", "--corte", corte, "--angulo", std::string(corte) == "phi" ? "90" : "70"});
        AjustesBarrido a;
        a.f1_mhz = 287;
        a.f2_mhz = 327;
        a.puntos = 41;
        const ResultadoBarrido r = Barrido(an, a);
        ASSERT_EQ(r.puntos.size(), 41u);
        for (const PuntoBarrido& p : r.puntos) {
            ASSERT_FALSE(p.fallido) << p.error;
            ASSERT_TRUE(p.fb_db && p.fr_db);
            EXPECT_LE(*p.fr_db, *p.fb_db) << static_cast<double>(p.frecuencia_mhz);
        }
        for (long i : {0L, 20L, 40L}) {
            SCOPED_TRACE(i);
            FijarFrecuencia(an, r.puntos[static_cast<std::size_t>(i)].frecuencia_mhz / 1000);
            an.MODIFICADO = an.CALCULAR = 1;
            Diagrama(an);
            ASSERT_EQ(an.MODIFICADO, 0);
            const long double fijo = (an.CORTETHETA ? an.TH90 : an.PHI) * PI / 180;
            auto direccion = [&](long double x) {
                return an.CORTETHETA ? std::pair(fijo, x) : std::pair(x, fijo);
            };
            const auto [tm, pm] = direccion(an.XMAXIMO);
            long double trasera = ganancia(an, PI - tm, pm + PI);
            for (long j = -18000; j <= 18000; ++j) {
                const auto [t, f] = direccion(j * 0.01L * PI / 180);
                const long double c = std::sin(t) * std::sin(tm) * std::cos(f - pm) + std::cos(t) * std::cos(tm);
                if (c < 0)
                    trasera = std::max(trasera, ganancia(an, t, f));
            }
            const long double fr = 10 * std::log10(an.DIRECTIVIDAD / trasera);
            // The refined rear no lower than the sampled one, and within
            // what a 0.01-degree sampling misses of its top (in the theta cut
            // it lies at the edge of the rear, where the gain rises at some
            // 0.4 dB a degree).
            EXPECT_LE(*r.puntos[static_cast<std::size_t>(i)].fr_db, fr + 1e-12L);
            EXPECT_NEAR(static_cast<double>(*r.puntos[static_cast<std::size_t>(i)].fr_db), static_cast<double>(fr),
                        5e-3);
            EXPECT_TRUE(MismosBits(*r.puntos[static_cast<std::size_t>(i)].fr_db, *an.FRONTALES.fr_db));
        }
    }
}

TEST_F(Barrido_, UnPuntoFallidoLlevaSuMensajeYElBarridoSigue)
{
    Cargar(DIPOLO_3_MODOS);
    AjustesBarrido a;
    a.f1_mhz = 1100;
    a.f2_mhz = 1300;
    a.puntos = 3;
    const ResultadoBarrido r = Barrido(an, a);
    ASSERT_EQ(r.puntos.size(), 3u);
    EXPECT_FALSE(r.puntos[0].fallido);
    EXPECT_TRUE(r.puntos[1].fallido);
    EXPECT_NE(r.puntos[1].error.find("media longitud de onda"), std::string::npos) << r.puntos[1].error;
    EXPECT_FALSE(r.puntos[2].fallido);
    EXPECT_EQ(r.puntos[2].frecuencia_mhz, 1300);
    EXPECT_EQ(an.MODIFICADO, 0);
    EXPECT_TRUE(SolucionActual(an).vigente);
}

// Cancels once the sweep's bar has reached point `hasta`.
class Cancelador final : public IndicadorProgreso {
public:
    explicit Cancelador(long hasta) : hasta_(hasta) {}
    void Barra(const char*, std::int32_t progreso, std::int32_t maximo) override
    {
        if (maximo > 0 && progreso >= hasta_ * 100)
            cancelado_ = true;
    }
    void Quita() override {}
    bool Cancelado() override { return cancelado_; }

private:
    long hasta_;
    bool cancelado_ = false;
};

TEST_F(Barrido_, CancelarGuardaLosPuntosHechos)
{
    Cargar(YAGI);
    const long double frec = an.Frec, dir = an.DIRECTIVIDAD;
    Cancelador cancelador(3);
    InstalarIndicadorProgreso(&cancelador);
    AjustesBarrido a;
    a.puntos = 10;
    const ResultadoBarrido r = Barrido(an, a);
    EXPECT_TRUE(r.cancelado);
    // Asked during point 3: that point is finished, no other begun.
    ASSERT_EQ(r.puntos.size(), 4u);
    for (std::size_t j = 0; j < 4; ++j) {
        EXPECT_FALSE(r.puntos[j].fallido);
        EXPECT_EQ(r.puntos[j].frecuencia_mhz, FrecuenciaPunto(a, static_cast<long>(j)));
    }
    EXPECT_TRUE(MismosBits(an.Frec, frec));
    EXPECT_TRUE(MismosBits(an.DIRECTIVIDAD, dir));
}

JsonL Documento(const ResultadoLote& r)
{
    EXPECT_EQ(r.estado, LOTE_BIEN) << r.errores;
    return JsonL::parse(r.salida);
}

std::string Leer(const std::string& ruta)
{
    std::ifstream f(ruta);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

TEST_F(Barrido_, LoteTouchstoneYCsv)
{
    const std::string s1p = Temporal("barrido.s1p"), csv = Temporal("barrido.csv");
    const JsonL doc = Documento(Lote(YAGI, {"--barrido", "250", "350", "101", "--s1p", s1p, "--csv", csv, "--z0",
                                            "75"}));
    const JsonL& b = doc["barrido"];
    EXPECT_EQ(b["z0"].get<long double>(), 75);
    ASSERT_EQ(b["puntos"].size(), 101u);

    // Touchstone: comment, option line, one row per point: f, Re and Im of
    // Gamma, against Gamma computed here from the document's Z.
    std::istringstream t(Leer(s1p));
    std::string linea;
    std::getline(t, linea);
    EXPECT_EQ(linea.rfind("! Vastreno: ", 0), 0u) << linea;
    EXPECT_NE(linea.find("elemento 2"), std::string::npos) << linea;
    std::getline(t, linea);
    EXPECT_EQ(linea, "# MHz S RI R 75");
    std::size_t filas = 0;
    while (std::getline(t, linea)) {
        ASSERT_LT(filas, 101u);
        std::istringstream f(linea);
        long double mhz = 0, re = 0, im = 0;
        ASSERT_TRUE(static_cast<bool>(f >> mhz >> re >> im)) << linea;
        const JsonL& p = b["puntos"][filas];
        EXPECT_NEAR(static_cast<double>(mhz), static_cast<double>(p["frecuencia_mhz"].get<long double>()), 1e-9);
        const JsonL& e = p["elementos"][0];
        EXPECT_EQ(e["numero"], 2);
        const std::complex<long double> z(e["impedancia"][0].get<long double>(), e["impedancia"][1].get<long double>());
        const std::complex<long double> g = (z - 75.0L) / (z + 75.0L);
        EXPECT_NEAR(static_cast<double>(re), static_cast<double>(g.real()), 1e-12);
        EXPECT_NEAR(static_cast<double>(im), static_cast<double>(g.imag()), 1e-12);
        const long double m = std::abs(g);
        EXPECT_NEAR(static_cast<double>(e["swr"].get<long double>()), static_cast<double>((1 + m) / (1 - m)), 1e-9);
        ++filas;
    }
    EXPECT_EQ(filas, 101u);

    // CSV: a header and a row per point (one fed element).
    std::istringstream c(Leer(csv));
    std::getline(c, linea);
    EXPECT_EQ(linea.rfind("frecuencia_mhz,elemento,r_ohm,x_ohm,", 0), 0u) << linea;
    std::size_t n = 0;
    while (std::getline(c, linea)) {
        std::istringstream f(linea);
        std::string campo;
        std::getline(f, campo, ',');
        EXPECT_NEAR(std::stod(campo), static_cast<double>(b["puntos"][n]["frecuencia_mhz"].get<long double>()), 1e-9);
        std::getline(f, campo, ',');
        EXPECT_EQ(campo, "2");
        std::getline(f, campo, ',');
        EXPECT_NEAR(std::stod(campo), static_cast<double>(b["puntos"][n]["elementos"][0]["impedancia"][0].get<long double>()),
                    1e-9);
        ++n;
    }
    EXPECT_EQ(n, 101u);
    std::filesystem::remove(s1p);
    std::filesystem::remove(csv);
}

TEST_F(Barrido_, LasPartesUnidasDanLoMismoQueUnaSola)
{
    const std::vector<std::string> barrido = {"--barrido", "280", "320", "11"};
    auto con = [&](std::vector<std::string> mas) {
        std::vector<std::string> v = barrido;
        v.insert(v.end(), mas.begin(), mas.end());
        return v;
    };
    const ResultadoLote entero = Lote(YAGI, barrido);
    ASSERT_EQ(entero.estado, LOTE_BIEN) << entero.errores;
    std::vector<std::string> unir = {"--unir"};
    // Given out of order: the merge puts the points in frequency order.
    for (const char* parte : {"3/3", "1/3", "2/3"}) {
        const ResultadoLote r = Lote(YAGI, con({"--parte", parte}));
        ASSERT_EQ(r.estado, LOTE_BIEN) << r.errores;
        const JsonL d = JsonL::parse(r.salida);
        EXPECT_EQ(d["barrido"]["parte"], parte);
        EXPECT_EQ(d["barrido"]["numero_puntos"], 11);
        // The share of interleaved points.
        const std::size_t k = static_cast<std::size_t>(parte[0] - '0');
        EXPECT_EQ(d["barrido"]["puntos"].size(), k == 3 ? 3u : 4u);
        unir.push_back(archivos_.Escribe(r.salida));
    }
    const ResultadoLote unido = LoteEnProceso(unir);
    ASSERT_EQ(unido.estado, LOTE_BIEN) << unido.errores;
    EXPECT_EQ(unido.salida, entero.salida);

    // More shares than points: the empty ones belong to the sweep all the
    // same.
    std::vector<std::string> muchas = {"--unir"};
    for (int k = 1; k <= 12; ++k) {
        const ResultadoLote r = Lote(YAGI, con({"--parte", std::to_string(k) + "/12"}));
        ASSERT_EQ(r.estado, LOTE_BIEN) << r.errores;
        muchas.push_back(archivos_.Escribe(r.salida));
    }
    const ResultadoLote doce = LoteEnProceso(muchas);
    ASSERT_EQ(doce.estado, LOTE_BIEN) << doce.errores;
    EXPECT_EQ(doce.salida, entero.salida);

    // Parts that do not make one sweep.
    const ResultadoLote otra = Lote(YAGI, {"--barrido", "280", "330", "11", "--parte", "2/3"});
    struct Caso {
        std::vector<std::string> archivos;
        const char* mensaje;
    };
    const Caso casos[] = {
        {{unir[1], unir[2]}, "falta la parte 2/3"},
        {{unir[1], unir[1]}, "está repetida"},
        {{unir[1], archivos_.Escribe(otra.salida)}, "no es una parte del mismo barrido"},
        {{unir[1], archivos_.Escribe("{")}, "no es un documento JSON"},
        {{unir[1], archivos_.Escribe(entero.salida.substr(0, entero.salida.find("\"barrido\"")) + "\"x\": 1}")},
         "no tiene la clave"},
        {{unir[1], "/nonexistent/a.json"}, "no se pudo leer"},
        {{}, "necesita los documentos"},
    };
    for (const Caso& c : casos) {
        std::vector<std::string> v = {"--unir"};
        v.insert(v.end(), c.archivos.begin(), c.archivos.end());
        const ResultadoLote r = LoteEnProceso(v);
        EXPECT_EQ(r.estado, LOTE_DATOS) << c.mensaje;
        EXPECT_NE(r.errores.find(c.mensaje), std::string::npos) << r.errores;
        EXPECT_TRUE(r.salida.empty());
    }
}

// A sweep shared among child processes writes the document and the files
// of one run in this process, to the byte; so does --procesos 1, which
// keeps it here.
TEST_F(Barrido_, EnProcesosHijosLoMismoQueEnUnoSolo)
{
    struct Caso {
        const char* antena; // nullptr: the default dipole
        std::vector<std::string> opciones;
    };
    const std::vector<Caso> casos = {
        {nullptr, {"--barrido", "250", "350", "9"}},
        {YAGI, {"--barrido", "280", "320", "11", "--z0", "75", "--direccion-fija", "80", "10", "--puerto", "2"}},
        // The children read the band from the file as well.
        {YAGI_CON_BARRIDO, {"--barrido"}},
        // Over a real ground, the sweep of the benchmark.
        {R"({"suelo": {"tipo": "real", "dipolos": "horizontales", "permitividad": 13, "conductividad": 0.005},
             "yagi": {"altura": 1}})",
         {"--barrido", "250", "350", "7"}},
        // A scale that follows the cut: the points take the range the cut
        // at the working frequency left (the children do not draw it).
        {R"({"elementos": [{"tipo": "dipolo", "longitud": 0.5, "radio": 0.001, "modos_dipolo": 5, "alimentacion": [1, 0]}],
             "ajustes": {"escala": [-100, 0], "escala_automatica": true}})",
         {"--barrido", "250", "350", "5", "--maximo-esfera"}},
    };
    for (const Caso& c : casos) {
        // One file: the Touchstone file names it.
        const std::string antena = c.antena != nullptr ? archivos_.Escribe(c.antena) : std::string();
        auto correr = [&](const std::string& programa, const std::vector<std::string>& mas, const std::string& nombre) {
            std::vector<std::string> v;
            if (!antena.empty())
                v.push_back(antena);
            v.insert(v.end(), c.opciones.begin(), c.opciones.end());
            v.insert(v.end(), mas.begin(), mas.end());
            const std::string csv = Temporal(nombre + ".csv"), s1p = Temporal(nombre + ".s1p");
            v.insert(v.end(), {"--csv", csv, "--s1p", s1p});
            const ResultadoLote r = LoteEnProceso(v, programa);
            EXPECT_EQ(r.estado, LOTE_BIEN) << r.errores;
            std::vector<std::string> salida = {r.salida, Leer(csv), Leer(s1p)};
            std::filesystem::remove(csv);
            std::filesystem::remove(s1p);
            return salida;
        };
        const std::vector<std::string> uno = correr("", {}, "uno");
        ASSERT_FALSE(uno[0].empty());
        EXPECT_EQ(correr(VASTRENO_CLI, {"--procesos", "4"}, "cuatro"), uno) << uno[0];
        EXPECT_EQ(correr(VASTRENO_CLI, {}, "todos"), uno);
        EXPECT_EQ(correr(VASTRENO_CLI, {"--procesos", "1"}, "aqui"), uno);
    }
}

// A child that fails, or writes no document of its part, fails the sweep
// with a message: no document, no files.
TEST_F(Barrido_, UnProcesoHijoFallidoFallaElBarrido)
{
    struct Caso {
        const char* programa;
        const char* mensaje;
    };
    const Caso casos[] = {
        {"/bin/false", "la parte 1/3 del barrido terminó con el estado 1"},
        {"/bin/echo", "parte 1/3 del barrido: no es un documento JSON"},
        {"/nonexistent/vastreno-cli", "no se pudo lanzar /nonexistent/vastreno-cli"},
    };
    for (const Caso& c : casos) {
        const std::string csv = Temporal("fallido.csv");
        const ResultadoLote r =
            LoteEnProceso({"--barrido", "250", "350", "9", "--procesos", "3", "--csv", csv}, c.programa);
        EXPECT_EQ(r.estado, LOTE_FALLO_CALCULO) << c.programa;
        EXPECT_NE(r.errores.find(c.mensaje), std::string::npos) << r.errores;
        EXPECT_EQ(r.salida, "");
        EXPECT_FALSE(std::filesystem::exists(csv));
    }
}

// The lines of a text, each without its newline.
std::vector<std::string> Lineas(const std::string& texto)
{
    std::vector<std::string> v;
    std::istringstream f(texto);
    for (std::string l; std::getline(f, l);)
        v.push_back(l);
    return v;
}

// A child killed again when its part is run again loses that part alone:
// the document holds the other parts' points, those of a run in one process
// to the bit and in frequency order, with "cancelado" true and "faltan"
// naming the part after it; the CSV and Touchstone files hold the same
// points, those lines of the run in one process; the message names the part
// and its points; the exit status tells it from success and from a stop.
// The children are those of a program that kills itself (SIGKILL) whenever
// it is given the part, and runs the analyser otherwise.
TEST_F(Barrido_, UnProcesoHijoMuertoDosVecesPierdeSoloSuParte)
{
    const std::string programa = Temporal("muere_la_parte_2.sh");
    std::ofstream(programa) << "#!/bin/sh\ncase \" $* \" in *\" --parte 2/3 \"*) kill -KILL $$ ;; esac\nexec '"
                            << VASTRENO_CLI << "' \"$@\"\n";
    std::filesystem::permissions(programa, std::filesystem::perms::owner_all);
    auto correr = [&](const std::string& programa_hijos, const std::string& nombre) {
        const std::string csv = Temporal(nombre + ".csv"), s1p = Temporal(nombre + ".s1p");
        std::vector<std::string> v = {"--barrido", "250", "350", "9", "--csv", csv, "--s1p", s1p};
        if (!programa_hijos.empty())
            v.insert(v.end(), {"--procesos", "3"});
        const ResultadoLote r = LoteEnProceso(v, programa_hijos);
        std::vector<std::string> salida = {r.salida, Leer(csv), Leer(s1p), r.errores, std::to_string(r.estado)};
        std::filesystem::remove(csv);
        std::filesystem::remove(s1p);
        return salida;
    };
    const std::vector<std::string> entero = correr("", "entero");
    ASSERT_EQ(entero[4], "0") << entero[3];
    const std::vector<std::string> r = correr(programa, "sin_la_parte_2");
    EXPECT_EQ(r[4], std::to_string(LOTE_INCOMPLETO)) << r[3];
    EXPECT_NE(r[3].find("la parte 2/3 del barrido terminó por la señal 9; se calcula de nuevo\n"), std::string::npos)
        << r[3];
    EXPECT_NE(r[3].find("la parte 2/3 del barrido terminó por la señal 9 también al repetirla; faltan sus 3 puntos"),
              std::string::npos)
        << r[3];

    // Part 2 of 3 holds the band's points 1, 4 and 7.
    const std::size_t perdidos[] = {7, 4, 1};
    JsonL esperado = JsonL::parse(entero[0]);
    JsonL& b = esperado["barrido"];
    b["cancelado"] = true;
    for (const std::size_t i : perdidos)
        b["puntos"].erase(i);
    JsonL doc = JsonL::parse(r[0]);
    ASSERT_TRUE(doc["barrido"].contains("faltan")) << r[0];
    EXPECT_EQ(doc["barrido"]["faltan"], JsonL::array({"2/3"}));
    EXPECT_NE(r[0].find("\"cancelado\": true,\n    \"faltan\": [\"2/3\"],\n    \"ancho_banda_swr2\""), std::string::npos)
        << r[0];
    doc["barrido"].erase("faltan");
    // The bandwidth is that of the points there are.
    doc["barrido"].erase("ancho_banda_swr2");
    b.erase("ancho_banda_swr2");
    EXPECT_EQ(doc, esperado);

    std::vector<std::string> csv = Lineas(entero[1]), s1p = Lineas(entero[2]);
    for (const std::size_t i : perdidos) {
        csv.erase(csv.begin() + 1 + static_cast<long>(i));  // after the header
        s1p.erase(s1p.begin() + 2 + static_cast<long>(i));  // after the comment and the option line
    }
    EXPECT_EQ(Lineas(r[1]), csv);
    EXPECT_EQ(Lineas(r[2]), s1p);

    // Every part lost: nothing to write, nothing written.
    std::ofstream(programa, std::ios::trunc) << "#!/bin/sh\nkill -KILL $$\n";
    const std::vector<std::string> ninguna = correr(programa, "ninguna");
    EXPECT_EQ(ninguna[4], std::to_string(LOTE_FALLO_CALCULO));
    EXPECT_NE(ninguna[3].find("ninguna parte del barrido acabó"), std::string::npos) << ninguna[3];
    EXPECT_EQ(ninguna[0], "");
    EXPECT_EQ(ninguna[1], "");
    std::filesystem::remove(programa);
}

// Parts merged by --unir that had been stopped ("cancelado") give a band
// with gaps: the merged document, "cancelado" true, a warning naming each
// stopped part, and the status of an incomplete sweep.  A part stopped
// before its first point, before it had the fixed direction from the band's
// first frequency, takes the others' direction.
TEST_F(Barrido_, UnirPartesDetenidasLoAvisa)
{
    std::vector<std::string> unir = {"--unir"};
    std::vector<std::string> detenidas;
    std::string textos[3];
    for (const char* parte : {"1/3", "2/3", "3/3"}) {
        const ResultadoLote r = Lote(YAGI, {"--barrido", "280", "320", "11", "--parte", parte});
        ASSERT_EQ(r.estado, LOTE_BIEN) << r.errores;
        std::string texto = r.salida;
        textos[parte[0] - '1'] = texto;
        if (parte[0] != '1') {
            // Stopped before its last point, as a signal leaves it (the
            // text edited: every real keeps its bits).
            const std::string falso = "\"cancelado\": false";
            texto.replace(texto.find(falso), falso.size(), "\"cancelado\": true");
            const std::size_t ultimo = texto.rfind(",\n      {\n        \"frecuencia_mhz\"");
            ASSERT_NE(ultimo, std::string::npos) << texto;
            texto.erase(ultimo, texto.find("\n    ]", ultimo) - ultimo);
        }
        unir.push_back(archivos_.Escribe(texto));
        if (parte[0] != '1')
            detenidas.push_back(unir.back() + " (parte " + parte + ")");
    }
    const ResultadoLote unido = LoteEnProceso(unir);
    EXPECT_EQ(unido.estado, LOTE_INCOMPLETO) << unido.errores;
    EXPECT_EQ(unido.errores, "Aviso: " + detenidas[0] +
                                 " se detuvo antes de acabar: al barrido unido le faltan sus últimos puntos\n"
                                 "Aviso: " +
                                 detenidas[1] +
                                 " se detuvo antes de acabar: al barrido unido le faltan sus últimos puntos\n");
    const JsonL d = JsonL::parse(unido.salida);
    EXPECT_TRUE(d["barrido"]["cancelado"].get<bool>());
    EXPECT_FALSE(d["barrido"].contains("faltan"));
    ASSERT_EQ(d["barrido"]["puntos"].size(), 9u);
    for (std::size_t i = 1; i < 9; ++i)
        EXPECT_LT(d["barrido"]["puntos"][i - 1]["frecuencia_mhz"].get<long double>(),
                  d["barrido"]["puntos"][i]["frecuencia_mhz"].get<long double>());

    // Part 2 stopped at once, given first.
    std::string vacia = textos[1];
    vacia.replace(vacia.find("\"cancelado\": false"), 18, "\"cancelado\": true");
    const std::size_t fija = vacia.find("\"direccion_fija\": {", vacia.find("\"barrido\": {"));
    ASSERT_NE(fija, std::string::npos);
    vacia.replace(fija, vacia.find("},", fija) + 1 - fija, "\"direccion_fija\": null");
    const std::size_t puntos = vacia.find("\"puntos\": [", vacia.find("\"barrido\": {"));
    vacia.replace(puntos, vacia.find("\n    ]", puntos) + 6 - puntos, "\"puntos\": []");
    ASSERT_NE(JsonL::parse(vacia)["barrido"]["direccion_fija"], JsonL::parse(textos[0])["barrido"]["direccion_fija"]);
    const ResultadoLote sin_dos =
        LoteEnProceso({"--unir", archivos_.Escribe(vacia), archivos_.Escribe(textos[0]), archivos_.Escribe(textos[2])});
    EXPECT_EQ(sin_dos.estado, LOTE_INCOMPLETO) << sin_dos.errores;
    const JsonL e = JsonL::parse(sin_dos.salida);
    EXPECT_EQ(e["barrido"]["direccion_fija"], JsonL::parse(textos[0])["barrido"]["direccion_fija"]);
    EXPECT_EQ(e["barrido"]["puntos"].size(), 7u);
    // Stopped after its first point without a direction, it is of another
    // sweep.
    std::string otra = textos[1];
    const std::size_t f2 = otra.find("\"direccion_fija\": {", otra.find("\"barrido\": {"));
    otra.replace(f2, otra.find("},", f2) + 1 - f2, "\"direccion_fija\": null");
    otra.replace(otra.find("\"cancelado\": false"), 18, "\"cancelado\": true");
    const ResultadoLote mala =
        LoteEnProceso({"--unir", archivos_.Escribe(textos[0]), archivos_.Escribe(otra), archivos_.Escribe(textos[2])});
    EXPECT_EQ(mala.estado, LOTE_DATOS) << mala.errores;
    EXPECT_NE(mala.errores.find("no es una parte del mismo barrido"), std::string::npos) << mala.errores;
}

TEST_F(Barrido_, OpcionesIncorrectas)
{
    struct Caso {
        std::vector<std::string> argumentos;
        const char* mensaje;
    };
    const Caso casos[] = {
        {{"--barrido", "250", "350"}, "--barrido necesita tres números"},
        {{"--barrido", "250", "x", "11"}, "--barrido necesita tres números"},
        {{"--barrido", "250", "350", "1.5"}, "--barrido necesita tres números"},
        {{"--barrido", "0", "350", "11"}, "¿Frecuencia 0 o negativa?"},
        {{"--barrido", "250", "-350", "11"}, "¿Frecuencia 0 o negativa?"},
        {{"--barrido", "350", "250", "11"}, "La frecuencia final debe ser mayor o igual que la inicial."},
        {{"--barrido", "250", "350", "0"}, "entre 1 y 100000"},
        {{"--barrido", "250", "350", "100001"}, "entre 1 y 100000"},
        {{"--barrido", "250", "350", "11", "--z0", "0"}, "La impedancia de referencia debe ser positiva."},
        {{"--barrido", "250", "350", "11", "--z0", "x"}, "--z0 necesita un número"},
        {{"--barrido", "250", "350", "11", "--direccion-fija", "90"}, "--direccion-fija necesita dos números"},
        {{"--barrido", "250", "350", "11", "--direccion-fija", "90", "200"}, "entre -180 y 180"},
        {{"--barrido", "250", "350", "11", "--parte", "4/3"}, "--parte necesita K/N"},
        {{"--barrido", "250", "350", "11", "--parte", "0/3"}, "--parte necesita K/N"},
        {{"--barrido", "250", "350", "11", "--parte", "1"}, "--parte necesita K/N"},
        {{"--barrido", "250", "350", "11", "--puerto", "1"}, "El elemento 1 no está alimentado."},
        {{"--barrido", "250", "350", "11", "--puerto", "9"}, "El elemento 9 no está alimentado."},
        {{"--barrido", "250", "350", "11", "--puerto", "0"}, "--puerto necesita el número de un elemento"},
        {{"--barrido", "250", "350", "11", "--s1p"}, "--s1p necesita el nombre del archivo"},
        {{"--barrido", "250", "350", "11", "--s1p", "/nonexistent/x.s1p"}, "/nonexistent/x.s1p: la carpeta no existe"},
        {{"--barrido", "250", "350", "11", "--csv", "/nonexistent/x.csv"}, "/nonexistent/x.csv: la carpeta no existe"},
        {{"--z0", "50"}, "--z0 es una opción del barrido"},
        {{"--s1p", "x.s1p"}, "--s1p es una opción del barrido"},
        {{"--parte", "1/2"}, "--parte es una opción del barrido"},
        {{"--procesos", "2"}, "--procesos es una opción del barrido"},
        {{"--barrido", "250", "350", "11", "--procesos", "0"}, "--procesos necesita un entero entre 1 y 256"},
        {{"--barrido", "250", "350", "11", "--procesos", "2.5"}, "--procesos necesita un entero entre 1 y 256"},
        {{"--barrido", "250", "350", "11", "--unir", "a.json"}, "--unir va sola"},
    };
    for (const Caso& c : casos) {
        const ResultadoLote r = Lote(YAGI, c.argumentos);
        EXPECT_EQ(r.estado, LOTE_DATOS) << c.mensaje << "\n" << r.errores;
        EXPECT_NE(r.errores.find(c.mensaje), std::string::npos) << r.errores;
        EXPECT_TRUE(r.salida.empty()) << c.mensaje;
    }
}

TEST_F(Barrido_, ConDireccionFijaYPuertoDado)
{
    // Two fed dipoles side by side; the Touchstone file of the second.
    const std::string s1p = Temporal("puerto.s1p");
    const JsonL doc = Documento(Lote(
        R"({"elementos": [{"tipo": "dipolo", "longitud": 0.5, "radio": 0.001, "modos_dipolo": 3, "alimentacion": [1, 0]},
                         {"tipo": "dipolo", "longitud": 0.5, "radio": 0.001, "modos_dipolo": 3, "alimentacion": [1, 0],
                          "posicion": [0.25, 0, 0]}]})",
        {"--barrido", "290", "310", "3", "--direccion-fija", "0", "0", "--puerto", "2", "--s1p", s1p}));
    const JsonL& b = doc["barrido"];
    EXPECT_EQ(b["direccion_fija"]["theta"], 0);
    for (const JsonL& p : b["puntos"]) {
        ASSERT_EQ(p["elementos"].size(), 2u);
        // Along the wires' axis nothing is radiated: no fixed gain.
        EXPECT_TRUE(p["ganancia_fija_dbi"].is_null());
        // Both elements alike by symmetry.
        EXPECT_NEAR(static_cast<double>(p["elementos"][0]["impedancia"][0].get<long double>()),
                    static_cast<double>(p["elementos"][1]["impedancia"][0].get<long double>()), 1e-9);
    }
    EXPECT_NE(Leer(s1p).find("elemento 2\n"), std::string::npos);
    std::filesystem::remove(s1p);
}

// Ctrl+C on a terminal reaches the whole foreground process group, the
// analyser and (were they in it) its children; either way the points done
// are written.
TEST_F(Barrido_, UnaInterrupcionDetieneElProgramaEntrePuntos)
{
    // A dipole of many modes, whose sweep takes far longer than the wait
    // below, however fast its points.
    const std::string antena = archivos_.Escribe(
        R"({"elementos": [{"tipo": "dipolo", "longitud": 0.5, "radio": 0.001, "modos_dipolo": 101, "alimentacion": [1, 0]}]})");
    for (const bool al_grupo : {false, true}) {
    SCOPED_TRACE(al_grupo ? "al grupo" : "al proceso");
    const std::string salida = Temporal("interrumpido.json");
    const pid_t hijo = fork();
    ASSERT_GE(hijo, 0);
    if (hijo == 0) {
        ::setpgid(0, 0);
        const int fd = ::open(salida.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(fd, 1);
        const int nulo = ::open("/dev/null", O_WRONLY);
        dup2(nulo, 2);
        execl(VASTRENO_CLI, VASTRENO_CLI, antena.c_str(), "--barrido", "100", "1000", "100000", "--sin-diagrama",
              static_cast<char*>(nullptr));
        _exit(127);
    }
    // Wait for the first point's output to be impossible to miss: the
    // analyser installs its handler before the sweep begins.
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    kill(al_grupo ? -hijo : hijo, SIGINT);
    int estado = 0;
    ASSERT_EQ(waitpid(hijo, &estado, 0), hijo);
    ASSERT_TRUE(WIFEXITED(estado)) << "ended by a signal";
    EXPECT_EQ(WEXITSTATUS(estado), LOTE_INTERRUMPIDO);
    const JsonL doc = JsonL::parse(Leer(salida));
    EXPECT_TRUE(doc["barrido"]["cancelado"].get<bool>());
    const std::size_t n = doc["barrido"]["puntos"].size();
    EXPECT_GT(n, 0u);
    EXPECT_LT(n, 100000u);
    std::filesystem::remove(salida);
    }
}

// Ctrl+C during a single long analysis (a dipole of 2001 modes on one
// thread: seconds of fill and elimination) stops it within a row of the
// matrix: status 130, a message, no document.
TEST_F(Barrido_, UnaInterrupcionDetieneUnAnalisis)
{
    const std::string antena = Temporal("largo.json"), salida = Temporal("largo_salida.json"),
                      errores = Temporal("largo_errores.txt");
    {
        std::ofstream(antena) << R"({"formato": 2, "frecuencia_mhz": 300, "elementos": [{"tipo": "dipolo",
            "longitud": 0.5, "radio": 0.01, "posicion": [0, 0, 0], "modos_dipolo": 2001, "alimentacion": [1, 0]}]})";
    }
    const pid_t hijo = fork();
    ASSERT_GE(hijo, 0);
    if (hijo == 0) {
        const int fd = ::open(salida.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(fd, 1);
        const int e = ::open(errores.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(e, 2);
        ::setenv("VASTRENO_HILOS", "1", 1);
        execl(VASTRENO_CLI, VASTRENO_CLI, antena.c_str(), "--sin-diagrama", static_cast<char*>(nullptr));
        _exit(127);
    }
    // The handler is in place long before the analysis ends.
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    kill(hijo, SIGINT);
    const auto enviada = std::chrono::steady_clock::now();
    int estado = 0;
    ASSERT_EQ(waitpid(hijo, &estado, 0), hijo);
    const auto tardanza = std::chrono::steady_clock::now() - enviada;
    ASSERT_TRUE(WIFEXITED(estado)) << "ended by a signal";
    EXPECT_EQ(WEXITSTATUS(estado), LOTE_INTERRUMPIDO);
    EXPECT_LT(tardanza, std::chrono::seconds(3)); // the whole analysis takes longer
    EXPECT_EQ(Leer(salida), "");
    EXPECT_NE(Leer(errores).find("vastreno-cli: análisis interrumpido; no se ha escrito ningún resultado\n"),
              std::string::npos)
        << Leer(errores);
    for (const std::string& f : {antena, salida, errores})
        std::filesystem::remove(f);
}

// The file's sweep settings are the defaults of the sweep's options: the
// same document as those options on a file without them; options given win
// one by one; without --barrido nothing is swept; --guardar keeps them.
TEST_F(Barrido_, LosAjustesDelArchivoSonLosValoresPorOmision)
{
    const std::vector<std::string> fija = {"--direccion-fija", "80", "10"};
    struct Caso {
        std::vector<std::string> con_ajustes, sin_ajustes;
    };
    const Caso casos[] = {
        {{"--barrido"}, {"--barrido", "280", "320", "5", "--z0", "75", "--direccion-fija", "80", "10"}},
        {{"--barrido", "250", "350", "3"}, {"--barrido", "250", "350", "3", "--z0", "75", "--direccion-fija", "80", "10"}},
        {{"--barrido", "--z0", "50", "--direccion-fija", "0", "0"},
         {"--barrido", "280", "320", "5", "--direccion-fija", "0", "0"}},
        {{}, {}},
        {{"--sin-diagrama"}, {"--sin-diagrama"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.con_ajustes.empty() ? std::string("sin opciones") : c.con_ajustes[0]);
        const ResultadoLote a = Lote(YAGI_CON_BARRIDO, c.con_ajustes);
        const ResultadoLote b = Lote(YAGI, c.sin_ajustes);
        EXPECT_EQ(a.estado, LOTE_BIEN) << a.errores;
        ASSERT_FALSE(a.salida.empty());
        EXPECT_EQ(a.salida, b.salida);
        EXPECT_EQ(a.errores, b.errores);
        // A run without --barrido does not sweep.
        const bool barre = !c.con_ajustes.empty() && c.con_ajustes[0] == "--barrido";
        EXPECT_EQ(a.salida.find("\"barrido\""), barre ? a.salida.find("\"barrido\"") : std::string::npos);
    }
    // Without a file, --barrido alone sweeps the dialog's initial band.
    const JsonL doc = Documento(LoteEnProceso({"--barrido", "--sin-diagrama"}));
    const AjustesBarrido inicial;
    EXPECT_EQ(doc["barrido"]["frecuencia_inicial_mhz"].get<long double>(), inicial.f1_mhz);
    EXPECT_EQ(doc["barrido"]["frecuencia_final_mhz"].get<long double>(), inicial.f2_mhz);
    EXPECT_EQ(doc["barrido"]["numero_puntos"], inicial.puntos);
    EXPECT_EQ(doc["barrido"]["z0"].get<long double>(), inicial.z0);

    // --guardar: the run's settings when it sweeps (its share left out), the
    // file's otherwise; none when neither has any.
    struct Guardado {
        const char* antena;
        std::vector<std::string> opciones;
        bool con_barrido;
        AjustesBarrido esperado;
    };
    AjustesBarrido del_archivo;
    del_archivo.f1_mhz = 280;
    del_archivo.f2_mhz = 320;
    del_archivo.puntos = 5;
    del_archivo.z0 = 75;
    del_archivo.direccion_fija = true;
    del_archivo.theta_fija = 80;
    del_archivo.phi_fija = 10;
    AjustesBarrido de_las_opciones = del_archivo;
    de_las_opciones.f1_mhz = 1000.0L / 3;
    de_las_opciones.f2_mhz = 1001.0L / 3;
    de_las_opciones.puntos = 2;
    const Guardado guardados[] = {
        {YAGI_CON_BARRIDO, {}, true, del_archivo},
        {YAGI_CON_BARRIDO, {"--barrido", "333.333333333333333348", "333.666666666666666652", "2", "--parte", "2/2"}, true,
         de_las_opciones},
        {YAGI, {}, false, {}},
    };
    for (const Guardado& g : guardados) {
        const std::string ruta = Temporal("guardado.json");
        std::vector<std::string> v = g.opciones;
        v.insert(v.end(), {"--sin-diagrama", "--guardar", ruta});
        const ResultadoLote r = Lote(g.antena, v);
        ASSERT_EQ(r.estado, LOTE_BIEN) << r.errores;
        ArchivoAntena leida;
        std::string error;
        ASSERT_TRUE(LeerAntena(ruta, &leida, &error)) << error;
        EXPECT_EQ(leida.ajustes.con_barrido, g.con_barrido);
        const AjustesBarrido& x = leida.ajustes.barrido;
        const AjustesBarrido& y = g.esperado;
        EXPECT_TRUE(MismosBits(x.f1_mhz, y.f1_mhz));
        EXPECT_TRUE(MismosBits(x.f2_mhz, y.f2_mhz));
        EXPECT_EQ(x.puntos, y.puntos);
        EXPECT_TRUE(MismosBits(x.z0, y.z0));
        EXPECT_EQ(x.direccion_fija, y.direccion_fija);
        EXPECT_TRUE(MismosBits(x.theta_fija, y.theta_fija));
        EXPECT_TRUE(MismosBits(x.phi_fija, y.phi_fija));
        std::filesystem::remove(ruta);
    }

    // A bad setting in the file: its message, naming the key, and nothing
    // analysed.
    const ResultadoLote malo = Lote(R"({"yagi": {}, "ajustes": {"barrido": {"numero_puntos": 0}}})", {"--barrido"});
    EXPECT_EQ(malo.estado, LOTE_DATOS);
    EXPECT_NE(malo.errores.find("ajustes: barrido: \"numero_puntos\": Introduzca un número de puntos entre 1 y 100000!"),
              std::string::npos)
        << malo.errores;
    EXPECT_TRUE(malo.salida.empty());
}

// Records the bar as the children's merged progress moves it.
class RegistroBarra final : public IndicadorProgreso {
public:
    void Barra(const char* mensaje, std::int32_t progreso, std::int32_t maximo) override
    {
        mensajes.emplace_back(mensaje);
        pasos.push_back(progreso);
        maximos.push_back(maximo);
    }
    void Quita() override { ++quitada; }
    std::vector<std::string> mensajes;
    std::vector<std::int32_t> pasos, maximos;
    int quitada = 0;
};

// The progress of a sweep shared among child processes: the steps of all of
// them, never going back, up to every step of every point; then the bar
// goes.
TEST_F(Barrido_, ElProgresoDeLosProcesosHijosSeSuma)
{
    for (const long puntos : {9L, 2L}) {
        SCOPED_TRACE(puntos);
        RegistroBarra registro;
        InstalarIndicadorProgreso(&registro);
        ProcesosBarrido p;
        p.programa = VASTRENO_CLI;
        p.argumentos = {"--barrido", "250", "350", std::to_string(puntos), "--sin-diagrama", "--procesos", "1"};
        p.procesos = 3;
        p.puntos = puntos;
        const volatile std::sig_atomic_t nunca = 0;
        std::string unido;
        FILE* errores = std::tmpfile();
        int senal = -1;
        std::vector<long> perdidas = {1};
        ASSERT_EQ(BarrerEnProcesos(p, &nunca, &unido, &senal, &perdidas, errores), LOTE_BIEN) << LeeYCierra(errores);
        EXPECT_EQ(senal, 0);
        EXPECT_TRUE(perdidas.empty());
        std::fclose(errores);
        InstalarIndicadorProgreso(nullptr);
        ASSERT_GE(registro.pasos.size(), 2u);
        for (std::size_t i = 0; i < registro.pasos.size(); ++i) {
            EXPECT_EQ(registro.mensajes[i], TEXTO_BARRIDO);
            EXPECT_EQ(registro.maximos[i], puntos * PASOS_PUNTO);
            if (i > 0) {
                EXPECT_GE(registro.pasos[i], registro.pasos[i - 1]);
            }
        }
        EXPECT_EQ(registro.pasos.front(), 0);
        EXPECT_EQ(registro.pasos.back(), puntos * PASOS_PUNTO);
        EXPECT_EQ(registro.quitada, 1);
        EXPECT_EQ(JsonL::parse(unido)["barrido"]["puntos"].size(), static_cast<std::size_t>(puntos));
    }
}

// On a terminal the progress of a shared sweep is the line of a sweep in one
// process, up to 100 %, and goes at the end; elsewhere nothing is shown.  The
// document is the same either way.
TEST_F(Barrido_, ElProgresoDeLosProcesosHijosEnUnTerminal)
{
    const std::string documento[2] = {Temporal("terminal.json"), Temporal("sin_terminal.json")};
    std::string visto[2];
    for (int sin_terminal = 0; sin_terminal < 2; ++sin_terminal) {
        int maestro = -1;
        const pid_t hijo = sin_terminal ? fork() : forkpty(&maestro, nullptr, nullptr, nullptr);
        ASSERT_GE(hijo, 0);
        const std::string errores = Temporal("errores.txt");
        if (hijo == 0) {
            const int fd = ::open(documento[sin_terminal].c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            dup2(fd, 1);
            if (sin_terminal) {
                const int e = ::open(errores.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
                dup2(e, 2);
            }
            execl(VASTRENO_CLI, VASTRENO_CLI, "--barrido", "250", "350", "40", "--procesos", "4",
                  static_cast<char*>(nullptr));
            _exit(127);
        }
        if (!sin_terminal) {
            char b[4096];
            for (ssize_t n; (n = ::read(maestro, b, sizeof b)) > 0;)
                visto[0].append(b, static_cast<std::size_t>(n));
            ::close(maestro);
        }
        int estado = 0;
        ASSERT_EQ(waitpid(hijo, &estado, 0), hijo);
        ASSERT_TRUE(WIFEXITED(estado));
        EXPECT_EQ(WEXITSTATUS(estado), LOTE_BIEN);
        if (sin_terminal) {
            visto[1] = Leer(errores);
            std::filesystem::remove(errores);
        }
    }
    EXPECT_NE(visto[0].find("\rBarrido en frecuencia...       100 %"), std::string::npos) << visto[0];
    // The line is blanked out at the end.
    ASSERT_GE(visto[0].size(), 42u);
    EXPECT_EQ(visto[0].substr(visto[0].size() - 42), "\r" + std::string(40, ' ') + "\r");
    EXPECT_EQ(visto[1], "");
    const std::string a = Leer(documento[0]), b = Leer(documento[1]);
    EXPECT_FALSE(a.empty());
    EXPECT_EQ(a, b);
    const ResultadoLote uno = LoteEnProceso({"--barrido", "250", "350", "40"});
    EXPECT_EQ(uno.salida, a);
    for (const std::string& d : documento)
        std::filesystem::remove(d);
}

} // namespace

namespace {

// A sweep of one port whose impedance is a series resonant circuit of
// resistance r, quality factor q and resonance f0 (MHz): Z = r + j r q (f/f0
// - f0/f).  Points listed in `fallidos` failed.
ResultadoBarrido BarridoResonante(long double f1, long double f2, long n, long double r, long double q,
                                  long double f0, long double z0, std::vector<long> fallidos = {})
{
    ResultadoBarrido b;
    b.ajustes.f1_mhz = f1;
    b.ajustes.f2_mhz = f2;
    b.ajustes.puntos = n;
    b.ajustes.z0 = z0;
    for (long i = 0; i < n; ++i) {
        PuntoBarrido p;
        p.indice = i;
        p.frecuencia_mhz = FrecuenciaPunto(b.ajustes, i);
        if (std::find(fallidos.begin(), fallidos.end(), i) != fallidos.end()) {
            p.fallido = true;
            p.error = "fallo";
        } else {
            const long double f = p.frecuencia_mhz;
            p.puertos.push_back(ReflexionPuerto(1, complejo{r, r * q * (f / f0 - f0 / f)}, z0));
        }
        b.puntos.push_back(p);
    }
    return b;
}

// The band edges of that circuit matched (r = Z0) in closed form: |Gamma| =
// |X| / sqrt(4 r^2 + X^2) <= g = (s - 1) / (s + 1) where |X| <= 2 r g /
// sqrt(1 - g^2) = r c, so q (f/f0 - f0/f) = -+c.
std::pair<long double, long double> BordesResonante(long double q, long double f0, long double s)
{
    const long double g = (s - 1) / (s + 1);
    const long double c = 2 * g / std::sqrt(1 - g * g) / q;
    const long double raiz = std::sqrt(c * c + 4);
    return {f0 * (raiz - c) / 2, f0 * (raiz + c) / 2};
}

} // namespace

TEST(AnchoBanda, CircuitoResonanteContraLaFormaCerrada)
{
    const ResultadoBarrido b = BarridoResonante(250, 350, 2001, 50, 10, 300, 50);
    for (long double s : {2.0L, 1.5L, 3.0L}) {
        SCOPED_TRACE(static_cast<double>(s));
        const BandaSwr banda = AnchoBandaSwr(b, 1, s);
        const auto [fa, fb] = BordesResonante(10, 300, s);
        ASSERT_TRUE(banda.hallada);
        EXPECT_FALSE(banda.abierta_abajo);
        EXPECT_FALSE(banda.abierta_arriba);
        EXPECT_NEAR(static_cast<double>(banda.f_inferior), static_cast<double>(fa), 1e-3);
        EXPECT_NEAR(static_cast<double>(banda.f_superior), static_cast<double>(fb), 1e-3);
        EXPECT_NEAR(static_cast<double>(banda.f_minimo), 300, 1e-9);
        EXPECT_NEAR(static_cast<double>(banda.swr_minimo), 1, 1e-12);
    }
    // 289.58 to 310.79 MHz at SWR 2.
    EXPECT_EQ(TextoBandaSwr(AnchoBandaSwr(b, 1, 2), 2), "ROE \u2264 2: 289.581 - 310.794 MHz (21.21 MHz, 7.07 %)");
}

TEST(AnchoBanda, BandaAbiertaCortadaONinguna)
{
    // The sweep starts inside the band: its lower edge is the first point.
    const ResultadoBarrido dentro = BarridoResonante(295, 350, 1101, 50, 10, 300, 50);
    const BandaSwr abierta = AnchoBandaSwr(dentro, 1, 2);
    ASSERT_TRUE(abierta.hallada);
    EXPECT_TRUE(abierta.abierta_abajo);
    EXPECT_FALSE(abierta.abierta_arriba);
    EXPECT_EQ(abierta.f_inferior, 295);
    EXPECT_NEAR(static_cast<double>(abierta.f_superior), static_cast<double>(BordesResonante(10, 300, 2).second),
                1e-3);
    EXPECT_NE(TextoBandaSwr(abierta, 2).find("(\u2265 "), std::string::npos);

    // A failed point above the resonance ends the band there.
    const ResultadoBarrido roto = BarridoResonante(250, 350, 101, 50, 10, 300, 50, {53});
    const BandaSwr cortada = AnchoBandaSwr(roto, 1, 2);
    EXPECT_TRUE(cortada.abierta_arriba);
    EXPECT_EQ(cortada.f_superior, roto.puntos[52].frecuencia_mhz);

    // A resistance of four times Z0 never comes below SWR 4; another port
    // has no band.
    const ResultadoBarrido alta = BarridoResonante(250, 350, 101, 200, 10, 300, 50);
    EXPECT_FALSE(AnchoBandaSwr(alta, 1, 2).hallada);
    EXPECT_TRUE(AnchoBandaSwr(alta, 1, 4.5).hallada);
    EXPECT_FALSE(AnchoBandaSwr(ResultadoBarrido{}, 1, 2).hallada);
    EXPECT_EQ(TextoBandaSwr(AnchoBandaSwr(alta, 1, 2), 2), "ROE \u2264 2: ningún punto del barrido");
    EXPECT_FALSE(AnchoBandaSwr(alta, 2, 10).hallada);
}

// The batch analyser's sweep document gives the SWR 2 bandwidth of every fed
// element: the crossings of SWR 2 interpolated between the document's own
// points, found here by walking them; a share's document leaves it to the
// merge.
TEST_F(Barrido_, AnchoDeBandaEnElDocumentoDelLote)
{
    const ResultadoLote r = LoteEnProceso({"--barrido", "240", "340", "101", "--sin-diagrama", "--procesos", "1"});
    ASSERT_EQ(r.estado, LOTE_BIEN) << r.errores;
    const JsonL b = JsonL::parse(r.salida)["barrido"];
    ASSERT_EQ(b["ancho_banda_swr2"].size(), 1u);
    const JsonL& banda = b["ancho_banda_swr2"][0];
    EXPECT_EQ(banda["numero"], 1);
    std::vector<std::pair<long double, long double>> swr;
    for (const JsonL& p : b["puntos"])
        swr.emplace_back(p["frecuencia_mhz"].get<long double>(), p["elementos"][0]["swr"].get<long double>());
    std::vector<long double> cruces;
    for (std::size_t i = 1; i < swr.size(); ++i) {
        const auto [fa, sa] = swr[i - 1];
        const auto [fb, sb] = swr[i];
        if ((sa - 2) * (sb - 2) < 0)
            cruces.push_back(sa < 2 ? fa + (2 - sa) / (sb - sa) * (fb - fa) : fb + (2 - sb) / (sa - sb) * (fa - fb));
    }
    ASSERT_EQ(cruces.size(), 2u);
    EXPECT_NEAR(banda["f_inferior_mhz"].get<double>(), static_cast<double>(cruces[0]), 1e-9);
    EXPECT_NEAR(banda["f_superior_mhz"].get<double>(), static_cast<double>(cruces[1]), 1e-9);
    EXPECT_NEAR(banda["ancho_mhz"].get<double>(), static_cast<double>(cruces[1] - cruces[0]), 1e-9);
    EXPECT_FALSE(banda["abierta_abajo"].get<bool>());
    EXPECT_FALSE(banda["abierta_arriba"].get<bool>());

    const ResultadoLote parte =
        LoteEnProceso({"--barrido", "240", "340", "101", "--sin-diagrama", "--parte", "1/2"});
    ASSERT_EQ(parte.estado, LOTE_BIEN) << parte.errores;
    EXPECT_TRUE(JsonL::parse(parte.salida)["barrido"]["ancho_banda_swr2"].is_null());
}
