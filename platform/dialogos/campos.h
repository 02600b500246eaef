// Pieces shared by every dialog of the program: control identifiers, the
// number text of edit fields and the edit field with its modified flag.
//
// Identifiers.  Every control that carries a number keeps it as its object
// name ("113") and as the property "id", so that a dialog (and a test) finds
// "control 113" with Control<QLineEdit>(dialogo, 113).
//
// Number text.  A field is read as at most 19 characters (the 20-character
// buffer of the dialogs), parsed by the standard string-to-long-double rule in
// the "C" locale (leading blanks are skipped and parsing stops at the first
// character that cannot continue a number); a text without a number gives 0.
// Numbers are written back in general format with 8 significant digits
// ("%.8Lg"; the beamwidth dialog asks for 6).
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

// The number at the start of `texto` by the standard string-to-long-double
// rule in the "C" locale: leading blanks skipped, parsing stops at the first
// character that cannot continue a number, 0 when there is none.  A value
// beyond the range of the extended format, an infinity or a NaN is not a
// number a field can hold and gives 0 as well.
long double NumeroDeTexto(const std::string& texto);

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
    // Parses the text; false (and *x untouched) when the field is empty.
    bool Leer(long double* x) const;

    // What the dialog does when the field notifies: called after a user
    // edit, only while the modified flag is set; the flag is cleared
    // afterwards.  When the dialog writes over the field itself, what it
    // wrote is left selected, so that typing replaces it.
    void AlNotificar(std::function<void()> accion);
    // The common binding: a non-empty text is parsed and handed to `guardar`
    // at once; an emptied field leaves the value as it was.
    void Enlazar(std::function<void(long double)> guardar);

private:
    std::function<void()> accion_;
};

// A field of the dialogs' usual width: room for "-1.2345678e-05".
CampoEdicion* NuevoCampo(QWidget* padre, int id);
