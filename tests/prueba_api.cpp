// The library against the batch analyser: the same antennas, read, built or
// made element by element, give the program's results to the bit; a sweep
// and its files; a NEC-2 deck written and read back; the program's
// messages as exceptions; and analyses on two threads at once.  The test
// sees only the public header: the batch analyser runs as a program.
#include "tests/bits.h"
#include "tests/programa_lote.h"

#include <vastreno/vastreno.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace {

using vastreno::Antena;
using vastreno::Complejo;
using vastreno::Direccion;

// The analyser's document with every real read in extended precision: it
// writes 21 significant digits, all the bits of the value.
using Documento = nlohmann::basic_json<std::map, std::vector, std::string, bool, std::int64_t, std::uint64_t,
                                       long double>;

const std::string CLI = VASTRENO_CLI;
const std::string ANTENAS = VASTRENO_ANTENAS;
const std::string DATOS = VASTRENO_DATOS_API;

Documento Lote(const std::vector<std::string>& argumentos, std::string* errores = nullptr)
{
    const CorridaLote c = CorrerLote(CLI, argumentos);
    if (errores)
        *errores = c.errores;
    EXPECT_EQ(c.estado, 0) << c.errores;
    return Documento::parse(c.salida);
}

long double L(const Documento& j) { return j.get<long double>(); }

void IgualComplejo(const Documento& j, const Complejo& c, const std::string& que)
{
    ASSERT_TRUE(j.is_array()) << que;
    EXPECT_TRUE(MismosBits(L(j[0]), c.real())) << que << ": " << L(j[0]) << " " << c.real();
    EXPECT_TRUE(MismosBits(L(j[1]), c.imag())) << que << ": " << L(j[1]) << " " << c.imag();
}

void IgualOpcional(const Documento& j, const std::optional<long double>& x, const std::string& que)
{
    ASSERT_EQ(j.is_null(), !x.has_value()) << que;
    if (x) {
        EXPECT_TRUE(MismosBits(L(j), *x)) << que << ": " << L(j) << " " << *x;
    }
}

const std::vector<Direccion> DIRECCIONES = {{90, 0}, {45, 30}, {0, 0}, {120, -75}};

std::vector<std::string> ArgumentosDirecciones()
{
    std::vector<std::string> a;
    for (const Direccion& d : DIRECCIONES)
        a.insert(a.end(), {"--direccion", std::to_string(static_cast<int>(d.theta)),
                           std::to_string(static_cast<int>(d.phi))});
    return a;
}

// Everything the document holds of an analysis, held against the library's.
void IgualAlDocumento(Antena& an, const Documento& doc)
{
    EXPECT_TRUE(MismosBits(L(doc["frecuencia_mhz"]), an.Frecuencia()));
    EXPECT_TRUE(MismosBits(L(doc["k"]), an.NumeroOnda()));
    EXPECT_TRUE(MismosBits(L(doc["rmax"]), an.Rmax()));
    EXPECT_TRUE(MismosBits(L(doc["pot"]), 2 * an.PotenciaAlimentacion()));
    const std::vector<Complejo> i = an.Corrientes();
    ASSERT_EQ(doc["corrientes"].size(), i.size());
    for (std::size_t m = 0; m < i.size(); ++m)
        IgualComplejo(doc["corrientes"][m], i[m], "corriente " + std::to_string(m));

    const std::vector<vastreno::Puerto> puertos = an.Puertos();
    std::size_t q = 0;
    for (const Documento& e : doc["elementos"]) {
        if (!e.contains("tension"))
            continue;
        ASSERT_LT(q, puertos.size());
        EXPECT_EQ(e["numero"].get<int>(), puertos[q].elemento);
        ASSERT_TRUE(puertos[q].impedancia && puertos[q].tension);
        IgualComplejo(e["impedancia"], *puertos[q].impedancia, "impedancia");
        IgualComplejo(e["tension"], *puertos[q].tension, "tension");
        ++q;
    }
    EXPECT_EQ(q, puertos.size());

    const std::vector<std::optional<long double>> g = an.Ganancias(DIRECCIONES);
    ASSERT_EQ(doc["direcciones"].size(), DIRECCIONES.size());
    for (std::size_t d = 0; d < DIRECCIONES.size(); ++d) {
        IgualOpcional(doc["direcciones"][d]["ganancia_dbi"], g[d], "ganancia " + std::to_string(d));
        IgualOpcional(doc["direcciones"][d]["ganancia_dbi"], an.GananciaDbi(DIRECCIONES[d]), "una ganancia");
    }
    EXPECT_TRUE(MismosBits(L(doc["ganancia_media"]), an.GananciaMedia()));

    const vastreno::ResultadoCorte c = an.ResultadoDelCorte();
    const Documento& dg = doc["diagrama"];
    EXPECT_EQ(dg["corte"].get<std::string>(), c.ajustes.theta ? "theta" : "phi");
    EXPECT_TRUE(MismosBits(L(dg["angulo"]), c.ajustes.angulo));
    EXPECT_TRUE(MismosBits(L(dg["ganancia_max_dbi"]), c.ganancia_max_dbi));
    EXPECT_TRUE(MismosBits(L(dg["direccion_max_grados"]), c.direccion_max));
    EXPECT_TRUE(MismosBits(L(dg["ancho_haz_grados"]), c.ancho_haz));
    IgualOpcional(dg["fb_db"], c.fb_db, "F/B");
    IgualOpcional(dg["fr_db"], c.fr_db, "F/R");
    ASSERT_EQ(dg["puntos"].size(), c.angulos.size());
    ASSERT_EQ(c.niveles.size(), c.angulos.size());
    for (std::size_t p = 0; p < c.angulos.size(); ++p) {
        EXPECT_TRUE(MismosBits(L(dg["puntos"][p][0]), c.angulos[p])) << p;
        EXPECT_TRUE(MismosBits(L(dg["puntos"][p][1]), c.niveles[p])) << p;
    }

    const std::vector<vastreno::Aviso> avisos = an.Avisos();
    ASSERT_EQ(doc["avisos"].size(), avisos.size());
    for (std::size_t a = 0; a < avisos.size(); ++a)
        EXPECT_EQ(doc["avisos"][a]["texto"].get<std::string>(), avisos[a].texto);
}

struct Caso {
    const char* nombre;
    std::vector<std::string> argumentos; // the analyser's, before the directions
    std::function<Antena()> antena;      // the library's
};

// A three-element Yagi typed element by element, as the builder's initial
// values make it.
Antena YagiAMano()
{
    Antena a = Antena::Vacia();
    a.Anadir(vastreno::Dipolo{.longitud = 0.6, .radio = 0.01, .posicion = {0, 0, 0}, .modos = 3});
    a.Anadir(vastreno::Dipolo{.longitud = 0.5, .radio = 0.01, .posicion = {0, 0.25, 0}, .modos = 3,
                              .alimentacion = 1});
    a.Anadir(vastreno::Dipolo{.longitud = 0.4, .radio = 0.01, .posicion = {0, 0.5, 0}, .modos = 3});
    return a;
}

void PrintTo(const Caso& c, std::ostream* os) { *os << c.nombre; }

// The antenna of tests/datos_api/grueso.json typed element by element: a
// thick dipole (segments of two radii: a thin-wire warning), a corner
// reflector and a plano of two rows (the reals as the file's reader takes
// them, in extended precision).
Antena GruesoAMano()
{
    Antena a = Antena::Vacia();
    a.Anadir(vastreno::Dipolo{.longitud = 0.5L, .radio = 0.02L, .posicion = {0, 0, 0}, .modos = 11,
                              .alimentacion = 1});
    a.Anadir(vastreno::Reflector{.longitud = 0.5L, .radio = 0.005L, .modos = 3, .dipolos = 6, .separacion = 0.2L,
                                 .posicion = {-0.4L, 0, 0}, .angulo_eje_x = 135, .angulo_entre_caras = 90});
    a.Anadir(vastreno::Plano{.longitud = 0.5L, .radio = 0.005L, .modos = 3, .dipolos_por_fila = 3, .filas = 2,
                             .separacion = 0.2L, .separacion_filas = 0.6L, .posicion = {0.5L, -0.2L, -0.3L},
                             .angulo_eje_x = 90});
    return a;
}

// Two current-fed dipoles in quadrature, as tests/datos_api/corrientes.json.
Antena CorrientesAMano()
{
    Antena a = Antena::Vacia();
    a.FijarTipoAlimentacion(vastreno::Alimentacion::corrientes);
    a.Anadir(vastreno::Dipolo{.longitud = 0.5L, .radio = 0.001L, .posicion = {0, 0, 0}, .modos = 1,
                              .alimentacion = 1});
    a.Anadir(vastreno::Dipolo{.longitud = 0.5L, .radio = 0.001L, .posicion = {0.25L, 0, 0}, .modos = 1,
                              .alimentacion = Complejo(0, 1)});
    return a;
}

class ApiComoLote : public ::testing::TestWithParam<Caso> {};

TEST_P(ApiComoLote, DaLosResultadosDelAnalizadorAlBit)
{
    const Caso& c = GetParam();
    std::vector<std::string> argumentos = c.argumentos;
    const std::vector<std::string> d = ArgumentosDirecciones();
    argumentos.insert(argumentos.end(), d.begin(), d.end());
    argumentos.push_back("--ganancia-media");
    const Documento doc = Lote(argumentos);
    Antena an = c.antena();
    an.Analizar();
    IgualAlDocumento(an, doc);
}

INSTANTIATE_TEST_SUITE_P(
    Antenas, ApiComoLote,
    ::testing::Values(
        Caso{"dipolo", {}, [] { return Antena(); }},
        Caso{"dipolo_preciso_theta",
             {"--modelo", "preciso", "--corte", "theta", "--angulo", "60", "--precision", "37", "--nivel", "-6",
              "--frecuencia", "433"},
             [] {
                 Antena a;
                 a.FijarModelo(vastreno::Modelo::preciso);
                 a.FijarCorte({.theta = true, .angulo = 60, .precision = 37, .nivel = -6});
                 a.FijarFrecuencia(433);
                 return a;
             }},
        Caso{"yagi_archivo", {ANTENAS + "/yagi.json"}, [] { return Antena::DesdeArchivo(ANTENAS + "/yagi.json"); }},
        Caso{"yagi_constructor", {ANTENAS + "/yagi.json"}, [] { return Antena::DesdeYagi(vastreno::Yagi::Inicial()); }},
        Caso{"yagi_a_mano", {ANTENAS + "/yagi.json"}, YagiAMano},
        Caso{"yagi6_json", {ANTENAS + "/yagi6.json", "--frecuencia", "290"},
             [] {
                 Antena a = Antena::DesdeJson(LeeArchivo(ANTENAS + "/yagi6.json"));
                 a.FijarFrecuencia(290);
                 return a;
             }},
        Caso{"mazo_nec", {ANTENAS + "/../nec/yagi_barrido.nec"},
             [] { return Antena::DesdeArchivo(ANTENAS + "/../nec/yagi_barrido.nec"); }},
        Caso{"rejilla_10x10", {ANTENAS + "/rejilla_10x10.json"},
             [] { return Antena::DesdeArchivo(ANTENAS + "/rejilla_10x10.json"); }},
        Caso{"irregular_10x10_eliminacion", {ANTENAS + "/irregular_10x10.json", "--solucion", "eliminacion"},
             [] {
                 Antena a = Antena::DesdeArchivo(ANTENAS + "/irregular_10x10.json");
                 a.FijarSolucion(vastreno::Solucion::eliminacion);
                 return a;
             }},
        Caso{"grueso_a_mano", {DATOS + "/grueso.json"}, GruesoAMano},
        Caso{"grueso_preciso", {DATOS + "/grueso.json", "--modelo", "preciso"},
             [] {
                 Antena a = Antena::DesdeArchivo(DATOS + "/grueso.json");
                 a.FijarModelo(vastreno::Modelo::preciso);
                 return a;
             }},
        Caso{"corrientes", {DATOS + "/corrientes.json"}, CorrientesAMano},
        Caso{"array", {DATOS + "/array.json"},
             [] {
                 vastreno::Array v = vastreno::Array::Inicial();
                 v.nx = 2;
                 v.nz = 2;
                 v.fx = 90;
                 return Antena::DesdeArray(v);
             }}),
    [](const ::testing::TestParamInfo<Caso>& i) { return std::string(i.param.nombre); });

TEST(Api, ElBarridoYSusArchivosSonLosDelAnalizador)
{
    const CarpetaPrueba carpeta("prueba_api_barrido");
    const std::string s1p = carpeta / "yagi.s1p", csv = carpeta / "yagi.csv";
    const std::string archivo = ANTENAS + "/yagi.json";
    const Documento doc = Lote({archivo, "--barrido", "280", "320", "9", "--z0", "75", "--procesos", "1", "--s1p",
                                s1p, "--csv", csv, "--sin-diagrama"});
    Antena an = Antena::DesdeArchivo(archivo);
    const vastreno::Barrido b =
        an.Barrer({.f1_mhz = 280, .f2_mhz = 320, .puntos = 9, .z0 = 75, .direccion_fija = std::nullopt});
    const Documento& db = doc["barrido"];
    ASSERT_EQ(db["puntos"].size(), b.Puntos().size());
    for (std::size_t p = 0; p < b.Puntos().size(); ++p) {
        const vastreno::PuntoBarrido& q = b.Puntos()[p];
        const Documento& dp = db["puntos"][p];
        EXPECT_TRUE(MismosBits(L(dp["frecuencia_mhz"]), q.frecuencia_mhz));
        IgualOpcional(dp["ganancia_max_dbi"], q.ganancia_max_dbi, "ganancia máxima");
        ASSERT_EQ(dp["elementos"].size(), q.puertos.size());
        const Documento& e = dp["elementos"][0];
        IgualComplejo(e["impedancia"], *q.puertos[0].impedancia, "impedancia");
        IgualComplejo(e["gamma"], *q.puertos[0].gamma, "gamma");
        IgualOpcional(e["swr"], q.puertos[0].swr, "ROE");
    }
    // The files, byte for byte (the analyser names the antenna by its path).
    EXPECT_EQ(b.TextoTouchstone(0, archivo), LeeArchivo(s1p));
    EXPECT_EQ(b.TextoCsv(), LeeArchivo(csv));
    // The sweep leaves the antenna's own frequency and results.
    EXPECT_EQ(an.Frecuencia(), 300);
}

// The sweep tells its progress as it goes, and stops between points when
// told to, keeping those done.
TEST(Api, ElBarridoDiceSuProgresoYSeDetiene)
{
    Antena an;
    const vastreno::AjustesBarrido banda{.f1_mhz = 250, .f2_mhz = 350, .puntos = 11, .z0 = 50, .direccion_fija = {}};
    std::vector<double> partes;
    const vastreno::Barrido entero = an.Barrer(banda, [&](double hecho) {
        partes.push_back(hecho);
        return true;
    });
    EXPECT_FALSE(entero.Cancelado());
    ASSERT_EQ(entero.Puntos().size(), 11u);
    ASSERT_FALSE(partes.empty());
    EXPECT_EQ(partes.back(), 1.0);
    for (std::size_t i = 1; i < partes.size(); ++i)
        EXPECT_LE(partes[i - 1], partes[i]);
    // Stopped once three points are done.
    const vastreno::Barrido parado = an.Barrer(banda, [](double hecho) { return hecho < 3.0 / 11; });
    EXPECT_TRUE(parado.Cancelado());
    ASSERT_GE(parado.Puntos().size(), 3u);
    ASSERT_LT(parado.Puntos().size(), 11u);
    for (std::size_t i = 0; i < parado.Puntos().size(); ++i)
        EXPECT_EQ(parado.Puntos()[i].frecuencia_mhz, entero.Puntos()[i].frecuencia_mhz);
    // Without a callback nothing stops it.
    EXPECT_EQ(an.Barrer(banda).Puntos().size(), 11u);
}

TEST(Api, UnMazoEscritoYLeidoDaLaMismaAntena)
{
    Antena yagi = Antena::DesdeYagi(vastreno::Yagi::Inicial());
    const std::string mazo = yagi.TextoNec("yagi");
    Antena leida = Antena::DesdeNec(mazo);
    EXPECT_EQ(leida.NumeroElementos(), yagi.NumeroElementos());
    EXPECT_EQ(leida.TextoNec("yagi"), mazo);
    const Complejo z = *yagi.Puertos().at(0).impedancia, zl = *leida.Puertos().at(0).impedancia;
    EXPECT_TRUE(MismosBits(z.real(), zl.real())) << z << " " << zl;
    EXPECT_TRUE(MismosBits(z.imag(), zl.imag())) << z << " " << zl;
    // The batch analyser reads the deck written as the library does.
    const CarpetaPrueba carpeta("prueba_api_nec");
    const std::string ruta = carpeta.Escribe("yagi.nec", mazo);
    const Documento doc = Lote({ruta});
    IgualComplejo(doc["elementos"][1]["impedancia"], zl, "impedancia del mazo");
    // And the antenna file written reads back to the same antenna.
    Antena otra = Antena::DesdeJson(yagi.TextoJson());
    EXPECT_EQ(otra.TextoJson(), yagi.TextoJson());
}

// The library's log-periodic builder lays the builder's list (the lengths
// and places of its closed forms, the shortest fed), remembers its values
// and refuses what the builder refuses, with its message.
TEST(Api, ElConstructorLogPeriodico)
{
    vastreno::LogPeriodica v = vastreno::LogPeriodica::Inicial();
    EXPECT_EQ(v.n, 10);
    EXPECT_TRUE(v.por_frecuencia);
    v.n = 6;
    v.por_frecuencia = false;
    v.l = 1;
    v.tau = 0.85L;
    Antena a = Antena::DesdeLogPeriodica(v);
    EXPECT_EQ(a.NumeroElementos(), 6);
    const Documento d = Documento::parse(a.TextoJson());
    EXPECT_EQ(d["antena"], "logperiodica");
    EXPECT_EQ(L(d["constructores"]["logperiodica"]["n"]), 6);
    ASSERT_EQ(d["lineas"].size(), 5u);
    for (std::size_t k = 0; k < 5; ++k) {
        EXPECT_EQ(d["lineas"][k]["de"], k + 1);
        EXPECT_EQ(d["lineas"][k]["a"], k + 2);
        EXPECT_EQ(d["lineas"][k]["cruzada"], true);
        EXPECT_EQ(L(d["lineas"][k]["z0"]), 75);
    }
    ASSERT_EQ(d["elementos"].size(), 6u);
    for (std::size_t k = 0; k < 6; ++k) {
        const Documento& e = d["elementos"][k];
        const long double t = std::pow(0.85L, static_cast<long double>(k));
        EXPECT_NEAR(static_cast<double>(L(e["longitud"])), static_cast<double>(t), 1e-15) << k;
        EXPECT_NEAR(static_cast<double>(L(e["posicion"][1])), static_cast<double>(2 * 0.06L * (1 - t) / 0.15L), 1e-15)
            << k;
        EXPECT_EQ(L(e["alimentacion"][0]), k == 5 ? 1 : 0) << k;
    }
    v.tau = 1;
    try {
        Antena::DesdeLogPeriodica(v);
        FAIL() << "sin error";
    } catch (const vastreno::Error& e) {
        EXPECT_EQ(std::string(e.what()), "τ (la relación de escala) debe ser mayor que cero y menor que uno.");
    }
}

// A fault of the data throws the message the batch analyser gives for it.
TEST(Api, LosErroresLlevanElMensajeDelPrograma)
{
    std::string errores;
    const CorridaLote c = CorrerLote(CLI, {"--frecuencia", "-5"});
    EXPECT_EQ(c.estado, 2);
    Antena a;
    try {
        a.FijarFrecuencia(-5);
        FAIL() << "sin error";
    } catch (const vastreno::Error& e) {
        EXPECT_FALSE(std::string(e.what()).empty());
        EXPECT_EQ(c.errores, e.titulo() + " " + e.what() + "\n");
    }
    // A file that is not an antenna: the reader's message, naming it.
    const CarpetaPrueba carpeta("prueba_api_error");
    const std::string ruta = carpeta.Escribe("mala.json", "{\"elementos\": 3}");
    const CorridaLote m = CorrerLote(CLI, {ruta});
    try {
        Antena::DesdeArchivo(ruta);
        FAIL() << "sin error";
    } catch (const vastreno::Error& e) {
        EXPECT_EQ(m.errores, std::string("vastreno-cli: ") + e.what() + "\n");
    }
    // Numbers out of the range every input has.
    const long double nan = std::numeric_limits<long double>::quiet_NaN();
    EXPECT_THROW(a.GananciaDbi({nan, 0}), vastreno::Error);
    EXPECT_THROW(a.Ganancias({{90, 0}, {0, 1e400L}}), vastreno::Error);
    EXPECT_THROW(a.FijarAlimentacion(1, Complejo(nan, 0)), vastreno::Error);
    EXPECT_THROW(a.Anadir(vastreno::Dipolo{.longitud = nan, .radio = 0.001L, .posicion = {}, .modos = 3,
                                           .alimentacion = 0}),
                 vastreno::Error);
    EXPECT_THROW(a.FijarCorte({.theta = false, .angulo = 200, .precision = 50, .nivel = -3}), vastreno::Error);
    EXPECT_THROW(a.Barrer({.f1_mhz = 350, .f2_mhz = 250, .puntos = 0, .z0 = 50, .direccion_fija = {}}),
                 vastreno::Error);
    EXPECT_EQ(a.NumeroElementos(), 1);
    EXPECT_NO_THROW(a.Analizar());
    // An analysis that cannot be carried out: a dipole whose segments are a
    // multiple of half a wavelength.
    Antena b = Antena::Vacia();
    b.Anadir(vastreno::Dipolo{.longitud = 2, .radio = 0.001, .posicion = {}, .modos = 3, .alimentacion = 1});
    EXPECT_THROW(b.Analizar(), vastreno::Error);
    // The antenna stays usable.
    b.FijarFrecuencia(250);
    EXPECT_NO_THROW(b.Analizar());
}

// Two antennas analysed on two threads at once give what they give one
// after the other, and a failure on one thread is that thread's.
TEST(Api, DosHilosAnalizanCadaUnoLoSuyo)
{
    auto resultado = [](Antena& a) {
        a.Analizar();
        return std::make_pair(*a.Puertos().at(0).impedancia, a.ResultadoDelCorte().ganancia_max_dbi);
    };
    Antena yagi = Antena::DesdeYagi(vastreno::Yagi::Inicial());
    Antena dipolo;
    const auto solo_yagi = resultado(yagi);
    const auto solo_dipolo = resultado(dipolo);
    for (int vuelta = 0; vuelta < 4; ++vuelta) {
        Antena y = Antena::DesdeYagi(vastreno::Yagi::Inicial());
        Antena mala = Antena::Vacia();
        mala.Anadir(vastreno::Dipolo{.longitud = 2, .radio = 0.001, .posicion = {}, .modos = 3, .alimentacion = 1});
        std::pair<Complejo, long double> en_hilo;
        std::string mensaje;
        std::thread t1([&] { en_hilo = resultado(y); });
        std::thread t2([&] {
            try {
                mala.Analizar();
            } catch (const vastreno::Error& e) {
                mensaje = e.what();
            }
        });
        t1.join();
        t2.join();
        EXPECT_TRUE(MismosBits(en_hilo.first.real(), solo_yagi.first.real()));
        EXPECT_TRUE(MismosBits(en_hilo.first.imag(), solo_yagi.first.imag()));
        EXPECT_TRUE(MismosBits(en_hilo.second, solo_yagi.second));
        EXPECT_NE(mensaje.find("media longitud de onda"), std::string::npos) << mensaje;
    }
    // Two sweeps at once.
    Antena a = Antena::DesdeYagi(vastreno::Yagi::Inicial()), b;
    const vastreno::AjustesBarrido banda{.f1_mhz = 280, .f2_mhz = 320, .puntos = 5, .z0 = 50, .direccion_fija = {}};
    const std::string solo_a = Antena(a).Barrer(banda).TextoCsv(), solo_b = Antena(b).Barrer(banda).TextoCsv();
    std::string csv_a, csv_b;
    std::thread ta([&] { csv_a = a.Barrer(banda).TextoCsv(); });
    std::thread tb([&] { csv_b = b.Barrer(banda).TextoCsv(); });
    ta.join();
    tb.join();
    EXPECT_EQ(csv_a, solo_a);
    EXPECT_EQ(csv_b, solo_b);
    (void)solo_dipolo;
}

} // namespace
