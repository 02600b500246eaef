// The layout of the antenna files as the writer and the reader both see it:
// the names of the antenna and element kinds, the keys of an element (from
// the one table of its fields, model/campos_elemento.h), the builders'
// values by their keys and the keys of the sweep's settings.  Private to
// the antenna files (definition/archivo_*.cpp), but for the builders' keys,
// which the optimiser's variables name them by too.
#pragma once

#include "model/elemento.h"
#include "model/valores_constructores.h"
#include "pattern/barrido.h"

#include <string>
#include <type_traits>
#include <vector>

namespace archivo_detalle {

// The values of "antena", indexed by TAntena.
extern const char* const NOMBRES_TIPO[5];

// The element kind named `nombre`; false for a name of none.
bool TipoElementoDeNombre(const std::string& nombre, tipo_elemento* tipo);
// "dipolo, dipolo_doblado, plano, reflector y monopolo".
std::string NombresTipos();

// The keys of an element in the files: its fields', an angle's also with
// _rad (in radians).
const std::vector<std::string>& ClavesElemento();

// Whether a field of e is written in degrees: the angles, except that a
// plano holds its row spacing in angulo_entre_caras, in metres.
template <class M>
bool EnGrados(const elemento& e, M elemento::*miembro, bool angulo)
{
    if constexpr (std::is_same_v<M, long double>)
        return angulo && !(e.tipo == plano && miembro == &elemento::angulo_entre_caras);
    return false;
}

// A real of a builder by its key (one of the two members is set).
struct CampoReal {
    const char* nombre;
    long double ValoresYagi::*yagi;
    long double ValoresArray::*array;
};
// The Yagi's reals (its "tipo" aside) and the array's, in the order they
// are written.
extern const CampoReal CAMPOS_YAGI[16];
extern const CampoReal CAMPOS_ARRAY[12];
// The log-periodic builder's reals by their keys, in the order they are
// written ("por_frecuencia", a boolean, after them).
struct CampoLogPeriodica {
    const char* nombre;
    long double ValoresLogPeriodica::*valor;
};
extern const CampoLogPeriodica CAMPOS_LOGPERIODICA[8];
extern const char* const CLAVE_POR_FRECUENCIA;
// The builders' height above a ground ("altura", metres), written after
// their other values and only when it is not 0, so that a file without a
// ground reads and writes as before it existed.
extern const char* const CLAVE_ALTURA;

// The key of each of the sweep's settings in "ajustes": "barrido".
const char* ClaveBarrido(CampoBarrido c);

} // namespace archivo_detalle
