// The steps of the element editors on the element list, without their
// dialogs: the feed as magnitude and phase, moving, appending, deleting and
// the checks of "Cerrar", on the element list of the analysis they are
// given.  No Qt here.
#pragma once

#include "model/elemento.h"
#include "model/suelo.h"

#include <vector>

struct Analisis;

// The feed as the editors show it: modulo = |a| and the phase in degrees,
// between -90 and 270 (0 for a zero feed), in double precision.
void ModuloFase(const complejo& a, double* modulo, double* fase);
// The feed from a magnitude and a phase in degrees, in double precision.
complejo DeModuloFase(double modulo, double fase);

// ">>": the current element must pass VerificarDatos; then the cursor moves
// to the next element or, on the last one, a copy of it is appended and
// becomes current (with one mode when `un_modo`).  1 when the cursor moved;
// 0 after a message (invalid data, or no memory for the copy), with the list
// and the cursor as they were.
int SiguienteElemento(Analisis& an, bool un_modo);

// "<<": the current element must pass VerificarDatos; then the cursor moves
// to the previous element when there is one.  1 when the data passed, 0
// after a message.
int ElementoAnterior(Analisis& an);

// "Borrar": deletes the current element (not validated) unless it is the
// only one.
void BorrarActual(Analisis& an);

// "Cerrar": VerificarDatos on the current element, Colision, CruzaElSuelo
// (the antenna's ground), Alimentacion, stopping at the first refusal (each
// shows its message; the cursor stays).
// On success MODIFICADO, CALCULAR and CORRIENTE are set and the result is 1.
int CerrarEditor(Analisis& an);

// The checks of "Cerrar" on a whole list made anywhere else (a file, a
// deck, a builder), before it is installed: VerificarElemento on every
// element in list order, then Colision, CruzaElSuelo over `suelo` (the
// antenna's own ground, which every caller passes) and Alimentacion, stopping at the first refusal
// (each shows its message).  There is no dialog to return to: a reflector
// whose face angle 0 the check turns into 180 degrees is taken so, its
// notice standing as the word of what is analysed.  1 when the list passes.
int ComprobarLista(std::vector<elemento>* lista, const Suelo& suelo);
