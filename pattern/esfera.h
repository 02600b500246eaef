// The whole sphere: the maximum of the gain over every direction, and the
// gain on a grid of theta and phi of the user's steps.  Qt-free.
//
// Both read the solution in the arrays (the caller solves first: see
// MaximoEsferaAlDia).  Both run their gains on the thread team in batches
// (solver/ganancia.h, ganancias), each gain the one of ganancia() to the
// last bit, so that the results are the same at any thread count; both
// report their progress to BarraProgreso and end at a request to stop
// (platform/progreso.h) between batches.  The caller removes the indicator.
//
// Angles: the core's convention, theta from the z axis (0 .. pi), phi from
// the x axis in the xy plane.  The wires are parallel to z: in free space
// and over a perfect ground the field has its theta component alone, so one
// gain (the total) is the whole story; over a real ground horizontal
// dipoles' field has a phi component too, and the grid holds the gain of
// each (solver/imagenes.h, PolarizacionesSobreSuelo).
//
// With a ground the search and the grid cover the upper half-space only
// (model/suelo.h): for vertical dipoles theta 0 .. pi/2
// (ThetaMaximaEsfera), for horizontal ones the half x >= 0 (phi within 90
// degrees of the x axis, and the poles); the grid's directions below the
// ground get no value.
#pragma once

#include "solver/calculo.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct Analisis;

// The maximum over the sphere: direction (radians) and linear gain
// (relative to isotropic).  hallado false: none computed, or computed for a
// solution that is no longer the one of the arrays (numero is the solution's
// number, AntenaResuelta::numero).
struct MaximoEsfera {
    long double theta = 0;
    long double phi = 0;
    long double ganancia = 0;
    bool hallado = false;
    unsigned long numero = 0;
};

// Largest theta (radians) the sphere's searches cover: pi / 2 over a
// ground under vertical dipoles (the plane z = 0), pi otherwise.
long double ThetaMaximaEsfera(const Calculo& an);

// The step (radians) of the coarse search for an antenna of radius r
// (RadioAntena) at wavenumber k: pi / (2 k r), at most 15 degrees.  The
// gain of such an antenna holds harmonics up to about 2 k r in each angle
// (solver/ganancia_media.h), so this is the step that samples it fully;
// the peak of a lobe then lies within half a step of a grid point in each
// angle, where the gain of the sharpest lobe such an antenna can make (that
// of a uniform aperture of diameter 2 r) is less than 2 dB below the peak.
long double PasoBusquedaEsfera(long double k, long double r);

// Searches the maximum of the solution in the arrays over the sphere:
// the gain on a grid of PasoBusquedaEsfera (rings of equal theta, each with
// as many phi as keep the spacing along the ring at most the step), then a
// two-dimensional climb from the best grid points: every local maximum of
// the grid within 3 dB of the best (so that no lobe whose peak is higher
// than the best one's is missed), the best first, at most three, each at
// least two steps from those before.  The climb moves to the best of the
// eight neighbours at its step, or jumps to the top of the quadratic
// through them, until the point is higher than its neighbours at a step of
// 2e-6 rad: the peak within 1e-6 rad.  true with the result in *m (hallado,
// numero set); false when a request to stop ended it (*m then untouched),
// when the arrays hold no current solution, or after a message when the
// antenna is too large for the grid (more points than
// PUNTOS_REJILLA_MAXIMOS) or there is no memory for it.
bool BuscarMaximoEsfera(const Calculo& an, MaximoEsfera* m);

// Brings an.maximo_esfera up to date: the antenna solved when its
// solution is stale (CALCULAR then cleared, as Diagrama does), then the
// search when the maximum held is not of the present solution.  The
// progress indicator is removed at the end.  1 when an.maximo_esfera holds
// the maximum of the present antenna; 0 when the antenna could not be
// solved (the message has been given) or the search was stopped.
int MaximoEsferaAlDia(Analisis& an);

// The gain on a grid: theta_i = i * paso_theta for i = 0 .. n_theta - 1
// (every multiple up to ThetaMaximaEsfera, that end included when the step
// divides it), phi_j = j * paso_phi for j = 0 .. n_phi - 1 (every multiple
// below 360 degrees: 360 itself is phi 0 again).  Steps in degrees, as the
// user gives them.  Gains linear (relative to isotropic), row by row:
// ganancia[i * n_phi + j] = ganancia(an, theta_i, phi_j) to the last bit,
// but below the ground (bajo_suelo[i * n_phi + j] set: the directions
// BajoElSuelo tells), where nothing is computed, 0 is held and no value
// given.  Where the field has two components (DosPolarizaciones,
// solver/imagenes.h) the gains of E_theta and E_phi, which sum to the total
// to its rounding, beside it in ganancia_theta and ganancia_phi (empty
// otherwise).
struct RejillaGanancia {
    long double paso_theta = 0; // degrees
    long double paso_phi = 0;   // degrees
    long n_theta = 0;
    long n_phi = 0;
    std::vector<long double> ganancia;
    std::vector<long double> ganancia_theta, ganancia_phi;
    std::vector<unsigned char> bajo_suelo; // empty in free space

    long double ThetaGrados(long i) const { return static_cast<long double>(i) * paso_theta; }
    long double PhiGrados(long j) const { return static_cast<long double>(j) * paso_phi; }
    long double Ganancia(long i, long j) const { return ganancia[Indice(i, j)]; }
    bool DosPolarizaciones() const { return !ganancia_theta.empty(); }
    bool BajoElSuelo(long i, long j) const { return !bajo_suelo.empty() && bajo_suelo[Indice(i, j)] != 0; }
    std::size_t Indice(long i, long j) const { return static_cast<std::size_t>(i * n_phi + j); }
};

// The gain of a grid's direction in dBi (of the total, or of E_theta's or
// E_phi's, `de` ganancia, ganancia_theta or ganancia_phi): none for no gain
// and below the ground.
std::optional<long double> DbiDeRejilla(const RejillaGanancia& r, const std::vector<long double>& de, long i,
                                        long j);

// Most points a grid may have: a 0.01 degree grid of the whole sphere (some
// 6.5e8) is refused before anything is allocated.
constexpr long double PUNTOS_REJILLA_MAXIMOS = 1e8L;

// Why a grid of these steps (degrees) cannot be computed for the antenna: a
// step that is not a number above 0 and at most 180 (theta) or 360 (phi), or
// a grid of more points than PUNTOS_REJILLA_MAXIMOS or more bytes than
// `memoria`; "" when it can.  Spanish text, for the user.
std::string ComprobarRejilla(long double paso_theta, long double paso_phi, std::uint64_t memoria);

// Computes the grid of the solution in the arrays into *r.  1 when done;
// 0 after a request to stop (*r then empty), when the arrays hold no
// current solution, or when ComprobarRejilla refuses the steps (its text
// then in *error, when error is not null; "" otherwise).
int CalcularRejilla(const Calculo& an, long double paso_theta, long double paso_phi, RejillaGanancia* r,
                    std::string* error);

// The grid as CSV: a header, then one line per point, row by row (theta,
// then phi, in degrees; the gain in dBi, empty for no gain), numbers as in
// every CSV the program writes (pattern/csv.h: every bit).  Where the
// field has two components, the gains of E_theta and of E_phi in two more
// columns; below the ground every gain empty.
std::string TextoRejillaCsv(const RejillaGanancia& r);

