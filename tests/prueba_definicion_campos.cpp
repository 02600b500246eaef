// The number text and the modified-flag rule of the edit fields shared by
// every dialog.
#include "platform/dialogos/campos.h"
#include "platform/dialogos/dialogo.h"
#include "platform/numeros.h"

#include <QLabel>

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>

// A field holds a number as a person types it: a decimal comma is the
// point, blanks around it do not count, and text after the number, no number
// at all, an empty field or a value beyond the range hold none.  The "-?-" a
// dialog writes reads 0.
TEST(TextoNumero, UnCampoLeeElNumeroComoSeTeclea)
{
    struct Caso {
        const char* texto;
        bool numero;
        long double valor;
    };
    const Caso casos[] = {
        {"4.9", true, 4.9L},     {"300,5", true, 300.5L},  {"0,47", true, 0.47L},   {" -2.5e1 ", true, -25},
        {"+.5", true, 0.5},      {",5", true, 0.5},        {"0x10", false, 0},      {"-?-", true, 0},
        {"12abc", false, 0},     {"0.47xyz", false, 0},    {"abc", false, 0},       {"", false, 0},
        {"  ", false, 0},        {"1e", false, 0},         {"-", false, 0},         {"1,000.5", false, 0},
        {"1,2,3", false, 0},     {"inf", false, 0},        {"nan", false, 0},       {"1e99999", false, 0},
    };
    QWidget padre;
    auto* campo = new CampoEdicion(&padre, 111);
    for (const Caso& c : casos) {
        campo->Escribir(QString::fromUtf8(c.texto));
        long double x = -1;
        EXPECT_EQ(campo->Leer(&x), c.numero) << c.texto;
        EXPECT_EQ(x, c.numero ? c.valor : -1) << c.texto; // untouched when there is none
    }
    // The value is the extended one, not a double widened.
    long double x = 0;
    campo->Escribir(QStringLiteral("0,1"));
    ASSERT_TRUE(campo->Leer(&x));
    EXPECT_EQ(x, 0.1L);
}

// The first field of a dialog that holds no number, named by its label.
TEST(TextoNumero, ElPrimerCampoSinNumeroSeNombra)
{
    QWidget dialogo;
    auto* a = new CampoEdicion(&dialogo, 112);
    auto* b = new CampoEdicion(&dialogo, 111);
    auto* c = new CampoEdicion(&dialogo, 114);
    (new QLabel(QStringLiteral("Radio:"), &dialogo))->setBuddy(a);
    (new QLabel(QStringLiteral("&Longitud:"), &dialogo))->setBuddy(b);
    c->setProperty("nombre", QStringLiteral("Posición X"));
    a->Escribir(QStringLiteral("0,01"));
    b->Escribir(QStringLiteral("0.5"));
    c->Escribir(QStringLiteral("0"));
    EXPECT_EQ(CampoSinNumero(&dialogo), "");
    c->Escribir(QStringLiteral("1m"));
    EXPECT_EQ(CampoSinNumero(&dialogo), "\"1m\" no es un número válido para \"Posición X\" (escríbalo como 0.47 o 0,47).");
    a->Escribir(QString());
    EXPECT_EQ(CampoSinNumero(&dialogo), "Falta el valor de \"Radio\".");
    b->Escribir(QStringLiteral("0.47xyz")); // 111 comes first
    EXPECT_EQ(CampoSinNumero(&dialogo),
              "\"0.47xyz\" no es un número válido para \"Longitud\" (escríbalo como 0.47 o 0,47).");
    // A disabled field (a placeholder) is not asked.
    b->setEnabled(false);
    a->setEnabled(false);
    c->setEnabled(false);
    EXPECT_EQ(CampoSinNumero(&dialogo), "");
}

TEST(TextoNumero, EscribeOchoCifrasSignificativas)
{
    EXPECT_EQ(TextoNumero(0.5), "0.5");
    EXPECT_EQ(TextoNumero(0.1), "0.1"); // the double 0.1 widened
    EXPECT_EQ(TextoNumero(1.0 / 3), "0.33333333");
    EXPECT_EQ(TextoNumero(123456789), "1.2345679e+08");
    EXPECT_EQ(TextoNumero(1e-5), "1e-05");
    EXPECT_EQ(TextoNumero(-90), "-90");
    EXPECT_EQ(TextoNumero(135.00000000000003), "135");
    EXPECT_EQ(TextoNumero(2.0 / 3, 6), "0.666667");
}

TEST(TextoNumero, IgnoraLaLocaleDelUsuario)
{
    // The program runs in the user's locale; a comma locale must change
    // neither reading nor writing.
    const char* antes = std::setlocale(LC_NUMERIC, nullptr);
    const std::string guardada = antes ? antes : "C";
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8") && !std::setlocale(LC_NUMERIC, "es_ES.UTF-8"))
        GTEST_SKIP() << "no comma locale installed";
    long double x = 0;
    EXPECT_TRUE(LeerReal("2.5", &x));
    EXPECT_EQ(x, 2.5L);
    EXPECT_TRUE(LeerRealEscrito("2,5", &x));
    EXPECT_EQ(x, 2.5L);
    EXPECT_EQ(TextoNumero(2.5), "2.5");
    std::setlocale(LC_NUMERIC, guardada.c_str());
}

TEST(TextoNumero, TruncaCuentas)
{
    EXPECT_EQ(TruncarEntero(4.9), 4);
    EXPECT_EQ(TruncarEntero(-4.9), -4);
    EXPECT_EQ(TruncarEntero(1e30), INT32_MAX);
    EXPECT_EQ(TruncarEntero(-1e30), INT32_MIN);
    EXPECT_EQ(TruncarEntero(std::numeric_limits<long double>::quiet_NaN()), 0);
}

TEST(CampoEdicion, SoloLoEscritoPorElUsuarioCuenta)
{
    QWidget padre;
    auto* campo = new CampoEdicion(&padre, 113);
    ASSERT_EQ(Control<QLineEdit>(&padre, 113), campo);
    EXPECT_EQ(IdDe(campo), 113);
    long double valor = 7;
    int avisos = 0;
    campo->Enlazar([&](long double x) {
        valor = x;
        ++avisos;
    });
    padre.show();

    campo->Escribir(3); // the program writes: nothing stored
    EXPECT_EQ(campo->text(), "3");
    EXPECT_FALSE(campo->isModified());
    EXPECT_EQ(avisos, 0);

    campo->setFocus();
    campo->selectAll();
    QTest::keyClicks(campo, "4.9");
    EXPECT_EQ(valor, 4.9L); // stored at every keystroke
    EXPECT_EQ(avisos, 3);
    EXPECT_FALSE(campo->isModified()); // cleared after each read

    // Emptying the field leaves the value, and so does a text that is no
    // number; a comma is a decimal point.
    campo->selectAll();
    QTest::keyClick(campo, Qt::Key_Backspace);
    EXPECT_EQ(valor, 4.9L);
    QTest::keyClicks(campo, "xy");
    EXPECT_EQ(valor, 4.9L);
    campo->selectAll();
    QTest::keyClicks(campo, "0,47");
    EXPECT_EQ(valor, 0.47L);
    QTest::keyClicks(campo, "x");
    EXPECT_EQ(valor, 0.47L);
}

TEST(CampoEdicion, LeeDiecinueveCaracteres)
{
    QWidget padre;
    auto* campo = new CampoEdicion(&padre, 111);
    long double valor = 0;
    campo->Enlazar([&](long double x) { valor = x; });
    campo->setText("1234567890123456789"); // 19 digits
    campo->setModified(true);
    QTest::keyClicks(campo, "9", Qt::NoModifier); // the 20th is not read
    EXPECT_EQ(campo->Leido().size(), 19);
    EXPECT_EQ(valor, 1234567890123456789.0L);
}

TEST(DialogoVastreno, CancelarTerminaConUnoOSeIgnora)
{
    DialogoVastreno termina(nullptr, "DIALOG_YAGI", "YAGI", DialogoVastreno::Cancelar::Termina);
    termina.setResult(0);
    termina.show();
    QTest::keyClick(&termina, Qt::Key_Escape);
    EXPECT_FALSE(termina.isVisible());
    EXPECT_EQ(termina.result(), 1);

    DialogoVastreno ignora(nullptr, "DIALOG_GEN", "DATOS DEL ELEMENTO:", DialogoVastreno::Cancelar::Ignora);
    ignora.show();
    QTest::keyClick(&ignora, Qt::Key_Escape);
    EXPECT_TRUE(ignora.isVisible());
    ignora.close(); // the close box is a Cancel too
    EXPECT_TRUE(ignora.isVisible());
    EXPECT_EQ(ignora.objectName(), "DIALOG_GEN");
    EXPECT_EQ(ignora.windowTitle(), "DATOS DEL ELEMENTO:");
}
