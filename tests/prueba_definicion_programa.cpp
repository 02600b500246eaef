// The definition dialogs inside the windowed program: the menu commands open
// them, what they build is what "&Diagrama" analyses, and the same Yagi and
// array from a batch file give the same impedances.
#include "cli/lote.h"
#include "definition/archivo.h"
#include "definition/constructores.h"
#include "graphics/graficas.h"
#include "model/declara.h"
#include "pattern/estado.h"
#include "platform/superficie_registro.h"
#include "shell/paneles.h"
#include "shell/ventanas.h"
#include "shell/vista.h"
#include "solver/adaptar.h"
#include "solver/vastreno.h"
#include "tests/programa_en_ventana.h"
#include "tests/lote_en_proceso.h"

#include <QScrollBar>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace {

std::vector<complejo> ImpedanciasDelLote(const std::string& texto)
{
    ArchivosLote archivo("vastreno_programa");
    const ResultadoLote r = LoteEnProceso({archivo.Escribe(texto), "--sin-diagrama"});
    EXPECT_EQ(r.estado, 0);
    if (r.estado != 0)
        return {};
    return ImpedanciasDelDocumento(nlohmann::json::parse(r.salida));
}

void MismasImpedancias(const std::vector<complejo>& a, const std::vector<complejo>& b)
{
    ASSERT_EQ(a.size(), b.size());
    ASSERT_FALSE(a.empty());
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_NEAR(static_cast<double>(a[i].r), static_cast<double>(b[i].r), 1e-9);
        EXPECT_NEAR(static_cast<double>(a[i].i), static_cast<double>(b[i].i), 1e-9);
    }
}

class Programa : public ProgramaEnVentana {
protected:
    int Rango() const { return v->Datos()->Barra()->maximum(); }
};

TEST_F(Programa, YagiPorDefectoDesdeSuDialogoComoEnElLote)
{
    EnElDialogo([](QWidget* d) {
        EXPECT_EQ(d->objectName(), "DIALOG_YAGI");
        Pulsa(d, 1);
    });
    v->Orden(202); // "&Yagi" opens the builder at once
    EXPECT_EQ(an.ANTENA, Yagi);
    EXPECT_EQ(an.ultimo_numero, 3);
    EXPECT_EQ(Rango(), 3);
    v->Orden(501);
    EXPECT_EQ(an.CALCULAR, 0);
    EXPECT_EQ(an.maximo_dipolos, 9);
    const auto z = Impedancias(an);
    MismasImpedancias(z, ImpedanciasDelLote(R"({"yagi": {}})"));
    EXPECT_TRUE(registro->mensajes.empty());
}

TEST_F(Programa, ArrayPorDefectoDesdeSuDialogoComoEnElLote)
{
    EnElDialogo([](QWidget* d) {
        EXPECT_EQ(d->objectName(), "DIALOG_ARR");
        Pulsa(d, 1);
    });
    v->Orden(203);
    EXPECT_EQ(an.ultimo_numero, 9);
    EXPECT_EQ(Rango(), 9);
    v->Orden(501);
    EXPECT_EQ(an.CALCULAR, 0);
    EXPECT_EQ(an.maximo_dipolos, 27);
    const auto z = Impedancias(an);
    ASSERT_EQ(z.size(), 9u);
    // The lattice is symmetric about its middle dipole (element 5).
    EXPECT_NEAR(static_cast<double>(z[0].r), static_cast<double>(z[8].r), 1e-9);
    EXPECT_NEAR(static_cast<double>(z[2].r), static_cast<double>(z[6].r), 1e-9);
    MismasImpedancias(z, ImpedanciasDelLote(R"({"array": {}})"));
    EXPECT_TRUE(registro->mensajes.empty());
}

TEST_F(Programa, EditarUnaAntenaGenericaYAlimentarPorCorrientes)
{
    // Two dipoles: the copy moved to x = 0.3 and left unfed.
    EnElDialogo([](QWidget* d) {
        EXPECT_EQ(d->objectName(), "DIALOG_GEN");
        Pulsa(d, 103);
        Teclea(d, 114, "0.3");
        Teclea(d, 117, "0");
        Pulsa(d, 1);
    });
    v->Orden(401);
    ASSERT_EQ(an.ultimo_numero, 2);
    EXPECT_EQ(Rango(), 2);
    v->Orden(501);
    EXPECT_EQ(an.CALCULAR, 0);
    EXPECT_EQ(an.maximo_dipolos, 10);
    EXPECT_EQ(Impedancias(an).size(), 1u);

    // "Alim. por &Corrientes" would discard the two elements: the user is
    // asked first and lets them go; then the current-fed editor opens on one
    // dipole.
    EnElDialogo([](QWidget* pregunta) {
        auto* descartar = pregunta->findChild<QPushButton*>(QStringLiteral("Descartar"));
        ASSERT_NE(descartar, nullptr);
        EnElDialogo([](QWidget* d) {
            EXPECT_EQ(d->objectName(), "DIALOG_ALI");
            Teclea(d, 117, "2");
            Pulsa(d, 1);
        });
        QTest::mouseClick(descartar, Qt::LeftButton);
    });
    v->Orden(204);
    EXPECT_EQ(an.ANTENA, Ali);
    EXPECT_EQ(an.ultimo_numero, 1);
    EXPECT_EQ(an.primer_elemento->alimentacion.r, 2);
    v->Orden(501);
    EXPECT_EQ(an.CALCULAR, 0);
    EXPECT_EQ(an.maximo_dipolos, 1);
    EXPECT_TRUE(registro->mensajes.empty());
}

// An array switched to current feeding keeps its dipoles, one mode each:
// its loads, conductivities and lines go with the voltages (a current-fed
// antenna takes none of them, as its file says), so that it is analysed and
// saved as it now is.
TEST_F(Programa, UnArrayAlimentadoPorCorrientesDejaSusCargasYLineas)
{
    ASSERT_EQ(ConstruirArray(an, ValoresArray{}), 1);
    an.ANTENA = Array;
    an.cargas = {Carga{}};
    an.conductores = {Conductor{1, 5.8e7L}};
    an.lineas = {LineaTransmision{}};
    EnElDialogo([](QWidget* d) {
        EXPECT_EQ(d->objectName(), "DIALOG_ALI");
        Pulsa(d, 1);
    });
    v->Orden(204);
    EXPECT_EQ(an.ANTENA, Ali);
    EXPECT_TRUE(an.cargas.empty());
    EXPECT_TRUE(an.conductores.empty());
    EXPECT_TRUE(an.lineas.empty());
    v->Orden(501);
    EXPECT_EQ(an.CALCULAR, 0);
    ArchivoAntena leida;
    std::string error;
    EXPECT_TRUE(LeerAntenaTexto(TextoAntena(AntenaDelPrograma(an, AjustesDelPrograma(an, -PI, PI))), "prueba",
                                &leida, &error))
        << error;
    EXPECT_TRUE(registro->mensajes.empty());
}

// Analysed, then two elements appended with ">>" while the main window and
// the data panel repaint under the open editor: the results of the single
// dipole are not shown for the list of three, and once the two are deleted
// the editor closes on the dipole and the next diagram computes again.
TEST_F(Programa, ElementosAnadidosConElEditorAbiertoNoSeMuestranComoResueltos)
{
    v->show();
    v->Orden(501);
    ASSERT_EQ(an.CALCULAR, 0);
    std::vector<Primitiva> datos;
    int modos = 0;
    EnElDialogo([&](QWidget* d) {
        Pulsa(d, 103);
        Pulsa(d, 103);
        ASSERT_EQ(an.ultimo_numero, 3);
        v->resize(v->width() + 40, v->height() + 30);
        v->Datos()->update();
        QApplication::processEvents();
        modos = an.maximo_dipolos; // recounted by the repaint of the results
        SuperficieRegistro dc(ANCHO_DATOS, ALTO_DATOS);
        DibujaDatos(an, dc);
        datos = dc.Registro();
        Pulsa(d, 140);
        Pulsa(d, 140);
        Pulsa(d, 1);
    });
    v->Orden(401);
    EXPECT_EQ(modos, 15);
    for (int fila : {15, 30, 45}) {
        bool interrogante = false;
        for (const Primitiva& p : datos)
            if (p.tipo == Primitiva::Tipo::TEXTO && p.y1 == fila) {
                EXPECT_NE(p.x1, 340) << fila; // no impedance
                interrogante = interrogante || (p.x1 == 380 && p.texto == "?");
            }
        EXPECT_TRUE(interrogante) << fila;
    }
    EXPECT_EQ(an.ultimo_numero, 1);
    EXPECT_EQ(an.CALCULAR, 1);
    v->Orden(501);
    EXPECT_EQ(an.CALCULAR, 0);
    EXPECT_EQ(Impedancias(an).size(), 1u);
    EXPECT_TRUE(registro->mensajes.empty());
}

} // namespace
