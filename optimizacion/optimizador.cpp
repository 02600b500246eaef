// The optimisation's run: NLopt's algorithm over the variables, each of
// its evaluations an evaluation of the antenna (evaluacion.cpp), the best
// so far and its history kept, a request to stop heard after each one.
#include "optimizacion/optimizador.h"

#include "optimizacion/evaluacion.h"
#include "optimizacion/nlopt_cargada.h"
#include "solver/paralelo.h"

#include <cmath>
#include <exception>
#include <new>
#include <string>
#include <vector>

using namespace optimizacion_detalle;

namespace {

nlopt_algorithm AlgoritmoNlopt(AlgoritmoOptimizacion a)
{
    switch (a) {
    case AlgoritmoOptimizacion::NelderMead: return NLOPT_LN_NELDERMEAD;
    case AlgoritmoOptimizacion::Subplex: return NLOPT_LN_SBPLX;
    case AlgoritmoOptimizacion::Bobyqa: return NLOPT_LN_BOBYQA;
    case AlgoritmoOptimizacion::Crs: return NLOPT_GN_CRS2_LM;
    case AlgoritmoOptimizacion::Isres: return NLOPT_GN_ISRES;
    }
    return NLOPT_LN_NELDERMEAD;
}

bool Local(AlgoritmoOptimizacion a)
{
    return a == AlgoritmoOptimizacion::NelderMead || a == AlgoritmoOptimizacion::Subplex ||
           a == AlgoritmoOptimizacion::Bobyqa;
}

// What the algorithm's objective works with.
struct Marcha {
    const Analisis& inicio;
    const ProblemaOptimizacion& p;
    const AvisoOptimizacion& aviso;
    const ServiciosEvaluacion& servicios;
    int hilos;
    ResultadoOptimizacion& r;
    const NloptCargada& nlopt;
    nlopt_opt o;
    std::vector<long double> valores;
    bool cancelada = false;
    bool agotada = false; // the budget spent (an algorithm may ask for more)
    std::exception_ptr fallo; // thrown by the caller's aviso, or no memory
};

double Parar(Marcha& m);

// The variables of the algorithm's point, inside their bounds (the bounds
// NLopt is given are doubles, which may lie a little outside the extended
// ones).
void Valores(const ProblemaOptimizacion& p, const double* x, std::vector<long double>* v)
{
    for (std::size_t i = 0; i < p.variables.size(); ++i) {
        long double valor = x[i];
        if (!(valor >= p.variables[i].minimo))
            valor = p.variables[i].minimo;
        if (valor > p.variables[i].maximo)
            valor = p.variables[i].maximo;
        (*v)[i] = valor;
    }
}

// Asks NLopt to end the search (the budget spent, a request to stop, a
// failure); what the objective returns then.
double Parar(Marcha& m)
{
    m.nlopt.parar(m.o);
    return static_cast<double>(PENALIZACION_INFACTIBLE);
}

// One evaluation for NLopt.
double Evaluacion1(Marcha& m, const double* x)
{
    if (m.r.evaluaciones >= m.p.evaluaciones) {
        m.agotada = true;
        return Parar(m);
    }
    if (m.cancelada || m.fallo || m.servicios.Cancelado()) {
        m.cancelada = !m.fallo;
        return Parar(m);
    }
    Valores(m.p, x, &m.valores);
    const Evaluacion e = Evaluar(m.inicio, m.p, m.valores, m.hilos);
    // An evaluation a request to stop cut short is none.
    if (m.servicios.Cancelado()) {
        m.cancelada = true;
        return Parar(m);
    }
    ResultadoOptimizacion& r = m.r;
    ++r.evaluaciones;
    if (e.factible && (!r.con_mejor || e.objetivo < r.mejor.objetivo)) {
        r.con_mejor = true;
        r.mejores = m.valores;
        r.mejor = e;
    }
    r.historia.push_back(r.con_mejor ? std::optional<long double>(r.mejor.objetivo) : std::nullopt);
    if (m.aviso) {
        AvanceOptimizacion a;
        a.evaluacion = r.evaluaciones;
        a.total = m.p.evaluaciones;
        a.actual = &e;
        a.valores = &m.valores;
        a.con_mejor = r.con_mejor;
        a.mejor = r.mejor.objetivo;
        a.mejores = &r.mejores;
        m.aviso(a);
    }
    return e.factible ? static_cast<double>(e.objetivo) : static_cast<double>(PENALIZACION_INFACTIBLE);
}

// The objective NLopt calls: its C code no exception may cross.
double Objetivo(unsigned, const double* x, double*, void* datos)
{
    Marcha& m = *static_cast<Marcha*>(datos);
    try {
        return Evaluacion1(m, x);
    } catch (...) {
        m.fallo = std::current_exception();
        return Parar(m);
    }
}

} // namespace

ResultadoOptimizacion Optimizar(const Analisis& inicio, const ProblemaOptimizacion& p, const AvisoOptimizacion& aviso)
{
    ResultadoOptimizacion r;
    r.mensaje = ComprobarProblema(inicio, p);
    if (!r.mensaje.empty())
        return r;
    r.iniciales = ValoresIniciales(inicio, p);
    r.mejores = r.iniciales;

    const ServiciosEvaluacion servicios;
    const int hilos = HilosCalculo();
    r.inicio = Evaluar(inicio, p, r.iniciales, hilos);
    if (servicios.Cancelado()) {
        // An evaluation a request to stop cut short is none: the start is
        // not evaluated, and nothing is better than it.
        r.inicio = Evaluacion{};
        r.fin = FinOptimizacion::Cancelada;
        return r;
    }
    if (!r.inicio.factible) {
        r.fin = FinOptimizacion::InicioInfactible;
        r.mensaje = "La antena de partida no puede evaluarse: " + r.inicio.error;
        return r;
    }
    r.con_mejor = true;
    r.mejor = r.inicio;

    const unsigned n = static_cast<unsigned>(p.variables.size());
    std::vector<double> x(n), minimos(n), maximos(n), pasos(n);
    for (unsigned i = 0; i < n; ++i) {
        const VariableOptimizacion& v = p.variables[i];
        minimos[i] = static_cast<double>(v.minimo);
        maximos[i] = static_cast<double>(v.maximo);
        x[i] = static_cast<double>(r.iniciales[i]);
        if (x[i] < minimos[i])
            x[i] = minimos[i];
        if (x[i] > maximos[i])
            x[i] = maximos[i];
        // A tenth of the range: the local algorithms' first steps.
        pasos[i] = (maximos[i] - minimos[i]) / 10;
    }

    const NloptCargada* nlopt = CargarNlopt();
    if (!nlopt) {
        r.fin = FinOptimizacion::Error;
        r.mensaje = "No puede cargarse la biblioteca NLopt (libnlopt_cxx.so.0: paquete libnlopt-cxx0 de Debian).";
        return r;
    }
    nlopt_opt o = nlopt->crear(AlgoritmoNlopt(p.algoritmo), n);
    if (!o) {
        r.fin = FinOptimizacion::Error;
        r.mensaje = "No hay memoria suficiente para el algoritmo de optimización.";
        return r;
    }
    Marcha m{inicio, p, aviso, servicios, hilos, r, *nlopt, o, r.iniciales, false, false, nullptr};
    nlopt->semilla(p.semilla);
    nlopt_result hecho = nlopt->minimos(o, minimos.data());
    if (hecho > 0)
        hecho = nlopt->maximos(o, maximos.data());
    if (hecho > 0)
        hecho = nlopt->evaluaciones(o, static_cast<int>(p.evaluaciones > 2000000000L ? 2000000000L : p.evaluaciones));
    if (hecho > 0 && Local(p.algoritmo)) {
        hecho = nlopt->pasos(o, pasos.data());
        if (hecho > 0 && p.tolerancia > 0)
            hecho = nlopt->tolerancia(o, static_cast<double>(p.tolerancia));
    }
    if (hecho > 0)
        hecho = nlopt->objetivo(o, Objetivo, &m);
    double f = 0;
    if (hecho > 0)
        hecho = nlopt->optimizar(o, x.data(), &f);
    const std::string error = hecho < 0 && nlopt->mensaje(o) ? nlopt->mensaje(o) : "";
    nlopt->destruir(o);
    if (m.fallo) {
        try {
            std::rethrow_exception(m.fallo);
        } catch (const std::bad_alloc&) {
            r.fin = FinOptimizacion::Error;
            r.mensaje = "No hay memoria suficiente para evaluar la antena.";
            return r;
        }
    }
    if (hecho == NLOPT_MAXEVAL_REACHED || (hecho == NLOPT_FORCED_STOP && m.agotada)) {
        r.fin = FinOptimizacion::Presupuesto;
    } else if (hecho == NLOPT_FORCED_STOP) {
        r.fin = FinOptimizacion::Cancelada;
    } else if (hecho > 0 || hecho == NLOPT_ROUNDOFF_LIMITED) {
        // Roundoff: the algorithm can go no further in double precision.
        r.fin = FinOptimizacion::Convergencia;
    } else if (hecho == NLOPT_OUT_OF_MEMORY) {
        r.fin = FinOptimizacion::Error;
        r.mensaje = "No hay memoria suficiente para el algoritmo de optimización.";
    } else {
        r.fin = FinOptimizacion::Error;
        r.mensaje = std::string("El algoritmo ") + NombreAlgoritmo(p.algoritmo) + " no admite el problema" +
                    (error.empty() ? std::string(".") : ": " + error + ".");
    }
    if (m.cancelada)
        r.fin = FinOptimizacion::Cancelada;
    return r;
}
