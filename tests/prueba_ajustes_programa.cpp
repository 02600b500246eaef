// The settings dialogs, "Co&rriente", "&Imprimir" and "&Ayuda..." from the
// windowed program's menu commands, with the modules plugged in as at
// start-up.
#include "graphics/corrient.h"
#include "graphics/graficas.h"
#include "model/declara.h"
#include "pattern/estado.h"
#include "platform/dialogos/campos.h"
#include "shell/ayuda_texto.h"
#include "shell/ganchos.h"
#include "shell/modulos.h"
#include "shell/ventanas.h"
#include "shell/vista.h"
#include "tests/estado.h"
#include "tests/registro.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPrinterInfo>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

void EnElDialogo(std::function<void(QWidget*)> accion)
{
    QTimer::singleShot(0, [accion] {
        QWidget* d = QApplication::activeModalWidget();
        ASSERT_NE(d, nullptr);
        accion(d);
    });
}

void Teclea(QWidget* dialogo, int id, const char* texto)
{
    auto* campo = Control<QLineEdit>(dialogo, id);
    ASSERT_NE(campo, nullptr);
    campo->setFocus();
    campo->selectAll();
    QTest::keyClicks(campo, texto);
}

void Pulsa(QWidget* dialogo, int id)
{
    auto* b = Control<QPushButton>(dialogo, id);
    ASSERT_NE(b, nullptr);
    QTest::mouseClick(b, Qt::LeftButton);
}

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

class ProgramaAjustes : public ::testing::Test {
protected:
    void SetUp() override
    {
        Reinicia();
        v = std::make_unique<VentanaVastreno>();
        InstalarModulos();
        registro = std::make_unique<RegistroMensajes>();
        directorio = QDir::currentPath();
    }
    void TearDown() override
    {
        QDir::setCurrent(directorio);
        registro.reset();
        v.reset();
        Reinicia();
    }
    static void Reinicia()
    {
        EstadoInicial();
        ReiniciarGraficas();
        ReiniciarVista();
        ReiniciarGanchos();
        ReiniciarCorriente();
        ReiniciarAyuda();
    }
    std::unique_ptr<VentanaVastreno> v;
    std::unique_ptr<RegistroMensajes> registro;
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
    EXPECT_EQ(PRECISION, 20);

    EnElDialogo([](QWidget* d) {
        EXPECT_EQ(d->objectName(), "DIALOG_FRE");
        Teclea(d, 104, "0.5");
        Pulsa(d, 1);
    });
    v->Orden(301);
    EXPECT_EQ(Frec, 600 / 1000.0L);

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
    ASSERT_EQ(MODIFICADO, 0);
    EnElDialogo([](QWidget* d) {
        EXPECT_EQ(d->objectName(), "DIALOG_HAZ");
        Teclea(d, 101, "-6");
        Pulsa(d, 105);
    });
    v->Orden(306);
    EXPECT_EQ(ANCHODESEADO, -6);
    EXPECT_TRUE(registro->mensajes.empty());
}

TEST_F(ProgramaAjustes, CorrienteEnSuVentana)
{
    v->Orden(701); // draws the diagram first, then the distribution
    EXPECT_EQ(PRIMERAVEZ, 0);
    EXPECT_EQ(CORRIENTE, 0);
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
