#include "solver/eliminacion.h"

#include "model/declara.h"
#include "platform/mensajes.h"
#include "platform/progreso.h"
#include "solver/adaptar.h"
#include "solver/aritmetica.h"
#include "solver/conmutadores.h"
#include "solver/eliminacion_x87.h"
#include "solver/lineas.h"
#include "solver/paralelo.h"
#include "solver/textos.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <memory>
#include <vector>

// The elimination of one matrix.  The plain loop gives every entry (j, c)
// below pivot row i the update a_jc -= m_j a_ic, for the pivots i = 0, 1,
// 2, ... in turn.  Here the pivots come in panels of `ancho` columns: the
// panel's own columns are eliminated as in the plain loop, the multipliers
// m_j kept by row (and exchanged with their rows); then every entry right of
// the panel receives the panel's updates one after the other, in pivot
// order, staying in registers meanwhile.

namespace {

// Rows are shared out in blocks of FILAS_BLOQUE, block b first to thread
// b mod hilos, in the panel's steps and in the trailing update alike, so
// that a row stays in the cache of one processor.
constexpr long FILAS_BLOQUE = 4;
// Columns of a strip of the trailing update.
constexpr long COLUMNAS_TRAMO = 32;

// The pivot search over some rows: the largest squared modulus and the
// first row where it was found, so that the search can be split by rows.
// A thread sees its rows in no fixed order (its own blocks, then those it
// takes from the others, the panel's from the back), so of equal values
// the smaller row wins here too, as in Juntar: equal moduli are common
// (identical elements give identical rows), and the row chosen must be
// the one of the plain loop's scan.
struct Candidato {
    long double max = 0;
    long p = -1;
    void Ver(const complejo& e, long fila)
    {
        const long double absoluto = cuadrado(e.r) + cuadrado(e.i);
        if (absoluto > max || (absoluto == max && fila < p)) {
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

// A thread's pivot search, alone in its cache line; in the panel's steps,
// with the number of the step it belongs to.
struct alignas(64) CandidatoDeHilo {
    long paso = -1;
    Candidato c;
};

// The updates of the np pivots i0 .. i0 + np - 1 on columns c0 .. c1 - 1:
// their multipliers are at `base` onwards in each row's slots of M, and the
// pivot rows are kept by column from c0 in U.
struct Pasada {
    long i0, np, c0, c1, base;
    complejo* M;
    complejo* U;
};

class Eliminacion;

// The factorization of the panel i0 .. i1 - 1 on its own columns: its
// strips of pivots, each pivot on the strip's columns row by row, then the
// strip's pivots on the panel's columns right of the strip in one pass.
// Rows are exchanged on the panel's columns only; the rest of each exchange
// is left to the trailing update (the elimination keeps them).  A step per
// pivot and per strip pass (see EnPasos), every step split into pieces of
// rows; Preparar and Hacer are the two halves of a step.
class Panel {
public:
    Panel(Eliminacion* e, long i0, long i1, complejo* multiplicadores) : e_(e)
    {
        Reiniciar(i0, i1, multiplicadores);
    }

    void Reiniciar(long i0, long i1, complejo* multiplicadores);
    // The pivot search of column i0 and the threads that take part.
    void Empezar(const Candidato& primera, int hilos = 1)
    {
        siguiente_ = primera;
        candidatos_.assign(static_cast<std::size_t>(hilos > 0 ? hilos : 1), CandidatoDeHilo{});
    }
    long Inicio() const { return i0_; }
    long Fin() const { return i1_; }
    // Work of the whole panel, in entry updates.
    long Trabajo() const;

    long Preparar(long numero, long* primera);
    void Hacer(long b, int hilo);

    long singular = -1; // the pivot found singular, or -1

private:
    // A step: pivot i on the rows below it over the strip's columns, or the
    // pass of the strip's pivots (from i) on the rest of the panel.
    struct Paso {
        bool pasada;
        long i;
        long s1;     // end of the strip
        long fila;   // first row of the step's pieces
        bool buscar; // the pieces search column `columna` for the next pivot
        long columna;
    };

    long Piezas(long numero, long* primera);
    complejo* Mult(long j) const;
    void Intercambiar(long i, long p);
    void Eliminar(long i, long s1, long j);

    Eliminacion* e_;
    long i0_ = 0, i1_ = 0;
    complejo* multiplicadores_ = nullptr;
    long i_ = 0, s0_ = 0, s1_ = 0; // next pivot, strip
    Paso paso_{};
    Pasada pasada_{};
    Candidato siguiente_;        // the pivot search of the next pivot
    bool pendiente_ = false;     // the last step's pieces hold that search
    long numero_ = -1;           // of the step being prepared or under way
    std::vector<CandidatoDeHilo> candidatos_;
};

class Eliminacion {
public:
    Eliminacion(Calculo& an, long n, int hilos, long ancho, long tira)
        : n_(n), ancho_fila_(n + 1), hilos_(hilos), panel_(ancho), tira_(tira > 0 && tira < ancho ? tira : ancho),
          matriz_(an.matriz_z), corrientes_(an.matriz_i), pivotes_(static_cast<std::size_t>((n + 1) * ancho)),
          pivotes_panel_(static_cast<std::size_t>(ancho * ancho)),
          intercambio_(static_cast<std::size_t>(n))
    {
        for (std::vector<complejo>& m : multiplicadores_)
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
        const std::uint64_t propia = 2 * un * B * c + (un + 1) * B * c + B * B * c + un * sizeof(long);
        const std::uint64_t tramos = (un + 1) / COLUMNAS_TRAMO + 1;
        const std::uint64_t hilo = static_cast<std::uint64_t>(FILAS_BLOQUE) * B * cp + 4 * sizeof(CandidatoDeHilo);
        return propia + tramos + static_cast<std::uint64_t>(hilos) * hilo;
    }

    // The panels of panel_ pivots one after the other: each on its own
    // columns, then its updates on the columns right of it.  On several
    // threads the next panel is taken while the rest of the matrix still
    // receives the updates of the last one, as soon as its columns have them.
    int Ejecutar()
    {
        const long primer_fin = panel_ < n_ ? panel_ : n_;
        Panel panel(this, 0, primer_fin, multiplicadores_[0].data());
        Factorizar(panel, Pivote(0));
        for (long i0 = 0, k = 0; i0 < n_; i0 += panel_, k = 1 - k) {
            const long i1 = i0 + panel_ < n_ ? i0 + panel_ : n_;
            complejo* M = multiplicadores_[k].data();
            if (panel.singular >= 0) {
                // Leave the matrix as the plain loop leaves it: every entry
                // with the updates of the pivots before the singular one.
                const long i = panel.singular;
                const long s0 = i0 + (i - i0) / tira_ * tira_, s1 = s0 + tira_ < i1 ? s0 + tira_ : i1;
                Actualizar(Pasada{.i0 = s0,
                                  .np = i - s0,
                                  .c0 = s1,
                                  .c1 = i1,
                                  .base = s0 - i0,
                                  .M = M,
                                  .U = pivotes_panel_.data()},
                           false, nullptr);
                Actualizar(Pasada{.i0 = i0,
                                  .np = i - i0,
                                  .c0 = i1,
                                  .c1 = n_ + 1,
                                  .base = 0,
                                  .M = M,
                                  .U = pivotes_.data()},
                           true, nullptr);
                MessageBox(SINGULAR, ATENCION);
                return 0;
            }
            const Pasada resto{.i0 = i0,
                               .np = i1 - i0,
                               .c0 = i1,
                               .c1 = n_ + 1,
                               .base = 0,
                               .M = M,
                               .U = pivotes_.data()};
            if (i1 >= n_) {
                Actualizar(resto, true, nullptr);
                break;
            }
            const long i2 = i1 + panel_ < n_ ? i1 + panel_ : n_;
            panel.Reiniciar(i1, i2, multiplicadores_[1 - k].data());
            Actualizar(resto, true, &panel);
        }
        Sustituir();
        return 1;
    }

private:
    friend class Panel;

    complejo* Fila(long j) const { return matriz_ + j * ancho_fila_; }

    Candidato Pivote(long i) const
    {
        Candidato c;
        for (long f = i; f < n_; ++f)
            c.Ver(Fila(f)[i], f);
        return c;
    }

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
    // updates of the pivots above it.
    void FilasPivote(const Pasada& P, long ca, long cb, bool intercambiar)
    {
        if (intercambiar)
            for (long r = 0; r < P.np; ++r) {
                const long i = P.i0 + r, p = intercambio_[static_cast<std::size_t>(i)];
                if (p != i)
                    std::swap_ranges(Fila(i) + ca, Fila(i) + cb, Fila(p) + ca);
            }
        for (long c = ca; c < cb; ++c) {
            complejo* u = P.U + (c - P.c0) * panel_;
            for (long r = 0; r < P.np; ++r) {
                complejo& e = Fila(P.i0 + r)[c];
                if (r > 0)
                    Acumular(e, P.M + (P.i0 + r) * panel_ + P.base, u, r);
                u[r] = e;
            }
        }
    }

    // Rows ja .. jb - 1, below the pivot rows, on columns ca0 .. cb0 - 1
    // (ca0 at a whole number of strips from P.c0): each entry receives the
    // updates of the pivots in order, from the pivot rows in P.U.  listo(t)
    // waits until strip t (from P.c0) of the pivot rows is ready.  The pivot
    // search of column P.c0 (when it is a column of the matrix) into *cand,
    // when cand is not null.
    template <class Listo>
    void Filas(const Pasada& P, const Listo& listo, long ja, long jb, long ca0, long cb0, Candidato* cand)
    {
        thread_local std::vector<ComplejoPartido> partidos; // the rows' multipliers
        if (partidos.size() < static_cast<std::size_t>(FILAS_BLOQUE * panel_))
            partidos.resize(static_cast<std::size_t>(FILAS_BLOQUE * panel_));
        for (long jc = ja; jc < jb; jc += FILAS_BLOQUE) {
            const long jd = jc + FILAS_BLOQUE < jb ? jc + FILAS_BLOQUE : jb;
            bool partida[FILAS_BLOQUE]; // the row's multipliers could be split
            for (long j = jc; j < jd; ++j) {
                bool bien = true;
                const complejo* m = P.M + j * panel_ + P.base;
                ComplejoPartido* m2 = partidos.data() + (j - jc) * panel_;
                for (long q = 0; q < P.np; ++q)
                    bien = Partir(m[q], &m2[q]) && bien;
                partida[j - jc] = bien;
            }
            for (long ca = ca0; ca < cb0; ca += COLUMNAS_TRAMO) {
                const long cb = ca + COLUMNAS_TRAMO < cb0 ? ca + COLUMNAS_TRAMO : cb0;
                listo((ca - P.c0) / COLUMNAS_TRAMO);
                for (long j = jc; j < jd; ++j) {
                    complejo* a = Fila(j);
                    if (partida[j - jc]) {
                        const ComplejoPartido* m = partidos.data() + (j - jc) * panel_;
                        for (long c = ca; c < cb; ++c)
                            AcumularPartido(a[c], m, P.U + (c - P.c0) * panel_, P.np);
                    } else {
                        const complejo* m = P.M + j * panel_ + P.base;
                        for (long c = ca; c < cb; ++c)
                            Acumular(a[c], m, P.U + (c - P.c0) * panel_, P.np);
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
        const long tramos = (columnas + COLUMNAS_TRAMO - 1) / COLUMNAS_TRAMO;
        // Per strip: 0 not ready, 1 ready.
        std::unique_ptr<std::atomic<unsigned char>[]> estado(
            new std::atomic<unsigned char>[static_cast<std::size_t>(tramos)]);
        for (long t = 0; t < tramos; ++t)
            estado[t].store(0, std::memory_order_relaxed);
        Reparto de_pivote(tramos);
        auto listo = [&](long t) {
            for (unsigned vuelta = 1; estado[t].load(std::memory_order_acquire) == 0; ++vuelta)
                EsperaCorta(vuelta);
        };
        auto filas_pivote = [&] {
            for (long t = de_pivote.Siguiente(); t >= 0; t = de_pivote.Siguiente()) {
                const long ca = P.c0 + t * COLUMNAS_TRAMO, cb = ca + COLUMNAS_TRAMO < P.c1 ? ca + COLUMNAS_TRAMO : P.c1;
                FilasPivote(P, ca, cb, intercambiar);
                estado[t].store(1, std::memory_order_release);
            }
        };
        const long primera = P.i0 + P.np;
        const long filas = n_ - primera;
        const long primer_bloque = primera / FILAS_BLOQUE, bloques = (n_ + FILAS_BLOQUE - 1) / FILAS_BLOQUE;
        const bool solo = hilos_ <= 1 || (filas > 0 ? filas : 1) * columnas * P.np < 16384;
        // The rows below, a block at a time as `reparto` hands them to
        // `hilo`, on columns ca .. cb - 1; gives the blocks done.
        auto filas_abajo = [&](RepartoPorDueno& reparto, int hilo, long ca, long cb, Candidato* cand) {
            long cuenta = 0;
            for (long b = reparto.Siguiente(hilo); b >= 0; b = reparto.Siguiente(hilo), ++cuenta) {
                PuntoDeFallo(EtapaCalculo::actualizacion, hilo, solo ? 1 : hilos_);
                PuntoDeCancelacion();
                Filas(P, listo, b * FILAS_BLOQUE > primera ? b * FILAS_BLOQUE : primera,
                      (b + 1) * FILAS_BLOQUE < n_ ? (b + 1) * FILAS_BLOQUE : n_, ca, cb, cand);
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
        const long corte = std::min(P.c0 + (ancho + COLUMNAS_TRAMO - 1) / COLUMNAS_TRAMO * COLUMNAS_TRAMO, P.c1);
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

    void Sustituir()
    {
        const long n = n_;
        corrientes_[n - 1] = divcom(Fila(n - 1)[n], Fila(n - 1)[n - 1]);
        for (long i = n - 2; i >= 0; --i) {
            const complejo* a = Fila(i);
            long double sr = a[n].r, si = a[n].i;
            for (long j = i + 1; j < n; ++j) {
                const complejo x = corrientes_[j];
                const long double tr = a[j].r * x.r - a[j].i * x.i;
                const long double ti = a[j].r * x.i + a[j].i * x.r;
                sr -= tr;
                si -= ti;
            }
            corrientes_[i] = divcom(complejo{sr, si}, a[i]);
        }
    }

    long n_;          // modes
    long ancho_fila_; // entries of a row of the augmented matrix, n + 1
    int hilos_;
    long panel_; // panel width
    long tira_;  // strip width within a panel
    complejo* matriz_;
    complejo* corrientes_; // matriz_i
    std::vector<complejo> multiplicadores_[2]; // by row, of one panel and of the next
    std::vector<complejo> pivotes_;            // the pivot rows by column, in the trailing update
    std::vector<complejo> pivotes_panel_; // the same within a panel
    std::vector<long> intercambio_; // the row exchanged with each pivot row
};

void Panel::Reiniciar(long i0, long i1, complejo* multiplicadores)
{
    i0_ = i0;
    i1_ = i1;
    multiplicadores_ = multiplicadores;
    i_ = s0_ = i0;
    s1_ = s0_ + e_->tira_ < i1 ? s0_ + e_->tira_ : i1;
    singular = -1;
    paso_ = Paso{};
    pendiente_ = false;
    numero_ = -1;
}

long Panel::Trabajo() const { return (e_->n_ - i0_) * (i1_ - i0_); }

long Panel::Preparar(long numero, long* primera)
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
            s1_ = s0_ + e.tira_ < i1_ ? s0_ + e.tira_ : i1_;
        } else {
            pasada_ = Pasada{.i0 = s0_,
                             .np = s1_ - s0_,
                             .c0 = s1_,
                             .c1 = i1_,
                             .base = s0_ - i0_,
                             .M = multiplicadores_,
                             .U = e.pivotes_panel_.data()};
            e.FilasPivote(pasada_, s1_, i1_, false);
            paso_ = Paso{.pasada = true, .i = s0_, .s1 = s1_, .fila = s1_, .buscar = true, .columna = s1_};
            return Piezas(numero, primera);
        }
    }
    paso_.pasada = false;
    BarraProgreso(TEXTO_I, static_cast<std::int32_t>(i_), static_cast<std::int32_t>(e.n_ - 1));
    PuntoDeCancelacion();
    const long p = siguiente_.p;
    if (p < 0) {
        singular = i_;
        return -1;
    }
    if (p != i_)
        Intercambiar(i_, p);
    e.intercambio_[static_cast<std::size_t>(i_)] = p;
    paso_ = Paso{.pasada = false, .i = i_, .s1 = s1_, .fila = i_ + 1, .buscar = i_ + 1 < s1_, .columna = i_ + 1};
    ++i_;
    return Piezas(numero, primera);
}

void Panel::Hacer(long b, int hilo)
{
    PuntoDeFallo(EtapaCalculo::panel, hilo, static_cast<int>(candidatos_.size()));
    Eliminacion& e = *e_;
    const long ja = b * FILAS_BLOQUE > paso_.fila ? b * FILAS_BLOQUE : paso_.fila;
    const long jb = (b + 1) * FILAS_BLOQUE < e.n_ ? (b + 1) * FILAS_BLOQUE : e.n_;
    CandidatoDeHilo& suyo = candidatos_[static_cast<std::size_t>(hilo)];
    if (suyo.paso != numero_) {
        suyo.paso = numero_;
        suyo.c = Candidato{};
    }
    if (paso_.pasada) {
        e.Filas(pasada_, [](long) {}, ja, jb, pasada_.c0, pasada_.c1, &suyo.c);
        return;
    }
    for (long j = ja; j < jb; ++j)
        Eliminar(paso_.i, paso_.s1, j);
    if (paso_.buscar)
        for (long j = ja; j < jb; ++j)
            suyo.c.Ver(e.Fila(j)[paso_.columna], j);
}

// The pieces of rows fila .. n - 1: the blocks of FILAS_BLOQUE rows they lie
// in, numbered as in the trailing update so that each row stays with the
// same thread.  The pieces hold a pivot search.
long Panel::Piezas(long numero, long* primera)
{
    numero_ = numero;
    pendiente_ = true;
    *primera = paso_.fila / FILAS_BLOQUE;
    return paso_.fila < e_->n_ ? (e_->n_ + FILAS_BLOQUE - 1) / FILAS_BLOQUE - *primera : 0;
}

complejo* Panel::Mult(long j) const { return multiplicadores_ + j * e_->panel_; }

// Rows i and p over the panel's columns i .. i1 - 1, and the multipliers of
// the panel's earlier pivots, which belong to the rows' pending updates.
void Panel::Intercambiar(long i, long p)
{
    std::swap_ranges(e_->Fila(i) + i, e_->Fila(i) + i1_, e_->Fila(p) + i);
    std::swap_ranges(Mult(i), Mult(i) + (i - i0_), Mult(p));
}

// Pivot i on row j (below it), over the columns i .. s1 - 1.
void Panel::Eliminar(long i, long s1, long j)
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

long AnchoPanel()
{
    const int fijado = PanelFijado();
    return fijado > 0 ? fijado : PANEL_ELIMINACION;
}

} // namespace

int calcular_i(Calculo& an)
{
    const long n = an.maximo_dipolos;
    for (long i = 0; i < n; ++i)
        an.matriz_z[i * (n + 1) + n] = ExcitacionModo(an, i);
    const int tira = TiraFijada();
    Eliminacion e(an, n, HilosPara(n), AnchoPanel(), tira > 0 ? tira : TIRA_ELIMINACION);
    return e.Ejecutar();
}

std::uint64_t MemoriaEliminacion(long n)
{
    return Eliminacion::Memoria(n, HilosPara(n), AnchoPanel());
}
