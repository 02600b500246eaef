// The values of a pure function of one or two reals most recently asked
// for, kept so that a value asked for again is not computed again: the
// directions of a cut come back at every frequency of a sweep, the C
// library's circular functions of long doubles cost more than a small
// antenna's own terms of the gain, and the pattern factor's sine and cosine
// of k delta are those of every direction at one frequency.  A direct-mapped table keyed by the
// angles' 80 bits: a value found there is the one the function gave for
// those very bits, so the memory changes no result, whatever it holds.
// Each user keeps one a thread (thread_local), so that no thread sees
// another's; its table is made on its first use, so that a thread that
// never asks takes no memory for it (without memory for it, every value is
// computed).  Qt-free, header only.
#pragma once

#include "solver/aritmetica.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>

template <class Valor, std::size_t ENTRADAS = 4096>
class Recientes {
    static_assert((ENTRADAS & (ENTRADAS - 1)) == 0, "a power of 2");

public:
    // calcular(a, b) for the bits of a and b: from the table when they were
    // the last ones of their place, computed (and kept) otherwise.
    template <class Calcular>
    Valor Dar(long double a, long double b, Calcular&& calcular)
    {
        if (!tabla_) [[unlikely]] {
            tabla_.reset(new (std::nothrow) Entrada[ENTRADAS]);
            if (!tabla_)
                return calcular(a, b);
        }
        const Bits80 ba = BitsDe(a), bb = BitsDe(b);
        Entrada& e = tabla_[Lugar(ba, bb)];
        if (!e.llena || e.a != ba || e.b != bb) {
            e.valor = calcular(a, b);
            e.a = ba;
            e.b = bb;
            e.llena = true;
        }
        return e.valor;
    }

private:
    struct Entrada {
        Bits80 a{}, b{};
        bool llena = false;
        Valor valor{};
    };
    static std::size_t Lugar(const Bits80& a, const Bits80& b)
    {
        std::uint64_t h = a.mantisa * 0x9e3779b97f4a7c15ULL;
        h ^= (h >> 29) + a.exponente;
        h = (h ^ b.mantisa) * 0xbf58476d1ce4e5b9ULL;
        h ^= (h >> 31) + (static_cast<std::uint64_t>(b.exponente) << 7);
        h *= 0x94d049bb133111ebULL;
        return static_cast<std::size_t>(h >> 40) & (ENTRADAS - 1);
    }
    std::unique_ptr<Entrada[]> tabla_;
};

// The C library's sine and cosine of x (std::sin and std::cos), the angles
// asked for lately on this thread remembered.
struct SenoCosenoBiblioteca {
    long double seno, coseno;
};
inline SenoCosenoBiblioteca SenoCosenoRecordado(long double x)
{
    thread_local Recientes<SenoCosenoBiblioteca> recientes;
    return recientes.Dar(x, 0, [](long double a, long double) { return SenoCosenoBiblioteca{std::sin(a), std::cos(a)}; });
}
