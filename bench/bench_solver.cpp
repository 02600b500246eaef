// Benchmarks of the solver: the matrix fill, the elimination, a whole
// analysis, a 251-point cut, the beamwidth search and the diagram as the
// batch analyser computes it, the fast versions next to the plain loops.
//
// Arguments of the fast benchmarks: mode count class and threads (0: all
// the processors this process may use); of the models' benchmark also the
// model (0 classic, 1 precise).  Counters:
//   modos        the number of modes n;
//   hilos        the threads used;
//   ns_por_act   for the elimination, wall nanoseconds per complex
//                multiply-subtract (n^3 / 3 of them), i.e. per update;
//   error_inverso  the backward error of the currents (solver/refinada.h);
//   copia_s, factores_s, correcciones_s, correcciones, error_inverso
//                for the refined solve, the split of its time (the double
//                copy, its factors, the corrections with their residuals),
//                the corrections made and the backward error reached.
#include "bench/antenas.h"
#include "model/declara.h"
#include "pattern/estado.h"
#include "pattern/procesos.h"
#include "solver/adaptar.h"
#include "solver/modelo_calculo.h"
#include "solver/paralelo.h"
#include "solver/referencia.h"
#include "solver/refinada.h"
#include "solver/solucion.h"
#include "solver/vastreno.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <vector>

namespace {

enum Estructura {
    REJILLA_3x3 = 0, REJILLA_9x5, REJILLA_10x10, REJILLA_20x10, IRREGULAR_10x10, IRREGULAR_20x10, REJILLA_5x5,
    DIPOLO_HF, REJILLA_6x10, REJILLA_8x10, REJILLA_40x10, REJILLA_60x10, IRREGULAR_40x10, IRREGULAR_60x10, REJILLA_2x3
};

std::vector<elemento> Elementos(int cual)
{
    switch (cual) {
    case REJILLA_3x3: return antenas::Rejilla(3, 3);     // 99 modes
    case REJILLA_9x5: return antenas::Rejilla(9, 5);     // 495 modes
    case REJILLA_10x10: return antenas::Rejilla(10, 10); // 1100 modes
    case REJILLA_20x10: return antenas::Rejilla(20, 10); // 2200 modes
    case IRREGULAR_10x10: return antenas::Irregular(10, 10);
    case IRREGULAR_20x10: return antenas::Irregular(20, 10);
    case REJILLA_5x5: return antenas::Rejilla(5, 5); // 275 modes
    case REJILLA_6x10: return antenas::Rejilla(6, 10);   // 660 modes
    case REJILLA_8x10: return antenas::Rejilla(8, 10);   // 880 modes
    case REJILLA_40x10: return antenas::Rejilla(40, 10); // 4400 modes
    case REJILLA_60x10: return antenas::Rejilla(60, 10); // 6600 modes
    case IRREGULAR_40x10: return antenas::Irregular(40, 10);
    case IRREGULAR_60x10: return antenas::Irregular(60, 10);
    case REJILLA_2x3: return antenas::Rejilla(2, 3); // 66 modes
    default: return {antenas::Dipolo(0, 0, 0, 5, 0.001, 11, true)}; // at 30 MHz
    }
}

const char* Nombre(int cual)
{
    static const char* const nombres[] = {"rejilla_3x3",     "rejilla_9x5",     "rejilla_10x10", "rejilla_20x10",
                                          "irregular_10x10", "irregular_20x10", "rejilla_5x5",
                                          "dipolo_hf",       "rejilla_6x10",    "rejilla_8x10",  "rejilla_40x10",
                                          "rejilla_60x10",   "irregular_40x10", "irregular_60x10", "rejilla_2x3"};
    return nombres[cual];
}

// Installs the antenna once per benchmark and lays out its modes.
bool Preparar(Analisis& an, benchmark::State& estado, int cual, int hilos)
{
    ReiniciarSolver(an);
    ReiniciarModelo(an);
    InicializarVariables(an);
    if (!antenas::Instalar(an, Elementos(cual), cual == DIPOLO_HF ? 30 : 300)) {
        estado.SkipWithError("the arrays cannot be prepared");
        return false;
    }
    rellenar_v(an);
    FijarHilos(hilos);
    estado.SetLabel(Nombre(cual));
    estado.counters["modos"] = an.maximo_dipolos;
    estado.counters["hilos"] = HilosCalculo();
    return true;
}

// Preparar with the benchmark's own arguments: structure and threads.
bool PrepararConArgumentos(Analisis& an, benchmark::State& estado)
{
    return Preparar(an, estado, static_cast<int>(estado.range(0)), static_cast<int>(estado.range(1)));
}

// The arrays freed outside the timing, so that the step timed next
// prepares them anew, as for a new antenna.
void LiberarFueraDelTiempo(Analisis& an, benchmark::State& estado)
{
    estado.PauseTiming();
    ReiniciarSolver(an);
    estado.ResumeTiming();
}

// The thread count back to its default (each benchmark's analysis goes with
// it).
void Fin() { FijarHilos(0); }

double Actualizaciones(const Calculo& an)
{
    const double n = an.maximo_dipolos;
    return n * n * n / 3;
}

void BM_calcular_z(benchmark::State& estado)
{
    Analisis an;
    if (!PrepararConArgumentos(an, estado))
        return;
    for (auto _ : estado) {
        calcular_z(an);
        benchmark::DoNotOptimize(an.matriz_z);
    }
    Fin();
}

// Preparing the arrays of a new antenna: the allocation of a fresh block,
// whose pages the kernel brings in and clears on their first write.
void BM_InicializarMatrices(benchmark::State& estado)
{
    Analisis an;
    if (!PrepararConArgumentos(an, estado))
        return;
    for (auto _ : estado) {
        LiberarFueraDelTiempo(an, estado);
        benchmark::DoNotOptimize(InicializarMatrices(an));
    }
    Fin();
}

void BM_calcular_z_simple(benchmark::State& estado)
{
    Analisis an;
    if (!Preparar(an, estado, static_cast<int>(estado.range(0)), 1))
        return;
    for (auto _ : estado) {
        calcular_z_simple(an);
        benchmark::DoNotOptimize(an.matriz_z);
    }
    Fin();
}

// The elimination destroys its matrix: every iteration starts from a copy,
// restored outside the timing.
template <int (*Eliminar)(Calculo&)>
void Eliminacion(benchmark::State& estado, int hilos)
{
    Analisis an;
    if (!Preparar(an, estado, static_cast<int>(estado.range(0)), hilos))
        return;
    calcular_z(an);
    const long n = an.maximo_dipolos;
    const std::vector<complejo> z(an.matriz_z, an.matriz_z + n * (n + 1));
    double segundos = 0;
    long veces = 0;
    for (auto _ : estado) {
        estado.PauseTiming();
        std::memcpy(static_cast<void*>(an.matriz_z), z.data(), sizeof(complejo) * z.size());
        estado.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(Eliminar(an));
        segundos += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        ++veces;
    }
    if (veces > 0) {
        estado.counters["ns_por_act"] = segundos * 1e9 / (Actualizaciones(an) * static_cast<double>(veces));
        // The backward error of its currents, on the matrix put back.
        std::memcpy(static_cast<void*>(an.matriz_z), z.data(), sizeof(complejo) * z.size());
        estado.counters["error_inverso"] = static_cast<double>(ErrorInverso(an));
    }
    Fin();
}

void BM_calcular_i(benchmark::State& estado) { Eliminacion<calcular_i>(estado, static_cast<int>(estado.range(1))); }

// The refined solve on the filled matrix (which it leaves as it was), with
// the split of its time.
void BM_calcular_i_refinada(benchmark::State& estado)
{
    Analisis an;
    if (!PrepararConArgumentos(an, estado))
        return;
    calcular_z(an);
    InformeRefinada suma;
    long veces = 0;
    for (auto _ : estado) {
        if (calcular_i_refinada(an) != Refinado::hecho) {
            estado.SkipWithError("the refinement did not converge");
            break;
        }
        const InformeRefinada r = UltimaRefinada();
        suma.segundos_copia += r.segundos_copia;
        suma.segundos_factores += r.segundos_factores;
        suma.segundos_correcciones += r.segundos_correcciones;
        suma.correcciones = r.correcciones;
        suma.error = r.error;
        ++veces;
    }
    if (veces > 0) {
        estado.counters["copia_s"] = suma.segundos_copia / static_cast<double>(veces);
        estado.counters["factores_s"] = suma.segundos_factores / static_cast<double>(veces);
        estado.counters["correcciones_s"] = suma.segundos_correcciones / static_cast<double>(veces);
        estado.counters["correcciones"] = suma.correcciones;
        estado.counters["error_inverso"] = static_cast<double>(suma.error);
    }
    Fin();
}
void BM_calcular_i_simple(benchmark::State& estado) { Eliminacion<calcular_i_simple>(estado, 1); }

void BM_CalcularResultados(benchmark::State& estado)
{
    Analisis an;
    if (!PrepararConArgumentos(an, estado))
        return;
    for (auto _ : estado)
        benchmark::DoNotOptimize(CalcularResultados(an));
    Fin();
}

// The theta of direction q of the 251 of a cut.
long double ThetaCorte(int q) { return -PI + q * 2 * PI / 250; }

// The cost of one pattern cut: the gain at 251 directions of the cut at
// phi = 90 degrees.
long double Corte(const Calculo& an)
{
    long double s = 0;
    for (int q = 0; q <= 250; ++q)
        s += ganancia(an, ThetaCorte(q), PI / 2);
    return s;
}

// The antenna of the benchmark's argument, analysed on `hilos` threads (0:
// all).
bool PrepararYResolver(Analisis& an, benchmark::State& estado, int hilos = 0)
{
    if (!Preparar(an, estado, static_cast<int>(estado.range(0)), hilos))
        return false;
    if (!CalcularResultados(an)) {
        estado.SkipWithError("analysis failed");
        return false;
    }
    return true;
}

void BM_corte_251(benchmark::State& estado)
{
    Analisis an;
    if (!PrepararYResolver(an, estado))
        return;
    for (auto _ : estado)
        benchmark::DoNotOptimize(Corte(an));
    Fin();
}

// The beamwidth search at -3 dB in the same cut, from its maximum (the best
// of the 251 directions, refined by the climb).
void BM_ancho_haz(benchmark::State& estado)
{
    Analisis an;
    if (!PrepararYResolver(an, estado))
        return;
    long double mejor = -1;
    for (int q = 0; q <= 250; ++q) {
        const long double g = ganancia(an, ThetaCorte(q), PI / 2);
        if (g >= mejor) {
            mejor = g;
            an.XMAXIMO = ThetaCorte(q);
        }
    }
    an.XMAXIMO = Maximo(an, an.XMAXIMO);
    for (auto _ : estado) {
        AnchoHaz(an, -3, HAZ_DESDE_MAXIMO, HAZ_DESDE_MAXIMO, PI / 2, EXACTITUD_HAZ, 0);
        benchmark::DoNotOptimize(an.ANCHOHAZ);
    }
    Fin();
}

// The diagram of the batch analyser on the solved antenna: its cut at phi =
// 90 degrees (251 directions and the two beyond), the climb of the maximum
// and the beamwidth search at -3 dB, nothing drawn.
void DiagramaDelLote(Analisis& an)
{
    an.CALCULAR = 0;
    an.MODIFICADO = 1;
    an.COMPARAR = 0;
    an.EJESAUTOMATICO = 0;
    Diagrama(an);
}

void BM_diagrama(benchmark::State& estado)
{
    Analisis an;
    if (!PrepararYResolver(an, estado, static_cast<int>(estado.range(1))))
        return;
    for (auto _ : estado) {
        DiagramaDelLote(an);
        benchmark::DoNotOptimize(an.DIRECTIVIDAD);
    }
    Fin();
}

void UnCorte(Analisis& an) { benchmark::DoNotOptimize(Corte(an)); }

// A whole analysis as the batch analyser runs it in `modelo`: the arrays
// prepared for the antenna, fill, elimination, power, then `Despues`: one
// cut, or the diagram.
template <void (*Despues)(Analisis&)>
void AnalisisEntero(Analisis& an, benchmark::State& estado, ModeloCalculo modelo = ModeloCalculo::clasico)
{
    for (auto _ : estado) {
        LiberarFueraDelTiempo(an, estado); // the solver's start state: the classic model
        an.MODELO = modelo;
        if (!CalcularResultados(an)) {
            estado.SkipWithError("analysis failed");
            break;
        }
        Despues(an);
        benchmark::DoNotOptimize(an.DIRECTIVIDAD);
    }
    Fin();
}

void BM_analisis_completo(benchmark::State& estado)
{
    Analisis an;
    if (PrepararConArgumentos(an, estado))
        AnalisisEntero<UnCorte>(an, estado);
}

void BM_analisis_con_diagrama(benchmark::State& estado)
{
    Analisis an;
    if (PrepararConArgumentos(an, estado))
        AnalisisEntero<DiagramaDelLote>(an, estado);
}

// A whole analysis with one cut in the model of the third argument.
void BM_analisis_modelo(benchmark::State& estado)
{
    Analisis an;
    if (!PrepararConArgumentos(an, estado))
        return;
    const ModeloCalculo modelo = estado.range(2) == 1 ? ModeloCalculo::preciso : ModeloCalculo::clasico;
    estado.SetLabel(std::string(Nombre(static_cast<int>(estado.range(0)))) + " " + ClaveModelo(modelo));
    AnalisisEntero<UnCorte>(an, estado, modelo);
}

constexpr int TODOS = 0;

// The fill over a ground beside the fill in free space (argument 3: 0 free
// space, 1 perfect ground under vertical dipoles, 2 perfect ground beside
// horizontal ones, 3 real ground beside horizontal ones; the antenna lifted
// 1 m off the plane), in each model (argument 2).  One image a pair: some
// twice the free space's work at most.
const char* const SUELOS[] = {"libre", "perfecto verticales", "perfecto horizontales", "real horizontales"};

void BM_calcular_z_suelo(benchmark::State& estado)
{
    Analisis an;
    const int cual = static_cast<int>(estado.range(0)), suelo = static_cast<int>(estado.range(3));
    const ModeloCalculo modelo = estado.range(2) == 1 ? ModeloCalculo::preciso : ModeloCalculo::clasico;
    ReiniciarSolver(an);
    ReiniciarModelo(an);
    InicializarVariables(an);
    std::vector<elemento> elementos = Elementos(cual);
    for (elemento& e : elementos)
        (suelo == 1 ? e.posicion.z : e.posicion.x) += 1;
    if (!antenas::Instalar(an, elementos)) {
        estado.SkipWithError("the arrays cannot be prepared");
        return;
    }
    an.MODELO = modelo;
    an.suelo.tipo = suelo == 0 ? TipoSuelo::libre : suelo == 3 ? TipoSuelo::real : TipoSuelo::perfecto;
    an.suelo.dipolos = suelo == 1 ? DipolosSobreSuelo::verticales : DipolosSobreSuelo::horizontales;
    rellenar_v(an);
    FijarHilos(static_cast<int>(estado.range(1)));
    estado.SetLabel(std::string(Nombre(cual)) + " " + ClaveModelo(modelo) + " " + SUELOS[suelo]);
    estado.counters["modos"] = an.maximo_dipolos;
    estado.counters["hilos"] = HilosCalculo();
    for (auto _ : estado) {
        calcular_z(an);
        benchmark::DoNotOptimize(an.matriz_z);
    }
    Fin();
}

} // namespace

// About 100, 500 and 1100 modes.
BENCHMARK(BM_calcular_z)->ArgsProduct({{REJILLA_3x3, REJILLA_9x5, REJILLA_10x10}, {1, TODOS}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_calcular_z_simple)->Arg(REJILLA_3x3)->Arg(REJILLA_9x5)->Arg(REJILLA_10x10)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_calcular_i)->ArgsProduct({{REJILLA_3x3, REJILLA_9x5, REJILLA_10x10}, {1, TODOS}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_calcular_i_simple)->Arg(REJILLA_3x3)->Arg(REJILLA_9x5)->Arg(REJILLA_10x10)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_CalcularResultados)->ArgsProduct({{REJILLA_3x3, REJILLA_9x5, REJILLA_10x10}, {1, TODOS}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_corte_251)->Arg(REJILLA_3x3)->Arg(REJILLA_9x5)->Arg(REJILLA_10x10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ancho_haz)->Arg(REJILLA_3x3)->Arg(REJILLA_9x5)->Arg(REJILLA_10x10)->Unit(benchmark::kMillisecond);

// Whole analyses of the large structures, one thread and all; the fill and
// the elimination of the same ones, for the speed-ups.
BENCHMARK(BM_analisis_completo)
    ->ArgsProduct({{REJILLA_10x10, REJILLA_20x10, IRREGULAR_10x10, IRREGULAR_20x10}, {1, TODOS}})
    ->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_calcular_z)
    ->ArgsProduct({{REJILLA_20x10, IRREGULAR_10x10, IRREGULAR_20x10}, {1, TODOS}})
    ->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_calcular_i)
    ->ArgsProduct({{REJILLA_20x10, IRREGULAR_10x10, IRREGULAR_20x10}, {1, TODOS}})
    ->Unit(benchmark::kMillisecond)->Iterations(1);
// A whole analysis in each model (0 classic, 1 precise): the 10 x 10 grid
// of 11-mode dipoles of radius 1 mm and the HF dipole (5 m, radius 1 mm,
// 11 modes, 30 MHz).
BENCHMARK(BM_analisis_modelo)
    ->ArgsProduct({{REJILLA_10x10, DIPOLO_HF}, {1, TODOS}, {0, 1}})
    ->Unit(benchmark::kMillisecond);
// The diagram on one, two and all threads, and the whole analyses of both
// irregular arrays with their diagrams.
BENCHMARK(BM_diagrama)
    ->ArgsProduct({{REJILLA_5x5, REJILLA_9x5, REJILLA_10x10, REJILLA_20x10}, {1, 2, TODOS}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_analisis_con_diagrama)
    ->ArgsProduct({{IRREGULAR_10x10, IRREGULAR_20x10}, {1, 2, TODOS}})
    ->Unit(benchmark::kMillisecond)->Iterations(1);
// The refined solve beside the elimination: at 66 to 880 modes, where the
// automatic choice changes from one to the other (UMBRAL_REFINADA), on two
// threads and all; and at 1100 to 6600 modes, grids and irregular arrays,
// with the fill of the largest beside it.  (The whole analyses above take
// the automatic choice: the refinement from 1100 modes.)
BENCHMARK(BM_calcular_i)
    ->ArgsProduct({{REJILLA_2x3, REJILLA_3x3, REJILLA_5x5, REJILLA_9x5, REJILLA_6x10, REJILLA_8x10}, {2, TODOS}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_calcular_i_refinada)
    ->ArgsProduct({{REJILLA_2x3, REJILLA_3x3, REJILLA_5x5, REJILLA_9x5, REJILLA_6x10, REJILLA_8x10}, {2, TODOS}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_calcular_i_refinada)
    ->ArgsProduct({{REJILLA_10x10, REJILLA_20x10, IRREGULAR_20x10, REJILLA_40x10, IRREGULAR_40x10, REJILLA_60x10,
                    IRREGULAR_60x10},
                   {2, TODOS}})
    ->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_calcular_z)
    ->ArgsProduct({{REJILLA_40x10, IRREGULAR_40x10, REJILLA_60x10, IRREGULAR_60x10}, {2, TODOS}})
    ->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_diagrama)->ArgsProduct({{REJILLA_40x10}, {2, TODOS}})->Unit(benchmark::kMillisecond)->Iterations(3);
// The elimination at 4400 modes, for the split of the time before the
// refinement (some 40 s on 2 cores).
BENCHMARK(BM_calcular_i)->ArgsProduct({{REJILLA_40x10}, {2, TODOS}})->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_InicializarMatrices)->ArgsProduct({{REJILLA_20x10}, {1, TODOS}})->Unit(benchmark::kMillisecond)->Iterations(3);
// The fill over the grounds beside free space, on the 10 x 10 grid and the
// irregular 10 x 10 array (bench/antenas/*.json), in both models, on one
// thread and all.
BENCHMARK(BM_calcular_z_suelo)
    ->ArgsProduct({{REJILLA_10x10, IRREGULAR_10x10}, {1, TODOS}, {0, 1}, {0, 1, 2, 3}})
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
