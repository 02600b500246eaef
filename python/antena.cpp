// vastreno.Antena: the library's Antena, whose work (reading, analysing,
// sweeping, writing) runs without the interpreter's lock, so that Python
// threads analyse different antennas at once.  One object is used by one
// thread at a time: each call holds the object's own lock while it works.
#include "antena_py.h"

#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

namespace enlaces {

namespace {

using namespace vastreno;

// A method of Antena without arguments, bound as it is.
template <class R>
auto Metodo(R (Antena::*metodo)())
{
    return [metodo](AntenaPy& a) { return a.Con([metodo](Antena& an) { return (an.*metodo)(); }); };
}
template <class R>
auto Metodo(R (Antena::*metodo)() const)
{
    return [metodo](AntenaPy& a) { return a.Con([metodo](Antena& an) { return (an.*metodo)(); }); };
}

template <class E>
void Anadir(py::class_<AntenaPy>& c)
{
    c.def(
        "anadir", [](AntenaPy& a, const E& e) { a.Con([&e](Antena& an) { an.Anadir(e); }); }, py::arg("elemento"));
}

// The gains in the directions of two arrays (or numbers) broadcast against
// each other, as an array of their shape; masked where nothing is radiated.
py::object Ganancias(AntenaPy& a, py::handle theta, py::handle phi)
{
    py::module_ np = py::module_::import("numpy");
    py::tuple pares = np.attr("broadcast_arrays")(np.attr("asarray")(theta, "float64"),
                                                   np.attr("asarray")(phi, "float64"));
    auto t = py::array_t<double, py::array::c_style | py::array::forcecast>::ensure(pares[0]);
    auto p = py::array_t<double, py::array::c_style | py::array::forcecast>::ensure(pares[1]);
    const std::size_t n = static_cast<std::size_t>(t.size());
    std::vector<Direccion> direcciones(n);
    for (std::size_t i = 0; i < n; ++i)
        direcciones[i] = Direccion{DesdeDouble(t.data()[i]), DesdeDouble(p.data()[i])};
    const std::vector<std::optional<Real>> g =
        a.Con([&direcciones](Antena& an) { return an.Ganancias(direcciones); });
    py::array_t<double> valores(t.size());
    py::array_t<bool> sin_radiacion(t.size());
    for (std::size_t i = 0; i < n; ++i) {
        valores.mutable_data()[i] = g[i] ? static_cast<double>(*g[i]) : 0.0;
        sin_radiacion.mutable_data()[i] = !g[i];
    }
    py::object forma = t.attr("shape");
    return np.attr("ma").attr("MaskedArray")(valores.attr("reshape")(forma), sin_radiacion.attr("reshape")(forma));
}

// A sweep told how it goes by a Python function, and stopped by it or by
// Ctrl+C (the interpreter's signals are looked at between points); what
// the function raises is raised once the sweep is over.
Barrido Barrer(AntenaPy& a, std::optional<AjustesBarrido> ajustes, py::object progreso)
{
    std::exception_ptr fallo;
    const Antena::Progreso avisar = [&](double hecho) { return SeguirConProgreso(progreso, hecho, &fallo); };
    Barrido barrido =
        a.Con([&](Antena& an) { return an.Barrer(ajustes ? *ajustes : an.AjustesDeBarrido(), avisar); });
    if (fallo)
        std::rethrow_exception(fallo);
    return barrido;
}

} // namespace

void EnlazarAntena(py::module_& m)
{
    py::class_<AntenaPy> c(m, "Antena",
                           "Una antena y su análisis. Antena() es la antena inicial del programa: un dipolo de "
                           "media onda alimentado en el centro a 300 MHz.");
    // Every call that makes or analyses an antenna lets go of the
    // interpreter's lock first: it may wait for an optimisation under way,
    // whose progress function needs that lock.
    c.def(py::init([] {
         py::gil_scoped_release sin_interprete;
         return Nueva(Antena());
     }))
        .def_static(
            "desde_archivo",
            [](py::handle ruta) {
                const std::string r = Ruta(ruta);
                py::gil_scoped_release sin_interprete;
                return Nueva(Antena::DesdeArchivo(r));
            },
            py::arg("ruta"), "Un archivo de antena (JSON) o, con la extensión .nec, un mazo NEC-2.")
        .def_static(
            "desde_json",
            [](const std::string& texto, const std::string& nombre) {
                py::gil_scoped_release sin_interprete;
                return Nueva(Antena::DesdeJson(texto, nombre));
            },
            py::arg("texto"), py::arg("nombre") = "texto", "El texto de un archivo de antena.")
        .def_static(
            "desde_nec",
            [](const std::string& texto) {
                py::gil_scoped_release sin_interprete;
                return Nueva(Antena::DesdeNec(texto));
            },
            py::arg("texto"), "El texto de un mazo NEC-2.")
        .def_static(
            "desde_yagi",
            [](const Yagi& v, const Suelo& suelo) {
                py::gil_scoped_release sin_interprete;
                return Nueva(Antena::DesdeYagi(v, suelo));
            },
            py::arg("valores") = Yagi::Inicial(), py::arg("suelo") = Suelo{}, "La Yagi del constructor, sobre el suelo dado (su altura sobre él).")
        .def_static(
            "desde_array",
            [](const Array& v, const Suelo& suelo) {
                py::gil_scoped_release sin_interprete;
                return Nueva(Antena::DesdeArray(v, suelo));
            },
            py::arg("valores") = Array::Inicial(), py::arg("suelo") = Suelo{}, "El array del constructor, sobre el suelo dado (su altura sobre él).")
        .def_static(
            "desde_log_periodica",
            [](const LogPeriodica& v, const Suelo& suelo) {
                py::gil_scoped_release sin_interprete;
                return Nueva(Antena::DesdeLogPeriodica(v, suelo));
            },
            py::arg("valores") = LogPeriodica::Inicial(), py::arg("suelo") = Suelo{},
            "La antena logoperiódica del constructor, sobre el suelo dado (su altura sobre él).")
        .def_static(
            "vacia",
            [] {
                py::gil_scoped_release sin_interprete;
                return Nueva(Antena::Vacia());
            },
            "Sin elementos: se añaden con anadir().")
        .def("copia", [](AntenaPy& a) { return Nueva(a.Con([](Antena& an) { return Antena(an); })); },
             "La definición y los ajustes, sin los resultados.")
        .def("__copy__", [](AntenaPy& a) { return Nueva(a.Con([](Antena& an) { return Antena(an); })); })
        .def("__deepcopy__",
             [](AntenaPy& a, py::handle) { return Nueva(a.Con([](Antena& an) { return Antena(an); })); });

    Anadir<Dipolo>(c);
    Anadir<DipoloDoblado>(c);
    Anadir<Plano>(c);
    Anadir<Reflector>(c);
    Anadir<Monopolo>(c);

    c.def("__repr__", [](AntenaPy& a) {
        const auto [elementos, mhz] =
            a.Con([](Antena& an) { return std::pair(an.NumeroElementos(), an.Frecuencia()); });
        return "<vastreno.Antena: " + std::to_string(elementos) + (elementos == 1 ? " elemento, " : " elementos, ") +
               py::repr(py::float_(static_cast<double>(mhz))).cast<std::string>() + " MHz>";
    });
    c.def_property_readonly("numero_elementos", Metodo(&Antena::NumeroElementos))
        .def("__len__", Metodo(&Antena::NumeroElementos))
        .def(
            "fijar_alimentacion",
            [](AntenaPy& a, int elemento, std::complex<double> c) {
                const Complejo valor = DesdeComplejo(c);
                a.Con([&](Antena& an) { an.FijarAlimentacion(elemento, valor); });
            },
            py::arg("elemento"), py::arg("valor"), "La alimentación del elemento n (desde 1).")
        .def_property(
            "frecuencia", Metodo(&Antena::Frecuencia),
            [](AntenaPy& a, RealPython mhz) { a.Con([mhz](Antena& an) { an.FijarFrecuencia(mhz.valor); }); },
            "MHz")
        .def_property(
            "tipo_alimentacion", Metodo(&Antena::TipoAlimentacion),
            [](AntenaPy& a, py::handle v) {
                const Alimentacion tipo = Opcion<Alimentacion>(v);
                a.Con([tipo](Antena& an) { an.FijarTipoAlimentacion(tipo); });
            },
            "Alimentacion.tensiones o Alimentacion.corrientes (o su nombre)")
        .def_property(
            "modelo", Metodo(&Antena::ModeloActual),
            [](AntenaPy& a, py::handle v) {
                const Modelo modelo = Opcion<Modelo>(v);
                a.Con([modelo](Antena& an) { an.FijarModelo(modelo); });
            },
            "Modelo.clasico o Modelo.preciso (o su nombre)")
        .def(
            "fijar_solucion",
            [](AntenaPy& a, py::handle v) {
                const Solucion solucion = Opcion<Solucion>(v);
                a.Con([solucion](Antena& an) { an.FijarSolucion(solucion); });
            },
            py::arg("solucion"), "Solucion.eliminacion, refinada o automatica (o su nombre).")
        .def_property(
            "corte", Metodo(&Antena::Corte),
            [](AntenaPy& a, const AjustesCorte& corte) { a.Con([&corte](Antena& an) { an.FijarCorte(corte); }); })
        .def_property(
            "suelo", Metodo(&Antena::SueloActual),
            [](AntenaPy& a, const Suelo& suelo) { a.Con([&suelo](Antena& an) { an.FijarSuelo(suelo); }); },
            "El Suelo bajo la antena; la lista debe quedar por encima (un monopolo, sobre él).")
        .def(
            "anadir_carga",
            [](AntenaPy& a, int elemento, const Carga& carga) {
                a.Con([&](Antena& an) { an.AnadirCarga(elemento, carga); });
            },
            py::arg("elemento"), py::arg("carga"), "Una Carga en el elemento n (desde 1).")
        .def(
            "fijar_conductividad",
            [](AntenaPy& a, int elemento, py::handle valor) {
                if (py::isinstance<py::str>(valor) || py::isinstance<Material>(valor)) {
                    const Material m = Opcion<Material>(valor);
                    a.Con([&](Antena& an) { an.FijarConductividad(elemento, m); });
                } else {
                    const Real sigma = valor.cast<RealPython>().valor;
                    a.Con([&](Antena& an) { an.FijarConductividad(elemento, sigma); });
                }
            },
            py::arg("elemento"), py::arg("valor"),
            "La conductividad de los hilos del elemento n (desde 1): S/m, o un Material (o su nombre).")
        .def("ajustes_de_barrido", Metodo(&Antena::AjustesDeBarrido),
             "Los ajustes del barrido del archivo leído (los iniciales si no).");

    c.def("resolver", Metodo(&Antena::Resolver), "La solución.")
        .def("calcular_corte", Metodo(&Antena::CalcularCorte), "El corte del diagrama.")
        .def("analizar", Metodo(&Antena::Analizar), "La solución y el corte.")
        .def("puertos", Metodo(&Antena::Puertos), "Los elementos alimentados.")
        .def(
            "corrientes", [](AntenaPy& a) { return Complejos(a.Con([](Antena& an) { return an.Corrientes(); })); },
            "Las corrientes de todos los modos (A), en el orden de los modos, como array de NumPy.")
        .def("potencia_alimentacion", Metodo(&Antena::PotenciaAlimentacion), "W")
        .def(
            "ganancia_dbi",
            [](AntenaPy& a, const Direccion& d) { return a.Con([&d](Antena& an) { return an.GananciaDbi(d); }); },
            py::arg("direccion"), "dBi en una Direccion (o (theta, phi)); None donde no se radia nada.")
        .def(
            "ganancia_dbi",
            [](AntenaPy& a, RealPython theta, RealPython phi) {
                return a.Con([=](Antena& an) { return an.GananciaDbi(Direccion{theta.valor, phi.valor}); });
            },
            py::arg("theta"), py::arg("phi"))
        .def("ganancias", &Ganancias, py::arg("theta"), py::arg("phi"),
             "dBi en las direcciones de dos arrays de ángulos (grados), que se combinan como en NumPy; "
             "enmascarada donde no se radia nada.")
        .def("resultado_del_corte", Metodo(&Antena::ResultadoDelCorte))
        .def("ganancia_media", Metodo(&Antena::GananciaMedia), "La ganancia media sobre la esfera.")
        .def("potencias", Metodo(&Antena::PotenciasDelAnalisis),
             "Adónde va la potencia alimentada (Potencias); None si no se alimenta nada.")
        .def(
            "directividad_dbi",
            [](AntenaPy& a, const Direccion& d) { return a.Con([&d](Antena& an) { return an.DirectividadDbi(d); }); },
            py::arg("direccion"), "dBi en una Direccion: la ganancia sin las pérdidas; None donde no se radia nada.")
        .def(
            "en_terminos_del_suelo",
            [](AntenaPy& a, const Direccion& d) {
                return a.Con([&d](Antena& an) { return an.EnTerminosDelSuelo(d); });
            },
            py::arg("direccion"),
            "La Direccion (theta, phi) en los términos del suelo (DireccionSobreSuelo); None en espacio libre.")
        .def("maximo_esfera", Metodo(&Antena::MaximoEsfera), "El máximo de la ganancia en toda la esfera.")
        .def(
            "esfera",
            [](AntenaPy& a, RealPython paso_theta, RealPython paso_phi) {
                return a.Con([=](Antena& an) { return an.Esfera(paso_theta.valor, paso_phi.valor); });
            },
            py::arg("paso_theta"), py::arg("paso_phi"), "La ganancia en una rejilla de esos pasos (grados).")
        .def("avisos", Metodo(&Antena::Avisos), "Los avisos de hilo fino en el modelo elegido.")
        .def("avisos_del_calculo", Metodo(&Antena::AvisosDelCalculo),
             "Los mensajes que dio la última solución sin fallar (la refinada que pasó a la eliminación, por "
             "ejemplo); vacía si ninguno.")
        .def("numero_onda", Metodo(&Antena::NumeroOnda), "k, rad/m")
        .def("rmax", Metodo(&Antena::Rmax), "m");

    c.def("barrer", &Barrer, py::arg("ajustes") = py::none(), py::arg("progreso") = py::none(),
          "Un barrido de frecuencia con los ajustes del corte (sin ajustes, los de ajustes_de_barrido()); la "
          "frecuencia y los resultados de la antena quedan como estaban. progreso(hecho), si se da, recibe la "
          "parte hecha (0 a 1) en el hilo que llama; si devuelve False, el barrido se detiene tras el punto en "
          "curso y guarda los hechos (Barrido.cancelado). Ctrl+C lo detiene también.")
        .def("texto_json", Metodo(&Antena::TextoJson))
        .def(
            "guardar",
            [](AntenaPy& a, py::handle ruta) {
                const std::string r = Ruta(ruta);
                a.Con([&r](Antena& an) { an.Guardar(r); });
            },
            py::arg("ruta"))
        .def(
            "texto_nec",
            [](AntenaPy& a, const std::string& nombre) {
                return a.Con([&nombre](Antena& an) { return an.TextoNec(nombre); });
            },
            py::arg("nombre") = "")
        .def(
            "guardar_nec",
            [](AntenaPy& a, py::handle ruta) {
                const std::string r = Ruta(ruta);
                a.Con([&r](Antena& an) { an.GuardarNec(r); });
            },
            py::arg("ruta"))
        .def("texto_csv_corte", Metodo(&Antena::TextoCsvCorte))
        .def(
            "guardar_csv_corte",
            [](AntenaPy& a, py::handle ruta) {
                const std::string r = Ruta(ruta);
                a.Con([&r](Antena& an) { an.GuardarCsvCorte(r); });
            },
            py::arg("ruta"));

    // The analysis itself repeated in C++, for the benchmark of the module's
    // own cost (bench/bench_python.py): the calls a Python loop makes, at
    // two frequencies in turn so that each analysis is done anew, and none
    // of the interpreter's work.
    m.def(
        "_analizar_en_cpp",
        [](AntenaPy& a, long veces, RealPython f1, RealPython f2) {
            a.Con([=](Antena& an) {
                for (long i = 0; i < veces; ++i) {
                    an.FijarFrecuencia(i % 2 ? f2.valor : f1.valor);
                    an.Analizar();
                    volatile std::size_t n =
                        an.Puertos().size() + an.Corrientes().size() + an.ResultadoDelCorte().angulos.size();
                    (void)n;
                }
            });
        },
        py::arg("antena"), py::arg("veces"), py::arg("f1"), py::arg("f2"));
}

} // namespace enlaces
