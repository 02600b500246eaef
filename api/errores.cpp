// The library's exception and the messages of one call kept for it; its
// version and the core's thread count.
#include "interno.h"

#include "platform/progreso.h"
#include "solver/paralelo.h"

#include <shared_mutex>

namespace vastreno {

Error::Error(const std::string& mensaje, std::string titulo) : std::runtime_error(mensaje), titulo_(std::move(titulo))
{
}

const char* Version() { return VASTRENO_VERSION; }

void FijarHilosCalculo(int n) { ::FijarHilos(n < 0 ? 0 : n); }

int HilosCalculo() { return ::HilosCalculo(); }

namespace interno {

namespace {

std::shared_mutex& CerrojoProceso()
{
    static std::shared_mutex cerrojo;
    return cerrojo;
}

// The calls of the library this thread is inside.
thread_local int dentro = 0;

} // namespace

TurnoLlamada::TurnoLlamada()
{
    if (dentro++ == 0)
        CerrojoProceso().lock_shared();
}

TurnoLlamada::~TurnoLlamada()
{
    if (--dentro == 0)
        CerrojoProceso().unlock_shared();
}

TurnoExclusivo::TurnoExclusivo()
{
    if (dentro > 0)
        throw Error("Una optimización no puede empezar dentro de otra llamada de la biblioteca (la función de "
                    "progreso de un barrido o de otra optimización).");
    CerrojoProceso().lock();
    ++dentro;
}

TurnoExclusivo::~TurnoExclusivo()
{
    --dentro;
    CerrojoProceso().unlock();
}

void Llamada::Fallar(const std::string& sin_mensaje) const
{
    const std::vector<MensajesRetenidos::Mensaje>& m = mensajes_.mensajes();
    if (!m.empty())
        throw Error(mensajes_.Texto("\n"), m.front().titulo);
    if (CancelacionPedida())
        throw Error("El análisis se ha interrumpido.");
    throw Error(sin_mensaje);
}

std::vector<std::string> Llamada::Textos() const
{
    std::vector<std::string> t;
    for (const MensajesRetenidos::Mensaje& m : mensajes_.mensajes())
        t.push_back(m.titulo.empty() ? m.texto : m.titulo + " " + m.texto);
    return t;
}

void FallarCon(const std::string& mensaje) { throw Error(mensaje); }

complejo AlCore(Complejo c) { return {c.real(), c.imag()}; }

Complejo DelCore(const complejo& c) { return {c.r, c.i}; }

} // namespace interno
} // namespace vastreno
