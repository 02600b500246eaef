// Test doubles for the platform services: every message box and every
// progress call is recorded so that tests can assert them to the letter.
#pragma once

#include "platform/mensajes.h"
#include "platform/progreso.h"

#include <cstdint>
#include <string>
#include <vector>

struct MensajeRegistrado {
    std::string texto;
    std::string titulo;
    bool operator==(const MensajeRegistrado&) const = default;
};

struct LlamadaProgreso {
    std::string mensaje; // "" for QuitaBarra
    std::int32_t progreso;
    std::int32_t maximo;
    bool quita;
};

class RegistroMensajes final : public ServicioMensajes {
public:
    RegistroMensajes() { InstalarServicioMensajes(this); }
    ~RegistroMensajes() override { InstalarServicioMensajes(nullptr); }
    void Mostrar(const std::string& texto, const std::string& titulo) override { mensajes.push_back({texto, titulo}); }
    std::vector<MensajeRegistrado> mensajes;
};

class RegistroProgreso final : public IndicadorProgreso {
public:
    RegistroProgreso() { InstalarIndicadorProgreso(this); }
    ~RegistroProgreso() override { InstalarIndicadorProgreso(nullptr); }
    void Barra(const char* mensaje, std::int32_t progreso, std::int32_t maximo) override
    {
        llamadas.push_back({mensaje, progreso, maximo, false});
    }
    void Quita() override { llamadas.push_back({"", 0, 0, true}); }
    std::vector<LlamadaProgreso> llamadas;
};
