// The Python module's parts: each file binds one group of the library's
// names (the values, the antenna, the sweep) into the module, with the few
// conversions they share.
#pragma once

#include <vastreno/vastreno.h>

#include <pybind11/complex.h>
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <complex>
#include <exception>
#include <string>
#include <vector>

namespace enlaces {

namespace py = pybind11;

// A real from Python.  A float stands for its shortest decimal, the one its
// repr shows, read as the program reads a decimal of a file (0.48 is the
// long double nearest 0.48, not the double nearest it), so that an antenna
// typed in Python is the same antenna as the same numbers in a file; an int
// stands for itself.
struct RealPython {
    vastreno::Real valor = 0;
};
vastreno::Real DesdeDouble(double d);
vastreno::Complejo DesdeComplejo(std::complex<double> c);

// The values: the elements, the builders' values, the settings, the results
// of ports, warnings and cuts, the enumerations.
void EnlazarTipos(py::module_& m);
// Antena, whose work runs without the interpreter's lock.
void EnlazarAntena(py::module_& m);
// Barrido and its points.
void EnlazarBarrido(py::module_& m);
// The optimiser and its results.
void EnlazarOptimizacion(py::module_& m);

// A file's path as a str or any os.PathLike.
std::string Ruta(py::handle ruta);

// The reals and complex numbers of a result as NumPy arrays of doubles.
py::array_t<double> Reales(const std::vector<vastreno::Real>& v);
py::array_t<std::complex<double>> Complejos(const std::vector<vastreno::Complejo>& v);

// A progress function of Python called with `avance` from a run without the
// interpreter's lock, the lock taken for the call: whether the run goes on
// (None, True or no function: yes).  The interpreter's signals (Ctrl+C) are
// looked at first; what it raises is kept in *fallo, to be raised once the
// run is over, and the run stops.
template <class Avance>
bool SeguirConProgreso(const py::object& progreso, const Avance& avance, std::exception_ptr* fallo)
{
    py::gil_scoped_acquire con_interprete;
    try {
        if (PyErr_CheckSignals() != 0)
            throw py::error_already_set();
        if (progreso.is_none())
            return true;
        const py::object seguir = progreso(avance);
        if (seguir.is_none())
            return true;
        const int verdad = PyObject_IsTrue(seguir.ptr());
        if (verdad < 0)
            throw py::error_already_set();
        return verdad == 1;
    } catch (...) {
        *fallo = std::current_exception();
        return false;
    }
}

// An enumeration's value given as itself or by its name ("preciso").
template <class E>
E Opcion(py::handle valor)
{
    if (py::isinstance<py::str>(valor)) {
        const py::dict miembros = py::type::of<E>().attr("__members__");
        if (miembros.contains(valor))
            return miembros[valor].template cast<E>();
        std::string nombres;
        for (auto par : miembros)
            nombres += (nombres.empty() ? "" : ", ") + par.first.template cast<std::string>();
        throw vastreno::Error("Valor desconocido para " + py::type::of<E>().attr("__name__").template cast<std::string>() +
                              ": \"" + valor.template cast<std::string>() + "\" (" + nombres + ").");
    }
    return valor.template cast<E>();
}

} // namespace enlaces

namespace pybind11::detail {

template <>
struct type_caster<enlaces::RealPython> {
    PYBIND11_TYPE_CASTER(enlaces::RealPython, const_name("float"));

    bool load(handle fuente, bool convertir);
    static handle cast(enlaces::RealPython r, return_value_policy, handle)
    {
        return PyFloat_FromDouble(static_cast<double>(r.valor));
    }
};

} // namespace pybind11::detail
