// The ground in the antenna files and the batch analyser's options: every
// ground comes back to the bit, free space writes what it always did, bad
// values are refused with the check of the "Suelo" dialog, and the options
// go over the file's ground.
#include "definition/archivo.h"
#include "pattern/suelo_datos.h"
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

} // namespace
