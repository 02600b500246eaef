// The four definition dialogs driven as a user drives them: typing into
// fields, pressing buttons and the Escape key.
#include "definition/constructores.h"
#include "definition/constructores_qt.h"
#include "definition/edicion.h"
#include "definition/editores.h"
#include "model/declara.h"
#include "pattern/estado.h"
#include "platform/dialogos/campos.h"
#include "solver/adaptar.h"
#include "tests/estado.h"
#include "tests/registro.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

// Replaces the text of a field as a user does: select all, then type (an
// empty text deletes it).
void Teclea(QWidget* dialogo, int id, const char* texto)
{
    auto* campo = Control<CampoEdicion>(dialogo, id);
    ASSERT_NE(campo, nullptr) << id;
    ASSERT_TRUE(campo->isEnabled()) << id;
    campo->setFocus();
    campo->selectAll();
    if (*texto)
        QTest::keyClicks(campo, texto);
    else
        QTest::keyClick(campo, Qt::Key_Backspace);
}

void Pulsa(QWidget* dialogo, int id)
{
    auto* boton = Control<QPushButton>(dialogo, id);
    ASSERT_NE(boton, nullptr) << id;
    QTest::mouseClick(boton, Qt::LeftButton);
}

QString Texto(QWidget* dialogo, int id)
{
    if (auto* c = Control<QLineEdit>(dialogo, id))
        return c->text();
    if (auto* b = Control<QPushButton>(dialogo, id))
        return b->text();
    if (auto* l = Control<QLabel>(dialogo, id))
        return l->text();
    ADD_FAILURE() << "no control " << id;
    return {};
}

bool Activo(QWidget* dialogo, int id)
{
    QWidget* w = Control<QWidget>(dialogo, id);
    EXPECT_NE(w, nullptr) << id;
    return w && w->isEnabled();
}

int Elementos(const Analisis& an)
{
    int n = 0;
    for (const elemento* e = an.primer_elemento; e; e = e->siguiente_elemento)
        ++n;
    return n;
}

class Dialogos : public ::testing::Test {
protected:
    void SetUp() override
    {
        EstadoInicial(an);
        InicializarVariables(an);
        an.MODIFICADO = an.CALCULAR = an.CORRIENTE = 0;
    }
    void TearDown() override { EstadoInicial(an); }

    std::vector<MensajeRegistrado>& Mensajes() { return registro.mensajes; }

    Analisis an;
    RegistroMensajes registro;
};

// ---- generic element editor

TEST_F(Dialogos, GenericoAlAbrir)
{
    EditorGenerico d(an, nullptr);
    d.show();
    EXPECT_EQ(d.objectName(), "DIALOG_GEN");
    EXPECT_EQ(d.windowTitle(), "DATOS DEL ELEMENTO:");
    EXPECT_EQ(Texto(&d, 109), "1 / 1");
    EXPECT_EQ(Texto(&d, 110), "DIPOLO");
    EXPECT_EQ(Texto(&d, 111), "0.5");
    EXPECT_EQ(Texto(&d, 112), "0.01");
    EXPECT_EQ(Texto(&d, 113), "5");
    EXPECT_EQ(Texto(&d, 114), "0");
    EXPECT_EQ(Texto(&d, 117), "1");
    EXPECT_EQ(Texto(&d, 118), "0");
    EXPECT_EQ(Texto(&d, 119), "   - - -  "); // two trailing blanks at a refresh
    for (int id : {120, 122, 123})
        EXPECT_EQ(Texto(&d, id), "   - - -   ") << id;
    for (int id : {119, 120, 122, 123})
        EXPECT_FALSE(Activo(&d, id)) << id;
    for (int id : {127, 128})
        EXPECT_TRUE(Activo(&d, id)) << id;
    for (int id : {129, 130, 132, 133})
        EXPECT_FALSE(Activo(&d, id)) << id;
    EXPECT_EQ(Texto(&d, 103), ">>>>");
    EXPECT_EQ(Control<QPushButton>(&d, 103)->toolTip().toStdString(), "Añadir un elemento al final, copia de este");
    EXPECT_EQ(Texto(&d, 104), "<<");
    EXPECT_FALSE(Activo(&d, 104));
    EXPECT_FALSE(Activo(&d, 140));
    EXPECT_EQ(Texto(&d, 1), "Cerrar");
    const char* tipos[] = {"Dipolo", "D.Doblado", "Reflector", "Plano"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(Texto(&d, 105 + i), tipos[i]);

    // ">>>>" appends a copy: 2 / 2, "<<" and "Borrar" come alive.
    Teclea(&d, 116, "0.75");
    Pulsa(&d, 103);
    EXPECT_EQ(Texto(&d, 109), "2 / 2");
    EXPECT_EQ(Elementos(an), 2);
    EXPECT_EQ(Texto(&d, 116), "0.75");
    EXPECT_EQ(Texto(&d, 117), "1"); // a copy of a fed element is fed
    EXPECT_EQ(an.elemento_actual->modos_dipolo, 5);
    EXPECT_TRUE(Activo(&d, 104));
    EXPECT_TRUE(Activo(&d, 140));
    Pulsa(&d, 104);
    EXPECT_EQ(Texto(&d, 109), "1 / 2");
    EXPECT_EQ(Texto(&d, 103), ">>");
    EXPECT_EQ(Control<QPushButton>(&d, 103)->toolTip().toStdString(), "Elemento siguiente");
    EXPECT_TRUE(Mensajes().empty());
}

TEST_F(Dialogos, GenericoLoTecleadoVaAlElemento)
{
    EditorGenerico d(an, nullptr);
    d.show();
    Teclea(&d, 113, "4.9");
    EXPECT_EQ(an.elemento_actual->modos_dipolo, 4);
    Teclea(&d, 111, "0.47");
    EXPECT_EQ(an.elemento_actual->longitud, 0.47L);
    // A decimal comma is a decimal point.  An emptied field, or text that is
    // no number, leaves the value, and the element is not left (nor the
    // editor closed) until every field holds a number.
    Teclea(&d, 111, "0,5");
    EXPECT_EQ(an.elemento_actual->longitud, 0.5L);
    Teclea(&d, 111, "");
    EXPECT_EQ(an.elemento_actual->longitud, 0.5L);
    an.elemento_actual->posicion.y = 1;
    Teclea(&d, 115, "abc");
    EXPECT_EQ(an.elemento_actual->posicion.y, 1);
    Teclea(&d, 112, "0.01xyz");
    EXPECT_EQ(an.elemento_actual->radio, 0.01L);
    const struct {
        int boton;
        const char* aviso;
    } salidas[] = {{103, "Falta el valor de \"Longitud\"."}, {1, "Falta el valor de \"Longitud\"."}};
    for (const auto& s : salidas) {
        Mensajes().clear();
        Pulsa(&d, s.boton);
        EXPECT_EQ(Mensajes(), (std::vector<MensajeRegistrado>{{s.aviso, "Error en los datos:"}})) << s.boton;
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(Texto(&d, 109), "1 / 1");
    }
    Teclea(&d, 111, "0,47");
    Mensajes().clear();
    Pulsa(&d, 103);
    EXPECT_EQ(Mensajes(), (std::vector<MensajeRegistrado>{
                              {"\"0.01xyz\" no es un número válido para \"Radio\" (escríbalo como 0.47 o 0,47).",
                               "Error en los datos:"}}));
    Teclea(&d, 112, "0.01");
    Mensajes().clear();
    Pulsa(&d, 103);
    EXPECT_EQ(Mensajes(), (std::vector<MensajeRegistrado>{
                              {"\"abc\" no es un número válido para \"Posición Y\" (escríbalo como 0.47 o 0,47).",
                               "Error en los datos:"}}));
    Teclea(&d, 115, "0");
    EXPECT_EQ(an.elemento_actual->posicion.y, 0);
    Mensajes().clear();

    Pulsa(&d, 108); // "Plano"
    EXPECT_EQ(an.elemento_actual->tipo, plano);
    EXPECT_EQ(Texto(&d, 110), "PLANO");
    Teclea(&d, 120, "2.9");
    EXPECT_EQ(an.elemento_actual->n_dipolos_ancho, 2);
    Teclea(&d, 122, "90");
    EXPECT_NEAR(static_cast<double>(an.elemento_actual->angulo_eje_x), M_PI / 2, 1e-15);

    Pulsa(&d, 107); // "Reflector": the face angle in degrees
    EXPECT_EQ(Texto(&d, 110), "REFLECTOR");
    EXPECT_EQ(Texto(&d, 123), "90");
    Teclea(&d, 123, "60");
    EXPECT_NEAR(static_cast<double>(an.elemento_actual->angulo_entre_caras), M_PI / 3, 1e-15);
    EXPECT_EQ(Texto(&d, 122), "90");
}

// Over a ground under vertical dipoles the generic editor offers the
// monopole, a wire standing on the plane with its feed; elsewhere it does
// not, and "Cerrar" refuses a monopole off the plane.
TEST_F(Dialogos, GenericoMonopoloSobreElSuelo)
{
    {
        EditorGenerico d(an, nullptr);
        EXPECT_EQ(Control<QPushButton>(&d, 141), nullptr);
    }
    an.suelo = {TipoSuelo::perfecto, DipolosSobreSuelo::horizontales, 13, 0.005L};
    {
        EditorGenerico d(an, nullptr);
        EXPECT_EQ(Control<QPushButton>(&d, 141), nullptr);
    }
    an.suelo = {TipoSuelo::perfecto, DipolosSobreSuelo::verticales, 13, 0.005L};
    EditorGenerico d(an, nullptr);
    d.show();
    ASSERT_NE(Control<QPushButton>(&d, 141), nullptr);
    EXPECT_EQ(Control<QPushButton>(&d, 141)->text(), "Monopolo");
    Pulsa(&d, 141);
    EXPECT_EQ(an.elemento_actual->tipo, monopolo);
    EXPECT_EQ(Texto(&d, 110), "MONOPOLO");
    EXPECT_TRUE(Activo(&d, 117)); // its feed
    Teclea(&d, 111, "0.25");
    Teclea(&d, 116, "0.1"); // off the plane
    Pulsa(&d, 1);
    EXPECT_TRUE(d.isVisible());
    ASSERT_FALSE(Mensajes().empty());
    Mensajes().clear();
    Teclea(&d, 116, "0");
    Pulsa(&d, 1);
    EXPECT_TRUE(Mensajes().empty()) << Mensajes()[0].texto;
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(an.primer_elemento->tipo, monopolo);
    EXPECT_EQ(an.primer_elemento->longitud, 0.25L);
}

TEST_F(Dialogos, GenericoAlimentacionComoModuloYFase)
{
    EditorGenerico d(an, nullptr);
    d.show();
    Teclea(&d, 117, "2");
    EXPECT_EQ(an.elemento_actual->alimentacion.r, 2); // phase 0 still in its field
    Teclea(&d, 118, "135");
    EXPECT_NEAR(static_cast<double>(an.elemento_actual->alimentacion.r), -std::sqrt(2.0), 1e-15);
    EXPECT_NEAR(static_cast<double>(an.elemento_actual->alimentacion.i), std::sqrt(2.0), 1e-15);
    // Shown again after a move away and back.
    Pulsa(&d, 103);
    Pulsa(&d, 104);
    EXPECT_EQ(Texto(&d, 117), "2");
    EXPECT_EQ(Texto(&d, 118), "135");

    // A cleared phase: typing a magnitude leaves the feed as it was.
    const complejo antes = an.elemento_actual->alimentacion;
    Teclea(&d, 118, "");
    Teclea(&d, 117, "5");
    EXPECT_EQ(an.elemento_actual->alimentacion.r, antes.r);
    EXPECT_EQ(an.elemento_actual->alimentacion.i, antes.i);

    // A magnitude beyond the double range is no number: the feed keeps the
    // last one typed ("1e40" on the way), never infinity.
    Teclea(&d, 118, "0");
    Teclea(&d, 117, "1e400");
    EXPECT_DOUBLE_EQ(static_cast<double>(an.elemento_actual->alimentacion.r), 1e40);
    EXPECT_EQ(an.elemento_actual->alimentacion.i, 0);

    // Feeds written by the program show as magnitude and phase.
    struct Caso {
        complejo a;
        const char* modulo;
        const char* fase;
    };
    const Caso casos[] = {{{-1, -1}, "1.4142136", "225"}, {{0, -3}, "3", "-90"}, {{0, 0}, "0", "0"}};
    for (const Caso& c : casos) {
        an.elemento_actual->alimentacion = c.a;
        d.Refrescar();
        EXPECT_EQ(Texto(&d, 117), c.modulo);
        EXPECT_EQ(Texto(&d, 118), c.fase);
    }
}

TEST_F(Dialogos, GenericoCambioDeTipoConservaElRegistro)
{
    an.elemento_actual->alimentacion = {0, 2};
    EditorGenerico d(an, nullptr);
    d.show();
    Pulsa(&d, 108); // "Plano"
    EXPECT_EQ(an.elemento_actual->alimentacion.i, 2);
    EXPECT_FALSE(Activo(&d, 117));
    EXPECT_FALSE(Activo(&d, 118));
    EXPECT_EQ(Texto(&d, 117), "   - - -   ");
    EXPECT_TRUE(Activo(&d, 119));
    EXPECT_EQ(Texto(&d, 119), "0.1");
    EXPECT_TRUE(Activo(&d, 129));
    EXPECT_FALSE(Activo(&d, 127));

    Pulsa(&d, 105); // "Dipolo" again
    EXPECT_EQ(an.elemento_actual->tipo, dipolo);
    EXPECT_EQ(Texto(&d, 117), "2");
    EXPECT_EQ(Texto(&d, 118), "90");
    EXPECT_EQ(Texto(&d, 119), "   - - -   "); // three trailing blanks from the button

    Pulsa(&d, 106); // "D.Doblado"
    EXPECT_EQ(Texto(&d, 110), "DOBLADO");
    EXPECT_TRUE(Activo(&d, 119));
    Pulsa(&d, 103);
    Pulsa(&d, 104);
    EXPECT_EQ(Texto(&d, 110), "DIPOLO DOBLADO"); // at a refresh
}

TEST_F(Dialogos, GenericoBorrarYDatosInvalidos)
{
    EditorGenerico d(an, nullptr);
    d.show();
    // Three elements, each a copy moved along x.
    Pulsa(&d, 103);
    Teclea(&d, 114, "1");
    Pulsa(&d, 103);
    Teclea(&d, 114, "2");
    ASSERT_EQ(Texto(&d, 109), "3 / 3");
    Pulsa(&d, 104);
    Pulsa(&d, 104);
    ASSERT_EQ(Texto(&d, 109), "1 / 3");
    Pulsa(&d, 140); // "Borrar" on the first of three
    EXPECT_EQ(Texto(&d, 109), "1 / 2");
    EXPECT_EQ(Texto(&d, 114), "1");
    EXPECT_EQ(Elementos(an), 2);

    // A zero length cannot be left, neither way; it stays current.
    Pulsa(&d, 103);
    Teclea(&d, 111, "0");
    Pulsa(&d, 103);
    Pulsa(&d, 104);
    Pulsa(&d, 1);
    EXPECT_EQ(Texto(&d, 109), "2 / 2");
    EXPECT_TRUE(d.isVisible());
    const MensajeRegistrado longitud{"La longitud debe ser mayor que cero.", "Error en los datos:"};
    EXPECT_EQ(Mensajes(), (std::vector<MensajeRegistrado>{longitud, longitud, longitud}));
    // It can be deleted: its predecessor becomes current.
    Pulsa(&d, 140);
    EXPECT_EQ(Texto(&d, 109), "1 / 1");
    EXPECT_FALSE(Activo(&d, 140));
    EXPECT_EQ(Texto(&d, 111), "0.5");
}

// The loads of the element: added, typed, of another kind, refused by the
// one check of the loads, removed; the conductivity of the wires.
TEST_F(Dialogos, GenericoCargasYConductividad)
{
    EditorGenerico d(an, nullptr);
    d.show();
    using E = EditorElementos;
    EXPECT_FALSE(Activo(&d, E::CAMPO_CARGA_R));
    EXPECT_FALSE(Activo(&d, E::BOTON_QUITAR_CARGA));
    Pulsa(&d, E::BOTON_ANADIR_CARGA);
    ASSERT_EQ(an.cargas.size(), 1u);
    EXPECT_EQ(an.cargas[0].elemento, 1);
    Teclea(&d, E::CAMPO_CARGA_R, "10");
    Teclea(&d, E::CAMPO_CARGA_L, "3e-9");
    Teclea(&d, E::CAMPO_CARGA_C, "53e-12");
    Teclea(&d, E::CAMPO_CARGA_POSICION, "0.5");
    EXPECT_FALSE(Activo(&d, E::CAMPO_CARGA_X));
    EXPECT_FALSE(Activo(&d, E::CAMPO_CARGA_DIPOLO)); // a dipole has one
    EXPECT_EQ(an.cargas[0].r, 10);
    EXPECT_EQ(an.cargas[0].l, 3e-9L);
    EXPECT_EQ(an.cargas[0].c, 53e-12L);
    EXPECT_EQ(an.cargas[0].posicion, 0.5L);

    // A second, a fixed impedance: its X instead of L and C.
    Pulsa(&d, E::BOTON_ANADIR_CARGA);
    auto* tipo = Control<QComboBox>(&d, E::TIPO_CARGA);
    tipo->setCurrentIndex(2);
    emit tipo->activated(2);
    EXPECT_TRUE(Activo(&d, E::CAMPO_CARGA_X));
    EXPECT_FALSE(Activo(&d, E::CAMPO_CARGA_L));
    Teclea(&d, E::CAMPO_CARGA_X, "-30");
    ASSERT_EQ(an.cargas.size(), 2u);
    EXPECT_EQ(an.cargas[1].tipo, TipoCarga::impedancia);
    EXPECT_EQ(an.cargas[1].x, -30);

    // A position off the dipole is refused by the loads' check.
    Teclea(&d, E::CAMPO_CARGA_POSICION, "2");
    Pulsa(&d, 1);
    EXPECT_TRUE(d.isVisible());
    ASSERT_FALSE(Mensajes().empty());
    EXPECT_EQ(Mensajes().back().texto, ErrorCarga(an.cargas[1], an.primer_elemento));
    Pulsa(&d, E::BOTON_QUITAR_CARGA);
    ASSERT_EQ(an.cargas.size(), 1u);
    EXPECT_EQ(Texto(&d, E::CAMPO_CARGA_R), "10");

    Teclea(&d, E::CAMPO_CONDUCTIVIDAD, "5.8e7");
    ASSERT_EQ(an.conductores.size(), 1u);
    EXPECT_EQ(an.conductores[0].conductividad, 5.8e7L);
    Teclea(&d, E::CAMPO_CONDUCTIVIDAD, "0");
    EXPECT_TRUE(an.conductores.empty());
    Pulsa(&d, 1);
    EXPECT_FALSE(d.isVisible());
}

// An element that a line reaches stays a dipole or a monopole: turned into
// a plano it is refused at Cerrar by the lines' check, and as a dipole again
// it leaves.
TEST_F(Dialogos, GenericoLaLineaQueLlegaAlElemento)
{
    ASSERT_EQ(SiguienteElemento(an, false), 1);
    an.elemento_actual->posicion.x = 0.3L;
    an.elemento_actual = an.primer_elemento;
    an.numero_actual = 1;
    LineaTransmision l;
    l.de = 1;
    l.a = 2;
    an.lineas = {l};
    EditorGenerico d(an, nullptr);
    d.show();
    using E = EditorElementos;
    Pulsa(&d, E::BOTON_PLANO);
    Pulsa(&d, 1);
    EXPECT_TRUE(d.isVisible());
    ASSERT_FALSE(Mensajes().empty());
    EXPECT_EQ(Mensajes().back().texto, ErrorLinea(l, 1, an.primer_elemento, an.ultimo_elemento));
    Pulsa(&d, E::BOTON_DIPOLO);
    Pulsa(&d, 1);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(an.lineas.size(), 1u);
}

TEST_F(Dialogos, GenericoEscapeNoCierraYCerrarComprueba)
{
    EditorGenerico d(an, nullptr);
    d.show();
    QTest::keyClick(&d, Qt::Key_Escape);
    EXPECT_TRUE(d.isVisible());
    d.close(); // the close box
    EXPECT_TRUE(d.isVisible());

    // A copy at the same place collides.
    Pulsa(&d, 103);
    Pulsa(&d, 1);
    EXPECT_TRUE(d.isVisible());
    ASSERT_EQ(Mensajes().size(), 1u);
    EXPECT_EQ(Mensajes()[0], (MensajeRegistrado{"Colisión entre los elementos 1 y 2", "Error en los datos:"}));
    EXPECT_EQ(an.MODIFICADO + an.CALCULAR + an.CORRIENTE, 0);

    // Apart, but neither fed.
    Teclea(&d, 114, "0.3");
    Teclea(&d, 117, "0");
    Pulsa(&d, 104);
    Teclea(&d, 117, "0");
    Pulsa(&d, 1);
    EXPECT_TRUE(d.isVisible());
    ASSERT_EQ(Mensajes().size(), 2u);
    EXPECT_EQ(Mensajes()[1], (MensajeRegistrado{"No hay ningún dipolo alimentado", "Error en los datos:"}));

    Teclea(&d, 117, "1");
    Pulsa(&d, 1);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.result(), 1);
    EXPECT_EQ(an.MODIFICADO + an.CALCULAR + an.CORRIENTE, 3);
    EXPECT_EQ(Mensajes().size(), 2u);
}

// ---- current-fed element editor

TEST_F(Dialogos, CorrientesUnModoYSusCampos)
{
    ASSERT_EQ(an.elemento_actual->modos_dipolo, 5);
    EditorCorrientes d(an, nullptr);
    d.show();
    EXPECT_EQ(d.objectName(), "DIALOG_ALI");
    EXPECT_EQ(d.windowTitle(), "DATOS DEL ELEMENTO: (ALIMENTACIÓN POR CORRIENTES)");
    EXPECT_EQ(an.elemento_actual->modos_dipolo, 1); // forced at once
    for (int id : {113, 120, 122, 123, 107, 108, 130, 132, 133})
        EXPECT_EQ(Control<QWidget>(&d, id), nullptr) << id;
    EXPECT_EQ(Texto(&d, 127), "Módulo:");
    EXPECT_EQ(Texto(&d, 128), "Fase:");
    EXPECT_EQ(Texto(&d, 119), "   - - -   ");
    EXPECT_FALSE(Activo(&d, 119));
    EXPECT_FALSE(Activo(&d, 129));

    // A folded dipole fed with 2 at 45 degrees, appended: a one-mode copy.
    Pulsa(&d, 106);
    EXPECT_EQ(Texto(&d, 110), "DOBLADO");
    Teclea(&d, 119, "0.05");
    Teclea(&d, 117, "2");
    Teclea(&d, 118, "45");
    elemento* primero = an.elemento_actual;
    Pulsa(&d, 103);
    ASSERT_EQ(Elementos(an), 2);
    EXPECT_NE(an.elemento_actual, primero);
    EXPECT_EQ(an.elemento_actual->tipo, dipolo_doblado);
    EXPECT_EQ(an.elemento_actual->modos_dipolo, 1);
    EXPECT_EQ(an.elemento_actual->separacion, 0.05L);
    EXPECT_EQ(an.elemento_actual->alimentacion.r, primero->alimentacion.r);
    EXPECT_EQ(an.elemento_actual->alimentacion.i, primero->alimentacion.i);
    EXPECT_EQ(Texto(&d, 110), "DIPOLO DOBLADO");
    EXPECT_EQ(Texto(&d, 117), "2");
    EXPECT_EQ(Texto(&d, 118), "45");

    // Same place: Colision names them; Escape leaves the editor open.
    Pulsa(&d, 1);
    EXPECT_TRUE(d.isVisible());
    QTest::keyClick(&d, Qt::Key_Escape);
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(Mensajes(), (std::vector<MensajeRegistrado>{{"Colisión entre los elementos 1 y 2", "Error en los datos:"}}));
    Teclea(&d, 115, "0.5");
    Pulsa(&d, 1);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(an.MODIFICADO + an.CALCULAR + an.CORRIENTE, 3);
}

// ---- Yagi builder

TEST_F(Dialogos, YagiValoresRecordadosYConstruccion)
{
    {
        ConstructorYagi d(an, nullptr);
        d.show();
        EXPECT_EQ(d.objectName(), "DIALOG_YAGI");
        EXPECT_EQ(d.windowTitle(), "YAGI");
        const std::pair<int, const char*> iniciales[] = {
            {103, "0.6"}, {104, "0.01"}, {105, "3"},   {106, "1"},    {107, "0.25"}, {111, "0.5"},
            {112, "0.01"}, {113, "3"},   {116, "0.4"}, {117, "0.01"}, {118, "3"},    {119, "1"},
            {120, "0.25"}, {110, "0.25"}, {115, "0.25"}};
        for (const auto& [id, texto] : iniciales)
            EXPECT_EQ(Texto(&d, id), texto) << id;
        EXPECT_EQ(Texto(&d, 108), "DIPOLO");
        EXPECT_EQ(Texto(&d, 114), "- - - - - -");
        EXPECT_FALSE(Activo(&d, 114));
        EXPECT_EQ(Texto(&d, 109), "Cambiar tipo");

        Pulsa(&d, 109);
        EXPECT_EQ(Texto(&d, 108), "DIPOLO DOBLADO");
        EXPECT_EQ(Texto(&d, 114), "0.25");
        Teclea(&d, 114, "0.02");
        Pulsa(&d, 109);
        EXPECT_EQ(Texto(&d, 114), "- - - - - -");
        EXPECT_EQ(an.valores_yagi.sa, 0.02L); // never cleared
        Pulsa(&d, 109);

        // Typed values survive Cancel; the antenna stays as it was.
        Teclea(&d, 119, "2.5");
        Teclea(&d, 107, "");
        Teclea(&d, 117, "0");
        QTest::keyClick(&d, Qt::Key_Escape);
        EXPECT_FALSE(d.isVisible());
        EXPECT_EQ(d.result(), 1);
    }
    EXPECT_EQ(Elementos(an), 1);
    EXPECT_EQ(an.valores_yagi.nd, 2.5L);
    EXPECT_EQ(an.valores_yagi.sr, static_cast<long double>(0.25));
    EXPECT_EQ(an.valores_yagi.rd, 0);
    EXPECT_EQ(an.valores_yagi.tipo, 0);

    ConstructorYagi d(an, nullptr);
    d.show();
    EXPECT_EQ(Texto(&d, 119), "2.5");
    EXPECT_EQ(Texto(&d, 117), "0");
    EXPECT_EQ(Texto(&d, 108), "DIPOLO DOBLADO");
    EXPECT_EQ(Texto(&d, 114), "0.02");
    Pulsa(&d, 1); // a zero radius is refused; the dialog stays
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(Mensajes(), (std::vector<MensajeRegistrado>{{"Los radios deben ser mayores que cero.", "Error en los datos::"}}));
    EXPECT_EQ(Elementos(an), 1);
    EXPECT_EQ(an.MODIFICADO + an.CALCULAR + an.CORRIENTE, 0);
    // Text that is no number is refused first, the field named.
    Teclea(&d, 117, "0,01m");
    Mensajes().clear();
    Pulsa(&d, 1);
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(Mensajes(), (std::vector<MensajeRegistrado>{
                              {"\"0,01m\" no es un número válido para \"Radio (directores)\" (escríbalo como 0.47 o "
                               "0,47).",
                               "Error en los datos::"}}));
    Teclea(&d, 117, "0,01");
    Pulsa(&d, 1);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(an.valores_yagi.rd, 0.01L);
    EXPECT_EQ(Elementos(an), 5); // reflector, folded dipole, 3 directors
    EXPECT_EQ(an.primer_elemento->siguiente_elemento->tipo, dipolo_doblado);
    EXPECT_EQ(an.numero_actual, 5);
    EXPECT_EQ(an.MODIFICADO + an.CALCULAR + an.CORRIENTE, 3);
}

// ---- array builder

TEST_F(Dialogos, ArrayPorDefectoYCancelar)
{
    {
        ConstructorArray d(an, nullptr);
        d.show();
        EXPECT_EQ(d.objectName(), "DIALOG_ARR");
        EXPECT_EQ(d.windowTitle(), "ARRAY DE DIPOLOS");
        const char* iniciales[] = {"0.5", "0.01", "3", "3", "1", "3", "0.25", "0.25", "1", "0", "0", "0"};
        for (int i = 0; i < 12; ++i)
            EXPECT_EQ(Texto(&d, 111 + i), iniciales[i]) << 111 + i;
        Teclea(&d, 114, "4");
        Teclea(&d, 120, "90");
        d.close(); // the close box: ends with 1, builds nothing
        EXPECT_FALSE(d.isVisible());
        EXPECT_EQ(d.result(), 1);
    }
    EXPECT_EQ(Elementos(an), 1);
    ConstructorArray d(an, nullptr);
    d.show();
    EXPECT_EQ(Texto(&d, 114), "4");
    Teclea(&d, 114, "3");
    Teclea(&d, 120, "0");
    Pulsa(&d, 1);
    EXPECT_FALSE(d.isVisible());
    ASSERT_EQ(Elementos(an), 9);
    EXPECT_EQ(an.ultimo_elemento->posicion.x, static_cast<long double>(0.5));
    EXPECT_EQ(an.ultimo_elemento->posicion.z, 2);
    EXPECT_EQ(an.MODIFICADO + an.CALCULAR + an.CORRIENTE, 3);
    EXPECT_TRUE(Mensajes().empty());
}

// ---- log-periodic builder

// The dialog shows the remembered values with their Spanish labels; the
// choice of how the longest dipole is given enables its field and leaves the
// other value as it was; typed values survive Cancel; "Cerrar" refuses what
// the builder's check refuses, with its message, and builds the list and its
// lines.
TEST_F(Dialogos, LogPeriodicaValoresRecordadosYConstruccion)
{
    using C = ConstructorLogPeriodica;
    {
        C d(an, nullptr);
        d.show();
        EXPECT_EQ(d.objectName(), "DIALOG_LOGP");
        EXPECT_EQ(d.windowTitle(), "Constructor de antena logoperiódica");
        const std::pair<int, const char*> iniciales[] = {
            {C::CAMPO_TAU, "0.9"},  {C::CAMPO_SIGMA, "0.06"}, {C::CAMPO_NUMERO, "10"}, {C::CAMPO_FRECUENCIA, "200"},
            {C::CAMPO_RADIO, "0.005"}, {C::CAMPO_MODOS, "5"}, {C::CAMPO_Z0, "75"}};
        for (const auto& [id, texto] : iniciales)
            EXPECT_EQ(Texto(&d, id), texto) << id;
        EXPECT_EQ(Texto(&d, C::CAMPO_LONGITUD), "- - - - - -");
        EXPECT_FALSE(Activo(&d, C::CAMPO_LONGITUD));
        // Each field with its label.
        const std::pair<int, const char*> etiquetas[] = {
            {C::CAMPO_TAU, "τ (relación de escala):"},
            {C::CAMPO_SIGMA, "σ (espaciado relativo):"},
            {C::CAMPO_NUMERO, "Número de elementos:"},
            {C::LISTA_DIMENSION, "Elemento más largo dado por:"},
            {C::CAMPO_LONGITUD, "Longitud del elemento más largo:"},
            {C::CAMPO_FRECUENCIA, "Frecuencia más baja (MHz):"},
            {C::CAMPO_RADIO, "Radio (el mismo en todos):"},
            {C::CAMPO_MODOS, "Modos por dipolo:"},
            {C::CAMPO_Z0, "Impedancia de la línea (Ω):"}};
        for (const auto& [id, texto] : etiquetas) {
            bool hallada = false;
            for (const QLabel* l : d.findChildren<QLabel*>())
                hallada = hallada || (l->text() == QString::fromUtf8(texto) && l->buddy() == Control(&d, id));
            EXPECT_TRUE(hallada) << texto;
        }
        auto* dimension = Control<QComboBox>(&d, C::LISTA_DIMENSION);
        ASSERT_NE(dimension, nullptr);
        ASSERT_EQ(dimension->count(), 2);
        EXPECT_EQ(dimension->itemText(0), "Longitud del elemento más largo");
        EXPECT_EQ(dimension->itemText(1), "Frecuencia más baja");
        EXPECT_EQ(dimension->currentIndex(), 1);

        dimension->setCurrentIndex(0);
        emit dimension->activated(0);
        EXPECT_FALSE(an.valores_logperiodica.por_frecuencia);
        EXPECT_TRUE(Activo(&d, C::CAMPO_LONGITUD));
        EXPECT_EQ(Texto(&d, C::CAMPO_LONGITUD), "0.75");
        EXPECT_FALSE(Activo(&d, C::CAMPO_FRECUENCIA));
        EXPECT_EQ(Texto(&d, C::CAMPO_FRECUENCIA), "- - - - - -");
        EXPECT_EQ(an.valores_logperiodica.f_mhz, 200); // never cleared
        Teclea(&d, C::CAMPO_LONGITUD, "1.5");
        Teclea(&d, C::CAMPO_TAU, "0.88");
        Teclea(&d, C::CAMPO_NUMERO, "2.5");
        QTest::keyClick(&d, Qt::Key_Escape);
        EXPECT_FALSE(d.isVisible());
        EXPECT_EQ(d.result(), 1);
    }
    EXPECT_EQ(Elementos(an), 1);
    EXPECT_TRUE(an.lineas.empty());
    EXPECT_EQ(an.valores_logperiodica.l, 1.5L);
    EXPECT_EQ(an.valores_logperiodica.tau, 0.88L);

    C d(an, nullptr);
    d.show();
    EXPECT_EQ(Control<QComboBox>(&d, C::LISTA_DIMENSION)->currentIndex(), 0);
    EXPECT_EQ(Texto(&d, C::CAMPO_LONGITUD), "1.5");
    EXPECT_EQ(Texto(&d, C::CAMPO_NUMERO), "2.5");
    Pulsa(&d, 1); // not a whole number of elements: refused, the dialog stays
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(Mensajes(), (std::vector<MensajeRegistrado>{{ErrorLogPeriodica(an.valores_logperiodica),
                                                           "Error en los datos::"}}));
    EXPECT_EQ(Mensajes()[0].texto, "El número de elementos debe ser un número entero no menor que dos.");
    EXPECT_EQ(an.MODIFICADO + an.CALCULAR + an.CORRIENTE, 0);
    // Text that is no number is refused first, the field named.
    Teclea(&d, C::CAMPO_SIGMA, "0,06x");
    Mensajes().clear();
    Pulsa(&d, 1);
    EXPECT_TRUE(d.isVisible());
    ASSERT_EQ(Mensajes().size(), 1u);
    EXPECT_NE(Mensajes()[0].texto.find("\"σ (espaciado relativo)\""), std::string::npos) << Mensajes()[0].texto;
    Teclea(&d, C::CAMPO_SIGMA, "0,06");
    Teclea(&d, C::CAMPO_NUMERO, "8");
    Mensajes().clear();
    Pulsa(&d, 1);
    EXPECT_FALSE(d.isVisible());
    EXPECT_TRUE(Mensajes().empty());
    ASSERT_EQ(Elementos(an), 8);
    EXPECT_EQ(an.primer_elemento->longitud, 1.5L);
    EXPECT_TRUE(EsNoNulo(an.ultimo_elemento->alimentacion));
    EXPECT_EQ(an.lineas.size(), 7u);
    EXPECT_EQ(an.numero_actual, 8);
    EXPECT_EQ(an.MODIFICADO + an.CALCULAR + an.CORRIENTE, 3);
}

// ---- the builders' height above a ground

// Over a ground each builder shows its height, labelled, and lays its
// antenna at it; in free space the field is not there (the dialog as it
// was without grounds) and the remembered height stays.
TEST_F(Dialogos, LosConstructoresMuestranLaAlturaSoloSobreElSuelo)
{
    enum Constructor { yagi, array, logperiodica };
    struct Caso {
        Constructor constructor;
        int campo;
        int campos; // in free space
    };
    for (const Caso& c : {Caso{yagi, ConstructorYagi::CAMPO_ALTURA, 16}, Caso{array, ConstructorArray::CAMPO_ALTURA, 12},
                          Caso{logperiodica, ConstructorLogPeriodica::CAMPO_ALTURA, 8}}) {
        SCOPED_TRACE(c.constructor);
        EstadoInicial(an);
        InicializarVariables(an);
        Mensajes().clear();
        auto abre = [&]() -> std::unique_ptr<DialogoVastreno> {
            switch (c.constructor) {
            case yagi: return std::make_unique<ConstructorYagi>(an, nullptr);
            case array: return std::make_unique<ConstructorArray>(an, nullptr);
            case logperiodica: break;
            }
            return std::make_unique<ConstructorLogPeriodica>(an, nullptr);
        };
        {
            auto d = abre();
            EXPECT_EQ(Control<CampoEdicion>(d.get(), c.campo), nullptr);
            EXPECT_EQ(d->findChildren<CampoEdicion*>().size(), c.campos);
        }
        an.suelo = {TipoSuelo::perfecto, DipolosSobreSuelo::horizontales, 13, 0.005};
        auto d = abre();
        d->show();
        ASSERT_NE(Control<CampoEdicion>(d.get(), c.campo), nullptr);
        EXPECT_EQ(Texto(d.get(), c.campo), "0");
        bool etiqueta = false;
        for (const QLabel* l : d->findChildren<QLabel*>())
            etiqueta = etiqueta || (l->text() == "Altura sobre el suelo:" &&
                                    l->buddy() == Control<CampoEdicion>(d.get(), c.campo));
        EXPECT_TRUE(etiqueta);
        Pulsa(d.get(), 1); // at the origin the antenna touches the ground
        EXPECT_TRUE(d->isVisible());
        ASSERT_EQ(Mensajes().size(), 1u);
        EXPECT_NE(Mensajes()[0].texto.find("toca o atraviesa el suelo"), std::string::npos);
        Teclea(d.get(), c.campo, "2");
        Pulsa(d.get(), 1);
        EXPECT_FALSE(d->isVisible());
        EXPECT_EQ(c.constructor == yagi    ? an.valores_yagi.altura
                  : c.constructor == array ? an.valores_array.altura
                                           : an.valores_logperiodica.altura,
                  2);
        for (const elemento* e = an.primer_elemento; e; e = e->siguiente_elemento)
            EXPECT_GE(e->posicion.x, 2);
        EXPECT_EQ(an.primer_elemento->posicion.x, 2);
    }
}

} // namespace
