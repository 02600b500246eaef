// The Qt back ends of the drawing surface, the Qt window the shell builds on,
// the printed page, and the pictures of the batch analyser.
#include "graphics/exportar.h"
#include "graphics/graficas.h"
#include "graphics/mapa_ganancia.h"
#include "graphics/patron_3d.h"
#include "model/declara.h"
#include "pattern/estado.h"
#include "platform/qt/superficie_qt.h"
#include "platform/qt/ventana_qt.h"
#include "tests/cajas_texto.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <functional>

namespace {

const QRgb BLANCO = qRgb(255, 255, 255);

// A white image with a surface over it; the check runs after the painter
// has finished.
QImage Dibujado(int ancho, int alto, const std::function<void(Superficie&)>& dibujar)
{
    QImage imagen(ancho, alto, QImage::Format_RGB32);
    imagen.fill(Qt::white);
    QPainter pintor(&imagen);
    {
        SuperficieQt s(&pintor, ancho, alto);
        dibujar(s);
    }
    pintor.end();
    return imagen;
}

// Bounding box of the pixels that are not white.
QRect Tinta(const QImage& imagen)
{
    int x0 = imagen.width(), y0 = imagen.height(), x1 = -1, y1 = -1;
    for (int y = 0; y < imagen.height(); ++y)
        for (int x = 0; x < imagen.width(); ++x)
            if (imagen.pixel(x, y) != BLANCO) {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
    return x1 < 0 ? QRect() : QRect(QPoint(x0, y0), QPoint(x1, y1));
}

// Half-wave dipole cut through its axis, in dB with a floor, as the cut
// stores it.
void LlenarListaF(Analisis& an)
{
    an.listaF.NuevaLista();
    const int pasos = 250;
    for (int i = 0; i <= pasos; ++i) {
        const long double t = -PI + 2 * PI * i / pasos;
        const long double s = std::sin(t);
        long double db = -150;
        if (std::fabs(s) > 1e-9) {
            const long double f = std::cos(PI / 2 * std::cos(t)) / s;
            if (f * f > 1e-15)
                db = 10 * std::log10(f * f);
        }
        an.listaF.NuevaCaja(tagCaja{t, db, nullptr});
    }
    an.listaF.NuevaCaja(tagCaja{FINLISTA, FINLISTA, nullptr});
}

bool EsRojo(QRgb p) { return p == qRgb(250, 0, 0); }

} // namespace

class PruebaSuperficieQt : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        ReiniciarPatron(an);
        ReiniciarGraficas();
    }

    void lineaSinSuUltimoPixel()
    {
        const QImage i = Dibujado(20, 10, [](Superficie& s) {
            s.MoveTo(2, 5);
            s.LineTo(12, 5);
        });
        QCOMPARE(i.pixel(2, 5), qRgb(0, 0, 0));
        QCOMPARE(i.pixel(11, 5), qRgb(0, 0, 0));
        QCOMPARE(i.pixel(12, 5), BLANCO);
        QCOMPARE(Tinta(i), QRect(QPoint(2, 5), QPoint(11, 5)));
    }

    void plumaPunteadaYAnchura()
    {
        const QImage i = Dibujado(40, 20, [](Superficie& s) {
            s.SelectObject(CreatePen(PS_DOT, 0, RGB(0, 0, 250)));
            s.MoveTo(0, 2);
            s.LineTo(40, 2);
            s.SelectObject(CreatePen(PS_SOLID, 4, RGB(250, 0, 0)));
            s.MoveTo(0, 10);
            s.LineTo(40, 10);
        });
        int puntos = 0, huecos = 0;
        for (int x = 0; x < 30; ++x)
            (i.pixel(x, 2) == qRgb(0, 0, 250) ? puntos : huecos) += 1;
        QVERIFY(puntos >= 5);
        QVERIFY(huecos >= 5);
        int grosor = 0;
        for (int y = 0; y < 20; ++y)
            grosor += i.pixel(20, y) == qRgb(250, 0, 0);
        QCOMPARE(grosor, 4);
    }

    void rectanguloElipseYRelleno()
    {
        const QImage i = Dibujado(40, 40, [](Superficie& s) {
            s.SelectObject(CreateSolidBrush(RGB(0, 255, 255)));
            s.Rectangle(2, 2, 12, 12);
            s.FillRect(RECT{20, 2, 30, 12}, CreateSolidBrush(RGB(0, 0, 255)));
            s.SelectObject(PincelBlanco());
            s.Arc(10, 20, 30, 40, 30, 30, 30, 30); // equal points: the whole ellipse
        });
        // Outline on the first and last pixel inside, fill inside, nothing on
        // the right and bottom edges.
        QCOMPARE(i.pixel(2, 2), qRgb(0, 0, 0));
        QCOMPARE(i.pixel(11, 11), qRgb(0, 0, 0));
        QCOMPARE(i.pixel(12, 12), BLANCO);
        QCOMPARE(i.pixel(6, 6), qRgb(0, 255, 255));
        QCOMPARE(i.pixel(20, 2), qRgb(0, 0, 255));
        QCOMPARE(i.pixel(29, 11), qRgb(0, 0, 255));
        QCOMPARE(i.pixel(30, 11), BLANCO);
        // The ellipse passes through the four sides of its box and leaves the
        // middle empty.
        const QImage abajo = i.copy(0, 18, 40, 22);
        const QRect t = Tinta(abajo);
        QVERIFY2(std::abs(t.left() - 10) <= 1 && std::abs(t.right() - 29) <= 1, qPrintable(QString::number(t.left())));
        QVERIFY(std::abs(t.top() + 18 - 20) <= 1 && std::abs(t.bottom() + 18 - 39) <= 1);
        QCOMPARE(i.pixel(20, 30), BLANCO);
    }

    void textoAlineadoYFondo()
    {
        LOGFONT lf;
        lf.lfHeight = 20;
        lf.lfPitchAndFamily = VARIABLE_PITCH;
        const Fuente f = CreateFontIndirect(lf);
        struct Caso {
            unsigned alineacion;
            std::function<bool(const QRect&)> bien;
        };
        const Caso casos[] = {
            {TA_LEFT | TA_TOP, [](const QRect& t) { return t.left() >= 100 && t.top() >= 50; }},
            {TA_RIGHT | TA_BOTTOM, [](const QRect& t) { return t.right() < 100 && t.bottom() < 50; }},
            {TA_CENTER | TA_TOP, [](const QRect& t) { return t.left() < 100 && t.right() > 100 && t.top() >= 50; }},
            {TA_RIGHT | TA_BASELINE,
             [](const QRect& t) { return t.right() < 100 && t.top() < 50 && t.bottom() >= 50 - 1; }},
        };
        for (const Caso& c : casos) {
            const QImage i = Dibujado(200, 100, [&](Superficie& s) {
                s.SelectObject(f);
                s.SetBkMode(TRANSPARENT);
                s.SetTextAlign(c.alineacion);
                s.TextOut(100, 50, "Máx: ñº");
            });
            const QRect t = Tinta(i);
            QVERIFY(!t.isNull());
            QVERIFY2(c.bien(t), qPrintable(QStringLiteral("alineación %1: %2,%3 %4x%5")
                                               .arg(c.alineacion)
                                               .arg(t.x())
                                               .arg(t.y())
                                               .arg(t.width())
                                               .arg(t.height())));
            QVERIFY(t.height() <= 21); // the cell is 20 pixels high
        }
        // An opaque background paints over what lies under the text.
        const QImage opaco = Dibujado(100, 40, [&](Superficie& s) {
            s.FillRect(RECT{0, 0, 100, 40}, CreateSolidBrush(RGB(0, 0, 255)));
            s.SelectObject(f);
            s.TextOut(10, 10, "   ");
        });
        QCOMPARE(opaco.pixel(12, 15), BLANCO);
        QCOMPARE(opaco.pixel(90, 35), qRgb(0, 0, 255));
    }

    void fuenteConAltoYAnchoPedidos()
    {
        QImage imagen(10, 10, QImage::Format_RGB32);
        QPainter pintor(&imagen);
        SuperficieQt s(&pintor, 10, 10);
        LOGFONT lf;
        lf.lfHeight = 30;
        s.SelectObject(CreateFontIndirect(lf));
        const TEXTMETRIC natural = s.GetTextMetrics();
        QVERIFY2(std::abs(natural.tmHeight - 30) <= 1, qPrintable(QString::number(natural.tmHeight)));
        lf.lfWidth = 2 * natural.tmAveCharWidth;
        s.SelectObject(CreateFontIndirect(lf));
        const TEXTMETRIC ancha = s.GetTextMetrics();
        QVERIFY2(std::abs(ancha.tmAveCharWidth - 2 * natural.tmAveCharWidth) <= 2,
                 qPrintable(QString::number(ancha.tmAveCharWidth)));
        QVERIFY(s.GetTextExtent("MMMM").cx > s.GetTextExtent("MM").cx);
        pintor.end();
    }

    void mapaDeBits()
    {
        QImage origen(3, 2, QImage::Format_ARGB32);
        origen.fill(qRgb(10, 20, 30));
        origen.setPixel(2, 1, qRgb(200, 0, 0));
        const MapaBits m = MapaBitsDesdeQImage(origen);
        QCOMPARE(m.ancho, 3);
        QCOMPARE(m.alto, 2);
        QCOMPARE(QImageDesdeMapaBits(m).pixel(2, 1), qRgb(200, 0, 0));
        const QImage i = Dibujado(10, 10, [&](Superficie& s) { s.BitBlt(4, 5, m.ancho, m.alto, m, 0, 0); });
        QCOMPARE(i.pixel(4, 5), qRgb(10, 20, 30));
        QCOMPARE(i.pixel(6, 6), qRgb(200, 0, 0));
        QCOMPARE(i.pixel(7, 6), BLANCO);
        QCOMPARE(CargarMapaBits(QStringLiteral("/no/existe.png")).ancho, 0);
    }

    void ventanaDibujaFueraDePinturaYRepinta()
    {
        VentanaQt v;
        int pinturas = 0;
        QSize tamano;
        v.alCambiarTamano = [&](int w, int h) { tamano = QSize(w, h); };
        v.alPintar = [&] {
            ++pinturas;
            QCOMPARE(v.ImagenCliente().pixel(5, 5), BLANCO); // erased before the paint
            auto s = v.GetDC();
            s->MoveTo(0, 20);
            s->LineTo(50, 20);
        };
        v.resize(120, 80);
        QCOMPARE(v.AnchoCliente(), 120);
        {
            // Two surfaces alive at once, each with its own state.
            auto a = v.GetDC();
            auto b = v.GetDC();
            a->SelectObject(CreatePen(PS_SOLID, 0, RGB(250, 0, 0)));
            a->MoveTo(0, 5);
            b->MoveTo(0, 10);
            a->LineTo(30, 5);
            b->LineTo(30, 10);
        }
        QCOMPARE(v.ImagenCliente().size(), QSize(120, 80));
        QCOMPARE(v.ImagenCliente().pixel(5, 5), qRgb(250, 0, 0));
        QCOMPARE(v.ImagenCliente().pixel(5, 10), qRgb(0, 0, 0));
        v.InvalidateRect();
        v.UpdateWindow();
        QVERIFY(pinturas >= 1);
        QCOMPARE(v.ImagenCliente().pixel(5, 5), BLANCO);
        QCOMPARE(v.ImagenCliente().pixel(5, 20), qRgb(0, 0, 0));
        // Shown, it reports its size; closing only hides it.
        v.ShowWindow(true);
        QVERIFY(v.IsWindowVisible());
        QTRY_COMPARE(tamano, QSize(120, 80));
        v.resize(150, 90);
        QTRY_COMPARE(tamano, QSize(150, 90));
        QTRY_COMPARE(v.ImagenCliente().size(), QSize(150, 90));
        QTRY_COMPARE(v.ImagenCliente().pixel(5, 20), qRgb(0, 0, 0)); // repainted after the resize
        v.close();
        QVERIFY(!v.IsWindowVisible());
    }

    void paginaImpresa()
    {
        QTemporaryDir dir;
        const QString ruta = dir.filePath(QStringLiteral("pagina.pdf"));
        {
            QPdfWriter pdf(ruta);
            pdf.setResolution(150);
            PaginaQt pagina(&pdf);
            QVERIFY(pagina.GetDeviceCaps(HORZRES) > 1000);
            QVERIFY(pagina.GetDeviceCaps(VERTRES) > pagina.GetDeviceCaps(HORZRES));
            QVERIFY(pagina.Escape(NEWFRAME) < 0); // no document yet
            QVERIFY(pagina.Escape(STARTDOC, "Vastreno: Imprimiendo") > 0);
            pagina.TextOut(100, 100, "Ganancia max. = ");
            QVERIFY(pagina.Escape(NEWFRAME) > 0);
            QVERIFY(pagina.Escape(ENDDOC) > 0);
        }
        QFile f(ruta);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray contenido = f.readAll();
        QVERIFY(contenido.startsWith("%PDF"));
        QCOMPARE(contenido.count("/Type /Page\n") + contenido.count("/Type /Page\r") +
                     contenido.count("/Type /Page "),
                 1); // NEWFRAME ends the page without starting another
    }

    void pngPolarConLaCurvaDentroDelCirculo()
    {
        QVERIFY(ExportarDisponible());
        LlenarListaF(an);
        QTemporaryDir dir;
        const std::string ruta = dir.filePath(QStringLiteral("polar.png")).toStdString();
        std::string error;
        QVERIFY(ExportarDiagrama(an, FormatoImagen::PNG, ruta, 381, 336, true, &error));
        const QImage i(QString::fromStdString(ruta));
        QCOMPARE(i.size(), QSize(381, 336));
        // The polar square: centre (186, 170), outer circle of 150 pixels.
        const double cx = 186, cy = 170, radio = 150.5;
        int rojos = 0, izquierda = 0, derecha = 0;
        for (int y = 0; y < i.height(); ++y)
            for (int x = 0; x < i.width(); ++x) {
                if (!EsRojo(i.pixel(x, y)))
                    continue;
                ++rojos;
                const double d = std::hypot(x - cx, y - cy);
                QVERIFY2(d <= radio + 1.5, qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
                // The lobes reach the circle at 90º and -90º ...
                if (d > radio - 4 && std::abs(y - cy) < 6)
                    (x > cx ? derecha : izquierda) += 1;
                // ... and the curve keeps off the dipole's axis.
                if (std::abs(x - cx) <= 2)
                    QVERIFY2(std::abs(y - cy) < 30, qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
            }
        QVERIFY(rojos > 400);
        QVERIFY(izquierda > 0);
        QVERIFY(derecha > 0);
        QCOMPARE(i.pixel(5, 330), BLANCO);
    }

    void pngCartesianoConLaCurvaDentroDelMarco()
    {
        LlenarListaF(an);
        an.YMIN = -15; // the nulls fall below the frame: clamped onto its bottom edge
        QTemporaryDir dir;
        const std::string ruta = dir.filePath(QStringLiteral("xy.png")).toStdString();
        std::string error;
        QVERIFY(ExportarDiagrama(an, FormatoImagen::PNG, ruta, 381, 336, false, &error));
        const QImage i(QString::fromStdString(ruta));
        // The frame: 40 pixels left, 20 right, top and bottom.
        const QRect marco(QPoint(40, 20), QPoint(361, 316));
        int rojos = 0, abajo = 0;
        for (int y = 0; y < i.height(); ++y)
            for (int x = 0; x < i.width(); ++x)
                if (EsRojo(i.pixel(x, y))) {
                    ++rojos;
                    QVERIFY2(marco.contains(x, y), qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
                    abajo += y >= 315;
                }
        QVERIFY(rojos > 300);
        QVERIFY(abajo > 0);
        // The frame itself is blue.
        QCOMPARE(i.pixel(40, 200), qRgb(0, 0, 250));
    }

    void svgConLosTextosYRutaNoEscribible()
    {
        LlenarListaF(an);
        QTemporaryDir dir;
        const std::string ruta = dir.filePath(QStringLiteral("polar.svg")).toStdString();
        std::string error;
        QVERIFY(ExportarDiagrama(an, FormatoImagen::SVG, ruta, 381, 336, true, &error));
        QFile f(QString::fromStdString(ruta));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString svg = QString::fromUtf8(f.readAll());
        QVERIFY(svg.contains(QStringLiteral("<svg")));
        QVERIFY(svg.contains(QStringLiteral("corte Phi = 90")));
        QVERIFY(svg.contains(QStringLiteral("Máx: Theta = 90.00º")));

        error.clear();
        QVERIFY(!ExportarDiagrama(an, FormatoImagen::PNG, "/no/existe/diagrama.png", 381, 336, true, &error));
        QCOMPARE(QString::fromStdString(error), QStringLiteral("no se puede escribir el archivo"));
        QVERIFY(!ExportarDiagrama(an, FormatoImagen::PNG, dir.filePath(QStringLiteral("x.png")).toStdString(), 0, 336,
                                  true, &error));
        QVERIFY(QString::fromStdString(error).startsWith(QStringLiteral("el tamaño de la imagen")));
        // The diagram window's globals are as they were.
        QCOMPARE(hwndgraf, static_cast<Ventana*>(nullptr));
        QCOMPARE(AnchoAreaTrabajo, 0);
    }

    void mapaEnPngSvgYPdf()
    {
        // A grid whose gain grows with phi from -10 dBi at 0 to 10 dBi at
        // 350 degrees, the same at every theta.
        RejillaGanancia r;
        r.paso_theta = r.paso_phi = 10;
        r.n_theta = 19;
        r.n_phi = 36;
        for (long i = 0; i < r.n_theta; ++i)
            for (long j = 0; j < r.n_phi; ++j)
                r.ganancia.push_back(std::pow(10.0L, (r.PhiGrados(j) - 175) / 175));
        const MaximoEsfera sin_maximo;
        QTemporaryDir dir;
        std::string error;
        for (const QSize tamano : {QSize(381, 336), QSize(900, 600)}) {
            const std::string png = dir.filePath(QStringLiteral("mapa.png")).toStdString();
            QVERIFY(ExportarMapa(DibujoEsfera::MAPA, r, sin_maximo, -10, FormatoImagen::PNG, png, tamano.width(), tamano.height(), &error));
            const QImage i(QString::fromStdString(png));
            QCOMPARE(i.size(), tamano);
            QImage vacia(tamano, QImage::Format_RGB32);
            vacia.fill(Qt::white);
            QPainter pintor(&vacia);
            SuperficieQt s(&pintor, tamano.width(), tamano.height());
            const MarcoMapa m = MarcoDeMapa(s, tamano.width(), tamano.height());
            // The floor's colour at the left edge, the scale's top (10 dB) at the right.
            const int y = (m.arriba + m.abajo) / 2;
            const COLORREF suelo = ColorDeEscala(0), techo = ColorDeEscala(1);
            QCOMPARE(i.pixel(m.izq + 1, y), qRgb(GetRValue(suelo), GetGValue(suelo), GetBValue(suelo)));
            QCOMPARE(i.pixel(m.der - 2, y), qRgb(GetRValue(techo), GetGValue(techo), GetBValue(techo)));
        }
        const std::string svg = dir.filePath(QStringLiteral("mapa.svg")).toStdString();
        QVERIFY(ExportarMapa(DibujoEsfera::MAPA, r, sin_maximo, -10, FormatoImagen::SVG, svg, 381, 336, &error));
        QFile f(QString::fromStdString(svg));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString texto = QString::fromUtf8(f.readAll());
        QVERIFY(texto.contains(QStringLiteral("<svg")));
        QVERIFY(texto.contains(QStringLiteral("Máx: 10.00 dBi en Theta = 0.0º, Phi = 350.0º")));
        QVERIFY(texto.contains(QStringLiteral(">dBi<")));
        const std::string pdf = dir.filePath(QStringLiteral("mapa.pdf")).toStdString();
        QVERIFY(ExportarMapa(DibujoEsfera::MAPA, r, sin_maximo, -10, FormatoImagen::PDF, pdf, 381, 336, &error));
        QFile g(QString::fromStdString(pdf));
        QVERIFY(g.open(QIODevice::ReadOnly));
        QVERIFY(g.readAll().startsWith("%PDF"));
        QVERIFY(!ExportarMapa(DibujoEsfera::MAPA, r, sin_maximo, -10, FormatoImagen::PNG, "/no/existe/mapa.png", 381, 336, &error));
        QCOMPARE(QString::fromStdString(error), QStringLiteral("no se puede escribir el archivo"));
    }

    // With the platform's own font: the texts of the map and of the 3-D
    // pattern inside the picture and apart at two sizes.
    void mapaYPatronConLaFuenteDeLaPlataforma()
    {
        RejillaMapa r;
        for (int t = 0; t <= 180; t += 5)
            r.theta.push_back(t);
        for (int f = 0; f < 360; f += 5)
            r.phi.push_back(f);
        for (long double t : r.theta)
            for (long double f : r.phi)
                r.dbi.push_back(10 * std::log10(1e-6L + std::pow(std::sin(t * PI / 180) * std::cos(f * PI / 360), 2)) +
                                12.345L);
        for (const QSize tamano : {QSize(381, 336), QSize(900, 600)})
            for (int dibujo = 0; dibujo < 2; ++dibujo) {
                std::vector<Primitiva> registro;
                QImage imagen(tamano, QImage::Format_RGB32);
                imagen.fill(Qt::white);
                QPainter pintor(&imagen);
                {
                    SuperficieQt s(&pintor, tamano.width(), tamano.height(), {},
                                   [&registro](const Primitiva& p) { registro.push_back(p); });
                    if (dibujo == 0)
                        DibujaMapa(s, tamano.width(), tamano.height(), r, -20, {{false, 90}, {true, 45}});
                    else
                        DibujaPatron3D(s, tamano.width(), tamano.height(), r, -20, Vista3D{});
                }
                pintor.end();
                const std::string choque = TextosQueChocan(registro, tamano.width(), tamano.height());
                QVERIFY2(choque.empty(), choque.c_str());
                bool titulo = false;
                for (const Primitiva& p : registro)
                    titulo = titulo || (p.tipo == Primitiva::Tipo::TEXTO && p.texto.rfind("Máx: 12.35 dBi", 0) == 0);
                QVERIFY(titulo);
            }
    }

private:
    // The analysis the pictures draw, back to program start before every
    // slot.
    Analisis an;
};

QTEST_MAIN(PruebaSuperficieQt)
#include "prueba_superficie_qt.moc"
