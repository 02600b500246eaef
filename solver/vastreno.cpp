#include "solver/vastreno.h"

#include "model/declara.h"
#include "model/funcione.h"
#include "platform/mensajes.h"
#include "platform/progreso.h"
#include "solver/adaptar.h"
#include "solver/modelo_calculo.h"
#include "solver/paralelo.h"
#include "solver/preciso.h"
#include "solver/rapido.h"
#include "solver/tabla_pares.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <limits>
#include <math.h>
#include <memory>
#include <new>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

const char* const ATENCION = "Atención:";
const char* const SINGULAR = "El sistema de ecuaciones de la antena es singular (hay modos que coinciden o que no "
                             "se acoplan con nada) y no tiene solución. Revise la posición de los elementos.";

// Six-point Gauss-Legendre rule with five-decimal nodes and weights.
constexpr long double nodo[6] = {-0.93247, 0.93247, -0.66121, 0.66121, -0.23862, 0.23862};
constexpr long double peso[6] = {0.17132, 0.17132, 0.36076, 0.36076, 0.46791, 0.46791};

// Writes the M modes of one dipole centred at (xc, yc, zc) starting at entry
// b; `alto` is zc + L/2 as the caller forms it.
void ModosDipolo(long b, const elemento& e, long double xc, long double yc, long double alto,
                 long double radio, tipo_doblado tipo)
{
    const std::int32_t M = e.modos_dipolo;
    const long double trozo = e.longitud / (M + 1);
    for (std::int32_t m = 0; m < M; ++m) {
        modo& v = matriz_v[b + m];
        v.valor = {0, 0};
        v.radio = radio;
        v.posicion = {xc, yc, alto - (m + 1) * trozo};
        v.delta = trozo;
        v.tipo = tipo;
        ++maximo_dipolos;
        const long double dist = std::sqrt(cuadrado(xc) + cuadrado(yc) + cuadrado(v.posicion.z));
        if (dist > rmax)
            rmax = dist;
    }
}

} // namespace

void rellenar_v()
{
    rmax = 0;
    elemento_actual = primer_elemento;
    k = 2 * PI * Frec * 1000 / 300;
    maximo_dipolos = 0;
    long b = 0;
    for (const elemento* e = primer_elemento; e; e = e->siguiente_elemento) {
        const long double x0 = e->posicion.x, y0 = e->posicion.y, z0 = e->posicion.z;
        const long double s = e->separacion, a = e->angulo_eje_x, c = e->angulo_entre_caras;
        const std::int32_t M = e->modos_dipolo > 0 ? e->modos_dipolo : 0;
        const std::int32_t N = e->n_dipolos_ancho, H = e->n_dipolos_alto;
        const long double L = e->longitud;
        switch (e->tipo) {
        case dipolo:
            ModosDipolo(b, *e, x0, y0, z0 + L / 2, e->radio, no_doblado);
            if (M > 0)
                matriz_v[b + M / 2].valor = e->alimentacion;
            b += M;
            break;
        case dipolo_doblado:
            ModosDipolo(b, *e, x0, y0, z0 + L / 2, std::sqrt(e->radio * s), doblado);
            if (M > 0)
                matriz_v[b + M / 2].valor = {e->alimentacion.r / 2, e->alimentacion.i / 2};
            b += M;
            break;
        case reflector:
            if (N <= 0)
                break;
            for (std::int32_t d = (N % 2 == 0) ? 1 : 0; d <= N / 2; ++d) {
                ModosDipolo(b, *e, x0 + d * s * std::cos(a), y0 + d * s * std::sin(a), z0 + L / 2, e->radio,
                            no_doblado);
                b += M;
            }
            for (std::int32_t d = 1; d <= N / 2; ++d) {
                const long double g = a + c - PI / 2;
                ModosDipolo(b, *e, x0 - d * s * std::sin(g), y0 + d * s * std::cos(g), z0 + L / 2, e->radio,
                            no_doblado);
                b += M;
            }
            break;
        case plano:
            for (std::int32_t fila = 0; fila < H; ++fila)
                for (std::int32_t d = 0; d < N; ++d) {
                    ModosDipolo(b, *e, x0 + d * s * std::cos(a), y0 + d * s * std::sin(a), fila * c + z0 + L / 2,
                                e->radio, no_doblado);
                    b += M;
                }
            break;
        }
    }
    elemento_actual = primer_elemento;
    numero_actual = 1;
}

int ModosValidos()
{
    for (long i = 0; i < maximo_dipolos; ++i)
        if (!(std::fabs(std::sin(k * matriz_v[i].delta)) >= 1e-6)) {
            MessageBox("La longitud de los segmentos de algún dipolo es casi un múltiplo de media longitud de "
                       "onda y la corriente no puede calcularse. Cambie el número de modos, la longitud o la "
                       "frecuencia.",
                       ATENCION);
            return 0;
        }
    return 1;
}

long double r(long double d, long double h, long double z)
{
    return std::sqrt(cuadrado(d) + cuadrado(h + z));
}

long double r1(long double d, long double h, long double delta1, long double z)
{
    return std::sqrt(cuadrado(d) + cuadrado(h + z - delta1));
}

long double r2(long double d, long double h, long double delta1, long double z)
{
    return std::sqrt(cuadrado(d) + cuadrado(h + z + delta1));
}

namespace {

long double CorchReal(long double d, long double h, long double delta1, long double z)
{
    const long double a = r1(d, h, delta1, z), b = r2(d, h, delta1, z), c = r(d, h, z);
    return std::cos(k * a) / a + std::cos(k * b) / b - 2 * std::cos(k * delta1) * std::cos(k * c) / c;
}

long double CorchImag(long double d, long double h, long double delta1, long double z)
{
    const long double a = r1(d, h, delta1, z), b = r2(d, h, delta1, z), c = r(d, h, z);
    return -std::sin(k * a) / a - std::sin(k * b) / b + 2 * std::cos(k * delta1) * std::sin(k * c) / c;
}

} // namespace

long double fr1(long double d, long double h, long double delta1, long double delta2, long double z)
{
    return std::sin(k * (delta2 - z)) * CorchReal(d, h, delta1, z);
}

long double fr2(long double d, long double h, long double delta1, long double delta2, long double z)
{
    return std::sin(k * (delta2 + z)) * CorchReal(d, h, delta1, z);
}

long double fi1(long double d, long double h, long double delta1, long double delta2, long double z)
{
    return std::sin(k * (delta2 - z)) * CorchImag(d, h, delta1, z);
}

long double fi2(long double d, long double h, long double delta1, long double delta2, long double z)
{
    return std::sin(k * (delta2 + z)) * CorchImag(d, h, delta1, z);
}

long double DistanciaTransversal(const modo& dipolo1, const modo& dipolo2)
{
    // The mean of the two radii: the same whichever mode is the source, and
    // for two modes of one radius (all those of one wire) that radius
    // exactly, since a + a and the halving are exact.
    const long double radio = (dipolo1.radio + dipolo2.radio) / 2;
    return std::sqrt(cuadrado(dipolo1.posicion.x - dipolo2.posicion.x) +
                     cuadrado(dipolo1.posicion.y - dipolo2.posicion.y)) +
           radio;
}

// The plain loops, the reference of the fast versions below.

complejo impedanciamutua_simple(modo dipolo1, modo dipolo2)
{
    if (MODELO == ModeloCalculo::preciso)
        return ImpedanciaPrecisa(DistanciaPrecisa(dipolo1, dipolo2), std::fabs(dipolo1.posicion.z - dipolo2.posicion.z),
                                 dipolo1.delta, dipolo2.delta);
    const long double d = DistanciaTransversal(dipolo1, dipolo2);
    const long double h = std::fabs(dipolo1.posicion.z - dipolo2.posicion.z);
    const long double delta1 = dipolo1.delta, delta2 = dipolo2.delta;
    const long double inter = 30 * delta2 / (2 * std::sin(k * delta1) * std::sin(k * delta2));
    long double sre = 0, sim = 0;
    for (int m = 0; m < 6; ++m) {
        const long double tmas = (nodo[m] + 1) * delta2 / 2, tmenos = (nodo[m] - 1) * delta2 / 2;
        sre += peso[m] * (fr1(d, h, delta1, delta2, tmas) + fr2(d, h, delta1, delta2, tmenos));
    }
    for (int m = 0; m < 6; ++m) {
        const long double tmas = (nodo[m] + 1) * delta2 / 2, tmenos = (nodo[m] - 1) * delta2 / 2;
        sim += peso[m] * (fi1(d, h, delta1, delta2, tmas) + fi2(d, h, delta1, delta2, tmenos));
    }
    complejo z;
    z.r = -inter * sim;
    z.i = inter * sre;
    return z;
}

void calcular_z_simple()
{
    const long n = maximo_dipolos;
    for (long i = 0; i < n; ++i) {
        BarraProgreso("Calculando matriz_z...                 ", static_cast<std::int32_t>(i),
                      static_cast<std::int32_t>(n - 1));
        for (long j = i; j < n; ++j) {
            matriz_z[Ind(i, j)] = impedanciamutua_simple(matriz_v[i], matriz_v[j]);
            matriz_z[Ind(j, i)] = matriz_z[Ind(i, j)];
        }
    }
}

int calcular_i_simple()
{
    const long n = maximo_dipolos;
    for (long i = 0; i < n; ++i)
        matriz_z[Ind(i, n)] = matriz_v[i].valor;

    for (long i = 0; i < n; ++i) {
        BarraProgreso("Calculando matriz_i...                 ", static_cast<std::int32_t>(i),
                      static_cast<std::int32_t>(n - 1));
        long double max = 0;
        long p = -1;
        for (long f = i; f < n; ++f) {
            const long double absoluto = cuadrado(matriz_z[Ind(f, i)].r) + cuadrado(matriz_z[Ind(f, i)].i);
            if (absoluto > max) {
                max = absoluto;
                p = f;
            }
        }
        if (p < 0) {
            MessageBox(SINGULAR, ATENCION);
            return 0;
        }
        if (p != i)
            for (long c = i; c <= n; ++c) {
                const complejo t = matriz_z[Ind(i, c)];
                matriz_z[Ind(i, c)] = matriz_z[Ind(p, c)];
                matriz_z[Ind(p, c)] = t;
            }
        for (long j = i + 1; j < n; ++j) {
            const complejo m = divcom(matriz_z[Ind(j, i)], matriz_z[Ind(i, i)]);
            for (long c = i; c <= n; ++c) {
                const complejo t = procom(m, matriz_z[Ind(i, c)]);
                matriz_z[Ind(j, c)].r -= t.r;
                matriz_z[Ind(j, c)].i -= t.i;
            }
        }
    }

    matriz_i[n - 1] = divcom(matriz_z[Ind(n - 1, n)], matriz_z[Ind(n - 1, n - 1)]);
    for (long i = n - 2; i >= 0; --i) {
        complejo s = matriz_z[Ind(i, n)];
        for (long j = i + 1; j < n; ++j) {
            const complejo t = procom(matriz_z[Ind(i, j)], matriz_i[j]);
            s.r -= t.r;
            s.i -= t.i;
        }
        matriz_i[i] = divcom(s, matriz_z[Ind(i, i)]);
    }
    return 1;
}

// ---------------------------------------------------------------------------
// Fast versions.  Every value goes through the same operations as in the
// plain loops above, in the same order.

namespace {

std::atomic<bool> con_tabla{true};
std::atomic<long> pares_con_numero{0};
std::atomic<int> panel_fijado{0};
std::atomic<int> tira_fijada{0};
std::atomic<long> pares_distintos{0};
std::atomic<int> fallo_hilo{-1};
std::atomic<int> fallo_etapa{0};

// Where FallarReserva makes an allocation fail: thread `hilo`, of the
// `hilos` sharing the work, taking a piece of it in `etapa`, once.  The
// others that get here meanwhile wait for that thread to get here too, so
// that the failure does not depend on how the work happened to be shared.
inline void PuntoDeFallo(EtapaCalculo etapa, int hilo, int hilos)
{
    const int falla = fallo_hilo.load(std::memory_order_relaxed);
    if (falla < 0 || falla >= hilos || fallo_etapa.load(std::memory_order_relaxed) != static_cast<int>(etapa))
        return;
    if (hilo != falla) {
        for (unsigned vuelta = 1; fallo_hilo.load(std::memory_order_acquire) == falla; ++vuelta)
            EsperaCorta(vuelta);
        return;
    }
    int esperado = falla;
    if (fallo_hilo.compare_exchange_strong(esperado, -1))
        throw std::bad_alloc();
}

const char* const TEXTO_Z = "Calculando matriz_z...                 ";
const char* const TEXTO_I = "Calculando matriz_i...                 ";

// The inputs of the mutual impedance of a pair, formed as in
// impedanciamutua_simple.
struct Entradas {
    long double d, h, delta1, delta2;
};

inline Entradas EntradasPar(const modo& dipolo1, const modo& dipolo2)
{
    Entradas e;
    e.d = MODELO == ModeloCalculo::preciso ? DistanciaPrecisa(dipolo1, dipolo2)
                                           : DistanciaTransversal(dipolo1, dipolo2);
    e.h = std::fabs(dipolo1.posicion.z - dipolo2.posicion.z);
    e.delta1 = dipolo1.delta;
    e.delta2 = dipolo2.delta;
    return e;
}

// Real and imaginary parts of the bracket at offset z, each formed as in
// CorchReal and CorchImag; the sine and cosine of one argument come from one
// call, and d squared and 2 cos(k delta1) are formed once by the caller.
inline void Corchete(long double d2, long double h, long double delta1, long double z, long double dos_c1,
                     long double* re, long double* im)
{
    const long double hz = h + z;
    const long double a = std::sqrt(d2 + cuadrado(hz - delta1));
    const long double b = std::sqrt(d2 + cuadrado(hz + delta1));
    const long double c = std::sqrt(d2 + cuadrado(hz));
    long double sa, ca, sb, cb, sc, cc;
    sincosl(k * a, &sa, &ca);
    sincosl(k * b, &sb, &cb);
    sincosl(k * c, &sc, &cc);
    *re = ca / a + cb / b - dos_c1 * cc / c;
    *im = -sa / a - sb / b + dos_c1 * sc / c;
}

// What a pair's evaluation needs of each mode's half-length alone: its
// sine and cosine, and the quadrature offsets with the sines of the
// receiving mode's current shape there.  Formed once per mode.
struct Factores {
    long double delta, seno, coseno;
    long double tmas[6], tmenos[6], s_mas[6], s_menos[6];
};

void CalcularFactores(long double delta, Factores* f)
{
    f->delta = delta;
    sincosl(k * delta, &f->seno, &f->coseno);
    for (int m = 0; m < 6; ++m) {
        f->tmas[m] = (nodo[m] + 1) * delta / 2;
        f->tmenos[m] = (nodo[m] - 1) * delta / 2;
        f->s_mas[m] = std::sin(k * (delta - f->tmas[m]));
        f->s_menos[m] = std::sin(k * (delta + f->tmenos[m]));
    }
}

// f1 of the source mode, f2 of the receiving mode.
complejo ImpedanciaFactores(long double d, long double h, const Factores& f1, const Factores& f2)
{
    if (MODELO == ModeloCalculo::preciso)
        return ImpedanciaPrecisa(d, h, f1.delta, f2.delta);
    const long double delta1 = f1.delta;
    const long double inter = 30 * f2.delta / (2 * f1.seno * f2.seno);
    const long double dos_c1 = 2 * f1.coseno;
    const long double d2 = cuadrado(d);
    long double sre = 0, sim = 0;
    for (int m = 0; m < 6; ++m) {
        long double re_mas, im_mas, re_menos, im_menos;
        Corchete(d2, h, delta1, f2.tmas[m], dos_c1, &re_mas, &im_mas);
        Corchete(d2, h, delta1, f2.tmenos[m], dos_c1, &re_menos, &im_menos);
        const long double s_mas = f2.s_mas[m], s_menos = f2.s_menos[m];
        sre += peso[m] * (s_mas * re_mas + s_menos * re_menos);
        sim += peso[m] * (s_mas * im_mas + s_menos * im_menos);
    }
    complejo z;
    z.r = -inter * sim;
    z.i = inter * sre;
    return z;
}

complejo ImpedanciaEntradas(long double d, long double h, long double delta1, long double delta2)
{
    Factores f1, f2;
    CalcularFactores(delta1, &f1);
    CalcularFactores(delta2, &f2);
    return ImpedanciaFactores(d, h, f1, f2);
}

inline complejo ImpedanciaEntradas(const Entradas& e)
{
    return ImpedanciaEntradas(e.d, e.h, e.delta1, e.delta2);
}

// Reports, from the calling thread, the rows finished so far in row order.
class ProgresoFilas {
public:
    ProgresoFilas(const char* texto, long n) : texto_(texto), n_(n), hecha_(new std::atomic<bool>[n]) {}
    void Terminada(long fila) { hecha_[fila].store(true, std::memory_order_release); }
    // Calling thread only.
    void Informar()
    {
        while (siguiente_ < n_ && hecha_[siguiente_].load(std::memory_order_acquire)) {
            BarraProgreso(texto_, static_cast<std::int32_t>(siguiente_), static_cast<std::int32_t>(n_ - 1));
            ++siguiente_;
        }
    }

private:
    const char* texto_;
    long n_;
    std::unique_ptr<std::atomic<bool>[]> hecha_;
    long siguiente_ = 0;
};

// Threads worth using for a matrix of n modes.
int HilosPara(long n)
{
    const int h = HilosCalculo();
    if (n < 48)
        return 1;
    return h;
}

// Pairs (i, j), j >= i, numbered row after row: the number of (i, i).
inline long PrimerPar(long i, long n)
{
    return i * n - i * (i - 1) / 2;
}

// Row i of the upper triangle, evaluated pair by pair.
void FilaDirecta(long i, long n, const std::vector<Factores>& f)
{
    complejo* fila = matriz_z + i * (n + 1);
    const modo& vi = matriz_v[i];
    for (long j = i; j < n; ++j) {
        const Entradas e = EntradasPar(vi, matriz_v[j]);
        fila[j] = ImpedanciaFactores(e.d, e.h, f[static_cast<std::size_t>(i)], f[static_cast<std::size_t>(j)]);
    }
}

} // namespace

complejo impedanciamutua(modo dipolo1, modo dipolo2)
{
    return ImpedanciaEntradas(EntradasPar(dipolo1, dipolo2));
}

void UsarTablaPares(bool si) { con_tabla.store(si); }
void FijarParesConNumero(long pares) { pares_con_numero.store(pares > 0 ? pares : 0); }
void FijarPanelEliminacion(int ancho, int tira)
{
    panel_fijado.store(ancho > 0 ? ancho : 0);
    tira_fijada.store(tira > 0 ? tira : 0);
}
long ParesDistintos() { return pares_distintos.load(); }
void FallarReserva(int hilo, EtapaCalculo etapa)
{
    fallo_etapa.store(static_cast<int>(etapa));
    fallo_hilo.store(hilo >= 0 ? hilo : -1);
}
bool ReservaFallidaPendiente() { return fallo_hilo.load() >= 0; }

namespace {

// A thread's table, alone in its cache lines.
struct alignas(64) TablaDeHilo {
    explicit TablaDeHilo(std::size_t previstos = 64) : t(previstos) {}
    TablaPares t;
};

// The part of the merged table a key belongs to: the high bits of its hash
// (the low ones choose its slot within the part).
inline std::size_t ParteDe(const ClavePar& clave, std::size_t partes)
{
    return static_cast<std::size_t>((TablaPares::Dispersion(clave) >> 40) % partes);
}

// A thread's keys sorted by the part of the merged table they go to, each
// part's keys side by side (they are read by the thread that merges that
// part): for part p, positions inicio[p] .. inicio[p + 1] - 1 hold the keys,
// their numbers in the thread's table and, once merged, their numbers in
// the part.
struct PorPartes {
    std::vector<std::uint32_t> inicio, numero, en_parte;
    std::vector<ClavePar> claves;

    void Ordenar(const TablaPares& t, std::size_t partes)
    {
        const std::size_t total = t.Tamano();
        std::vector<std::uint32_t> de(total);
        inicio.assign(partes + 1, 0);
        for (std::size_t q = 0; q < total; ++q) {
            de[q] = static_cast<std::uint32_t>(ParteDe(t.Clave(q), partes));
            ++inicio[de[q] + 1];
        }
        for (std::size_t p = 0; p < partes; ++p)
            inicio[p + 1] += inicio[p];
        std::vector<std::uint32_t> siguiente(inicio.begin(), inicio.end() - 1);
        numero.resize(total);
        en_parte.resize(total);
        claves.resize(total);
        for (std::size_t q = 0; q < total; ++q) {
            const std::uint32_t k = siguiente[de[q]]++;
            numero[k] = static_cast<std::uint32_t>(q);
            claves[k] = t.Clave(q);
        }
    }
};

// Rows and columns of the blocks in which the upper triangle is written
// from the table and mirrored into the lower one.
constexpr long BLOQUE_ESPEJO = 32;

// The most bytes the pair table takes for each key its threads collect, all
// at once: a thread's table and a part of the merged one (each its keys
// with room for twice as many and a copy while they grow, and up to four
// slots a key, again with the old ones while they grow), the thread's keys
// sorted by part with their three numbers, the key's number in the merged
// table and the pair's value.
constexpr std::uint64_t BYTES_POR_CLAVE = 2 * (3 * sizeof(ClavePar) + 6 * sizeof(std::uint32_t)) +
                                          sizeof(ClavePar) + 4 * sizeof(std::uint32_t) + sizeof(complejo);
// What else a thread of the table needs at most: the room its table starts
// with for `previstos` keys (their slots too), its part of the merged table
// while empty, and the starts of its parts.
inline std::uint64_t BytesTablaPorHilo(long previstos, int hilos)
{
    return static_cast<std::uint64_t>(previstos) * (sizeof(ClavePar) + 4 * sizeof(std::uint32_t)) + 8192 +
           2 * static_cast<std::uint64_t>(hilos) * sizeof(std::uint32_t);
}

// The most keys the threads may collect before the table is given up so
// that all of it fits in `sobrante` bytes; each thread may add a row of
// `n` keys after the count is passed, and starts with room for `previstos`
// keys; `fijos` bytes go to the table whatever its size.  -1 when not even
// that fits.
long ClavesQueCaben(std::uint64_t sobrante, std::uint64_t fijos, long n, int hilos, long previstos)
{
    const std::uint64_t margen =
        fijos + static_cast<std::uint64_t>(hilos) *
                    (BytesTablaPorHilo(previstos, hilos) + BYTES_POR_CLAVE * static_cast<std::uint64_t>(n));
    if (sobrante <= margen)
        return -1;
    const std::uint64_t claves = (sobrante - margen) / BYTES_POR_CLAVE;
    return claves > static_cast<std::uint64_t>(std::numeric_limits<long>::max())
               ? std::numeric_limits<long>::max()
               : static_cast<long>(claves);
}

// An entry of the matrix written straight to memory, past the cache: the
// matrix is written once and is much larger than the cache.  The value goes
// over as it is, bit for bit.
inline void Escribir(complejo* destino, const complejo& valor, bool alineada)
{
#if defined(__SSE2__)
    if (alineada) {
        const __m128i* de = reinterpret_cast<const __m128i*>(&valor);
        __m128i* a = reinterpret_cast<__m128i*>(destino);
        _mm_stream_si128(a, _mm_loadu_si128(de));
        _mm_stream_si128(a + 1, _mm_loadu_si128(de + 1));
        return;
    }
#endif
    *destino = valor;
}

// The writes of Escribir seen by every thread that synchronises with this one
// afterwards.
inline void FinEscritura()
{
#if defined(__SSE2__)
    _mm_sfence();
#endif
}

} // namespace

void calcular_z()
{
    const long n = maximo_dipolos;
    if (n <= 0)
        return;
    const int hilos = HilosPara(n);
    const long pares = n * (n + 1) / 2;
    pares_distintos.store(0);

    // 1. The distinct pairs, each thread collecting those of the rows it
    // takes (and, when the matrix is not too large, noting for each pair the
    // number of its key in its own table); given up when they are too many
    // for the table to pay.  A thread done with its rows sorts its keys by
    // the part of the merged table they go to.
    std::vector<TablaDeHilo> locales;
    bool tabla_valida = false;
    const long fijados = pares_con_numero.load();
    bool con_numeros = pares <= (fijados > 0 ? fijados : (1L << 24));
    // The table takes only the memory the preparation left over: it is
    // given up sooner when that is short, or not tried at all.
    const std::size_t previstos = static_cast<std::size_t>(pares < 2048 ? pares : 2048);
    long limite = pares / 4 > 4096 ? pares / 4 : 4096;
    bool usar_tabla = con_tabla.load();
    if (usar_tabla) {
        const std::uint64_t numeracion =
            static_cast<std::uint64_t>(pares) * sizeof(std::uint32_t) + static_cast<std::uint64_t>(n) * sizeof(int);
        const long caben_con = ClavesQueCaben(memoria_sobrante, numeracion, n, hilos, static_cast<long>(previstos));
        const long caben_sin = ClavesQueCaben(memoria_sobrante, 0, n, hilos, static_cast<long>(previstos));
        if (con_numeros && caben_con > 0) {
            limite = std::min(limite, caben_con);
        } else if (caben_sin > 0) {
            con_numeros = false;
            limite = std::min(limite, caben_sin);
        } else {
            usar_tabla = false;
        }
    }
    const std::size_t num_partes = static_cast<std::size_t>(hilos);
    std::unique_ptr<std::uint32_t[]> numeros;        // of each pair, in its thread's table
    std::unique_ptr<int[]> hilo_de_fila;             // the thread that took each row
    std::vector<std::vector<std::uint32_t>> global;  // thread's number -> table's
    std::vector<PorPartes> por_partes;               // each thread's keys by part
    std::vector<TablaDeHilo> partes;                 // the merged table, by parts
    std::vector<long> inicio_parte;                  // number of each part's first key
    long distintos = 0;
    if (usar_tabla) {
        // Each thread meets most of the distinct pairs of a regular array:
        // its table starts at the size they usually need.
        locales.reserve(static_cast<std::size_t>(hilos));
        for (int h = 0; h < hilos; ++h)
            locales.emplace_back(previstos);
        por_partes.resize(static_cast<std::size_t>(hilos));
        for (PorPartes& pp : por_partes) // also for a thread that takes no part
            pp.inicio.assign(num_partes + 1, 0);
        if (con_numeros) {
            numeros.reset(new std::uint32_t[static_cast<std::size_t>(pares)]);
            hilo_de_fila.reset(new int[static_cast<std::size_t>(n)]);
        }
        std::atomic<long> total{0};
        std::atomic<bool> abandonada{false};
        Reparto filas(n);
        EnParalelo(hilos, [&](int hilo) {
            TablaPares& t = locales[static_cast<std::size_t>(hilo)].t;
            for (long i = filas.Siguiente(); i >= 0 && !abandonada.load(std::memory_order_relaxed);
                 i = filas.Siguiente()) {
                PuntoDeFallo(EtapaCalculo::relleno, hilo, hilos);
                const std::size_t antes = t.Tamano();
                const modo& vi = matriz_v[i];
                std::uint32_t* num = con_numeros ? numeros.get() + PrimerPar(i, n) - i : nullptr;
                for (long j = i; j < n; ++j) {
                    const Entradas e = EntradasPar(vi, matriz_v[j]);
                    const std::uint32_t q = t.Insertar(HacerClave(e.d, e.h, e.delta1, e.delta2));
                    if (num)
                        num[j] = q;
                }
                if (con_numeros)
                    hilo_de_fila[static_cast<std::size_t>(i)] = hilo;
                const long nuevos = static_cast<long>(t.Tamano() - antes);
                if (total.fetch_add(nuevos, std::memory_order_relaxed) + nuevos > limite)
                    abandonada.store(true, std::memory_order_relaxed);
            }
            if (abandonada.load(std::memory_order_relaxed))
                return;
            por_partes[static_cast<std::size_t>(hilo)].Ordenar(t, num_partes);
        });
        if (!abandonada.load()) {
            // 2. One table for the whole matrix, merged part by part: each
            // part takes its keys from every thread's table.
            global.resize(locales.size());
            for (std::size_t h = 0; h < locales.size(); ++h)
                global[h].resize(locales[h].t.Tamano());
            partes.resize(num_partes);
            Reparto repartidas(static_cast<long>(num_partes));
            EnParalelo(hilos, [&](int) {
                for (long p = repartidas.Siguiente(); p >= 0; p = repartidas.Siguiente()) {
                    TablaPares& tp = partes[static_cast<std::size_t>(p)].t;
                    for (PorPartes& pp : por_partes)
                        for (std::uint32_t k = pp.inicio[static_cast<std::size_t>(p)];
                             k < pp.inicio[static_cast<std::size_t>(p) + 1]; ++k)
                            pp.en_parte[k] = tp.Insertar(pp.claves[k]);
                }
            });
            inicio_parte.resize(num_partes + 1);
            for (std::size_t p = 0; p < num_partes; ++p) {
                inicio_parte[p] = distintos;
                distintos += static_cast<long>(partes[p].t.Tamano());
            }
            inicio_parte[num_partes] = distintos;
            tabla_valida = true;
        } else {
            numeros.reset();
        }
    }

    ProgresoFilas progreso(TEXTO_Z, n);
    bool espejo_hecho = false;
    if (tabla_valida) {
        // 3. The impedance of each distinct pair, once; and each thread's
        // numbers turned into those of the merged table.
        pares_distintos.store(distintos);
        std::vector<complejo> valores(static_cast<std::size_t>(distintos));
        const long tareas_numeros = static_cast<long>(locales.size());
        Reparto tareas(tareas_numeros + distintos);
        EnParalelo(hilos, [&](int) {
            std::size_t p = 0;
            for (long t = tareas.Siguiente(); t >= 0; t = tareas.Siguiente()) {
                if (t < tareas_numeros) {
                    const PorPartes& pp = por_partes[static_cast<std::size_t>(t)];
                    std::uint32_t* gh = global[static_cast<std::size_t>(t)].data();
                    for (std::size_t cual = 0; cual < num_partes; ++cual)
                        for (std::uint32_t k = pp.inicio[cual]; k < pp.inicio[cual + 1]; ++k)
                            gh[pp.numero[k]] = static_cast<std::uint32_t>(inicio_parte[cual]) + pp.en_parte[k];
                    continue;
                }
                const long q = t - tareas_numeros;
                while (inicio_parte[p + 1] <= q)
                    ++p;
                while (inicio_parte[p] > q)
                    --p;
                const ClavePar& c = partes[p].t.Clave(static_cast<std::size_t>(q - inicio_parte[p]));
                valores[static_cast<std::size_t>(q)] =
                    ImpedanciaEntradas(ValorDeClave(c, 0), ValorDeClave(c, 1), ValorDeClave(c, 2), ValorDeClave(c, 3));
            }
        });
        if (con_numeros) {
            // 4. The upper triangle from the table, a block of rows at a
            // time, each block of columns mirrored into the lower triangle
            // while it is in the cache.
            const long b = BLOQUE_ESPEJO;
            const bool alineada = reinterpret_cast<std::uintptr_t>(matriz_z) % 16 == 0;
            Reparto bloques((n + b - 1) / b);
            EnParalelo(hilos, [&](int hilo) {
                std::uint32_t q[BLOQUE_ESPEJO][BLOQUE_ESPEJO]; // the block's numbers in the merged table
                for (long bi = bloques.Siguiente(); bi >= 0; bi = bloques.Siguiente()) {
                    const long ia = bi * b, ib = ia + b < n ? ia + b : n;
                    for (long ja = ia; ja < n; ja += b) {
                        const long jb = ja + b < n ? ja + b : n;
                        for (long i = ia; i < ib; ++i) {
                            const std::uint32_t* num = numeros.get() + PrimerPar(i, n) - i;
                            const std::uint32_t* g =
                                global[static_cast<std::size_t>(hilo_de_fila[static_cast<std::size_t>(i)])].data();
                            for (long j = i > ja ? i : ja; j < jb; ++j)
                                q[i - ia][j - ja] = g[num[j]];
                        }
                        for (long i = ia; i < ib; ++i) {
                            complejo* fila = matriz_z + i * (n + 1);
                            for (long j = i > ja ? i : ja; j < jb; ++j)
                                Escribir(fila + j, valores[q[i - ia][j - ja]], alineada);
                        }
                        for (long j = ja; j < jb; ++j) {
                            complejo* fila = matriz_z + j * (n + 1);
                            const long fin = ib < j ? ib : j;
                            for (long i = ia; i < fin; ++i)
                                Escribir(fila + i, valores[q[i - ia][j - ja]], alineada);
                        }
                    }
                    for (long i = ia; i < ib; ++i)
                        progreso.Terminada(i);
                    if (hilo == 0)
                        progreso.Informar();
                }
                FinEscritura();
            });
            espejo_hecho = true;
        } else {
            // 4. The upper triangle from the table, row by row.
            Reparto filas(n);
            EnParalelo(hilos, [&](int hilo) {
                for (long i = filas.Siguiente(); i >= 0; i = filas.Siguiente()) {
                    complejo* fila = matriz_z + i * (n + 1);
                    const modo& vi = matriz_v[i];
                    for (long j = i; j < n; ++j) {
                        const Entradas e = EntradasPar(vi, matriz_v[j]);
                        const ClavePar c = HacerClave(e.d, e.h, e.delta1, e.delta2);
                        const std::size_t p = ParteDe(c, num_partes);
                        fila[j] = valores[static_cast<std::size_t>(inicio_parte[p] + partes[p].t.Buscar(c))];
                    }
                    progreso.Terminada(i);
                    if (hilo == 0)
                        progreso.Informar();
                }
            });
        }
    } else {
        std::vector<Factores> factores(static_cast<std::size_t>(n));
        Reparto modos(n);
        EnParalelo(hilos, [&](int) {
            for (long i = modos.Siguiente(); i >= 0; i = modos.Siguiente())
                CalcularFactores(matriz_v[i].delta, &factores[static_cast<std::size_t>(i)]);
        });
        Reparto filas(n);
        EnParalelo(hilos, [&](int hilo) {
            for (long i = filas.Siguiente(); i >= 0; i = filas.Siguiente()) {
                PuntoDeFallo(EtapaCalculo::relleno, hilo, hilos);
                FilaDirecta(i, n, factores);
                progreso.Terminada(i);
                if (hilo == 0)
                    progreso.Informar();
            }
        });
    }
    progreso.Informar();
    if (espejo_hecho)
        return;

    // 5. The lower triangle, the mirror image of the upper one.
    EnTrozos(hilos, n, 16, [&](long desde, long hasta) {
        for (long j = desde; j < hasta; ++j) {
            complejo* fila = matriz_z + j * (n + 1);
            for (long i = 0; i < j; ++i)
                fila[i] = matriz_z[i * (n + 1) + j];
        }
    });
}

namespace {

// The elimination of one matrix.  The plain loop gives every entry (j, c)
// below pivot row i the update a_jc -= m_j a_ic, for the pivots i = 0, 1,
// 2, ... in turn.  Here the pivots come in panels of `ancho` columns: the
// panel's own columns are eliminated as in the plain loop, the multipliers
// m_j kept by row (and exchanged with their rows); then every entry right of
// the panel receives the panel's updates one after the other, in pivot
// order, staying in registers meanwhile.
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

inline bool MismosBits(long double a, long double b)
{
    std::uint64_t ma, mb;
    std::uint16_t ea, eb;
    std::memcpy(&ma, &a, 8);
    std::memcpy(&mb, &b, 8);
    std::memcpy(&ea, reinterpret_cast<const char*>(&a) + 8, 2);
    std::memcpy(&eb, reinterpret_cast<const char*>(&b) + 8, 2);
    return ma == mb && ea == eb;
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
    return MismosBits(Junto(*p), x);
}

inline bool Partir(const complejo& c, ComplejoPartido* p)
{
    const bool a = Partir(c.r, &p->r);
    const bool b = Partir(c.i, &p->i);
    return a && b;
}

class Eliminacion {
    // The pivot search over some rows: the largest squared modulus and the
    // first row where it was found, so that the search can be split by rows.
    struct Candidato {
        long double max = 0;
        long p = -1;
        void Ver(const complejo& e, long fila)
        {
            const long double absoluto = cuadrado(e.r) + cuadrado(e.i);
            if (absoluto > max) {
                max = absoluto;
                p = fila;
            }
        }
        // Another run searched, lying anywhere: the larger value wins, and
        // of equal values the one of the smaller row, as in one scan.
        void Juntar(const Candidato& otro)
        {
            if (otro.p < 0)
                return;
            if (p < 0 || otro.max > max || (otro.max == max && otro.p < p)) {
                max = otro.max;
                p = otro.p;
            }
        }
    };

    // A thread's pivot search, alone in its cache line; in the panel's
    // steps, with the number of the step it belongs to.
    struct alignas(64) CandidatoDeHilo {
        long paso = -1;
        Candidato c;
    };

    // The updates of the np pivots i0 .. i0 + np - 1 on columns c0 .. c1 - 1:
    // their multipliers are at `base` onwards in each row's slots of M, and
    // the pivot rows are kept by column from c0 in U (in U2 as pairs of
    // doubles).
    struct Pasada {
        long i0, np, c0, c1, base;
        complejo* M;
        complejo* U;
        ComplejoPartido* U2;
    };

public:
    Eliminacion(long n, int hilos, long ancho, long tira)
        : n_(n), N_(n + 1), hilos_(hilos), B_(ancho), b_(tira > 0 && tira < ancho ? tira : ancho), A_(matriz_z),
          U_(static_cast<std::size_t>((n + 1) * ancho)), U2_(static_cast<std::size_t>((n + 1) * ancho)),
          Up_(static_cast<std::size_t>(ancho * ancho)), Up2_(static_cast<std::size_t>(ancho * ancho)),
          piv_(static_cast<std::size_t>(n))
    {
        for (std::vector<complejo>& m : M_)
            m.resize(static_cast<std::size_t>(n * ancho));
    }

    // Bytes an elimination of n modes on `hilos` threads with panels of
    // `ancho` allocates, at most: the members below, a flag for each strip
    // of the trailing update, and for each thread its multipliers split into
    // doubles (kept by the thread between eliminations) and its pivot
    // searches.
    static std::uint64_t Memoria(long n, int hilos, long ancho)
    {
        const std::uint64_t un = static_cast<std::uint64_t>(n), B = static_cast<std::uint64_t>(ancho);
        const std::uint64_t c = sizeof(complejo), cp = sizeof(ComplejoPartido);
        const std::uint64_t propia = 2 * un * B * c + (un + 1) * B * (c + cp) + B * B * (c + cp) + un * sizeof(long);
        const std::uint64_t tramos = (un + 1) / TRAMO + 1;
        const std::uint64_t hilo = static_cast<std::uint64_t>(BLOQUE) * B * cp + 4 * sizeof(CandidatoDeHilo);
        return propia + tramos + static_cast<std::uint64_t>(hilos) * hilo;
    }

    // The panels of B_ pivots one after the other: each on its own columns,
    // then its updates on the columns right of it.  On several threads the
    // next panel is taken while the rest of the matrix still receives the
    // updates of the last one, as soon as its columns have them.
    int Ejecutar()
    {
        const long primer_fin = B_ < n_ ? B_ : n_;
        Panel panel(this, 0, primer_fin, M_[0].data());
        Factorizar(panel, Pivote(0));
        for (long i0 = 0, k = 0; i0 < n_; i0 += B_, k = 1 - k) {
            const long i1 = i0 + B_ < n_ ? i0 + B_ : n_;
            complejo* M = M_[k].data();
            if (panel.singular >= 0) {
                // Leave the matrix as the plain loop leaves it: every entry
                // with the updates of the pivots before the singular one.
                const long i = panel.singular;
                const long s0 = i0 + (i - i0) / b_ * b_, s1 = s0 + b_ < i1 ? s0 + b_ : i1;
                Actualizar(Pasada{s0, i - s0, s1, i1, s0 - i0, M, Up_.data(), Up2_.data()}, false, nullptr);
                Actualizar(Pasada{i0, i - i0, i1, n_ + 1, 0, M, U_.data(), U2_.data()}, true, nullptr);
                MessageBox(SINGULAR, ATENCION);
                return 0;
            }
            const Pasada resto{i0, i1 - i0, i1, n_ + 1, 0, M, U_.data(), U2_.data()};
            if (i1 >= n_) {
                Actualizar(resto, true, nullptr);
                break;
            }
            const long i2 = i1 + B_ < n_ ? i1 + B_ : n_;
            panel.Reiniciar(i1, i2, M_[1 - k].data());
            Actualizar(resto, true, &panel);
        }
        Sustituir();
        return 1;
    }

private:
    complejo* Fila(long j) const { return A_ + j * N_; }

    // Rows are shared out in blocks of BLOQUE, block b first to thread
    // b mod hilos, in the panel's steps and in the trailing update alike, so
    // that a row stays in the cache of one processor.
    static constexpr long BLOQUE = 4;
    // Columns of a strip of the trailing update.
    static constexpr long TRAMO = 32;

    Candidato Pivote(long i) const
    {
        Candidato c;
        for (long f = i; f < n_; ++f)
            c.Ver(Fila(f)[i], f);
        return c;
    }

    // The factorization of the panel i0 .. i1 - 1 on its own columns: its
    // strips of b_ pivots, each pivot on the strip's columns row by row,
    // then the strip's pivots on the panel's columns right of the strip in
    // one pass.  Rows are exchanged on the panel's columns only; the rest of
    // each exchange is left to the trailing update (piv_ keeps them).  A
    // step per pivot and per strip pass (see EnPasos), every step split
    // into pieces of rows; Preparar and Hacer are the two halves of a step.
    class Panel {
    public:
        Panel(Eliminacion* e, long i0, long i1, complejo* M) : e_(e) { Reiniciar(i0, i1, M); }

        void Reiniciar(long i0, long i1, complejo* M)
        {
            i0_ = i0;
            i1_ = i1;
            M_ = M;
            i_ = s0_ = i0;
            s1_ = s0_ + e_->b_ < i1 ? s0_ + e_->b_ : i1;
            singular = -1;
            paso_ = Paso{};
            pendiente_ = false;
            numero_ = -1;
        }
        // The pivot search of column i0 and the threads that take part.
        void Empezar(const Candidato& primera, int hilos = 1)
        {
            siguiente_ = primera;
            candidatos_.assign(static_cast<std::size_t>(hilos > 0 ? hilos : 1), CandidatoDeHilo{});
        }
        long Inicio() const { return i0_; }
        long Fin() const { return i1_; }
        // Work of the whole panel, in entry updates.
        long Trabajo() const { return (e_->n_ - i0_) * (i1_ - i0_); }

        long Preparar(long numero, long* primera)
        {
            Eliminacion& e = *e_;
            if (pendiente_) {
                siguiente_ = Candidato{};
                for (const CandidatoDeHilo& h : candidatos_)
                    if (h.paso == numero_)
                        siguiente_.Juntar(h.c);
                pendiente_ = false;
            }
            if (i_ == s1_) {
                // The strip is done: its pass, unless it ends the panel.
                if (s1_ >= i1_)
                    return -1;
                if (paso_.pasada || s1_ - s0_ == 0) {
                    s0_ = s1_;
                    s1_ = s0_ + e.b_ < i1_ ? s0_ + e.b_ : i1_;
                } else {
                    pasada_ = Pasada{s0_, s1_ - s0_, s1_, i1_, s0_ - i0_, M_, e.Up_.data(), e.Up2_.data()};
                    pasada_partida_ = e.FilasPivote(pasada_, s1_, i1_, false);
                    paso_ = Paso{true, s0_, s1_, s1_, true, s1_};
                    return Piezas(numero, primera);
                }
            }
            paso_.pasada = false;
            BarraProgreso(TEXTO_I, static_cast<std::int32_t>(i_), static_cast<std::int32_t>(e.n_ - 1));
            const long p = siguiente_.p;
            if (p < 0) {
                singular = i_;
                return -1;
            }
            if (p != i_)
                Intercambiar(i_, p);
            e.piv_[static_cast<std::size_t>(i_)] = p;
            paso_ = Paso{false, i_, s1_, i_ + 1, i_ + 1 < s1_, i_ + 1};
            ++i_;
            return Piezas(numero, primera);
        }

        void Hacer(long b, int hilo)
        {
            PuntoDeFallo(EtapaCalculo::panel, hilo, static_cast<int>(candidatos_.size()));
            Eliminacion& e = *e_;
            const long ja = b * BLOQUE > paso_.fila ? b * BLOQUE : paso_.fila;
            const long jb = (b + 1) * BLOQUE < e.n_ ? (b + 1) * BLOQUE : e.n_;
            CandidatoDeHilo& suyo = candidatos_[static_cast<std::size_t>(hilo)];
            if (suyo.paso != numero_) {
                suyo.paso = numero_;
                suyo.c = Candidato{};
            }
            if (paso_.pasada) {
                e.Filas(pasada_, [&](long) { return pasada_partida_; }, ja, jb, pasada_.c0, pasada_.c1, &suyo.c);
                return;
            }
            for (long j = ja; j < jb; ++j)
                Eliminar(paso_.i, paso_.s1, j);
            if (paso_.buscar)
                for (long j = ja; j < jb; ++j)
                    suyo.c.Ver(e.Fila(j)[paso_.columna], j);
        }

        long singular = -1; // the pivot found singular, or -1

    private:
        // A step: pivot i on the rows below it over the strip's columns, or
        // the pass of the strip's pivots (from i) on the rest of the panel.
        struct Paso {
            bool pasada;
            long i;
            long s1;     // end of the strip
            long fila;   // first row of the step's pieces
            bool buscar; // the pieces search column `columna` for the next pivot
            long columna;
        };

        // The pieces of rows fila .. n - 1: the blocks of BLOQUE rows they
        // lie in, numbered as in the trailing update so that each row stays
        // with the same thread.  The pieces hold a pivot search.
        long Piezas(long numero, long* primera)
        {
            numero_ = numero;
            pendiente_ = true;
            *primera = paso_.fila / BLOQUE;
            return paso_.fila < e_->n_ ? (e_->n_ + BLOQUE - 1) / BLOQUE - *primera : 0;
        }

        complejo* Mult(long j) const { return M_ + j * e_->B_; }

        // Rows i and p over the panel's columns i .. i1 - 1, and the
        // multipliers of the panel's earlier pivots, which belong to the
        // rows' pending updates.
        void Intercambiar(long i, long p)
        {
            std::swap_ranges(e_->Fila(i) + i, e_->Fila(i) + i1_, e_->Fila(p) + i);
            std::swap_ranges(Mult(i), Mult(i) + (i - i0_), Mult(p));
        }

        // Pivot i on row j (below it), over the columns i .. s1 - 1.
        void Eliminar(long i, long s1, long j)
        {
            const complejo* piv = e_->Fila(i);
            complejo* a = e_->Fila(j);
            const complejo m = divcom(a[i], piv[i]);
            Mult(j)[i - i0_] = m;
            for (long c = i; c < s1; ++c) {
                const long double tr = m.r * piv[c].r - m.i * piv[c].i;
                const long double ti = m.r * piv[c].i + m.i * piv[c].r;
                a[c].r -= tr;
                a[c].i -= ti;
            }
        }

        Eliminacion* e_;
        long i0_ = 0, i1_ = 0;
        complejo* M_ = nullptr;
        long i_ = 0, s0_ = 0, s1_ = 0; // next pivot, strip
        Paso paso_{};
        Pasada pasada_{};
        bool pasada_partida_ = true; // the strip's pivot rows could be split
        Candidato siguiente_;        // the pivot search of the next pivot
        bool pendiente_ = false;     // the last step's pieces hold that search
        long numero_ = -1;           // of the step being prepared or under way
        std::vector<CandidatoDeHilo> candidatos_;
    };

    // Threads worth using for a panel alone.
    int HilosPanel(const Panel& panel) const { return hilos_ > 1 && panel.Trabajo() >= 4096 ? hilos_ : 1; }

    // The panel alone, on its own job; `primera` is the pivot search of its
    // first column.
    void Factorizar(Panel& panel, const Candidato& primera)
    {
        const int hilos = HilosPanel(panel);
        panel.Empezar(primera, hilos);
        EnPasos(
            hilos, [&](long numero, long* primera) { return panel.Preparar(numero, primera); },
            [&](long b, int hilo) { panel.Hacer(b, hilo); });
    }

    // Pivot rows P.i0 .. P.i0 + P.np - 1 on columns ca .. cb - 1: first, when
    // `intercambiar`, the row exchanges of those pivots that were made on
    // the panel's columns only, in pivot order; then row i0 + r receives the
    // updates of the pivots above it.  False when some value could not be
    // split into doubles.
    bool FilasPivote(const Pasada& P, long ca, long cb, bool intercambiar)
    {
        if (intercambiar)
            for (long r = 0; r < P.np; ++r) {
                const long i = P.i0 + r, p = piv_[static_cast<std::size_t>(i)];
                if (p != i)
                    std::swap_ranges(Fila(i) + ca, Fila(i) + cb, Fila(p) + ca);
            }
        bool bien = true;
        for (long c = ca; c < cb; ++c) {
            complejo* u = P.U + (c - P.c0) * B_;
            ComplejoPartido* u2 = P.U2 + (c - P.c0) * B_;
            for (long r = 0; r < P.np; ++r) {
                complejo& e = Fila(P.i0 + r)[c];
                if (r > 0)
                    Acumular(e, P.M + (P.i0 + r) * B_ + P.base, u, r);
                u[r] = e;
                bien = Partir(e, &u2[r]) && bien;
            }
        }
        return bien;
    }

    // Rows ja .. jb - 1, below the pivot rows, on columns ca0 .. cb0 - 1
    // (ca0 at a whole number of strips from P.c0): each entry receives the
    // updates of the pivots in order, from the pivot rows in P.U (P.U2 where
    // they could be split).  listo(t) waits until strip t (from P.c0) of the
    // pivot rows is ready and tells whether it could be split.  The pivot
    // search of column P.c0 (when it is a column of the matrix) into *cand,
    // when cand is not null.
    template <class Listo>
    void Filas(const Pasada& P, const Listo& listo, long ja, long jb, long ca0, long cb0, Candidato* cand)
    {
        thread_local std::vector<ComplejoPartido> partidos; // the rows' multipliers
        if (partidos.size() < static_cast<std::size_t>(BLOQUE * B_))
            partidos.resize(static_cast<std::size_t>(BLOQUE * B_));
        for (long jc = ja; jc < jb; jc += BLOQUE) {
            const long jd = jc + BLOQUE < jb ? jc + BLOQUE : jb;
            bool partida[BLOQUE]; // the row's multipliers could be split
            for (long j = jc; j < jd; ++j) {
                bool bien = true;
                const complejo* m = P.M + j * B_ + P.base;
                ComplejoPartido* m2 = partidos.data() + (j - jc) * B_;
                for (long q = 0; q < P.np; ++q)
                    bien = Partir(m[q], &m2[q]) && bien;
                partida[j - jc] = bien;
            }
            for (long ca = ca0; ca < cb0; ca += TRAMO) {
                const long cb = ca + TRAMO < cb0 ? ca + TRAMO : cb0;
                const bool tramo_partido = listo((ca - P.c0) / TRAMO);
                for (long j = jc; j < jd; ++j) {
                    complejo* a = Fila(j);
                    if (partida[j - jc] && tramo_partido) {
                        const ComplejoPartido* m = partidos.data() + (j - jc) * B_;
                        for (long c = ca; c < cb; ++c)
                            AcumularPartido(a[c], m, P.U2 + (c - P.c0) * B_, P.np);
                    } else {
                        const complejo* m = P.M + j * B_ + P.base;
                        for (long c = ca; c < cb; ++c)
                            Acumular(a[c], m, P.U + (c - P.c0) * B_, P.np);
                    }
                }
            }
            if (cand && P.c0 < n_)
                for (long j = jc; j < jd; ++j)
                    cand->Ver(Fila(j)[P.c0], j);
        }
    }

    // The updates of pasada P on all threads: the pivot rows (with their
    // pending exchanges when `intercambiar`) a strip of columns at a time,
    // whoever comes first, then every row below, each strip as soon as the
    // pivot rows have it.  Gives the pivot search of column P.c0 over the
    // rows below the pivot rows.  With `siguiente` (the next panel, whose
    // columns start at P.c0), the rows first receive the updates on that
    // panel's columns; the calling thread then factors the panel while the
    // others go on with the rest of the columns, and join it when done.
    Candidato Actualizar(const Pasada& P, bool intercambiar, Panel* siguiente)
    {
        if (P.np <= 0 || P.c0 >= P.c1)
            return Candidato{};
        const long columnas = P.c1 - P.c0;
        const long tramos = (columnas + TRAMO - 1) / TRAMO;
        // Per strip: 0 not ready, 1 ready and split, 2 ready, not split.
        std::unique_ptr<std::atomic<unsigned char>[]> estado(
            new std::atomic<unsigned char>[static_cast<std::size_t>(tramos)]);
        for (long t = 0; t < tramos; ++t)
            estado[t].store(0, std::memory_order_relaxed);
        Reparto de_pivote(tramos);
        auto listo = [&](long t) {
            unsigned char e;
            for (unsigned vuelta = 1; (e = estado[t].load(std::memory_order_acquire)) == 0; ++vuelta)
                EsperaCorta(vuelta);
            return e == 1;
        };
        auto filas_pivote = [&] {
            for (long t = de_pivote.Siguiente(); t >= 0; t = de_pivote.Siguiente()) {
                const long ca = P.c0 + t * TRAMO, cb = ca + TRAMO < P.c1 ? ca + TRAMO : P.c1;
                estado[t].store(FilasPivote(P, ca, cb, intercambiar) ? 1 : 2, std::memory_order_release);
            }
        };
        const long primera = P.i0 + P.np;
        const long filas = n_ - primera;
        const long primer_bloque = primera / BLOQUE, bloques = (n_ + BLOQUE - 1) / BLOQUE;
        const bool solo = hilos_ <= 1 || (filas > 0 ? filas : 1) * columnas * P.np < 16384;
        // The rows below, a block at a time as `reparto` hands them to
        // `hilo`, on columns ca .. cb - 1; gives the blocks done.
        auto filas_abajo = [&](RepartoPorDueno& reparto, int hilo, long ca, long cb, Candidato* cand) {
            long cuenta = 0;
            for (long b = reparto.Siguiente(hilo); b >= 0; b = reparto.Siguiente(hilo), ++cuenta) {
                PuntoDeFallo(EtapaCalculo::actualizacion, hilo, solo ? 1 : hilos_);
                Filas(P, listo, b * BLOQUE > primera ? b * BLOQUE : primera,
                      (b + 1) * BLOQUE < n_ ? (b + 1) * BLOQUE : n_, ca, cb, cand);
            }
            return cuenta;
        };
        if (solo || !siguiente || filas <= 0) {
            std::vector<Candidato> parciales(static_cast<std::size_t>(hilos_));
            RepartoPorDueno reparto(primer_bloque, bloques, solo ? 1 : hilos_);
            auto trabajo = [&](int hilo) {
                filas_pivote();
                Candidato cand;
                if (filas > 0)
                    filas_abajo(reparto, hilo, P.c0, P.c1, &cand);
                parciales[static_cast<std::size_t>(hilo)] = cand;
            };
            if (solo)
                trabajo(0);
            else
                EnParalelo(hilos_, trabajo);
            Candidato total;
            for (const Candidato& c : parciales)
                total.Juntar(c);
            if (siguiente)
                Factorizar(*siguiente, total);
            return total;
        }

        // The strips of the next panel's columns, then the rest.
        const long ancho = siguiente->Fin() - siguiente->Inicio();
        const long corte = std::min(P.c0 + (ancho + TRAMO - 1) / TRAMO * TRAMO, P.c1);
        std::vector<CandidatoDeHilo> primeros(static_cast<std::size_t>(hilos_));
        std::atomic<long> hechos{0};
        RepartoPorDueno reparto1(primer_bloque, bloques, hilos_), reparto2(primer_bloque, bloques, hilos_);
        Pasos pasos(1); // the calling thread's; the others help as they come
        auto preparar = [&](long numero, long* primera_pieza) { return siguiente->Preparar(numero, primera_pieza); };
        auto hacer = [&](long b, int hilo) { siguiente->Hacer(b, hilo); };
        EnParalelo(hilos_, [&](int hilo) {
            filas_pivote();
            Candidato cand;
            const long cuenta = filas_abajo(reparto1, hilo, P.c0, corte, &cand);
            if (cuenta > 0) { // (a thread that found no block may come after the merge)
                primeros[static_cast<std::size_t>(hilo)].c = cand;
                hechos.fetch_add(cuenta, std::memory_order_release);
            }
            if (hilo == 0) {
                for (unsigned vuelta = 1; hechos.load(std::memory_order_acquire) < bloques - primer_bloque; ++vuelta)
                    EsperaCorta(vuelta);
                Candidato total;
                for (const CandidatoDeHilo& c : primeros)
                    total.Juntar(c.c);
                siguiente->Empezar(total, hilos_);
                pasos.Dirigir(preparar, hacer);
            }
            if (corte < P.c1)
                filas_abajo(reparto2, hilo, corte, P.c1, nullptr);
            // Done with the update: help with what is left of the panel.
            if (hilo > 0)
                pasos.Ayudar(hilo, hacer);
        });
        Candidato total;
        for (const CandidatoDeHilo& c : primeros)
            total.Juntar(c.c);
        return total;
    }

    // Entry e receives the updates of the first np pivots of the panel, in
    // order: multipliers m[s], pivot-row entries u[s].
    static void Acumular(complejo& e, const complejo* m, const complejo* u, long np)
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

    // The same with every factor given as a pair of doubles whose sum is
    // the extended value exactly: two 64-bit loads and one exact addition
    // cost less than one 80-bit load.  Per update, in this order:
    //   tr = mr*ur - mi*ui,  ti = mr*ui + mi*ur,  er -= tr,  ei -= ti.
    static void AcumularPartido(complejo& e, const ComplejoPartido* m, const ComplejoPartido* u, long np)
    {
#if defined(__x86_64__) && defined(__GNUC__)
        // The compiler's allocation of the eight x87 registers spills a
        // factor to memory at every update; written out, the loop keeps er
        // and ei on the stack and needs exactly the eight registers.
        if (np <= 0)
            return;
        asm volatile("fldt 16(%[e])\n\t"        // ei
                     "fldt (%[e])\n"             // er             [er ei]
                     "1:\n\t"
                     "fldl 8(%[m])\n\t"
                     "faddl (%[m])\n\t"          // mr             [mr er ei]
                     "fldl 24(%[u])\n\t"
                     "faddl 16(%[u])\n\t"        // ui             [ui mr er ei]
                     "fld %%st(1)\n\t"
                     "fmul %%st(1), %%st\n\t"    // mr*ui          [mrui ui mr er ei]
                     "fldl 24(%[m])\n\t"
                     "faddl 16(%[m])\n\t"        // mi             [mi mrui ui mr er ei]
                     "fldl 8(%[u])\n\t"
                     "faddl (%[u])\n\t"          // ur             [ur mi mrui ui mr er ei]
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
            const long double ur = Junto(u[s].r), ui = Junto(u[s].i);
            const long double tr = mr * ur - mi * ui;
            const long double ti = mr * ui + mi * ur;
            er -= tr;
            ei -= ti;
        }
        e.r = er;
        e.i = ei;
#endif
    }

    void Sustituir()
    {
        const long n = n_;
        matriz_i[n - 1] = divcom(Fila(n - 1)[n], Fila(n - 1)[n - 1]);
        for (long i = n - 2; i >= 0; --i) {
            const complejo* a = Fila(i);
            long double sr = a[n].r, si = a[n].i;
            for (long j = i + 1; j < n; ++j) {
                const complejo x = matriz_i[j];
                const long double tr = a[j].r * x.r - a[j].i * x.i;
                const long double ti = a[j].r * x.i + a[j].i * x.r;
                sr -= tr;
                si -= ti;
            }
            matriz_i[i] = divcom(complejo{sr, si}, a[i]);
        }
    }

    long n_, N_;
    int hilos_;
    long B_; // panel width
    long b_; // strip width within a panel
    complejo* A_;
    std::vector<complejo> M_[2];  // multipliers by row, of one panel and of the next
    std::vector<complejo> U_;     // the pivot rows by column, in the trailing update
    std::vector<ComplejoPartido> U2_;
    std::vector<complejo> Up_;    // the same within a panel
    std::vector<ComplejoPartido> Up2_;
    std::vector<long> piv_;       // the row exchanged with each pivot row
};

long AnchoPanel()
{
    const int fijado = panel_fijado.load();
    return fijado > 0 ? fijado : PANEL_ELIMINACION;
}

} // namespace

int calcular_i()
{
    const long n = maximo_dipolos;
    for (long i = 0; i < n; ++i)
        matriz_z[i * (n + 1) + n] = matriz_v[i].valor;
    const int tira = tira_fijada.load();
    Eliminacion e(n, HilosPara(n), AnchoPanel(), tira > 0 ? tira : TIRA_ELIMINACION);
    return e.Ejecutar();
}

std::uint64_t MemoriaDeTrabajo(long n)
{
    if (n <= 0)
        return 0;
    const std::uint64_t un = static_cast<std::uint64_t>(n);
    const int hilos = HilosPara(n);
    // The fill without the table: each mode's factors, a flag for each row
    // done.  (The table takes what is left over.)
    const std::uint64_t relleno = un * (sizeof(Factores) + sizeof(std::atomic<bool>));
    const std::uint64_t eliminacion = Eliminacion::Memoria(n, hilos, AnchoPanel());
    // The gain's terms, kept by the thread that asks for gains; and the
    // bookkeeping of the jobs of each thread.
    const std::uint64_t ganancia = un * sizeof(complejo);
    const std::uint64_t trabajos = static_cast<std::uint64_t>(hilos) * 4096;
    return std::max(relleno, eliminacion) + ganancia + trabajos;
}


void calcular_potencia()
{
    pot = 0;
    for (long j = 0; j < maximo_dipolos; ++j)
        if (EsNoNulo(matriz_v[j].valor)) {
            const complejo conj = {matriz_i[j].r, -matriz_i[j].i};
            pot += procom(matriz_v[j].valor, conj).r;
        }
}

void calcular_v()
{
    const long n = maximo_dipolos;
    for (long i = 0; i < n; ++i) {
        complejo s = {0, 0};
        for (long j = 0; j < n; ++j) {
            const complejo t = procom(matriz_z[Ind(i, j)], matriz_i[j]);
            s.r += t.r;
            s.i += t.i;
        }
        matriz_v[i].valor = s;
    }
    elemento_actual = primer_elemento;
    numero_actual = 1;
}

int analizar_alimentacion()
{
    rellenar_v();
    ALIMCORR = 1;
    if (!ModosValidos())
        return 0;
    calcular_z();
    if (!MatrizFinita(maximo_dipolos))
        return ResultadoNoValido();
    // One mode per element: mode i is the only mode of element i + 1.
    long i = 0;
    for (const elemento* e = primer_elemento; e && i < maximo_dipolos; e = e->siguiente_elemento)
        if (ModosElemento(*e) > 0)
            matriz_i[i++] = e->alimentacion;
    elemento_actual = primer_elemento;
    numero_actual = 1;
    calcular_v();
    calcular_potencia();
    for (long j = 0; j < maximo_dipolos; ++j)
        if (!std::isfinite(matriz_v[j].valor.r) || !std::isfinite(matriz_v[j].valor.i))
            return ResultadoNoValido();
    if (!std::isfinite(pot))
        return ResultadoNoValido();
    return 1;
}

long ModoAlimentacion(const elemento* e)
{
    long c = 0;
    for (const elemento* p = primer_elemento; p && p != e; p = p->siguiente_elemento)
        c += static_cast<long>(ModosElemento(*p));
    return c + e->modos_dipolo / 2;
}

int ImpedanciaEntrada(const elemento* e, complejo* z)
{
    if ((e->tipo != dipolo && e->tipo != dipolo_doblado) || !EsNoNulo(e->alimentacion) || e->modos_dipolo <= 0)
        return 0;
    const long c = ModoAlimentacion(e);
    if (!SolucionActual().Cubre(c))
        return 0;
    const complejo V = matriz_v[c].valor, I = matriz_i[c];
    if (e->tipo == dipolo) {
        if (!EsNoNulo(I))
            return 0;
        *z = divcom(V, I);
        return 1;
    }
    const complejo Vf = {2 * V.r, 2 * V.i};
    complejo If = {I.r / 2, I.i / 2};
    const long double Z0 = 120 * std::log(static_cast<double>(e->separacion / e->radio));
    const double theta = static_cast<double>((k / 2) * e->longitud);
    const long double seno = std::sin(theta), coseno = std::cos(theta);
    if (seno != 0) {
        If.r += V.i * coseno / (Z0 * seno);
        If.i -= V.r * coseno / (Z0 * seno);
    }
    if (!EsNoNulo(If))
        return 0;
    *z = divcom(Vf, If);
    return 1;
}

int TensionTerminal(const elemento* e, complejo* v)
{
    if ((e->tipo != dipolo && e->tipo != dipolo_doblado) || !EsNoNulo(e->alimentacion))
        return 0;
    if (!ALIMCORR) {
        *v = e->alimentacion;
        return 1;
    }
    complejo Z{};
    if (!ImpedanciaEntrada(e, &Z))
        return 0;
    // The feed current times the input impedance, formed in polar terms.
    const complejo a = e->alimentacion;
    const long double modulo = std::sqrt(a.r * a.r + a.i * a.i) * std::sqrt(Z.r * Z.r + Z.i * Z.i);
    const long double angulo = std::atan2(a.i, a.r) + std::atan2(Z.i, Z.r);
    *v = {modulo * std::cos(angulo), modulo * std::sin(angulo)};
    return 1;
}

namespace {

// A direction (theta, phi) and the far point the field is taken at.
struct Direccion {
    long double theta, st, ct; // theta and its sine and cosine
    long double px, py, pz;    // the point
};

Direccion EnDireccion(long double theta, long double phi)
{
    const long double R = 1000000 * rmax * 2 * PI / k;
    Direccion d;
    d.theta = theta;
    d.st = std::sin(theta);
    d.ct = std::cos(theta);
    d.px = R * d.st * std::cos(phi);
    d.py = R * d.st * std::sin(phi);
    d.pz = R * d.ct;
    return d;
}

// The pattern factor of a mode of half-length delta in direction d: the
// same for every mode of that half-length.
inline long double FactorDiagrama(long double delta, const Direccion& d)
{
    const long double kd = k * delta;
    return (d.theta == 0) ? 0 : (std::cos(kd * d.ct) - std::cos(kd)) / (std::sin(kd) * d.st);
}

// The field of mode i in direction d, its pattern factor a given: its
// current times the phase of its distance to the far point, times a,
// formed as in the plain sum.
inline complejo TerminoGanancia(long i, const Direccion& d, long double a)
{
    const modo& v = matriz_v[i];
    const long double rho = std::sqrt(cuadrado(d.px - v.posicion.x) + cuadrado(d.py - v.posicion.y) +
                                      cuadrado(d.pz - v.posicion.z));
    const complejo e = {std::cos(-k * rho), std::sin(-k * rho)};
    complejo t = procom(e, matriz_i[i]);
    t.r *= a;
    t.i *= a;
    return t;
}

// The terms of modes primero .. fin - 1 into t, the pattern factor formed
// once for each run of modes of equal half-length (equal to the last bit,
// so the factor is too).
void TerminosGanancia(long primero, long fin, const Direccion& d, complejo* t)
{
    long double delta = 0, a = 0;
    for (long i = primero; i < fin; ++i) {
        if (i == primero || !MismosBits(matriz_v[i].delta, delta)) {
            delta = matriz_v[i].delta;
            a = FactorDiagrama(delta, d);
        }
        t[i] = TerminoGanancia(i, d, a);
    }
}

// Modes from which the terms of one gain are worth forming on several
// threads (one term costs a square root and two circular functions of a
// large argument).
constexpr long MODOS_GANANCIA_EN_PARALELO = 256;

// Modes of the far field: those laid out, never more than the arrays hold.
long ModosRadiantes() { return std::min<long>(maximo_dipolos, modos_preparados); }

long double GananciaDeSuma(long double sr, long double si)
{
    const long double g = 120 * (cuadrado(sr) + cuadrado(si)) / pot;
    return std::isfinite(g) ? g : 0;
}

} // namespace

long double ganancia_simple(long double theta, long double phi)
{
    if (!(pot > 0)) // nothing fed (or a power that is not positive): no gain
        return 0;
    const Direccion d = EnDireccion(theta, phi);
    long double sr = 0, si = 0;
    const long n = ModosRadiantes();
    for (long i = 0; i < n; ++i) {
        const complejo t = TerminoGanancia(i, d, FactorDiagrama(matriz_v[i].delta, d));
        sr += t.r;
        si += t.i;
    }
    return GananciaDeSuma(sr, si);
}

// The terms on all threads, then summed in mode order on the calling
// thread: the same sum, to the last bit, as the plain loop.
long double ganancia(long double theta, long double phi)
{
    if (!(pot > 0))
        return ganancia_simple(theta, phi);
    const long n = ModosRadiantes();
    const int hilos = n >= MODOS_GANANCIA_EN_PARALELO ? HilosCalculo() : 1;
    const Direccion d = EnDireccion(theta, phi);
    thread_local std::vector<complejo> terminos;
    complejo* t = nullptr;
    try {
        terminos.resize(static_cast<std::size_t>(n));
        t = terminos.data();
        // On several threads some four pieces a thread, so that none waits
        // long for the last.
        const long trozo = hilos <= 1 ? n : std::max(16L, n / (4L * hilos));
        EnTrozos(hilos, n, trozo, [&](long desde, long hasta) { TerminosGanancia(desde, hasta, d, t); });
    } catch (const std::bad_alloc&) {
        return ganancia_simple(theta, phi); // the same value, with no memory of its own
    }
    long double sr = 0, si = 0;
    for (long i = 0; i < n; ++i) {
        sr += t[i].r;
        si += t[i].i;
    }
    return GananciaDeSuma(sr, si);
}

long double RadioAntena()
{
    const long n = ModosRadiantes();
    if (!matriz_v || n <= 0)
        return 0;
    const punto& p0 = matriz_v[0].posicion;
    long double x0 = p0.x, x1 = p0.x, y0 = p0.y, y1 = p0.y, z0 = p0.z, z1 = p0.z;
    for (long i = 0; i < n; ++i) {
        const modo& v = matriz_v[i];
        const long double d = std::fabs(v.delta);
        x0 = std::min(x0, v.posicion.x);
        x1 = std::max(x1, v.posicion.x);
        y0 = std::min(y0, v.posicion.y);
        y1 = std::max(y1, v.posicion.y);
        z0 = std::min(z0, v.posicion.z - d);
        z1 = std::max(z1, v.posicion.z + d);
    }
    const long double r = std::sqrt(cuadrado(x1 - x0) + cuadrado(y1 - y0) + cuadrado(z1 - z0)) / 2;
    return std::isfinite(r) ? r : 0;
}
