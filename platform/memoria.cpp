#include "memoria.h"

#include <malloc.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <mutex>
#include <new>
#include <sstream>
#include <string>

struct BloqueGlobal {
    void* datos;
    std::uint64_t bytes;
};

namespace {

std::uint64_t limite = 0;

constexpr std::uint64_t SIN_LIMITE = UINT64_MAX;

// The first number of a file (a cgroup's), or `si_no` when it has none
// ("max", missing).
std::uint64_t NumeroDe(const std::string& ruta, std::uint64_t si_no)
{
    std::ifstream f(ruta);
    unsigned long long v = 0;
    return (f >> v) ? v : si_no;
}

// The value of `clave` in a cgroup's memory.stat, 0 when missing.
std::uint64_t ValorEstadistica(const std::string& carpeta, const char* clave)
{
    std::ifstream f(carpeta + "/memory.stat");
    std::string nombre;
    unsigned long long v = 0;
    while (f >> nombre >> v)
        if (nombre == clave)
            return v;
    return 0;
}

// The memory left to a cgroup folder and every folder above it, down to the
// hierarchy's root `raiz`: for each, its limit less its use, with the file
// cache it can give back (inactive_file).  The names of the files are those
// of cgroup v2 or of v1's memory controller.
std::uint64_t LibreEnJerarquia(const std::string& raiz, std::string carpeta, bool v2)
{
    const char* const limite = v2 ? "/memory.max" : "/memory.limit_in_bytes";
    const char* const uso = v2 ? "/memory.current" : "/memory.usage_in_bytes";
    const char* const cache = v2 ? "inactive_file" : "total_inactive_file";
    std::uint64_t libre = SIN_LIMITE;
    for (;;) {
        const std::uint64_t tope = NumeroDe(carpeta + limite, SIN_LIMITE);
        // v1 writes "no limit" as a huge page-aligned number.
        if (tope < (std::uint64_t{1} << 62)) {
            const std::uint64_t usado = NumeroDe(carpeta + uso, 0);
            const std::uint64_t devuelve = ValorEstadistica(carpeta, cache);
            const std::uint64_t ocupado = usado > devuelve ? usado - devuelve : 0;
            libre = std::min(libre, tope > ocupado ? tope - ocupado : 0);
        }
        if (carpeta.size() <= raiz.size())
            return libre;
        carpeta.erase(carpeta.rfind('/'));
    }
}

// The folder of a cgroup path under a hierarchy's root: the path itself, or
// the root when the path is not there (a container sees its own cgroup as
// the root).
std::string CarpetaCgroup(const std::string& raiz, const std::string& ruta)
{
    std::string c = raiz + (ruta == "/" ? std::string() : ruta);
    std::ifstream prueba(c + "/cgroup.procs");
    return prueba ? c : raiz;
}

// The bytes a process limit leaves: its soft value less what the process
// uses (the pages of /proc/self/statm's field `campo`).
std::uint64_t LibreBajoLimite(int recurso, int campo)
{
    struct rlimit l;
    if (::getrlimit(recurso, &l) != 0 || l.rlim_cur == RLIM_INFINITY)
        return SIN_LIMITE;
    std::ifstream f("/proc/self/statm");
    unsigned long long paginas = 0;
    for (int i = 0; i <= campo && (f >> paginas); ++i) {
    }
    const long tam = sysconf(_SC_PAGESIZE);
    const std::uint64_t usado = f ? paginas * static_cast<std::uint64_t>(tam > 0 ? tam : 4096) : 0;
    return l.rlim_cur > usado ? l.rlim_cur - usado : 0;
}

// MemAvailable of /proc/meminfo, in bytes; 0 when it cannot be read.
std::uint64_t MemoriaDeLaMaquina()
{
    std::uint64_t kb = 0;
    if (std::FILE* f = std::fopen("/proc/meminfo", "r")) {
        char linea[256];
        while (std::fgets(linea, sizeof linea, f)) {
            unsigned long long v;
            if (std::sscanf(linea, "MemAvailable: %llu kB", &v) == 1) {
                kb = v;
                break;
            }
        }
        std::fclose(f);
    }
    if (kb != 0)
        return kb * 1024;
    long paginas = sysconf(_SC_AVPHYS_PAGES);
    long tam = sysconf(_SC_PAGESIZE);
    if (paginas > 0 && tam > 0)
        return static_cast<std::uint64_t>(paginas) * static_cast<std::uint64_t>(tam);
    return 0;
}

// What this process may take: the smallest of the machine's available
// memory, what its memory cgroups leave and what its address-space and
// data limits leave; 0 when none can be read.
std::uint64_t MemoriaDelSistema()
{
    std::uint64_t libre = MemoriaDeLaMaquina();
    if (libre == 0)
        libre = SIN_LIMITE;
    std::ifstream f("/proc/self/cgroup");
    std::stringstream texto;
    texto << f.rdbuf();
    libre = std::min(libre, MemoriaLibreCgroup("/sys/fs/cgroup", texto.str()));
    libre = std::min(libre, LibreBajoLimite(RLIMIT_AS, 0));   // statm: size
    libre = std::min(libre, LibreBajoLimite(RLIMIT_DATA, 5)); // statm: data
    return libre == SIN_LIMITE ? 0 : libre;
}

// MemoriaDelSistema, read again only when the last reading is older than
// VIGENCIA.  The blocks of one set-up are asked for within microseconds of
// each other, and each reading costs tens of microseconds: one a block was a
// twentieth of the whole run of a small analysis.
constexpr std::chrono::milliseconds VIGENCIA{10};

std::uint64_t MemoriaDelSistemaReciente()
{
    static std::mutex cerrojo;
    static std::uint64_t lectura = 0;
    static std::chrono::steady_clock::time_point hora;
    static bool leida = false;
    const std::lock_guard<std::mutex> guarda(cerrojo);
    const auto ahora = std::chrono::steady_clock::now();
    if (!leida || ahora - hora >= VIGENCIA) {
        lectura = MemoriaDelSistema();
        hora = ahora;
        leida = true;
    }
    return lectura;
}

} // namespace

std::uint64_t EspacioDeDireccionesLibre() { return LibreBajoLimite(RLIMIT_AS, 0); }

void ArenasParaLimiteDeEspacio()
{
    struct rlimit l {};
    if (getrlimit(RLIMIT_AS, &l) == 0 && l.rlim_cur != RLIM_INFINITY)
        mallopt(M_ARENA_MAX, 1);
}

std::uint64_t MemoriaLibreCgroup(const std::string& raiz, const std::string& cgroups)
{
    std::uint64_t libre = SIN_LIMITE;
    std::istringstream lineas(cgroups);
    for (std::string linea; std::getline(lineas, linea);) {
        // "<id>:<controllers>:<path>"
        const std::size_t a = linea.find(':'), b = a == std::string::npos ? a : linea.find(':', a + 1);
        if (b == std::string::npos)
            continue;
        const std::string controladores = "," + linea.substr(a + 1, b - a - 1) + ",";
        const std::string ruta = linea.substr(b + 1);
        if (linea.compare(0, a, "0") == 0 && controladores == ",,") {
            // cgroup v2: the unified hierarchy, alone or beside v1's.
            for (const std::string r : {raiz, raiz + "/unified"})
                if (std::ifstream(r + "/cgroup.controllers"))
                    libre = std::min(libre, LibreEnJerarquia(r, CarpetaCgroup(r, ruta), true));
        } else if (controladores.find(",memory,") != std::string::npos) {
            const std::string r = raiz + "/memory";
            libre = std::min(libre, LibreEnJerarquia(r, CarpetaCgroup(r, ruta), false));
        }
    }
    return libre;
}

std::uint64_t MemoriaDisponibleCon(std::uint64_t propios)
{
    std::uint64_t sistema = MemoriaDelSistemaReciente();
    if (sistema == 0)
        sistema = UINT64_MAX; // unknown: let the allocator decide
    else
        sistema = propios < UINT64_MAX - sistema ? sistema + propios : UINT64_MAX;
    return (limite != 0 && limite < sistema) ? limite : sistema;
}

std::uint64_t MemoriaDisponible() { return MemoriaDisponibleCon(0); }

void LimitarMemoria(std::uint64_t bytes) { limite = bytes; }

namespace {

// The kernel's free blocks of 2 MiB or more, in blocks of 2 MiB, summed
// over its zones (/proc/buddyinfo, whose columns count the free blocks of
// 1, 2, 4 ... pages of 4 KiB); 0 when it cannot be read.
std::uint64_t BloquesGrandesLibres()
{
    constexpr std::size_t ORDEN_GRANDE = 9; // 2^9 pages of 4 KiB
    std::ifstream f("/proc/buddyinfo");
    std::uint64_t libres = 0;
    std::string linea;
    while (std::getline(f, linea)) {
        std::istringstream campos(linea);
        std::string nodo, numero, zona, nombre;
        campos >> nodo >> numero >> zona >> nombre;
        std::uint64_t cuenta = 0;
        for (std::size_t orden = 0; campos >> cuenta; ++orden)
            if (orden >= ORDEN_GRANDE && orden - ORDEN_GRANDE < 32)
                libres += cuenta << (orden - ORDEN_GRANDE);
    }
    return libres;
}

} // namespace

void PaginasGrandes(void* bloque, std::uint64_t bytes)
{
#if defined(MADV_HUGEPAGE)
    constexpr std::uintptr_t GRANDE = 2u << 20;
    if (!bloque || bytes < 4 * GRANDE || sysconf(_SC_PAGESIZE) != 4096)
        return;
    const std::uintptr_t inicio = reinterpret_cast<std::uintptr_t>(bloque);
    const std::uintptr_t desde = (inicio + GRANDE - 1) & ~(GRANDE - 1);
    const std::uintptr_t hasta = (inicio + bytes) & ~(GRANDE - 1);
    // Only where the kernel has twice as many free already: otherwise the
    // first writes would wait while it compacts memory to make them, which
    // takes longer than the small pages' faults.  A refusal (no such pages
    // here) leaves the block in small ones.
    if (hasta > desde && BloquesGrandesLibres() >= 2 * ((hasta - desde) / GRANDE))
        ::madvise(reinterpret_cast<void*>(desde), hasta - desde, MADV_HUGEPAGE);
#else
    (void)bloque;
    (void)bytes;
#endif
}

HGLOBAL GlobalAlloc(unsigned flags, std::uint64_t bytes)
{
    if (bytes == 0 || bytes > MemoriaDisponible())
        return nullptr;
    if (bytes > SIZE_MAX)
        return nullptr;
    // calloc zero-fills large blocks with fresh pages at no cost; the other
    // flags have no meaning here, blocks never move.
    (void)flags;
    void* datos = std::calloc(1, static_cast<std::size_t>(bytes));
    if (!datos)
        return nullptr;
    PaginasGrandes(datos, bytes);
    auto* bloque = new (std::nothrow) BloqueGlobal{datos, bytes};
    if (!bloque) {
        std::free(datos);
        return nullptr;
    }
    return bloque;
}

void* GlobalLock(HGLOBAL bloque) { return bloque ? bloque->datos : nullptr; }

bool GlobalUnlock(HGLOBAL bloque) { return bloque != nullptr; }

HGLOBAL GlobalFree(HGLOBAL bloque)
{
    if (bloque) {
        std::free(bloque->datos);
        delete bloque;
    }
    return nullptr;
}
