// Threads of the numeric core: how many to use and a small persistent team
// that runs one job on all of them.  Qt-free.
#pragma once

#include <atomic>
#include <functional>

// Threads the next computation uses: the positive integer in the environment
// variable VASTRENO_HILOS when there is one (at most HILOS_MAXIMO), otherwise
// the number of processors this process may run on.  FijarHilos(n > 0)
// overrides both (tests); FijarHilos(0) goes back to them.
constexpr int HILOS_MAXIMO = 256;
int HilosCalculo();
void FijarHilos(int n);

// Processors this process may run on (its affinity mask), at least 1.
int ProcesadoresDisponibles();

// Runs trabajo(hilo) on `hilos` threads at once, hilo = 0 .. hilos - 1; the
// calling thread is hilo 0.  Returns when every thread has finished.  The
// other threads belong to a team kept alive between calls (spinning a short
// while, then sleeping), so that many short jobs in a row cost little.
void EnParalelo(int hilos, const std::function<void(int)>& trabajo);

// Hands out the numbers 0 .. total - 1 to whoever asks first.
class Reparto {
public:
    explicit Reparto(long total) : total_(total) {}
    // The next number, or -1 when none is left.
    long Siguiente()
    {
        const long t = siguiente_.fetch_add(1, std::memory_order_relaxed);
        return t < total_ ? t : -1;
    }

private:
    std::atomic<long> siguiente_{0};
    long total_;
};
