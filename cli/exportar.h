#pragma once
#include <string>
enum class FormatoImagen { PNG, SVG, PDF };
// true when pictures can be drawn: in vastreno-cli, when the drawing module of the Qt build (cli/modulo_dibujo.h)
// loads; false in the Qt-free build.
bool ExportarDisponible();
// Draws the finished diagram (listaF and the plot state as they are now) into an image file whose client area is
// ancho x alto pixels; polares chooses the polar or the cartesian diagram.  false with a message in *error on failure.
bool ExportarDiagrama(FormatoImagen formato, const std::string& ruta, int ancho, int alto, bool polares, std::string* error);
// Writes the printed report (the finished diagram as POLARES chooses it, the results and the element table) as a
// one-page PDF.  false with a message in *error on failure.
bool ExportarInforme(const std::string& ruta, std::string* error);
