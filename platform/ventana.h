// A window as the drawing code sees it: a client area to draw on, its size,
// and the few requests the drawing code makes of the window system.  The
// shell implements it over real windows (platform/qt/ventana_qt.h); tests
// use the recording window (platform/superficie_registro.h).
//
// Drawing happens outside paint events, as on the original system: GetDC
// hands out a surface over the client area, in MM_TEXT with the stock pen,
// brush and font, standing at (0, 0); what is drawn on it stays on the window
// once the surface is given back with ReleaseDC (or destroyed).
#pragma once

#include "platform/superficie.h"

#include <memory>

// What a scroll bar asks of its window (the codes of WM_VSCROLL): a line or
// a page up or down, the thumb dragged, the top, the bottom, or anything
// else (the end of a scroll).
enum class PeticionBarra { LINEA_ARRIBA, LINEA_ABAJO, PAGINA_ARRIBA, PAGINA_ABAJO, ARRASTRE, ARRIBA, ABAJO, OTRA };

class Ventana {
public:
    virtual ~Ventana() = default;

    // A fresh surface over the client area.  Several may be alive at once;
    // each keeps its own state (mapping, objects, current position).
    virtual std::unique_ptr<Superficie> GetDC() = 0;
    // Client size in pixels.
    virtual int AnchoCliente() const = 0;
    virtual int AltoCliente() const = 0;
    // The client size the drawings on this window are laid out for: a
    // client of another size has their layout scaled to it (platform/
    // encaje.h).  0 x 0, the default: the layout stays as it is made, at any
    // size (the pictures of the batch analyser).
    virtual int AnchoDiseno() const { return 0; }
    virtual int AltoDiseno() const { return 0; }
    // The least height, pixels, of a drawing's text on this window (its
    // surfaces keep it, Superficie::FijarAltoMinimoFuente); 0: none, the
    // default (the pictures of the batch analyser).
    virtual int AltoMinimoFuente() const { return 0; }

    // Ask for a repaint of the whole client area (the window's paint handler
    // runs later, from the event loop).
    virtual void InvalidateRect() {}
    // Run a pending repaint now.
    virtual void UpdateWindow() {}
    // Show or hide the window.
    virtual void ShowWindow(bool visible) {}
    virtual bool IsWindowVisible() const { return true; }
};

// GDI-style spelling of taking and giving back a window's surface: the
// surface is destroyed and the pointer left null.  A null window gives no
// surface.
inline std::unique_ptr<Superficie> GetDC(Ventana* ventana)
{
    return ventana ? ventana->GetDC() : nullptr;
}
inline void ReleaseDC(Ventana*, std::unique_ptr<Superficie>& superficie) { superficie.reset(); }

// A surface of the window with the mapping `ajustar` sets; null without
// window.
inline std::unique_ptr<Superficie> Mapeada(Ventana* ventana, void (*ajustar)(Superficie&))
{
    std::unique_ptr<Superficie> dc = GetDC(ventana);
    if (dc)
        ajustar(*dc);
    return dc;
}
