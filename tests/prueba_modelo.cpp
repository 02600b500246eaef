// The antenna model: start-up state, mode count, element checks, deletion
// and collision test.
#include "model/declara.h"
#include "model/funcione.h"
#include "solver/adaptar.h"
#include "tests/estado.h"
#include "tests/listas.h"
#include "tests/registro.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class Modelo : public ::testing::Test {
protected:
    Analisis an;

    void SetUp() override
    {
        EstadoInicial(an);
        InicializarVariables(an);
    }
    void TearDown() override { EstadoInicial(an); }

    static elemento Dipolo(long double x, long double y, long double z, long double radio = 0.01,
                           long double longitud = 0.5)
    {
        elemento e = ElementoPredeterminado();
        e.posicion = {x, y, z};
        e.radio = radio;
        e.longitud = longitud;
        return e;
    }

    RegistroMensajes registro;
};

TEST_F(Modelo, ArrancaConUnDipoloPredeterminado)
{
    ASSERT_NE(an.primer_elemento, nullptr);
    EXPECT_EQ(an.primer_elemento, an.ultimo_elemento);
    EXPECT_EQ(an.elemento_actual, an.primer_elemento);
    EXPECT_EQ(an.numero_actual, 1);
    EXPECT_EQ(an.ultimo_numero, 1);
    EXPECT_EQ(an.primer_elemento->siguiente_elemento, nullptr);
    EXPECT_EQ(an.primer_elemento->elemento_anterior, nullptr);
    const elemento& e = *an.primer_elemento;
    EXPECT_EQ(e.tipo, dipolo);
    EXPECT_EQ(e.n_dipolos_ancho, 1);
    EXPECT_EQ(e.n_dipolos_alto, 1);
    EXPECT_EQ(e.longitud, 0.5L);
    EXPECT_EQ(e.radio, static_cast<long double>(0.01));
    EXPECT_EQ(e.separacion, static_cast<long double>(0.1));
    EXPECT_EQ(e.angulo_entre_caras, static_cast<long double>(1.5707963267948966));
    EXPECT_EQ(e.modos_dipolo, 5);
    EXPECT_EQ(e.alimentacion.r, 1.0L);
    EXPECT_EQ(e.alimentacion.i, 0.0L);
    // Arrays for one mode: row 0 has columns 0 and 1, plus the spare entry.
    EXPECT_EQ(an.maximo_dipolos, 1);
    EXPECT_NE(an.matriz_z, nullptr);
    EXPECT_EQ(Ind(an, 0, 1), 1);
    EXPECT_EQ(an.Frec, static_cast<long double>(0.3));
    EXPECT_EQ(an.Lambda, 30 / static_cast<long double>(0.3));
    EXPECT_TRUE(registro.mensajes.empty());
}

TEST_F(Modelo, CuentaLosModosDeCadaClaseYDejaElCursorNulo)
{
    elemento p = ElementoPredeterminado();
    p.tipo = plano;
    p.modos_dipolo = 3;
    p.n_dipolos_ancho = 4;
    p.n_dipolos_alto = 2;
    elemento r = ElementoPredeterminado();
    r.tipo = reflector;
    r.modos_dipolo = 3;
    r.n_dipolos_ancho = 5;
    elemento vacio = p; // no rows: no dipoles, no modes
    vacio.n_dipolos_alto = 0;
    elemento negativo = p;
    negativo.n_dipolos_alto = -3;
    Lista(an, {ElementoPredeterminado(), p, r, vacio, negativo});
    EXPECT_EQ(NumeroModos(an), 5 + 24 + 15);
    EXPECT_EQ(an.elemento_actual, an.primer_elemento); // the count moves no cursor
    // The solver's count keeps it, and leaves the cursor null as the
    // analysis's walks of the list do.
    EXPECT_EQ(ContarModos(an), 5 + 24 + 15);
    EXPECT_EQ(an.maximo_dipolos, 5 + 24 + 15);
    EXPECT_EQ(an.elemento_actual, nullptr);
}

TEST_F(Modelo, UnTotalDeModosQueNoCabeEnDieciseisBitsNoDaVuelta)
{
    elemento p = ElementoPredeterminado();
    p.tipo = plano;
    p.modos_dipolo = 1000;
    p.n_dipolos_ancho = 1000;
    p.n_dipolos_alto = 1000; // 10^9 modes: the 32-bit product itself is near the limit
    Lista(an, {p, p, p});
    EXPECT_EQ(NumeroModos(an), INT32_MAX);
    EXPECT_EQ(ContarModos(an), INT32_MAX);
    EXPECT_EQ(an.maximo_dipolos, 0);
}

struct CasoVerificacion {
    const char* nombre;
    void (*prepara)(elemento&);
    const char* texto; // nullptr: accepted
    const char* titulo;
};

const CasoVerificacion casos_verificacion[] = {
    {"valido", [](elemento&) {}, nullptr, nullptr},
    {"longitud", [](elemento& e) { e.longitud = 0; }, "La longitud debe ser mayor que cero.", "Error en los datos:"},
    {"radio", [](elemento& e) { e.radio = -1; }, "El radio debe ser mayor que cero.", "Error en los datos:"},
    {"modos", [](elemento& e) { e.modos_dipolo = 0; }, "El número de modos debe ser mayor que cero.",
     "Error en los datos:"},
    {"modos_pares_alimentado", [](elemento& e) { e.modos_dipolo = 4; },
     "El número de modos debe ser impar para que la alimentación esté en el centro del dipolo.",
     "Error en los datos:"},
    {"modos_pares_alimentado_imaginario",
     [](elemento& e) {
         e.modos_dipolo = 4;
         e.alimentacion = {0, 0.5};
     },
     "El número de modos debe ser impar para que la alimentación esté en el centro del dipolo.",
     "Error en los datos:"},
    {"modos_pares_sin_alimentar",
     [](elemento& e) {
         e.modos_dipolo = 4;
         e.alimentacion = {0, 0};
     },
     nullptr, nullptr},
    {"plano_modos_pares_alimentado",
     [](elemento& e) {
         e.tipo = plano;
         e.modos_dipolo = 2;
     },
     "El número de modos debe ser impar para que la alimentación esté en el centro del dipolo.",
     "Error en los datos:"},
    {"doblado_separacion",
     [](elemento& e) {
         e.tipo = dipolo_doblado;
         e.separacion = 0;
     },
     "La separación debe ser mayor que cero.", "Error en los datos:"},
    {"doblado_separacion_menor_que_radio",
     [](elemento& e) {
         e.tipo = dipolo_doblado;
         e.separacion = 0.01; // equal to the radius: a line impedance of 0
     },
     "La separación debe ser mayor que el radio.", "Error en los datos:"},
    {"plano_separacion",
     [](elemento& e) {
         e.tipo = plano;
         e.separacion = -0.1;
     },
     "La separación a lo ancho debe ser mayor que cero.", "Error en los datos:"},
    {"plano_dipolos",
     [](elemento& e) {
         e.tipo = plano;
         e.n_dipolos_ancho = 0;
     },
     "El nº de dipolos a lo ancho debe ser al menos uno.", "Error en los datos:"},
    // Without a row the plano would vanish from the analysis.
    {"plano_sin_filas",
     [](elemento& e) {
         e.tipo = plano;
         e.n_dipolos_alto = -2;
     },
     "El nº de dipolos a lo alto debe ser al menos uno.", "Error en los datos:"},
    // Every number, used by the kind or not, in the range of every input.
    {"numero_fuera_de_intervalo",
     [](elemento& e) { e.posicion.y = 1e400L; },
     "El elemento tiene un número fuera del intervalo admitido (0, o de 2.2e-308 a 1.8e308 en valor absoluto).",
     "Error en los datos:"},
    {"reflector_separacion",
     [](elemento& e) {
         e.tipo = reflector;
         e.separacion = 0;
     },
     "La separación debe ser mayor que cero.", "Error en los datos:"},
    {"reflector_dipolos",
     [](elemento& e) {
         e.tipo = reflector;
         e.n_dipolos_ancho = 0;
     },
     "El número de dipolos debe ser mayor que cero.", "Error en los datos:"},
    {"reflector_angulo_negativo",
     [](elemento& e) {
         e.tipo = reflector;
         e.angulo_entre_caras = -0.1;
     },
     "El ángulo entre caras debe ser mayor que cero.", "Error en los datos:"},
    {"reflector_angulo_cero",
     [](elemento& e) {
         e.tipo = reflector;
         e.angulo_entre_caras = 0;
     },
     "Un ángulo entre caras de 0º se considera como 180º.", "Atención:"},
    // The first failing check is the one reported.
    {"orden",
     [](elemento& e) {
         e.radio = 0;
         e.modos_dipolo = 0;
     },
     "El radio debe ser mayor que cero.", "Error en los datos:"},
};

TEST_F(Modelo, VerificarDatosDaElPrimerFalloConSuTexto)
{
    for (const CasoVerificacion& c : casos_verificacion) {
        SCOPED_TRACE(c.nombre);
        elemento e = ElementoPredeterminado();
        c.prepara(e);
        Lista(an, {e});
        registro.mensajes.clear();
        const int r = VerificarDatos(an);
        if (!c.texto) {
            EXPECT_EQ(r, 1);
            EXPECT_TRUE(registro.mensajes.empty());
        } else {
            EXPECT_EQ(r, 0);
            ASSERT_EQ(registro.mensajes.size(), 1u);
            EXPECT_EQ(registro.mensajes[0], (MensajeRegistrado{c.texto, c.titulo}));
        }
    }
}

TEST_F(Modelo, UnReflectorConAnguloCeroSeRechazaUnaVezYQuedaPlano)
{
    elemento e = ElementoPredeterminado();
    e.tipo = reflector;
    e.angulo_entre_caras = 0;
    Lista(an, {e});
    EXPECT_EQ(VerificarDatos(an), 0);
    EXPECT_EQ(an.primer_elemento->angulo_entre_caras, static_cast<long double>(3.141592653589793));
    EXPECT_EQ(VerificarDatos(an), 1);
    EXPECT_EQ(registro.mensajes.size(), 1u);
}

TEST_F(Modelo, AlimentacionSoloCuentaDipolosYDoblados)
{
    elemento sin = ElementoPredeterminado();
    sin.alimentacion = {0, 0};
    elemento plano_alimentado = ElementoPredeterminado();
    plano_alimentado.tipo = plano;
    elemento reflector_alimentado = ElementoPredeterminado();
    reflector_alimentado.tipo = reflector;
    Lista(an, {sin, plano_alimentado, reflector_alimentado});
    EXPECT_EQ(Alimentacion(an), 0);
    ASSERT_EQ(registro.mensajes.size(), 1u);
    EXPECT_EQ(registro.mensajes[0], (MensajeRegistrado{"No hay ningún dipolo alimentado", "Error en los datos:"}));

    elemento doblado_imaginario = ElementoPredeterminado();
    doblado_imaginario.tipo = dipolo_doblado;
    doblado_imaginario.alimentacion = {0, -1};
    Lista(an, {sin, doblado_imaginario});
    an.elemento_actual = nullptr; // the walk does not use the cursor
    EXPECT_EQ(Alimentacion(an), 1);
    EXPECT_EQ(registro.mensajes.size(), 1u);
}

TEST_F(Modelo, BorrarDejaElCursorEnElVecino)
{
    struct Caso {
        int borrar;          // position deleted, 1-based
        int queda_en;        // position (in the old numbering) of the new cursor
        int numero_despues;  // numero_actual afterwards
    };
    for (const Caso c : {Caso{1, 2, 1}, Caso{2, 1, 1}, Caso{3, 2, 2}}) {
        SCOPED_TRACE(c.borrar);
        Lista(an, {Dipolo(0, 0, 0), Dipolo(1, 0, 0), Dipolo(2, 0, 0)});
        elemento* antes[3] = {an.primer_elemento, an.primer_elemento->siguiente_elemento, an.ultimo_elemento};
        an.elemento_actual = antes[c.borrar - 1];
        an.numero_actual = static_cast<std::int16_t>(c.borrar);
        Borrar_elemento(an);
        EXPECT_EQ(an.ultimo_numero, 2);
        EXPECT_EQ(an.numero_actual, c.numero_despues);
        EXPECT_EQ(an.elemento_actual, antes[c.queda_en - 1]);
        // The list stays well linked in both directions.
        EXPECT_EQ(an.primer_elemento->elemento_anterior, nullptr);
        EXPECT_EQ(an.ultimo_elemento->siguiente_elemento, nullptr);
        EXPECT_EQ(an.primer_elemento->siguiente_elemento, an.ultimo_elemento);
        EXPECT_EQ(an.ultimo_elemento->elemento_anterior, an.primer_elemento);
        // Positions follow the order: the cursor's number is its place.
        int n = 1;
        for (elemento* e = an.primer_elemento; e != an.elemento_actual; e = e->siguiente_elemento)
            ++n;
        EXPECT_EQ(n, an.numero_actual);
    }
    Lista(an, {Dipolo(0, 0, 0)});
    elemento* unico = an.primer_elemento;
    Borrar_elemento(an);
    EXPECT_EQ(an.primer_elemento, unico);
    EXPECT_EQ(an.ultimo_numero, 1);
    EXPECT_TRUE(registro.mensajes.empty());
}

struct CasoColision {
    const char* nombre;
    std::vector<elemento> elementos;
    const char* texto; // nullptr: no collision
};

elemento Con(elemento e, void (*cambia)(elemento&))
{
    cambia(e);
    return e;
}

TEST_F(Modelo, ColisionNombraElPrimerParQueSeSolapa)
{
    const elemento doblado = Con(ElementoPredeterminado(), [](elemento& e) { e.tipo = dipolo_doblado; });
    const elemento plano_apretado = Con(ElementoPredeterminado(), [](elemento& e) {
        e.tipo = plano;
        e.n_dipolos_ancho = 3;
        e.separacion = 0.005; // its own dipoles overlap: not tested
        e.posicion = {5, 5, 0};
    });
    const elemento plano_sin_filas = Con(ElementoPredeterminado(), [](elemento& e) {
        e.tipo = plano;
        e.n_dipolos_alto = 0;
    });
    const elemento reflector_vacio = Con(ElementoPredeterminado(), [](elemento& e) {
        e.tipo = reflector;
        e.n_dipolos_ancho = 0;
    });
    // Even count: no dipole at the corner, dipoles at s and 2 s on each face.
    const elemento reflector4 = Con(ElementoPredeterminado(), [](elemento& e) {
        e.tipo = reflector;
        e.n_dipolos_ancho = 4;
        e.separacion = 1;
        e.angulo_eje_x = 0;
        e.angulo_entre_caras = 3.141592653589793 / 2;
    });
    const elemento reflector5 = Con(reflector4, [](elemento& e) { e.n_dipolos_ancho = 5; });

    const CasoColision casos[] = {
        {"uno_solo", {Dipolo(0, 0, 0)}, nullptr},
        {"misma_posicion", {Dipolo(0, 0, 0), Dipolo(0, 0, 0)}, "Colisión entre los elementos 1 y 2"},
        {"colineales_tocandose", {Dipolo(0, 0, 0), Dipolo(0, 0, 0.5)}, nullptr},
        {"colineales_solapados", {Dipolo(0, 0, 0), Dipolo(0, 0, 0.49)}, "Colisión entre los elementos 1 y 2"},
        {"paralelos_a_0_019", {Dipolo(0, 0, 0), Dipolo(0.019, 0, 0)}, "Colisión entre los elementos 1 y 2"},
        // Surfaces that touch collide; a hair apart they do not.
        {"paralelos_a_0_02", {Dipolo(0, 0, 0), Dipolo(0.02, 0, 0)}, "Colisión entre los elementos 1 y 2"},
        {"paralelos_a_0_0200001", {Dipolo(0, 0, 0), Dipolo(0.0200001L, 0, 0)}, nullptr},
        {"radios_1_y_3_mm_a_4_mm", {Dipolo(0, 0, 0, 0.001L), Dipolo(0.004L, 0, 0, 0.003L)},
         "Colisión entre los elementos 1 y 2"},
        {"radios_1_y_3_mm_a_4_001_mm", {Dipolo(0, 0, 0, 0.001L), Dipolo(0.004001L, 0, 0, 0.003L)}, nullptr},
        {"paralelos_a_0_03", {Dipolo(0, 0, 0), Dipolo(0, 0.03, 0)}, nullptr},
        {"doblado_a_0_04", {doblado, Dipolo(0.04, 0, 0)}, "Colisión entre los elementos 1 y 2"},
        {"doblado_a_0_05", {doblado, Dipolo(0.05, 0, 0)}, nullptr},
        {"primero_el_par_1_3",
         {Dipolo(0, 0, 0), Dipolo(0.5, 0, 0), Dipolo(0.01, 0, 0), Dipolo(0.5, 0, 0)},
         "Colisión entre los elementos 1 y 3"},
        {"plano_consigo_mismo", {plano_apretado, Dipolo(0, 0, 0)}, nullptr},
        {"sin_dipolos", {plano_sin_filas, reflector_vacio, Dipolo(0, 0, 0)}, nullptr},
        {"reflector_par_sin_vertice", {reflector4, Dipolo(0, 0, 0)}, nullptr},
        {"reflector_par_en_la_cara", {reflector4, Dipolo(2, 0, 0)}, "Colisión entre los elementos 1 y 2"},
        {"reflector_par_segunda_cara", {reflector4, Dipolo(0, 1, 0)}, "Colisión entre los elementos 1 y 2"},
        {"reflector_impar_con_vertice", {reflector5, Dipolo(0, 0, 0)}, "Colisión entre los elementos 1 y 2"},
        {"reflector_impar_sin_tercero", {reflector5, Dipolo(3, 0, 0)}, nullptr},
    };
    for (const CasoColision& c : casos) {
        SCOPED_TRACE(c.nombre);
        Lista(an, c.elementos);
        registro.mensajes.clear();
        const int r = Colision(an);
        if (!c.texto) {
            EXPECT_EQ(r, 0);
            EXPECT_TRUE(registro.mensajes.empty());
        } else {
            EXPECT_EQ(r, 1);
            ASSERT_EQ(registro.mensajes.size(), 1u);
            EXPECT_EQ(registro.mensajes[0], (MensajeRegistrado{c.texto, "Error en los datos:"}));
        }
    }
}

} // namespace
