#include "solver/factor_doble.h"

#include "model/declara.h"
#include "platform/memoria.h"
#include "platform/progreso.h"
#include "solver/paralelo.h"
#include "solver/textos.h"

#include <algorithm>
#include <atomic>
#include <new>
#include <memory>
#include <mutex>

namespace {

const std::complex<double> UNO{1, 0}, MENOS_UNO{-1, 0};

// OpenBLAS runs each call on the thread that makes it: the pieces are
// shared out by the program's own team.  Loaded to start no threads, and
// kept so before every factorization and solve.
void OpenBlasEnUnHilo(const OpenBlas& blas)
{
    if (blas.hilos() != 1)
        blas.fijar_hilos(1);
}

// A sequential build of the library may lack the locks for calls from
// several threads at once, and every call then comes from the calling
// thread: two analyses at once on two threads take turns with it, a whole
// factorization or solve at a time.  A build for several threads needs no
// turns.
std::unique_lock<std::mutex> TurnoBiblioteca(const OpenBlas& blas)
{
    static std::mutex turno;
    if (blas.paralela() != 0)
        return {};
    return std::unique_lock<std::mutex>(turno);
}

} // namespace

std::uint64_t FactorDoble::Memoria(long n)
{
    const std::uint64_t un = static_cast<std::uint64_t>(n > 0 ? n : 0);
    return un * un * sizeof(std::complex<double>) + un * sizeof(int);
}

FactorDoble::FactorDoble(long n, const OpenBlas& blas)
    : blas_(blas), n_(n), a_(static_cast<std::complex<double>*>(
                 std::malloc(sizeof(std::complex<double>) * static_cast<std::size_t>(n > 0 ? n : 1) *
                             static_cast<std::size_t>(n > 0 ? n : 1)))),
      pivotes_(static_cast<std::size_t>(n))
{
    if (!a_)
        throw std::bad_alloc();
    PaginasGrandes(a_.get(), sizeof(std::complex<double>) * static_cast<std::uint64_t>(n > 0 ? n : 0) *
                           static_cast<std::uint64_t>(n > 0 ? n : 0));
}

void FactorDoble::FactorizarPanel(long k, long w)
{
    int* p = pivotes_.data() + k;
    const int m = static_cast<int>(n_ - k), ancho = static_cast<int>(w), lda = static_cast<int>(n_);
    int info = 0;
    blas_.zgetrf(&m, &ancho, A(k, k), &lda, p, &info);
    if (info != 0)
        singular_ = true;
    // From the panel's rows to the matrix's.
    for (long t = 0; t < w; ++t)
        p[t] += static_cast<int>(k);
}

// The row exchanges of the panel k .. k + w - 1 on columns c0 .. c1 - 1.
void FactorDoble::Cambios(long k, long w, long c0, long c1)
{
    const int columnas = static_cast<int>(c1 - c0), lda = static_cast<int>(n_), k1 = static_cast<int>(k + 1),
              k2 = static_cast<int>(k + w), uno = 1;
    blas_.zlaswp(&columnas, A(0, c0), &lda, &k1, &k2, pivotes_.data(), &uno);
}

// The panel's rows of U on columns c0 .. c1 - 1: L11^-1 times them.
void FactorDoble::Triangular(long k, long w, long c0, long c1)
{
    blas_.ztrsm(CBLAS_COLUMNAS, CBLAS_IZQUIERDA, CBLAS_INFERIOR, CBLAS_SIN_TRASPONER, CBLAS_DIAGONAL_UNO,
                static_cast<int>(w), static_cast<int>(c1 - c0), &UNO, A(k, k), static_cast<int>(n_), A(k, c0),
                static_cast<int>(n_));
}

// Tile r0 .. r1 - 1 x c0 .. c1 - 1 below the panel: A -= L21 U12.
void FactorDoble::Producto(long k, long w, long r0, long r1, long c0, long c1)
{
    blas_.zgemm(CBLAS_COLUMNAS, CBLAS_SIN_TRASPONER, CBLAS_SIN_TRASPONER, static_cast<int>(r1 - r0),
                static_cast<int>(c1 - c0), static_cast<int>(w), &MENOS_UNO, A(r0, k), static_cast<int>(n_), A(k, c0),
                static_cast<int>(n_), &UNO, A(r0, c0), static_cast<int>(n_));
}

// Panel by panel.  At the step of the panel k .. k + w - 1 (factored), the
// columns right of it fall in blocks: first the next panel's, then blocks of
// ANCHO_TESELA; each block gets the panel's row exchanges and its rows of U
// (one piece), and then its tiles of ALTO_TESELA rows below the panel (one
// piece each).  The calling thread does the next panel's block and
// factors it, then helps with the rest; the others take the pieces of the
// rest in order, the blocks' rows of U before any tile.
void FactorDoble::Pasos(int hilos)
{
    const long n = n_;
    long w = PANEL < n ? PANEL : n;
    FactorizarPanel(0, w);
    for (long k = 0; k < n;) {
        BarraProgreso(TEXTO_I, static_cast<std::int32_t>(k), static_cast<std::int32_t>(n - 1));
        // Between panels no call of the library is under way.
        PuntoDeCancelacion();
        const long c = k + w; // first column right of the panel
        if (c >= n)
            break;
        const long w2 = PANEL < n - c ? PANEL : n - c;
        const long resto = c + w2; // columns of the blocks after the next panel
        const long bloques = (n - resto + ANCHO_TESELA - 1) / ANCHO_TESELA;
        const long filas = (n - c + ALTO_TESELA - 1) / ALTO_TESELA;
        std::unique_ptr<std::atomic<unsigned char>[]> listo(new std::atomic<unsigned char>[bloques > 0 ? bloques : 1]);
        for (long b = 0; b < bloques; ++b)
            listo[b].store(0, std::memory_order_relaxed);
        // Pieces: the blocks' rows of U (0 .. bloques - 1), then the tiles,
        // block by block (bloques + b * filas + t).
        Reparto piezas(bloques + bloques * filas);
        auto bloque = [&](long b, long* c0, long* c1) {
            *c0 = resto + b * ANCHO_TESELA;
            *c1 = *c0 + ANCHO_TESELA < n ? *c0 + ANCHO_TESELA : n;
        };
        auto resto_de_piezas = [&] {
            for (long q = piezas.Siguiente(); q >= 0; q = piezas.Siguiente()) {
                long c0, c1;
                if (q < bloques) {
                    bloque(q, &c0, &c1);
                    Cambios(k, w, c0, c1);
                    Triangular(k, w, c0, c1);
                    listo[q].store(1, std::memory_order_release);
                    continue;
                }
                const long b = (q - bloques) / filas, t = (q - bloques) % filas;
                bloque(b, &c0, &c1);
                for (unsigned vuelta = 1; listo[b].load(std::memory_order_acquire) == 0; ++vuelta)
                    EsperaCorta(vuelta);
                const long r0 = c + t * ALTO_TESELA, r1 = r0 + ALTO_TESELA < n ? r0 + ALTO_TESELA : n;
                Producto(k, w, r0, r1, c0, c1);
            }
        };
        auto trabajo = [&](int hilo) {
            if (hilo == 0) {
                Cambios(k, w, c, resto);
                Triangular(k, w, c, resto);
                for (long r0 = c; r0 < n; r0 += ALTO_TESELA)
                    Producto(k, w, r0, r0 + ALTO_TESELA < n ? r0 + ALTO_TESELA : n, c, resto);
                FactorizarPanel(c, w2);
            }
            resto_de_piezas();
        };
        if (hilos > 1 && bloques > 0)
            EnParalelo(hilos, trabajo);
        else
            trabajo(0);
        k = c;
        w = w2;
    }
    CambiosIzquierda(hilos);
}

// Every panel's row exchanges on the columns left of it (the factors of the
// panels before), a block of PANEL columns at a time: block c0 .. c1 - 1
// takes those of all the rows from c1 on, in order.
void FactorDoble::CambiosIzquierda(int hilos)
{
    const long n = n_;
    const long bloques = (n + PANEL - 1) / PANEL;
    EnTrozos(hilos, bloques, 1, [&](long desde, long hasta) {
        for (long b = desde; b < hasta; ++b) {
            const long c0 = b * PANEL, c1 = c0 + PANEL < n ? c0 + PANEL : n;
            const int columnas = static_cast<int>(c1 - c0), lda = static_cast<int>(n), k1 = static_cast<int>(c1 + 1),
                      k2 = static_cast<int>(n), uno = 1;
            if (c1 < n)
                blas_.zlaswp(&columnas, A(0, c0), &lda, &k1, &k2, pivotes_.data(), &uno);
        }
    });
}

int FactorDoble::Hilos(int hilos) const
{
    return hilos > 0 && blas_.paralela() != 0 ? hilos : 1;
}

bool FactorDoble::Factorizar(int hilos)
{
    if (n_ <= 0)
        return false;
    const std::unique_lock<std::mutex> turno = TurnoBiblioteca(blas_);
    OpenBlasEnUnHilo(blas_);
    singular_ = false;
    Pasos(Hilos(hilos));
    return !singular_;
}

void FactorDoble::Resolver(std::complex<double>* x, int hilos) const
{
    const std::unique_lock<std::mutex> turno = TurnoBiblioteca(blas_);
    OpenBlasEnUnHilo(blas_);
    hilos = Hilos(hilos);
    const long n = n_;
    const int lda = static_cast<int>(n);
    // The tiles of columns c0 .. c1 - 1 that the block j0 .. j0 + w - 1
    // updates: x_k -= sum over the block's rows i of A(i, k) x_i.
    auto tramos = [&](long j0, long w, long c0, long c1) {
        if (c1 <= c0)
            return;
        const long piezas = (c1 - c0 + ANCHO_TESELA - 1) / ANCHO_TESELA;
        EnTrozos(piezas > 1 ? hilos : 1, piezas, 1, [&](long desde, long hasta) {
            for (long t = desde; t < hasta; ++t) {
                const long a = c0 + t * ANCHO_TESELA, b = a + ANCHO_TESELA < c1 ? a + ANCHO_TESELA : c1;
                blas_.zgemv(CBLAS_COLUMNAS, CBLAS_TRASPUESTA, static_cast<int>(w), static_cast<int>(b - a),
                            &MENOS_UNO, A(j0, a), lda, x + j0, 1, &UNO, x + a, 1);
            }
        });
    };
    // U^T y = x, forwards.
    for (long j0 = 0; j0 < n; j0 += PANEL) {
        const long w = PANEL < n - j0 ? PANEL : n - j0;
        blas_.ztrsv(CBLAS_COLUMNAS, CBLAS_SUPERIOR, CBLAS_TRASPUESTA, CBLAS_DIAGONAL, static_cast<int>(w), A(j0, j0),
                    lda, x + j0, 1);
        tramos(j0, w, j0 + w, n);
    }
    // L^T w = y, backwards (L of unit diagonal).
    for (long j0 = (n - 1) / PANEL * PANEL; j0 >= 0; j0 -= PANEL) {
        const long w = PANEL < n - j0 ? PANEL : n - j0;
        blas_.ztrsv(CBLAS_COLUMNAS, CBLAS_INFERIOR, CBLAS_TRASPUESTA, CBLAS_DIAGONAL_UNO, static_cast<int>(w),
                    A(j0, j0), lda, x + j0, 1);
        tramos(j0, w, 0, j0);
    }
    // x = P w: the row exchanges in reverse order.
    for (long i = n - 1; i >= 0; --i) {
        const long p = pivotes_[static_cast<std::size_t>(i)] - 1;
        if (p != i)
            std::swap(x[i], x[p]);
    }
}
