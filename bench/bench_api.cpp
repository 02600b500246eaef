// What the library adds to an analysis: the default dipole (the program's
// half-wave dipole at 300 MHz, three modes) analysed and its results read,
// by the core's own calls on an analysis object and through the library's
// Antena, both from a fresh object and again on one object at another
// frequency.  The difference of the two is the library's cost per
// analysis: its object, the messages caught for the call, the checks of
// the settings and the results copied out.  Both go through the one shared
// core.
#include "definition/archivo.h"
#include "model/declara.h"
#include "pattern/estado.h"
#include "pattern/sin_ventanas.h"
#include "platform/progreso.h"
#include "solver/adaptar.h"
#include "solver/alimentacion.h"

#include <vastreno/vastreno.h>

#include <benchmark/benchmark.h>

#include <thread>
#include <vector>

namespace {

// The results the library's calls below read: the fed element's impedance
// and the gain at the maximum of the cut.
void Leer(Analisis& an)
{
    complejo z{};
    ImpedanciaEntrada(an, an.primer_elemento, &z);
    benchmark::DoNotOptimize(z);
    benchmark::DoNotOptimize(an.DIRECTIVIDAD);
}

void AnalizarNucleo(Analisis& an)
{
    if (!AnalizarSinVentanas(an) || !CorteSinVentanas(an))
        std::abort();
    QuitaBarra();
}

void NucleoNuevo(benchmark::State& estado)
{
    for (auto _ : estado) {
        Analisis an;
        if (!InicializarVariables(an))
            std::abort();
        FijarFrecuencia(an, 0.3L);
        AnalizarNucleo(an);
        Leer(an);
    }
}
BENCHMARK(NucleoNuevo)->Unit(benchmark::kMicrosecond);

void ApiNueva(benchmark::State& estado)
{
    for (auto _ : estado) {
        vastreno::Antena a;
        a.Analizar();
        benchmark::DoNotOptimize(a.Puertos());
        benchmark::DoNotOptimize(a.ResultadoDelCorte().ganancia_max_dbi);
    }
}
BENCHMARK(ApiNueva)->Unit(benchmark::kMicrosecond);

// Again on one object, the frequency changing each time so that everything
// is computed.
void NucleoOtraFrecuencia(benchmark::State& estado)
{
    Analisis an;
    if (!InicializarVariables(an))
        std::abort();
    bool par = false;
    for (auto _ : estado) {
        par = !par;
        FijarFrecuencia(an, par ? 0.3L : 0.31L);
        an.MODIFICADO = an.CALCULAR = an.CORRIENTE = 1;
        static_cast<ResultadosCorte&>(an) = ResultadosCorte{};
        AnalizarNucleo(an);
        Leer(an);
    }
}
BENCHMARK(NucleoOtraFrecuencia)->Unit(benchmark::kMicrosecond);

void ApiOtraFrecuencia(benchmark::State& estado)
{
    vastreno::Antena a;
    bool par = false;
    for (auto _ : estado) {
        par = !par;
        a.FijarFrecuencia(par ? 300 : 310);
        a.Analizar();
        benchmark::DoNotOptimize(a.Puertos());
        benchmark::DoNotOptimize(a.ResultadoDelCorte().ganancia_max_dbi);
    }
}
BENCHMARK(ApiOtraFrecuencia)->Unit(benchmark::kMicrosecond);

// Four different antennas of one size (Yagis of three directors 0.40 to
// 0.43 m long), each analysed eight times, one analysis after another
// and on four threads of the process at once (one antenna each, so that a
// thread's start is a small part of its work), each analysis its own
// Antena: what the library lets threads do side by side.
vastreno::Antena YagiDe(int d)
{
    vastreno::Yagi y = vastreno::Yagi::Inicial();
    y.nd = 3;
    y.ld = 0.39L + 0.01L * d;
    return vastreno::Antena::DesdeYagi(y);
}

constexpr int VECES = 8;

// The analyses of one antenna.
void Analizar(int d)
{
    for (int v = 0; v < VECES; ++v) {
        vastreno::Antena a = YagiDe(d);
        a.Analizar();
        benchmark::DoNotOptimize(a.ResultadoDelCorte().ganancia_max_dbi);
    }
}


// range(0): the threads of each analysis (FijarHilosCalculo; 0 every
// processor).
void ApiCuatroSeguidas(benchmark::State& estado)
{
    vastreno::FijarHilosCalculo(static_cast<int>(estado.range(0)));
    for (auto _ : estado)
        for (int d = 1; d <= 4; ++d)
            Analizar(d);
    vastreno::FijarHilosCalculo(0);
}
BENCHMARK(ApiCuatroSeguidas)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

void ApiCuatroHilos(benchmark::State& estado)
{
    vastreno::FijarHilosCalculo(static_cast<int>(estado.range(0)));
    for (auto _ : estado) {
        std::vector<std::thread> hilos;
        for (int d = 1; d <= 4; ++d)
            hilos.emplace_back([d] { Analizar(d); });
        for (std::thread& h : hilos)
            h.join();
    }
    vastreno::FijarHilosCalculo(0);
}
BENCHMARK(ApiCuatroHilos)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
