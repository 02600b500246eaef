// Feed analysis: the fed power, the voltages of a current-fed antenna, and
// the input impedance and terminal voltage of a fed element.  Qt-free.
#pragma once

#include "model/elemento.h"
#include "solver/calculo.h"

// pot = sum of Re(V I*) over the modes that carry a voltage, I the current
// the source gives (with transmission lines there, the antenna's and the
// lines', CorrienteFuente, solver/lineas.h).
void calcular_potencia(Calculo& an);
// Voltages that the currents of matriz_i require: V = Z I.
void calcular_v(Calculo& an);
// Whole analysis of a current-fed antenna.  0 after a message on failure.
int analizar_alimentacion(Calculo& an);

// Index in matriz_v of the feed mode of `e` (an element of the list).
long ModoAlimentacion(const Calculo& an, const elemento* e);
// Input impedance of a fed dipolo or dipolo_doblado from its feed mode after
// an analysis (the feed voltage over the current its source gives, lines
// included): 1 with the value in *z, 0 when there is none (an unfed element,
// a plano or reflector, a zero current, no solution of the antenna as it is
// now: SolucionActual).
int ImpedanciaEntrada(const Calculo& an, const elemento* e, complejo* z);
// Voltage at the terminals of a fed dipolo or dipolo_doblado: its feed when
// the antenna is voltage-fed (whether solved or not); its feed current times
// its input impedance when current-fed.  1 with the value in *v, 0 when there
// is none.
int TensionTerminal(const Calculo& an, const elemento* e, complejo* v);
