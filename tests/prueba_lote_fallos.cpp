// The batch analyser program under the faults a fuzzing run found: inputs
// that crashed it or ran without bound, output files that cannot or must not
// be replaced, signals, a child process that dies, memory limits.  Each
// through the real program, its exit status and message checked.
#include "cli/lote.h"
#include "tests/programa_lote.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using JsonL = nlohmann::basic_json<std::map, std::vector, std::string, bool, std::int64_t, std::uint64_t, long double>;

CorridaLote Cli(const std::vector<std::string>& argumentos, const std::vector<std::string>& entorno = {})
{
    return CorrerLote(VASTRENO_CLI, argumentos, entorno);
}

// Inputs that crashed, ran for minutes or grew without bound, and output
// paths that were found only after the work: each now refused at once with
// its message.
TEST(ProgramaLoteFallos, ReproduccionesRechazadasConSuMensaje)
{
    const CarpetaPrueba carpeta("vastreno_reproducciones");
    const std::string media = "demasiado grande para la ganancia media";
    struct Caso {
        const char* antena; // nullptr: the default dipole
        std::vector<std::string> opciones;
        int estado;
        std::string mensaje;
    };
    const std::vector<Caso> casos = {
        // The sphere rule's point count beyond an int, 9 GB, minutes.
        {R"({"elementos":[{"alimentacion":[1,0]},{"posicion":[1e10,0,0]}]})", {"--ganancia-media", "--sin-diagrama"},
         LOTE_FALLO_CALCULO, "mide 1e+10 longitudes de onda"},
        {R"({"elementos":[{"alimentacion":[1,0]},{"posicion":[1e8,0,0]}]})", {"--ganancia-media", "--sin-diagrama"},
         LOTE_FALLO_CALCULO, media},
        {R"({"elementos":[{"alimentacion":[1,0]},{"posicion":[1e4,0,0]}]})", {"--ganancia-media", "--sin-diagrama"},
         LOTE_FALLO_CALCULO, media},
        {R"({"yagi":{"dd":32767}})", {"--ganancia-media", "--sin-diagrama"}, LOTE_FALLO_CALCULO, media},
        {R"({"array":{"sz":32767}})", {"--ganancia-media", "--sin-diagrama"}, LOTE_FALLO_CALCULO, media},
        // A sweep of 20 000 points whose file has no folder: refused first.
        {nullptr, {"--barrido", "250", "350", "20000", "--s1p", "/nonexistent/x.s1p"}, LOTE_DATOS,
         "vastreno-cli: /nonexistent/x.s1p: la carpeta no existe\n"},
        {nullptr, {"--guardar", "/nonexistent/x.json"}, LOTE_DATOS, "/nonexistent/x.json: la carpeta no existe"},
        {nullptr, {"--nec", carpeta.ruta().string()}, LOTE_DATOS, ": es un directorio, no un archivo"},
        // More modes than an analysis holds: the limit, not the memory.
        {R"({"elementos":[{"alimentacion":[1,0]},{"tipo":"plano","modos_dipolo":15,"n_dipolos_ancho":50,
             "n_dipolos_alto":50,"separacion":0.3,"angulo_entre_caras":0.6,"posicion":[1,0,0]}]})",
         {"--sin-diagrama"}, LOTE_FALLO_CALCULO,
         "Atención: La antena tiene 37505 modos, y se analizan como mucho 32767. Reduzca el número de modos.\n"},
    };
    for (std::size_t n = 0; n < casos.size(); ++n) {
        const Caso& c = casos[n];
        std::vector<std::string> args;
        if (c.antena)
            args.push_back(carpeta.Escribe("antena" + std::to_string(n) + ".json", c.antena));
        args.insert(args.end(), c.opciones.begin(), c.opciones.end());
        const CorridaLote r = Cli(args);
        EXPECT_EQ(r.estado, c.estado) << c.mensaje << "\n" << r.errores;
        EXPECT_NE(r.errores.find(c.mensaje), std::string::npos) << r.errores;
        EXPECT_TRUE(r.salida.empty()) << c.mensaje;
    }
}

// A VASTRENO_HILOS that is not a count is warned about on the error stream,
// and the analysis runs.
TEST(ProgramaLoteFallos, VariableDeHilosIncorrectaSeAvisa)
{
    for (const char* valor : {"abc", "0", "10000"}) {
        const CorridaLote r = Cli({"--sin-diagrama"}, {std::string("VASTRENO_HILOS=") + valor});
        EXPECT_EQ(r.estado, LOTE_BIEN) << r.errores;
        EXPECT_EQ(r.errores.rfind(std::string("Aviso: VASTRENO_HILOS=\"") + valor + "\"", 0), 0u) << r.errores;
        EXPECT_FALSE(r.salida.empty());
    }
}

// --unir refuses parts that are not of one sweep, naming them: another
// antenna, another model, a relabelled part, a part count no documents
// could hold; the parts of one run still merge.
TEST(ProgramaLoteFallos, UnirRechazaPartesDeOtroBarrido)
{
    const CarpetaPrueba carpeta("vastreno_unir");
    const std::string yagi = carpeta.Escribe("yagi.json", R"({"yagi":{}})");
    const std::string otra = carpeta.Escribe("otra.json", R"({"yagi":{"la":0.45}})");
    auto parte = [&](const std::string& antena, const std::string& k, const std::vector<std::string>& mas,
                     const std::string& nombre) {
        std::vector<std::string> args = {antena, "--barrido", "250", "350", "7", "--sin-diagrama", "--parte", k + "/3"};
        args.insert(args.end(), mas.begin(), mas.end());
        const CorridaLote r = Cli(args);
        EXPECT_EQ(r.estado, LOTE_BIEN) << r.errores;
        return carpeta.Escribe(nombre, r.salida);
    };
    const std::string a1 = parte(yagi, "1", {}, "a1.json"), a2 = parte(yagi, "2", {}, "a2.json"),
                      a3 = parte(yagi, "3", {}, "a3.json");
    const std::string b2 = parte(otra, "2", {}, "b2.json");
    const std::string p3 = parte(yagi, "3", {"--modelo", "preciso"}, "p3.json");
    auto cambiada = [&](const std::string& ruta, const std::string& de, const std::string& a, const std::string& nombre) {
        std::string t = LeeArchivo(ruta);
        const std::size_t i = t.find(de);
        EXPECT_NE(i, std::string::npos);
        return carpeta.Escribe(nombre, t.replace(i, de.size(), a));
    };
    const std::string r3 = cambiada(a2, "\"parte\": \"2/3\"", "\"parte\": \"3/3\"", "r3.json");
    // The first of seven shares of seven points holds the band's first
    // point, which is also the first of any count of shares.
    const CorridaLote septima = Cli({yagi, "--barrido", "250", "350", "7", "--sin-diagrama", "--parte", "1/7"});
    ASSERT_EQ(septima.estado, LOTE_BIEN) << septima.errores;
    const std::string enorme = cambiada(carpeta.Escribe("septima.json", septima.salida), "\"parte\": \"1/7\"",
                                        "\"parte\": \"1/1000000000000\"", "enorme.json");

    const CorridaLote bien = Cli({"--unir", a3, a1, a2});
    ASSERT_EQ(bien.estado, LOTE_BIEN) << bien.errores;
    EXPECT_EQ(JsonL::parse(bien.salida)["barrido"]["puntos"].size(), 7u);
    EXPECT_EQ(bien.salida.find("huella"), std::string::npos);

    struct Caso {
        std::vector<std::string> partes;
        std::string mensaje;
    };
    const std::string otro_barrido =
        ": es de otra antena, otro modelo u otros ajustes que " + a1 + ": no es una parte del mismo barrido";
    const Caso casos[] = {
        {{a1, b2, a3}, b2 + otro_barrido},
        {{a1, a2, p3}, p3 + otro_barrido},
        {{a1, a2, r3}, r3 + ": sus puntos no son los de la parte 3/3 del barrido"},
        {{enorme}, enorme + ": falta la parte 2/1000000000000"},
    };
    for (const Caso& c : casos) {
        std::vector<std::string> args = {"--unir"};
        args.insert(args.end(), c.partes.begin(), c.partes.end());
        const CorridaLote r = Cli(args);
        EXPECT_EQ(r.estado, LOTE_DATOS) << c.mensaje;
        EXPECT_EQ(r.errores, "vastreno-cli: " + c.mensaje + "\n");
        EXPECT_TRUE(r.salida.empty());
    }
}

// Writes through a link reach its target; what is not a regular file, or is
// read-only, is refused before the analysis and left as it was; the old
// file's mode is kept; a temporary a killed save left is removed by the next
// save of the same file, one whose writer lives is not.
TEST(ProgramaLoteFallos, EscriturasSoloSobreArchivosNormales)
{
    const CarpetaPrueba carpeta("vastreno_escrituras");
    const std::string destino = carpeta.Escribe("destino.json", "anterior");
    const std::string enlace = carpeta / "enlace.json";
    std::filesystem::create_symlink("destino.json", enlace);
    CorridaLote r = Cli({"--sin-diagrama", "--guardar", enlace});
    ASSERT_EQ(r.estado, LOTE_BIEN) << r.errores;
    EXPECT_TRUE(std::filesystem::is_symlink(enlace));
    EXPECT_EQ(LeeArchivo(destino).rfind("{", 0), 0u);

    const std::string fifo = carpeta / "tuberia.csv";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string solo_lectura = carpeta.Escribe("solo_lectura.json", "anterior");
    ::chmod(solo_lectura.c_str(), 0444);
    struct Caso {
        std::vector<std::string> opciones;
        std::string mensaje;
    };
    std::vector<Caso> casos = {
        {{"--csv", fifo}, fifo + ": no es un archivo normal"},
        {{"--guardar", solo_lectura}, solo_lectura + ": el archivo es de solo lectura: no hay permiso para escribirlo"},
    };
    // A device (as the superuser, /dev/full was replaced by a regular file).
    struct stat st;
    if (::stat("/dev/full", &st) == 0 && S_ISCHR(st.st_mode))
        casos.push_back({{"--csv", "/dev/full"}, "/dev/full: no es un archivo normal"});
    for (const Caso& c : casos) {
        r = Cli(c.opciones);
        EXPECT_EQ(r.estado, LOTE_DATOS) << c.mensaje;
        EXPECT_NE(r.errores.find(c.mensaje), std::string::npos) << r.errores;
        EXPECT_TRUE(r.salida.empty());
    }
    ASSERT_EQ(::lstat(fifo.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    EXPECT_EQ(LeeArchivo(solo_lectura), "anterior");
    if (::stat("/dev/full", &st) == 0) {
        EXPECT_TRUE(S_ISCHR(st.st_mode));
    }

    // The old mode kept.
    const std::string propio = carpeta.Escribe("propio.json", "anterior");
    ::chmod(propio.c_str(), 0604);
    // Leftovers: of a process that is gone, and of this one (alive).
    const pid_t muerto = ::fork();
    if (muerto == 0)
        ::_exit(0);
    ::waitpid(muerto, nullptr, 0);
    const std::string abandonado = carpeta.Escribe(".propio.json.vastreno-" + std::to_string(muerto) + "-abcdef", "x");
    const std::string vivo = carpeta.Escribe(".propio.json.vastreno-" + std::to_string(::getpid()) + "-abcdef", "x");
    const std::string ajeno = carpeta.Escribe(".propio.json.backup", "x");
    r = Cli({"--sin-diagrama", "--guardar", propio});
    ASSERT_EQ(r.estado, LOTE_BIEN) << r.errores;
    ASSERT_EQ(::stat(propio.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0604u);
    EXPECT_FALSE(std::filesystem::exists(abandonado));
    EXPECT_TRUE(std::filesystem::exists(vivo));
    EXPECT_TRUE(std::filesystem::exists(ajeno));
}

// Two outputs naming one file (by its name, a link or a hard link), or an
// output naming the antenna read, would lose one of them: refused before
// the work, every file as it was.  The antenna rewritten in its own format
// on purpose (--guardar over the file, --nec over the deck) still is.
TEST(ProgramaLoteFallos, SalidasQueSePisanSeRechazan)
{
    const CarpetaPrueba carpeta("vastreno_pisadas");
    const std::string antena = carpeta.Escribe("antena.json", R"({"yagi":{}})");
    const std::string mazo = carpeta.Escribe("mazo.nec", "GW 1 5 0 0 -0.25 0 0 0.25 0.001\nEX 0 1 3 0 1 0\nEN\n");
    const std::string tabla = carpeta.Escribe("tabla.out", "anterior");
    const std::string enlace = carpeta / "enlace.out";
    std::filesystem::create_symlink("tabla.out", enlace);
    const std::string duro = carpeta / "duro.out";
    std::filesystem::create_hard_link(tabla, duro);
    const std::string nueva = carpeta / "nueva.out";
    struct Caso {
        std::vector<std::string> args;
        std::string mensaje;
    };
    const Caso casos[] = {
        {{antena, "--csv", antena}, antena + ": es el archivo de la antena que se analiza, y --csv no lo reemplaza"},
        {{mazo, "--guardar", mazo}, mazo + ": es el archivo de la antena que se analiza, y --guardar no lo reemplaza"},
        {{antena, "--nec", (carpeta / ".") + "/antena.json"}, ": es el archivo de la antena que se analiza, y --nec no"},
        {{"--barrido", "250", "350", "3", "--csv", tabla, "--s1p", enlace},
         enlace + ": --csv y --s1p escribirían el mismo archivo y se perdería uno"},
        {{"--csv", duro, "--guardar", tabla}, tabla + ": --csv y --guardar escribirían el mismo archivo"},
        {{"--nec", nueva, "--guardar", nueva}, nueva + ": --guardar y --nec escribirían el mismo archivo"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensaje);
        const CorridaLote r = Cli(c.args);
        EXPECT_EQ(r.estado, LOTE_DATOS);
        EXPECT_NE(r.errores.find(c.mensaje), std::string::npos) << r.errores;
        EXPECT_TRUE(r.salida.empty());
    }
    EXPECT_EQ(LeeArchivo(antena), R"({"yagi":{}})");
    EXPECT_EQ(LeeArchivo(tabla), "anterior");
    EXPECT_FALSE(std::filesystem::exists(nueva));
    EXPECT_EQ(LeeArchivo(mazo).rfind("GW 1 5", 0), 0u);

    for (const std::vector<std::string>& args : {std::vector<std::string>{antena, "--sin-diagrama", "--guardar", antena},
                                                 std::vector<std::string>{mazo, "--sin-diagrama", "--nec", mazo}}) {
        const CorridaLote r = Cli(args);
        EXPECT_EQ(r.estado, LOTE_BIEN) << r.errores;
    }
    EXPECT_NE(LeeArchivo(antena).find("\"elementos\""), std::string::npos);
    EXPECT_EQ(LeeArchivo(mazo).rfind("CM Vastreno", 0), 0u);
}

// A document that does not reach standard output (a full disk: /dev/full)
// is no success, for an analysis or a merge of parts: exit 2 and a message.
TEST(ProgramaLoteFallos, UnDocumentoQueNoLlegaALaSalidaNoEsUnExito)
{
    struct stat st;
    if (::stat("/dev/full", &st) != 0 || !S_ISCHR(st.st_mode))
        GTEST_SKIP() << "no /dev/full here";
    const CarpetaPrueba carpeta("vastreno_salida_llena");
    const CorridaLote parte = Cli({"--barrido", "250", "350", "3", "--sin-diagrama", "--parte", "1/1"});
    ASSERT_EQ(parte.estado, LOTE_BIEN) << parte.errores;
    const std::string unica = carpeta.Escribe("parte.json", parte.salida);
    const auto llena = [] {
        const int fd = ::open("/dev/full", O_WRONLY);
        ::dup2(fd, 1);
    };
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--sin-diagrama"},
                                                 std::vector<std::string>{"--barrido", "250", "350", "3"},
                                                 std::vector<std::string>{"--unir", unica}}) {
        SCOPED_TRACE(args[0]);
        const CorridaLote r = CorrerLote(VASTRENO_CLI, args, {}, llena);
        EXPECT_EQ(r.senal, 0);
        EXPECT_EQ(r.estado, LOTE_DATOS);
        EXPECT_NE(r.errores.find("vastreno-cli: el documento no pudo escribirse entero en la salida estándar: no "
                                 "queda espacio en el disco\n"),
                  std::string::npos)
            << r.errores;
    }
}

// A file name with a line break does not add a line to the Touchstone file:
// every line but the comments is the option line or a data row.
TEST(ProgramaLoteFallos, NombreConSaltoDeLineaEnElTouchstone)
{
    const CarpetaPrueba carpeta("vastreno_touchstone");
    const std::string antena = carpeta.Escribe("a\n1 2 3\nb.json", R"({"yagi":{}})");
    const std::string s1p = carpeta / "t.s1p";
    const CorridaLote r = Cli({antena, "--barrido", "250", "350", "3", "--sin-diagrama", "--s1p", s1p});
    ASSERT_EQ(r.estado, LOTE_BIEN) << r.errores;
    std::istringstream lineas(LeeArchivo(s1p));
    std::vector<std::string> datos;
    for (std::string l; std::getline(lineas, l);)
        if (l.rfind("!", 0) != 0 && l.rfind("#", 0) != 0)
            datos.push_back(l);
    EXPECT_EQ(datos.size(), 3u);
    EXPECT_NE(LeeArchivo(s1p).find("a\\n1 2 3\\nb.json"), std::string::npos);
}

// SIGTERM and SIGHUP stop a sweep as Ctrl+C does: the points done are
// written, in the document and the CSV, "cancelado" is true and the exit
// status is 128 + the signal.  The sweep runs in child processes (the
// default dipole is small); the signal reaches the analyser alone, or every
// process of the run as a batch system sends it.
struct CasoSenal {
    int senal;
    bool a_todos;
};

class SenalDeParada : public ::testing::TestWithParam<CasoSenal> {};

TEST_P(SenalDeParada, GuardaLosPuntosHechos)
{
    const CarpetaPrueba carpeta("vastreno_senal");
    const std::string csv = carpeta / "barrido.csv";
    const CasoSenal c = GetParam();
    const CorridaLote r = CorrerLote(VASTRENO_CLI, {"--barrido", "100", "1000", "100000", "--sin-diagrama", "--csv", csv},
                                     {}, {}, [&](pid_t hijo) {
                                         std::this_thread::sleep_for(std::chrono::milliseconds(600));
                                         if (c.a_todos)
                                             for (const pid_t nieto : HijosDe(hijo))
                                                 ::kill(nieto, c.senal);
                                         ::kill(hijo, c.senal);
                                     });
    ASSERT_EQ(r.senal, 0) << "ended by a signal";
    EXPECT_EQ(r.estado, LOTE_SENAL + c.senal) << r.errores;
    const JsonL doc = JsonL::parse(r.salida);
    EXPECT_TRUE(doc["barrido"]["cancelado"].get<bool>());
    const std::size_t n = doc["barrido"]["puntos"].size();
    EXPECT_GT(n, 0u);
    EXPECT_LT(n, 100000u);
    // A header and one row a point.
    const std::string tabla = LeeArchivo(csv);
    EXPECT_EQ(static_cast<std::size_t>(std::count(tabla.begin(), tabla.end(), '\n')), n + 1);
}

INSTANTIATE_TEST_SUITE_P(Senales, SenalDeParada,
                         ::testing::Values(CasoSenal{SIGTERM, false}, CasoSenal{SIGHUP, false},
                                           CasoSenal{SIGTERM, true}),
                         [](const ::testing::TestParamInfo<CasoSenal>& i) {
                             return std::string(i.param.senal == SIGTERM ? "SIGTERM" : "SIGHUP") +
                                    (i.param.a_todos ? "_a_todos" : "");
                         });

// A child process of a shared sweep killed by a signal is run again once:
// the run ends well with every point.
TEST(ProgramaLoteFallos, UnHijoMuertoSeRepite)
{
    const long puntos = 1500;
    bool matado = false;
    const CorridaLote r = CorrerLote(
        VASTRENO_CLI, {"--barrido", "100", "1000", std::to_string(puntos), "--sin-diagrama", "--procesos", "2"}, {},
        {}, [&](pid_t hijo) {
            for (int vuelta = 0; vuelta < 200 && !matado; ++vuelta) {
                const std::vector<pid_t> nietos = HijosDe(hijo);
                // At once: a child that has not finished its share.
                if (nietos.size() == 2)
                    matado = ::kill(nietos[0], SIGKILL) == 0;
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        });
    ASSERT_TRUE(matado);
    ASSERT_EQ(r.estado, LOTE_BIEN) << r.errores;
    EXPECT_NE(r.errores.find("del barrido terminó por la señal 9; se calcula de nuevo"), std::string::npos)
        << r.errores;
    const JsonL doc = JsonL::parse(r.salida);
    EXPECT_FALSE(doc["barrido"]["cancelado"].get<bool>());
    const JsonL& p = doc["barrido"]["puntos"];
    ASSERT_EQ(p.size(), static_cast<std::size_t>(puntos));
    for (std::size_t i = 1; i < p.size(); ++i)
        ASSERT_LT(p[i - 1]["frecuencia_mhz"].get<long double>(), p[i]["frecuencia_mhz"].get<long double>()) << i;
}

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define VASTRENO_SANITIZADO 1
#endif

// Under an address-space limit (ulimit -v) an analysis that does not fit is
// refused with the memory message, one that fits runs.
TEST(ProgramaLoteFallos, LimiteDeMemoriaDelProceso)
{
#ifdef VASTRENO_SANITIZADO
    GTEST_SKIP() << "the sanitizers reserve more address space than any limit this test could set";
#else
    const CarpetaPrueba carpeta("vastreno_limite");
    // 6001 modes: a matrix of 1.15 GB.
    const std::string grande =
        carpeta.Escribe("grande.json", R"({"elementos":[{"modos_dipolo":6001,"longitud":600,"alimentacion":[1,0]}]})");
    const auto limite = [] {
        const struct rlimit l = {800u << 20, 800u << 20};
        ::setrlimit(RLIMIT_AS, &l);
    };
    CorridaLote r = CorrerLote(VASTRENO_CLI, {grande, "--sin-diagrama"}, {}, limite);
    EXPECT_EQ(r.senal, 0);
    EXPECT_EQ(r.estado, LOTE_FALLO_CALCULO);
    EXPECT_EQ(r.errores, "Atención: No hay memoria suficiente. Reduzca el número de modos.\n");
    r = CorrerLote(VASTRENO_CLI, {"--sin-diagrama"}, {}, limite);
    EXPECT_EQ(r.estado, LOTE_BIEN) << r.errores;
    // A refined solve fits its threads to the address space left (OpenBLAS
    // reserves a buffer for each calling thread and would wait for ever for
    // one refused), or leaves the system to the elimination with a notice.
    const std::string medio =
        carpeta.Escribe("medio.json", R"({"elementos":[{"modos_dipolo":1101,"longitud":100,"alimentacion":[1,0]}]})");
    r = CorrerLote(VASTRENO_CLI, {medio, "--sin-diagrama", "--solucion", "refinada"}, {}, limite);
    EXPECT_EQ(r.estado, LOTE_BIEN) << r.errores;
    EXPECT_TRUE(r.errores.empty() || r.errores.find("se resuelve por eliminación") != std::string::npos) << r.errores;
#endif
}

// Under a memory cgroup of 600 MB the same analysis is refused with the
// message instead of being killed.  It needs a cgroup v2 folder this user may
// create cgroups in (delegated), named by VASTRENO_CGROUP_PRUEBAS: the test
// does not touch a cgroup it was not given.
TEST(ProgramaLoteFallos, LimiteDeMemoriaDelCgroup)
{
    const char* raiz = std::getenv("VASTRENO_CGROUP_PRUEBAS");
    if (raiz == nullptr || !std::filesystem::exists(std::string(raiz) + "/cgroup.subtree_control"))
        GTEST_SKIP() << "VASTRENO_CGROUP_PRUEBAS does not name a delegated cgroup v2 folder";
    const std::string grupo = std::string(raiz) + "/vastreno_prueba_" + std::to_string(::getpid());
    if (::mkdir(grupo.c_str(), 0755) != 0)
        GTEST_SKIP() << "cannot create a cgroup in " << raiz;
    { std::ofstream(grupo + "/memory.max") << (600u << 20); }
    const CarpetaPrueba carpeta("vastreno_cgroup");
    const std::string grande =
        carpeta.Escribe("grande.json", R"({"elementos":[{"modos_dipolo":6001,"longitud":600,"alimentacion":[1,0]}]})");
    const std::string procesos = grupo + "/cgroup.procs";
    const CorridaLote r = CorrerLote(VASTRENO_CLI, {grande, "--sin-diagrama"}, {}, [&] {
        // Writing 0 moves the writer.
        const int fd = ::open(procesos.c_str(), O_WRONLY);
        if (fd >= 0) {
            if (::write(fd, "0", 1) != 1)
                ::_exit(126);
            ::close(fd);
        }
    });
    ::rmdir(grupo.c_str());
    EXPECT_EQ(r.senal, 0) << "killed: the check did not see the cgroup's limit";
    EXPECT_EQ(r.estado, LOTE_FALLO_CALCULO);
    EXPECT_EQ(r.errores, "Atención: No hay memoria suficiente. Reduzca el número de modos.\n");
}

} // namespace
