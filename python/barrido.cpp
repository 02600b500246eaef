// vastreno.Barrido: a sweep's results (its settings, its points, the
// direction of the gain given) and its files, and the points' values.
#include "valores.h"

namespace enlaces {

namespace {

using namespace vastreno;

// PuertoBarrido goes first because a PuntoBarrido carries a list of them in puertos.
void Puntos(py::module_& m)
{
    Valores<PuertoBarrido>(m, "PuertoBarrido", "Un elemento alimentado en un punto del barrido.")
        .Campo("elemento", &PuertoBarrido::elemento, "su número en la lista, desde 1")
        .Campo("impedancia", &PuertoBarrido::impedancia, "ohmios, o None")
        .Campo("gamma", &PuertoBarrido::gamma, "el coeficiente de reflexión frente a z0, o None")
        .Campo("swr", &PuertoBarrido::swr, "None por encima de 1e6 o sin impedancia")
        .Campo("perdida_retorno_db", &PuertoBarrido::perdida_retorno_db, "dB, o None")
        .Clase();
    // A failed point stays in the sweep as an entry of its own, with fallido set and its messages
    // in error, so a reader tests fallido before using the figures.
    Valores<PuntoBarrido>(m, "PuntoBarrido", "Un punto del barrido.")
        .Campo("frecuencia_mhz", &PuntoBarrido::frecuencia_mhz, "MHz")
        .Campo("fallido", &PuntoBarrido::fallido, "su análisis no pudo hacerse")
        .Campo("error", &PuntoBarrido::error, "los mensajes de un punto fallido")
        .Campo("puertos", &PuntoBarrido::puertos, "una lista de PuertoBarrido")
        .Campo("ganancia_max_dbi", &PuntoBarrido::ganancia_max_dbi, "dBi, o None")
        .Campo("direccion_max", &PuntoBarrido::direccion_max, "grados")
        .Campo("ganancia_fija_dbi", &PuntoBarrido::ganancia_fija_dbi, "dBi en la dirección fija, o None")
        .Campo("fb_db", &PuntoBarrido::fb_db, "dB, o None")
        .Campo("fr_db", &PuntoBarrido::fr_db, "dB, o None")
        .Campo("ganancia_esfera_dbi", &PuntoBarrido::ganancia_esfera_dbi,
               "con maximo_esfera: el máximo de toda la esfera, dBi, o None")
        .Campo("direccion_esfera", &PuntoBarrido::direccion_esfera, "con maximo_esfera: dónde está, o None")
        .Campo("eficiencia", &PuntoBarrido::eficiencia, "con cargas o hilos con pérdidas: radiada / alimentada")
        .Clase();
}

} // namespace

// Runs after EnlazarTipos, which registers the AjustesBarrido that the ajustes property hands out.
// No py::init is given, so Python cannot build a Barrido; it only receives one from the library's
// work.
void EnlazarBarrido(py::module_& m)
{
    // Registered ahead of Barrido: pybind11 writes a signature when the def runs, and a type it
    // does not know yet appears there under its C++ name.
    Puntos(m);
    // With __len__ and no __bool__, a Barrido without points tests false in Python.
    py::class_<Barrido>(m, "Barrido", "Los resultados de un barrido de frecuencia y sus archivos.")
        .def_property_readonly("ajustes", &Barrido::Ajustes)
        .def_property_readonly("puntos", &Barrido::Puntos)
        .def("direccion_fija", &Barrido::DireccionFija,
             "La dirección de la ganancia dada; None si falló el primer punto.")
        .def_property_readonly("cancelado", &Barrido::Cancelado,
                               "Detenido antes de analizar todos los puntos.")
        .def("__len__", [](const Barrido& b) { return b.Puntos().size(); })
        .def("__repr__",
             [](const Barrido& b) {
                 // Python's own repr of a float gives the shortest decimal: 14.2 shows as 14.2,
                 // where std::to_string would show 14.200000.
                 const auto mhz = [](vastreno::Real f) {
                     return py::repr(py::float_(static_cast<double>(f))).cast<std::string>();
                 };
                 const std::size_t n = b.Puntos().size();
                 // One point from 14 to 14 gives "<vastreno.Barrido: 1 punto de 14.0 a 14.0 MHz>";
                 // 0 points take the plural, as 21 do.
                 return "<vastreno.Barrido: " + std::to_string(n) + (n == 1 ? " punto de " : " puntos de ") +
                        mhz(b.Ajustes().f1_mhz) + " a " + mhz(b.Ajustes().f2_mhz) + " MHz" +
                        (b.Cancelado() ? ", cancelado>" : ">");
             })
        .def("texto_csv", &Barrido::TextoCsv, "La tabla del barrido como CSV.")
        .def("texto_touchstone", &Barrido::TextoTouchstone, py::arg("elemento") = 0, py::arg("antena") = "",
             "El archivo Touchstone de un puerto de un elemento alimentado (0: el primero).")
        .def(
            "guardar_csv",
            [](const Barrido& b, py::handle ruta) {
                // Ruta calls os.fspath, so it has to run while the interpreter's lock is still
                // held.
                const std::string r = Ruta(ruta);
                // Other Python threads run during the writing. The destructor takes the lock back
                // even when an exception leaves, so the translator of vastreno::Error finds it
                // held.
                py::gil_scoped_release sin_interprete;
                b.GuardarCsv(r);
            },
            py::arg("ruta"))
        .def(
            "guardar_touchstone",
            [](const Barrido& b, py::handle ruta, int elemento, const std::string& antena) {
                // As in guardar_csv, the path is converted before the release; antena is already a
                // C++ string by then.
                const std::string r = Ruta(ruta);
                py::gil_scoped_release sin_interprete;
                b.GuardarTouchstone(r, elemento, antena);
            },
            py::arg("ruta"), py::arg("elemento") = 0, py::arg("antena") = "");
}

} // namespace enlaces
