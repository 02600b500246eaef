// Two analyses at once: two threads, each with an analysis of its own, solve
// and cut two different antennas at the same time and get, to the bit, what
// each gets analysed alone.  Both antennas are large enough that each wants
// the solver's thread team, so that one of them finds it busy; the sanitizer
// build runs this under ThreadSanitizer.
#include "definition/constructores.h"
#include "model/declara.h"
#include "model/valores_constructores.h"
#include "pattern/estado.h"
#include "pattern/procesos.h"
#include "solver/adaptar.h"
#include "solver/paralelo.h"
#include "tests/bits.h"
#include "tests/lote_en_proceso.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <thread>
#include <vector>

namespace {

// What is compared of one analysis: the fed elements' impedances, the fed
// power, the cut's points and the maximum, beamwidth and gain found on it.
struct Resultado {
    bool hecho = false; // every step succeeded
    int modos = 0;
    std::vector<complejo> impedancias;
    long double pot = 0;
    std::vector<tagCaja> puntos; // (angle, dB); links not kept
    long double xmaximo = 0, anchohaz = 0, directividad = 0;
};

// The list of the Yagi builder with its default values, every dipole of 21
// modes: 63 modes.
std::vector<elemento> Yagi()
{
    ValoresYagi v;
    v.mr = v.ma = v.md = 21;
    std::vector<elemento> lista;
    EXPECT_TRUE(ElementosYagi(v, Suelo{}, &lista));
    return lista;
}

// The array builder's 3 x 1 x 3 lattice, 7 modes a dipole: 63 modes.
std::vector<elemento> Array313()
{
    ValoresArray v;
    v.m = 7;
    std::vector<elemento> lista;
    EXPECT_TRUE(ElementosArray(v, Suelo{}, &lista));
    return lista;
}

// The antenna analysed as the program starts and analyses it: its own
// analysis, the list in place of the default dipole, the solution, then the
// cut of "Diagrama".
Resultado Analiza(const std::vector<elemento>& lista)
{
    Resultado r;
    Analisis an;
    if (!InicializarVariables(an) || !ReemplazarLista(an, lista) || !InicializarMatrices(an) ||
        !CalcularResultados(an))
        return r;
    an.CALCULAR = 0;
    an.MODIFICADO = 1;
    an.COMPARAR = 0;
    Diagrama(an);
    if (an.MODIFICADO)
        return r;
    r.modos = an.maximo_dipolos;
    r.impedancias = Impedancias(an);
    r.pot = an.pot;
    for (const tagCaja* c = an.listaF.pPrimeraCaja; c && c->cox != FINLISTA && c->coy != FINLISTA; c = c->sig)
        r.puntos.push_back({c->cox, c->coy, nullptr});
    r.xmaximo = an.XMAXIMO;
    r.anchohaz = an.ANCHOHAZ;
    r.directividad = an.DIRECTIVIDAD;
    r.hecho = true;
    return r;
}

void MismoResultado(const Resultado& a, const Resultado& b)
{
    ASSERT_TRUE(a.hecho);
    ASSERT_TRUE(b.hecho);
    ASSERT_EQ(a.impedancias.size(), b.impedancias.size());
    for (std::size_t i = 0; i < a.impedancias.size(); ++i) {
        EXPECT_TRUE(MismosBits(a.impedancias[i].r, b.impedancias[i].r)) << i;
        EXPECT_TRUE(MismosBits(a.impedancias[i].i, b.impedancias[i].i)) << i;
    }
    EXPECT_TRUE(MismosBits(a.pot, b.pot));
    ASSERT_EQ(a.puntos.size(), b.puntos.size());
    for (std::size_t i = 0; i < a.puntos.size(); ++i) {
        EXPECT_TRUE(MismosBits(a.puntos[i].cox, b.puntos[i].cox)) << i;
        EXPECT_TRUE(MismosBits(a.puntos[i].coy, b.puntos[i].coy)) << i;
    }
    EXPECT_TRUE(MismosBits(a.xmaximo, b.xmaximo));
    EXPECT_TRUE(MismosBits(a.anchohaz, b.anchohaz));
    EXPECT_TRUE(MismosBits(a.directividad, b.directividad));
}

class DosAnalisis : public ::testing::Test {
protected:
    // Four threads for the team, whatever the machine: each analysis of 63
    // modes wants them.
    void SetUp() override
    {
        ReiniciarConmutadores();
        FijarHilos(4);
    }
    void TearDown() override { ReiniciarConmutadores(); }
};

TEST_F(DosAnalisis, ALaVezComoCadaUnoSolo)
{
    const std::vector<elemento> yagi = Yagi(), array = Array313();
    ASSERT_EQ(HilosPara(63), 4);
    const Resultado yagi_sola = Analiza(yagi);
    const Resultado array_solo = Analiza(array);
    ASSERT_TRUE(yagi_sola.hecho);
    ASSERT_TRUE(array_solo.hecho);
    EXPECT_EQ(yagi_sola.modos, 63);
    EXPECT_EQ(array_solo.modos, 63);
    ASSERT_FALSE(yagi_sola.impedancias.empty());
    // Two different antennas: a leak of one analysis into the other would
    // show.
    EXPECT_FALSE(MismosBits(yagi_sola.pot, array_solo.pot));

    for (int vuelta = 0; vuelta < 4; ++vuelta) {
        SCOPED_TRACE("vuelta " + std::to_string(vuelta));
        Resultado de_la_yagi, del_array;
        std::thread una([&] { de_la_yagi = Analiza(yagi); });
        std::thread otra([&] { del_array = Analiza(array); });
        una.join();
        otra.join();
        MismoResultado(de_la_yagi, yagi_sola);
        MismoResultado(del_array, array_solo);
    }
}

} // namespace
