#include "cli/lote_guardar.h"

#include "cli/antena_nec.h"
#include "cli/barrido_lote.h"
#include "cli/lote.h"
#include "definition/valor_json.h"

#include <string>

namespace lote {

namespace {

// The antenna as analysed: the builders expanded, the settings applied, and
// the sweep's settings as the run has them (without its share), or as the
// file gave them.
ArchivoAntena AntenaAnalizada(const Analisis& an, const Opciones& op, const ArchivoAntena& antena,
                              const MargenOtroCorte& otro)
{
    AjustesArchivo ajustes = AjustesDelPrograma(an, otro.minimo, otro.maximo);
    ajustes.con_barrido = op.barrido || (antena.con_ajustes && antena.ajustes.con_barrido);
    ajustes.barrido = op.barrido ? op.ajustes_barrido : antena.ajustes.barrido;
    ajustes.barrido.parte = ajustes.barrido.partes = 1;
    return AntenaDelPrograma(an, ajustes);
}

} // namespace

// The antenna as a NEC-2 deck, when --nec asks for it, as it is about to be
// analysed.  SEGUIR, or the exit status.
int EscribirNec(const Analisis& an, const Opciones& op, EscrituraConjunta* escritura, std::FILE* errores)
{
    std::string error;
    if (!op.nec.empty() && !ExportarNecLote(an, op.nec, op.archivo, escritura, &error)) {
        std::fprintf(errores, "vastreno-cli: %s\n", error.c_str());
        return LOTE_DATOS;
    }
    return SEGUIR;
}

// The fingerprint of a share of a split sweep: the antenna as analysed with
// its settings and the model, and the options that shape the rest of the
// document (the directions, the average gain, the cut), so that --unir
// merges only the parts of one run.
std::string HuellaDelBarrido(const Analisis& an, const Opciones& op, const ArchivoAntena& antena,
                             const MargenOtroCorte& otro)
{
    ValorJson opciones = ValorJson::lista();
    for (const Direccion& d : op.direcciones)
        opciones.push_back(ValorJson::par(d.theta, d.phi));
    opciones.push_back(ValorJson(op.ganancia_media));
    opciones.push_back(ValorJson(op.diagrama));
    // Only when asked for, so that the fingerprints of other runs stay.
    if (op.maximo_esfera)
        opciones.push_back(ValorJson("maximo_esfera"));
    return Huella(TextoAntena(AntenaAnalizada(an, op, antena, otro)) + opciones.texto());
}

// The antenna as analysed into the file of --guardar, one of the files of
// the run.  SEGUIR, or the exit status.
int Guardar(const Analisis& an, const Opciones& op, const ArchivoAntena& antena, const MargenOtroCorte& otro,
            EscrituraConjunta* escritura, std::FILE* errores)
{
    std::string error;
    if (!escritura->Anadir(op.guardar, TextoAntena(AntenaAnalizada(an, op, antena, otro)), &error)) {
        std::fprintf(errores, "vastreno-cli: %s\n", error.c_str());
        return LOTE_DATOS;
    }
    return SEGUIR;
}

} // namespace lote
