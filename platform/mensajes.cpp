#include "mensajes.h"

#include <cstdio>

namespace {

class MensajesError final : public ServicioMensajes {
public:
    void Mostrar(const std::string& texto, const std::string& titulo) override
    {
        std::fprintf(stderr, "%s %s\n", titulo.c_str(), texto.c_str());
        std::fflush(stderr);
    }
};

MensajesError porDefecto;
ServicioMensajes* actual = &porDefecto;
thread_local ServicioMensajes* del_hilo = nullptr;

} // namespace

void InstalarServicioMensajes(ServicioMensajes* servicio)
{
    actual = servicio ? servicio : &porDefecto;
}

ServicioMensajes* ServicioMensajesActual() { return actual; }

void InstalarServicioMensajesHilo(ServicioMensajes* servicio) { del_hilo = servicio; }

ServicioMensajes* ServicioMensajesHilo() { return del_hilo; }

void MessageBox(const std::string& texto, const std::string& titulo)
{
    (del_hilo ? del_hilo : actual)->Mostrar(texto, titulo);
}

MensajesRetenidos::MensajesRetenidos() : antes_(del_hilo) { del_hilo = this; }

MensajesRetenidos::~MensajesRetenidos() { del_hilo = antes_; }

void MensajesRetenidos::Mostrar(const std::string& texto, const std::string& titulo)
{
    mensajes_.push_back({texto, titulo});
}

std::string MensajesRetenidos::Texto(const std::string& separador) const
{
    std::string t;
    for (const Mensaje& m : mensajes_) {
        if (!t.empty())
            t += separador;
        t += m.texto;
    }
    return t;
}
