// The settings dialogs, "Co&rriente", "&Imprimir" and "&Ayuda..." from the
// windowed program's menu commands, with the modules plugged in as at
// start-up.
#include "graphics/corrient.h"
#include "graphics/graficas.h"
#include "model/declara.h"
#include "pattern/estado.h"
#include "shell/ayuda_texto.h"
#include "shell/ventanas.h"
#include "shell/vista.h"
#include "solver/adaptar.h"
#include "solver/modelo_calculo.h"
#include "tests/programa_en_ventana.h"
#include "tests/registro.h"

#include <QDir>
#include <QPrinterInfo>
#include <QRadioButton>
#include <QScrollBar>

#include <gtest/gtest.h>

namespace {

// Pixels of a colour in a window's picture.
int Pixeles(const QImage& imagen, QRgb color)
{
    int n = 0;
    for (int y = 0; y < imagen.height(); ++y)
        for (int x = 0; x < imagen.width(); ++x)
            if ((imagen.pixel(x, y) & 0xFFFFFF) == (color & 0xFFFFFF))
                ++n;
    return n;
}

class ProgramaAjustes : public ProgramaEnVentana {
protected:
    void SetUp() override
    {
        ProgramaEnVentana::SetUp();
        directorio = QDir::currentPath();
    }
    void TearDown() override
    {
        QDir::setCurrent(directorio);
        ProgramaEnVentana::TearDown();
    }
    QString directorio;
};

TEST_F(ProgramaAjustes, DialogosDesdeElMenu)
{
    EnElDialogo([](QWidget* d) {
        EXPECT_EQ(d->objectName(), "DIALOG_PRE");
        Teclea(d, 103, "20");
        Pulsa(d, 1);
    });
    v->Orden(309);
    EXPECT_EQ(an.PRECISION, 20);

    EnElDialogo([](QWidget* d) {
        EXPECT_EQ(d->objectName(), "DIALOG_FRE");
        Teclea(d, 104, "0.5");
        Pulsa(d, 1);
    });
    v->Orden(301);
    EXPECT_EQ(an.Frec, 600 / 1000.0L);

    // Theta cut, then its range.
    EnElDialogo([](QWidget* d) {
        EXPECT_EQ(d->objectName(), "DIALOG_TH90");
        Pulsa(d, 2);
    });
    v->Orden(310);
    EnElDialogo([](QWidget* d) {
        EXPECT_EQ(d->objectName(), "DIALOG_PH90");
        Pulsa(d, 2);
    });
    v->Orden(311);

    // "Predeterminar" after a diagram redraws it through command 501.
    v->Orden(501);
    ASSERT_EQ(an.MODIFICADO, 0);
    EnElDialogo([](QWidget* d) {
        EXPECT_EQ(d->objectName(), "DIALOG_HAZ");
        Teclea(d, 101, "-6");
        Pulsa(d, 105);
    });
    v->Orden(306);
    EXPECT_EQ(an.ANCHODESEADO, -6);

    // The model: the shown results become stale, the next diagram is the
    // precise model's.
    ASSERT_EQ(an.CALCULAR, 0);
    EligeModeloPreciso();
    EXPECT_EQ(an.MODELO, ModeloCalculo::preciso);
    EXPECT_EQ(an.CALCULAR, 1);
    v->Orden(501);
    EXPECT_EQ(an.CALCULAR, 0);
    EXPECT_EQ(SolucionActual(an).modelo, ModeloCalculo::preciso);
    EXPECT_TRUE(registro->mensajes.empty());
}

TEST_F(ProgramaAjustes, CorrienteEnSuVentana)
{
    v->Orden(701); // draws the diagram first, then the distribution
    EXPECT_EQ(PRIMERAVEZ, 0);
    EXPECT_EQ(an.CORRIENTE, 0);
    EXPECT_TRUE(v->Corriente()->isVisible());
    EXPECT_EQ(hwndcorr, v->Corriente());
    EXPECT_EQ(AnchoAreaTrabajoCorr, v->Corriente()->width());
    const QImage imagen = v->Corriente()->ImagenCliente();
    EXPECT_GT(Pixeles(imagen, qRgb(250, 0, 0)), 100); // the magnitude curve
    EXPECT_GT(Pixeles(imagen, qRgb(0, 0, 255)), 100); // the phase curve
    EXPECT_TRUE(registro->mensajes.empty());
}

TEST_F(ProgramaAjustes, Imprimir)
{
    v->Orden(101);
    ASSERT_EQ(registro->mensajes.size(), 1u);
    EXPECT_EQ(registro->mensajes[0],
              (MensajeRegistrado{"Actualice los resultados antes de imprimirlos.", "Imprimir:"}));
    if (!QPrinterInfo::defaultPrinter().isNull())
        GTEST_SKIP() << "a default printer is configured";
    v->Orden(501);
    v->Orden(101);
    ASSERT_EQ(registro->mensajes.size(), 2u);
    EXPECT_EQ(registro->mensajes[1], (MensajeRegistrado{"Fallo al intentar acceder a la impresora.", "Imprimir:"}));
}

TEST_F(ProgramaAjustes, Ayuda)
{
    ASSERT_TRUE(QDir::setCurrent(QStringLiteral(VASTRENO_RECURSOS)));
    v->Orden(801);
    EXPECT_TRUE(registro->mensajes.empty());
    VentanaConBarra* ayuda = v->Ayuda();
    EXPECT_TRUE(ayuda->isVisible());
    ASSERT_NE(szbuffer, nullptr);
    EXPECT_GT(NUMLINES, 20);
    EXPECT_EQ(cxClient, ayuda->Cliente()->width());
    // Text is drawn (black on white), and the bar scrolls it.
    EXPECT_GT(Pixeles(ayuda->Cliente()->ImagenCliente(), qRgb(0, 0, 0)), 200);
    EXPECT_EQ(ayuda->Barra()->maximum(), nVscrollMax);
    ayuda->Barra()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(nVscrollPos, 1);
    EXPECT_EQ(ayuda->Barra()->value(), 1);
    ayuda->Barra()->triggerAction(QAbstractSlider::SliderToMinimum);
    EXPECT_EQ(nVscrollPos, 0);
    ayuda->Barra()->triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_EQ(nVscrollPos, 0);
    // The keys scroll as the bar does: a line, a page, the bottom, the top.
    const int pagina = cyClient / cyChar;
    struct Tecla {
        Qt::Key tecla;
        int posicion;
    };
    for (const Tecla& t : {Tecla{Qt::Key_Down, 1}, Tecla{Qt::Key_PageDown, 1 + pagina}, Tecla{Qt::Key_Up, pagina},
                           Tecla{Qt::Key_End, nVscrollMax}, Tecla{Qt::Key_PageUp, nVscrollMax - pagina},
                           Tecla{Qt::Key_Home, 0}}) {
        QTest::keyClick(ayuda->Cliente(), t.tecla);
        EXPECT_EQ(nVscrollPos, t.posicion) << t.tecla;
        EXPECT_EQ(ayuda->Barra()->value(), t.posicion);
    }
    ayuda->setFocus();
    EXPECT_EQ(ayuda->focusProxy(), ayuda->Cliente());

    // The close box hides the window and drops the text.
    ayuda->close();
    EXPECT_FALSE(ayuda->isVisible());
    EXPECT_EQ(szbuffer, nullptr);

    // Without a help file anywhere: a message, no stale text.
    ASSERT_TRUE(QDir::setCurrent(QDir::tempPath()));
    v->Orden(801);
    if (!registro->mensajes.empty()) {
        EXPECT_EQ(registro->mensajes[0].titulo, "Atención:");
        EXPECT_FALSE(ayuda->isVisible());
        EXPECT_EQ(szbuffer, nullptr);
    }
}

} // namespace
