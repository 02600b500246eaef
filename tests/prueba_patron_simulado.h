// A stand-in for the solver in the pattern tests: the gain is a function the
// test chooses, and the set-up and the analysis succeed or fail on demand.
// Every call is counted.
#pragma once

#include <functional>
#include <vector>

namespace simulado {

struct Direccion {
    long double theta, phi;
};

extern std::function<long double(long double theta, long double phi)> gain;
extern std::vector<Direccion> direcciones; // every gain evaluation, in order
extern int resultado_inicializar;          // what InicializarMatrices returns
extern int resultado_calcular;             // what CalcularResultados returns
extern int llamadas_inicializar, llamadas_calcular, llamadas_liberar;
extern long double radio;                  // what RadioAntena returns (m)
extern long lote;                          // what DireccionesPorLote returns
extern std::vector<long> lotes;            // the size of every call of ganancias, in order

} // namespace simulado
