// Radiation pattern cuts, the search for the maximum and the beamwidth, and
// the diagram driver.
#pragma once

struct Analisis;

// Samples a phi cut (phi held at PHI, theta swept) into listaF.  PtoAPto 0:
// compute only; 1: draw each point on the diagram as it comes.
void Calculos(Analisis& an, int PtoAPto);
// The same for a theta cut (theta held at TH90, phi swept).
void CalculosCorteTheta(Analisis& an, int PtoAPto);

// Refined swept angle of the maximum near x (radians) in the analysis's cut.
long double Maximo(const Analisis& an, long double x);
long double MaximoCorteTheta(const Analisis& an, long double x);

// Beamwidth search at AD dB below the maximum XMAXIMO; the top-level call
// (Th1 = Th2 = HAZ_DESDE_MAXIMO, F1 = 0) leaves the half beamwidth in ANCHOHAZ (0 when
// none was found) and returns the level error of the second crossing.  The
// beamwidth is that of the lobe holding the maximum, between the crossings
// nearest to it on each side: on each side a walk from the maximum, out to
// pi/2 from it, finds the first point below the level, and the crossing
// between it and the point before is refined by bisection to `exactitud`
// (EXACTITUD_HAZ from every caller).  A side where the gain does not fall
// below the level gives ANCHOHAZ = 0.  Any other call is one step of the
// bisection between Th1 and Th2 (F1 = 0: the first on a side, AD still
// relative to the maximum), which leaves the crossing in ANCHOHAZ.
constexpr long double EXACTITUD_HAZ = 1e-6L; // radians
// Not an angle: Th1 = Th2 = 123.0 marks the top-level call of AnchoHaz, the
// search from the maximum out on both sides.
constexpr long double HAZ_DESDE_MAXIMO = 123.0;
long double AnchoHaz(Analisis& an, long double AD, long double Th1, long double Th2, long double Ph,
                     long double exactitud, long double F1);
long double AnchoHazCorteTheta(Analisis& an, long double AD, long double Ph1, long double Ph2, long double Th,
                               long double exactitud, long double F1);

// The bisection's counts of calls since it last converged, back to 0 as at
// program start.
void ReiniciarBiseccion(Analisis& an);

// Solves the antenna: the matrices prepared and the results computed.  On
// failure the message has been given, the matrices or the progress bar let
// go, and false.
bool ResolverAntena(Analisis& an);

// The solution in the arrays is up to date: not marked stale, and solved
// for the antenna as it is now (an editor may have changed the list before
// it marks the results stale on closing).
bool SolucionAlDia(const Analisis& an);

// The average gain of the antenna as it is now (solver/ganancia_media.h):
// the antenna solved first when the solution is stale (CALCULAR then
// cleared), the progress indicator removed at the end.  1 with the value in
// *g; 0 when the antenna could not be solved (the message has been given).
int GananciaMediaAlDia(Analisis& an, long double* g);

// Brings the cut up to date as the flags require (solution, cut, maximum,
// beamwidth, DIRECTIVIDAD) and draws it.  A request to stop
// (platform/progreso.h) ends it within a row of the analysis or a sample of
// the cut: the flags stay set and the previous cut is kept.  For a sweep's
// point (`punto_de_barrido`), which reports no beamwidth, draws nothing and
// is dropped when stopped, the beamwidth is not searched (ANCHOHAZ is left
// 0), the samples are not drawn as they come, and a stop leaves the cut as
// it found it instead of the previous one; all the rest is the same to the
// bit.
void Diagrama(Analisis& an, bool punto_de_barrido = false);
