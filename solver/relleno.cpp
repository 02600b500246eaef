#include "solver/relleno.h"

#include "model/declara.h"
#include "platform/progreso.h"
#include "solver/adaptar.h"
#include "solver/cargas.h"
#include "solver/lineas.h"
#include "solver/conmutadores.h"
#include "solver/imagenes.h"
#include "solver/impedancia.h"
#include "solver/paralelo.h"
#include "solver/tabla_pares.h"
#include "solver/textos.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// Reports, from the calling thread, the rows finished so far in row order.
// With a ground the fill goes over the rows twice (the pairs, then their
// images): the rows of pass `paso` of `pasos` are reported as rows
// paso n .. paso n + n - 1 of pasos n.
class ProgresoFilas {
public:
    ProgresoFilas(const char* texto, long n, long paso = 0, long pasos = 1)
        : texto_(texto), n_(n), desde_(paso * n), total_(pasos * n), hecha_(new std::atomic<bool>[n])
    {
    }
    void Terminada(long fila) { hecha_[fila].store(true, std::memory_order_release); }
    // Calling thread only.
    void Informar()
    {
        while (siguiente_ < n_ && hecha_[siguiente_].load(std::memory_order_acquire)) {
            BarraProgreso(texto_, static_cast<std::int32_t>(desde_ + siguiente_),
                          static_cast<std::int32_t>(total_ - 1));
            ++siguiente_;
        }
    }

private:
    const char* texto_;
    long n_, desde_, total_;
    std::unique_ptr<std::atomic<bool>[]> hecha_;
    long siguiente_ = 0;
};

// Pairs (i, j), j >= i, numbered row after row: the number of (i, i).
inline long PrimerPar(long i, long n)
{
    return i * n - i * (i - 1) / 2;
}

// A pair's value with an image term formed apart: the sum ConImagen
// (solver/imagenes.h) ends with.
inline complejo MasTermino(const complejo& z, const complejo& t) { return {z.r + t.r, z.i + t.i}; }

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

// The key of a pair's inputs, and the inputs back from it.
inline ClavePar ClaveDe(const Entradas& e)
{
    const long double v[VALORES_CLAVE] = {e.d,        e.delta1,   e.delta2,   e.nodos[0],
                                          e.nodos[1], e.nodos[2], e.nodos[3], e.nodos[4]};
    return HacerClave(v);
}

inline Entradas EntradasDeClave(const ClavePar& c)
{
    return Entradas{.d = ValorDeClave(c, 0),
                    .delta1 = ValorDeClave(c, 1),
                    .delta2 = ValorDeClave(c, 2),
                    .nodos = {ValorDeClave(c, 3), ValorDeClave(c, 4), ValorDeClave(c, 5), ValorDeClave(c, 6),
                              ValorDeClave(c, 7)}};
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

// How a fill goes about the pair table.
struct PlanTabla {
    bool usar;             // the table is tried
    bool con_numeros;      // each pair's number is noted while the pairs are collected
    long limite;           // the most keys collected before the table is given up
    std::size_t previstos; // keys each thread's table starts with room for
};

// The table takes only the memory the preparation left over: it is given up
// sooner when that is short, or not tried at all.
PlanTabla PlanearTabla(const Calculo& an, long n, int hilos)
{
    const long pares = n * (n + 1) / 2;
    const long fijados = ParesConNumeroFijados();
    PlanTabla plan{.usar = TablaParesActiva(),
                   .con_numeros = pares <= (fijados > 0 ? fijados : (1L << 24)),
                   .limite = pares / 4 > 4096 ? pares / 4 : 4096,
                   .previstos = static_cast<std::size_t>(pares < 2048 ? pares : 2048)};
    if (!plan.usar)
        return plan;
    const std::uint64_t numeracion =
        static_cast<std::uint64_t>(pares) * sizeof(std::uint32_t) + static_cast<std::uint64_t>(n) * sizeof(int);
    const long previstos = static_cast<long>(plan.previstos);
    const long caben_con = ClavesQueCaben(an.memoria_sobrante, numeracion, n, hilos, previstos);
    const long caben_sin = ClavesQueCaben(an.memoria_sobrante, 0, n, hilos, previstos);
    if (plan.con_numeros && caben_con > 0) {
        plan.limite = std::min(plan.limite, caben_con);
    } else if (caben_sin > 0) {
        plan.con_numeros = false;
        plan.limite = std::min(plan.limite, caben_sin);
    } else {
        plan.usar = false;
    }
    return plan;
}

// The distinct blocks of a regular array for the pair table
// (BloquesPrecisos): modes primero_a .. + cuantos_a - 1 as the sources of
// the pairs of a block, primero_b .. + cuantos_b - 1 receiving (j >= i only
// in a block of one piece of wire with itself), their keys at numeros[lugar
// .. + cuantos_a cuantos_b - 1], row after row of the sources.
struct BloqueDePares {
    long primero_a, cuantos_a, primero_b, cuantos_b;
    bool triangulo;
    std::size_t lugar;
};

// The pair table of one fill: each thread's table of the pairs of the rows
// it took, then one table for the whole matrix, merged by parts.  Its steps
// in order: Recoger, Unir, Evaluar, then EscribirEnBloques (with numbers)
// or EscribirPorFilas (without).
class TablaRelleno {
public:
    // `fuente`: the source modes of the pairs (an.matriz_v, or their images
    // for the images' pass, which adds each value to the pair's own).
    TablaRelleno(Calculo& an, long n, int hilos, const PlanTabla& plan, const modo* fuente, bool imagen)
        : an_(an), n_(n), hilos_(hilos), plan_(plan), num_partes_(static_cast<std::size_t>(hilos)), fuente_(fuente),
          imagen_(imagen)
    {
        // Each thread meets most of the distinct pairs of a regular array:
        // its table starts at the size they usually need.
        locales_.reserve(static_cast<std::size_t>(hilos));
        for (int h = 0; h < hilos; ++h)
            locales_.emplace_back(plan.previstos);
        por_partes_.resize(static_cast<std::size_t>(hilos));
        for (PorPartes& pp : por_partes_) // also for a thread that takes no part
            pp.inicio.assign(num_partes_ + 1, 0);
        if (plan.con_numeros) {
            numeros_.reset(new std::uint32_t[static_cast<std::size_t>(n * (n + 1) / 2)]);
            hilo_de_fila_.reset(new int[static_cast<std::size_t>(n)]);
        }
    }

    // 1. The distinct pairs, each thread collecting those of the rows it
    // takes (and, with numbers, noting for each pair the number of its key
    // in its own table); false when they are too many for the table to pay.
    // A thread done with its rows sorts its keys by the part of the merged
    // table they go to.
    bool Recoger()
    {
        const Calculo& an = an_;
        const long n = n_;
        std::atomic<long> total{0};
        std::atomic<bool> abandonada{false};
        Reparto filas(n);
        EnParalelo(hilos_, [&](int hilo) {
            TablaPares& t = locales_[static_cast<std::size_t>(hilo)].t;
            for (long i = filas.Siguiente(); i >= 0 && !abandonada.load(std::memory_order_relaxed);
                 i = filas.Siguiente()) {
                PuntoDeFallo(EtapaCalculo::relleno, hilo, hilos_);
                PuntoDeCancelacion();
                const std::size_t antes = t.Tamano();
                const modo& vi = fuente_[i];
                std::uint32_t* num = plan_.con_numeros ? numeros_.get() + PrimerPar(i, n) - i : nullptr;
                for (long j = i; j < n; ++j) {
                    const std::uint32_t q = t.Insertar(ClaveDelPar(i, vi, j));
                    if (num)
                        num[j] = q;
                }
                if (plan_.con_numeros)
                    hilo_de_fila_[static_cast<std::size_t>(i)] = hilo;
                const long nuevos = static_cast<long>(t.Tamano() - antes);
                if (total.fetch_add(nuevos, std::memory_order_relaxed) + nuevos > plan_.limite)
                    abandonada.store(true, std::memory_order_relaxed);
            }
            if (abandonada.load(std::memory_order_relaxed))
                return;
            por_partes_[static_cast<std::size_t>(hilo)].Ordenar(t, num_partes_);
        });
        return !abandonada.load();
    }

    // 1, by blocks: the distinct pairs of the distinct blocks, each thread
    // collecting those of the blocks it takes, each pair's number in the
    // thread's table noted at its place in `numeros` and the thread at
    // hilo_de_bloque[block]; false when they are too many for the table to
    // pay.
    bool RecogerBloques(const std::vector<BloqueDePares>& bloques, std::uint32_t* numeros, int* hilo_de_bloque)
    {
        std::atomic<long> total{0};
        std::atomic<bool> abandonada{false};
        Reparto repartidos(static_cast<long>(bloques.size()));
        EnParalelo(hilos_, [&](int hilo) {
            // (Each thread, whether or not a block is left for it.)
            PuntoDeFallo(EtapaCalculo::relleno, hilo, hilos_);
            TablaPares& t = locales_[static_cast<std::size_t>(hilo)].t;
            for (long k = repartidos.Siguiente(); k >= 0 && !abandonada.load(std::memory_order_relaxed);
                 k = repartidos.Siguiente()) {
                PuntoDeCancelacion();
                const BloqueDePares& b = bloques[static_cast<std::size_t>(k)];
                const std::size_t antes = t.Tamano();
                std::uint32_t* num = numeros + b.lugar;
                for (long il = 0; il < b.cuantos_a; ++il) {
                    const long i = b.primero_a + il;
                    const modo& vi = fuente_[i];
                    for (long jl = b.triangulo ? il : 0; jl < b.cuantos_b; ++jl)
                        num[il * b.cuantos_b + jl] = t.Insertar(ClaveDelPar(i, vi, b.primero_b + jl));
                }
                hilo_de_bloque[k] = hilo;
                const long nuevos = static_cast<long>(t.Tamano() - antes);
                if (total.fetch_add(nuevos, std::memory_order_relaxed) + nuevos > plan_.limite)
                    abandonada.store(true, std::memory_order_relaxed);
            }
            if (abandonada.load(std::memory_order_relaxed))
                return;
            por_partes_[static_cast<std::size_t>(hilo)].Ordenar(t, num_partes_);
        });
        return !abandonada.load();
    }

    // The number in the merged table of the key a thread numbered so, once
    // evaluated.
    std::uint32_t NumeroUnido(int hilo, std::uint32_t numero) const
    {
        return global_[static_cast<std::size_t>(hilo)][numero];
    }

    // 2. One table for the whole matrix, merged part by part: each part
    // takes its keys from every thread's table.
    void Unir()
    {
        global_.resize(locales_.size());
        for (std::size_t h = 0; h < locales_.size(); ++h)
            global_[h].resize(locales_[h].t.Tamano());
        partes_.resize(num_partes_);
        Reparto repartidas(static_cast<long>(num_partes_));
        EnParalelo(hilos_, [&](int) {
            for (long p = repartidas.Siguiente(); p >= 0; p = repartidas.Siguiente()) {
                TablaPares& tp = partes_[static_cast<std::size_t>(p)].t;
                for (PorPartes& pp : por_partes_)
                    for (std::uint32_t k = pp.inicio[static_cast<std::size_t>(p)];
                         k < pp.inicio[static_cast<std::size_t>(p) + 1]; ++k)
                        pp.en_parte[k] = tp.Insertar(pp.claves[k]);
            }
        });
        inicio_parte_.resize(num_partes_ + 1);
        for (std::size_t p = 0; p < num_partes_; ++p) {
            inicio_parte_[p] = distintos_;
            distintos_ += static_cast<long>(partes_[p].t.Tamano());
        }
        inicio_parte_[num_partes_] = distintos_;
    }

    // Distinct pairs of the merged table.
    long Distintos() const { return distintos_; }

    // 3. The impedance of each distinct pair, once, by its number in the
    // merged table; and each thread's numbers turned into those of the
    // merged table.
    std::vector<complejo> Evaluar()
    {
        const Calculo& an = an_;
        std::vector<complejo> valores(static_cast<std::size_t>(distintos_));
        const long tareas_numeros = static_cast<long>(locales_.size());
        Reparto tareas(tareas_numeros + distintos_);
        EnParalelo(hilos_, [&](int) {
            std::size_t p = 0;
            for (long t = tareas.Siguiente(); t >= 0; t = tareas.Siguiente()) {
                if (t % 1024 == 0)
                    PuntoDeCancelacion();
                if (t < tareas_numeros) {
                    const PorPartes& pp = por_partes_[static_cast<std::size_t>(t)];
                    std::uint32_t* gh = global_[static_cast<std::size_t>(t)].data();
                    for (std::size_t cual = 0; cual < num_partes_; ++cual)
                        for (std::uint32_t k = pp.inicio[cual]; k < pp.inicio[cual + 1]; ++k)
                            gh[pp.numero[k]] = static_cast<std::uint32_t>(inicio_parte_[cual]) + pp.en_parte[k];
                    continue;
                }
                const long q = t - tareas_numeros;
                while (inicio_parte_[p + 1] <= q)
                    ++p;
                while (inicio_parte_[p] > q)
                    --p;
                const ClavePar& c = partes_[p].t.Clave(static_cast<std::size_t>(q - inicio_parte_[p]));
                const Entradas e = EntradasDeClave(c);
                const complejo z = ImpedanciaEntradas(an, e);
                valores[static_cast<std::size_t>(q)] = imagen_ ? ProductoImagen(z, PesoDeClave(e)) : z;
            }
        });
        return valores;
    }

    // 4, with numbers: the upper triangle from the table, a block of rows at
    // a time, each block of columns mirrored into the lower triangle while
    // it is in the cache.  The whole matrix.
    void EscribirEnBloques(const std::vector<complejo>& valores, ProgresoFilas& progreso)
    {
        Calculo& an = an_;
        const long n = n_;
        const long b = BLOQUE_ESPEJO;
        const bool alineada = reinterpret_cast<std::uintptr_t>(an.matriz_z) % 16 == 0;
        Reparto bloques((n + b - 1) / b);
        EnParalelo(hilos_, [&](int hilo) {
            std::uint32_t q[BLOQUE_ESPEJO][BLOQUE_ESPEJO]; // the block's numbers in the merged table
            for (long bi = bloques.Siguiente(); bi >= 0; bi = bloques.Siguiente()) {
                const long ia = bi * b, ib = ia + b < n ? ia + b : n;
                for (long ja = ia; ja < n; ja += b) {
                    const long jb = ja + b < n ? ja + b : n;
                    for (long i = ia; i < ib; ++i) {
                        const std::uint32_t* num = numeros_.get() + PrimerPar(i, n) - i;
                        const std::uint32_t* g =
                            global_[static_cast<std::size_t>(hilo_de_fila_[static_cast<std::size_t>(i)])].data();
                        for (long j = i > ja ? i : ja; j < jb; ++j)
                            q[i - ia][j - ja] = g[num[j]];
                    }
                    if (imagen_) {
                        // Each pair's own value read, its image's added, and
                        // the sum mirrored.
                        for (long i = ia; i < ib; ++i) {
                            complejo* fila = an.matriz_z + i * (n + 1);
                            for (long j = i > ja ? i : ja; j < jb; ++j)
                                fila[j] = MasTermino(fila[j], valores[q[i - ia][j - ja]]);
                        }
                        for (long j = ja; j < jb; ++j) {
                            complejo* fila = an.matriz_z + j * (n + 1);
                            const long fin = ib < j ? ib : j;
                            for (long i = ia; i < fin; ++i)
                                fila[i] = an.matriz_z[i * (n + 1) + j];
                        }
                        continue;
                    }
                    for (long i = ia; i < ib; ++i) {
                        complejo* fila = an.matriz_z + i * (n + 1);
                        for (long j = i > ja ? i : ja; j < jb; ++j)
                            Escribir(fila + j, valores[q[i - ia][j - ja]], alineada);
                    }
                    for (long j = ja; j < jb; ++j) {
                        complejo* fila = an.matriz_z + j * (n + 1);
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
    }

    // 4, without numbers: the upper triangle from the table, row by row,
    // each pair looked up again.
    void EscribirPorFilas(const std::vector<complejo>& valores, ProgresoFilas& progreso)
    {
        Calculo& an = an_;
        const long n = n_;
        Reparto filas(n);
        EnParalelo(hilos_, [&](int hilo) {
            for (long i = filas.Siguiente(); i >= 0; i = filas.Siguiente()) {
                complejo* fila = an.matriz_z + i * (n + 1);
                const modo& vi = fuente_[i];
                for (long j = i; j < n; ++j) {
                    const ClavePar c = ClaveDelPar(i, vi, j);
                    const std::size_t p = ParteDe(c, num_partes_);
                    const complejo& v =
                        valores[static_cast<std::size_t>(inicio_parte_[p] + partes_[p].t.Buscar(c))];
                    fila[j] = imagen_ ? MasTermino(fila[j], v) : v;
                }
                progreso.Terminada(i);
                if (hilo == 0)
                    progreso.Informar();
            }
        });
    }

private:
    // The key of pair (i, j), vi its source (mode i or its image).  In the
    // images' pass, when the weights vary (PesosPorPar), the pair's geometry
    // goes in the places of the key the precise model leaves empty, so that
    // one value serves only pairs of one weight; the table holds the
    // weighted image terms.
    ClavePar ClaveDelPar(long i, const modo& vi, long j) const
    {
        Entradas e = EntradasPar(an_, vi, an_.matriz_v[j]);
        if (imagen_ && PesosPorPar(an_)) {
            const GeometriaImagen g = GeometriaPar(an_, an_.matriz_v[i], an_.matriz_v[j]);
            e.nodos[1] = g.alto;
            e.nodos[2] = g.a_traves;
            e.nodos[3] = g.a_lo_largo;
            e.nodos[4] = g.propias;
        }
        return ClaveDe(e);
    }

    // The weight of the image terms of a key of the images' pass.
    complejo PesoDeClave(const Entradas& e) const
    {
        if (!PesosPorPar(an_))
            return {SignoImagen(an_), 0};
        return PesoGeometria(an_, GeometriaImagen{e.nodos[1], e.nodos[2], e.nodos[3], e.nodos[4]});
    }

    Calculo& an_;
    long n_;
    int hilos_;
    PlanTabla plan_;
    std::size_t num_partes_;
    const modo* fuente_;
    bool imagen_;
    std::vector<TablaDeHilo> locales_;
    std::unique_ptr<std::uint32_t[]> numeros_;      // of each pair, in its thread's table
    std::unique_ptr<int[]> hilo_de_fila_;           // the thread that took each row
    std::vector<std::vector<std::uint32_t>> global_; // thread's number -> table's
    std::vector<PorPartes> por_partes_;              // each thread's keys by part
    std::vector<TablaDeHilo> partes_;                // the merged table, by parts
    std::vector<long> inicio_parte_;                 // number of each part's first key
    long distintos_ = 0;
};

// Row i of the upper triangle, evaluated pair by pair; in the images'
// pass (fuente the images) each image's value added to the pair's.
void FilaDirecta(Calculo& an, long i, long n, const std::vector<Factores>& f, const modo* fuente, bool imagen)
{
    complejo* fila = an.matriz_z + i * (n + 1);
    const modo& vi = fuente[i];
    for (long j = i; j < n; ++j) {
        const complejo v = ImpedanciaFactores(an, EntradasPar(an, vi, an.matriz_v[j]),
                                              f[static_cast<std::size_t>(i)], f[static_cast<std::size_t>(j)]);
        fila[j] = imagen ? ConImagen(fila[j], v, PesoImagen(an, an.matriz_v[i], an.matriz_v[j])) : v;
    }
}

// Modes taken together by the classic fill: consecutive modes of one wire
// as the mode layout makes them (each one's upper end the centre of the one
// before to the bit, its centre that one's lower end, on the same axis with
// the same half-length and radius), at most TRAMO_MAXIMO of them.
constexpr long TRAMO_MAXIMO = 32;
struct Tramo {
    long primero, cuantos;
};

bool Sigue(const modo& anterior, const modo& m)
{
    return BitsIguales(m.posicion.x, anterior.posicion.x) && BitsIguales(m.posicion.y, anterior.posicion.y) &&
           BitsIguales(m.delta, anterior.delta) && BitsIguales(m.radio, anterior.radio) &&
           BitsIguales(ExtremoSuperior(m), anterior.posicion.z) && BitsIguales(m.posicion.z, ExtremoInferior(anterior));
}

std::vector<Tramo> Tramos(const Calculo& an, long n)
{
    std::vector<Tramo> t;
    for (long i = 0; i < n; ++i) {
        if (!t.empty() && t.back().cuantos < TRAMO_MAXIMO && Sigue(an.matriz_v[i - 1], an.matriz_v[i]))
            ++t.back().cuantos;
        else
            t.push_back(Tramo{.primero = i, .cuantos = 1});
    }
    return t;
}

// Values of the nodes at the points of a block, the most a block takes.
inline std::size_t ValoresBloque(long tramo)
{
    return static_cast<std::size_t>((tramo + 1) * 6 * (tramo + 2));
}

// The squares of the axial offsets between the nodes and the points of a
// block, each distinct square (to the bit) once, and for each node at each
// point the number of its square: ValorEnPunto depends on the offset only
// through its square, so each distinct one is evaluated once a block.  They
// depend only on the z of the nodes and the points, not on the transverse
// distance: a thread keeps those of its last block and forms them again
// only for other nodes or points (in a regular array, seldom).  Formed
// when a third block in a row has the same nodes and points (else, as in an
// irregular array, they would seldom serve): Preparar tells whether they
// serve the block.
class CuadradosBloque {
public:
    bool Preparar(const long double* nodo, long nodos, const long double* base, long bases, const Factores& fb)
    {
        if (Iguales(nodo, nodos, base, bases, fb)) {
            if (!formados_ && ++repetidos_ >= 2)
                Formar(nodo, nodos, base, bases, fb);
            return formados_;
        }
        formados_ = false;
        repetidos_ = 0;
        nodo_.clear();
        base_.clear();
        tmas_.clear();
        for (long q = 0; q < nodos; ++q)
            nodo_.push_back(BitsDe(nodo[q]));
        for (long q = 0; q < bases; ++q)
            base_.push_back(BitsDe(base[q]));
        for (int m = 0; m < 6; ++m)
            tmas_.push_back(BitsDe(fb.tmas[m]));
        return false;
    }

    // At transverse distance d2 (its square), the brackets of the `fuentes`
    // source modes (mode il from nodes il, il + 1, il + 2) at quadrature
    // point m of base s, at (s 6 + m) nodos + il of v.
    void Corchetes(const Calculo& an, long double d2, long fuentes, long double dos_c1, ValorNodo* v)
    {
        for (std::size_t u = 0; u < distintos_.size(); ++u)
            valores_[u] = ValorEnCuadrado(an, d2, distintos_[u]);
        const long nodos = static_cast<long>(nodo_.size()), puntos = static_cast<long>(base_.size()) * 6;
        for (long k = 0; k < puntos; ++k) {
            const std::uint32_t* c = cual_.data() + k * nodos;
            ValorNodo* w = v + k * nodos;
            for (long il = 0; il < fuentes; ++il)
                CorcheteNodos(valores_[c[il]], valores_[c[il + 1]], valores_[c[il + 2]], dos_c1, &w[il].re,
                              &w[il].im);
        }
    }

private:
    void Formar(const long double* nodo, long nodos, const long double* base, long bases, const Factores& fb)
    {
        const std::size_t total = static_cast<std::size_t>(bases * 6 * nodos);
        std::vector<std::pair<Bits80, std::uint32_t>> todos(total);
        std::vector<long double> cuadrados(total);
        for (long s = 0; s < bases; ++s)
            for (int m = 0; m < 6; ++m) {
                const long double punto = base[s] + fb.tmas[m];
                for (long q = 0; q < nodos; ++q) {
                    const long double w = punto - nodo[q];
                    const std::size_t k = static_cast<std::size_t>((s * 6 + m) * nodos + q);
                    cuadrados[k] = w * w;
                    todos[k] = {BitsDe(cuadrados[k]), static_cast<std::uint32_t>(k)};
                }
            }
        std::sort(todos.begin(), todos.end());
        distintos_.clear();
        cual_.resize(total);
        for (std::size_t k = 0; k < total; ++k) {
            if (k == 0 || todos[k - 1].first < todos[k].first)
                distintos_.push_back(cuadrados[todos[k].second]);
            cual_[todos[k].second] = static_cast<std::uint32_t>(distintos_.size() - 1);
        }
        valores_.resize(distintos_.size());
        formados_ = true;
    }

    bool Iguales(const long double* nodo, long nodos, const long double* base, long bases, const Factores& fb) const
    {
        if (static_cast<long>(nodo_.size()) != nodos || static_cast<long>(base_.size()) != bases ||
            tmas_.size() != 6)
            return false;
        for (long q = 0; q < nodos; ++q)
            if (!(BitsDe(nodo[q]) == nodo_[static_cast<std::size_t>(q)]))
                return false;
        for (long q = 0; q < bases; ++q)
            if (!(BitsDe(base[q]) == base_[static_cast<std::size_t>(q)]))
                return false;
        for (int m = 0; m < 6; ++m)
            if (!(BitsDe(fb.tmas[m]) == tmas_[static_cast<std::size_t>(m)]))
                return false;
        return true;
    }

    std::vector<Bits80> nodo_, base_, tmas_;  // the nodes and points they were formed for
    std::vector<long double> distintos_;      // the distinct squares
    std::vector<std::uint32_t> cual_;         // each node at each point: its square's number
    std::vector<ValorNodo> valores_;          // each distinct square's value
    bool formados_ = false;                   // the squares are those of the nodes and points
    int repetidos_ = 0;                       // blocks in a row with those nodes and points
};

// The pairs (i, j), j >= i, of source modes of tramo a and receiving modes
// of tramo b in the classic model.  The pairs of the two wires share their
// nodes (a's upper ends, centres and lower ends) and their points (b's
// centres and lower ends plus the offsets of the quadrature), so each value
// of a node at a point is formed once into `valores`, and each pair sums
// exactly what ImpedanciaFactores sums for it.
//
// The source modes are taken from `fuente` (the modes, or their images laid
// out by ImagenesEnTramos); the pairs with j >= i when `triangulo` (i and j
// the numbers of the modes, a tramo's images numbered as the tramo), else
// all, each handed to poner(il, jl, value).
template <class Poner>
void EvaluarBloque(const Calculo& an, const modo* fuente, const Tramo& a, const Tramo& b,
                   const std::vector<Factores>& f, ValorNodo* valores, CuadradosBloque& cuadrados, bool triangulo,
                   Poner&& poner)
{
    const modo& primero_a = fuente[a.primero];
    const modo& primero_b = an.matriz_v[b.primero];
    const long double d2 = cuadrado(DistanciaTransversal(primero_a, primero_b));
    const long nodos = a.cuantos + 2, bases = b.cuantos + 1;
    long double nodo[TRAMO_MAXIMO + 2], base[TRAMO_MAXIMO + 1];
    nodo[0] = ExtremoSuperior(primero_a);
    for (long q = 0; q < a.cuantos; ++q)
        nodo[q + 1] = fuente[a.primero + q].posicion.z;
    nodo[a.cuantos + 1] = ExtremoInferior(fuente[a.primero + a.cuantos - 1]);
    for (long q = 0; q < b.cuantos; ++q)
        base[q] = an.matriz_v[b.primero + q].posicion.z;
    base[b.cuantos] = ExtremoInferior(an.matriz_v[b.primero + b.cuantos - 1]);
    const Factores& fb = f[static_cast<std::size_t>(b.primero)];
    // All the source modes of a have one half-length, so one 2 cos(k delta1).
    const long double dos_c1 = 2 * f[static_cast<std::size_t>(a.primero)].coseno;
    // At each point the brackets of the source modes, from the values of
    // their nodes there (each distinct square's once, or each node's).
    if (cuadrados.Preparar(nodo, nodos, base, bases, fb))
        cuadrados.Corchetes(an, d2, a.cuantos, dos_c1, valores);
    else
        for (long s = 0; s < bases; ++s)
            for (int m = 0; m < 6; ++m) {
                const long double punto = base[s] + fb.tmas[m];
                ValorNodo* v = valores + (s * 6 + m) * nodos;
                for (long q = 0; q < nodos; ++q)
                    v[q] = ValorEnPunto(an, d2, punto, nodo[q]);
                for (long il = 0; il < a.cuantos; ++il) {
                    ValorNodo corchete;
                    CorcheteNodos(v[il], v[il + 1], v[il + 2], dos_c1, &corchete.re, &corchete.im);
                    v[il] = corchete;
                }
            }
    // The modes of a tramo share their half-length, and so their factors to
    // the bit: one factor before the sums for the whole block.
    const long double inter = FactorCuadratura(f[static_cast<std::size_t>(a.primero)], fb);
    for (long il = 0; il < a.cuantos; ++il) {
        const long i = a.primero + il;
        for (long jl = triangulo && i > b.primero ? i - b.primero : 0; jl < b.cuantos; ++jl) {
            const ValorNodo* arriba = valores + jl * 6 * nodos + il;
            const ValorNodo* abajo = arriba + 6 * nodos;
            poner(il, jl,
                  SumaPuntos([&](int m) -> const ValorNodo& { return arriba[m * nodos]; },
                             [&](int m) -> const ValorNodo& { return abajo[m * nodos]; }, fb, inter));
        }
    }
}

// The block of tramos a and b of the modes written into the upper triangle.
void Bloque(Calculo& an, const Tramo& a, const Tramo& b, const std::vector<Factores>& f, ValorNodo* valores,
            CuadradosBloque& cuadrados)
{
    const long n = an.maximo_dipolos;
    EvaluarBloque(an, an.matriz_v, a, b, f, valores, cuadrados, true, [&](long il, long jl, const complejo& z) {
        an.matriz_z[(a.primero + il) * (n + 1) + b.primero + jl] = z;
    });
}

// Each mode's factors.
std::vector<Factores> FactoresDeLosModos(const Calculo& an, long n, int hilos)
{
    std::vector<Factores> factores(static_cast<std::size_t>(n));
    Reparto modos(n);
    EnParalelo(hilos, [&](int) {
        for (long i = modos.Siguiente(); i >= 0; i = modos.Siguiente())
            CalcularFactores(an, an.matriz_v[i].delta, &factores[static_cast<std::size_t>(i)]);
    });
    return factores;
}

// The upper triangle without the table in the precise model: each mode's
// factors, then the rows pair by pair (in the images' pass, each image's
// value added to the pair's).
void RellenoDirecto(Calculo& an, long n, int hilos, ProgresoFilas& progreso, const modo* fuente, bool imagen)
{
    const std::vector<Factores> factores = FactoresDeLosModos(an, n, hilos);
    Reparto filas(n);
    EnParalelo(hilos, [&](int hilo) {
        for (long i = filas.Siguiente(); i >= 0; i = filas.Siguiente()) {
            PuntoDeFallo(EtapaCalculo::relleno, hilo, hilos);
            PuntoDeCancelacion();
            FilaDirecta(an, i, n, factores, fuente, imagen);
            progreso.Terminada(i);
            if (hilo == 0)
                progreso.Informar();
        }
    });
}

// Numbers for keys: equal keys the same number, in the order of the keys.
template <class Clave>
std::vector<std::uint32_t> Numerar(const std::vector<Clave>& claves)
{
    std::vector<std::uint32_t> orden(claves.size());
    for (std::size_t q = 0; q < orden.size(); ++q)
        orden[q] = static_cast<std::uint32_t>(q);
    std::sort(orden.begin(), orden.end(), [&](std::uint32_t a, std::uint32_t b) { return claves[a] < claves[b]; });
    std::vector<std::uint32_t> numero(claves.size());
    std::uint32_t n = 0;
    for (std::size_t q = 0; q < orden.size(); ++q) {
        if (q > 0 && claves[orden[q - 1]] < claves[orden[q]])
            ++n;
        numero[orden[q]] = n;
    }
    return numero;
}

// Numbers for keys as Numerar gives them where only which keys are equal
// matters: equal keys the same number, in the order each key first occurs,
// through an open-addressing table of the positions of the first ones
// (`dispersion` the hash of a key); *cuantos the distinct keys.
template <class Clave, class Dispersion>
std::vector<std::uint32_t> NumerarEnOrden(const std::vector<Clave>& claves, Dispersion dispersion, std::uint32_t* cuantos)
{
    std::size_t capacidad = 16;
    while (capacidad < 2 * claves.size())
        capacidad *= 2;
    const std::size_t mascara = capacidad - 1;
    std::vector<std::uint32_t> primera(capacidad, ~0u); // position of the first key of a slot
    std::vector<std::uint32_t> numero(claves.size());
    std::uint32_t n = 0;
    for (std::size_t q = 0; q < claves.size(); ++q) {
        std::size_t c = static_cast<std::size_t>(dispersion(claves[q])) & mascara;
        while (primera[c] != ~0u && !(claves[primera[c]] == claves[q]))
            c = (c + 1) & mascara;
        if (primera[c] == ~0u) {
            primera[c] = static_cast<std::uint32_t>(q);
            numero[q] = n++;
        } else {
            numero[q] = numero[primera[c]];
        }
    }
    *cuantos = n;
    return numero;
}

// The hash of the numbers and bits of a key (NumerarEnOrden).
inline std::uint64_t Mezclar(std::uint64_t h, std::uint64_t x)
{
    h = (h ^ x) * 0x9E3779B97F4A7C15ULL;
    return h ^ (h >> 29);
}
inline std::uint64_t Mezclar(std::uint64_t h, const Bits80& b)
{
    return Mezclar(Mezclar(h, b.mantisa), b.exponente);
}

// What the values of a block depend on, besides the pairs' transverse
// distance: the number of modes of each tramo, their half-length and the z
// of their nodes (the first upper end, the centres, the last lower end).
// Tramos of one shape get one number.
std::vector<std::uint32_t> Formas(const modo* modos, const std::vector<Tramo>& tramos)
{
    std::vector<std::vector<Bits80>> claves(tramos.size());
    for (std::size_t t = 0; t < tramos.size(); ++t) {
        const Tramo& a = tramos[t];
        std::vector<Bits80>& c = claves[t];
        c.push_back(BitsDe(static_cast<long double>(a.cuantos)));
        c.push_back(BitsDe(modos[a.primero].delta));
        c.push_back(BitsDe(ExtremoSuperior(modos[a.primero])));
        for (long q = 0; q < a.cuantos; ++q)
            c.push_back(BitsDe(modos[a.primero + q].posicion.z));
        c.push_back(BitsDe(ExtremoInferior(modos[a.primero + a.cuantos - 1])));
    }
    return Numerar(claves);
}

// A block of the upper triangle: source tramo a, receiving tramo b >= a,
// numbered a, then b.
struct ParDeTramos {
    std::uint32_t a, b;
};
inline std::size_t IndiceBloque(std::size_t a, std::size_t b, std::size_t tramos)
{
    return a * tramos - a * (a - 1) / 2 + (b - a);
}

// The distinct sums of the blocks over a ground, each block (by
// IndiceBloque) keyed by the pair of its own block's and its image block's
// numbers in `claves`: each block's sum's number (returned), each sum's
// first block in *primera and its place among the sums (the sums' sizes in
// the order of their first blocks) in *lugar; their number in *cuantas and
// their total size in *total.
std::vector<std::uint32_t> NumerarSumas(const std::vector<Tramo>& tramos,
                                        const std::vector<std::pair<std::uint32_t, std::uint32_t>>& claves,
                                        std::vector<ParDeTramos>* primera, std::vector<std::size_t>* lugar,
                                        std::uint32_t* cuantas, std::size_t* total)
{
    const std::uint32_t T = static_cast<std::uint32_t>(tramos.size());
    std::vector<std::uint32_t> numero = NumerarEnOrden(
        claves,
        [](const std::pair<std::uint32_t, std::uint32_t>& c) { return Mezclar(Mezclar(0, c.first), c.second); },
        cuantas);
    primera->assign(*cuantas, ParDeTramos{~0u, ~0u});
    lugar->resize(*cuantas);
    *total = 0;
    for (std::uint32_t a = 0; a < T; ++a)
        for (std::uint32_t b = a; b < T; ++b) {
            const std::uint32_t k = numero[IndiceBloque(a, b, T)];
            if ((*primera)[k].a != ~0u)
                continue;
            (*primera)[k] = ParDeTramos{a, b};
            (*lugar)[k] = *total;
            *total += static_cast<std::size_t>(tramos[a].cuantos * tramos[b].cuantos);
        }
    return numero;
}

// The key of a block: the shapes of its tramos, the bits of the transverse
// distance, and whether it is a tramo with itself (a triangle).
struct ClaveBloque {
    std::uint32_t forma_a, forma_b;
    Bits80 d;
    bool mismo;
    auto operator<=>(const ClaveBloque&) const = default;
};

// For each block (by IndiceBloque) the first block with its key, and in
// *distintos the pairs of the distinct blocks.  Empty when the blocks hardly
// repeat (then each is evaluated where it is).
std::vector<ParDeTramos> PrimerosBloques(const Calculo& an, const std::vector<Tramo>& tramos, long* distintos)
{
    const std::size_t T = tramos.size();
    const std::vector<std::uint32_t> forma = Formas(an.matriz_v, tramos);
    std::vector<ClaveBloque> claves;
    claves.reserve(T * (T + 1) / 2);
    for (std::uint32_t a = 0; a < T; ++a)
        for (std::uint32_t b = a; b < T; ++b)
            claves.push_back(ClaveBloque{
                .forma_a = forma[a],
                .forma_b = forma[b],
                .d = BitsDe(DistanciaTransversal(an.matriz_v[tramos[a].primero], an.matriz_v[tramos[b].primero])),
                .mismo = a == b});
    const std::vector<std::uint32_t> numero = Numerar(claves);
    constexpr ParDeTramos NINGUNO{~0u, ~0u};
    std::vector<ParDeTramos> primero_de(claves.size(), NINGUNO), primero(claves.size());
    long bloques = 0, pares = 0;
    for (std::uint32_t a = 0; a < T; ++a)
        for (std::uint32_t b = a; b < T; ++b) {
            ParDeTramos& p = primero_de[numero[IndiceBloque(a, b, T)]];
            if (p.a == NINGUNO.a) {
                p = ParDeTramos{a, b};
                ++bloques;
                const long na = tramos[a].cuantos, nb = tramos[b].cuantos;
                pares += a == b ? na * (na + 1) / 2 : na * nb;
            }
            primero[IndiceBloque(a, b, T)] = p;
        }
    if (4 * bloques > static_cast<long>(claves.size()))
        return {};
    *distintos = pares;
    return primero;
}

// ----------------------------------------------------------- the images
//
// With a ground each pair (i, j), i <= j, of the upper triangle gets the
// impedance of mode i's image at mode j, weighted by PesoImagen, added to
// its own value: the source modes' images in place of the modes, through
// every fast path of the free-space fill (blocks of tramos, the table of
// distinct pairs), each image value evaluated as impedanciamutua_simple
// does.  The classic fill adds a block's image terms as it writes the
// block; the precise one in a second pass over the triangle.

// The weights of the image terms (PesoGeometria) of the geometries met so
// far by a thread, each geometry (to the bit) evaluated once: within a
// block the pairs repeat their offsets along the wires, and the keys of the
// blocks over a ground repeat their heights and offsets across.  An
// open-addressing table.
class PesosDeGeometria {
public:
    complejo Peso(const Calculo& an, const modo& fuente, const modo& receptor)
    {
        if (!PesosPorPar(an))
            return {SignoImagen(an), 0};
        const GeometriaImagen g = GeometriaPar(an, fuente, receptor);
        if (!usar_)
            return PesoGeometria(an, g);
        const Clave c{{BitsDe(g.alto), BitsDe(g.a_traves), BitsDe(g.a_lo_largo), BitsDe(g.propias)}};
        if (2 * (claves_.size() + 1) > casillas_.size())
            Crecer();
        ++consultas_;
        std::size_t q = Dispersion(c) & mascara_;
        while (casillas_[q] != 0) {
            if (claves_[casillas_[q] - 1] == c)
                return pesos_[casillas_[q] - 1];
            q = (q + 1) & mascara_;
        }
        // Mostly new geometries (as in an irregular array): the table is
        // given up and its room freed.
        if (consultas_ >= 4096 && 2 * claves_.size() > consultas_) {
            usar_ = false;
            std::vector<std::uint32_t>().swap(casillas_);
            std::vector<Clave>().swap(claves_);
            std::vector<complejo>().swap(pesos_);
            return PesoGeometria(an, g);
        }
        claves_.push_back(c);
        pesos_.push_back(PesoGeometria(an, g));
        casillas_[q] = static_cast<std::uint32_t>(claves_.size());
        return pesos_.back();
    }

private:
    struct Clave {
        Bits80 v[4];
        bool operator==(const Clave&) const = default;
    };
    static std::size_t Dispersion(const Clave& c)
    {
        std::uint64_t h = 0;
        for (const Bits80& b : c.v)
            h = (h ^ b.mantisa ^ (static_cast<std::uint64_t>(b.exponente) << 48)) * 0x9E3779B97F4A7C15ULL;
        h ^= h >> 33; // the high bits into the low ones, which choose the slot
        h *= 0xFF51AFD7ED558CCDULL;
        return static_cast<std::size_t>(h ^ (h >> 33));
    }
    void Crecer()
    {
        casillas_.assign(casillas_.empty() ? 256 : 2 * casillas_.size(), 0);
        mascara_ = casillas_.size() - 1;
        for (std::size_t k = 0; k < claves_.size(); ++k) {
            std::size_t q = Dispersion(claves_[k]) & mascara_;
            while (casillas_[q] != 0)
                q = (q + 1) & mascara_;
            casillas_[q] = static_cast<std::uint32_t>(k + 1);
        }
    }

    std::vector<std::uint32_t> casillas_; // number + 1; 0 empty
    std::vector<Clave> claves_;
    std::vector<complejo> pesos_;
    std::size_t mascara_ = 0;
    std::size_t consultas_ = 0;
    bool usar_ = true;
};

// The weights of the image terms of the pairs of one block (source tramo's
// mode at place io, receiving tramo's at jl), for a block evaluated once
// for many: blocks of distinct keys seldom share a weight, but within a
// block the geometries repeat along a line of it, to the bit on a regular
// wire (io - jl for horizontal dipoles, whose pairs' geometries go by the
// offset along the wires; io + jl for vertical ones, by the sum of the
// heights).  A pair whose geometry has the bits of the last one on its line
// takes its weight; otherwise the block's geometries met so far are looked
// through, and only a new one is evaluated (PesoGeometria).
class PesosDeBloque {
public:
    explicit PesosDeBloque(const Calculo& an)
        : por_par_(PesosPorPar(an)), verticales_(an.suelo.dipolos == DipolosSobreSuelo::verticales),
          signo_{SignoImagen(an), 0}
    {
    }

    // Before the pairs of another block.
    void Empezar()
    {
        for (Linea& l : lineas_)
            l.usada = false;
        vistas_.clear();
    }

    complejo Peso(const Calculo& an, long io, long jl, const modo& fuente, const modo& receptor)
    {
        if (!por_par_)
            return signo_;
        const GeometriaImagen g = GeometriaPar(an, fuente, receptor);
        const Clave c{{BitsDe(g.alto), BitsDe(g.a_traves), BitsDe(g.a_lo_largo), BitsDe(g.propias)}};
        Linea& l = lineas_[static_cast<std::size_t>(verticales_ ? io + jl : io - jl + TRAMO_MAXIMO)];
        if (l.usada && l.vista.clave == c)
            return l.vista.peso;
        const Vista* v = nullptr;
        for (const Vista& w : vistas_)
            if (w.clave == c) {
                v = &w;
                break;
            }
        if (!v) {
            vistas_.push_back(Vista{c, PesoGeometria(an, g)});
            v = &vistas_.back();
        }
        l.usada = true;
        l.vista = *v;
        return v->peso;
    }

private:
    struct Clave {
        Bits80 v[4];
        bool operator==(const Clave&) const = default;
    };
    struct Vista {
        Clave clave;
        complejo peso;
    };
    struct Linea {
        bool usada = false;
        Vista vista;
    };
    bool por_par_, verticales_;
    complejo signo_;
    Linea lineas_[2 * TRAMO_MAXIMO];
    std::vector<Vista> vistas_;
};

// The images of the modes for the classic fill, each tramo's at the
// tramo's places: for vertical dipoles in reverse order (the image of a
// wire running down runs up), so that each tramo of images runs down too
// and its nodes are shared as a wire's; for horizontal ones in order.
bool InvertidaEnTramo(const Calculo& an) { return an.suelo.dipolos == DipolosSobreSuelo::verticales; }

// The mode whose image stands at place q of tramo t.
inline long OriginalDe(bool invertida, const Tramo& t, long q)
{
    return invertida ? t.primero + t.cuantos - 1 - q : t.primero + q;
}

std::vector<modo> ImagenesEnTramos(const Calculo& an, const std::vector<Tramo>& tramos)
{
    const bool invertida = InvertidaEnTramo(an);
    std::vector<modo> imagenes(static_cast<std::size_t>(an.maximo_dipolos));
    for (const Tramo& t : tramos)
        for (long q = 0; q < t.cuantos; ++q)
            imagenes[static_cast<std::size_t>(t.primero + q)] =
                ModoImagen(an, an.matriz_v[OriginalDe(invertida, t, q)]);
    return imagenes;
}

// The key of an images' block: the shapes of the source tramo's images and
// of the receiving tramo, and the bits of their transverse distance; over
// a real ground also those of the first pair's height and offset across
// (GeometriaPar), which with the shapes give every pair's weight.
struct ClaveImagen {
    std::uint32_t forma_a, forma_b;
    Bits80 d, alto, a_traves;
    auto operator<=>(const ClaveImagen&) const = default;
};

// The images' blocks of the classic fill: each block of images (source
// tramo a's images, receiving tramo b >= a, all their pairs) evaluated once
// for all the blocks of its key when they repeat and memory allows (the
// terms weighted, so that each pair takes just an addition), and added to
// a block of the upper triangle once its own values are written.
class ImagenesPorBloques {
public:
    ImagenesPorBloques(Calculo& an, const std::vector<Tramo>& tramos, const std::vector<Factores>& factores)
        : an_(an), tramos_(tramos), factores_(factores), invertida_(InvertidaEnTramo(an)),
          imagenes_(ImagenesEnTramos(an, tramos))
    {
    }

    // The keys of the blocks and the distinct blocks' terms, on all threads.
    void Preparar(int hilos)
    {
        const std::size_t T = tramos_.size();
        const std::uint64_t bytes_claves =
            static_cast<std::uint64_t>(T) * (T + 1) / 2 * (sizeof(ClaveImagen) + 2 * sizeof(std::uint32_t) + 8) +
            static_cast<std::uint64_t>(T) * (8 + sizeof(Bits80) * (TRAMO_MAXIMO + 5));
        if (TablaParesActiva() && bytes_claves <= an_.memoria_sobrante)
            Repetidos(bytes_claves);
        if (numero_.empty())
            return;
        const long largo = std::min(static_cast<long>(an_.maximo_dipolos), TRAMO_MAXIMO);
        Reparto distintos(static_cast<long>(primero_.size()));
        EnParalelo(hilos, [&](int) {
            std::vector<ValorNodo> valores(ValoresBloque(largo));
            CuadradosBloque cuadrados;
            PesosDeBloque pesos(an_);
            for (long k = distintos.Siguiente(); k >= 0; k = distintos.Siguiente()) {
                PuntoDeCancelacion();
                const ParDeTramos& p = primero_[static_cast<std::size_t>(k)];
                pesos.Empezar();
                Evaluar(p.a, p.b, valores.data(), cuadrados,
                        [&](long io, long jl, const modo& fuente, const modo& receptor) {
                            return pesos.Peso(an_, io, jl, fuente, receptor);
                        },
                        guardados_.data() + lugar_[static_cast<std::size_t>(k)]);
            }
        });
    }

    // The image terms of block (a, b) added to its pairs j >= i of the upper
    // triangle: from where they were kept, or evaluated here (valores and
    // bloque the calling thread's room).
    void Anadir(std::size_t a, std::size_t b, std::vector<ValorNodo>& valores, CuadradosBloque& cuadrados,
                PesosDeGeometria& pesos, std::vector<complejo>& bloque)
    {
        if (!numero_.empty()) {
            Sumar(a, b, guardados_.data() + lugar_[numero_[IndiceBloque(a, b, tramos_.size())]]);
            return;
        }
        const long largo = std::min(static_cast<long>(an_.maximo_dipolos), TRAMO_MAXIMO);
        valores.resize(ValoresBloque(largo));
        bloque.resize(static_cast<std::size_t>(largo * largo));
        Evaluar(a, b, valores.data(), cuadrados,
                [&](long, long, const modo& fuente, const modo& receptor) { return pesos.Peso(an_, fuente, receptor); },
                bloque.data());
        Sumar(a, b, bloque.data());
    }

    // Distinct blocks evaluated (0 when each was evaluated where it is).
    long Distintos() const { return pares_; }

    // The image terms were kept (one value for all the blocks of a key).
    bool Guardados() const { return !numero_.empty(); }
    // The number of block (a, b)'s key, when they were kept.
    std::uint32_t Numero(std::size_t a, std::size_t b) const { return numero_[IndiceBloque(a, b, tramos_.size())]; }
    // Bytes taken by the kept terms and the keys' numbers.
    std::uint64_t Bytes() const
    {
        return static_cast<std::uint64_t>(guardados_.size()) * sizeof(complejo) +
               static_cast<std::uint64_t>(numero_.size()) * sizeof(std::uint32_t) +
               static_cast<std::uint64_t>(lugar_.size()) * (sizeof(std::size_t) + sizeof(ParDeTramos));
    }
    // When they were kept: the pairs j >= i of block (a, b) from its own
    // values `libre` with its image terms added, into `suma` (both row after
    // row of tramo a's modes): the sums Anadir makes in the upper triangle.
    void Sumar(std::size_t a, std::size_t b, const complejo* libre, complejo* suma) const
    {
        const Tramo &ta = tramos_[a], &tb = tramos_[b];
        const long cb = tb.cuantos;
        const complejo* v = guardados_.data() + lugar_[Numero(a, b)];
        for (long il = 0; il < ta.cuantos; ++il) {
            const long q = invertida_ ? ta.cuantos - 1 - il : il; // OriginalDe(q) is mode ta.primero + il
            for (long jl = a == b ? il : 0; jl < cb; ++jl)
                suma[il * cb + jl] = MasTermino(libre[il * cb + jl], v[q * cb + jl]);
        }
    }

    // Block (a, b) of the upper triangle written from its own values `libre`
    // (row after row of tramo a's modes) with its image terms added: when
    // they were kept, in one pass (the same sums as the values written, then
    // Anadir).
    void Escribir(std::size_t a, std::size_t b, const complejo* libre, std::vector<ValorNodo>& valores,
                  CuadradosBloque& cuadrados, PesosDeGeometria& pesos, std::vector<complejo>& bloque)
    {
        const Tramo &ta = tramos_[a], &tb = tramos_[b];
        const long n = an_.maximo_dipolos, cb = tb.cuantos;
        if (numero_.empty()) {
            for (long il = 0; il < ta.cuantos; ++il) {
                complejo* fila = an_.matriz_z + (ta.primero + il) * (n + 1) + tb.primero;
                for (long jl = a == b ? il : 0; jl < cb; ++jl)
                    fila[jl] = libre[il * cb + jl];
            }
            Anadir(a, b, valores, cuadrados, pesos, bloque);
            return;
        }
        const complejo* v = guardados_.data() + lugar_[numero_[IndiceBloque(a, b, tramos_.size())]];
        for (long il = 0; il < ta.cuantos; ++il) {
            const long q = invertida_ ? ta.cuantos - 1 - il : il; // OriginalDe(q) is mode ta.primero + il
            complejo* fila = an_.matriz_z + (ta.primero + il) * (n + 1) + tb.primero;
            for (long jl = a == b ? il : 0; jl < cb; ++jl)
                fila[jl] = MasTermino(libre[il * cb + jl], v[q * cb + jl]);
        }
    }

private:
    // The image terms (weighted) of the block of tramo a's images at tramo
    // b, row after row of a's images, into v; peso(io, jl, fuente, receptor)
    // the weight of the pair of the modes at places io of a and jl of b.
    template <class Pesos>
    void Evaluar(std::size_t a, std::size_t b, ValorNodo* valores, CuadradosBloque& cuadrados, Pesos&& peso,
                 complejo* v) const
    {
        const Tramo &ta = tramos_[a], &tb = tramos_[b];
        const long cb = tb.cuantos;
        EvaluarBloque(an_, imagenes_.data(), ta, tb, factores_, valores, cuadrados, false,
                      [&](long il, long jl, const complejo& z) {
                          const long i = OriginalDe(invertida_, ta, il);
                          const complejo p = peso(i - ta.primero, jl, an_.matriz_v[i], an_.matriz_v[tb.primero + jl]);
                          v[il * cb + jl] = ProductoImagen(z, p);
                      });
    }

    // The terms v of block (a, b) added to the pairs j >= i of the upper
    // triangle.
    void Sumar(std::size_t a, std::size_t b, const complejo* v)
    {
        const Tramo &ta = tramos_[a], &tb = tramos_[b];
        const long n = an_.maximo_dipolos;
        for (long q = 0; q < ta.cuantos; ++q) {
            const long i = OriginalDe(invertida_, ta, q);
            complejo* fila = an_.matriz_z + i * (n + 1);
            for (long jl = i > tb.primero ? i - tb.primero : 0; jl < tb.cuantos; ++jl)
                fila[tb.primero + jl] = MasTermino(fila[tb.primero + jl], v[q * tb.cuantos + jl]);
        }
    }

    // The keys of the blocks, and the places of the distinct ones; left
    // empty when the blocks hardly repeat or their values take more memory
    // than is left.
    void Repetidos(std::uint64_t bytes_claves)
    {
        const std::size_t T = tramos_.size();
        const std::vector<std::uint32_t> forma_a = Formas(imagenes_.data(), tramos_);
        const std::vector<std::uint32_t> forma_b = Formas(an_.matriz_v, tramos_);
        std::vector<ClaveImagen> claves;
        claves.reserve(T * (T + 1) / 2);
        const bool real = PesosPorPar(an_);
        for (std::uint32_t a = 0; a < T; ++a)
            for (std::uint32_t b = a; b < T; ++b) {
                const modo& vb = an_.matriz_v[tramos_[b].primero];
                const GeometriaImagen g =
                    real ? GeometriaPar(an_, an_.matriz_v[OriginalDe(invertida_, tramos_[a], 0)], vb)
                         : GeometriaImagen{0, 0, 0};
                claves.push_back(ClaveImagen{.forma_a = forma_a[a],
                                             .forma_b = forma_b[b],
                                             .d = BitsDe(DistanciaTransversal(imagenes_[tramos_[a].primero], vb)),
                                             .alto = BitsDe(g.alto),
                                             .a_traves = BitsDe(g.a_traves)});
            }
        std::uint32_t distintos = 0;
        std::vector<std::uint32_t> numero = NumerarEnOrden(
            claves,
            [](const ClaveImagen& c) {
                std::uint64_t h = Mezclar(Mezclar(0, c.forma_a), c.forma_b);
                return Mezclar(Mezclar(Mezclar(h, c.d), c.alto), c.a_traves);
            },
            &distintos);
        if (4 * static_cast<std::size_t>(distintos) > claves.size())
            return;
        std::vector<ParDeTramos> primero(distintos, ParDeTramos{~0u, ~0u});
        std::vector<std::size_t> lugar(distintos);
        std::size_t total = 0;
        for (std::uint32_t a = 0; a < T; ++a)
            for (std::uint32_t b = a; b < T; ++b) {
                const std::uint32_t k = numero[IndiceBloque(a, b, T)];
                if (primero[k].a != ~0u)
                    continue;
                primero[k] = ParDeTramos{a, b};
                lugar[k] = total;
                total += static_cast<std::size_t>(tramos_[a].cuantos * tramos_[b].cuantos);
            }
        if (bytes_claves + total * sizeof(complejo) > an_.memoria_sobrante)
            return;
        guardados_.resize(total);
        numero_ = std::move(numero);
        primero_ = std::move(primero);
        lugar_ = std::move(lugar);
        pares_ = static_cast<long>(total);
    }

    Calculo& an_;
    const std::vector<Tramo>& tramos_;
    const std::vector<Factores>& factores_;
    bool invertida_;
    std::vector<modo> imagenes_;
    std::vector<std::uint32_t> numero_;  // each block's key number (IndiceBloque)
    std::vector<ParDeTramos> primero_;   // each key's first block
    std::vector<std::size_t> lugar_;     // each key's place in guardados_
    std::vector<complejo> guardados_;    // the distinct blocks' values
    long pares_ = 0;
};

// The upper triangle in the classic model, a block of two tramos at a time:
// each mode's factors, then the rows a tramo at a time, each block of the row
// evaluated where it first occurs (when the table is on and memory allows)
// and copied from there to the blocks of the same key.
void RellenoPorBloques(Calculo& an, long n, int hilos, ProgresoFilas& progreso)
{
    const std::vector<Factores> factores = FactoresDeLosModos(an, n, hilos);
    const std::vector<Tramo> tramos = Tramos(an, n);
    const std::size_t T = tramos.size();
    std::vector<ParDeTramos> primero;
    const std::uint64_t bytes_tabla =
        static_cast<std::uint64_t>(T) * (T + 1) / 2 * (sizeof(ClaveBloque) + 2 * sizeof(ParDeTramos) + 8) +
        static_cast<std::uint64_t>(T) * (8 + sizeof(Bits80) * (TRAMO_MAXIMO + 5));
    long distintos = 0;
    if (TablaParesActiva() && bytes_tabla <= an.memoria_sobrante) {
        primero = PrimerosBloques(an, tramos, &distintos);
        AnotarParesDistintos(an, primero.empty() ? 0 : distintos);
    }
    auto evaluado_aqui = [&](std::size_t a, std::size_t b) {
        const ParDeTramos& p = primero[IndiceBloque(a, b, T)];
        return p.a == a && p.b == b;
    };
    // With a ground, each block's image terms are added as soon as the block
    // is written; the repeated blocks then cannot be copied from where they
    // were evaluated, so the values of each distinct block are kept apart
    // (at lugar[its number]) before its image terms go in.
    std::optional<ImagenesPorBloques> imagenes;
    std::vector<std::size_t> lugar;
    std::vector<complejo> libres;
    if (ConSuelo(an)) {
        imagenes.emplace(an, tramos, factores);
        imagenes->Preparar(hilos);
        AnotarParesDistintos(an, ParesDistintos(an) + imagenes->Distintos());
        if (!primero.empty()) {
            std::size_t total = 0;
            for (std::size_t a = 0; a < T; ++a)
                for (std::size_t b = a; b < T; ++b)
                    if (evaluado_aqui(a, b))
                        total += static_cast<std::size_t>(tramos[a].cuantos * tramos[b].cuantos);
            // Kept apart only when that fits in what is left over beside the
            // table; otherwise every block is evaluated where it is.
            const std::uint64_t bytes = bytes_tabla +
                                        static_cast<std::uint64_t>(T) * (T + 1) / 2 * sizeof(std::size_t) +
                                        static_cast<std::uint64_t>(total) * sizeof(complejo);
            if (bytes > an.memoria_sobrante) {
                primero.clear();
                AnotarParesDistintos(an, imagenes->Distintos());
            } else {
                lugar.resize(T * (T + 1) / 2);
                total = 0;
                for (std::size_t a = 0; a < T; ++a)
                    for (std::size_t b = a; b < T; ++b)
                        if (evaluado_aqui(a, b)) {
                            lugar[IndiceBloque(a, b, T)] = total;
                            total += static_cast<std::size_t>(tramos[a].cuantos * tramos[b].cuantos);
                        }
                libres.resize(total);
            }
        }
    }
    // With both kept, the blocks whose own values and image terms are those
    // of one pair of keys (over a ground a regular array repeats them along
    // the ground) share one sum: each distinct sum is formed once (at
    // lugar_suma[its number]) and copied to its blocks, as free space copies
    // its blocks.
    std::vector<std::uint32_t> suma_de;    // each block's sum (by IndiceBloque)
    std::vector<ParDeTramos> primera_suma; // each sum's first block
    std::vector<std::size_t> lugar_suma;   // each sum's place in sumas
    std::vector<complejo> sumas;
    if (imagenes && imagenes->Guardados() && !libres.empty()) {
        std::vector<std::pair<std::uint32_t, std::uint32_t>> claves(T * (T + 1) / 2);
        for (std::uint32_t a = 0; a < T; ++a)
            for (std::uint32_t b = a; b < T; ++b) {
                const ParDeTramos& p = primero[IndiceBloque(a, b, T)];
                claves[IndiceBloque(a, b, T)] = {static_cast<std::uint32_t>(IndiceBloque(p.a, p.b, T)),
                                                 imagenes->Numero(a, b)};
            }
        std::uint32_t cuantas = 0;
        std::size_t total = 0;
        std::vector<std::uint32_t> numero = NumerarSumas(tramos, claves, &primera_suma, &lugar_suma, &cuantas, &total);
        const std::uint64_t bytes =
            bytes_tabla + static_cast<std::uint64_t>(T) * (T + 1) / 2 * (sizeof(std::size_t) + 3 * sizeof(std::uint32_t)) +
            static_cast<std::uint64_t>(libres.size() + total) * sizeof(complejo) + imagenes->Bytes() +
            static_cast<std::uint64_t>(cuantas) * (sizeof(ParDeTramos) + sizeof(std::size_t));
        if (bytes <= an.memoria_sobrante) {
            sumas.resize(total);
            suma_de = std::move(numero);
        }
    }
    // A block's own values from the upper triangle into v.
    auto guardar = [&](std::size_t a, std::size_t b, complejo* v) {
        const Tramo &ta = tramos[a], &tb = tramos[b];
        for (long il = 0; il < ta.cuantos; ++il) {
            const complejo* fila = an.matriz_z + (ta.primero + il) * (n + 1) + tb.primero;
            for (long jl = a == b ? il : 0; jl < tb.cuantos; ++jl)
                v[il * tb.cuantos + jl] = fila[jl];
        }
    };
    const long largo = std::min(n, TRAMO_MAXIMO);
    Reparto repartidos(static_cast<long>(T));
    EnParalelo(hilos, [&](int hilo) {
        std::vector<ValorNodo> valores;
        std::vector<complejo> bloque;
        CuadradosBloque cuadrados;
        PesosDeGeometria pesos;
        for (long t = repartidos.Siguiente(); t >= 0; t = repartidos.Siguiente()) {
            PuntoDeFallo(EtapaCalculo::relleno, hilo, hilos);
            valores.resize(ValoresBloque(largo));
            const std::size_t a = static_cast<std::size_t>(t);
            // A request to stop is looked at once a block (of up to
            // TRAMO_MAXIMO squared pairs), so that a row of blocks of a
            // large matrix does not hold it up.
            for (std::size_t b = a; b < T; ++b)
                if (primero.empty() || evaluado_aqui(a, b)) {
                    PuntoDeCancelacion();
                    Bloque(an, tramos[a], tramos[b], factores, valores.data(), cuadrados);
                    if (imagenes) {
                        if (!libres.empty())
                            guardar(a, b, libres.data() + lugar[IndiceBloque(a, b, T)]);
                        if (sumas.empty())
                            imagenes->Anadir(a, b, valores, cuadrados, pesos, bloque);
                    }
                }
            for (long i = tramos[a].primero; i < tramos[a].primero + tramos[a].cuantos; ++i)
                progreso.Terminada(i);
            if (hilo == 0)
                progreso.Informar();
        }
    });
    if (primero.empty())
        return;
    if (!sumas.empty()) {
        // Each distinct sum, then every block from its sum.
        Reparto distintas(static_cast<long>(primera_suma.size()));
        EnParalelo(hilos, [&](int) {
            for (long k = distintas.Siguiente(); k >= 0; k = distintas.Siguiente()) {
                if (k % 64 == 0)
                    PuntoDeCancelacion();
                const ParDeTramos& s = primera_suma[static_cast<std::size_t>(k)];
                const ParDeTramos& p = primero[IndiceBloque(s.a, s.b, T)];
                imagenes->Sumar(s.a, s.b, libres.data() + lugar[IndiceBloque(p.a, p.b, T)],
                                sumas.data() + lugar_suma[static_cast<std::size_t>(k)]);
            }
        });
        Reparto filas(static_cast<long>(T));
        EnParalelo(hilos, [&](int) {
            for (long t = filas.Siguiente(); t >= 0; t = filas.Siguiente()) {
                const std::size_t a = static_cast<std::size_t>(t);
                const Tramo& ta = tramos[a];
                for (std::size_t b = a; b < T; ++b) {
                    const Tramo& tb = tramos[b];
                    const complejo* v = sumas.data() + lugar_suma[suma_de[IndiceBloque(a, b, T)]];
                    for (long il = 0; il < ta.cuantos; ++il) {
                        const long desde = a == b ? il : 0;
                        std::memcpy(an.matriz_z + (ta.primero + il) * (n + 1) + tb.primero + desde,
                                    v + il * tb.cuantos + desde,
                                    static_cast<std::size_t>(tb.cuantos - desde) * sizeof(complejo));
                    }
                }
            }
        });
        return;
    }
    // The repeated blocks, from where they were evaluated (or from the
    // values kept apart, and then their image terms).
    Reparto copiados(static_cast<long>(T));
    EnParalelo(hilos, [&](int) {
        std::vector<ValorNodo> valores;
        std::vector<complejo> bloque;
        CuadradosBloque cuadrados;
        PesosDeGeometria pesos;
        for (long t = copiados.Siguiente(); t >= 0; t = copiados.Siguiente()) {
            const std::size_t a = static_cast<std::size_t>(t);
            for (std::size_t b = a; b < T; ++b) {
                if (evaluado_aqui(a, b))
                    continue;
                const ParDeTramos& p = primero[IndiceBloque(a, b, T)];
                if (imagenes) {
                    PuntoDeCancelacion();
                    imagenes->Escribir(a, b, libres.data() + lugar[IndiceBloque(p.a, p.b, T)], valores, cuadrados,
                                       pesos, bloque);
                    continue;
                }
                const Tramo &ta = tramos[a], &tb = tramos[b], &oa = tramos[p.a], &ob = tramos[p.b];
                for (long il = 0; il < ta.cuantos; ++il) {
                    complejo* fila = an.matriz_z + (ta.primero + il) * (n + 1);
                    const complejo* origen = an.matriz_z + (oa.primero + il) * (n + 1);
                    for (long jl = a == b ? il : 0; jl < tb.cuantos; ++jl)
                        fila[tb.primero + jl] = origen[ob.primero + jl];
                }
            }
        }
    });
}

// The key of a block of the pair table (BloquesPrecisos): the shapes of its
// source tramo (of the modes of `fuente`) and of its receiving one, the
// bits of the pair's inputs that do not change from pair to pair of the
// block (the distance of the model; in the images' pass with weights that
// vary, the height over the ground and the offset across of GeometriaPar),
// and whether it is a tramo with itself.  Blocks of one key have the same
// key (TablaRelleno::ClaveDelPar) at each pair.
struct ClaveBloquePares {
    std::uint32_t forma_a, forma_b;
    Bits80 d, alto, a_traves;
    bool mismo;
    bool operator==(const ClaveBloquePares&) const = default;
};

// The blocks of the pair table of a regular array: the distinct blocks of
// tramos (their pairs' places in `numeros`) and, for each block of the
// upper triangle (IndiceBloque), the number of its distinct one.
struct BloquesPrecisos {
    std::vector<Tramo> tramos;
    std::vector<BloqueDePares> distintos;
    std::vector<std::uint32_t> de;
    std::size_t pares = 0; // of the distinct blocks
};

// The most bytes BloquesPrecisos and its numbers take, beside the table's,
// for T tramos and `pares` pairs of the distinct blocks: the keys of the
// blocks with their numbers, the shapes, and each pair's number with its
// value.
inline std::uint64_t BytesBloquesPrecisos(std::size_t T, std::size_t pares)
{
    return static_cast<std::uint64_t>(T) * (T + 1) / 2 *
               (sizeof(ClaveBloquePares) + 2 * sizeof(std::uint32_t) + sizeof(BloqueDePares) + sizeof(int)) +
           static_cast<std::uint64_t>(T) * (sizeof(Tramo) + 2 * (8 + sizeof(Bits80) * (TRAMO_MAXIMO + 5))) +
           static_cast<std::uint64_t>(pares) * (sizeof(std::uint32_t) + sizeof(complejo));
}

// The distinct blocks of the pairs of the precise model (source modes
// `fuente`): left empty when the blocks hardly repeat (as in an irregular
// array), their pairs are more than the table takes, or they and the table
// take more than the `sobrante` bytes left.
BloquesPrecisos BloquesDelModeloPreciso(const Calculo& an, long n, const modo* fuente, bool imagen,
                                        const PlanTabla& plan, std::uint64_t sobrante)
{
    BloquesPrecisos r;
    r.tramos = Tramos(an, n);
    const std::vector<Tramo>& tramos = r.tramos;
    const std::size_t T = tramos.size();
    if (BytesBloquesPrecisos(T, 0) > sobrante)
        return {};
    const std::vector<std::uint32_t> forma_a = Formas(fuente, tramos);
    const std::vector<std::uint32_t> forma_b = Formas(an.matriz_v, tramos);
    const bool geometria = imagen && PesosPorPar(an);
    std::vector<ClaveBloquePares> claves;
    claves.reserve(T * (T + 1) / 2);
    for (std::uint32_t a = 0; a < T; ++a)
        for (std::uint32_t b = a; b < T; ++b) {
            const modo& va = an.matriz_v[tramos[a].primero];
            const modo& vb = an.matriz_v[tramos[b].primero];
            const GeometriaImagen g = geometria ? GeometriaPar(an, va, vb) : GeometriaImagen{0, 0, 0, 0};
            claves.push_back(ClaveBloquePares{.forma_a = forma_a[a],
                                              .forma_b = forma_b[b],
                                              .d = BitsDe(EntradasPar(an, fuente[tramos[a].primero], vb).d),
                                              .alto = BitsDe(g.alto),
                                              .a_traves = BitsDe(g.a_traves),
                                              .mismo = a == b});
        }
    std::uint32_t cuantos = 0;
    r.de = NumerarEnOrden(
        claves,
        [](const ClaveBloquePares& c) {
            const std::uint64_t h = Mezclar(Mezclar(Mezclar(0, c.forma_a), c.forma_b), c.mismo);
            return Mezclar(Mezclar(Mezclar(h, c.d), c.alto), c.a_traves);
        },
        &cuantos);
    if (4 * static_cast<std::size_t>(cuantos) > claves.size())
        return {};
    r.distintos.resize(cuantos);
    std::vector<bool> visto(cuantos, false);
    for (std::uint32_t a = 0; a < T; ++a)
        for (std::uint32_t b = a; b < T; ++b) {
            const std::uint32_t k = r.de[IndiceBloque(a, b, T)];
            if (visto[k])
                continue;
            visto[k] = true;
            const Tramo &ta = tramos[a], &tb = tramos[b];
            r.distintos[k] = BloqueDePares{.primero_a = ta.primero,
                                           .cuantos_a = ta.cuantos,
                                           .primero_b = tb.primero,
                                           .cuantos_b = tb.cuantos,
                                           .triangulo = a == b,
                                           .lugar = r.pares};
            r.pares += static_cast<std::size_t>(ta.cuantos * tb.cuantos);
        }
    if (static_cast<long>(r.pares) > plan.limite ||
        BytesBloquesPrecisos(T, r.pares) + static_cast<std::uint64_t>(r.pares) * BYTES_POR_CLAVE > sobrante)
        return {};
    return r;
}

// The values of one pass of the precise fill of a regular array, by the
// pair table a block of tramos at a time: the distinct blocks and each
// distinct block's pairs' values (at their places).
struct ValoresPorBloques {
    BloquesPrecisos bloques;
    std::vector<complejo> valores;

    std::uint64_t Bytes() const { return BytesBloquesPrecisos(bloques.tramos.size(), bloques.pares); }
    // The values of block (a, b) of the upper triangle, row after row of
    // tramo a's modes.
    const complejo* DeBloque(std::size_t a, std::size_t b) const
    {
        return valores.data() + bloques.distintos[bloques.de[IndiceBloque(a, b, bloques.tramos.size())]].lugar;
    }
};

// The values of one pass by blocks (source modes `fuente`, the modes or in
// the images' pass their images; `ocupados` bytes of what is left over
// already taken): the keys of each distinct block's pairs collected once,
// the distinct pairs evaluated, and each distinct block's values gathered.
// Nothing when the blocks do not repeat enough (BloquesDelModeloPreciso) or
// their pairs turn out too many for the table.
std::optional<ValoresPorBloques> ValoresPrecisosPorBloques(Calculo& an, long n, int hilos, const PlanTabla& plan,
                                                           const modo* fuente, bool imagen, std::uint64_t ocupados)
{
    if (ocupados >= an.memoria_sobrante)
        return std::nullopt;
    PlanTabla sin_numeros = plan;
    sin_numeros.con_numeros = false;
    ValoresPorBloques r;
    r.bloques = BloquesDelModeloPreciso(an, n, fuente, imagen, plan, an.memoria_sobrante - ocupados);
    const BloquesPrecisos& bloques = r.bloques;
    if (bloques.distintos.empty())
        return std::nullopt;
    TablaRelleno tabla(an, n, hilos, sin_numeros, fuente, imagen);
    std::vector<std::uint32_t> numeros(bloques.pares);
    std::vector<int> hilo_de_bloque(bloques.distintos.size());
    if (!tabla.RecogerBloques(bloques.distintos, numeros.data(), hilo_de_bloque.data()))
        return std::nullopt;
    tabla.Unir();
    AnotarParesDistintos(an, ParesDistintos(an) + tabla.Distintos());
    const std::vector<complejo> valores = tabla.Evaluar();
    r.valores.resize(bloques.pares);
    Reparto reunidos(static_cast<long>(bloques.distintos.size()));
    EnParalelo(hilos, [&](int) {
        for (long k = reunidos.Siguiente(); k >= 0; k = reunidos.Siguiente()) {
            const BloqueDePares& b = bloques.distintos[static_cast<std::size_t>(k)];
            const int hilo = hilo_de_bloque[static_cast<std::size_t>(k)];
            for (long il = 0; il < b.cuantos_a; ++il)
                for (long jl = b.triangulo ? il : 0; jl < b.cuantos_b; ++jl) {
                    const std::size_t q = b.lugar + static_cast<std::size_t>(il * b.cuantos_b + jl);
                    r.valores[q] = valores[tabla.NumeroUnido(hilo, numeros[q])];
                }
        }
    });
    return r;
}

// Every block of the upper triangle from its distinct block's values in
// `libres`, with the image terms of its distinct block in `imagenes` added
// when given (each pair libre + imagen, as the plain loop sums them).  Over
// a ground a regular array repeats the pairs of keys along the ground, so
// when memory allows each distinct pair of a block's two distinct blocks is
// summed once and copied to its blocks.  The rows of tramo a reported done
// once its row of blocks is written.
void EscribirPorBloques(Calculo& an, long n, int hilos, const ValoresPorBloques& libres,
                        const ValoresPorBloques* imagenes, ProgresoFilas& progreso)
{
    const std::vector<Tramo>& tramos = libres.bloques.tramos;
    const std::size_t T = tramos.size();
    // The pairs j >= i of block (a, b), its values plus its image terms,
    // into destino (row after row of tramo a's modes, `paso` apart).
    auto sumar = [&](std::size_t a, std::size_t b, complejo* destino, long paso) {
        const long ca = tramos[a].cuantos, cb = tramos[b].cuantos;
        const complejo* l = libres.DeBloque(a, b);
        const complejo* m = imagenes->DeBloque(a, b);
        for (long il = 0; il < ca; ++il)
            for (long jl = a == b ? il : 0; jl < cb; ++jl)
                destino[il * paso + jl] = MasTermino(l[il * cb + jl], m[il * cb + jl]);
    };
    // Each block's sum's number and the sums' values (at lugar_suma).
    std::vector<std::uint32_t> suma_de;
    std::vector<std::size_t> lugar_suma;
    std::vector<complejo> sumas;
    if (imagenes) {
        std::vector<std::pair<std::uint32_t, std::uint32_t>> claves(T * (T + 1) / 2);
        for (std::size_t q = 0; q < claves.size(); ++q)
            claves[q] = {libres.bloques.de[q], imagenes->bloques.de[q]};
        std::uint32_t cuantas = 0;
        std::size_t total = 0;
        std::vector<ParDeTramos> primera;
        std::vector<std::uint32_t> numero = NumerarSumas(tramos, claves, &primera, &lugar_suma, &cuantas, &total);
        const std::uint64_t bytes =
            libres.Bytes() + imagenes->Bytes() +
            static_cast<std::uint64_t>(claves.size()) * (sizeof(claves[0]) + 2 * sizeof(std::uint32_t)) +
            static_cast<std::uint64_t>(cuantas) * (sizeof(ParDeTramos) + sizeof(std::size_t)) +
            static_cast<std::uint64_t>(total) * sizeof(complejo);
        if (bytes <= an.memoria_sobrante) {
            sumas.resize(total);
            Reparto distintas(static_cast<long>(cuantas));
            EnParalelo(hilos, [&](int) {
                for (long k = distintas.Siguiente(); k >= 0; k = distintas.Siguiente()) {
                    if (k % 64 == 0)
                        PuntoDeCancelacion();
                    const ParDeTramos& s = primera[static_cast<std::size_t>(k)];
                    sumar(s.a, s.b, sumas.data() + lugar_suma[static_cast<std::size_t>(k)], tramos[s.b].cuantos);
                }
            });
            suma_de = std::move(numero);
        }
    }
    Reparto filas(static_cast<long>(T));
    EnParalelo(hilos, [&](int hilo) {
        for (long t = filas.Siguiente(); t >= 0; t = filas.Siguiente()) {
            PuntoDeCancelacion();
            const std::size_t a = static_cast<std::size_t>(t);
            const Tramo& ta = tramos[a];
            for (std::size_t b = a; b < T; ++b) {
                const Tramo& tb = tramos[b];
                const long cb = tb.cuantos;
                complejo* destino = an.matriz_z + ta.primero * (n + 1) + tb.primero;
                if (imagenes && sumas.empty()) { // (no room for the sums)
                    sumar(a, b, destino, n + 1);
                    continue;
                }
                const complejo* v = imagenes ? sumas.data() + lugar_suma[suma_de[IndiceBloque(a, b, T)]]
                                             : libres.DeBloque(a, b);
                for (long il = 0; il < ta.cuantos; ++il) {
                    const long desde = a == b ? il : 0;
                    std::memcpy(destino + il * (n + 1) + desde, v + il * cb + desde,
                                static_cast<std::size_t>(cb - desde) * sizeof(complejo));
                }
            }
            for (long i = ta.primero; i < ta.primero + ta.cuantos; ++i)
                progreso.Terminada(i);
            if (hilo == 0)
                progreso.Informar();
        }
    });
}

// The pairs of the precise model, with or without the table (fuente the
// modes, or in the images' pass their images): true when the lower
// triangle was written too.
bool RellenoPreciso(Calculo& an, long n, int hilos, ProgresoFilas& progreso, const modo* fuente, bool imagen)
{
    const PlanTabla plan = PlanearTabla(an, n, hilos);
    std::optional<TablaRelleno> tabla;
    if (plan.usar) {
        tabla.emplace(an, n, hilos, plan, fuente, imagen);
        if (tabla->Recoger())
            tabla->Unir();
        else
            tabla.reset();
    }
    if (!tabla) {
        RellenoDirecto(an, n, hilos, progreso, fuente, imagen);
        return false;
    }
    AnotarParesDistintos(an, ParesDistintos(an) + tabla->Distintos());
    const std::vector<complejo> valores = tabla->Evaluar();
    if (plan.con_numeros) {
        tabla->EscribirEnBloques(valores, progreso);
        return true;
    }
    tabla->EscribirPorFilas(valores, progreso);
    return false;
}

// The precise fill of a regular array by blocks (ValoresPrecisosPorBloques),
// over a ground (`imagenes` the images of the modes) both passes' values
// before the matrix is written in one go; the first pass's rows are
// reported done once its values are (before the images').  Nothing but the upper triangle is
// written.  False, with nothing written, when the pairs do not go by
// blocks; over a ground whose images' pairs do not (as with monopoles
// among the wires), the images go by the rows (RellenoPreciso) and
// *espejada tells whether that wrote the lower triangle too.
bool RellenoPrecisoPorBloques(Calculo& an, long n, int hilos, ProgresoFilas& progreso,
                              ProgresoFilas& progreso_imagenes, const modo* imagenes, bool* espejada)
{
    *espejada = false;
    const PlanTabla plan = PlanearTabla(an, n, hilos);
    if (!plan.usar)
        return false;
    const std::optional<ValoresPorBloques> libres =
        ValoresPrecisosPorBloques(an, n, hilos, plan, an.matriz_v, false, 0);
    if (!libres)
        return false;
    if (!imagenes) {
        EscribirPorBloques(an, n, hilos, *libres, nullptr, progreso);
        progreso.Informar();
        return true;
    }
    for (long i = 0; i < n; ++i)
        progreso.Terminada(i);
    progreso.Informar();
    const std::optional<ValoresPorBloques> de_imagenes =
        ValoresPrecisosPorBloques(an, n, hilos, plan, imagenes, true, libres->Bytes());
    if (!de_imagenes) {
        EscribirPorBloques(an, n, hilos, *libres, nullptr, progreso);
        *espejada = RellenoPreciso(an, n, hilos, progreso_imagenes, imagenes, true);
        progreso_imagenes.Informar();
        return true;
    }
    EscribirPorBloques(an, n, hilos, *libres, &*de_imagenes, progreso_imagenes);
    progreso_imagenes.Informar();
    return true;
}

// 5. The lower triangle, the mirror image of the upper one.
void Espejo(Calculo& an, long n, int hilos)
{
    EnTrozos(hilos, n, 16, [&](long desde, long hasta) {
        for (long j = desde; j < hasta; ++j) {
            complejo* fila = an.matriz_z + j * (n + 1);
            for (long i = 0; i < j; ++i)
                fila[i] = an.matriz_z[i * (n + 1) + j];
        }
    });
}

} // namespace

namespace {

// The fill of the wires alone, without the losses.
void RellenoHilos(Calculo& an)
{
    const long n = an.maximo_dipolos;
    if (n <= 0)
        return;
    const int hilos = HilosPara(n);
    AnotarParesDistintos(an, 0);
    const bool suelo = ConSuelo(an);

    if (an.MODELO != ModeloCalculo::preciso) {
        ProgresoFilas progreso_clasico(TEXTO_Z, n);
        RellenoPorBloques(an, n, hilos, progreso_clasico);
        progreso_clasico.Informar();
        Espejo(an, n, hilos);
        return;
    }

    // The precise fill over a ground goes over the rows twice (the pairs,
    // then their images).
    const long pasos = suelo ? 2 : 1;
    ProgresoFilas progreso(TEXTO_Z, n, 0, pasos);
    ProgresoFilas progreso_imagenes(TEXTO_Z, n, 1, pasos);
    std::vector<modo> imagenes;
    if (suelo) {
        imagenes.resize(static_cast<std::size_t>(n));
        for (long i = 0; i < n; ++i)
            imagenes[static_cast<std::size_t>(i)] = ModoImagen(an, an.matriz_v[i]);
    }
    // A regular array by blocks; otherwise pass after pass.
    bool espejada = false;
    if (!RellenoPrecisoPorBloques(an, n, hilos, progreso, progreso_imagenes, suelo ? imagenes.data() : nullptr,
                                  &espejada)) {
        espejada = RellenoPreciso(an, n, hilos, progreso, an.matriz_v, false);
        progreso.Informar();
        if (suelo) {
            espejada = RellenoPreciso(an, n, hilos, progreso_imagenes, imagenes.data(), true);
            progreso_imagenes.Informar();
        }
    }
    if (!espejada)
        Espejo(an, n, hilos);
}

} // namespace

void calcular_z(Calculo& an)
{
    RellenoHilos(an);
    AnadirPerdidas(an);
    AnadirLineas(an);
}

std::uint64_t MemoriaRelleno(long n)
{
    // Each mode's factors, a flag for each row done, each thread's values of
    // a block.
    return static_cast<std::uint64_t>(n) * (sizeof(Factores) + sizeof(std::atomic<bool>)) +
           static_cast<std::uint64_t>(HilosPara(n)) * ValoresBloque(std::min(n, TRAMO_MAXIMO)) * sizeof(ValorNodo);
}
