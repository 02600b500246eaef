// The Yagi, array and log-periodic builders without their dialogs: the
// remembered values, their validation and the element lists (and lines)
// they build.  Shared by the dialogs, the files and the library; no Qt here.
#pragma once

#include "model/declara.h"
#include "model/elemento.h"
#include "model/lineas.h"
#include "model/suelo.h"

#include <cstdint>
#include <string>
#include <vector>

struct Analisis;

// A new element for the definition, from the allocator in force
// (pattern/servicios.h: the free store unless a test installs another).
elemento* NuevoElementoDefinicion(const elemento& datos);

// What the builders' dialogs remember lives in the antenna
// (Antena::valores_yagi, valores_array, valores_logperiodica:
// model/declara.h).

// Caption of the builders' validation messages.
extern const char* const ERROR_CONSTRUCTOR; // "Error en los datos::"

// Validation in the builder's order: 1 when the values are acceptable,
// otherwise 0 after the message of the first failed test.  A mode number
// below one (0.5 would build dipoles without modes) fails the mode test.
int ValidarYagi(const ValoresYagi& v);
int ValidarArray(const ValoresArray& v);

// The log-periodic builder's check: an empty text when the values are
// acceptable, else the reason in Spanish, in this order: every value in the
// range of the input numbers, 0 < tau < 1, sigma > 0, a whole number of
// dipoles from 2, the longest's length (or the lowest frequency) above 0,
// the radius above 0, at least one mode, the feeder's impedance above 0.
// ValidarLogPeriodica shows it as the other builders show theirs.
std::string ErrorLogPeriodica(const ValoresLogPeriodica& v);
int ValidarLogPeriodica(const ValoresLogPeriodica& v);
// The length of the longest dipole: `l`, or with `por_frecuencia` half the
// wavelength at `f_mhz` (150 / f_mhz metres).
long double LongitudMayorLogPeriodica(const ValoresLogPeriodica& v);

// The records of the list the builder makes from validated values, in list
// order (links null), raised by the values' `altura` above `suelo` (at the
// origin in free space: model/valores_constructores.h).  false after the
// memory message when the list would hold more elements than the 16-bit
// element count allows.
bool ElementosYagi(const ValoresYagi& v, const Suelo& suelo, std::vector<elemento>* lista);
bool ElementosArray(const ValoresArray& v, const Suelo& suelo, std::vector<elemento>* lista);
// The log-periodic array: its dipoles from the longest (element 1, at the
// origin) to the shortest (the last, fed with 1 V), along +y, and the n - 1
// crossed lines joining each to the next (length 0: the distance).
bool ElementosLogPeriodica(const ValoresLogPeriodica& v, const Suelo& suelo, std::vector<elemento>* lista,
                           std::vector<LineaTransmision>* lineas);

// "Cerrar" of a builder: validates, builds, puts the list it built through
// the checks every list passes (ComprobarLista: the elements, their
// collisions, the ground of `an`, a feed) and replaces the element list of `an` (cursor on the
// last element), and sets its MODIFICADO, CALCULAR and CORRIENTE.  1 on
// success; 0 after a message, with the old list and the flags untouched.
// The new list has none of the old one's loads, conductivities or lines;
// the log-periodic builder's comes with its own lines.
int ConstruirYagi(Analisis& an, const ValoresYagi& v);
int ConstruirArray(Analisis& an, const ValoresArray& v);
int ConstruirLogPeriodica(Analisis& an, const ValoresLogPeriodica& v);

// Replaces the element list of `an` by copies of `lista`, allocated before
// the old list is freed: when one cannot be allocated the memory message is
// shown, the old list stays as it was and the result is 0.  The cursor ends
// on the last element; the old list's loads, conductivities and lines go
// with it.
int ReemplazarLista(Analisis& an, const std::vector<elemento>& lista);
