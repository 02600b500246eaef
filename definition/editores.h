// The element editors: "DIALOG_GEN" shows the element list of an analysis
// one element at a time and edits each in place; "DIALOG_ALI" does the same
// for an antenna fed by currents (plain and folded dipoles of one mode
// each).  Every value typed
// goes straight into the current element; Cancel is ignored, "Cerrar" leaves
// after VerificarDatos, Colision and Alimentacion.
#pragma once

#include "model/cargas.h"
#include "model/elemento.h"
#include "platform/dialogos/dialogo.h"

#include <cstddef>
#include <vector>

class CampoEdicion;
struct Analisis;
class QLabel;
class QPushButton;

class EditorElementos : public DialogoVastreno {
public:
    // The controls, by their identifiers.
    enum Id : int {
        BOTON_SIGUIENTE = 103, // ">>"
        BOTON_ANTERIOR = 104,  // "<<"
        BOTON_DIPOLO = 105,
        BOTON_DOBLADO = 106,
        BOTON_REFLECTOR = 107,
        BOTON_PLANO = 108,
        ETIQUETA_CONTADOR = 109, // "n / total"
        ETIQUETA_TIPO = 110,
        CAMPO_LONGITUD = 111,
        CAMPO_RADIO = 112,
        CAMPO_MODOS = 113,
        CAMPO_X = 114, // the position, then 115 y and 116 z
        CAMPO_Y = 115,
        CAMPO_Z = 116,
        CAMPO_MODULO = 117, // of the feed
        CAMPO_FASE = 118,
        CAMPO_SEPARACION = 119,
        CAMPO_DIPOLOS_ANCHO = 120,
        CAMPO_ANGULO_EJE_X = 122,
        CAMPO_ANGULO_CARAS = 123,
        ETIQUETA_MODULO = 127,
        ETIQUETA_FASE = 128,
        ETIQUETA_SEPARACION = 129,
        ETIQUETA_DIPOLOS_ANCHO = 130,
        ETIQUETA_ANGULO_EJE_X = 132,
        ETIQUETA_ANGULO_CARAS = 133,
        BOTON_BORRAR = 140,
        BOTON_MONOPOLO = 141, // over a ground under vertical dipoles only
        // The current element's lumped loads, one shown at a time, and the
        // conductivity of its wires (generic editor only).
        LISTA_CARGAS = 150,
        BOTON_ANADIR_CARGA = 151,
        BOTON_QUITAR_CARGA = 152,
        TIPO_CARGA = 153,
        CAMPO_CARGA_R = 154,
        CAMPO_CARGA_L = 155,
        CAMPO_CARGA_C = 156,
        CAMPO_CARGA_X = 157,
        CAMPO_CARGA_POSICION = 158,
        CAMPO_CARGA_DIPOLO = 159,
        CAMPO_CONDUCTIVIDAD = 160,
    };
    // Shows the current element again: counter, fields, buttons, kind panel.
    void Refrescar();

protected:
    // Edits the element list of `an`, which must outlive the dialog.
    EditorElementos(Analisis& an, QWidget* duenyo, const char* plantilla, const QString& titulo, bool corrientes);

    // Applies the panel of kind `t`; `desde_boton` for the kind buttons,
    // which word the folded kind and the dipole's placeholder differently.
    void PanelTipo(tipo_elemento t, bool desde_boton);
    void Tipo(tipo_elemento t);

    CampoEdicion* Campo(int id);
    QLabel* Etiqueta(int id);

    Analisis& an_;
    bool corrientes_;
    double modulo_ = 0;
    double fase_ = 0;
    int carga_ = 0; // which of the current element's loads is shown

private:
    // The indices in an_.cargas of the current element's loads, and the one
    // shown (nullptr when it has none).
    std::vector<std::size_t> CargasActuales() const;
    Carga* CargaMostrada();
    // Shows the loads' list and the one chosen in it, and the conductivity.
    void RefrescarCargas();
    void AnadirCarga();
    void QuitarCarga();
    // The loads and the conductivity of the current element and the lines
    // that reach it pass their checks (ErrorCarga, ErrorConductor,
    // ErrorLineas); otherwise the first message.
    bool CargasAceptadas();
    void Alimentacion(int id);
    // Every enabled field holds a number; otherwise the message of the
    // first that does not, and false (the element is not left).
    bool CamposConNumero();
    void Siguiente();
    void Anterior();
    void Borrar();
    void Cerrar();
};

class EditorGenerico final : public EditorElementos {
public:
    EditorGenerico(Analisis& an, QWidget* duenyo);
};

class EditorCorrientes final : public EditorElementos {
public:
    EditorCorrientes(Analisis& an, QWidget* duenyo);
};
