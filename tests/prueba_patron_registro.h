// Recorders for the pattern tests: every call that the cut and the diagram
// driver make to the drawing layer and to the results panel; the points a
// cut left in listaF; and the beamwidth search's bisection over each side.
#pragma once

#include "model/declara.h"
#include "pattern/estado.h"
#include "pattern/grafica.h"
#include "pattern/procesos.h"

#include <string>
#include <utility>
#include <vector>

// The points of the analysis's listaF (angle, dB), in order.
inline std::vector<std::pair<long double, long double>> Puntos(Analisis& an)
{
    std::vector<std::pair<long double, long double>> v;
    an.listaF.PrimeraCaja();
    for (tagCaja c = an.listaF.MiraCaja(); c.cox != FINLISTA && c.coy != FINLISTA; c = an.listaF.MiraCaja())
        v.emplace_back(c.cox, c.coy);
    return v;
}

// The bisection over each whole side (pi/2), as the top-level search runs it
// where a side holds only the crossing of the main lobe: the half
// beamwidth it gives (0 when a side misses the level by more than 0.2 dB).
inline long double AnchoSoloBiseccion(Analisis& an, long double nivel, long double Ph, long double exactitud)
{
    const long double e1 = AnchoHaz(an, nivel, an.XMAXIMO - PI / 2, an.XMAXIMO, Ph, exactitud, 0);
    const long double izquierda = an.ANCHOHAZ;
    const long double e2 = AnchoHaz(an, nivel, an.XMAXIMO, an.XMAXIMO + PI / 2, Ph, exactitud, 0);
    const long double derecha = an.ANCHOHAZ;
    return (e1 <= 0.2 && e2 <= 0.2) ? (derecha - izquierda) / 2 : 0;
}

struct LlamadaGrafica {
    std::string que; // name of the operation
    long double x = 0;
    long double y = 0;
};

class RegistroGrafica final : public GraficaDiagrama, public PanelResultados {
public:
    RegistroGrafica()
    {
        InstalarGraficaDiagrama(this);
        InstalarPanelResultados(this);
    }
    ~RegistroGrafica() override
    {
        InstalarGraficaDiagrama(nullptr);
        InstalarPanelResultados(nullptr);
    }
    void BorrarGrafica() override { Anota("BorrarGrafica"); }
    void DibujarEjes(const Analisis&) override { Anota("DibujarEjes"); }
    void DibujarEjesPolares(const Analisis&) override { Anota("DibujarEjesPolares"); }
    void DibujaFuncion(const Analisis&) override { Anota("DibujaFuncion"); }
    void DibujaFuncionPolares(const Analisis&) override { Anota("DibujaFuncionPolares"); }
    void TomarSuperficie(bool polares) override { Anota(polares ? "TomarSuperficie polar" : "TomarSuperficie xy"); }
    void MoverA(int x, int y) override { Anota("MoverA", x, y); }
    void DibujaPunto(const Analisis&, long double x, long double y) override { Anota("DibujaPunto", x, y); }
    void DibujaPuntoPolares(const Analisis&, long double x, long double y) override
    {
        Anota("DibujaPuntoPolares", x, y);
    }
    void LiberarSuperficie() override { Anota("LiberarSuperficie"); }
    void DibujaResultados(Analisis&) override { Anota("DibujaResultados"); }

    // The names in order, runs of the same point operation folded into one
    // "name xN" entry, so that a whole diagram reads as a short sequence.
    std::vector<std::string> Secuencia() const
    {
        std::vector<std::string> s;
        std::size_t i = 0;
        while (i < llamadas.size()) {
            std::size_t j = i;
            while (j < llamadas.size() && llamadas[j].que == llamadas[i].que)
                ++j;
            const bool punto = llamadas[i].que == "DibujaPunto" || llamadas[i].que == "DibujaPuntoPolares";
            if (punto)
                s.push_back(llamadas[i].que + " x" + std::to_string(j - i));
            else
                for (std::size_t q = i; q < j; ++q)
                    s.push_back(llamadas[q].que);
            i = j;
        }
        return s;
    }
    std::vector<LlamadaGrafica> De(const std::string& que) const
    {
        std::vector<LlamadaGrafica> r;
        for (const LlamadaGrafica& l : llamadas)
            if (l.que == que)
                r.push_back(l);
        return r;
    }

    std::vector<LlamadaGrafica> llamadas;

private:
    void Anota(const char* que, long double x = 0, long double y = 0) { llamadas.push_back({que, x, y}); }
};
