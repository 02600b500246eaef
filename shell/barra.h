// The progress window "Calculando...": the text of the step, a framed bar
// and a percentage, drawn straight on the window at every call.  Qt-free:
// the window comes through the window abstraction, and the caller hands in
// what lets the window show the drawing while the computation goes on.
#pragma once

#include "platform/progreso.h"
#include "platform/superficie.h"
#include "platform/ventana.h"

#include <chrono>
#include <cstdint>
#include <functional>

// Client size of the progress window, pixels.
constexpr int ANCHO_PROGRESO = 235;
constexpr int ALTO_PROGRESO = 80;

// One call on a surface of the progress window: progreso <= 1 starts a new
// bar (text and empty frame), later calls fill the bar to
// 200 * progreso / maximo pixels and write the percentage.
void DibujaBarra(Superficie& dc, const char* mensaje, std::int32_t progreso, std::int32_t maximo);

// Draws every call on the window; the drawing is brought to the screen
// (`mostrar`) when a bar starts and then at most once every
// INTERVALO_PANTALLA: a large matrix makes thousands of calls a second,
// and bringing each to the screen would cost more than the computation.
class IndicadorVentana final : public IndicadorProgreso {
public:
    static constexpr std::chrono::milliseconds INTERVALO_PANTALLA{15};

    // mostrar: whatever lets the drawing reach the screen (paint events
    // only; user input stays out).
    IndicadorVentana(Ventana* ventana, std::function<void()> mostrar);
    void Barra(const char* mensaje, std::int32_t progreso, std::int32_t maximo) override;
    void Quita() override;

private:
    Ventana* ventana_;
    std::function<void()> mostrar_;
    std::chrono::steady_clock::time_point mostrado_{}; // the last time the screen was brought up to date
};
