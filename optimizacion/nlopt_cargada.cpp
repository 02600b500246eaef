#include "optimizacion/nlopt_cargada.h"

#include <dlfcn.h>

#include <mutex>
#include <optional>

namespace {

constexpr const char* BIBLIOTECA = "libnlopt_cxx.so.0";

template <class F>
bool Tomar(void* biblioteca, const char* simbolo, F* f)
{
    *f = reinterpret_cast<F>(::dlsym(biblioteca, simbolo));
    return *f != nullptr;
}

std::optional<NloptCargada> Cargar()
{
    void* b = ::dlopen(BIBLIOTECA, RTLD_NOW | RTLD_LOCAL);
    if (!b)
        return std::nullopt;
    NloptCargada t{};
    if (!Tomar(b, "nlopt_create", &t.crear) || !Tomar(b, "nlopt_destroy", &t.destruir) ||
        !Tomar(b, "nlopt_set_lower_bounds", &t.minimos) || !Tomar(b, "nlopt_set_upper_bounds", &t.maximos) ||
        !Tomar(b, "nlopt_set_maxeval", &t.evaluaciones) || !Tomar(b, "nlopt_set_initial_step", &t.pasos) ||
        !Tomar(b, "nlopt_set_xtol_rel", &t.tolerancia) || !Tomar(b, "nlopt_set_min_objective", &t.objetivo) ||
        !Tomar(b, "nlopt_optimize", &t.optimizar) || !Tomar(b, "nlopt_force_stop", &t.parar) ||
        !Tomar(b, "nlopt_get_errmsg", &t.mensaje) || !Tomar(b, "nlopt_srand", &t.semilla)) {
        ::dlclose(b);
        return std::nullopt;
    }
    return t;
}

} // namespace

const NloptCargada* CargarNlopt()
{
    static std::once_flag una;
    static std::optional<NloptCargada> cargada;
    std::call_once(una, [] { cargada = Cargar(); });
    return cargada ? &*cargada : nullptr;
}
