// The batch analyser's run, step by step: the command line, the files to
// write checked, the services and the signals for the run, then one fresh
// analysis of its own through the settings, the solution, the diagram, the
// files and the sweep, and the document at the end.  Each step is in the
// file of its job (lote_opciones, lote_salidas, lote_servicios,
// lote_senales, lote_ajustes, lote_analisis, lote_guardar, lote_json,
// lote_barrer); an optimisation is lote_optimizar's.
#include "cli/lote.h"

#include "cli/barrido_procesos.h"
#include "cli/lote_ajustes.h"
#include "cli/lote_analisis.h"
#include "cli/lote_barrer.h"
#include "cli/lote_guardar.h"
#include "cli/lote_json.h"
#include "cli/lote_mapa.h"
#include "cli/lote_opciones.h"
#include "cli/lote_optimizar.h"
#include "cli/lote_salidas.h"
#include "cli/lote_senales.h"
#include "cli/lote_servicios.h"
#include "definition/archivo.h"
#include "definition/valor_json.h"
#include "pattern/estado.h"
#include "platform/escritura.h"
#include "platform/progreso.h"
#include "solver/adaptar.h"
#include "solver/avisos.h"
#include "solver/hilo_fino.h"
#include "solver/paralelo.h"

#include <csignal>
#include <string>
#include <vector>

namespace {

// Shows the run's analysis to whoever asked, when the run ends.
class AlTerminar {
public:
    AlTerminar(const AnalisisTerminado& ver, const Analisis& an) : ver_(ver), an_(an) {}
    ~AlTerminar()
    {
        if (ver_)
            ver_(an_);
    }
    AlTerminar(const AlTerminar&) = delete;
    AlTerminar& operator=(const AlTerminar&) = delete;

private:
    const AnalisisTerminado& ver_;
    const Analisis& an_;
};

} // namespace

int EjecutarLote(const std::vector<std::string>& argumentos, std::FILE* salida, std::FILE* errores,
                 const std::string& programa, const AnalisisTerminado& al_terminar)
{
    using namespace lote;
    // An optimisation is a run of its own.
    if (!argumentos.empty() && argumentos[0] == "--optimizar")
        return lote::Optimizar(std::vector<std::string>(argumentos.begin() + 1, argumentos.end()), salida, errores);
    Opciones op;
    if (const int estado = LeerOpciones(argumentos, &op, salida, errores); estado != SEGUIR)
        return estado;

    if (const int estado = ComprobarSalidas(op, errores); estado != SEGUIR)
        return estado;
    // A VASTRENO_HILOS that is not a count is told at once, whatever the
    // antenna's size.
    if (const std::string aviso = AvisoHilos(); !aviso.empty())
        std::fprintf(errores, "Aviso: %s\n", aviso.c_str());

    const ServiciosLote servicios(errores);
    const Interrupcion interrupcion;
    // Every file of the run, committed together once the run has done its
    // work: until then the old files stay as they were.
    EscrituraConjunta escritura;

    // The run's own analysis, fresh: nothing of an earlier run in this
    // process carries over.
    Analisis an;
    const AlTerminar fin(al_terminar, an);
    if (!InicializarVariables(an))
        return LOTE_FALLO_CALCULO;

    // The file's antenna and settings, then the options over them.
    ArchivoAntena antena;
    MargenOtroCorte otro;
    int estado = LeerArchivo(an, op, &antena, &otro, errores);
    if (estado == SEGUIR)
        estado = AjustarBarrido(&op, antena);
    if (estado == SEGUIR && !AplicarDiagrama(an, op))
        estado = LOTE_DATOS;
    if (estado == SEGUIR)
        estado = PonerAntena(an, op, &antena);
    if (estado == SEGUIR)
        estado = EscribirNec(an, op, &escritura, errores);
    // A child of a shared sweep that sends its sweep alone: the parent has
    // analysed at the working frequency, and gives the dB range that
    // analysis left, which the points take.
    long double ymin = 0, ymax = 0;
    const bool solo_barrido = op.barrido && op.parte_dada && HijoCompacto(&ymin, &ymax);
    if (estado == SEGUIR && solo_barrido) {
        an.YMIN = ymin;
        an.YMAX = ymax;
        ValorJson documento = ValorJson::objeto();
        int senal = 0;
        bool incompleto = false;
        const std::string huella = HuellaDelBarrido(an, op, antena, otro);
        estado = Barrer(an, op, programa, huella, &documento, &senal, &incompleto, &escritura, errores);
        if (estado != SEGUIR)
            return estado;
        if (std::string error; !escritura.Confirmar(&error)) {
            std::fprintf(errores, "vastreno-cli: %s\n", error.c_str());
            return LOTE_DATOS;
        }
        if (const int escrito = EscribirDocumento(documento.binario(), salida, errores); escrito != LOTE_BIEN)
            return escrito;
        return senal != 0 ? LOTE_SENAL + senal : LOTE_BIEN;
    }
    // The children of a shared sweep start now and work while this run
    // analyses at the working frequency, when that analysis does not set
    // the points' dB range; stopped if the run ends before its sweep.
    Adelantados adelantados;
    if (ProcesosBarrido p; estado == SEGUIR && BarridoAdelantable(an, op, programa, &p))
        adelantados = LanzarAdelantados(p);
    long double media = 0;
    RejillaGanancia rejilla;
    const RejillaGanancia* con_rejilla = op.esfera ? &rejilla : nullptr;
    if (estado == SEGUIR)
        estado = Analizar(an, op, &media, &rejilla);
    // The results checked before anything shows them (the pictures, the
    // report, the files); the diagram adds only levels in dB and angles.
    if (estado == SEGUIR &&
        !CabeEnDocumento(Resultados(an, op, false, {}, op.ganancia_media ? &media : nullptr, con_rejilla)))
        estado = LOTE_FALLO_CALCULO;
    if (estado == SEGUIR && op.diagrama)
        estado = Dibujar(an, op, &escritura, errores);
    if (estado == SEGUIR)
        estado = EscribirRejilla(rejilla, op, &escritura, errores);
    if (estado == SEGUIR)
        estado = DibujarMapas(an, op, rejilla, &escritura, errores);
    if (estado == SEGUIR && !op.guardar.empty())
        estado = Guardar(an, op, antena, otro, &escritura, errores);
    if (estado != SEGUIR && CancelacionPedida()) {
        std::fprintf(errores, "vastreno-cli: análisis interrumpido; no se ha escrito ningún resultado\n");
        return LOTE_SENAL + (SenalRecibida() != 0 ? SenalRecibida() : SIGINT);
    }
    if (estado != SEGUIR)
        return estado;

    // The thin-wire warnings with the results, and on the error stream.
    const std::vector<AvisoHiloFino> avisos = AvisosAnalisis(an, an.MODELO);
    for (const AvisoHiloFino& a : avisos)
        std::fprintf(errores, "Aviso: %s\n", a.texto.c_str());
    std::fflush(errores);
    ValorJson documento =
        Resultados(an, op, op.diagrama, avisos, op.ganancia_media ? &media : nullptr, con_rejilla);
    int senal = 0;
    bool incompleto = false;
    if (op.barrido) {
        const std::string huella = op.parte_dada ? HuellaDelBarrido(an, op, antena, otro) : std::string();
        estado = Barrer(an, op, programa, huella, &documento, &senal, &incompleto, &escritura, errores,
                        std::move(adelantados));
        if (estado != SEGUIR)
            return estado;
    }

    const std::string texto = documento.texto();
    if (std::string error; !escritura.Confirmar(&error)) {
        std::fprintf(errores, "vastreno-cli: %s\n", error.c_str());
        return LOTE_DATOS;
    }
    if (const int escrito = EscribirDocumento(texto, salida, errores); escrito != LOTE_BIEN)
        return escrito;
    return senal != 0 ? LOTE_SENAL + senal : incompleto ? LOTE_INCOMPLETO : LOTE_BIEN;
}
