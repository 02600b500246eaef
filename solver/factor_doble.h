// LU factors, with partial pivoting, of a double-precision copy of the
// impedance matrix, through the BLAS and LAPACK of OpenBLAS (loaded by
// solver/openblas.h).  Qt-free.
//
// OpenBLAS's own threaded factorization shares the work out by the number
// of threads, and its results then move in the last bits with that number.
// Here the matrix is cut into a fixed grid instead: panels of PANEL columns
// factored by LAPACK's zgetrf, and the update of the rest of the matrix in
// tiles of at most ALTO_TESELA x ANCHO_TESELA entries, each one zgemm call;
// every piece is the same call on the same data whatever thread runs it
// (OpenBLAS itself on one thread), so the factors come out the same to the
// bit on any number of threads.  The pieces go to the program's thread team;
// while the others update the rest, the calling thread updates and factors
// the next panel.  A sequential build of the library, which may lack the
// locks for calls from several threads at once, gets all of them from the
// calling thread: the same pieces, the same bits; two analyses at once on
// two threads then take turns with it, a factorization or solve at a time.
#pragma once

#include "solver/openblas.h"

#include <complex>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

class FactorDoble {
public:
    static constexpr long PANEL = 64;
    static constexpr long ALTO_TESELA = 256;
    static constexpr long ANCHO_TESELA = 128;

    // Bytes the factors of n modes take (the copy and its pivots).
    static std::uint64_t Memoria(long n);

    // Room for an n x n copy; std::bad_alloc when there is none.  `blas`
    // outlives it.
    FactorDoble(long n, const OpenBlas& blas);

    long Modos() const { return n_; }
    // Column j of the copy (n entries).  The copy is of the transpose: column
    // j holds row j of the matrix, which the rows of matriz_z give in
    // order; Resolver undoes it.
    std::complex<double>* Columna(long j) { return a_.get() + j * n_; }

    // Factors the copy in place on `hilos` threads.  false when a pivot is
    // exactly zero in double precision (the factors are then of no use).
    // A request to stop (platform/progreso.h) ends it at the next panel, by
    // CalculoCancelado, between the library's calls.
    bool Factorizar(int hilos);

    // x <- M^-1 x, M the matrix whose transpose was copied, from its
    // factors, on `hilos` threads.  The copy is P L U = M^T, so that
    // M = U^T L^T P^T: a block of PANEL unknowns at a time, its triangle
    // solved, then its part taken from the unknowns after it (before it, on
    // the way back), in tiles of ANCHO_TESELA columns, one zgemv each; the
    // same pieces on any number of threads.
    void Resolver(std::complex<double>* x, int hilos) const;

private:
    void Pasos(int hilos);
    void FactorizarPanel(long k, long w);
    void Cambios(long k, long w, long c0, long c1);
    void Triangular(long k, long w, long c0, long c1);
    void Producto(long k, long w, long r0, long r1, long c0, long c1);
    void CambiosIzquierda(int hilos);

    std::complex<double>* A(long i, long j) { return a_.get() + j * n_ + i; }
    const std::complex<double>* A(long i, long j) const { return a_.get() + j * n_ + i; }

    // The copy is left unwritten until it is filled, on all threads, which
    // brings its pages in: cleared first on one thread, a copy of 4400 modes
    // cost a tenth of a second more.
    struct Liberar {
        void operator()(std::complex<double>* p) const { std::free(p); }
    };

    int Hilos(int hilos) const;

    const OpenBlas& blas_;
    long n_;
    std::unique_ptr<std::complex<double>[], Liberar> a_; // by columns
    std::vector<int> pivotes_;            // LAPACK's: row i exchanged with row pivotes_[i] - 1
    bool singular_ = false;
};
