// Antennas over ground in the windowed program, from the ground's dialog to
// the files: a horizontal Yagi over real ground raised by its builder and a
// quarter-wave monopole over perfect ground put in by the generic editor are
// analysed, swept, saved, exported as a deck and opened again, and each step
// agrees with the batch analyser on the same file.
#include "definition/archivo.h"
#include "definition/nec.h"
#include "model/declara.h"
#include "model/suelo.h"
#include "pattern/estado.h"
#include "shell/barrido_ventana.h"
#include "shell/ventanas.h"
#include "tests/bits.h"
#include "tests/lote_en_proceso.h"
#include "tests/programa_en_ventana.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace {

std::string Contenido(const QString& ruta)
{
    std::ifstream f(ruta.toStdString());
    return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

// The Touchstone rows of a file (its comments left out).
std::vector<std::string> Filas(const std::string& archivo)
{
    std::ifstream f(archivo);
    std::vector<std::string> r;
    for (std::string l; std::getline(f, l);)
        if (l.rfind("!", 0) != 0)
            r.push_back(l);
    return r;
}

struct CasoSuelo {
    const char* nombre;
    int tipo;    // the ground dialog's button: 102 perfecto, 103 real
    int dipolos; // 104 verticales, 105 horizontales
    Suelo suelo; // what the dialog sets
    std::function<void(QWidget*)> define; // in the builder's or editor's dialog
    int orden;                            // that opens it (ORDEN_YAGI or ORDEN_EDITAR)
    const char* deck_suelo;               // how the deck's GN card begins
};

class SueloEnVentanas : public ProgramaEnVentana {
protected:
    void SetUp() override
    {
        ProgramaEnVentana::SetUp();
        InstalarElectorArchivo([this](QWidget*, bool, const QString&, const QString&) { return elegido; });
    }
    void TearDown() override
    {
        InstalarElectorArchivo(nullptr);
        InstalarPreguntaCambios(nullptr);
        ProgramaEnVentana::TearDown();
    }

    // The ground chosen in "Suelo..." and accepted.
    void EligeSuelo(int tipo, int dipolos)
    {
        EnElDialogo([tipo, dipolos](QWidget* d) {
            EXPECT_EQ(d->objectName(), "DIALOG_SUE");
            Control<QRadioButton>(d, tipo)->click();
            Control<QRadioButton>(d, dipolos)->click();
            Pulsa(d, 1);
        });
        v->Orden(ORDEN_SUELO);
    }

    std::vector<complejo> Analiza()
    {
        v->Orden(501);
        EXPECT_EQ(an.CALCULAR, 0);
        return Impedancias(an);
    }

    QTemporaryDir carpeta;
    QString elegido;
};

TEST_F(SueloEnVentanas, DefinidaAnalizadaBarridaGuardadaExportadaYLeida)
{
    const CasoSuelo casos[] = {
        {"yagi_horizontal_real", 103, 105, {TipoSuelo::real, DipolosSobreSuelo::horizontales, 13, 0.005},
         [](QWidget* d) {
             EXPECT_EQ(d->objectName(), "DIALOG_YAGI");
             Teclea(d, 121, "1"); // "Altura sobre el suelo:", 1 wavelength at 300 MHz
             Pulsa(d, 1);
         },
         ORDEN_YAGI, "GN     0     0     0     0              13 "},
        {"monopolo_perfecto", 102, 104, {TipoSuelo::perfecto, DipolosSobreSuelo::verticales, 13, 0.005},
         [](QWidget* d) {
             EXPECT_EQ(d->objectName(), "DIALOG_GEN");
             Pulsa(d, 141); // "Monopolo"
             Teclea(d, 111, "0.25");
             Teclea(d, 116, "0");
             Pulsa(d, 1);
         },
         ORDEN_EDITAR, "GN     1     0     0     0\n"},
    };
    for (const CasoSuelo& c : casos) {
        SCOPED_TRACE(c.nombre);
        v.reset();
        Reinicia();
        v = std::make_unique<VentanaVastreno>();
        registro->mensajes.clear();
        // The ground is a change: the builder asks before it replaces the list.
        InstalarPreguntaCambios([](QWidget*) { return RespuestaCambios::DESCARTAR; });

        // Defined: the ground, then the antenna over it.
        EligeSuelo(c.tipo, c.dipolos);
        ASSERT_TRUE(MismoSuelo(an.suelo, c.suelo));
        EnElDialogo(c.define);
        v->Orden(c.orden);
        ASSERT_TRUE(registro->mensajes.empty()) << registro->mensajes[0].texto;
        std::vector<elemento> lista;
        for (const elemento* e = an.primer_elemento; e; e = e->siguiente_elemento)
            lista.push_back(*e);
        if (c.orden == ORDEN_YAGI) {
            ASSERT_EQ(lista.size(), 3u);
            for (const elemento& e : lista)
                EXPECT_EQ(e.posicion.x, 1);
        } else {
            ASSERT_EQ(lista.size(), 1u);
            EXPECT_EQ(lista[0].tipo, monopolo);
        }

        // Analysed, and saved: the batch analyser gives the same to the bit.
        const std::vector<complejo> z = Analiza();
        ASSERT_FALSE(z.empty());
        for (const complejo& x : z) {
            EXPECT_TRUE(std::isfinite(static_cast<double>(x.r)) && x.r > 0);
            EXPECT_TRUE(std::isfinite(static_cast<double>(x.i)));
        }
        const QString ruta = carpeta.filePath(QString::fromLatin1(c.nombre) + QStringLiteral(".json"));
        elegido = ruta;
        v->Orden(105);
        ASSERT_EQ(v->ArchivoActual(), QFileInfo(ruta).absoluteFilePath());
        const std::string archivo = Contenido(ruta);
        EXPECT_NE(archivo.find("\"suelo\""), std::string::npos);
        if (c.orden == ORDEN_YAGI)
            EXPECT_NE(archivo.find("\"altura\": 1"), std::string::npos) << archivo;
        const ResultadoLote lote = LoteEnProceso({ruta.toStdString(), "--sin-diagrama"});
        ASSERT_EQ(lote.estado, 0) << lote.errores;
        ASSERT_EQ(lote.impedancias.size(), z.size());
        for (std::size_t i = 0; i < z.size(); ++i) {
            EXPECT_TRUE(MismosBits(z[i].r, lote.impedancias[i].r));
            EXPECT_TRUE(MismosBits(z[i].i, lote.impedancias[i].i));
        }

        // Swept: the window's Touchstone file is the batch analyser's.
        EnElDialogo([](QWidget* d) {
            for (auto [nombre, texto] : {std::pair{"f1", "280"}, {"f2", "320"}, {"puntos", "5"}, {"z0", "50"}})
                d->findChild<QLineEdit*>(QString::fromLatin1(nombre))->setText(QString::fromLatin1(texto));
            for (QPushButton* b : d->findChildren<QPushButton*>())
                if (b->text() == QStringLiteral("Aceptar"))
                    b->click();
        });
        v->Orden(ORDEN_BARRIDO);
        ASSERT_NE(v->Barrido(), nullptr);
        const QString ventana = carpeta.filePath(QString::fromLatin1(c.nombre) + QStringLiteral("_ventana.s1p"));
        std::string error;
        ASSERT_TRUE(v->Barrido()->Exportar(VentanaBarrido::Formato::TOUCHSTONE, ventana, &error)) << error;
        const std::string s1p = carpeta.filePath(QString::fromLatin1(c.nombre) + QStringLiteral("_lote.s1p")).toStdString();
        const ResultadoLote barrido = LoteEnProceso(
            {ruta.toStdString(), "--barrido", "280", "320", "5", "--s1p", s1p, "--procesos", "1"});
        ASSERT_EQ(barrido.estado, 0) << barrido.errores;
        const std::vector<std::string> filas = Filas(ventana.toStdString());
        EXPECT_EQ(filas.size(), 6u); // the option line and five points
        EXPECT_EQ(filas, Filas(s1p));

        // Exported: the deck carries the ground.
        const QString mazo = carpeta.filePath(QString::fromLatin1(c.nombre) + QStringLiteral(".nec"));
        elegido = mazo;
        ASSERT_TRUE(v->ExportarNec());
        const std::string deck = Contenido(mazo);
        EXPECT_NE(deck.find("GE     1\n"), std::string::npos) << deck;
        EXPECT_NE(deck.find(c.deck_suelo), std::string::npos) << deck;

        // Read back, in another run of the program: the file to the bit, the
        // deck to its digits.
        v.reset();
        Reinicia();
        v = std::make_unique<VentanaVastreno>();
        ASSERT_FALSE(HaySuelo(an.suelo));
        ASSERT_TRUE(v->Abrir(ruta));
        EXPECT_TRUE(MismoSuelo(an.suelo, c.suelo));
        if (c.orden == ORDEN_YAGI)
            EXPECT_EQ(an.valores_yagi.altura, 1);
        const std::vector<complejo> z_archivo = Analiza();
        ASSERT_EQ(z_archivo.size(), z.size());
        for (std::size_t i = 0; i < z.size(); ++i) {
            EXPECT_TRUE(MismosBits(z[i].r, z_archivo[i].r));
            EXPECT_TRUE(MismosBits(z[i].i, z_archivo[i].i));
        }
        ASSERT_TRUE(v->Abrir(mazo));
        EXPECT_TRUE(MismoSuelo(an.suelo, c.suelo));
        EXPECT_EQ(an.ultimo_numero, static_cast<int>(lista.size()));
        EXPECT_EQ(an.primer_elemento->tipo, lista[0].tipo == monopolo ? monopolo : dipolo);
        const std::vector<complejo> z_mazo = Analiza();
        ASSERT_EQ(z_mazo.size(), z.size());
        for (std::size_t i = 0; i < z.size(); ++i) {
            EXPECT_NEAR(static_cast<double>(z_mazo[i].r), static_cast<double>(z[i].r), 1e-9 * std::abs(double(z[i].r)));
            EXPECT_NEAR(static_cast<double>(z_mazo[i].i), static_cast<double>(z[i].i), 1e-9 * std::abs(double(z[i].i)));
        }
        InstalarPreguntaCambios(nullptr);
    }
}

} // namespace
