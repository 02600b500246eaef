// Smoke test of the two readers (antenna files and NEC-2 decks) on mutations
// of the project's sample files, with a fixed seed: every mutation is read,
// and every one small enough is analysed by the batch analyser in this
// process.  It fails on a crash (the sanitizer build runs it too), on a case
// that runs over 20 s, on an exit status other than 0, 1 and 2, and on an
// output that is not JSON or holds a number that is not finite.
#include "cli/lote.h"
#include "definition/archivo.h"
#include "definition/nec.h"
#include "model/funcione.h"
#include "tests/estado.h"
#include "tests/lote_en_proceso.h"
#include "pattern/servicios.h"
#include "tests/registro.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

using json = nlohmann::json;

// Mutations of each sample; a case (read and analysed) may take this long.
constexpr int MUTACIONES = 150;
constexpr auto LIMITE_CASO = std::chrono::seconds(20);
// Antennas with more modes are read but not analysed (the test stays short).
constexpr long long MODOS_ANALIZADOS = 60;

std::string Leer(const std::filesystem::path& ruta)
{
    std::ifstream f(ruta, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

// Ends the process when one case runs past the limit, naming it: a hang
// would otherwise hold the test until CTest's own timeout, with no word of
// the input.
class Vigilante {
public:
    Vigilante() : hilo_([this] { Vigila(); }) {}
    ~Vigilante()
    {
        {
            std::lock_guard<std::mutex> l(m_);
            fin_ = true;
        }
        cv_.notify_all();
        hilo_.join();
    }
    void Empieza(std::string caso)
    {
        std::lock_guard<std::mutex> l(m_);
        caso_ = std::move(caso);
        inicio_ = std::chrono::steady_clock::now();
    }

private:
    void Vigila()
    {
        std::unique_lock<std::mutex> l(m_);
        while (!cv_.wait_for(l, std::chrono::milliseconds(200), [this] { return fin_; }))
            if (!caso_.empty() && std::chrono::steady_clock::now() - inicio_ > LIMITE_CASO) {
                std::fprintf(stderr, "caso de más de 20 s: %s\n", caso_.c_str());
                std::fflush(stderr);
                std::_Exit(1);
            }
    }

    std::mutex m_;
    std::condition_variable cv_;
    bool fin_ = false;
    std::string caso_;
    std::chrono::steady_clock::time_point inicio_;
    std::thread hilo_;
};

// The mutations: a byte changed, a span deleted or repeated, a number or a
// token of the format put in at some place; the raw output of the engine
// (the same on every standard library) chooses.
class Mutador {
public:
    explicit Mutador(std::uint32_t semilla) : g_(semilla) {}

    std::string Muta(std::string t)
    {
        static const char* const NUMEROS[] = {"0", "-1", "1e400", "-1e400", "1e-400", "1e308", "-1.7e308", "1e300",
                                              "2147483648", "-2147483649", "1.5", "0x10", "nan", "inf", "32767",
                                              "-0", "1e-300", "4", "1e5", "0.25", "0.5", "3", "2", "1",
                                              "0.01", "-0.25", "90", "180", "1e-5", "10"};
        static const char* const PIEZAS[] = {"\"", "{", "}", "[", "]", ",", ":", " ", "\n", "\\u0000", "\xc3",
                                             "\xff", "e", ".", "-", "GW ", "EX 0 0 1 0 1\n", "\"elementos\"",
                                             "\"tipo\": \"plano\", ", "\"antena\": \"array\", ", "null", "true"};
        if (t.empty())
            return t;
        const int veces = 1 + static_cast<int>(Al(2));
        for (int v = 0; v < veces; ++v) {
            const std::size_t p = Al(t.size());
            switch (Al(8)) {
            case 0:
                t[p] = static_cast<char>(Al(256));
                break;
            case 1:
                t.erase(p, 1 + Al(8));
                break;
            case 2:
                t.insert(p, t.substr(p, 1 + Al(16)));
                break;
            case 3:
            case 4:
            case 5: {
                // A number of the text replaced by another.
                std::size_t a = t.find_first_of("0123456789", p);
                if (a == std::string::npos)
                    a = t.find_first_of("0123456789");
                if (a == std::string::npos)
                    break;
                auto cifra = [&](std::size_t i) { return std::isdigit(static_cast<unsigned char>(t[i])) != 0; };
                while (a > 0 && (t[a - 1] == '-' || t[a - 1] == '.' || cifra(a - 1)))
                    --a;
                std::size_t b = a;
                while (b < t.size() && (cifra(b) || std::strchr(".eE-+", t[b]) != nullptr) && t[b] != '\0')
                    ++b;
                t.replace(a, b - a, NUMEROS[Al(std::size(NUMEROS))]);
                break;
            }
            default:
                t.insert(p, PIEZAS[Al(std::size(PIEZAS))]);
                break;
            }
            if (t.empty())
                break;
        }
        return t;
    }

private:
    std::size_t Al(std::size_t n) { return static_cast<std::size_t>(g_() % n); }
    std::mt19937 g_;
};

// Every number of a document is finite.
bool Finito(const json& j)
{
    if (j.is_number_float())
        return std::isfinite(j.get<double>());
    if (j.is_array() || j.is_object())
        for (const json& x : j)
            if (!Finito(x))
                return false;
    return true;
}

// The modes of what the reader took from the text, or -1 when it refused it.
long long Modos(const std::string& texto, bool mazo)
{
    std::vector<elemento> lista;
    std::string error;
    if (mazo) {
        MazoNec m;
        if (!LeerNecTexto(texto, &m, &error))
            return -1;
        lista = m.elementos;
    } else {
        ArchivoAntena a;
        if (!LeerAntenaTexto(texto, "mutación", &a, &error))
            return -1;
        lista = a.elementos;
    }
    long long modos = 0;
    for (const elemento& e : lista)
        modos += ModosElemento(e);
    return modos;
}

class Mutaciones : public ::testing::Test {
protected:
    void SetUp() override { EstadoInicial(an); }
    void TearDown() override { EstadoInicial(an); }

    Analisis an;

    // Reads, and where small enough analyses, every mutation of the samples
    // (name and text).
    void Prueba(const std::vector<std::pair<std::string, std::string>>& muestras, const char* extension,
                std::uint32_t semilla)
    {
        const bool mazo = std::string(extension) == ".nec";
        // The builders' messages of the readers' own runs, kept out of the
        // test's output.
        RegistroMensajes mensajes;
        const ServiciosInstalados servicios({.mensajes = &mensajes});
        Vigilante vigilante;
        Mutador mutador(semilla);
        const std::string ruta = (std::filesystem::temp_directory_path() /
                                  ("vastreno_mutacion_" + std::to_string(::getpid()) + extension))
                                     .string();
        int analizadas = 0;
        for (const auto& [nombre, original] : muestras) {
            ASSERT_FALSE(original.empty()) << nombre;
            for (int i = 0; i < MUTACIONES; ++i) {
                const std::string texto = mutador.Muta(original);
                const std::string caso = nombre + ", mutación " + std::to_string(i);
                vigilante.Empieza(caso + ":\n" + texto.substr(0, 2000));
                const long long modos = Modos(texto, mazo);
                if (modos < 0 || modos > MODOS_ANALIZADOS)
                    continue;
                std::ofstream(ruta, std::ios::binary) << texto;
                const ResultadoLote r = LoteEnProceso({ruta, "--precision", "4"});
                ++analizadas;
                ASSERT_TRUE(r.estado == 0 || r.estado == 1 || r.estado == 2) << caso << ": " << r.estado;
                if (r.estado != 0) {
                    EXPECT_TRUE(r.salida.empty()) << caso;
                    EXPECT_FALSE(r.errores.empty()) << caso << ": a refusal says why";
                    continue;
                }
                json doc;
                try {
                    doc = json::parse(r.salida);
                } catch (const std::exception& e) {
                    ADD_FAILURE() << caso << ": " << e.what() << "\n" << texto;
                    continue;
                }
                EXPECT_TRUE(Finito(doc)) << caso << "\n" << texto;
            }
        }
        std::filesystem::remove(ruta);
        // The mutations reach the analysis, not only the readers' refusals.
        EXPECT_GT(analizadas, 20);
        std::printf("%d de %zu mutaciones analizadas\n", analizadas, muestras.size() * MUTACIONES);
    }
};

// A sample as the program has it.
std::pair<std::string, std::string> Muestra(const std::string& nombre)
{
    return {nombre, Leer(std::filesystem::path(VASTRENO_MUESTRAS) / nombre)};
}

TEST_F(Mutaciones, ArchivosDeAntena)
{
    // The Yagi with six directors also as the program saves it: every key of
    // the files (the list, the builders' values, the settings and the sweep).
    const auto yagi6 = Muestra("antenas/yagi6.json");
    ArchivoAntena a;
    std::string error;
    ASSERT_TRUE(LeerAntenaTexto(yagi6.second, yagi6.first, &a, &error)) << error;
    a.con_ajustes = a.ajustes.con_barrido = true;
    Prueba({Muestra("antenas/yagi.json"), yagi6, {"antenas/yagi6.json guardada", TextoAntena(a)},
            Muestra("antenas/rejilla_10x10.json")},
           ".json", 20230101);
}

TEST_F(Mutaciones, MazosNec)
{
    Prueba({Muestra("nec/yagi_barrido.nec"), Muestra("nec/yagi6_barrido.nec"), Muestra("nec/rejilla_10x10.nec")},
           ".nec", 20230102);
}

} // namespace
