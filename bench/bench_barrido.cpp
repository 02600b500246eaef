// The frequency sweep: 201 points of the default Yagi and of a Yagi with six
// directors from 250 to 350 MHz, and 21 points of the 10 x 10 grid of
// 11-mode dipoles, each point the whole analysis of "Diagrama" (solution,
// cut, maximum, beamwidth), on all threads.
#include "bench/antenas.h"
#include "definition/constructores.h"
#include "pattern/barrido.h"
#include "pattern/estado.h"

#include <benchmark/benchmark.h>

namespace {

void Preparar(Analisis& an, const std::vector<elemento>& lista)
{
    ReiniciarSolver(an);
    ReiniciarModelo(an);
    ReiniciarPatron(an);
    InicializarVariables(an);
    antenas::Instalar(an, lista);
}

void Barrer(benchmark::State& estado, const std::vector<elemento>& lista, long puntos)
{
    Analisis an;
    Preparar(an, lista);
    AjustesBarrido a;
    a.f1_mhz = 250;
    a.f2_mhz = 350;
    a.puntos = puntos;
    for (auto _ : estado) {
        const ResultadoBarrido r = Barrido(an, a);
        benchmark::DoNotOptimize(r.puntos.data());
        if (r.puntos.size() != static_cast<std::size_t>(puntos))
            estado.SkipWithError("puntos que faltan");
    }
    estado.counters["puntos"] = static_cast<double>(puntos);
}

std::vector<elemento> Yagi(int directores)
{
    ValoresYagi v;
    v.nd = directores;
    std::vector<elemento> lista;
    ElementosYagi(v, Suelo{}, &lista);
    return lista;
}

void BM_BarridoYagi(benchmark::State& estado) { Barrer(estado, Yagi(1), 201); }
void BM_BarridoYagi6(benchmark::State& estado) { Barrer(estado, Yagi(6), 201); }
void BM_BarridoRejilla10x10(benchmark::State& estado) { Barrer(estado, antenas::Rejilla(10, 10), 21); }

BENCHMARK(BM_BarridoYagi)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BarridoYagi6)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BarridoRejilla10x10)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace

BENCHMARK_MAIN();
