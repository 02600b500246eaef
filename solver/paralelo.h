// Threads of the numeric core: how many to use and a small persistent team
// that runs one job on all of them.  Qt-free.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

// Threads the next computation uses: the positive integer in the environment
// variable VASTRENO_HILOS when there is one (at most HILOS_MAXIMO), otherwise
// the number of processors this process may run on.  FijarHilos(n > 0)
// overrides both (tests); FijarHilos(0) goes back to them.
constexpr int HILOS_MAXIMO = 256;
int HilosCalculo();
// The threads VASTRENO_HILOS (`texto`, null when unset) asks for, on a
// machine of `procesadores` (at most HILOS_MAXIMO): a count of 1 to
// HILOS_MAXIMO as given; one with blanks about it, that count; more than
// HILOS_MAXIMO, HILOS_MAXIMO; anything else (0, a sign, an exponent,
// letters, nothing) the processors.  All but the first with the warning in
// *aviso ("" otherwise).
int HilosDeVariable(const char* texto, int procesadores, std::string* aviso);
// The warning of the VASTRENO_HILOS in force ("" for none): the core writes
// nothing, the front ends tell it where they write their messages.
std::string AvisoHilos();
void FijarHilos(int n);

// Processors this process may run on (its affinity mask), at least 1.
int ProcesadoresDisponibles();

// Threads worth using for a matrix of n modes: one below 48 modes,
// otherwise HilosCalculo().
int HilosPara(long n);

// Runs trabajo(hilo) on up to `hilos` threads at once, hilo = 0 .. hilos - 1;
// the calling thread is hilo 0, and runs always.  A member of the team runs
// its number only if it joins before thread 0 has finished its own part, so
// a job must hand its work out to whoever runs (Reparto, RepartoPorDueno,
// EnTrozos, EnPasos), never by thread number alone.  Returns when every
// thread that joined has finished.  The
// other threads belong to a team kept alive between calls (spinning a short
// while, then sleeping), so that many short jobs in a row cost little.  The
// process has one team, serving one job at a time: a job asked for while
// the team is busy with another's (two analyses at once on two threads)
// runs on its calling thread alone, as thread 0 with nobody joining, which
// every job must allow (its work goes to whoever runs: the same results).
// An exception thrown on any of the threads ends the job: the threads
// waiting in EsperaCorta leave it, and once all have left the first
// exception is thrown again here, on the calling thread; the team is then
// ready for the next job.
void EnParalelo(int hilos, const std::function<void(int)>& trabajo);

// Runs trabajo(desde, hasta) over the numbers 0 .. total - 1 in runs of
// `trozo` (the last one may be shorter), each run going to whichever of the
// `hilos` threads asks first.
void EnTrozos(int hilos, long total, long trozo, const std::function<void(long desde, long hasta)>& trabajo);

// Blocks (or pieces) primero, primero + 1, ... dealt out in turn to `hilos`
// threads, the first to thread primero mod hilos: the first one thread
// `hilo` gets.
inline long PrimeroDeHilo(long primero, int hilo, int hilos)
{
    return primero + ((hilo - primero) % hilos + hilos) % hilos;
}

// Runs a job made of many short steps, one after the other, on `hilos`
// threads.  Before each step the calling thread alone calls
// preparar(paso, &primera), paso = 0, 1, 2, ..., which returns the number of
// pieces of that step (at most PIEZAS_MAXIMAS; a negative number ends the
// job) and sets the number of its first piece (0 unless set); then the
// pieces, hacer(pieza, hilo) for pieza = primera .. primera + piezas - 1,
// are shared among whoever takes part, the calling thread too (hilo is the
// thread doing the piece, 0 .. hilos - 1), piece q going first to thread
// q mod hilos (as RepartoPorDueno deals its blocks); the next preparar comes
// when every piece of the step is done, and sees what they wrote.  The
// other threads only wait for the steps in between (spinning: the steps
// follow each other within microseconds), so one job costs one start of the
// team instead of one per step.  The pieces go to whoever asks first: the
// job does not wait for a thread that is slow to join.
constexpr long PIEZAS_MAXIMAS = (1L << 20) - 1 - HILOS_MAXIMO;
void EnPasos(int hilos, const std::function<long(long paso, long* primera)>& preparar,
             const std::function<void(long pieza, int hilo)>& hacer);

// The same steps run by `hilos` threads of a job already under way (of
// EnParalelo): thread 0 calls Dirigir, which prepares the steps and takes
// part in them, threads 1 .. hilos - 1 call Ayudar, which returns when
// Dirigir is done.  Other threads of the job (hilo >= hilos) may call
// Ayudar too, at any time: they have no pieces of their own and only take
// what the others have not begun (hacer then gets their own number).
class Pasos {
public:
    explicit Pasos(int hilos);
    void Dirigir(const std::function<long(long paso, long* primera)>& preparar,
                 const std::function<void(long pieza, int hilo)>& hacer);
    void Ayudar(int hilo, const std::function<void(long pieza, int hilo)>& hacer);

private:
    struct alignas(64) Contador {
        std::atomic<std::uint64_t> v{0};
    };
    void Publicar(std::uint64_t paso, long primera, long piezas);
    void HacerPiezas(int hilo, const std::function<void(long, int)>& hacer);
    long TomarPropia(int quien);
    long TomarAjena(int quien);

    int hilos_;
    std::unique_ptr<Contador[]> propias_;
    std::atomic<long> primera_{0}; // the step's first piece
    Contador paso_;
    Contador hechas_;
};

// One round of a short wait for another thread: a pause, and once the
// rounds (counted by the caller from 1) grow many, the processor given away
// now and then (more threads than processors).  In a job that has failed
// on another thread (see EnParalelo) it ends this thread's part of the job
// instead, by an exception that the team takes back: every wait of a job
// for another thread's work must go through it.
void EsperaCorta(unsigned vuelta);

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

// Hands out the blocks primero .. total - 1 among `hilos` threads: each
// thread takes its own blocks first (those equal to it modulo hilos, so that
// the same data stays with the same processor from one step to the next),
// then helps the others with theirs.
class RepartoPorDueno {
public:
    RepartoPorDueno(long primero, long total, int hilos)
        : primero_(primero), total_(total), hilos_(hilos > 0 ? hilos : 1), cuenta_(new Cuenta[hilos_])
    {
        for (int h = 0; h < hilos_; ++h)
            cuenta_[h].k.store(0, std::memory_order_relaxed);
    }

    // The next block for thread `hilo`, or -1 when none is left.
    long Siguiente(int hilo)
    {
        for (int v = 0; v < hilos_; ++v) {
            const int quien = (hilo + v) % hilos_;
            const long propios = PropiosDe(quien);
            if (cuenta_[quien].k.load(std::memory_order_relaxed) >= propios)
                continue;
            const long k = cuenta_[quien].k.fetch_add(1, std::memory_order_relaxed);
            if (k < propios)
                return PrimeroDe(quien) + k * hilos_;
        }
        return -1;
    }

private:
    struct alignas(64) Cuenta {
        std::atomic<long> k;
    };
    long PrimeroDe(int hilo) const
    {
        return PrimeroDeHilo(primero_, hilo, hilos_);
    }
    long PropiosDe(int hilo) const
    {
        const long p = PrimeroDe(hilo);
        return p < total_ ? (total_ - 1 - p) / hilos_ + 1 : 0;
    }

    long primero_, total_;
    int hilos_;
    std::unique_ptr<Cuenta[]> cuenta_;
};
