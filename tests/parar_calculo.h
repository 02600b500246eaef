// The user's stop of a long computation in the windowed program under test.
#pragma once

#include "shell/ventanas.h"
#include "platform/qt/ventana_qt.h"

#include <QObject>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

// How the user stops a computation once the progress window shows its
// "Cancelar": through the window system, as a person's input arrives (a
// click reaches the progress window before its button, a key the window
// that has the focus, the close box the window).
enum class Gesto { Clic, Esc, Cierre };

inline const char* NombreGesto(Gesto g) { return g == Gesto::Clic ? "clic" : g == Gesto::Esc ? "Esc" : "cierre"; }

inline void PararAlAparecer(VentanaVastreno* v, Gesto gesto)
{
    auto* espera = new QTimer(v);
    espera->setInterval(1);
    QObject::connect(espera, &QTimer::timeout, v, [v, gesto, espera] {
        auto* b = v->Progreso()->findChild<QPushButton*>(QStringLiteral("Cancelar"));
        if (!b || !v->Progreso()->isVisible())
            return;
        espera->stop();
        espera->deleteLater();
        switch (gesto) {
        case Gesto::Clic:
            QTest::mouseClick(v->Progreso()->windowHandle(), Qt::LeftButton, {},
                              b->mapTo(v->Progreso(), b->rect().center()));
            break;
        case Gesto::Esc: QTest::keyClick(v->windowHandle(), Qt::Key_Escape); break;
        case Gesto::Cierre: v->Progreso()->windowHandle()->close(); break;
        }
    });
    espera->start();
}
