// The texts of a frequency sweep's files: its table as CSV and the
// Touchstone file of one port.  Qt-free; the batch analyser and the sweep
// window write them through the program's safe write (platform/escritura.h).
#pragma once

#include "pattern/barrido.h"

#include <string>

// Why a port has no SWR number ("mayor que 1e6", "impedancia nula", "sin
// impedancia"; "" when it has one).
const char* TextoFuera(EstadoSwr e);
// The port has a reflection coefficient to report.
bool ConReflexion(const PuertoBarrido& s);

// The sweep as a CSV table with a header row: one row per fed element and
// point (a failed point, one row with its message); numbers as in every CSV
// the program writes.  A sweep with the sphere's maximum has its three
// columns (gain in dBi, theta and phi in degrees) before the message's.
std::string TextoCsvBarrido(const ResultadoBarrido& r);

// A Touchstone 1.1 one-port file of the element `puerto` (1-based) against
// the sweep's Z0: "# MHz S RI R <Z0>", a comment naming the antenna and the
// element, one row per point with an impedance (points without one are named
// in comments).  Control characters of the name or of a message are written
// in a comment as escapes (\n, \r, \xNN, and \\ for a backslash).
std::string TextoTouchstone(const ResultadoBarrido& r, int puerto, const std::string& antena);

