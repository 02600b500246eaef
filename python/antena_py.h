// The Python object of an Antena: the library's Antena with a lock of its
// own, whose work runs without the interpreter's lock.
#pragma once

#include "enlaces.h"

#include <memory>
#include <mutex>
#include <utility>

namespace enlaces {

class AntenaPy {
public:
    explicit AntenaPy(vastreno::Antena antena) : antena_(std::move(antena)) {}

    // f(antena) without the interpreter's lock, the object locked; what it
    // returns holds no Python object.
    template <class F>
    auto Con(F&& f)
    {
        py::gil_scoped_release sin_interprete;
        std::lock_guard<std::mutex> cerrojo(cerrojo_);
        return f(antena_);
    }

private:
    vastreno::Antena antena_;
    std::mutex cerrojo_;
};

using Puntero = std::unique_ptr<AntenaPy>;

inline Puntero Nueva(vastreno::Antena antena)
{
    return std::make_unique<AntenaPy>(std::move(antena));
}

} // namespace enlaces
