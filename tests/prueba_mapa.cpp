// The colour map of the gain on the recording surface: a short dipole's
// closed-form gain over a grid, its texts inside the picture and apart at
// two sizes, the cells' colours against the closed form, the scale's ends,
// no field drawn as the floor (never as a number), and a pixel read back as
// its direction.
#include "graphics/mapa_ganancia.h"
#include "pattern/textos.h"
#include "platform/superficie_registro.h"
#include "tests/cajas_texto.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

namespace {

// A short dipole along z: gain 1.5 sin² theta, in dBi; none on the axis.
long double GananciaDipoloCorto(long double theta_grados)
{
    const long double s = std::sin(theta_grados * std::numbers::pi_v<long double> / 180);
    return 10 * std::log10(1.5L * s * s);
}

RejillaMapa Dipolo(long double paso_theta, long double paso_phi)
{
    RejillaMapa r;
    for (long double t = 0; t <= 180 + 1e-9L; t += paso_theta)
        r.theta.push_back(t);
    for (long double f = -180; f <= 180 + 1e-9L; f += paso_phi)
        r.phi.push_back(f);
    for (long double t : r.theta)
        for (std::size_t j = 0; j < r.phi.size(); ++j)
            r.dbi.push_back(t == 0 || t == 180 ? -std::numeric_limits<long double>::infinity()
                                               : GananciaDipoloCorto(t));
    return r;
}

std::vector<Primitiva> Dibujo(int ancho, int alto, const RejillaMapa& r, long double suelo,
                              const std::vector<CorteMapa>& cortes = {})
{
    std::vector<Primitiva> registro;
    SuperficieRegistro dc(ancho, alto, &registro);
    DibujaMapa(dc, ancho, alto, r, suelo, cortes);
    return registro;
}

std::vector<std::string> Textos(const std::vector<Primitiva>& registro)
{
    std::vector<std::string> t;
    for (const Primitiva& p : registro)
        if (p.tipo == Primitiva::Tipo::TEXTO)
            t.push_back(p.texto);
    return t;
}

bool Tiene(const std::vector<std::string>& textos, const std::string& t)
{
    return std::find(textos.begin(), textos.end(), t) != textos.end();
}

// The colour the cells give the pixel (x, y): the last fill over it.
bool ColorEn(const std::vector<Primitiva>& registro, int x, int y, COLORREF* color)
{
    bool hay = false;
    for (const Primitiva& p : registro)
        if (p.tipo == Primitiva::Tipo::RELLENO && x >= p.x1 && x < p.x2 && y >= p.y1 && y < p.y2) {
            *color = p.pincel.color;
            hay = true;
        }
    return hay;
}

struct Tamano {
    int ancho, alto;
};
const Tamano TAMANOS[] = {{381, 336}, {960, 640}};

TEST(MapaGanancia, TextosDentroYSinChoques)
{
    for (const Tamano& t : TAMANOS)
        for (long double suelo : {-20.0L, -3.0L, -40.0L}) {
            SCOPED_TRACE(std::to_string(t.ancho) + " x " + std::to_string(t.alto) + ", suelo " +
                         std::to_string(static_cast<double>(suelo)));
            const std::vector<Primitiva> registro = Dibujo(t.ancho, t.alto, Dipolo(2, 5), suelo);
            EXPECT_EQ(TextosQueChocan(registro, t.ancho, t.alto), "");
            const std::vector<std::string> textos = Textos(registro);
            for (const char* fijo : {"dBi", "Theta (º)", "Phi (º)", "0", "90", "180"})
                EXPECT_TRUE(Tiene(textos, fijo)) << fijo;
            // The scale from the floor, labelled at both ends.
            EXPECT_TRUE(Tiene(textos, TextoFormato("%.0Lf", suelo)));
            for (const std::string& x : textos) {
                EXPECT_EQ(x.find("999"), std::string::npos) << x;
                EXPECT_EQ(x.find("inf"), std::string::npos) << x;
                EXPECT_EQ(x.find("nan"), std::string::npos) << x;
            }
        }
}

TEST(MapaGanancia, ElMaximoDelDipoloCortoEscrito)
{
    // 1.5 = 1.7609 dBi at theta 90.
    const std::vector<std::string> textos = Textos(Dibujo(381, 336, Dipolo(2, 5), -20));
    EXPECT_TRUE(Tiene(textos, "Máx: 1.76 dBi en Theta = 90.0º, Phi = -180.0º"));
    RejillaMapa r = Dipolo(2, 5);
    r.hay_maximo = true;
    r.theta_maximo = 90;
    r.phi_maximo = 45;
    r.dbi_maximo = 10 * std::log10(1.5L);
    EXPECT_TRUE(Tiene(Textos(Dibujo(381, 336, r, -20)), "Máx: 1.76 dBi en Theta = 90.0º, Phi = 45.0º"));
}

TEST(MapaGanancia, ColoresDeLasCeldasSegunLaFormaCerrada)
{
    const int ancho = 960, alto = 640;
    const long double suelo = -20;
    const RejillaMapa r = Dipolo(1, 5);
    const std::vector<Primitiva> registro = Dibujo(ancho, alto, r, suelo);
    std::vector<Primitiva> nada;
    SuperficieRegistro dc(ancho, alto, &nada);
    const MarcoMapa m = MarcoDeMapa(dc, ancho, alto);
    const long double techo = TechoDeMapa(r, suelo);
    // A 1.76 dBi maximum over a -20 dB floor: steps of 5 dB, the top at 5.
    EXPECT_EQ(techo, 5);
    for (long double theta : {1.0L, 10.0L, 30.0L, 60.0L, 90.0L, 120.0L, 175.0L}) {
        // The pixel row at the middle of that sample's cell.
        const int y = static_cast<int>(std::lround(m.arriba + theta / 180 * (m.abajo - m.arriba)));
        COLORREF c = 0;
        ASSERT_TRUE(ColorEn(registro, (m.izq + m.der) / 2, y, &c)) << static_cast<double>(theta);
        const long double g = GananciaDipoloCorto(theta);
        EXPECT_EQ(c, ColorDeEscala(g < suelo ? 0 : (g - suelo) / (techo - suelo))) << static_cast<double>(theta);
    }
    // On the axis, where there is no field, the floor's colour.
    COLORREF c = 0;
    ASSERT_TRUE(ColorEn(registro, (m.izq + m.der) / 2, m.arriba, &c));
    EXPECT_EQ(c, ColorDeEscala(0));
    // Every cell inside the plot.
    for (const Primitiva& p : registro)
        if (p.tipo == Primitiva::Tipo::RELLENO && p.x2 <= m.der) {
            EXPECT_GE(p.x1, m.izq);
            EXPECT_GE(p.y1, m.arriba);
            EXPECT_LE(p.y2, m.abajo);
        }
}

TEST(MapaGanancia, EscalaDeColores)
{
    EXPECT_EQ(ColorDeEscala(0), RGB(68, 1, 84));
    EXPECT_EQ(ColorDeEscala(1), RGB(253, 231, 37));
    EXPECT_EQ(ColorDeEscala(-5), ColorDeEscala(0));
    EXPECT_EQ(ColorDeEscala(std::numeric_limits<long double>::quiet_NaN()), ColorDeEscala(0));
    // Brighter all the way up.
    auto luz = [](COLORREF c) { return 299 * GetRValue(c) + 587 * GetGValue(c) + 114 * GetBValue(c); };
    for (int k = 1; k <= 100; ++k)
        EXPECT_GT(luz(ColorDeEscala(k / 100.0L)), luz(ColorDeEscala((k - 1) / 100.0L))) << k;
}

TEST(MapaGanancia, SinCampoNiRejilla)
{
    RejillaMapa r = Dipolo(10, 10);
    for (long double& g : r.dbi)
        g = -std::numeric_limits<long double>::infinity();
    const std::vector<Primitiva> registro = Dibujo(381, 336, r, -20);
    EXPECT_TRUE(Tiene(Textos(registro), "Sin campo radiado"));
    EXPECT_EQ(TextosQueChocan(registro, 381, 336), "");
    const std::vector<Primitiva> vacio = Dibujo(381, 336, RejillaMapa{}, -20);
    EXPECT_EQ(TextosQueChocan(vacio, 381, 336), "");
    EXPECT_TRUE(Tiene(Textos(vacio), "Sin campo radiado"));
}

// A direction below the ground has no value: none on the map, drawn at the
// floor as no field is, whatever gain the grid holds there; the others in
// dBi.
TEST(MapaGanancia, BajoElSueloSinValor)
{
    RejillaGanancia g;
    g.paso_theta = 90;
    g.paso_phi = 90;
    g.n_theta = 3;
    g.n_phi = 4;
    g.ganancia.assign(12, 2.0L);
    g.bajo_suelo.assign(12, 0);
    g.bajo_suelo[g.Indice(1, 2)] = 1;
    const RejillaMapa r = MapaDeRejilla(g, MaximoEsfera{});
    ASSERT_TRUE(r.Valida());
    for (long i = 0; i < 3; ++i)
        for (long j = 0; j < 4; ++j) {
            const long double db = r.dbi[static_cast<std::size_t>(i * 4 + j)];
            if (i == 1 && j == 2)
                EXPECT_EQ(db, -std::numeric_limits<long double>::infinity());
            else
                EXPECT_EQ(db, 10 * std::log10(2.0L));
        }
}

TEST(MapaGanancia, DireccionDeUnPixel)
{
    const RejillaMapa r = Dipolo(2, 5);
    for (const Tamano& t : TAMANOS) {
        std::vector<Primitiva> nada;
        SuperficieRegistro dc(t.ancho, t.alto, &nada);
        const MarcoMapa m = MarcoDeMapa(dc, t.ancho, t.alto);
        long double theta = 0, phi = 0;
        ASSERT_TRUE(DireccionDelMapa(dc, t.ancho, t.alto, r, m.izq, m.arriba, &theta, &phi));
        EXPECT_EQ(theta, 0);
        EXPECT_EQ(phi, -180);
        ASSERT_TRUE(DireccionDelMapa(dc, t.ancho, t.alto, r, (m.izq + m.der) / 2, (m.arriba + m.abajo) / 2, &theta,
                                     &phi));
        const long double px_theta = 180.0L / (m.abajo - m.arriba), px_phi = 360.0L / (m.der - m.izq);
        EXPECT_NEAR(theta, 90, px_theta);
        EXPECT_NEAR(phi, 0, px_phi);
        EXPECT_FALSE(DireccionDelMapa(dc, t.ancho, t.alto, r, m.der + 2, m.arriba, &theta, &phi));
        EXPECT_FALSE(DireccionDelMapa(dc, t.ancho, t.alto, r, m.izq, m.arriba - 1, &theta, &phi));
    }
}

TEST(MapaGanancia, CortesSobreElMapa)
{
    const int ancho = 960, alto = 640;
    const std::vector<Primitiva> registro =
        Dibujo(ancho, alto, Dipolo(2, 5), -20, {{false, 0}, {true, 90}});
    std::vector<Primitiva> nada;
    SuperficieRegistro dc(ancho, alto, &nada);
    const MarcoMapa m = MarcoDeMapa(dc, ancho, alto);
    const int x = static_cast<int>(std::lround(m.izq + (m.der - m.izq) / 2.0L));
    const int y = static_cast<int>(std::lround(m.arriba + (m.abajo - m.arriba) / 2.0L));
    bool vertical = false, horizontal = false;
    for (const Primitiva& p : registro)
        if (p.tipo == Primitiva::Tipo::LINEA && p.pluma.estilo == PS_DOT) {
            vertical |= p.x1 == x && p.x2 == x && p.y1 == m.arriba && p.y2 == m.abajo;
            horizontal |= p.y1 == y && p.y2 == y && p.x1 == m.izq && p.x2 == m.der;
        }
    EXPECT_TRUE(vertical);
    EXPECT_TRUE(horizontal);
}

} // namespace
