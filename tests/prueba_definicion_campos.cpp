// The number text and the modified-flag rule of the edit fields shared by
// every dialog.
#include "platform/dialogos/campos.h"
#include "platform/dialogos/dialogo.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>

TEST(TextoNumero, LeeComoStrtoldEnLaLocaleC)
{
    struct Caso {
        const char* texto;
        long double valor;
    };
    const Caso casos[] = {
        {"4.9", 4.9L},          {"  -2.5e1xyz", -25},   {"abc", 0},        {"", 0},
        {"+.5", 0.5},           {"1e", 1},              {"12,5", 12},      {"0x10", 16},
        {"inf", 0},             {"nan", 0},             {"1e99999", 0},    {"-", 0},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(NumeroDeTexto(c.texto), c.valor) << c.texto;
    // The value is the extended one, not a double widened.
    EXPECT_EQ(NumeroDeTexto("0.1"), 0.1L);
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
    EXPECT_EQ(NumeroDeTexto("2.5"), 2.5L);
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

    // Emptying the field leaves the value; letters store 0.
    campo->selectAll();
    QTest::keyClick(campo, Qt::Key_Backspace);
    EXPECT_EQ(valor, 4.9L);
    QTest::keyClicks(campo, "xy");
    EXPECT_EQ(valor, 0);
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
