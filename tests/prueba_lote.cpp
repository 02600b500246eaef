// The batch analyser: output of the default antenna, exit statuses, and
// files of every bad shape.
#include "cli/lote.h"
#include "model/declara.h"
#include "platform/memoria.h"
#include "solver/adaptar.h"
#include "solver/conmutadores.h"
#include "solver/paralelo.h"
#include "tests/lote_en_proceso.h"
#include "tests/programa_lote.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sys/wait.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

using nlohmann::json;

namespace {

using Resultado = ResultadoLote;

// Each run of the analyser makes its own analysis; what a test changes is
// the process's switches, back to their defaults around each.
class Lote : public ::testing::Test {
protected:
    void SetUp() override { ReiniciarConmutadores(); }
    void TearDown() override
    {
        LimitarMemoria(0);
        FallarReserva(-1, EtapaCalculo::relleno);
        FijarHilos(0);
        ReiniciarConmutadores();
    }

    // Writes an antenna file and returns its path.
    std::string Archivo(const std::string& texto) { return archivos_.Escribe(texto); }

    Resultado Analiza(const std::string& texto, std::vector<std::string> mas = {})
    {
        mas.insert(mas.begin(), Archivo(texto));
        mas.push_back("--sin-diagrama");
        return LoteEnProceso(mas);
    }

private:
    ArchivosLote archivos_{"vastreno_lote"};
};

TEST_F(Lote, ElDipoloPredeterminado)
{
    const Resultado r = LoteEnProceso({"--direccion", "90", "0", "--direccion", "0", "0"});
    ASSERT_EQ(r.estado, 0) << r.errores;
    const json doc = json::parse(r.salida);
    EXPECT_EQ(doc["modos"], 5);
    EXPECT_NEAR(doc["k"].get<double>(), 2 * M_PI, 1e-15);
    EXPECT_EQ(doc["frecuencia_mhz"].get<double>(), 300);
    const json& i = doc["corrientes"];
    ASSERT_EQ(i.size(), 5u);
    EXPECT_NEAR(i[1][0].get<double>(), i[3][0].get<double>(), 1e-15);
    EXPECT_NEAR(i[1][1].get<double>(), i[3][1].get<double>(), 1e-15);
    // The feed is on mode 2: pot = Re(I2) for 1 V, and Z = 1 / I2.
    const double ir = i[2][0], ii = i[2][1];
    EXPECT_NEAR(doc["pot"].get<double>(), ir, 1e-15);
    const json& e = doc["elementos"][0];
    EXPECT_EQ(e["numero"], 1);
    EXPECT_EQ(e["tipo"], "dipolo");
    EXPECT_NEAR(e["impedancia"][0].get<double>(), ir / (ir * ir + ii * ii), 1e-9);
    EXPECT_NEAR(e["impedancia"][1].get<double>(), -ii / (ir * ir + ii * ii), 1e-9);
    EXPECT_EQ(e["tension"][0].get<double>(), 1);
    EXPECT_EQ(e["tension"][1].get<double>(), 0);
    const json& d = doc["direcciones"];
    ASSERT_EQ(d.size(), 2u);
    EXPECT_NEAR(d[0]["ganancia_dbi"].get<double>(), 2.2, 0.3);
    EXPECT_TRUE(d[1]["ganancia_dbi"].is_null()); // along the wire
    // At least 17 significant digits for a real.
    EXPECT_NE(r.salida.find("6.283185307179586"), std::string::npos);
}

// One run leaves nothing behind for the next in the same process: after a
// file whose Yagi builder remembers another fed length, the default antenna
// is saved with the builder's value at program start again, as by the first
// run.
TEST_F(Lote, UnaCorridaNoDejaNadaALaSiguiente)
{
    const CarpetaPrueba carpeta("vastreno_lote_corridas");
    const std::string yagi = Archivo(R"({"yagi": {"la": 0.47}})");
    const std::string primera = carpeta / "primera.json", segunda = carpeta / "segunda.json",
                      tercera = carpeta / "tercera.json";
    ASSERT_EQ(LoteEnProceso({"--sin-diagrama", "--guardar", primera}).estado, LOTE_BIEN);
    ASSERT_EQ(LoteEnProceso({yagi, "--sin-diagrama", "--guardar", segunda}).estado, LOTE_BIEN);
    ASSERT_EQ(LoteEnProceso({"--sin-diagrama", "--guardar", tercera}).estado, LOTE_BIEN);
    const auto la = [](const std::string& ruta) {
        return json::parse(LeeArchivo(ruta))["constructores"]["yagi"]["la"].get<double>();
    };
    EXPECT_EQ(la(primera), 0.5);
    EXPECT_EQ(la(segunda), 0.47);
    EXPECT_EQ(la(tercera), 0.5);
    EXPECT_EQ(LeeArchivo(tercera), LeeArchivo(primera));
}

TEST_F(Lote, UnArchivoCompleto)
{
    const Resultado r = Analiza(R"({
      "frecuencia_mhz": 150,
      "elementos": [
        {"tipo": "dipolo_doblado", "longitud": 1, "radio": 0.002, "separacion": 0.03, "modos_dipolo": 5,
         "alimentacion": [1, 0]},
        {"tipo": "dipolo", "longitud": 1.05, "radio": 0.002, "modos_dipolo": 5, "posicion": [-0.5, 0, 0]},
        {"tipo": "reflector", "longitud": 1, "radio": 0.002, "modos_dipolo": 3, "n_dipolos_ancho": 3,
         "separacion": 0.3, "posicion": [3, 0, 0], "angulo_eje_x": 90, "angulo_entre_caras": 90},
        {"tipo": "plano", "longitud": 1, "radio": 0.002, "modos_dipolo": 1, "n_dipolos_ancho": 2,
         "n_dipolos_alto": 2, "separacion": 0.5, "angulo_entre_caras": 1.2, "posicion": [-3, 0, 0]}
      ]})");
    ASSERT_EQ(r.estado, 0) << r.errores;
    const json doc = json::parse(r.salida);
    EXPECT_EQ(doc["modos"], 5 + 5 + 9 + 4);
    EXPECT_NEAR(doc["k"].get<double>(), M_PI, 1e-15);
    const json& el = doc["elementos"];
    ASSERT_EQ(el.size(), 4u);
    EXPECT_EQ(el[0]["tipo"], "dipolo_doblado");
    EXPECT_TRUE(el[0]["impedancia"].is_array());
    // The terminal voltage is the feed, not the half of it on the model's mode.
    EXPECT_EQ(el[0]["tension"][0].get<double>(), 1);
    EXPECT_EQ(el[0]["tension"][1].get<double>(), 0);
    for (int n = 1; n < 4; ++n) {
        EXPECT_TRUE(el[n]["impedancia"].is_null());
        EXPECT_FALSE(el[n].contains("tension"));
    }
}

TEST_F(Lote, AlimentacionPorCorrientes)
{
    const Resultado r = Analiza(R"({"alimentacion_por_corrientes": true, "elementos": [
        {"tipo": "dipolo", "radio": 0.001, "modos_dipolo": 7, "alimentacion": [1, 0]},
        {"tipo": "dipolo", "radio": 0.001, "posicion": [0.25, 0, 0], "alimentacion": [0, -1]}]})");
    ASSERT_EQ(r.estado, 0) << r.errores;
    const json doc = json::parse(r.salida);
    EXPECT_EQ(doc["modos"], 2); // one mode per element
    EXPECT_EQ(doc["corrientes"][1][1].get<double>(), -1);
    EXPECT_TRUE(doc["elementos"][1]["impedancia"].is_array());

    const Resultado plano = Analiza(R"({"alimentacion_por_corrientes": true, "elementos": [
        {"alimentacion": [1, 0]}, {"tipo": "plano", "posicion": [2, 0, 0]}]})");
    EXPECT_EQ(plano.estado, 2);
    EXPECT_NE(plano.errores.find("elemento 2"), std::string::npos);
}

TEST_F(Lote, LasComprobacionesDelEditorEnSuOrden)
{
    struct Caso {
        const char* archivo;
        const char* mensaje;
    };
    const Caso casos[] = {
        {R"({"elementos": [{"alimentacion": [1, 0]}, {"radio": -1, "posicion": [1, 0, 0]}]})",
         "Error en los datos: El radio debe ser mayor que cero.\n"},
        // VerificarDatos on every element comes before the collision test.
        {R"({"elementos": [{"alimentacion": [1, 0]}, {}, {"longitud": 0, "posicion": [1, 0, 0]}]})",
         "Error en los datos: La longitud debe ser mayor que cero.\n"},
        {R"({"elementos": [{"alimentacion": [1, 0]}, {"posicion": [0.01, 0, 0]}]})",
         "Error en los datos: Colisión entre los elementos 1 y 2\n"},
        {R"({"elementos": [{}, {"posicion": [1, 0, 0]}]})",
         "Error en los datos: No hay ningún dipolo alimentado\n"},
        // The face angle 0 is taken as 180 degrees, said once; the list
        // then goes on through the checks (a reflector is never fed).
        {R"({"elementos": [{"tipo": "reflector", "angulo_entre_caras": 0, "alimentacion": [1, 0]}]})",
         "Atención: Un ángulo entre caras de 0º se considera como 180º.\n"
         "Error en los datos: No hay ningún dipolo alimentado\n"},
        {R"({"frecuencia_mhz": 0, "elementos": [{"alimentacion": [1, 0]}]})",
         "Datos incorrectos: ¿Frecuencia 0 o negativa?\n"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.archivo);
        const Resultado r = Analiza(c.archivo);
        EXPECT_EQ(r.estado, 2);
        EXPECT_EQ(r.errores, c.mensaje);
        EXPECT_TRUE(r.salida.empty());
    }
}

TEST_F(Lote, UnaListaDelConstructorPasaLasComprobacionesDeTodaLista)
{
    // The builder accepts a reflector count below one, but the list it
    // makes holds a reflector without dipoles, which no list may hold.
    const Resultado r = Analiza(R"({"yagi": {"nr": 0.5}})");
    EXPECT_EQ(r.estado, 2);
    EXPECT_EQ(r.errores, "Error en los datos: El número de dipolos debe ser mayor que cero.\n");
    EXPECT_TRUE(r.salida.empty());
}

TEST_F(Lote, UnCalculoQueFallaSaleConUno)
{
    // Segments of half a wavelength.
    const Resultado media_onda = Analiza(R"({"elementos": [{"longitud": 1, "modos_dipolo": 1,
        "alimentacion": [1, 0]}]})");
    EXPECT_EQ(media_onda.estado, 1);
    EXPECT_NE(media_onda.errores.find("Atención:"), std::string::npos);
    EXPECT_TRUE(media_onda.salida.empty());
    // Over thirty thousand modes do not fit in memory: refused before any
    // allocation.
    const Resultado grande = Analiza(R"({"elementos": [{"alimentacion": [1, 0]},
        {"tipo": "plano", "modos_dipolo": 1, "n_dipolos_ancho": 180, "n_dipolos_alto": 180,
         "separacion": 0.1, "posicion": [1, 0, 0]}]})");
    EXPECT_EQ(grande.estado, 1);
    EXPECT_EQ(grande.errores, "Atención: No hay memoria suficiente. Reduzca el número de modos.\n");
}

// An analysis without the memory it needs exits with 1 and the message,
// with nothing on standard output: when the arrays fit in the memory left
// but the working memory of the fill and the elimination does not, and when
// an allocation fails on a thread of the team.  The next analysis runs.
TEST_F(Lote, SinMemoriaParaElAnalisisSaleConUno)
{
    const std::string mensaje = "Atención: No hay memoria suficiente. Reduzca el número de modos.\n";
    const std::uint64_t n = 101;
    const std::string dipolo = Archivo(R"({"elementos": [{"modos_dipolo": 101, "alimentacion": [1, 0]}]})");
    LimitarMemoria(sizeof(complejo) * (n * (n + 1) + 1) + sizeof(modo) * (n + 1) + sizeof(complejo) * (n + 1) + 1000);
    const Resultado justo = LoteEnProceso({dipolo, "--sin-diagrama"});
    EXPECT_EQ(justo.estado, 1);
    EXPECT_EQ(justo.errores, mensaje);
    EXPECT_TRUE(justo.salida.empty());
    LimitarMemoria(0);

    // 330 modes on three threads; the second fails in the elimination
    // (chosen: the automatic choice would refine them).
    FijarHilos(3);
    const std::string array = Archivo(R"({"array": {"nx": 6, "ny": 5, "nz": 1, "m": 11}})");
    for (EtapaCalculo etapa : {EtapaCalculo::relleno, EtapaCalculo::actualizacion}) {
        FallarReserva(1, etapa);
        const Resultado fallo = LoteEnProceso({array, "--sin-diagrama", "--solucion", "eliminacion"});
        EXPECT_FALSE(ReservaFallidaPendiente());
        EXPECT_EQ(fallo.estado, 1);
        EXPECT_EQ(fallo.errores, mensaje);
        EXPECT_TRUE(fallo.salida.empty());
        const Resultado bien = LoteEnProceso({array, "--sin-diagrama"});
        ASSERT_EQ(bien.estado, 0) << bien.errores;
        EXPECT_EQ(json::parse(bien.salida)["modos"], 330);
    }
    // Nothing more on the error stream than the thin-wire warning of 101
    // modes on a 0.5 m wire of radius 1 cm.
    const Resultado fino = LoteEnProceso({dipolo, "--sin-diagrama"});
    EXPECT_EQ(fino.estado, 0) << fino.errores;
    EXPECT_EQ(fino.errores.rfind("Aviso: El. 1: segmentos de solo 0.5 radios", 0), 0u) << fino.errores;
    EXPECT_EQ(fino.errores.find('\n'), fino.errores.size() - 1);
    const Resultado predeterminada = LoteEnProceso({});
    EXPECT_EQ(predeterminada.estado, 0) << predeterminada.errores;
    EXPECT_TRUE(predeterminada.errores.empty());
}

TEST_F(Lote, ArchivosMalFormadosNombranElArchivoYLaClave)
{
    struct Caso {
        const char* texto;
        const char* dice; // part of the message
    };
    const Caso casos[] = {
        {"", "no es JSON válido"},
        {"{\"elementos\": [", "no es JSON válido"},
        {"[1, 2]", "objeto JSON"},
        {"\"dipolo\"", "objeto JSON"},
        {"{}", "falta la clave \"elementos\""},
        {"{\"elementos\": {}}", "debe ser una lista"},
        {"{\"elementos\": []}", "ningún elemento"},
        {"{\"elementos\": [1]}", "elemento 1: debe ser un objeto"},
        {"{\"antenna\": 1, \"elementos\": [{}]}", "clave desconocida \"antenna\""},
        {"{\"antena\": 1, \"elementos\": [{}]}", "\"antena\" debe ser"},
        {"{\"elementos\": [{\"color\": \"rojo\"}]}", "elemento 1: clave desconocida \"color\""},
        {"{\"elementos\": [{}, {\"tipo\": \"yagi\"}]}", "elemento 2: tipo desconocido \"yagi\""},
        {"{\"elementos\": [{\"tipo\": 3}]}", "\"tipo\" debe ser un texto"},
        {"{\"elementos\": [{\"radio\": \"fino\"}]}", "\"radio\" debe ser un número"},
        {"{\"elementos\": [{\"radio\": null}]}", "\"radio\" debe ser un número"},
        {"{\"elementos\": [{\"radio\": 1e999}]}", "número fuera del intervalo"},
        {"{\"elementos\": [{\"modos_dipolo\": 2.5}]}", "\"modos_dipolo\" debe ser un número entero"},
        {"{\"elementos\": [{\"modos_dipolo\": 1e12}]}", "fuera del intervalo"},
        {"{\"elementos\": [{\"n_dipolos_ancho\": 18446744073709551615}]}", "fuera del intervalo"},
        {"{\"elementos\": [{\"posicion\": [0, 0]}]}", "\"posicion\" debe ser una lista de 3 números"},
        {"{\"elementos\": [{\"alimentacion\": [1, \"0\"]}]}", "\"alimentacion\" debe ser un número"},
        {"{\"frecuencia_mhz\": \"300\", \"elementos\": [{}]}", "\"frecuencia_mhz\" debe ser un número"},
        {"{\"alimentacion_por_corrientes\": 1, \"elementos\": [{}]}", "debe ser true o false"},
        {"{\"elementos\": [{\"tipo\": \"plano\", \"n_dipolos_ancho\": 40000, \"n_dipolos_alto\": 40000}]}",
         "más de 32767 dipolos"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        const Resultado r = Analiza(c.texto);
        EXPECT_EQ(r.estado, 2);
        EXPECT_NE(r.errores.find(c.dice), std::string::npos) << r.errores;
        EXPECT_NE(r.errores.find("vastreno_lote_"), std::string::npos) << r.errores; // names the file
        EXPECT_TRUE(r.salida.empty());
    }
}

TEST_F(Lote, NingunArchivoLoTumba)
{
    // Deep nesting, binary noise, an endless device and a directory.
    const std::string profundo = std::string(100000, '[') + std::string(100000, ']');
    const Resultado r1 = Analiza(profundo);
    EXPECT_EQ(r1.estado, 2);
    std::string ruido;
    for (int i = 0; i < 5000; ++i)
        ruido += static_cast<char>((i * 7919) % 256);
    EXPECT_EQ(Analiza(ruido).estado, 2);
    EXPECT_EQ(LoteEnProceso({"/dev/zero", "--sin-diagrama"}).estado, 2);
    const Resultado dir = LoteEnProceso({std::filesystem::temp_directory_path().string(), "--sin-diagrama"});
    EXPECT_EQ(dir.estado, 2);
    EXPECT_NE(dir.errores.find("directorio"), std::string::npos);
    const Resultado falta = LoteEnProceso({"/no/existe/antena.json", "--sin-diagrama"});
    EXPECT_EQ(falta.estado, 2);
    EXPECT_NE(falta.errores.find("/no/existe/antena.json: no se puede abrir"), std::string::npos);
}

TEST_F(Lote, LineaDeOrdenes)
{
    struct Caso {
        std::vector<std::string> argumentos;
        int estado;
    };
    const Caso casos[] = {
        {{"--opcion-rara"}, 2},
        {{"--frecuencia"}, 2},
        {{"--frecuencia", "mucha"}, 2},
        {{"--frecuencia", "inf"}, 2},
        {{"--direccion", "90"}, 2},
        {{"a.json", "b.json"}, 2},
        {{"--frecuencia", "-5", "--sin-diagrama"}, 2},
        {{"--frecuencia", "150", "--sin-diagrama"}, 0},
        {{"--modelo"}, 2},
        {{"--modelo", "exacto", "--sin-diagrama"}, 2},
        {{"--modelo", "preciso", "--sin-diagrama"}, 0},
        {{"--ayuda"}, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.argumentos[0]);
        EXPECT_EQ(LoteEnProceso(c.argumentos).estado, c.estado);
    }
    const Resultado f = LoteEnProceso({"--frecuencia", "150", "--sin-diagrama"});
    EXPECT_NEAR(json::parse(f.salida)["k"].get<double>(), M_PI, 1e-15);
}

// The model chosen, said in the output; the HF dipole's impedance in each;
// its thin-wire warning in "avisos" and on the error stream; the average
// gain on request.
TEST_F(Lote, ModeloAvisosYGananciaMedia)
{
    const std::string hf =
        R"({"frecuencia_mhz": 30, "elementos": [{"longitud": 5, "radio": 0.001, "modos_dipolo": 11,
            "alimentacion": [1, 0]}]})";
    struct Caso {
        std::vector<std::string> opciones;
        const char* modelo;
        double r, x; // ohms
        const char* texto;
    };
    const Caso casos[] = {
        {{}, "clasico", 83.09, 44.04,
         "El. 1: segmentos de 417 radios (más de 50): el modelo clásico da aquí la resistencia con más de un 1 % de "
         "error; use el modelo preciso."},
        {{"--modelo", "clasico"}, "clasico", 83.09, 44.04, nullptr},
        {{"--modelo", "preciso", "--ganancia-media"}, "preciso", 79.737, 43.655,
         "El. 1: segmentos de 417 radios (más de 50): el modelo clásico daría aquí la resistencia con más de un 1 % "
         "de error."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.modelo);
        const Resultado r = Analiza(hf, c.opciones);
        ASSERT_EQ(r.estado, 0) << r.errores;
        const json doc = json::parse(r.salida);
        EXPECT_EQ(doc["modelo"], c.modelo);
        EXPECT_NEAR(doc["elementos"][0]["impedancia"][0].get<double>(), c.r, 0.01);
        EXPECT_NEAR(doc["elementos"][0]["impedancia"][1].get<double>(), c.x, 0.01);
        ASSERT_EQ(doc["avisos"].size(), 1u);
        EXPECT_EQ(doc["avisos"][0]["elemento"], 1);
        if (c.texto) {
            EXPECT_EQ(doc["avisos"][0]["texto"], c.texto);
            EXPECT_EQ(r.errores, std::string("Aviso: ") + c.texto + "\n");
        }
        const bool media = c.opciones.size() > 2;
        EXPECT_EQ(doc.contains("ganancia_media"), media);
        if (media) {
            EXPECT_NEAR(doc["ganancia_media"].get<double>(), 1, 1e-6);
        }
    }

    // The default dipole: no warning, nothing on the error stream; a
    // centimetre-thick wire radiates 1.0008 of what it is fed.
    const Resultado r = LoteEnProceso({"--sin-diagrama", "--ganancia-media"});
    ASSERT_EQ(r.estado, 0) << r.errores;
    EXPECT_TRUE(r.errores.empty());
    const json doc = json::parse(r.salida);
    EXPECT_EQ(doc["modelo"], "clasico");
    EXPECT_TRUE(doc["avisos"].empty());
    EXPECT_NEAR(doc["ganancia_media"].get<double>(), 1, 2e-3);

    const Resultado malo = LoteEnProceso({"--modelo", "Preciso"});
    EXPECT_EQ(malo.estado, 2);
    EXPECT_EQ(malo.errores.rfind("vastreno-cli: --modelo necesita clasico o preciso\n", 0), 0u);
    const Resultado mala = LoteEnProceso({"--solucion", "lu"});
    EXPECT_EQ(mala.estado, 2);
    EXPECT_EQ(mala.errores.rfind("vastreno-cli: --solucion necesita eliminacion, refinada o auto\n", 0), 0u);
}

// The real program's exit statuses, as a script sees them.
TEST_F(Lote, EstadosDeSalidaDelPrograma)
{
    const std::string cli = VASTRENO_CLI;
    auto estado = [&](const std::string& argumentos) {
        const int s = std::system((cli + " " + argumentos + " >/dev/null 2>&1").c_str());
        return WIFEXITED(s) ? WEXITSTATUS(s) : -1;
    };
    EXPECT_EQ(estado("--sin-diagrama"), 0);
    EXPECT_EQ(estado(Archivo(R"({"elementos": [{"longitud": 1, "modos_dipolo": 1, "alimentacion": [1, 0]}]})") +
                     " --sin-diagrama"),
              1);
    EXPECT_EQ(estado(Archivo("{") + " --sin-diagrama"), 2);
}

} // namespace
