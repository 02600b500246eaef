// The frequency sweep: 201 points of the default Yagi and of a Yagi with six
// directors from 250 to 350 MHz, and 21 points of the 10 x 10 grid of
// 11-mode dipoles, each point the whole analysis of "Diagrama" (solution,
// cut, maximum, beamwidth), on all threads; and the default Yagi 1 m over a
// real ground (13, 0.005 S/m) under horizontal dipoles, as
// bench/antenas/yagi_suelo.json (bench/comparar.sh yagi_suelo_barrido).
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

void Barrer(benchmark::State& estado, const std::vector<elemento>& lista, long puntos, const Suelo& suelo = Suelo{})
{
    Analisis an;
    Preparar(an, lista);
    an.suelo = suelo;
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

std::vector<elemento> Yagi(int directores, const Suelo& suelo = Suelo{}, long double altura = 0)
{
    ValoresYagi v;
    v.nd = directores;
    v.altura = altura;
    std::vector<elemento> lista;
    ElementosYagi(v, suelo, &lista);
    return lista;
}

const Suelo SUELO_REAL{TipoSuelo::real, DipolosSobreSuelo::horizontales, 13, 0.005};

void BM_BarridoYagi(benchmark::State& estado) { Barrer(estado, Yagi(1), 201); }
void BM_BarridoYagi6(benchmark::State& estado) { Barrer(estado, Yagi(6), 201); }
void BM_BarridoRejilla10x10(benchmark::State& estado) { Barrer(estado, antenas::Rejilla(10, 10), 21); }
void BM_BarridoYagiSueloReal(benchmark::State& estado) { Barrer(estado, Yagi(1, SUELO_REAL, 1), 201, SUELO_REAL); }

BENCHMARK(BM_BarridoYagi)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BarridoYagi6)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BarridoRejilla10x10)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_BarridoYagiSueloReal)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
