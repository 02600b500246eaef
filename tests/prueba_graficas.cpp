// The cartesian and the polar diagram, asserted on the recording window:
// labels, titles, grid, frame, reference lines, mappings and clamping.
#include "graphics/graficas.h"

#include "model/declara.h"
#include "pattern/estado.h"
#include "pattern/grafica.h"
#include "pattern/procesos.h"
#include "platform/superficie_registro.h"
#include "solver/adaptar.h"
#include "tests/cajas_texto.h"
#include "tests/estado.h"
#include "tests/sustituye.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

using Tipo = Primitiva::Tipo;

const COLORREF VERDE = RGB(0, 250, 0);
const COLORREF AZUL = RGB(0, 0, 250);
const COLORREF ROJO = RGB(250, 0, 0);

struct Texto {
    int x, y;
    unsigned alineacion;
    std::string texto;
    bool operator==(const Texto&) const = default;
};

std::ostream& operator<<(std::ostream& o, const Texto& t)
{
    return o << "\"" << t.texto << "\" " << t.alineacion << " (" << t.x << "," << t.y << ")";
}

struct Segmento {
    int x1, y1, x2, y2;
    bool operator==(const Segmento&) const = default;
};

std::ostream& operator<<(std::ostream& o, const Segmento& s)
{
    return o << "(" << s.x1 << "," << s.y1 << ")-(" << s.x2 << "," << s.y2 << ")";
}

// Half-wave dipole along z: relative gain in a cut through its axis, in dB
// with a floor, sampled as the cut stores it.
long double DipoloDb(long double theta)
{
    const long double s = std::sin(theta);
    if (std::fabs(s) < 1e-9)
        return -150;
    const long double f = std::cos(PI / 2 * std::cos(theta)) / s;
    const long double g = f * f;
    return g < 1e-15 ? -150 : 10 * std::log10(g);
}

void LlenarListaF(Analisis& an, int pasos)
{
    an.listaF.NuevaLista();
    for (int i = 0; i <= pasos; ++i) {
        const long double t = -PI + 2 * PI * i / pasos;
        an.listaF.NuevaCaja(tagCaja{t, DipoloDb(t), nullptr});
    }
    an.listaF.NuevaCaja(tagCaja{FINLISTA, FINLISTA, nullptr});
}

class Graficas : public ::testing::Test {
protected:
    void SetUp() override
    {
        EstadoInicial(an);
        ReiniciarGraficas();
        hwndgraf = &ventana;
        AnchoAreaTrabajo = 381;
        AltoAreaTrabajo = 336;
    }
    void TearDown() override
    {
        InstalarGraficaDiagrama(nullptr);
        ReiniciarGraficas();
        EstadoInicial(an);
    }

    std::vector<Texto> Textos() const
    {
        std::vector<Texto> r;
        for (const Primitiva& p : ventana.registro)
            if (p.tipo == Tipo::TEXTO)
                r.push_back({p.x1, p.y1, p.alineacion, p.texto});
        return r;
    }
    std::vector<Segmento> Lineas(COLORREF color, int estilo) const
    {
        std::vector<Segmento> r;
        for (const Primitiva& p : ventana.registro)
            if (p.tipo == Tipo::LINEA && p.pluma.color == color && p.pluma.estilo == estilo)
                r.push_back({p.x1, p.y1, p.x2, p.y2});
        return r;
    }
    const Primitiva* TextoDado(const std::string& t) const
    {
        for (const Primitiva& p : ventana.registro)
            if (p.tipo == Tipo::TEXTO && p.texto == t)
                return &p;
        return nullptr;
    }
    bool Contiene(const Texto& t) const
    {
        const auto ts = Textos();
        return std::find(ts.begin(), ts.end(), t) != ts.end();
    }

    Analisis an;
    VentanaRegistro ventana{381, 336};
};

} // namespace

TEST_F(Graficas, EtiquetasDeAnguloDelDiagramaCartesiano)
{
    DibujarEjes(an);
    std::vector<Texto> angulos;
    for (const Texto& t : Textos())
        if (t.y == -5)
            angulos.push_back(t);
    // Eleven labels, one per division, then the two ends.  The positions
    // step by 1000 / 12 as reals and are truncated: within one unit of
    // k × 1000 / 12.
    const unsigned ct = TA_CENTER | TA_TOP;
    const std::vector<std::string> esperados = {"-150", "-120", "-90", "-60", "-30", "0", "30",
                                                "60",   "90",   "120", "150", "-180", "180"};
    ASSERT_EQ(angulos.size(), esperados.size());
    for (std::size_t k = 0; k < 11; ++k) {
        EXPECT_EQ(angulos[k].texto, esperados[k]);
        EXPECT_EQ(angulos[k].alineacion, ct);
        EXPECT_NEAR(angulos[k].x, (k + 1) * 1000.0 / 12, 1.0) << angulos[k];
    }
    EXPECT_EQ(angulos[5].x, 500); // the zero label stands at NormX(0)
    EXPECT_EQ(angulos[11], (Texto{0, -5, TA_LEFT | TA_TOP, "-180"}));
    EXPECT_EQ(angulos[12], (Texto{1000, -5, TA_RIGHT | TA_TOP, "180"}));
    EXPECT_TRUE(Contiene({500, -38, ct, "[grados]"}));
    // The small font, in logical units.
    const Primitiva* cero = TextoDado("0");
    ASSERT_NE(cero, nullptr);
    EXPECT_EQ(cero->fuente.lf.lfHeight, 35);
    EXPECT_EQ(cero->fuente.lf.lfWidth, 8);
    EXPECT_EQ(cero->fuente.lf.lfWeight, 400);
    EXPECT_EQ(cero->fuente.lf.lfPitchAndFamily, VARIABLE_PITCH);
}

TEST_F(Graficas, EtiquetasDeDbYTitulosDelDiagramaCartesiano)
{
    DibujarEjes(an);
    const unsigned rb = TA_RIGHT | TA_BASELINE;
    for (const Texto& t : std::vector<Texto>{{-5, 200, rb, "-20"},
                                             {-5, 400, rb, "-15"},
                                             {-5, 600, rb, "-10"},
                                             {-5, 800, rb, "-5"},
                                             {-5, 0, TA_RIGHT | TA_BOTTOM, "-25"},
                                             {-5, 1000, TA_RIGHT | TA_TOP, "0"},
                                             {-5, 562, TA_RIGHT | TA_BOTTOM, "[dB]    "},
                                             {1000, 1005, TA_RIGHT | TA_BOTTOM, "corte Phi = 90º"},
                                             {1, 1005, TA_LEFT | TA_BOTTOM, "Máx: Theta = 90.00º"}})
        EXPECT_TRUE(Contiene(t)) << t;
    EXPECT_EQ(Textos().size(), 13u + 1 + 4 + 3 + 2);
    const Primitiva* titulo = TextoDado("corte Phi = 90º");
    ASSERT_NE(titulo, nullptr);
    EXPECT_EQ(titulo->fuente.lf.lfHeight, 50);
    EXPECT_EQ(titulo->fuente.lf.lfWidth, 12);

    // A theta cut names its fixed theta and the phi of the maximum.
    ventana.registro.clear();
    an.CORTETHETA = 1;
    an.TH90 = 45;
    an.XMAXIMO = -PI / 4;
    DibujarEjes(an);
    EXPECT_TRUE(Contiene({1000, 1005, TA_RIGHT | TA_BOTTOM, "corte Theta = 45º"}));
    EXPECT_TRUE(Contiene({1, 1005, TA_LEFT | TA_BOTTOM, "Máx: Phi = -45.00º"}));
}

TEST_F(Graficas, RejillaMarcoYLineasDeReferenciaDelCartesiano)
{
    DibujarEjes(an);
    // Vertical lines every 1000 / 12 (the real steps may reach 999.99...,
    // which draws one more line under the right edge of the frame), then
    // horizontal lines every 200.
    std::vector<Segmento> verticales, horizontales;
    for (const Segmento& l : Lineas(VERDE, PS_SOLID))
        (l.x1 == l.x2 ? verticales : horizontales).push_back(l);
    ASSERT_GE(verticales.size(), 11u);
    ASSERT_LE(verticales.size(), 12u);
    for (std::size_t k = 0; k < verticales.size(); ++k) {
        EXPECT_NEAR(verticales[k].x1, (k + 1) * 1000.0 / 12, 1.0) << verticales[k];
        EXPECT_EQ(verticales[k].y1, 0);
        EXPECT_EQ(verticales[k].y2, 1000);
    }
    EXPECT_EQ(horizontales, (std::vector<Segmento>{{0, 200, 1000, 200},
                                                   {0, 400, 1000, 400},
                                                   {0, 600, 1000, 600},
                                                   {0, 800, 1000, 800}}));
    EXPECT_EQ(Lineas(AZUL, PS_SOLID), (std::vector<Segmento>{{0, 1000, 0, 0},
                                                              {0, 0, 1000, 0},
                                                              {1000, 0, 1000, 1000},
                                                              {1000, 1000, 0, 1000}}));
    // 0 dB, the zero angle and the -3 dB beamwidth level, dotted.
    EXPECT_EQ(Lineas(AZUL, PS_DOT), (std::vector<Segmento>{{0, 1000, 1000, 1000},
                                                            {500, 0, 500, 1000},
                                                            {0, 880, 1000, 880}}));
    for (const Primitiva& p : ventana.registro) {
        EXPECT_EQ(p.pluma.ancho, 0);
        // Every pass mapped on the screen: margins 40 left, 20 elsewhere.
        EXPECT_EQ(p.mapeo, (Mapeo{MM_ANISOTROPIC, 0, 1000, 1000, -1000, 40, 20, 321, 296}));
    }
    EXPECT_EQ(ventana.tomadas, 4);
    EXPECT_EQ(ventana.devueltas, 4);

    // 0 dB and the zero angle outside the shown range: the lines are drawn
    // outside the frame, unclipped.
    ventana.registro.clear();
    an.XMIN = PI / 6;
    an.XMAX = PI / 2;
    an.YMIN = -30;
    an.YMAX = -10;
    DibujarEjes(an);
    const auto punteadas = Lineas(AZUL, PS_DOT);
    ASSERT_EQ(punteadas.size(), 3u);
    EXPECT_EQ(punteadas[0], (Segmento{0, 1500, 1000, 1500}));
    EXPECT_EQ(punteadas[1], (Segmento{-500, 0, -500, 1000}));
    EXPECT_TRUE(Contiene({0, -5, TA_LEFT | TA_TOP, "30"}));
    EXPECT_TRUE(Contiene({1000, -5, TA_RIGHT | TA_TOP, "90"}));
}

TEST_F(Graficas, ComparandoNoSeDibujanEjes)
{
    an.COMPARAR = 1;
    DibujarEjes(an);
    DibujarEjesPolares(an);
    EXPECT_TRUE(ventana.registro.empty());
    EXPECT_EQ(ventana.tomadas, 0);
    // The curve is still drawn over the old diagram.
    LlenarListaF(an, 250);
    DibujaFuncionPolares(an);
    EXPECT_FALSE(Lineas(ROJO, PS_SOLID).empty());
    EXPECT_TRUE(Textos().empty());
}

TEST_F(Graficas, PuntoCartesianoAcotadoAlMarco)
{
    VentanaRegistro v(381, 336);
    auto s = GetDC(&v);
    AjustarEjes(*s);
    s->MoveTo(100, 500);
    DibujaPunto(*s, 200, 1500.7);  // above YMAX: top edge
    DibujaPunto(*s, 300, -20);     // below YMIN: bottom edge
    DibujaPunto(*s, 1200, 400.9);  // beyond the right edge
    DibujaPunto(*s, -3, 600);      // before the left edge
    s->MoveTo(-5, 500);            // a position outside the square only moves
    DibujaPunto(*s, 10, 10);
    // The pen in force is put back after every point.
    EXPECT_EQ(s->PlumaActual(), PlumaNegra());
    ReleaseDC(&v, s);
    std::vector<Segmento> rojas;
    for (const Primitiva& p : v.registro)
        if (p.tipo == Tipo::LINEA) {
            EXPECT_EQ(p.pluma, CreatePen(PS_SOLID, 0, ROJO));
            rojas.push_back({p.x1, p.y1, p.x2, p.y2});
        }
    EXPECT_EQ(rojas, (std::vector<Segmento>{{100, 500, 200, 1000},
                                            {200, 1000, 300, 0},
                                            {300, 0, 1000, 400},
                                            {1000, 400, 0, 600}}));
    ASSERT_EQ(v.registro.back().tipo, Tipo::MOVER);
    EXPECT_EQ(v.registro.back().x1, 10);
    EXPECT_EQ(v.registro.back().y1, 10);
}

TEST_F(Graficas, CurvaCartesianaDentroDelMarco)
{
    // Levels above YMAX and below YMIN, a first point left of XMIN and a last
    // one beyond XMAX (within the 0.01 rad the cut stores).
    an.listaF.NuevaLista();
    an.listaF.NuevaCaja(tagCaja{-PI - 0.005, -10, nullptr});
    an.listaF.NuevaCaja(tagCaja{-PI / 2, 6, nullptr});
    an.listaF.NuevaCaja(tagCaja{0, -200, nullptr});
    an.listaF.NuevaCaja(tagCaja{PI / 2, -12.5, nullptr});
    an.listaF.NuevaCaja(tagCaja{PI + 0.005, -5, nullptr});
    an.listaF.NuevaCaja(tagCaja{FINLISTA, FINLISTA, nullptr});
    DibujaFuncion(an);
    const auto rojas = Lineas(ROJO, PS_SOLID);
    EXPECT_EQ(rojas, (std::vector<Segmento>{{0, 600, 250, 1000},
                                            {250, 1000, 500, 0},
                                            {500, 0, 750, 500},
                                            {750, 500, 1000, 800}}));
    EXPECT_EQ(ventana.tomadas, ventana.devueltas);
    // The axes came first.
    EXPECT_TRUE(TextoDado("[grados]"));
}

TEST_F(Graficas, CincoCirculosRadiosYNivelDelPolar)
{
    DibujarEjesPolares(an);
    std::vector<int> radios;
    int punteados = 0;
    for (const Primitiva& p : ventana.registro) {
        if (p.tipo != Tipo::ARCO)
            continue;
        const int r = p.x2;
        // The box (-r, r)-(r, -r), starting and ending at (r, 0).
        EXPECT_EQ((std::vector<int>{p.x1, p.y1, p.y2, p.x3, p.y3, p.x4, p.y4}),
                  (std::vector<int>{-r, r, -r, r, 0, r, 0}));
        if (p.pluma.estilo == PS_DOT) {
            ++punteados;
            EXPECT_EQ(p.pluma.color, AZUL);
            EXPECT_EQ(r, 880); // NormY(-3) with -25 to 0 dB
        } else {
            EXPECT_EQ(p.pluma.color, VERDE);
            radios.push_back(r);
        }
    }
    EXPECT_EQ(radios, (std::vector<int>{1000, 800, 600, 400, 200}));
    EXPECT_EQ(punteados, 1);

    // Spokes every 30º from the centre, the one at 360º again over 0º.
    const auto verdes = Lineas(VERDE, PS_SOLID);
    ASSERT_EQ(verdes.size(), 13u);
    EXPECT_EQ(verdes[0], (Segmento{0, 0, 1000, 0}));
    EXPECT_EQ(verdes[3], (Segmento{0, 0, 0, 1000}));
    EXPECT_EQ(verdes[6], (Segmento{0, 0, -1000, 0}));
    EXPECT_EQ(verdes[1], (Segmento{0, 0, 866, 499})); // 1000 cos 30º, 1000 sin 30º truncated
    EXPECT_EQ(verdes[12].x2, 1000);
    EXPECT_EQ(verdes[12].y2, 0);
    EXPECT_EQ(Lineas(AZUL, PS_SOLID), (std::vector<Segmento>{{-1000, 0, 1000, 0}}));
    for (const Primitiva& p : ventana.registro)
        EXPECT_EQ(p.mapeo, (Mapeo{MM_ISOTROPIC, -1100, 1000, 2100, -2100, 20, 20, 316, 316}));
    EXPECT_EQ(ventana.tomadas, 3);
    EXPECT_EQ(ventana.devueltas, 3);
}

TEST_F(Graficas, EtiquetasYTitulosDelPolar)
{
    DibujarEjesPolares(an);
    const unsigned ct = TA_CENTER | TA_TOP;
    const unsigned cb = TA_CENTER | TA_BOTTOM;
    std::vector<std::string> niveles, angulos;
    for (const Texto& t : Textos()) {
        if (t.y == 0 && t.alineacion == ct)
            niveles.push_back(t.texto);
        else if (t.texto.find("º") != std::string::npos && t.texto.find(':') == std::string::npos)
            angulos.push_back(t.texto);
    }
    EXPECT_EQ(niveles, (std::vector<std::string>{"-20", "-10", "-25", "-15", "-5"}));
    EXPECT_EQ(angulos, (std::vector<std::string>{"90º", "60º", "30º", "0º", "-30º", "-60º", "-90º", "-120º", "-150º",
                                                 "180º", "150º", "120º"}));
    for (const Texto& t : std::vector<Texto>{{200, 0, ct, "-20"},
                                             {600, 0, ct, "-10"},
                                             {0, 0, ct, "-25"},
                                             {-400, 0, ct, "-15"},
                                             {-800, 0, ct, "-5"},
                                             {1005, 0, cb, "90º"},
                                             {0, 1005, cb, "0º"},
                                             {-1005, 0, cb, "-90º"},
                                             {0, -1005, ct, "180º"},
                                             {870, 502, cb, "60º"},
                                             {-502, -870, ct, "-150º"},
                                             {0, -45, ct, "[dB]"},
                                             {1000, 1005, TA_RIGHT | TA_BOTTOM, "corte Phi = 90"},
                                             {-1000, 1005, TA_LEFT | TA_BOTTOM, "Máx: Theta = 90.00º"}})
        EXPECT_TRUE(Contiene(t)) << t;
    const Primitiva* etiqueta = TextoDado("90º");
    ASSERT_NE(etiqueta, nullptr);
    EXPECT_EQ(etiqueta->fuente.lf.lfHeight, 50);
    EXPECT_EQ(etiqueta->fuente.lf.lfWidth, 25);
    const Primitiva* titulo = TextoDado("corte Phi = 90");
    ASSERT_NE(titulo, nullptr);
    EXPECT_EQ(titulo->fuente.lf.lfHeight, 83);
    EXPECT_EQ(titulo->fuente.lf.lfWidth, 33);
}

TEST_F(Graficas, PuntosPolaresBajoYSobreLaEscala)
{
    VentanaRegistro v(381, 336);
    auto s = GetDC(&v);
    AjustarEjesPolares(*s);
    s->MoveTo(0, 0);
    DibujaPuntoPolares(an, *s, NormX(an, PI / 2), NormY(an, 5));     // above YMAX: beyond the outer circle
    DibujaPuntoPolares(an, *s, NormX(an, PI), NormY(an, -40));       // below YMIN: at the centre
    DibujaPuntoPolares(an, *s, NormX(an, -PI / 2), NormY(an, -12.5)); // half way, at the left
    ReleaseDC(&v, s);
    std::vector<Segmento> rojas;
    for (const Primitiva& p : v.registro)
        if (p.tipo == Tipo::LINEA && p.pluma.color == ROJO)
            rojas.push_back({p.x1, p.y1, p.x2, p.y2});
    EXPECT_EQ(rojas, (std::vector<Segmento>{{0, 0, 1200, 0}, {1200, 0, 0, 0}, {0, 0, -500, 0}}));
}

TEST_F(Graficas, CurvaPolarDelDipoloEnOcho)
{
    LlenarListaF(an, 250);
    DibujaFuncionPolares(an);
    const auto rojas = Lineas(ROJO, PS_SOLID);
    ASSERT_EQ(rojas.size(), 250u);
    int radio_maximo = 0;
    for (const Segmento& s : rojas) {
        const int r = static_cast<int>(std::hypot(s.x2, s.y2));
        radio_maximo = std::max(radio_maximo, r);
        EXPECT_LE(r, 1000);
        // Along the axis of the dipole (up and down) the curve stays at the
        // centre: the nulls of the figure-eight.
        if (std::abs(s.x2) < 20) {
            EXPECT_LT(std::abs(s.y2), 150) << s;
        }
    }
    EXPECT_GE(radio_maximo, 995); // the samples miss 90º by 0.72º
    // The curve starts and ends at the bottom (±180º) at the centre.
    EXPECT_EQ(rojas.front().x1, 0);
    EXPECT_EQ(rojas.front().y1, 0);
    EXPECT_EQ(rojas.back().x2, 0);
    EXPECT_EQ(rojas.back().y2, 0);
    EXPECT_EQ(ventana.tomadas, ventana.devueltas);
}

TEST_F(Graficas, MapeosDeLaImpresora)
{
    SuperficieRegistro pagina(2480, 3508);
    const Sustituye<Superficie*> en_pagina(hdcPrn, &pagina);
    IMPRIMIENDO = 1;
    ANCHOIMPR = 2480;
    ALTOIMPR = 3508;
    LlenarListaF(an, 250);
    DibujaFuncion(an);
    for (const Primitiva& p : pagina.Registro())
        EXPECT_EQ(p.mapeo, (Mapeo{MM_ANISOTROPIC, 0, 1000, 1000, -1000, 248, 210, 1653, 1169}));
    const std::size_t cartesianas = pagina.Registro().size();
    EXPECT_GT(cartesianas, 250u);
    DibujaFuncionPolares(an);
    for (std::size_t i = cartesianas; i < pagina.Registro().size(); ++i)
        EXPECT_EQ(pagina.Registro()[i].mapeo, (Mapeo{MM_ISOTROPIC, -1000, 1100, 2100, -2100, 372, 192, 1315, 1315}));
    // Nothing went to the window.
    EXPECT_EQ(ventana.tomadas, 0);
}

TEST_F(Graficas, BorrarGraficaPintaElAreaDeBlanco)
{
    BorrarGrafica();
    ASSERT_EQ(ventana.registro.size(), 1u);
    const Primitiva& r = ventana.registro[0];
    EXPECT_EQ(r.tipo, Tipo::RECTANGULO);
    EXPECT_EQ((std::vector<int>{r.x1, r.y1, r.x2, r.y2}), (std::vector<int>{-1, -1, 382, 337}));
    EXPECT_EQ(r.pluma, PlumaNegra());
    EXPECT_EQ(r.pincel, PincelBlanco());
    EXPECT_EQ(r.mapeo.modo, MM_TEXT);
}

TEST_F(Graficas, DivisionesNoValidasNoCuelganElDibujo)
{
    for (int divisiones : {0, -3}) {
        ventana.registro.clear();
        an.NUMDIVT = divisiones;
        an.NUMDIVE = 5;
        DibujarEjes(an);
        DibujarEjesPolares(an);
        EXPECT_EQ(Lineas(AZUL, PS_SOLID).size(), 4u + 1u); // frame and diameter still drawn
        an.NUMDIVT = 12;
        an.NUMDIVE = divisiones;
        DibujarEjes(an);
        DibujarEjesPolares(an);
    }
    an.NUMDIVT = 400; // 360 / 400 = 0 whole degrees between angle labels
    DibujarEjesPolares(an);
    SUCCEED();
}

TEST_F(Graficas, RangosVaciosOEstrechosNoRompenElDibujo)
{
    // An empty range (which the settings dialogs refuse) and a range so
    // narrow that the reference lines fall far outside the 16-bit plane.
    struct Caso {
        long double xmin, xmax, ymin, ymax;
    };
    for (const Caso& c : {Caso{1, 1, -25, 0}, Caso{-PI, PI, -3, -3}, Caso{-PI, PI, -25, -24.999}}) {
        ventana.registro.clear();
        an.XMIN = c.xmin;
        an.XMAX = c.xmax;
        an.YMIN = c.ymin;
        an.YMAX = c.ymax;
        LlenarListaF(an, 50);
        DibujaFuncion(an);
        DibujaFuncionPolares(an);
        EXPECT_FALSE(ventana.registro.empty());
        EXPECT_EQ(ventana.tomadas, ventana.devueltas);
        for (const Primitiva& p : ventana.registro)
            if (p.tipo == Tipo::TEXTO) {
                EXPECT_EQ(p.texto.find("nan"), std::string::npos) << p.texto;
                EXPECT_EQ(p.texto.find("inf"), std::string::npos) << p.texto;
            }
    }
    // The 0 dB line of the narrow range saturates instead of wrapping round.
    bool saturada = false;
    for (const Segmento& l : Lineas(AZUL, PS_DOT))
        saturada = saturada || (l.y1 == 32767 && l.y2 == 32767);
    EXPECT_TRUE(saturada);
}

TEST_F(Graficas, SinVentanaNoSeDibujaNada)
{
    hwndgraf = nullptr;
    LlenarListaF(an, 10);
    DibujaFuncion(an);
    DibujaFuncionPolares(an);
    BorrarGrafica();
    InstalarGraficaDiagrama(DiagramaDeLaVentana());
    GraficaDiagrama& g = GraficaActual();
    g.TomarSuperficie(true);
    g.MoverA(0, 0);
    g.DibujaPuntoPolares(an, 500, 500);
    g.LiberarSuperficie();
    EXPECT_EQ(ventana.tomadas, 0);
}

TEST_F(Graficas, ElDiagramaDelDipoloPorDefectoPasaPorLaVentana)
{
    // The whole road of "Diagrama": solution, cut drawn point by point,
    // final redraw, through the installed diagram.
    InicializarVariables(an);
    InstalarGraficaDiagrama(DiagramaDeLaVentana());
    Diagrama(an);
    ASSERT_EQ(an.MODIFICADO, 0);
    EXPECT_EQ(ventana.tomadas, ventana.devueltas);
    // The last clear of the window and what came after it: the final polar
    // diagram, with the maximum at 90º.
    std::size_t ultimo_borrado = 0;
    for (std::size_t i = 0; i < ventana.registro.size(); ++i)
        if (ventana.registro[i].tipo == Tipo::RECTANGULO)
            ultimo_borrado = i;
    ASSERT_GT(ultimo_borrado, 0u);
    std::vector<Primitiva> final(ventana.registro.begin() + static_cast<long>(ultimo_borrado),
                                 ventana.registro.end());
    ventana.registro = final;
    EXPECT_TRUE(Contiene({-1000, 1005, TA_LEFT | TA_BOTTOM, "Máx: Theta = 90.00º"}));
    const auto rojas = Lineas(ROJO, PS_SOLID);
    ASSERT_GE(rojas.size(), 250u);
    int mayor = 0;
    for (const Segmento& s : rojas)
        mayor = std::max(mayor, static_cast<int>(std::hypot(s.x2, s.y2)));
    EXPECT_GE(mayor, 995);
    EXPECT_LE(mayor, 1000);
}

namespace {

// Plot settings under which labels crowd: the defaults, an automatic scale
// of a deep cut, 40 dB in 8 divisions, many angle divisions, many of both,
// a narrow range, a theta cut with long titles.
struct Ajustes {
    const char* nombre;
    long double xmin, xmax, ymin, ymax;
    int divt, dive;
    unsigned char corte_theta;
};
const Ajustes AJUSTES[] = {
    {"predeterminados", -PI, PI, -25, 0, 12, 5, 0},
    {"automatico", -PI, PI, -152.113L, 0, 12, 5, 0},
    {"40 dB en 8", -PI, PI, -40, 0, 12, 8, 0},
    {"36 divisiones", -PI, PI, -25, 0, 36, 5, 0},
    {"72 y 20 divisiones", -PI, PI, -30, 0, 72, 20, 0},
    {"margen estrecho", -0.1L, 0.1L, -25, 0, 12, 5, 0},
    {"corte theta", -PI, PI, -25, 0, 12, 5, 1},
};

// Client sizes: as laid out, a maximised window on 1280 x 800, wide and
// low, narrow and tall, smaller, twice.
const std::pair<int, int> TAMANOS[] = {{381, 336}, {1280, 770}, {1270, 740}, {800, 336},
                                       {381, 700}, {300, 260},  {762, 672}};

void Poner(Analisis& an, const Ajustes& a)
{
    an.XMIN = a.xmin;
    an.XMAX = a.xmax;
    an.YMIN = a.ymin;
    an.YMAX = a.ymax;
    an.NUMDIVT = a.divt;
    an.NUMDIVE = a.dive;
    an.CORTETHETA = a.corte_theta;
    an.TH90 = -123.45L;
    an.XMAXIMO = -3.1414L;
}

} // namespace

TEST_F(Graficas, TextosDentroYAparteATodoTamano)
{
    LlenarListaF(an, 250);
    for (const Ajustes& a : AJUSTES)
        for (const auto& [ancho, alto] : TAMANOS)
            for (bool polares : {true, false}) {
                Poner(an, a);
                VentanaRegistro v(ancho, alto, 381, 336);
                const Sustituye<Ventana*> en_v(hwndgraf, &v);
                AnchoAreaTrabajo = ancho;
                AltoAreaTrabajo = alto;
                DibujaDiagrama(an, polares);
                EXPECT_EQ(TextosQueChocan(v.registro, ancho, alto), "")
                    << a.nombre << " " << ancho << " x " << alto << (polares ? " polar" : " cartesiano");
                // The titles, the units and the end labels always stand.
                int titulos = 0, unidades = 0;
                for (const Primitiva& p : v.registro) {
                    titulos += p.texto.find("corte ") == 0 || p.texto.find("Máx: ") == 0;
                    unidades += p.texto.find("[dB]") == 0 || p.texto == "[grados]";
                }
                EXPECT_EQ(titulos, 2) << a.nombre << " " << ancho << " x " << alto;
                EXPECT_EQ(unidades, polares ? 1 : 2) << a.nombre << " " << ancho << " x " << alto;
            }
}

TEST_F(Graficas, ComoSeDisenaEnSuTamanoYEncajadoEnOtros)
{
    // At its design size a window's diagram is the one laid out, primitive
    // for primitive; the pictures of a window without a design keep that
    // layout at any size.
    LlenarListaF(an, 250);
    for (bool polares : {true, false}) {
        VentanaRegistro disenada(381, 336, 381, 336);
        {
            const Sustituye<Ventana*> en_disenada(hwndgraf, &disenada);
            DibujaDiagrama(an, polares);
        }
        ventana.registro.clear();
        DibujaDiagrama(an, polares);
        ASSERT_EQ(disenada.registro.size(), ventana.registro.size());
        for (std::size_t i = 0; i < ventana.registro.size(); ++i)
            EXPECT_EQ(Describir(disenada.registro[i]), Describir(ventana.registro[i]));
    }
    // Without a design (the batch analyser's pictures, the page) every label
    // stands where it is laid out, crowded or not: 71 angle labels and the
    // two ends.
    an.NUMDIVT = 72;
    ventana.registro.clear();
    DibujarEjes(an);
    int angulos = 0;
    for (const Primitiva& p : ventana.registro)
        angulos += p.tipo == Tipo::TEXTO && p.y1 == -5;
    EXPECT_EQ(angulos, 71 + 2);
    an.NUMDIVT = 12;

    VentanaRegistro imagen(762, 672);
    AnchoAreaTrabajo = 762;
    AltoAreaTrabajo = 672;
    {
        const Sustituye<Ventana*> en_imagen(hwndgraf, &imagen);
        DibujaDiagrama(an, false);
    }
    EXPECT_EQ(imagen.registro.front().mapeo, (Mapeo{MM_ANISOTROPIC, 0, 1000, 1000, -1000, 40, 20, 702, 632}));

    // Twice the size: the margins twice as wide; the square as large as the
    // room the labels under it leave.
    VentanaRegistro doble(762, 672, 381, 336);
    const Sustituye<Ventana*> en_doble(hwndgraf, &doble);
    DibujaDiagrama(an, false);
    const Mapeo m = doble.registro.front().mapeo;
    EXPECT_EQ(m.vorg_x, 80);
    EXPECT_EQ(m.vorg_y, 40);
    EXPECT_EQ(m.vext_x, 762 - 80 - 40);
    EXPECT_LE(m.vext_y, 672 - 80);
    EXPECT_GE(m.vext_y, 672 - 100);
    // The polar picture twice as large, in the middle.
    doble.registro.clear();
    AnchoAreaTrabajo = 1000;
    DibujaDiagrama(an, true);
    const Mapeo p = doble.registro.front().mapeo;
    EXPECT_EQ(p.vext_x, 632);
    EXPECT_EQ(p.vext_y, 632);
    EXPECT_EQ(p.vorg_y, 40);
    EXPECT_EQ(p.vorg_x, 40 + (1000 - 762) / 2);
}
