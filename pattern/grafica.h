// What the pattern cut and the diagram driver draw, and on what.  The
// graphics module implements the diagram (cartesian and polar) and the shell
// the results panel; both install themselves here, so that this module never
// includes the modules above it.  Without an installed drawing nothing is
// drawn (the batch analyser computes cuts this way).
#pragma once

struct Analisis;

class GraficaDiagrama {
public:
    virtual ~GraficaDiagrama() = default;

    // Clears the diagram window's client area.
    virtual void BorrarGrafica() = 0;
    // Axes of the cartesian and of the polar diagram of the analysis
    // (nothing while its COMPARAR).
    virtual void DibujarEjes(const Analisis& an) = 0;
    virtual void DibujarEjesPolares(const Analisis& an) = 0;
    // The whole diagram redrawn from the analysis's listaF.
    virtual void DibujaFuncion(const Analisis& an) = 0;
    virtual void DibujaFuncionPolares(const Analisis& an) = 0;

    // Drawing point by point while a cut is sampled: take the diagram
    // window's surface and set up the polar or cartesian mapping, move the
    // pen, draw curve points (square coordinates as NormX and NormY give
    // them, in the analysis's plot range), and give the surface back.
    virtual void TomarSuperficie(bool polares) = 0;
    virtual void MoverA(int x, int y) = 0;
    virtual void DibujaPunto(const Analisis& an, long double x, long double y) = 0;
    virtual void DibujaPuntoPolares(const Analisis& an, long double x, long double y) = 0;
    virtual void LiberarSuperficie() = 0;
};

class PanelResultados {
public:
    virtual ~PanelResultados() = default;
    // Redraws the results texts of the main window: those of the analysis.
    // Not const: the panel counts the modes of the list again, and the
    // count is the analysis's (maximo_dipolos).
    virtual void DibujaResultados(Analisis& an) = 0;
};

// nullptr goes back to drawing nothing.
void InstalarGraficaDiagrama(GraficaDiagrama* grafica);
GraficaDiagrama& GraficaActual();
void InstalarPanelResultados(PanelResultados* panel);
PanelResultados& PanelActual();
// A drawing and a panel for the calling thread alone, over the process's
// (GraficaActual and PanelActual give them on this thread while they are
// installed): a sweep silences both so for its points.  nullptr goes back
// to the process's; GraficaMuda and PanelMudo draw nothing.
void InstalarGraficaDiagramaHilo(GraficaDiagrama* grafica);
GraficaDiagrama* GraficaDiagramaHilo();
void InstalarPanelResultadosHilo(PanelResultados* panel);
PanelResultados* PanelResultadosHilo();
GraficaDiagrama& GraficaMuda();
PanelResultados& PanelMudo();
