// Transmission lines between the feed points of two dipoles: the records the
// antenna holds (DatosAntena::lineas, model/declara.h), their checks, and
// what a deletion of an element does to them.  Qt-free.
//
// A line joins the feed gap of one element (a dipolo or a monopolo, at its
// feed mode) to that of another, in parallel with any source there.  It is
// lossless, its wave travels at the speed of light, and its two ends may
// carry a shunt admittance each.  A straight line joins the terminal on the
// +z side of one gap to that of the other; a crossed one (the half-twist of
// a log-periodic feeder) swaps the terminals at its second end.  The solver
// (solver/lineas.h) turns the lines into terms of the impedance matrix.
#pragma once

#include "model/elemento.h"

#include <cstdint>
#include <string>
#include <vector>

struct LineaTransmision {
    // Numbers (from 1) of the two elements in the list, different.
    std::int32_t de = 1;
    std::int32_t a = 2;
    long double z0 = 50;       // characteristic impedance, ohms, above 0
    // Length in metres, above 0; 0: the distance between the two feed
    // points (the centres of the two feed modes) at the analysis.
    long double longitud = 0;
    bool cruzada = false;
    complejo y_de{0, 0};       // shunt admittance at the first end, siemens
    complejo y_a{0, 0};        // and at the second
};

// The same data in every field.
bool MismaLineaTransmision(const LineaTransmision& a, const LineaTransmision& b);
bool MismasLineas(const std::vector<LineaTransmision>& a, const std::vector<LineaTransmision>& b);

// The checks of line number `numero` (from 1) with `de` and `a` the elements
// it names (nullptr when the list has no such element): an empty text when
// it is acceptable, else the reason in Spanish.  Both ends must be
// different elements, each a dipolo or a monopolo with modes; the impedance
// finite and above 0, the length finite and not negative, the admittances
// finite with no negative conductance.
std::string ErrorLinea(const LineaTransmision& l, long numero, const elemento* de, const elemento* a);

// What a deletion of element `numero` (from 1) does to the lines: those
// that reach it go, the element numbers after it move one down.
void QuitarElementoDeLineas(std::vector<LineaTransmision>& lineas, std::int32_t numero);
