// Antenna files, read and written by the windowed program and the batch
// analyser alike: a JSON object with
//   "formato"      the version of the layout (FORMATO_ARCHIVO; a newer one is
//                  refused, a file without it is of version 1; version 2
//                  added the sweep's settings to "ajustes", version 3 the
//                  solve of the system, "solucion"; a file of an older
//                  version reads as it always did),
//   "frecuencia_mhz", "alimentacion_por_corrientes",
//   "antena"       how the list was defined: "generica", "yagi", "array",
//                  "corrientes" or "logperiodica" (which editor edits it),
//   "suelo"        the ground: "tipo" ("libre", "perfecto" or "real"),
//                  "dipolos" ("verticales" or "horizontales"), "permitividad"
//                  (relative) and "conductividad" (S/m), missing ones at
//                  their initial values; written only for a ground, so that
//                  an antenna in free space writes what it always did,
//   "elementos"    every element with every field, in list order (with
//                  "cargas", its lumped loads, and "conductividad", its
//                  wires' in S/m or a material's key, only when it has
//                  them), or instead
//                  one of the builders that make the list: "yagi" (lr, rr, mr,
//                  nr, sr, la, ra, ma, sa, ld, rd, md, nd, sd, dr, dd, tipo) or
//                  "array" (l, r, m, nx, ny, nz, sx, sy, sz, fx, fy, fz), missing
//                  values taking the builder's initial ones,
//   "lineas"       the transmission lines between the elements' feed points:
//                  "de" and "a" (the elements' numbers), "z0" (ohms),
//                  "longitud" (m; 0 or missing: the distance between the two
//                  points), "cruzada" (missing: false), "y_de" and "y_a" (the
//                  shunt admittances at either end, [G, B] in siemens;
//                  missing: none); written only when there are lines,
//   "constructores" the values the builders' dialogs remember ("yagi",
//                  "array", and "logperiodica" (tau, sigma, n, l, f_mhz, r,
//                  m, z0, por_frecuencia) only when they are not the
//                  initial ones),
//   "ajustes"      the analysis and plot settings, and in "barrido" those of
//                  the frequency sweep.
// Angles are in degrees and the frequency in megahertz.  Every real is
// written so that reading it back gives the same extended value: a value
// whose degrees (or megahertz) cannot give it back exactly is written in the
// unit it is held in, under the key with "_rad" (or "frecuencia_ghz").
// The keys both ways are in archivo_claves.h, the units in archivo_unidades.h;
// the writer, the reader, the files on disk and the bridge to an analysis
// are archivo_escritura.cpp, archivo_lectura.cpp, archivo_disco.cpp and
// archivo_analisis.cpp.  No Qt here.
#pragma once

#include "definition/constructores.h"
#include "definition/valor_json.h"
#include "model/cargas.h"
#include "model/elemento.h"
#include "model/lineas.h"
#include "model/suelo.h"
#include "pattern/barrido.h"
#include "solver/modelo_calculo.h"
#include "solver/solucion.h"

#include <string>
#include <vector>

struct Analisis;

constexpr int FORMATO_ARCHIVO = 3;

// The analysis and plot settings a user sets: the model of the mutual
// impedance, the solve of the system, both cuts' fixed angle and swept range, the divisions, the
// points, the field scale, the beamwidth level and the view; and the
// frequency sweep's band, Z0 and fixed direction (its share, `parte` and
// `partes`, is not kept).
struct AjustesArchivo {
    bool corte_theta = false;            // CORTETHETA
    long double phi = 90;                // PHI, degrees
    long double theta = 90;              // TH90, degrees
    long double margen_theta[2];         // theta swept by a phi cut, radians
    long double margen_phi[2];           // phi swept by a theta cut, radians
    int divisiones_angulo = 12;          // NUMDIVT
    int precision = 50;                  // PRECISION
    long double escala[2] = {-25, 0};    // YMIN, YMAX, dB
    int divisiones_escala = 5;           // NUMDIVE
    long double nivel_haz = -3;          // ANCHODESEADO, dB
    bool polar = true;                   // POLARES
    bool escala_automatica = false;      // EJESAUTOMATICO
    ModeloCalculo modelo = ModeloCalculo::clasico; // MODELO
    SolucionSistema solucion = SolucionSistema::automatica; // SOLUCION
    bool con_barrido = false;            // the sweep's settings are given
    AjustesBarrido barrido;
    AjustesArchivo();
};

struct ArchivoAntena {
    long double frecuencia_ghz = 0.3L;   // Frec
    bool por_corrientes = false;
    TAntena tipo = Generica;
    Suelo suelo;                         // free space unless the file has "suelo"
    std::vector<elemento> elementos;
    // The loads and the wires' conductivities, each naming its element by
    // its number in `elementos` (model/cargas.h).
    std::vector<Carga> cargas;
    std::vector<Conductor> conductores;
    // The transmission lines, naming their elements by number in
    // `elementos` (model/lineas.h).
    std::vector<LineaTransmision> lineas;
    ValoresYagi yagi;
    ValoresArray array;
    ValoresLogPeriodica logperiodica;
    bool con_ajustes = false;            // the file has "ajustes"
    AjustesArchivo ajustes;
    // Notices of what was read otherwise than written (a current-fed
    // element's modes), each beginning with the element.  Not written.
    std::vector<std::string> avisos;
};

// The name of an element kind in the files ("dipolo", "dipolo_doblado",
// "plano", "reflector", "monopolo").
const char* NombreTipoElemento(tipo_elemento tipo);

// The ground as the files write it under "suelo" (and the batch analyser's
// output echoes it).
ValorJson ObjetoSuelo(const Suelo& suelo);

// Reads an antenna from JSON text; `nombre` names the source in messages.
// false with a message in *error (naming the source and the offending key or
// element) when the text is not a valid antenna file.
bool LeerAntenaTexto(const std::string& texto, const std::string& nombre, ArchivoAntena* antena, std::string* error);
// The same from a file; a missing or unreadable file is an error too.
bool LeerAntena(const std::string& ruta, ArchivoAntena* antena, std::string* error);

// The text of an antenna file, and the object it is the text of (for a
// document that holds an antenna).
std::string TextoAntena(const ArchivoAntena& antena);
ValorJson ObjetoAntena(const ArchivoAntena& antena);
// Writes it without ever destroying the old file (EscribirArchivoSeguro,
// platform/escritura.h).  false with a message in *error (saying so when the
// disk is full or the folder cannot be written, or when the text would not
// read back: nothing is written then).
bool GuardarAntena(const std::string& ruta, const ArchivoAntena& antena, std::string* error);
// Reads the whole file at `ruta` (an antenna, a NEC-2 deck) into *texto.
// Input files are small: one larger than 64 MiB (or endless, like a device)
// is refused rather than read.  false with a message in *error that begins
// with the path; `que_es` names what the file should be ("una antena") in
// the message for a file too large.
bool LeerArchivoTexto(const std::string& ruta, const char* que_es, std::string* texto, std::string* error);

// The settings of the analysis; the range of the cut that is not active is
// given (the active one is XMIN, XMAX).  The sweep's settings are not the
// core's: the caller adds them when it has some.
AjustesArchivo AjustesDelPrograma(const Analisis& an, long double otro_min, long double otro_max);
// Installs settings in the analysis; the range of the cut that does not
// become active goes to *otro_min, *otro_max.
void InstalarAjustes(Analisis& an, const AjustesArchivo& ajustes, long double* otro_min, long double* otro_max);

// Makes the cut in force the theta cut (`theta`) or the phi cut: when that
// changes it, the swept range of the cut that was in force goes to
// *otro_min, *otro_max and the other's comes from there.
void ElegirCorte(Analisis& an, bool theta, long double* otro_min, long double* otro_max);

// The antenna of the analysis (list, frequency, feeding, kind, ground, loads,
// conductivities and lines, the builders' values) with the given settings.
ArchivoAntena AntenaDelPrograma(const Analisis& an, const AjustesArchivo& ajustes);
// Makes a file's antenna the analysis's: the element list (cursor on the
// first), frequency and wavelength, feeding, kind, ground, loads,
// conductivities and lines, and the builders' values;
// everything is marked out of date.  false when an element cannot be
// allocated (the analysis's list is then left as it was).
bool InstalarAntena(Analisis& an, const ArchivoAntena& antena);

// The check the frequency dialog makes on a working frequency in GHz (with
// the wavelength derived from it): false after its message.
bool FrecuenciaAceptada(long double ghz);

// What putting a file's antenna into an analysis came to.
enum class AntenaPuesta { hecha, datos, memoria };
// A file's antenna made the analysis's at its working frequency, through the
// checks its dialogs make: the frequency's, then, when `con_lista`, the
// checks of the editors' "Cerrar" on the list whatever made it (a list typed
// in the file, a builder, a deck: ComprobarLista, which may set a value as
// the check takes it) over the file's ground before the list is installed
// (InstalarAntena); without `con_lista` the analysis keeps its own list.
// The analysis then stands over the file's ground (its results stale when
// that changes it).  datos after the message of
// a check; memoria when an element could not be allocated.
AntenaPuesta PonerAntenaComprobada(Analisis& an, ArchivoAntena* antena, bool con_lista);
