// The optimiser's live plot on a recording surface: the best objective
// against the evaluations, broken before the first feasible one, and the
// current best values beside it.
#include "graphics/optimizacion_grafica.h"
#include "platform/superficie_registro.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

constexpr int ANCHO = 900, ALTO = 400;

std::vector<Primitiva> Dibuja(const CuadroOptimizacion& c)
{
    std::vector<Primitiva> registro;
    SuperficieRegistro dc(ANCHO, ALTO, &registro);
    DibujaOptimizacion(dc, ANCHO, ALTO, c);
    return registro;
}

// The points of the curve (the 2-pixel pen), in order: where each move
// and each line begins, and the end of the last line.
std::vector<std::pair<int, int>> Curva(const std::vector<Primitiva>& r, int* tramos)
{
    std::vector<std::pair<int, int>> p;
    *tramos = 0;
    for (const Primitiva& q : r) {
        if (q.pluma.ancho != 2)
            continue;
        if (q.tipo == Primitiva::Tipo::MOVER) {
            // The dot that starts a stretch moves back to its point.
            if (!p.empty() && p.back() == std::pair{q.x1, q.y1})
                continue;
            ++*tramos;
            p.push_back({q.x1, q.y1});
        } else if (q.tipo == Primitiva::Tipo::LINEA && q.x2 != q.x1 + 1) {
            p.push_back({q.x2, q.y2});
        }
    }
    return p;
}

bool HayTexto(const std::vector<Primitiva>& r, const std::string& t)
{
    for (const Primitiva& q : r)
        if (q.tipo == Primitiva::Tipo::TEXTO && q.texto == t)
            return true;
    return false;
}

TEST(GraficaOptimizacion, ElMejorObjetivoContraLasEvaluaciones)
{
    const long double nada = std::numeric_limits<long double>::quiet_NaN();
    CuadroOptimizacion c;
    // Evaluations 1 and 2 infeasible; then 8, 4, 4, 2 of a budget of 10.
    c.historia = {nada, nada, 8, 4, 4, 2};
    c.evaluaciones = 10;
    c.valores = {"Evaluación 6 de 10", "v1 = 0.47"};
    const std::vector<Primitiva> r = Dibuja(c);
    const MarcoOptimizacion m = MarcoDeOptimizacion(ANCHO, ALTO);
    ASSERT_LT(m.izq, m.der);
    ASSERT_LT(m.arriba, m.abajo);
    ASSERT_LE(m.der, m.texto_x);

    int tramos = 0;
    const std::vector<std::pair<int, int>> p = Curva(r, &tramos);
    EXPECT_EQ(tramos, 1); // nothing before the first feasible evaluation
    ASSERT_EQ(p.size(), 4u);
    // x: evaluation k of 10 at k tenths of the frame; y: the values' span
    // 2 .. 8 is a whole number of round steps (2), so it fills the frame.
    const auto x = [&](int k) { return static_cast<int>(std::lround(m.izq + k / 10.0 * (m.der - m.izq))); };
    const auto y = [&](double v) {
        return static_cast<int>(std::lround(m.abajo - (v - 2) / 6 * (m.abajo - m.arriba)));
    };
    const double valores[] = {8, 4, 4, 2};
    for (int j = 0; j < 4; ++j) {
        SCOPED_TRACE(j);
        EXPECT_EQ(p[static_cast<std::size_t>(j)].first, x(j + 3));
        EXPECT_EQ(p[static_cast<std::size_t>(j)].second, y(valores[j]));
    }
    EXPECT_EQ(p.front().second, m.arriba);
    EXPECT_EQ(p.back().second, m.abajo);
    // The axis: 0 to the budget; the values beside the plot, in order.
    EXPECT_TRUE(HayTexto(r, "0"));
    EXPECT_TRUE(HayTexto(r, "10"));
    EXPECT_TRUE(HayTexto(r, "Evaluaciones"));
    int linea = -1;
    for (const Primitiva& q : r)
        if (q.tipo == Primitiva::Tipo::TEXTO && (q.texto == c.valores[0] || q.texto == c.valores[1])) {
            EXPECT_EQ(q.x1, m.texto_x);
            EXPECT_GT(q.y1, linea);
            EXPECT_EQ(q.texto, c.valores[linea < 0 ? 0 : 1]);
            linea = q.y1;
        }
    EXPECT_GE(linea, 0);
}

TEST(GraficaOptimizacion, SinNadaQueDibujar)
{
    struct Caso {
        std::vector<long double> historia;
        const char* aviso;
    };
    const long double nada = std::numeric_limits<long double>::quiet_NaN();
    const Caso casos[] = {{{}, "Sin evaluaciones todavía"},
                          {{nada, nada, nada}, "Ninguna antena válida todavía"}};
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.aviso);
        CuadroOptimizacion c;
        c.historia = caso.historia;
        c.evaluaciones = 3;
        const std::vector<Primitiva> r = Dibuja(c);
        int tramos = 0;
        EXPECT_TRUE(Curva(r, &tramos).empty());
        EXPECT_TRUE(HayTexto(r, caso.aviso));
    }
    // One value, however many times: a dot in a frame of some height.
    CuadroOptimizacion c;
    c.historia = {5, 5};
    c.evaluaciones = 2;
    int tramos = 0;
    const std::vector<std::pair<int, int>> p = Curva(Dibuja(c), &tramos);
    ASSERT_EQ(p.size(), 2u);
    const MarcoOptimizacion m = MarcoDeOptimizacion(ANCHO, ALTO);
    EXPECT_GT(p[0].second, m.arriba);
    EXPECT_LT(p[0].second, m.abajo);
    EXPECT_EQ(p[0].second, p[1].second);
}

} // namespace
