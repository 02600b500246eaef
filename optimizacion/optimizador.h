// The optimiser: values of the antenna (of its elements or of its builder)
// adjusted within bounds towards goals over one frequency or a band, by a
// derivative-free algorithm of NLopt.  Shared by the batch analyser and the
// windowed program's dialog; Qt-free.
//
// The problem.  The optimiser moves the variables x_1 .. x_n, each within
// its bounds [minimo, maximo].  Each variable may set one value of the
// antenna directly (its `parametro`); ties set others as linear expressions
// of the variables, v = constante + sum_k coeficiente_k x_k (all directors'
// spacing from one value, a length from another).  A value of the antenna
// neither sets keeps its value in the start antenna.
//
// The objective, lower is better, is one weighted sum over the goals:
//   F = sum_i peso_i * d_i, where V_i is the goal's value over its band
//   (the worst of its points, or their mean) and t_i its target:
//     maximizar:  d = t - V           minimizar:  d = V - t
//     al menos:   d = max(0, t - V)   como mucho: d = max(0, V - t)
//     igual a:    d = |V - t|
//   The worst point of a band is the one of least V for maximizar and al
//   menos, of largest V for minimizar and como mucho, of largest |V - t|
//   for igual a; the mean is that of V (of |V - t| for igual a).
// Gains and ratios are in dB(i), R and X in ohms, the beamwidth in degrees,
// the SWR as a ratio.  An evaluation whose analysis fails (elements that
// collide, a builder's value it refuses) or that gives no value for some
// goal (nothing radiated, no impedance) is infeasible: the algorithm gets
// PENALIZACION_INFACTIBLE, and its message is kept.
//
// Each evaluation is a full analysis (the solution and the cut) of the
// antenna with the variables' values, on an analysis object of its own
// (CopiarDefinicion of the start): the points of a band are analysed at
// once on the core's team, each on its own object.  The result depends on
// the seed and the problem only, not on the number of threads.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

struct Analisis;

// The value of an element that a variable or a tie may set.
enum class CampoElemento {
    Longitud,        // length of each dipole, m
    Radio,           // wire radius, m
    X, Y, Z,         // position of the centre (or corner), m
    Separacion,      // folded dipole's wire distance, a lattice's spacing, m
    AlimentacionR,   // feed, real and imaginary parts (V, or A when current-fed)
    AlimentacionI,
    AnguloEjeX,      // plano, reflector: the angle of the rows or of the first face, degrees
    AnguloEntreCaras, // reflector: degrees; plano: the rows' spacing, m
};

// One value of the antenna: a field of an element (numbered from 1, as the
// list shows it), or a value of the builder that made the list (its key in
// the antenna files: "lr", "dd", ... for the Yagi; "l", "sx", ... for the
// array), which builds the whole list again at each evaluation.
struct Parametro {
    enum class Tipo { Elemento, Yagi, Array };
    Tipo tipo = Tipo::Elemento;
    int elemento = 1;
    CampoElemento campo = CampoElemento::Longitud;
    std::string clave; // the builder's key (Yagi, Array)
};

struct VariableOptimizacion {
    std::string nombre;       // as messages and the output name it
    bool con_parametro = true; // false: a variable only ties use
    Parametro parametro;
    long double minimo = 0, maximo = 0;
    // The start value; without it, the parameter's value in the start
    // antenna (clamped to the bounds).  A variable without a parameter
    // needs it.
    std::optional<long double> inicial;
};

struct TerminoLigadura {
    int variable = 0; // index into the problem's variables
    long double coeficiente = 1;
};

// parametro = constante + sum of coeficiente x variable.
struct Ligadura {
    Parametro parametro;
    long double constante = 0;
    std::vector<TerminoLigadura> terminos;
};

// What a goal measures at each frequency.
enum class MagnitudObjetivo {
    GananciaMaxima, // dBi, the maximum of the cut
    GananciaFija,   // dBi, in the direction (theta, phi) of the goal
    FB,             // front-to-back, dB
    FR,             // front-to-rear, dB
    Swr,            // SWR of the port against z0
    R,              // input resistance of the port, ohms
    X,              // input reactance of the port, ohms
    AnchoHaz,       // beamwidth of the cut at the analysis's level, degrees
};

enum class SentidoObjetivo { Maximizar, Minimizar, AlMenos, ComoMucho, Igual };
enum class AgregadoBanda { Peor, Media };

struct ObjetivoOptimizacion {
    MagnitudObjetivo magnitud = MagnitudObjetivo::GananciaMaxima;
    SentidoObjetivo sentido = SentidoObjetivo::Maximizar;
    long double meta = 0;  // the target t
    long double peso = 1;
    // The band: f1 .. f2 MHz in `puntos` equally spaced points; one point
    // is the frequency f1 alone.
    long double f1_mhz = 300, f2_mhz = 300;
    long puntos = 1;
    AgregadoBanda agregado = AgregadoBanda::Peor;
    // SWR, R, X: the fed element (its number; 0: the first fed one) and
    // the reference impedance.
    int puerto = 0;
    long double z0 = 50;
    // GananciaFija: the direction, degrees.
    long double theta = 90, phi = 0;
    // Igual: met when |V - t| is at most this.
    long double holgura = 0;
};

enum class AlgoritmoOptimizacion {
    NelderMead, // local: NLopt's LN_NELDERMEAD
    Subplex,    // local: LN_SBPLX
    Bobyqa,     // local: LN_BOBYQA
    Crs,        // global: GN_CRS2_LM, controlled random search
    Isres,      // global: GN_ISRES, evolution strategy
};

struct ProblemaOptimizacion {
    std::vector<VariableOptimizacion> variables;
    std::vector<Ligadura> ligaduras;
    std::vector<ObjetivoOptimizacion> objetivos;
    AlgoritmoOptimizacion algoritmo = AlgoritmoOptimizacion::NelderMead;
    long evaluaciones = 200; // the budget: at most this many evaluations
    std::uint32_t semilla = 1; // the seed of NLopt's random numbers (nlopt_srand)
    // Relative tolerance on the variables at which a local algorithm stops
    // before the budget; 0: only the budget ends it.
    long double tolerancia = 1e-6L;
};

// What the algorithm gets for an infeasible evaluation.
constexpr long double PENALIZACION_INFACTIBLE = 1e12L;

// A goal's value in one evaluation.
struct ValorObjetivo {
    bool valido = false;  // every point of its band gave a value
    long double valor = 0; // V: the worst or the mean over the band
    long double termino = 0; // peso x d, its share of F
    bool cumplido = false; // al menos, como mucho, igual (within holgura): met; maximizar, minimizar: V at or beyond t
};

struct Evaluacion {
    bool factible = false;
    std::string error; // why not (the analysis's messages), when infeasible
    long double objetivo = PENALIZACION_INFACTIBLE; // F
    std::vector<ValorObjetivo> objetivos;
};

// After each evaluation, on the thread that called Optimizar.
struct AvanceOptimizacion {
    long evaluacion = 0;  // 1-based
    long total = 0;       // the budget
    const Evaluacion* actual = nullptr;
    const std::vector<long double>* valores = nullptr; // the variables of this evaluation
    bool con_mejor = false; // some evaluation so far was feasible
    long double mejor = 0;  // F of the best so far
    const std::vector<long double>* mejores = nullptr; // its variables
};
using AvisoOptimizacion = std::function<void(const AvanceOptimizacion&)>;

enum class FinOptimizacion {
    Convergencia,   // the algorithm's tolerance was reached
    Presupuesto,    // the evaluations were spent
    Cancelada,      // a request to stop (platform/progreso.h): the best so far is kept
    InicioInfactible, // the start could not be evaluated (inicio.error says why); nothing was optimised
    Error,          // the problem is not valid (mensaje says why) or NLopt failed
};

struct ResultadoOptimizacion {
    FinOptimizacion fin = FinOptimizacion::Error;
    std::string mensaje;    // Spanish, for Error and InicioInfactible; "" otherwise
    long evaluaciones = 0;  // done
    std::vector<long double> iniciales; // the variables at the start
    Evaluacion inicio;      // the start antenna's evaluation ("before")
    bool con_mejor = false;
    std::vector<long double> mejores; // the best variables (the start when none was better)
    Evaluacion mejor;       // their evaluation ("after")
    // The best F after each evaluation; none before the first feasible one.
    std::vector<std::optional<long double>> historia;
};

// The problem's faults before any analysis, in Spanish ("" when valid):
// no variables or no goals, a bound not below the other, a start outside
// them, an element number beyond the list, a builder's key that is not one
// or of a builder the antenna was not made with, a tie to a variable that
// is not there, a band, weight, port or z0 out of range, a budget below 1.
std::string ComprobarProblema(const Analisis& inicio, const ProblemaOptimizacion& p);

// The variables' start values: the given ones, or the parameters' values
// in the antenna of `inicio`.
std::vector<long double> ValoresIniciales(const Analisis& inicio, const ProblemaOptimizacion& p);

// Sets the parameters that the variables `valores` and the ties give in
// `an` (elements' fields, or the builder's values and the list built from
// them again), marking everything out of date.  false with a Spanish
// message in *error (a builder's value it refuses, a list that fails its
// checks: a collision), `an` then left as it was; the builder's and the
// checks' own messages are given as they come (MessageBox).  "Aplicar"
// of a front end is this with the best values.
bool AplicarValores(Analisis& an, const ProblemaOptimizacion& p, const std::vector<long double>& valores,
                    std::string* error);

// One evaluation of the antenna of `inicio` with the variables `valores`,
// its band points on up to `hilos` threads of the core's team.
Evaluacion EvaluarValores(const Analisis& inicio, const ProblemaOptimizacion& p,
                          const std::vector<long double>& valores, int hilos);

// Runs the optimisation from the antenna of `inicio` (left untouched), on
// HilosCalculo() threads.  It installs services of its own for its run
// (pattern/servicios.h's messages, progress, diagram and panel, put back at
// the end), so call it on the thread the front end's services belong to,
// with no other analysis of the program running meanwhile.  The messages of the analyses go into the
// evaluations instead of being shown, nothing is drawn, and the progress
// goes to `aviso` (may be empty) after each evaluation, not to the progress
// indicator; a request to stop (PedirCancelacion, or the indicator's
// Cancelado()) ends it between or within evaluations, keeping the best so
// far.  An exception thrown by `aviso` ends the run and is thrown again
// from here.  Apply the best values with AplicarValores.
ResultadoOptimizacion Optimizar(const Analisis& inicio, const ProblemaOptimizacion& p,
                                const AvisoOptimizacion& aviso = {});

// Names for messages, the goal files and the windows.
const char* NombreAlgoritmo(AlgoritmoOptimizacion a);     // "nelder-mead", "subplex", "bobyqa", "crs", "isres"
const char* NombreMagnitud(MagnitudObjetivo m);           // "ganancia", "ganancia_fija", "fb", "fr", "roe", "r", "x", "ancho_haz"
const char* NombreSentido(SentidoObjetivo s);             // "maximizar", "minimizar", "al_menos", "como_mucho", "igual"
const char* NombreCampo(CampoElemento c);                 // "longitud", "radio", "x", "y", "z", "separacion", "alimentacion_r", "alimentacion_i", "angulo_eje_x", "angulo_entre_caras"
