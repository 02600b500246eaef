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

} // namespace

void InstalarServicioMensajes(ServicioMensajes* servicio)
{
    actual = servicio ? servicio : &porDefecto;
}

ServicioMensajes* ServicioMensajesActual() { return actual; }

void MessageBox(const std::string& texto, const std::string& titulo)
{
    actual->Mostrar(texto, titulo);
}
