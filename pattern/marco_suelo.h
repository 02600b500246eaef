// The frame of the cuts.  In free space and over a ground with vertical
// dipoles it is the program's; over a ground with horizontal dipoles it is
// the ground's: z up (the program's x), the azimuth measured from the
// program's +y (the builders' boom, the deck's x) towards its +z, so that
// ground (x, y, z) = program (y, z, x) as in a NEC-2 deck.  Either way a
// direction of a cut is (theta, phi) in that frame: theta from the zenith
// (the elevation above the ground is 90 degrees minus theta), phi the
// azimuth.  A phi cut is then an elevation cut at that azimuth, a theta cut
// an azimuth cut at that elevation.
//
// The one change of coordinates between the two frames: every gain of a cut
// (its samples, its maximum, the beamwidth, the front-to-back ratios) goes
// through GananciaMarco or GananciasMarco.  In the program's own frame they
// are the solver's gains to the bit.  Qt-free.
#pragma once

#include "model/suelo.h"
#include "pattern/frontal.h"

#include <string>

struct Analisis;

// Whether the cuts of the analysis are in a frame other than the program's.
bool MarcoGirado(const Suelo& suelo);

// A direction of the cuts' frame in the program's, and back (radians).
Direccion3 DireccionDelPrograma(const Suelo& suelo, Direccion3 d);
Direccion3 DireccionDelMarco(const Suelo& suelo, Direccion3 d);
// DireccionDelPrograma to the bit, the directions asked for lately on this
// thread remembered (solver/recientes.h): the cuts' gains go through it.
Direccion3 DireccionDelProgramaRecordada(const Suelo& suelo, Direccion3 d);

// The gain at a direction of the cuts' frame, and at cuantas of them (each
// equal to GananciaMarco to the last bit).
long double GananciaMarco(const Analisis& an, long double theta, long double phi);
void GananciasMarco(const Analisis& an, long cuantas, const long double* theta, const long double* phi,
                    long double* g);

// While one lives on a thread, the last gains GananciaMarco and
// GananciasMarco gave there for its analysis are remembered by the 80 bits
// of their two angles, and one asked for again is not computed again: the
// pattern of one solution comes back to some directions (the cut's
// maximum, its climb again, the rear's largest sample).  The value found is
// the one computed for those bits, so nothing changes a result.  Made once
// the analysis holds the solution the gains are of, and gone before that
// changes.  One made while another lives takes its place until it goes; the
// other then starts again with none remembered.
class GananciasRecordadas {
public:
    explicit GananciasRecordadas(const Analisis& an);
    ~GananciasRecordadas();
    GananciasRecordadas(const GananciasRecordadas&) = delete;
    GananciasRecordadas& operator=(const GananciasRecordadas&) = delete;

private:
    const Analisis* previa_;
};

// The elevation above the ground (radians) of a direction of the cuts'
// frame: pi/2 - theta, folded into -pi/2 .. pi/2 for a theta beyond the
// zenith (a phi cut's negative theta is the azimuth phi + pi).
long double Elevacion(long double theta);

// A direction of the cuts' frame in the ground's terms (radians): its
// elevation above the ground, -pi/2 .. pi/2, and its azimuth, -pi .. pi
// (the azimuth of a negative theta is phi + pi).
struct DireccionSuelo {
    long double elevacion, acimut;
};
DireccionSuelo EnTerminosDelSuelo(Direccion3 d);

// The maximum of the analysis's last cut (XMAXIMO in its settings) in the
// ground's terms: its elevation is the take-off angle.
DireccionSuelo MaximoSobreElSuelo(const Analisis& an);

// The texts of the results panel and the report over a ground: "Suelo
// perfecto, dipolos horiz." or "Suelo real (horiz.): er 13, 0.005 S/m", and "Elev.
// máx. = 27.3º: 6.123 dBi" (the take-off angle and the gain there, "?" when
// the results are not up to date: al_dia false).
std::string TextoSuelo(const Suelo& suelo);
std::string TextoElevacion(const Analisis& an, bool al_dia);
