// Lumped loads on the dipoles and the conductivity of the wires: the records
// the antenna holds (DatosAntena::cargas, DatosAntena::conductores,
// model/declara.h), a load's impedance at a frequency, the conductivity of
// the usual materials, and the checks of both.  Qt-free.
//
// A load sits at a point along one dipole of an element and is placed on
// the mode whose peak is nearest to that point (solver/cargas.h); the
// solver adds its impedance at the analysis frequency to that mode's own
// term of the impedance matrix.
#pragma once

#include "model/elemento.h"

#include <cstdint>
#include <string>
#include <vector>

enum class TipoCarga : std::int16_t {
    serie,     // R + jwL + 1/(jwC) (c == 0: no capacitor)
    paralelo,  // 1 / (1/R + 1/(jwL) + jwC), a zero r, l or c leaving its branch out
    impedancia // R + jX at any frequency
};

struct Carga {
    // Number (from 1) of the element in the list that carries it.
    std::int32_t elemento = 1;
    // Which dipole of the element (from 0): 0 for a dipole or a monopole; of
    // a plano or a reflector, in the order the mode layout takes them
    // (ParaCadaDipolo, model/dipolos.h: a plano row by row, a reflector its
    // first face then its second).
    std::int32_t dipolo = 0;
    TipoCarga tipo = TipoCarga::serie;
    long double r = 0; // ohms
    long double l = 0; // henries
    long double c = 0; // farads (0: none)
    long double x = 0; // ohms (impedancia only)
    // Where along the dipole, from its centre: -1 its lower end, 1 its upper
    // end.  On a monopole, from its base (0) to its top (1); a negative
    // value counts as its magnitude.
    long double posicion = 0;
};

// The conductivity of the wires of one element (free of loss when the
// element has none).
struct Conductor {
    std::int32_t elemento = 1;    // number (from 1) of the element in the list
    long double conductividad = 0; // S/m, finite and above 0
};

// The same data in every field.
bool MismaCarga(const Carga& a, const Carga& b);
bool MismoConductor(const Conductor& a, const Conductor& b);
bool MismasCargas(const std::vector<Carga>& a, const std::vector<Carga>& b);
bool MismosConductores(const std::vector<Conductor>& a, const std::vector<Conductor>& b);

// The impedance of a load (ohms) at a frequency in GHz, w = 2 pi f.  A
// parallel load with no branch, or one whose admittance is zero at this
// frequency (an open circuit), has none: false.
bool ImpedanciaCarga(const Carga& c, long double frecuencia_ghz, complejo* z);

// The materials of the wires, with their usual conductivities (S/m):
// cobre 5.8e7, aluminio 3.5e7, laton 1.5e7, acero inoxidable 1.4e6.
enum class Material : std::int16_t { cobre, aluminio, laton, acero_inoxidable };
long double ConductividadMaterial(Material m);
// Its key in the files ("cobre", "aluminio", "laton", "acero_inoxidable")
// and its name as the windows show it ("Cobre", "Aluminio", "Latón",
// "Acero inoxidable"); false when the key names none.
const char* ClaveMaterial(Material m);
const char* NombreMaterial(Material m);
bool MaterialDeClave(const std::string& clave, Material* m);
inline constexpr Material MATERIALES[] = {Material::cobre, Material::aluminio, Material::laton,
                                          Material::acero_inoxidable};

// Its key in the files ("serie", "paralelo", "impedancia"); false when the
// key names none.
const char* ClaveTipoCarga(TipoCarga t);
bool TipoCargaDeClave(const std::string& clave, TipoCarga* t);

// The checks of a load on `e` (the element it names, or nullptr when the
// list has no such element): an empty text when it is acceptable, else the
// reason in Spanish.  Its numbers must be finite, r, l and c not negative,
// the position within -1 .. 1, the dipole one of the element's, the element
// not a folded dipole; a parallel load needs a branch.
std::string ErrorCarga(const Carga& c, const elemento* e);
// The same for a conductivity.
std::string ErrorConductor(const Conductor& c, const elemento* e);

// What a deletion of element `numero` (from 1) does to the records: those
// of the element go, those of the elements after it move one number down.
void QuitarElementoDeCargas(std::vector<Carga>& cargas, std::vector<Conductor>& conductores, std::int32_t numero);
