// The few functions of OpenBLAS the refined solve calls, from the library
// loaded the first time a refined solve needs it, not at program start.
// Loaded at start, OpenBLAS would start one thread per processor there,
// before anything could tell it not to: every run would pay for them, and
// under an address-space limit their stacks would not fit.  Loaded here,
// with OPENBLAS_NUM_THREADS at 1 for the load, it starts none; each call
// then runs on the thread that makes it, the program's own team sharing the
// pieces out (solver/factor_doble.h).  Nothing of BLAS or LAPACK is linked
// at build time.  Qt-free.
#pragma once

// CBLAS's constants.
enum CblasConstante : int {
    CBLAS_COLUMNAS = 102,
    CBLAS_SIN_TRASPONER = 111,
    CBLAS_TRASPUESTA = 112,
    CBLAS_SUPERIOR = 121,
    CBLAS_INFERIOR = 122,
    CBLAS_DIAGONAL = 131,
    CBLAS_DIAGONAL_UNO = 132,
    CBLAS_IZQUIERDA = 141,
};

// The functions, of OpenBLAS's 32-bit integer interface: complex numbers
// are pairs of doubles (std::complex<double>), passed by address.
struct OpenBlas {
    void (*zgemm)(int orden, int trasponer_a, int trasponer_b, int m, int n, int k, const void* alfa, const void* a,
                  int lda, const void* b, int ldb, const void* beta, void* c, int ldc);
    void (*ztrsm)(int orden, int lado, int triangulo, int trasponer, int diagonal, int m, int n, const void* alfa,
                  const void* a, int lda, void* b, int ldb);
    void (*ztrsv)(int orden, int triangulo, int trasponer, int diagonal, int n, const void* a, int lda, void* x,
                  int incx);
    void (*zgemv)(int orden, int trasponer, int m, int n, const void* alfa, const void* a, int lda, const void* x,
                  int incx, const void* beta, void* y, int incy);
    // LAPACK's, by the Fortran convention (every argument by address).
    int (*zgetrf)(const int* m, const int* n, void* a, const int* lda, int* pivotes, int* info);
    int (*zlaswp)(const int* n, void* a, const int* lda, const int* k1, const int* k2, const int* pivotes,
                  const int* incx);
    void (*fijar_hilos)(int hilos);
    int (*hilos)();
    // Whether the library was built for calls from several threads at once
    // (0: the sequential build, which may lack the locks for it).
    int (*paralela)();
};

// The library's functions, loaded on the first call (on any thread; later
// calls return the same table at once); null when it cannot be loaded or
// lacks one of them.
const OpenBlas* CargarOpenBlas();

// The file CargarOpenBlas loads (a name for dlopen; null: libopenblas.so.0,
// the default).  A name that does not exist makes it fail as on a machine
// without the library (tests).  Each name is loaded once.
void UsarBibliotecaOpenBlas(const char* nombre);
