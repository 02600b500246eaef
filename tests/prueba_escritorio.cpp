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
#include "shell/analisis_pantalla.h"
#include "shell/colocacion.h"
#include "platform/dialogos/dialogo.h"
#include "shell/paneles.h"
#include "shell/reinicio.h"
#include "shell/ventanas.h"
#include "shell/vista.h"
#include "solver/modelo_calculo.h"
#include "tests/ajustes_temporales.h"
#include "tests/cajas_texto.h"
#include "tests/listas.h"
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

// The pixels of a colour in a band of rows of a picture (device pixels).
int PixelesEnFilas(const QImage& imagen, int desde, int hasta, QRgb color)
{
    int n = 0;
    const qreal escala = imagen.devicePixelRatio();
    for (int y = static_cast<int>(desde * escala); y < static_cast<int>(hasta * escala); ++y)
        for (int x = 0; x < imagen.width(); ++x)
            if ((imagen.pixel(x, y) & 0xFFFFFF) == (color & 0xFFFFFF))
                ++n;
    return n;
}

// The state of program start; `olvidar` also forgets the remembered places
// of the windows.
void EstadoDelPrograma(bool olvidar = true)
{
    if (olvidar)
        AjustesTemporales();
    ReiniciarPrograma();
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
    // The program's analysis, the one its windows show.
    Analisis& an = AnalisisEnPantalla();
    std::unique_ptr<VentanaVastreno> v;
    std::unique_ptr<RegistroMensajes> mensajes;

    // The program as started: main window and data panel shown.
    void Arrancar()
    {
        v = std::make_unique<VentanaVastreno>();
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
            // Half the height each, half the width or wider in the
            // proportions laid out for, narrower where the left column
            // needs the width.
            {QRect(0, 0, 1280, 800), true, {615, 361}},
            {QRect(0, 0, 1024, 700), true, {359, 311}},
            {QRect(50, 30, 1920, 1050), true, {950, 486}},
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
                QRect(m->principal, m->tamano_principal + QSize(MARCO_ANCHO, MARCO_ALTO)),
                QRect(m->datos, m->tamano_datos + QSize(MARCO_ANCHO, MARCO_ALTO)),
                QRect(m->grafica, m->tamano_grafica + QSize(MARCO_ANCHO, MARCO_ALTO)),
                QRect(m->corriente, m->tamano_corriente + QSize(MARCO_ANCHO, MARCO_ALTO)),
            };
            for (std::size_t i = 0; i < marcos.size(); ++i) {
                QVERIFY(c.disponible.contains(marcos[i]));
                for (std::size_t j = i + 1; j < marcos.size(); ++j)
                    QVERIFY2(!marcos[i].intersects(marcos[j]), qPrintable(QString("%1 %2").arg(i).arg(j)));
            }
            // The four share the whole screen: each column as wide as the
            // other allows, both down to the bottom (less a pixel of an odd
            // half), none smaller than laid out for.
            QCOMPARE(marcos[0].right() + 1, marcos[2].left());
            QCOMPARE(marcos[2].right(), c.disponible.right());
            QCOMPARE(marcos[0].width(), marcos[1].width());
            QCOMPARE(marcos[1].bottom(), c.disponible.bottom());
            QVERIFY(c.disponible.bottom() - marcos[3].bottom() <= 1);
            QVERIFY(m->tamano_principal.width() >= principal.width() &&
                    m->tamano_principal.height() >= principal.height());
            QVERIFY(m->tamano_datos.width() >= datos.width() && m->tamano_datos.height() >= datos.height());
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
        // They share the screen the main window opens on, as the tiling of
        // that screen places them.
        const auto m =
            Mosaico(v->screen()->availableGeometry(), QSize(640, 470), QSize(v->Datos()->width(), ALTO_DATOS));
        QVERIFY(m.has_value());
        QCOMPARE(v->size(), m->tamano_principal);
        QCOMPARE(v->Diagrama()->size(), m->tamano_grafica);
        QCOMPARE(v->Corriente()->size(), m->tamano_corriente);
        QCOMPARE(v->Datos()->size(), m->tamano_datos);
        QCOMPARE(v->Corriente()->pos(), m->corriente);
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
        // The scale dialog of 304 ends at once, as "Cancelar" ends it.
        const EjecucionSustituida dialogos([](QDialog&) { return 1; });
        for (int orden : {0, 305, 307, 304}) {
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
                    // The main window: 15, and the lines of the model, F/B
                    // and F/R, the average gain and the warnings.
                    const int principal = 15 + 3 + LINEAS_AVISO;
                    const int esperados =
                        ventana == v->Corriente() ? 28 : ventana == v.get() ? principal : an.POLARES ? 20 : 23;
                    QCOMPARE(textos, esperados);
                }
                ventana->resize(inicial);
            }
        }
    }

    // The results panel's lines of the model, the average gain and the
    // thin-wire warnings, all in use (three HF dipoles whose segments are
    // some 400 radii long), inside the main window and apart from the rest,
    // at the size it opens with and maximised.
    void panelDeResultadosConAvisosDentroYAparte()
    {
        Arrancar();
        an.Frec = 0.03L;
        an.Lambda = 10;
        std::vector<elemento> hf;
        for (int i = 0; i < 3; ++i)
            hf.push_back(Dipolo(5, 0.001L, 11, {1, 0}, {2.5L * i, 0, 0}));
        Lista(an, hf);
        {
            // The model dialog accepted with "Preciso".
            const EjecucionSustituida dialogos([this](QDialog& d) {
                if (d.objectName() == "DIALOG_MOD") {
                    an.MODELO = ModeloCalculo::preciso;
                    an.MODIFICADO = an.CALCULAR = an.CORRIENTE = 1;
                }
                return 1;
            });
            v->Orden(314);
        }
        v->Orden(313);
        QVERIFY(mensajes->mensajes.empty());
        const QRect pantalla = QGuiApplication::primaryScreen()->availableGeometry();
        for (QSize tamano : {v->size(), pantalla.size() - QSize(MARCO_ANCHO, MARCO_ALTO)}) {
            v->resize(tamano);
            QCoreApplication::processEvents();
            VentanaQt* cliente = v->Cliente();
            const std::vector<Primitiva> registro = Repintado(cliente);
            const std::string choque = TextosQueChocan(registro, cliente->width(), cliente->height());
            QVERIFY2(choque.empty(), qPrintable(QString("%1 x %2: ").arg(cliente->width()).arg(cliente->height()) +
                                                QString::fromStdString(choque)));
            std::vector<std::string> vistos;
            for (const Primitiva& p : registro)
                if (p.tipo == Primitiva::Tipo::TEXTO)
                    vistos.push_back(p.texto.substr(0, p.texto.find_last_not_of(' ') + 1));
            auto visto = [&vistos](const std::string& principio) {
                return std::any_of(vistos.begin(), vistos.end(),
                                   [&](const std::string& t) { return t.rfind(principio, 0) == 0; });
            };
            QVERIFY(visto("Modelo de cálculo: Preciso"));
            QVERIFY(visto("Ganancia media = 1.0"));
            QVERIFY(visto("Aviso: El. 1: "));
            QVERIFY(visto("(y 2 avisos más)"));
        }
    }

    // The data panel as a table: it follows its window, shows as many whole
    // rows as fit, and takes clicks, the arrow keys, the Page keys, Home and
    // End.
    void tablaDeDatosSigueSuVentanaYTomaClicsYTeclas()
    {
        Arrancar();
        ListaDeDipolos(an, 20);
        v->FijarRangoDatos();
        VentanaQt* tabla = v->Datos()->Cliente();
        QScrollBar* barra = v->Datos()->Barra();

        v->Datos()->resize(900, 250);
        QCoreApplication::processEvents();
        QCOMPARE(tabla->width() + barra->width(), 900);
        QCOMPARE(tabla->height(), 250);
        QCOMPARE(barra->geometry().right(), v->Datos()->width() - 1); // at the right edge
        const std::vector<Primitiva> dibujo = Repintado(tabla);
        // Whole rows down to the bottom edge: (250 - 30) / 15 + 1 of them.
        std::vector<int> filas;
        for (const Primitiva& p : dibujo)
            if (p.tipo == Primitiva::Tipo::TEXTO && p.x1 == 20 && p.y1 > 0)
                filas.push_back(p.y1);
        QCOMPARE(filas.size(), std::size_t{15});
        QCOMPARE(filas.back(), 15 * 14 + 15);
        for (const Primitiva& p : dibujo)
            if (p.tipo == Primitiva::Tipo::RECTANGULO)
                QCOMPARE(p.x2, tabla->width() + 1); // bands across the whole width

        // A click on a row selects its element; on the header nothing.
        an.CORRIENTE = 0;
        QTest::mouseClick(tabla, Qt::LeftButton, {}, QPoint(100, 15 + 15 * 4 + 7));
        QCOMPARE(marca, 5);
        QCOMPARE(an.CORRIENTE, 1);
        QCOMPARE(barra->value(), 5);
        QTest::mouseClick(tabla, Qt::LeftButton, {}, QPoint(100, 8));
        QCOMPARE(marca, 5);
        QCOMPARE(ElementoEnFila(an, 8, 250), 0);

        // The keys move the selection as the scroll bar does; a page is the
        // rows shown less two.
        struct Tecla {
            Qt::Key tecla;
            int marca;
        };
        const int pagina = FilasDatos(250) - 2;
        QCOMPARE(barra->pageStep(), pagina);
        for (const Tecla& t : {Tecla{Qt::Key_Down, 6}, Tecla{Qt::Key_Up, 5}, Tecla{Qt::Key_PageDown, 5 + pagina},
                               Tecla{Qt::Key_End, 20}, Tecla{Qt::Key_PageUp, 20 - pagina}, Tecla{Qt::Key_Home, 1},
                               Tecla{Qt::Key_Up, 1}}) {
            QTest::keyClick(tabla, t.tecla);
            QCOMPARE(marca, t.marca);
            QCOMPARE(barra->value(), t.marca);
        }
        // The selected element scrolled into the middle of a long list stays
        // in a whole row that a click finds again.
        QTest::keyClick(tabla, Qt::Key_End);
        QTest::keyClick(tabla, Qt::Key_PageUp);
        const int elegido = marca;
        const int fila = DesplazamientoDatos(an, FilasDatos(250)) + elegido - 1;
        QCOMPARE(ElementoEnFila(an, 15 * fila + 20, 250), elegido);

        // At the size it opens with: the five rows the panel scrolls by.
        v->Datos()->resize(ANCHO_DATOS + barra->width(), ALTO_DATOS);
        QCoreApplication::processEvents();
        QCOMPARE(tabla->size(), QSize(ANCHO_DATOS, ALTO_DATOS));
        QCOMPARE(FilasDatos(tabla->height()), 5);
        QCOMPARE(barra->pageStep(), 3);
    }

    void tablaSinRecuadrosBlancosEnLasBandas()
    {
        Arrancar();
        ListaDeDipolos(an, 3);
        v->FijarRangoDatos();
        marca = 2;
        VentanaQt* tabla = v->Datos()->Cliente();
        Repintado(tabla);
        const QImage imagen = tabla->ImagenCliente();
        // The magenta header (rows 0 to 14) and the cyan row of element 2
        // (rows 32 to 44): their texts stand on the band's colour.
        QCOMPARE(PixelesEnFilas(imagen, 1, 14, qRgb(255, 255, 255)), 0);
        QCOMPARE(PixelesEnFilas(imagen, 31, 44, qRgb(255, 255, 255)), 0);
        QVERIFY(PixelesEnFilas(imagen, 1, 14, qRgb(255, 0, 255)) > 0);
        QVERIFY(PixelesEnFilas(imagen, 31, 44, qRgb(0, 255, 255)) > 0);
        // The other rows are white, with their texts.
        QVERIFY(PixelesEnFilas(imagen, 47, 59, qRgb(255, 255, 255)) > 0);
    }

    // "&Comparar": the cut before in a second colour under the new one, a
    // legend naming both by their frequencies, on every repaint and at any
    // size, until the next "&Diagrama".
    void comparacionEnDosColoresConLeyenda()
    {
        Arrancar();
        v->Orden(501);
        FijarFrecuencia(an, 0.15L); // as the frequency dialog leaves it
        an.MODIFICADO = an.CALCULAR = an.CORRIENTE = 1;
        v->Orden(601);
        QCOMPARE(an.MODIFICADO, 0);
        for (bool polares : {true, false}) {
            if (!polares)
                an.POLARES = 0; // as "&XY" leaves it, without its new diagram
            for (QSize tamano : {QSize(381, 336), QSize(900, 700)}) {
                v->Diagrama()->resize(tamano);
                QCoreApplication::processEvents();
                const std::vector<Primitiva> dibujo = Repintado(v->Diagrama());
                int rojas = 0, comparadas = 0;
                std::vector<std::string> textos;
                for (const Primitiva& p : dibujo) {
                    if (p.tipo == Primitiva::Tipo::LINEA) {
                        rojas += p.pluma.color == RGB(250, 0, 0);
                        comparadas += p.pluma.color == COLOR_COMPARADA;
                    }
                    if (p.tipo == Primitiva::Tipo::TEXTO)
                        textos.push_back(p.texto);
                }
                QVERIFY2(rojas > 200 && comparadas > 200, qPrintable(QString("%1 %2").arg(rojas).arg(comparadas)));
                QVERIFY(std::find(textos.begin(), textos.end(), "300 MHz") != textos.end());
                QVERIFY(std::find(textos.begin(), textos.end(), "150 MHz") != textos.end());
                const std::string choque = TextosQueChocan(dibujo, tamano.width(), tamano.height());
                QVERIFY2(choque.empty(), choque.c_str());
            }
        }
        // The two cuts differ: a dipole of half a wavelength at 300 MHz is a
        // quarter wave long at 150 MHz, with a broader lobe.
        QVERIFY(an.ANCHOHAZ * 2 * 180 / PI > 80);

        // The next diagram ends the comparison.
        v->Orden(501);
        const std::vector<Primitiva> dibujo = Repintado(v->Diagrama());
        for (const Primitiva& p : dibujo) {
            QVERIFY(p.pluma.color != COLOR_COMPARADA);
            QVERIFY(p.texto != "300 MHz");
        }
        // Unchanged settings compare "anterior" with "actual".
        an.MODIFICADO = 1;
        v->Orden(601);
        bool anterior = false;
        for (const Primitiva& p : Repintado(v->Diagrama()))
            anterior = anterior || p.texto == "anterior";
        QVERIFY(anterior);
    }

    // A diagram or current plot whose antenna or settings have changed says
    // so in its title bar until it is drawn again.
    void vistasSinActualizarLoDicen()
    {
        const QString grafica = QStringLiteral("Diagrama de radiación");
        const QString corriente = QStringLiteral("Distribución de corriente:");
        const QString marca_vieja = QStringLiteral(" (sin actualizar)");
        Arrancar();
        // The frequency dialog accepted, or the Yagi builder: all stale;
        // the number of points accepted: the cut only.
        const EjecucionSustituida dialogos([this](QDialog& d) {
            const QString plantilla = d.objectName();
            if (plantilla == "DIALOG_YAGI")
                ListaDeDipolos(an, 3);
            if (plantilla == "DIALOG_FRE" || plantilla == "DIALOG_YAGI")
                an.MODIFICADO = an.CALCULAR = an.CORRIENTE = 1;
            else if (plantilla == "DIALOG_PRE")
                an.MODIFICADO = 1;
            return 1;
        });
        v->Orden(301); // nothing drawn yet: nothing to mark
        QCOMPARE(v->Diagrama()->windowTitle(), grafica);
        QCOMPARE(v->Corriente()->windowTitle(), corriente);
        v->Orden(701);
        QCOMPARE(v->Diagrama()->windowTitle(), grafica);
        QCOMPARE(v->Corriente()->windowTitle(), corriente);

        v->Orden(202);
        QCOMPARE(v->Diagrama()->windowTitle(), grafica + marca_vieja);
        QCOMPARE(v->Corriente()->windowTitle(), corriente + marca_vieja);
        v->Orden(501);
        QCOMPARE(v->Diagrama()->windowTitle(), grafica);
        QCOMPARE(v->Corriente()->windowTitle(), corriente + marca_vieja); // still element 1 of the dipole
        v->Orden(701);
        QCOMPARE(v->Corriente()->windowTitle(), corriente);

        // Another element chosen in the data panel: the distribution shown is
        // not that of the selection.
        v->FijarRangoDatos();
        QTest::keyClick(v->Datos()->Cliente(), Qt::Key_Down);
        QCOMPARE(marca, 2);
        QCOMPARE(v->Corriente()->windowTitle(), corriente + marca_vieja);
        QCOMPARE(v->Diagrama()->windowTitle(), grafica);
        v->Orden(701);
        QCOMPARE(v->Corriente()->windowTitle(), corriente);
        // A setting of the cut only: the diagram is stale, the current not.
        v->Orden(309);
        QCOMPARE(v->Diagrama()->windowTitle(), grafica + marca_vieja);
        QCOMPARE(v->Corriente()->windowTitle(), corriente);
    }

    // At the screen's device pixel ratio the windows keep their pictures at
    // its resolution: text and lines sharp, a line of the drawing as many
    // screen pixels wide as one pixel of the window takes.
    void dibujosNitidosALaProporcionDeLaPantalla()
    {
        Arrancar();
        v->Orden(501);
        VentanaQt* grafica = v->Diagrama();
        const qreal proporcion = grafica->devicePixelRatioF();
        QCOMPARE(proporcion, QGuiApplication::primaryScreen()->devicePixelRatio());
        const std::vector<Primitiva> dibujo = Repintado(grafica);
        const QImage imagen = grafica->ImagenCliente();
        QCOMPARE(imagen.devicePixelRatio(), proporcion);
        QCOMPARE(imagen.size(), grafica->size() * proporcion);
        // The blue diameter of the polar diagram, at 19/20 of the radius on
        // the left: only the diameter is there.
        const Primitiva* diametro = nullptr;
        for (const Primitiva& p : dibujo)
            if (p.tipo == Primitiva::Tipo::LINEA && p.pluma.color == RGB(0, 0, 250) && p.pluma.estilo == PS_SOLID)
                diametro = &p;
        QVERIFY(diametro);
        const Mapeo& m = diametro->mapeo;
        const int x = m.vorg_x + (-950 - m.worg_x) * m.vext_x / m.wext_x;
        const int y = m.vorg_y + (0 - m.worg_y) * m.vext_y / m.wext_y;
        int filas = 0;
        const int xd = static_cast<int>(x * proporcion);
        for (int yd = static_cast<int>((y - 4) * proporcion); yd < static_cast<int>((y + 4) * proporcion); ++yd)
            filas += (imagen.pixel(xd, yd) & 0xFFFFFF) == 0x0000FA;
        QCOMPARE(filas, static_cast<int>(proporcion));
    }

    // A window made small keeps its drawing's texts at the platform's small
    // font size at least; the main window's results keep the size they
    // were laid out with when the window is made smaller.
    void textosLegiblesEnVentanasPequenas()
    {
        Arrancar();
        v->Orden(501);
        v->Orden(701);
        const int minimo = v->Diagrama()->AltoMinimoFuente();
        QVERIFY(minimo > 0);
        for (VentanaQt* w : {v->Diagrama(), v->Corriente()}) {
            w->resize(180, 150);
            QCoreApplication::processEvents();
            int textos = 0;
            for (const Primitiva& p : Repintado(w))
                if (p.tipo == Primitiva::Tipo::TEXTO && p.texto.find_first_not_of(' ') != std::string::npos) {
                    ++textos;
                    QVERIFY2(p.caja.bottom - p.caja.top >= minimo, p.texto.c_str());
                }
            QVERIFY(textos > 0);
        }
        auto altos = [this] {
            std::vector<int> r;
            for (const Primitiva& p : Repintado(v->Cliente()))
                if (p.tipo == Primitiva::Tipo::TEXTO && p.texto.rfind("Ganancia max.", 0) == 0)
                    r.push_back(p.caja.bottom - p.caja.top);
            return r;
        };
        v->resize(640, 470);
        QCoreApplication::processEvents();
        const std::vector<int> disenado = altos();
        QVERIFY(!disenado.empty());
        v->resize(400, 300);
        QCoreApplication::processEvents();
        QCOMPARE(altos(), disenado);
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

        // Run after run every window comes back where it was left, shown
        // or not, frame and client alike: nothing creeps.
        Arrancar();
        v->Orden(501);
        std::vector<QRect> marcos, clientes;
        for (const QWidget* w : {static_cast<QWidget*>(v.get()), static_cast<QWidget*>(v->Diagrama()),
                                 static_cast<QWidget*>(v->Datos())}) {
            marcos.push_back(w->frameGeometry());
            clientes.push_back(w->geometry());
        }
        for (int vez = 0; vez < 2; ++vez) {
            v->Orden(102);
            v.reset();
            EstadoDelPrograma(false);
            Arrancar();
            v->Orden(501);
            const QWidget* ventanas[] = {v.get(), v->Diagrama(), v->Datos()};
            for (std::size_t i = 0; i < std::size(ventanas); ++i) {
                QCOMPARE(ventanas[i]->frameGeometry(), marcos[i]);
                QCOMPARE(ventanas[i]->geometry(), clientes[i]);
            }
        }
    }

    // A place remembered by an earlier version (a bare rectangle) is left
    // for the default one.
    void lugarDeOtraVersionNoSeUsa()
    {
        Arrancar();
        const QPoint inicial = v->Diagrama()->pos();
        v.reset();
        EstadoDelPrograma(false);
        {
            QSettings ajustes;
            ajustes.setValue(QStringLiteral("ventanas/NombreClaseVentana"), QRect(700, 420, 500, 360));
        }
        Arrancar();
        QCOMPARE(v->Diagrama()->pos(), inicial);
    }
};

QTEST_MAIN(PruebaEscritorio)
#include "prueba_escritorio.moc"
