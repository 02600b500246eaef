// One evaluation of an optimisation: the antenna with the variables' values
// analysed at every frequency of the goals, each point on an analysis of
// its own, and the goals' values and the objective from the points.
#include "optimizacion/evaluacion.h"

#include "model/declara.h"
#include "optimizacion/optimizador.h"
#include "pattern/barrido.h"
#include "pattern/decibelios.h"
#include "pattern/estado.h"
#include "pattern/procesos.h"
#include "pattern/textos.h"
#include "solver/alimentacion.h"
#include "solver/ganancia.h"
#include "solver/paralelo.h"

#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace optimizacion_detalle {

namespace {

thread_local std::string mensajes_hilo;

class MensajesPorHilo final : public ServicioMensajes {
public:
    void Mostrar(const std::string& texto, const std::string&) override
    {
        if (!mensajes_hilo.empty())
            mensajes_hilo += "; ";
        mensajes_hilo += texto;
    }
};

MensajesPorHilo mensajes_por_hilo;

} // namespace

ServiciosEvaluacion::ServiciosEvaluacion()
    : mensajes_(ServicioMensajesActual()), progreso_(IndicadorProgresoActual()), grafica_(&GraficaActual()),
      panel_(&PanelActual())
{
    InstalarServicioMensajes(&mensajes_por_hilo);
    InstalarIndicadorProgreso(nullptr);
    InstalarGraficaDiagrama(nullptr);
    InstalarPanelResultados(nullptr);
}

ServiciosEvaluacion::~ServiciosEvaluacion()
{
    InstalarServicioMensajes(mensajes_);
    InstalarIndicadorProgreso(progreso_);
    InstalarGraficaDiagrama(grafica_);
    InstalarPanelResultados(panel_);
}

bool ServiciosEvaluacion::Cancelado() const { return CancelacionPedida() || progreso_->Cancelado(); }

std::string TomarMensajes()
{
    std::string texto;
    texto.swap(mensajes_hilo);
    return texto;
}

} // namespace optimizacion_detalle

using namespace optimizacion_detalle;

namespace {

// The frequencies of all the goals, each once, and the points of each goal
// among them.
struct Frecuencias {
    std::vector<long double> mhz;
    std::vector<std::vector<std::size_t>> de_objetivo;
};

Frecuencias FrecuenciasDe(const ProblemaOptimizacion& p)
{
    Frecuencias f;
    for (const ObjetivoOptimizacion& o : p.objetivos) {
        AjustesBarrido banda;
        banda.f1_mhz = o.f1_mhz;
        banda.f2_mhz = o.f2_mhz;
        banda.puntos = o.puntos;
        std::vector<std::size_t> indices;
        for (long i = 0; i < o.puntos; ++i) {
            const long double mhz = FrecuenciaPunto(banda, i);
            std::size_t j = 0;
            while (j < f.mhz.size() && f.mhz[j] != mhz)
                ++j;
            if (j == f.mhz.size())
                f.mhz.push_back(mhz);
            indices.push_back(j);
        }
        f.de_objetivo.push_back(std::move(indices));
    }
    return f;
}

// One point: the goals' values there (none where the analysis gives none).
struct Punto {
    bool fallido = false;
    std::string error;
    std::vector<std::optional<long double>> valores; // by goal
};

std::optional<long double> ValorEnPunto(const Analisis& a, const ObjetivoOptimizacion& o)
{
    switch (o.magnitud) {
    case MagnitudObjetivo::GananciaMaxima: return GananciaEnDbi(a.DIRECTIVIDAD);
    case MagnitudObjetivo::GananciaFija:
        return GananciaEnDbi(ganancia(a, GradosARadianes(o.theta), GradosARadianes(o.phi)));
    case MagnitudObjetivo::FB: return a.FRONTALES.fb_db;
    case MagnitudObjetivo::FR: return a.FRONTALES.fr_db;
    case MagnitudObjetivo::AnchoHaz:
        if (a.ANCHOHAZ > 0)
            return 2 * RadianesAGrados(a.ANCHOHAZ);
        return std::nullopt;
    case MagnitudObjetivo::Swr:
    case MagnitudObjetivo::R:
    case MagnitudObjetivo::X: {
        int numero = 1;
        for (const elemento* e = a.primer_elemento; e; e = e->siguiente_elemento, ++numero) {
            if (!DipoloAlimentado(*e) || (o.puerto != 0 && numero != o.puerto))
                continue;
            complejo z;
            if (!ImpedanciaEntrada(a, e, &z))
                return std::nullopt;
            if (o.magnitud == MagnitudObjetivo::R)
                return z.r;
            if (o.magnitud == MagnitudObjetivo::X)
                return z.i;
            const PuertoBarrido r = ReflexionPuerto(numero, z, o.z0);
            switch (r.estado) {
            case EstadoSwr::Numero: return r.swr;
            case EstadoSwr::MayorQueLimite:
            case EstadoSwr::ImpedanciaNula: return SWR_LIMITE;
            case EstadoSwr::SinImpedancia: return std::nullopt;
            }
            return std::nullopt;
        }
        return std::nullopt;
    }
    }
    return std::nullopt;
}

// The analysis of "Diagrama" at frequency `mhz` on an analysis of its own,
// a copy of `base`.
Punto AnalizarPunto(const Analisis& base, const ProblemaOptimizacion& p, const Frecuencias& f, std::size_t j)
{
    Punto r;
    TomarMensajes();
    Analisis a;
    if (!CopiarDefinicion(base, &a)) {
        r.fallido = true;
        r.error = "No hay memoria suficiente para la copia de la antena.";
        return r;
    }
    FijarFrecuencia(a, f.mhz[j] / 1000);
    a.COMPARAR = 0;
    a.MODIFICADO = a.CALCULAR = a.CORRIENTE = 1;
    Diagrama(a);
    if (a.MODIFICADO) {
        r.fallido = true;
        r.error = TomarMensajes();
        if (r.error.empty())
            r.error = "El análisis no pudo hacerse.";
        return r;
    }
    r.valores.resize(p.objetivos.size());
    for (std::size_t k = 0; k < p.objetivos.size(); ++k)
        for (const std::size_t i : f.de_objetivo[k])
            if (i == j) {
                r.valores[k] = ValorEnPunto(a, p.objetivos[k]);
                break;
            }
    return r;
}

std::string Mhz(long double f) { return TextoFormato("%.6Lg MHz", f); }

// V, d and whether the goal is met, from its points' values.
ValorObjetivo Agregar(const ObjetivoOptimizacion& o, const std::vector<long double>& v)
{
    ValorObjetivo r;
    r.valido = true;
    const long double t = o.meta;
    const bool hacia_arriba = o.sentido == SentidoObjetivo::Maximizar || o.sentido == SentidoObjetivo::AlMenos;
    long double d = 0;
    if (o.agregado == AgregadoBanda::Media) {
        long double suma = 0, desvio = 0;
        for (const long double x : v) {
            suma += x;
            desvio += std::fabs(x - t);
        }
        r.valor = suma / static_cast<long double>(v.size());
        d = desvio / static_cast<long double>(v.size());
    } else {
        r.valor = v.front();
        for (const long double x : v) {
            if (o.sentido == SentidoObjetivo::Igual) {
                if (std::fabs(x - t) > std::fabs(r.valor - t))
                    r.valor = x;
            } else if (hacia_arriba ? x < r.valor : x > r.valor) {
                r.valor = x;
            }
        }
        d = std::fabs(r.valor - t);
    }
    const long double V = r.valor;
    switch (o.sentido) {
    case SentidoObjetivo::Maximizar:
        d = t - V;
        r.cumplido = V >= t;
        break;
    case SentidoObjetivo::Minimizar:
        d = V - t;
        r.cumplido = V <= t;
        break;
    case SentidoObjetivo::AlMenos:
        d = V < t ? t - V : 0;
        r.cumplido = V >= t;
        break;
    case SentidoObjetivo::ComoMucho:
        d = V > t ? V - t : 0;
        r.cumplido = V <= t;
        break;
    case SentidoObjetivo::Igual: r.cumplido = d <= o.holgura; break;
    }
    r.termino = o.peso * d;
    return r;
}

} // namespace

namespace optimizacion_detalle {

Evaluacion Evaluar(const Analisis& inicio, const ProblemaOptimizacion& p, const std::vector<long double>& valores,
                   int hilos)
{
    Evaluacion e;
    e.objetivos.resize(p.objetivos.size());
    TomarMensajes();
    Analisis base;
    if (!CopiarDefinicion(inicio, &base)) {
        e.error = "No hay memoria suficiente para la copia de la antena.";
        return e;
    }
    if (std::string error; !AplicarValores(base, p, valores, &error)) {
        const std::string mensajes = TomarMensajes();
        e.error = mensajes.empty() ? error : mensajes;
        return e;
    }

    const Frecuencias f = FrecuenciasDe(p);
    std::vector<Punto> puntos(f.mhz.size());
    const long n = static_cast<long>(f.mhz.size());
    if (n == 1 || hilos <= 1) {
        // One point has the whole team for its own analysis.
        for (long j = 0; j < n; ++j)
            puntos[static_cast<std::size_t>(j)] = AnalizarPunto(base, p, f, static_cast<std::size_t>(j));
    } else {
        EnTrozos(hilos, n, 1, [&](long desde, long hasta) {
            for (long j = desde; j < hasta; ++j)
                puntos[static_cast<std::size_t>(j)] = AnalizarPunto(base, p, f, static_cast<std::size_t>(j));
        });
    }

    for (std::size_t j = 0; j < puntos.size(); ++j)
        if (puntos[j].fallido) {
            e.error = "A " + Mhz(f.mhz[j]) + ": " + puntos[j].error;
            return e;
        }

    long double suma = 0;
    for (std::size_t k = 0; k < p.objetivos.size(); ++k) {
        std::vector<long double> v;
        for (const std::size_t j : f.de_objetivo[k]) {
            const std::optional<long double>& x = puntos[j].valores[k];
            if (!x || !std::isfinite(*x)) {
                e.error = "A " + Mhz(f.mhz[j]) + " no hay valor de " + NombreMagnitud(p.objetivos[k].magnitud) +
                          " (objetivo " + std::to_string(k + 1) + ").";
                return e;
            }
            v.push_back(*x);
        }
        e.objetivos[k] = Agregar(p.objetivos[k], v);
        suma += e.objetivos[k].termino;
    }
    if (!std::isfinite(suma)) {
        e.error = "El objetivo no es un número.";
        return e;
    }
    e.factible = true;
    e.objetivo = suma;
    return e;
}

} // namespace optimizacion_detalle

Evaluacion EvaluarValores(const Analisis& inicio, const ProblemaOptimizacion& p, const std::vector<long double>& valores,
                          int hilos)
{
    const ServiciosEvaluacion servicios;
    return Evaluar(inicio, p, valores, hilos);
}
