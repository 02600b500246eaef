// The whole sphere in the batch analyser: --maximo-esfera and --esfera, the
// grid's CSV against single --direccion gains to the last bit, the sweep's
// column against single runs, the options refused, and the documents of
// runs without them unchanged.
#include "cli/lote.h"
#include "lote_en_proceso.h"
#include "solver/adaptar.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

using nlohmann::json;

namespace {

// The steered 4 x 4 array of the core's tests.
const char* const ARRAY = R"({"array": {"nx": 4, "nz": 4, "sx": 0.5, "sz": 0.75, "fx": 90, "fz": 60}})";

std::string Leer(const std::string& ruta)
{
    std::ifstream f(ruta, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

std::vector<std::string> Campos(const std::string& linea)
{
    std::vector<std::string> c;
    std::stringstream s(linea);
    std::string campo;
    while (std::getline(s, campo, ','))
        c.push_back(campo);
    if (!linea.empty() && linea.back() == ',')
        c.push_back("");
    return c;
}

std::vector<std::string> Lineas(const std::string& texto)
{
    std::vector<std::string> l;
    std::stringstream s(texto);
    std::string linea;
    while (std::getline(s, linea))
        l.push_back(linea);
    return l;
}

bool MismosBits(long double a, long double b) { return std::memcmp(&a, &b, 10) == 0; }

class LoteEsfera : public ::testing::Test {
protected:
    void SetUp() override { ReiniciarConmutadores(); }
    void TearDown() override
    {
        ReiniciarConmutadores();
        std::filesystem::remove(csv);
    }
    ArchivosLote archivos{"vastreno_esfera"};
    const std::string csv =
        (std::filesystem::temp_directory_path() / ("vastreno_esfera_" + std::to_string(::getpid()) + ".csv")).string();
};

// The grid's CSV row by row: the angles of the steps, and each gain the
// text of the same long double as --direccion's ganancia_dbi for that
// direction (read from the document's text, all 21 digits), an empty field
// where --direccion gives null (along the wires).
TEST_F(LoteEsfera, GridCsvIsSingleDirectionsToTheBit)
{
    const std::string array = archivos.Escribe(ARRAY);
    for (const std::string& antena : {array, std::string()}) {
        SCOPED_TRACE(antena);
        std::vector<std::string> argumentos;
        if (!antena.empty())
            argumentos.push_back(antena);
        argumentos.insert(argumentos.end(), {"--esfera", "22.5", "40", "--csv", csv, "--sin-diagrama"});
        const ResultadoLote r = LoteEnProceso(argumentos);
        ASSERT_EQ(r.estado, LOTE_BIEN) << r.errores;
        const std::vector<std::string> lineas = Lineas(Leer(csv));
        ASSERT_EQ(lineas.size(), 1u + 9 * 9);
        EXPECT_EQ(lineas[0], "theta_grados,phi_grados,ganancia_dbi");

        std::vector<std::string> direcciones;
        if (!antena.empty())
            direcciones.push_back(antena);
        direcciones.push_back("--sin-diagrama");
        for (std::size_t q = 1; q < lineas.size(); ++q) {
            const std::vector<std::string> c = Campos(lineas[q]);
            ASSERT_EQ(c.size(), 3u) << lineas[q];
            EXPECT_EQ(std::strtold(c[0].c_str(), nullptr), 22.5L * static_cast<long double>((q - 1) / 9));
            EXPECT_EQ(std::strtold(c[1].c_str(), nullptr), 40.0L * static_cast<long double>((q - 1) % 9));
            direcciones.insert(direcciones.end(), {"--direccion", c[0], c[1]});
        }
        const ResultadoLote d = LoteEnProceso(direcciones);
        ASSERT_EQ(d.estado, LOTE_BIEN) << d.errores;
        // The gains of the directions, as written.
        const std::regex ganancia("\"ganancia_dbi\": ([^,\\n}]+)");
        std::vector<std::string> textos;
        for (auto m = std::sregex_iterator(d.salida.begin(), d.salida.end(), ganancia); m != std::sregex_iterator();
             ++m)
            textos.push_back((*m)[1]);
        ASSERT_EQ(textos.size(), lineas.size() - 1);
        int nulos = 0;
        for (std::size_t q = 1; q < lineas.size(); ++q) {
            const std::string g = Campos(lineas[q])[2];
            const std::string& j = textos[q - 1];
            if (j == "null") {
                EXPECT_EQ(g, "") << lineas[q];
                ++nulos;
                continue;
            }
            ASSERT_FALSE(g.empty()) << lineas[q];
            EXPECT_TRUE(MismosBits(std::strtold(g.c_str(), nullptr), std::strtold(j.c_str(), nullptr)))
                << lineas[q] << " / " << j;
        }
        // Wires parallel to z radiate nothing along z (theta 0 and 180).
        EXPECT_EQ(nulos, 18);

        // The document holds the same grid, and the sphere's maximum.
        const json doc = json::parse(r.salida);
        const json& e = doc["esfera"];
        EXPECT_EQ(e["paso_theta"], 22.5);
        EXPECT_EQ(e["paso_phi"], 40);
        ASSERT_EQ(e["theta"].size(), 9u);
        ASSERT_EQ(e["phi"].size(), 9u);
        ASSERT_EQ(e["ganancia_dbi"].size(), 9u);
        for (std::size_t q = 1; q < lineas.size(); ++q) {
            const json& v = e["ganancia_dbi"][(q - 1) / 9][(q - 1) % 9];
            const std::string g = Campos(lineas[q])[2];
            if (g.empty())
                EXPECT_TRUE(v.is_null());
            else
                EXPECT_EQ(v.get<double>(), std::strtod(g.c_str(), nullptr));
        }
        EXPECT_TRUE(doc.contains("maximo_esfera"));
        EXPECT_FALSE(doc.contains("diagrama"));
    }
}

// --maximo-esfera: the key holds the core's search on the same antenna (in
// degrees and dBi); the cut beside it is the one of a run without it, and a
// run without the options has neither key.
TEST_F(LoteEsfera, MaximumBesideTheCut)
{
    const std::string array = archivos.Escribe(ARRAY);
    const ResultadoLote con = LoteEnProceso({array, "--maximo-esfera"});
    ASSERT_EQ(con.estado, LOTE_BIEN) << con.errores;
    const ResultadoLote sin = LoteEnProceso({array});
    ASSERT_EQ(sin.estado, LOTE_BIEN) << sin.errores;
    json a = json::parse(con.salida);
    const json b = json::parse(sin.salida);
    EXPECT_FALSE(b.contains("maximo_esfera"));
    EXPECT_FALSE(b.contains("esfera"));
    ASSERT_TRUE(a.contains("maximo_esfera"));
    const json m = a["maximo_esfera"];
    a.erase("maximo_esfera");
    EXPECT_EQ(a, b);

    // The gain there is --direccion's, and no higher 0.001 degrees away in
    // any of eight directions (the peak is found to 1e-6 rad, 6e-5 degrees).
    const double theta = m["theta"].get<double>(), phi = m["phi"].get<double>();
    std::vector<std::string> direcciones{array, "--sin-diagrama"};
    auto texto = [](double x) {
        char b[64];
        std::snprintf(b, sizeof b, "%.17g", x);
        return std::string(b);
    };
    direcciones.insert(direcciones.end(), {"--direccion", texto(theta), texto(phi)});
    for (int a = -1; a <= 1; ++a)
        for (int c = -1; c <= 1; ++c)
            if (a != 0 || c != 0)
                direcciones.insert(direcciones.end(),
                                   {"--direccion", texto(theta + a * 1e-3), texto(phi + c * 1e-3)});
    const ResultadoLote d = LoteEnProceso(direcciones);
    ASSERT_EQ(d.estado, LOTE_BIEN) << d.errores;
    const json g = json::parse(d.salida)["direcciones"];
    ASSERT_EQ(g.size(), 9u);
    EXPECT_NEAR(g[0]["ganancia_dbi"].get<double>(), m["ganancia_dbi"].get<double>(), 1e-12);
    for (std::size_t q = 1; q < 9; ++q)
        EXPECT_LT(g[q]["ganancia_dbi"].get<double>(), m["ganancia_dbi"].get<double>()) << q;
    // Well above the default cut's maximum, which misses the beam.
    EXPECT_GT(m["ganancia_dbi"].get<double>(), b["diagrama"]["ganancia_max_dbi"].get<double>() + 10);
}

// In a sweep each point's maximum is the one of a run at that frequency;
// the table gets its three columns; shared among child processes the same.
TEST_F(LoteEsfera, SweepColumn)
{
    const std::string array = archivos.Escribe(ARRAY);
    const ResultadoLote r = LoteEnProceso({array, "--barrido", "280", "320", "3", "--maximo-esfera", "--csv", csv});
    ASSERT_EQ(r.estado, LOTE_BIEN) << r.errores;
    const json doc = json::parse(r.salida);
    const json& puntos = doc["barrido"]["puntos"];
    ASSERT_EQ(puntos.size(), 3u);
    const char* const frecuencias[] = {"280", "300", "320"};
    for (std::size_t i = 0; i < 3; ++i) {
        const ResultadoLote uno = LoteEnProceso({array, "--frecuencia", frecuencias[i], "--maximo-esfera"});
        ASSERT_EQ(uno.estado, LOTE_BIEN) << uno.errores;
        EXPECT_EQ(puntos[i]["maximo_esfera"], json::parse(uno.salida)["maximo_esfera"]) << frecuencias[i];
    }
    const std::vector<std::string> lineas = Lineas(Leer(csv));
    ASSERT_EQ(lineas.size(), 1u + 3 * 16);
    EXPECT_NE(lineas[0].find(",fr_db,ganancia_esfera_dbi,theta_esfera_grados,phi_esfera_grados,error"),
              std::string::npos);
    for (std::size_t q = 1; q < lineas.size(); ++q) {
        const std::vector<std::string> c = Campos(lineas[q]);
        ASSERT_EQ(c.size(), 17u) << lineas[q];
        EXPECT_EQ(std::strtod(c[13].c_str(), nullptr),
                  puntos[(q - 1) / 16]["maximo_esfera"]["ganancia_dbi"].get<double>());
    }

    const ResultadoLote hijos =
        LoteEnProceso({array, "--barrido", "280", "320", "3", "--maximo-esfera", "--procesos", "3"}, VASTRENO_CLI);
    ASSERT_EQ(hijos.estado, LOTE_BIEN) << hijos.errores;
    EXPECT_EQ(json::parse(hijos.salida)["barrido"]["puntos"], puntos);

    // Without the option no column and no key.
    const ResultadoLote sin = LoteEnProceso({array, "--barrido", "280", "320", "3", "--csv", csv});
    ASSERT_EQ(sin.estado, LOTE_BIEN) << sin.errores;
    EXPECT_FALSE(json::parse(sin.salida)["barrido"]["puntos"][0].contains("maximo_esfera"));
    EXPECT_EQ(Lineas(Leer(csv))[0].find("esfera"), std::string::npos);
}

// Over a ground the grid covers the upper half-space: over z = 0 (vertical
// dipoles) theta to 90 degrees, over x = 0 (horizontal ones) every theta
// with the directions of x < 0 (phi strictly between 90 and 270 degrees,
// off the poles) empty in the CSV and null in the document.  Over a real
// ground under horizontal dipoles two more columns and keys, the gains of
// E_theta and E_phi, whose powers sum to the total's; elsewhere the one
// gain.  The maximum lies above the ground and no grid direction is higher.
TEST_F(LoteEsfera, OverTheGround)
{
    struct Caso {
        const char* antena;
        std::vector<std::string> suelo;
        std::size_t filas;
        bool dos;
    };
    const Caso casos[] = {
        {R"({"elementos": [{"alimentacion": [1, 0], "posicion": [0.5, 0, 0]}]})",
         {"--suelo", "real", "--dipolos", "horizontales"},
         7,
         true},
        {R"({"elementos": [{"alimentacion": [1, 0], "posicion": [0.5, 0, 0]}]})",
         {"--suelo", "perfecto", "--dipolos", "horizontales"},
         7,
         false},
        {R"({"elementos": [{"alimentacion": [1, 0], "posicion": [0, 0, 0.6]}]})",
         {"--suelo", "real", "--dipolos", "verticales"},
         4,
         false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.suelo[1] + " " + c.suelo[3]);
        const bool horizontal = c.suelo[3] == "horizontales";
        std::vector<std::string> argumentos{archivos.Escribe(c.antena)};
        argumentos.insert(argumentos.end(), c.suelo.begin(), c.suelo.end());
        argumentos.insert(argumentos.end(), {"--esfera", "30", "45", "--csv", csv, "--sin-diagrama"});
        const ResultadoLote r = LoteEnProceso(argumentos);
        ASSERT_EQ(r.estado, LOTE_BIEN) << r.errores;
        const std::vector<std::string> lineas = Lineas(Leer(csv));
        ASSERT_EQ(lineas.size(), 1u + c.filas * 8);
        EXPECT_EQ(lineas[0], c.dos ? "theta_grados,phi_grados,ganancia_dbi,ganancia_theta_dbi,ganancia_phi_dbi"
                                   : "theta_grados,phi_grados,ganancia_dbi");
        const json doc = json::parse(r.salida);
        const json& e = doc["esfera"];
        EXPECT_EQ(e.contains("ganancia_theta_dbi"), c.dos);
        EXPECT_EQ(e.contains("ganancia_phi_dbi"), c.dos);
        ASSERT_EQ(e["ganancia_dbi"].size(), c.filas);
        const double maximo = doc["maximo_esfera"]["ganancia_dbi"].get<double>();
        const double theta_maximo = doc["maximo_esfera"]["theta"].get<double>();
        const double phi_maximo = doc["maximo_esfera"]["phi"].get<double>();
        if (horizontal)
            EXPECT_GE(std::sin(theta_maximo * PI / 180) * std::cos(phi_maximo * PI / 180), 0);
        else
            EXPECT_LE(theta_maximo, 90);
        int vacias = 0;
        for (std::size_t q = 1; q < lineas.size(); ++q) {
            const std::vector<std::string> f = Campos(lineas[q]);
            ASSERT_EQ(f.size(), c.dos ? 5u : 3u) << lineas[q];
            const double theta = std::strtod(f[0].c_str(), nullptr), phi = std::strtod(f[1].c_str(), nullptr);
            const bool debajo = horizontal && theta > 0 && theta < 180 && phi > 90 && phi < 270;
            const json& v = e["ganancia_dbi"][(q - 1) / 8][(q - 1) % 8];
            if (debajo) {
                for (std::size_t k = 2; k < f.size(); ++k)
                    EXPECT_EQ(f[k], "") << lineas[q];
                EXPECT_TRUE(v.is_null());
                if (c.dos) {
                    EXPECT_TRUE(e["ganancia_theta_dbi"][(q - 1) / 8][(q - 1) % 8].is_null());
                    EXPECT_TRUE(e["ganancia_phi_dbi"][(q - 1) / 8][(q - 1) % 8].is_null());
                }
                ++vacias;
                continue;
            }
            if (f[2].empty()) {
                EXPECT_TRUE(v.is_null());
                continue;
            }
            const double g = std::strtod(f[2].c_str(), nullptr);
            EXPECT_EQ(v.get<double>(), g);
            EXPECT_LE(g, maximo + 1e-9) << lineas[q];
            if (!c.dos)
                continue;
            auto potencia = [](const std::string& x) { return x.empty() ? 0.0 : std::pow(10.0, std::strtod(x.c_str(), nullptr) / 10); };
            EXPECT_NEAR(potencia(f[3]) + potencia(f[4]), potencia(f[2]), 1e-12 * potencia(f[2])) << lineas[q];
        }
        EXPECT_EQ(vacias, horizontal ? 5 * 3 : 0);
    }
}

// A sweep over a ground: each point's sphere maximum is the one of a run at
// that frequency, above the ground.
TEST_F(LoteEsfera, SweepOverTheGround)
{
    const std::string antena =
        archivos.Escribe(R"({"elementos": [{"alimentacion": [1, 0], "posicion": [0.4, 0, 0]}]})");
    const std::vector<std::string> suelo{"--suelo", "real", "--dipolos", "horizontales"};
    std::vector<std::string> argumentos{antena, "--barrido", "250", "350", "3", "--maximo-esfera"};
    argumentos.insert(argumentos.end(), suelo.begin(), suelo.end());
    const ResultadoLote r = LoteEnProceso(argumentos);
    ASSERT_EQ(r.estado, LOTE_BIEN) << r.errores;
    const json doc = json::parse(r.salida);
    const json& puntos = doc["barrido"]["puntos"];
    ASSERT_EQ(puntos.size(), 3u);
    const char* const frecuencias[] = {"250", "300", "350"};
    for (std::size_t i = 0; i < 3; ++i) {
        std::vector<std::string> uno{antena, "--frecuencia", frecuencias[i], "--maximo-esfera", "--sin-diagrama"};
        uno.insert(uno.end(), suelo.begin(), suelo.end());
        const ResultadoLote u = LoteEnProceso(uno);
        ASSERT_EQ(u.estado, LOTE_BIEN) << u.errores;
        const json m = json::parse(u.salida)["maximo_esfera"];
        EXPECT_EQ(puntos[i]["maximo_esfera"], m) << frecuencias[i];
        EXPECT_GE(std::sin(m["theta"].get<double>() * PI / 180) * std::cos(m["phi"].get<double>() * PI / 180), 0);
    }
}

// Options refused with a message and exit 2, before any work.
TEST_F(LoteEsfera, OptionsRefused)
{
    struct Caso {
        std::vector<std::string> argumentos;
        std::string mensaje;
    };
    const Caso casos[] = {
        {{"--esfera"}, "vastreno-cli: --esfera necesita dos números (pasos de theta y de phi en grados)"},
        {{"--esfera", "10"}, "vastreno-cli: --esfera necesita dos números (pasos de theta y de phi en grados)"},
        {{"--esfera", "10", "x"}, "vastreno-cli: --esfera necesita dos números (pasos de theta y de phi en grados)"},
        {{"--esfera", "0", "10"}, "vastreno-cli: --esfera: El paso de theta de la rejilla debe ser un número mayor "
                                  "que 0 y no mayor que 180 grados."},
        {{"--esfera", "10", "400"}, "vastreno-cli: --esfera: El paso de phi de la rejilla debe ser un número mayor "
                                    "que 0 y no mayor que 360 grados."},
        {{"--esfera", "0.001", "0.001"}, "vastreno-cli: --esfera: La rejilla de pasos 0.001 y 0.001 grados tendría "
                                         "6.48e+10 puntos (el límite es 1e+08): elija pasos mayores."},
        {{"--esfera", "10", "10", "--barrido"},
         "vastreno-cli: --esfera es de una sola frecuencia: no cabe con --barrido (use --maximo-esfera)"},
        {{"--sin-diagrama", "--csv", "x.csv"}, "vastreno-cli: --csv escribe el corte: no cabe con --sin-diagrama"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensaje);
        const ResultadoLote r = LoteEnProceso(c.argumentos);
        EXPECT_EQ(r.estado, LOTE_DATOS);
        EXPECT_EQ(r.errores.substr(0, r.errores.find('\n')), c.mensaje);
        EXPECT_TRUE(r.salida.empty());
    }
}

} // namespace
