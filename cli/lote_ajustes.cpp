#include "cli/lote_ajustes.h"

#include "cli/antena_nec.h"
#include "cli/lote.h"
#include "definition/nec.h"
#include "pattern/ajustes_datos.h"
#include "pattern/suelo_datos.h"
#include "platform/mensajes.h"
#include "platform/numeros.h"

#include <cmath>
#include <string>

namespace lote {

namespace {

// A field of a settings dialog: a text that is not a number is refused like
// an empty field (a script's typing error is not taken for 0).
CampoLeido Campo(const std::string& texto, long double* x)
{
    bool fuera = false;
    if (!LeerReal(texto, x, &fuera))
        return std::nullopt;
    return *x;
}

} // namespace

// The checks of the settings dialogs on the diagram options, in the order
// corte angle, sweep range, points, field scale, beamwidth level; the first
// fault is reported with its dialog's message.  The options apply to the cut
// in force (the file's, or the one --corte chose).  On success the
// analysis's plot settings hold the values.
bool AplicarDiagrama(Analisis& an, const Opciones& op)
{
    std::string fallo;
    const bool corte_theta = an.CORTETHETA != 0;

    long double angulo = corte_theta ? an.TH90 : an.PHI;
    if (op.angulo.dada)
        fallo = ComprobarAnguloFijo(corte_theta ? "Theta" : "Phi", Campo(op.angulo.textos[0], &angulo));

    long double tm = RadianesAGrados(an.XMIN), TM = RadianesAGrados(an.XMAX);
    if (fallo.empty() && op.margen.dada) {
        const CampoLeido minimo = Campo(op.margen.textos[0], &tm);
        const CampoLeido maximo = minimo ? Campo(op.margen.textos[1], &TM) : std::nullopt;
        fallo = ComprobarMargen(corte_theta ? "Phi" : "Theta", minimo, maximo);
    }

    long double precision = an.PRECISION;
    if (fallo.empty() && op.precision.dada) {
        fallo = ComprobarPrecision(Campo(op.precision.textos[0], &precision));
        // The dialog's field truncates; a script's 1.5 is a fault, not 1.
        if (fallo.empty() && precision != std::trunc(precision))
            fallo = "La precisión debe ser un número entero.";
    }

    long double ym = an.YMIN, YM = an.YMAX;
    if (fallo.empty() && op.escala.dada) {
        const CampoLeido minimo = Campo(op.escala.textos[0], &ym);
        const CampoLeido maximo = minimo ? Campo(op.escala.textos[1], &YM) : std::nullopt;
        fallo = ComprobarEscalaLeida(minimo, maximo);
        if (fallo.empty())
            fallo = ComprobarEscala(ym, YM);
    }

    long double nivel = an.ANCHODESEADO;
    if (fallo.empty() && op.nivel.dada)
        fallo = ComprobarNivel(Campo(op.nivel.textos[0], &nivel));

    if (!fallo.empty()) {
        MessageBox(fallo, TITULO_AJUSTES);
        return false;
    }

    if (corte_theta)
        an.TH90 = angulo;
    else
        an.PHI = angulo;
    if (op.margen.dada) {
        an.XMIN = GradosARadianes(tm);
        an.XMAX = GradosARadianes(TM);
    }
    an.PRECISION = static_cast<int>(precision);
    if (op.escala.dada) {
        an.YMIN = ym;
        an.YMAX = YM;
        an.EJESAUTOMATICO = 0;
    }
    an.ANCHODESEADO = nivel;
    if (op.xy)
        an.POLARES = 0;
    return true;
}

// The antenna of the file, read, and its settings installed as the defaults
// of the options; a cut chosen with --corte takes its range from the file
// too.  The range of the cut not in force goes to *otro.  SEGUIR, or the
// exit status after a message.
int LeerArchivo(Analisis& an, const Opciones& op, ArchivoAntena* antena, MargenOtroCorte* otro, std::FILE* errores)
{
    if (!op.archivo.empty()) {
        std::string error;
        if (EsArchivoNec(op.archivo) ? !LeerAntenaNec(op.archivo, antena, errores, &error)
                                     : !LeerAntena(op.archivo, antena, &error)) {
            std::fprintf(errores, "vastreno-cli: %s\n", error.c_str());
            return LOTE_DATOS;
        }
        for (const std::string& aviso : antena->avisos)
            std::fprintf(errores, "vastreno-cli: %s: aviso: %s\n", op.archivo.c_str(), aviso.c_str());
        if (antena->con_ajustes)
            InstalarAjustes(an, antena->ajustes, &otro->minimo, &otro->maximo);
    }
    if (op.corte_dado)
        ElegirCorte(an, op.corte_theta, &otro->minimo, &otro->maximo);
    if (op.modelo_dado)
        an.MODELO = op.modelo;
    if (op.solucion_dada)
        an.SOLUCION = op.solucion;
    return SEGUIR;
}

// The sweep's settings: the file's (or the initial ones) under the options
// given, checked.  SEGUIR, or the exit status after a message.
int AjustarBarrido(Opciones* op, const ArchivoAntena& antena)
{
    if (!op->barrido)
        return SEGUIR;
    const AjustesBarrido& dadas = op->ajustes_barrido;
    AjustesBarrido b = antena.con_ajustes && antena.ajustes.con_barrido ? antena.ajustes.barrido : AjustesBarrido{};
    if (op->banda_dada) {
        b.f1_mhz = dadas.f1_mhz;
        b.f2_mhz = dadas.f2_mhz;
        b.puntos = dadas.puntos;
    }
    if (op->z0_dado)
        b.z0 = dadas.z0;
    if (op->fija_dada) {
        b.direccion_fija = true;
        b.theta_fija = dadas.theta_fija;
        b.phi_fija = dadas.phi_fija;
    }
    b.parte = dadas.parte;
    b.partes = dadas.partes;
    b.maximo_esfera = dadas.maximo_esfera;
    const std::string error = ComprobarValoresBarrido(b);
    if (!error.empty()) {
        MessageBox(error, "Datos incorrectos:");
        return LOTE_DATOS;
    }
    op->ajustes_barrido = b;
    return SEGUIR;
}

// The antenna of the file (or the default one) installed at the working
// frequency, through the checks its dialogs make.  SEGUIR, or the exit
// status after a message.
int PonerAntena(Analisis& an, const Opciones& op, ArchivoAntena* antena)
{
    if (op.frecuencia_dada)
        antena->frecuencia_ghz = op.frecuencia_mhz / 1000;
    // The frequency dialog's check first, as the program always made it.
    if (!FrecuenciaAceptada(antena->frecuencia_ghz))
        return LOTE_DATOS;
    // The ground the list stands over: the file's (or the analysis's for the
    // default antenna) under the options.
    Suelo suelo = op.archivo.empty() ? an.suelo : antena->suelo;
    if (!SueloDeLasOpciones(op, &suelo))
        return LOTE_DATOS;
    antena->suelo = suelo;
    // Every list, whatever made it (a list typed in the file, a builder, a
    // deck), passes the checks its dialogs make, over its ground, before it is
    // installed; the default antenna keeps its own.
    switch (PonerAntenaComprobada(an, antena, !op.archivo.empty())) {
    case AntenaPuesta::hecha:
        break;
    case AntenaPuesta::datos:
        return LOTE_DATOS;
    case AntenaPuesta::memoria:
        return LOTE_FALLO_CALCULO;
    }
    return SEGUIR;
}

bool SueloDeLasOpciones(const Opciones& op, Suelo* s)
{
    if (op.tipo_suelo_dado)
        s->tipo = op.suelo.tipo;
    if (op.dipolos_dados)
        s->dipolos = op.suelo.dipolos;
    if (op.permitividad_dada)
        s->permitividad = op.suelo.permitividad;
    if (op.conductividad_dada)
        s->conductividad = op.suelo.conductividad;
    const std::string fallo = ComprobarSuelo(s->permitividad, s->conductividad);
    if (!fallo.empty()) {
        MessageBox(fallo, TITULO_AJUSTES);
        return false;
    }
    return true;
}

} // namespace lote
