// Pieces shared by every dialog of the program: control identifiers, the
// number text of edit fields and the edit field with its modified flag.
//
// Identifiers.  Every control that carries a number keeps it as its object
// name ("113") and as the property "id", so that a dialog (and a test) finds
// "control 113" with Control<QLineEdit>(dialogo, 113).
//
// Number text.  A field is read as at most 19 characters (the 20-character
// buffer of the dialogs), as a person types a number (LeerRealEscrito,
// platform/numeros.h: a decimal comma is a decimal point; an empty field, or
// one with text after the number or none at all, holds no number).  Numbers
// are written back in general format with 8 significant digits ("%.8Lg"; the
// beamwidth dialog asks for 6), always with the decimal point.
//
// Edit fields.  A field notifies its dialog when the user edits it; text
// that the program writes clears the modified flag and does not count as
// typed.  A dialog reacts to a notification only while the field's modified
// flag is set, reads the text and clears the flag.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QString>

#include <functional>
#include <string>

// ---- identifiers

void PonerId(QWidget* control, int id);
// The identifier of a control, 0 when it has none.
int IdDe(const QWidget* control);

template <class T = QWidget>
T* Control(const QObject* dialogo, int id)
{
    return dialogo->findChild<T*>(QString::number(id));
}

// A static text, a button and a label with their identifiers (0: none).
QLabel* NuevaEtiqueta(QWidget* padre, int id, const QString& texto);
QPushButton* NuevoBoton(QWidget* padre, int id, const QString& texto);
// The label's text in bold; gives the label.
QLabel* EnNegrita(QLabel* etiqueta);

// ---- number text

// Characters read from a field: the buffer of 20 holds 19 and the end.
constexpr int TAMANO_BUFFER = 20;

// What a dialog writes into a field whose value cannot be derived from the
// others (the coupled fields of the range, scale and frequency dialogs).
// Read back it stands for 0, as it always has.
inline const char* const TEXTO_SIN_VALOR = "-?-";

// `x` in general format with `cifras` significant digits ("%.8Lg" for 8),
// always with the "C" decimal point.
QString TextoNumero(long double x, int cifras = 8);

// A real truncated toward zero to a 32-bit count (clamped to its range; 0
// for a NaN).
std::int32_t TruncarEntero(long double x);

// ---- edit fields

class CampoEdicion : public QLineEdit {
public:
    CampoEdicion(QWidget* padre, int id);

    // The program writes: the number in general format (8 digits unless
    // told), or a text such as a placeholder.  Neither counts as typed.
    void Escribir(long double x, int cifras = 8);
    void Escribir(const QString& texto);

    // The text as a dialog reads it: at most 19 characters.
    QString Leido() const;
    // True when the field holds some text.
    bool Lleno() const { return !Leido().isEmpty(); }
    // The number the field holds; false (and *x untouched) when it is
    // empty or holds no number.
    bool Leer(long double* x) const;

    // What the dialog does when the field notifies: called after a user
    // edit, only while the modified flag is set; the flag is cleared
    // afterwards.  When the dialog writes over the field itself, what it
    // wrote is left selected, so that typing replaces it.
    void AlNotificar(std::function<void()> accion);
    // The common binding: a number typed is handed to `guardar` at once; an
    // emptied field, or a text that is no number (yet), leaves the value as
    // it was (the dialog refuses it when the user leaves: CampoSinNumero).
    void Enlazar(std::function<void(long double)> guardar);

private:
    std::function<void()> accion_;
};

// A field of the dialogs' usual width: room for "-1.2345678e-05".
CampoEdicion* NuevoCampo(QWidget* padre, int id);

// The first enabled field of the dialog, in the order of their identifiers,
// that holds no number: the message that names it (by its label, the buddy
// of the field, or the property "nombre"), "" when every one holds one.
std::string CampoSinNumero(const QWidget* dialogo);
