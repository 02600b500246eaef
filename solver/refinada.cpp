#include "solver/refinada.h"

#include "model/declara.h"
#include "platform/memoria.h"
#include "platform/mensajes.h"
#include "platform/progreso.h"
#include "solver/adaptar.h"
#include "solver/eliminacion.h"
#include "solver/factor_doble.h"
#include "solver/lineas.h"
#include "solver/openblas.h"
#include "solver/paralelo.h"
#include "solver/solucion.h"
#include "solver/textos.h"

#include <chrono>
#include <cfloat>
#include <cmath>
#include <complex>
#include <cstdint>
#include <new>
#include <vector>

namespace {

// The address space one calling thread of OpenBLAS takes (its work buffer,
// 128 MiB in Debian's build, and the thread's stack), with a margin.
constexpr std::uint64_t ESPACIO_OPENBLAS_HILO = std::uint64_t{160} << 20;

// Each thread's last refined solve: two analyses at once on two threads
// report each its own.
thread_local InformeRefinada informe;

double Desde(std::chrono::steady_clock::time_point t0)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// Rows of a piece of the residual and of the copy.
constexpr long FILAS_TROZO = 8;

long double Modulo1(const complejo& c) { return std::fabs(c.r) + std::fabs(c.i); }

// A value of 80 bits as a double, false when it is not zero and not a normal
// double (too large, or so small that the copy would lose its digits).
bool EnDoble(long double v, double* d)
{
    *d = static_cast<double>(v);
    return v == 0 || (std::isfinite(*d) && std::fabs(*d) >= DBL_MIN);
}

// The backward error of x as a solution of Z x = b, ||Z|| = norma_z (see
// refinada.h); r = b - Z x, formed in 80 bits, each row's sum in column
// order.  `parable`: a request to stop ends it, every FILAS_TROZO rows.
long double ErrorInversoDe(const Calculo& an, long n, int hilos, long double norma_z, const complejo* b,
                           const complejo* x, complejo* r, bool parable)
{
    EnTrozos(hilos, n, FILAS_TROZO, [&](long desde, long hasta) {
        if (parable)
            PuntoDeCancelacion();
        long i = desde;
        // Two rows at a time, each sum as the one-row loop below forms it:
        // x read once for both, and four sums in turn instead of two, which
        // keeps the x87's additions busy.
        for (; i + 1 < hasta; i += 2) {
            const complejo* a = an.matriz_z + i * (n + 1);
            const complejo* c = a + (n + 1);
            long double sr = b[i].r, si = b[i].i, ur = b[i + 1].r, ui = b[i + 1].i;
            for (long j = 0; j < n; ++j) {
                const long double xr = x[j].r, xi = x[j].i;
                const long double tr = a[j].r * xr - a[j].i * xi;
                const long double ti = a[j].r * xi + a[j].i * xr;
                const long double vr = c[j].r * xr - c[j].i * xi;
                const long double vi = c[j].r * xi + c[j].i * xr;
                sr -= tr;
                si -= ti;
                ur -= vr;
                ui -= vi;
            }
            r[i] = {sr, si};
            r[i + 1] = {ur, ui};
        }
        for (; i < hasta; ++i) {
            const complejo* a = an.matriz_z + i * (n + 1);
            long double sr = b[i].r, si = b[i].i;
            for (long j = 0; j < n; ++j) {
                const long double tr = a[j].r * x[j].r - a[j].i * x[j].i;
                const long double ti = a[j].r * x[j].i + a[j].i * x[j].r;
                sr -= tr;
                si -= ti;
            }
            r[i] = {sr, si};
        }
    });
    long double rmax = 0, xmax = 0, bmax = 0;
    for (long i = 0; i < n; ++i) {
        rmax = std::fmax(rmax, Modulo1(r[i]));
        xmax = std::fmax(xmax, Modulo1(x[i]));
        bmax = std::fmax(bmax, Modulo1(b[i]));
    }
    if (!std::isfinite(rmax) || !std::isfinite(xmax))
        return INFINITY;
    const long double escala = norma_z * xmax + bmax;
    return escala > 0 ? rmax / escala : (rmax == 0 ? 0 : INFINITY);
}

class Refinamiento {
public:
    Refinamiento(Calculo& an, long n, int hilos, const OpenBlas& blas)
        : an_(an), n_(n), hilos_(hilos), factor_(n, blas)
    {
    }

    // The copy (row j of matriz_z into column j, the transpose) and the
    // largest row sum of the moduli of Z; false when out of double's range.
    bool Copiar()
    {
        std::vector<long double> sumas(static_cast<std::size_t>(n_));
        std::vector<unsigned char> fuera(static_cast<std::size_t>(n_), 0);
        EnTrozos(hilos_, n_, FILAS_TROZO, [&](long desde, long hasta) {
            for (long j = desde; j < hasta; ++j) {
                const complejo* fila = an_.matriz_z + j * (n_ + 1);
                std::complex<double>* columna = factor_.Columna(j);
                long double suma = 0;
                bool bien = true;
                for (long i = 0; i < n_; ++i) {
                    double re, im;
                    bien = EnDoble(fila[i].r, &re) && EnDoble(fila[i].i, &im) && bien;
                    columna[i] = {re, im};
                    suma += Modulo1(fila[i]);
                }
                sumas[static_cast<std::size_t>(j)] = suma;
                fuera[static_cast<std::size_t>(j)] = bien ? 0 : 1;
            }
        });
        norma_z_ = 0;
        for (long j = 0; j < n_; ++j) {
            if (fuera[static_cast<std::size_t>(j)] || !std::isfinite(sumas[static_cast<std::size_t>(j)]))
                return false;
            if (sumas[static_cast<std::size_t>(j)] > norma_z_)
                norma_z_ = sumas[static_cast<std::size_t>(j)];
        }
        return true;
    }

    Refinado Resolver()
    {
        const long n = n_;
        informe = InformeRefinada{};
        auto t0 = std::chrono::steady_clock::now();
        if (!Copiar())
            return Refinado::fuera_de_rango;
        std::vector<complejo> b(static_cast<std::size_t>(n));
        for (long i = 0; i < n; ++i) {
            b[static_cast<std::size_t>(i)] = ExcitacionModo(an_, i);
            double d;
            if (!EnDoble(b[static_cast<std::size_t>(i)].r, &d) || !EnDoble(b[static_cast<std::size_t>(i)].i, &d))
                return Refinado::fuera_de_rango;
        }
        informe.segundos_copia = Desde(t0);
        t0 = std::chrono::steady_clock::now();
        if (!factor_.Factorizar(hilos_))
            return Refinado::sin_convergencia;
        informe.segundos_factores = Desde(t0);
        t0 = std::chrono::steady_clock::now();

        std::vector<complejo> x(static_cast<std::size_t>(n)), r(static_cast<std::size_t>(n)),
            mejor(static_cast<std::size_t>(n));
        if (!Corregir(b.data(), x.data(), false))
            return Refinado::sin_convergencia;
        long double error_mejor = INFINITY, error_anterior = INFINITY;
        for (int paso = 0;; ++paso) {
            PuntoDeCancelacion();
            const long double error = Residuo(b.data(), x.data(), r.data());
            if (error < error_mejor) {
                error_mejor = error;
                mejor = x;
            }
            // Stop at the rounding of the 80-bit residual itself, once the
            // error no longer halves, or after the last correction allowed.
            if (error <= ERROR_SUFICIENTE || !(error <= error_anterior / 2) || paso == PASOS_REFINADA)
                break;
            error_anterior = error;
            if (!Corregir(r.data(), x.data(), true))
                break; // a correction that changes nothing, or not finite
            ++informe.correcciones;
        }
        informe.segundos_correcciones = Desde(t0);
        informe.error = error_mejor;
        if (!(error_mejor <= TOLERANCIA_REFINADA))
            return Refinado::sin_convergencia;
        for (long i = 0; i < n; ++i)
            an_.matriz_i[i] = mejor[static_cast<std::size_t>(i)];
        return Refinado::hecho;
    }

    long double Residuo(const complejo* b, const complejo* x, complejo* r) const
    {
        return ErrorInversoDe(an_, n_, hilos_, norma_z_, b, x, r, true);
    }


private:
    // With the factors, the solution of M y = v scaled by a power of two
    // into double's range and back: y replaces x, or is added to it
    // (`sumar`).  false when y is not finite, or when added changes nothing.
    bool Corregir(const complejo* v, complejo* x, bool sumar)
    {
        const long n = n_;
        long double vmax = 0;
        for (long i = 0; i < n; ++i)
            vmax = std::fmax(vmax, std::fmax(std::fabs(v[i].r), std::fabs(v[i].i)));
        if (!std::isfinite(vmax))
            return false;
        if (vmax == 0) {
            if (!sumar)
                for (long i = 0; i < n; ++i)
                    x[i] = {0, 0};
            return !sumar;
        }
        const int e = std::ilogb(vmax);
        w_.resize(static_cast<std::size_t>(n));
        for (long i = 0; i < n; ++i)
            w_[static_cast<std::size_t>(i)] = {static_cast<double>(std::ldexp(v[i].r, -e)),
                                               static_cast<double>(std::ldexp(v[i].i, -e))};
        factor_.Resolver(w_.data(), hilos_);
        bool cambia = false;
        for (long i = 0; i < n; ++i) {
            const long double yr = std::ldexp(static_cast<long double>(w_[static_cast<std::size_t>(i)].real()), e);
            const long double yi = std::ldexp(static_cast<long double>(w_[static_cast<std::size_t>(i)].imag()), e);
            if (!std::isfinite(yr) || !std::isfinite(yi))
                return false;
            if (!sumar) {
                x[i] = {yr, yi};
                continue;
            }
            const complejo nuevo{x[i].r + yr, x[i].i + yi};
            cambia = cambia || nuevo.r != x[i].r || nuevo.i != x[i].i;
            x[i] = nuevo;
        }
        return !sumar || cambia;
    }

    Calculo& an_;
    long n_;
    int hilos_;
    FactorDoble factor_;
    long double norma_z_ = 0;
    std::vector<std::complex<double>> w_;
};

} // namespace

std::uint64_t MemoriaRefinada(long n)
{
    const std::uint64_t un = static_cast<std::uint64_t>(n > 0 ? n : 0);
    // The factors; b, x, r and the best x in 80 bits; the scaled vector in
    // double; the row sums and flags of the copy.
    return FactorDoble::Memoria(n) + un * (4 * sizeof(complejo) + sizeof(std::complex<double>) + sizeof(long double) + 1);
}

Refinado calcular_i_refinada(Calculo& an)
{
    const long n = an.maximo_dipolos;
    for (long i = 0; i < n; ++i)
        an.matriz_z[i * (n + 1) + n] = ExcitacionModo(an, i);
    if (MemoriaRefinada(n) > an.memoria_copia_doble + an.memoria_sobrante)
        return Refinado::sin_memoria;
    const OpenBlas* blas = CargarOpenBlas();
    if (!blas)
        return Refinado::sin_biblioteca;
    // OpenBLAS reserves a work buffer of address space for every thread that
    // calls it, and waits for ever when an address-space limit refuses one:
    // under such a limit, only as many threads as have room for one (the
    // pieces, and so the bits, are the same on any number of threads).
    int hilos = HilosPara(n);
    if (const std::uint64_t espacio = EspacioDeDireccionesLibre(); espacio != UINT64_MAX) {
        const std::uint64_t propio = MemoriaRefinada(n);
        const std::uint64_t caben = espacio > propio ? (espacio - propio) / ESPACIO_OPENBLAS_HILO : 0;
        if (caben == 0)
            return Refinado::sin_memoria;
        if (caben < static_cast<std::uint64_t>(hilos))
            hilos = static_cast<int>(caben);
    }
    try {
        Refinamiento refinamiento(an, n, hilos, *blas);
        return refinamiento.Resolver();
    } catch (const std::bad_alloc&) {
        return Refinado::sin_memoria;
    }
}

InformeRefinada UltimaRefinada() { return informe; }

long double ErrorInverso(const Calculo& an)
{
    const long n = an.maximo_dipolos;
    long double norma_z = 0;
    for (long i = 0; i < n; ++i) {
        long double suma = 0;
        for (long j = 0; j < n; ++j)
            suma += Modulo1(an.matriz_z[i * (n + 1) + j]);
        norma_z = std::fmax(norma_z, suma);
    }
    std::vector<complejo> b(static_cast<std::size_t>(n)), r(static_cast<std::size_t>(n));
    for (long i = 0; i < n; ++i)
        b[static_cast<std::size_t>(i)] = ExcitacionModo(an, i);
    return ErrorInversoDe(an, n, HilosPara(n), norma_z, b.data(), an.matriz_i, r.data(), false);
}

int resolver_corrientes(Calculo& an)
{
    if (!UsaRefinada(an.SOLUCION, an.maximo_dipolos))
        return calcular_i(an);
    const char* aviso = nullptr;
    switch (calcular_i_refinada(an)) {
    case Refinado::hecho: return 1;
    case Refinado::sin_convergencia: aviso = REFINADA_SIN_CONVERGENCIA; break;
    case Refinado::fuera_de_rango: aviso = REFINADA_FUERA_DE_RANGO; break;
    case Refinado::sin_memoria: aviso = REFINADA_SIN_MEMORIA; break;
    case Refinado::sin_biblioteca: aviso = REFINADA_SIN_BIBLIOTECA; break;
    }
    MessageBox(aviso, ATENCION);
    return calcular_i(an);
}
