// The windowed program under test: its main window as at start-up, the
// messages recorded instead of shown, and the user's hand in its modal
// dialogs.
#pragma once

#include "graphics/graficas.h"
#include "platform/dialogos/campos.h"
#include "shell/analisis_pantalla.h"
#include "shell/reinicio.h"
#include "shell/ventanas.h"
#include "shell/vista.h"
#include "tests/ajustes_temporales.h"
#include "tests/registro.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

// What the user does in the next modal dialog, once it is open.
inline void EnElDialogo(std::function<void(QWidget*)> accion)
{
    QTimer::singleShot(0, [accion] {
        QWidget* d = QApplication::activeModalWidget();
        ASSERT_NE(d, nullptr);
        accion(d);
    });
}

inline void Teclea(QWidget* dialogo, int id, const char* texto)
{
    auto* campo = Control<QLineEdit>(dialogo, id);
    ASSERT_NE(campo, nullptr);
    campo->setFocus();
    campo->selectAll();
    QTest::keyClicks(campo, texto);
}

inline void Pulsa(QWidget* dialogo, int id)
{
    auto* b = Control<QPushButton>(dialogo, id);
    ASSERT_NE(b, nullptr);
    QTest::mouseClick(b, Qt::LeftButton);
}

class ProgramaEnVentana : public ::testing::Test {
protected:
    void SetUp() override
    {
        Reinicia();
        v = std::make_unique<VentanaVastreno>();
        registro = std::make_unique<RegistroMensajes>(); // no modal boxes in tests
    }
    void TearDown() override
    {
        registro.reset();
        v.reset();
        Reinicia();
    }
    // The state every module starts from.
    void Reinicia()
    {
        AjustesTemporales();
        ReiniciarPrograma();
    }

    // "Modelo de cálculo...": the precise model chosen in its dialog and
    // accepted.
    void EligeModeloPreciso()
    {
        EnElDialogo([](QWidget* d) {
            EXPECT_EQ(d->objectName(), "DIALOG_MOD");
            QRadioButton* preciso = Control<QRadioButton>(d, 102);
            ASSERT_NE(preciso, nullptr);
            preciso->click();
            Pulsa(d, 1);
        });
        v->Orden(314);
    }

    // The program's analysis, the one its windows show.
    Analisis& an = AnalisisEnPantalla();
    std::unique_ptr<VentanaVastreno> v;
    std::unique_ptr<RegistroMensajes> registro;
};
