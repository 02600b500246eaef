// The progress window "Calculando...": the text of the step, a framed bar
// and a percentage, drawn straight on the window at every call.  Qt-free:
// the window comes through the window abstraction, and the caller hands in
// what lets the window show the drawing while the computation goes on.
#pragma once

#include "platform/progreso.h"
#include "platform/superficie.h"
#include "platform/ventana.h"

#include <cstdint>
#include <functional>

// Client size of the progress window, pixels.
constexpr int ANCHO_PROGRESO = 235;
constexpr int ALTO_PROGRESO = 80;

// One call on a surface of the progress window: progreso <= 1 starts a new
// bar (text and empty frame), later calls fill the bar to
// 200 * progreso / maximo pixels and write the percentage.
void DibujaBarra(Superficie& dc, const char* mensaje, std::int32_t progreso, std::int32_t maximo);

class IndicadorVentana final : public IndicadorProgreso {
public:
    // mostrar: whatever lets the drawing reach the screen (paint events
    // only; user input stays out).
    IndicadorVentana(Ventana* ventana, std::function<void()> mostrar);
    void Barra(const char* mensaje, std::int32_t progreso, std::int32_t maximo) override;
    void Quita() override;

private:
    Ventana* ventana_;
    std::function<void()> mostrar_;
};
