// Vastreno as a library: the analysis of antennas made of thin straight
// wires parallel to z by the method of moments, without windows.
//
//   #include <vastreno/vastreno.h>
//
// One class per concept, named in Spanish as the rest of the program: an
// Antena (its elements, frequency, feeding, model and cut) analysed into its
// results; a Barrido (a frequency sweep across a band); Error, the
// exception every fault throws with the program's own Spanish message.
// Nothing here prints or exits, and no object shares state with another
// (only the core's thread count, FijarHilosCalculo, is the process's): each
// Antena owns its analysis, so that different objects may be analysed on
// different threads at once (one object is used by one thread at a time);
// an optimisation alone runs by itself (OptimizarArchivo).
//
// Units: lengths in metres, frequencies in megahertz, angles in degrees,
// gains in dBi (relative levels of a cut in dB), feeds in volts (amperes for
// a current-fed antenna), impedances in ohms.  Reals are long double, the
// program's own, so that every bit of a result is given.
#pragma once

#include <complex>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace vastreno {

using Real = long double;
using Complejo = std::complex<long double>;

// A fault: bad data, a file that cannot be read or written, an analysis that
// cannot be carried out.  what() is the program's message; titulo() its
// caption ("Error en los datos::", "Atención:"), empty when it has none.
class Error : public std::runtime_error {
public:
    explicit Error(const std::string& mensaje, std::string titulo = {});
    const std::string& titulo() const noexcept { return titulo_; }

private:
    std::string titulo_;
};

// The version of the library, "0.2.0".
const char* Version();

// The threads one analysis may take for its large jobs (the matrix of 48
// modes and more, the cut's gains): n > 0 that many, 0 back to the
// environment's VASTRENO_HILOS or else every processor the process may run
// on.  For the whole process; the core's thread team serves one analysis
// at a time, and an analysis that finds it busy runs on its own thread
// alone.  Threads analysing several antennas at once do best with 1.
void FijarHilosCalculo(int n);
int HilosCalculo();

struct Punto {
    Real x = 0, y = 0, z = 0;
};

// The elements, as the definition dialogs and the antenna files give them.
// A feed of 0 leaves the element unfed.
struct Dipolo {
    Real longitud = 0.5;     // m
    Real radio = 0.01;       // m
    Punto posicion;          // centre
    int modos = 3;           // current modes
    Complejo alimentacion{}; // V (A when current-fed)
};

struct DipoloDoblado {
    Real longitud = 0.5;
    Real radio = 0.01;       // of each wire
    Real separacion = 0.05;  // between the two wires
    Punto posicion;
    int modos = 3;
    Complejo alimentacion{};
};

// A plane of parallel dipoles in rows (not fed).
struct Plano {
    Real longitud = 0.5;
    Real radio = 0.01;
    int modos = 3;
    int dipolos_por_fila = 3;
    int filas = 3;
    Real separacion = 0.25;       // between dipoles of a row
    Real separacion_filas = 0.25; // between rows
    Punto posicion;               // first dipole of the first row
    Real angulo_eje_x = 0;        // direction of the rows from the x axis, degrees
};

// A corner reflector of dipoles on two faces (not fed).
struct Reflector {
    Real longitud = 0.5;
    Real radio = 0.01;
    int modos = 3;
    int dipolos = 6;              // in all
    Real separacion = 0.25;       // between dipoles of a face
    Punto posicion;               // the corner
    Real angulo_eje_x = 0;        // the first face from the x axis, degrees
    Real angulo_entre_caras = 90; // degrees
};

// The Yagi builder's seventeen values (metres; counts and mode numbers as
// the dialog takes them).  Inicial() gives the builder's initial values.
struct Yagi {
    Real lr, rr, mr, nr, sr; // reflectors: length, radius, modes, number, spacing
    Real la, ra, ma, sa;     // fed element: length, radius, modes, wire separation if folded
    Real ld, rd, md, nd, sd; // directors: length, radius, modes, number, spacing
    Real dr, dd;             // reflector to fed element, fed element to first director
    int tipo;                // fed element: 1 plain dipole, 0 folded dipole
    Real altura;             // above a ground (see Suelo), m; 0 in Inicial()
    static Yagi Inicial();
};

// The array builder's twelve values: a lattice of nx x ny x nz equal dipoles
// with a progressive feed phase (degrees) along each axis.
struct Array {
    Real l, r, m;
    Real nx, ny, nz;
    Real sx, sy, sz;
    Real fx, fy, fz;
    Real altura;             // above a ground (see Suelo), m; 0 in Inicial()
    static Array Inicial();
};

// ---------------------------------------------------------------------------
// The ground.  Every wire is parallel to z, so the two grounds that keep
// every wire and its image parallel to z are modelled: under vertical
// dipoles the plane z = 0 (+z up), under horizontal ones the plane x = 0
// (+x up: the builders lay their boom along y, so that a Yagi lies flat at
// height x).  libre is free space; perfecto a perfectly conducting plane;
// real a ground of relative permittivity and conductivity (S/m) by
// reflection coefficients.  Over a ground the cut's angles are the
// ground's: a phi cut is an elevation cut at that azimuth, a theta cut an
// azimuth cut at that elevation (for horizontal dipoles the azimuth is 0
// along +y).  A builder's `altura` raises its antenna along the ground's
// normal: a Yagi's boom (the array's first dipole) at x = altura over
// horizontal dipoles, the dipoles' centres at z = altura over vertical ones.
enum class TipoSuelo { libre, perfecto, real };
enum class DipolosSobreSuelo { verticales, horizontales };

struct Suelo {
    TipoSuelo tipo = TipoSuelo::libre;
    DipolosSobreSuelo dipolos = DipolosSobreSuelo::horizontales;
    Real permitividad = 13;     // relative, of a real ground; at least 1
    Real conductividad = 0.005; // S/m, of a real ground; not negative
};

// A wire standing on a ground under vertical dipoles, fed at its base: its
// base at `posicion` (z = 0), its top at z = longitud.  Over a real ground
// its currents are taken over a perfect one, its far field with the
// reflection coefficients.
struct Monopolo {
    Real longitud = 0.25;    // m
    Real radio = 0.01;       // m
    Punto posicion;          // the base
    int modos = 3;
    Complejo alimentacion{}; // V (0: not fed)
};

// A direction in the ground's terms: its elevation above the ground (-90 to
// 90) and its azimuth (-180 to 180; for horizontal dipoles 0 along +y),
// degrees.
struct DireccionSobreSuelo {
    Real elevacion = 0, acimut = 0;
};

// ---------------------------------------------------------------------------
// Lumped loads and the wires' conductivity.  A load sits at a point along
// one dipole of an element, on the mode whose peak is nearest to it (of two
// as near, the lower: the feed mode of a centre-fed dipole), and adds its
// impedance at the analysis frequency to that mode's own term.
enum class TipoCarga {
    serie,     // R + jwL + 1/(jwC) (c == 0: no capacitor)
    paralelo,  // 1 / (1/R + 1/(jwL) + jwC), a zero r, l or c leaving its branch out
    impedancia // R + jX at any frequency
};

struct Carga {
    TipoCarga tipo = TipoCarga::serie;
    Real r = 0; // ohms
    Real l = 0; // henries
    Real c = 0; // farads (0: none)
    Real x = 0; // ohms (impedancia only)
    // From the dipole's centre, -1 its lower end to 1 its upper end; on a
    // monopole from its base (0) to its top (1).
    Real posicion = 0;
    // Which dipole of a plano (row by row) or a reflector (its first face,
    // then its second), from 0; 0 for a dipole or a monopole.
    int dipolo = 0;
};

// The materials of the wires, with their usual conductivities: cobre
// 5.8e7, aluminio 3.5e7, laton 1.5e7, acero inoxidable 1.4e6 S/m.
enum class Material { cobre, aluminio, laton, acero_inoxidable };

// Where the fed power goes (W): radiated = fed - in the loads - in the
// metal; eficiencia = radiated / fed (exactly 1 without losses).
struct PotenciaCarga {
    int elemento = 0;                   // from 1
    Carga carga;
    std::optional<Complejo> impedancia; // at the analysis frequency
    Real potencia = 0;                  // W
};
struct Potencias {
    Real alimentada = 0;
    Real radiada = 0;
    Real conductores = 0;               // in the metal of the lossy wires
    std::vector<PotenciaCarga> cargas;  // in the order they were added
    Real eficiencia = 1;
};

// ---------------------------------------------------------------------------
// The whole sphere (theta from +z, phi from +x, degrees; with a ground the
// upper half-space only).  The maximum, found on a grid fine enough for
// the antenna's size and climbed to its peak to 1e-6 rad; the gain on a
// grid of the caller's steps.
struct MaximoDeLaEsfera {
    Real theta = 0, phi = 0;              // degrees
    std::optional<Real> ganancia_dbi;     // none for no field
    std::optional<Real> directividad_dbi; // beside it: the gain without the losses
};

// theta_i = i paso_theta up to the highest direction covered, phi_j =
// j paso_phi below 360; the gains row by row (index i * phi.size() + j),
// none below the ground and where there is no field.  Over a real ground
// under horizontal dipoles the field has two components, and the gain of
// each is given too (ganancia_theta_dbi, ganancia_phi_dbi; empty otherwise).
struct RejillaEsfera {
    Real paso_theta = 0, paso_phi = 0;    // degrees
    std::vector<Real> theta, phi;         // degrees
    std::vector<std::optional<Real>> ganancia_dbi;
    std::vector<std::optional<Real>> ganancia_theta_dbi, ganancia_phi_dbi;
};
// ---------------------------------------------------------------------------

// The log-periodic builder's values: n dipoles along +y from the longest (at
// the origin) to the shortest (fed), each tau times the one before and
// 2 sigma times its length beyond it, every neighbouring pair joined by a
// crossed line of z0 ohms; the longest l metres long or, with
// por_frecuencia, half a wavelength at f_mhz; one radius r, m modes each.
struct LogPeriodica {
    Real tau, sigma, n;
    bool por_frecuencia;
    Real l, f_mhz;
    Real r, m, z0;
    Real altura;             // above a ground (see Suelo), m; 0 in Inicial()
    static LogPeriodica Inicial();
};

enum class Modelo { clasico, preciso };
enum class Solucion { eliminacion, refinada, automatica };
enum class Alimentacion { tensiones, corrientes };

// The pattern cut: a phi cut (phi fixed, theta swept over the whole turn) or
// a theta cut (theta fixed, phi swept), in 5 x precision steps; the
// beamwidth is measured at `nivel` dB below the maximum.
struct AjustesCorte {
    bool theta = false;  // false: phi cut
    Real angulo = 90;    // the fixed angle, degrees
    int precision = 50;
    Real nivel = -3;     // dB
};

struct Direccion {
    Real theta = 90, phi = 0; // degrees
};

// A fed element after an analysis.
struct Puerto {
    int elemento = 0;                     // number in the list, from 1
    std::optional<Complejo> impedancia;   // none without current at the feed
    std::optional<Complejo> tension;      // at the terminals
    Complejo alimentacion{};              // the feed given
};

// A thin-wire warning of an element.
struct Aviso {
    int elemento = 0;   // from 1; 0 when it is of the whole antenna
    bool largo = false; // segments long for their radius (else short)
    Real radios = 0;    // segment length over radius
    std::string texto;  // Spanish, "El. n: ..."
};

// The last cut: its points (swept angle in degrees, level in dB relative to
// the maximum), the maximum and where it lies, the beamwidth at the level
// asked for, and the front-to-back and front-to-rear ratios.
struct ResultadoCorte {
    AjustesCorte ajustes;
    std::vector<Real> angulos; // degrees
    std::vector<Real> niveles; // dB relative to the maximum
    Real ganancia_max_dbi = 0;
    Real direccion_max = 0;    // swept angle of the maximum, degrees
    Real ancho_haz = 0;        // degrees; 0 when none was found
    std::optional<Real> fb_db, fr_db;
    // The directivity at the maximum: the gain without the losses (the
    // gain itself when there are none); none for no field.
    std::optional<Real> directividad_max_dbi;
    // Over a ground, the maximum in the ground's terms: its elevation
    // above the ground (the take-off angle) and its azimuth, degrees; and
    // the same direction in the program's own frame (theta, phi).
    std::optional<Real> elevacion_max, acimut_max;
    std::optional<Direccion> maximo;
};

// A frequency sweep's settings: the band, the reference impedance and the
// direction of the gain reported (without it, that of the maximum at the
// first frequency).
struct AjustesBarrido {
    Real f1_mhz = 250, f2_mhz = 350;
    long puntos = 101;
    Real z0 = 50;
    std::optional<Direccion> direccion_fija;
    // At every point the maximum over the whole sphere too (costly: up to
    // half as long again a point).
    bool maximo_esfera = false;
};

struct PuertoBarrido {
    int elemento = 0;
    std::optional<Complejo> impedancia, gamma;
    std::optional<Real> swr;             // none above 1e6 or without impedance
    std::optional<Real> perdida_retorno_db;
};

struct PuntoBarrido {
    Real frecuencia_mhz = 0;
    bool fallido = false;
    std::string error;  // the messages of a failed point
    std::vector<PuertoBarrido> puertos;
    std::optional<Real> ganancia_max_dbi;
    Real direccion_max = 0; // degrees
    std::optional<Real> ganancia_fija_dbi;
    std::optional<Real> fb_db, fr_db;
    // With AjustesBarrido::maximo_esfera: the sphere's maximum and where.
    std::optional<Real> ganancia_esfera_dbi;
    std::optional<Direccion> direccion_esfera;
    // With loads or lossy wires: radiated over fed power (none when nothing
    // is fed, and without losses).
    std::optional<Real> eficiencia;
};

// The results of a sweep, and its files.
class Barrido {
public:
    Barrido(Barrido&&) noexcept;
    Barrido& operator=(Barrido&&) noexcept;
    Barrido(const Barrido&);
    Barrido& operator=(const Barrido&);
    ~Barrido();

    const AjustesBarrido& Ajustes() const;
    const std::vector<PuntoBarrido>& Puntos() const;
    // The direction of the gain reported, none when the first point failed.
    std::optional<Direccion> DireccionFija() const;
    // Stopped by a request to stop before every point was analysed.
    bool Cancelado() const;

    // The sweep's table as CSV, and the Touchstone one-port file of a fed
    // element (0: the first one); `antena` names it in the file's comment.
    std::string TextoCsv() const;
    std::string TextoTouchstone(int elemento = 0, const std::string& antena = {}) const;
    void GuardarCsv(const std::string& ruta) const;
    void GuardarTouchstone(const std::string& ruta, int elemento = 0, const std::string& antena = {}) const;

    struct Datos;

private:
    friend class Antena;
    explicit Barrido(std::unique_ptr<Datos> datos);
    std::unique_ptr<Datos> d_;
};

// An antenna and its analysis.  An object moved from may only be assigned
// to or destroyed.  Besides Error, a call may throw std::bad_alloc.
class Antena {
public:
    // The program's default antenna: a centre-fed half-wave dipole at 300 MHz.
    Antena();
    // An antenna file (JSON) or, with the extension .nec, a NEC-2 deck; the
    // file's settings (model, cut, sweep) come with it.
    static Antena DesdeArchivo(const std::string& ruta);
    // The text of an antenna file; `nombre` names it in messages.
    static Antena DesdeJson(const std::string& texto, const std::string& nombre = "texto");
    // The text of a NEC-2 deck.
    static Antena DesdeNec(const std::string& texto);
    // The builders' antennas, checked as their dialogs check them.
    static Antena DesdeYagi(const Yagi& valores);
    static Antena DesdeArray(const Array& valores);
    static Antena DesdeLogPeriodica(const LogPeriodica& valores);
    // No elements yet: add them with Anadir.  An antenna is analysed once it
    // has one fed element.
    static Antena Vacia();

    Antena(const Antena& otra); // the definition and settings, not the results
    Antena& operator=(const Antena& otra);
    Antena(Antena&&) noexcept;
    Antena& operator=(Antena&&) noexcept;
    ~Antena();

    // Element by element, at the end of the list, checked as the editor
    // checks an element (against the others too).
    void Anadir(const Dipolo& e);
    void Anadir(const DipoloDoblado& e);
    void Anadir(const Plano& e);
    void Anadir(const Reflector& e);
    int NumeroElementos() const;
    // The feed of element n (from 1, a dipole or folded dipole).
    void FijarAlimentacion(int elemento, Complejo valor);

    void FijarFrecuencia(Real mhz);
    Real Frecuencia() const; // MHz
    void FijarTipoAlimentacion(Alimentacion tipo);
    Alimentacion TipoAlimentacion() const;
    void FijarModelo(Modelo modelo);
    Modelo ModeloActual() const;
    void FijarSolucion(Solucion solucion);
    void FijarCorte(const AjustesCorte& corte);
    AjustesCorte Corte() const;
    // The sweep settings of the file read (the initial ones otherwise).
    AjustesBarrido AjustesDeBarrido() const;
    // What the file read was read as otherwise than written (a current-fed
    // element's modes, a deck's cards).
    std::vector<std::string> AvisosLectura() const;

    // The solution, then the cut.  Analizar does both; the readers below
    // analyse first what is out of date.
    void Resolver();
    void CalcularCorte();
    void Analizar();

    // Results.
    std::vector<Puerto> Puertos();            // the fed elements
    std::vector<Complejo> Corrientes();       // of every mode, in mode order
    Real PotenciaAlimentacion();              // W (the batch analyser's "pot" is twice it)
    // The gain in a direction, dBi; none where nothing is radiated.
    std::optional<Real> GananciaDbi(const Direccion& d);
    std::vector<std::optional<Real>> Ganancias(const std::vector<Direccion>& direcciones);
    ResultadoCorte ResultadoDelCorte();
    // The gain integrated over the sphere over 4 pi (1 for the whole fed
    // power radiated), the batch analyser's "ganancia_media".
    Real GananciaMedia();
    std::vector<Aviso> Avisos();              // the warnings on the model, in the model set
    // The messages the last solve gave without failing (the refined solve
    // that fell back to the elimination, say), as the batch analyser writes
    // them on its error stream; empty for none.
    std::vector<std::string> AvisosDelCalculo() const;
    Real NumeroOnda();                        // k, rad/m
    Real Rmax();                              // largest distance of a mode centre from the origin, m

    // A sweep of the antenna with its cut settings; the antenna's own
    // frequency and results stay as they were.  `progreso`, when given, is
    // told the share of the sweep done (0 to 1) as it goes, on the calling
    // thread; once it returns false the sweep stops after the point under
    // way, keeping the points done (Barrido::Cancelado()).
    using Progreso = std::function<bool(double hecho)>;
    Barrido Barrer(const AjustesBarrido& ajustes, const Progreso& progreso = {});

    // Files: the antenna file (with its settings), a NEC-2 deck, the last
    // cut as CSV.
    std::string TextoJson() const;
    void Guardar(const std::string& ruta) const;
    std::string TextoNec(const std::string& nombre = {}) const;
    void GuardarNec(const std::string& ruta, const std::string& nombre = {}) const;
    std::string TextoCsvCorte();
    void GuardarCsvCorte(const std::string& ruta);

    // -----------------------------------------------------------------------
    // The ground, loads and lossy wires, and the whole sphere.
    //
    // The builders' antennas over `suelo`, their `altura` above it.
    static Antena DesdeYagi(const Yagi& valores, const Suelo& suelo);
    static Antena DesdeArray(const Array& valores, const Suelo& suelo);
    static Antena DesdeLogPeriodica(const LogPeriodica& valores, const Suelo& suelo);
    // The ground, checked as the files and the "Suelo" dialog check it; the
    // list must stand above it (a monopole on it).  Set it before adding
    // elements to an empty antenna that stands over it.
    void FijarSuelo(const Suelo& suelo);
    Suelo SueloActual() const;
    // A monopole, at the end of the list: over a ground under vertical
    // dipoles only.
    void Anadir(const Monopolo& e);
    // A lumped load on element n (from 1), and the conductivity of its
    // wires (S/m, or a material's), checked as the files and the element
    // editor check them (none on a current-fed antenna, as its file would
    // be refused).  A second conductivity of an element replaces the first.
    void AnadirCarga(int elemento, const Carga& carga);
    void FijarConductividad(int elemento, Real siemens_por_metro);
    void FijarConductividad(int elemento, Material material);
    // A direction (theta, phi) in the ground's terms, as the batch output
    // gives each direction over a ground; none in free space.
    std::optional<DireccionSobreSuelo> EnTerminosDelSuelo(const Direccion& d) const;
    // Where the fed power goes; none when nothing is fed.
    std::optional<Potencias> PotenciasDelAnalisis();
    // The directivity in a direction, dBi: the gain without the losses (the
    // gain itself without losses); none where nothing is radiated.
    std::optional<Real> DirectividadDbi(const Direccion& d);
    // The maximum over the whole sphere, and the gain on a grid of steps
    // (degrees) above 0, at most 180 (theta) and 360 (phi), as the batch
    // analyser's --maximo-esfera and --esfera compute them.
    MaximoDeLaEsfera MaximoEsfera();
    RejillaEsfera Esfera(Real paso_theta, Real paso_phi);
    // -----------------------------------------------------------------------

    struct Datos; // the analysis, held apart

private:
    explicit Antena(std::unique_ptr<Datos> datos);
    std::unique_ptr<Datos> d_;
};

// ---------------------------------------------------------------------------
// The optimiser: a goal file (its antenna, variables, ties, goals and
// algorithm, as the batch analyser's --optimizar reads it) run to its end.
enum class FinOptimizacion { convergencia, presupuesto, interrumpida };

struct VariableOptimizada {
    std::string nombre;
    Real minimo = 0, maximo = 0;
    Real antes = 0, despues = 0; // the start value and the best
};

// A goal at the start and at the best: its value over its band (the worst
// point or the mean), its share of the objective, and whether it is met.
struct ValorObjetivo {
    Real valor = 0;
    Real termino = 0;
    bool cumplido = false;
};
struct ObjetivoOptimizado {
    std::string magnitud, sentido; // as the goal file names them
    Real meta = 0, peso = 1;
    ValorObjetivo antes, despues;
};

// After each evaluation: its number (from 1), the budget, its objective
// (none when infeasible) and the best so far (none before a feasible one).
struct AvanceOptimizacion {
    long evaluacion = 0, total = 0;
    std::optional<Real> objetivo, mejor;
};

struct Optimizacion {
    FinOptimizacion fin = FinOptimizacion::convergencia;
    std::string algoritmo;
    long evaluaciones = 0;
    Real objetivo_antes = 0, objetivo_despues = 0;
    std::vector<VariableOptimizada> variables;
    std::vector<ObjetivoOptimizado> objetivos;
    std::vector<std::optional<Real>> historia; // the best objective after each evaluation
    // The best antenna, with the start's settings: the file --optimizar's
    // --guardar writes.
    Antena antena;
};

// Runs the goal file at `ruta` (its relative antenna path taken from its
// folder), or the text of one (`carpeta` for a relative antenna path,
// `nombre` naming it in messages).  `progreso`, when given, is told each
// evaluation on the calling thread; once it returns false the run stops,
// keeping the best so far (fin interrumpida).  An optimisation runs alone
// in the process: it waits for the library's calls under way on other
// threads, and those made meanwhile wait for it (the core's optimiser
// installs the process's services for its run); `progreso` itself may call
// the library.  Error for a goal file at fault, a start that cannot be
// evaluated, an algorithm that refuses the problem, or a call from inside
// another call of the library (a sweep's progress function).
using ProgresoOptimizacion = std::function<bool(const AvanceOptimizacion&)>;
Optimizacion OptimizarArchivo(const std::string& ruta, const ProgresoOptimizacion& progreso = {});
Optimizacion OptimizarJson(const std::string& texto, const std::string& carpeta = ".",
                           const std::string& nombre = "objetivos", const ProgresoOptimizacion& progreso = {});
// ---------------------------------------------------------------------------

} // namespace vastreno
