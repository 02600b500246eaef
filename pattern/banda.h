// The bandwidth of a frequency sweep: the band around the best match of one
// port where the SWR stays at or below a limit (2, the usual limit of a good
// match, or another one).  One rule for the sweep window and the batch
// analyser.  Qt-free.
#pragma once

#include "pattern/barrido.h"

#include <string>

struct BandaSwr {
    // Some point of the port has an SWR at or below the limit.
    bool hallada = false;
    // Edges, MHz: where the SWR crosses the limit, interpolated linearly in
    // frequency between the two points either side of the crossing; or the
    // last point of the band when no crossing follows it (the sweep's end,
    // or a point with no SWR), which `abierta_abajo` / `abierta_arriba`
    // then say: the band may go on beyond.
    long double f_inferior = 0, f_superior = 0;
    bool abierta_abajo = false, abierta_arriba = false;
    // The best match inside it.
    long double f_minimo = 0, swr_minimo = 0;

    long double Ancho() const { return f_superior - f_inferior; }
};

// The band of port `puerto` (an element number) at SWR <= `limite` (> 1)
// that holds the first point of least SWR of the sweep.  Points that failed,
// or where the port has no impedance, break the band; an SWR beyond
// SWR_LIMITE counts as SWR_LIMITE.
BandaSwr AnchoBandaSwr(const ResultadoBarrido& r, int puerto, long double limite);

// The band as the sweep window writes it, e.g. "ROE ≤ 2: 287.3 - 312.1 MHz
// (24.76 MHz, 8.26 %)"; "≥" before the width of an open band; "ROE ≤ 2:
// ningún punto del barrido" when none was found.
std::string TextoBandaSwr(const BandaSwr& b, long double limite);
