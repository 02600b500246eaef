#include "cli/lote_mapa.h"

#include "cli/lote.h"
#include "pattern/esfera.h"
#include "pattern/esfera_texto.h"
#include "pattern/servicios.h"
#include "platform/progreso.h"

#include <string>

namespace lote {

int DibujarMapas(Analisis& an, const Opciones& op, const RejillaGanancia& de_la_esfera, EscrituraConjunta* escritura,
                 std::FILE* errores)
{
    if (op.mapas.empty())
        return SEGUIR;
    // The run's solution is in the arrays: its maximum, unless the run has
    // found it already.
    if (!MaximoEsferaVigente(an)) {
        const bool hallado = BuscarMaximoEsfera(an, &an.maximo_esfera);
        QuitaBarra();
        if (!hallado)
            return LOTE_FALLO_CALCULO;
    }
    // The grid of --esfera when the run has one, else one of the map's own.
    RejillaGanancia propia;
    if (!op.esfera) {
        std::string error;
        const int hecha = CalcularRejilla(an, PASO_MAPA_GRADOS, PASO_MAPA_GRADOS, &propia, &error);
        QuitaBarra();
        if (!hecha) {
            if (!error.empty()) {
                std::fprintf(errores, "vastreno-cli: %s\n", error.c_str());
                return LOTE_DATOS;
            }
            return LOTE_FALLO_CALCULO;
        }
    }
    const RejillaGanancia& rejilla = op.esfera ? de_la_esfera : propia;
    std::string error;
    for (const Imagen& im : op.mapas) {
        const auto dibujo = [&](const std::string& temporal, std::string* fallo) {
            return ImagenesActuales()->Mapa(im.dibujo, rejilla, an.maximo_esfera, op.suelo_mapa, im.formato, temporal,
                                            op.ancho, op.alto, fallo);
        };
        if (!escritura->Anadir(im.ruta, dibujo, &error)) {
            std::fprintf(errores, "vastreno-cli: %s\n", error.c_str());
            return LOTE_DATOS;
        }
    }
    return SEGUIR;
}

} // namespace lote
