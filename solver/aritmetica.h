// Arithmetic helpers of the solver: squares and the comparison of two
// extended reals to the bit.  Qt-free.
#pragma once

#include <cstdint>
#include <cstring>

// Squares of the solver.  Equal to the power function with exponent 2 to the
// last bit (the library computes an integer power by multiplication).
inline long double cuadrado(long double x) { return x * x; }

// a and b have the same 80 bits (the 64-bit significand, the sign and the
// exponent; not the padding).
inline bool BitsIguales(long double a, long double b)
{
    std::uint64_t ma, mb;
    std::uint16_t ea, eb;
    std::memcpy(&ma, &a, 8);
    std::memcpy(&mb, &b, 8);
    std::memcpy(&ea, reinterpret_cast<const char*>(&a) + 8, 2);
    std::memcpy(&eb, reinterpret_cast<const char*>(&b) + 8, 2);
    return ma == mb && ea == eb;
}
