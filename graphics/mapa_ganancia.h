// The colour map of the gain over theta and phi, on one surface (device
// pixels), the same for the map's window and for its PNG, SVG and PDF
// pictures: theta down the plot from its first to its last value, phi
// across, each sample of the grid a cell of the colour of its gain, a scale
// of colours beside it labelled in dBi from the floor the user sets to just
// above the maximum, and the maximum's direction marked and written above.
// A gain below the floor, or none (no field radiated), has the floor's
// colour.  Qt-free.
#pragma once

#include "pattern/esfera.h"
#include "platform/superficie.h"

#include <string>
#include <vector>

// The grid of gains the map draws: theta and phi in degrees, each list
// increasing, and the gain (dBi) of each pair, a row per theta
// (dbi[i * phi.size() + j] at theta[i], phi[j]).  A gain that is not finite
// is none.
struct RejillaMapa {
    std::vector<long double> theta;
    std::vector<long double> phi;
    std::vector<long double> dbi;
    // The maximum over all directions when it has been found (else the
    // map marks the grid's greatest sample).
    bool hay_maximo = false;
    long double theta_maximo = 0, phi_maximo = 0, dbi_maximo = 0;
    bool Valida() const { return !theta.empty() && !phi.empty() && dbi.size() == theta.size() * phi.size(); }
};

// The grid of the sphere (pattern/esfera.h) as the map draws it, in dBi (no
// gain: none), with the maximum over every direction when `m` holds one.
RejillaMapa MapaDeRejilla(const RejillaGanancia& r, const MaximoEsfera& m);

// The floor of the scale unless the user sets another: this many dB under
// the maximum, down to a multiple of 5 dB.
constexpr long double SUELO_MAPA_BAJO_MAXIMO = 30;
long double SueloPorOmision(const RejillaMapa& r);

// A cut drawn over the map: a line at fixed phi (theta swept) or at fixed
// theta (phi swept).
struct CorteMapa {
    bool theta_fija = false;
    long double angulo = 0; // degrees
};

// Layout of a map of ancho x alto pixels.
struct MarcoMapa {
    int izq, der, arriba, abajo; // the plot, right and bottom outside
    int barra_izq, barra_der;    // the colour scale, beside the plot, same height
};
MarcoMapa MarcoDeMapa(Superficie& dc, int ancho, int alto);

// The colour of a point of the scale: 0 the floor, 1 the top.
COLORREF ColorDeEscala(long double fraccion);

// The top of the scale, dB: the grid's maximum rounded up to the scale's
// step (the floor's when there is no gain above it).
long double TechoDeMapa(const RejillaMapa& r, long double suelo_db);

// The maximum as a title writes it ("Máx: 15.10 dBi en Theta = 30.0º, Phi
// = 45.0º"), then shorter for a narrow picture; "Sin campo radiado" alone
// when there is no gain.  That over every direction when the grid holds
// it, else the grid's greatest sample.
std::vector<std::string> TextoMaximo(const RejillaMapa& r);

class Rotulos;
// The scale of colours from suelo_db to techo, bottom up, in the box
// [izq, der) x [arriba, abajo), framed, its levels labelled at its right
// among the labels taken.
void DibujaEscala(Superficie& dc, Rotulos& rotulos, int izq, int der, int arriba, int abajo, long double suelo_db,
                  long double techo);

// Draws the map over the floor suelo_db (not finite: SueloPorOmision);
// `cortes` are drawn over it as lines.
void DibujaMapa(Superficie& dc, int ancho, int alto, const RejillaMapa& r, long double suelo_db,
                const std::vector<CorteMapa>& cortes = {});

// The direction (degrees) under the pixel (x, y) of a map drawn ancho x
// alto; false outside the plot or without a grid.
bool DireccionDelMapa(Superficie& dc, int ancho, int alto, const RejillaMapa& r, int x, int y, long double* theta,
                      long double* phi);
