#include "cli/lote_optimizar.h"

#include "cli/lote.h"
#include "cli/lote_opciones.h"
#include "cli/lote_salidas.h"
#include "cli/lote_senales.h"
#include "cli/lote_servicios.h"
#include "cli/lote_uso.h"
#include "definition/archivo.h"
#include "definition/edicion.h"
#include "definition/valor_json.h"
#include "optimizacion/objetivos_archivo.h"
#include "optimizacion/optimizador.h"
#include "pattern/estado.h"
#include "platform/escritura.h"
#include "platform/progreso.h"
#include "solver/adaptar.h"
#include "solver/paralelo.h"

#include <unistd.h>

#include <chrono>
#include <csignal>
#include <string>
#include <vector>

namespace lote {

namespace {

const char* NombreFin(FinOptimizacion f)
{
    switch (f) {
    case FinOptimizacion::Convergencia: return "convergencia";
    case FinOptimizacion::Presupuesto: return "presupuesto";
    case FinOptimizacion::Cancelada: return "interrumpida";
    case FinOptimizacion::InicioInfactible: return "inicio_infactible";
    case FinOptimizacion::Error: return "error";
    }
    return "";
}

// Progress on a terminal: one line rewritten in place, the evaluation and
// the best objective so far.  (The core's progress indicator is silent
// while the optimiser runs: its analyses are many and short.)
class LineaOptimizacion {
public:
    explicit LineaOptimizacion(std::FILE* f) : f_(f), visible_(isatty(fileno(f)) != 0) {}
    ~LineaOptimizacion()
    {
        if (escrita_)
            std::fprintf(f_, "\r%60s\r", "");
        std::fflush(f_);
    }
    LineaOptimizacion(const LineaOptimizacion&) = delete;
    LineaOptimizacion& operator=(const LineaOptimizacion&) = delete;
    void operator()(const AvanceOptimizacion& a)
    {
        if (!visible_)
            return;
        // Ten lines a second at most: evaluations may take well under a
        // millisecond.
        const auto ahora = std::chrono::steady_clock::now();
        if (escrita_ && ahora - ultima_ < std::chrono::milliseconds(100) && a.evaluacion < a.total)
            return;
        ultima_ = ahora;
        std::fprintf(f_, "\rOptimizando: evaluación %ld de %ld, mejor %.6Lg   ", a.evaluacion, a.total, a.mejor);
        std::fflush(f_);
        escrita_ = true;
    }

private:
    std::FILE* f_;
    bool visible_;
    bool escrita_ = false;
    std::chrono::steady_clock::time_point ultima_{};
};

ValorJson ValoresVariables(const ProblemaOptimizacion& p, const ResultadoOptimizacion& r)
{
    ValorJson lista = ValorJson::lista();
    for (std::size_t i = 0; i < p.variables.size(); ++i) {
        ValorJson v = ValorJson::objeto();
        v.set("nombre", p.variables[i].nombre);
        v.set("minimo", p.variables[i].minimo);
        v.set("maximo", p.variables[i].maximo);
        v.set("antes", r.iniciales[i]);
        v.set("despues", r.mejores[i]);
        lista.push_back(std::move(v));
    }
    return lista;
}

ValorJson Objetivos(const ProblemaOptimizacion& p, const ResultadoOptimizacion& r)
{
    ValorJson lista = ValorJson::lista();
    for (std::size_t k = 0; k < p.objetivos.size(); ++k) {
        const ObjetivoOptimizacion& o = p.objetivos[k];
        ValorJson g = ValorJson::objeto();
        g.set("magnitud", NombreMagnitud(o.magnitud));
        g.set("sentido", NombreSentido(o.sentido));
        g.set("meta", o.meta);
        g.set("peso", o.peso);
        for (const bool despues : {false, true}) {
            const ValorObjetivo& v = (despues ? r.mejor : r.inicio).objetivos[k];
            ValorJson x = ValorJson::objeto();
            x.set("valor", v.valor);
            x.set("termino", v.termino);
            x.set("cumplido", v.cumplido);
            g.set(despues ? "despues" : "antes", std::move(x));
        }
        lista.push_back(std::move(g));
    }
    return lista;
}

} // namespace

int Optimizar(const std::vector<std::string>& argumentos, std::FILE* salida, std::FILE* errores)
{
    auto uso = [&](const std::string& que) {
        std::fprintf(errores, "vastreno-cli: %s\n%s", que.c_str(), USO);
        return LOTE_DATOS;
    };
    std::string ruta, guardar;
    for (std::size_t i = 0; i < argumentos.size(); ++i) {
        if (argumentos[i] == "--guardar") {
            if (i + 1 >= argumentos.size() || argumentos[i + 1].empty())
                return uso("--guardar necesita el nombre del archivo");
            guardar = argumentos[++i];
        } else if (ruta.empty() && !argumentos[i].empty() && argumentos[i][0] != '-') {
            ruta = argumentos[i];
        } else {
            return uso("--optimizar va solo: OBJETIVOS.json y, si se quiere, --guardar ARCHIVO");
        }
    }
    if (ruta.empty())
        return uso("--optimizar necesita el archivo de objetivos");

    const ServiciosLote servicios(errores);
    const Interrupcion interrupcion;
    ArchivoObjetivos archivo;
    std::string error;
    if (!LeerObjetivos(ruta, &archivo, &error)) {
        std::fprintf(errores, "vastreno-cli: %s\n", error.c_str());
        return LOTE_DATOS;
    }
    Opciones salidas;
    salidas.archivo = archivo.ruta_antena;
    salidas.guardar = guardar;
    if (const int estado = ComprobarSalidas(salidas, errores); estado != SEGUIR)
        return estado;
    if (const std::string aviso = AvisoHilos(); !aviso.empty())
        std::fprintf(errores, "Aviso: %s\n", aviso.c_str());

    // The start antenna with its settings, through the checks every list
    // passes.
    Analisis an;
    if (!InicializarVariables(an))
        return LOTE_FALLO_CALCULO;
    long double otro_min = -PI, otro_max = PI;
    if (archivo.antena.con_ajustes)
        InstalarAjustes(an, archivo.antena.ajustes, &otro_min, &otro_max);
    if (!ComprobarLista(&archivo.antena.elementos, archivo.antena.suelo))
        return LOTE_DATOS;
    if (!InstalarAntena(an, archivo.antena))
        return LOTE_FALLO_CALCULO;
    const ProblemaOptimizacion& p = archivo.problema;
    if (const std::string fallo = ComprobarProblema(an, p); !fallo.empty()) {
        std::fprintf(errores, "vastreno-cli: %s: %s\n", ruta.c_str(), fallo.c_str());
        return LOTE_DATOS;
    }

    ResultadoOptimizacion r;
    {
        LineaOptimizacion linea(errores);
        r = ::Optimizar(an, p, [&linea](const AvanceOptimizacion& a) { linea(a); });
    }
    if (r.fin == FinOptimizacion::Error || r.fin == FinOptimizacion::InicioInfactible) {
        std::fprintf(errores, "vastreno-cli: %s: %s\n", ruta.c_str(), r.mensaje.c_str());
        return r.fin == FinOptimizacion::Error ? LOTE_DATOS : LOTE_FALLO_CALCULO;
    }
    if (r.fin == FinOptimizacion::Cancelada && r.evaluaciones == 0 && !r.inicio.factible) {
        std::fprintf(errores, "vastreno-cli: optimización interrumpida antes de evaluar la antena de partida\n");
        return LOTE_SENAL + (SenalRecibida() != 0 ? SenalRecibida() : SIGINT);
    }

    // The best antenna, with the start's settings.
    Analisis mejor;
    if (!CopiarDefinicion(an, &mejor))
        return LOTE_FALLO_CALCULO;
    if (!AplicarValores(mejor, p, r.mejores, &error)) {
        std::fprintf(errores, "vastreno-cli: %s\n", error.c_str());
        return LOTE_FALLO_CALCULO;
    }
    AjustesArchivo ajustes = AjustesDelPrograma(mejor, otro_min, otro_max);
    if (archivo.antena.con_ajustes && archivo.antena.ajustes.con_barrido) {
        ajustes.con_barrido = true;
        ajustes.barrido = archivo.antena.ajustes.barrido;
    }
    const ArchivoAntena optimizada = AntenaDelPrograma(mejor, ajustes);

    ValorJson documento = ValorJson::objeto();
    ValorJson marcha = ValorJson::objeto();
    marcha.set("algoritmo", NombreAlgoritmo(p.algoritmo));
    marcha.set("semilla", static_cast<long long>(p.semilla));
    marcha.set("presupuesto", p.evaluaciones);
    marcha.set("evaluaciones", r.evaluaciones);
    marcha.set("fin", NombreFin(r.fin));
    documento.set("optimizacion", std::move(marcha));
    ValorJson objetivo = ValorJson::objeto();
    objetivo.set("antes", r.inicio.objetivo);
    objetivo.set("despues", r.mejor.objetivo);
    documento.set("objetivo", std::move(objetivo));
    documento.set("variables", ValoresVariables(p, r));
    documento.set("objetivos", Objetivos(p, r));
    documento.set("antena", ObjetoAntena(optimizada));
    ValorJson historia = ValorJson::lista();
    for (const std::optional<long double>& h : r.historia)
        historia.push_back(ValorJson::opcional(h));
    documento.set("historia", std::move(historia));

    EscrituraConjunta escritura;
    if (!guardar.empty() && !escritura.Anadir(guardar, TextoAntena(optimizada), &error)) {
        std::fprintf(errores, "vastreno-cli: %s\n", error.c_str());
        return LOTE_DATOS;
    }
    const std::string texto = documento.texto();
    if (!escritura.Confirmar(&error)) {
        std::fprintf(errores, "vastreno-cli: %s\n", error.c_str());
        return LOTE_DATOS;
    }
    if (const int escrito = EscribirDocumento(texto, salida, errores); escrito != LOTE_BIEN)
        return escrito;
    if (r.fin == FinOptimizacion::Cancelada) {
        std::fprintf(errores, "vastreno-cli: optimización interrumpida; se escribe lo mejor hallado hasta entonces\n");
        return LOTE_SENAL + (SenalRecibida() != 0 ? SenalRecibida() : SIGINT);
    }
    return LOTE_BIEN;
}

} // namespace lote
