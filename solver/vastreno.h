// Method of moments on thin wires parallel to z: mode layout, mutual
// impedance, matrix fill and solution, feed analysis and far-field gain.
#pragma once

#include "model/elemento.h"

// Squares of the solver.  Equal to the power function with exponent 2 to the
// last bit (the library computes an integer power by multiplication).
inline long double cuadrado(long double x) { return x * x; }

// Lays out the modes of every dipole of the list in matriz_v, puts the feeds
// on the centre modes and recomputes k, maximo_dipolos and rmax.  Leaves the
// cursor on the first element.
void rellenar_v();

// 1 when every mode can carry a sinusoidal current (sin(k delta) clearly non
// zero); otherwise 0 after a message.
int ModosValidos();

// Transverse distance at which the field of one mode is taken on the other:
// the distance between their axes plus the mean of their two radii (for two
// modes on one wire, its radius).  Symmetric in the two modes.
long double DistanciaTransversal(const modo& dipolo1, const modo& dipolo2);

// Distance helpers of the mutual impedance.
long double r(long double d, long double h, long double z);
long double r1(long double d, long double h, long double delta1, long double z);
long double r2(long double d, long double h, long double delta1, long double z);
// Integrands: fr1/fi1 on the upper half of the receiving mode, fr2/fi2 on the
// lower half.
long double fr1(long double d, long double h, long double delta1, long double delta2, long double z);
long double fr2(long double d, long double h, long double delta1, long double delta2, long double z);
long double fi1(long double d, long double h, long double delta1, long double delta2, long double z);
long double fi2(long double d, long double h, long double delta1, long double delta2, long double z);

// Voltage induced in dipolo2 by unit current in dipolo1 (ohms), at the
// distance of DistanciaTransversal.
complejo impedanciamutua(modo dipolo1, modo dipolo2);

// Fills columns 0 .. n-1 of matriz_z.
void calcular_z();
// Gaussian elimination with partial pivoting on the augmented matrix; writes
// matriz_i.  0 after a message when a pivot column is all zeros.
int calcular_i();

// pot = sum of Re(V I*) over the modes that carry a voltage.
void calcular_potencia();
// Voltages that the currents of matriz_i require: V = Z I.
void calcular_v();
// Whole analysis of a current-fed antenna.  0 after a message on failure.
int analizar_alimentacion();

// Index in matriz_v of the feed mode of `e` (an element of the list).
long ModoAlimentacion(const elemento* e);
// Input impedance of a fed dipolo or dipolo_doblado from its feed mode after
// an analysis: 1 with the value in *z, 0 when there is none (an unfed element,
// a plano or reflector, a zero current, no solution of the antenna as it is
// now: SolucionActual).
int ImpedanciaEntrada(const elemento* e, complejo* z);
// Voltage at the terminals of a fed dipolo or dipolo_doblado: its feed when
// the antenna is voltage-fed (whether solved or not); its feed current times
// its input impedance when current-fed.  1 with the value in *v, 0 when there
// is none.
int TensionTerminal(const elemento* e, complejo* v);

// Power gain (linear, relative to isotropic) in the direction theta, phi
// (radians).
long double ganancia(long double theta, long double phi);

// Radius (m) of the sphere about the centre of the modes' bounding box that
// holds every mode of the prepared arrays, each with its whole length; 0
// without modes.  The gain varies with the direction no faster than this
// radius times k allows.
long double RadioAntena();
