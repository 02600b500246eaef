// The kernel of the elimination's updates: an entry receives the updates of
// several pivots in turn, the multipliers held as two doubles whose sum is
// the extended value exactly, written out in x87 assembly on x86-64.  Header
// only, so that the loops of the elimination take it inline.  Qt-free.
#pragma once

#include "model/elemento.h"
#include "solver/aritmetica.h"

#include <cmath>
#include <cstddef>
#include <limits>

// An extended real as two doubles, alto + bajo, whose sum in extended
// precision gives it back exactly.
struct Partido {
    double alto, bajo;
};
struct ComplejoPartido {
    Partido r, i;
};
static_assert(sizeof(Partido) == 16 && sizeof(ComplejoPartido) == 32 && sizeof(complejo) == 32 &&
                  offsetof(complejo, i) == 16,
              "layout read by the update kernel");

inline long double Junto(const Partido& p)
{
    return static_cast<long double>(p.alto) + static_cast<long double>(p.bajo);
}

// Splits x (64-bit significand) into its leading 53 bits and the rest;
// false when the pair does not give x back to the last bit (a value out of
// the range of doubles, or not finite), and then the caller keeps x.
inline bool Partir(long double x, Partido* p)
{
    if (!(std::fabs(x) <= std::numeric_limits<double>::max())) { // also NaN
        p->alto = p->bajo = 0;
        return false;
    }
    p->alto = static_cast<double>(x);
    p->bajo = p->alto == 0 ? p->alto : static_cast<double>(x - static_cast<long double>(p->alto));
    return BitsIguales(Junto(*p), x);
}

inline bool Partir(const complejo& c, ComplejoPartido* p)
{
    const bool a = Partir(c.r, &p->r);
    const bool b = Partir(c.i, &p->i);
    return a && b;
}

// Entry e receives the updates of np pivots, in order: multipliers m[s],
// pivot-row entries u[s].  Per update, in this order:
//   tr = mr*ur - mi*ui,  ti = mr*ui + mi*ur,  er -= tr,  ei -= ti.
inline void Acumular(complejo& e, const complejo* m, const complejo* u, long np)
{
    long double er = e.r, ei = e.i;
    for (long s = 0; s < np; ++s) {
        const long double tr = m[s].r * u[s].r - m[s].i * u[s].i;
        const long double ti = m[s].r * u[s].i + m[s].i * u[s].r;
        er -= tr;
        ei -= ti;
    }
    e.r = er;
    e.i = ei;
}

// The same with the multipliers split into doubles and the pivot-row
// entries as they are.  The x87 takes one 80-bit load at about the cost of
// four additions, and its additions and multiplications share one pipe:
// half the factors from 80-bit loads and half rebuilt from doubles keep
// both busy.
inline void AcumularPartido(complejo& e, const ComplejoPartido* m, const complejo* u, long np)
{
#if defined(__x86_64__) && defined(__GNUC__)
    // The compiler's allocation of the eight x87 registers spills a factor
    // to memory at every update; written out, the loop keeps er and ei on
    // the stack and needs exactly the eight registers.
    if (np <= 0)
        return;
    asm volatile("fldt 16(%[e])\n\t"        // ei
                 "fldt (%[e])\n"             // er             [er ei]
                 "1:\n\t"
                 "fldl 8(%[m])\n\t"
                 "faddl (%[m])\n\t"          // mr             [mr er ei]
                 "fldt 16(%[u])\n\t"         // ui             [ui mr er ei]
                 "fld %%st(1)\n\t"
                 "fmul %%st(1), %%st\n\t"    // mr*ui          [mrui ui mr er ei]
                 "fldl 24(%[m])\n\t"
                 "faddl 16(%[m])\n\t"        // mi             [mi mrui ui mr er ei]
                 "fldt (%[u])\n\t"           // ur             [ur mi mrui ui mr er ei]
                 "fld %%st(1)\n\t"
                 "fmul %%st(1), %%st\n\t"    // mi*ur          [miur ur mi mrui ui mr er ei]
                 "faddp %%st, %%st(3)\n\t"   // ti = mrui+miur [ur mi ti ui mr er ei]
                 "fmulp %%st, %%st(4)\n\t"   // mr*ur          [mi ti ui mrur er ei]
                 "fmulp %%st, %%st(2)\n\t"   // mi*ui          [ti miui mrur er ei]
                 "fsubrp %%st, %%st(4)\n\t"  // ei - ti        [miui mrur er ei]
                 "fsubrp %%st, %%st(1)\n\t"  // tr = mrur-miui [tr er ei]
                 "fsubrp %%st, %%st(1)\n\t"  // er - tr        [er ei]
                 "add $32, %[m]\n\t"
                 "add $32, %[u]\n\t"
                 "dec %[n]\n\t"
                 "jnz 1b\n\t"
                 "fstpt (%[e])\n\t"
                 "fstpt 16(%[e])"
                 : [m] "+r"(m), [u] "+r"(u), [n] "+r"(np)
                 : [e] "r"(&e)
                 : "memory", "cc", "st", "st(1)", "st(2)", "st(3)", "st(4)", "st(5)", "st(6)", "st(7)");
#else
    long double er = e.r, ei = e.i;
    for (long s = 0; s < np; ++s) {
        const long double mr = Junto(m[s].r), mi = Junto(m[s].i);
        const long double ur = u[s].r, ui = u[s].i;
        const long double tr = mr * ur - mi * ui;
        const long double ti = mr * ui + mi * ur;
        er -= tr;
        ei -= ti;
    }
    e.r = er;
    e.i = ei;
#endif
}
