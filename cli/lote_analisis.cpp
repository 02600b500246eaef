#include "cli/lote_analisis.h"

#include "cli/lote.h"
#include "model/funcione.h"
#include "pattern/csv.h"
#include "pattern/esfera.h"
#include "pattern/procesos.h"
#include "pattern/servicios.h"
#include "platform/mensajes.h"
#include "platform/progreso.h"
#include "solver/adaptar.h"
#include "solver/ganancia_media.h"

#include <string>

namespace lote {

// The analysis of the installed antenna, and its average gain when
// --ganancia-media asks for it (into *media).  SEGUIR, or the exit status.
int Analizar(Analisis& an, const Opciones& op, long double* media, RejillaGanancia* rejilla)
{
    if (!InicializarMatrices(an)) {
        if (an.maximo_dipolos == 0 && NumeroModos(an) == 0)
            MessageBox("La antena no tiene ningún modo que analizar.", "Atención:");
        LiberarMatrices(an);
        return LOTE_FALLO_CALCULO;
    }
    if (!CalcularResultados(an))
        return LOTE_FALLO_CALCULO;
    if (op.ganancia_media && !CalcularGananciaMedia(an, media))
        return LOTE_FALLO_CALCULO;
    if ((op.maximo_esfera || op.esfera) && !BuscarMaximoEsfera(an, &an.maximo_esfera))
        return LOTE_FALLO_CALCULO;
    if (op.esfera) {
        std::string error;
        if (!CalcularRejilla(an, op.paso_theta, op.paso_phi, rejilla, &error)) {
            if (!error.empty())
                MessageBox(error, "Atención:");
            return LOTE_FALLO_CALCULO;
        }
    }
    QuitaBarra();
    return SEGUIR;
}

int EscribirRejilla(const RejillaGanancia& rejilla, const Opciones& op, EscrituraConjunta* escritura,
                    std::FILE* errores)
{
    std::string error;
    if (op.esfera && !op.csv.empty() && !escritura->Anadir(op.csv, TextoRejillaCsv(rejilla), &error)) {
        std::fprintf(errores, "vastreno-cli: %s\n", error.c_str());
        return LOTE_DATOS;
    }
    return SEGUIR;
}

// The cut of "Diagrama" and the pictures, the report and the cut's CSV asked
// for, into the files of the run.  SEGUIR, or the exit status.
int Dibujar(Analisis& an, const Opciones& op, EscrituraConjunta* escritura, std::FILE* errores)
{
    // The cut of "Diagrama" on a fresh start, on the solution just
    // computed: nothing is drawn here (no drawing is installed).
    an.CALCULAR = 0;
    an.MODIFICADO = 1;
    an.COMPARAR = 0;
    Diagrama(an);
    if (an.MODIFICADO)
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
    // With a sweep, --csv names the sweep's table instead, with --esfera
    // the grid.
    if (!op.barrido && !op.esfera && !op.csv.empty() && !escritura->Anadir(op.csv, TextoCorteCsv(an), &error)) {
        std::fprintf(errores, "vastreno-cli: %s\n", error.c_str());
        return LOTE_DATOS;
    }
    return SEGUIR;
}

} // namespace lote
