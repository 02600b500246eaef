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
thread_local GraficaDiagrama* grafica_hilo = nullptr;
thread_local PanelResultados* panel_hilo = nullptr;

} // namespace

void InstalarGraficaDiagrama(GraficaDiagrama* g) { grafica = g ? g : &grafica_muda; }
GraficaDiagrama& GraficaActual() { return grafica_hilo ? *grafica_hilo : *grafica; }
void InstalarPanelResultados(PanelResultados* p) { panel = p ? p : &panel_mudo; }
PanelResultados& PanelActual() { return panel_hilo ? *panel_hilo : *panel; }
void InstalarGraficaDiagramaHilo(GraficaDiagrama* g) { grafica_hilo = g; }
GraficaDiagrama* GraficaDiagramaHilo() { return grafica_hilo; }
void InstalarPanelResultadosHilo(PanelResultados* p) { panel_hilo = p; }
PanelResultados* PanelResultadosHilo() { return panel_hilo; }
GraficaDiagrama& GraficaMuda() { return grafica_muda; }
PanelResultados& PanelMudo() { return panel_mudo; }
