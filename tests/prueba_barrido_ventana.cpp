// "Barrido en frecuencia..." in the windowed program: the dialog's checks and
// remembered inputs, the sweep window's plots, its cursor and its click that
// moves the working frequency, its pictures and table, and the progress
// window's "Cancelar".
#include "graphics/barrido_grafica.h"
#include "model/declara.h"
#include "pattern/estado.h"
#include "shell/barrido_ventana.h"
#include "solver/vastreno.h"
#include "shell/ventanas.h"
#include "tests/programa_en_ventana.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class ProgramaBarrido : public ProgramaEnVentana {};

void Escribe(QWidget* d, const char* nombre, const char* texto)
{
    auto* campo = d->findChild<QLineEdit*>(QString::fromLatin1(nombre));
    ASSERT_NE(campo, nullptr) << nombre;
    campo->setText(QString::fromLatin1(texto));
}

void PulsaBoton(QWidget* d, const char* texto)
{
    for (QPushButton* b : d->findChildren<QPushButton*>())
        if (b->text() == QString::fromUtf8(texto)) {
            QTest::mouseClick(b, Qt::LeftButton);
            return;
        }
    ADD_FAILURE() << "no button " << texto;
}

// Runs a sweep from the menu with the given inputs.
void Barre(VentanaVastreno* v, const char* f1, const char* f2, const char* n, const char* z0)
{
    EnElDialogo([=](QWidget* d) {
        Escribe(d, "f1", f1);
        Escribe(d, "f2", f2);
        Escribe(d, "puntos", n);
        Escribe(d, "z0", z0);
        PulsaBoton(d, "Aceptar");
    });
    v->Orden(312);
}

TEST_F(ProgramaBarrido, ElDialogoRechazaDatosIncorrectosYRecuerdaLosBuenos)
{
    ASSERT_NE(v->Accion(312), nullptr);
    EXPECT_EQ(v->Accion(312)->text(), QStringLiteral("&Barrido en frecuencia..."));
    EXPECT_EQ(v->Accion(312)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_B));

    bool abierto_tras_error = false;
    EnElDialogo([&](QWidget* d) {
        Escribe(d, "f1", "350");
        Escribe(d, "f2", "250");
        PulsaBoton(d, "Aceptar");
        abierto_tras_error = d->isVisible();
        PulsaBoton(d, "Cancelar");
    });
    v->Orden(312);
    EXPECT_TRUE(abierto_tras_error);
    ASSERT_EQ(registro->mensajes.size(), 1u);
    EXPECT_EQ(registro->mensajes[0].texto, "La frecuencia final debe ser mayor o igual que la inicial.");
    EXPECT_EQ(registro->mensajes[0].titulo, "Datos incorrectos:");
    EXPECT_EQ(v->Barrido(), nullptr);

    Barre(v.get(), "280", "320", "5", "75");
    ASSERT_NE(v->Barrido(), nullptr);
    // The next opening shows the inputs of the last sweep.
    QString f1, z0;
    EnElDialogo([&](QWidget* d) {
        f1 = d->findChild<QLineEdit*>(QStringLiteral("f1"))->text();
        z0 = d->findChild<QLineEdit*>(QStringLiteral("z0"))->text();
        PulsaBoton(d, "Cancelar");
    });
    v->Orden(312);
    EXPECT_EQ(f1, QStringLiteral("280"));
    EXPECT_EQ(z0, QStringLiteral("75"));
}

TEST_F(ProgramaBarrido, UnClicLlevaLaFrecuenciaDeTrabajoAlPunto)
{
    v->Orden(501);
    const long double frec = Frec;
    Barre(v.get(), "250", "350", "11", "50");
    VentanaBarrido* b = v->Barrido();
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->isVisible());
    EXPECT_EQ(b->windowTitle(), QStringLiteral("Barrido en frecuencia"));
    ASSERT_EQ(b->Resultado().puntos.size(), 11u);
    // The sweep leaves the working frequency and the diagram as they were.
    EXPECT_EQ(Frec, frec);
    EXPECT_EQ(MODIFICADO, 0);
    EXPECT_FALSE(v->isWindowModified());

    // The cursor follows the mouse to the nearest point; a click on point 7
    // (320 MHz) makes it the working frequency and draws the diagram there.
    const MarcoBarrido m = MarcoDeBarrido(b->width(), b->height());
    const int x7 = m.izq + (m.der - m.izq) * 7 / 10;
    const QPoint donde(x7 + 2, m.arriba[1] + 5);
    QMouseEvent mueve(QEvent::MouseMove, donde, b->mapToGlobal(donde), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(b, &mueve);
    EXPECT_EQ(b->Cursor(), 7);
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(x7 - 2, m.arriba[1] + 5));
    EXPECT_EQ(Frec, 0.32L);
    EXPECT_EQ(Lambda, 30 / 0.32L);
    EXPECT_EQ(MODIFICADO, 0);
    EXPECT_EQ(CALCULAR, 0);
    // The antenna's frequency is a change to save.
    EXPECT_TRUE(v->isWindowModified());
    // The panels show the point's impedance.
    const complejo z = b->Resultado().puntos[7].puertos[0].z;
    complejo zp{};
    ASSERT_TRUE(ImpedanciaEntrada(primer_elemento, &zp));
    EXPECT_EQ(zp.r, z.r);
    EXPECT_EQ(zp.i, z.i);
    EXPECT_TRUE(registro->mensajes.empty());
}

TEST_F(ProgramaBarrido, ImagenesYTablaDelMenuDeContexto)
{
    Barre(v.get(), "250", "350", "21", "50");
    VentanaBarrido* b = v->Barrido();
    ASSERT_NE(b, nullptr);
    QTemporaryDir carpeta;
    std::string error;
    const QString png = QDir(carpeta.path()).filePath("b.png");
    const QString svg = QDir(carpeta.path()).filePath("b.svg");
    const QString csv = QDir(carpeta.path()).filePath("b.csv");
    ASSERT_TRUE(b->Exportar(VentanaBarrido::Formato::PNG, png, &error)) << error;
    ASSERT_TRUE(b->Exportar(VentanaBarrido::Formato::SVG, svg, &error)) << error;
    ASSERT_TRUE(b->Exportar(VentanaBarrido::Formato::CSV, csv, &error)) << error;
    const QImage imagen(png);
    ASSERT_EQ(imagen.size(), b->size());
    // The curves' colours: R, SWR and the maximum gain in red, X in blue,
    // the line at SWR 2 and F/B in green.
    int rojo = 0, azul = 0, verde = 0;
    for (int y = 0; y < imagen.height(); ++y)
        for (int x = 0; x < imagen.width(); ++x) {
            const QRgb c = imagen.pixel(x, y) & 0xFFFFFF;
            rojo += c == qRgb(200, 0, 0) - 0xFF000000u;
            azul += c == qRgb(0, 0, 200) - 0xFF000000u;
            verde += c == qRgb(0, 140, 0) - 0xFF000000u;
        }
    EXPECT_GT(rojo, 300);
    EXPECT_GT(azul, 100);
    EXPECT_GT(verde, 100);
    QFile s(svg);
    ASSERT_TRUE(s.open(QIODevice::ReadOnly));
    EXPECT_TRUE(s.readAll().contains("Frecuencia (MHz)"));
    QFile t(csv);
    ASSERT_TRUE(t.open(QIODevice::ReadOnly));
    EXPECT_EQ(t.readAll().count('\n'), 22);
    EXPECT_FALSE(b->Exportar(VentanaBarrido::Formato::CSV, "/nonexistent/b.csv", &error));
    EXPECT_EQ(error, "/nonexistent/b.csv: la carpeta no existe");
}

TEST_F(ProgramaBarrido, CancelarDuranteElBarrido)
{
    // The user clicks "Cancelar" as soon as the sweep has begun: it stops
    // between two points and the window shows what was done.
    EnElDialogo([this](QWidget* d) {
        Escribe(d, "f1", "100");
        Escribe(d, "f2", "1000");
        Escribe(d, "puntos", "100000");
        QTimer::singleShot(0, [this] {
            auto* b = v->Progreso()->findChild<QPushButton*>(QStringLiteral("Cancelar"));
            ASSERT_NE(b, nullptr);
            EXPECT_TRUE(b->isVisible());
            QTest::mouseClick(b, Qt::LeftButton);
        });
        PulsaBoton(d, "Aceptar");
    });
    const long double frec = Frec;
    v->Orden(312);
    ASSERT_NE(v->Barrido(), nullptr);
    EXPECT_TRUE(v->Barrido()->Resultado().cancelado);
    EXPECT_LT(v->Barrido()->Resultado().puntos.size(), 100000u);
    EXPECT_EQ(Frec, frec);
    // The button goes with the sweep.
    EXPECT_EQ(v->Progreso()->findChild<QPushButton*>(QStringLiteral("Cancelar")), nullptr);
}

TEST_F(ProgramaBarrido, ElBotonCancelarDelProgreso)
{
    QWidget ventana;
    ProgresoCancelable p(nullptr, &ventana);
    ventana.show();
    EXPECT_FALSE(p.Cancelado());
    EXPECT_EQ(p.Boton()->text(), QStringLiteral("Cancelar"));
    QTest::mouseClick(p.Boton(), Qt::LeftButton);
    EXPECT_TRUE(p.Cancelado());
    EXPECT_EQ(IndicadorProgresoActual(), &p);
}

} // namespace
