// The module vastreno: the library for Python.  Its names are the library's
// own in Python's manner (see the README): the classes keep theirs, the
// functions' are the same Spanish words in snake_case, a pair of setter and
// getter is one property.  The library's Error is vastreno.Error, with the
// program's message as its text and the message's caption as `titulo`.
#include "enlaces.h"

#include <charconv>
#include <cmath>

namespace enlaces {

namespace {

vastreno::Real DeTexto(const std::string& texto)
{
    vastreno::Real valor = 0;
    const auto [fin, error] = std::from_chars(texto.data(), texto.data() + texto.size(), valor);
    if (error != std::errc() || fin != texto.data() + texto.size())
        throw py::value_error("no es un número real: " + texto);
    return valor;
}

} // namespace

vastreno::Real DesdeDouble(double d)
{
    if (!std::isfinite(d))
        return d; // the library refuses it with its own message
    char repr[32];
    const auto [fin, error] = std::to_chars(repr, repr + sizeof repr, d);
    (void)error; // 32 characters always hold a double's shortest form
    return DeTexto(std::string(repr, fin));
}

vastreno::Complejo DesdeComplejo(std::complex<double> c)
{
    return {DesdeDouble(c.real()), DesdeDouble(c.imag())};
}

std::string Ruta(py::handle ruta)
{
    return py::module_::import("os").attr("fspath")(ruta).cast<std::string>();
}

py::array_t<double> Reales(const std::vector<vastreno::Real>& v)
{
    py::array_t<double> a(static_cast<py::ssize_t>(v.size()));
    double* d = a.mutable_data();
    for (std::size_t i = 0; i < v.size(); ++i)
        d[i] = static_cast<double>(v[i]);
    return a;
}

py::array_t<std::complex<double>> Complejos(const std::vector<vastreno::Complejo>& v)
{
    py::array_t<std::complex<double>> a(static_cast<py::ssize_t>(v.size()));
    std::complex<double>* d = a.mutable_data();
    for (std::size_t i = 0; i < v.size(); ++i)
        d[i] = {static_cast<double>(v[i].real()), static_cast<double>(v[i].imag())};
    return a;
}

} // namespace enlaces

bool pybind11::detail::type_caster<enlaces::RealPython>::load(handle fuente, bool convertir)
{
    if (!fuente)
        return false;
    if (PyFloat_Check(fuente.ptr())) {
        value.valor = enlaces::DesdeDouble(PyFloat_AsDouble(fuente.ptr()));
        return true;
    }
    if (PyLong_Check(fuente.ptr())) {
        value.valor = enlaces::DeTexto(pybind11::str(fuente).cast<std::string>());
        return true;
    }
    if (!convertir)
        return false;
    // Other numbers (NumPy's integers, anything with __float__).
    PyObject* real = PyNumber_Float(fuente.ptr());
    if (!real) {
        PyErr_Clear();
        return false;
    }
    value.valor = enlaces::DesdeDouble(PyFloat_AsDouble(real));
    Py_DECREF(real);
    return true;
}

namespace {

namespace py = pybind11;

// The exception class, made once and kept for the life of the process (the
// translator may run while the module is being torn down).
PyObject* clase_error = nullptr;

} // namespace

PYBIND11_MODULE(vastreno, m)
{
    m.doc() = "Vastreno: análisis de antenas de dipolos de hilo fino paralelos al eje z por el método de los "
              "momentos.";
    clase_error = PyErr_NewExceptionWithDoc(
        "vastreno.Error",
        "Un fallo de Vastreno: datos incorrectos, un archivo que no puede leerse o escribirse, un análisis que no "
        "puede hacerse. El texto es el mensaje del programa; titulo, su encabezamiento.",
        PyExc_Exception, nullptr);
    if (!clase_error)
        throw py::error_already_set();
    m.attr("Error") = py::handle(clase_error);
    py::register_exception_translator([](std::exception_ptr p) {
        try {
            if (p)
                std::rethrow_exception(p);
        } catch (const vastreno::Error& e) {
            py::object error = py::handle(clase_error)(e.what());
            error.attr("titulo") = e.titulo();
            PyErr_SetObject(clase_error, error.ptr());
        }
    });

    m.attr("__version__") = vastreno::Version();
    m.def("fijar_hilos_calculo", &vastreno::FijarHilosCalculo, py::arg("n"),
          "Los hilos que puede tomar un análisis para sus trabajos grandes: n > 0, tantos; 0, los de "
          "VASTRENO_HILOS o todos los procesadores. Para todo el proceso; los hilos de Python que analizan "
          "varias antenas a la vez van mejor con 1.");
    m.def("hilos_calculo", &vastreno::HilosCalculo);
    enlaces::EnlazarTipos(m);
    enlaces::EnlazarAntena(m);
    enlaces::EnlazarBarrido(m);
    enlaces::EnlazarOptimizacion(m);
}
