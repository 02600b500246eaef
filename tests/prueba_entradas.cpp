// Inputs the batch analyser once took for antennas, each in its smallest
// file, deck or option: every one is refused (or analysed saying what was
// taken) with its exit status and its message.
#include "cli/lote.h"
#include "definition/archivo.h"
#include "tests/estado.h"
#include "tests/lote_en_proceso.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using json = nlohmann::json;

class Entradas : public ::testing::Test {
protected:
    void SetUp() override { EstadoInicial(an); }
    void TearDown() override
    {
        for (const std::string& r : rutas_)
            std::filesystem::remove(r);
        EstadoInicial(an);
    }

    // Writes an antenna file (or a deck, by the extension) and gives its path.
    std::string Archivo(const std::string& texto, const char* extension)
    {
        const std::string ruta = (std::filesystem::temp_directory_path() /
                                  ("vastreno_entrada_" + std::to_string(::getpid()) + "_" +
                                   std::to_string(rutas_.size()) + extension))
                                     .string();
        std::ofstream(ruta, std::ios::binary) << texto;
        rutas_.push_back(ruta);
        return ruta;
    }

    Analisis an;
    std::vector<std::string> rutas_;
};

const char* const FUERA = "es un número fuera del intervalo admitido (0, o de 2.2e-308 a 1.8e308 en valor absoluto)";

TEST_F(Entradas, CadaReproduccionConSuEstadoYSuMensaje)
{
    struct Caso {
        const char* que;
        std::string archivo;   // "" for none
        const char* extension; // of the file
        std::vector<std::string> opciones;
        int estado;
        std::string mensaje; // in the error stream
    };
    const std::string mazo_ex = "CE\nGW 1 5 0 0 -0.25 0 0 0.25 0.001\nGE 0\nEX 0 1 3 0 ";
    const Caso casos[] = {
        // A builder's tag on a list does not take the list past the checks.
        {"etiqueta yagi, radio negativo",
         R"({"antena": "yagi", "elementos": [{"radio": -0.01, "alimentacion": [1, 0]}]})",
         ".json", {}, 2, "Error en los datos: El radio debe ser mayor que cero.\n"},
        {"etiqueta array, longitud negativa",
         R"({"antena": "array", "elementos": [{"longitud": -0.5, "alimentacion": [1, 0]}]})", ".json", {}, 2,
         "Error en los datos: La longitud debe ser mayor que cero.\n"},
        {"etiqueta yagi, modos pares alimentado",
         R"({"antena": "yagi", "elementos": [{"modos_dipolo": 4, "alimentacion": [1, 0]}]})", ".json", {}, 2,
         "Error en los datos: El número de modos debe ser impar para que la alimentación esté en el centro del "
         "dipolo.\n"},
        {"etiqueta yagi, doblado con separación menor que el radio",
         R"({"antena": "yagi",
             "elementos": [{"tipo": "dipolo_doblado", "separacion": 0.005, "alimentacion": [1, 0]}]})",
         ".json", {}, 2, "Error en los datos: La separación debe ser mayor que el radio.\n"},
        {"etiqueta yagi, sin modos",
         R"({"antena": "yagi", "elementos": [{"modos_dipolo": 0, "alimentacion": [1, 0]}]})",
         ".json", {}, 2, "Error en los datos: El número de modos debe ser mayor que cero.\n"},
        // The builders' own lists pass the same checks: dipoles 0.5 long
        // 0.3 apart on one line overlap.
        {"array que se solapa", R"({"array": {"sz": 0.3}})", ".json", {}, 2,
         "Error en los datos: Colisión entre los elementos 1 y 4\n"},
        {"yagi con posiciones fuera del intervalo", R"({"yagi": {"sd": 1e308, "nd": 3}})", ".json", {}, 2,
         std::string("Error en los datos: El elemento tiene un número ") +
             "fuera del intervalo admitido (0, o de 2.2e-308 a 1.8e308 en valor absoluto).\n"},
        // Results beyond a double are reported, never written.
        {"radio 1e-300 en el modelo preciso", R"({"yagi": {"ra": 1e-300}})", ".json", {"--modelo", "preciso"}, 1,
         "Atención: El resultado \"elementos[1].impedancia[0]\" es mayor que el mayor número de doble precisión "
         "(1.8e308) y no puede escribirse: revise los datos de la antena.\n"},
        {"alimentación de 1e300", R"({"elementos": [{"alimentacion": [1e300, 1e300]}]})", ".json", {}, 1,
         "Atención: El resultado \"pot\" es mayor que el mayor número de doble precisión (1.8e308) y no puede "
         "escribirse: revise los datos de la antena.\n"},
        // One range for every input number: decks and options as files.
        {"frecuencia 1e400", "", "", {"--frecuencia", "1e400"}, 2,
         std::string("vastreno-cli: --frecuencia necesita un número (MHz); 1e400 ") + FUERA + "\n"},
        {"frecuencia 1e-400", "", "", {"--frecuencia", "1e-400"}, 2,
         std::string("vastreno-cli: --frecuencia necesita un número (MHz); 1e-400 ") + FUERA + "\n"},
        {"tensión 1e400 en un mazo", mazo_ex + "1e400 0\nFR 0 1 0 0 300\nEN\n", ".nec", {}, 2,
         std::string("línea 4, tarjeta EX: el campo 5 («1e400») ") + FUERA + ".\n"},
        {"frecuencia 1e400 en un mazo", mazo_ex + "1 0\nFR 0 1 0 0 1e400\nEN\n", ".nec", {}, 2,
         std::string("línea 5, tarjeta FR: el campo 5 («1e400») ") + FUERA + ".\n"},
        {"hilo de -1e400 a 1e400", "CE\nGW 1 5 0 0 -1e400 0 0 1e400 0.001\nGE 0\nEX 0 1 3 0 1 0\nEN\n", ".nec", {},
         2, std::string("línea 2, tarjeta GW: el campo 5 («-1e400») ") + FUERA + ".\n"},
        // Only decimal numbers, and whole where a count is meant.
        {"frecuencia hexadecimal", "", "", {"--frecuencia", "0x10"}, 2,
         "vastreno-cli: --frecuencia necesita un número (MHz)\n"},
        {"precisión 1.5", "", "", {"--precision", "1.5"}, 2,
         "Datos incorrectos: La precisión debe ser un número entero.\n"},
        // The smaller ones.
        {"plano sin filas",
         R"({"elementos": [{"alimentacion": [1, 0]}, {"tipo": "plano", "n_dipolos_alto": 0, "posicion": [3, 0, 0]}]})",
         ".json", {}, 2, "Error en los datos: El nº de dipolos a lo alto debe ser al menos uno.\n"},
        {"clave repetida", R"({"elementos": [{"alimentacion": [1, 0], "radio": 0.01, "radio": 0.02}]})", ".json", {},
         2, ": la clave \"radio\" aparece dos veces en el mismo objeto\n"},
        {"hilos que se tocan por un extremo",
         "CE\nGW 1 5 0 0 -0.25 0 0 0.25 0.001\nGW 2 5 0 0 0.25 0 0 0.75 0.001\nGE 0\nEX 0 1 3 0 1 0\nEN\n", ".nec",
         {}, 2,
         "línea 3, tarjeta GW: el hilo sigue en la misma recta al de la línea 2, tocándolo por un extremo; "
         "NEC-2 los une en un solo conductor y Vastreno los analizaría como dos dipolos separados. "
         "Escríbalos como un solo hilo GW.\n"},
        {"NUL en una clave", "{\"elementos\": [{\"a\\u0000b\": 1}]}", ".json", {}, 2,
         ": elemento 1: clave desconocida \"a\\u0000b\"\n"},
        {"clave desconocida larga", "{\"" + std::string(100000, 'k') + "\": 1, \"elementos\": [{}]}", ".json", {}, 2,
         ": clave desconocida \"" + std::string(60, 'k') + "…\"\n"},
        {"frecuencia de 1e-4 MHz", "", "", {"--frecuencia", "1e-4"}, 1,
         "Atención: Los segmentos del elemento 1 son demasiado cortos frente a la longitud de onda (menos de una "
         "millonésima de ella) y la corriente no puede calcularse. Suba la frecuencia, alargue el dipolo o use "
         "menos modos.\n"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        EstadoInicial(an);
        std::vector<std::string> argumentos;
        if (!c.archivo.empty())
            argumentos.push_back(Archivo(c.archivo, c.extension));
        argumentos.insert(argumentos.end(), c.opciones.begin(), c.opciones.end());
        argumentos.push_back("--sin-diagrama");
        const ResultadoLote r = LoteEnProceso(argumentos);
        EXPECT_EQ(r.estado, c.estado) << r.errores;
        // The message ends the error stream (the usage follows a command
        // line's fault).
        const std::size_t donde = r.errores.find(c.mensaje);
        EXPECT_NE(donde, std::string::npos) << r.errores;
        if (c.estado == 2 && c.opciones.empty())
            EXPECT_EQ(donde + c.mensaje.size(), r.errores.size()) << r.errores;
        EXPECT_TRUE(r.salida.empty()) << r.salida;
    }
}

TEST_F(Entradas, UnReflectorDeAnguloCeroSeAnalizaDiciendoComo)
{
    const std::string archivo = Archivo(R"({"elementos": [{"alimentacion": [1, 0]},
        {"tipo": "reflector", "angulo_entre_caras": 0, "n_dipolos_ancho": 3, "posicion": [-0.3, 0, 0]}]})",
                                        ".json");
    const ResultadoLote r = LoteEnProceso({archivo, "--sin-diagrama"});
    ASSERT_EQ(r.estado, 0) << r.errores;
    // The notice first; the classic model's coupling warning may follow
    // (thick default wires).
    EXPECT_EQ(r.errores.rfind("Atención: Un ángulo entre caras de 0º se considera como 180º.\n", 0), 0u) << r.errores;
    EXPECT_EQ(r.errores.find("Atención:", 1), std::string::npos) << r.errores;
    // Analysed as the flat screen of 180 degrees it says.
    const std::string plano = Archivo(R"({"elementos": [{"alimentacion": [1, 0]},
        {"tipo": "reflector", "angulo_entre_caras": 180, "n_dipolos_ancho": 3, "posicion": [-0.3, 0, 0]}]})",
                                      ".json");
    const ResultadoLote r180 = LoteEnProceso({plano, "--sin-diagrama"});
    ASSERT_EQ(r180.estado, 0) << r180.errores;
    EXPECT_EQ(json::parse(r.salida)["elementos"], json::parse(r180.salida)["elementos"]);
}

TEST_F(Entradas, UnResultadoFueraDeDobleNoLlegaANingunArchivo)
{
    const std::string archivo = Archivo(R"({"elementos": [{"alimentacion": [1e300, 1e300]}]})", ".json");
    const std::string csv = Archivo("", ".csv");
    std::filesystem::remove(csv);
    const ResultadoLote r = LoteEnProceso({archivo, "--csv", csv});
    EXPECT_EQ(r.estado, 1) << r.errores;
    EXPECT_NE(r.errores.find("El resultado \"pot\""), std::string::npos) << r.errores;
    EXPECT_TRUE(r.salida.empty());
    EXPECT_FALSE(std::filesystem::exists(csv));
}

TEST_F(Entradas, GuardarNoEscribeLoQueNoPodriaAbrirse)
{
    // A frequency whose megahertz are a double no longer: no run reaches it,
    // but the writer itself refuses it.
    ArchivoAntena a;
    a.elementos.push_back(elemento{});
    a.elementos[0].longitud = 0.5L, a.elementos[0].radio = 0.01L, a.elementos[0].modos_dipolo = 5;
    a.frecuencia_ghz = 1e-320L;
    const std::string ruta = Archivo("antes", ".json");
    std::string error;
    EXPECT_FALSE(GuardarAntena(ruta, a, &error));
    EXPECT_NE(error.find("no se guarda, porque el archivo no podría volver a abrirse"), std::string::npos) << error;
    std::ifstream f(ruta);
    std::string leido;
    std::getline(f, leido);
    EXPECT_EQ(leido, "antes");
}

} // namespace
