// A window's drawing into a picture file (PNG, SVG or a one-page PDF) with
// the code that draws the window on the screen: the batch analyser's
// diagrams and the windowed program's exports.
#pragma once

#include "graphics/exportar.h"

#include <functional>
#include <string>

class Ventana;

// Draws on `ventana`, a client area of ancho x alto pixels.
using DibujoVentana = std::function<void(Ventana* ventana, int ancho, int alto)>;

// false with a message in *error on failure.
bool ExportarVentana(FormatoImagen formato, const std::string& ruta, int ancho, int alto, const char* titulo,
                     const DibujoVentana& dibujar, std::string* error);
