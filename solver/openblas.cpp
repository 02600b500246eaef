#include "solver/openblas.h"

#include <dlfcn.h>

#include <cstdlib>
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace {

constexpr const char* BIBLIOTECA = "libopenblas.so.0";

std::mutex cerrojo;
std::string nombre = BIBLIOTECA;
// Every name tried, with its table (none when it failed).  The libraries
// loaded stay loaded.
std::map<std::string, std::optional<OpenBlas>> cargadas;

template <class F>
bool Tomar(void* biblioteca, const char* simbolo, F* f)
{
    *f = reinterpret_cast<F>(::dlsym(biblioteca, simbolo));
    return *f != nullptr;
}

std::optional<OpenBlas> Cargar(const std::string& archivo)
{
    // OpenBLAS reads its number of threads at load, OPENBLAS_NUM_THREADS
    // before GOTO_NUM_THREADS and OMP_NUM_THREADS, and starts as many less
    // one: 1 for the load, and the environment as it was after it.
    const char* antes = std::getenv("OPENBLAS_NUM_THREADS");
    const std::optional<std::string> anterior = antes ? std::optional<std::string>(antes) : std::nullopt;
    ::setenv("OPENBLAS_NUM_THREADS", "1", 1);
    void* biblioteca = ::dlopen(archivo.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (anterior)
        ::setenv("OPENBLAS_NUM_THREADS", anterior->c_str(), 1);
    else
        ::unsetenv("OPENBLAS_NUM_THREADS");
    if (!biblioteca)
        return std::nullopt;
    OpenBlas t{};
    if (!Tomar(biblioteca, "cblas_zgemm", &t.zgemm) || !Tomar(biblioteca, "cblas_ztrsm", &t.ztrsm) ||
        !Tomar(biblioteca, "cblas_ztrsv", &t.ztrsv) || !Tomar(biblioteca, "cblas_zgemv", &t.zgemv) ||
        !Tomar(biblioteca, "zgetrf_", &t.zgetrf) || !Tomar(biblioteca, "zlaswp_", &t.zlaswp) ||
        !Tomar(biblioteca, "openblas_set_num_threads", &t.fijar_hilos) ||
        !Tomar(biblioteca, "openblas_get_num_threads", &t.hilos) ||
        !Tomar(biblioteca, "openblas_get_parallel", &t.paralela)) {
        ::dlclose(biblioteca);
        return std::nullopt;
    }
    return t;
}

} // namespace

const OpenBlas* CargarOpenBlas()
{
    const std::lock_guard<std::mutex> l(cerrojo);
    auto it = cargadas.find(nombre);
    if (it == cargadas.end())
        it = cargadas.emplace(nombre, Cargar(nombre)).first;
    return it->second ? &*it->second : nullptr;
}

void UsarBibliotecaOpenBlas(const char* n)
{
    const std::lock_guard<std::mutex> l(cerrojo);
    nombre = n ? n : BIBLIOTECA;
}
