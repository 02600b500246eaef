#include "shell/ganchos.h"

#include <map>

namespace {

std::map<std::string, Ganchos::AbrirDialogo>& Dialogos()
{
    static std::map<std::string, Ganchos::AbrirDialogo> dialogos;
    return dialogos;
}

} // namespace

Ganchos& GanchosVastreno()
{
    static Ganchos ganchos;
    return ganchos;
}

void RegistrarDialogo(const std::string& plantilla, Ganchos::AbrirDialogo abrir)
{
    Dialogos()[plantilla] = std::move(abrir);
}

Ganchos::AbrirDialogo DialogoRegistrado(const std::string& plantilla)
{
    const auto it = Dialogos().find(plantilla);
    return it == Dialogos().end() ? Ganchos::AbrirDialogo{} : it->second;
}

void ReiniciarGanchos()
{
    GanchosVastreno() = Ganchos{};
    Dialogos().clear();
}
