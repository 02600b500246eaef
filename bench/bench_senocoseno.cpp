// The sine and cosine pair of a long double on one thread: the own
// senocoseno (model/senocoseno.h) beside the C library's sincosl and the
// x87 fsincos instruction (fast, but some bits off near multiples of pi).
//
// Each benchmark runs over 65536 arguments spread uniformly over
// [-amplitud, amplitud], its argument (10^5, the longest arguments of the
// fill; 6, about a turn; and 10^8, the phases of the far field of an
// antenna some 16 m across).  Two ways:
//   independientes  each pair of the next argument, as the fill and the
//                   gain call it: the processor overlaps the calls;
//   encadenados     each argument waits for the previous pair (plus 0 times
//                   it), so that the time is the whole latency of a call.
// Counter por_par: the time of one pair (n: nanoseconds).
#include "model/senocoseno.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

namespace {

using SenoCoseno = void (*)(long double, long double*, long double*);

void Fsincos(long double x, long double* seno, long double* coseno)
{
    long double s, c;
    asm("fsincos" : "=t"(c), "=u"(s) : "0"(x));
    *seno = s;
    *coseno = c;
}

void Sincosl(long double x, long double* seno, long double* coseno) { sincosl(x, seno, coseno); }

std::vector<long double> Argumentos(long double amplitud)
{
    std::mt19937_64 azar(5);
    std::vector<long double> x(1 << 16);
    for (long double& v : x)
        v = amplitud * (2 * std::ldexp(static_cast<long double>(azar()), -64) - 1);
    return x;
}

void Contar(benchmark::State& estado, std::size_t pares)
{
    estado.counters["por_par"] = benchmark::Counter(
        static_cast<double>(pares), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

template <SenoCoseno F>
void BM_independientes(benchmark::State& estado)
{
    const std::vector<long double> x = Argumentos(static_cast<long double>(estado.range(0)));
    for (auto _ : estado)
        for (long double v : x) {
            long double s, c;
            F(v, &s, &c);
            benchmark::DoNotOptimize(s);
            benchmark::DoNotOptimize(c);
        }
    Contar(estado, x.size());
}

template <SenoCoseno F>
void BM_encadenados(benchmark::State& estado)
{
    const std::vector<long double> x = Argumentos(static_cast<long double>(estado.range(0)));
    for (auto _ : estado) {
        long double cero = 0;
        for (long double v : x) {
            long double s, c;
            F(v + cero, &s, &c);
            cero = (s + c) * 0.0L;
        }
        benchmark::DoNotOptimize(cero);
    }
    Contar(estado, x.size());
}

} // namespace

BENCHMARK(BM_independientes<senocoseno>)->Arg(100000)->Arg(6)->Arg(100000000);
BENCHMARK(BM_independientes<Sincosl>)->Arg(100000)->Arg(6)->Arg(100000000);
BENCHMARK(BM_independientes<Fsincos>)->Arg(100000)->Arg(6);
BENCHMARK(BM_encadenados<senocoseno>)->Arg(100000)->Arg(6);
BENCHMARK(BM_encadenados<Sincosl>)->Arg(100000)->Arg(6);
BENCHMARK(BM_encadenados<Fsincos>)->Arg(100000)->Arg(6);

BENCHMARK_MAIN();
