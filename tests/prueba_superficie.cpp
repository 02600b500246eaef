// The drawing surface: mapping, objects, current position, shapes and text
// as they reach a back end, and the recording surface.
#include "platform/superficie.h"
#include "platform/superficie_registro.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

// A back end that keeps the device-side calls.
struct LlamadaDispositivo {
    std::string que;
    int a = 0, b = 0, c = 0, d = 0;
    double inicio = 0, barrido = 0;
    PlumaDispositivo pluma;
    bool con_pluma = false;
    bool con_relleno = false;
    COLORREF relleno = 0;
    unsigned alineacion = 0;
    FuenteDispositivo fuente;
    bool con_fondo = false;
    std::string texto;
};

class SuperficieDispositivo final : public Superficie {
public:
    SuperficieDispositivo() : Superficie(640, 480) {}
    std::vector<LlamadaDispositivo> llamadas;

protected:
    void LineaDispositivo(int ax, int ay, int bx, int by, const PlumaDispositivo& p) override
    {
        LlamadaDispositivo l;
        l.que = "linea";
        l.a = ax, l.b = ay, l.c = bx, l.d = by;
        l.pluma = p;
        l.con_pluma = true;
        llamadas.push_back(l);
    }
    void RectanguloDispositivo(int i, int ar, int de, int ab, const PlumaDispositivo* p, const COLORREF* r) override
    {
        LlamadaDispositivo l;
        l.que = "rectangulo";
        l.a = i, l.b = ar, l.c = de, l.d = ab;
        if (p)
            l.pluma = *p, l.con_pluma = true;
        if (r)
            l.relleno = *r, l.con_relleno = true;
        llamadas.push_back(l);
    }
    void ArcoDispositivo(int i, int ar, int de, int ab, double inicio, double barrido, const PlumaDispositivo* p,
                         const COLORREF* r) override
    {
        LlamadaDispositivo l;
        l.que = "arco";
        l.a = i, l.b = ar, l.c = de, l.d = ab;
        l.inicio = inicio, l.barrido = barrido;
        if (p)
            l.pluma = *p, l.con_pluma = true;
        if (r)
            l.relleno = *r, l.con_relleno = true;
        llamadas.push_back(l);
    }
    void TextoDispositivo(int x, int y, unsigned al, const FuenteDispositivo& f, COLORREF, const COLORREF* fondo,
                          std::string_view t) override
    {
        LlamadaDispositivo l;
        l.que = "texto";
        l.a = x, l.b = y;
        l.alineacion = al;
        l.fuente = f;
        l.con_fondo = fondo != nullptr;
        l.texto = std::string(t);
        llamadas.push_back(l);
    }
    MetricasDispositivo MedirFuente(const FuenteDispositivo& f) override
    {
        MetricasDispositivo m;
        m.alto = std::abs(f.alto);
        m.ascenso = m.alto * 3 / 4;
        m.descenso = m.alto - m.ascenso;
        m.ancho_medio = 5;
        m.ancho_maximo = 10;
        return m;
    }
    int AnchoTextoDispositivo(const FuenteDispositivo&, std::string_view t) override
    {
        return 5 * static_cast<int>(t.size());
    }
    void MapaBitsDispositivo(int x, int y, const MapaBits&, int xo, int yo, int w, int h) override
    {
        LlamadaDispositivo l;
        l.que = "imagen";
        l.a = x, l.b = y, l.c = w, l.d = h;
        llamadas.push_back(l);
    }
};

int DX(const Superficie& s, int x, int y)
{
    int dx, dy;
    s.LPtoDP(x, y, dx, dy);
    return dx;
}

int DY(const Superficie& s, int x, int y)
{
    int dx, dy;
    s.LPtoDP(x, y, dx, dy);
    return dy;
}

} // namespace

TEST(Superficie, RealesAEnterosDe16BitsTruncandoHaciaCero)
{
    EXPECT_EQ(Logico(2.9), 2);
    EXPECT_EQ(Logico(-2.9), -2);
    EXPECT_EQ(Logico(-0.5), 0);
    EXPECT_EQ(Logico(83.3333), 83);
    EXPECT_EQ(Logico(1e6), 32767);
    EXPECT_EQ(Logico(-1e6), -32768);
    EXPECT_EQ(Logico(std::numeric_limits<long double>::quiet_NaN()), 0);
    EXPECT_EQ(Logico(std::numeric_limits<long double>::infinity()), 32767);
}

TEST(Superficie, MapeoAnisotropoConYHaciaArriba)
{
    // The cartesian plot on a 381 × 336 client area: square 0..1000, y up,
    // margins 40 left, 20 elsewhere.
    SuperficieRegistro s(381, 336);
    EXPECT_EQ(s.SetMapMode(MM_ANISOTROPIC), MM_TEXT);
    EXPECT_TRUE(s.SetWindowExt(1000, -1000));
    s.SetWindowOrg(0, 1000);
    EXPECT_TRUE(s.SetViewportExt(321, 296));
    s.SetViewportOrg(40, 20);
    EXPECT_EQ(DX(s, 0, 0), 40);
    EXPECT_EQ(DY(s, 0, 0), 316);
    EXPECT_EQ(DX(s, 1000, 1000), 361);
    EXPECT_EQ(DY(s, 1000, 1000), 20);
    EXPECT_EQ(DX(s, 500, 500), 40 + 161); // 160.5 rounds away from zero
    EXPECT_EQ(DY(s, 500, 500), 20 + 148);
    int x, y;
    s.DPtoLP(361, 20, x, y);
    EXPECT_EQ(x, 1000);
    EXPECT_EQ(y, 1000);
}

TEST(Superficie, MapeoIsotropoEncogeUnaExtensionYConservaSuSigno)
{
    struct Caso {
        int vx, vy;         // viewport extent asked for
        int esperado_x, esperado_y;
    };
    const Caso casos[] = {
        {361, 316, 316, 316},   // x has the larger scale: x shrinks
        {300, 500, 300, 300},   // y has the larger scale: y shrinks
        {-400, 300, -300, 300}, // sign kept
        {316, -361, 316, -316},
        {200, 200, 200, 200},   // equal scales: nothing changes
    };
    for (const Caso& c : casos) {
        SuperficieRegistro s(640, 480);
        s.SetMapMode(MM_ISOTROPIC);
        s.SetWindowExt(2100, -2100);
        s.SetViewportExt(static_cast<std::int16_t>(c.vx), static_cast<std::int16_t>(c.vy));
        EXPECT_EQ(s.GetViewportExt(), (SIZE{static_cast<std::int16_t>(c.esperado_x),
                                            static_cast<std::int16_t>(c.esperado_y)}))
            << c.vx << " x " << c.vy;
    }
    // The polar diagram on 381 × 336: circle of radius 1000 about (0, 0).
    SuperficieRegistro s(381, 336);
    s.SetMapMode(MM_ISOTROPIC);
    s.SetWindowExt(2100, -2100);
    s.SetViewportExt(361, 316);
    s.SetViewportOrg(20, 20);
    s.SetWindowOrg(-1100, 1000);
    EXPECT_EQ(DX(s, 0, 0), 20 + 166);
    EXPECT_EQ(DY(s, 0, 0), 20 + 150);
    EXPECT_EQ(DX(s, 1000, 0) - DX(s, 0, 0), DY(s, 0, 0) - DY(s, 0, 1000)); // same scale both ways
}

TEST(Superficie, ExtensionNulaRechazadaSinDividirPorCero)
{
    SuperficieRegistro s(100, 100);
    s.SetMapMode(MM_ANISOTROPIC);
    s.SetWindowExt(1000, -1000);
    s.SetViewportExt(100, 100);
    EXPECT_FALSE(s.SetWindowExt(0, 5));
    EXPECT_FALSE(s.SetViewportExt(5, 0));
    EXPECT_EQ(s.GetWindowExt(), (SIZE{1000, -1000}));
    EXPECT_EQ(s.GetViewportExt(), (SIZE{100, 100}));
    EXPECT_EQ(DX(s, 500, 0), 50);
    // The same in isotropic mode, and with a tiny viewport.
    s.SetMapMode(MM_ISOTROPIC);
    s.SetViewportExt(1, 1);
    EXPECT_EQ(DX(s, 1000, 0), 1);
}

TEST(Superficie, ModoTextoIgnoraExtensionesYAplicaOrigenes)
{
    SuperficieRegistro s(100, 100);
    EXPECT_FALSE(s.SetWindowExt(10, 10));
    EXPECT_FALSE(s.SetViewportExt(50, 50));
    s.SetWindowOrg(5, 5);
    s.SetViewportOrg(10, 0);
    EXPECT_EQ(DX(s, 20, 20), 25);
    EXPECT_EQ(DY(s, 20, 20), 15);
    // Going back to MM_TEXT after a scaled mode is 1:1 again.
    s.SetMapMode(MM_ANISOTROPIC);
    s.SetWindowExt(1, 1);
    s.SetViewportExt(4, 4);
    EXPECT_EQ(DX(s, 6, 0), 10 + 4);
    s.SetMapMode(MM_TEXT);
    EXPECT_EQ(DX(s, 6, 0), 11);
    EXPECT_EQ(s.SetMapMode(99), 0);
    EXPECT_EQ(s.GetMapMode(), MM_TEXT);
}

TEST(Superficie, PosicionActualYSeleccionDeObjetos)
{
    SuperficieRegistro s(100, 100);
    // Fresh surfaces stand at (0, 0) with the black pen, the white brush and
    // the system font.
    EXPECT_EQ(s.GetCurrentPosition(), (POINT{0, 0}));
    EXPECT_EQ(s.PlumaActual(), PlumaNegra());
    EXPECT_EQ(s.PincelActual(), PincelBlanco());
    EXPECT_EQ(s.FuenteActual(), FuenteSistema());

    EXPECT_EQ(s.MoveTo(10, 20), (POINT{0, 0}));
    const Pluma roja = CreatePen(PS_SOLID, 0, RGB(250, 0, 0));
    EXPECT_EQ(s.SelectObject(roja), PlumaNegra());
    s.LineTo(30, -40);
    EXPECT_EQ(s.GetCurrentPosition(), (POINT{30, -40}));
    const Pluma punteada = CreatePen(PS_DOT, 0, RGB(0, 0, 250));
    EXPECT_EQ(s.SelectObject(punteada), roja);
    s.LineTo(0, 0);
    EXPECT_EQ(s.SelectObject(PlumaNegra()), punteada);

    ASSERT_EQ(s.Registro().size(), 3u);
    EXPECT_EQ(s.Registro()[0].tipo, Primitiva::Tipo::MOVER);
    const Primitiva& l1 = s.Registro()[1];
    EXPECT_EQ(l1.tipo, Primitiva::Tipo::LINEA);
    EXPECT_EQ((std::vector<int>{l1.x1, l1.y1, l1.x2, l1.y2}), (std::vector<int>{10, 20, 30, -40}));
    EXPECT_EQ(l1.pluma, roja);
    const Primitiva& l2 = s.Registro()[2];
    EXPECT_EQ((std::vector<int>{l2.x1, l2.y1, l2.x2, l2.y2}), (std::vector<int>{30, -40, 0, 0}));
    EXPECT_EQ(l2.pluma.estilo, PS_DOT);
    EXPECT_EQ(l2.pluma.color, RGB(0, 0, 250));
    EXPECT_EQ(RGB(250, 0, 0), 0x0000FAu);
    EXPECT_EQ(RGB(0, 0, 250), 0xFA0000u);
}

TEST(Superficie, PlumasEnDispositivo)
{
    SuperficieDispositivo s;
    s.SetMapMode(MM_ANISOTROPIC);
    s.SetWindowExt(100, -100);
    s.SetViewportExt(400, 400);
    s.SelectObject(CreatePen(PS_DOT, 0, RGB(1, 2, 3)));
    s.LineTo(10, 10);
    s.SelectObject(CreatePen(PS_DOT, 3, RGB(1, 2, 3))); // 12 pixels wide: drawn solid
    s.LineTo(20, 20);
    s.SelectObject(PlumaNula());
    s.LineTo(30, 30);
    ASSERT_EQ(s.llamadas.size(), 2u);
    EXPECT_EQ(s.llamadas[0].pluma.ancho, 1);
    EXPECT_EQ(s.llamadas[0].pluma.estilo, PS_DOT);
    EXPECT_EQ((std::vector<int>{s.llamadas[0].a, s.llamadas[0].b, s.llamadas[0].c, s.llamadas[0].d}),
              (std::vector<int>{0, 0, 40, -40}));
    EXPECT_EQ(s.llamadas[1].pluma.ancho, 12);
    EXPECT_EQ(s.llamadas[1].pluma.estilo, PS_SOLID);
    EXPECT_EQ(s.GetCurrentPosition(), (POINT{30, 30})); // a null pen still moves
}

TEST(Superficie, RectanguloArcoYRelleno)
{
    SuperficieDispositivo s;
    s.SetMapMode(MM_ANISOTROPIC);
    s.SetWindowExt(1000, -1000);
    s.SetWindowOrg(0, 1000);
    s.SetViewportExt(100, 100);
    // Rectangle with the stock pen and brush; corners given top-down in
    // logical terms reach the back end normalised.
    s.Rectangle(0, 1000, 500, 0);
    s.SelectObject(PincelNulo());
    s.Rectangle(0, 0, 100, 100);
    s.FillRect(RECT{0, 1000, 1000, 900}, CreateSolidBrush(RGB(0, 0, 255)));
    s.SelectObject(PincelBlanco());
    // A whole circle (equal start and end points) and a quarter arc.
    s.Arc(-200, 200, 200, -200, 200, 0, 200, 0);
    s.Arc(-200, 200, 200, -200, 200, 0, 0, 200);

    ASSERT_EQ(s.llamadas.size(), 5u);
    const auto& r = s.llamadas[0];
    EXPECT_EQ((std::vector<int>{r.a, r.b, r.c, r.d}), (std::vector<int>{0, 0, 50, 100}));
    EXPECT_TRUE(r.con_pluma);
    EXPECT_EQ(r.pluma.color, RGB(0, 0, 0));
    EXPECT_TRUE(r.con_relleno);
    EXPECT_EQ(r.relleno, RGB(255, 255, 255));
    EXPECT_FALSE(s.llamadas[1].con_relleno);
    const auto& f = s.llamadas[2];
    EXPECT_EQ((std::vector<int>{f.a, f.b, f.c, f.d}), (std::vector<int>{0, 0, 100, 10}));
    EXPECT_FALSE(f.con_pluma);
    EXPECT_EQ(f.relleno, RGB(0, 0, 255));
    const auto& entero = s.llamadas[3];
    EXPECT_EQ(entero.que, "arco");
    EXPECT_EQ((std::vector<int>{entero.a, entero.b, entero.c, entero.d}), (std::vector<int>{-20, 80, 20, 120}));
    EXPECT_DOUBLE_EQ(entero.barrido, 360.0);
    EXPECT_FALSE(entero.con_relleno); // an arc is never filled
    const auto& cuarto = s.llamadas[4];
    EXPECT_NEAR(cuarto.inicio, 0.0, 1e-9);
    EXPECT_NEAR(cuarto.barrido, 90.0, 1e-9); // counterclockwise on the screen, y up here too
}

TEST(Superficie, TextoFuentesYMetricasAtraviesanElMapeo)
{
    // The cartesian small font, 35 × 8 logical units, on the 381 × 336 plot.
    SuperficieDispositivo s;
    s.SetMapMode(MM_ANISOTROPIC);
    s.SetWindowExt(1000, -1000);
    s.SetWindowOrg(0, 1000);
    s.SetViewportExt(321, 296);
    s.SetViewportOrg(40, 20);
    LOGFONT lf;
    lf.lfHeight = 35;
    lf.lfWidth = 8;
    lf.lfPitchAndFamily = VARIABLE_PITCH;
    const Fuente anterior = s.SelectObject(CreateFontIndirect(lf));
    EXPECT_EQ(anterior, FuenteSistema());
    EXPECT_EQ(s.SetTextAlign(TA_CENTER | TA_TOP), TA_LEFT | TA_TOP);
    s.TextOut(500, -5, "-150");
    s.SetBkMode(TRANSPARENT);
    s.SetTextAlign(TA_RIGHT | TA_BASELINE);
    s.TextOut(-5, 200, "Máx: Theta = 90.00º");
    s.TextOut(0, 0, "");
    ASSERT_EQ(s.llamadas.size(), 2u);
    const auto& t = s.llamadas[0];
    EXPECT_EQ(t.a, 40 + 161);
    EXPECT_EQ(t.b, 316 + 1); // 5 units below the bottom edge: 1.48 pixels
    EXPECT_EQ(t.alineacion, TA_CENTER | TA_TOP);
    EXPECT_EQ(t.fuente.alto, 10);  // 35 × 296 / 1000
    EXPECT_EQ(t.fuente.ancho, 3);  // 8 × 321 / 1000
    EXPECT_EQ(t.fuente.paso, VARIABLE_PITCH);
    EXPECT_TRUE(t.con_fondo);      // opaque background by default
    EXPECT_EQ(s.llamadas[1].alineacion, 26u);
    EXPECT_EQ(s.llamadas[1].texto, "Máx: Theta = 90.00º");
    EXPECT_FALSE(s.llamadas[1].con_fondo);

    // Metrics come back in logical units.
    const TEXTMETRIC m = s.GetTextMetrics();
    EXPECT_EQ(m.tmHeight, 34);      // 10 pixels
    EXPECT_EQ(m.tmAveCharWidth, 16); // 5 pixels
    // The stock font keeps its device size whatever the mapping.
    s.SelectObject(FuenteSistema());
    EXPECT_EQ(s.FuenteEnDispositivo(s.FuenteActual()).alto, 16);
}

TEST(Superficie, FuenteLogicaNoBajaDelAltoMinimo)
{
    // A font of 35 x 8 units on a square of 1000 units in 296 x 321 pixels
    // is 10 x 3 pixels; with a least height of 12 it becomes 12 x 4 (its
    // width in proportion), and one already above the least stays as it is.
    SuperficieRegistro s(381, 336);
    s.SetMapMode(MM_ANISOTROPIC);
    s.SetWindowExt(1000, -1000);
    s.SetViewportExt(321, 296);
    LOGFONT lf;
    lf.lfHeight = 35;
    lf.lfWidth = 8;
    const Fuente f{lf, false};
    EXPECT_EQ(s.FuenteEnDispositivo(f).alto, 10);
    s.FijarAltoMinimoFuente(12);
    EXPECT_EQ(s.FuenteEnDispositivo(f).alto, 12);
    EXPECT_EQ(s.FuenteEnDispositivo(f).ancho, 4);
    s.FijarAltoMinimoFuente(9);
    EXPECT_EQ(s.FuenteEnDispositivo(f).alto, 10);
    // A device font is not a drawing's scaled text: it stays.
    s.FijarAltoMinimoFuente(20);
    EXPECT_EQ(s.FuenteEnDispositivo(FuenteSistema()).alto, 16);
}

TEST(Superficie, CopiaDeMapaDeBitsDentroDeLaImagen)
{
    SuperficieDispositivo s;
    MapaBits m;
    m.ancho = 4;
    m.alto = 3;
    m.pixeles.assign(12, 0xFF00FF00u);
    s.BitBlt(10, 20, 10, 10, m, 1, 0);
    s.BitBlt(0, 0, 4, 3, MapaBits{}, 0, 0);     // an empty picture copies nothing
    s.BitBlt(0, 0, 4, 3, m, 5, 0);              // nothing left of the source
    ASSERT_EQ(s.llamadas.size(), 1u);
    EXPECT_EQ((std::vector<int>{s.llamadas[0].a, s.llamadas[0].b, s.llamadas[0].c, s.llamadas[0].d}),
              (std::vector<int>{10, 20, 3, 3}));
    EXPECT_EQ(s.GetDeviceCaps(HORZRES), 640);
    EXPECT_EQ(s.GetDeviceCaps(VERTRES), 480);
}

TEST(Superficie, VentanaRegistroCuentaSuperficiesYComparteElRegistro)
{
    VentanaRegistro v(200, 100);
    {
        auto a = GetDC(&v);
        auto b = GetDC(&v);
        a->MoveTo(1, 1);
        b->LineTo(5, 5);
        EXPECT_EQ(b->GetCurrentPosition(), (POINT{5, 5}));
        EXPECT_EQ(a->GetCurrentPosition(), (POINT{1, 1})); // each keeps its own state
        ReleaseDC(&v, a);
        EXPECT_EQ(a, nullptr);
        EXPECT_EQ(v.devueltas, 1);
    }
    EXPECT_EQ(v.tomadas, 2);
    EXPECT_EQ(v.devueltas, 2);
    ASSERT_EQ(v.registro.size(), 2u);
    EXPECT_EQ(Describir(v.registro[1]), "LINEA (0,0)-(5,5) pluma 0/0/0x000000");
    EXPECT_EQ(GetDC(nullptr), nullptr);
}

// A polygon by default: filled a row at a time over the pixels whose
// centres lie inside it (a right triangle of legs 40 covers 40 x 41 / 2
// pixels less the diagonal's half, as counted), through the mapping, then
// outlined with the pen; recorded with its logical corners.
TEST(Superficie, PoligonoRellenoPorFilasYContorno)
{
    SuperficieDispositivo s;
    s.SetMapMode(MM_ANISOTROPIC);
    s.SetWindowExt(100, -100);
    s.SetViewportExt(200, 200); // 2 pixels a unit, y up
    s.SetViewportOrg(10, 210);
    s.SelectObject(CreateSolidBrush(RGB(1, 2, 3)));
    s.SelectObject(CreatePen(PS_SOLID, 0, RGB(9, 9, 9)));
    s.Polygon({{0, 0}, {20, 0}, {0, 20}}); // device (10,210), (50,210), (10,170)
    long area = 0;
    int lineas = 0;
    for (const LlamadaDispositivo& l : s.llamadas) {
        if (l.que == "rectangulo") {
            EXPECT_TRUE(l.con_relleno && !l.con_pluma);
            EXPECT_EQ(l.relleno, RGB(1, 2, 3));
            EXPECT_EQ(l.d - l.b, 1);
            // Row y (centre y + 0.5) spans x from 10 to the hypotenuse, which
            // runs from (10, 170) down to (50, 210).
            const double x_fin = 10 + (l.b + 0.5 - 170);
            EXPECT_EQ(l.a, 10);
            EXPECT_EQ(l.c, static_cast<int>(std::ceil(x_fin - 0.5)));
            area += l.c - l.a;
        } else if (l.que == "linea") {
            ++lineas;
        }
    }
    // The exact area is 800 pixels; the centres inside, row by row.
    long esperada = 0;
    for (int y = 170; y < 210; ++y)
        esperada += static_cast<long>(std::ceil(10 + (y + 0.5 - 170) - 0.5)) - 10;
    EXPECT_EQ(area, esperada);
    EXPECT_NEAR(static_cast<double>(area), 800, 40);
    EXPECT_EQ(lineas, 3);
    // A hollow one without a pen draws nothing; the recording keeps the corners.
    s.llamadas.clear();
    s.SelectObject(PincelNulo());
    s.SelectObject(PlumaNula());
    s.Polygon({{0, 0}, {20, 0}, {0, 20}});
    EXPECT_TRUE(s.llamadas.empty());
    std::vector<Primitiva> registro;
    SuperficieRegistro r(100, 100, &registro);
    r.Polygon({{1, 2}, {3, 4}, {5, 6}});
    ASSERT_EQ(registro.size(), 1u);
    EXPECT_EQ(registro[0].tipo, Primitiva::Tipo::POLIGONO);
    EXPECT_EQ(registro[0].puntos, (std::vector<POINT>{{1, 2}, {3, 4}, {5, 6}}));
}
