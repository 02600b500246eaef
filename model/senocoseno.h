// The sine and the cosine of a long double together, within an ulp of the
// 64-bit mantissa (some 0.78 at most, measured against quadruple
// precision) and some seven times faster than the C library's sincosl.
// Qt-free, header only, so that the callers' loops take it inline.
//
// For |x| <= SENOCOSENO_LIMITE the argument is reduced by pi/2:
//   n = the integer nearest x 2/pi,  x - n pi/2 in [-pi/4, pi/4] (a hair
//   wider when x 2/pi lies next to a half),
// with pi/2 in three parts.  The first two have 47 bits, so that n times
// each is exact for |n| < 2^17, and x - n MEDIO_PI_1 is exact too; the
// subtraction of the second keeps its rounding error, and with the third
// (64 bits) the reduced argument comes out as a long double r and a small
// correction, the two together within about 2^-140.  The closest approach
// of a long double in the range to a multiple of pi/2 is 2^-67.2 (n = 359),
// so the reduced argument always keeps more than 70 correct bits.  The
// second part is rounded towards zero, so that the third is positive: 0
// times it is +0, and x = -0 keeps its sign through the reduction.  Then
//   sin r = r + r^3 S(r^2),  cos r = 1 - r^2/2 + r^4 C(r^2),
// S and C of degree 6 fitted for the least relative error (2^-68.6 for the
// sine, 2^-74.6 for the cosine, with the coefficients rounded), the
// correction added to first order, and the quadrant n mod 4 chooses and
// signs the results.  scripts/coeficientes_senocoseno.py derives the
// constants.
//
// For SENOCOSENO_LIMITE < |x| <= SENOCOSENO_LIMITE_AMPLIO (the phases of
// the far field) the same with pi/2 in five parts: four of 32 bits, whose
// last bit is 2^-31, 2^-63, 2^-95 and 2^-127 (so that n times each is exact
// for |n| < 2^32, and x - n AMPLIO_1 and x - n AMPLIO_1 - n AMPLIO_2 are
// exact), and a fifth of 64; the two subtractions that may round keep
// their errors, which go with n AMPLIO_5 into the correction: the reduced
// argument within about 2^-158, pi/2 within 2^-198.
//
// Beyond, and for infinities and NaN, the C library's sincosl.
// Only long-double operations in the default rounding: the same bits on
// every thread and every call, and sin(-x) = -sin(x), cos(-x) = cos(x) to
// the bit.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

// The reduction and the reading of the quadrant from the mantissa rely on
// the x87 extended format.
static_assert(std::numeric_limits<long double>::digits == 64 && std::numeric_limits<long double>::is_iec559);

// |x| up to which the short reduction serves: above 10^5, beyond the
// arguments of the fill, the mode layout and the current distribution.
constexpr long double SENOCOSENO_LIMITE = 0x1p17L;
// |x| up to which the longer reduction serves: the phases k rho of the far
// field, about 2 pi 10^6 rmax (rmax in metres), for rmax up to some 680 m;
// beyond, the C library.
constexpr long double SENOCOSENO_LIMITE_AMPLIO = 0x1p32L;

namespace senocoseno_detalle {

constexpr long double DOS_SOBRE_PI = 0xa.2f9836e4e44152ap-4L;
constexpr long double MEDIO_PI_1 = 0xc.90fdaa221680000p-3L;
constexpr long double MEDIO_PI_2 = 0xc.234c4c6628a0000p-51L;
constexpr long double MEDIO_PI_3 = 0xc.06e0e6894812704p-98L;
constexpr long double AMPLIO_1 = 0xc.90fdaa200000000p-3L;
constexpr long double AMPLIO_2 = 0x8.5a308d000000000p-37L;
constexpr long double AMPLIO_3 = 0xc.4c6628b00000000p-67L;
constexpr long double AMPLIO_4 = 0x8.0dc1cd100000000p-99L;
constexpr long double AMPLIO_5 = 0xa.4093822299f31d0p-133L;
// Added and taken away, rounds x 2/pi to an integer, which it leaves in the
// low bits of the sum's mantissa.
constexpr long double REDONDEO = 0xc.000000000000000p+60L;

// S(z) and C(z), constant term first; all but the first two of S and the
// first of C fit in a double, which the x87 takes straight from memory, far
// faster than a load of 80 bits.
constexpr long double SENO[] = {-0xa.aaaaaaaaaaaaa97p-6L, 0x8.888888888885636p-10L, -0xd.00d00d00c524800p-16L,
                                0xb.8ef1d2996d4a800p-22L, -0xd.7322944e11fb800p-29L, 0xb.09044f401874000p-36L,
                                -0xd.5508c0efe5b0000p-44L};
constexpr long double COSENO[] = {0xa.aaaaaaaaaaaaa9ap-8L, -0xb.60b60b60b608000p-13L, 0xd.00d00d00c735000p-19L,
                                  -0x9.3f27dbb04a54000p-25L, 0x8.f76c65929a3e800p-32L, -0xc.9c9a49ab11ba800p-40L,
                                  0xd.5669a3b674e9000p-48L};


// sin and cos of x from its reduction: x - n pi/2 = r - exceso, and the
// quadrant n mod 4.
inline void Nucleo(long double r, long double exceso, unsigned cuadrante, long double* seno, long double* coseno)
{
    const long double z = r * r;
    const long double medio_z = 0.5L * z;
    const long double z2 = z * z;
    const long double z4 = z2 * z2;
    // The polynomials by Estrin's scheme (pairs, then pairs of pairs), the
    // constant term of S added last, alone, for the sine's accuracy.
    const long double s12 = SENO[1] + SENO[2] * z;
    const long double s34 = SENO[3] + SENO[4] * z;
    const long double s56 = SENO[5] + SENO[6] * z;
    const long double s_poli = SENO[0] + z * ((s12 + s34 * z2) + s56 * z4);
    const long double c01 = COSENO[0] + COSENO[1] * z;
    const long double c23 = COSENO[2] + COSENO[3] * z;
    const long double c45 = COSENO[4] + COSENO[5] * z;
    const long double c_poli = (c01 + c23 * z2) + (c45 + COSENO[6] * z2) * z4;

    const long double sen_r = r - (exceso * (1.0L - medio_z) - (r * z) * s_poli);
    // The rounding error of 1 - z/2 (exact) carried into the small terms.
    const long double uno_menos = 1.0L - medio_z;
    const long double error_uno = (1.0L - uno_menos) - medio_z;
    const long double cos_r = uno_menos + (z2 * c_poli + (error_uno + exceso * r));

    // sin x and cos x: sin r and cos r chosen and signed by the quadrant.
    const bool cambia = cuadrante & 1u;
    const long double primero = cambia ? cos_r : sen_r;
    const long double segundo = cambia ? sen_r : cos_r;
    *seno = (cuadrante & 2u) ? -primero : primero;
    *coseno = ((cuadrante + 1u) & 2u) ? -segundo : segundo;
}

// The quadrant: the low bits of n, which REDONDEO left in the low bits of
// the mantissa of suma.
inline unsigned Cuadrante(long double suma)
{
    std::uint64_t mantisa;
    std::memcpy(&mantisa, &suma, sizeof mantisa);
    return static_cast<unsigned>(mantisa) & 3u;
}

// The longer reduction, for SENOCOSENO_LIMITE < |x| <= SENOCOSENO_LIMITE_AMPLIO:
// taken in line by the loops whose every argument needs it (the far field),
// out of line (Amplio) by the others.
inline void AmplioEnLinea(long double x, long double* seno, long double* coseno)
{
    const long double suma = x * DOS_SOBRE_PI + REDONDEO;
    const long double n = suma - REDONDEO;
    // a and s exact (s a multiple of 2^-63 below 2 in size), c and d exact;
    // s - c = t + e1 and t - d = r + e2 exactly, as in the short reduction.
    const long double a = x - n * AMPLIO_1;
    const long double s = a - n * AMPLIO_2;
    const long double c = n * AMPLIO_3;
    const long double t = s - c;
    const long double e1 = (s - t) - c;
    const long double d = n * AMPLIO_4;
    const long double r = t - d;
    const long double e2 = (t - r) - d;
    const long double exceso = n * AMPLIO_5 - (e1 + e2);
    Nucleo(r, exceso, Cuadrante(suma), seno, coseno);
}

[[gnu::noinline]] inline void Amplio(long double x, long double* seno, long double* coseno)
{
    AmplioEnLinea(x, seno, coseno);
}

} // namespace senocoseno_detalle

inline void senocoseno(long double x, long double* seno, long double* coseno)
{
    using namespace senocoseno_detalle;
    if (!(std::fabs(x) <= SENOCOSENO_LIMITE)) [[unlikely]] {
        if (std::fabs(x) <= SENOCOSENO_LIMITE_AMPLIO)
            Amplio(x, seno, coseno);
        else
            sincosl(x, seno, coseno);
        return;
    }

    const long double suma = x * DOS_SOBRE_PI + REDONDEO;
    const long double n = suma - REDONDEO;
    const unsigned cuadrante = Cuadrante(suma);

    // x - n MEDIO_PI_1 and n MEDIO_PI_2 are exact, and a - b = r + e
    // exactly: a is a multiple of ulp(x), and so of ulp(b), which makes
    // the short form of the exact sum hold even when |a| < |b|.
    const long double a = x - n * MEDIO_PI_1;
    const long double b = n * MEDIO_PI_2;
    const long double r = a - b;
    const long double e = (a - r) - b;
    // x - n pi/2 = r - exceso, |exceso| <= ulp(r)/2 + 2^-77, taken to first
    // order: sin(r - exceso) = sin r - exceso (1 - z/2), cos(r - exceso) =
    // cos r + exceso r.  The small terms are summed before the large one,
    // and signed so that x = -0 gives -0 (exceso is then +0).
    const long double exceso = n * MEDIO_PI_3 - e;

    Nucleo(r, exceso, cuadrante, seno, coseno);
}

// The same, to the bit, with the longer reduction in line: for the phases
// of the far field, all of them beyond SENOCOSENO_LIMITE.
inline void senocoseno_lejano(long double x, long double* seno, long double* coseno)
{
    if (std::fabs(x) > SENOCOSENO_LIMITE && std::fabs(x) <= SENOCOSENO_LIMITE_AMPLIO) {
        senocoseno_detalle::AmplioEnLinea(x, seno, coseno);
        return;
    }
    senocoseno(x, seno, coseno);
}

// The sine alone and the cosine alone, to the bit those senocoseno gives:
// for the loops that need only one of them.
inline long double seno(long double x)
{
    long double s, c;
    senocoseno(x, &s, &c);
    return s;
}

inline long double coseno(long double x)
{
    long double s, c;
    senocoseno(x, &s, &c);
    return c;
}
