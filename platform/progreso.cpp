#include "progreso.h"

#include <atomic>

namespace {

class ProgresoMudo final : public IndicadorProgreso {
public:
    void Barra(const char*, std::int32_t, std::int32_t) override {}
    void Quita() override {}
};

ProgresoMudo mudo;
IndicadorProgreso* actual = &mudo;
thread_local IndicadorProgreso* del_hilo = nullptr;

std::atomic<bool> cancelacion{false};
static_assert(std::atomic<bool>::is_always_lock_free, "set from a signal handler");

} // namespace

void InstalarIndicadorProgreso(IndicadorProgreso* indicador)
{
    actual = indicador ? indicador : &mudo;
}

IndicadorProgreso* IndicadorProgresoActual() { return actual; }

void InstalarIndicadorProgresoHilo(IndicadorProgreso* indicador) { del_hilo = indicador; }

IndicadorProgreso* IndicadorProgresoHilo() { return del_hilo; }

IndicadorProgreso* IndicadorProgresoVigente() { return del_hilo ? del_hilo : actual; }

void BarraProgreso(const char* mensaje, std::int32_t progreso, std::int32_t maximo)
{
    IndicadorProgresoVigente()->Barra(mensaje, progreso, maximo);
}

void QuitaBarra() { IndicadorProgresoVigente()->Quita(); }

bool ProgresoCancelado() { return IndicadorProgresoVigente()->Cancelado() || CancelacionPedida(); }

void PedirCancelacion() { cancelacion.store(true, std::memory_order_relaxed); }

void OlvidarCancelacion() { cancelacion.store(false, std::memory_order_relaxed); }

bool CancelacionPedida() { return cancelacion.load(std::memory_order_relaxed); }

void PuntoDeCancelacion()
{
    if (CancelacionPedida())
        throw CalculoCancelado{};
}
