// The picture services of an in-process run made of the drawing functions
// the test program links (graphics/exportar.h): the Qt drawing itself, or a
// test's stand-in for it.
#pragma once

#include "graphics/exportar.h"
#include "pattern/servicios.h"

class ImagenesExportar final : public ServicioImagenes {
public:
    bool Disponible() override { return ExportarDisponible(); }
    bool Diagrama(const Analisis& an, FormatoImagen formato, const std::string& ruta, int ancho, int alto,
                  bool polares, std::string* error) override
    {
        return ExportarDiagrama(an, formato, ruta, ancho, alto, polares, error);
    }
    bool Informe(const Analisis& an, const std::string& ruta, std::string* error) override
    {
        return ExportarInforme(an, ruta, error);
    }
    bool Mapa(DibujoEsfera dibujo, const RejillaGanancia& r, const MaximoEsfera& m, long double suelo_dbi,
              FormatoImagen formato, const std::string& ruta, int ancho, int alto, std::string* error) override
    {
        return ExportarMapa(dibujo, r, m, suelo_dbi, formato, ruta, ancho, alto, error);
    }
};
