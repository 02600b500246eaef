// vastreno.optimizar_archivo and vastreno.optimizar_json: the optimiser run
// from a goal file without the interpreter's lock, told how it goes by a
// Python function that may stop it, and its result with the best antenna.
#include "antena_py.h"
#include "valores.h"

#include <exception>
#include <optional>

namespace enlaces {

namespace {

using namespace vastreno;

// What Python gets: the result, its antenna as a vastreno.Antena.
struct OptimizacionPy {
    // Its own antena member has been moved from by the time Python sees the result; the other
    // members are the ones to read here.
    Optimizacion o;
    // A counted Python reference, so copying or destroying this struct needs the interpreter's
    // lock. Each read of the property gives the same antenna object, not a fresh copy.
    py::object antena;
};

// The run, told how it goes by `progreso` (None: nothing) and stopped by
// it or by Ctrl+C (the interpreter's signals are looked at after each
// evaluation); what the function raises is raised once the run is over.
OptimizacionPy Correr(const std::function<Optimizacion(const ProgresoOptimizacion&)>& optimizar, py::object progreso)
{
    // Filled by SeguirConProgreso inside the run and read after it, because a Python exception is
    // kept out of the optimiser's own frames.
    std::exception_ptr fallo;
    // Called with the interpreter's lock released; SeguirConProgreso takes it for the call. The
    // references captured stay valid because both variables outlive the run.
    const ProgresoOptimizacion avisar = [&](const AvanceOptimizacion& a) {
        return SeguirConProgreso(progreso, a, &fallo);
    };
    // Made without the interpreter's lock: the result's antenna too.
    std::optional<Optimizacion> o;
    {
        // The inner block ends the release before anything below touches Python. If the optimiser
        // throws, the lock is likewise taken back on the way out.
        py::gil_scoped_release sin_interprete;
        // The optional lets the result be built inside the block and used after it, without
        // needing a default constructor.
        o.emplace(optimizar(avisar));
    }
    // Looked at before the result is used: an exception in the function or a Ctrl+C discards the
    // best antenna found. A function that returns False leaves fallo null, and the result is
    // returned.
    if (fallo)
        std::rethrow_exception(fallo);
    // AntenaPy holds a mutex and so cannot be moved; Nueva puts it on the heap and Python takes
    // over the pointer. The cast needs the class of AntenaPy registered.
    py::object antena = py::cast(Nueva(std::move(o->antena)));
    // Moved only now, after its antenna has been taken out on the line above.
    return OptimizacionPy{std::move(*o), std::move(antena)};
}

} // namespace

void EnlazarOptimizacion(py::module_& m)
{
    py::enum_<FinOptimizacion>(m, "FinOptimizacion", "Cómo terminó una optimización.")
        .value("convergencia", FinOptimizacion::convergencia)
        .value("presupuesto", FinOptimizacion::presupuesto)
        .value("interrumpida", FinOptimizacion::interrumpida);
    Valores<VariableOptimizada>(m, "VariableOptimizada", "Una variable: sus límites, su valor inicial y el mejor.")
        .Campo("nombre", &VariableOptimizada::nombre, "")
        .Campo("minimo", &VariableOptimizada::minimo, "")
        .Campo("maximo", &VariableOptimizada::maximo, "")
        .Campo("antes", &VariableOptimizada::antes, "el valor inicial")
        .Campo("despues", &VariableOptimizada::despues, "el mejor")
        .Clase();
    // Ahead of ObjetivoOptimizado, whose antes and despues are of this type.
    Valores<ValorObjetivo>(m, "ValorObjetivo", "Un objetivo en una evaluación.")
        .Campo("valor", &ValorObjetivo::valor, "en su banda (el peor punto o la media)")
        .Campo("termino", &ValorObjetivo::termino, "su parte del objetivo")
        .Campo("cumplido", &ValorObjetivo::cumplido, "")
        .Clase();
    Valores<ObjetivoOptimizado>(m, "ObjetivoOptimizado", "Un objetivo antes y después.")
        .Campo("magnitud", &ObjetivoOptimizado::magnitud, "como la nombra el archivo de objetivos")
        .Campo("sentido", &ObjetivoOptimizado::sentido, "")
        .Campo("meta", &ObjetivoOptimizado::meta, "")
        .Campo("peso", &ObjetivoOptimizado::peso, "")
        .Campo("antes", &ObjetivoOptimizado::antes, "ValorObjetivo")
        .Campo("despues", &ObjetivoOptimizado::despues, "ValorObjetivo")
        .Clase();
    // What progreso receives. pybind11 copies an object passed by const reference, so the function
    // may keep it after returning.
    Valores<AvanceOptimizacion>(m, "AvanceOptimizacion", "Tras cada evaluación.")
        .Campo("evaluacion", &AvanceOptimizacion::evaluacion, "desde 1")
        .Campo("total", &AvanceOptimizacion::total, "el presupuesto")
        .Campo("objetivo", &AvanceOptimizacion::objetivo, "el de esta evaluación; None si no fue factible")
        .Campo("mejor", &AvanceOptimizacion::mejor, "el mejor hasta ahora, o None")
        .Clase();
    // The getters are lambdas because the values sit one level down, in r.o. They return by value,
    // so changing a list read from variables or historia leaves the result as it was; keep it in a
    // variable rather than reading it in a loop.
    py::class_<OptimizacionPy>(m, "Optimizacion", "El resultado de una optimización.")
        .def_property_readonly("fin", [](const OptimizacionPy& r) { return r.o.fin; })
        .def_property_readonly("algoritmo", [](const OptimizacionPy& r) { return r.o.algoritmo; })
        .def_property_readonly("evaluaciones", [](const OptimizacionPy& r) { return r.o.evaluaciones; })
        .def_property_readonly("objetivo_antes", [](const OptimizacionPy& r) { return r.o.objetivo_antes; })
        .def_property_readonly("objetivo_despues", [](const OptimizacionPy& r) { return r.o.objetivo_despues; })
        .def_property_readonly("variables", [](const OptimizacionPy& r) { return r.o.variables; })
        .def_property_readonly("objetivos", [](const OptimizacionPy& r) { return r.o.objetivos; })
        .def_property_readonly("historia", [](const OptimizacionPy& r) { return r.o.historia; },
                               "el mejor objetivo tras cada evaluación (None antes de uno factible)")
        .def_readonly("antena", &OptimizacionPy::antena,
                      "la mejor antena, con los ajustes de la de partida: la que escribe --guardar")
        .def("__repr__", [](const OptimizacionPy& r) {
            // The objective goes through Python's repr of a float, so 0.25 shows as 0.25 and not
            // 0.250000.
            return "<vastreno.Optimizacion: " + r.o.algoritmo + ", " + std::to_string(r.o.evaluaciones) +
                   " evaluaciones, objetivo " +
                   py::repr(py::float_(static_cast<double>(r.o.objetivo_despues))).cast<std::string>() + ">";
        });
    m.def(
        "optimizar_archivo",
        [](py::handle ruta, py::object progreso) {
            // Converted before Correr releases the interpreter's lock, since os.fspath is Python
            // code. The lambda below may hold r by reference because Correr returns only when the
            // run is over.
            const std::string r = Ruta(ruta);
            return Correr([&r](const ProgresoOptimizacion& p) { return OptimizarArchivo(r, p); }, progreso);
        },
        py::arg("ruta"), py::arg("progreso") = py::none(),
        "Ejecuta el archivo de objetivos (como --optimizar). progreso(avance), si se da, recibe un "
        "AvanceOptimizacion tras cada evaluación; si devuelve False, se detiene con lo mejor hallado. Ctrl+C la "
        "detiene también.");
    m.def(
        "optimizar_json",
        [](const std::string& texto, py::handle carpeta, const std::string& nombre, py::object progreso) {
            // The default "." passes through os.fspath unchanged. With texto and nombre already
            // C++ strings, the run itself needs no Python object.
            const std::string c = Ruta(carpeta);
            return Correr([&](const ProgresoOptimizacion& p) { return OptimizarJson(texto, c, nombre, p); },
                          progreso);
        },
        py::arg("texto"), py::arg("carpeta") = ".", py::arg("nombre") = "objetivos", py::arg("progreso") = py::none(),
        "Lo mismo con el texto de un archivo de objetivos; carpeta es de donde se toma la ruta relativa de su "
        "antena.");
}

} // namespace enlaces
