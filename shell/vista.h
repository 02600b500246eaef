// State of the windowed program that the numeric core does not see: whether a
// diagram has been drawn, whether the selected element can carry a current
// distribution, the saved sweep ranges of the cut not in force, and the
// windows the drawing code draws on.  Qt-free.
#pragma once

#include "definition/archivo.h"
#include "graphics/geometri.h" // hwnd, AnchoPantalla, AltoPantalla, marca
#include "model/elemento.h"
#include "platform/ventana.h"

struct Analisis;

// [1] nonzero until the first diagram has been drawn.
extern int PRIMERAVEZ;
// [0] 1 when the element selected in the data panel is a plano or a reflector.
extern int SINCORRIENTE;

// Swept range of a phi cut, kept while a theta cut is in force, and of a
// theta cut, kept while a phi cut is in force (radians).  [-PI, PI]
extern long double xmin_th;
extern long double xmax_th;
extern long double xmin_ph;
extern long double xmax_ph;

// The data panel and the progress window as the drawing code sees them.
extern Ventana* hwnddatos;
extern Ventana* hwndprog;

// Changes the kind of cut: C = 0 phi cut, C = 1 theta cut.  When the cut
// changes, XMIN and XMAX go to the saved range of the cut being left and come
// from the saved range of the cut being entered.  CORTETHETA = C.
void CambiarCorte(Analisis& an, unsigned char C);

// Current feeding on a list that is not an array: the list becomes one
// dipole 0.5 m long, radius 0.01, at the origin, fed with 1 + 0 j.  1, or 0
// after the message "No hay memoria suficiente. Utilize menos elementos."
// (the old list is kept then).
int ListaDeUnDipoloAlimentado(Analisis& an);
// Every element of the list gets one mode.
void UnModoPorDipolo(Analisis& an);

// The antenna and settings of `an` as a file holds them (both cuts' ranges:
// the one in force and the one saved here), with the sweep's settings.
ArchivoAntena AntenaDelEscritorio(const Analisis& an, const AjustesBarrido& barrido);
// Installs a file's settings in `an`, the range of the cut not in force
// into its saved range here.
void InstalarAjustesDelEscritorio(Analisis& an, const AjustesArchivo& ajustes);

// Puts the state above back to program start.
void ReiniciarVista();
