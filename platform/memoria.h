// Global memory blocks for the solver arrays: allocated zero-filled as one
// block each, locked to obtain the address and freed through their handle.
// Blocks never move, so locking only hands out the address.
#pragma once

#include <cstddef>
#include <cstdint>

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

// Bytes that can be allocated without pushing the machine into swap or the
// out-of-memory killer: the system's available memory (as read at most
// 10 ms before), or the limit set by LimitarMemoria when that is smaller.
std::uint64_t MemoriaDisponible();
// Caps what GlobalAlloc gives (0 removes the cap).  For tests and for users
// who want to keep memory for other work.
void LimitarMemoria(std::uint64_t bytes);
