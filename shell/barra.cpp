#include "shell/barra.h"

#include <cstdio>
#include <string>

void DibujaBarra(Superficie& dc, const char* mensaje, std::int32_t progreso, std::int32_t maximo)
{
    if (progreso <= 1) {
        // The first 30 characters of the step (callers pad with blanks).
        std::string texto = mensaje ? mensaje : "";
        std::size_t fin = 0;
        for (int n = 0; fin < texto.size() && n < 30; ++n) {
            ++fin;
            while (fin < texto.size() && (static_cast<unsigned char>(texto[fin]) & 0xC0) == 0x80)
                ++fin;
        }
        dc.TextOut(20, 2, texto.substr(0, fin));
        dc.Rectangle(20, 20, 220, 40);
        dc.FillRect(RECT{21, 21, 219, 39}, PincelBlanco());
        return;
    }
    if (maximo <= 0)
        return;
    const std::int32_t w = static_cast<std::int32_t>(200LL * progreso / maximo);
    if (w > 198)
        return;
    const Pincel azul = CreateSolidBrush(RGB(0, 0, 255));
    dc.FillRect(RECT{21, 21, static_cast<std::int16_t>(20 + w), 39}, azul);
    DeleteObject(azul);
    const std::int16_t porcentaje = static_cast<std::int16_t>((20 + w) / 2 - 10);
    char buf[16];
    // "7 %", not "07 %".
    std::snprintf(buf, sizeof buf, "%d %%", static_cast<int>(porcentaje));
    dc.TextOut(100, 22, buf);
}

IndicadorVentana::IndicadorVentana(Ventana* ventana, std::function<void()> mostrar)
    : ventana_(ventana), mostrar_(std::move(mostrar))
{
}

void IndicadorVentana::Barra(const char* mensaje, std::int32_t progreso, std::int32_t maximo)
{
    if (!ventana_)
        return;
    if (progreso <= 1) {
        ventana_->ShowWindow(true);
        ventana_->UpdateWindow();
    }
    std::unique_ptr<Superficie> dc = GetDC(ventana_);
    if (dc) {
        DibujaBarra(*dc, mensaje, progreso, maximo);
        ReleaseDC(ventana_, dc);
    }
    if (!mostrar_)
        return;
    const auto ahora = std::chrono::steady_clock::now();
    if (progreso <= 1 || ahora - mostrado_ >= INTERVALO_PANTALLA) {
        mostrado_ = ahora;
        mostrar_();
    }
}

void IndicadorVentana::Quita()
{
    if (ventana_)
        ventana_->ShowWindow(false);
}
