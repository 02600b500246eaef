// The steps of the transmission lines' dialog ("DIALOG_LIN") on a working
// copy of the antenna's lines, without the dialog: a line added or taken
// away, the checks of "Aceptar" and the lines stored.  No Qt here.
#pragma once

#include "model/lineas.h"

#include <cstdint>
#include <string>
#include <vector>

struct Analisis;
struct Antena;

// What the dialog edits: its own copy of the lines and the one shown.
struct LineasEnEdicion {
    std::vector<LineaTransmision> lineas;
    int actual = -1; // index of the line shown; -1 while there is none
};

// The antenna's lines to edit, the first one shown.
LineasEnEdicion EditarLineas(const Antena& an);

// "Añadir línea": a line appended after the others and shown.  It goes on
// from where the last one ends, to the next element in the list, with its
// impedance and sense (the feeder of a log-periodic array is entered line
// after line); the first joins elements 1 and 2 at 50 ohms.  Its length is
// 0, the distance between the two feed points.
void AnadirLinea(const Antena& an, LineasEnEdicion* e);
// "Quitar línea": the line shown goes; the one after it (or before, at the
// end) is shown.
void QuitarLinea(LineasEnEdicion* e);

// The first fault of the lines over the antenna's list (ErrorLinea, naming
// the line; a current-fed antenna takes none); "" when every one passes.
// With `solo` an element's number (from 1), only the lines that reach that
// element are checked: what the element editor asks of the element it
// leaves.
std::string ErrorLineas(const Antena& an, const std::vector<LineaTransmision>& lineas, std::int32_t solo = 0);

// "Aceptar": when the lines pass their checks they become the antenna's,
// the results stale when that changes them: 1.  0 after the message of the
// first fault, with nothing changed.
int AceptarLineas(Analisis& an, const std::vector<LineaTransmision>& lineas);
