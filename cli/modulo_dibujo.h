// The batch analyser's drawing module: the pictures and the report drawn with
// Qt (exportar_qt.cpp, informe_qt.cpp) in a shared library of their own,
// which vastreno-cli loads only when a run asks for a picture or the report,
// so that every other run starts without Qt.  The module holds only the Qt
// code: the diagrams, the report layout and the drawing surface are in the
// analysis core, the shared library that the program and the module both
// link; the analysis it draws is the run's, passed to each entry.
#pragma once

#include "pattern/servicios.h"

#include <string>

// The module's entries, in the one symbol it exports (MODULO_DIBUJO_TABLA,
// C linkage): ExportarDiagrama, ExportarInforme and ExportarMapa
// (graphics/exportar.h).
struct ModuloDibujo {
    bool (*diagrama)(const Analisis& an, FormatoImagen formato, const std::string& ruta, int ancho, int alto,
                     bool polares, std::string* error);
    bool (*informe)(const Analisis& an, const std::string& ruta, std::string* error);
    bool (*mapa)(DibujoEsfera dibujo, const RejillaGanancia& r, const MaximoEsfera& m, long double suelo_dbi,
                 FormatoImagen formato, const std::string& ruta, int ancho, int alto, std::string* error);
};

inline constexpr const char* MODULO_DIBUJO_TABLA = "vastreno_modulo_dibujo";
extern "C" const ModuloDibujo vastreno_modulo_dibujo;

// vastreno-cli's picture services (exportar_modulo.cpp): the module, loaded
// the first time a run asks whether it can draw.
ServicioImagenes& ImagenesDelModulo();
