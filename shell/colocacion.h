// Where the windows open.  On a screen of the size the program was laid out
// for (640 x 480) the windows overlap by design: the diagram and current
// windows stand over the main window, the data panel under it.  On a larger
// screen the four share the screen they open on instead: the main window at
// the top left with the data panel under it, the diagram and the current
// window in a column at their right, none covering another, all grown to
// fill it.  Each window's place and size are remembered from one run to the
// next, and restored only onto a screen that is there.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

#include <optional>

class QWidget;

// Room a window's frame takes beyond its client area (borders, title bar),
// allowed for when windows are set side by side.
constexpr int MARCO_ANCHO = 10;
constexpr int MARCO_ALTO = 36;

// The places of the windows: the corner of each frame and the size of each
// client area (the data panel's size is its client's, without the scroll
// bar).
struct Colocacion {
    QPoint principal, grafica, corriente, datos;
    QSize tamano_principal, tamano_grafica, tamano_corriente, tamano_datos;
};

// The windows side by side within `disponible` (the screen less its panels):
// the diagram and the current window share the column at the right, each of
// half its height and of the proportions the program was laid out for
// (381 x 336) or half the width when that is wider, down to a readable
// size; the main window and the data panel
// take the rest of the width at their left, the data panel a fifth of the
// height (at least its size), the main window the rest.  tamano_principal
// and tamano_datos are the sizes laid out for, the least they are given;
// nothing when the screen has no room for that.
std::optional<Colocacion> Mosaico(const QRect& disponible, QSize tamano_principal, QSize tamano_datos);

// The sweep window of `tamano` (its client area) beside the main window
// whose frame is `principal`: at its right, its top level with it, on the
// screen's area `disponible`, narrower (down to 600 pixels) where that
// keeps it beside; otherwise moved left as far as the screen needs, and
// smaller where the screen is, so that it covers as little of the main
// window as the screen allows.
QRect LugarBarrido(const QRect& disponible, const QRect& principal, QSize tamano);

// Puts the frame of a window (not its client area) at `esquina`: at once
// where the window is not yet made in the window system, otherwise as soon
// as it shows with its frame, where the window manager had put the client
// area there instead (the title bar would stand above the place asked for,
// above the top of the screen for a window at the top).
void ColocarMarco(QWidget* ventana, QPoint esquina);

// True when a window whose frame stands at r shows its title bar on one of
// the screens (where the user can take it and move it).
bool EnPantalla(const QRect& r);

// The remembered place and size of a window (by its object name), put back
// when the window would show on a screen.  false when nothing was
// remembered or the place is off every screen.
bool RestaurarLugar(QWidget* ventana);
// Remembers the window's place and size.
void GuardarLugar(const QWidget* ventana);
