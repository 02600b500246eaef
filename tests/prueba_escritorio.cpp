// The windowed program on a desktop screen of 1280 x 800 (the offscreen
// platform told so by a screen file; run at a device pixel ratio of 1 and
// of 2): where the windows open and are remembered, drawings that keep
// their texts inside and apart at every size, the data panel as a table,
// the comparison, the mark of stale views.
#include "graphics/corrient.h"
#include "graphics/graficas.h"
#include "model/declara.h"
#include "pattern/estado.h"
#include "platform/superficie_registro.h"
#include "shell/colocacion.h"
#include "shell/ganchos.h"
#include "shell/modulos.h"
#include "shell/paneles.h"
#include "shell/ventanas.h"
#include "shell/vista.h"
#include "tests/ajustes_temporales.h"
#include "tests/estado.h"
#include "tests/registro.h"

#include <QGuiApplication>
#include <QScreen>
#include <QScrollBar>
#include <QSettings>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

namespace {

// The state of program start; `olvidar` also forgets the remembered places
// of the windows.
void EstadoDelPrograma(bool olvidar = true)
{
    if (olvidar)
        AjustesTemporales();
    EstadoInicial();
    ReiniciarGraficas();
    ReiniciarCorriente();
    ReiniciarVista();
    ReiniciarGanchos();
}

QString Nombre(const QWidget* w) { return w->windowTitle(); }

} // namespace

class PruebaEscritorio : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<VentanaVastreno> v;
    std::unique_ptr<RegistroMensajes> mensajes;

    // The program as started: main window and data panel shown.
    void Arrancar()
    {
        v = std::make_unique<VentanaVastreno>();
        InstalarModulos();
        v->show();
        v->Datos()->show();
        QVERIFY(QTest::qWaitForWindowExposed(v.get()));
    }

private slots:
    void init()
    {
        EstadoDelPrograma();
        mensajes = std::make_unique<RegistroMensajes>();
    }
    void cleanup()
    {
        v.reset();
        mensajes.reset();
        EstadoDelPrograma();
    }

    void laPantallaEsDeEscritorio()
    {
        const QScreen* pantalla = QGuiApplication::primaryScreen();
        QCOMPARE(pantalla->geometry().size(), QSize(1280, 800));
    }

    void mosaicoSegunLaPantalla()
    {
        const QSize principal(640, 470), datos(645, 115);
        struct Caso {
            QRect disponible;
            bool cabe;
            QSize grafica;
        };
        const Caso casos[] = {
            {QRect(0, 0, 640, 480), false, {}},         // the screen the program was laid out for
            {QRect(0, 0, 800, 600), false, {}},
            {QRect(0, 0, 1280, 800), true, {381, 336}},  // the sizes laid out for
            {QRect(0, 0, 1024, 700), true, {359, 311}},  // a column of smaller windows
            {QRect(50, 30, 1920, 1050), true, {381, 336}},
        };
        for (const Caso& c : casos) {
            const auto m = Mosaico(c.disponible, principal, datos);
            QCOMPARE(m.has_value(), c.cabe);
            if (!m)
                continue;
            QCOMPARE(m->tamano_grafica, c.grafica);
            QCOMPARE(m->tamano_corriente, c.grafica);
            QCOMPARE(m->principal, c.disponible.topLeft() + QPoint(0, 5));
            // Each frame (client and the room of its frame) inside the
            // screen and clear of the others.
            const std::vector<QRect> marcos = {
                QRect(m->principal, principal + QSize(MARCO_ANCHO, MARCO_ALTO)),
                QRect(m->datos, datos + QSize(MARCO_ANCHO, MARCO_ALTO)),
                QRect(m->grafica, m->tamano_grafica + QSize(MARCO_ANCHO, MARCO_ALTO)),
                QRect(m->corriente, m->tamano_corriente + QSize(MARCO_ANCHO, MARCO_ALTO)),
            };
            for (std::size_t i = 0; i < marcos.size(); ++i) {
                QVERIFY(c.disponible.contains(marcos[i]));
                for (std::size_t j = i + 1; j < marcos.size(); ++j)
                    QVERIFY2(!marcos[i].intersects(marcos[j]), qPrintable(QString("%1 %2").arg(i).arg(j)));
            }
        }
    }

    void diagramaYCorrienteNoTapanNinguna()
    {
        Arrancar();
        v->Orden(501);
        v->Orden(701);
        const std::vector<QWidget*> ventanas = {v.get(), v->Datos(), v->Diagrama(), v->Corriente()};
        for (QWidget* w : ventanas) {
            QVERIFY2(w->isVisible(), qPrintable(Nombre(w)));
            QVERIFY2(QGuiApplication::primaryScreen()->availableGeometry().contains(w->frameGeometry()),
                     qPrintable(Nombre(w)));
        }
        for (std::size_t i = 0; i < ventanas.size(); ++i)
            for (std::size_t j = i + 1; j < ventanas.size(); ++j)
                QVERIFY2(!ventanas[i]->frameGeometry().intersects(ventanas[j]->frameGeometry()),
                         qPrintable(Nombre(ventanas[i]) + " / " + Nombre(ventanas[j])));
        // The windows the program was laid out for keep their sizes.
        QCOMPARE(v->Diagrama()->size(), QSize(381, 336));
        QCOMPARE(v->Corriente()->size(), QSize(381, 336));
        QCOMPARE(v->Datos()->Cliente()->size(), QSize(ANCHO_DATOS, ALTO_DATOS));
    }

    void lugaresRecordadosSoloEnPantalla()
    {
        Arrancar();
        v->Diagrama()->move(700, 420);
        v->Diagrama()->resize(500, 360);
        v->Corriente()->move(5000, 4000); // off every screen
        const auto mosaico = Mosaico(QGuiApplication::primaryScreen()->availableGeometry(), v->size(),
                                     v->Datos()->size());
        QVERIFY(mosaico.has_value());
        v->Orden(102);
        v.reset();
        EstadoDelPrograma(false);
        QSettings ajustes;
        QVERIFY(ajustes.contains(QStringLiteral("ventanas/NombreClaseVentana")));

        v = std::make_unique<VentanaVastreno>();
        QCOMPARE(v->Diagrama()->pos(), QPoint(700, 420));
        QCOMPARE(v->Diagrama()->size(), QSize(500, 360));
        QCOMPARE(AnchoAreaTrabajo, 500);
        QCOMPARE(AltoAreaTrabajo, 360);
        QCOMPARE(v->Corriente()->pos(), mosaico->corriente); // where a fresh start puts it
    }
};

QTEST_MAIN(PruebaEscritorio)
#include "prueba_escritorio.moc"
