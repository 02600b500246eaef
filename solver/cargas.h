// Loads and conductor loss in the analysis: each load placed on the mode
// whose peak is nearest to it, its impedance and the wires' internal
// impedance added to the impedance matrix after the fill, and after a solve
// the power each load and the metal take, the radiated power and the
// efficiency.  Qt-free.
//
// The fill (solver/relleno.h) and its plain reference (solver/referencia.h)
// both end with AnadirPerdidas, so that the two keep agreeing to the bit and
// no table of pairs or blocks ever holds a load.  An antenna without loads
// or conductivities is left exactly as it was.
#pragma once

#include "model/cargas.h"
#include "solver/calculo.h"

#include <vector>

// Whether the antenna has any load, lossy wire or transmission line with a
// conductance at an end (solver/lineas.h).
bool HayPerdidas(const Antena& an);

// The index in matriz_v (after the mode layout, solver/modos.h) of the mode
// that carries load `c`: of its element's dipole, the mode whose centre is
// nearest to the load's point (of two as near, the lower); -1 when the load
// names no element or dipole of the list.
long ModoCarga(const Antena& an, const Carga& c);

// 1 when every load and conductivity is acceptable (ErrorCarga,
// ErrorConductor, model/cargas.h) and every load has an impedance at the
// working frequency; otherwise 0 after a message ("Error en los datos").
int VerificarCargas(const Antena& an);

// Adds to the matrix the impedance of every load at the working frequency,
// on its mode's own term, and the internal impedance of the lossy wires
// through the overlap of their modes.  Called once at the end of each fill;
// nothing for an antenna without either.
void AnadirPerdidas(Calculo& an);

// The internal impedance per metre (ohms/m) of a round wire of radius `a`
// (m) and conductivity `sigma` (S/m) at the angular frequency w (rad/s), by
// the Bessel-function form valid from DC to the skin effect:
// Z = k J0(k a) / (2 pi a sigma J1(k a)), k = sqrt(-j w mu0 sigma).
complejo ImpedanciaInterna(long double a, long double sigma, long double w);

// The powers of the solution, in watts (half of Re(V I*) with the peak
// values the analysis holds: an.pot / 2 is the fed power).
struct Potencias {
    long double alimentada = 0;  // fed
    std::vector<long double> cargas; // in each load, in the order of an.cargas
    long double conductores = 0; // in the metal of the lossy wires
    long double lineas = 0;      // in the end conductances of the transmission lines
    long double radiada = 0;     // fed minus all losses
    long double eficiencia = 1;  // radiated / fed
};
// The powers of the current solution: false when the arrays hold no
// solution of the present antenna (SolucionActual, solver/adaptar.h) or
// nothing is fed.  Without losses the efficiency is exactly 1.
bool CalcularPotencias(const Calculo& an, Potencias* p);

// The efficiency of the current solution (CalcularPotencias), 1 when it
// cannot be had (no solution, nothing fed): what turns its gains into
// directivities.
long double EficienciaActual(const Calculo& an);

// The directivity that goes with a gain that includes the losses (the
// gain of solver/ganancia.h, over the fed power): the gain over the
// efficiency.  The gain itself when the efficiency is not above 0.
long double Directividad(long double ganancia, long double eficiencia);
