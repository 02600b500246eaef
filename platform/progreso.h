// Progress of long computations.  The computing loops call BarraProgreso once
// per step and the caller of the whole job calls QuitaBarra at the end; what
// the calls show depends on the indicator installed (the progress window, a
// line on a terminal, a test recorder, or nothing).  A job made of many
// analyses (a frequency sweep) asks ProgresoCancelado() between them whether
// the user has asked it to stop.
#pragma once

#include <cstdint>

class IndicadorProgreso {
public:
    virtual ~IndicadorProgreso() = default;
    virtual void Barra(const char* mensaje, std::int32_t progreso, std::int32_t maximo) = 0;
    virtual void Quita() = 0;
    // The user asked the job to stop (a button, an interrupt).
    virtual bool Cancelado() { return false; }
};

// nullptr installs the silent indicator.
void InstalarIndicadorProgreso(IndicadorProgreso* indicador);
IndicadorProgreso* IndicadorProgresoActual();

void BarraProgreso(const char* mensaje, std::int32_t progreso, std::int32_t maximo);
void QuitaBarra();
bool ProgresoCancelado();
