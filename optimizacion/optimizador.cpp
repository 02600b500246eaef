// The optimisation's run: NLopt's algorithm over the variables, each of
// its evaluations an evaluation of the antenna (evaluacion.cpp), the best
// so far and its history kept, a request to stop heard after each one.
#include "optimizacion/optimizador.h"

#include "optimizacion/evaluacion.h"
#include "solver/paralelo.h"

#include <nlopt.hpp>

#include <cmath>
#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

using namespace optimizacion_detalle;

namespace {

nlopt::algorithm AlgoritmoNlopt(AlgoritmoOptimizacion a)
{
    switch (a) {
    case AlgoritmoOptimizacion::NelderMead: return nlopt::LN_NELDERMEAD;
    case AlgoritmoOptimizacion::Subplex: return nlopt::LN_SBPLX;
    case AlgoritmoOptimizacion::Bobyqa: return nlopt::LN_BOBYQA;
    case AlgoritmoOptimizacion::Crs: return nlopt::GN_CRS2_LM;
    case AlgoritmoOptimizacion::Isres: return nlopt::GN_ISRES;
    }
    return nlopt::LN_NELDERMEAD;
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
    std::vector<long double> valores;
    bool cancelada = false;
    bool agotada = false; // the budget spent (an algorithm may ask for more)
    std::exception_ptr fallo; // thrown by the caller's aviso
};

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

double Objetivo(unsigned, const double* x, double*, void* datos)
{
    Marcha& m = *static_cast<Marcha*>(datos);
    if (m.r.evaluaciones >= m.p.evaluaciones) {
        m.agotada = true;
        throw nlopt::forced_stop();
    }
    if (m.cancelada || m.fallo || m.servicios.Cancelado()) {
        m.cancelada = !m.fallo;
        throw nlopt::forced_stop();
    }
    Valores(m.p, x, &m.valores);
    const Evaluacion e = Evaluar(m.inicio, m.p, m.valores, m.hilos);
    // An evaluation a request to stop cut short is none.
    if (m.servicios.Cancelado()) {
        m.cancelada = true;
        throw nlopt::forced_stop();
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
        try {
            m.aviso(a);
        } catch (...) {
            m.fallo = std::current_exception();
            throw nlopt::forced_stop();
        }
    }
    return e.factible ? static_cast<double>(e.objetivo) : static_cast<double>(PENALIZACION_INFACTIBLE);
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

    Marcha m{inicio, p, aviso, servicios, hilos, r, r.iniciales, false, false, nullptr};
    try {
        nlopt::srand(p.semilla);
        nlopt::opt o(AlgoritmoNlopt(p.algoritmo), n);
        o.set_lower_bounds(minimos);
        o.set_upper_bounds(maximos);
        o.set_maxeval(static_cast<int>(p.evaluaciones > 2000000000L ? 2000000000L : p.evaluaciones));
        if (Local(p.algoritmo)) {
            o.set_initial_step(pasos);
            if (p.tolerancia > 0)
                o.set_xtol_rel(static_cast<double>(p.tolerancia));
        }
        o.set_min_objective(Objetivo, &m);
        double f = 0;
        const nlopt::result resultado = o.optimize(x, f);
        r.fin = resultado == nlopt::MAXEVAL_REACHED ? FinOptimizacion::Presupuesto : FinOptimizacion::Convergencia;
    } catch (const nlopt::forced_stop&) {
        if (m.fallo)
            std::rethrow_exception(m.fallo);
        r.fin = m.agotada ? FinOptimizacion::Presupuesto : FinOptimizacion::Cancelada;
    } catch (const nlopt::roundoff_limited&) {
        // The algorithm can go no further in double precision: as converged.
        r.fin = FinOptimizacion::Convergencia;
    } catch (const std::bad_alloc&) {
        r.fin = FinOptimizacion::Error;
        r.mensaje = "No hay memoria suficiente para el algoritmo de optimización.";
    } catch (const std::exception& e) {
        r.fin = FinOptimizacion::Error;
        r.mensaje = std::string("El algoritmo ") + NombreAlgoritmo(p.algoritmo) + " no admite el problema: " + e.what();
    }
    if (m.cancelada)
        r.fin = FinOptimizacion::Cancelada;
    return r;
}
