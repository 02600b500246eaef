// The batch analyser program run as a script runs it, in a child process:
// its exit status (or the signal that ended it), what it wrote to standard
// output and standard error; a folder of its own for the files of a test.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

struct CorridaLote {
    int estado = -1; // the exit status, -1 when a signal ended it
    int senal = 0;   // that signal
    std::string salida;
    std::string errores;
};

// A folder of the temporary folder, removed with everything in it when this
// goes.
class CarpetaPrueba {
public:
    explicit CarpetaPrueba(const std::string& nombre)
        : ruta_(std::filesystem::temp_directory_path() / (nombre + "_" + std::to_string(::getpid())))
    {
        std::filesystem::remove_all(ruta_);
        std::filesystem::create_directories(ruta_);
    }
    ~CarpetaPrueba()
    {
        std::error_code ec;
        std::filesystem::permissions(ruta_, std::filesystem::perms::owner_all, ec);
        std::filesystem::remove_all(ruta_, ec);
    }
    CarpetaPrueba(const CarpetaPrueba&) = delete;
    CarpetaPrueba& operator=(const CarpetaPrueba&) = delete;

    std::string operator/(const std::string& nombre) const { return (ruta_ / nombre).string(); }
    const std::filesystem::path& ruta() const { return ruta_; }
    // Writes texto to the file `nombre` of the folder; its path.
    std::string Escribe(const std::string& nombre, const std::string& texto) const
    {
        const std::string r = *this / nombre;
        std::ofstream(r, std::ios::binary) << texto;
        return r;
    }

private:
    std::filesystem::path ruta_;
};

inline std::string LeeArchivo(const std::string& ruta)
{
    std::ifstream f(ruta, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// Runs `programa` on the arguments with `entorno` added to the environment
// ("NAME=value"; a name given replaces the inherited one).  In the child,
// before the program starts, `antes` (async-signal-safe calls only: limits,
// a cgroup); in this process, while the child runs, `durante` with its
// process id.
inline CorridaLote CorrerLote(const std::string& programa, const std::vector<std::string>& argumentos,
                              const std::vector<std::string>& entorno = {},
                              const std::function<void()>& antes = {},
                              const std::function<void(pid_t)>& durante = {})
{
    char salida[] = "/tmp/vastreno_salida_XXXXXX";
    char errores[] = "/tmp/vastreno_errores_XXXXXX";
    const int fd_salida = ::mkstemp(salida);
    const int fd_errores = ::mkstemp(errores);
    std::vector<std::string> args = {programa};
    args.insert(args.end(), argumentos.begin(), argumentos.end());
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> variables = entorno;
    for (char** e = environ; *e != nullptr; ++e) {
        const char* igual = std::strchr(*e, '=');
        const std::size_t largo = igual ? static_cast<std::size_t>(igual - *e) + 1 : std::strlen(*e);
        bool dada = false;
        for (const std::string& v : entorno)
            dada = dada || v.compare(0, largo, *e, largo) == 0;
        if (!dada)
            variables.emplace_back(*e);
    }
    std::vector<char*> envp;
    for (std::string& v : variables)
        envp.push_back(v.data());
    envp.push_back(nullptr);

    const pid_t hijo = ::fork();
    if (hijo == 0) {
        ::dup2(fd_salida, 1);
        ::dup2(fd_errores, 2);
        if (antes)
            antes();
        ::execve(programa.c_str(), argv.data(), envp.data());
        ::_exit(127);
    }
    CorridaLote r;
    if (hijo > 0) {
        if (durante)
            durante(hijo);
        int s = 0;
        while (::waitpid(hijo, &s, 0) < 0 && errno == EINTR) {
        }
        if (WIFEXITED(s))
            r.estado = WEXITSTATUS(s);
        else if (WIFSIGNALED(s))
            r.senal = WTERMSIG(s);
    }
    ::close(fd_salida);
    ::close(fd_errores);
    r.salida = LeeArchivo(salida);
    r.errores = LeeArchivo(errores);
    ::unlink(salida);
    ::unlink(errores);
    return r;
}

// The processes whose parent is `padre` (from /proc).
inline std::vector<pid_t> HijosDe(pid_t padre)
{
    std::vector<pid_t> hijos;
    for (const auto& e : std::filesystem::directory_iterator("/proc")) {
        const std::string n = e.path().filename().string();
        if (n.find_first_not_of("0123456789") != std::string::npos)
            continue;
        const std::string estado = LeeArchivo("/proc/" + n + "/stat");
        const std::size_t cierre = estado.rfind(')');
        if (cierre == std::string::npos)
            continue;
        char letra = 0;
        long ppid = 0;
        if (std::sscanf(estado.c_str() + cierre + 1, " %c %ld", &letra, &ppid) == 2 && ppid == padre)
            hijos.push_back(static_cast<pid_t>(std::stol(n)));
    }
    return hijos;
}
