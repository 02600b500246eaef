// The pictures and the report drawn with Qt (graphics/qt: exportar_qt.cpp,
// informe_qt.cpp): what both front ends export.  The batch analyser reaches them through its
// picture services (pattern/servicios.h) and its drawing module; the
// windowed program calls them from its menu.
#pragma once

#include "pattern/servicios.h"

#include <string>

struct Analisis;

// true: the Qt build draws.
bool ExportarDisponible();
// ServicioImagenes::Diagrama and ServicioImagenes::Informe, drawn with Qt:
// the results of `an`.
bool ExportarDiagrama(const Analisis& an, FormatoImagen formato, const std::string& ruta, int ancho, int alto,
                      bool polares, std::string* error);
bool ExportarInforme(const Analisis& an, const std::string& ruta, std::string* error);
// ServicioImagenes::Mapa, drawn with Qt (graphics/mapa_ganancia.h).
bool ExportarMapa(DibujoEsfera dibujo, const RejillaGanancia& r, const MaximoEsfera& m, long double suelo_dbi,
                  FormatoImagen formato, const std::string& ruta, int ancho, int alto, std::string* error);
