// Frequency sweep: the analysis of "Diagrama" run at each frequency of a
// band, with the input impedance, reflection coefficient, SWR and return loss
// of every fed element, and the maximum gain, the gain in a fixed direction,
// the front-to-back and the front-to-rear ratios of the antenna.  Qt-free.
//
// Definitions (as the help text and the README give them):
//   Gamma = (Z - Z0) / (Z + Z0), SWR = (1 + |Gamma|) / (1 - |Gamma|), return
//   loss = -20 log10 |Gamma| dB;
//   F/B = gain in the direction of the maximum over the gain in the opposite
//   direction (theta -> 180 - theta, phi -> phi + 180);
//   F/R = gain in the direction of the maximum over the largest gain of the
//   cut's points more than 90 degrees away from it;
//   and, when asked for, the maximum gain over the whole sphere and its
//   direction.
#pragma once

#include "model/elemento.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct Analisis;

// SWR above this is reported as such, not as a number.
constexpr long double SWR_LIMITE = 1e6L;
// Largest number of points of a sweep.
constexpr long PUNTOS_BARRIDO_MAX = 100000;

// The progress of a sweep: BarraProgreso(TEXTO_BARRIDO, steps done,
// PASOS_PUNTO x points), PASOS_PUNTO steps for each point, all of them once
// the last point is done.
extern const char* const TEXTO_BARRIDO;
constexpr std::int32_t PASOS_PUNTO = 100;

// The settings of a sweep and their initial values (those of the dialog and
// of the batch analyser, and of an antenna file that leaves them out).
struct AjustesBarrido {
    long double f1_mhz = 250;
    long double f2_mhz = 350;
    long puntos = 101;
    long double z0 = 50;
    // Fixed direction, degrees; without it, the direction of the maximum at
    // the first frequency of the band.
    bool direccion_fija = false;
    long double theta_fija = 90, phi_fija = 0;
    // Share `parte` (1 .. partes) of `partes` interleaved shares: points
    // parte - 1, parte - 1 + partes, ...
    long parte = 1, partes = 1;
    // Each point also searches the maximum over the whole sphere
    // (pattern/esfera.h): about the time of the point's cut again, and more
    // for small antennas (see the README).  Not kept in antenna files.
    bool maximo_esfera = false;
};

// The inputs as typed, in the order they are checked (theta and phi only
// when `fija`).  Empty when valid, else the message of the first fault
// (caption "Datos incorrectos:").
struct TextosBarrido {
    std::string f1, f2, puntos, z0;
    bool fija = false;
    std::string theta = {}, phi = {};
};
std::string ComprobarBarrido(const TextosBarrido& textos, AjustesBarrido* ajustes);

// The checks of values already read (the batch analyser's numbers, an
// antenna file's), in the order the dialog makes them: the setting of the
// first fault and its message, or Ninguno and an empty message.
enum class CampoBarrido { Ninguno, F1, F2, Puntos, Z0, DireccionFija, Parte };
struct FalloBarrido {
    CampoBarrido campo = CampoBarrido::Ninguno;
    std::string mensaje;
};
FalloBarrido FalloValoresBarrido(const AjustesBarrido& ajustes);
// Only the message.
std::string ComprobarValoresBarrido(const AjustesBarrido& ajustes);

enum class EstadoSwr {
    Numero,        // swr holds the value
    MayorQueLimite, // above SWR_LIMITE (|Gamma| at or beyond 1)
    ImpedanciaNula, // Z = 0: the whole wave comes back
    SinImpedancia, // no impedance (no current at the feed)
};

struct PuertoBarrido {
    int numero = 0; // element number, 1-based
    bool con_impedancia = false;
    complejo z{}, gamma{};
    EstadoSwr estado = EstadoSwr::SinImpedancia;
    long double swr = 0;
    // Return loss in dB; none for a perfect match.
    std::optional<long double> perdida_retorno_db;
};

struct PuntoBarrido {
    long indice = 0; // position in the band, 0-based
    long double frecuencia_mhz = 0;
    bool fallido = false;
    std::string error; // the messages of the failed analysis
    std::vector<PuertoBarrido> puertos;
    // Gains in dBi; none where there is nothing radiated.
    std::optional<long double> ganancia_max_dbi;
    long double direccion_max_grados = 0; // XMAXIMO
    std::optional<long double> ganancia_fija_dbi;
    std::optional<long double> fb_db, fr_db;
    // With AjustesBarrido::maximo_esfera: the maximum over the sphere, in
    // dBi (none where nothing is radiated) and its direction in degrees.
    bool con_esfera = false;
    std::optional<long double> ganancia_esfera_dbi;
    long double theta_esfera_grados = 0, phi_esfera_grados = 0;
    // With loads or lossy wires: the efficiency (radiated over fed power;
    // none without losses, or when nothing is fed).
    std::optional<long double> eficiencia;
};

struct ResultadoBarrido {
    AjustesBarrido ajustes;
    // The fixed direction used, degrees (none when it was to come from a
    // first frequency whose analysis failed).
    bool con_direccion_fija = false;
    long double theta_fija = 0, phi_fija = 0;
    std::vector<PuntoBarrido> puntos;
    bool cancelado = false;
};

// Frequency of point i of the band, MHz.
long double FrecuenciaPunto(const AjustesBarrido& a, long i);

// Reflection of an impedance against z0 (> 0): Gamma, SWR and return loss.
PuertoBarrido ReflexionPuerto(int numero, const complejo& z, long double z0);

// Runs the sweep on the antenna of `an` with its cut settings.  The points
// are analysed on an analysis of the sweep's own (CopiarDefinicion,
// pattern/estado.h): the working frequency, the cut, its results and the
// flags of `an` stay as they were.  So that the memory of one analysis
// suffices, the arrays of `an` are freed while the sweep runs; a solution
// that was up to date is computed again at the end (a failure there leaves
// the flags set).  Progress goes to BarraProgreso over the points;
// the sweep stops between points when ProgresoCancelado() says so, and
// within a point's analysis at a request to stop (platform/progreso.h),
// keeping the points done; the solution and the cut are then left stale
// instead of computed again.  A point whose analysis fails keeps its message
// and the sweep goes on.  Without memory for the copy of the antenna every
// point fails (with the elements' memory message) and `an` stays untouched.
ResultadoBarrido Barrido(Analisis& an, const AjustesBarrido& ajustes);

// The fed elements of the antenna of `an`, by number.
std::vector<int> ElementosAlimentados(const Analisis& an);
