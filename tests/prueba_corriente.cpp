// The current distribution along one element: sampling of the mode
// currents, the two curves, axes, labels and titles, on the recording window.
#include "graphics/corrient.h"

#include "cajas_texto.h"
#include "estado.h"
#include "model/declara.h"
#include "pattern/estado.h"
#include "platform/superficie_registro.h"
#include "registro.h"
#include "solver/adaptar.h"
#include "sustituye.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

struct Punto2 {
    long double x, y;
};

std::vector<Punto2> Puntos(ClaseLista& l)
{
    std::vector<Punto2> r;
    l.PrimeraCaja();
    for (tagCaja c = l.MiraCaja(); c.cox != FINLISTA && c.coy != FINLISTA; c = l.MiraCaja())
        r.push_back({c.cox, c.coy});
    return r;
}

const Primitiva* Texto(const std::vector<Primitiva>& registro, const std::string& texto)
{
    for (const Primitiva& p : registro)
        if (p.tipo == Primitiva::Tipo::TEXTO && p.texto == texto)
            return &p;
    return nullptr;
}

int Lineas(const std::vector<Primitiva>& registro, COLORREF color)
{
    int n = 0;
    for (const Primitiva& p : registro)
        if (p.tipo == Primitiva::Tipo::LINEA && p.pluma.color == color)
            ++n;
    return n;
}

class CorrienteTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        EstadoInicial(an);
        ReiniciarCorriente();
        InicializarVariables(an);
        hwndcorr = &ventana;
        AnchoAreaTrabajoCorr = ventana.AnchoCliente();
        AltoAreaTrabajoCorr = ventana.AltoCliente();
    }
    void TearDown() override
    {
        ReiniciarCorriente();
        EstadoInicial(an);
    }
    // Solves the antenna in the list as the diagram would.
    void Resolver()
    {
        ASSERT_EQ(InicializarMatrices(an), 1);
        ASSERT_EQ(CalcularResultados(an), 1);
        an.CALCULAR = 0;
    }
    // The list becomes one current-fed dipole with one mode.
    void DipoloPorCorriente(complejo feed)
    {
        an.ALIMCORR = 1;
        an.ANTENA = Ali;
        an.primer_elemento->modos_dipolo = 1;
        an.primer_elemento->alimentacion = feed;
    }

    Analisis an;
    VentanaRegistro ventana{381, 336};
    RegistroMensajes mensajes;
};

TEST_F(CorrienteTest, DipoloPredeterminado)
{
    Resolver();
    const long double xmin = an.XMIN, ymax = an.YMAX;
    Corriente(an, 1);
    EXPECT_TRUE(mensajes.mensajes.empty());
    EXPECT_EQ(an.EJEZ, 50);
    EXPECT_EQ(an.num, 1);
    EXPECT_EQ(an.CORRIENTE, 0);
    // The plot range of the diagram is given back.
    EXPECT_EQ(an.XMIN, xmin);
    EXPECT_EQ(an.YMAX, ymax);

    const std::vector<Punto2> m = Puntos(an.lista);
    const std::vector<Punto2> f = Puntos(an.listafa);
    ASSERT_GT(m.size(), 90u);
    // From the top end down; zero at the top end.
    EXPECT_NEAR(static_cast<double>(m.front().x), 25.0, 1e-9);
    EXPECT_NEAR(static_cast<double>(m.front().y), 0.0, 1e-12);
    EXPECT_GT(m.back().x, -25.0);
    EXPECT_LT(m.back().x, -24.5);
    for (std::size_t i = 1; i < m.size(); ++i)
        EXPECT_LT(m[i].x, m[i - 1].x);
    // Both lists walk in step.
    EXPECT_EQ(m.size(), f.size());

    // The peak in the central segment; at the centre itself the sample is
    // the current of the feed mode alone (its neighbours vanish there).
    std::size_t pico = 0;
    const Punto2* centro_muestra = nullptr;
    for (std::size_t i = 0; i < m.size(); ++i) {
        if (m[i].y > m[pico].y)
            pico = i;
        if (std::fabs(m[i].x) < 1e-6)
            centro_muestra = &m[i];
    }
    const long double segmento = 50.0 / 6;
    EXPECT_LT(std::fabs(m[pico].x), segmento / 2);
    const complejo Ic = an.matriz_i[2];
    const long double centro = std::sqrt(Ic.r * Ic.r + Ic.i * Ic.i);
    ASSERT_NE(centro_muestra, nullptr);
    EXPECT_NEAR(static_cast<double>(centro_muestra->y), static_cast<double>(centro), 1e-9 * static_cast<double>(centro));
    EXPECT_LT(an.lista.MaxCoy, 1.03 * centro);
    // The symmetric dipole carries a symmetric current.
    for (const Punto2& p : m) {
        if (p.x > 24.9 || p.x < -24.9)
            continue;
        for (const Punto2& q : m) {
            if (std::fabs(q.x + p.x) < 1e-6) {
                EXPECT_NEAR(static_cast<double>(q.y), static_cast<double>(p.y), 1e-6 * static_cast<double>(centro));
            }
        }
    }
    // Falls towards zero at the bottom end.
    EXPECT_LT(m.back().y, 0.05 * centro);

    // Axis labels: the ends, "0" in the middle, the unit; titles.
    const auto& r = ventana.registro;
    const Primitiva* izq = Texto(r, "-25");
    const Primitiva* der = Texto(r, "25");
    ASSERT_NE(izq, nullptr);
    ASSERT_NE(der, nullptr);
    EXPECT_EQ(izq->x1, 0);
    EXPECT_EQ(izq->alineacion, TA_LEFT | TA_TOP);
    EXPECT_EQ(der->x1, 1000);
    EXPECT_EQ(der->alineacion, TA_RIGHT | TA_TOP);
    const Primitiva* cero = nullptr;
    for (const Primitiva& p : r)
        if (p.tipo == Primitiva::Tipo::TEXTO && p.x1 == 500 && p.y1 == -5)
            cero = &p;
    ASSERT_NE(cero, nullptr);
    EXPECT_EQ(cero->texto, "0");
    EXPECT_NE(Texto(r, "[cm]"), nullptr);
    EXPECT_EQ(Texto(r, "[cm]")->y1, -38);
    EXPECT_NE(Texto(r, "Elemento: 1"), nullptr);
    char imax[64];
    std::snprintf(imax, sizeof imax, "Imáx = %.5Lf mA", an.lista.MaxCoy * 1000);
    ASSERT_NE(Texto(r, imax), nullptr);
    EXPECT_EQ(Texto(r, imax)->alineacion, TA_LEFT | TA_BOTTOM);
    EXPECT_EQ(Texto(r, imax)->fuente.lf.lfHeight, 50);
    EXPECT_EQ(Texto(r, imax)->fuente.lf.lfWidth, 12);
    EXPECT_EQ(Texto(r, "-25")->fuente.lf.lfHeight, 35);
    for (const char* t : {"-180", "180", "0.2", "0.8", "-108", "108"})
        EXPECT_NE(Texto(r, t), nullptr) << t;
    // Both curves drawn, red and blue; every surface given back.
    EXPECT_GT(Lineas(r, RGB(250, 0, 0)), 90);
    EXPECT_GT(Lineas(r, RGB(0, 0, 255)), 90);
    EXPECT_EQ(ventana.tomadas, ventana.devueltas);
    // The mapping of the current window.
    const Mapeo mapeo = r.back().mapeo;
    EXPECT_EQ(mapeo.modo, MM_ANISOTROPIC);
    EXPECT_EQ(mapeo.vorg_x, 40);
    EXPECT_EQ(mapeo.vorg_y, 20);
    EXPECT_EQ(mapeo.vext_x, 381 - 60);
    EXPECT_EQ(mapeo.vext_y, 336 - 40);
    EXPECT_EQ(mapeo.worg_y, 1000);
}

TEST_F(CorrienteTest, UnModoPorCorrienteEsUnArco)
{
    DipoloPorCorriente({0.02, 0});
    Resolver();
    Corriente(an, 1);
    const std::vector<Punto2> m = Puntos(an.lista);
    ASSERT_FALSE(m.empty());
    // Two intervals of L/2: I(x) = I0 sin(k (L/2 - |x|)) / sin(k L/2).
    const long double L = 0.5;
    for (const Punto2& p : m) {
        const long double x = p.x / 100;
        const long double esperado = 0.02 * std::sin(an.k * (L / 2 - std::fabs(x))) / std::sin(an.k * L / 2);
        EXPECT_NEAR(static_cast<double>(p.y), static_cast<double>(esperado), 1e-12) << static_cast<double>(p.x);
    }
    EXPECT_NEAR(static_cast<double>(an.lista.MaxCoy), 0.02, 1e-15);
    EXPECT_NE(Texto(ventana.registro, "Imáx = 20.00000 mA"), nullptr);
    for (const Punto2& p : Puntos(an.listafa))
        EXPECT_NEAR(static_cast<double>(p.y), 0.0, 1e-15);
}

TEST_F(CorrienteTest, ParteRealNulaDaFaseNoventa)
{
    // A purely imaginary feed current, negative: the phase is pi/2 all along.
    DipoloPorCorriente({0, -1});
    Resolver();
    Corriente(an, 1);
    const std::vector<Punto2> f = Puntos(an.listafa);
    ASSERT_FALSE(f.empty());
    for (const Punto2& p : f)
        EXPECT_EQ(p.y, static_cast<long double>(1.5707963267948966));
}

TEST_F(CorrienteTest, MismoElementoSinCambiosNoMuestreaOtraVez)
{
    Resolver();
    Corriente(an, 1);
    const long double antes = an.lista.MaxCoy;
    an.matriz_i[2] = {0, 0};
    Corriente(an, 1); // CORRIENTE is 0: drawn from the lists
    EXPECT_EQ(an.lista.MaxCoy, antes);
    an.CORRIENTE = 1;
    Corriente(an, 1);
    EXPECT_NE(an.lista.MaxCoy, antes);
}

TEST_F(CorrienteTest, ElementoInexistenteNoDibuja)
{
    // A second element so that the walk runs.
    elemento otro = ElementoPredeterminado();
    otro.posicion.x = 1;
    AnadirElemento(an, NuevoElemento(otro));
    Resolver();
    Corriente(an, 3);
    EXPECT_TRUE(ventana.registro.empty());
    Corriente(an, 2);
    EXPECT_FALSE(ventana.registro.empty());
    EXPECT_NE(Texto(ventana.registro, "Elemento: 2"), nullptr);
}

TEST_F(CorrienteTest, DivisionPorCeroSeAvisaCadaVezYNoDibuja)
{
    Resolver();
    // The solver refuses segments near half a wavelength long, so a solution
    // never has them: the check is seen with a wave number for which the
    // default dipole's segments (5 modes: 6 of 1/12 m) are half a wavelength.
    an.k = 12 * PI;
    Corriente(an, 1);
    const MensajeRegistrado aviso{"Se produce una división por 0: (Longitud del segmento múltiplo de lambda/2).",
                                  "Cálculo de la corriente:"};
    ASSERT_EQ(mensajes.mensajes.size(), 1u);
    EXPECT_EQ(mensajes.mensajes[0], aviso);
    EXPECT_TRUE(ventana.registro.empty());
    EXPECT_EQ(an.CORRIENTE, 1);
    // Asked again with nothing marked stale: the element was forgotten, so
    // it is sampled again and the message repeats; nothing is drawn with an
    // empty curve.
    an.CORRIENTE = 0;
    Corriente(an, 1);
    ASSERT_EQ(mensajes.mensajes.size(), 2u);
    EXPECT_EQ(mensajes.mensajes[1], aviso);
    EXPECT_TRUE(ventana.registro.empty());
}

TEST(Punto, AcotaYEmpiezaFueraDelCuadrado)
{
    SuperficieRegistro s(100, 100);
    s.MoveTo(-1, 500); // outside: the first point only moves
    Punto(s, 1200, -30, 0);
    Punto(s, 500, 500, 1);
    const auto& r = s.Registro();
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[1].tipo, Primitiva::Tipo::MOVER);
    EXPECT_EQ(r[1].x1, 1000);
    EXPECT_EQ(r[1].y1, 0);
    EXPECT_EQ(r[2].tipo, Primitiva::Tipo::LINEA);
    EXPECT_EQ(r[2].x2, 500);
    EXPECT_EQ(r[2].pluma.color, RGB(0, 0, 255));
    // The pen is given back.
    EXPECT_EQ(s.PlumaActual(), PlumaNegra());
}

} // namespace

TEST_F(CorrienteTest, TextosDentroYAparteATodoTamano)
{
    // A long element and crowded divisions, at the size laid out for, a
    // maximised window on 1280 x 800, wide and low, narrow and tall,
    // smaller.
    struct Caso {
        long double longitud;
        int divt, dive;
    };
    for (const Caso& c : {Caso{0.5L, 12, 5}, Caso{0.5L, 36, 20}, Caso{12.345L, 72, 5}}) {
        // The element as solved: a solution of another length is not shown.
        an.primer_elemento->longitud = c.longitud;
        Resolver();
        for (const auto& [ancho, alto] :
             {std::pair{381, 336}, {1280, 770}, {800, 336}, {381, 700}, {300, 260}}) {
            an.NUMDIVT = c.divt;
            an.NUMDIVE = c.dive;
            an.CORRIENTE = 1;
            VentanaRegistro v(ancho, alto, 381, 336);
            const Sustituye<Ventana*> en_v(hwndcorr, &v);
            AnchoAreaTrabajoCorr = ancho;
            AltoAreaTrabajoCorr = alto;
            Corriente(an, 1);
            EXPECT_EQ(TextosQueChocan(v.registro, ancho, alto), "")
                << c.longitud << " m, " << c.divt << " x " << c.dive << ", " << ancho << " x " << alto;
            EXPECT_NE(Texto(v.registro, "Elemento: 1"), nullptr);
            EXPECT_NE(Texto(v.registro, "[cm]"), nullptr);
        }
    }
}
