// "Optimizar…" in the windowed program: the dialog's checks, the run on its
// own thread with the window going on, "Cancelar" keeping the best so far
// and "Aplicar" replacing the antenna, a change guarded like any other by
// the unsaved-changes question.
#include "model/declara.h"
#include "pattern/estado.h"
#include "platform/progreso.h"
#include "shell/optimizacion_ventana.h"
#include "shell/ventanas.h"
#include "solver/alimentacion.h"
#include "tests/programa_en_ventana.h"

#include <QAction>
#include <QComboBox>
#include <QTableWidget>

#include <gtest/gtest.h>

#include <cmath>

namespace {

class ProgramaOptimizacion : public ProgramaEnVentana {};

QPushButton* Boton(QWidget* d, const char* texto)
{
    for (QPushButton* b : d->findChildren<QPushButton*>())
        if (b->text() == QString::fromUtf8(texto))
            return b;
    ADD_FAILURE() << "no button " << texto;
    return nullptr;
}

void Pulsar(QWidget* d, const char* texto)
{
    if (QPushButton* b = Boton(d, texto))
        QTest::mouseClick(b, Qt::LeftButton);
}

void Escribir(QWidget* d, const char* nombre, const QString& texto)
{
    auto* campo = d->findChild<QLineEdit*>(QString::fromLatin1(nombre));
    ASSERT_NE(campo, nullptr) << nombre;
    campo->setText(texto);
}

void Celda(QWidget* d, const char* tabla, int fila, int columna, const QString& texto)
{
    auto* t = d->findChild<QTableWidget*>(QString::fromLatin1(tabla));
    ASSERT_NE(t, nullptr) << tabla;
    ASSERT_LT(fila, t->rowCount());
    t->item(fila, columna)->setText(texto);
}

// The default problem of a dipole: its length between the bounds given,
// for X = 0 at the working frequency (300 MHz).
void ProblemaDelDipolo(QWidget* d, const char* minimo, const char* maximo, long evaluaciones)
{
    auto* variables = d->findChild<QTableWidget*>(QStringLiteral("variables"));
    ASSERT_NE(variables, nullptr);
    ASSERT_EQ(variables->rowCount(), 1);
    EXPECT_EQ(qobject_cast<QComboBox*>(variables->cellWidget(0, 0))->currentText(),
              QStringLiteral("Elemento 1: longitud"));
    Celda(d, "variables", 0, 1, QString::fromLatin1(minimo));
    Celda(d, "variables", 0, 2, QString::fromLatin1(maximo));
    auto* objetivos = d->findChild<QTableWidget*>(QStringLiteral("objetivos"));
    ASSERT_NE(objetivos, nullptr);
    ASSERT_EQ(objetivos->rowCount(), 1);
    EXPECT_EQ(qobject_cast<QComboBox*>(objetivos->cellWidget(0, 0))->currentText(), QStringLiteral("X (ohmios)"));
    EXPECT_EQ(qobject_cast<QComboBox*>(objetivos->cellWidget(0, 1))->currentText(), QStringLiteral("Igual a"));
    EXPECT_EQ(objetivos->item(0, 4)->text(), QStringLiteral("300"));
    Escribir(d, "evaluaciones", QString::number(evaluaciones));
}

TEST_F(ProgramaOptimizacion, CancelarConservaLaMejorYNoTocaLaAntena)
{
    ASSERT_NE(v->Accion(ORDEN_OPTIMIZAR), nullptr);
    EXPECT_EQ(v->Accion(ORDEN_OPTIMIZAR)->text(), QStringLiteral("&Optimizar…"));
    const long double longitud = an.primer_elemento->longitud;
    // The button, or Esc in the dialog.
    for (const bool esc : {false, true}) {
        SCOPED_TRACE(esc ? "Esc" : "Cancelar");
        bool visto = false;
        EnElDialogo([&](QWidget* w) {
            auto* d = qobject_cast<DialogoOptimizar*>(w);
            ASSERT_NE(d, nullptr);
            visto = true;
            ProblemaDelDipolo(w, "0.3", "0.7", 1000000);
            // A global search, which goes on to its budget: only "Cancelar"
            // ends it.
            auto* algoritmo = w->findChild<QComboBox*>(QStringLiteral("algoritmo"));
            ASSERT_NE(algoritmo, nullptr);
            algoritmo->setCurrentIndex(static_cast<int>(AlgoritmoOptimizacion::Isres));
            EXPECT_FALSE(Boton(w, "Cancelar")->isEnabled());
            EXPECT_FALSE(Boton(w, "Aplicar")->isEnabled());
            Pulsar(w, "Optimizar");
            ASSERT_TRUE(d->EnCurso());
            // The window goes on while the run does: the evaluations reach the
            // plot through the event loop.
            EXPECT_TRUE(QTest::qWaitFor([d] { return d->Grafica()->Cuadro().historia.size() >= 3; }, 60000));
            EXPECT_TRUE(Boton(w, "Cancelar")->isEnabled());
            EXPECT_FALSE(Boton(w, "Optimizar")->isEnabled());
            EXPECT_FALSE(Boton(w, "Aplicar")->isEnabled());
            if (esc)
                QTest::keyClick(w, Qt::Key_Escape);
            else
                Pulsar(w, "Cancelar");
            EXPECT_TRUE(QTest::qWaitFor([d] { return !d->EnCurso(); }, 60000));
            const ResultadoOptimizacion& r = d->Resultado();
            EXPECT_EQ(r.fin, FinOptimizacion::Cancelada);
            EXPECT_LT(r.evaluaciones, 1000000);
            EXPECT_GE(r.evaluaciones, 3);
            // The best so far is kept, and can be applied; the run's request to
            // stop went with it.
            ASSERT_TRUE(r.con_mejor);
            ASSERT_EQ(r.mejores.size(), 1u);
            EXPECT_GE(r.mejores[0], 0.3L);
            EXPECT_LE(r.mejores[0], 0.7L);
            EXPECT_LE(r.mejor.objetivo, r.inicio.objetivo);
            EXPECT_TRUE(d->HayResultado());
            EXPECT_TRUE(Boton(w, "Aplicar")->isEnabled());
            EXPECT_TRUE(Boton(w, "Optimizar")->isEnabled());
            EXPECT_FALSE(CancelacionPedida());
            // The dialog stays open with it; "Cerrar" leaves the antenna.
            EXPECT_TRUE(w->isVisible());
            EXPECT_EQ(an.primer_elemento->longitud, longitud);
            Pulsar(w, "Cerrar");
        });
        v->Orden(ORDEN_OPTIMIZAR);
        EXPECT_TRUE(visto);
        EXPECT_EQ(an.primer_elemento->longitud, longitud);
        EXPECT_FALSE(v->HayCambios());
        EXPECT_TRUE(registro->mensajes.empty());
        // The program goes on as before.
        v->Orden(ORDEN_DIAGRAMA);
        EXPECT_EQ(an.MODIFICADO, 0);
    }
}

TEST_F(ProgramaOptimizacion, AplicarSustituyeLaAntenaYPreguntaAntesDeDescartarla)
{
    std::vector<long double> mejores;
    EnElDialogo([&](QWidget* w) {
        auto* d = qobject_cast<DialogoOptimizar*>(w);
        ASSERT_NE(d, nullptr);
        ProblemaDelDipolo(w, "0.4", "0.6", 80);
        Pulsar(w, "Optimizar");
        EXPECT_TRUE(QTest::qWaitFor([d] { return !d->EnCurso(); }, 120000));
        const ResultadoOptimizacion& r = d->Resultado();
        EXPECT_TRUE(r.fin == FinOptimizacion::Convergencia || r.fin == FinOptimizacion::Presupuesto);
        ASSERT_TRUE(d->HayResultado());
        mejores = r.mejores;
        // The plot ends with the run's history, the best only falling.
        const CuadroOptimizacion& c = d->Grafica()->Cuadro();
        ASSERT_EQ(c.historia.size(), r.historia.size());
        for (std::size_t i = 1; i < c.historia.size(); ++i)
            EXPECT_LE(c.historia[i], c.historia[i - 1]);
        Pulsar(w, "Aplicar");
    });
    v->Orden(ORDEN_OPTIMIZAR);
    ASSERT_EQ(mejores.size(), 1u);
    // The antenna on screen is the best one, a change not yet saved.
    EXPECT_EQ(an.primer_elemento->longitud, mejores[0]);
    EXPECT_NE(an.primer_elemento->longitud, 0.5L);
    EXPECT_TRUE(v->HayCambios());
    EXPECT_TRUE(v->isWindowModified());
    EXPECT_EQ(an.MODIFICADO, 1);
    // Its plain analysis: the dipole resonant, as the goal asked.
    v->Orden(ORDEN_DIAGRAMA);
    ASSERT_EQ(an.MODIFICADO, 0);
    complejo z{};
    ASSERT_TRUE(ImpedanciaEntrada(an, an.primer_elemento, &z));
    EXPECT_LT(std::fabs(z.i), 0.01L);
    EXPECT_TRUE(registro->mensajes.empty());

    // Undone by not saving it: the question comes, as for any change, and
    // "Cancelar" there keeps the window and the antenna.
    int preguntas = 0;
    InstalarPreguntaCambios([&](QWidget*) {
        ++preguntas;
        return RespuestaCambios::CANCELAR;
    });
    EXPECT_FALSE(v->close());
    EXPECT_EQ(preguntas, 1);
    EXPECT_EQ(an.primer_elemento->longitud, mejores[0]);
    EXPECT_TRUE(v->HayCambios());
    InstalarPreguntaCambios({});
}

TEST_F(ProgramaOptimizacion, LaYagiPredeterminadaMejoraConSusObjetivos)
{
    // "Tipo" -> "Yagi" accepted as it comes: the builder's default.
    EnElDialogo([](QWidget* d) { Pulsa(d, 1); });
    v->Orden(ORDEN_YAGI);
    ASSERT_EQ(an.ANTENA, Yagi);
    const int elementos = an.ultimo_numero;
    const ValoresYagi antes = an.valores_yagi;
    std::vector<long double> mejores;
    EnElDialogo([&](QWidget* w) {
        auto* d = qobject_cast<DialogoOptimizar*>(w);
        ASSERT_NE(d, nullptr);
        // The dialog's first problem for a Yagi, as it comes, on a short
        // budget.
        auto* variables = w->findChild<QTableWidget*>(QStringLiteral("variables"));
        ASSERT_EQ(variables->rowCount(), 4);
        EXPECT_EQ(w->findChild<QTableWidget*>(QStringLiteral("objetivos"))->rowCount(), 3);
        Escribir(w, "evaluaciones", QStringLiteral("40"));
        Pulsar(w, "Optimizar");
        EXPECT_TRUE(QTest::qWaitFor([d] { return !d->EnCurso(); }, 120000));
        const ResultadoOptimizacion& r = d->Resultado();
        ASSERT_TRUE(d->HayResultado()) << r.mensaje << r.inicio.error;
        ASSERT_TRUE(r.inicio.factible);
        EXPECT_LT(r.mejor.objetivo, r.inicio.objetivo);
        mejores = r.mejores;
        Pulsar(w, "Aplicar");
    });
    v->Orden(ORDEN_OPTIMIZAR);
    ASSERT_EQ(mejores.size(), 4u);
    // The builder's values are the best ones (la, ld, dr, dd), the list
    // built from them again, the rest as it was.
    EXPECT_EQ(an.valores_yagi.la, mejores[0]);
    EXPECT_EQ(an.valores_yagi.ld, mejores[1]);
    EXPECT_EQ(an.valores_yagi.dr, mejores[2]);
    EXPECT_EQ(an.valores_yagi.dd, mejores[3]);
    EXPECT_EQ(an.valores_yagi.lr, antes.lr);
    EXPECT_EQ(an.valores_yagi.sd, antes.sd);
    EXPECT_EQ(an.ultimo_numero, elementos);
    EXPECT_TRUE(v->isWindowModified());
    v->Orden(ORDEN_DIAGRAMA);
    EXPECT_EQ(an.MODIFICADO, 0);
    EXPECT_TRUE(registro->mensajes.empty());
}

TEST_F(ProgramaOptimizacion, ElProblemaDeLaUltimaCorridaVuelve)
{
    EnElDialogo([&](QWidget* w) {
        auto* d = qobject_cast<DialogoOptimizar*>(w);
        ASSERT_NE(d, nullptr);
        ProblemaDelDipolo(w, "0.45", "0.55", 7);
        w->findChild<QComboBox*>(QStringLiteral("algoritmo"))->setCurrentIndex(1);
        Escribir(w, "semilla", QStringLiteral("42"));
        Pulsar(w, "Optimizar");
        EXPECT_TRUE(QTest::qWaitFor([d] { return !d->EnCurso(); }, 60000));
        EXPECT_LE(d->Resultado().evaluaciones, 7);
        Pulsar(w, "Cerrar");
    });
    v->Orden(ORDEN_OPTIMIZAR);
    // The next opening shows it as it ran.
    EnElDialogo([&](QWidget* w) {
        auto* variables = w->findChild<QTableWidget*>(QStringLiteral("variables"));
        ASSERT_EQ(variables->rowCount(), 1);
        EXPECT_EQ(variables->item(0, 1)->text(), QStringLiteral("0.45"));
        EXPECT_EQ(variables->item(0, 2)->text(), QStringLiteral("0.55"));
        EXPECT_EQ(w->findChild<QComboBox*>(QStringLiteral("algoritmo"))->currentIndex(), 1);
        EXPECT_EQ(w->findChild<QLineEdit*>(QStringLiteral("evaluaciones"))->text(), QStringLiteral("7"));
        EXPECT_EQ(w->findChild<QLineEdit*>(QStringLiteral("semilla"))->text(), QStringLiteral("42"));
        EXPECT_EQ(w->findChild<QTableWidget*>(QStringLiteral("objetivos"))->rowCount(), 1);
        Pulsar(w, "Cerrar");
    });
    v->Orden(ORDEN_OPTIMIZAR);
    // A Yagi has none of the dipole's values: its own first problem.
    EnElDialogo([](QWidget* d) { Pulsa(d, 1); });
    v->Orden(ORDEN_YAGI);
    ASSERT_EQ(an.ANTENA, Yagi);
    EnElDialogo([&](QWidget* w) {
        EXPECT_EQ(w->findChild<QTableWidget*>(QStringLiteral("variables"))->rowCount(), 4);
        EXPECT_EQ(w->findChild<QLineEdit*>(QStringLiteral("evaluaciones"))->text(), QStringLiteral("200"));
        Pulsar(w, "Cerrar");
    });
    v->Orden(ORDEN_OPTIMIZAR);
    EXPECT_TRUE(registro->mensajes.empty());
}

TEST_F(ProgramaOptimizacion, UnInicioInfactibleSeAvisaYNoDejaNadaQueAplicar)
{
    EnElDialogo([](QWidget* d) { Pulsa(d, 1); });
    v->Orden(ORDEN_YAGI);
    ASSERT_EQ(an.ANTENA, Yagi);
    const ValoresYagi antes = an.valores_yagi;
    EnElDialogo([&](QWidget* w) {
        auto* d = qobject_cast<DialogoOptimizar*>(w);
        ASSERT_NE(d, nullptr);
        // The reflector's length tied to nothing: lr = 0 + 0 x v1, which the
        // builder refuses.
        QPushButton* anadir = w->findChild<QPushButton*>(QStringLiteral("ligaduras_anadir"));
        ASSERT_NE(anadir, nullptr);
        QTest::mouseClick(anadir, Qt::LeftButton);
        auto* ligaduras = w->findChild<QTableWidget*>(QStringLiteral("ligaduras"));
        ASSERT_EQ(ligaduras->rowCount(), 1);
        auto* parametro = qobject_cast<QComboBox*>(ligaduras->cellWidget(0, 0));
        parametro->setCurrentIndex(parametro->findText(QStringLiteral("Yagi: longitud del reflector (lr)")));
        ASSERT_GE(parametro->currentIndex(), 0);
        Celda(w, "ligaduras", 0, 2, QStringLiteral("0"));
        Pulsar(w, "Optimizar");
        EXPECT_TRUE(QTest::qWaitFor([d] { return !d->EnCurso(); }, 60000));
        EXPECT_EQ(d->Resultado().fin, FinOptimizacion::InicioInfactible);
        EXPECT_FALSE(d->HayResultado());
        EXPECT_FALSE(Boton(w, "Aplicar")->isEnabled());
        Pulsar(w, "Cerrar");
    });
    v->Orden(ORDEN_OPTIMIZAR);
    // Its reason in a box, and the antenna as it was.
    ASSERT_EQ(registro->mensajes.size(), 1u);
    EXPECT_EQ(registro->mensajes[0].titulo, "Optimizar:");
    EXPECT_FALSE(registro->mensajes[0].texto.empty());
    EXPECT_EQ(an.valores_yagi.lr, antes.lr);
}

TEST_F(ProgramaOptimizacion, DatosIncorrectosNoEmpiezanNada)
{
    struct Caso {
        const char* tabla;
        int columna;
        const char* texto;
    };
    const Caso casos[] = {{"variables", 1, "mucho"}, {"objetivos", 3, ""}, {"objetivos", 6, "2.5"}};
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.texto);
        registro->mensajes.clear();
        EnElDialogo([&](QWidget* w) {
            auto* d = qobject_cast<DialogoOptimizar*>(w);
            ASSERT_NE(d, nullptr);
            Celda(w, caso.tabla, 0, caso.columna, QString::fromLatin1(caso.texto));
            Pulsar(w, "Optimizar");
            EXPECT_FALSE(d->EnCurso());
            EXPECT_FALSE(d->HayResultado());
            Pulsar(w, "Cerrar");
        });
        v->Orden(ORDEN_OPTIMIZAR);
        ASSERT_EQ(registro->mensajes.size(), 1u);
        EXPECT_EQ(registro->mensajes[0].titulo, "Datos incorrectos:");
    }
    // A bound not below the other: the core's check, in the same box.
    registro->mensajes.clear();
    EnElDialogo([&](QWidget* w) {
        Celda(w, "variables", 0, 1, QStringLiteral("0.6"));
        Celda(w, "variables", 0, 2, QStringLiteral("0.4"));
        Pulsar(w, "Optimizar");
        EXPECT_FALSE(qobject_cast<DialogoOptimizar*>(w)->EnCurso());
        Pulsar(w, "Cerrar");
    });
    v->Orden(ORDEN_OPTIMIZAR);
    ASSERT_EQ(registro->mensajes.size(), 1u);
    EXPECT_EQ(registro->mensajes[0].titulo, "Datos incorrectos:");
    EXPECT_FALSE(v->HayCambios());
}

} // namespace
