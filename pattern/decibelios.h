// A linear gain (relative to isotropic) in dBi, as every result shows it:
// 10 log10(g), and none where there is no gain to show (nothing radiated,
// a null exactly on a wire's axis, a value that is not a finite number).
#pragma once

#include <cmath>
#include <optional>

inline std::optional<long double> GananciaEnDbi(long double g)
{
    if (g > 0 && std::isfinite(g))
        return 10 * std::log10(g);
    return std::nullopt;
}
