// The batch analyser's diagram: the "diagrama" key of the default dipole,
// the diagram options with the checks and messages of their settings
// dialogs, and the pictures through the picture services (a recording
// stand-in here; the real program's drawing is tested with the graphics).
#include "graphics/exportar.h"
#include "cli/lote.h"
#include "imagenes_exportar.h"
#include "lote_en_proceso.h"

#include "pattern/esfera.h"
#include "pattern/estado.h"
#include "solver/adaptar.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <iterator>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

using nlohmann::json;

namespace exportador {
struct Llamada {
    FormatoImagen formato;
    std::string ruta;
    int ancho, alto;
    bool polares;
    int polares_analisis; // POLARES of the analysis drawn
    std::size_t puntos;   // points of its listaF when the picture was asked for
};
bool disponible = true;
bool exito = true;
std::vector<Llamada> llamadas;
} // namespace exportador

bool ExportarDisponible() { return exportador::disponible; }

bool ExportarDiagrama(const Analisis& an, FormatoImagen formato, const std::string& ruta, int ancho, int alto,
                      bool polares, std::string* error)
{
    std::size_t n = 0;
    for (const tagCaja* c = an.listaF.pPrimeraCaja; c && c->cox != FINLISTA && c->coy != FINLISTA; c = c->sig)
        ++n;
    exportador::llamadas.push_back({formato, ruta, ancho, alto, polares, an.POLARES, n});
    if (!exportador::exito) {
        *error = "no se puede escribir";
        return false;
    }
    return true;
}

namespace exportador {
struct Mapa {
    DibujoEsfera dibujo;
    FormatoImagen formato;
    std::string ruta;
    int ancho, alto;
    long double suelo;
    long n_theta, n_phi;
    MaximoEsfera maximo;
};
std::vector<Mapa> mapas;
} // namespace exportador

bool ExportarMapa(DibujoEsfera dibujo, const RejillaGanancia& r, const MaximoEsfera& m, long double suelo_dbi,
                  FormatoImagen formato, const std::string& ruta, int ancho, int alto, std::string* error)
{
    exportador::mapas.push_back({dibujo, formato, ruta, ancho, alto, suelo_dbi, r.n_theta, r.n_phi, m});
    if (!exportador::exito) {
        *error = "no se puede escribir";
        return false;
    }
    return true;
}

// The report is not exercised here.
bool ExportarInforme(const Analisis&, const std::string&, std::string* error)
{
    *error = "no se puede escribir";
    return false;
}

namespace {

using Resultado = ResultadoLote;

class LoteDiagrama : public ::testing::Test {
protected:
    void SetUp() override
    {
        ReiniciarConmutadores();
        exportador::disponible = true;
        exportador::exito = true;
        exportador::llamadas.clear();
        exportador::mapas.clear();
    }
    void TearDown() override { ReiniciarConmutadores(); }

    // The stand-in above as the picture services of the runs.
    ImagenesExportar imagenes;
    const ServiciosInstalados servicios{{.imagenes = &imagenes}};

    json Diagrama(const std::vector<std::string>& argumentos)
    {
        const Resultado r = LoteEnProceso(argumentos);
        EXPECT_EQ(r.estado, LOTE_BIEN) << r.errores;
        if (r.estado != LOTE_BIEN)
            return json();
        const json doc = json::parse(r.salida);
        EXPECT_TRUE(doc.contains("diagrama"));
        return doc.value("diagrama", json());
    }
};

TEST_F(LoteDiagrama, DefaultDipoleGivesItsPhiCut)
{
    const Resultado r = LoteEnProceso({"--direccion", "90", "90"});
    ASSERT_EQ(r.estado, LOTE_BIEN) << r.errores;
    const json doc = json::parse(r.salida);
    // The keys of the analysis are still there.
    for (const char* clave : {"frecuencia_mhz", "k", "modos", "rmax", "pot", "corrientes", "elementos", "direcciones"})
        EXPECT_TRUE(doc.contains(clave)) << clave;
    ASSERT_TRUE(doc.contains("diagrama"));
    const json& d = doc["diagrama"];
    EXPECT_EQ(d["corte"], "phi");
    EXPECT_EQ(d["angulo"].get<double>(), 90.0);
    EXPECT_NEAR(d["ganancia_max_dbi"].get<double>(), 2.15, 0.1);
    EXPECT_NEAR(std::fabs(d["direccion_max_grados"].get<double>()), 90.0, 0.02);
    EXPECT_NEAR(d["ancho_haz_grados"].get<double>(), 78.0, 2.5);
    EXPECT_EQ(d["nivel_db"].get<double>(), -3.0);
    // The gain asked for at broadside is the maximum within the climb's step.
    EXPECT_NEAR(doc["direcciones"][0]["ganancia_dbi"].get<double>(), d["ganancia_max_dbi"].get<double>(), 1e-6);

    const json& p = d["puntos"];
    ASSERT_EQ(p.size(), 251u);
    EXPECT_NEAR(p.front()[0].get<double>(), -180.0, 1e-9);
    EXPECT_NEAR(p.back()[0].get<double>(), 180.0, 1e-9);
    double mayor = -1e9;
    for (const json& q : p) {
        ASSERT_EQ(q.size(), 2u);
        ASSERT_TRUE(q[0].is_number() && q[1].is_number());
        mayor = std::max(mayor, q[1].get<double>());
    }
    EXPECT_LE(mayor, 1e-9);
    EXPECT_GT(mayor, -0.01);
    // The nulls along the wire sit at the -150 dB floor of the default scale.
    EXPECT_NEAR(p.front()[1].get<double>(), -150 - d["ganancia_max_dbi"].get<double>(), 1e-6);
}

TEST_F(LoteDiagrama, OptionsChangeTheCut)
{
    // A theta cut in the equatorial plane: the same in every direction.
    json d = Diagrama({"--corte", "theta", "--angulo", "90"});
    EXPECT_EQ(d["corte"], "theta");
    EXPECT_EQ(d["angulo"].get<double>(), 90.0);
    EXPECT_EQ(d["ancho_haz_grados"].get<double>(), 0.0);
    for (const json& q : d["puntos"])
        ASSERT_NEAR(q[1].get<double>(), 0.0, 1e-9);

    // Along the wire there is no gain at all: every level is finite.
    d = Diagrama({"--corte", "theta", "--angulo", "0"});
    EXPECT_EQ(d["ganancia_max_dbi"].get<double>(), -150.0);
    EXPECT_EQ(d["ancho_haz_grados"].get<double>(), 0.0);
    ASSERT_TRUE(d["direccion_max_grados"].is_number());
    for (const json& q : d["puntos"])
        ASSERT_EQ(q[1].get<double>(), 0.0);

    // One point per fifth of a turn (a precision that is not whole, 1.9, is
    // refused: the table of the batch analyser's refusals).
    d = Diagrama({"--precision", "1"});
    EXPECT_EQ(d["puntos"].size(), 6u);

    // Only the range and 0.01 rad beyond it are stored.
    d = Diagrama({"--margen", "-90", "90"});
    const double margen = 0.01 * 180 / M_PI;
    ASSERT_GE(d["puntos"].size(), 250u);
    for (const json& q : d["puntos"]) {
        ASSERT_GE(q[0].get<double>(), -90 - margen);
        ASSERT_LE(q[0].get<double>(), 90 + margen);
    }

    // A scale below -150 dB keeps the nulls down to -400 dB.
    d = Diagrama({"--escala", "-200", "0"});
    EXPECT_NEAR(d["puntos"][0][1].get<double>(), -400 - d["ganancia_max_dbi"].get<double>(), 1e-6);

    // A lower level gives a wider beam.
    const double a3 = Diagrama({})["ancho_haz_grados"].get<double>();
    d = Diagrama({"--nivel", "-10"});
    EXPECT_EQ(d["nivel_db"].get<double>(), -10.0);
    EXPECT_GT(d["ancho_haz_grados"].get<double>(), a3 + 20);

    // Without the diagram, no key.
    const Resultado r = LoteEnProceso({"--sin-diagrama"});
    ASSERT_EQ(r.estado, LOTE_BIEN);
    EXPECT_FALSE(json::parse(r.salida).contains("diagrama"));
}

// The width at which the cut's own points, in dB relative to the maximum,
// cross `nivel` on each side of the best point, linearly between points.
double AnchoDeLosPuntos(const json& puntos, double nivel)
{
    std::size_t mejor = 0;
    for (std::size_t i = 0; i < puntos.size(); ++i)
        if (puntos[i][1].get<double>() > puntos[mejor][1].get<double>())
            mejor = i;
    double cruces[2] = {NAN, NAN};
    for (int lado : {-1, 1}) {
        for (std::size_t i = mejor; i + lado < puntos.size(); i += lado) {
            const json& a = puntos[i];
            const json& b = puntos[i + lado];
            const double ga = a[1].get<double>(), gb = b[1].get<double>();
            if (gb < nivel) {
                const double xa = a[0].get<double>(), xb = b[0].get<double>();
                cruces[lado > 0] = xa + (xb - xa) * (ga - nivel) / (ga - gb);
                break;
            }
        }
    }
    return cruces[1] - cruces[0];
}

TEST_F(LoteDiagrama, BeamwidthIsThatOfTheMainLobe)
{
    // Cuts whose neighbouring lobes rise above -3 dB: the beamwidth is that
    // of the lobe holding the maximum, as its points show it.
    struct Caso {
        const char* que;
        const char* antena;
        double publicado; // full width in degrees from nec2c, 0: none
    };
    const Caso casos[] = {
        {"1.5 m dipole",
         R"({"frecuencia_mhz": 300, "elementos": [{"tipo": "dipolo", "longitud": 1.5, "radio": 0.001,
             "modos_dipolo": 61, "posicion": [0, 0, 0], "alimentacion": [1, 0]}]})",
         33.2},
        {"four dipoles 0.7 m apart",
         R"({"frecuencia_mhz": 300, "array": {"l": 0.5, "r": 0.001, "m": 5, "nx": 1, "ny": 4, "nz": 1,
             "sy": 0.7}})",
         0},
    };
    ArchivosLote archivos("vastreno_haz");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        const json d = Diagrama({archivos.Escribe(c.antena)});
        ASSERT_TRUE(d.contains("ancho_haz_grados"));
        const double ancho = d["ancho_haz_grados"].get<double>();
        EXPECT_NEAR(ancho, AnchoDeLosPuntos(d["puntos"], -3), 0.5);
        if (c.publicado > 0) {
            EXPECT_NEAR(ancho, c.publicado, 0.6);
        }
    }
}

TEST_F(LoteDiagrama, FrontToBackAndRearOfASingleAnalysis)
{
    // The default Yagi: the ratios of its diagram are those of a sweep's
    // point at its frequency, digit for digit, F/R no higher than F/B.
    ArchivosLote archivos("vastreno_frontal");
    const std::string yagi = archivos.Escribe(R"({"yagi": {}})");
    for (const char* corte : {"phi", "theta"}) {
        SCOPED_TRACE(corte);
        const json d = Diagrama({yagi, "--frecuencia", "307", "--corte", corte});
        const Resultado r = LoteEnProceso({yagi, "--corte", corte, "--barrido", "307", "307", "1"});
        ASSERT_EQ(r.estado, LOTE_BIEN) << r.errores;
        const json p = json::parse(r.salida)["barrido"]["puntos"][0];
        ASSERT_TRUE(d["fb_db"].is_number() && d["fr_db"].is_number());
        EXPECT_EQ(d["fb_db"].dump(), p["fb_db"].dump());
        EXPECT_EQ(d["fr_db"].dump(), p["fr_db"].dump());
        EXPECT_LE(d["fr_db"].get<double>(), d["fb_db"].get<double>());
        EXPECT_GT(d["fb_db"].get<double>(), 3);
    }
    // A lone dipole: as much behind as in front (F/R within what the climb
    // of the maximum leaves of the front's top).
    const json d = Diagrama({});
    EXPECT_NEAR(d["fb_db"].get<double>(), 0.0, 1e-12);
    EXPECT_NEAR(d["fr_db"].get<double>(), 0.0, 1e-6);
    EXPECT_LE(d["fr_db"].get<double>(), d["fb_db"].get<double>());
}

TEST_F(LoteDiagrama, OptionsAreCheckedAsTheirDialogsDo)
{
    struct Caso {
        std::vector<std::string> argumentos;
        const char* mensaje;
    };
    const char* const FUERA = "Los valores deben estar entre -180 y 180 grados.";
    const std::vector<Caso> casos = {
        {{"--angulo", "181"}, FUERA},
        {{"--angulo", "-180.5"}, FUERA},
        {{"--angulo", "abc"}, "Valor de Phi incorrecto"},
        {{"--angulo"}, "Valor de Phi incorrecto"},
        {{"--angulo", "", "--corte", "theta"}, "Valor de Theta incorrecto"},
        {{"--margen", "10"}, "Valor de Theta máximo incorrecto"},
        {{"--margen", "x", "10"}, "Valor de Theta mínimo incorrecto"},
        {{"--corte", "theta", "--margen", "", "10"}, "Valor de Phi mínimo incorrecto"},
        {{"--corte", "theta", "--margen", "0", "y"}, "Valor de Phi máximo incorrecto"},
        {{"--margen", "10", "10"}, "El valor máximo debe ser mayor que el mínimo."},
        {{"--margen", "-190", "0"}, FUERA},
        {{"--margen", "0", "180.1"}, FUERA},
        {{"--precision", ""}, "Valor de precisión incorrecto"},
        {{"--precision", "0.5"}, "Introduzca un valor entre 1 y 100!"},
        {{"--precision", "101"}, "Introduzca un valor entre 1 y 100!"},
        {{"--escala", "?", "0"}, "Valor mínimo incorrecto."},
        {{"--escala", "-10"}, "Valor máximo incorrecto."},
        {{"--escala", "-10", "-20"}, "Valor de Emax debe ser mayor que Emin."},
        {{"--escala", "-10", "1"}, "Los valores deben ser negativos."},
        {{"--escala", "-700", "0"}, "Valor mínimo demasiado pequeño."},
        {{"--nivel", ""}, "Valor de anchura de haz erróneo."},
        {{"--nivel", "0"}, "Introduzca un valor menor que cero."},
        {{"--nivel", "inf"}, "Valor de anchura de haz erróneo."},
    };
    for (const Caso& c : casos) {
        std::string nombre;
        for (const std::string& a : c.argumentos)
            nombre += "[" + a + "]";
        SCOPED_TRACE(nombre);
        const Resultado r = LoteEnProceso(c.argumentos);
        EXPECT_EQ(r.estado, LOTE_DATOS);
        EXPECT_EQ(r.errores, std::string("Datos incorrectos: ") + c.mensaje + "\n");
        EXPECT_TRUE(r.salida.empty());
    }
    // Bounds that the dialogs accept.
    for (const std::vector<std::string>& a : std::vector<std::vector<std::string>>{
             {"--angulo", "-180"}, {"--margen", "-180", "180"}, {"--precision", "100"}, {"--escala", "-699", "0"},
             {"--nivel", "-0.5"}}) {
        SCOPED_TRACE(a[0]);
        EXPECT_EQ(LoteEnProceso(a).estado, LOTE_BIEN);
    }
    // Command-line faults that no dialog has.
    for (const std::vector<std::string>& a : std::vector<std::vector<std::string>>{
             {"--corte", "rho"}, {"--corte"}, {"--tamano", "50", "300"}, {"--tamano", "400"},
             {"--tamano", "400.5", "300"}, {"--png"}, {"--png", "a.png", "--sin-diagrama"}}) {
        SCOPED_TRACE(a[0]);
        const Resultado r = LoteEnProceso(a);
        EXPECT_EQ(r.estado, LOTE_DATOS);
        EXPECT_FALSE(r.errores.empty());
        EXPECT_TRUE(r.salida.empty());
    }
    EXPECT_TRUE(exportador::llamadas.empty());
}

TEST_F(LoteDiagrama, PicturesGoThroughTheHook)
{
    // The hook draws into a temporary beside the picture, which then
    // becomes the picture.
    const std::filesystem::path carpeta =
        std::filesystem::temp_directory_path() / ("vastreno_diagrama_" + std::to_string(::getpid()));
    std::filesystem::create_directories(carpeta);
    const std::string png = (carpeta / "a.png").string();
    Resultado r = LoteEnProceso({"--png", png});
    ASSERT_EQ(r.estado, LOTE_BIEN) << r.errores;
    ASSERT_EQ(exportador::llamadas.size(), 1u);
    const exportador::Llamada& a = exportador::llamadas[0];
    EXPECT_EQ(a.formato, FormatoImagen::PNG);
    EXPECT_EQ(std::filesystem::path(a.ruta).parent_path(), carpeta);
    EXPECT_EQ(std::filesystem::path(a.ruta).filename().string().rfind(".a.png.vastreno-", 0), 0u) << a.ruta;
    EXPECT_TRUE(std::filesystem::exists(png));
    EXPECT_FALSE(std::filesystem::exists(a.ruta));
    EXPECT_EQ(a.ancho, 381);
    EXPECT_EQ(a.alto, 336);
    EXPECT_TRUE(a.polares);
    EXPECT_EQ(a.puntos, 251u); // the finished cut
    EXPECT_TRUE(json::parse(r.salida).contains("diagrama"));

    exportador::llamadas.clear();
    const std::string svg = (carpeta / "b.svg").string(), png_c = (carpeta / "c.png").string();
    r = LoteEnProceso({"--svg", svg, "--xy", "--tamano", "800", "600", "--png", png_c});
    ASSERT_EQ(r.estado, LOTE_BIEN) << r.errores;
    ASSERT_EQ(exportador::llamadas.size(), 2u);
    EXPECT_EQ(exportador::llamadas[0].formato, FormatoImagen::SVG);
    EXPECT_EQ(std::filesystem::path(exportador::llamadas[0].ruta).filename().string().rfind(".b.svg.", 0), 0u);
    EXPECT_EQ(exportador::llamadas[1].formato, FormatoImagen::PNG);
    for (const auto& l : exportador::llamadas) {
        EXPECT_FALSE(l.polares);
        EXPECT_EQ(l.ancho, 800);
        EXPECT_EQ(l.alto, 600);
        EXPECT_EQ(l.polares_analisis, 0);
    }

    // A picture that cannot be drawn: message, status 2, no document, the
    // old picture kept and no temporary left.
    exportador::llamadas.clear();
    exportador::exito = false;
    r = LoteEnProceso({"--png", png});
    EXPECT_EQ(r.estado, LOTE_DATOS);
    EXPECT_EQ(r.errores, "vastreno-cli: " + png + ": no se puede escribir; el archivo anterior sigue intacto\n");
    EXPECT_TRUE(r.salida.empty());
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(carpeta), std::filesystem::directory_iterator()), 3);
    std::filesystem::remove_all(carpeta);

    // A folder that is not there: refused before the analysis.
    exportador::llamadas.clear();
    r = LoteEnProceso({"--png", "/no/existe/a.png"});
    EXPECT_EQ(r.estado, LOTE_DATOS);
    EXPECT_EQ(r.errores, "vastreno-cli: /no/existe/a.png: la carpeta no existe\n");
    EXPECT_TRUE(r.salida.empty());
    EXPECT_TRUE(exportador::llamadas.empty());
    exportador::exito = true;

    // A build without pictures refuses before analysing.
    exportador::llamadas.clear();
    exportador::disponible = false;
    r = LoteEnProceso({"--svg", "a.svg"});
    EXPECT_EQ(r.estado, LOTE_DATOS);
    EXPECT_NE(r.errores.find("no dibuja imágenes"), std::string::npos);
    EXPECT_TRUE(r.salida.empty());
    EXPECT_TRUE(exportador::llamadas.empty());
}

TEST_F(LoteDiagrama, MapsGoThroughTheHook)
{
    const std::filesystem::path carpeta =
        std::filesystem::temp_directory_path() / ("vastreno_mapa_" + std::to_string(::getpid()));
    std::filesystem::create_directories(carpeta);
    const std::string png = (carpeta / "m.png").string(), pdf = (carpeta / "m.pdf").string();
    // The gain broadside, from a single direction.
    Resultado r = LoteEnProceso({"--direccion", "90", "0", "--sin-diagrama"});
    ASSERT_EQ(r.estado, LOTE_BIEN) << r.errores;
    const long double de_lado = json::parse(r.salida)["direcciones"][0]["ganancia_dbi"].get<double>();
    r = LoteEnProceso({"--mapa-png", png, "--mapa-pdf", pdf, "--suelo-mapa", "-12", "--tamano", "600", "400"});
    ASSERT_EQ(r.estado, LOTE_BIEN) << r.errores;
    ASSERT_EQ(exportador::mapas.size(), 2u);
    EXPECT_EQ(exportador::mapas[0].formato, FormatoImagen::PNG);
    EXPECT_EQ(exportador::mapas[1].formato, FormatoImagen::PDF);
    EXPECT_EQ(std::filesystem::path(exportador::mapas[0].ruta).filename().string().rfind(".m.png.vastreno-", 0), 0u);
    for (const exportador::Mapa& m : exportador::mapas) {
        EXPECT_EQ(m.dibujo, DibujoEsfera::MAPA);
        EXPECT_EQ(m.ancho, 600);
        EXPECT_EQ(m.alto, 400);
        EXPECT_EQ(m.suelo, -12);
        // Every 2 degrees: theta 0 to 180, phi 0 to 358.
        EXPECT_EQ(m.n_theta, 91);
        EXPECT_EQ(m.n_phi, 180);
        // The half-wave dipole's maximum, broadside.
        ASSERT_TRUE(m.maximo.hallado);
        EXPECT_NEAR(m.maximo.theta, std::acos(-1.0L) / 2, 1e-5L);
        EXPECT_NEAR(10 * std::log10(m.maximo.ganancia), de_lado, 1e-9L);
    }
    EXPECT_TRUE(std::filesystem::exists(png));
    EXPECT_TRUE(std::filesystem::exists(pdf));
    EXPECT_TRUE(json::parse(r.salida).contains("diagrama"));
    // The 3-D pattern, on the same grid, beside the map.
    exportador::mapas.clear();
    const std::string p3d = (carpeta / "p.svg").string();
    r = LoteEnProceso({"--patron3d-svg", p3d, "--mapa-png", png, "--sin-diagrama"});
    ASSERT_EQ(r.estado, LOTE_BIEN) << r.errores;
    ASSERT_EQ(exportador::mapas.size(), 2u);
    EXPECT_EQ(exportador::mapas[0].dibujo, DibujoEsfera::PATRON_3D);
    EXPECT_EQ(exportador::mapas[0].formato, FormatoImagen::SVG);
    EXPECT_EQ(exportador::mapas[1].dibujo, DibujoEsfera::MAPA);
    EXPECT_EQ(exportador::mapas[0].n_phi, exportador::mapas[1].n_phi);
    // On the grid of --esfera when there is one.
    exportador::mapas.clear();
    r = LoteEnProceso({"--esfera", "10", "20", "--mapa-png", png});
    ASSERT_EQ(r.estado, LOTE_BIEN) << r.errores;
    ASSERT_EQ(exportador::mapas.size(), 1u);
    EXPECT_EQ(exportador::mapas[0].n_theta, 19);
    EXPECT_EQ(exportador::mapas[0].n_phi, 18);
    // No floor given: the map's own.
    exportador::mapas.clear();
    r = LoteEnProceso({"--mapa-svg", (carpeta / "m.svg").string(), "--sin-diagrama"});
    ASSERT_EQ(r.estado, LOTE_BIEN) << r.errores;
    ASSERT_EQ(exportador::mapas.size(), 1u);
    EXPECT_FALSE(std::isfinite(exportador::mapas[0].suelo));
    EXPECT_TRUE(exportador::llamadas.empty());
    std::filesystem::remove_all(carpeta);

    // Faults of the options, refused before any work.
    struct Caso {
        std::vector<std::string> argumentos;
        const char* mensaje;
    };
    const Caso casos[] = {
        {{"--mapa-png"}, "vastreno-cli: --mapa-png necesita el nombre del archivo"},
        {{"--mapa-svg", ""}, "vastreno-cli: --mapa-svg necesita el nombre del archivo"},
        {{"--mapa-png", "a.png", "--suelo-mapa", "bajo"}, "vastreno-cli: --suelo-mapa necesita un número entre -1000 y 1000 (dBi)"},
        {{"--mapa-png", "a.png", "--suelo-mapa", "5000"}, "vastreno-cli: --suelo-mapa necesita un número entre -1000 y 1000 (dBi)"},
        {{"--suelo-mapa", "-20"},
         "vastreno-cli: --suelo-mapa es el suelo de la escala del mapa: necesita --mapa-png, --mapa-svg, --mapa-pdf o "
         "--patron3d-png, --patron3d-svg, --patron3d-pdf"},
        {{"--patron3d-pdf"}, "vastreno-cli: --patron3d-pdf necesita el nombre del archivo"},
        {{"--mapa-png", "a.png", "--patron3d-png", "a.png"},
         "vastreno-cli: a.png: --mapa-png y --patron3d-png escribirían el mismo archivo"},
        {{"--mapa-png", "a.png", "--png", "a.png"}, "vastreno-cli: a.png: --png y --mapa-png escribirían el mismo archivo"},
    };
    for (const Caso& c : casos) {
        exportador::mapas.clear();
        r = LoteEnProceso(c.argumentos);
        EXPECT_EQ(r.estado, LOTE_DATOS) << c.mensaje;
        EXPECT_EQ(r.errores.rfind(c.mensaje, 0), 0u) << r.errores;
        EXPECT_TRUE(r.salida.empty());
        EXPECT_TRUE(exportador::mapas.empty());
    }
    exportador::disponible = false;
    r = LoteEnProceso({"--mapa-pdf", "a.pdf"});
    EXPECT_EQ(r.estado, LOTE_DATOS);
    EXPECT_NE(r.errores.find("no dibuja imágenes (--mapa-png, --patron3d-png, ...)"), std::string::npos);
}

// The program itself with its drawing module: the map as a PNG of the size
// asked for (read from the file's header).
TEST(ProgramaLote, MapWrittenAsPng)
{
    const std::filesystem::path carpeta =
        std::filesystem::temp_directory_path() / ("vastreno_mapa_cli_" + std::to_string(::getpid()));
    std::filesystem::create_directories(carpeta);
    const std::string png = (carpeta / "mapa.png").string();
    const std::string p3d = (carpeta / "patron.png").string();
    const std::string orden = std::string("'") + VASTRENO_CLI + "' --sin-diagrama --mapa-png '" + png +
                              "' --patron3d-png '" + p3d + "' --tamano 640 420 >/dev/null 2>&1";
    const int estado = std::system(orden.c_str());
    ASSERT_TRUE(WIFEXITED(estado));
    if (WEXITSTATUS(estado) == LOTE_DATOS && !std::filesystem::exists(png))
        GTEST_SKIP() << "this build does not draw";
    ASSERT_EQ(WEXITSTATUS(estado), LOTE_BIEN);
    for (const std::string& ruta : {png, p3d}) {
        std::FILE* f = std::fopen(ruta.c_str(), "rb");
        ASSERT_NE(f, nullptr) << ruta;
        unsigned char cabecera[24] = {};
        ASSERT_EQ(std::fread(cabecera, 1, sizeof cabecera, f), sizeof cabecera);
        std::fclose(f);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(cabecera) + 1, 3), "PNG");
        auto entero = [&](int k) {
            return (cabecera[k] << 24) | (cabecera[k + 1] << 16) | (cabecera[k + 2] << 8) | cabecera[k + 3];
        };
        EXPECT_EQ(entero(16), 640);
        EXPECT_EQ(entero(20), 420);
    }
    std::filesystem::remove_all(carpeta);
}

// The program itself, with whichever hook its build has: a picture in a
// folder that does not exist is refused with status 2 and no document.
TEST(ProgramaLote, PictureThatCannotBeWrittenIsRefused)
{
    const std::string orden = std::string("'") + VASTRENO_CLI + "' --png /no/existe/vastreno.png 2>/dev/null";
    std::FILE* f = popen(orden.c_str(), "r");
    ASSERT_NE(f, nullptr);
    std::string salida;
    char b[4096];
    std::size_t n;
    while ((n = std::fread(b, 1, sizeof b, f)) > 0)
        salida.append(b, n);
    const int estado = pclose(f);
    ASSERT_TRUE(WIFEXITED(estado));
    EXPECT_EQ(WEXITSTATUS(estado), LOTE_DATOS);
    EXPECT_TRUE(salida.empty());
}

} // namespace
