// The file commands of the windowed program: an antenna built in the windows,
// saved and opened again analyses to the bit as the batch analyser analyses
// the file; nothing is discarded without asking, and "Cancelar" keeps all.
#include "definition/archivo.h"
#include "graphics/corrient.h"
#include "definition/nec.h"
#include "model/declara.h"
#include "pattern/estado.h"
#include "shell/barrido_ventana.h"
#include "shell/ventanas.h"
#include "solver/modelo_calculo.h"
#include "tests/bits.h"
#include "tests/lote_en_proceso.h"
#include "tests/programa_en_ventana.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QClipboard>
#include <QMimeData>
#include <QScrollBar>
#include <QUrl>
#include <QDir>
#include <QImage>

#include <nlohmann/json.hpp>

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>

#include <fstream>
#include <functional>
#include <iterator>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class Archivos : public ProgramaEnVentana {
protected:
    void SetUp() override
    {
        ProgramaEnVentana::SetUp();
        ruta = carpeta.filePath(QStringLiteral("yagi.json"));
        InstalarElectorArchivo([this](QWidget*, bool guardar, const QString&, const QString&) {
            pedidos.push_back(guardar);
            return elegido;
        });
    }
    void TearDown() override
    {
        InstalarElectorArchivo(nullptr);
        InstalarPreguntaCambios(nullptr);
        ProgramaEnVentana::TearDown();
    }
    // A Yagi of two directors built through its dialog.
    void ConstruyeYagi()
    {
        EnElDialogo([](QWidget* d) {
            Teclea(d, 119, "2");
            Pulsa(d, 1);
        });
        v->Orden(202);
        ASSERT_EQ(an.ANTENA, Yagi);
        ASSERT_EQ(an.ultimo_numero, 4);
    }
    // Answers the next question about unsaved changes with a button.
    static void Responde(const char* boton)
    {
        EnElDialogo([boton](QWidget* pregunta) {
            auto* b = pregunta->findChild<QPushButton*>(QString::fromUtf8(boton));
            ASSERT_NE(b, nullptr);
            QTest::mouseClick(b, Qt::LeftButton);
        });
    }

    QTemporaryDir carpeta;
    QString ruta;
    QString elegido;
    std::vector<bool> pedidos;
};

// A log-periodic array of the builder, from "Tipo / Logoperiódica" to the
// file and back: the kind, the builder's values and its lines come back,
// and the windows analyse it to the bit as the batch analyser analyses the
// file.
TEST_F(Archivos, LogPeriodicaGuardadaYAbiertaConSusLineas)
{
    EnElDialogo([](QWidget* d) {
        Teclea(d, 113, "6");
        Pulsa(d, 1);
    });
    v->Orden(205);
    ASSERT_EQ(an.ANTENA, LogPeriodica);
    ASSERT_EQ(an.ultimo_numero, 6);
    ASSERT_EQ(an.lineas.size(), 5u);
    const std::vector<LineaTransmision> lineas = an.lineas;
    elegido = ruta;
    v->Orden(104);
    ASSERT_EQ(v->ArchivoActual(), QFileInfo(ruta).absoluteFilePath());

    v.reset();
    Reinicia();
    v = std::make_unique<VentanaVastreno>();
    ASSERT_TRUE(an.lineas.empty());
    ASSERT_TRUE(v->Abrir(ruta));
    EXPECT_EQ(an.ANTENA, LogPeriodica);
    EXPECT_EQ(an.valores_logperiodica.n, 6); // the builder reopens with its values
    EXPECT_TRUE(MismasLineas(an.lineas, lineas));
    v->Orden(501);
    ASSERT_EQ(an.CALCULAR, 0);
    const std::vector<complejo> ventanas = Impedancias(an);
    const ResultadoLote r = LoteEnProceso({ruta.toStdString()});
    ASSERT_EQ(r.estado, 0) << r.errores;
    ASSERT_EQ(ventanas.size(), 1u);
    ASSERT_EQ(r.impedancias.size(), 1u);
    EXPECT_TRUE(MismosBits(ventanas[0].r, r.impedancias[0].r));
    EXPECT_TRUE(MismosBits(ventanas[0].i, r.impedancias[0].i));
}

TEST_F(Archivos, GuardadaYAbiertaDaLoMismoQueElLoteAlBit)
{
    ConstruyeYagi();
    // In the precise model, which the file keeps among its settings.
    EligeModeloPreciso();
    ASSERT_EQ(an.MODELO, ModeloCalculo::preciso);
    EXPECT_TRUE(v->HayCambios());
    EXPECT_TRUE(v->isWindowModified());
    elegido = ruta;
    v->Orden(104); // "Guardar" with no file yet asks where
    EXPECT_EQ(pedidos, std::vector<bool>{true});
    EXPECT_EQ(v->ArchivoActual(), QFileInfo(ruta).absoluteFilePath());
    EXPECT_TRUE(v->windowTitle().endsWith(QStringLiteral(" - yagi.json[*]"))) << v->windowTitle().toStdString();
    EXPECT_FALSE(v->isWindowModified());
    EXPECT_EQ(v->Recientes(), QStringList{QFileInfo(ruta).absoluteFilePath()});

    // Another start of the program, with the file.
    v.reset();
    Reinicia();
    v = std::make_unique<VentanaVastreno>();
    ASSERT_EQ(an.MODELO, ModeloCalculo::clasico);
    ASSERT_TRUE(v->Abrir(ruta));
    EXPECT_FALSE(v->isWindowModified());
    EXPECT_EQ(an.ANTENA, Yagi);
    EXPECT_EQ(an.MODELO, ModeloCalculo::preciso);
    EXPECT_EQ(an.valores_yagi.nd, 2); // the builder reopens with its values
    v->Orden(501);
    ASSERT_EQ(an.CALCULAR, 0);
    const std::vector<complejo> ventanas = Impedancias(an);
    const long double directividad = an.DIRECTIVIDAD;
    const long double haz = an.ANCHOHAZ;

    const ResultadoLote r = LoteEnProceso({ruta.toStdString()});
    ASSERT_EQ(r.estado, 0) << r.errores;
    const std::vector<complejo>& lote = r.impedancias;
    ASSERT_EQ(ventanas.size(), lote.size());
    for (std::size_t i = 0; i < lote.size(); ++i) {
        EXPECT_TRUE(MismosBits(ventanas[i].r, lote[i].r));
        EXPECT_TRUE(MismosBits(ventanas[i].i, lote[i].i));
    }
    EXPECT_TRUE(MismosBits(directividad, r.directividad));
    EXPECT_TRUE(MismosBits(haz, r.anchohaz));
    EXPECT_TRUE(registro->mensajes.empty());
}

// The model chosen last is that of every new antenna, in this run and the
// next; a file keeps its own.
TEST_F(Archivos, ElModeloElegidoEsElDeLasAntenasNuevas)
{
    const QString clasica = carpeta.filePath(QStringLiteral("clasica.json"));
    elegido = clasica;
    v->Orden(105); // "Guardar como…" the default dipole, in the classic model
    ASSERT_EQ(v->ArchivoActual(), QFileInfo(clasica).absoluteFilePath());
    EligeModeloPreciso();
    ASSERT_EQ(an.MODELO, ModeloCalculo::preciso);

    // Another start of the program, the settings kept: the antenna at start
    // is new.
    v.reset();
    ReiniciarPrograma();
    v = std::make_unique<VentanaVastreno>();
    EXPECT_EQ(an.MODELO, ModeloCalculo::preciso);
    // The file is in the classic model, and opens in it.
    ASSERT_TRUE(v->Abrir(clasica));
    EXPECT_EQ(an.MODELO, ModeloCalculo::clasico);
    EXPECT_FALSE(v->isWindowModified());
    // A Yagi of the builder is a new antenna.
    ConstruyeYagi();
    EXPECT_EQ(an.MODELO, ModeloCalculo::preciso);
    EXPECT_TRUE(registro->mensajes.empty());
}

TEST_F(Archivos, CancelarNoDescartaNada)
{
    ConstruyeYagi();
    {
        ArchivoAntena otra;
        otra.elementos = {ElementoPredeterminado()};
        std::string error;
        ASSERT_TRUE(GuardarAntena(ruta.toStdString(), otra, &error)) << error;
    }
    // Opening another file, "Alim. por Corrientes", another builder, "Salir"
    // and the close box all ask first; "Cancelar" leaves the Yagi.
    elegido = ruta;
    const std::vector<std::pair<const char*, std::function<void()>>> ordenes = {
        {"Abrir", [this] { v->Orden(103); }},
        {"Alim. por Corrientes", [this] { v->Orden(204); }},
        {"Array", [this] { v->Orden(203); }},
        {"Salir", [this] { v->Orden(102); }},
        {"cierre", [this] { EXPECT_FALSE(v->close()); }},
    };
    for (const auto& [nombre, orden] : ordenes) {
        SCOPED_TRACE(nombre);
        Responde("Cancelar");
        orden();
        EXPECT_EQ(an.ANTENA, Yagi);
        EXPECT_EQ(an.ultimo_numero, 4);
        EXPECT_TRUE(v->ArchivoActual().isEmpty());
        EXPECT_TRUE(v->isWindowModified());
    }
    // "Descartar" lets the file replace it.
    Responde("Descartar");
    v->Orden(103);
    EXPECT_EQ(an.ANTENA, Generica);
    EXPECT_EQ(an.ultimo_numero, 1);
    EXPECT_FALSE(v->isWindowModified());
}

TEST_F(Archivos, UnArchivoIlegibleDejaLaAntena)
{
    ConstruyeYagi();
    InstalarPreguntaCambios([](QWidget*) { return RespuestaCambios::DESCARTAR; });
    {
        std::ofstream(ruta.toStdString()) << "{\"formato\": 1, \"elementos\": [";
    }
    EXPECT_FALSE(v->Abrir(ruta));
    ASSERT_EQ(registro->mensajes.size(), 1u);
    EXPECT_NE(registro->mensajes[0].texto.find("yagi.json"), std::string::npos);
    EXPECT_EQ(an.ANTENA, Yagi);
    EXPECT_EQ(an.ultimo_numero, 4);
    EXPECT_TRUE(v->ArchivoActual().isEmpty());
}

// A list refused by the element checks is not opened, whatever tag names
// its builder: the windowed program checks a file as the batch analyser does.
TEST_F(Archivos, UnaListaQueNoPasaLasComprobacionesNoSeAbre)
{
    ConstruyeYagi();
    InstalarPreguntaCambios([](QWidget*) { return RespuestaCambios::DESCARTAR; });
    {
        std::ofstream(ruta.toStdString())
            << R"({"antena": "yagi", "elementos": [{"alimentacion": [1, 0]}, {"posicion": [0, 0, 0.3]}]})";
    }
    EXPECT_FALSE(v->Abrir(ruta));
    ASSERT_EQ(registro->mensajes.size(), 1u);
    EXPECT_EQ(registro->mensajes[0].texto, "Colisión entre los elementos 1 y 2");
    EXPECT_EQ(an.ANTENA, Yagi);
    EXPECT_EQ(an.ultimo_numero, 4);
    EXPECT_TRUE(v->ArchivoActual().isEmpty());
}

// "Exportar NEC-2…" writes the deck of the core for the antenna in the
// windows; "Abrir…" takes a deck as a list of dipoles with no file, analysed
// to the bit as the batch analyser analyses the deck.
TEST_F(Archivos, ExportarNecYAbrirUnMazo)
{
    ConstruyeYagi();
    const QString mazo = carpeta.filePath(QStringLiteral("yagi"));
    elegido = mazo;
    ASSERT_TRUE(v->ExportarNec());
    EXPECT_TRUE(registro->mensajes.empty());
    AntenaNec a;
    a.nombre = "sin nombre";
    a.frecuencia_mhz = an.Frec * 1000;
    for (const elemento* e = an.primer_elemento; e; e = e->siguiente_elemento)
        a.elementos.push_back(*e);
    std::string texto, error;
    ASSERT_TRUE(EscribirNecTexto(a, &texto, &error)) << error;
    std::ifstream f((mazo + QStringLiteral(".nec")).toStdString());
    const std::string escrito((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    EXPECT_EQ(escrito, texto);

    // A current-fed antenna: refused before any file is asked for.
    pedidos.clear();
    an.ALIMCORR = 1;
    v->Orden(110);
    EXPECT_TRUE(pedidos.empty());
    ASSERT_EQ(registro->mensajes.size(), 1u);
    EXPECT_EQ(registro->mensajes[0].texto, NEC_POR_CORRIENTES);
    an.ALIMCORR = 0;
    registro->mensajes.clear();

    const QString deck = carpeta.filePath(QStringLiteral("par.nec"));
    std::ofstream(deck.toStdString()) << "CM dos\nCE\nGW 1 4 0 0 -0.25 0 0 0.25 0.001\n"
                                         "GW 2 7 0 0.2 -0.26 0 0.2 0.26 0.001\nEX 0 1 2 0 1 0\nFR 0 1 0 0 300\nEN\n";
    InstalarPreguntaCambios([](QWidget*) { return RespuestaCambios::DESCARTAR; });
    ASSERT_TRUE(v->Abrir(deck));
    EXPECT_EQ(an.ANTENA, Generica);
    EXPECT_EQ(an.ultimo_numero, 2);
    EXPECT_EQ(an.primer_elemento->modos_dipolo, 5);
    EXPECT_TRUE(v->ArchivoActual().isEmpty());
    EXPECT_TRUE(v->isWindowModified());
    EXPECT_EQ(v->Recientes().front(), QFileInfo(deck).absoluteFilePath());
    ASSERT_EQ(registro->mensajes.size(), 1u);
    EXPECT_NE(registro->mensajes[0].texto.find("línea 3: el hilo alimentado tiene 4 segmentos"), std::string::npos);
    v->Orden(501);
    ASSERT_EQ(an.CALCULAR, 0);
    const std::vector<complejo> ventanas = Impedancias(an);
    const ResultadoLote r = LoteEnProceso({deck.toStdString(), "--sin-diagrama"});
    ASSERT_EQ(r.estado, 0) << r.errores;
    const std::vector<complejo>& lote = r.impedancias;
    ASSERT_EQ(ventanas.size(), 1u);
    ASSERT_EQ(lote.size(), 1u);
    EXPECT_TRUE(MismosBits(ventanas[0].r, lote[0].r));
    EXPECT_TRUE(MismosBits(ventanas[0].i, lote[0].i));

    // A deck outside what the program models leaves the antenna.
    registro->mensajes.clear();
    const QString malo = carpeta.filePath(QStringLiteral("suelo.nec"));
    std::ofstream(malo.toStdString()) << "CE\nGW 1 5 0 0 -1 0 0 1 0.01\nGN 1 4\nEN\n";
    EXPECT_FALSE(v->Abrir(malo));
    ASSERT_EQ(registro->mensajes.size(), 1u);
    EXPECT_NE(registro->mensajes[0].texto.find("línea 3, tarjeta GN"), std::string::npos);
    EXPECT_EQ(an.ultimo_numero, 2);
}

TEST_F(Archivos, AlArrancarConUnArchivoNoPregunta)
{
    // As "vastreno ANTENA.json" does: the file is opened once the windows
    // are up, and the antenna at start has no changes to ask about.
    ArchivoAntena a;
    a.frecuencia_ghz = 0.145L;
    a.elementos = {ElementoPredeterminado(), ElementoPredeterminado()};
    a.elementos[1].posicion.y = 0.3L;
    a.con_ajustes = true;
    a.ajustes.corte_theta = true;
    a.ajustes.polar = false;
    std::string error;
    ASSERT_TRUE(GuardarAntena(ruta.toStdString(), a, &error)) << error;
    v.reset();
    Reinicia();
    Programa programa;
    programa.Arrancar(false, ruta);
    VentanaVastreno* p = programa.Principal();
    EXPECT_EQ(p->ArchivoActual(), QFileInfo(ruta).absoluteFilePath());
    EXPECT_TRUE(MismosBits(an.Frec, 0.145L));
    EXPECT_EQ(an.ultimo_numero, 2);
    EXPECT_EQ(p->Datos()->Barra()->maximum(), 2);
    // The menu shows the settings of the file.
    EXPECT_TRUE(p->Accion(310)->isChecked());
    EXPECT_TRUE(p->Accion(307)->isChecked());
    EXPECT_FALSE(p->Accion(308)->isChecked());
    EXPECT_FALSE(p->isWindowModified());
    EXPECT_TRUE(registro->mensajes.empty());
}

TEST_F(Archivos, UnArchivoSoltadoSobreLaVentanaSeAbre)
{
    ArchivoAntena a;
    a.elementos = {ElementoPredeterminado(), ElementoPredeterminado(), ElementoPredeterminado()};
    a.elementos[1].posicion.x = 0.3L;
    a.elementos[2].posicion.x = 0.6L;
    std::string error;
    ASSERT_TRUE(GuardarAntena(ruta.toStdString(), a, &error)) << error;
    QMimeData datos;
    datos.setUrls({QUrl::fromLocalFile(ruta)});
    QDragEnterEvent entra(QPoint(10, 10), Qt::CopyAction, &datos, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(v.get(), &entra);
    EXPECT_TRUE(entra.isAccepted());
    QDropEvent suelta(QPointF(10, 10), Qt::CopyAction, &datos, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(v.get(), &suelta);
    QCoreApplication::processEvents();
    EXPECT_EQ(an.ultimo_numero, 3);
    EXPECT_EQ(v->ArchivoActual(), QFileInfo(ruta).absoluteFilePath());
}

} // namespace

namespace {

std::vector<std::vector<double>> FilasCsv(const std::string& ruta, std::string* cabecera)
{
    std::ifstream f(ruta);
    std::getline(f, *cabecera);
    std::vector<std::vector<double>> filas;
    std::string linea;
    while (std::getline(f, linea)) {
        double a = 0, b = 0, c = 0;
        if (std::sscanf(linea.c_str(), "%lf,%lf,%lf", &a, &b, &c) == 3)
            filas.push_back({a, b, c});
    }
    return filas;
}

std::string Principio(const QString& ruta, std::size_t n)
{
    std::ifstream f(ruta.toStdString(), std::ios::binary);
    std::string s(n, '\0');
    f.read(s.data(), static_cast<std::streamsize>(n));
    s.resize(static_cast<std::size_t>(f.gcount()));
    return s;
}

TEST_F(Archivos, CadaVentanaExportaSuDibujoYSusNumeros)
{
    // Nothing to export before the first diagram.
    elegido = carpeta.filePath(QStringLiteral("nada.png"));
    v->Orden(106);
    ASSERT_EQ(registro->mensajes.size(), 1u);
    EXPECT_NE(registro->mensajes[0].texto.find("Diagrama"), std::string::npos);
    EXPECT_FALSE(QFileInfo::exists(elegido));
    registro->mensajes.clear();

    v->Orden(501);
    for (const char* nombre : {"d.png", "d.svg", "d.pdf", "d.csv", "c.png", "c.svg", "c.pdf", "c.csv", "i.pdf"}) {
        SCOPED_TRACE(nombre);
        elegido = carpeta.filePath(QString::fromUtf8(nombre));
        if (nombre[0] == 'c' && nombre[2] == 'p' && nombre[3] == 'n')
            v->Orden(701); // the current plot, before its first export
        v->Orden(nombre[0] == 'd' ? 106 : nombre[0] == 'c' ? 107 : 108);
        ASSERT_TRUE(QFileInfo::exists(elegido)) << (registro->mensajes.empty() ? "" : registro->mensajes[0].texto);
    }
    EXPECT_TRUE(registro->mensajes.empty());
    const QImage diagrama(carpeta.filePath(QStringLiteral("d.png")));
    EXPECT_EQ(diagrama.size(), v->Diagrama()->size());
    EXPECT_EQ(QImage(carpeta.filePath(QStringLiteral("c.png"))).size(), v->Corriente()->size());
    EXPECT_EQ(Principio(carpeta.filePath(QStringLiteral("d.svg")), 5), "<?xml");
    for (const char* pdf : {"d.pdf", "c.pdf", "i.pdf"})
        EXPECT_EQ(Principio(carpeta.filePath(QString::fromUtf8(pdf)), 5), "%PDF-") << pdf;
    // No temporary file is left beside them, and the pictures get the usual
    // mode of a new file, as the numbers do (not the temporary file's
    // private one).
    EXPECT_EQ(QDir(carpeta.path()).entryList(QDir::Files | QDir::Hidden).size(), 9);
    const mode_t mascara = ::umask(0);
    ::umask(mascara);
    for (const QString& nombre : QDir(carpeta.path()).entryList(QDir::Files)) {
        struct stat datos {};
        ASSERT_EQ(::stat(carpeta.filePath(nombre).toStdString().c_str(), &datos), 0);
        EXPECT_EQ(datos.st_mode & 0777, 0666 & ~mascara) << nombre.toStdString();
    }
    EXPECT_TRUE(registro->mensajes.empty());

    // The current along the half-wave dipole, from its top end (z = 0.25 m,
    // where it vanishes) down the wire.
    std::string cabecera;
    const auto corriente = FilasCsv(carpeta.filePath(QStringLiteral("c.csv")).toStdString(), &cabecera);
    EXPECT_EQ(cabecera, "posicion_m,modulo_a,fase_grados");
    ASSERT_GT(corriente.size(), 10u);
    EXPECT_NEAR(corriente.front()[0], 0.25, 1e-9);
    EXPECT_NEAR(corriente.front()[1], 0, 1e-9);
    for (std::size_t i = 0; i < corriente.size(); ++i) {
        EXPECT_GE(corriente[i][0], -0.25);
        EXPECT_LE(corriente[i][0], 0.25);
        EXPECT_GE(corriente[i][1], 0);
        EXPECT_GE(corriente[i][2], -180);
        EXPECT_LE(corriente[i][2], 180);
        if (i > 0)
            EXPECT_LT(corriente[i][0], corriente[i - 1][0]);
    }

    // The table, tab-separated: the header and the fed dipole's row.
    v->Orden(109);
    const QStringList lineas = QApplication::clipboard()->text().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lineas.size(), 2);
    EXPECT_EQ(lineas[0], QStringLiteral("ELEMENTO:\tMODOS:\tTENSIÓN ALIM:\tIMPEDANCIA:\tAUTOIMPED:"));
    EXPECT_TRUE(lineas[1].startsWith(QStringLiteral("El. 1: <dipolo>\t5\t"))) << lineas[1].toStdString();
    EXPECT_EQ(lineas[1].count(QLatin1Char('\t')), 4);

    // The cut's columns are the batch analyser's points of the same antenna,
    // saved, and its maximum gain.
    const auto corte = FilasCsv(carpeta.filePath(QStringLiteral("d.csv")).toStdString(), &cabecera);
    EXPECT_EQ(cabecera, "angulo_grados,db_relativo,ganancia_dbi");
    elegido = ruta;
    v->Orden(105);
    const ResultadoLote r = LoteEnProceso({ruta.toStdString()});
    ASSERT_EQ(r.estado, 0) << r.errores;
    const nlohmann::json doc = nlohmann::json::parse(r.salida)["diagrama"];
    ASSERT_EQ(corte.size(), doc["puntos"].size());
    for (std::size_t i = 0; i < corte.size(); ++i) {
        EXPECT_DOUBLE_EQ(corte[i][0], doc["puntos"][i][0].get<double>());
        EXPECT_DOUBLE_EQ(corte[i][1], doc["puntos"][i][1].get<double>());
        EXPECT_NEAR(corte[i][2], corte[i][1] + doc["ganancia_max_dbi"].get<double>(), 1e-12);
    }
}

// The exported current plot is the window's drawing: the PNG equals what
// the window shows, pixel for pixel, and the PDF carries the window's peak
// current, not the plot range of the radiation diagram.
TEST_F(Archivos, LaCorrienteExportadaEsLaDeLaVentana)
{
    v->Corriente()->show();
    v->Orden(701);
    ASSERT_EQ(an.CORRIENTE, 0);
    v->Corriente()->UpdateWindow();
    const QImage ventana = v->Corriente()->ImagenCliente().convertToFormat(QImage::Format_RGB32);
    elegido = carpeta.filePath(QStringLiteral("c.png"));
    v->Orden(107);
    const QImage png = QImage(elegido).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(png.size(), ventana.size());
    int distintos = 0;
    for (int y = 0; y < png.height(); ++y)
        for (int x = 0; x < png.width(); ++x)
            distintos += (png.pixel(x, y) & 0xFFFFFF) != (ventana.pixel(x, y) & 0xFFFFFF);
    EXPECT_EQ(distintos, 0);
    // The red magnitude curve is there.
    int rojos = 0;
    for (int y = 0; y < png.height(); ++y)
        for (int x = 0; x < png.width(); ++x)
            rojos += (png.pixel(x, y) & 0xFFFFFF) == 0xFA0000;
    EXPECT_GT(rojos, 50);

    if (std::system("pdftotext -v >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    elegido = carpeta.filePath(QStringLiteral("c.pdf"));
    v->Orden(107);
    ASSERT_TRUE(registro->mensajes.empty());
    const QString texto = carpeta.filePath(QStringLiteral("c.txt"));
    ASSERT_EQ(std::system(("pdftotext '" + elegido + "' '" + texto + "'").toStdString().c_str()), 0);
    std::ifstream f(texto.toStdString());
    const std::string leido((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    char imax[64];
    std::snprintf(imax, sizeof imax, "%.5Lf mA", an.lista.MaxCoy * 1000);
    EXPECT_GT(an.lista.MaxCoy, 0.001L);
    EXPECT_NE(leido.find(imax), std::string::npos) << leido;
}

// "Exportar Touchstone..." of the sweep window writes the batch analyser's
// Touchstone file of the same antenna and band, row for row.
TEST_F(Archivos, TouchstoneDelBarridoComoElDelLote)
{
    ConstruyeYagi();
    elegido = ruta;
    v->Orden(105);
    EnElDialogo([](QWidget* d) {
        for (auto [nombre, texto] : {std::pair{"f1", "280"}, {"f2", "320"}, {"puntos", "9"}, {"z0", "50"}})
            d->findChild<QLineEdit*>(QString::fromLatin1(nombre))->setText(QString::fromLatin1(texto));
        for (QPushButton* b : d->findChildren<QPushButton*>())
            if (b->text() == QStringLiteral("Aceptar"))
                b->click();
    });
    v->Orden(312);
    ASSERT_NE(v->Barrido(), nullptr);
    const QString ventana = carpeta.filePath(QStringLiteral("ventana.s1p"));
    std::string error;
    ASSERT_TRUE(v->Barrido()->Exportar(VentanaBarrido::Formato::TOUCHSTONE, ventana, &error)) << error;
    const std::string lote = carpeta.filePath(QStringLiteral("lote.s1p")).toStdString();
    const ResultadoLote r = LoteEnProceso({ruta.toStdString(), "--barrido", "280", "320", "9", "--s1p", lote,
                                           "--procesos", "1"});
    ASSERT_EQ(r.estado, 0) << r.errores;
    auto filas = [](const std::string& archivo, std::string* nombre) {
        std::ifstream f(archivo);
        std::vector<std::string> r;
        for (std::string l; std::getline(f, l);)
            if (l.rfind("!", 0) != 0)
                r.push_back(l);
            else if (nombre && nombre->empty())
                *nombre = l;
        return r;
    };
    std::string nombre;
    const std::vector<std::string> de_ventana = filas(ventana.toStdString(), &nombre);
    EXPECT_EQ(de_ventana, filas(lote, nullptr));
    ASSERT_EQ(de_ventana.size(), 10u); // the option line and nine rows
    EXPECT_NE(nombre.find("yagi.json"), std::string::npos) << nombre;
}

} // namespace
