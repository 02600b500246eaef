// Arithmetic helpers of the solver: squares and the comparison of two
// extended reals to the bit.  Qt-free.
#pragma once

#include <compare>
#include <cstdint>
#include <cstring>

// Squares of the solver.  Equal to the power function with exponent 2 to the
// last bit (the library computes an integer power by multiplication).
inline long double cuadrado(long double x) { return x * x; }

// The 80 bits of an extended real: the 64-bit significand, then the sign
// and the exponent (not the padding).  Ordered, so that values can be sorted
// and grouped by their exact bits.
struct Bits80 {
    std::uint64_t mantisa;
    std::uint16_t exponente;
    auto operator<=>(const Bits80&) const = default;
};

inline Bits80 BitsDe(long double x)
{
    Bits80 b;
    std::memcpy(&b.mantisa, &x, 8);
    std::memcpy(&b.exponente, reinterpret_cast<const char*>(&x) + 8, 2);
    return b;
}

// a and b have the same 80 bits.
inline bool BitsIguales(long double a, long double b) { return BitsDe(a) == BitsDe(b); }
