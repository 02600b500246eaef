#!/usr/bin/env python3
# Derives the constants of solver/senocoseno.h: the parts of pi/2 for the
# argument reduction and the polynomials of the sine and the cosine on
# |r| <= pi/4, and prints them as long-double literals.  Needs python3-mpmath
# (Debian package); a run takes some ten seconds.
#
# The polynomials come from the Remez exchange, with the relative error of
# the sine or cosine as the weight; each coefficient is rounded to the 64-bit
# mantissa in turn and the higher ones fitted again around it.  The script
# then measures the error of the rounded polynomials on a fine sampling and
# the closest approach of a long double |x| <= LIMITE to a multiple of pi/2.
import mpmath as mp

mp.mp.dps = 50
MANTISA = 64
LIMITE = mp.mpf(2) ** 17        # SENOCOSENO_LIMITE
BITS_PARTE = 47                 # n * part exact in 64 bits for |n| < 2^17
GRADO = 6                       # degree of S(z) and C(z)
# Bits of each coefficient: the higher ones are doubles, which the x87
# multiplies straight from memory, far cheaper than a load of 80 bits.
BITS_SENO = [64, 64, 53, 53, 53, 53, 53]
BITS_COSENO = [64, 53, 53, 53, 53, 53, 53]


def redondear(v, bits=MANTISA, a_cero=False):
    """v rounded to nearest (or towards zero) with a mantissa of `bits` bits."""
    if v == 0:
        return mp.mpf(0)
    e = int(mp.floor(mp.log(abs(v), 2)))
    if abs(v) >= mp.mpf(2) ** (e + 1):
        e += 1
    if abs(v) < mp.mpf(2) ** e:
        e -= 1
    escala = mp.mpf(2) ** (bits - 1 - e)
    return (mp.floor(v * escala) if a_cero else mp.nint(v * escala)) / escala


def literal(v):
    """v (a long double) as a hex literal with the mantissa's 64 bits."""
    if v == 0:
        return "0.0L"
    signo = "-" if v < 0 else ""
    v = abs(v)
    e = int(mp.floor(mp.log(v, 2)))
    if v >= mp.mpf(2) ** (e + 1):
        e += 1
    if v < mp.mpf(2) ** e:
        e -= 1
    m = int(v * mp.mpf(2) ** (63 - e))
    assert mp.mpf(m) * mp.mpf(2) ** (e - 63) == v and m >> 63 == 1
    return "%s0x%x.%015xp%+dL" % (signo, m >> 60, m & ((1 << 60) - 1), e - 3)


def serie(primero, divisor, z):
    s, t, k = mp.mpf(0), primero, 0
    while abs(t) > mp.mpf(10) ** -48:
        s += t
        k += 1
        t = -t * z / divisor(k)
    return s


# sin r = r + r^3 S(r^2), cos r = 1 - r^2/2 + r^4 C(r^2).
def S(z):
    return serie(mp.mpf(-1) / 6, lambda k: (2 * k + 2) * (2 * k + 3), z)


def C(z):
    return serie(mp.mpf(1) / 24, lambda k: (2 * k + 3) * (2 * k + 4), z)


def remez(f, peso, p0, fijos, a, b, grado, vueltas=10, muestras=600):
    """Coefficients c[len(fijos)..grado] of f(z) ~ z^p0 sum c_k z^k on [a, b]
    with weight peso(z), the first coefficients fixed at fijos."""
    libres = grado + 1 - len(fijos)
    m = libres + 1
    resto = lambda z: f(z) - z ** p0 * sum(c * z ** k for k, c in enumerate(fijos))
    puntos = [(a + b) / 2 - (b - a) / 2 * mp.cos(mp.pi * (i + mp.mpf(1) / 2) / m) for i in range(m)]
    malla = [a + (b - a) * (1 - mp.cos(mp.pi * i / muestras)) / 2 for i in range(muestras + 1)]
    for _ in range(vueltas):
        A = mp.matrix(m, m)
        d = mp.matrix(m, 1)
        for i, z in enumerate(puntos):
            for j in range(libres):
                A[i, j] = z ** (p0 + len(fijos) + j)
            A[i, libres] = (-1) ** i / peso(z)
            d[i] = resto(z)
        sol = mp.lu_solve(A, d)
        c = [sol[j] for j in range(libres)]
        error = lambda z: peso(z) * (resto(z) - z ** (p0 + len(fijos)) * mp.polyval(c[::-1], z))
        valores = [error(z) for z in malla]
        extremos = []
        for i, v in enumerate(valores):
            if (i == 0 or abs(v) >= abs(valores[i - 1])) and (i == muestras or abs(v) >= abs(valores[i + 1])):
                if extremos and mp.sign(extremos[-1][1]) == mp.sign(v):
                    if abs(v) > abs(extremos[-1][1]):
                        extremos[-1] = (malla[i], v)
                else:
                    extremos.append((malla[i], v))
        while len(extremos) > m:
            extremos.pop(0 if abs(extremos[0][1]) < abs(extremos[-1][1]) else -1)
        if len(extremos) < m:
            break
        puntos = [z for z, _ in extremos]
    return c


def ajustar(f, peso, p0, a, b, grado, bits):
    """Rounds the k-th coefficient to bits[k] bits, refitting the rest."""
    fijos = []
    while len(fijos) <= grado:
        c = remez(f, peso, p0, fijos, a, b, grado)
        fijos.append(redondear(c[0], bits[len(fijos)]))
    return fijos


def error_relativo(exacta, aproximada, malla):
    return max(abs(aproximada(r) / exacta(r) - 1) for r in malla)


# Parts of pi/2: two of BITS_PARTE bits, a third of 64.  The second is
# rounded towards zero, so that the third is positive (0 times it is +0,
# which keeps the sign of x = -0 through the reduction).
medio_pi = mp.pi / 2
p1 = redondear(medio_pi, BITS_PARTE)
p2 = redondear(medio_pi - p1, BITS_PARTE, a_cero=True)
assert p2 > 0
p3 = redondear(medio_pi - p1 - p2)
print("DOS_SOBRE_PI =", literal(redondear(2 / mp.pi)))
print("MEDIO_PI_1 =", literal(p1))
print("MEDIO_PI_2 =", literal(p2))
print("MEDIO_PI_3 =", literal(p3))
print("error of the parts: 2^%.1f" % float(mp.log(abs(medio_pi - p1 - p2 - p3), 2)))

# The longer reduction (|x| <= 2^32): four parts whose last bits are 2^-31,
# 2^-63, 2^-95 and 2^-127, each truncated (32 bits at most, so that n times
# each is exact for |n| < 2^32), and a fifth of 64 bits.
mp.mp.dps = 100
medio_pi = mp.pi / 2
amplio, resto = [], medio_pi
for ultimo in (-31, -63, -95, -127):
    parte = mp.floor(resto * mp.mpf(2) ** -ultimo) / mp.mpf(2) ** -ultimo
    amplio.append(parte)
    resto -= parte
amplio.append(redondear(resto))
for i, parte in enumerate(amplio):
    print("AMPLIO_%d =" % (i + 1), literal(parte))
print("error of the longer parts: 2^%.1f" % float(mp.log(abs(medio_pi - sum(amplio)), 2)))
mp.mp.dps = 50
medio_pi = mp.pi / 2

# Polynomials on |r| <= pi/4, a little wider for the rounding of n.
zmax = (mp.pi / 4 * (1 + mp.mpf(2) ** -40)) ** 2
s = ajustar(lambda z: z * S(z), lambda z: mp.sqrt(z) / mp.sin(mp.sqrt(z)) if z > 0 else 1, 1, mp.mpf(0), zmax,
            GRADO, BITS_SENO)
c = ajustar(lambda z: z * z * C(z), lambda z: 1 / mp.cos(mp.sqrt(z)), 2, mp.mpf(0), zmax, GRADO, BITS_COSENO)
for nombre, coef in (("SENO", s), ("COSENO", c)):
    print(nombre, "=", ", ".join(literal(v) for v in coef))

malla = [mp.sqrt(zmax) * (i + 1) / 3000 for i in range(3000)]
seno = lambda r: r + r ** 3 * mp.polyval(s[::-1], r * r)
coseno = lambda r: 1 - r * r / 2 + r ** 4 * mp.polyval(c[::-1], r * r)
print("relative error of the rounded sine: 2^%.1f" % float(mp.log(error_relativo(mp.sin, seno, malla), 2)))
print("relative error of the rounded cosine: 2^%.1f" % float(mp.log(error_relativo(mp.cos, coseno, malla), 2)))

# Closest approach of a long double to n pi/2, 1 <= n <= LIMITE 2/pi.
peor = None
for n in range(1, int(LIMITE * 2 / mp.pi) + 2):
    v = n * medio_pi
    d = abs(v - redondear(v))
    if peor is None or d < peor[0]:
        peor = (d, n)
print("closest long double to a multiple of pi/2: 2^%.1f away, n = %d" % (float(mp.log(peor[0], 2)), peor[1]))
