#include "solver/paralelo.h"

#include <sched.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <memory>
#include <mutex>
#include <new>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

namespace {

std::atomic<int> hilos_fijados{0};

// The flag of the team's job this thread is taking part in, set while that
// job has failed on some thread: every short wait of the job (EsperaCorta)
// then gives up, so that no thread waits for work the failed one will never
// do.  Null outside the team's jobs: a job run alone on its caller's thread
// (the team busy with another analysis's) is never told to give up by the
// failure of another job.
thread_local const std::atomic<bool>* fallo_del_trabajo = nullptr;

// What a wait given up throws: it ends that thread's part of the job.
struct TrabajoInterrumpido {};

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
// An exception on any thread, the calling one too, ends the job: the other
// threads leave at their next wait, the job is closed as usual, and the
// first exception is thrown again on the calling thread.
//
// The process has one team, and it serves one job at a time.  Several
// analyses may run at once on threads of their own (each with its own
// analysis object); a caller that finds the team busy with another's job
// does not wait for it but runs its own job on its own thread alone, as
// thread 0 of a job no member joined.  Every job is written for that (the
// work is handed out to whoever runs, and a member may be left out), and
// the results do not depend on how many threads did the work, so the bits
// are those of a job on the whole team; what is lost is only speed, while
// the analyses share the processors anyway.  Waiting for the team instead
// would make one analysis's short jobs queue behind another's long ones.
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
        // A job started from within one of the team's (none is, but the
        // mutex must not be tried twice by the thread that holds it), or
        // the team busy with another job: this one alone, here.
        if (fallo_del_trabajo) {
            trabajo(0);
            return;
        }
        std::unique_lock<std::mutex> cerrojo(mutex_, std::try_to_lock);
        if (!cerrojo.owns_lock()) {
            trabajo(0);
            return;
        }
        // A member the system cannot start now is left out of this job: the
        // work goes to those there are.
        while (static_cast<int>(hilos_.size()) < hilos - 1) {
            const int id = static_cast<int>(hilos_.size()) + 1;
            const unsigned visto = generacion_.load(std::memory_order_relaxed);
            try {
                hilos_.emplace_back([this, id, visto] { Trabajador(id, visto); });
            } catch (const std::system_error&) {
                break;
            } catch (const std::bad_alloc&) {
                break;
            }
        }
        // Closed: nobody reads these.
        trabajo_ = &trabajo;
        activos_ = hilos;
        ++numero_;
        estado_.fetch_sub(CERRADO, std::memory_order_release); // open
        generacion_.fetch_add(1, std::memory_order_seq_cst);
        Avisar(generacion_, trabajadores_dormidos_);
        Participar(trabajo, 0);
        estado_.fetch_add(CERRADO, std::memory_order_seq_cst); // closed
        for (long e = estado_.load(std::memory_order_acquire); e != CERRADO; e = estado_.load(std::memory_order_acquire))
            EsperarCambio(estado_, e, principal_dormido_);
        // Every member has left: the job's failure, if any, goes to the
        // caller, and the team is ready for the next job.
        std::exception_ptr fallo;
        {
            std::lock_guard<std::mutex> c(mutex_fallo_);
            fallo = std::move(fallo_);
            fallo_ = nullptr;
        }
        fallido_.store(false, std::memory_order_relaxed);
        if (fallo)
            std::rethrow_exception(fallo);
    }

private:
    static constexpr long CERRADO = 1L << 40;

    // Thread id's part of the job; an exception is kept (the first of the
    // job; those of the waits given up after it carry nothing) and makes
    // the others leave.
    void Participar(const std::function<void(int)>& trabajo, int id)
    {
        const std::atomic<bool>* const antes = fallo_del_trabajo;
        fallo_del_trabajo = &fallido_;
        try {
            trabajo(id);
        } catch (const TrabajoInterrumpido&) {
        } catch (...) {
            {
                std::lock_guard<std::mutex> c(mutex_fallo_);
                if (!fallo_)
                    fallo_ = std::current_exception();
            }
            fallido_.store(true, std::memory_order_release);
        }
        fallo_del_trabajo = antes;
    }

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
                Participar(*trabajo_, id);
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
    std::mutex mutex_fallo_;
    std::exception_ptr fallo_; // the first exception of the job under way
    std::atomic<bool> fallido_{false}; // the job under way has failed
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

int HilosDeVariable(const char* texto, int procesadores, std::string* aviso)
{
    const int propios = procesadores < HILOS_MAXIMO ? procesadores : HILOS_MAXIMO;
    aviso->clear();
    if (texto == nullptr)
        return propios;
    // Digits only: a sign, an exponent, letters or nothing at all is a
    // typing error, not a count; blanks about the digits are taken off, with
    // the warning.
    const std::string dado = texto;
    const std::string nombre = "VASTRENO_HILOS=\"" + dado.substr(0, 40) + (dado.size() > 40 ? "…" : "") + "\"";
    const std::size_t a = dado.find_first_not_of(" \t"), b = dado.find_last_not_of(" \t");
    const std::string t = a == std::string::npos ? std::string() : dado.substr(a, b - a + 1);
    const bool digitos = !t.empty() && t.find_first_not_of("0123456789") == std::string::npos;
    if (!digitos || t.find_first_not_of('0') == std::string::npos) {
        *aviso = nombre + " no es un número de hilos (un entero de 1 a " + std::to_string(HILOS_MAXIMO) +
                 "): se usan " + std::to_string(propios) + ", los procesadores disponibles.";
        return propios;
    }
    errno = 0;
    const unsigned long long n = std::strtoull(t.c_str(), nullptr, 10);
    if (errno != 0 || n > static_cast<unsigned long long>(HILOS_MAXIMO)) {
        *aviso = nombre + " pasa del máximo de " + std::to_string(HILOS_MAXIMO) + " hilos: se usan " +
                 std::to_string(HILOS_MAXIMO) + ".";
        return HILOS_MAXIMO;
    }
    if (t != dado)
        *aviso = nombre + " lleva blancos: se usan " + t + " hilos.";
    return static_cast<int>(n);
}

int HilosCalculo()
{
    const int fijados = hilos_fijados.load(std::memory_order_relaxed);
    if (fijados > 0)
        return fijados < HILOS_MAXIMO ? fijados : HILOS_MAXIMO;
    std::string aviso;
    return HilosDeVariable(std::getenv("VASTRENO_HILOS"), ProcesadoresDisponibles(), &aviso);
}

std::string AvisoHilos()
{
    std::string aviso;
    HilosDeVariable(std::getenv("VASTRENO_HILOS"), ProcesadoresDisponibles(), &aviso);
    return aviso;
}

int HilosPara(long n)
{
    return n < 48 ? 1 : HilosCalculo();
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

void EnTrozos(int hilos, long total, long trozo, const std::function<void(long, long)>& trabajo)
{
    if (total <= 0)
        return;
    if (trozo < 1)
        trozo = 1;
    Reparto trozos((total + trozo - 1) / trozo);
    EnParalelo(hilos, [&](int) {
        for (long t = trozos.Siguiente(); t >= 0; t = trozos.Siguiente())
            trabajo(t * trozo, (t + 1) * trozo < total ? (t + 1) * trozo : total);
    });
}

namespace {

constexpr int BITS_PIEZA = 20;
constexpr std::uint64_t MASCARA_PIEZA = (std::uint64_t{1} << BITS_PIEZA) - 1;
constexpr std::uint64_t FIN_PASOS = (std::uint64_t{1} << (64 - 2 * BITS_PIEZA)) - 1;
static_assert(PIEZAS_MAXIMAS + HILOS_MAXIMO < (1L << BITS_PIEZA), "a word's fields hold every count");

inline std::uint64_t PasoDe(std::uint64_t v) { return v >> (2 * BITS_PIEZA); }
inline std::uint64_t Delante(std::uint64_t v) { return v & MASCARA_PIEZA; }
inline std::uint64_t Detras(std::uint64_t v) { return (v >> BITS_PIEZA) & MASCARA_PIEZA; }

// Spins until cambiado() holds.
template <class Condicion>
void EsperarPoco(Condicion cambiado)
{
    for (unsigned vuelta = 1; !cambiado(); ++vuelta)
        EsperaCorta(vuelta);
}

} // namespace

void EsperaCorta(unsigned vuelta)
{
    if (const std::atomic<bool>* fallo = fallo_del_trabajo; fallo && fallo->load(std::memory_order_acquire))
        throw TrabajoInterrumpido{};
    Pausa();
    if (vuelta >= 4096 && vuelta % 64 == 0)
        std::this_thread::yield();
}

// Each thread's pieces are handed out through a word of its own: the step
// number (from 1; FIN_PASOS ends the job), the end of what is left of the
// thread's pieces and the next one from the front.  Each piece is handed
// out once.  A thread still looking at a step already over may take a
// piece of the current one, which is as good: the step cannot end, nor its
// data change, before that piece is done.

Pasos::Pasos(int hilos) : hilos_(hilos > 0 ? hilos : 1), propias_(new Contador[static_cast<std::size_t>(hilos_)]) {}

void Pasos::Publicar(std::uint64_t paso, long primera, long piezas)
{
    hechas_.v.store(0, std::memory_order_relaxed);
    primera_.store(primera, std::memory_order_relaxed);
    for (int h = 0; h < hilos_; ++h) {
        const long r = PrimeroDeHilo(primera, h, hilos_) - primera; // h's first, from the step's first
        const long suyas = r < piezas ? (piezas - 1 - r) / hilos_ + 1 : 0;
        propias_[h].v.store((paso << (2 * BITS_PIEZA)) | (static_cast<std::uint64_t>(suyas) << BITS_PIEZA),
                            std::memory_order_release);
    }
    paso_.v.store(paso, std::memory_order_release);
}

// The next of thread quien's pieces from the front, by that thread alone:
// -1 when none is left (the front may then pass the end by one, which means
// the same).
long Pasos::TomarPropia(int quien)
{
    std::atomic<std::uint64_t>& w = propias_[quien].v;
    const std::uint64_t visto = w.load(std::memory_order_relaxed);
    if (Delante(visto) >= Detras(visto))
        return -1;
    const std::uint64_t v = w.fetch_add(1, std::memory_order_acq_rel);
    if (Delante(v) >= Detras(v))
        return -1;
    return static_cast<long>(Delante(v));
}

// The last of thread quien's pieces left, by another thread.
long Pasos::TomarAjena(int quien)
{
    std::atomic<std::uint64_t>& w = propias_[quien].v;
    std::uint64_t v = w.load(std::memory_order_acquire);
    while (Delante(v) < Detras(v))
        if (w.compare_exchange_weak(v, v - (std::uint64_t{1} << BITS_PIEZA), std::memory_order_acq_rel,
                                    std::memory_order_acquire))
            return static_cast<long>(Detras(v) - 1);
    return -1;
}

// Thread `hilo` does what pieces it can take: its own from the front, then
// those of the others from the back, so that the two seldom meet on
// neighbouring data.  The count goes to hechas_ once, at the end.
void Pasos::HacerPiezas(int hilo, const std::function<void(long, int)>& hacer)
{
    std::uint64_t cuenta = 0;
    const bool propias = hilo < hilos_; // a helper from outside has none
    for (int v = 0; v < hilos_; ++v) {
        const int quien = (hilo + v) % hilos_;
        const bool suya = propias && v == 0;
        for (long k = suya ? TomarPropia(quien) : TomarAjena(quien); k >= 0;
             k = suya ? TomarPropia(quien) : TomarAjena(quien)) {
            const long primera = primera_.load(std::memory_order_relaxed);
            hacer(PrimeroDeHilo(primera, quien, hilos_) + k * hilos_, hilo);
            ++cuenta;
        }
    }
    if (cuenta > 0)
        hechas_.v.fetch_add(cuenta, std::memory_order_release);
}

void Pasos::Dirigir(const std::function<long(long, long*)>& preparar, const std::function<void(long, int)>& hacer)
{
    for (std::uint64_t paso = 1;; ++paso) {
        long primera = 0;
        const long piezas = preparar(static_cast<long>(paso - 1), &primera);
        if (piezas < 0)
            break;
        if (piezas == 0)
            continue;
        const long total = piezas < PIEZAS_MAXIMAS ? piezas : PIEZAS_MAXIMAS;
        Publicar(paso, primera, total);
        HacerPiezas(0, hacer);
        EsperarPoco([&] { return hechas_.v.load(std::memory_order_acquire) >= static_cast<std::uint64_t>(total); });
    }
    paso_.v.store(FIN_PASOS, std::memory_order_release);
}

void Pasos::Ayudar(int hilo, const std::function<void(long, int)>& hacer)
{
    if (hilo <= 0)
        return;
    std::uint64_t visto = 0;
    for (;;) {
        std::uint64_t paso = 0;
        EsperarPoco([&] {
            paso = paso_.v.load(std::memory_order_acquire);
            return paso != visto;
        });
        if (paso == FIN_PASOS)
            return;
        HacerPiezas(hilo, hacer);
        visto = paso;
    }
}

void EnPasos(int hilos, const std::function<long(long paso, long* primera)>& preparar,
             const std::function<void(long pieza, int hilo)>& hacer)
{
    Pasos pasos(hilos);
    if (hilos <= 1) {
        pasos.Dirigir(preparar, hacer);
        return;
    }
    EnParalelo(hilos, [&](int hilo) {
        if (hilo == 0)
            pasos.Dirigir(preparar, hacer);
        else
            pasos.Ayudar(hilo, hacer);
    });
}
