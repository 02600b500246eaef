// A library struct as a Python class of values: each field an attribute of
// the same name, the constructor taking any of them by keyword (the others
// keep the struct's initial values), and a repr that lists them.
#pragma once

#include "enlaces.h"

#include <algorithm>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace enlaces {

template <class T>
class Valores {
public:
    Valores(py::module_& m, const char* nombre, const char* doc, T inicial = T{})
        : clase_(m, nombre, doc), inicial_(std::move(inicial)), campos_(std::make_shared<std::vector<std::string>>())
    {
    }

    template <class M>
    Valores& Campo(const char* nombre, M T::*campo, const char* doc)
    {
        // Reals and complex numbers are taken in as RealPython takes them.
        if constexpr (std::is_same_v<M, vastreno::Real>)
            clase_.def_property(
                nombre, [campo](const T& t) { return t.*campo; },
                [campo](T& t, RealPython r) { t.*campo = r.valor; }, doc);
        else if constexpr (std::is_same_v<M, vastreno::Complejo>)
            clase_.def_property(
                nombre, [campo](const T& t) { return t.*campo; },
                [campo](T& t, std::complex<double> c) { t.*campo = DesdeComplejo(c); }, doc);
        else if constexpr (std::is_enum_v<M>)
            // An enumeration's value, or its name ("perfecto").
            clase_.def_property(
                nombre, [campo](const T& t) { return t.*campo; },
                [campo](T& t, py::handle v) { t.*campo = Opcion<M>(v); }, doc);
        else
            clase_.def_readwrite(nombre, campo, doc);
        campos_->push_back(nombre);
        return *this;
    }

    // The constructor by keywords and the repr, once every field is known.
    py::class_<T>& Clase()
    {
        clase_.def(py::init([campos = campos_, inicial = inicial_](py::kwargs argumentos) {
            py::object valores = py::cast(inicial);
            for (auto [clave, valor] : argumentos) {
                const std::string nombre = clave.template cast<std::string>();
                if (std::find(campos->begin(), campos->end(), nombre) == campos->end())
                    throw py::type_error(py::type::of(valores).attr("__name__").cast<std::string>() +
                                         "() no tiene el campo '" + nombre + "'");
                valores.attr(clave) = valor;
            }
            return valores.cast<T>();
        }));
        clase_.def("__repr__", [campos = campos_](py::handle yo) {
            std::string texto = py::type::of(yo).attr("__name__").cast<std::string>() + "(";
            for (std::size_t i = 0; i < campos->size(); ++i)
                texto += (i ? ", " : "") + (*campos)[i] + "=" + py::repr(yo.attr((*campos)[i].c_str())).cast<std::string>();
            return texto + ")";
        });
        return clase_;
    }

private:
    py::class_<T> clase_;
    T inicial_;
    std::shared_ptr<std::vector<std::string>> campos_;
};

} // namespace enlaces
