// Transmission lines in the windowed program: a line added through
// "Líneas de transmisión...", a bad value refused with its message and
// nothing lost, a cancelled edit, then the antenna saved, exported as a deck
// and opened again in another run of the program, its lines to the bit.
#include "definition/archivo.h"
#include "definition/lineas_qt.h"
#include "definition/nec.h"
#include "model/declara.h"
#include "model/lineas.h"
#include "pattern/estado.h"
#include "shell/ventanas.h"
#include "tests/bits.h"
#include "tests/programa_en_ventana.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QListWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

std::string Contenido(const QString& ruta)
{
    std::ifstream f(ruta.toStdString());
    return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

void MismasLineasBits(const std::vector<LineaTransmision>& a, const std::vector<LineaTransmision>& b)
{
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].de, b[i].de);
        EXPECT_EQ(a[i].a, b[i].a);
        EXPECT_EQ(a[i].cruzada, b[i].cruzada);
        for (auto [x, y] : {std::pair{a[i].z0, b[i].z0}, std::pair{a[i].longitud, b[i].longitud},
                            std::pair{a[i].y_de.r, b[i].y_de.r}, std::pair{a[i].y_de.i, b[i].y_de.i},
                            std::pair{a[i].y_a.r, b[i].y_a.r}, std::pair{a[i].y_a.i, b[i].y_a.i}})
            EXPECT_TRUE(MismosBits(x, y)) << x << " frente a " << y;
    }
}

class LineasEnVentanas : public ProgramaEnVentana {
protected:
    void SetUp() override
    {
        ProgramaEnVentana::SetUp();
        InstalarElectorArchivo([this](QWidget*, bool, const QString&, const QString&) { return elegido; });
    }
    void TearDown() override
    {
        InstalarElectorArchivo(nullptr);
        ProgramaEnVentana::TearDown();
    }

    // The lines' dialog opened from the menu, with what the user does in it.
    void EnLasLineas(std::function<void(QWidget*)> accion)
    {
        EnElDialogo([accion](QWidget* d) {
            EXPECT_EQ(d->objectName(), "DIALOG_LIN");
            accion(d);
        });
        v->Orden(ORDEN_LINEAS);
    }

    QTemporaryDir carpeta;
    QString elegido;
};

TEST_F(LineasEnVentanas, AnadidaGuardadaExportadaYReabierta)
{
    // Two dipoles side by side: the second a copy of the first, 0.3 m along
    // x, unfed.
    EnElDialogo([](QWidget* d) {
        EXPECT_EQ(d->objectName(), "DIALOG_GEN");
        Pulsa(d, 103); // ">>>>" appends a copy
        Teclea(d, 114, "0.3");
        Teclea(d, 117, "0");
        Pulsa(d, 1);
    });
    v->Orden(ORDEN_EDITAR);
    ASSERT_TRUE(registro->mensajes.empty()) << registro->mensajes[0].texto;
    ASSERT_EQ(an.ultimo_numero, 2);
    an.MODIFICADO = an.CALCULAR = an.CORRIENTE = 0;

    // A line added: 75 ohms, crossed, 0.4 m, a shunt admittance at its
    // origin typed with a decimal comma.  A negative impedance first: the
    // check's message, the dialog open with all that was typed, nothing
    // stored; then an emptied field, named.
    bool cerrado_con_error = true;
    EnLasLineas([&](QWidget* d) {
        auto* lista = Control<QListWidget>(d, DialogoLineas::LISTA_LINEAS);
        ASSERT_NE(lista, nullptr);
        EXPECT_EQ(lista->count(), 0);
        EXPECT_FALSE(Control<QLineEdit>(d, DialogoLineas::CAMPO_Z0)->isEnabled());
        Pulsa(d, DialogoLineas::BOTON_ANADIR);
        EXPECT_EQ(lista->count(), 1);
        EXPECT_EQ(Control<QLineEdit>(d, DialogoLineas::CAMPO_DE)->text(), "1");
        EXPECT_EQ(Control<QLineEdit>(d, DialogoLineas::CAMPO_A)->text(), "2");
        Teclea(d, DialogoLineas::CAMPO_Z0, "-75");
        Control<QCheckBox>(d, DialogoLineas::CASILLA_CRUZADA)->click();
        Teclea(d, DialogoLineas::CAMPO_LONGITUD, "0.4");
        Teclea(d, DialogoLineas::CAMPO_G_DE, "0,001");
        Teclea(d, DialogoLineas::CAMPO_B_DE, "-0.002");
        Pulsa(d, 1);
        EXPECT_TRUE(d->isVisible());
        ASSERT_EQ(registro->mensajes.size(), 1u);
        LineaTransmision mala;
        mala.z0 = -75;
        EXPECT_EQ(registro->mensajes[0].texto, ErrorLinea(mala, 1, an.primer_elemento, an.ultimo_elemento));
        EXPECT_TRUE(an.lineas.empty());
        auto* z0 = Control<QLineEdit>(d, DialogoLineas::CAMPO_Z0);
        z0->setFocus();
        z0->selectAll();
        QTest::keyClick(z0, Qt::Key_Backspace);
        EXPECT_EQ(z0->text(), "");
        Pulsa(d, 1);
        ASSERT_EQ(registro->mensajes.size(), 2u);
        EXPECT_EQ(registro->mensajes[1].texto, "Falta el valor de \"Impedancia característica (Ω)\".");
        Teclea(d, DialogoLineas::CAMPO_Z0, "75");
        EXPECT_EQ(Control<QLineEdit>(d, DialogoLineas::CAMPO_LONGITUD)->text(), "0.4");
        EXPECT_EQ(lista->item(0)->text(), QStringLiteral("Línea 1: elemento 1 → elemento 2, 75 Ω, cruzada"));
        Pulsa(d, 1);
        cerrado_con_error = d->isVisible();
    });
    EXPECT_FALSE(cerrado_con_error);
    ASSERT_EQ(an.lineas.size(), 1u);
    LineaTransmision esperada;
    esperada.de = 1;
    esperada.a = 2;
    esperada.z0 = 75;
    esperada.longitud = 0.4L;
    esperada.cruzada = true;
    esperada.y_de = {0.001L, -0.002L};
    MismasLineasBits(an.lineas, {esperada});
    EXPECT_EQ(an.CALCULAR, 1);
    EXPECT_EQ(an.MODIFICADO, 1);

    // Taken away, then cancelled: the antenna keeps its line.
    EnLasLineas([](QWidget* d) {
        EXPECT_EQ(Control<QListWidget>(d, DialogoLineas::LISTA_LINEAS)->count(), 1);
        EXPECT_EQ(Control<QLineEdit>(d, DialogoLineas::CAMPO_G_DE)->text(), "0.001");
        Pulsa(d, DialogoLineas::BOTON_QUITAR);
        EXPECT_EQ(Control<QListWidget>(d, DialogoLineas::LISTA_LINEAS)->count(), 0);
        Pulsa(d, DialogoVastreno::BOTON_CANCELAR);
    });
    MismasLineasBits(an.lineas, {esperada});

    // Analysed, saved and exported.
    v->Orden(501);
    const QString ruta = carpeta.filePath(QStringLiteral("lineas.json"));
    elegido = ruta;
    v->Orden(105);
    ASSERT_EQ(v->ArchivoActual(), QFileInfo(ruta).absoluteFilePath());
    EXPECT_NE(Contenido(ruta).find("\"lineas\""), std::string::npos);
    const QString mazo = carpeta.filePath(QStringLiteral("lineas.nec"));
    elegido = mazo;
    ASSERT_TRUE(v->ExportarNec());
    EXPECT_NE(Contenido(mazo).find("\nTL "), std::string::npos) << Contenido(mazo);

    // Opened again in another run of the program, from the file and from
    // the deck.
    for (const QString& archivo : {ruta, mazo}) {
        SCOPED_TRACE(archivo.toStdString());
        v.reset();
        Reinicia();
        v = std::make_unique<VentanaVastreno>();
        ASSERT_TRUE(an.lineas.empty());
        ASSERT_TRUE(v->Abrir(archivo));
        MismasLineasBits(an.lineas, {esperada});
        // The dialog shows it.
        EnLasLineas([](QWidget* d) {
            auto* lista = Control<QListWidget>(d, DialogoLineas::LISTA_LINEAS);
            EXPECT_EQ(lista->count(), 1);
            EXPECT_EQ(lista->currentRow(), 0);
            EXPECT_EQ(Control<QLineEdit>(d, DialogoLineas::CAMPO_Z0)->text(), "75");
            EXPECT_TRUE(Control<QCheckBox>(d, DialogoLineas::CASILLA_CRUZADA)->isChecked());
            Pulsa(d, DialogoVastreno::BOTON_CANCELAR);
        });
    }
}

} // namespace
