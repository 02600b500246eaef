// Comparison of long doubles to the bit (the 80 bits of the value, not the
// padding), zeros and NaNs by their sign and payload.
#pragma once

#include <cstring>

inline bool MismosBits(long double a, long double b) { return std::memcmp(&a, &b, 10) == 0; }
