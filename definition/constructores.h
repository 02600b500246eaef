// The Yagi and array builders without their dialogs: the remembered values,
// their validation and the element lists they build.  Shared by the dialogs
// and the batch analyser; no Qt here.
#pragma once

#include "model/elemento.h"

#include <cstdint>
#include <vector>

// The seventeen values of the Yagi builder (metres; counts and mode numbers
// are reals too and become integers only when the elements are built).
struct ValoresYagi {
    long double lr = 0.6;  // length of each reflector dipole
    long double rr = 0.01; // radius of the reflector dipoles
    long double mr = 3;    // modes per reflector dipole
    long double nr = 1;    // number of reflector dipoles
    long double sr = 0.25; // spacing between reflector dipoles
    long double la = 0.5;  // length of the fed element
    long double ra = 0.01; // radius of the fed element
    long double ma = 3;    // modes of the fed element
    long double sa = 0.25; // wire separation of a folded fed element
    long double ld = 0.4;  // length of each director
    long double rd = 0.01; // radius of the directors
    long double md = 3;    // modes per director
    long double nd = 1;    // number of directors
    long double sd = 0.25; // spacing between directors
    long double dr = 0.25; // reflector to fed element
    long double dd = 0.25; // fed element to the first director
    int tipo = 1;          // fed element: 1 plain dipole, 0 folded dipole
};

// The twelve values of the array builder: a lattice of nx x ny x nz equal
// dipoles with a progressive feed phase (degrees) along each axis.
struct ValoresArray {
    long double l = 0.5;   // length of every dipole
    long double r = 0.01;  // radius of every dipole
    long double m = 3;     // modes per dipole
    long double nx = 3;
    long double ny = 1;
    long double nz = 3;
    long double sx = 0.25;
    long double sy = 0.25;
    long double sz = 1.0;
    long double fx = 0;
    long double fy = 0;
    long double fz = 0;
};

// A new element for the definition, from the allocator in force
// (pattern/servicios.h: the free store unless a test installs another).
elemento* NuevoElementoDefinicion(const elemento& datos);

// What the builders' dialogs remember for the whole run.
inline ValoresYagi valores_yagi;
inline ValoresArray valores_array;

// Puts both back to their initial values.  (Inline, so that resetting needs
// no library.)
inline void ReiniciarConstructores()
{
    valores_yagi = ValoresYagi{};
    valores_array = ValoresArray{};
}

// Caption of the builders' validation messages.
extern const char* const ERROR_CONSTRUCTOR; // "Error en los datos::"

// Validation in the builder's order: 1 when the values are acceptable,
// otherwise 0 after the message of the first failed test.  A mode number
// below one (0.5 would build dipoles without modes) fails the mode test.
int ValidarYagi(const ValoresYagi& v);
int ValidarArray(const ValoresArray& v);

// The records of the list the builder makes from validated values, in list
// order (links null).  false after the memory message when the list would
// hold more elements than the 16-bit element count allows.
bool ElementosYagi(const ValoresYagi& v, std::vector<elemento>* lista);
bool ElementosArray(const ValoresArray& v, std::vector<elemento>* lista);

// "Cerrar" of a builder: validates, builds, puts the list it built through
// the checks every list passes (ComprobarLista: the elements, their
// collisions, a feed) and replaces the element list
// (cursor on the last element), and sets MODIFICADO, CALCULAR and CORRIENTE.
// 1 on success; 0 after a message, with the old list and the flags
// untouched.
int ConstruirYagi(const ValoresYagi& v);
int ConstruirArray(const ValoresArray& v);

// Replaces the element list by copies of `lista`, allocated before the old
// list is freed: when one cannot be allocated the memory message is shown,
// the old list stays as it was and the result is 0.  The cursor ends on the
// last element.
int ReemplazarLista(const std::vector<elemento>& lista);
