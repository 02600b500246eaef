// The results panel and the element data panel on recording windows: what
// they show of a solution and of a list that has changed since it was
// solved.  Qt-free, so the sanitizer build runs it.
#include "definition/edicion.h"
#include "graphics/corrient.h"
#include "graphics/geometri.h"
#include "model/declara.h"
#include "pattern/estado.h"
#include "pattern/informe.h"
#include "pattern/procesos.h"
#include "platform/superficie_registro.h"
#include "shell/paneles.h"
#include "shell/vista.h"
#include "solver/adaptar.h"
#include "solver/vastreno.h"
#include "tests/estado.h"
#include "tests/registro.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The first text drawn at (x, y), or "<none>".
std::string TextoEn(const std::vector<Primitiva>& registro, int x, int y)
{
    for (const Primitiva& p : registro)
        if (p.tipo == Primitiva::Tipo::TEXTO && p.x1 == x && p.y1 == y)
            return p.texto;
    return "<none>";
}

class Paneles : public ::testing::Test {
protected:
    void SetUp() override
    {
        EstadoInicial();
        ReiniciarVista();
        ReiniciarCorriente();
        InicializarVariables();
        hwnd = &principal;
        hwnddatos = &datos;
        hwndcorr = &corriente;
        AnchoAreaTrabajoCorr = corriente.AnchoCliente();
        AltoAreaTrabajoCorr = corriente.AltoCliente();
    }
    void TearDown() override
    {
        InstalarImpresora(nullptr);
        ReiniciarCorriente();
        ReiniciarVista();
        EstadoInicial();
    }

    // The main window and the data panel repainted, as a resize does: the
    // results texts, the element table and the geometry sketch.
    void Repintar()
    {
        principal.registro.clear();
        datos.registro.clear();
        DibujaResultados();
        DibujaDatos();
    }

    VentanaRegistro principal{640, 440};
    VentanaRegistro datos{ANCHO_DATOS, ALTO_DATOS};
    VentanaRegistro corriente{381, 336};
    RegistroMensajes mensajes;
};

// A printer that must never be asked for a page.
class SinImpresion final : public Impresora {
public:
    std::unique_ptr<Superficie> CrearPagina() override
    {
        ++pedidas;
        return nullptr;
    }
    int pedidas = 0;
};

// Analysed, then two elements appended through the editor's ">>" while its
// dialog is still open: the windows repaint over a list of 15 modes while
// the arrays hold the solution of 5.  Nothing reads past them (the sanitizer
// build would stop here), and the results are shown as stale until the list
// is the solved one again.
TEST_F(Paneles, ElementosAnadidosTrasElCalculoNoSeLeenDeLaSolucion)
{
    Diagrama();
    ASSERT_EQ(MODIFICADO, 0);
    ASSERT_EQ(CALCULAR, 0);
    Repintar();
    const std::string ganancia = TextoEn(principal.registro, 480, 5);
    const std::string impedancia = TextoEn(datos.registro, 340, 15);
    ASSERT_NE(ganancia, "<none>");
    ASSERT_NE(impedancia, "<none>");
    EXPECT_EQ(TextoEn(datos.registro, 523, 15), "---");

    elemento_actual = primer_elemento;
    numero_actual = 1;
    ASSERT_EQ(SiguienteElemento(false), 1);
    ASSERT_EQ(SiguienteElemento(false), 1);
    ASSERT_EQ(ultimo_numero, 3);
    Repintar();

    EXPECT_EQ(TextoEn(principal.registro, 350, 5), "Ganancia max. = ?" + std::string(56 - 17, ' '));
    EXPECT_EQ(TextoEn(principal.registro, 350, 25), "Ancho haz a      dB = ?" + std::string(56 - 23, ' '));
    EXPECT_EQ(TextoEn(principal.registro, 480, 5), "<none>");
    EXPECT_EQ(TextoEn(principal.registro, 475, 50), "15");
    EXPECT_EQ(maximo_dipolos, 15);
    EXPECT_EQ(SolucionActual().modos, 5);
    for (int fila : {15, 30, 45}) {
        EXPECT_EQ(TextoEn(datos.registro, 380, fila), "?") << fila;
        EXPECT_EQ(TextoEn(datos.registro, 525, fila), "?") << fila;
        EXPECT_EQ(TextoEn(datos.registro, 340, fila), "<none>") << fila;
        EXPECT_EQ(TextoEn(datos.registro, 205, fila), "1.000 + j0.000") << fila; // the feed, always
    }
    // The other readers of the solution: the impedance itself, the current
    // distribution of an appended element, the report.
    complejo z{};
    EXPECT_EQ(ImpedanciaEntrada(ultimo_elemento, &z), 0);
    EXPECT_EQ(ImpedanciaEntrada(primer_elemento, &z), 0);
    Corriente(3);
    EXPECT_TRUE(corriente.registro.empty());
    SinImpresion impresora;
    InstalarImpresora(&impresora);
    EXPECT_EQ(ImprimirResultados(), 1);
    EXPECT_EQ(impresora.pedidas, 0);
    ASSERT_EQ(mensajes.mensajes.size(), 1u);
    EXPECT_EQ(mensajes.mensajes[0],
              (MensajeRegistrado{"Actualice los resultados antes de imprimirlos.", "Imprimir:"}));

    // "Borrar" on both: the list is the one solved, and its results are
    // shown again as they were.
    BorrarActual();
    BorrarActual();
    ASSERT_EQ(ultimo_numero, 1);
    Repintar();
    EXPECT_EQ(TextoEn(principal.registro, 480, 5), ganancia);
    EXPECT_EQ(TextoEn(principal.registro, 475, 50), "5");
    EXPECT_EQ(TextoEn(datos.registro, 340, 15), impedancia);
    EXPECT_EQ(TextoEn(datos.registro, 30, 30), "<none>");
}

// A current-fed antenna edited after its analysis: the computed feed
// voltages are stale too.
TEST_F(Paneles, TensionDeUnaAntenaPorCorrientesEditadaNoSeMuestra)
{
    ALIMCORR = 1;
    ANTENA = Ali;
    primer_elemento->modos_dipolo = 1;
    Diagrama();
    ASSERT_EQ(CALCULAR, 0);
    Repintar();
    EXPECT_NE(TextoEn(datos.registro, 205, 15), "<none>");
    EXPECT_NE(TextoEn(datos.registro, 485, 15), "<none>"); // one mode: the self-impedance

    elemento_actual = primer_elemento;
    numero_actual = 1;
    ASSERT_EQ(SiguienteElemento(true), 1);
    ultimo_elemento->posicion.x = 0.3;
    Repintar();
    for (int fila : {15, 30}) {
        EXPECT_EQ(TextoEn(datos.registro, 250, fila), "?") << fila;
        EXPECT_EQ(TextoEn(datos.registro, 205, fila), "<none>") << fila;
        EXPECT_EQ(TextoEn(datos.registro, 380, fila), "?") << fila;
        EXPECT_EQ(TextoEn(datos.registro, 485, fila), "<none>") << fila;
    }
}

} // namespace
