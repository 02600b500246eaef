// Transmission lines in the analysis (the records: model/lineas.h).  Qt-free.
//
// The ports are the feed modes of the elements the lines reach: S those of
// elements with a source of their own, U the others.  The lines and their
// end admittances form a network whose short-circuit admittance matrix over
// the ports is Y: for each line of length l, with k the free-space wave
// number of the analysis, Y11 = Y22 = -j cot(kl) / Z0 and
// Y12 = Y21 = j / (Z0 sin(kl)), Y12 negated for a crossed line, the end
// admittances added to Y11 and Y22.  At a U port the antenna's current is
// minus the current the network takes there, I_u = -(Y V)_u, so that with
// Zn = Y_uu^-1 the gap voltage there is V_u = -Zn (I_u + Y_us V_s): the
// impedance system gets Zn added to its U x U block (it stays symmetric)
// and the equivalent source -(Zn Y_us V_s)_u on the right-hand side of the
// U rows.  The equivalent sources are kept apart from matriz_v[].valor, so
// that which modes are fed stays as it was; ExcitacionModo gives each row's
// whole right-hand side to every solve.  A source feeds both its element
// and the lines there: its current is the antenna's plus (Y V)_s.
//
// The fill (solver/relleno.h) and its plain reference (solver/referencia.h)
// both end with AnadirLineas, after AnadirPerdidas.  An antenna without
// lines is left exactly as it was.
#pragma once

#include "model/elemento.h"

#include <complex>
#include <vector>

struct Antena;
struct Calculo;

// The network of the lines at the analysis frequency, as the last fill
// formed it.  Empty without lines.
struct RedLineas {
    using Complejo = std::complex<long double>;
    // Each line's ends: the indices in `puertos` of its two ports and its
    // own terms (Y11 = Y22 without the end admittances, Y12 with the sign of
    // a crossed line).
    struct Tramo {
        long de = 0, a = 0;
        Complejo propio, mutuo;
        Complejo y_de, y_a;
    };
    std::vector<long> puertos;          // the ports' modes, ascending
    std::vector<unsigned char> fuente;  // 1: the port's element has a source
    std::vector<Complejo> y;            // Y, p x p by rows
    std::vector<long> libres;           // the U ports (indices in puertos)
    std::vector<Complejo> zn;           // Y_uu^-1, u x u by rows, symmetric
    std::vector<Complejo> equivalente;  // -(Zn Y_us V_s), one a U port
    std::vector<Tramo> tramos;          // one a line, in the order of an.lineas
};

// Whether the antenna has any line.
bool HayLineas(const Antena& an);
// Whether some line has a conductance at an end (the lines themselves are
// lossless).
bool LineasConPerdidas(const Antena& an);

// 1 when every line is acceptable (ErrorLinea, model/lineas.h) and the
// antenna is voltage-fed, or has no lines; otherwise 0 after a message
// ("Error en los datos").  Beside VerificarCargas before an analysis.
int VerificarLineas(const Antena& an);

// Forms the network at the analysis frequency on the mode layout of
// matriz_v (its feed points, an.k) into an.red_lineas: 1 when it has a
// solution, else 0 after a message (a line of a whole number of half
// wavelengths, Y_uu singular).  Called once the modes are laid out, before
// the fill, so that a network without solution costs no fill.
int PrepararLineas(Calculo& an);

// Forms the network as PrepararLineas does, without messages, and adds Zn
// to the U x U block of the matrix.  Called once at the end of each fill;
// for an antenna without lines it only empties an.red_lineas.
void AnadirLineas(Calculo& an);

// The right-hand side of row i of the impedance system: matriz_v[i].valor,
// plus the lines' equivalent source at a U port.
complejo ExcitacionModo(const Calculo& an, long i);

// The current a source at mode i gives: the antenna's, matriz_i[i], plus
// what the lines take there.
complejo CorrienteFuente(const Calculo& an, long i);

// The voltages and currents at the two ends of a line after a solve, in the
// terms of each end's element: its gap voltage, and the current the line
// (with its end admittance) draws from the element's terminals.
struct ExtremosLinea {
    complejo tension_de, corriente_de, tension_a, corriente_a;
};
// Those of every line in the order of an.lineas: false when the arrays hold
// no solution of the present antenna (SolucionActual) or it has no lines.
bool CalcularExtremosLineas(const Calculo& an, std::vector<ExtremosLinea>* r);

// The power the end conductances of the lines take, in watts (half of
// G |V|^2 with the peak values the analysis holds); 0 without a current
// solution.
long double PotenciaLineas(const Calculo& an);
