// Texts of results as the panels, the report and the diagrams write them.
// Qt-free.
#pragma once

#include "model/elemento.h"
#include "platform/numeros.h" // LeerReal

#include <string>

// printf into a string (texts of a line or two).
std::string TextoFormato(const char* formato, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 1, 2)))
#endif
    ;

// A text of the user's (a key, a field, an argument) as a message quotes
// it: control characters as \uXXXX (a NUL would cut the message), bytes
// that are not UTF-8 as '?', and at most 60 characters, a longer text cut
// with "…".
std::string TextoCitado(const std::string& texto);

// The shortest text of a finite value that LeerReal reads back to the same
// bits (at most 21 significant digits), in the C notation.
std::string TextoExacto(long double v);

// A value in its format; one that cannot be shown as a number (nothing
// radiated, an overflow) as "---".
std::string TextoResultado(const char* formato, long double v);

// A complex value: `positivo` takes the real part and the imaginary part,
// `negativo` the real part and minus the imaginary part; "---" when either
// is not finite.  A part that shows as zero at the decimals of `positivo`
// is shown as zero, without a minus sign ("0.000 + j0.000", not
// "-0.000 - j0.000").
std::string TextoComplejoResultado(complejo c, const char* positivo, const char* negativo);
