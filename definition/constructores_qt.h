// The builders' dialogs: "DIALOG_YAGI", "DIALOG_ARR" and "DIALOG_LOGP" show the values the
// analysis remembers, store what the user types at once and, on "Cerrar",
// validate and replace the analysis's element list.  Cancel ends with 1 and
// builds nothing.
#pragma once

#include "platform/dialogos/dialogo.h"

class CampoEdicion;
struct Analisis;

class ConstructorYagi final : public DialogoVastreno {
public:
    // The controls, by their identifiers: the reflector's column, the fed
    // element's and the directors', the distances between them.
    enum Id : int {
        CAMPO_LONGITUD_REFLECTOR = 103,
        CAMPO_RADIO_REFLECTOR = 104,
        CAMPO_MODOS_REFLECTOR = 105,
        CAMPO_NUMERO_REFLECTORES = 106,
        CAMPO_SEPARACION_REFLECTORES = 107,
        ETIQUETA_TIPO = 108, // the fed element's kind
        BOTON_CAMBIAR_TIPO = 109,
        CAMPO_DISTANCIA_REFLECTOR = 110, // reflector to fed element
        CAMPO_LONGITUD_ALIMENTADOR = 111,
        CAMPO_RADIO_ALIMENTADOR = 112,
        CAMPO_MODOS_ALIMENTADOR = 113,
        CAMPO_SEPARACION_ALIMENTADOR = 114, // wires of a folded fed element
        CAMPO_DISTANCIA_DIRECTOR = 115,     // fed element to the first director
        CAMPO_LONGITUD_DIRECTOR = 116,
        CAMPO_RADIO_DIRECTOR = 117,
        CAMPO_MODOS_DIRECTOR = 118,
        CAMPO_NUMERO_DIRECTORES = 119,
        CAMPO_SEPARACION_DIRECTORES = 120,
        CAMPO_ALTURA = 121, // above the ground: only when the antenna has one
    };

    // Edits the values `an` remembers and builds its list.
    ConstructorYagi(Analisis& an, QWidget* duenyo);

private:
    void MostrarTipo();
    void CambiarTipo();

    Analisis& an_;
};

class ConstructorArray final : public DialogoVastreno {
public:
    // The controls, by their identifiers: lengths, counts, spacings and feed
    // phases along x, y and z.
    enum Id : int {
        CAMPO_LONGITUD = 111,
        CAMPO_RADIO = 112,
        CAMPO_MODOS = 113,
        CAMPO_NX = 114,
        CAMPO_NY = 115,
        CAMPO_NZ = 116,
        CAMPO_SX = 117,
        CAMPO_SY = 118,
        CAMPO_SZ = 119,
        CAMPO_FX = 120,
        CAMPO_FY = 121,
        CAMPO_FZ = 122,
        CAMPO_ALTURA = 123, // above the ground: only when the antenna has one
    };

    // Edits the values `an` remembers and builds its list.
    ConstructorArray(Analisis& an, QWidget* duenyo);

private:
    Analisis& an_;
};

class ConstructorLogPeriodica final : public DialogoVastreno {
public:
    // The controls, by their identifiers: the scale and spacing, the count,
    // the choice of how the longest dipole is given with its two fields (the
    // one not chosen disabled), the radius, the modes and the feeder.
    enum Id : int {
        CAMPO_TAU = 111,
        CAMPO_SIGMA = 112,
        CAMPO_NUMERO = 113,
        LISTA_DIMENSION = 114, // "Longitud del elemento más largo" / "Frecuencia más baja"
        CAMPO_LONGITUD = 115,
        CAMPO_FRECUENCIA = 116,
        CAMPO_RADIO = 117,
        CAMPO_MODOS = 118,
        CAMPO_Z0 = 119,
        CAMPO_ALTURA = 120, // above the ground: only when the antenna has one
    };

    // Edits the values `an` remembers and builds its list and lines.
    ConstructorLogPeriodica(Analisis& an, QWidget* duenyo);

private:
    void MostrarDimension();

    Analisis& an_;
};
