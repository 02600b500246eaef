#include "pattern/grafica.h"

namespace {

class GraficaMuda final : public GraficaDiagrama {
public:
    void BorrarGrafica() override {}
    void DibujarEjes(const Analisis&) override {}
    void DibujarEjesPolares(const Analisis&) override {}
    void DibujaFuncion(const Analisis&) override {}
    void DibujaFuncionPolares(const Analisis&) override {}
    void TomarSuperficie(bool) override {}
    void MoverA(int, int) override {}
    void DibujaPunto(const Analisis&, long double, long double) override {}
    void DibujaPuntoPolares(const Analisis&, long double, long double) override {}
    void LiberarSuperficie() override {}
};

class PanelMudo final : public PanelResultados {
public:
    void DibujaResultados(Analisis&) override {}
};

GraficaMuda grafica_muda;
PanelMudo panel_mudo;
GraficaDiagrama* grafica = &grafica_muda;
PanelResultados* panel = &panel_mudo;

} // namespace

void InstalarGraficaDiagrama(GraficaDiagrama* g) { grafica = g ? g : &grafica_muda; }
GraficaDiagrama& GraficaActual() { return *grafica; }
void InstalarPanelResultados(PanelResultados* p) { panel = p ? p : &panel_mudo; }
PanelResultados& PanelActual() { return *panel; }
