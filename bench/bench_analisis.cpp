// Eight whole analyses of the Yagi the builder makes from its start values
// (ValoresYagi{}: reflector, fed dipole and one director, three modes
// each), each with its own analysis object: start-up, the list replaced by
// the Yagi's, the analysis and the diagram as the batch analyser computes
// it (nothing drawn).  One after another on one thread, and on eight
// threads of the process at once; the second also checks that every thread
// got the bits of the first; and on the eight threads of the core's team.  Counter: analisis, the analyses of an
// iteration.
#include "definition/constructores.h"
#include "pattern/estado.h"
#include "pattern/procesos.h"
#include "solver/adaptar.h"
#include "solver/paralelo.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <thread>
#include <vector>

namespace {

constexpr int ANALISIS = 8;

// What an analysis leaves to compare: the gain at the maximum and the half
// beamwidth of its diagram, and whether it went through.
struct Resultado {
    bool hecho = false;
    long double directividad = 0, ancho = 0;
};

bool MismosBits(const Resultado& a, const Resultado& b)
{
    return a.hecho == b.hecho && std::memcmp(&a.directividad, &b.directividad, 10) == 0 &&
           std::memcmp(&a.ancho, &b.ancho, 10) == 0;
}

std::vector<elemento> Yagi()
{
    std::vector<elemento> lista;
    ElementosYagi(ValoresYagi{}, Suelo{}, &lista);
    return lista;
}

// One analysis from start to its diagram, in an object of its own.
Resultado UnAnalisis(const std::vector<elemento>& yagi)
{
    Analisis an;
    Resultado r;
    if (!InicializarVariables(an) || !ReemplazarLista(an, yagi) || !CalcularResultados(an))
        return r;
    an.CALCULAR = 0;
    an.MODIFICADO = 1;
    an.COMPARAR = 0;
    an.EJESAUTOMATICO = 0;
    Diagrama(an);
    r.hecho = true;
    r.directividad = an.DIRECTIVIDAD;
    r.ancho = an.ANCHOHAZ;
    return r;
}

void BM_ocho_seguidos(benchmark::State& estado)
{
    const std::vector<elemento> yagi = Yagi();
    for (auto _ : estado)
        for (int q = 0; q < ANALISIS; ++q)
            benchmark::DoNotOptimize(UnAnalisis(yagi));
    estado.counters["analisis"] = ANALISIS;
}

// Eight analyses at once, each iteration handing the eight to
// `en_paralelo(trabajo)`, which runs trabajo(q) for q = 0 .. 7 at the same
// time; every analysis must give the bits of the one alone.
template <class EnParaleloOcho>
void OchoALaVez(benchmark::State& estado, EnParaleloOcho en_paralelo)
{
    const std::vector<elemento> yagi = Yagi();
    const Resultado referencia = UnAnalisis(yagi);
    if (!referencia.hecho) {
        estado.SkipWithError("the analysis failed");
        return;
    }
    std::vector<Resultado> resultados(ANALISIS);
    for (auto _ : estado) {
        en_paralelo([&](int q) { resultados[static_cast<std::size_t>(q)] = UnAnalisis(yagi); });
        for (const Resultado& r : resultados)
            if (!MismosBits(r, referencia)) {
                estado.SkipWithError("a thread's analysis differs from the one alone");
                return;
            }
    }
    estado.counters["analisis"] = ANALISIS;
}

// The threads are started and joined within each iteration: their start is
// part of running eight analyses at once.
void BM_ocho_hilos(benchmark::State& estado)
{
    OchoALaVez(estado, [](const auto& trabajo) {
        std::vector<std::thread> hilos;
        hilos.reserve(ANALISIS);
        for (int q = 0; q < ANALISIS; ++q)
            hilos.emplace_back(trabajo, q);
        for (std::thread& h : hilos)
            h.join();
    });
}

// The same eight on the threads of the core's team (solver/paralelo.h),
// which stay alive from one iteration to the next, as a caller that runs
// many analyses (an optimiser) keeps its threads: what is measured is the
// analyses, not the start of eight threads.  The team hands each analysis
// to whichever of its threads asks first (a member slow to join leaves its
// share to the others).  Each analysis is small enough to run on one thread
// (HilosPara), so none asks the team for more.
void BM_ocho_equipo(benchmark::State& estado)
{
    OchoALaVez(estado, [](const auto& trabajo) {
        EnTrozos(ANALISIS, ANALISIS, 1, [&](long desde, long hasta) {
            for (long q = desde; q < hasta; ++q)
                trabajo(static_cast<int>(q));
        });
    });
}

} // namespace

BENCHMARK(BM_ocho_seguidos)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_ocho_hilos)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_ocho_equipo)->Unit(benchmark::kMicrosecond)->UseRealTime();

BENCHMARK_MAIN();
