// The curve list: extremes, cursor, end boxes, mapping into the plot square,
// the shift to relative dB and allocation failures.
#include "prueba_patron_simulado.h"
#include "registro.h"

#include "pattern/estado.h"
#include "pattern/procesos.h"
#include "pattern/variable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <new>
#include <vector>

// Allocation failure on demand: the nothrow form of operator new, which the
// list uses for its boxes, fails while `fallar_asignaciones` is set.
namespace {
bool fallar_asignaciones = false;
}

void* operator new(std::size_t n, const std::nothrow_t&) noexcept
{
    if (fallar_asignaciones)
        return nullptr;
    try {
        return ::operator new(n);
    } catch (...) {
        return nullptr;
    }
}

namespace {

tagCaja Caja(long double x, long double y) { return tagCaja{x, y, nullptr}; }

const tagCaja FIN = Caja(FINLISTA, FINLISTA);

std::vector<std::pair<long double, long double>> Cajas(const ClaseLista& l)
{
    std::vector<std::pair<long double, long double>> v;
    for (const tagCaja* c = l.pPrimeraCaja; c; c = c->sig)
        v.emplace_back(c->cox, c->coy);
    return v;
}

class Lista : public ::testing::Test {
protected:
    void SetUp() override { ReiniciarPatron(an); }
    void TearDown() override
    {
        fallar_asignaciones = false;
        a.NuevaLista();
        b.NuevaLista();
        ReiniciarPatron(an);
    }
    Analisis an;
    ClaseLista a, b;
};

TEST_F(Lista, EmptyListReadsEndBoxAndStaysEmpty)
{
    EXPECT_EQ(a.pPrimeraCaja, nullptr);
    EXPECT_EQ(a.pUltimaCaja, nullptr);
    EXPECT_EQ(a.pCajaActual, nullptr);
    const tagCaja c = a.MiraCaja();
    EXPECT_EQ(c.cox, FINLISTA);
    EXPECT_EQ(c.coy, FINLISTA);
    a.NuevaLista();
    EXPECT_EQ(a.pPrimeraCaja, nullptr);
    EXPECT_EQ(a.pUltimaCaja, nullptr);
    EXPECT_EQ(a.MaxCox, 0);
    EXPECT_EQ(a.MinCox, 0);
    EXPECT_EQ(a.MaxCoy, 0);
    EXPECT_EQ(a.MinCoy, 0);
}

TEST_F(Lista, ExtremesCursorAndReadingPastTheEnd)
{
    ASSERT_EQ(a.NuevaCaja(Caja(1, -5)), 1);
    a.NuevaCaja(Caja(-2, 7));
    a.NuevaCaja(Caja(3, 0));
    a.NuevaCaja(FIN);
    EXPECT_EQ(a.MaxCox, 3);
    EXPECT_EQ(a.MinCox, -2);
    EXPECT_EQ(a.MaxCoy, 7);
    EXPECT_EQ(a.MinCoy, -5);
    EXPECT_EQ(a.pUltimaCaja->sig, nullptr);

    // The first box put the cursor on itself; later boxes did not move it.
    tagCaja c = a.MiraCaja();
    EXPECT_EQ(c.cox, 1);
    EXPECT_EQ(c.coy, -5);
    c = a.MiraCaja();
    EXPECT_EQ(c.cox, -2);
    a.MiraCaja();
    c = a.MiraCaja();
    EXPECT_EQ(c.cox, FINLISTA);
    EXPECT_EQ(a.pCajaActual, nullptr);
    // Past the end the cursor stays null, even when a box is appended.
    a.NuevaCaja(Caja(9, 9));
    c = a.MiraCaja();
    EXPECT_EQ(c.cox, FINLISTA);
    EXPECT_EQ(c.coy, FINLISTA);
    a.PrimeraCaja();
    EXPECT_EQ(a.MiraCaja().cox, 1);

    a.NuevaLista();
    EXPECT_EQ(a.pPrimeraCaja, nullptr);
    EXPECT_EQ(a.pUltimaCaja, nullptr);
    EXPECT_EQ(a.pCajaActual, nullptr);
    EXPECT_EQ(a.MaxCoy, 0);
    EXPECT_EQ(a.MinCox, 0);
}

TEST_F(Lista, FirstBoxSetsExtremesEvenAsEndBoxLaterEndBoxesNever)
{
    a.NuevaCaja(FIN);
    EXPECT_EQ(a.MaxCox, FINLISTA);
    EXPECT_EQ(a.MinCox, FINLISTA);
    EXPECT_EQ(a.MaxCoy, FINLISTA);
    EXPECT_EQ(a.MinCoy, FINLISTA);

    b.NuevaCaja(Caja(0.5, -1));
    b.NuevaCaja(FIN);
    b.NuevaCaja(Caja(FINLISTA, 100)); // one coordinate is enough to be left out
    b.NuevaCaja(Caja(-100, FINLISTA));
    EXPECT_EQ(b.MaxCox, 0.5);
    EXPECT_EQ(b.MinCox, 0.5);
    EXPECT_EQ(b.MaxCoy, -1);
    EXPECT_EQ(b.MinCoy, -1);
}

TEST_F(Lista, NormalizarMapsTheRangeOntoTheSquareWithoutClamping)
{
    an.XMIN = -1;
    an.XMAX = 3;
    an.YMIN = -40;
    an.YMAX = -20;
    a.NuevaCaja(Caja(-1, -40));
    a.NuevaCaja(Caja(3, -20));
    a.NuevaCaja(Caja(1, -30));
    a.NuevaCaja(Caja(5, -50)); // outside the range
    a.NuevaCaja(FIN);
    b = a.Normalizar(an);
    const auto v = Cajas(b);
    ASSERT_EQ(v.size(), 5u);
    EXPECT_EQ(v[0], std::make_pair(0.0L, 0.0L));
    EXPECT_EQ(v[1], std::make_pair(1000.0L, 1000.0L));
    EXPECT_EQ(v[2], std::make_pair(500.0L, 500.0L));
    EXPECT_EQ(v[3], std::make_pair(1500.0L, -500.0L));
    EXPECT_EQ(v[4], std::make_pair(FINLISTA, FINLISTA));
    EXPECT_EQ(b.MaxCox, 1500);
    EXPECT_EQ(b.MinCoy, -500);
    EXPECT_EQ(b.MaxCoy, 1000);
    // The source was read to its end.
    EXPECT_EQ(a.MiraCaja().cox, FINLISTA);
    // The source keeps its own chain.
    EXPECT_EQ(Cajas(a)[2], std::make_pair(1.0L, -30.0L));
}

TEST_F(Lista, NormalizarAndCopiaEndTheirResultWithTheBoxThatStopped)
{
    struct Caso {
        const char* nombre;
        std::vector<tagCaja> cajas;
        tagCaja ultima; // expected last box of the result
        std::size_t tamano;
    };
    const std::vector<Caso> casos = {
        {"without end box: the cursor ran off", {Caja(0, -25), Caja(3.14, 0)}, FIN, 3},
        {"cox only is the marker", {Caja(0, -25), Caja(FINLISTA, 7), Caja(1, 1)}, Caja(FINLISTA, 7), 2},
        {"coy only is the marker", {Caja(0, -25), Caja(5, FINLISTA), Caja(1, 1)}, Caja(5, FINLISTA), 2},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        for (bool normalizar : {true, false}) {
            a.NuevaLista();
            for (const tagCaja& c : caso.cajas)
                a.NuevaCaja(c);
            ClaseLista r = normalizar ? a.Normalizar(an) : a.Copia();
            const auto v = Cajas(r);
            ASSERT_EQ(v.size(), caso.tamano);
            EXPECT_EQ(v.back().first, caso.ultima.cox);
            EXPECT_EQ(v.back().second, caso.ultima.coy);
            // The first point: mapped by Normalizar (0 rad, -25 dB is the
            // left edge's middle), unchanged by Copia.
            EXPECT_NEAR(static_cast<double>(v[0].first), normalizar ? 500.0 : 0.0, 1e-12);
            EXPECT_EQ(v[0].second, normalizar ? 0.0L : -25.0L);
            r.NuevaLista();
        }
    }
}

TEST_F(Lista, CerodbShiftsToTheReferenceAndReterminates)
{
    a.NuevaCaja(Caja(-1, 2));
    a.NuevaCaja(Caja(0, 5));
    a.NuevaCaja(Caja(1, -145));
    a.NuevaCaja(Caja(2, 1)); // the last box, whatever it holds, becomes the end box
    a.Cerodb(5);
    const auto v = Cajas(a);
    ASSERT_EQ(v.size(), 4u);
    EXPECT_EQ(v[0].second, -3);
    EXPECT_EQ(v[1].second, 0);
    EXPECT_EQ(v[2].second, -150);
    EXPECT_EQ(v[3], std::make_pair(FINLISTA, FINLISTA));
    EXPECT_EQ(a.MaxCoy, 0);
    EXPECT_EQ(a.MinCoy, -150);
    EXPECT_EQ(a.MinCox, -1);
    EXPECT_EQ(a.MaxCox, 2);
    EXPECT_EQ(a.pCajaActual, a.pUltimaCaja);

    // MaxCoy is 0 whatever the points are.
    b.NuevaCaja(Caja(0, -60));
    b.NuevaCaja(FIN);
    b.Cerodb(-70);
    EXPECT_EQ(b.MaxCoy, 0);
    EXPECT_EQ(b.pPrimeraCaja->coy, 10);
}

TEST_F(Lista, AllocationFailureComesBackAsTheListsMessageAndDropsThePoint)
{
    testing::internal::CaptureStdout();
    fallar_asignaciones = true;
    const int r1 = a.NuevaCaja(Caja(1, 1));
    fallar_asignaciones = false;
    // Nothing is printed: standard output is where the batch analyser writes.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(r1, 0);
    ASSERT_NE(a.fallo, nullptr);
    EXPECT_STREQ(a.fallo, "Memoria insuficiente (1)");
    EXPECT_EQ(a.pPrimeraCaja, nullptr);
    EXPECT_EQ(a.pUltimaCaja, nullptr);
    EXPECT_EQ(a.pCajaActual, nullptr);
    // A new list has taken every point so far.
    a.NuevaLista();
    EXPECT_EQ(a.fallo, nullptr);

    a.NuevaCaja(Caja(1, 1));
    a.NuevaCaja(Caja(2, 2));
    testing::internal::CaptureStdout();
    fallar_asignaciones = true;
    const int r2 = a.NuevaCaja(Caja(30, -30));
    fallar_asignaciones = false;
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(r2, 0);
    ASSERT_NE(a.fallo, nullptr);
    EXPECT_STREQ(a.fallo, "Memoria insuficiente (2)");
    EXPECT_EQ(Cajas(a).size(), 2u);
    EXPECT_EQ(a.pUltimaCaja->sig, nullptr);
    EXPECT_EQ(a.pUltimaCaja->cox, 2);
    EXPECT_EQ(a.MaxCox, 2);
    EXPECT_EQ(a.MinCoy, 1);
    // The list goes on working.
    EXPECT_EQ(a.NuevaCaja(FIN), 1);
    EXPECT_EQ(Cajas(a).size(), 3u);
}

// A cut whose points find no memory says so through the message service,
// once, and prints nothing.
TEST_F(Lista, CutWithoutMemoryForItsPointsSaysItOnce)
{
    const RegistroMensajes mensajes;
    simulado::gain = [](long double theta, long double) { return 1 + 0.5 * std::cos(theta); };
    testing::internal::CaptureStdout();
    fallar_asignaciones = true;
    Calculos(an, 0);
    fallar_asignaciones = false;
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(an.listaF.pPrimeraCaja, nullptr);
    ASSERT_EQ(mensajes.mensajes.size(), 1u);
    EXPECT_EQ(mensajes.mensajes[0], (MensajeRegistrado{"Memoria insuficiente (1)", "Atención:"}));
    an.listaF.NuevaLista();
}

} // namespace
