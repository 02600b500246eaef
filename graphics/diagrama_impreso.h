// The radiation diagram on the printed page: the report hands its page to
// this module, which draws the stored cut there with the printer mapping.
#pragma once

#include "pattern/informe.h"

class DiagramaEnPagina final : public DiagramaImpreso {
public:
    void Dibujar(const Analisis& an, Superficie& pagina, long ancho, long alto, bool polares) override;
};

// The one diagram on the page, for a set of services (pattern/servicios.h).
DiagramaImpreso* DiagramaDeLaPagina();
