#include "solver/adaptar.h"

#include "model/campos_elemento.h"
#include "model/declara.h"
#include "model/funcione.h"
#include "platform/memoria.h"
#include "platform/mensajes.h"
#include "platform/progreso.h"
#include "solver/cargas.h"
#include "solver/conmutadores.h"
#include "solver/lineas.h"
#include "solver/openblas.h"
#include "solver/paralelo.h"
#include "solver/refinada.h"
#include "solver/solucion.h"
#include "solver/textos.h"
#include "solver/vastreno.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

namespace {

const char* const SIN_MEMORIA = "No hay memoria suficiente. Reduzca el número de modos.";

// Not enough memory for an analysis: nothing of it is kept.
int SinMemoria(Calculo& an)
{
    LiberarMatrices(an);
    an.maximo_dipolos = 0;
    MessageBox(SIN_MEMORIA, ATENCION);
    return 0;
}

// More modes than an analysis can hold, however much memory there is: the
// limit named, nothing kept.
int DemasiadosModos(Calculo& an, int n)
{
    LiberarMatrices(an);
    an.maximo_dipolos = 0;
    MessageBox("La antena tiene " + std::string(n < 0 || n == INT32_MAX ? "más de " : "") +
                   std::to_string(n < 0 ? INT32_MAX : n) + " modos, y se analizan como mucho " +
                   std::to_string(MAXIMO_MODOS) + ". Reduzca el número de modos.",
               ATENCION);
    return 0;
}

// A fresh block costs the kernel a page fault and a page cleared on the
// first write to each of its pages, about a microsecond a page on one
// thread.  For a large block that is done here, on all threads, a run of
// pages each, writing a zero where the block already holds one.
void TraerPaginas(void* bloque, std::uint64_t bytes)
{
    constexpr std::uint64_t MINIMO = 8u << 20;
    constexpr long TROZO = 1L << 20;
    if (bytes < MINIMO)
        return; // the pages come in as the fill writes them
    const long pagina = sysconf(_SC_PAGESIZE) > 0 ? sysconf(_SC_PAGESIZE) : 4096;
    volatile unsigned char* const b = static_cast<unsigned char*>(bloque);
    EnTrozos(HilosCalculo(), static_cast<long>(bytes), TROZO, [&](long desde, long hasta) {
        for (long o = desde; o < hasta; o += pagina)
            b[o] = 0;
    });
}

// Zeroes a block used again: a large one on all threads, a run of bytes
// each, as TraerPaginas brings a fresh one in.
void PonerACero(void* bloque, std::uint64_t bytes)
{
    constexpr std::uint64_t MINIMO = 8u << 20;
    constexpr long TROZO = 1L << 20;
    unsigned char* const b = static_cast<unsigned char*>(bloque);
    if (bytes < MINIMO) {
        std::memset(b, 0, static_cast<std::size_t>(bytes));
        return;
    }
    EnTrozos(HilosCalculo(), static_cast<long>(bytes), TROZO, [&](long desde, long hasta) {
        std::memset(b + desde, 0, static_cast<std::size_t>(hasta - desde));
    });
}

// Keeps the antenna about to be analysed; false when there is no memory for
// the copy.
bool AnotarAntena(Calculo& an)
{
    AntenaResuelta& resuelta = an.resuelta;
    try {
        resuelta.elementos.clear();
        for (const elemento* e = an.primer_elemento; e; e = e->siguiente_elemento)
            resuelta.elementos.push_back(*e);
        resuelta.cargas = an.cargas;
        resuelta.conductores = an.conductores;
        resuelta.lineas = an.lineas;
    } catch (const std::bad_alloc&) {
        std::vector<elemento>().swap(resuelta.elementos);
        std::vector<Carga>().swap(resuelta.cargas);
        std::vector<Conductor>().swap(resuelta.conductores);
        std::vector<LineaTransmision>().swap(resuelta.lineas);
        return false;
    }
    resuelta.frecuencia = an.Frec;
    resuelta.suelo = an.suelo;
    resuelta.por_corrientes = an.ALIMCORR;
    resuelta.modelo = an.MODELO;
    resuelta.solucion = an.SOLUCION;
    return true;
}

} // namespace

EstadoSolucion SolucionActual(const Calculo& an)
{
    const AntenaResuelta& resuelta = an.resuelta;
    EstadoSolucion s;
    s.modos = an.matriz_v && an.matriz_i ? resuelta.modos : 0;
    s.modelo = resuelta.modelo;
    s.numero = s.modos > 0 ? resuelta.numero : 0;
    if (s.modos == 0 || an.Frec != resuelta.frecuencia || an.ALIMCORR != resuelta.por_corrientes ||
        an.MODELO != resuelta.modelo || an.SOLUCION != resuelta.solucion || !MismoSuelo(an.suelo, resuelta.suelo) ||
        !MismasCargas(an.cargas, resuelta.cargas) || !MismosConductores(an.conductores, resuelta.conductores) ||
        !MismasLineas(an.lineas, resuelta.lineas))
        return s;
    std::size_t n = 0;
    for (const elemento* e = an.primer_elemento; e; e = e->siguiente_elemento, ++n)
        if (n == resuelta.elementos.size() || !MismosDatos(*e, resuelta.elementos[n]))
            return s;
    s.vigente = n == resuelta.elementos.size();
    return s;
}

bool MatrizFinita(const Calculo& an, long columnas)
{
    const long n = an.maximo_dipolos;
    // A large matrix is read on all threads, a few rows at a time; once a
    // value that is not finite is found, the rows not yet begun are skipped.
    const int hilos = n * columnas >= 65536 ? HilosCalculo() : 1;
    std::atomic<bool> finita{true};
    EnTrozos(hilos, n, 16, [&](long desde, long hasta) {
        for (long i = desde; i < hasta && finita.load(std::memory_order_relaxed); ++i)
            for (long j = 0; j < columnas; ++j) {
                const complejo& c = an.matriz_z[Ind(an, i, j)];
                if (!std::isfinite(c.r) || !std::isfinite(c.i)) {
                    finita.store(false, std::memory_order_relaxed);
                    return;
                }
            }
    });
    return finita.load();
}

bool CorrientesFinitas(const Calculo& an)
{
    for (long i = 0; i < an.maximo_dipolos; ++i)
        if (!std::isfinite(an.matriz_i[i].r) || !std::isfinite(an.matriz_i[i].i))
            return false;
    return true;
}

int ResultadoNoValido()
{
    MessageBox("El cálculo no ha dado un resultado válido. Revise los datos de la antena.", ATENCION);
    return 0;
}

complejo divcom(complejo c1, complejo c2)
{
    const long double D = cuadrado(c2.r) + cuadrado(c2.i);
    complejo q;
    q.r = (c1.r * c2.r + c1.i * c2.i) / D;
    q.i = (c1.i * c2.r - c1.r * c2.i) / D;
    return q;
}

std::uint64_t MemoriaDeTrabajo(long n)
{
    if (n <= 0)
        return 0;
    // The bookkeeping of the jobs of each thread.
    const std::uint64_t trabajos = static_cast<std::uint64_t>(HilosPara(n)) * 4096;
    return std::max(MemoriaRelleno(n), MemoriaEliminacion(n)) + MemoriaGanancia(n) + trabajos;
}

Calculo::~Calculo() { LiberarMatrices(*this); }

int ContarModos(Calculo& an)
{
    const int total = NumeroModos(an);
    an.maximo_dipolos = total <= MAXIMO_MODOS ? static_cast<std::int16_t>(total) : 0;
    an.elemento_actual = nullptr;
    return total;
}

void LiberarMatrices(Calculo& an)
{
    an.memo_matriz_z = GlobalFree(an.memo_matriz_z);
    an.memo_matriz_v = GlobalFree(an.memo_matriz_v);
    an.memo_matriz_i = GlobalFree(an.memo_matriz_i);
    an.matriz_z = nullptr;
    an.matriz_v = nullptr;
    an.matriz_i = nullptr;
    an.modos_preparados = 0;
    an.resuelta.modos = 0;
    an.memoria_sobrante = 0;
    an.memoria_copia_doble = 0;
}

namespace {

// The three blocks of InicializarMatrices, allocated zero-filled: 1, or 0
// after the memory message (none left allocated).
int ReservarMatrices(Calculo& an, std::uint64_t bytes_z, std::uint64_t bytes_v, std::uint64_t bytes_i)
{
    an.memo_matriz_z = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, bytes_z);
    if (!an.memo_matriz_z)
        return SinMemoria(an);
    an.memo_matriz_v = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, bytes_v);
    if (!an.memo_matriz_v)
        return SinMemoria(an);
    an.memo_matriz_i = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, bytes_i);
    if (!an.memo_matriz_i)
        return SinMemoria(an);
    an.matriz_z = static_cast<complejo*>(GlobalLock(an.memo_matriz_z));
    try {
        TraerPaginas(an.matriz_z, bytes_z);
    } catch (const std::bad_alloc&) {
        return SinMemoria(an);
    }
    an.matriz_v = static_cast<modo*>(GlobalLock(an.memo_matriz_v));
    an.matriz_i = static_cast<complejo*>(GlobalLock(an.memo_matriz_i));
    return 1;
}

} // namespace

int InicializarMatrices(Calculo& an)
{
    int n = an.maximo_dipolos;
    if (an.primer_elemento)
        n = ContarModos(an);
    if (n == 0)
        return 0;
    if (n < 0 || n > MAXIMO_MODOS) {
        LiberarMatrices(an);
        return DemasiadosModos(an, n);
    }
    // The three blocks and the working memory of the analysis must fit
    // together, or no block is allocated.
    const std::uint64_t un = static_cast<std::uint64_t>(n);
    const std::uint64_t bytes_z = sizeof(complejo) * (un * (un + 1) + 1);
    const std::uint64_t bytes_v = sizeof(modo) * (un + 1);
    const std::uint64_t bytes_i = sizeof(complejo) * (un + 1);
    const std::uint64_t necesaria = bytes_z + bytes_v + bytes_i + MemoriaDeTrabajo(n);
    // Blocks already of this size (the previous frequency of a sweep, say)
    // are zeroed and used again when they would fit once freed, instead of
    // being freed and allocated afresh: the same zeroed arrays, without the
    // system's work of mapping a large block's pages again.
    std::uint64_t disponible = 0;
    const bool mismas = an.matriz_z && an.matriz_v && an.matriz_i && an.modos_preparados == n;
    if (mismas && necesaria <= (disponible = MemoriaDisponibleCon(bytes_z + bytes_v + bytes_i))) {
        an.resuelta.modos = 0;
        PonerACero(an.matriz_z, bytes_z);
        std::memset(static_cast<void*>(an.matriz_v), 0, static_cast<std::size_t>(bytes_v));
        std::memset(static_cast<void*>(an.matriz_i), 0, static_cast<std::size_t>(bytes_i));
    } else {
        LiberarMatrices(an);
        disponible = MemoriaDisponible();
        if (necesaria > disponible)
            return SinMemoria(an);
        if (!ReservarMatrices(an, bytes_z, bytes_v, bytes_i))
            return 0;
    }
    an.modos_preparados = n;
    // The double copy of the refined solve, when it is the one chosen and
    // fits; otherwise that solve finds no room for it and the elimination
    // takes over.
    const std::uint64_t copia = MemoriaRefinada(n);
    an.memoria_copia_doble = UsaRefinada(an.SOLUCION, n) && copia <= disponible - necesaria ? copia : 0;
    an.memoria_sobrante = disponible - necesaria - an.memoria_copia_doble;
    return 1;
}

namespace {

// The analysis proper, on arrays prepared for the list.
int Resolver(Calculo& an)
{
    if (an.ALIMCORR)
        return analizar_alimentacion(an);
    rellenar_v(an);
    if (!ModosValidos(an) || !ModosDistintos(an) || !PrepararLineas(an))
        return 0;
    calcular_z(an);
    if (!MatrizFinita(an, an.maximo_dipolos))
        return ResultadoNoValido();
    if (!resolver_corrientes(an))
        return 0;
    if (!CorrientesFinitas(an))
        return ResultadoNoValido();
    calcular_potencia(an);
    if (!std::isfinite(an.pot))
        return ResultadoNoValido();
    return 1;
}

} // namespace

int CalcularResultados(Calculo& an)
{
    // Whatever the arrays held is overwritten from here on.
    an.resuelta.modos = 0;
    ++an.resuelta.numero;
    // A wire on or through the ground has no image of its own.
    if (CruzaElSuelo(an))
        return 0;
    if (!VerificarCargas(an) || !VerificarLineas(an))
        return 0;
    // The mode layout writes as many modes as the list holds: arrays
    // prepared for another list are prepared again.
    if (!an.matriz_z || ContarModos(an) != an.modos_preparados) {
        if (!InicializarMatrices(an))
            return 0;
    }
    if (!AnotarAntena(an))
        return SinMemoria(an);
    int hecho;
    try {
        hecho = Resolver(an);
    } catch (const std::bad_alloc&) {
        return SinMemoria(an);
    } catch (const CalculoCancelado&) {
        return 0; // stopped by the user: no solution, no message
    }
    if (!hecho)
        return 0;
    an.resuelta.modos = an.modos_preparados;
    return 1;
}

bool InicializarVariables(Calculo& an)
{
    an.maximo_dipolos = 1;
    InicializarMatrices(an);
    BorrarLista(an); // empty at start; a second call frees the old list
    elemento* e = NuevoElemento(ElementoPredeterminado());
    if (!e) {
        SinMemoriaElementos();
        return false;
    }
    ListaDeUno(an, e);
    return true;
}

void ReiniciarSolver(Calculo& an)
{
    OlvidarCancelacion();
    LiberarMatrices(an);
    an.MODELO = ModeloCalculo::clasico;
    an.SOLUCION = SolucionSistema::automatica;
    an.maximo_dipolos = 0;
    an.rmax = 0;
    an.pot = 0;
    an.pares_distintos = 0;
    // The analyses go on being numbered from where they were, so that a
    // result kept from a solution before the reset is never taken for one
    // after it.
    const unsigned long numero = an.resuelta.numero;
    an.resuelta = AntenaResuelta{};
    an.resuelta.numero = numero;
    an.ganancia_media = 0;
    an.ganancia_media_numero = 0;
    an.red_lineas = RedLineas{};
}

void ReiniciarConmutadores()
{
    UsarTablaPares(true);
    FijarParesConNumero(0);
    FijarPanelEliminacion(0);
    FallarReserva(-1, EtapaCalculo::relleno);
    FijarHilos(0);
    LimitarMemoria(0);
    UsarBibliotecaOpenBlas(nullptr);
}
