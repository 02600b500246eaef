// Checks on the element list shared by the definition dialogs and the solver.
// Functions that can refuse show their own message box and return 0.
#pragma once

#include <cstdint>
#include <vector>

// Largest number of modes an antenna may have: the mode total is a 16-bit
// count.
constexpr int MAXIMO_MODOS = 32767;
// Largest number of elements a list may hold: its count is 16 bits.
constexpr int MAXIMO_ELEMENTOS = INT16_MAX;

struct Antena;
struct Suelo;
struct elemento;

// Modes of one element (a count below one of dipoles, rows or modes gives
// none), as the mode layout lays them out.
long long ModosElemento(const elemento& e);

// Dipoles of one element (none for a count below one): 1 for a dipole or
// a folded dipole, the rows times the dipoles of a row of a plano, the
// dipoles of both faces of a reflector.  The mode layout gives each its
// modos_dipolo modes, one dipole after another.
long long DipolosElemento(const elemento& e);

// Index in the mode layout of the first mode of e, an element of the list:
// the modes of the elements before it.
long PrimerModo(const Antena& an, const elemento* e);

// Total number of modes of the list (the cursor is not moved; the solver's
// ContarModos, solver/adaptar.h, also stores it in the analysis).  A count
// of dipoles, rows or modes below 1 contributes no modes, exactly as the
// mode layout does.  The result saturates at INT32_MAX.
int NumeroModos(const Antena& an);

// 1 when the element under elemento_actual is acceptable, else 0 after a
// message.  A reflector with a face angle of 0 gets the angle pi and is
// refused once.
int VerificarDatos(Antena& an);
// The same checks on any element, in or out of the list.  Every number of
// the element must be admitted (platform/numeros.h) first, and a plano needs a
// row at least.
int VerificarElemento(elemento& e);

// 1 when some dipolo or dipolo_doblado of the list is fed, else 0 after a
// message.
int Alimentacion(const Antena& an);
// The same on a list of records not yet installed.
int Alimentacion(const std::vector<elemento>& lista);

// The memory message of the element list: "No hay memoria suficiente.
// Utilize menos elementos." ("Atención:").
void SinMemoriaElementos();
// The message of a list that would pass MAXIMO_ELEMENTOS: the limit, not
// the memory ("Atención:").
void DemasiadosElementos();

// Deletes the element under elemento_actual unless it is the only one.
void Borrar_elemento(Antena& an);

// 1 after reporting the first pair of elements whose wires overlap, else 0.
int Colision(const Antena& an);
// The same on a list of records not yet installed, numbered in its order.
int Colision(const std::vector<elemento>& lista);

// 1 after reporting the first element of which a wire touches or crosses
// the ground (the plane z = 0 for vertical dipoles, x = 0 for horizontal
// ones: some point of the wire's surface at or below it), else 0; always 0
// in free space.  A monopole is refused unless it stands with its base at
// z = 0 on a ground under vertical dipoles.
int CruzaElSuelo(const Antena& an);
// The same on a list of records not yet installed, numbered in its order.
int CruzaElSuelo(const std::vector<elemento>& lista, const Suelo& suelo);
