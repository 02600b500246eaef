// Global memory blocks for the solver arrays: allocated zero-filled as one
// block each, locked to obtain the address and freed through their handle.
// Blocks never move, so locking only hands out the address.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

struct BloqueGlobal;
using HGLOBAL = BloqueGlobal*;

constexpr unsigned GMEM_MOVEABLE = 0x0002;
constexpr unsigned GMEM_ZEROINIT = 0x0040;

// Null when the block does not fit: a size of zero, larger than the memory
// the machine can give now (see MemoriaDisponible), or refused by the system.
HGLOBAL GlobalAlloc(unsigned flags, std::uint64_t bytes);
void* GlobalLock(HGLOBAL bloque);
bool GlobalUnlock(HGLOBAL bloque);
// Frees the block; returns null.  A null handle is ignored.
HGLOBAL GlobalFree(HGLOBAL bloque);

// Asks for a large block not yet written (as GlobalAlloc's blocks, or one
// from malloc) to come in the kernel's large pages where it gives them on
// request (transparent huge pages in "madvise" mode): one fault and one
// clearing for each 2 MiB instead of each 4 KiB on the first writes, and as
// many fewer entries to free with it; only while the kernel has twice as
// many free (so that none waits for memory to be compacted).  The contents
// and the memory taken are the same; blocks under 8 MiB, and systems
// without them, as they were.
void PaginasGrandes(void* bloque, std::uint64_t bytes);

// Bytes that can be allocated without pushing the machine into swap or the
// out-of-memory killer (as read at most 10 ms before): the smallest of the
// machine's available memory (MemAvailable), what the process's memory
// cgroups leave (v2 or v1, the limit less the use of its cgroup and of
// every one above it), what RLIMIT_AS and RLIMIT_DATA leave, and the limit
// set by LimitarMemoria.
std::uint64_t MemoriaDisponible();
// MemoriaDisponible as it would be with `propios` bytes of blocks this
// process holds freed: for a caller about to use them again instead.
std::uint64_t MemoriaDisponibleCon(std::uint64_t propios);

// What the address-space limit (RLIMIT_AS, ulimit -v) leaves this process:
// UINT64_MAX when there is none.  Address space is not memory: a library may
// reserve more of it than it ever touches.
std::uint64_t EspacioDeDireccionesLibre();

// For a program's start (the front ends call it first): under an
// address-space limit, the allocator is told to keep its per-thread arenas
// to one, since each new one reserves 64 MB of address space and the
// threads of the analysis would take, arena by arena, the room the arrays
// need (whether they do depends on how the threads happen to allocate).
// Without a limit nothing changes.
void ArenasParaLimiteDeEspacio();

// What the memory cgroups of a process leave, from the text of its
// /proc/<pid>/cgroup, the hierarchies mounted at `raiz` (/sys/fs/cgroup;
// v2 there or in its "unified", v1's memory controller in its "memory");
// UINT64_MAX when no limit applies.
std::uint64_t MemoriaLibreCgroup(const std::string& raiz, const std::string& cgroups);
// Caps what GlobalAlloc gives (0 removes the cap).  For tests and for users
// who want to keep memory for other work.
void LimitarMemoria(std::uint64_t bytes);
