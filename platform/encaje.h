// How a drawing laid out for a client area of one size (its design size)
// fits a client of another: its margins and fonts scale with the sides of
// the client, so that every title and label that fits at the design size
// fits at any other.  At the design size, and on a window whose drawings
// keep their layout at any size (the pictures of the batch analyser, the
// printed page), the drawing is exactly as it is made.  Qt-free.
#pragma once

#include "platform/ventana.h"

#include <cmath>

struct Encaje {
    // false: the layout as it is made.
    bool ajustado = false;
    // The window has a design size (a window of the program, whose labels
    // are kept apart, platform/rotulos.h); false for a drawing that keeps
    // its layout at any size.
    bool disenado = false;
    // Client size over design size, across and down.
    long double kx = 1;
    long double ky = 1;
    // The design size (0 x 0 unless fitted).
    int ancho_diseno = 0;
    int alto_diseno = 0;

    // The smaller ratio: what keeps its shape (a uniform picture, a font).
    long double k() const { return kx < ky ? kx : ky; }
    // A length of the design, in pixels across, down, or either way.
    int X(long double v) const { return static_cast<int>(std::lround(v * kx)); }
    int Y(long double v) const { return static_cast<int>(std::lround(v * ky)); }
    int K(long double v) const { return static_cast<int>(std::lround(v * k())); }
};

// The fit of a drawing on `ventana` whose client area is ancho x alto.
inline Encaje EncajeDe(const Ventana* ventana, int ancho, int alto)
{
    Encaje e;
    if (!ventana)
        return e;
    const int ancho_diseno = ventana->AnchoDiseno(), alto_diseno = ventana->AltoDiseno();
    if (ancho_diseno <= 0 || alto_diseno <= 0)
        return e;
    e.disenado = true;
    if (ancho <= 0 || alto <= 0 || (ancho == ancho_diseno && alto == alto_diseno))
        return e;
    e.ajustado = true;
    e.ancho_diseno = ancho_diseno;
    e.alto_diseno = alto_diseno;
    e.kx = static_cast<long double>(ancho) / ancho_diseno;
    e.ky = static_cast<long double>(alto) / alto_diseno;
    return e;
}
