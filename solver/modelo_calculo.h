// The model of the mutual impedance an analysis uses.  Qt-free.
//
//   clasico  the axis distance plus the mean of the two radii, and the
//            six-point rule with five-decimal constants on each half of
//            the receiving mode;
//   preciso  the same piecewise-sinusoidal Galerkin method with the
//            distance sqrt(D^2 + a^2) between modes on different wires (D
//            the axis distance, a the root mean square of the two radii;
//            on one wire the radius, as in the classic model), and the integral of
//            each pair of modes to about 1e-12 relative (solver/preciso.h).
//
// Both give the same outputs from the same element list; the fill's pair
// table and threads serve both.
#pragma once

#include <string>

enum class ModeloCalculo { clasico, preciso };

// The model of the next analysis is Calculo::MODELO (solver/calculo.h),
// set between analyses only.

// Its name as the windows show it ("Clásico", "Preciso") and as the batch
// analyser writes and reads it ("clasico", "preciso").
const char* NombreModelo(ModeloCalculo modelo);
const char* ClaveModelo(ModeloCalculo modelo);
// false when the text names no model.
bool ModeloDeClave(const std::string& clave, ModeloCalculo* modelo);

