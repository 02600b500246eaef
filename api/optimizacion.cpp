// The optimiser run from the library: a goal file read, its antenna
// installed through the checks every list passes, the core's optimiser run
// on it with the caller's progress, and the best antenna made as the batch
// analyser's --optimizar --guardar writes it.
#include "interno.h"

#include "optimizacion/objetivos_archivo.h"
#include "optimizacion/optimizador.h"
#include "platform/progreso.h"

#include <atomic>
#include <utility>

namespace vastreno {

using interno::Llamada;

namespace {

// The caller's answer as the request to stop the optimiser hears between
// evaluations: the process's indicator while the run lasts (the optimiser
// takes it as it starts), silent; and the calling thread's own services
// set aside, so that the messages of its evaluations go into them as the
// optimiser gathers them.
class ParadaOptimizacion final : public IndicadorProgreso {
public:
    ParadaOptimizacion()
        : proceso_(IndicadorProgresoActual()), hilo_(IndicadorProgresoHilo()), mensajes_(ServicioMensajesHilo())
    {
        InstalarIndicadorProgreso(this);
        InstalarIndicadorProgresoHilo(nullptr);
        InstalarServicioMensajesHilo(nullptr);
    }
    ~ParadaOptimizacion() override
    {
        InstalarServicioMensajesHilo(mensajes_);
        InstalarIndicadorProgresoHilo(hilo_);
        InstalarIndicadorProgreso(proceso_);
    }
    ParadaOptimizacion(const ParadaOptimizacion&) = delete;
    ParadaOptimizacion& operator=(const ParadaOptimizacion&) = delete;

    void Barra(const char*, std::int32_t, std::int32_t) override {}
    void Quita() override {}
    bool Cancelado() override { return parar_.load(); }
    void Parar() { parar_.store(true); }

private:
    IndicadorProgreso* proceso_;
    IndicadorProgreso* hilo_;
    ServicioMensajes* mensajes_;
    std::atomic<bool> parar_{false};
};

ValorObjetivo DelCore(const ::ValorObjetivo& v) { return {v.valor, v.termino, v.cumplido}; }

Optimizacion Ejecutar(ArchivoObjetivos& archivo, const std::string& nombre, const ProgresoOptimizacion& progreso)
{
    // The start antenna with its settings.
    std::unique_ptr<Antena::Datos> d;
    {
        const Llamada ll;
        d = interno::Nueva(ll);
        ArchivoAntena antena = archivo.antena;
        interno::Poner(*d, &antena, ll);
    }
    const ProblemaOptimizacion& p = archivo.problema;
    if (const std::string fallo = ComprobarProblema(d->an, p); !fallo.empty())
        throw Error(nombre + ": " + fallo);

    ResultadoOptimizacion r;
    {
        // Alone in the process (interno::TurnoExclusivo).
        const interno::TurnoExclusivo solo;
        ParadaOptimizacion parada;
        r = ::Optimizar(d->an, p, [&](const ::AvanceOptimizacion& a) {
            if (!progreso)
                return;
            AvanceOptimizacion av;
            av.evaluacion = a.evaluacion;
            av.total = a.total;
            if (a.actual && a.actual->factible)
                av.objetivo = a.actual->objetivo;
            if (a.con_mejor)
                av.mejor = a.mejor;
            if (!progreso(av))
                parada.Parar();
        });
    }
    if (r.fin == ::FinOptimizacion::Error || r.fin == ::FinOptimizacion::InicioInfactible)
        throw Error(nombre + ": " + r.mensaje);
    if (!r.con_mejor) {
        // Stopped before anything was compared with the start.
        if (!r.inicio.factible)
            throw Error("La optimización se ha interrumpido antes de evaluar la antena de partida.");
        r.con_mejor = true;
        r.mejor = r.inicio;
        r.mejores = r.iniciales;
    }

    // The best antenna, with the start's settings, as --guardar writes it.
    std::string texto;
    {
        const Llamada ll;
        Analisis mejor;
        if (!CopiarDefinicion(d->an, &mejor))
            ll.Fallar("No hay memoria suficiente. Utilize menos elementos.");
        std::string error;
        if (!AplicarValores(mejor, p, r.mejores, &error))
            throw Error(error);
        AjustesArchivo ajustes = AjustesDelPrograma(mejor, d->otro_min, d->otro_max);
        if (archivo.antena.con_ajustes && archivo.antena.ajustes.con_barrido) {
            ajustes.con_barrido = true;
            ajustes.barrido = archivo.antena.ajustes.barrido;
        }
        texto = TextoAntena(AntenaDelPrograma(mejor, ajustes));
    }

    Optimizacion o;
    o.fin = r.fin == ::FinOptimizacion::Convergencia ? FinOptimizacion::convergencia
            : r.fin == ::FinOptimizacion::Presupuesto ? FinOptimizacion::presupuesto
                                                      : FinOptimizacion::interrumpida;
    o.algoritmo = NombreAlgoritmo(p.algoritmo);
    o.evaluaciones = r.evaluaciones;
    o.objetivo_antes = r.inicio.objetivo;
    o.objetivo_despues = r.mejor.objetivo;
    for (std::size_t i = 0; i < p.variables.size(); ++i)
        o.variables.push_back(
            {p.variables[i].nombre, p.variables[i].minimo, p.variables[i].maximo, r.iniciales[i], r.mejores[i]});
    for (std::size_t k = 0; k < p.objetivos.size(); ++k) {
        const ObjetivoOptimizacion& g = p.objetivos[k];
        o.objetivos.push_back({NombreMagnitud(g.magnitud), NombreSentido(g.sentido), g.meta, g.peso,
                               DelCore(r.inicio.objetivos[k]), DelCore(r.mejor.objetivos[k])});
    }
    o.historia = std::move(r.historia);
    o.antena = Antena::DesdeJson(texto, "antena");
    return o;
}

} // namespace

Optimizacion OptimizarArchivo(const std::string& ruta, const ProgresoOptimizacion& progreso)
{
    ArchivoObjetivos archivo;
    std::string error;
    if (!LeerObjetivos(ruta, &archivo, &error))
        interno::FallarCon(error);
    return Ejecutar(archivo, ruta, progreso);
}

Optimizacion OptimizarJson(const std::string& texto, const std::string& carpeta, const std::string& nombre,
                           const ProgresoOptimizacion& progreso)
{
    ArchivoObjetivos archivo;
    std::string error;
    if (!LeerObjetivosTexto(texto, nombre, carpeta, &archivo, &error))
        interno::FallarCon(error);
    return Ejecutar(archivo, nombre, progreso);
}

} // namespace vastreno
