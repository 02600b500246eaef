// A number as a person types it, the one rule of every field of the
// dialogs, of the batch analyser's options and of the texts the program
// keeps.  Qt-free.
#pragma once

#include <string>

// The whole text as a real: blanks around it ignored, a decimal comma read
// as the decimal point ("300,5" is 300.5; a text with a comma and a point
// both is no number), the rest in the C notation whatever the locale ("2.5",
// "1e3").  false for an empty text, text after the number ("12abc") or a
// value that is not finite.
bool LeerReal(const std::string& texto, long double* x);
