// The frequency sweep: 201 points of the default Yagi and of a Yagi with six
// directors from 250 to 350 MHz, and 21 points of the 10 x 10 grid of
// 11-mode dipoles, each point the analysis of "Diagrama" as a sweep's point
// (solution, cut, maximum, front-to-back ratios; no beamwidth), on all
// threads; and the default Yagi 1 m over a real ground (13, 0.005 S/m) under
// horizontal dipoles, as bench/antenas/yagi_suelo.json (bench/comparar.sh
// yagi_suelo_barrido).  Then the parts of one point of the two small
// sweeps, at 300 MHz: the solution (fill and solve), the cut's 252 gains,
// the climb of its maximum and the front-to-back ratios.
// And 201 points of a 12-element log-periodic array fed through its crossed
// lines (the cross-check's, 21 modes a dipole) from 120 to 200 MHz beside
// nec2c's FR sweep of the same deck (21 segments a dipole, TL cards), run
// here one after the other on the same machine.
#include "bench/antena_logperiodica.h"
#include "bench/antenas.h"
#include "bench/mazo_lineas.h"
#include "definition/constructores.h"
#include "pattern/barrido.h"
#include "pattern/estado.h"
#include "pattern/frontal.h"
#include "pattern/marco_suelo.h"
#include "pattern/procesos.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

void Preparar(Analisis& an, const std::vector<elemento>& lista)
{
    ReiniciarSolver(an);
    ReiniciarModelo(an);
    ReiniciarPatron(an);
    InicializarVariables(an);
    antenas::Instalar(an, lista);
}

void Barrer(benchmark::State& estado, const std::vector<elemento>& lista, long puntos, const Suelo& suelo = Suelo{},
            const std::vector<LineaTransmision>& lineas = {}, long double f1 = 250, long double f2 = 350)
{
    Analisis an;
    Preparar(an, lista);
    an.suelo = suelo;
    an.lineas = lineas;
    AjustesBarrido a;
    a.f1_mhz = f1;
    a.f2_mhz = f2;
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

const antenas::Logperiodica LOGPERIODICA = antenas::LogperiodicaPrueba(12, 0.9L, 0.06L, 1.5L, 0.003L, 21, 75);

void BM_BarridoLogperiodica(benchmark::State& estado)
{
    Barrer(estado, LOGPERIODICA.elementos, 201, Suelo{}, LOGPERIODICA.lineas, 120, 200);
}

// nec2c on the same 201 frequencies (its output to /dev/null).
void BM_Nec2cLogperiodica(benchmark::State& estado)
{
    const std::string ruta =
        (std::filesystem::temp_directory_path() / ("vastreno_bench_lpda_" + std::to_string(getpid()) + ".nec")).string();
    {
        std::ofstream f(ruta);
        f << antenas::MazoConLineas(LOGPERIODICA.elementos, LOGPERIODICA.lineas, 21, 12, 120, 0.4, 201);
    }
    const std::string orden = "nec2c -i '" + ruta + "' -o /dev/null > /dev/null 2>&1";
    for (auto _ : estado)
        if (std::system(orden.c_str()) != 0) {
            estado.SkipWithError("nec2c no pudo con el mazo (¿está instalado?)");
            break;
        }
    std::filesystem::remove(ruta);
    estado.counters["puntos"] = 201;
}

// One point's analysis of the antenna at 300 MHz, solved and its cut taken,
// in `an`.
bool PuntoHecho(Analisis& an, const std::vector<elemento>& lista, const Suelo& suelo)
{
    Preparar(an, lista);
    an.suelo = suelo;
    Diagrama(an, /*punto_de_barrido=*/true);
    return an.MODIFICADO == 0;
}

enum class Parte { solucion, corte, maximo, frontales };

void PartePunto(benchmark::State& estado, const std::vector<elemento>& lista, const Suelo& suelo, Parte parte)
{
    Analisis an;
    if (!PuntoHecho(an, lista, suelo)) {
        estado.SkipWithError("el punto no se pudo analizar");
        return;
    }
    // The cut's swept angles, as a phi cut samples them: a turn in 5 x
    // PRECISION steps from -pi - a step.
    const long n = 5L * an.PRECISION;
    std::vector<long double> theta, phi, g;
    for (long q = 0; q <= n + 1; ++q) {
        theta.push_back(-PI - 2 * PI / n + q * (2 * PI / n));
        phi.push_back(GradosARadianes(an.PHI));
    }
    g.resize(theta.size());
    const long double inicio = an.XMAXIMO - GradosARadianes(0.7L);
    for (auto _ : estado) {
        switch (parte) {
        case Parte::solucion: benchmark::DoNotOptimize(ResolverAntena(an)); break;
        case Parte::corte:
            GananciasMarco(an, static_cast<long>(theta.size()), theta.data(), phi.data(), g.data());
            benchmark::DoNotOptimize(g.data());
            break;
        case Parte::maximo: benchmark::DoNotOptimize(Maximo(an, inicio)); break;
        case Parte::frontales: benchmark::DoNotOptimize(CalcularFrontales(an)); break;
        }
    }
}

void BM_PuntoYagiSolucion(benchmark::State& e) { PartePunto(e, Yagi(1), {}, Parte::solucion); }
void BM_PuntoYagiCorte(benchmark::State& e) { PartePunto(e, Yagi(1), {}, Parte::corte); }
void BM_PuntoYagiMaximo(benchmark::State& e) { PartePunto(e, Yagi(1), {}, Parte::maximo); }
void BM_PuntoYagiFrontales(benchmark::State& e) { PartePunto(e, Yagi(1), {}, Parte::frontales); }
void BM_PuntoYagiSueloSolucion(benchmark::State& e)
{
    PartePunto(e, Yagi(1, SUELO_REAL, 1), SUELO_REAL, Parte::solucion);
}
void BM_PuntoYagiSueloCorte(benchmark::State& e) { PartePunto(e, Yagi(1, SUELO_REAL, 1), SUELO_REAL, Parte::corte); }
void BM_PuntoYagiSueloMaximo(benchmark::State& e)
{
    PartePunto(e, Yagi(1, SUELO_REAL, 1), SUELO_REAL, Parte::maximo);
}
void BM_PuntoYagiSueloFrontales(benchmark::State& e)
{
    PartePunto(e, Yagi(1, SUELO_REAL, 1), SUELO_REAL, Parte::frontales);
}

BENCHMARK(BM_BarridoYagi)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BarridoYagi6)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BarridoRejilla10x10)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_BarridoYagiSueloReal)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BarridoLogperiodica)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_Nec2cLogperiodica)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_PuntoYagiSolucion)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PuntoYagiCorte)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PuntoYagiMaximo)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PuntoYagiFrontales)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PuntoYagiSueloSolucion)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PuntoYagiSueloCorte)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PuntoYagiSueloMaximo)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PuntoYagiSueloFrontales)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
