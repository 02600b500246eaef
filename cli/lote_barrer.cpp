#include "cli/lote_barrer.h"

#include "cli/barrido_lote.h"
#include "cli/barrido_procesos.h"
#include "cli/lote.h"
#include "cli/lote_json.h"
#include "cli/lote_senales.h"
#include "model/funcione.h"
#include "pattern/barrido.h"
#include "pattern/barrido_archivos.h"
#include "platform/mensajes.h"
#include "solver/paralelo.h"

#include <algorithm>
#include <csignal>
#include <string>
#include <utility>
#include <vector>

namespace lote {

namespace {

// Above this many modes an analysis keeps the processors busy on its own
// (the solver's thread team), and child processes would only compete for
// them and for memory.
constexpr int MODOS_PROCESOS = 255;

// The sweep itself: in this process, or shared among child processes of
// `programa` (when there is one, the points and processors are more than
// one, the antenna small enough and --procesos does not say 1; given, it
// holds for any antenna) and read back from their documents, which hold
// every bit of every number; the parts lost with their children go to
// *faltan ("K/P").  SEGUIR, or the exit status after a message.
int BarridoDeLote(Analisis& an, const Opciones& op, const std::string& programa, ResultadoBarrido* r,
                  int* senal_hijos, std::vector<std::string>* faltan, std::FILE* errores, Adelantados adelantados)
{
    ProcesosBarrido p;
    if (!ProcesosDelBarrido(an, op, programa, &p)) {
        *r = Barrido(an, op.ajustes_barrido);
        return SEGUIR;
    }
    std::vector<long> perdidas;
    r->ajustes = op.ajustes_barrido;
    // The merged sweep read straight from the children's documents, with
    // every bit of every number: as its merged text would give it.
    if (const int estado = BarrerEnProcesos(p, SenalDeParada(), nullptr, senal_hijos, &perdidas, errores, r,
                                            std::move(adelantados));
        estado != LOTE_BIEN)
        return estado;
    for (const long k : perdidas)
        faltan->push_back(std::to_string(k) + "/" + std::to_string(p.procesos));
    return SEGUIR;
}

} // namespace

bool ProcesosDelBarrido(const Analisis& an, const Opciones& op, const std::string& programa, ProcesosBarrido* p)
{
    const long disponibles = op.procesos > 0 ? op.procesos : HilosCalculo();
    const long procesos = std::min(disponibles, op.ajustes_barrido.puntos);
    if (programa.empty() || op.parte_dada || procesos < 2 || (op.procesos == 0 && NumeroModos(an) > MODOS_PROCESOS))
        return false;
    p->programa = programa;
    p->argumentos = op.argumentos_hijo;
    p->argumentos.insert(p->argumentos.end(), {"--procesos", "1"});
    p->procesos = static_cast<int>(procesos);
    p->hilos = static_cast<int>(std::max(1L, HilosCalculo() / procesos));
    p->puntos = op.ajustes_barrido.puntos;
    // Only the merged sweep is read back: the children need not analyse at
    // the working frequency, which this run does.
    p->compacto = true;
    p->ymin = an.YMIN;
    p->ymax = an.YMAX;
    return true;
}

bool BarridoAdelantable(const Analisis& an, const Opciones& op, const std::string& programa, ProcesosBarrido* p)
{
    if (!op.barrido || an.EJESAUTOMATICO != 0)
        return false;
    int puerto = 0;
    if (!PuertoPedido(ElementosAlimentados(an), op.puerto, &puerto).empty() || (!op.s1p.empty() && puerto == 0))
        return false;
    return ProcesosDelBarrido(an, op, programa, p);
}

// The frequency sweep of --barrido into the document, and its Touchstone and
// CSV files.  SEGUIR (*senal, the signal that stopped it, or 0; *incompleto,
// parts lost with their children), or the exit status after a message.
int Barrer(Analisis& an, const Opciones& op, const std::string& programa, const std::string& huella,
           ValorJson* documento, int* senal, bool* incompleto, EscrituraConjunta* escritura, std::FILE* errores,
           Adelantados adelantados)
{
    const std::vector<int> alimentados = ElementosAlimentados(an);
    int puerto = 0;
    if (const std::string fallo = PuertoPedido(alimentados, op.puerto, &puerto); !fallo.empty()) {
        MessageBox(fallo, "Datos incorrectos:");
        return LOTE_DATOS;
    }
    if (!op.s1p.empty() && puerto == 0) {
        MessageBox(SIN_PUERTO, "Datos incorrectos:");
        return LOTE_DATOS;
    }
    ResultadoBarrido r;
    int senal_hijos = 0;
    std::vector<std::string> faltan;
    if (const int estado = BarridoDeLote(an, op, programa, &r, &senal_hijos, &faltan, errores, std::move(adelantados));
        estado != SEGUIR)
        return estado;
    *incompleto = !faltan.empty();
    // The signal this process caught, or the one that stopped its children
    // (one may be signalled alone); none when only parts lost with their
    // children left it incomplete.
    *senal = !r.cancelado            ? 0
             : SenalRecibida() != 0 ? SenalRecibida()
             : senal_hijos != 0     ? senal_hijos
             : *incompleto          ? 0
                                    : SIGINT;
    ValorJson barrido = BarridoJson(r, huella, faltan);
    if (!CabeEnDocumento(barrido))
        return LOTE_FALLO_CALCULO;
    std::string error;
    const std::string nombre = op.archivo.empty() ? std::string("dipolo de media onda") : op.archivo;
    if ((!op.s1p.empty() && !escritura->Anadir(op.s1p, TextoTouchstone(r, puerto, nombre), &error)) ||
        (!op.csv.empty() && !escritura->Anadir(op.csv, TextoCsvBarrido(r), &error))) {
        std::fprintf(errores, "vastreno-cli: %s\n", error.c_str());
        return LOTE_DATOS;
    }
    documento->set("barrido", std::move(barrido));
    return SEGUIR;
}

} // namespace lote
