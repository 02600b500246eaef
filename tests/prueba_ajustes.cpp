// The settings dialogs as a user types into them: templates and texts, the
// live coupling of the range, frequency and scale dialogs, the checks in
// their order, what each stores and marks stale, and the beamwidth
// dialog's "Calcular" and "Predeterminar".
#include "shell/ajustes.h"

#include "estado.h"
#include "listas.h"
#include "model/declara.h"
#include "pattern/estado.h"
#include "pattern/procesos.h"
#include "pattern/suelo_datos.h"
#include "platform/dialogos/campos.h"
#include "registro.h"
#include "solver/adaptar.h"
#include "solver/modelo_calculo.h"
#include "solver/solucion.h"

#include <QLabel>
#include <QFontMetrics>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

CampoEdicion* Campo(QWidget* d, int id)
{
    CampoEdicion* c = Control<CampoEdicion>(d, id);
    EXPECT_NE(c, nullptr) << id;
    return c;
}

QString Texto(QWidget* d, int id) { return Campo(d, id)->text(); }

// The user selects the whole field and types over it ("" empties it).
void Teclear(QWidget* d, int id, const QString& texto)
{
    CampoEdicion* c = Campo(d, id);
    c->setFocus();
    c->selectAll();
    if (texto.isEmpty())
        QTest::keyClick(c, Qt::Key_Backspace);
    else
        QTest::keyClicks(c, texto);
}

void Pulsar(QWidget* d, int id)
{
    QPushButton* b = Control<QPushButton>(d, id);
    ASSERT_NE(b, nullptr) << id;
    b->click();
}

// Still open (no result yet).
bool Abierto(QDialog& d) { return d.isVisible() && d.result() == 0; }
bool Terminado(QDialog& d) { return !d.isVisible() && d.result() == 1; }

class AjustesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        EstadoInicial(an);
        InicializarVariables(an);
    }
    void TearDown() override { EstadoInicial(an); }
    std::vector<std::string> Avisos() const
    {
        std::vector<std::string> r;
        for (const MensajeRegistrado& m : mensajes.mensajes) {
            EXPECT_EQ(m.titulo, "Datos incorrectos:");
            r.push_back(m.texto);
        }
        return r;
    }
    Analisis an;
    RegistroMensajes mensajes;
};

// ---------------------------------------------------------------------------

TEST_F(AjustesTest, PlantillasTitulosYTextos)
{
    struct Caso {
        std::function<QDialog*()> crear;
        const char* plantilla;
        const char* titulo;
        std::vector<int> campos;
        std::vector<std::pair<int, const char*>> botones;
        std::vector<const char*> etiquetas;
    };
    const std::vector<std::pair<int, const char*>> ok{{1, "OK"}, {2, "Cancelar"}};
    const Caso casos[] = {
        {[this] { return new DialogoPhi(an, nullptr); }, "DIALOG_PHI", "CORTE DIAGRAMA RADIACIÓN", {103}, ok,
         {"Realizar corte  sobre el plano Phi =", "(ángulo en grados)"}},
        {[this] { return new DialogoTh90(an, nullptr); }, "DIALOG_TH90", "CORTE DIAGRAMA RADIACIÓN", {103}, ok,
         {"Realizar corte  sobre el plano Theta =", "(ángulo en grados)"}},
        {[this] { return new DialogoTheta(an, nullptr); }, "DIALOG_THE", "MARGEN DE THETA A DIBUJAR",
         {103, 104, 105, 106}, ok,
         {"Diagrama de radiación entre:", "Theta mínima:", "Theta máxima:", "(ángulos en grados)", "Nº divisiones:",
          "º/div:"}},
        {[this] { return new DialogoPh90(an, nullptr); }, "DIALOG_PH90", "MARGEN DE PHI A DIBUJAR",
         {103, 104, 105, 106}, ok,
         {"Phi mínima:", "Phi máxima:", "Nº divisiones:", "º/div:"}},
        {[this] { return new DialogoPrecision(an, nullptr); }, "DIALOG_PRE", "PRECISIÓN", {103}, ok,
         {"Precisión (1 - 100):"}},
        {[this] { return new DialogoFrecuencia(an, nullptr); }, "DIALOG_FRE", "FRECUENCIA DE TRABAJO", {103, 104}, ok,
         {"Frecuencia (MHz):", "Longitud onda (m):"}},
        {[this] { return new DialogoEscala(an, nullptr); }, "DIALOG_ESC", "ESCALA EJE CAMPO", {103, 104, 105, 106}, ok,
         {"Emax:", "Emin:", "(Valores en dB's)", "Nº divisiones:", "dB/div:"}},
        {[this] { return new DialogoHaz(an, nullptr, {}); }, "DIALOG_HAZ", "ANCHO DE HAZ (grados)", {101, 102},
         {{105, "Predeterminar"}, {1, "Calcular"}, {2, "Cerrar"}}, {"Ancho de haz a (dB):", "Ancho de haz ="}},
        {[this] { return new DialogoModelo(an, nullptr); }, "DIALOG_MOD", "MODELO DE CÁLCULO", {}, ok,
         {"Impedancias mutuas entre modos:", "Solución del sistema:"}},
        {[this] { return new DialogoSuelo(an, nullptr); }, "DIALOG_SUE", "SUELO", {106, 107}, ok,
         {"Bajo la antena:", "Dipolos sobre el suelo:", "Permitividad relativa:", "Conductividad (S/m):"}},
    };
    for (const Caso& c : casos) {
        std::unique_ptr<QDialog> d(c.crear());
        EXPECT_EQ(d->objectName(), c.plantilla);
        EXPECT_EQ(d->windowTitle(), QString::fromUtf8(c.titulo)) << c.plantilla;
        for (int id : c.campos)
            EXPECT_NE(Control<CampoEdicion>(d.get(), id), nullptr) << c.plantilla << " " << id;
        for (const auto& [id, texto] : c.botones) {
            QPushButton* b = Control<QPushButton>(d.get(), id);
            ASSERT_NE(b, nullptr) << c.plantilla << " " << id;
            EXPECT_EQ(b->text(), QString::fromUtf8(texto));
        }
        QStringList etiquetas;
        for (QLabel* l : d->findChildren<QLabel*>())
            etiquetas << l->text();
        for (const char* e : c.etiquetas)
            EXPECT_TRUE(etiquetas.contains(QString::fromUtf8(e))) << c.plantilla << ": " << e;
        // The caption fits the dialog: its text in a bold face a size up,
        // beside an icon and three buttons of the frame.
        d->show();
        QFont negrita = d->font();
        negrita.setBold(true);
        negrita.setPointSizeF(negrita.pointSizeF() * 1.15);
        const int titulo = QFontMetrics(negrita).horizontalAdvance(d->windowTitle());
        EXPECT_GE(d->width(), titulo + 4 * 24) << c.plantilla << ": " << d->width() << " for " << titulo;
    }
    // The beamwidth result is output only; "OK" / "Calcular" is the default.
    DialogoHaz haz(an, nullptr, {});
    EXPECT_FALSE(Campo(&haz, 102)->isEnabled());
    EXPECT_TRUE(Control<QPushButton>(&haz, 1)->isDefault());
}

// ---------------------------------------------------------------------------
// Fixed angle.

TEST_F(AjustesTest, AnguloFijo)
{
    {
        DialogoPhi d(an, nullptr);
        d.show();
        EXPECT_EQ(Texto(&d, 103), "90");
        Campo(&d, 103)->setText(QString());
        Pulsar(&d, 1);
        Teclear(&d, 103, "180.5");
        Pulsar(&d, 1);
        Teclear(&d, 103, "-180.5");
        Pulsar(&d, 1);
        EXPECT_TRUE(Abierto(d));
        EXPECT_EQ(Avisos(), (std::vector<std::string>{"Valor de Phi incorrecto",
                                                      "Los valores deben estar entre -180 y 180 grados.",
                                                      "Los valores deben estar entre -180 y 180 grados."}));
        EXPECT_EQ(an.PHI, 90);
        EXPECT_EQ(an.MODIFICADO, 1);
        an.MODIFICADO = 0;
        Teclear(&d, 103, "-180");
        Pulsar(&d, 1);
        EXPECT_TRUE(Terminado(d));
        EXPECT_EQ(an.PHI, -180);
        EXPECT_EQ(an.MODIFICADO, 1);
    }
    mensajes.mensajes.clear();
    {
        DialogoTh90 d(an, nullptr);
        d.show();
        Campo(&d, 103)->setText(QString());
        Pulsar(&d, 1);
        EXPECT_EQ(Avisos(), (std::vector<std::string>{"Valor de Theta incorrecto"}));
        // Text that is no number, or has text after the number, is refused
        // as an empty field is; a decimal comma is a decimal point.
        for (const char* texto : {"grados", "abc", "12abc", "45º"}) {
            mensajes.mensajes.clear();
            Teclear(&d, 103, texto);
            Pulsar(&d, 1);
            EXPECT_EQ(Avisos(), (std::vector<std::string>{"Valor de Theta incorrecto"})) << texto;
            EXPECT_FALSE(Terminado(d));
        }
        EXPECT_EQ(an.TH90, 90);
        Teclear(&d, 103, "12,5");
        an.MODIFICADO = 0;
        Pulsar(&d, 1);
        EXPECT_TRUE(Terminado(d));
        EXPECT_EQ(an.TH90, 12.5L);
        EXPECT_EQ(an.MODIFICADO, 1);
    }
    {
        // Cancel stores nothing and still ends with 1.
        DialogoPhi d(an, nullptr);
        d.show();
        Teclear(&d, 103, "10");
        Pulsar(&d, 2);
        EXPECT_TRUE(Terminado(d));
        EXPECT_EQ(an.PHI, -180);
    }
}

// ---------------------------------------------------------------------------
// Sweep range.

TEST_F(AjustesTest, MargenPredeterminadoYAcoplamiento)
{
    DialogoTheta d(an, nullptr);
    d.show();
    EXPECT_EQ(Texto(&d, 103), "-180");
    EXPECT_EQ(Texto(&d, 104), "180");
    EXPECT_EQ(Texto(&d, 105), "12");
    EXPECT_EQ(Texto(&d, 106), "30");

    // The step moves the maximum, at every key.
    Teclear(&d, 106, "6");
    EXPECT_EQ(Texto(&d, 104), "-108");
    QTest::keyClicks(Campo(&d, 106), "0");
    EXPECT_EQ(Texto(&d, 106), "60");
    EXPECT_EQ(Texto(&d, 104), "540");
    Pulsar(&d, 1);
    EXPECT_TRUE(Abierto(d));
    EXPECT_EQ(Avisos(), (std::vector<std::string>{"Los valores deben estar entre -180 y 180 grados."}));
    EXPECT_EQ(an.XMAX, PI);

    // The extremes and the count give the step.
    Teclear(&d, 104, "0");
    EXPECT_EQ(Texto(&d, 106), "15");
    Teclear(&d, 105, "4");
    EXPECT_EQ(Texto(&d, 106), "45");
    Teclear(&d, 103, "10");
    EXPECT_EQ(Texto(&d, 106), "-?-"); // maximum not above the minimum
    Teclear(&d, 103, "-90");
    EXPECT_EQ(Texto(&d, 106), "22.5");
    Teclear(&d, 105, "0");
    EXPECT_EQ(Texto(&d, 106), "-?-");
    Teclear(&d, 105, "3.9");
    EXPECT_EQ(Texto(&d, 106), "30");
    Teclear(&d, 106, "-5");
    EXPECT_EQ(Texto(&d, 104), "-?-");

    // Emptying a field.
    Teclear(&d, 105, "");
    EXPECT_EQ(Texto(&d, 105), "-?-");
    EXPECT_EQ(Texto(&d, 106), "-?-");
    Teclear(&d, 103, "");
    EXPECT_EQ(Texto(&d, 103), "-?-");
    Teclear(&d, 106, "");
    EXPECT_EQ(Texto(&d, 104), "-?-");
    EXPECT_EQ(Texto(&d, 106), "-?-");
    // Text the program writes is not taken as typed.
    EXPECT_FALSE(Campo(&d, 104)->isModified());
}

TEST_F(AjustesTest, MargenComprobacionesEnOrden)
{
    struct Caso {
        std::vector<std::pair<int, const char*>> campos; // written by the program
        const char* theta;
        const char* phi;
    };
    const Caso casos[] = {
        {{{103, ""}, {104, ""}}, "Valor de Theta mínimo incorrecto", "Valor de Phi mínimo incorrecto"},
        {{{104, ""}, {106, ""}}, "Valor de Theta máximo incorrecto", "Valor de Phi máximo incorrecto"},
        {{{103, "10"}, {104, "10"}, {106, ""}}, "El valor máximo debe ser mayor que el mínimo.", nullptr},
        {{{103, "-181"}, {106, ""}}, "Los valores deben estar entre -180 y 180 grados.", nullptr},
        {{{106, ""}, {105, "0"}}, "grados/div no válido.", nullptr},
        {{{105, "0.9"}, {106, "-1"}}, "Número de divisiones no válido.", nullptr},
        {{{105, ""}}, "Número de divisiones no válido.", nullptr},
        {{{105, "1001"}}, "Número de divisiones no válido.", nullptr},
        {{{103, "10x"}}, "Valor de Theta mínimo incorrecto", "Valor de Phi mínimo incorrecto"},
        {{{106, "0"}}, "Número de grados por división incorrecto.", nullptr},
    };
    for (int cual = 0; cual < 2; ++cual) {
        for (const Caso& c : casos) {
            mensajes.mensajes.clear();
            std::unique_ptr<DialogoMargen> d;
            if (cual == 0)
                d = std::make_unique<DialogoTheta>(an, nullptr);
            else
                d = std::make_unique<DialogoPh90>(an, nullptr);
            d->show();
            for (const auto& [id, texto] : c.campos)
                Campo(d.get(), id)->Escribir(QString::fromUtf8(texto));
            Pulsar(d.get(), 1);
            const char* esperado = cual == 1 && c.phi ? c.phi : c.theta;
            EXPECT_EQ(Avisos(), (std::vector<std::string>{esperado})) << esperado;
            EXPECT_TRUE(Abierto(*d));
        }
    }
    EXPECT_EQ(an.XMIN, -PI);
    EXPECT_EQ(an.NUMDIVT, 12);
}

TEST_F(AjustesTest, MargenGuarda)
{
    {
        // The same range: the cut stays current, the current distribution
        // is marked stale.
        an.MODIFICADO = 0;
        an.CORRIENTE = 0;
        DialogoTheta d(an, nullptr);
        d.show();
        Pulsar(&d, 1);
        EXPECT_TRUE(Terminado(d));
        EXPECT_TRUE(mensajes.mensajes.empty());
        EXPECT_EQ(an.MODIFICADO, 0);
        EXPECT_EQ(an.CORRIENTE, 1);
        EXPECT_EQ(an.XMIN, -PI);
        EXPECT_EQ(an.XMAX, PI);
    }
    {
        an.MODIFICADO = 0;
        DialogoPh90 d(an, nullptr);
        d.show();
        Teclear(&d, 103, "-90");
        Teclear(&d, 104, "90");
        Teclear(&d, 105, "6");
        EXPECT_EQ(Texto(&d, 106), "30");
        Pulsar(&d, 1);
        EXPECT_TRUE(Terminado(d));
        EXPECT_EQ(an.MODIFICADO, 1);
        EXPECT_EQ(an.XMIN, -90 * PI / 180);
        EXPECT_EQ(an.XMAX, 90 * PI / 180);
        EXPECT_EQ(an.NUMDIVT, 6);
    }
    {
        // Cancel after typing stores nothing.
        DialogoTheta d(an, nullptr);
        d.show();
        EXPECT_EQ(Texto(&d, 103), "-90");
        Teclear(&d, 105, "9");
        Pulsar(&d, 2);
        EXPECT_TRUE(Terminado(d));
        EXPECT_EQ(an.NUMDIVT, 6);
    }
}

// ---------------------------------------------------------------------------
// Number of points.

TEST_F(AjustesTest, Precision)
{
    struct Caso {
        const char* texto;
        const char* aviso; // nullptr: accepted
        int guardado;
    };
    const Caso casos[] = {
        {"100", nullptr, 100},
        {"1.9", nullptr, 1},
        {"0.5", "Introduzca un valor entre 1 y 100!", 0},
        {"101", "Introduzca un valor entre 1 y 100!", 0},
        {"", "Valor de precisión incorrecto", 0},
    };
    for (const Caso& c : casos) {
        mensajes.mensajes.clear();
        an.PRECISION = 50;
        an.MODIFICADO = an.CORRIENTE = 0;
        DialogoPrecision d(an, nullptr);
        d.show();
        EXPECT_EQ(Texto(&d, 103), "50");
        if (*c.texto)
            Teclear(&d, 103, c.texto);
        else
            Campo(&d, 103)->setText(QString());
        Pulsar(&d, 1);
        if (c.aviso) {
            EXPECT_EQ(Avisos(), (std::vector<std::string>{c.aviso})) << c.texto;
            EXPECT_TRUE(Abierto(d));
            EXPECT_EQ(an.PRECISION, 50);
            EXPECT_EQ(an.MODIFICADO, 0);
        } else {
            EXPECT_TRUE(mensajes.mensajes.empty()) << c.texto;
            EXPECT_TRUE(Terminado(d));
            EXPECT_EQ(an.PRECISION, c.guardado);
            EXPECT_EQ(an.MODIFICADO, 1);
            EXPECT_EQ(an.CORRIENTE, 1);
        }
    }
}

// ---------------------------------------------------------------------------
// Working frequency.

TEST_F(AjustesTest, Frecuencia)
{
    an.MODIFICADO = an.CALCULAR = an.CORRIENTE = 0;
    DialogoFrecuencia d(an, nullptr);
    d.show();
    EXPECT_EQ(Texto(&d, 103), "300");
    EXPECT_EQ(Texto(&d, 104), "1");
    Teclear(&d, 103, "600");
    EXPECT_EQ(Texto(&d, 104), "0.5");
    Teclear(&d, 103, "300");
    EXPECT_EQ(Texto(&d, 104), "1");
    Teclear(&d, 104, "2");
    EXPECT_EQ(Texto(&d, 103), "150");
    Teclear(&d, 104, "-1");
    EXPECT_EQ(Texto(&d, 103), "-?-");
    Teclear(&d, 104, "");
    EXPECT_EQ(Texto(&d, 103), "-?-");
    EXPECT_EQ(Texto(&d, 104), "-?-");
    Pulsar(&d, 1);
    // The wavelength typed last was negative.
    EXPECT_EQ(Avisos(), (std::vector<std::string>{"¿Frecuencia 0 o negativa?"}));
    EXPECT_EQ(an.Frec, static_cast<long double>(0.3));
    EXPECT_EQ(an.MODIFICADO, 0);

    Campo(&d, 103)->setText(QString());
    Pulsar(&d, 1);
    Campo(&d, 103)->setText("1");
    Campo(&d, 104)->setText(QString());
    Pulsar(&d, 1);
    EXPECT_EQ(Avisos(), (std::vector<std::string>{"¿Frecuencia 0 o negativa?", "Valor de frecuencia incorrecto",
                                                  "Valor de lambda incorrecto"}));
    // A frequency beyond the range of every input number, as a file or an
    // option would refuse it.
    Teclear(&d, 103, "1e400");
    Pulsar(&d, 1);
    EXPECT_EQ(Avisos().back(), "Valor de frecuencia incorrecto");
    EXPECT_EQ(an.Frec, static_cast<long double>(0.3));

    // As people type: a decimal comma is the point; text after the number
    // leaves nothing to derive (and stays as typed), and is refused.
    mensajes.mensajes.clear();
    Teclear(&d, 103, "250,5");
    EXPECT_EQ(Texto(&d, 104), TextoNumero(300 / 250.5L));
    Teclear(&d, 103, "12abc");
    EXPECT_EQ(Texto(&d, 103), "12abc");
    EXPECT_EQ(Texto(&d, 104), "-?-");
    Pulsar(&d, 1);
    EXPECT_EQ(Avisos(), (std::vector<std::string>{"Valor de frecuencia incorrecto"}));
    EXPECT_EQ(an.Frec, static_cast<long double>(0.3));

    Teclear(&d, 104, "2");
    EXPECT_EQ(Texto(&d, 103), "150");
    Pulsar(&d, 1);
    EXPECT_TRUE(Terminado(d));
    EXPECT_EQ(an.Frec, 150 / 1000.0L);
    EXPECT_NEAR(static_cast<double>(an.Lambda), 200, 1e-12);
    EXPECT_EQ(an.Lambda, 30 / an.Frec);
    EXPECT_EQ(an.MODIFICADO, 1);
    EXPECT_EQ(an.CALCULAR, 1);
    EXPECT_EQ(an.CORRIENTE, 1);
}

// ---------------------------------------------------------------------------
// Field scale.

TEST_F(AjustesTest, EscalaAcoplamiento)
{
    DialogoEscala d(an, nullptr);
    d.show();
    EXPECT_EQ(Texto(&d, 103), "0");
    EXPECT_EQ(Texto(&d, 104), "-25");
    EXPECT_EQ(Texto(&d, 105), "5");
    EXPECT_EQ(Texto(&d, 106), "5");
    Teclear(&d, 104, "-40");
    EXPECT_EQ(Texto(&d, 106), "8");
    Teclear(&d, 105, "8");
    EXPECT_EQ(Texto(&d, 106), "5");
    // The step moves Emin; Emax anchors the scale.
    Teclear(&d, 106, "10");
    EXPECT_EQ(Texto(&d, 104), "-80");
    Teclear(&d, 106, "0");
    EXPECT_EQ(Texto(&d, 104), "-?-");
    Teclear(&d, 103, "");
    EXPECT_EQ(Texto(&d, 103), "-?-");
    EXPECT_EQ(Texto(&d, 106), "-?-");
}

TEST_F(AjustesTest, EscalaComprobacionesEnOrden)
{
    struct Caso {
        std::vector<std::pair<int, const char*>> campos;
        const char* aviso;
    };
    const Caso casos[] = {
        {{{104, ""}, {103, ""}}, "Valor mínimo incorrecto."},
        {{{103, ""}, {106, ""}}, "Valor máximo incorrecto."},
        {{{106, ""}, {105, ""}}, "dB/div no válido."},
        {{{105, "0"}, {106, "0"}}, "Número de divisiones no válido."},
        // More circles than the polar diagram keeps apart.
        {{{105, "51"}}, "Número de divisiones no válido."},
        {{{105, "20000"}}, "Número de divisiones no válido."},
        {{{103, "-3 dB"}}, "Valor máximo incorrecto."},
        {{{106, "0"}, {103, "-30"}}, "Número de dB's por división incorrecto."},
        {{{103, "-30"}, {103, "-30"}}, "Valor de Emax debe ser mayor que Emin."},
        {{{103, "1"}}, "Los valores deben ser negativos."},
        {{{104, "-700"}}, "Valor mínimo demasiado pequeño."},
    };
    for (const Caso& c : casos) {
        mensajes.mensajes.clear();
        DialogoEscala d(an, nullptr);
        d.show();
        for (const auto& [id, texto] : c.campos)
            Campo(&d, id)->Escribir(QString::fromUtf8(texto));
        Pulsar(&d, 1);
        EXPECT_EQ(Avisos(), (std::vector<std::string>{c.aviso})) << c.aviso;
        EXPECT_TRUE(Abierto(d));
    }
    EXPECT_EQ(an.YMIN, -25);
    EXPECT_EQ(an.YMAX, 0);

    // As typed: Emax 1 and Emin -700 are refused.
    mensajes.mensajes.clear();
    DialogoEscala d(an, nullptr);
    d.show();
    Teclear(&d, 103, "1");
    Pulsar(&d, 1);
    Teclear(&d, 103, "0");
    Teclear(&d, 104, "-700");
    Pulsar(&d, 1);
    EXPECT_EQ(Avisos(), (std::vector<std::string>{"Los valores deben ser negativos.", "Valor mínimo demasiado pequeño."}));

    // Accepted: the scale and the count are stored; the cut stays current.
    an.MODIFICADO = 0;
    an.CORRIENTE = 0;
    Teclear(&d, 104, "-40");
    Teclear(&d, 105, "8");
    Pulsar(&d, 1);
    EXPECT_TRUE(Terminado(d));
    EXPECT_EQ(an.YMIN, -40);
    EXPECT_EQ(an.YMAX, 0);
    EXPECT_EQ(an.NUMDIVE, 8);
    EXPECT_EQ(an.MODIFICADO, 0);
    EXPECT_EQ(an.CORRIENTE, 1);
}

// ---------------------------------------------------------------------------
// Beamwidth.

// Full beamwidth in degrees of the ideal half-wave dipole at `db` below its
// maximum: (cos(pi/2 cos t) / sin t)^2 = 10^(db/10), by bisection.
double AnchoDipoloIdeal(double db)
{
    const double objetivo = std::pow(10.0, db / 10);
    auto f = [](double t) {
        const double v = std::cos(M_PI / 2 * std::cos(t)) / std::sin(t);
        return v * v;
    };
    double a = 1e-6, b = M_PI / 2;
    for (int i = 0; i < 200; ++i) {
        const double m = (a + b) / 2;
        (f(m) < objetivo ? a : b) = m;
    }
    return 2 * (90 - a * 180 / M_PI);
}

TEST_F(AjustesTest, CalcularNadaMasEmpezar)
{
    ASSERT_EQ(an.CALCULAR, 1);
    RegistroProgreso progreso;
    int redibujos = 0;
    DialogoHaz d(an, nullptr, [&] { ++redibujos; });
    d.show();
    EXPECT_EQ(Texto(&d, 101), "-3");
    Teclear(&d, 101, "-10");
    Pulsar(&d, 1);
    EXPECT_TRUE(mensajes.mensajes.empty());
    EXPECT_TRUE(Abierto(d));
    // The antenna was solved first.
    EXPECT_EQ(an.CALCULAR, 0);
    ASSERT_FALSE(progreso.llamadas.empty());
    EXPECT_TRUE(progreso.llamadas.back().quita);
    const double ancho = Texto(&d, 102).toDouble();
    EXPECT_NEAR(ancho, AnchoDipoloIdeal(-10), 3.0) << Texto(&d, 102).toStdString();
    // Six significant digits at most.
    EXPECT_LE(Texto(&d, 102).remove('.').remove('-').size(), 6);
    // The stored results are left alone.
    EXPECT_EQ(an.ANCHOHAZ, 0);
    EXPECT_EQ(an.ANCHODESEADO, -3);
    EXPECT_EQ(redibujos, 0);

    // Several levels in a row: the -3 dB width is narrower.
    Teclear(&d, 101, "-3");
    Pulsar(&d, 1);
    const double a3 = Texto(&d, 102).toDouble();
    EXPECT_NEAR(a3, AnchoDipoloIdeal(-3), 3.0);
    EXPECT_LT(a3, ancho);

    // The level check.
    Campo(&d, 101)->setText(QString());
    Pulsar(&d, 1);
    EXPECT_EQ(Texto(&d, 102), "-?-");
    Teclear(&d, 101, "0");
    Pulsar(&d, 105);
    EXPECT_EQ(Texto(&d, 102), "-?-");
    EXPECT_EQ(Avisos(), (std::vector<std::string>{"Valor de anchura de haz erróneo.",
                                                  "Introduzca un valor menor que cero."}));
    EXPECT_TRUE(Abierto(d));
    EXPECT_EQ(an.ANCHODESEADO, -3);

    Pulsar(&d, 2);
    EXPECT_TRUE(Terminado(d));
}

TEST_F(AjustesTest, CalcularDaElLobuloPrincipal)
{
    // A dipole 1.5 wavelengths long: past the nulls beside its main lobe rise
    // lobes above -3 dB, which the width leaves out (nec2c: 33.2 degrees).
    elemento e = ElementoPredeterminado();
    e.longitud = 1.5;
    e.radio = 0.001;
    e.modos_dipolo = 61;
    e.alimentacion = {1, 0};
    Lista(an, {e});
    Diagrama(an);
    ASSERT_EQ(an.MODIFICADO, 0);
    RegistroProgreso progreso;
    DialogoHaz d(an, nullptr, {});
    d.show();
    Pulsar(&d, 1);
    EXPECT_TRUE(mensajes.mensajes.empty());
    EXPECT_NEAR(Texto(&d, 102).toDouble(), 33.2, 0.6) << Texto(&d, 102).toStdString();
    Pulsar(&d, 2);
}

TEST_F(AjustesTest, PredeterminarTrasUnDiagrama)
{
    Diagrama(an);
    ASSERT_EQ(an.MODIFICADO, 0);
    const long double a3 = an.ANCHOHAZ;
    ASSERT_GT(a3, 0);
    int redibujos = 0;
    {
        DialogoHaz d(an, nullptr, [&] { ++redibujos; });
        d.show();
        Teclear(&d, 101, "-10");
        Pulsar(&d, 105);
        EXPECT_TRUE(Terminado(d));
    }
    EXPECT_EQ(redibujos, 1);
    EXPECT_EQ(an.ANCHODESEADO, -10);
    EXPECT_GT(an.ANCHOHAZ, a3);
    EXPECT_NEAR(static_cast<double>(2 * an.ANCHOHAZ * 180 / PI), AnchoDipoloIdeal(-10), 3.0);

    // With stale results the level is only stored.
    an.MODIFICADO = 1;
    {
        DialogoHaz d(an, nullptr, [&] { ++redibujos; });
        d.show();
        EXPECT_EQ(Texto(&d, 101), "-10");
        Teclear(&d, 101, "-6");
        Pulsar(&d, 105);
        EXPECT_TRUE(Terminado(d));
    }
    EXPECT_EQ(redibujos, 1);
    EXPECT_EQ(an.ANCHODESEADO, -6);
}

// ---------------------------------------------------------------------------
// Model of the analysis.

// The dialog opens on the model in force; "OK" stores the choice and, only
// when it changes the model, marks everything stale as a new frequency
// does; "Cancelar" stores nothing.
TEST_F(AjustesTest, ModeloDeCalculo)
{
    auto radio = [](QWidget* d, int id) {
        QRadioButton* b = Control<QRadioButton>(d, id);
        EXPECT_NE(b, nullptr) << id;
        return b;
    };
    {
        DialogoModelo d(an, nullptr);
        EXPECT_EQ(radio(&d, 101)->text(), "&Clásico");
        EXPECT_EQ(radio(&d, 102)->text(), "&Preciso");
        EXPECT_TRUE(radio(&d, 101)->isChecked());
        EXPECT_FALSE(radio(&d, 102)->isChecked());
        an.MODIFICADO = an.CALCULAR = an.CORRIENTE = 0;
        d.show();
        Pulsar(&d, 1); // the same model: nothing stale
        EXPECT_TRUE(Terminado(d));
        EXPECT_EQ(an.MODELO, ModeloCalculo::clasico);
        EXPECT_EQ(an.MODIFICADO + an.CALCULAR + an.CORRIENTE, 0);
    }
    {
        DialogoModelo d(an, nullptr);
        d.show();
        radio(&d, 102)->click();
        Pulsar(&d, 2);
        EXPECT_TRUE(Terminado(d));
        EXPECT_EQ(an.MODELO, ModeloCalculo::clasico);
        EXPECT_EQ(an.MODIFICADO + an.CALCULAR + an.CORRIENTE, 0);
    }
    for (ModeloCalculo elegido : {ModeloCalculo::preciso, ModeloCalculo::clasico}) {
        DialogoModelo d(an, nullptr);
        d.show();
        EXPECT_EQ(radio(&d, 102)->isChecked(), elegido == ModeloCalculo::clasico); // opens on the model in force
        radio(&d, elegido == ModeloCalculo::preciso ? 102 : 101)->click();
        an.MODIFICADO = an.CALCULAR = an.CORRIENTE = 0;
        Pulsar(&d, 1);
        EXPECT_TRUE(Terminado(d));
        EXPECT_EQ(an.MODELO, elegido);
        EXPECT_EQ(an.MODIFICADO, 1);
        EXPECT_EQ(an.CALCULAR, 1);
        EXPECT_EQ(an.CORRIENTE, 1);
    }
    // The solve of the system, likewise: opens on the one in force (the
    // automatic choice at start), stale flags only when it changes.
    const char* const textos[] = {"&Eliminación", "&Refinada", "&Automática"};
    const SolucionSistema soluciones[] = {SolucionSistema::eliminacion, SolucionSistema::refinada,
                                          SolucionSistema::automatica};
    for (int s = 0; s < 3; ++s) {
        DialogoModelo d(an, nullptr);
        d.show();
        EXPECT_EQ(radio(&d, 103 + s)->text(), QString::fromUtf8(textos[s]));
        EXPECT_TRUE(radio(&d, s == 0 ? 105 : 102 + s)->isChecked()); // the last one chosen
        radio(&d, 103 + s)->click();
        EXPECT_TRUE(radio(&d, 101)->isChecked()); // the model's choice stays
        an.MODIFICADO = an.CALCULAR = an.CORRIENTE = 0;
        Pulsar(&d, 1);
        EXPECT_TRUE(Terminado(d));
        EXPECT_EQ(an.SOLUCION, soluciones[s]);
        EXPECT_EQ(an.MODIFICADO + an.CALCULAR + an.CORRIENTE, 3);
    }
    {
        DialogoModelo d(an, nullptr);
        d.show();
        an.MODIFICADO = an.CALCULAR = an.CORRIENTE = 0;
        Pulsar(&d, 1);
        EXPECT_EQ(an.MODIFICADO + an.CALCULAR + an.CORRIENTE, 0);
    }
    EXPECT_TRUE(mensajes.mensajes.empty());
}

// Over a ground the cuts' dialogs speak its terms: the phi cut's angle is
// the azimuth of an elevation cut; the theta cut's dialog takes the
// elevation of an azimuth cut and stores theta = 90 minus it.
TEST_F(AjustesTest, CortesEnTerminosDelSuelo)
{
    an.suelo = {TipoSuelo::perfecto, DipolosSobreSuelo::horizontales, 13, 0.005L};
    auto etiquetas = [](QDialog& d) {
        QStringList l;
        for (QLabel* e : d.findChildren<QLabel*>())
            l << e->text();
        return l;
    };
    {
        DialogoPhi d(an, nullptr);
        EXPECT_TRUE(etiquetas(d).contains(QStringLiteral("Corte de elevación al acimut =")));
    }
    const struct {
        const char* texto;
        std::string aviso;
        long double theta;
    } casos[] = {
        {"30", "", 60}, {"-90", "", 180}, {"90", "", 0}, {"90.5", ComprobarElevacionCorte(90.5L), 90},
        {"", ComprobarElevacionCorte(std::nullopt), 90},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        mensajes.mensajes.clear();
        an.TH90 = 90;
        DialogoTh90 d(an, nullptr);
        d.show();
        EXPECT_TRUE(etiquetas(d).contains(QStringLiteral("Corte de acimut a la elevación =")));
        EXPECT_EQ(Texto(&d, 103), "0");
        Teclear(&d, 103, c.texto);
        Pulsar(&d, 1);
        EXPECT_EQ(Avisos(), c.aviso.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.aviso});
        EXPECT_EQ(an.TH90, c.theta);
    }
    an.suelo = Suelo{};
}

// The ground: opens on the one in force, stores what is chosen and typed
// through the check the files and the batch analyser share, stale flags
// only when it changes; a bad constant is refused and nothing stored.
TEST_F(AjustesTest, Suelo)
{
    auto radio = [](QWidget* d, int id) {
        QRadioButton* b = Control<QRadioButton>(d, id);
        EXPECT_NE(b, nullptr) << id;
        return b;
    };
    struct Caso {
        int tipo, dipolos; // the buttons clicked
        const char* permitividad; // typed; nullptr: left as shown
        const char* conductividad;
        std::string aviso; // "": accepted
        Suelo guardado;
    };
    const Caso casos[] = {
        {101, 105, nullptr, nullptr, "", {}},
        {102, 104, nullptr, nullptr, "",
         {TipoSuelo::perfecto, DipolosSobreSuelo::verticales, 13, Suelo{}.conductividad}},
        {102, 105, nullptr, "0.005", "", {TipoSuelo::perfecto, DipolosSobreSuelo::horizontales, 13, 0.005L}},
        {103, 105, "5", "0,001", "", {TipoSuelo::real, DipolosSobreSuelo::horizontales, 5, 0.001L}},
        {103, 104, "1", "0", "", {TipoSuelo::real, DipolosSobreSuelo::verticales, 1, 0}},
        {103, 105, "0.5", "0.005", ComprobarSuelo(0.5L, 0.005L), {}},
        {103, 105, "13", "-1", ComprobarSuelo(13, -1), {}},
        {102, 105, "", nullptr, ComprobarSuelo(std::nullopt, 0.005L), {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.tipo) + " " + (c.permitividad ? c.permitividad : "-") + " " +
                     (c.conductividad ? c.conductividad : "-"));
        mensajes.mensajes.clear();
        an.suelo = Suelo{};
        an.MODIFICADO = an.CALCULAR = an.CORRIENTE = 0;
        DialogoSuelo d(an, nullptr);
        d.show();
        EXPECT_TRUE(radio(&d, 101)->isChecked());
        EXPECT_TRUE(radio(&d, 105)->isChecked());
        EXPECT_EQ(Texto(&d, 106), "13");
        EXPECT_EQ(Texto(&d, 107), "0.005");
        radio(&d, c.tipo)->click();
        radio(&d, c.dipolos)->click();
        if (c.permitividad)
            Teclear(&d, 106, c.permitividad);
        if (c.conductividad)
            Teclear(&d, 107, c.conductividad);
        Pulsar(&d, 1);
        const bool cambia = c.aviso.empty() && c.tipo != 101;
        if (!c.aviso.empty()) {
            EXPECT_EQ(Avisos(), (std::vector<std::string>{c.aviso}));
            EXPECT_TRUE(Abierto(d));
        } else {
            EXPECT_TRUE(mensajes.mensajes.empty());
            EXPECT_TRUE(Terminado(d));
        }
        const Suelo& s = an.suelo;
        const Suelo esperado = cambia ? c.guardado : Suelo{};
        EXPECT_EQ(s.tipo, esperado.tipo);
        EXPECT_EQ(s.dipolos, esperado.dipolos);
        EXPECT_EQ(s.permitividad, esperado.permitividad);
        EXPECT_EQ(s.conductividad, esperado.conductividad);
        EXPECT_EQ(an.MODIFICADO + an.CALCULAR + an.CORRIENTE, cambia ? 3 : 0);
    }
    // It opens on the ground in force.
    an.suelo = {TipoSuelo::real, DipolosSobreSuelo::verticales, 4, 0.01L};
    DialogoSuelo d(an, nullptr);
    EXPECT_TRUE(radio(&d, 103)->isChecked());
    EXPECT_TRUE(radio(&d, 104)->isChecked());
    EXPECT_EQ(Texto(&d, 106), "4");
    EXPECT_EQ(Texto(&d, 107), "0.01");
}

} // namespace

// ---------------------------------------------------------------------------
// Either field of the working frequency emptied by the user (both then show
// "-?-") is refused on OK, and the frequency stays as it was.

TEST_F(AjustesTest, FrecuenciaVaciadaSeRechaza)
{
    for (const int id : {103, 104}) {
        mensajes.mensajes.clear();
        DialogoFrecuencia d(an, nullptr);
        d.show();
        CampoEdicion* campo = Campo(&d, id);
        campo->setFocus();
        QTest::keyClick(campo, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(campo, Qt::Key_Backspace);
        ASSERT_EQ(Texto(&d, 103), "-?-") << id;
        ASSERT_EQ(Texto(&d, 104), "-?-") << id;
        Pulsar(&d, 1);
        EXPECT_FALSE(Terminado(d)) << id;
        EXPECT_EQ(Avisos(), (std::vector<std::string>{"¿Frecuencia 0 o negativa?"})) << id;
        EXPECT_EQ(an.Frec, static_cast<long double>(0.3)) << id;
    }
}

// ---------------------------------------------------------------------------
// A coupled field the user empties (Ctrl+A, Backspace) shows "-?-" selected,
// so that the next digits replace it instead of running on from it.

TEST_F(AjustesTest, CampoVaciadoSeReemplazaAlTeclear)
{
    struct Caso {
        std::function<QDialog*()> crear;
        int campo;
        const char* tecleado;
        int derivado;
        const char* esperado;
    };
    const Caso casos[] = {
        {[this] { return new DialogoFrecuencia(an, nullptr); }, 103, "150", 104, "2"},
        {[this] { return new DialogoFrecuencia(an, nullptr); }, 104, "2", 103, "150"},
        {[this] { return new DialogoTheta(an, nullptr); }, 105, "6", 106, "60"},
        {[this] { return new DialogoTheta(an, nullptr); }, 104, "0", 106, "15"},
        {[this] { return new DialogoEscala(an, nullptr); }, 104, "-40", 106, "8"},
        {[this] { return new DialogoEscala(an, nullptr); }, 106, "10", 104, "-50"},
    };
    for (const Caso& c : casos) {
        std::unique_ptr<QDialog> d(c.crear());
        d->show();
        CampoEdicion* campo = Campo(d.get(), c.campo);
        campo->setFocus();
        QTest::keyClick(campo, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(campo, Qt::Key_Backspace);
        EXPECT_EQ(campo->text(), "-?-") << c.campo;
        EXPECT_EQ(campo->selectedText(), "-?-") << c.campo;
        QTest::keyClicks(campo, c.tecleado);
        EXPECT_EQ(campo->text(), c.tecleado) << c.campo;
        EXPECT_EQ(Texto(d.get(), c.derivado), c.esperado) << c.campo;
    }
    // And the frequency so typed is accepted.
    DialogoFrecuencia d(an, nullptr);
    d.show();
    CampoEdicion* campo = Campo(&d, 103);
    campo->setFocus();
    QTest::keyClick(campo, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(campo, Qt::Key_Backspace);
    QTest::keyClicks(campo, "150");
    Pulsar(&d, 1);
    EXPECT_TRUE(Terminado(d));
    EXPECT_TRUE(Avisos().empty());
    EXPECT_EQ(an.Frec, 150 / 1000.0L);
}
