// The maximum over the whole sphere beside one default cut (the diagram as
// the batch analyser computes it: the cut, its maximum and beamwidth), for
// the steered 4 x 4 array of the tests (48 modes, its gains each on one
// thread) and the 10 x 10 grid of 11-mode dipoles (1100 modes, each gain
// spread over the threads).  Arguments: the antenna (0 the array, 1 the
// grid) and the threads (0: all the processors this process may use; run
// under taskset -c 0,1 for two).
#include "bench/antenas.h"
#include "definition/constructores.h"
#include "model/declara.h"
#include "pattern/esfera.h"
#include "pattern/estado.h"
#include "pattern/procesos.h"
#include "platform/progreso.h"
#include "solver/paralelo.h"

#include <benchmark/benchmark.h>

namespace {

// The antenna, solved, with the thread count set.
bool Resuelta(Analisis& an, benchmark::State& estado)
{
    InicializarVariables(an);
    FijarHilos(static_cast<int>(estado.range(1)));
    bool hecha = false;
    if (estado.range(0) == 0) {
        ValoresArray v;
        v.nx = 4;
        v.nz = 4;
        v.sx = 0.5;
        v.sz = 0.75;
        v.fx = 90;
        v.fz = 60;
        hecha = ConstruirArray(an, v) == 1 && ResolverAntena(an);
        estado.SetLabel("array_4x4");
    } else {
        hecha = antenas::Instalar(an, antenas::Rejilla(10, 10)) && ResolverAntena(an);
        estado.SetLabel("rejilla_10x10");
    }
    QuitaBarra();
    an.CALCULAR = 0;
    if (!hecha)
        estado.SkipWithError("analysis failed");
    estado.counters["modos"] = an.maximo_dipolos;
    estado.counters["hilos"] = HilosCalculo();
    return hecha;
}

void BM_corte_diagrama(benchmark::State& estado)
{
    Analisis an;
    if (Resuelta(an, estado))
        for (auto _ : estado) {
            an.MODIFICADO = 1;
            Diagrama(an);
            benchmark::DoNotOptimize(an.DIRECTIVIDAD);
        }
    FijarHilos(0);
}

void BM_maximo_esfera(benchmark::State& estado)
{
    Analisis an;
    if (Resuelta(an, estado))
        for (auto _ : estado) {
            MaximoEsfera m;
            BuscarMaximoEsfera(an, &m);
            benchmark::DoNotOptimize(m.ganancia);
        }
    FijarHilos(0);
}

} // namespace

BENCHMARK(BM_corte_diagrama)->ArgsProduct({{0, 1}, {1, 0}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_maximo_esfera)->ArgsProduct({{0, 1}, {1, 0}})->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
