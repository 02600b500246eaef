#include "cli/barrido_procesos.h"

#include "cli/barrido_lote.h"
#include "cli/lote.h"
#include "pattern/barrido.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <thread>

extern char** environ;

namespace {

// A child's progress comes through this descriptor, which the variable
// names.
constexpr int FD_PROGRESO = 3;
const char* const VARIABLE_PROGRESO = "VASTRENO_PROGRESO";
// The dB range a child in the compact form takes: the ten bytes of each of
// its two reals in hexadecimal digits (every bit, whatever the locale).
const char* const VARIABLE_COMPACTO = "VASTRENO_BARRIDO_COMPACTO";
constexpr std::size_t BYTES_REAL = 10;

void RealEnHexadecimal(long double x, std::string* s)
{
    unsigned char b[sizeof(long double)] = {};
    std::memcpy(b, &x, sizeof b);
    const char* const cifras = "0123456789abcdef";
    for (std::size_t q = 0; q < BYTES_REAL; ++q) {
        *s += cifras[b[q] >> 4];
        *s += cifras[b[q] & 15];
    }
}

// The real of RealEnHexadecimal at t; false when it is not one.
bool RealDeHexadecimal(const char* t, long double* x)
{
    unsigned char b[sizeof(long double)] = {};
    for (std::size_t q = 0; q < 2 * BYTES_REAL; ++q) {
        const char c = t[q];
        const int v = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
        if (v < 0)
            return false;
        b[q / 2] = static_cast<unsigned char>(q % 2 == 0 ? v << 4 : b[q / 2] | v);
    }
    std::memcpy(x, b, sizeof b);
    return true;
}

// The pipes of a child: standard output, standard error, progress.
constexpr int TUBOS = 3;

// One child: its process, the read ends of its pipes (-1 once closed), what
// came through them and the steps of its sweep it has reported done.
struct Hijo {
    pid_t pid = -1;
    int fd[TUBOS] = {-1, -1, -1};
    std::string texto[TUBOS];
    long pasos = 0;
};

// Takes the whole lines of progress ("<steps done>\n") out of a child's
// text; its count never goes back.
void Pasos(Hijo* h)
{
    std::string& t = h->texto[2];
    std::size_t inicio = 0;
    for (std::size_t fin; (fin = t.find('\n', inicio)) != std::string::npos; inicio = fin + 1)
        h->pasos = std::max(h->pasos, std::strtol(t.c_str() + inicio, nullptr, 10));
    t.erase(0, inicio);
}

// Least time between two reports of a child's progress: a small antenna's
// point takes a fraction of a millisecond, and a report a step wakes the
// parent up, which then competes with the children for the processors.
constexpr auto INTERVALO_PROGRESO = std::chrono::milliseconds(40);

// The progress a child sends: the steps of its sweep's bar, the first and
// the last of them and the others no oftener than INTERVALO_PROGRESO.
class ProgresoTubo final : public IndicadorProgreso {
public:
    explicit ProgresoTubo(int fd) : fd_(fd) {}
    void Barra(const char* mensaje, std::int32_t progreso, std::int32_t maximo) override
    {
        if (std::strcmp(mensaje, TEXTO_BARRIDO) != 0 || progreso == ultimo_)
            return;
        const auto ahora = std::chrono::steady_clock::now();
        if (ultimo_ >= 0 && progreso < maximo && ahora - enviado_ < INTERVALO_PROGRESO)
            return;
        ultimo_ = progreso;
        enviado_ = ahora;
        const std::string linea = std::to_string(progreso) + "\n";
        // A parent that has gone ends the child here (SIGPIPE).
        for (std::size_t hecho = 0; hecho < linea.size();) {
            const ssize_t n = ::write(fd_, linea.data() + hecho, linea.size() - hecho);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return;
            hecho += static_cast<std::size_t>(n);
        }
    }
    void Quita() override {}

private:
    int fd_;
    std::int32_t ultimo_ = -1;
    std::chrono::steady_clock::time_point enviado_{};
};

void Cerrar(int* fd)
{
    if (*fd >= 0)
        ::close(*fd);
    *fd = -1;
}

// Starts the child of part k/P.  False (errno set) when it could not be.
bool Lanzar(const ProcesosBarrido& p, int k, Hijo* h)
{
    int tubos[TUBOS][2];
    for (int c = 0; c < TUBOS; ++c)
        if (::pipe2(tubos[c], O_CLOEXEC) != 0) {
            const int e = errno;
            for (int d = 0; d < c; ++d) {
                ::close(tubos[d][0]);
                ::close(tubos[d][1]);
            }
            errno = e;
            return false;
        }
    std::vector<std::string> args = {p.programa};
    args.insert(args.end(), p.argumentos.begin(), p.argumentos.end());
    args.push_back("--parte");
    args.push_back(std::to_string(k) + "/" + std::to_string(p.procesos));
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    const std::string hilos = "VASTRENO_HILOS=" + std::to_string(p.hilos);
    const std::string progreso = std::string(VARIABLE_PROGRESO) + "=" + std::to_string(FD_PROGRESO);
    std::string compacto;
    if (p.compacto) {
        compacto.assign(VARIABLE_COMPACTO).push_back('=');
        RealEnHexadecimal(p.ymin, &compacto);
        RealEnHexadecimal(p.ymax, &compacto);
    }
    const std::size_t largo_compacto = std::strlen(VARIABLE_COMPACTO);
    std::vector<char*> entorno;
    for (char** e = environ; *e != nullptr; ++e)
        if (std::strncmp(*e, "VASTRENO_HILOS=", 15) != 0 &&
            std::strncmp(*e, progreso.c_str(), std::strlen(VARIABLE_PROGRESO) + 1) != 0 &&
            !(std::strncmp(*e, VARIABLE_COMPACTO, largo_compacto) == 0 && (*e)[largo_compacto] == '='))
            entorno.push_back(*e);
    entorno.push_back(const_cast<char*>(hilos.c_str()));
    entorno.push_back(const_cast<char*>(progreso.c_str()));
    if (p.compacto)
        entorno.push_back(compacto.data());
    entorno.push_back(nullptr);

    posix_spawn_file_actions_t acciones;
    posix_spawn_file_actions_init(&acciones);
    posix_spawn_file_actions_adddup2(&acciones, tubos[0][1], 1);
    posix_spawn_file_actions_adddup2(&acciones, tubos[1][1], 2);
    posix_spawn_file_actions_adddup2(&acciones, tubos[2][1], FD_PROGRESO);
    // The child's process group is its own, not the terminal's: Ctrl+C
    // reaches the parent alone, which passes it on once.  The child starts
    // with the stopping signals held back until its handler is in place (an
    // early one waits for it).
    posix_spawnattr_t atributos;
    posix_spawnattr_init(&atributos);
    sigset_t mascara;
    sigemptyset(&mascara);
    for (const int senal : {SIGINT, SIGTERM, SIGHUP})
        sigaddset(&mascara, senal);
    posix_spawnattr_setsigmask(&atributos, &mascara);
    posix_spawnattr_setpgroup(&atributos, 0);
    posix_spawnattr_setflags(&atributos, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK);
    const int fallo = posix_spawn(&h->pid, p.programa.c_str(), &acciones, &atributos, argv.data(), entorno.data());
    posix_spawnattr_destroy(&atributos);
    posix_spawn_file_actions_destroy(&acciones);
    for (int c = 0; c < TUBOS; ++c)
        ::close(tubos[c][1]);
    if (fallo != 0) {
        for (int c = 0; c < TUBOS; ++c)
            ::close(tubos[c][0]);
        h->pid = -1;
        errno = fallo;
        return false;
    }
    for (int c = 0; c < TUBOS; ++c)
        h->fd[c] = tubos[c][0];
    return true;
}

// Starts the children of `partes` (into hijos[k - 1]) at once, each from a
// thread of its own: posix_spawn waits for its child to begin the program,
// and the children's starts then overlap.  For each part, 0 or the errno of
// its failure.
std::vector<int> LanzarVarios(const ProcesosBarrido& p, const std::vector<int>& partes, std::vector<Hijo>& hijos)
{
    std::vector<int> fallos(partes.size(), 0);
    auto lanzar = [&](std::size_t q) {
        Hijo& h = hijos[static_cast<std::size_t>(partes[q] - 1)];
        h = Hijo();
        if (!Lanzar(p, partes[q], &h))
            fallos[q] = errno != 0 ? errno : EAGAIN;
    };
    std::vector<std::thread> hilos;
    std::size_t q = 0;
    for (; q + 1 < partes.size(); ++q) {
        try {
            hilos.emplace_back(lanzar, q);
        } catch (const std::system_error&) {
            break; // the rest from this thread
        }
    }
    for (; q < partes.size(); ++q)
        lanzar(q);
    for (std::thread& t : hilos)
        t.join();
    return fallos;
}

// Reads every pipe to its end, passing a stopping signal on once and the
// merged progress to the bar (never less than *mostrado, the steps shown
// before: a child run again starts from none).
void Leer(std::vector<Hijo>& hijos, long puntos, const volatile std::sig_atomic_t* interrumpido, long* mostrado)
{
    const std::int32_t maximo = static_cast<std::int32_t>(puntos * PASOS_PUNTO);
    bool avisados = false;
    for (;;) {
        if (!avisados && *interrumpido != 0) {
            for (const Hijo& h : hijos)
                if (h.pid > 0)
                    ::kill(h.pid, *interrumpido);
            avisados = true;
        }
        std::vector<pollfd> fds;
        std::vector<std::pair<std::size_t, int>> de;
        for (std::size_t n = 0; n < hijos.size(); ++n)
            for (int c = 0; c < TUBOS; ++c)
                if (hijos[n].fd[c] >= 0) {
                    fds.push_back({hijos[n].fd[c], POLLIN, 0});
                    de.emplace_back(n, c);
                }
        if (fds.empty())
            return;
        // A short wait, so that an interrupt arriving just before it is seen.
        if (::poll(fds.data(), fds.size(), 100) < 0) {
            if (errno == EINTR)
                continue;
            for (auto [n, c] : de)
                Cerrar(&hijos[n].fd[c]);
            return;
        }
        bool avance = false;
        for (std::size_t j = 0; j < fds.size(); ++j) {
            if (fds[j].revents == 0)
                continue;
            Hijo& h = hijos[de[j].first];
            const int c = de[j].second;
            char b[65536];
            const ssize_t leido = ::read(h.fd[c], b, sizeof b);
            if (leido > 0) {
                h.texto[c].append(b, static_cast<std::size_t>(leido));
                if (c == 2) {
                    Pasos(&h);
                    avance = true;
                }
            } else if (leido == 0 || errno != EINTR) {
                Cerrar(&h.fd[c]);
            }
        }
        if (avance) {
            long pasos = 0;
            for (const Hijo& h : hijos)
                pasos += h.pasos;
            *mostrado = std::max(*mostrado, std::min<long>(pasos, maximo));
            BarraProgreso(TEXTO_BARRIDO, static_cast<std::int32_t>(*mostrado), maximo);
        }
    }
}

// Stops the children of hijos that are running (their pipes closed first,
// so that none waits to write) and waits for them.
void Detener(std::vector<Hijo>& hijos)
{
    for (Hijo& h : hijos) {
        for (int c = 0; c < TUBOS; ++c)
            Cerrar(&h.fd[c]);
        if (h.pid > 0)
            ::kill(h.pid, SIGTERM);
    }
    for (Hijo& h : hijos)
        if (h.pid > 0) {
            int s = 0;
            while (::waitpid(h.pid, &s, 0) < 0 && errno == EINTR) {
            }
            h.pid = -1;
        }
}

} // namespace

class HijosAdelantados {
public:
    std::vector<Hijo> hijos;
};

void BorrarHijosAdelantados::operator()(HijosAdelantados* h) const
{
    Detener(h->hijos);
    delete h;
}

Adelantados LanzarAdelantados(const ProcesosBarrido& p)
{
    Adelantados a(new HijosAdelantados);
    a->hijos.resize(static_cast<std::size_t>(p.procesos));
    std::vector<int> partes;
    for (int k = 1; k <= p.procesos; ++k)
        partes.push_back(k);
    for (const int fallo : LanzarVarios(p, partes, a->hijos))
        if (fallo != 0)
            return nullptr;
    return a;
}

int BarrerEnProcesos(const ProcesosBarrido& p, const volatile std::sig_atomic_t* interrumpido, std::string* unido,
                     int* senal, std::vector<long>* perdidas, std::FILE* errores, ResultadoBarrido* resultado,
                     Adelantados adelantados)
{
    *senal = 0;
    perdidas->clear();
    std::vector<Hijo> hijos(static_cast<std::size_t>(p.procesos));
    // The parts to run in this round: all of them, then those whose child
    // died, once.
    std::vector<int> ronda;
    for (int k = 1; k <= p.procesos; ++k)
        ronda.push_back(k);
    int estado = LOTE_BIEN;
    long mostrado = 0;
    BarraProgreso(TEXTO_BARRIDO, 0, static_cast<std::int32_t>(p.puntos * PASOS_PUNTO));
    if (adelantados && adelantados->hijos.size() == hijos.size())
        std::swap(hijos, adelantados->hijos);
    else
        adelantados.reset();
    for (int vuelta = 0; vuelta < 2 && !ronda.empty() && estado == LOTE_BIEN; ++vuelta) {
        if (vuelta > 0 || !adelantados)
            for (const int fallo : LanzarVarios(p, ronda, hijos))
                if (fallo != 0) {
                    std::fprintf(errores, "vastreno-cli: no se pudo lanzar %s para el barrido: %s\n",
                                 p.programa.c_str(), std::strerror(fallo));
                    estado = LOTE_FALLO_CALCULO;
                    break;
                }
        if (estado != LOTE_BIEN)
            for (const int k : ronda)
                if (hijos[static_cast<std::size_t>(k - 1)].pid > 0)
                    ::kill(hijos[static_cast<std::size_t>(k - 1)].pid, SIGTERM);
        Leer(hijos, p.puntos, interrumpido, &mostrado);

        std::vector<int> muertas;
        for (const int k : ronda) {
            Hijo& h = hijos[static_cast<std::size_t>(k - 1)];
            if (h.pid <= 0)
                continue;
            int s = 0;
            while (::waitpid(h.pid, &s, 0) < 0 && errno == EINTR) {
            }
            h.pid = -1;
            const std::string nombre =
                "parte " + std::to_string(k) + "/" + std::to_string(p.procesos) + " del barrido";
            if (estado != LOTE_BIEN)
                continue;
            // A part stopped by a signal ends with 128 + it and its document.
            const int codigo = WIFEXITED(s) ? WEXITSTATUS(s) : -1;
            if (codigo == LOTE_BIEN ||
                (codigo > LOTE_SENAL && (codigo - LOTE_SENAL == SIGINT || codigo - LOTE_SENAL == SIGTERM ||
                                         codigo - LOTE_SENAL == SIGHUP))) {
                if (codigo != LOTE_BIEN && *senal == 0)
                    *senal = codigo - LOTE_SENAL;
                continue;
            }
            // A child killed (out of memory, by hand) is run again, once,
            // unless the sweep is being stopped; killed again (or while it
            // stops), its part is lost and the others' points are kept.
            if (WIFSIGNALED(s) && vuelta == 0 && *interrumpido == 0) {
                std::fprintf(errores, "vastreno-cli: la %s terminó por la señal %d; se calcula de nuevo\n",
                             nombre.c_str(), WTERMSIG(s));
                muertas.push_back(k);
                continue;
            }
            if (WIFSIGNALED(s)) {
                // Part k of P holds the band's points k - 1, k - 1 + P, ...
                const long faltan = (p.puntos - k) / p.procesos + 1;
                const std::string cuantos =
                    faltan == 1 ? std::string("falta su punto") : "faltan sus " + std::to_string(faltan) + " puntos";
                std::fprintf(errores,
                             "vastreno-cli: la %s terminó por la señal %d%s; %s (\"faltan\" en el documento) y se "
                             "escriben los de las demás partes\n",
                             nombre.c_str(), WTERMSIG(s), vuelta > 0 ? " también al repetirla" : "", cuantos.c_str());
                if (!h.texto[1].empty())
                    std::fputs(h.texto[1].c_str(), errores);
                perdidas->push_back(k);
                continue;
            }
            std::fprintf(errores, "vastreno-cli: la %s terminó con el estado %d\n", nombre.c_str(), codigo);
            if (!h.texto[1].empty())
                std::fputs(h.texto[1].c_str(), errores);
            estado = codigo == LOTE_DATOS ? LOTE_DATOS : LOTE_FALLO_CALCULO;
        }
        ronda = muertas;
    }
    QuitaBarra();
    if (estado != LOTE_BIEN)
        return estado;

    std::sort(perdidas->begin(), perdidas->end());
    std::vector<ParteBarrido> partes;
    for (int k = 1; k <= p.procesos; ++k)
        if (!std::binary_search(perdidas->begin(), perdidas->end(), k))
            partes.push_back({"parte " + std::to_string(k) + "/" + std::to_string(p.procesos) + " del barrido",
                              hijos[static_cast<std::size_t>(k - 1)].texto[0]});
    if (partes.empty()) {
        std::fprintf(errores, "vastreno-cli: ninguna parte del barrido acabó: no hay puntos que escribir\n");
        return LOTE_FALLO_CALCULO;
    }
    return UnirPartes(partes, unido, errores, *perdidas, nullptr, resultado) == LOTE_BIEN ? LOTE_BIEN
                                                                                          : LOTE_FALLO_CALCULO;
}

bool HijoDeUnBarrido()
{
    const char* valor = std::getenv(VARIABLE_PROGRESO);
    struct stat datos;
    return valor != nullptr && std::strcmp(valor, std::to_string(FD_PROGRESO).c_str()) == 0 &&
           ::fstat(FD_PROGRESO, &datos) == 0 && S_ISFIFO(datos.st_mode);
}

bool HijoCompacto(long double* ymin, long double* ymax)
{
    const char* valor = std::getenv(VARIABLE_COMPACTO);
    if (valor == nullptr || !HijoDeUnBarrido())
        return false;
    long double a, b;
    if (std::strlen(valor) != 4 * BYTES_REAL || !RealDeHexadecimal(valor, &a) ||
        !RealDeHexadecimal(valor + 2 * BYTES_REAL, &b))
        return false;
    *ymin = a;
    *ymax = b;
    return true;
}

std::unique_ptr<IndicadorProgreso> ProgresoParaElPadre()
{
    if (!HijoDeUnBarrido())
        return nullptr;
    return std::make_unique<ProgresoTubo>(FD_PROGRESO);
}
