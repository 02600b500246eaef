// The library's exception, and the messages of one call kept for it.
#include "interno.h"

#include "platform/progreso.h"

namespace vastreno {

Error::Error(const std::string& mensaje, std::string titulo) : std::runtime_error(mensaje), titulo_(std::move(titulo))
{
}

const char* Version() { return VASTRENO_VERSION; }

namespace interno {

void Llamada::Fallar(const std::string& sin_mensaje) const
{
    const std::vector<MensajesRetenidos::Mensaje>& m = mensajes_.mensajes();
    if (!m.empty())
        throw Error(mensajes_.Texto("\n"), m.front().titulo);
    if (CancelacionPedida())
        throw Error("El análisis se ha interrumpido.");
    throw Error(sin_mensaje);
}

void FallarCon(const std::string& mensaje) { throw Error(mensaje); }

complejo AlCore(Complejo c) { return {c.real(), c.imag()}; }

Complejo DelCore(const complejo& c) { return {c.r, c.i}; }

} // namespace interno
} // namespace vastreno
