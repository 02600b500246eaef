// The 3-D pattern on the recording surface: an isotropic pattern seen from
// any side is a disc of the pattern's radius, nearest faces last and the
// lit side towards the light; a short dipole's doughnut lies flat in a side
// view; the texts inside and apart at two sizes; the drag's turn.
#include "graphics/patron_3d.h"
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

// A grid every `paso` degrees, theta 0 to 180 and phi 0 below 360, of the
// gain g(theta) in dBi.
template <class F>
RejillaMapa Rejilla(long double paso, F g)
{
    RejillaMapa r;
    for (long double t = 0; t <= 180 + 1e-9L; t += paso)
        r.theta.push_back(t);
    for (long double f = 0; f < 360 - 1e-9L; f += paso)
        r.phi.push_back(f);
    for (long double t : r.theta)
        for (std::size_t j = 0; j < r.phi.size(); ++j)
            r.dbi.push_back(g(t));
    return r;
}

RejillaMapa Isotropa() { return Rejilla(5, [](long double) { return 0.0L; }); }

RejillaMapa DipoloCorto()
{
    return Rejilla(5, [](long double t) {
        const long double s = std::sin(t * std::numbers::pi_v<long double> / 180);
        return s == 0 ? -std::numeric_limits<long double>::infinity() : 10 * std::log10(1.5L * s * s);
    });
}

MarcoPatron Marco(int ancho, int alto)
{
    std::vector<Primitiva> nada;
    SuperficieRegistro dc(ancho, alto, &nada);
    return MarcoDePatron(dc, ancho, alto);
}

int Luz(COLORREF c) { return 299 * GetRValue(c) + 587 * GetGValue(c) + 114 * GetBValue(c); }

const Vista3D VISTAS[] = {{0, 0}, {35, 25}, {-120, 60}, {90, -30}, {10, 90}};

TEST(Patron3D, LaIsotropaEsUnDiscoDeSuRadio)
{
    const MarcoPatron m = Marco(600, 500);
    for (const Vista3D& v : VISTAS) {
        SCOPED_TRACE(std::to_string(static_cast<double>(v.azimut)) + " " +
                     std::to_string(static_cast<double>(v.elevacion)));
        // 0 dBi everywhere over a floor of -10: every sample at the
        // greatest gain, the radius 1.
        const std::vector<Cara3D> caras = CarasDelPatron(Isotropa(), -10, v, m);
        ASSERT_EQ(caras.size(), 36u * 72u);
        long double mayor = 0;
        for (const Cara3D& c : caras)
            for (const POINT& p : c.esquinas) {
                const long double d = std::hypot(p.x - m.cx, p.y - m.cy);
                EXPECT_LE(d, m.radio + 1);
                mayor = std::max(mayor, d);
            }
        EXPECT_GE(mayor, m.radio - 1);
        // Farthest first: the last face drawn faces the viewer, at the
        // centre, and the depths never decrease.
        for (std::size_t k = 1; k < caras.size(); ++k)
            EXPECT_LE(caras[k - 1].profundidad, caras[k].profundidad);
        EXPECT_GT(caras.back().profundidad, 0.99L);
        long double x = 0, y = 0;
        for (const POINT& p : caras.back().esquinas)
            x += p.x / 4.0L, y += p.y / 4.0L;
        EXPECT_LT(std::hypot(x - m.cx, y - m.cy), 0.1L * m.radio);
        // The brightest face stands up and to the left, towards the light.
        const Cara3D* clara = &caras.front();
        for (const Cara3D& c : caras)
            if (c.profundidad > 0 && Luz(c.color) > Luz(clara->color))
                clara = &c;
        long double cx = 0, cy = 0;
        for (const POINT& p : clara->esquinas)
            cx += p.x / 4.0L, cy += p.y / 4.0L;
        EXPECT_LT(cx, m.cx);
        EXPECT_LT(cy, m.cy);
        EXPECT_GT(Luz(clara->color), Luz(caras.front().color));
    }
}

TEST(Patron3D, ElDipoloCortoDeLadoEsUnToroAplanado)
{
    const MarcoPatron m = Marco(600, 500);
    // Seen from the side: no field along z, so the pattern reaches across
    // (its maximum, broadside, at the radius) much farther than up.
    const std::vector<Cara3D> caras = CarasDelPatron(DipoloCorto(), -20, {0, 0}, m);
    ASSERT_FALSE(caras.empty());
    long double ancho = 0, alto = 0;
    for (const Cara3D& c : caras)
        for (const POINT& p : c.esquinas) {
            ancho = std::max(ancho, std::fabs(static_cast<long double>(p.x - m.cx)));
            alto = std::max(alto, std::fabs(static_cast<long double>(p.y - m.cy)));
        }
    // The maximum, 1.76 dBi broadside, at the radius.
    EXPECT_NEAR(ancho, m.radio, 1.5L);
    EXPECT_LT(alto, 0.75L * ancho);
}

TEST(Patron3D, TextosDentroYSinChoques)
{
    for (const auto& [ancho, alto] : {std::pair{381, 336}, std::pair{960, 640}})
        for (const Vista3D& v : VISTAS) {
            SCOPED_TRACE(std::to_string(ancho) + " x " + std::to_string(alto));
            std::vector<Primitiva> registro;
            SuperficieRegistro dc(ancho, alto, &registro);
            DibujaPatron3D(dc, ancho, alto, DipoloCorto(), std::numeric_limits<long double>::quiet_NaN(), v);
            EXPECT_EQ(TextosQueChocan(registro, ancho, alto), "");
            std::vector<std::string> textos;
            std::size_t poligonos = 0;
            for (const Primitiva& p : registro) {
                if (p.tipo == Primitiva::Tipo::TEXTO)
                    textos.push_back(p.texto);
                poligonos += p.tipo == Primitiva::Tipo::POLIGONO;
            }
            EXPECT_GT(poligonos, 1000u);
            for (const char* t : {"dBi", "Máx: 1.76 dBi en Theta = 90.0º, Phi = 0.0º"})
                EXPECT_NE(std::find(textos.begin(), textos.end(), t), textos.end()) << t;
            // The default floor: 30 dB under the maximum, down to 5 dB.
            EXPECT_NE(std::find(textos.begin(), textos.end(), "Radio: dB sobre -30 dBi"), textos.end());
            for (const std::string& t : textos)
                EXPECT_EQ(t.find("inf"), std::string::npos) << t;
        }
}

TEST(Patron3D, ElArrastreGiraLaVista)
{
    struct Caso {
        Vista3D desde;
        int dx, dy;
        long double azimut, elevacion;
    };
    const Caso casos[] = {
        {{35, 25}, 10, 0, 30, 25},     {{35, 25}, 0, -20, 35, 15},  {{-175, 0}, 20, 0, 175, 0},
        {{170, 0}, -40, 0, -170, 0},   {{0, 80}, 0, 40, 0, 90},     {{0, -80}, 0, -40, 0, -90},
    };
    for (const Caso& c : casos) {
        const Vista3D v = VistaGirada(c.desde, c.dx, c.dy);
        EXPECT_NEAR(v.azimut, c.azimut, 1e-12L) << c.dx << " " << c.dy;
        EXPECT_NEAR(v.elevacion, c.elevacion, 1e-12L) << c.dx << " " << c.dy;
    }
}

} // namespace
