#include "solver/conmutadores.h"

#include "solver/calculo.h"
#include "solver/paralelo.h"

#include <atomic>
#include <new>

namespace {

std::atomic<bool> con_tabla{true};
std::atomic<long> pares_con_numero{0};
std::atomic<int> panel_fijado{0};
std::atomic<int> tira_fijada{0};
std::atomic<int> fallo_hilo{-1};
std::atomic<int> fallo_etapa{0};

} // namespace

void UsarTablaPares(bool si) { con_tabla.store(si); }
void FijarParesConNumero(long pares) { pares_con_numero.store(pares > 0 ? pares : 0); }
void FijarPanelEliminacion(int ancho, int tira)
{
    panel_fijado.store(ancho > 0 ? ancho : 0);
    tira_fijada.store(tira > 0 ? tira : 0);
}
long ParesDistintos(const Calculo& an) { return an.pares_distintos; }
void FallarReserva(int hilo, EtapaCalculo etapa)
{
    fallo_etapa.store(static_cast<int>(etapa));
    fallo_hilo.store(hilo >= 0 ? hilo : -1);
}
bool ReservaFallidaPendiente() { return fallo_hilo.load() >= 0; }

bool TablaParesActiva() { return con_tabla.load(); }
long ParesConNumeroFijados() { return pares_con_numero.load(); }
int PanelFijado() { return panel_fijado.load(); }
int TiraFijada() { return tira_fijada.load(); }
void AnotarParesDistintos(Calculo& an, long pares) { an.pares_distintos = pares; }

void PuntoDeFallo(EtapaCalculo etapa, int hilo, int hilos)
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
