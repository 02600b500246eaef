// The ten analysis settings dialogs of the "&Opciones" menu:
//
//   "DIALOG_PHI"   DialogoPhi         fixed phi of a phi cut (PHI)
//   "DIALOG_TH90"  DialogoTh90        fixed theta of a theta cut (TH90)
//   "DIALOG_THE"   DialogoTheta       theta range of a phi cut (XMIN, XMAX, NUMDIVT)
//   "DIALOG_PH90"  DialogoPh90        phi range of a theta cut (XMIN, XMAX, NUMDIVT)
//   "DIALOG_PRE"   DialogoPrecision   points of a cut (PRECISION)
//   "DIALOG_FRE"   DialogoFrecuencia  working frequency (Frec, Lambda)
//   "DIALOG_ESC"   DialogoEscala      level range of the field axis (YMIN, YMAX, NUMDIVE)
//   "DIALOG_HAZ"   DialogoHaz         beamwidth level (ANCHODESEADO), with "Calcular"
//   "DIALOG_MOD"   DialogoModelo      model of the analysis (MODELO)
//   "DIALOG_SUE"   DialogoSuelo       ground under the antenna (suelo)
//
// and the question of "Co&rriente" on an element of several dipoles:
//
//   "DIALOG_DIP"   DialogoDipolo      which dipole of the element
//
// and the sweep window's second bandwidth and the gain map's grid:
//
//   "DIALOG_ROE"   DialogoRoeBanda    the SWR of that bandwidth
//   "DIALOG_MAPA"  DialogoMapa        the steps of the map's grid and its floor
//
// The analysis settings dialogs show and store the settings of the analysis
// they are given, which must outlive them.  Every dialog checks what was
// typed in a fixed order when it is accepted, states the first fault in a
// message box with the caption "Datos incorrectos:" and stays open; nothing
// is stored until all checks pass.
// "OK" and "Cancelar" both end the dialog with 1.  The range, frequency and
// scale dialogs keep related fields consistent while the user types ("-?-"
// where a value cannot be derived).
#pragma once

#include "platform/dialogos/dialogo.h"
#include "solver/modelo_calculo.h"

#include <functional>
#include <limits>

struct Analisis;
class CampoEdicion;
class QGridLayout;
class QRadioButton;
class QVBoxLayout;

// Fixed angle of a cut: field 103 in degrees, -180 .. 180 (DLGPRCPHI,
// DLGPRCTH90).  Over a ground the cuts are in its terms: the phi cut's
// angle is the azimuth of an elevation cut, and the theta cut's dialog
// shows and takes the elevation of an azimuth cut, -90 .. 90 (theta = 90
// minus it).
class DialogoAnguloFijo : public DialogoVastreno {
public:
    enum Id : int { CAMPO_ANGULO = 103 };

    // OK: checks and stores; ends with 1 when the angle was stored.
    void Aceptar();

protected:
    // `angulo` is the setting of `an` the dialog edits; `elevacion`: the
    // field holds 90 minus it.
    DialogoAnguloFijo(Analisis& an, QWidget* duenyo, const char* plantilla, const char* etiqueta,
                      long double* angulo, const char* nombre, bool elevacion = false);

private:
    Analisis& an_;
    long double* angulo_;
    const char* nombre_; // "Phi" or "Theta", for the messages
    bool elevacion_;
    CampoEdicion* campo_;
};

class DialogoPhi final : public DialogoAnguloFijo {
public:
    DialogoPhi(Analisis& an, QWidget* duenyo);
};

class DialogoTh90 final : public DialogoAnguloFijo {
public:
    DialogoTh90(Analisis& an, QWidget* duenyo);
};

// An axis split into equal divisions: fields for the minimum and the
// maximum, 105 the number of divisions and 106 the step per division, kept
// consistent while the user types.  An edited end or division count gives
// the step; an edited step moves the end the other one does not anchor.
class DialogoEje : public DialogoVastreno {
public:
    enum Divisiones : int { CAMPO_DIVISIONES = 105, CAMPO_PASO = 106 };

protected:
    // The end an edited step moves.
    enum class Movido { Maximo, Minimo };

    using DialogoVastreno::DialogoVastreno;

    // The rows of 105 ("Nº divisiones:", at most `maximo` divisions) and 106
    // (etiqueta_paso), in a grid of their own at the end of principal.
    void FilasDivisiones(QVBoxLayout* principal, const char* etiqueta_paso, int maximo);
    // Shows the working values in the four fields and couples them from then
    // on; the values live in the dialog that calls it.
    void Acoplar(Movido movido, long double* minimo, long double* maximo, int* divisiones, long double* paso);
    // The step check shared by both axes when the dialog is accepted: 106
    // read (sin_paso when empty), then 105 (a count of 1 up to the axis's
    // most), then the
    // step above 0 (paso_incorrecto).
    bool LeerPasoYDivisiones(const char* sin_paso, const char* paso_incorrecto);

    CampoEdicion* minimo_ = nullptr;
    CampoEdicion* maximo_ = nullptr;
    CampoEdicion* divisiones_ = nullptr;
    CampoEdicion* paso_ = nullptr;

private:
    void EditadoExtremo(CampoEdicion* campo, long double* valor);
    void EditadoDivisiones();
    void EditadoPaso();
    void MostrarPaso();

    Movido movido_ = Movido::Maximo;
    long double* minimo_valor_ = nullptr;
    long double* maximo_valor_ = nullptr;
    int* divisiones_valor_ = nullptr;
    long double* paso_valor_ = nullptr;
    int maximo_divisiones_ = 1;
};

// Swept range of the active cut: 103 minimum, 104 maximum (degrees), 105
// number of divisions, 106 degrees per division (DLGPRCTHETA, DLGPRCPH90).
// The minimum anchors the range: changing the step moves the maximum.
class DialogoMargen : public DialogoEje {
public:
    enum Id : int { CAMPO_MINIMO = 103, CAMPO_MAXIMO = 104 };

    void Aceptar();

    // Working values: minimum, maximum, degrees per division, divisions.
    long double tm = 0, TM = 0, gdiv = 0;
    int ndiv = 0;

protected:
    DialogoMargen(Analisis& an, QWidget* duenyo, const char* plantilla, const char* titulo,
                  const char* nombre_angulo, const char* nombre_mensaje);

private:
    Analisis& an_;
    const char* nombre_mensaje_;
};

class DialogoTheta final : public DialogoMargen {
public:
    DialogoTheta(Analisis& an, QWidget* duenyo);
};

class DialogoPh90 final : public DialogoMargen {
public:
    DialogoPh90(Analisis& an, QWidget* duenyo);
};

// Number of points: 103, 1 .. 100 (DLGPRCPREC).
class DialogoPrecision final : public DialogoVastreno {
public:
    enum Id : int { CAMPO_PUNTOS = 103 };

    DialogoPrecision(Analisis& an, QWidget* duenyo);
    void Aceptar();

private:
    Analisis& an_;
    CampoEdicion* campo_;
};

// Working frequency: 103 in MHz, 104 the wavelength in m (DLGPRCFREC).
class DialogoFrecuencia final : public DialogoVastreno {
public:
    enum Id : int { CAMPO_FRECUENCIA = 103, CAMPO_ONDA = 104 };

    DialogoFrecuencia(Analisis& an, QWidget* duenyo);
    void Aceptar();

    long double f = 0, l = 0;

private:
    Analisis& an_;
    CampoEdicion* frecuencia_;
    CampoEdicion* onda_;
};

// Field scale: 103 Emax, 104 Emin (dB), 105 divisions, 106 dB per division
// (DLGPRCESCALA).  The maximum anchors the scale: changing the step moves
// Emin.
class DialogoEscala final : public DialogoEje {
public:
    enum Id : int { CAMPO_EMAX = 103, CAMPO_EMIN = 104 };

    DialogoEscala(Analisis& an, QWidget* duenyo);
    void Aceptar();

    long double ym = 0, YM = 0, dbdiv = 0;
    int ndiv = 0;

private:
    Analisis& an_;
};

// Beamwidth level: 101 the level in dB, 102 the beamwidth found (output
// only); 105 "Predeterminar", 1 "Calcular", 2 "Cerrar" (DLGPRCHAZ).
class DialogoHaz final : public DialogoVastreno {
public:
    // "Calcular" is the accepting button, "Cerrar" the cancelling one.
    enum Id : int { CAMPO_NIVEL = 101, CAMPO_ANCHO = 102, BOTON_PREDETERMINAR = 105 };

    // redibujar: command ORDEN_DIAGRAMA of the main window (the stored cut and the
    // results redrawn), run by "Predeterminar" when the results are current.
    DialogoHaz(Analisis& an, QWidget* duenyo, std::function<void()> redibujar);

    // "Calcular": the full beamwidth at the typed level, shown in 102,
    // without changing the stored results; the dialog stays open.
    void Calcular();
    // "Predeterminar": makes the typed level the one of the results.
    void Predeterminar();

    long double Ancho = 0;
    long double AnchoAnterior = 0;

private:
    // The level check shared by both buttons.
    bool LeerNivel();

    Analisis& an_;
    std::function<void()> redibujar_;
    CampoEdicion* nivel_;
    CampoEdicion* resultado_;
};

// Model of the analysis: 101 "Clásico", 102 "Preciso", one of them chosen,
// with a note on what the precise one does; and the solve of the system:
// 103 "Eliminación", 104 "Refinada", 105 "Automática", with a note.  OK
// stores both choices and, when it changes either, marks the cut, the
// solution and the current distribution stale (as a new frequency does).
class DialogoModelo final : public DialogoVastreno {
public:
    DialogoModelo(Analisis& an, QWidget* duenyo);
    void Aceptar();

private:
    Analisis& an_;
    QRadioButton* clasico_;
    QRadioButton* preciso_;
    QRadioButton* soluciones_[3]; // eliminacion, refinada, automatica
};

// Ground under the antenna: 101 "Espacio libre", 102 "Suelo perfecto", 103
// "Suelo real"; 104 "Verticales", 105 "Horizontales" (the dipoles over it,
// with the plane each lies on); 106 the relative permittivity and 107 the
// conductivity in S/m of a real ground, through the check the antenna files
// and the batch analyser share (pattern/suelo_datos.h).  OK stores the
// ground and, when it changes, marks the cut, the solution and the current
// distribution stale.
class DialogoSuelo final : public DialogoVastreno {
public:
    enum Id : int {
        BOTON_LIBRE = 101,
        BOTON_PERFECTO = 102,
        BOTON_REAL = 103,
        BOTON_VERTICALES = 104,
        BOTON_HORIZONTALES = 105,
        CAMPO_PERMITIVIDAD = 106,
        CAMPO_CONDUCTIVIDAD = 107
    };

    DialogoSuelo(Analisis& an, QWidget* duenyo);
    void Aceptar();

private:
    Analisis& an_;
    QRadioButton* tipos_[3];   // libre, perfecto, real
    QRadioButton* dipolos_[2]; // verticales, horizontales
    CampoEdicion* permitividad_;
    CampoEdicion* conductividad_;
};

// The model the user chose last in the dialog, kept with QSettings between
// runs: the model of every new antenna of the windowed program (the one at
// start, a builder's, a NEC-2 deck's), while an antenna file keeps its own.
// The classic model until one is chosen (or when the setting names none).
ModeloCalculo ModeloRecordado();
void RecordarModelo(ModeloCalculo modelo);

// Which dipole of an element of several (a plano, a reflector) "Co&rriente"
// draws: 103 the dipole, 1 .. dipolos, in the order of the mode layout.
// OK stores it in *elegido and ends with 1; "Cancelar" ends with 1 and
// leaves *elegido as it was.
class DialogoDipolo final : public DialogoVastreno {
public:
    enum Id : int { CAMPO_DIPOLO = 103 };

    // propuesto: the dipole shown at first.
    DialogoDipolo(QWidget* duenyo, int numero, long long dipolos, int propuesto, int* elegido);
    void Aceptar();

private:
    long long dipolos_;
    int* elegido_;
    CampoEdicion* campo_;
};

// The SWR of the sweep window's second bandwidth: 103, above 1 (and at most
// the largest SWR a sweep reports).  OK stores it in *roe and ends with 1;
// "Cancelar" ends with 1 and leaves *roe as it was.
class DialogoRoeBanda final : public DialogoVastreno {
public:
    enum Id : int { CAMPO_ROE = 103 };

    DialogoRoeBanda(QWidget* duenyo, long double* roe);
    void Aceptar();

private:
    long double* roe_;
    CampoEdicion* campo_;
};

// The gain map's grid and floor: the steps of theta and of phi (degrees,
// checked as the grid checks them, pattern/esfera.h) and the floor of the
// scale in dBi, empty for the map's own (30 dB under the maximum).  OK
// stores them in *ajustes and ends with 1, Aceptado() then true; "Cancelar"
// leaves them as they were.
struct AjustesMapa {
    long double paso_theta = 2;
    long double paso_phi = 2;
    long double suelo = std::numeric_limits<long double>::quiet_NaN(); // not finite: the map's own
};

class DialogoMapa final : public DialogoVastreno {
public:
    enum Id : int { CAMPO_PASO_THETA = 104, CAMPO_PASO_PHI = 105, CAMPO_SUELO = 106 };

    DialogoMapa(QWidget* duenyo, AjustesMapa* ajustes);
    void Aceptar();
    bool Aceptado() const { return aceptado_; }

private:
    AjustesMapa* ajustes_;
    CampoEdicion* campos_[3];
    bool aceptado_ = false;
};
