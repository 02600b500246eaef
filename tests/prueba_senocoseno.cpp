// The own sine and cosine (model/senocoseno.h) against quadruple precision
// (libquadmath's sincosq, here in the tests only): within an ulp of the
// 64-bit mantissa over the whole range, at the long doubles closest to every
// multiple of pi/2 in it and at set distances from them, near the range's
// ends, near zero and for subnormals; over the longer range of the far
// field's phases, at random multiples of pi/2 in it and near its ends.
// Also the C library's sincosl beyond it and for values that are not finite, the signs of zero, the
// symmetries to the bit, sin^2 + cos^2 = 1, and the same bits on other
// threads.
#include "model/senocoseno.h"
#include "tests/bits.h"

#include <gtest/gtest.h>

#include <quadmath.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <ostream>
#include <limits>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

using Argumentos = std::vector<long double>;

const __float128 MEDIO_PI_Q = acosq(0);
// The largest n with n pi/2 in the range, and in the longer range.
const long N_MAXIMO = static_cast<long>(SENOCOSENO_LIMITE / static_cast<long double>(MEDIO_PI_Q));
const long N_MAXIMO_AMPLIO = static_cast<long>(SENOCOSENO_LIMITE_AMPLIO / static_cast<long double>(MEDIO_PI_Q));

// Error of `valor` in ulps of the 64-bit mantissa at the exact value
// `exacto`: its distance to it over the spacing of the long doubles in the
// binade of `exacto` (stricter than a count of ulps to its rounding).
double ErrorUlp(long double valor, __float128 exacto)
{
    if (exacto == 0)
        return valor == 0 ? 0.0 : std::numeric_limits<double>::infinity();
    const int exponente = std::max(ilogbq(exacto), LDBL_MIN_EXP - 1);
    const __float128 ulp = ldexpq(1, exponente - (LDBL_MANT_DIG - 1));
    return static_cast<double>(fabsq(static_cast<__float128>(valor) - exacto) / ulp);
}

// A uniform long double in [0, 1) from the generator's 64 bits.
long double Uniforme(std::mt19937_64& azar) { return std::ldexp(static_cast<long double>(azar()), -64); }

long double Alejar(long double x, int ulps)
{
    for (; ulps > 0; --ulps)
        x = std::nextafter(x, std::numeric_limits<long double>::infinity());
    for (; ulps < 0; ++ulps)
        x = std::nextafter(x, -std::numeric_limits<long double>::infinity());
    return x;
}

// Each x and -x.
Argumentos ConNegativos(Argumentos x)
{
    const std::size_t n = x.size();
    for (std::size_t i = 0; i < n; ++i)
        x.push_back(-x[i]);
    return x;
}

// A million over the whole range, uniformly.
Argumentos Uniformes()
{
    std::mt19937_64 azar(19);
    Argumentos x(1000000);
    for (long double& v : x)
        v = SENOCOSENO_LIMITE * (2 * Uniforme(azar) - 1);
    return x;
}

// Magnitudes spread evenly over the binades from 2^-80 to 2^17.
Argumentos Escalonados()
{
    std::mt19937_64 azar(23);
    Argumentos x(200000);
    for (long double& v : x) {
        const int binade = static_cast<int>(azar() % 97) - 80;
        v = std::ldexp(1 + Uniforme(azar), binade) * (azar() % 2 ? 1 : -1);
    }
    return x;
}

// The long double nearest n pi/2 for every n in the range, and the two on
// each side of it.
Argumentos CercaDeMultiplos()
{
    Argumentos x;
    for (long n = 1; n <= N_MAXIMO; ++n) {
        const long double cercano = static_cast<long double>(n * MEDIO_PI_Q);
        for (int ulps = -2; ulps <= 2; ++ulps)
            x.push_back(Alejar(cercano, ulps));
    }
    return ConNegativos(x);
}

// n pi/2 +- 2^-k for k = 4, 12, ..., 60, for every 37th n.
Argumentos ADistanciaDeMultiplos()
{
    Argumentos x;
    for (long n = 1; n <= N_MAXIMO; n += 37)
        for (int k = 4; k <= 60; k += 8)
            for (int signo : {-1, 1})
                x.push_back(static_cast<long double>(n * MEDIO_PI_Q + signo * ldexpq(1, -k)));
    return ConNegativos(x);
}

// The 2000 long doubles around 10^5, and the 2000 below the range's end
// with the end itself.
Argumentos CercaDeLosExtremos()
{
    Argumentos x;
    for (int ulps = -1000; ulps <= 1000; ++ulps)
        x.push_back(Alejar(1e5L, ulps));
    for (int ulps = -2000; ulps <= 0; ++ulps)
        x.push_back(Alejar(SENOCOSENO_LIMITE, ulps));
    return ConNegativos(x);
}

// A million over the longer range, beyond the short one: magnitudes
// uniform within binades chosen evenly from 2^17 to 2^32.
Argumentos Amplios()
{
    std::mt19937_64 azar(31);
    Argumentos x(1000000);
    for (long double& v : x) {
        const int binade = 17 + static_cast<int>(azar() % 15);
        v = std::ldexp(1 + Uniforme(azar), binade) * (azar() % 2 ? 1 : -1);
        if (std::fabs(v) > SENOCOSENO_LIMITE_AMPLIO)
            v = std::copysign(SENOCOSENO_LIMITE_AMPLIO, v);
    }
    return x;
}

// The long double nearest n pi/2 and the two on each side of it, for
// 100 000 random n of the longer range and its first and last 1000.
Argumentos AmpliosCercaDeMultiplos()
{
    std::mt19937_64 azar(37);
    std::vector<long> n;
    for (int i = 0; i < 100000; ++i)
        n.push_back(N_MAXIMO + 1 + static_cast<long>(azar() % static_cast<std::uint64_t>(N_MAXIMO_AMPLIO - N_MAXIMO)));
    for (long m = 1; m <= 1000; ++m) {
        n.push_back(N_MAXIMO + m);
        n.push_back(N_MAXIMO_AMPLIO + 1 - m);
    }
    Argumentos x;
    for (long m : n) {
        const long double cercano = static_cast<long double>(m * MEDIO_PI_Q);
        for (int ulps = -2; ulps <= 2; ++ulps)
            x.push_back(Alejar(cercano, ulps));
    }
    return ConNegativos(x);
}

// The 2000 long doubles above the short range's end and the 2000 below the
// longer one's, with the end itself.
Argumentos AmpliosCercaDeLosExtremos()
{
    Argumentos x;
    for (int ulps = 1; ulps <= 2000; ++ulps)
        x.push_back(Alejar(SENOCOSENO_LIMITE, ulps));
    for (int ulps = -2000; ulps <= 0; ++ulps)
        x.push_back(Alejar(SENOCOSENO_LIMITE_AMPLIO, ulps));
    return ConNegativos(x);
}

// Every binade from 1 down to the smallest subnormal, at its start and at a
// random point in it.
Argumentos CercaDeCero()
{
    std::mt19937_64 azar(29);
    Argumentos x;
    for (long double v = 1; v > 0; v /= 2) {
        x.push_back(v);
        x.push_back(v * (1 + Uniforme(azar)));
    }
    x.push_back(std::numeric_limits<long double>::min());
    x.push_back(std::numeric_limits<long double>::denorm_min());
    return ConNegativos(x);
}

struct Muestra {
    const char* nombre;
    std::function<Argumentos()> argumentos;
};

const Muestra MUESTRAS[] = {
    {"uniformes", Uniformes},
    {"escalonados", Escalonados},
    {"cerca_de_multiplos", CercaDeMultiplos},
    {"a_distancia_de_multiplos", ADistanciaDeMultiplos},
    {"cerca_de_los_extremos", CercaDeLosExtremos},
    {"cerca_de_cero", CercaDeCero},
    {"amplios", Amplios},
    {"amplios_cerca_de_multiplos", AmpliosCercaDeMultiplos},
    {"amplios_cerca_de_los_extremos", AmpliosCercaDeLosExtremos},
};

void PrintTo(const Muestra& muestra, std::ostream* salida) { *salida << muestra.nombre; }

class Precision : public ::testing::TestWithParam<Muestra> {};

TEST_P(Precision, DentroDeUnUlpDeLaCuadruple)
{
    const Argumentos x = GetParam().argumentos();
    double peor_seno = 0, peor_coseno = 0;
    long double donde_seno = 0, donde_coseno = 0;
    for (long double v : x) {
        ASSERT_LE(std::fabs(v), SENOCOSENO_LIMITE_AMPLIO);
        long double s, c;
        senocoseno(v, &s, &c);
        __float128 qs, qc;
        sincosq(v, &qs, &qc);
        const double es = ErrorUlp(s, qs), ec = ErrorUlp(c, qc);
        if (es > peor_seno) {
            peor_seno = es;
            donde_seno = v;
        }
        if (ec > peor_coseno) {
            peor_coseno = ec;
            donde_coseno = v;
        }
    }
    std::printf("%s: %zu arguments, largest error %.3f ulp (sine, at %.21Lg), %.3f ulp (cosine, at %.21Lg)\n",
                GetParam().nombre, x.size(), peor_seno, donde_seno, peor_coseno, donde_coseno);
    EXPECT_LE(peor_seno, 1.0) << "at x = " << donde_seno;
    EXPECT_LE(peor_coseno, 1.0) << "at x = " << donde_coseno;
}

// The far field's form, its longer reduction inline, is senocoseno to the
// bit on every sample, whichever reduction the argument takes, and on the
// zeros and the edges of the two reductions (beyond them, and the
// infinities and NaN: FueraDelRangoLaBibliotecaDeC).
TEST_P(Precision, LaFormaDelCampoLejanoDaLosMismosBits)
{
    Argumentos x = GetParam().argumentos();
    const long double inf = std::numeric_limits<long double>::infinity();
    for (long double v : {0.0L, -0.0L, SENOCOSENO_LIMITE, std::nextafter(SENOCOSENO_LIMITE, inf),
                          SENOCOSENO_LIMITE_AMPLIO, std::nextafter(SENOCOSENO_LIMITE_AMPLIO, inf)}) {
        x.push_back(v);
        x.push_back(-v);
    }
    for (long double v : x) {
        long double s, c, s_a, c_a;
        senocoseno(v, &s, &c);
        senocoseno_amplio(v, &s_a, &c_a);
        ASSERT_TRUE(MismosBits(s_a, s)) << "x = " << v;
        ASSERT_TRUE(MismosBits(c_a, c)) << "x = " << v;
    }
}

INSTANTIATE_TEST_SUITE_P(SenoCoseno, Precision, ::testing::ValuesIn(MUESTRAS),
                         [](const ::testing::TestParamInfo<Muestra>& info) { return std::string(info.param.nombre); });

TEST(SenoCoseno, CerosConSuSigno)
{
    for (long double cero : {0.0L, -0.0L}) {
        long double s, c;
        senocoseno(cero, &s, &c);
        EXPECT_TRUE(MismosBits(s, cero)) << s;
        EXPECT_TRUE(MismosBits(c, 1.0L)) << c;
    }
}

// Beyond the longer range, the C library's values to the bit; NaN for
// infinities and NaN.
TEST(SenoCoseno, FueraDelRangoLaBibliotecaDeC)
{
    const long double infinito = std::numeric_limits<long double>::infinity();
    for (long double x : ConNegativos({std::nextafter(SENOCOSENO_LIMITE_AMPLIO, infinito),
                                       SENOCOSENO_LIMITE_AMPLIO + 1, 1e10L, 1e20L, 0x1p63L, 1e300L,
                                       std::numeric_limits<long double>::max()})) {
        long double s, c, s_c, c_c, s_a, c_a;
        senocoseno(x, &s, &c);
        sincosl(x, &s_c, &c_c);
        senocoseno_amplio(x, &s_a, &c_a);
        EXPECT_TRUE(MismosBits(s, s_c)) << "x = " << x;
        EXPECT_TRUE(MismosBits(c, c_c)) << "x = " << x;
        EXPECT_TRUE(MismosBits(s_a, s_c)) << "x = " << x;
        EXPECT_TRUE(MismosBits(c_a, c_c)) << "x = " << x;
    }
    for (long double x : {infinito, -infinito, std::numeric_limits<long double>::quiet_NaN()}) {
        long double s, c, s_a, c_a;
        senocoseno(x, &s, &c);
        senocoseno_amplio(x, &s_a, &c_a);
        EXPECT_TRUE(std::isnan(s)) << "x = " << x;
        EXPECT_TRUE(std::isnan(c)) << "x = " << x;
        EXPECT_TRUE(std::isnan(s_a) && std::isnan(c_a)) << "x = " << x;
    }
}

// sin(-x) = -sin(x) and cos(-x) = cos(x) to the bit, and sin^2 + cos^2
// within four units of 2^-64 of 1 (summed in quadruple precision).
TEST(SenoCoseno, SimetriasYPitagoras)
{
    Argumentos x = Escalonados();
    const Argumentos u = Uniformes();
    x.insert(x.end(), u.begin(), u.begin() + 200000);
    const Argumentos a = Amplios();
    x.insert(x.end(), a.begin(), a.begin() + 200000);
    for (long double v : x) {
        long double s, c, s_menos, c_menos;
        senocoseno(v, &s, &c);
        senocoseno(-v, &s_menos, &c_menos);
        ASSERT_TRUE(MismosBits(s_menos, -s)) << "x = " << v;
        ASSERT_TRUE(MismosBits(c_menos, c)) << "x = " << v;
        const __float128 qs = s, qc = c;
        ASSERT_LE(fabsq(qs * qs + qc * qc - 1), ldexpq(4, -64)) << "x = " << v;
    }
}

// The same bits on other threads as on this one.
TEST(SenoCoseno, MismosBitsEnOtrosHilos)
{
    Argumentos x = Uniformes();
    x.resize(50000);
    const Argumentos a = Amplios();
    x.insert(x.end(), a.begin(), a.begin() + 50000);
    std::vector<long double> s(x.size()), c(x.size());
    for (std::size_t i = 0; i < x.size(); ++i)
        senocoseno(x[i], &s[i], &c[i]);
    std::vector<int> distintos(4, 0);
    std::vector<std::thread> hilos;
    for (int h = 0; h < 4; ++h)
        hilos.emplace_back([&, h] {
            for (std::size_t i = 0; i < x.size(); ++i) {
                long double sh, ch;
                senocoseno(x[i], &sh, &ch);
                distintos[h] += !MismosBits(sh, s[i]) || !MismosBits(ch, c[i]);
            }
        });
    for (std::thread& hilo : hilos)
        hilo.join();
    for (int h = 0; h < 4; ++h)
        EXPECT_EQ(distintos[h], 0) << "thread " << h;
}

} // namespace
