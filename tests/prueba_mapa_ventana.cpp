// The whole sphere in the windowed program: "Mapa de ganancia..." (its
// dialog's checks, the grid and the maximum, the map's window and its
// pictures, the progress window's "Cancelar"), a click on the map choosing
// the cut in force, "Cortes por el máximo" on a steered array, and the 3-D
// pattern's window turned by the mouse and exported.
#include "graphics/graficas.h"
#include "graphics/mapa_ganancia.h"
#include "pattern/esfera.h"
#include "pattern/estado.h"
#include "platform/qt/superficie_qt.h"
#include "shell/mapa_ventana.h"
#include "shell/patron3d_ventana.h"
#include "shell/ventanas.h"
#include "solver/adaptar.h"
#include "solver/ganancia.h"
#include "tests/parar_calculo.h"
#include "tests/programa_en_ventana.h"

#include <QFile>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <numbers>

namespace {

constexpr long double GRADOS = 180 / std::numbers::pi_v<long double>;

class ProgramaMapa : public ProgramaEnVentana {
protected:
    // "Mapa de ganancia..." with these steps and floor ("" leaves a field as
    // it is), accepted.
    void Mapa(const char* theta, const char* phi, const char* suelo = "")
    {
        EnElDialogo([=](QWidget* d) {
            EXPECT_EQ(d->objectName(), "DIALOG_MAPA");
            if (*theta)
                Teclea(d, DialogoMapa::CAMPO_PASO_THETA, theta);
            if (*phi)
                Teclea(d, DialogoMapa::CAMPO_PASO_PHI, phi);
            if (*suelo)
                Teclea(d, DialogoMapa::CAMPO_SUELO, suelo);
            Pulsa(d, DialogoVastreno::BOTON_ACEPTAR);
            // A refused input leaves the dialog open.
            if (d->isVisible())
                Pulsa(d, DialogoVastreno::BOTON_CANCELAR);
        });
        v->Orden(ORDEN_MAPA);
    }

    // The pixel of the map's window at a direction (degrees), as it lays
    // the map out.
    QPoint Pixel(long double theta, long double phi)
    {
        VentanaMapa* m = v->Mapa();
        QImage muestra(1, 1, QImage::Format_RGB32);
        QPainter pintor(&muestra);
        SuperficieQt dc(&pintor, m->width(), m->height());
        const MarcoMapa marco = MarcoDeMapa(dc, m->width(), m->height());
        const RejillaMapa& r = m->Mapa();
        const long double x =
            marco.izq + (phi - r.phi.front()) / (r.phi.back() - r.phi.front()) * (marco.der - marco.izq);
        const long double y =
            marco.arriba + (theta - r.theta.front()) / (r.theta.back() - r.theta.front()) * (marco.abajo - marco.arriba);
        return QPoint(static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)));
    }
    // One pixel of the map in degrees, down and across.
    std::pair<long double, long double> GradosPorPixel()
    {
        VentanaMapa* m = v->Mapa();
        QImage muestra(1, 1, QImage::Format_RGB32);
        QPainter pintor(&muestra);
        SuperficieQt dc(&pintor, m->width(), m->height());
        const MarcoMapa marco = MarcoDeMapa(dc, m->width(), m->height());
        const RejillaMapa& r = m->Mapa();
        return {(r.theta.back() - r.theta.front()) / (marco.abajo - marco.arriba),
                (r.phi.back() - r.phi.front()) / (marco.der - marco.izq)};
    }
};

TEST_F(ProgramaMapa, ElDialogoRechazaPasosIncorrectos)
{
    struct Caso {
        const char *theta, *phi, *suelo, *mensaje;
    };
    const Caso casos[] = {
        {"0", "5", "", "El paso de theta de la rejilla debe ser un número mayor que 0 y no mayor que 180 grados."},
        {"5", "400", "", "El paso de phi de la rejilla debe ser un número mayor que 0 y no mayor que 360 grados."},
        {"x", "5", "", "Los pasos de theta y de phi deben ser números."},
        {"5", "5", "mucho", "El suelo de la escala debe ser un número entre -1000 y 1000 dBi, o quedar vacío."},
        {"0.001", "0.001", "", nullptr}, // too many points: its own message
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.theta + std::string(" ") + c.phi + " " + c.suelo);
        registro->mensajes.clear();
        Mapa(c.theta, c.phi, c.suelo);
        ASSERT_EQ(registro->mensajes.size(), 1u);
        if (c.mensaje)
            EXPECT_EQ(registro->mensajes[0].texto, c.mensaje);
        else
            EXPECT_NE(registro->mensajes[0].texto.find("elija pasos mayores"), std::string::npos)
                << registro->mensajes[0].texto;
        EXPECT_EQ(registro->mensajes[0].titulo, "Datos incorrectos:");
        EXPECT_EQ(v->Mapa(), nullptr);
        EXPECT_FALSE(an.maximo_esfera.hallado);
    }
}

TEST_F(ProgramaMapa, ElMapaDelDipoloYSusImagenes)
{
    Mapa("10", "15", "-12");
    ASSERT_NE(v->Mapa(), nullptr);
    EXPECT_TRUE(registro->mensajes.empty());
    const RejillaMapa& r = v->Mapa()->Mapa();
    ASSERT_EQ(r.theta.size(), 19u);
    ASSERT_EQ(r.phi.size(), 24u);
    EXPECT_EQ(v->Mapa()->Suelo(), -12);
    // The half-wave dipole's maximum, broadside, as a single direction
    // gives it.
    ASSERT_TRUE(an.maximo_esfera.hallado);
    EXPECT_EQ(an.maximo_esfera.numero, SolucionActual(an).numero);
    EXPECT_NEAR(an.maximo_esfera.theta * GRADOS, 90, 1e-4L);
    EXPECT_TRUE(r.hay_maximo);
    EXPECT_NEAR(r.dbi_maximo, 10 * std::log10(ganancia(an, std::numbers::pi_v<long double> / 2, 0)), 1e-9L);
    // The grid's gains are those of single directions.
    for (std::size_t i = 0; i < r.theta.size(); i += 3)
        for (std::size_t j = 0; j < r.phi.size(); j += 5) {
            const long double g = ganancia(an, r.theta[i] / GRADOS, r.phi[j] / GRADOS);
            if (g > 0) {
                EXPECT_NEAR(r.dbi[i * r.phi.size() + j], 10 * std::log10(g), 1e-9L) << i << " " << j;
            }
        }

    QTemporaryDir carpeta;
    for (const auto& [formato, nombre, cabecera] :
         {std::tuple{FormatoImagen::PNG, "m.png", "\x89PNG"}, std::tuple{FormatoImagen::SVG, "m.svg", "<?xml"},
          std::tuple{FormatoImagen::PDF, "m.pdf", "%PDF"}}) {
        const QString ruta = carpeta.filePath(QString::fromLatin1(nombre));
        std::string error;
        ASSERT_TRUE(v->Mapa()->Exportar(formato, ruta, &error)) << error;
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_TRUE(f.readAll().startsWith(cabecera)) << nombre;
    }
    const QImage png(carpeta.filePath(QStringLiteral("m.png")));
    EXPECT_EQ(png.size(), v->Mapa()->size());
    std::string error;
    EXPECT_FALSE(v->Mapa()->Exportar(FormatoImagen::PNG, "/nonexistent/m.png", &error));
    EXPECT_EQ(error, "/nonexistent/m.png: la carpeta no existe");

    EXPECT_EQ(v->Mapa()->windowTitle(), QStringLiteral("Mapa de ganancia"));
    // A new floor only: the same grid drawn again, nothing recomputed.
    const std::vector<long double> antes = r.dbi;
    Mapa("", "", "-30");
    EXPECT_EQ(v->Mapa()->Suelo(), -30);
    EXPECT_EQ(v->Mapa()->Mapa().dbi, antes);

    // Another antenna: the map is of the one before until it is asked for
    // again.
    an.Frec *= 1.1L;
    an.MODIFICADO = an.CALCULAR = an.CORRIENTE = 1;
    v->Orden(ORDEN_DIAGRAMA);
    EXPECT_EQ(v->Mapa()->windowTitle(), QStringLiteral("Mapa de ganancia (sin actualizar)"));
    Mapa("", "");
    EXPECT_EQ(v->Mapa()->windowTitle(), QStringLiteral("Mapa de ganancia"));
    EXPECT_NE(v->Mapa()->Mapa().dbi, antes);
}

TEST_F(ProgramaMapa, UnClicEnElMapaEligeElCorte)
{
    Mapa("5", "5");
    ASSERT_NE(v->Mapa(), nullptr);
    const auto [por_theta, por_phi] = GradosPorPixel();
    // In a phi cut the click gives the cut's phi (from -180 to 180, as the
    // cuts take it), and the diagram is computed there.
    for (long double phi : {45.0L, 300.0L, 170.0L}) {
        SCOPED_TRACE(static_cast<double>(phi));
        QTest::mouseClick(v->Mapa(), Qt::LeftButton, {}, Pixel(60, phi));
        const long double esperado = phi > 180 ? phi - 360 : phi;
        EXPECT_NEAR(an.PHI, esperado, por_phi + 0.01L);
        EXPECT_EQ(an.CORTETHETA, 0);
        EXPECT_EQ(an.MODIFICADO, 0);
        ASSERT_EQ(v->Mapa()->Cortes().size(), 1u);
        EXPECT_FALSE(v->Mapa()->Cortes()[0].theta_fija);
        EXPECT_NEAR(v->Mapa()->Cortes()[0].angulo, phi, por_phi + 0.01L);
    }
    // A theta cut: the click gives its theta.
    EnElDialogo([](QWidget* d) { Pulsa(d, DialogoVastreno::BOTON_ACEPTAR); });
    v->Orden(ORDEN_CORTE_THETA);
    QTest::mouseClick(v->Mapa(), Qt::LeftButton, {}, Pixel(60, 100));
    EXPECT_EQ(an.CORTETHETA, 1);
    EXPECT_NEAR(an.TH90, 60, por_theta + 0.01L);
    EXPECT_EQ(an.MODIFICADO, 0);
    ASSERT_EQ(v->Mapa()->Cortes().size(), 1u);
    EXPECT_TRUE(v->Mapa()->Cortes()[0].theta_fija);
    // Outside the plot, and with the right button, nothing is chosen.
    const long double th90 = an.TH90;
    QTest::mouseClick(v->Mapa(), Qt::LeftButton, {}, QPoint(2, 2));
    QTest::mouseClick(v->Mapa(), Qt::RightButton, {}, Pixel(120, 100));
    EXPECT_EQ(an.TH90, th90);
}

TEST_F(ProgramaMapa, CortesPorElMaximoDeUnArraySteered)
{
    QTemporaryDir carpeta;
    const QString ruta = carpeta.filePath(QStringLiteral("array.json"));
    {
        std::ofstream f(ruta.toStdString());
        f << R"({"array": {"nx": 4, "nz": 4, "sx": 0.5, "sz": 0.75, "fx": 90, "fz": 60}})";
    }
    ASSERT_TRUE(v->Abrir(ruta));
    v->Orden(ORDEN_CORTES_MAXIMO);
    ASSERT_TRUE(an.maximo_esfera.hallado);
    const long double db_esfera = 10 * std::log10(an.maximo_esfera.ganancia);
    // The pair: the cut across the maximum kept, the one through it shown.
    EXPECT_TRUE(HayComparacion());
    EXPECT_EQ(an.CORTETHETA, 0);
    long double phi = std::remainder(an.maximo_esfera.phi * GRADOS, 360.0L);
    EXPECT_NEAR(an.PHI, phi, 1e-9L);
    EXPECT_NEAR(an.TH90, an.maximo_esfera.theta * GRADOS, 1e-9L);
    EXPECT_EQ(an.MODIFICADO, 0);
    // The cut through the peak reaches it (to its step), and has a beam.
    EXPECT_NEAR(10 * std::log10(an.DIRECTIVIDAD), db_esfera, 0.05L);
    EXPECT_LE(10 * std::log10(an.DIRECTIVIDAD), db_esfera + 1e-9L);
    EXPECT_GT(an.ANCHOHAZ, 0);
    EXPECT_TRUE(registro->mensajes.empty());

    // A new diagram ends the pair.
    v->Orden(ORDEN_DIAGRAMA);
    EXPECT_FALSE(HayComparacion());
}

TEST_F(ProgramaMapa, CancelarLaRejilla)
{
    // A fine grid, stopped as soon as the progress shows: no map, and the
    // program goes on.
    PararAlAparecer(v.get(), Gesto::Clic);
    Mapa("0.1", "0.1");
    EXPECT_EQ(v->Mapa(), nullptr);
    EXPECT_FALSE(CancelacionPedida());
    EXPECT_TRUE(registro->mensajes.empty());
    Mapa("10", "10");
    EXPECT_NE(v->Mapa(), nullptr);
}

} // namespace

namespace {

TEST_F(ProgramaMapa, ElPatronEn3DGiraConElRatonYSeExporta)
{
    EnElDialogo([](QWidget* d) {
        Teclea(d, DialogoMapa::CAMPO_PASO_THETA, "5");
        Teclea(d, DialogoMapa::CAMPO_PASO_PHI, "5");
        Pulsa(d, DialogoVastreno::BOTON_ACEPTAR);
    });
    v->Orden(ORDEN_PATRON_3D);
    VentanaPatron3D* p = v->Patron3D();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->Mapa().theta.size(), 37u);
    EXPECT_EQ(v->Mapa(), nullptr); // the map's window is another command
    const Vista3D antes = p->Vista();
    // A drag of 40 pixels left and 20 up: 20 degrees round, 10 up.
    const QPoint desde(300, 200);
    QTest::mousePress(p, Qt::LeftButton, {}, desde);
    QMouseEvent movido(QEvent::MouseMove, QPointF(desde + QPoint(-40, 20)), p->mapToGlobal(QPointF(desde + QPoint(-40, 20))),
                       Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(p, &movido);
    QTest::mouseRelease(p, Qt::LeftButton, {}, desde + QPoint(-40, 20));
    EXPECT_NEAR(p->Vista().azimut, antes.azimut + 20, 1e-9L);
    EXPECT_NEAR(p->Vista().elevacion, antes.elevacion + 10, 1e-9L);
    // A move without the button does not turn it.
    QMouseEvent suelto(QEvent::MouseMove, QPointF(10, 10), p->mapToGlobal(QPointF(10, 10)), Qt::NoButton,
                       Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(p, &suelto);
    EXPECT_NEAR(p->Vista().azimut, antes.azimut + 20, 1e-9L);

    QTemporaryDir carpeta;
    std::string error;
    const QString png = carpeta.filePath(QStringLiteral("p.png")), pdf = carpeta.filePath(QStringLiteral("p.pdf"));
    ASSERT_TRUE(p->Exportar(FormatoImagen::PNG, png, &error)) << error;
    ASSERT_TRUE(p->Exportar(FormatoImagen::PDF, pdf, &error)) << error;
    const QImage imagen(png);
    EXPECT_EQ(imagen.size(), p->size());
    // The surface is there: many pixels of neither white nor grey.
    int color = 0;
    for (int y = 0; y < imagen.height(); ++y)
        for (int x = 0; x < imagen.width(); ++x) {
            const QColor c = imagen.pixelColor(x, y);
            color += c.saturation() > 60;
        }
    EXPECT_GT(color, imagen.width() * imagen.height() / 20);
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().startsWith("%PDF"));
}

} // namespace
