// The Yagi and array builders without their dialogs: the remembered values,
// their validation and the element lists they build.  Shared by the dialogs
// and the batch analyser; no Qt here.
#pragma once

#include "model/declara.h"
#include "model/elemento.h"
#include "model/suelo.h"

#include <cstdint>
#include <vector>

struct Analisis;

// A new element for the definition, from the allocator in force
// (pattern/servicios.h: the free store unless a test installs another).
elemento* NuevoElementoDefinicion(const elemento& datos);

// What the builders' dialogs remember lives in the antenna
// (Antena::valores_yagi, Antena::valores_array: model/declara.h).

// Caption of the builders' validation messages.
extern const char* const ERROR_CONSTRUCTOR; // "Error en los datos::"

// Validation in the builder's order: 1 when the values are acceptable,
// otherwise 0 after the message of the first failed test.  A mode number
// below one (0.5 would build dipoles without modes) fails the mode test.
int ValidarYagi(const ValoresYagi& v);
int ValidarArray(const ValoresArray& v);

// The records of the list the builder makes from validated values, in list
// order (links null), raised by the values' `altura` above `suelo` (at the
// origin in free space: model/valores_constructores.h).  false after the
// memory message when the list would hold more elements than the 16-bit
// element count allows.
bool ElementosYagi(const ValoresYagi& v, const Suelo& suelo, std::vector<elemento>* lista);
bool ElementosArray(const ValoresArray& v, const Suelo& suelo, std::vector<elemento>* lista);

// "Cerrar" of a builder: validates, builds, puts the list it built through
// the checks every list passes (ComprobarLista: the elements, their
// collisions, the ground of `an`, a feed) and replaces the element list of `an` (cursor on the
// last element), and sets its MODIFICADO, CALCULAR and CORRIENTE.  1 on
// success; 0 after a message, with the old list and the flags untouched.
int ConstruirYagi(Analisis& an, const ValoresYagi& v);
int ConstruirArray(Analisis& an, const ValoresArray& v);

// Replaces the element list of `an` by copies of `lista`, allocated before
// the old list is freed: when one cannot be allocated the memory message is
// shown, the old list stays as it was and the result is 0.  The cursor ends
// on the last element.
int ReemplazarLista(Analisis& an, const std::vector<elemento>& lista);
