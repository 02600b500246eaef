#include "cli/lote_servicios.h"

#include "cli/barrido_procesos.h"

#include <unistd.h>

namespace lote {

void MensajesLote::Mostrar(const std::string& texto, const std::string& titulo)
{
    std::fprintf(f_, "%s %s\n", titulo.c_str(), texto.c_str());
    std::fflush(f_);
}

void ProgresoTerminal::Barra(const char* mensaje, std::int32_t progreso, std::int32_t maximo)
{
    if (!mostrar_)
        return;
    const int pct = (maximo > 0 && progreso > 0) ? static_cast<int>(100LL * progreso / maximo) : 0;
    if (pct == ultimo_ && mensaje == texto_)
        return;
    ultimo_ = pct;
    texto_ = mensaje;
    std::fprintf(f_, "\r%.30s %3d %%", mensaje, pct > 100 ? 100 : pct);
    std::fflush(f_);
    visible_ = true;
}

void ProgresoTerminal::Quita()
{
    if (visible_)
        std::fprintf(f_, "\r%40s\r", "");
    std::fflush(f_);
    visible_ = false;
}

ServiciosLote::ServiciosLote(std::FILE* errores)
    : mensajes_(errores), terminal_(errores, isatty(fileno(errores)) != 0), padre_(ProgresoParaElPadre()),
      instalados_({.mensajes = &mensajes_, .progreso = padre_ ? padre_.get() : &terminal_})
{
}

ServiciosLote::~ServiciosLote() { QuitaBarra(); }

bool PuedeDibujar()
{
    ServicioImagenes* const imagenes = ImagenesActuales();
    return imagenes && imagenes->Disponible();
}

} // namespace lote
