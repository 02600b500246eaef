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
    ElementosYagi(ValoresYagi{}, &lista);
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

// The threads are started and joined within each iteration: their start is
// part of running eight analyses at once.
void BM_ocho_hilos(benchmark::State& estado)
{
    const std::vector<elemento> yagi = Yagi();
    const Resultado referencia = UnAnalisis(yagi);
    if (!referencia.hecho) {
        estado.SkipWithError("the analysis failed");
        return;
    }
    std::vector<Resultado> resultados(ANALISIS);
    for (auto _ : estado) {
        std::vector<std::thread> hilos;
        hilos.reserve(ANALISIS);
        for (int q = 0; q < ANALISIS; ++q)
            hilos.emplace_back([&, q] { resultados[static_cast<std::size_t>(q)] = UnAnalisis(yagi); });
        for (std::thread& h : hilos)
            h.join();
        for (const Resultado& r : resultados)
            if (!MismosBits(r, referencia)) {
                estado.SkipWithError("a thread's analysis differs from the one alone");
                return;
            }
    }
    estado.counters["analisis"] = ANALISIS;
}

// The same eight on the threads of the core's team (solver/paralelo.h),
// which stay alive from one iteration to the next, as a caller that runs
// many analyses (an optimiser) keeps its threads: what is measured is the
// analyses, not the start of eight threads.  Each analysis is small enough
// to run on one thread (HilosPara), so none asks the team for more.
void BM_ocho_equipo(benchmark::State& estado)
{
    const std::vector<elemento> yagi = Yagi();
    const Resultado referencia = UnAnalisis(yagi);
    if (!referencia.hecho) {
        estado.SkipWithError("the analysis failed");
        return;
    }
    std::vector<Resultado> resultados(ANALISIS);
    for (auto _ : estado) {
        EnParalelo(ANALISIS, [&](int q) { resultados[static_cast<std::size_t>(q)] = UnAnalisis(yagi); });
        for (const Resultado& r : resultados)
            if (!MismosBits(r, referencia)) {
                estado.SkipWithError("a thread's analysis differs from the one alone");
                return;
            }
    }
    estado.counters["analisis"] = ANALISIS;
}

} // namespace

BENCHMARK(BM_ocho_seguidos)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_ocho_hilos)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_ocho_equipo)->Unit(benchmark::kMicrosecond)->UseRealTime();

BENCHMARK_MAIN();
