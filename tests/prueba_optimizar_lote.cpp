// The batch analyser's --optimizar: the example goal file of the
// repository brought to its goals, the antenna it saves checked by a sweep
// of its own; goal files at fault refused with their message; a stopping
// signal keeping the best so far.
#include "definition/archivo.h"
#include "model/campos_elemento.h"
#include "model/declara.h"
#include "optimizacion/objetivos_archivo.h"
#include "pattern/barrido.h"
#include "pattern/estado.h"
#include "solver/adaptar.h"
#include "tests/lote_en_proceso.h"
#include "tests/programa_lote.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <string>
#include <thread>
#include <vector>

namespace {

const std::string EJEMPLO = std::string(VASTRENO_EJEMPLOS) + "/objetivos_yagi.json";

// The worst F/B and SWR of a sweep of the antenna file over 298 - 302 MHz.
void PeorDelBarrido(const std::string& ruta, long double* fb, long double* swr)
{
    ArchivoAntena antena;
    std::string error;
    ASSERT_TRUE(LeerAntena(ruta, &antena, &error)) << error;
    Analisis an;
    ASSERT_TRUE(InicializarVariables(an));
    ASSERT_TRUE(InstalarAntena(an, antena));
    AjustesBarrido b;
    b.f1_mhz = 298;
    b.f2_mhz = 302;
    b.puntos = 11;
    const ResultadoBarrido r = Barrido(an, b);
    *fb = 1e9;
    *swr = 0;
    ASSERT_EQ(r.puntos.size(), 11u);
    for (const PuntoBarrido& p : r.puntos) {
        ASSERT_FALSE(p.fallido) << p.error;
        *fb = std::fmin(*fb, *p.fb_db);
        *swr = std::fmax(*swr, p.puertos.at(0).swr);
    }
}

TEST(OptimizarLote, ElEjemploDeLaYagiCumpleSusObjetivos)
{
    CarpetaPrueba carpeta("optimizar_ejemplo");
    const std::string guardada = carpeta / "mejor.json";
    const ResultadoLote r = LoteEnProceso({"--optimizar", EJEMPLO, "--guardar", guardada});
    ASSERT_EQ(r.estado, LOTE_BIEN) << r.errores;
    const nlohmann::json doc = nlohmann::json::parse(r.salida);
    const long evaluaciones = doc["optimizacion"]["evaluaciones"].get<long>();
    EXPECT_GT(evaluaciones, 0);
    EXPECT_LE(evaluaciones, doc["optimizacion"]["presupuesto"].get<long>());
    ASSERT_EQ(static_cast<long>(doc["historia"].size()), evaluaciones);
    for (std::size_t i = 1; i < doc["historia"].size(); ++i)
        EXPECT_LE(doc["historia"][i].get<double>(), doc["historia"][i - 1].get<double>());
    EXPECT_EQ(doc["historia"].back().get<double>(), doc["objetivo"]["despues"].get<double>());
    EXPECT_LT(doc["objetivo"]["despues"].get<double>(), doc["objetivo"]["antes"].get<double>());
    ASSERT_EQ(doc["objetivos"].size(), 3u);
    for (const auto& o : doc["objetivos"])
        EXPECT_TRUE(o["despues"]["cumplido"].get<bool>()) << o.dump();
    EXPECT_FALSE(doc["objetivos"][1]["antes"]["cumplido"].get<bool>());
    // The saved antenna is the document's, and a sweep of it finds the
    // goals met.
    EXPECT_EQ(nlohmann::json::parse(LeeArchivo(guardada)), doc["antena"]);
    long double fb = 0, swr = 0;
    PeorDelBarrido(guardada, &fb, &swr);
    EXPECT_GE(fb, 20);
    EXPECT_LE(swr, 1.5L);
}

TEST(OptimizarLote, UnArchivoDeObjetivosMalDadoSeRechaza)
{
    struct Caso {
        std::string texto;
        const char* mensaje; // a piece of it
    };
    const char* const yagi = R"("antena": {"antena": "yagi", "yagi": {}})";
    const std::string variable = R"("variables": [{"nombre": "l", "yagi": "lr", "minimo": 0.4, "maximo": 0.7}])";
    const std::string objetivo = R"("objetivos": [{"magnitud": "ganancia", "sentido": "maximizar", "frecuencia_mhz": 300}])";
    const std::string bien = std::string("{") + yagi + ", " + variable + ", " + objetivo;
    const std::vector<Caso> casos = {
        {"{", "no es JSON válido"},
        {"[]", "debe ser un objeto"},
        {(bien + R"(, "otra": 1})"), "clave desconocida \"otra\""},
        {("{" + variable + ", " + objetivo + "}"), "falta la clave \"antena\""},
        {(std::string("{") + yagi + ", " + objetivo + "}"), "faltan \"variables\" y \"objetivos\""},
        {(std::string("{") + yagi + R"(, "variables": [{"nombre": "l", "yagi": "lr", "minimo": 0.4}], )" + objetivo +
          "}"),
         "faltan \"minimo\" y \"maximo\""},
        {(std::string("{") + yagi + ", " + variable +
          R"(, "objetivos": [{"magnitud": "brillo", "sentido": "maximizar", "frecuencia_mhz": 300}]})"),
         "\"magnitud\" debe ser ganancia"},
        {(std::string("{") + yagi + ", " + variable +
          R"(, "objetivos": [{"magnitud": "fb", "sentido": "maximizar", "banda": [300, 310]}]})"),
         "\"banda\" debe ser [F1, F2, N]"},
        {(bien + R"(, "ligaduras": [{"yagi": "ld", "terminos": {"m": 1}}]})"), "no hay ninguna variable \"m\""},
        {(bien + R"(, "algoritmo": "azar"})"), "\"algoritmo\" debe ser nelder-mead"},
        {(bien + R"(, "evaluaciones": 0})"), "\"evaluaciones\" debe ser un número entero"},
        {(std::string("{") + R"("antena": "no_esta.json", )" + variable + ", " + objetivo + "}"), "no_esta.json"},
        // Read, but not a problem on its antenna.
        {(std::string("{") + yagi + R"(, "variables": [{"nombre": "l", "array": "l", "minimo": 0.4, "maximo": 0.7}], )" +
          objetivo + "}"),
         "constructor de arrays"},
    };
    CarpetaPrueba carpeta("optimizar_fallos");
    for (std::size_t i = 0; i < casos.size(); ++i) {
        SCOPED_TRACE(casos[i].texto);
        const std::string ruta = carpeta.Escribe("objetivos" + std::to_string(i) + ".json", casos[i].texto);
        const ResultadoLote r = LoteEnProceso({"--optimizar", ruta});
        EXPECT_EQ(r.estado, LOTE_DATOS);
        EXPECT_TRUE(r.salida.empty());
        EXPECT_NE(r.errores.find(casos[i].mensaje), std::string::npos) << r.errores;
    }
    // The good one passes the reader.
    ArchivoObjetivos a;
    std::string error;
    EXPECT_TRUE(LeerObjetivosTexto(bien + "}", "bien", ".", &a, &error)) << error;
}

TEST(OptimizarLote, LaAntenaDentroODeUnArchivoEsLaMismaHastaElBit)
{
    // A dipole whose reals need every bit of the extended value.
    ArchivoAntena dipolo;
    elemento e = ElementoPredeterminado();
    e.longitud = 0.5L - 1e-19L;
    e.radio = 1.0L / 3000;
    e.posicion = {1.0L / 7, -2.0L / 9, 1e-300L};
    dipolo.elementos.push_back(e);
    dipolo.frecuencia_ghz = 0.3L + 1e-20L;
    const std::string texto = TextoAntena(dipolo);
    ArchivoAntena directa;
    std::string error;
    ASSERT_TRUE(LeerAntenaTexto(texto, "dipolo", &directa, &error)) << error;

    CarpetaPrueba carpeta("optimizar_antena");
    carpeta.Escribe("dipolo.json", texto);
    const std::string resto = R"(, "variables": [{"nombre": "l", "elemento": 1, "campo": "longitud", "minimo": 0.4,)"
                              R"( "maximo": 0.6}], "objetivos": [{"magnitud": "x", "sentido": "igual",)"
                              R"( "frecuencia_mhz": 300}]})";
    for (const std::string& antena : {texto, std::string(R"("dipolo.json")")}) {
        ArchivoObjetivos a;
        ASSERT_TRUE(LeerObjetivosTexto("{\"antena\": " + antena + resto, "objetivos", carpeta.ruta().string(), &a,
                                       &error))
            << error;
        EXPECT_EQ(TextoAntena(a.antena), TextoAntena(directa));
        ASSERT_EQ(a.antena.elementos.size(), 1u);
        EXPECT_TRUE(MismosDatos(a.antena.elementos[0], directa.elementos[0]));
    }
}

// A monopole over perfect ground with a loading coil and aluminium wire,
// its height tuned to resonance: the ground's checks take the monopole, and
// every evaluation, the document's antenna and the saved one keep the coil,
// the conductivity and the ground (a short wire of 2 to 3 m is resonant at
// 7.1 MHz only with its coil).
TEST(OptimizarLote, UnaVerticalConBobinaSobreElSueloLasConserva)
{
    CarpetaPrueba carpeta("optimizar_vertical");
    const std::string guardada = carpeta / "mejor.json";
    const std::string ruta = carpeta.Escribe(
        "objetivos.json",
        R"({"antena": {"frecuencia_mhz": 7.1, "suelo": {"tipo": "perfecto", "dipolos": "verticales"},)"
        R"( "elementos": [{"tipo": "monopolo", "longitud": 2.2, "radio": 0.01, "modos_dipolo": 9,)"
        R"( "alimentacion": [1, 0], "conductividad": "aluminio",)"
        R"( "cargas": [{"tipo": "serie", "r": 5, "l": 23e-6, "posicion": 0.3}]}]},)"
        R"( "variables": [{"nombre": "altura", "elemento": 1, "campo": "longitud", "minimo": 2, "maximo": 3}],)"
        R"( "objetivos": [{"magnitud": "x", "sentido": "igual", "meta": 0, "holgura": 1, "frecuencia_mhz": 7.1}],)"
        R"( "algoritmo": "subplex", "evaluaciones": 200})");
    const ResultadoLote r = LoteEnProceso({"--optimizar", ruta, "--guardar", guardada});
    ASSERT_EQ(r.estado, LOTE_BIEN) << r.errores;
    const nlohmann::json doc = nlohmann::json::parse(r.salida);
    EXPECT_TRUE(doc["objetivos"][0]["despues"]["cumplido"].get<bool>()) << doc["objetivos"].dump();
    const nlohmann::json& elemento = doc["antena"]["elementos"][0];
    ASSERT_EQ(elemento["cargas"].size(), 1u) << elemento.dump();
    EXPECT_TRUE(elemento.contains("conductividad"));
    EXPECT_EQ(doc["antena"]["suelo"]["tipo"], "perfecto");
    // The saved antenna analysed on its own is resonant.
    const ResultadoLote a = LoteEnProceso({guardada, "--sin-diagrama"});
    ASSERT_EQ(a.estado, LOTE_BIEN) << a.errores;
    const nlohmann::json z = nlohmann::json::parse(a.salida)["elementos"][0]["impedancia"];
    EXPECT_LT(std::fabs(z[1].get<double>()), 1) << z.dump();
}

TEST(OptimizarLote, UnInicioInfactibleSeDiceSinOptimizar)
{
    // The parasite starts where the fed dipole is: they collide.
    CarpetaPrueba carpeta("optimizar_infactible");
    const std::string ruta = carpeta.Escribe(
        "objetivos.json",
        R"({"antena": {"elementos": [{"tipo": "dipolo", "longitud": 0.5, "radio": 0.001, "alimentacion": [1, 0]},)"
        R"( {"tipo": "dipolo", "longitud": 0.52, "radio": 0.001, "posicion": [0, 0.25, 0]}]},)"
        R"( "variables": [{"nombre": "y", "elemento": 2, "campo": "y", "minimo": 0, "maximo": 0.4, "inicial": 0}],)"
        R"( "objetivos": [{"magnitud": "fb", "sentido": "maximizar", "frecuencia_mhz": 300}]})");
    const ResultadoLote r = LoteEnProceso({"--optimizar", ruta});
    EXPECT_EQ(r.estado, LOTE_FALLO_CALCULO);
    EXPECT_TRUE(r.salida.empty());
    EXPECT_NE(r.errores.find("La antena de partida no puede evaluarse"), std::string::npos) << r.errores;
}

TEST(OptimizarLote, VaSolo)
{
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--optimizar"}, {"--optimizar", EJEMPLO, "--barrido"},
          {"antena.json", "--optimizar", EJEMPLO}, {"--optimizar", EJEMPLO, "--guardar"}}) {
        const ResultadoLote r = LoteEnProceso(args);
        EXPECT_EQ(r.estado, LOTE_DATOS);
        EXPECT_NE(r.errores.find("--optimizar"), std::string::npos) << r.errores;
        EXPECT_TRUE(r.salida.empty());
    }
}

TEST(OptimizarLote, UnaSenalDeParadaEscribeLoMejorHalladoHastaEntonces)
{
    struct Caso {
        int senal;
        int estado;
    };
    CarpetaPrueba carpeta("optimizar_senal");
    // A long search: a global algorithm with a budget it would take
    // minutes to spend.
    nlohmann::json objetivos = nlohmann::json::parse(LeeArchivo(EJEMPLO));
    objetivos["algoritmo"] = "isres";
    objetivos["evaluaciones"] = 10000000;
    const std::string ruta = carpeta.Escribe("largo.json", objetivos.dump());
    for (const Caso c : {Caso{SIGINT, 130}, Caso{SIGTERM, 143}}) {
        SCOPED_TRACE(c.senal);
        const std::string guardada = carpeta / "mejor.json";
        const CorridaLote r = CorrerLote(VASTRENO_CLI, {"--optimizar", ruta, "--guardar", guardada}, {},
                                         {}, [&](pid_t hijo) {
                                             std::this_thread::sleep_for(std::chrono::milliseconds(1500));
                                             ::kill(hijo, c.senal);
                                         });
        ASSERT_EQ(r.estado, c.estado) << r.errores;
        EXPECT_NE(r.errores.find("interrumpida"), std::string::npos) << r.errores;
        const nlohmann::json doc = nlohmann::json::parse(r.salida);
        EXPECT_EQ(doc["optimizacion"]["fin"], "interrumpida");
        EXPECT_FALSE(doc["historia"].empty());
        EXPECT_EQ(doc["historia"].back().get<double>(), doc["objetivo"]["despues"].get<double>());
        EXPECT_EQ(nlohmann::json::parse(LeeArchivo(guardada)), doc["antena"]);
    }
}

} // namespace
