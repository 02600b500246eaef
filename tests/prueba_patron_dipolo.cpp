// The diagram of the default half-wave dipole on the real solver, against
// the figures of the thin half-wave dipole: 1.64 (2.15 dBi) at broadside, a
// -3 dB beamwidth of 78 degrees, a pattern symmetric about the equator and
// the same in every direction of the equatorial plane.
#include "estado.h"
#include "prueba_patron_registro.h"
#include "registro.h"

#include "model/declara.h"
#include "pattern/estado.h"
#include "pattern/procesos.h"
#include "solver/adaptar.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

class DiagramaDipolo : public ::testing::Test {
protected:
    void SetUp() override
    {
        EstadoInicial(an);
        InicializarVariables(an);
    }
    void TearDown() override { EstadoInicial(an); }
    Analisis an;
    RegistroMensajes mensajes;
    RegistroProgreso progreso;
    RegistroGrafica grafica;
};

TEST_F(DiagramaDipolo, PhiCutAtNinetyDegrees)
{
    Diagrama(an);
    ASSERT_TRUE(mensajes.mensajes.empty());
    EXPECT_EQ(an.MODIFICADO, 0);
    EXPECT_EQ(an.CALCULAR, 0);

    const auto p = Puntos(an);
    ASSERT_EQ(p.size(), 251u);
    EXPECT_NEAR(static_cast<double>(std::fabs(an.XMAXIMO)), PI / 2, 2e-4);
    EXPECT_NEAR(static_cast<double>(10 * std::log10(an.DIRECTIVIDAD)), 2.15, 0.1);
    EXPECT_NEAR(static_cast<double>(2 * an.ANCHOHAZ * 180 / PI), 78.0, 2.5);

    // Symmetric about the axis of the wire and about the equator; the levels
    // along the wire are nulls, at the -150 dB floor of the default scale.
    for (std::size_t i = 0; i < p.size(); ++i) {
        const auto& a = p[i];
        const auto& b = p[p.size() - 1 - i];
        ASSERT_NEAR(static_cast<double>(a.first + b.first), 0.0, 1e-12);
        if (a.second > -100) {
            ASSERT_NEAR(static_cast<double>(a.second - b.second), 0.0, 1e-6) << i;
        }
        ASSERT_LE(a.second, 1e-9);
    }
    const long double gm = 10 * std::log10(an.DIRECTIVIDAD);
    EXPECT_NEAR(static_cast<double>(p.front().second), static_cast<double>(-150 - gm), 1e-6);
    EXPECT_NEAR(static_cast<double>(p.back().second), static_cast<double>(-150 - gm), 1e-6);
    // At 45 degrees from the wire the thin dipole is 4.04 dB down
    // ([cos(pi/2 cos t) / sin t]^2 at t = 45 degrees).
    const long double t = PI / 4;
    const long double cerrada = 20 * std::log10(std::cos(PI / 2 * std::cos(t)) / std::sin(t));
    long double mas_cerca = 0, nivel = 0;
    for (const auto& q : p)
        if (std::fabs(q.first - t) < std::fabs(mas_cerca - t)) {
            mas_cerca = q.first;
            nivel = q.second;
        }
    ASSERT_LT(std::fabs(mas_cerca - t), 2 * PI / 250);
    const long double cerrada_muestra =
        20 * std::log10(std::cos(PI / 2 * std::cos(mas_cerca)) / std::sin(mas_cerca));
    EXPECT_NEAR(static_cast<double>(nivel), static_cast<double>(cerrada_muestra), 0.3);
    EXPECT_NEAR(static_cast<double>(cerrada), -4.04, 0.01);
}

TEST_F(DiagramaDipolo, EquatorialThetaCutIsOmnidirectional)
{
    an.CORTETHETA = 1;
    an.TH90 = 90;
    Diagrama(an);
    ASSERT_TRUE(mensajes.mensajes.empty());
    const auto p = Puntos(an);
    ASSERT_EQ(p.size(), 251u);
    for (const auto& q : p)
        ASSERT_NEAR(static_cast<double>(q.second), 0.0, 1e-9);
    EXPECT_EQ(an.ANCHOHAZ, 0);
    EXPECT_NEAR(static_cast<double>(10 * std::log10(an.DIRECTIVIDAD)), 2.15, 0.1);
}

} // namespace
