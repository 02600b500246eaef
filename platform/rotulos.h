// Labels of one drawing kept apart and inside the client area, as plotting
// libraries do: every text placed takes its device box (Superficie::
// CajaDeTexto); a label whose box would overlap one taken, or leave the
// area, is left out, and the labels of an axis are thinned to every second,
// third, ... one until they stand apart.  Titles and end labels are
// reserved first, so that the labels of an axis give way to them.
//
// Boxes are whole pixels: two texts set edge to edge may share the one row
// or column that rounding gives them, which does not count as overlapping.
// Qt-free.
#pragma once

#include "platform/superficie.h"

#include <cstdint>
#include <string>
#include <vector>

// True when the two boxes share more than one pixel row and more than one
// pixel column.
bool Solapan(const RECT& a, const RECT& b);
// True when the box lies within the area of ancho x alto pixels, give or
// take one pixel.
bool Dentro(const RECT& caja, int ancho, int alto);

// One label of an axis: where, how aligned, what.
struct Rotulo {
    std::int16_t x = 0;
    std::int16_t y = 0;
    unsigned alineacion = TA_LEFT | TA_TOP;
    std::string texto;
};

// The boxes the labels would take, with the font in force.
std::vector<RECT> CajasDe(Superficie& s, const std::vector<Rotulo>& rotulos);

class Rotulos {
public:
    // The area is the device of the surface (the client area, the page).
    // apartar false: every text is drawn where it is laid out, none left
    // out or moved (a drawing that keeps its layout as made: the printed
    // page, the pictures of the batch analyser).
    explicit Rotulos(const Superficie& s, bool apartar = true);

    // The line y of a text (a unit under the labels of an axis) moved down
    // the screen, a logical unit at a time and by `hasta` units at most,
    // until the text at (x, y), with the font and alignment in force, keeps
    // clear of every box of `otras`.
    std::int16_t Despejar(Superficie& s, std::int16_t x, std::int16_t y, std::string_view texto,
                          const std::vector<RECT>& otras, int hasta = 200) const;

    // The box of a text that will be drawn whatever (a title, an end label,
    // a unit), with the font and alignment in force: later labels keep clear
    // of it.
    void Reservar(Superficie& s, std::int16_t x, std::int16_t y, std::string_view texto);
    // Draws a text with the font and alignment in force if its box is clear
    // and inside the area, and takes the box.  True when drawn.
    bool Poner(Superficie& s, std::int16_t x, std::int16_t y, std::string_view texto);
    // Draws the labels of an axis, in their order, with the font in force:
    // every k-th one counting both ways from rotulos[ancla], k the smallest
    // with which those stand apart; any that still overlaps a box taken or
    // leaves the area is left out.  The alignment in force afterwards is
    // that of the last label.
    void Serie(Superficie& s, const std::vector<Rotulo>& rotulos, std::size_t ancla = 0);

    // True when the box is clear of every box taken and inside the area.
    bool Libre(const RECT& caja) const;

private:
    bool apartar_;
    int ancho_;
    int alto_;
    std::vector<RECT> tomadas_;
};
