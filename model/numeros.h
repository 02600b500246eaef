// The range of every number the program takes in: antenna files, NEC-2
// decks, the batch analyser's options, and the elements the builders make
// from them.  The analysis is in extended precision, but the feeds, the
// drawing and every document and file written hold doubles, and a file
// written must read back: a number is admitted when it is zero or its
// magnitude is that of a normal double, 2.2250738585072014e-308 to
// 1.7976931348623157e308.
#pragma once

// true for zero and for a finite x with DBL_MIN <= |x| <= DBL_MAX.
bool NumeroAdmitido(long double x);

// What a message says of a number outside it: "fuera del intervalo
// admitido (0, o de 2.2e-308 a 1.8e308 en valor absoluto)".
extern const char* const FUERA_DE_INTERVALO;
