#include "progreso.h"

namespace {

class ProgresoMudo final : public IndicadorProgreso {
public:
    void Barra(const char*, std::int32_t, std::int32_t) override {}
    void Quita() override {}
};

ProgresoMudo mudo;
IndicadorProgreso* actual = &mudo;

} // namespace

void InstalarIndicadorProgreso(IndicadorProgreso* indicador)
{
    actual = indicador ? indicador : &mudo;
}

IndicadorProgreso* IndicadorProgresoActual() { return actual; }

void BarraProgreso(const char* mensaje, std::int32_t progreso, std::int32_t maximo)
{
    actual->Barra(mensaje, progreso, maximo);
}

void QuitaBarra() { actual->Quita(); }

bool ProgresoCancelado() { return actual->Cancelado(); }
