// The optimiser's evaluations: the builder's Yagi (reflector, fed dipole,
// one director) and its Yagi with six directors, each evaluation the whole
// analysis with its cut at the 11 points of a band (295 - 305 MHz) for the
// goals of gain, F/B and SWR, the points on the core's team (as many
// threads as the processors the process may use: run it under
// `taskset -c 0,1` for two).  Counter: evaluaciones, evaluations per second;
// the time is that of one evaluation.
#include "definition/constructores.h"
#include "model/declara.h"
#include "optimizacion/optimizador.h"
#include "pattern/estado.h"
#include "solver/adaptar.h"
#include "solver/paralelo.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

void Evaluar(benchmark::State& estado, int directores)
{
    Analisis an;
    ValoresYagi v;
    v.nd = directores;
    an.ANTENA = Yagi;
    an.valores_yagi = v;
    if (!InicializarVariables(an) || !ConstruirYagi(an, v)) {
        estado.SkipWithError("la Yagi no se construye");
        return;
    }
    ProblemaOptimizacion p;
    VariableOptimizacion lr;
    lr.nombre = "lr";
    lr.parametro.tipo = Parametro::Tipo::Yagi;
    lr.parametro.clave = "lr";
    lr.minimo = 0.45L;
    lr.maximo = 0.65L;
    p.variables.push_back(lr);
    for (const MagnitudObjetivo m : {MagnitudObjetivo::GananciaMaxima, MagnitudObjetivo::FB, MagnitudObjetivo::Swr}) {
        ObjetivoOptimizacion o;
        o.magnitud = m;
        o.f1_mhz = 295;
        o.f2_mhz = 305;
        o.puntos = 11;
        p.objetivos.push_back(o);
    }
    const std::vector<long double> x = {0.6L};
    const int hilos = HilosCalculo();
    for (auto _ : estado) {
        const Evaluacion e = EvaluarValores(an, p, x, hilos);
        if (!e.factible) {
            estado.SkipWithError(e.error.c_str());
            return;
        }
        benchmark::DoNotOptimize(e.objetivo);
    }
    estado.counters["evaluaciones"] = benchmark::Counter(1, benchmark::Counter::kIsIterationInvariantRate);
    estado.counters["hilos"] = hilos;
}

void BM_EvaluacionYagi(benchmark::State& estado) { Evaluar(estado, 1); }
void BM_EvaluacionYagi6(benchmark::State& estado) { Evaluar(estado, 6); }

} // namespace

BENCHMARK(BM_EvaluacionYagi)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_EvaluacionYagi6)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
