// The last computed cut as comma-separated text, for the batch analyser and
// the diagram window's export.  Qt-free.
#pragma once

#include <string>

struct Analisis;

// A real for a CSV line: 21 significant digits (every bit of the value),
// whatever the program's locale says of the decimal separator.
void AnadirNumeroCsv(std::string& linea, long double x);

// The maximum gain of the analysis's last cut in dBi.  A cut with no gain
// at all reports the floor its stored levels were given (-150 dB, or
// -400 dB with a scale reaching below -150 dB) instead of an infinite level.
long double GananciaMaximaDbi(const Analisis& an);

// One line per point of the analysis's listaF after a header: the swept
// angle in degrees, the level in dB relative to the maximum and the
// absolute gain in dBi, with 21 significant digits (every bit of the
// values).
std::string TextoCorteCsv(const Analisis& an);
