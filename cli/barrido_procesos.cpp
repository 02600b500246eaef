#include "cli/barrido_procesos.h"

#include "cli/barrido_lote.h"
#include "cli/lote.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

extern char** environ;

namespace {

// One child: its process, the read ends of its two pipes (-1 once closed)
// and what came through them.
struct Hijo {
    pid_t pid = -1;
    int fd[2] = {-1, -1}; // standard output, standard error
    std::string texto[2];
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
    int salida[2], errores[2];
    if (::pipe2(salida, O_CLOEXEC) != 0)
        return false;
    if (::pipe2(errores, O_CLOEXEC) != 0) {
        const int e = errno;
        ::close(salida[0]);
        ::close(salida[1]);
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
    std::vector<char*> entorno;
    for (char** e = environ; *e != nullptr; ++e)
        if (std::strncmp(*e, "VASTRENO_HILOS=", 15) != 0)
            entorno.push_back(*e);
    entorno.push_back(const_cast<char*>(hilos.c_str()));
    entorno.push_back(nullptr);

    posix_spawn_file_actions_t acciones;
    posix_spawn_file_actions_init(&acciones);
    posix_spawn_file_actions_adddup2(&acciones, salida[1], 1);
    posix_spawn_file_actions_adddup2(&acciones, errores[1], 2);
    const int fallo = posix_spawn(&h->pid, p.programa.c_str(), &acciones, nullptr, argv.data(), entorno.data());
    posix_spawn_file_actions_destroy(&acciones);
    ::close(salida[1]);
    ::close(errores[1]);
    if (fallo != 0) {
        ::close(salida[0]);
        ::close(errores[0]);
        h->pid = -1;
        errno = fallo;
        return false;
    }
    h->fd[0] = salida[0];
    h->fd[1] = errores[0];
    return true;
}

// Reads every pipe to its end, passing an interrupt on once.
void Leer(std::vector<Hijo>& hijos, const volatile std::sig_atomic_t* interrumpido)
{
    bool avisados = false;
    for (;;) {
        if (!avisados && *interrumpido != 0) {
            for (const Hijo& h : hijos)
                if (h.pid > 0)
                    ::kill(h.pid, SIGINT);
            avisados = true;
        }
        std::vector<pollfd> fds;
        std::vector<std::pair<std::size_t, int>> de;
        for (std::size_t n = 0; n < hijos.size(); ++n)
            for (int c = 0; c < 2; ++c)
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
        for (std::size_t j = 0; j < fds.size(); ++j) {
            if (fds[j].revents == 0)
                continue;
            Hijo& h = hijos[de[j].first];
            const int c = de[j].second;
            char b[65536];
            const ssize_t leido = ::read(h.fd[c], b, sizeof b);
            if (leido > 0)
                h.texto[c].append(b, static_cast<std::size_t>(leido));
            else if (leido == 0 || errno != EINTR)
                Cerrar(&h.fd[c]);
        }
    }
}

} // namespace

int BarrerEnProcesos(const ProcesosBarrido& p, const volatile std::sig_atomic_t* interrumpido, std::string* unido,
                     std::FILE* errores)
{
    std::vector<Hijo> hijos(static_cast<std::size_t>(p.procesos));
    int estado = LOTE_BIEN;
    for (int k = 1; k <= p.procesos; ++k)
        if (!Lanzar(p, k, &hijos[static_cast<std::size_t>(k - 1)])) {
            std::fprintf(errores, "vastreno-cli: no se pudo lanzar %s para el barrido: %s\n", p.programa.c_str(),
                         std::strerror(errno));
            estado = LOTE_FALLO_CALCULO;
            break;
        }
    if (estado != LOTE_BIEN)
        for (Hijo& h : hijos)
            if (h.pid > 0)
                ::kill(h.pid, SIGTERM);
    Leer(hijos, interrumpido);

    std::vector<ParteBarrido> partes;
    for (int k = 1; k <= p.procesos; ++k) {
        Hijo& h = hijos[static_cast<std::size_t>(k - 1)];
        if (h.pid <= 0)
            continue;
        int s = 0;
        while (::waitpid(h.pid, &s, 0) < 0 && errno == EINTR) {
        }
        const std::string nombre = "parte " + std::to_string(k) + "/" + std::to_string(p.procesos) + " del barrido";
        if (estado != LOTE_BIEN)
            continue;
        // An interrupted part ends with LOTE_INTERRUMPIDO and its document.
        if (WIFEXITED(s) && (WEXITSTATUS(s) == LOTE_BIEN || WEXITSTATUS(s) == LOTE_INTERRUMPIDO)) {
            partes.push_back({nombre, h.texto[0]});
            continue;
        }
        if (WIFEXITED(s))
            std::fprintf(errores, "vastreno-cli: la %s terminó con el estado %d\n", nombre.c_str(), WEXITSTATUS(s));
        else
            std::fprintf(errores, "vastreno-cli: la %s terminó por la señal %d\n", nombre.c_str(),
                         WIFSIGNALED(s) ? WTERMSIG(s) : 0);
        if (!h.texto[1].empty())
            std::fputs(h.texto[1].c_str(), errores);
        estado = WIFEXITED(s) && WEXITSTATUS(s) == LOTE_DATOS ? LOTE_DATOS : LOTE_FALLO_CALCULO;
    }
    if (estado != LOTE_BIEN)
        return estado;
    return UnirPartes(partes, unido, errores) == LOTE_BIEN ? LOTE_BIEN : LOTE_FALLO_CALCULO;
}
