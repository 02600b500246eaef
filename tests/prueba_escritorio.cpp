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
#include "tests/cajas_texto.h"
#include "tests/estado.h"
#include "tests/registro.h"

#include <QGuiApplication>
#include <QScreen>
#include <QScrollBar>
#include <QSettings>
#include <QTest>

#include <algorithm>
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

// What a window draws at its next repaint.
std::vector<Primitiva> Repintado(VentanaQt* ventana)
{
    std::vector<Primitiva> registro;
    ventana->alAnotar = [&registro](const Primitiva& p) { registro.push_back(p); };
    ventana->InvalidateRect();
    ventana->UpdateWindow();
    ventana->alAnotar = nullptr;
    return registro;
}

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

    // With the fonts the windows really draw with: at the size each window
    // opens with and maximised, every text inside and apart, in the polar
    // and the cartesian diagram, with the scale of the dialog and the
    // automatic one of a cut 150 dB deep.
    void textosDeCadaVentanaDentroYAparte()
    {
        Arrancar();
        v->Orden(501);
        v->Orden(701);
        const QRect pantalla = QGuiApplication::primaryScreen()->availableGeometry();
        for (int orden : {0, 305, 307, 304}) {
            if (orden == 304)
                RegistrarDialogo("DIALOG_ESC", [](QWidget*) { return 1; });
            if (orden)
                v->Orden(orden);
            for (QWidget* ventana : std::vector<QWidget*>{v->Diagrama(), v->Corriente(), v.get()}) {
                const QSize inicial = ventana->size();
                for (QSize tamano : {inicial, pantalla.size() - QSize(MARCO_ANCHO, MARCO_ALTO)}) {
                    ventana->resize(tamano);
                    VentanaQt* cliente = ventana == v.get() ? v->Cliente() : static_cast<VentanaQt*>(ventana);
                    QCoreApplication::processEvents();
                    const std::vector<Primitiva> registro = Repintado(cliente);
                    QVERIFY(!registro.empty());
                    const std::string choque = TextosQueChocan(registro, cliente->width(), cliente->height());
                    QVERIFY2(choque.empty(), qPrintable(Nombre(ventana) + QString(" %1 x %2, orden %3: ")
                                                                                .arg(cliente->width())
                                                                                .arg(cliente->height())
                                                                                .arg(orden) +
                                                        QString::fromStdString(choque)));
                    // None of them left out: the divisions of these scales
                    // leave the labels room at both sizes.
                    const int textos = static_cast<int>(std::count_if(
                        registro.begin(), registro.end(), [](const Primitiva& p) { return p.tipo == Primitiva::Tipo::TEXTO; }));
                    const int esperados = ventana == v->Corriente() ? 28 : ventana == v.get() ? 15 : POLARES ? 20 : 23;
                    QCOMPARE(textos, esperados);
                }
                ventana->resize(inicial);
            }
        }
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
