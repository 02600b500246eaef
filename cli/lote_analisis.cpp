#include "cli/lote_analisis.h"

#include "cli/lote.h"
#include "pattern/csv.h"
#include "pattern/sin_ventanas.h"
#include "pattern/servicios.h"
#include "platform/mensajes.h"
#include "platform/progreso.h"
#include "solver/adaptar.h"
#include "solver/ganancia_media.h"

#include <string>

namespace lote {

// The analysis of the installed antenna, and its average gain when
// --ganancia-media asks for it (into *media).  SEGUIR, or the exit status.
int Analizar(Analisis& an, const Opciones& op, long double* media)
{
    if (!AnalizarSinVentanas(an))
        return LOTE_FALLO_CALCULO;
    if (op.ganancia_media && !CalcularGananciaMedia(an, media))
        return LOTE_FALLO_CALCULO;
    QuitaBarra();
    return SEGUIR;
}

// The cut of "Diagrama" and the pictures, the report and the cut's CSV asked
// for, into the files of the run.  SEGUIR, or the exit status.
int Dibujar(Analisis& an, const Opciones& op, EscrituraConjunta* escritura, std::FILE* errores)
{
    // The cut of "Diagrama" on a fresh start, on the solution just
    // computed: nothing is drawn here (no drawing is installed).
    if (!CorteSinVentanas(an))
        return LOTE_FALLO_CALCULO;
    std::string error;
    for (const Imagen& im : op.imagenes) {
        const auto dibujo = [&](const std::string& temporal, std::string* fallo) {
            return ImagenesActuales()->Diagrama(an, im.formato, temporal, op.ancho, op.alto, an.POLARES != 0, fallo);
        };
        if (!escritura->Anadir(im.ruta, dibujo, &error)) {
            std::fprintf(errores, "vastreno-cli: %s\n", error.c_str());
            return LOTE_DATOS;
        }
    }
    const auto informe = [&](const std::string& temporal, std::string* fallo) {
        return ImagenesActuales()->Informe(an, temporal, fallo);
    };
    if (!op.informe.empty() && !escritura->Anadir(op.informe, informe, &error)) {
        std::fprintf(errores, "vastreno-cli: %s\n", error.c_str());
        return LOTE_DATOS;
    }
    // With a sweep, --csv names the sweep's table instead.
    if (!op.barrido && !op.csv.empty() && !escritura->Anadir(op.csv, TextoCorteCsv(an), &error)) {
        std::fprintf(errores, "vastreno-cli: %s\n", error.c_str());
        return LOTE_DATOS;
    }
    return SEGUIR;
}

} // namespace lote
