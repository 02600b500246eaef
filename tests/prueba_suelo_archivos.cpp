// The ground in the antenna files and the batch analyser's options: every
// ground comes back to the bit, free space writes what it always did, bad
// values are refused with the check of the "Suelo" dialog, and the options
// go over the file's ground.
#include "definition/archivo.h"
#include "pattern/suelo_datos.h"
#include "model/declara.h"
#include "pattern/textos.h"
#include "platform/numeros.h"
#include "tests/bits.h"
#include "tests/lote_en_proceso.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace {

ArchivoAntena Dipolo()
{
    ArchivoAntena a;
    std::string error;
    EXPECT_TRUE(LeerAntenaTexto(R"({"elementos": [{"alimentacion": [1, 0], "posicion": [0.3, 0, 0.4]}]})", "dipolo", &a,
                                &error))
        << error;
    return a;
}

void EsperaMismoSuelo(const Suelo& a, const Suelo& b)
{
    EXPECT_EQ(a.tipo, b.tipo);
    EXPECT_EQ(a.dipolos, b.dipolos);
    EXPECT_TRUE(MismosBits(a.permitividad, b.permitividad));
    EXPECT_TRUE(MismosBits(a.conductividad, b.conductividad));
}

TEST(SueloArchivo, CadaSueloVuelveAlBit)
{
    const Suelo suelos[] = {
        {TipoSuelo::perfecto, DipolosSobreSuelo::horizontales, 13, 0.005L},
        {TipoSuelo::perfecto, DipolosSobreSuelo::verticales, 13, 0.005L},
        {TipoSuelo::real, DipolosSobreSuelo::horizontales, 13.0L / 3, 0.001L / 7},
        {TipoSuelo::real, DipolosSobreSuelo::verticales, 1, 0},
        {TipoSuelo::real, DipolosSobreSuelo::verticales, std::sqrt(81.0L / 7), 5 * std::sqrt(2.0L)},
    };
    for (const Suelo& s : suelos) {
        ArchivoAntena a = Dipolo();
        a.suelo = s;
        const std::string texto = TextoAntena(a);
        SCOPED_TRACE(texto);
        EXPECT_NE(texto.find("\"suelo\""), std::string::npos);
        ArchivoAntena b;
        std::string error;
        ASSERT_TRUE(LeerAntenaTexto(texto, "prueba", &b, &error)) << error;
        EsperaMismoSuelo(s, b.suelo);
        EXPECT_EQ(TextoAntena(b), texto);
    }
}

// Free space, whatever its other values, writes no "suelo": the text of
// every antenna that has none stays what it was.
TEST(SueloArchivo, ElEspacioLibreNoEscribeSuelo)
{
    ArchivoAntena a = Dipolo();
    const std::string antes = TextoAntena(a);
    a.suelo.dipolos = DipolosSobreSuelo::verticales;
    a.suelo.permitividad = 4;
    EXPECT_EQ(TextoAntena(a), antes);
    EXPECT_EQ(antes.find("suelo"), std::string::npos);
    ArchivoAntena b;
    std::string error;
    ASSERT_TRUE(LeerAntenaTexto(R"({"elementos": [{}], "suelo": {"tipo": "libre"}})", "libre", &b, &error)) << error;
    EXPECT_EQ(b.suelo.tipo, TipoSuelo::libre);
}

TEST(SueloArchivo, LosValoresQueFaltanSonLosIniciales)
{
    ArchivoAntena a;
    std::string error;
    ASSERT_TRUE(LeerAntenaTexto(R"({"elementos": [{}], "suelo": {"tipo": "real", "permitividad": 5}})", "p", &a,
                                &error))
        << error;
    const Suelo inicial;
    EXPECT_EQ(a.suelo.tipo, TipoSuelo::real);
    EXPECT_EQ(a.suelo.dipolos, inicial.dipolos);
    EXPECT_EQ(a.suelo.permitividad, 5);
    EXPECT_TRUE(MismosBits(a.suelo.conductividad, inicial.conductividad));
}

TEST(SueloArchivo, UnSueloMalDadoSeRechaza)
{
    struct Caso {
        const char* suelo;
        std::string dice;
    };
    const Caso casos[] = {
        {R"("real")", "suelo: debe ser un objeto"},
        {R"({"tipo": "arena"})", "suelo: \"tipo\" debe ser \"libre\", \"perfecto\" o \"real\""},
        {R"({"tipo": 1})", "suelo: \"tipo\" debe ser"},
        {R"({"dipolos": "inclinados"})", "suelo: \"dipolos\" debe ser \"verticales\" o \"horizontales\""},
        {R"({"altura": 3})", "suelo: clave desconocida \"altura\""},
        {R"({"permitividad": "13"})", "suelo: \"permitividad\" debe ser un número"},
        {R"({"conductividad": 1e-320})", std::string("suelo: \"conductividad\" es un número ") + FUERA_DE_INTERVALO},
        {R"({"tipo": "real", "permitividad": 0.5})", "suelo: " + ComprobarSuelo(0.5L, 0.005L)},
        {R"({"tipo": "real", "conductividad": -0.01})", "suelo: " + ComprobarSuelo(13, -0.01L)},
    };
    for (const Caso& c : casos) {
        const std::string texto = std::string(R"({"elementos": [{}], "suelo": )") + c.suelo + "}";
        SCOPED_TRACE(texto);
        ArchivoAntena a;
        a.frecuencia_ghz = 7;
        std::string error;
        EXPECT_FALSE(LeerAntenaTexto(texto, "nombre.json", &a, &error));
        EXPECT_EQ(error.rfind("nombre.json: ", 0), 0u) << error;
        EXPECT_NE(error.find(c.dice), std::string::npos) << error;
        EXPECT_EQ(a.frecuencia_ghz, 7);
    }
}

// The shared check: what the dialog, the reader and the options all refuse.
TEST(SueloArchivo, LaComprobacionDeLasConstantes)
{
    struct Caso {
        CampoLeido permitividad, conductividad;
        bool pasa;
    };
    const Caso casos[] = {
        {1, 0, true},          {13, 0.005L, true},     {80, 5, true},
        {0.999L, 0.005L, false}, {0, 0.005L, false},   {-13, 0.005L, false},
        {13, -1e-300L, false}, {std::nullopt, 0, false}, {13, std::nullopt, false},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(ComprobarSuelo(c.permitividad, c.conductividad).empty(), c.pasa)
            << (c.permitividad ? *c.permitividad : -1) << " " << (c.conductividad ? *c.conductividad : -1);
}

class SueloLote : public ::testing::Test {
protected:
    ArchivosLote archivos_{"vastreno_suelo"};
};

// The options over the file's ground (or free space), echoed in the output
// and carried into the saved file.
TEST_F(SueloLote, LasOpcionesMandanSobreElSueloDelArchivo)
{
    const std::string con_suelo = archivos_.Escribe(
        R"({"elementos": [{"alimentacion": [1, 0], "posicion": [1, 0, 0]}],
            "suelo": {"tipo": "real", "dipolos": "horizontales", "permitividad": 5, "conductividad": 0.001}})");
    const std::string sin_suelo = archivos_.Escribe(R"({"elementos": [{"alimentacion": [1, 0], "posicion": [1, 0, 1]}]})");
    struct Caso {
        std::vector<std::string> argumentos;
        bool con_eco;
        Suelo esperado;
    };
    const Caso casos[] = {
        {{sin_suelo}, false, {}},
        {{con_suelo}, true, {TipoSuelo::real, DipolosSobreSuelo::horizontales, 5, 0.001L}},
        {{con_suelo, "--suelo", "libre"}, false, {}},
        {{con_suelo, "--permitividad", "20", "--conductividad", "0.01"},
         true,
         {TipoSuelo::real, DipolosSobreSuelo::horizontales, 20, 0.01L}},
        {{sin_suelo, "--suelo", "perfecto", "--dipolos", "verticales"},
         true,
         {TipoSuelo::perfecto, DipolosSobreSuelo::verticales, 13, Suelo{}.conductividad}},
        {{sin_suelo, "--suelo", "real", "--dipolos", "verticales", "--permitividad", "4"},
         true,
         {TipoSuelo::real, DipolosSobreSuelo::verticales, 4, Suelo{}.conductividad}},
    };
    const std::string guardado =
        (std::filesystem::temp_directory_path() / ("vastreno_suelo_guardado_" + std::to_string(::getpid()) + ".json"))
            .string();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.argumentos.size() > 1 ? c.argumentos[1] : c.argumentos[0]);
        std::vector<std::string> argumentos = c.argumentos;
        argumentos.insert(argumentos.end(), {"--sin-diagrama", "--guardar", guardado});
        const ResultadoLote r = LoteEnProceso(argumentos);
        ASSERT_EQ(r.estado, 0) << r.errores;
        const nlohmann::json doc = nlohmann::json::parse(r.salida);
        ASSERT_EQ(doc.contains("suelo"), c.con_eco) << r.salida;
        if (c.con_eco) {
            EXPECT_EQ(doc["suelo"]["tipo"], ClaveTipoSuelo(c.esperado.tipo));
            EXPECT_EQ(doc["suelo"]["dipolos"], ClaveDipolosSuelo(c.esperado.dipolos));
            EXPECT_EQ(doc["suelo"]["permitividad"].get<double>(), static_cast<double>(c.esperado.permitividad));
            EXPECT_EQ(doc["suelo"]["conductividad"].get<double>(), static_cast<double>(c.esperado.conductividad));
        }
        ArchivoAntena leido;
        std::string error;
        ASSERT_TRUE(LeerAntena(guardado, &leido, &error)) << error;
        EXPECT_EQ(leido.suelo.tipo, c.esperado.tipo);
        if (c.con_eco)
            EsperaMismoSuelo(leido.suelo, c.esperado);
    }
    std::filesystem::remove(guardado);
}

TEST_F(SueloLote, UnaOpcionDeSueloMalDadaSeRechaza)
{
    struct Caso {
        std::vector<std::string> argumentos;
        std::string dice;
    };
    const Caso casos[] = {
        {{"--suelo"}, "--suelo necesita libre, perfecto o real"},
        {{"--suelo", "arena"}, "--suelo necesita libre, perfecto o real"},
        {{"--dipolos", "oblicuos"}, "--dipolos necesita verticales u horizontales"},
        {{"--permitividad", "trece"}, "--permitividad necesita un número"},
        {{"--conductividad"}, "--conductividad necesita un número"},
        {{"--suelo", "real", "--permitividad", "0.5"}, ComprobarSuelo(0.5L, 0.005L)},
        {{"--suelo", "real", "--conductividad", "-1"}, ComprobarSuelo(13, -1)},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.argumentos.back());
        const ResultadoLote r = LoteEnProceso(c.argumentos);
        EXPECT_EQ(r.estado, 2);
        EXPECT_TRUE(r.salida.empty());
        EXPECT_NE(r.errores.find(c.dice), std::string::npos) << r.errores;
    }
}

// The take-off angle of a horizontal dipole over a perfect ground: broadside
// to the wire its own pattern is round, and the dipole with its reversed
// image at 2h gives sin(k h sin e), whose maximum is at sin e = lambda / 4h
// (30 degrees at half a wavelength; up to that height the only lobe).  The maximum in both frames, the gain
// there the gain asked for at that direction of the program's frame, and
// directions given in the program's frame echoed in the ground's.
TEST_F(SueloLote, LaElevacionDelMaximoDeUnDipoloHorizontal)
{
    for (long double altura : {0.25L, 0.3L, 0.5L}) {
        SCOPED_TRACE(static_cast<double>(altura));
        const std::string antena = archivos_.Escribe(
            TextoFormato(R"({"frecuencia_mhz": 300, "elementos": [{"longitud": 0.48, "radio": 0.001,
                "modos_dipolo": 11, "posicion": [%.17Lg, 0, 0], "alimentacion": [1, 0]}],
                "suelo": {"tipo": "perfecto", "dipolos": "horizontales"}})",
                         altura));
        const long double esperada = RadianesAGrados(std::asin(1 / (4 * altura)));
        // The program's direction of the maximum: up is x, the azimuth 0 is y.
        const long double phi = 90 - esperada;
        const ResultadoLote r =
            LoteEnProceso({antena, "--angulo", "0", "--direccion", "90", TextoFormato("%.17Lg", phi), "--direccion",
                           "90", "90", "--direccion", "0", "0", "--direccion", "90", "0"});
        ASSERT_EQ(r.estado, 0) << r.errores;
        const nlohmann::json doc = nlohmann::json::parse(r.salida);
        const nlohmann::json& d = doc["diagrama"];
        EXPECT_NEAR(d["elevacion_max_grados"].get<double>(), static_cast<double>(esperada), 0.01);
        // The lone dipole's two lobes, at azimuths 0 and 180, are equal: the
        // maximum is either (at the zenith its azimuth is any).
        if (altura > 0.25L)
            EXPECT_NEAR(std::fabs(std::fabs(d["acimut_max_grados"].get<double>()) - 90), 90, 1e-9);
        EXPECT_NEAR(d["maximo"]["theta"].get<double>(), 90, 1e-9);
        EXPECT_NEAR(std::fabs(d["maximo"]["phi"].get<double>()), static_cast<double>(phi), 0.01);
        EXPECT_EQ(d["maximo"]["elevacion"], d["elevacion_max_grados"]);
        // The gain of the cut's maximum is the program's gain there (the
        // maximum is flat: 0.01 degrees off changes it by far less than
        // 1e-6 dB).
        EXPECT_NEAR(doc["direcciones"][0]["ganancia_dbi"].get<double>(), d["ganancia_max_dbi"].get<double>(), 1e-6);
        const struct {
            double elevacion, acimut;
        } eco[] = {{0, 0}, {0, 90}, {90, 0}};
        for (int i = 0; i < 3; ++i) {
            const nlohmann::json& dj = doc["direcciones"][static_cast<std::size_t>(i + 1)];
            EXPECT_NEAR(dj["elevacion"].get<double>(), eco[i].elevacion, 1e-9) << i;
            if (eco[i].elevacion != 90)
                EXPECT_NEAR(dj["acimut"].get<double>(), eco[i].acimut, 1e-9) << i;
        }
    }
}

// A monopole keeps its kind through a file (and the batch analyser names
// it in its output).
TEST_F(SueloLote, UnMonopoloVuelveDelArchivo)
{
    const std::string texto = R"({"elementos": [{"tipo": "monopolo", "longitud": 0.24, "radio": 0.001,
        "modos_dipolo": 8, "alimentacion": [1, 0]}], "suelo": {"tipo": "perfecto", "dipolos": "verticales"}})";
    ArchivoAntena a, b;
    std::string error;
    ASSERT_TRUE(LeerAntenaTexto(texto, "m", &a, &error)) << error;
    ASSERT_EQ(a.elementos.size(), 1u);
    EXPECT_EQ(a.elementos[0].tipo, monopolo);
    ASSERT_TRUE(LeerAntenaTexto(TextoAntena(a), "m", &b, &error)) << error;
    EXPECT_EQ(b.elementos[0].tipo, monopolo);
    EXPECT_NE(TextoAntena(a).find("\"tipo\": \"monopolo\""), std::string::npos);
    const ResultadoLote r = LoteEnProceso({archivos_.Escribe(texto), "--sin-diagrama"});
    ASSERT_EQ(r.estado, 0) << r.errores;
    EXPECT_EQ(nlohmann::json::parse(r.salida)["elementos"][0]["tipo"], "monopolo");
}

// Over a ground the front-to-back ratio takes the opposite azimuth at the
// maximum's elevation (the exact opposite lies below the ground): a Yagi
// one wavelength over a perfect ground, its back worked out here from the
// maximum in the program's frame (up is x: the back mirrors y and z).
TEST_F(SueloLote, LaRelacionDelanteAtrasSobreElSuelo)
{
    const std::string yagi = archivos_.Escribe(R"({"frecuencia_mhz": 300, "elementos": [
        {"longitud": 0.5, "radio": 0.001, "modos_dipolo": 9, "posicion": [1, -0.2, 0]},
        {"longitud": 0.47, "radio": 0.001, "modos_dipolo": 9, "posicion": [1, 0, 0], "alimentacion": [1, 0]},
        {"longitud": 0.44, "radio": 0.001, "modos_dipolo": 9, "posicion": [1, 0.15, 0]}],
        "suelo": {"tipo": "perfecto", "dipolos": "horizontales"}})");
    const ResultadoLote a = LoteEnProceso({yagi, "--angulo", "0"});
    ASSERT_EQ(a.estado, 0) << a.errores;
    const nlohmann::json d = nlohmann::json::parse(a.salida)["diagrama"];
    const long double t = GradosARadianes(d["maximo"]["theta"].get<long double>());
    const long double f = GradosARadianes(d["maximo"]["phi"].get<long double>());
    const long double x = std::sin(t) * std::cos(f), y = -std::sin(t) * std::sin(f), z = -std::cos(t);
    const long double theta = RadianesAGrados(std::atan2(std::hypot(x, y), z)), phi = RadianesAGrados(std::atan2(y, x));
    const ResultadoLote b = LoteEnProceso(
        {yagi, "--sin-diagrama", "--direccion", TextoFormato("%.21Lg", theta), TextoFormato("%.21Lg", phi)});
    ASSERT_EQ(b.estado, 0) << b.errores;
    const double atras = nlohmann::json::parse(b.salida)["direcciones"][0]["ganancia_dbi"].get<double>();
    EXPECT_GT(d["elevacion_max_grados"].get<double>(), 0);
    EXPECT_NEAR(d["fb_db"].get<double>(), d["ganancia_max_dbi"].get<double>() - atras, 1e-9);
    EXPECT_GT(d["fb_db"].get<double>(), 5) << "the director's side is the front";
}

// In free space nothing of the ground is written in the output.
TEST_F(SueloLote, EnElEspacioLibreLaSalidaNoCambia)
{
    const ResultadoLote r = LoteEnProceso({"--direccion", "90", "0"});
    ASSERT_EQ(r.estado, 0) << r.errores;
    for (const char* clave : {"suelo", "elevacion", "acimut", "maximo"})
        EXPECT_EQ(r.salida.find(clave), std::string::npos) << clave;
}

} // namespace
