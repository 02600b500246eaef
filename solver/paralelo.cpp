#include "solver/paralelo.h"

#include <sched.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace {

std::atomic<int> hilos_fijados{0};

inline void Pausa()
{
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#else
    std::this_thread::yield();
#endif
}

// Waits until `valor` differs from `visto`: spins for a short while (the
// steps of an elimination follow each other within microseconds), then
// sleeps until notified.  `dormidos` counts the threads asleep on `valor`,
// so that whoever changes it only makes the system call when needed.
template <class T>
T EsperarCambio(const std::atomic<T>& valor, T visto, std::atomic<int>& dormidos)
{
    using reloj = std::chrono::steady_clock;
    const auto limite = reloj::now() + std::chrono::microseconds(300);
    for (unsigned vuelta = 1;; ++vuelta) {
        const T v = valor.load(std::memory_order_acquire);
        if (v != visto)
            return v;
        Pausa();
        if (vuelta % 256 == 0 && reloj::now() > limite)
            break;
    }
    for (;;) {
        dormidos.fetch_add(1, std::memory_order_seq_cst);
        valor.wait(visto, std::memory_order_seq_cst);
        dormidos.fetch_sub(1, std::memory_order_relaxed);
        const T v = valor.load(std::memory_order_acquire);
        if (v != visto)
            return v;
    }
}

// Changes seen by EsperarCambio: wakes the sleepers, if any.
template <class T>
void Avisar(std::atomic<T>& valor, std::atomic<int>& dormidos)
{
    if (dormidos.load(std::memory_order_seq_cst) > 0)
        valor.notify_all();
}

// A team of threads that stays alive between jobs.  A job is done when its
// work is: members that are slow to wake (busy elsewhere, or not scheduled)
// do not hold it up, since the work is handed out through the job's own
// counters and whoever runs takes it.  A member joins a job only while the
// job is open, and the calling thread waits for the members that joined.
class Equipo {
public:
    ~Equipo()
    {
        fin_.store(true, std::memory_order_relaxed);
        generacion_.fetch_add(1, std::memory_order_seq_cst);
        generacion_.notify_all();
        for (std::thread& h : hilos_)
            h.join();
    }

    void Ejecutar(int hilos, const std::function<void(int)>& trabajo)
    {
        std::lock_guard<std::mutex> cerrojo(mutex_);
        while (static_cast<int>(hilos_.size()) < hilos - 1) {
            const int id = static_cast<int>(hilos_.size()) + 1;
            const unsigned visto = generacion_.load(std::memory_order_relaxed);
            hilos_.emplace_back([this, id, visto] { Trabajador(id, visto); });
        }
        // Closed: nobody reads these.
        trabajo_ = &trabajo;
        activos_ = hilos;
        ++numero_;
        estado_.fetch_sub(CERRADO, std::memory_order_release); // open
        generacion_.fetch_add(1, std::memory_order_seq_cst);
        Avisar(generacion_, trabajadores_dormidos_);
        trabajo(0);
        estado_.fetch_add(CERRADO, std::memory_order_seq_cst); // closed
        for (long e = estado_.load(std::memory_order_acquire); e != CERRADO; e = estado_.load(std::memory_order_acquire))
            EsperarCambio(estado_, e, principal_dormido_);
    }

private:
    static constexpr long CERRADO = 1L << 40;

    void Trabajador(int id, unsigned visto)
    {
        unsigned long hecho = 0; // the last job this member took part in
        for (;;) {
            visto = EsperarCambio(generacion_, visto, trabajadores_dormidos_);
            if (fin_.load(std::memory_order_relaxed))
                return;
            // A member slow to wake may find a later job open than the one
            // it was woken for: it takes part in each job once at most.
            const long e = estado_.fetch_add(1, std::memory_order_acq_rel);
            if ((e & CERRADO) == 0 && id < activos_ && numero_ != hecho) {
                hecho = numero_;
                (*trabajo_)(id);
            }
            if (estado_.fetch_sub(1, std::memory_order_seq_cst) == CERRADO + 1)
                Avisar(estado_, principal_dormido_);
        }
    }

    std::mutex mutex_;
    std::vector<std::thread> hilos_;
    std::atomic<unsigned> generacion_{0};
    std::atomic<long> estado_{CERRADO}; // CERRADO when closed, plus the members inside
    std::atomic<bool> fin_{false};
    std::atomic<int> trabajadores_dormidos_{0};
    std::atomic<int> principal_dormido_{0};
    // Written while closed, read by the members that joined.
    const std::function<void(int)>* trabajo_ = nullptr;
    int activos_ = 0;
    unsigned long numero_ = 0; // of the job
};

Equipo& ElEquipo()
{
    static Equipo equipo;
    return equipo;
}

} // namespace

int ProcesadoresDisponibles()
{
    cpu_set_t conjunto;
    CPU_ZERO(&conjunto);
    if (sched_getaffinity(0, sizeof conjunto, &conjunto) == 0) {
        const int n = CPU_COUNT(&conjunto);
        if (n > 0)
            return n;
    }
    const unsigned h = std::thread::hardware_concurrency();
    return h > 0 ? static_cast<int>(h) : 1;
}

int HilosCalculo()
{
    const int fijados = hilos_fijados.load(std::memory_order_relaxed);
    if (fijados > 0)
        return fijados < HILOS_MAXIMO ? fijados : HILOS_MAXIMO;
    if (const char* texto = std::getenv("VASTRENO_HILOS")) {
        char* fin = nullptr;
        errno = 0;
        const long n = std::strtol(texto, &fin, 10);
        while (fin && (*fin == ' ' || *fin == '\t'))
            ++fin;
        if (fin != texto && fin && *fin == '\0' && errno == 0 && n >= 1)
            return n < HILOS_MAXIMO ? static_cast<int>(n) : HILOS_MAXIMO;
    }
    const int p = ProcesadoresDisponibles();
    return p < HILOS_MAXIMO ? p : HILOS_MAXIMO;
}

void FijarHilos(int n)
{
    hilos_fijados.store(n > 0 ? n : 0, std::memory_order_relaxed);
}

void EnParalelo(int hilos, const std::function<void(int)>& trabajo)
{
    if (hilos <= 1) {
        trabajo(0);
        return;
    }
    ElEquipo().Ejecutar(hilos < HILOS_MAXIMO ? hilos : HILOS_MAXIMO, trabajo);
}
