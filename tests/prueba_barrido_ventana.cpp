// "Barrido en frecuencia..." in the windowed program: the dialog's checks and
// remembered inputs, the sweep window's plots, its cursor and its click that
// moves the working frequency, its pictures and table, and the progress
// window's "Cancelar" of the sweep and of a long analysis.
#include "definition/archivo.h"
#include "graphics/barrido_grafica.h"
#include "model/declara.h"
#include "pattern/estado.h"
#include "shell/colocacion.h"
#include "platform/superficie_registro.h"
#include "pattern/banda.h"
#include "pattern/textos.h"
#include "shell/barrido_ventana.h"
#include "shell/progreso_cancelable.h"
#include "solver/adaptar.h"
#include "solver/solucion.h"
#include "solver/vastreno.h"
#include "shell/ventanas.h"
#include "tests/bits.h"
#include "tests/parar_calculo.h"
#include "tests/programa_en_ventana.h"

#include <QAction>
#include <QScreen>
#include <QWindow>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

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

TEST_F(ProgramaBarrido, UnClicMueveElCursorYElDobleClicFijaLaFrecuencia)
{
    v->Orden(501);
    const long double frec = an.Frec;
    Barre(v.get(), "250", "350", "11", "50");
    VentanaBarrido* b = v->Barrido();
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->isVisible());
    EXPECT_EQ(b->windowTitle(), QStringLiteral("Barrido en frecuencia"));
    ASSERT_EQ(b->Resultado().puntos.size(), 11u);
    // The sweep leaves the working frequency and the diagram as they were.
    EXPECT_EQ(an.Frec, frec);
    EXPECT_EQ(an.MODIFICADO, 0);
    // The sweep's inputs are the document's: a change to save, and once
    // saved, none.
    EXPECT_TRUE(v->isWindowModified());
    QTemporaryDir carpeta;
    const QString ruta = QDir(carpeta.path()).filePath(QStringLiteral("barrido.json"));
    InstalarElectorArchivo([&](QWidget*, bool, const QString&, const QString&) { return ruta; });
    ASSERT_TRUE(v->GuardarComo());
    InstalarElectorArchivo(nullptr);
    EXPECT_FALSE(v->isWindowModified());

    // The cursor follows the mouse to the nearest point; a plain click only
    // moves it (the antenna stays); a double click on point 7 (320 MHz)
    // makes it the working frequency and draws the diagram there.
    const MarcoBarrido m = MarcoDeBarrido(b->width(), b->height());
    auto x_de = [&m](int j) { return m.izq + (m.der - m.izq) * j / 10; };
    const int x7 = x_de(7);
    const QPoint donde(x7 + 2, m.arriba[1] + 5);
    QMouseEvent mueve(QEvent::MouseMove, donde, b->mapToGlobal(donde), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(b, &mueve);
    EXPECT_EQ(b->Cursor(), 7);
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(x_de(3), m.arriba[1] + 5));
    EXPECT_EQ(b->Cursor(), 3);
    EXPECT_EQ(an.Frec, frec);
    EXPECT_EQ(an.MODIFICADO, 0);
    EXPECT_FALSE(v->isWindowModified());
    QTest::mouseDClick(b, Qt::LeftButton, {}, QPoint(x7 - 2, m.arriba[1] + 5));
    EXPECT_EQ(b->Cursor(), 7);
    EXPECT_EQ(an.Frec, 0.32L);
    EXPECT_EQ(an.Lambda, 30 / 0.32L);
    EXPECT_EQ(an.MODIFICADO, 0);
    EXPECT_EQ(an.CALCULAR, 0);
    // The antenna's frequency is a change to save.
    EXPECT_TRUE(v->isWindowModified());
    // The panels show the point's impedance.
    const complejo z = b->Resultado().puntos[7].puertos[0].z;
    complejo zp{};
    ASSERT_TRUE(ImpedanciaEntrada(an, an.primer_elemento, &zp));
    EXPECT_EQ(zp.r, z.r);
    EXPECT_EQ(zp.i, z.i);
    EXPECT_TRUE(registro->mensajes.empty());
}

// The inputs the dialog shows, and whether it asks for a fixed direction.
struct Entradas {
    QString f1, f2, puntos, z0, theta, phi;
    bool fija = false;
    bool operator==(const Entradas&) const = default;
};

void PrintTo(const Entradas& e, std::ostream* os)
{
    *os << e.f1.toStdString() << " " << e.f2.toStdString() << " " << e.puntos.toStdString() << " "
        << e.z0.toStdString() << " " << (e.fija ? "fija " : "sin fija ") << e.theta.toStdString() << " "
        << e.phi.toStdString();
}

Entradas Lee(QWidget* d)
{
    auto t = [d](const char* n) { return d->findChild<QLineEdit*>(QString::fromLatin1(n))->text(); };
    return {t("f1"), t("f2"), t("puntos"), t("z0"), t("theta"), t("phi"),
            d->findChild<QCheckBox*>(QStringLiteral("fija"))->isChecked()};
}

// The texts a sweep's settings show in the dialog.
Entradas Muestra(const AjustesBarrido& a)
{
    auto t = [](long double x) { return QString::fromStdString(TextoExacto(x)); };
    return {t(a.f1_mhz), t(a.f2_mhz), QString::number(a.puntos), t(a.z0), t(a.theta_fija), t(a.phi_fija),
            a.direccion_fija};
}

// The file is the user's document: opening one that holds the sweep's
// settings puts them in the dialog over the remembered ones (to the bit,
// through the dialog and back into the file); one without them leaves the
// remembered ones; a bad one changes nothing.
TEST_F(ProgramaBarrido, LosDatosDelBarridoVanConElArchivo)
{
    InstalarPreguntaCambios([](QWidget*) { return RespuestaCambios::DESCARTAR; });
    QTemporaryDir carpeta;
    auto ruta = [&](const char* nombre) { return QDir(carpeta.path()).filePath(QString::fromLatin1(nombre)); };
    auto escribe = [&](const char* nombre, const std::string& texto) {
        QFile f(ruta(nombre));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(texto.data(), static_cast<qint64>(texto.size()));
        return ruta(nombre);
    };
    auto dialogo = [&](bool aceptar) {
        Entradas e;
        EnElDialogo([&](QWidget* d) {
            e = Lee(d);
            PulsaBoton(d, aceptar ? "Aceptar" : "Cancelar");
        });
        v->Orden(312);
        return e;
    };

    // A sweep with a fixed direction: remembered, and saved with the antenna.
    EnElDialogo([](QWidget* d) {
        Escribe(d, "f1", "280");
        Escribe(d, "f2", "320");
        Escribe(d, "puntos", "3");
        Escribe(d, "z0", "75");
        d->findChild<QCheckBox*>(QStringLiteral("fija"))->setChecked(true);
        Escribe(d, "theta", "80");
        Escribe(d, "phi", "10");
        PulsaBoton(d, "Aceptar");
    });
    v->Orden(312);
    ASSERT_NE(v->Barrido(), nullptr);
    EXPECT_EQ(v->Barrido()->Resultado().theta_fija, 80);
    const Entradas recordadas = {"280", "320", "3", "75", "80", "10", true};
    InstalarElectorArchivo([&](QWidget*, bool, const QString&, const QString&) { return ruta("a.json"); });
    ASSERT_TRUE(v->GuardarComo());
    InstalarElectorArchivo(nullptr);
    ArchivoAntena a;
    std::string error;
    ASSERT_TRUE(LeerAntena(ruta("a.json").toStdString(), &a, &error)) << error;
    ASSERT_TRUE(a.ajustes.con_barrido);
    EXPECT_EQ(Muestra(a.ajustes.barrido), recordadas);

    // Another file with other settings, some with no short decimal: the
    // dialog shows them.
    ArchivoAntena b = a;
    // Without a fixed direction the file keeps no angles.
    b.ajustes.barrido = AjustesBarrido{};
    b.ajustes.barrido.f1_mhz = 1000.0L / 3;
    b.ajustes.barrido.f2_mhz = std::nextafter(1000.0L / 3, 1000.0L);
    b.ajustes.barrido.puntos = 2;
    b.ajustes.barrido.z0 = 50 * std::sqrt(2.0L);
    const QString con_ajustes = escribe("b.json", TextoAntena(b));
    ASSERT_TRUE(v->Abrir(con_ajustes));
    EXPECT_FALSE(v->isWindowModified());
    EXPECT_EQ(dialogo(false), Muestra(b.ajustes.barrido));

    // A file without them (of the first version): the remembered inputs.
    const QString sin_ajustes = escribe("c.json", R"({"formato": 1, "elementos": [{"alimentacion": [1, 0]}]})");
    ASSERT_TRUE(v->Abrir(sin_ajustes));
    EXPECT_FALSE(v->isWindowModified());
    EXPECT_EQ(dialogo(false), recordadas);

    // The file's settings accepted as shown and saved: the same bits.
    ASSERT_TRUE(v->Abrir(con_ajustes));
    dialogo(true);
    EXPECT_FALSE(v->isWindowModified());
    ASSERT_EQ(v->Barrido()->Resultado().puntos.size(), 2u);
    EXPECT_TRUE(MismosBits(v->Barrido()->Resultado().puntos[1].frecuencia_mhz, b.ajustes.barrido.f2_mhz));
    ASSERT_TRUE(v->Guardar());
    ArchivoAntena c;
    ASSERT_TRUE(LeerAntena(con_ajustes.toStdString(), &c, &error)) << error;
    EXPECT_EQ(TextoAntena(c), TextoAntena(b));

    // A bad value in a file: its message names the key; the antenna, its file
    // and the inputs stay.
    registro->mensajes.clear();
    const QString malo = escribe("d.json", R"({"elementos": [{}], "ajustes": {"barrido": {"z0": -50}}})");
    EXPECT_FALSE(v->Abrir(malo));
    ASSERT_EQ(registro->mensajes.size(), 1u);
    EXPECT_NE(registro->mensajes[0].texto.find("ajustes: barrido: \"z0\": La impedancia de referencia debe ser positiva."),
              std::string::npos)
        << registro->mensajes[0].texto;
    EXPECT_EQ(v->ArchivoActual(), con_ajustes);
    EXPECT_EQ(dialogo(false), Muestra(b.ajustes.barrido));
    InstalarPreguntaCambios(nullptr);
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
    // As soon as the sweep has begun the user clicks "Cancelar", presses
    // Esc or closes the progress window: it stops within the point under way
    // and the window shows what was done.
    for (Gesto gesto : {Gesto::Clic, Gesto::Esc, Gesto::Cierre}) {
        SCOPED_TRACE(NombreGesto(gesto));
        EnElDialogo([this, gesto](QWidget* d) {
            Escribe(d, "f1", "100");
            Escribe(d, "f2", "1000");
            Escribe(d, "puntos", "100000");
            PararAlAparecer(v.get(), gesto);
            PulsaBoton(d, "Aceptar");
        });
        const long double frec = an.Frec;
        v->Orden(312);
        ASSERT_NE(v->Barrido(), nullptr);
        EXPECT_TRUE(v->Barrido()->Resultado().cancelado);
        EXPECT_LT(v->Barrido()->Resultado().puntos.size(), 100000u);
        for (const PuntoBarrido& p : v->Barrido()->Resultado().puntos)
            EXPECT_FALSE(p.fallido) << p.error;
        EXPECT_EQ(an.Frec, frec);
        // The button goes with the sweep, and the program goes on.
        EXPECT_EQ(v->Progreso()->findChild<QPushButton*>(QStringLiteral("Cancelar")), nullptr);
        EXPECT_FALSE(v->Progreso()->isVisible());
        EXPECT_FALSE(CancelacionPedida());
        v->Orden(501);
        EXPECT_EQ(an.MODIFICADO, 0);
        EXPECT_TRUE(registro->mensajes.empty());
    }
}

TEST_F(ProgramaBarrido, CancelarUnAnalisisLargo)
{
    // A dipole of 2001 modes, whose fill and elimination take a second or
    // more: stopped as soon as the progress shows, the diagram ends there
    // (how soon, the core's own test tells), and the program goes on.
    elemento* e = an.primer_elemento;
    e->modos_dipolo = 2001;
    // The elimination, whose steps are long however fast the machine (the
    // refined solve can end before the gesture arrives).
    an.SOLUCION = SolucionSistema::eliminacion;
    // The first diagram stopped leaves no diagram at all.
    PararAlAparecer(v.get(), Gesto::Clic);
    v->Orden(501);
    EXPECT_EQ(PRIMERAVEZ, 1);
    EXPECT_EQ(an.MODIFICADO, 1);
    EXPECT_EQ(an.CALCULAR, 1);
    EXPECT_FALSE(SolucionActual(an).vigente);

    // After a diagram of the dipole of 5 modes, each way of stopping leaves
    // its cut and results, marked stale.
    e->modos_dipolo = 5;
    v->Orden(501);
    ASSERT_EQ(an.MODIFICADO, 0);
    const long double directividad = an.DIRECTIVIDAD;
    for (Gesto gesto : {Gesto::Clic, Gesto::Esc, Gesto::Cierre}) {
        SCOPED_TRACE(NombreGesto(gesto));
        e->modos_dipolo = 2001;
        an.MODIFICADO = an.CALCULAR = an.CORRIENTE = 1;
        PararAlAparecer(v.get(), gesto);
        v->Orden(501);
        EXPECT_EQ(an.MODIFICADO, 1);
        EXPECT_EQ(an.CALCULAR, 1);
        EXPECT_EQ(PRIMERAVEZ, 0);
        EXPECT_FALSE(SolucionActual(an).vigente);
        EXPECT_EQ(an.DIRECTIVIDAD, directividad); // the results panel shows "?" for it
        EXPECT_TRUE(registro->mensajes.empty());
        EXPECT_FALSE(v->Progreso()->isVisible());
        EXPECT_EQ(v->Diagrama()->windowTitle(), QStringLiteral("Diagrama de radiación (sin actualizar)"));
        EXPECT_FALSE(CancelacionPedida());
    }
    // The program goes on: the small antenna is analysed as usual.
    e->modos_dipolo = 5;
    an.MODIFICADO = an.CALCULAR = an.CORRIENTE = 1;
    v->Orden(501);
    EXPECT_EQ(an.MODIFICADO, 0);
    EXPECT_TRUE(SolucionActual(an).vigente);
    EXPECT_EQ(an.DIRECTIVIDAD, directividad);
}

TEST_F(ProgramaBarrido, ElBotonCancelarDelProgreso)
{
    QWidget ventana;
    {
        ProgresoCancelable p(&ventana);
        ventana.show();
        EXPECT_FALSE(p.Cancelado());
        EXPECT_EQ(p.Boton()->text(), QStringLiteral("Cancelar"));
        EXPECT_EQ(IndicadorProgresoActual(), &p);
        // One inside another leaves the job to the outer one.
        {
            ProgresoCancelable dentro(&ventana);
            EXPECT_EQ(dentro.Boton(), nullptr);
            EXPECT_EQ(IndicadorProgresoActual(), &p);
        }
        QTest::mouseClick(p.Boton(), Qt::LeftButton);
        EXPECT_TRUE(p.Cancelado());
        EXPECT_TRUE(CancelacionPedida());
    }
    // The request goes with the job.
    EXPECT_FALSE(CancelacionPedida());
}

} // namespace

// The context menu's first command does what a double click does, on the
// point under the mouse.
TEST_F(ProgramaBarrido, ElMenuDeContextoFijaLaFrecuenciaDelCursor)
{
    Barre(v.get(), "250", "350", "11", "50");
    VentanaBarrido* b = v->Barrido();
    ASSERT_NE(b, nullptr);
    QStringList textos;
    for (const QAction* a : b->Ordenes())
        textos << a->text();
    EXPECT_EQ(textos, (QStringList{QStringLiteral("&Usar como frecuencia de trabajo"),
                                   QStringLiteral("Guardar imagen &PNG..."), QStringLiteral("Guardar imagen &SVG..."),
                                   QStringLiteral("Guardar tabla &CSV..."), QStringLiteral("Exportar &Touchstone..."),
                                   QStringLiteral("&ROE del ancho de banda...")}));
    // No cursor yet: nothing happens.
    const long double antes = an.Frec;
    b->Ordenes().front()->trigger();
    EXPECT_EQ(an.Frec, antes);
    const MarcoBarrido m = MarcoDeBarrido(b->width(), b->height());
    const QPoint donde(m.izq + (m.der - m.izq) * 2 / 10, m.arriba[0] + 5);
    QMouseEvent mueve(QEvent::MouseMove, donde, b->mapToGlobal(donde), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(b, &mueve);
    b->Ordenes().front()->trigger();
    EXPECT_EQ(an.Frec, 0.27L);
    EXPECT_EQ(an.MODIFICADO, 0);
}

// A window of its own beside the main window: not owned by it (the window
// system minimises it alone), not over it where the screen has room.
TEST_F(ProgramaBarrido, VentanaPropiaJuntoALaPrincipal)
{
    v->show();
    Barre(v.get(), "290", "310", "3", "50");
    VentanaBarrido* b = v->Barrido();
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->isWindow());
    EXPECT_EQ(b->parentWidget(), nullptr);
    ASSERT_NE(b->windowHandle(), nullptr);
    EXPECT_EQ(b->windowHandle()->transientParent(), nullptr);
    const QRect pantalla = v->screen()->availableGeometry();
    const QRect lugar = LugarBarrido(pantalla, v->frameGeometry(), QSize(1040, 620));
    EXPECT_EQ(b->pos(), lugar.topLeft());
    EXPECT_TRUE(pantalla.contains(QRect(b->pos(), b->size())));
    // Where the screen holds both side by side, they do not overlap.
    const QRect ancha(0, 0, 1920, 1040);
    const QRect principal(0, 5, 650, 506);
    const QRect junto = LugarBarrido(ancha, principal, QSize(1040, 620));
    EXPECT_FALSE(junto.intersects(principal));
    EXPECT_EQ(junto.top(), principal.top());
    EXPECT_EQ(junto.size(), QSize(1040, 620));
    // Narrower to stay beside a wide main window.
    const QRect ancho(0, 5, 1150, 800);
    const QRect estrecha = LugarBarrido(ancha, ancho, QSize(1040, 620));
    EXPECT_FALSE(estrecha.intersects(ancho));
    EXPECT_EQ(estrecha.right() + MARCO_ANCHO, ancha.right());
    EXPECT_EQ(estrecha.height(), 620);
    // On a small screen it shrinks to fit and covers what it must.
    const QRect pequena(0, 0, 800, 600);
    const QRect encima = LugarBarrido(pequena, principal, QSize(1040, 620));
    EXPECT_TRUE(pequena.contains(encima));
    EXPECT_LE(encima.width(), 800 - MARCO_ANCHO);
}

// What the window draws: the legend of the line at SWR 2, the Smith chart
// against Z0, both bandwidths of the core's rule, and the cursor's values
// on two lines inside a window of 640 pixels.
TEST_F(ProgramaBarrido, CartaDeSmithAnchosDeBandaYLecturaDelCursor)
{
    Barre(v.get(), "250", "350", "41", "75");
    VentanaBarrido* b = v->Barrido();
    ASSERT_NE(b, nullptr);
    const ResultadoBarrido& r = b->Resultado();
    const int puerto = PuertoMostrado(r);
    ASSERT_EQ(puerto, 1);
    SuperficieRegistro dc(640, 600);
    DibujaBarrido(dc, 640, 600, r, 20, 1.5L);
    std::vector<const Primitiva*> textos;
    for (const Primitiva& p : dc.Registro())
        if (p.tipo == Primitiva::Tipo::TEXTO)
            textos.push_back(&p);
    auto hay = [&](const std::string& t) {
        return std::any_of(textos.begin(), textos.end(), [&t](const Primitiva* p) { return p->texto == t; });
    };
    EXPECT_TRUE(hay("ROE = 2"));
    EXPECT_TRUE(hay("Carta de Smith (Z0 = 75 ohmios)"));
    EXPECT_TRUE(hay("Ancho de banda del elemento 1:"));
    // Each band on one line, or on two cut before its width, inside the
    // window.
    for (long double limite : {2.0L, 1.5L}) {
        const std::string t = TextoBandaSwr(AnchoBandaSwr(r, puerto, limite), limite);
        const std::size_t corte = t.find(" (");
        EXPECT_TRUE(hay(t) || (hay(t.substr(0, corte)) && hay(t.substr(corte + 1)))) << t;
    }
    for (const Primitiva* p : textos)
        EXPECT_LE(p->caja.right, 640) << p->texto;
    // Each plot's legend stands on one white strip, from the frame's line
    // leftwards without a gap between its entries (no curve shows through).
    std::map<int, std::vector<const Primitiva*>> tiras;
    for (const Primitiva& p : dc.Registro())
        if (p.tipo == Primitiva::Tipo::RELLENO && p.pincel == PincelBlanco() && p.x2 - p.x1 < 320)
            tiras[p.y1].push_back(&p);
    std::vector<int> marcos;
    for (const Primitiva& p : dc.Registro())
        if (p.tipo == Primitiva::Tipo::RECTANGULO && p.pincel.nulo)
            marcos.push_back(p.x2 - 1);
    EXPECT_EQ(tiras.size(), 3u);
    for (auto& [arriba, tira] : tiras) {
        EXPECT_GE(tira.size(), 2u) << arriba;
        std::sort(tira.begin(), tira.end(), [](const Primitiva* a, const Primitiva* b) { return a->x1 > b->x1; });
        EXPECT_NE(std::find(marcos.begin(), marcos.end(), tira.front()->x2), marcos.end()) << arriba;
        for (std::size_t i = 1; i < tira.size(); ++i)
            EXPECT_EQ(tira[i]->x2, tira[i - 1]->x1) << arriba;
    }
    // The cursor's values: the texts at the top, inside the window, which
    // together are the whole readout.
    std::string leido;
    for (const Primitiva* p : textos)
        if (p->y1 < 38) { // above the plots and the chart
            EXPECT_LE(p->caja.right, 640) << p->texto;
            EXPECT_GE(p->caja.left, 0) << p->texto;
            leido += (leido.empty() ? "" : "  ") + p->texto;
        }
    EXPECT_EQ(leido, TextoPunto(r, 20));
    // The curve of the reflection lies inside the chart's circle, and the
    // cursor's point is ringed.
    const MarcoBarrido m = MarcoDeBarrido(640, 600);
    int anillos = 0;
    for (const Primitiva& p : dc.Registro())
        if (p.tipo == Primitiva::Tipo::ARCO && p.x2 - p.x1 <= 12 && p.x2 - p.x1 >= 8) {
            ++anillos;
            const PuertoBarrido& s = r.puntos[20].puertos[0];
            EXPECT_NEAR((p.x1 + p.x2) / 2.0, m.smith_x + static_cast<double>(s.gamma.r) * m.smith_radio, 1.5);
            EXPECT_NEAR((p.y1 + p.y2) / 2.0, m.smith_y - static_cast<double>(s.gamma.i) * m.smith_radio, 1.5);
        }
    EXPECT_EQ(anillos, 1);
}

// The SWR of the second bandwidth, asked for in its dialog (a value not
// above 1 refused) and kept for the next run.
TEST_F(ProgramaBarrido, RoeDelSegundoAnchoDeBanda)
{
    Barre(v.get(), "290", "310", "3", "50");
    VentanaBarrido* b = v->Barrido();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->RoeBanda(), 1.5L);
    EnElDialogo([](QWidget* d) {
        EXPECT_EQ(d->objectName(), QStringLiteral("DIALOG_ROE"));
        Teclea(d, 103, "1");
        Pulsa(d, 1);
        EXPECT_TRUE(d->isVisible());
        Teclea(d, 103, "3");
        Pulsa(d, 1);
    });
    b->Ordenes().back()->trigger();
    ASSERT_EQ(registro->mensajes.size(), 1u);
    EXPECT_EQ(registro->mensajes[0].texto, "La ROE debe ser un número mayor que 1.");
    EXPECT_EQ(registro->mensajes[0].titulo, "Datos incorrectos:");
    EXPECT_EQ(b->RoeBanda(), 3);
    VentanaBarrido otra(nullptr, Qt::Window);
    EXPECT_EQ(otra.RoeBanda(), 3);
}

// The cursor's reading of a point of a lossy antenna ends with its
// efficiency; a point without one reads as it always did.
TEST(LecturaDelCursor, LaEficienciaDeUnaAntenaConPerdidas)
{
    ResultadoBarrido r;
    PuntoBarrido p;
    p.frecuencia_mhz = 300;
    p.ganancia_max_dbi = 2;
    r.puntos = {p, p};
    r.puntos[1].eficiencia = 0.8574L;
    const std::string sin = TextoPunto(r, 0), con = TextoPunto(r, 1);
    EXPECT_EQ(sin.find("Efic."), std::string::npos) << sin;
    EXPECT_EQ(con, sin + "  Efic. = 85.7 %");
}
