// The batch analyser's services for one run: the core's messages and its
// progress on the error stream, and whether the picture services installed
// can draw.
#pragma once

#include "pattern/servicios.h"
#include "platform/mensajes.h"
#include "platform/progreso.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

namespace lote {

// Messages of the core go to the error stream, caption first.
class MensajesLote final : public ServicioMensajes {
public:
    explicit MensajesLote(std::FILE* f) : f_(f) {}
    void Mostrar(const std::string& texto, const std::string& titulo) override;

private:
    std::FILE* f_;
};

// On a terminal, progress is one line rewritten in place; elsewhere
// nothing is shown.  A stopping signal cancels either way, through the
// request to stop its handler makes (ProgresoCancelado).
class ProgresoTerminal final : public IndicadorProgreso {
public:
    ProgresoTerminal(std::FILE* f, bool visible) : f_(f), mostrar_(visible) {}
    void Barra(const char* mensaje, std::int32_t progreso, std::int32_t maximo) override;
    void Quita() override;

private:
    std::FILE* f_;
    bool mostrar_;
    int ultimo_ = -1;
    const char* texto_ = nullptr;
    bool visible_ = false;
};

// The batch analyser's services for one run; the progress line (shown on a
// terminal only, or sent to the parent by a child of a shared sweep; an
// interrupt cancels a sweep either way) goes when the run ends, however it
// ends.
class ServiciosLote {
public:
    explicit ServiciosLote(std::FILE* errores);
    ~ServiciosLote();
    ServiciosLote(const ServiciosLote&) = delete;
    ServiciosLote& operator=(const ServiciosLote&) = delete;

private:
    MensajesLote mensajes_;
    ProgresoTerminal terminal_;
    std::unique_ptr<IndicadorProgreso> padre_;
    ServiciosInstalados instalados_;
};

// Pictures and the report can be drawn (by the picture services installed).
bool PuedeDibujar();

} // namespace lote
