// The maximum over the whole sphere as the results panel and the printed
// report write it, beside the cut's maximum, once it has been computed for
// the solution they show.  Qt-free.
#pragma once

#include <string>

struct Analisis;

// True when the analysis holds the maximum over the sphere of the solution
// in its arrays (pattern/esfera.h: found, and for that solution's number).
bool MaximoEsferaVigente(const Analisis& an);

// "Esfera: 15.10 dBi (30.0º, 45.0º)": the gain in dBi at four significant
// digits, as the cut's maximum is written, then theta and phi in degrees
// (phi from -180 to 180, as the cuts sweep it); the gain of no field as
// "---".
std::string TextoMaximoEsfera(const Analisis& an);
