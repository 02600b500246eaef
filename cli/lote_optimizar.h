// The batch analyser's optimisation: `vastreno-cli --optimizar OBJETIVOS.json
// [--guardar ANTENA.json]`, a run of its own.  The goal file
// (optimizacion/objetivos_archivo.h) names the antenna, the variables, the
// goals and the algorithm; the document gives the best antenna, each goal
// before and after and "historia", the best objective after each
// evaluation; --guardar writes the best antenna.  Progress on a terminal;
// an interrupt, SIGTERM or SIGHUP stops it keeping the best so far.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace lote {

// The run with the arguments after --optimizar; the exit status.
int Optimizar(const std::vector<std::string>& argumentos, std::FILE* salida, std::FILE* errores);

} // namespace lote
