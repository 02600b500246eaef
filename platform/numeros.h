// Numbers the program takes in: their range, the C notation of files,
// decks and options, and a number as a person types it in a field.
// Qt-free.
#pragma once

#include <locale.h>
#include <string>

// The range of every number the program takes in: antenna files, NEC-2
// decks, the batch analyser's options, the dialogs' fields and the elements
// the builders make from them.  The analysis is in extended precision, but
// the feeds, the drawing and every document and file written hold doubles,
// and a file written must read back: a number is admitted when it is zero or
// its magnitude is that of a normal double, 2.2250738585072014e-308 to
// 1.7976931348623157e308.
bool NumeroAdmitido(long double x);

// What a message says of a number outside it: "fuera del intervalo
// admitido (0, o de 2.2e-308 a 1.8e308 en valor absoluto)".
extern const char* const FUERA_DE_INTERVALO;

// The "C" locale, for reading and writing numbers whatever the user's.
locale_t LocaleC();

// A real as files, decks and options write it, the whole text, a decimal
// number in the C notation whatever the locale ("2.5", "-.5", "1e3"): false
// for an empty text, blanks, trailing characters, any other notation
// (hexadecimal, "inf", "nan") or a value outside the range above; then
// *fuera, when given, tells the last case from the others.
bool LeerReal(const std::string& texto, long double* x, bool* fuera = nullptr);

// A real as a person types it in a field: blanks around it ignored, a
// decimal comma read as the decimal point ("300,5" is 300.5; a text with a
// comma and a point both is no number), the rest as LeerReal reads it.
bool LeerRealEscrito(const std::string& texto, long double* x, bool* fuera = nullptr);
