// Every warning on the model of an analysis, given without stopping it: the
// thin-wire warnings of each element (solver/hilo_fino.h), then the
// warning on the classic model's coupling between parallel wires, then
// those of the elements too near a real ground.
// Qt-free: the results panel and the batch analyser show them.
//
// The classic model takes the distance between two parallel wires as their
// axis distance plus the mean radius ā, which shifts the phase of every
// mutual impedance by some k·ā.  Measured on Yagis of 3 to 15 elements
// (reflector 0.482, fed element 0.47, directors 0.44 to 0.41 wavelengths,
// 0.2 and 0.15 to 0.25 wavelengths apart) with 21 modes an element, the
// maximum gain of the two models parts by more than 0.1 dB once k·ā
// passes 0.004 rad (a radius of 0.00064 wavelengths): 0.094 dB at 0.0038
// and 0.114 dB at 0.0044 for 15 elements, the largest of them; 0.3 to
// 0.6 dB at the 0.0085-wavelength diameters of published designs, where
// the precise model stays within 0.25 dB of nec2c.
#pragma once

#include "solver/calculo.h"
#include "solver/hilo_fino.h"
#include "solver/modelo_calculo.h"

#include <optional>
#include <vector>

// Beyond this k·ā (radians) of the two thickest dipoles of an antenna of
// several, the classic model is warned of.
constexpr long double FASE_ACOPLAMIENTO_LIMITE = 0.004L;

// The coupling warning of the present element list at the present
// frequency in `modelo`: none in the precise model, for fewer than two
// dipoles, or when the mean radius of the two thickest (the equivalent
// radius of a folded dipole) gives k·ā up to the limit.  Its `elemento`
// is 0 (the whole antenna).  Without `modelo`, in the analysis's own.
std::optional<AvisoHiloFino> AvisoAcoplamiento(const Calculo& an, ModeloCalculo modelo);
inline std::optional<AvisoHiloFino> AvisoAcoplamiento(const Calculo& an) { return AvisoAcoplamiento(an, an.MODELO); }

// Nearer than this (in wavelengths) to a real ground an element is warned
// of: the reflection-coefficient approximation takes the ground's field as
// a plane wave's reflection, which fails as the wire comes close to it
// (NEC-2's own limit for its GN 0).
constexpr long double ALTURA_SUELO_REAL_MINIMA = 0.1L;

// The warnings of the elements some wire of which is nearer to a real
// ground than ALTURA_SUELO_REAL_MINIMA wavelengths at the present
// frequency (the height of a horizontal wire's axis, of a vertical wire's
// lower end), in list order; none in free space or over a perfect ground.
std::vector<AvisoHiloFino> AvisosSueloCercano(const Calculo& an);

// The thin-wire warnings in list order, then the coupling warning, then
// those of the ground.
std::vector<AvisoHiloFino> AvisosAnalisis(const Calculo& an, ModeloCalculo modelo);
inline std::vector<AvisoHiloFino> AvisosAnalisis(const Calculo& an) { return AvisosAnalisis(an, an.MODELO); }
