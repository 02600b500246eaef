// Provisional stand-in of the optimiser while its implementation is written:
// a fake descent on element lengths, so that the dialog can be built.
#include "optimizacion/optimizador.h"

#include "model/declara.h"
#include "pattern/estado.h"
#include "platform/progreso.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace {
elemento* Elemento(const Analisis& an, int n)
{
    elemento* e = an.primer_elemento;
    for (int i = 1; e && i < n; ++i)
        e = e->siguiente_elemento;
    return e;
}
} // namespace

std::string ComprobarProblema(const Analisis&, const ProblemaOptimizacion& p)
{
    if (p.variables.empty())
        return "No hay ninguna variable.";
    if (p.objetivos.empty())
        return "No hay ningún objetivo.";
    for (const auto& v : p.variables)
        if (!(v.minimo < v.maximo))
            return "La variable " + v.nombre + ": el mínimo no está por debajo del máximo.";
    return "";
}

std::vector<long double> ValoresIniciales(const Analisis& an, const ProblemaOptimizacion& p)
{
    std::vector<long double> r;
    for (const auto& v : p.variables) {
        long double x = v.inicial ? *v.inicial : 0;
        if (!v.inicial && v.parametro.tipo == Parametro::Tipo::Elemento)
            if (const elemento* e = Elemento(an, v.parametro.elemento))
                x = e->longitud;
        r.push_back(std::clamp(x, v.minimo, v.maximo));
    }
    return r;
}

bool AplicarValores(Analisis& an, const ProblemaOptimizacion& p, const std::vector<long double>& valores,
                    std::string*)
{
    for (std::size_t i = 0; i < p.variables.size(); ++i)
        if (elemento* e = Elemento(an, p.variables[i].parametro.elemento))
            e->longitud = valores[i];
    an.MODIFICADO = an.CALCULAR = an.CORRIENTE = 1;
    return true;
}

Evaluacion EvaluarValores(const Analisis&, const ProblemaOptimizacion& p, const std::vector<long double>& v, int)
{
    Evaluacion e;
    e.factible = true;
    e.objetivo = 0;
    for (long double x : v)
        e.objetivo += (x - 0.47L) * (x - 0.47L);
    for (std::size_t i = 0; i < p.objetivos.size(); ++i)
        e.objetivos.push_back({true, e.objetivo, e.objetivo, false});
    return e;
}

ResultadoOptimizacion Optimizar(const Analisis& inicio, const ProblemaOptimizacion& p, const AvisoOptimizacion& aviso)
{
    ResultadoOptimizacion r;
    r.iniciales = ValoresIniciales(inicio, p);
    r.inicio = EvaluarValores(inicio, p, r.iniciales, 1);
    r.mejores = r.iniciales;
    r.mejor = r.inicio;
    r.con_mejor = true;
    r.fin = FinOptimizacion::Presupuesto;
    std::vector<long double> x = r.iniciales;
    for (long k = 1; k <= p.evaluaciones; ++k) {
        if (CancelacionPedida()) {
            r.fin = FinOptimizacion::Cancelada;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        for (std::size_t i = 0; i < x.size(); ++i)
            x[i] = std::clamp(x[i] + (0.47L - x[i]) * 0.05L, p.variables[i].minimo, p.variables[i].maximo);
        const Evaluacion e = EvaluarValores(inicio, p, x, 1);
        if (e.objetivo < r.mejor.objetivo) {
            r.mejor = e;
            r.mejores = x;
        }
        r.evaluaciones = k;
        r.historia.push_back(r.mejor.objetivo);
        AvanceOptimizacion a;
        a.evaluacion = k;
        a.total = p.evaluaciones;
        a.actual = &e;
        a.valores = &x;
        a.con_mejor = true;
        a.mejor = r.mejor.objetivo;
        a.mejores = &r.mejores;
        if (aviso)
            aviso(a);
    }
    return r;
}

const char* NombreAlgoritmo(AlgoritmoOptimizacion a)
{
    const char* n[] = {"nelder-mead", "subplex", "bobyqa", "crs", "isres"};
    return n[static_cast<int>(a)];
}
const char* NombreMagnitud(MagnitudObjetivo m)
{
    const char* n[] = {"ganancia", "ganancia_fija", "fb", "fr", "roe", "r", "x", "ancho_haz"};
    return n[static_cast<int>(m)];
}
const char* NombreSentido(SentidoObjetivo s)
{
    const char* n[] = {"maximizar", "minimizar", "al_menos", "como_mucho", "igual"};
    return n[static_cast<int>(s)];
}
const char* NombreCampo(CampoElemento c)
{
    const char* n[] = {"longitud", "radio", "x", "y", "z", "separacion", "alimentacion_r", "alimentacion_i",
                       "angulo_eje_x", "angulo_entre_caras"};
    return n[static_cast<int>(c)];
}
