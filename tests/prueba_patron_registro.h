// Recorders for the pattern tests: every call that the cut and the diagram
// driver make to the drawing layer and to the results panel; and the points
// a cut left in listaF.
#pragma once

#include "pattern/grafica.h"
#include "pattern/estado.h"

#include <string>
#include <utility>
#include <vector>

// The points of listaF (angle, dB), in order.
inline std::vector<std::pair<long double, long double>> Puntos()
{
    std::vector<std::pair<long double, long double>> v;
    listaF.PrimeraCaja();
    for (tagCaja c = listaF.MiraCaja(); c.cox != FINLISTA && c.coy != FINLISTA; c = listaF.MiraCaja())
        v.emplace_back(c.cox, c.coy);
    return v;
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
    void DibujarEjes() override { Anota("DibujarEjes"); }
    void DibujarEjesPolares() override { Anota("DibujarEjesPolares"); }
    void DibujaFuncion() override { Anota("DibujaFuncion"); }
    void DibujaFuncionPolares() override { Anota("DibujaFuncionPolares"); }
    void TomarSuperficie(bool polares) override { Anota(polares ? "TomarSuperficie polar" : "TomarSuperficie xy"); }
    void MoverA(int x, int y) override { Anota("MoverA", x, y); }
    void DibujaPunto(long double x, long double y) override { Anota("DibujaPunto", x, y); }
    void DibujaPuntoPolares(long double x, long double y) override { Anota("DibujaPuntoPolares", x, y); }
    void LiberarSuperficie() override { Anota("LiberarSuperficie"); }
    void DibujaResultados() override { Anota("DibujaResultados"); }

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
