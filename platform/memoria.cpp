#include "memoria.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <new>

struct BloqueGlobal {
    void* datos;
    std::uint64_t bytes;
};

namespace {

std::uint64_t limite = 0;

// MemAvailable of /proc/meminfo, in bytes; 0 when it cannot be read.
std::uint64_t MemoriaDelSistema()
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

std::uint64_t MemoriaDisponible()
{
    std::uint64_t sistema = MemoriaDelSistemaReciente();
    if (sistema == 0)
        sistema = UINT64_MAX; // unknown: let the allocator decide
    return (limite != 0 && limite < sistema) ? limite : sistema;
}

void LimitarMemoria(std::uint64_t bytes) { limite = bytes; }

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
