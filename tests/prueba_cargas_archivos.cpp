// Loads and lossy wires outside the core: the antenna files and the NEC-2
// decks both ways to the bit, their refusals, the batch analyser's
// efficiency and powers, and a loaded dipole against nec2c.
#include "definition/archivo.h"
#include "definition/nec.h"
#include "model/cargas.h"
#include "model/declara.h"
#include "tests/bits.h"
#include "tests/lote_en_proceso.h"
#include "tests/nec2c.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <unistd.h>

#include <cmath>
#include <complex>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using nlohmann::json;

namespace {

elemento Dipolo(long double z, int modos, complejo alimentacion)
{
    elemento e = ElementoPredeterminado();
    e.tipo = dipolo;
    e.longitud = 0.48L;
    e.radio = 0.001L;
    e.modos_dipolo = modos;
    e.posicion = {0, 0, z};
    e.alimentacion = alimentacion;
    return e;
}

Carga UnaCarga(std::int32_t elemento_, TipoCarga tipo, long double r, long double l, long double c, long double x,
               long double posicion, std::int32_t dipolo_ = 0)
{
    Carga k;
    k.elemento = elemento_;
    k.tipo = tipo;
    k.r = r;
    k.l = l;
    k.c = c;
    k.x = x;
    k.posicion = posicion;
    k.dipolo = dipolo_;
    return k;
}

void MismasCargasYConductores(const std::vector<Carga>& a, const std::vector<Carga>& b,
                              const std::vector<Conductor>& ca, const std::vector<Conductor>& cb)
{
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(a[i].elemento, b[i].elemento);
        EXPECT_EQ(a[i].dipolo, b[i].dipolo);
        EXPECT_EQ(a[i].tipo, b[i].tipo);
        for (auto m : {&Carga::r, &Carga::l, &Carga::c, &Carga::x, &Carga::posicion})
            EXPECT_TRUE(MismosBits(a[i].*m, b[i].*m)) << a[i].*m << " frente a " << b[i].*m;
    }
    ASSERT_EQ(ca.size(), cb.size());
    for (std::size_t i = 0; i < ca.size(); ++i) {
        EXPECT_EQ(ca[i].elemento, cb[i].elemento);
        EXPECT_TRUE(MismosBits(ca[i].conductividad, cb[i].conductividad));
    }
}

// Values with every bit of the extended precision in use.
const long double TERCIO = 1.0L / 3, SEPTIMO = 1.0L / 7;

} // namespace

// ------------------------------------------------------------ antenna files

TEST(CargasEnArchivos, VuelvenHastaElUltimoBit)
{
    ArchivoAntena a;
    a.elementos = {Dipolo(0, 9, {1, 0}), Dipolo(1, 7, {0, 0})};
    elemento plano_ = ElementoPredeterminado();
    plano_.tipo = plano;
    plano_.n_dipolos_ancho = 3;
    plano_.n_dipolos_alto = 2;
    plano_.separacion = 0.5L;
    plano_.angulo_entre_caras = 0.7L;
    plano_.posicion = {0.3L, 0, 2};
    plano_.alimentacion = {0, 0};
    a.elementos.push_back(plano_);
    a.cargas = {UnaCarga(1, TipoCarga::serie, 10, 3e-9L, 53e-12L, 0, 0),
                UnaCarga(1, TipoCarga::impedancia, TERCIO, 0, 0, -SEPTIMO, 0.6L),
                UnaCarga(2, TipoCarga::paralelo, 1e4L, 1.1e-6L * TERCIO, 0, 0, -SEPTIMO),
                UnaCarga(2, TipoCarga::serie, 0, 0, 0, 0, 1),
                UnaCarga(3, TipoCarga::paralelo, 0, 0, 2e-12L * SEPTIMO, 0, -1, 5)};
    a.conductores = {{1, 5.8e7L}, {3, 1.4e6L * TERCIO}};
    ArchivoAntena b;
    std::string error;
    ASSERT_TRUE(LeerAntenaTexto(TextoAntena(a), "ida", &b, &error)) << error;
    MismasCargasYConductores(a.cargas, b.cargas, a.conductores, b.conductores);
    // And the text it writes again is the same.
    EXPECT_EQ(TextoAntena(b), TextoAntena(a));
}

TEST(CargasEnArchivos, LosValoresQueFaltanSonCeroYUnMaterialDaSuConductividad)
{
    ArchivoAntena a;
    std::string error;
    ASSERT_TRUE(LeerAntenaTexto(R"({"elementos": [{"tipo": "dipolo", "cargas": [{"tipo": "serie", "l": 1e-7}],
        "conductividad": "aluminio"}]})",
                                "x", &a, &error))
        << error;
    ASSERT_EQ(a.cargas.size(), 1u);
    EXPECT_EQ(a.cargas[0].r, 0);
    EXPECT_EQ(a.cargas[0].c, 0);
    EXPECT_EQ(a.cargas[0].posicion, 0);
    EXPECT_EQ(a.cargas[0].dipolo, 0);
    ASSERT_EQ(a.conductores.size(), 1u);
    EXPECT_EQ(a.conductores[0].conductividad, 3.5e7L);
}

TEST(CargasEnArchivos, UnaAntenaSinCargasEscribeLoDeSiempre)
{
    ArchivoAntena a;
    a.elementos = {Dipolo(0, 9, {1, 0})};
    const std::string texto = TextoAntena(a);
    EXPECT_EQ(texto.find("cargas"), std::string::npos);
    EXPECT_EQ(texto.find("conductividad"), std::string::npos);
}

TEST(CargasEnArchivos, LasMalDadasSeRechazanNombrandoElementoYCarga)
{
    const std::string dipolo_ = R"({"tipo": "dipolo", "modos_dipolo": 9, "alimentacion": [1, 0], )";
    const elemento PREDETERMINADO = ElementoPredeterminado();
    const struct {
        std::string elemento;
        std::string mensaje;
    } casos[] = {
        {dipolo_ + R"("cargas": {"tipo": "serie"}})", "elemento 1: \"cargas\" debe ser una lista"},
        {dipolo_ + R"("cargas": [{"r": 5}]})",
         "elemento 1: carga 1: \"tipo\" debe ser \"serie\", \"paralelo\" o \"impedancia\""},
        {dipolo_ + R"("cargas": [{"tipo": "bobina"}]})",
         "elemento 1: carga 1: \"tipo\" debe ser \"serie\", \"paralelo\" o \"impedancia\""},
        {dipolo_ + R"("cargas": [{"tipo": "serie", "q": 1}]})", "elemento 1: carga 1: clave desconocida \"q\""},
        {dipolo_ + R"("cargas": [{"tipo": "serie", "r": 1}, {"tipo": "serie", "x": 3}]})",
         "elemento 1: carga 2: \"x\" solo cabe en una carga de tipo \"impedancia\" (las de tipo \"serie\" y "
         "\"paralelo\" llevan \"r\", \"l\" y \"c\")"},
        {dipolo_ + R"("cargas": [{"tipo": "impedancia", "l": 3}]})",
         "elemento 1: carga 1: \"l\" no cabe en una carga de tipo \"impedancia\" (lleva \"r\" y \"x\")"},
        {dipolo_ + R"("cargas": [{"tipo": "serie", "r": "10"}]})", "elemento 1: carga 1: \"r\" debe ser un número"},
        {dipolo_ + R"("cargas": [{"tipo": "serie", "dipolo": 0.5}]})",
         "elemento 1: carga 1: \"dipolo\" debe ser un número entero"},
        {dipolo_ + R"("cargas": [{"tipo": "serie", "r": -1}]})",
         "elemento 1: carga 1: " + ErrorCarga(UnaCarga(1, TipoCarga::serie, -1, 0, 0, 0, 0), &PREDETERMINADO)},
        {dipolo_ + R"("cargas": [{"tipo": "serie", "posicion": 1.5}]})",
         "elemento 1: carga 1: " +
             ErrorCarga(UnaCarga(1, TipoCarga::serie, 0, 0, 0, 0, 1.5L), &PREDETERMINADO)},
        {dipolo_ + R"("cargas": [{"tipo": "serie", "dipolo": 1}]})",
         "elemento 1: carga 1: " +
             ErrorCarga(UnaCarga(1, TipoCarga::serie, 0, 0, 0, 0, 0, 1), &PREDETERMINADO)},
        {dipolo_ + R"("cargas": [{"tipo": "paralelo"}]})",
         "elemento 1: carga 1: " +
             ErrorCarga(UnaCarga(1, TipoCarga::paralelo, 0, 0, 0, 0, 0), &PREDETERMINADO)},
        {dipolo_ + R"("conductividad": "oro"})",
         "elemento 1: \"conductividad\" debe ser un número en S/m o \"cobre\", \"aluminio\", \"laton\" o "
         "\"acero_inoxidable\""},
        {dipolo_ + R"("conductividad": 0})", "elemento 1: " + ErrorConductor({1, 0}, &PREDETERMINADO)},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.elemento);
        ArchivoAntena a;
        std::string error;
        EXPECT_FALSE(LeerAntenaTexto("{\"elementos\": [" + c.elemento + "]}", "x", &a, &error));
        EXPECT_EQ(error, "x: " + c.mensaje);
    }
    // A folded dipole takes none, and a current-fed antenna neither.
    ArchivoAntena a;
    std::string error;
    elemento doblado_ = ElementoPredeterminado();
    doblado_.tipo = dipolo_doblado;
    EXPECT_FALSE(LeerAntenaTexto(
        R"({"elementos": [{"tipo": "dipolo_doblado", "cargas": [{"tipo": "serie", "r": 1}]}]})", "x", &a, &error));
    EXPECT_EQ(error, "x: elemento 1: carga 1: " + ErrorCarga(UnaCarga(1, TipoCarga::serie, 1, 0, 0, 0, 0), &doblado_));
    EXPECT_FALSE(LeerAntenaTexto(R"({"alimentacion_por_corrientes": true, "elementos": [{"tipo": "dipolo",
        "alimentacion": [1, 0], "cargas": [{"tipo": "serie", "r": 1}]}]})",
                                 "x", &a, &error));
    EXPECT_EQ(error, "x: elemento 1: una antena alimentada por corrientes no admite cargas ni conductividad (las "
                     "corrientes de sus dipolos están dadas)");
}

// ------------------------------------------------------------ decks

// Loads at the centres of the modes (where a deck's segment puts them back)
// of a dipole of 9 modes, a parasitic one of 7 and a monopole of 5 over a
// ground, of every kind, with the wires' conductivities.
TEST(CargasEnMazos, VuelvenHastaElUltimoBit)
{
    for (const bool suelo : {false, true}) {
        SCOPED_TRACE(suelo);
        AntenaNec a;
        a.nombre = "cargas";
        a.frecuencia_mhz = 300;
        a.elementos = {Dipolo(1, 9, {1, 0}), Dipolo(2, 7, {0, 0})};
        a.cargas = {UnaCarga(1, TipoCarga::serie, 10, 3e-9L, 53e-12L, 0, 0),
                    UnaCarga(1, TipoCarga::impedancia, TERCIO, 0, 0, -SEPTIMO, (2.0L * 8 - 9 - 1) / 10),
                    UnaCarga(1, TipoCarga::paralelo, 1e4L, 1.1e-6L * TERCIO, 0, 0, (2.0L * 1 - 9 - 1) / 10),
                    UnaCarga(2, TipoCarga::serie, 0, 2e-7L * SEPTIMO, 0, 0, (2.0L * 7 - 7 - 1) / 8)};
        a.conductores = {{2, 5.8e7L}};
        if (suelo) {
            a.suelo.tipo = TipoSuelo::perfecto;
            a.suelo.dipolos = DipolosSobreSuelo::verticales;
            elemento m = Dipolo(0, 5, {1, 0});
            m.tipo = monopolo;
            m.posicion = {1, 1, 0};
            a.elementos.push_back(m);
            a.cargas.push_back(UnaCarga(3, TipoCarga::serie, 2, 1e-6L, 0, 0, 0));
            a.cargas.push_back(UnaCarga(3, TipoCarga::impedancia, 1, 0, 0, 50, 3.0L / 5));
            a.conductores.push_back({3, 1.4e6L});
        }
        std::string texto, error;
        ASSERT_TRUE(EscribirNecTexto(a, &texto, &error)) << error;
        MazoNec m;
        ASSERT_TRUE(LeerNecTexto(texto, &m, &error)) << error << "\n" << texto;
        EXPECT_TRUE(m.avisos.empty());
        MismasCargasYConductores(a.cargas, m.cargas, a.conductores, m.conductores);
    }
}

TEST(CargasEnMazos, LosSegmentosComoLosNumeraNec2)
{
    const std::string gw = "GW 1 5 0 0 -0.25 0 0 0.25 0.001\nGW 2 3 1 0 0.25 1 0 -0.25 0.001\n";
    MazoNec m;
    std::string error;
    // Absolute segment 7 is the second of wire 2, which runs down: its
    // middle.  Both zero: every segment of tag 1.  LD -1 forgets before.
    ASSERT_TRUE(LeerNecTexto(gw + "GE 0\nLD 4 0 0 0 99\nLD -1\nLD 4 0 7 0 1 2\nLD 0 1 0 0 5\nEN\n", &m, &error))
        << error;
    ASSERT_EQ(m.cargas.size(), 6u);
    EXPECT_EQ(m.cargas[0].elemento, 2);
    EXPECT_EQ(m.cargas[0].tipo, TipoCarga::impedancia);
    EXPECT_EQ(m.cargas[0].posicion, 0);
    EXPECT_EQ(m.cargas[0].x, 2);
    for (int s = 1; s <= 5; ++s) {
        EXPECT_EQ(m.cargas[s].elemento, 1);
        EXPECT_EQ(m.cargas[s].posicion, (2.0L * s - 6) / 6);
    }
    // The wire given top down: its first segment is at the top.
    ASSERT_TRUE(LeerNecTexto(gw + "GE 0\nLD 0 2 1 1 5\nEN\n", &m, &error)) << error;
    ASSERT_EQ(m.cargas.size(), 1u);
    EXPECT_EQ(m.cargas[0].posicion, 0.5L);
}

// Loaded dipoles against nec2c: a copper one with a series R-L-C at the
// feed and a fixed impedance up the wire, and a shortened one brought near
// resonance by two parallel R-L-C traps off its centre (resonant at
// 420 MHz, inductive at the 300 of the analysis).  The impedance as in the other cross-checks with nec2c, the
// efficiency within a point of nec2c's power budget.
TEST(CargasEnMazos, DipolosCargadosComoLosDeNec2c)
{
    const char* const antenas[] = {
        R"({"frecuencia_mhz": 300, "elementos": [{"tipo": "dipolo", "longitud": 0.48,
            "radio": 0.001, "modos_dipolo": 9, "alimentacion": [1, 0], "conductividad": "cobre",
            "cargas": [{"tipo": "serie", "r": 10, "l": 3e-9, "c": 53e-12},
                       {"tipo": "impedancia", "r": 5, "x": -3, "posicion": 0.6}]}]})",
        R"({"frecuencia_mhz": 300, "elementos": [{"tipo": "dipolo", "longitud": 0.42,
            "radio": 0.001, "modos_dipolo": 15, "alimentacion": [1, 0],
            "cargas": [{"tipo": "paralelo", "r": 5000, "l": 2e-8, "c": 7.18e-12, "posicion": 0.5},
                       {"tipo": "paralelo", "r": 5000, "l": 2e-8, "c": 7.18e-12, "posicion": -0.5}]}]})",
    };
    ArchivosLote archivos("vastreno_cargas");
    int numero = 0;
    for (const char* antena : antenas) {
        SCOPED_TRACE(antena);
        const std::string mazo = (std::filesystem::temp_directory_path() /
                                  ("vastreno_cargas_" + std::to_string(::getpid()) + "_" +
                                   std::to_string(++numero) + ".nec"))
                                     .string();
        const ResultadoLote r = LoteEnProceso({archivos.Escribe(antena), "--nec", mazo, "--sin-diagrama"});
        ASSERT_EQ(r.estado, 0) << r.errores;
        const json doc = json::parse(r.salida);
        SalidaNec2c nec;
        std::string error;
        ASSERT_TRUE(Nec2c(mazo, &nec, &error)) << error;
        // The power budget nec2c prints.
        const std::string salida = mazo + ".presupuesto";
        ASSERT_EQ(std::system(("nec2c -i '" + mazo + "' -o '" + salida + "' > /dev/null 2>&1").c_str()), 0);
        std::ifstream f(salida);
        std::string l;
        double eficiencia_nec = -1;
        while (std::getline(f, l))
            if (const auto p = l.find("EFFICIENCY    ="); p != std::string::npos)
                eficiencia_nec = std::stod(l.substr(p + 15)) / 100;
        std::filesystem::remove(salida);
        std::filesystem::remove(mazo);
        ASSERT_EQ(nec.impedancias.size(), 1u);
        const double zr = doc["elementos"][0]["impedancia"][0], zi = doc["elementos"][0]["impedancia"][1];
        const double modulo = std::hypot(zr, zi);
        EXPECT_LE(std::fabs(nec.impedancias[0].r - zr), 0.07 * modulo) << zr << " frente a " << nec.impedancias[0].r;
        EXPECT_LE(std::fabs(nec.impedancias[0].i - zi), std::max(5.0, 0.05 * modulo))
            << zi << " frente a " << nec.impedancias[0].i;
        EXPECT_NEAR(doc["eficiencia"].get<double>(), eficiencia_nec, 0.01);
    }
}

// ------------------------------------------------------------ batch output

// A load at the feed of a dipole takes half |I|^2 R of the feed current
// I = V / Z; the fed power is what the loads, the metal and the radiation
// take; the directivity is the gain over the efficiency.  Without loads
// none of these keys is written.
TEST(CargasEnElLote, LaPotenciaDeCadaCargaYLaEficiencia)
{
    ArchivosLote archivos("vastreno_cargas");
    const std::string dipolo_ = R"({"frecuencia_mhz": 300, "elementos": [{"tipo": "dipolo", "longitud": 0.48,
        "radio": 0.001, "modos_dipolo": 9, "alimentacion": [2, 0])";
    const ResultadoLote r = LoteEnProceso({archivos.Escribe(dipolo_ + R"(, "cargas": [{"tipo": "serie", "r": 10,
        "l": 3e-9, "c": 53e-12}, {"tipo": "impedancia", "r": 5, "posicion": 0.6}]}]})"),
                                           "--direccion", "90", "0"});
    ASSERT_EQ(r.estado, 0) << r.errores;
    const json doc = json::parse(r.salida);
    const std::complex<double> z(doc["elementos"][0]["impedancia"][0], doc["elementos"][0]["impedancia"][1]);
    const double i2 = std::norm(2.0 / z);
    ASSERT_EQ(doc["cargas"].size(), 2u);
    EXPECT_NEAR(doc["cargas"][0]["potencia"].get<double>(), 0.5 * i2 * 10, 1e-12);
    const json& p = doc["potencias"];
    EXPECT_NEAR(p["alimentada"].get<double>(), 0.5 * i2 * z.real(), 1e-12);
    const double perdidas = doc["cargas"][0]["potencia"].get<double>() + doc["cargas"][1]["potencia"].get<double>() +
                            p["conductores"].get<double>();
    EXPECT_NEAR(p["radiada"].get<double>(), p["alimentada"].get<double>() - perdidas, 1e-12);
    EXPECT_NEAR(doc["eficiencia"].get<double>(), p["radiada"].get<double>() / p["alimentada"].get<double>(), 1e-12);
    EXPECT_NEAR(doc["direcciones"][0]["directividad_dbi"].get<double>() - doc["direcciones"][0]["ganancia_dbi"].get<double>(),
                -10 * std::log10(doc["eficiencia"].get<double>()), 1e-9);
    EXPECT_NEAR(doc["diagrama"]["directividad_max_dbi"].get<double>() - doc["diagrama"]["ganancia_max_dbi"].get<double>(),
                -10 * std::log10(doc["eficiencia"].get<double>()), 1e-9);

    const ResultadoLote s = LoteEnProceso({archivos.Escribe(dipolo_ + "}]}"), "--direccion", "90", "0"});
    ASSERT_EQ(s.estado, 0) << s.errores;
    const json sin = json::parse(s.salida);
    for (const char* k : {"eficiencia", "potencias", "cargas"})
        EXPECT_FALSE(sin.contains(k)) << k;
    EXPECT_FALSE(sin["direcciones"][0].contains("directividad_dbi"));
    EXPECT_FALSE(sin["diagrama"].contains("directividad_max_dbi"));
}

// A sweep gives each point's efficiency (what the analysis at that
// frequency gives), in its document and in a CSV column of its own; an
// unloaded antenna's sweep has neither.
TEST(CargasEnElLote, ElBarridoDaLaEficienciaDeCadaPunto)
{
    ArchivosLote archivos("vastreno_cargas");
    const std::string dipolo_ = R"({"frecuencia_mhz": 300, "elementos": [{"tipo": "dipolo", "longitud": 0.48,
        "radio": 0.001, "modos_dipolo": 9, "alimentacion": [1, 0])";
    const std::string cargado = archivos.Escribe(dipolo_ + R"(, "conductividad": "acero_inoxidable",
        "cargas": [{"tipo": "serie", "r": 20, "l": 1e-8}]}]})");
    const ResultadoLote b = LoteEnProceso({cargado, "--barrido", "290", "310", "3", "--procesos", "1"});
    ASSERT_EQ(b.estado, 0) << b.errores;
    const json puntos = json::parse(b.salida)["barrido"]["puntos"];
    ASSERT_EQ(puntos.size(), 3u);
    for (const json& p : puntos) {
        const ResultadoLote a = LoteEnProceso(
            {cargado, "--frecuencia", std::to_string(p["frecuencia_mhz"].get<double>()), "--sin-diagrama"});
        ASSERT_EQ(a.estado, 0) << a.errores;
        EXPECT_EQ(p["eficiencia"].get<double>(), json::parse(a.salida)["eficiencia"].get<double>());
        EXPECT_LT(p["eficiencia"].get<double>(), 1);
    }
    const std::string csv = (std::filesystem::temp_directory_path() /
                             ("vastreno_cargas_" + std::to_string(::getpid()) + "_barrido.csv"))
                                .string();
    ASSERT_EQ(LoteEnProceso({cargado, "--barrido", "290", "310", "3", "--csv", csv}).estado, 0);
    std::ifstream f(csv);
    std::string cabecera;
    std::getline(f, cabecera);
    EXPECT_NE(cabecera.find(",fr_db,eficiencia,error"), std::string::npos) << cabecera;

    const ResultadoLote s = LoteEnProceso({archivos.Escribe(dipolo_ + "}]}"), "--barrido", "290", "310", "3",
                                           "--csv", csv});
    ASSERT_EQ(s.estado, 0) << s.errores;
    const json sin = json::parse(s.salida);
    for (const json& p : sin["barrido"]["puntos"])
        EXPECT_FALSE(p.contains("eficiencia"));
    std::ifstream g(csv);
    std::getline(g, cabecera);
    EXPECT_EQ(cabecera.find("eficiencia"), std::string::npos) << cabecera;
    std::filesystem::remove(csv);
}

// A load on a dipole of a plano comes back from the deck on that dipole's
// wire, at the centre of the mode that carried it: the analysis of the deck
// is the antenna's to the bit (input impedance, the load's power).
TEST(CargasEnMazos, LaCargaDeUnPlanoVuelveASuDipoloYDaElMismoAnalisis)
{
    ArchivosLote archivos("vastreno_cargas");
    const std::string mazo = (std::filesystem::temp_directory_path() /
                              ("vastreno_cargas_" + std::to_string(::getpid()) + "_plano.nec"))
                                 .string();
    const ResultadoLote a = LoteEnProceso(
        {archivos.Escribe(R"({"frecuencia_mhz": 300, "elementos": [{"tipo": "dipolo", "longitud": 0.48,
            "radio": 0.001, "modos_dipolo": 5, "posicion": [0, -0.3, 0], "alimentacion": [1, 0]},
            {"tipo": "plano", "longitud": 0.5, "radio": 0.001, "modos_dipolo": 5, "n_dipolos_ancho": 2,
             "n_dipolos_alto": 2, "separacion": 0.3, "angulo_entre_caras": 0.7, "posicion": [0, 0, -0.35],
             "cargas": [{"tipo": "serie", "r": 7, "l": 2e-8, "posicion": 0.2, "dipolo": 3}]}]})"),
         "--nec", mazo, "--sin-diagrama"});
    ASSERT_EQ(a.estado, 0) << a.errores;
    const ResultadoLote b = LoteEnProceso({mazo, "--sin-diagrama"});
    std::filesystem::remove(mazo);
    ASSERT_EQ(b.estado, 0) << b.errores;
    const json da = json::parse(a.salida), db = json::parse(b.salida);
    ASSERT_EQ(db["cargas"].size(), 1u);
    EXPECT_EQ(db["cargas"][0]["elemento"], 5); // the fourth wire of the plano
    EXPECT_EQ(db["cargas"][0]["posicion"].get<double>(), 1.0 / 3);
    EXPECT_EQ(da["elementos"][0]["impedancia"], db["elementos"][0]["impedancia"]);
    EXPECT_EQ(da["cargas"][0]["potencia"], db["cargas"][0]["potencia"]);
    EXPECT_EQ(da["eficiencia"], db["eficiencia"]);
}

// A trap dipole for two bands: 0.8 m long, parallel L-C traps (100 nH,
// 2.8145 pF: resonant at 300 MHz) at 0.24 m either side of the feed, so
// that the inner 0.48 m work alone in the upper band and the whole wire,
// lengthened by the traps' inductance, in the lower.  Swept from 150 to
// 350 MHz in steps of 0.2 MHz here and by nec2c on the deck the analyser
// writes (its FR card widened to the band): the minima of the SWR against
// 50 ohms, one in each band, within 0.5 % in frequency.
TEST(CargasEnMazos, LosMinimosDeLaRoeDeUnDipoloConTrampasComoEnNec2c)
{
    ArchivosLote archivos("vastreno_cargas");
    const std::string antena = archivos.Escribe(R"({"frecuencia_mhz": 300, "elementos": [{"tipo": "dipolo",
        "longitud": 0.8, "radio": 0.001, "modos_dipolo": 41, "alimentacion": [1, 0],
        "cargas": [{"tipo": "paralelo", "l": 1e-7, "c": 2.8145e-12, "posicion": 0.6},
                   {"tipo": "paralelo", "l": 1e-7, "c": 2.8145e-12, "posicion": -0.6}]}]})");
    const std::string mazo = (std::filesystem::temp_directory_path() /
                              ("vastreno_cargas_" + std::to_string(::getpid()) + "_trampas.nec"))
                                 .string();
    const ResultadoLote r = LoteEnProceso({antena, "--barrido", "150", "350", "1001", "--procesos", "1", "--nec",
                                           mazo, "--sin-diagrama"});
    ASSERT_EQ(r.estado, 0) << r.errores;
    std::vector<double> frecuencias;
    std::vector<std::complex<double>> propias;
    const json doc = json::parse(r.salida);
    for (const json& p : doc["barrido"]["puntos"]) {
        frecuencias.push_back(p["frecuencia_mhz"]);
        propias.emplace_back(p["elementos"][0]["impedancia"][0], p["elementos"][0]["impedancia"][1]);
    }
    // The band in the deck: its FR card over the sweep, XQ for its pattern.
    std::string texto;
    {
        std::ifstream f(mazo);
        for (std::string l; std::getline(f, l);)
            texto += l.rfind("FR", 0) == 0 ? "FR 0 1001 0 0 150 0.2\n" : l.rfind("RP", 0) == 0 ? "XQ\n" : l + "\n";
    }
    std::ofstream(mazo) << texto;
    SalidaNec2c nec;
    std::string error;
    ASSERT_TRUE(Nec2c(mazo, &nec, &error)) << error;
    std::filesystem::remove(mazo);
    ASSERT_EQ(nec.impedancias.size(), frecuencias.size());
    std::vector<std::complex<double>> de_nec;
    for (const complejo& z : nec.impedancias)
        de_nec.emplace_back(static_cast<double>(z.r), static_cast<double>(z.i));

    auto minimos = [&](const std::vector<std::complex<double>>& z) {
        std::vector<double> roe, f;
        for (const auto& x : z) {
            const double g = std::abs((x - 50.0) / (x + 50.0));
            roe.push_back((1 + g) / (1 - g));
        }
        for (std::size_t i = 1; i + 1 < roe.size(); ++i)
            if (roe[i] < roe[i - 1] && roe[i] < roe[i + 1])
                f.push_back(frecuencias[i]);
        return f;
    };
    const std::vector<double> a = minimos(propias), b = minimos(de_nec);
    ASSERT_EQ(a.size(), 2u);
    ASSERT_EQ(b.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i)
        EXPECT_LE(std::fabs(a[i] - b[i]), 0.005 * b[i]) << a[i] << " MHz frente a " << b[i] << " MHz";
    // One minimum in each band.
    EXPECT_LT(a[0], 200);
    EXPECT_GT(a[1], 270);
}
