// The Yagi and array builders and the element editors' list steps, without
// their dialogs; the same builders behind the batch analyser's "yagi" and
// "array" objects.
#include "cli/lote.h"
#include "definition/archivo.h"
#include "definition/nec.h"
#include "definition/constructores.h"
#include "definition/edicion.h"
#include "definition/edicion_lineas.h"
#include "model/declara.h"
#include "model/funcione.h"
#include "pattern/estado.h"
#include "pattern/servicios.h"
#include "solver/adaptar.h"
#include "solver/ganancia.h"
#include "solver/vastreno.h"
#include "tests/bits.h"
#include "tests/estado.h"
#include "tests/lote_en_proceso.h"
#include "tests/registro.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using nlohmann::json;

namespace {

std::vector<elemento> Lista(const Analisis& an)
{
    std::vector<elemento> v;
    for (const elemento* e = an.primer_elemento; e; e = e->siguiente_elemento)
        v.push_back(*e);
    return v;
}

// The links of the list agree with its ends, count and cursor.
void ListaConsistente(const Analisis& an)
{
    int n = 0;
    const elemento* anterior = nullptr;
    for (const elemento* e = an.primer_elemento; e; e = e->siguiente_elemento) {
        EXPECT_EQ(e->elemento_anterior, anterior);
        anterior = e;
        ++n;
    }
    EXPECT_EQ(an.ultimo_elemento, anterior);
    EXPECT_EQ(n, an.ultimo_numero);
    int posicion = 0;
    for (const elemento* e = an.primer_elemento; e; e = e->siguiente_elemento) {
        ++posicion;
        if (e == an.elemento_actual) {
            EXPECT_EQ(posicion, an.numero_actual);
        }
    }
}

class Constructores : public ::testing::Test {
protected:
    void SetUp() override
    {
        EstadoInicial(an);
        InicializarVariables(an);
        an.MODIFICADO = an.CALCULAR = an.CORRIENTE = 0;
    }
    void TearDown() override { EstadoInicial(an); }

    // A fresh default list, nothing pending, no messages: the start of each
    // case of a builder's checks; the list's first element.
    elemento* DeNuevo()
    {
        EstadoInicial(an);
        InicializarVariables(an);
        an.MODIFICADO = an.CALCULAR = an.CORRIENTE = 0;
        mensajes.mensajes.clear();
        return an.primer_elemento;
    }

    // A builder's "Cerrar" that gave r: with `mensaje`, refused with that
    // message alone and the list `antes` and the flags untouched; without,
    // built with no message.
    void Construida(int r, const char* mensaje, const elemento* antes)
    {
        if (mensaje) {
            EXPECT_EQ(r, 0);
            ASSERT_EQ(mensajes.mensajes.size(), 1u);
            EXPECT_EQ(mensajes.mensajes[0], (MensajeRegistrado{mensaje, "Error en los datos::"}));
            EXPECT_EQ(an.primer_elemento, antes); // the list is untouched
            EXPECT_EQ(an.ultimo_numero, 1);
            EXPECT_EQ(an.MODIFICADO + an.CALCULAR + an.CORRIENTE, 0);
        } else {
            EXPECT_EQ(r, 1);
            EXPECT_TRUE(mensajes.mensajes.empty());
        }
    }

    Analisis an;
    // Records what would have been shown to the user, as text and title pairs. Tests that loop
    // over cases clear it by hand, because it lives as long as the whole test.
    RegistroMensajes mensajes;
};

// ---- Yagi

// A built list replaces the old one whole: the loads, conductivities and
// lines of the old elements go with them, instead of falling on the new
// elements of the same numbers (a 50 ohm load, copper wire and a straight
// 300 ohm line between elements 1 and 2, then the Yagi, the array and the
// log-periodic array, which brings only its own crossed lines).
TEST_F(Constructores, LaListaNuevaNoHeredaCargas)
{
    for (int constructor = 0; constructor < 3; ++constructor) {
        SCOPED_TRACE(constructor);
        Carga c;
        c.elemento = 1;
        c.tipo = TipoCarga::impedancia;
        c.r = 50;
        an.cargas = {c};
        an.conductores = {{1, 5.8e7L}};
        LineaTransmision l;
        l.z0 = 300;
        an.lineas = {l};
        const int hecho = constructor == 0   ? ConstruirYagi(an, an.valores_yagi)
                          : constructor == 1 ? ConstruirArray(an, an.valores_array)
                                             : ConstruirLogPeriodica(an, an.valores_logperiodica);
        ASSERT_EQ(hecho, 1);
        EXPECT_TRUE(an.cargas.empty());
        EXPECT_TRUE(an.conductores.empty());
        if (constructor < 2) {
            EXPECT_TRUE(an.lineas.empty());
        } else {
            ASSERT_EQ(an.lineas.size(), static_cast<std::size_t>(an.ultimo_numero - 1));
            for (const LineaTransmision& x : an.lineas)
                EXPECT_TRUE(x.cruzada && x.z0 == an.valores_logperiodica.z0);
        }
    }
}

TEST_F(Constructores, YagiInicial)
{
    ASSERT_EQ(ConstruirYagi(an, an.valores_yagi), 1);
    EXPECT_TRUE(mensajes.mensajes.empty());
    ListaConsistente(an);
    const auto l = Lista(an);
    ASSERT_EQ(l.size(), 3u);
    EXPECT_EQ(an.ultimo_numero, 3);
    EXPECT_EQ(an.numero_actual, 3);
    EXPECT_EQ(an.elemento_actual, an.ultimo_elemento);

    const elemento& r = l[0];
    EXPECT_EQ(r.tipo, reflector);
    EXPECT_EQ(r.n_dipolos_ancho, 1);
    EXPECT_EQ(r.n_dipolos_alto, 0);
    EXPECT_EQ(r.longitud, static_cast<long double>(0.6));
    EXPECT_EQ(r.radio, static_cast<long double>(0.01));
    EXPECT_EQ(r.separacion, static_cast<long double>(0.25));
    EXPECT_EQ(r.posicion.x, 0);
    EXPECT_EQ(r.posicion.y, 0);
    EXPECT_EQ(r.angulo_eje_x, PI / 4);
    EXPECT_EQ(r.angulo_entre_caras, PI / 2);
    EXPECT_EQ(r.modos_dipolo, 3);
    EXPECT_FALSE(EsNoNulo(r.alimentacion));

    const elemento& a = l[1];
    EXPECT_EQ(a.tipo, dipolo);
    EXPECT_EQ(a.longitud, static_cast<long double>(0.5));
    EXPECT_EQ(a.posicion.y, static_cast<long double>(0.25));
    EXPECT_EQ(a.separacion, static_cast<long double>(0.25)); // carried by a plain dipole too
    EXPECT_EQ(a.alimentacion.r, 1);
    EXPECT_EQ(a.alimentacion.i, 0);
    EXPECT_EQ(a.modos_dipolo, 3);
    EXPECT_EQ(a.n_dipolos_alto, 0);

    const elemento& d = l[2];
    EXPECT_EQ(d.tipo, dipolo);
    EXPECT_EQ(d.longitud, static_cast<long double>(0.4));
    EXPECT_EQ(d.posicion.y, static_cast<long double>(0.5));
    EXPECT_EQ(d.separacion, 0);
    EXPECT_FALSE(EsNoNulo(d.alimentacion));
    for (const elemento& e : l) {
        EXPECT_EQ(e.posicion.x, 0);
        EXPECT_EQ(e.posicion.z, 0);
    }
    EXPECT_EQ(an.MODIFICADO, 1);
    EXPECT_EQ(an.CALCULAR, 1);
    EXPECT_EQ(an.CORRIENTE, 1);
    // The built list is one the solver takes: 3 + 3 + 3 modes.
    EXPECT_EQ(NumeroModos(an), 9);
}

TEST_F(Constructores, YagiCuentasReales)
{
    struct Caso {
        long double nr, nd;
        std::size_t elementos;
        int dipolos_reflector; // -1: no reflector
        std::vector<long double> y_directores;
    };
    const Caso casos[] = {
        {2.7, 1, 3, 2, {0.5}},
        {0, 1, 2, -1, {0.5}},
        {1, 2.5, 5, 1, {0.5, 0.75, 1.0}},
        {1, 0, 2, 1, {}},
        {0, 0, 1, -1, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << "nr " << static_cast<double>(c.nr) << " nd " << static_cast<double>(c.nd));
        ValoresYagi v;
        v.nr = c.nr;
        v.nd = c.nd;
        ASSERT_EQ(ConstruirYagi(an, v), 1);
        ListaConsistente(an);
        const auto l = Lista(an);
        ASSERT_EQ(l.size(), c.elementos);
        std::size_t i = 0;
        if (c.dipolos_reflector >= 0) {
            EXPECT_EQ(l[0].tipo, reflector);
            EXPECT_EQ(l[0].n_dipolos_ancho, c.dipolos_reflector);
            ++i;
        }
        EXPECT_EQ(l[i].tipo, dipolo);
        EXPECT_TRUE(EsNoNulo(l[i].alimentacion));
        EXPECT_EQ(l[i].posicion.y, static_cast<long double>(0.25)); // at dr with or without a reflector
        ++i;
        ASSERT_EQ(l.size() - i, c.y_directores.size());
        for (std::size_t j = 0; j < c.y_directores.size(); ++j)
            EXPECT_NEAR(static_cast<double>(l[i + j].posicion.y), static_cast<double>(c.y_directores[j]), 1e-18);
    }
    EXPECT_TRUE(mensajes.mensajes.empty());
}

TEST_F(Constructores, YagiValidacionEnSuOrden)
{
    struct Caso {
        const char* que;
        void (*cambia)(ValoresYagi&);
        const char* mensaje; // nullptr: accepted
    };
    const Caso casos[] = {
        {"lr 0", [](ValoresYagi& v) { v.lr = 0; }, "Las longitudes deben ser mayores que cero."},
        {"ld -1 y rr 0", [](ValoresYagi& v) { v.ld = -1, v.rr = 0; }, "Las longitudes deben ser mayores que cero."},
        {"dr 0", [](ValoresYagi& v) { v.dr = 0; }, "Las distancias deben ser mayores que cero."},
        {"dd 0 y ra 0", [](ValoresYagi& v) { v.dd = 0, v.ra = 0; }, "Las distancias deben ser mayores que cero."},
        {"rd 0", [](ValoresYagi& v) { v.rd = 0; }, "Los radios deben ser mayores que cero."},
        {"mr 0", [](ValoresYagi& v) { v.mr = 0; }, "El nº de modos en cada elemento debe ser mayor que cero."},
        {"md 0.5", [](ValoresYagi& v) { v.md = 0.5; }, "El nº de modos en cada elemento debe ser mayor que cero."},
        // Before anything, every value in the range of every input number.
        {"dd 1e400 lr 0", [](ValoresYagi& v) { v.dd = 1e400L, v.lr = 0; },
         "Hay un valor fuera del intervalo admitido (0, o de 2.2e-308 a 1.8e308 en valor absoluto)."},
        {"nr -1 dr 0", [](ValoresYagi& v) { v.nr = -1, v.dr = 0; }, "El número de reflectores no puede ser negativo."},
        {"nd -1 dd 0", [](ValoresYagi& v) { v.nd = -1, v.dd = 0; }, "El número de directores no puede ser negativo."},
        {"sr 0", [](ValoresYagi& v) { v.sr = 0; }, "Las separaciones deben ser mayores que cero."},
        {"sd -1", [](ValoresYagi& v) { v.sd = -1; }, "Las separaciones deben ser mayores que cero."},
        {"doblado sa 0", [](ValoresYagi& v) { v.tipo = 0, v.sa = 0; },
         "La separacion en el alimentador debe ser mayor que cero."},
        {"doblado sa 0 y sd 0", [](ValoresYagi& v) { v.tipo = 0, v.sa = 0, v.sd = 0; },
         "Las separaciones deben ser mayores que cero."},
        // Parts that are absent need no distance or spacing.
        {"nr 0 dr 0 sr 0", [](ValoresYagi& v) { v.nr = 0, v.dr = 0, v.sr = 0; }, nullptr},
        {"nd 0 dd 0 sd 0", [](ValoresYagi& v) { v.nd = 0, v.dd = 0, v.sd = 0; }, nullptr},
        {"dipolo sa 0", [](ValoresYagi& v) { v.sa = 0; }, nullptr},
        {"modos pares", [](ValoresYagi& v) { v.mr = 2, v.md = 4; }, nullptr},
        // Lengths, radii and modes are tested for absent parts too.
        {"nr 0 lr 0", [](ValoresYagi& v) { v.nr = 0, v.lr = 0; }, "Las longitudes deben ser mayores que cero."},
        {"nd 0 md 0", [](ValoresYagi& v) { v.nd = 0, v.md = 0; },
         "El nº de modos en cada elemento debe ser mayor que cero."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        const elemento* antes = DeNuevo();
        ValoresYagi v;
        c.cambia(v);
        Construida(ConstruirYagi(an, v), c.mensaje, antes);
    }
}

TEST_F(Constructores, YagiDobladoYModosTruncados)
{
    ValoresYagi v;
    v.tipo = 0;
    v.sa = 0.05;
    v.ma = 5.9;
    v.mr = 1.5;
    ASSERT_EQ(ConstruirYagi(an, v), 1);
    const auto l = Lista(an);
    EXPECT_EQ(l[1].tipo, dipolo_doblado);
    EXPECT_EQ(l[1].separacion, static_cast<long double>(0.05));
    EXPECT_EQ(l[1].modos_dipolo, 5);
    EXPECT_EQ(l[0].modos_dipolo, 1);
}

// ---- array

TEST_F(Constructores, ArrayInicial)
{
    ASSERT_EQ(ConstruirArray(an, an.valores_array), 1);
    EXPECT_TRUE(mensajes.mensajes.empty());
    ListaConsistente(an);
    const auto l = Lista(an);
    ASSERT_EQ(l.size(), 9u);
    EXPECT_EQ(an.numero_actual, 9);
    EXPECT_EQ(an.elemento_actual, an.ultimo_elemento);
    // Element 1 + ix + 3 iz (ny = 1): x varies fastest, then z.
    for (int iz = 0; iz < 3; ++iz)
        for (int ix = 0; ix < 3; ++ix) {
            const elemento& e = l[ix + 3 * iz];
            SCOPED_TRACE(ix + 3 * iz + 1);
            EXPECT_EQ(e.tipo, dipolo);
            EXPECT_EQ(e.longitud, static_cast<long double>(0.5));
            EXPECT_EQ(e.radio, static_cast<long double>(0.01));
            EXPECT_EQ(e.modos_dipolo, 3);
            EXPECT_EQ(e.n_dipolos_ancho, 0);
            EXPECT_EQ(e.n_dipolos_alto, 0);
            EXPECT_EQ(e.posicion.x, ix * static_cast<long double>(0.25));
            EXPECT_EQ(e.posicion.y, 0);
            EXPECT_EQ(e.posicion.z, iz);
            EXPECT_EQ(e.alimentacion.r, 1);
            EXPECT_EQ(e.alimentacion.i, 0);
        }
    EXPECT_EQ(an.MODIFICADO + an.CALCULAR + an.CORRIENTE, 3);
}

TEST_F(Constructores, ArrayFaseProgresivaYCuentasReales)
{
    ValoresArray v;
    v.nx = 4;
    v.nz = 1;
    v.fx = 90;
    ASSERT_EQ(ConstruirArray(an, v), 1);
    const auto l = Lista(an);
    ASSERT_EQ(l.size(), 4u);
    const double esperado[4][2] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(static_cast<double>(l[i].alimentacion.r), esperado[i][0], 1e-15);
        EXPECT_NEAR(static_cast<double>(l[i].alimentacion.i), esperado[i][1], 1e-15);
    }

    // Phases along y and z add up: dipole (1, 1, 1) gets fx + fy + fz.
    v = ValoresArray{};
    v.nx = 2, v.ny = 2, v.nz = 2, v.fx = 10, v.fy = 20, v.fz = 30;
    ASSERT_EQ(ConstruirArray(an, v), 1);
    const auto m = Lista(an);
    ASSERT_EQ(m.size(), 8u);
    EXPECT_EQ(m[2].posicion.y, static_cast<long double>(0.25)); // element 1 + 0 + 2 (1 + 2 0)
    EXPECT_EQ(m[4].posicion.z, 1);                              // element 1 + 0 + 2 (0 + 2 1)
    EXPECT_NEAR(static_cast<double>(m[7].alimentacion.r), std::cos(M_PI / 3), 1e-15);
    EXPECT_NEAR(static_cast<double>(m[7].alimentacion.i), std::sin(M_PI / 3), 1e-15);

    v = ValoresArray{};
    v.nx = 0.5, v.ny = 1, v.nz = 2.5;
    ASSERT_EQ(ConstruirArray(an, v), 1);
    EXPECT_EQ(an.ultimo_numero, 3); // 1 along x, 3 along z
    EXPECT_TRUE(mensajes.mensajes.empty());
}

TEST_F(Constructores, ArrayValidacionEnSuOrden)
{
    struct Caso {
        const char* que;
        void (*cambia)(ValoresArray&);
        const char* mensaje;
        const char* titulo = "Error en los datos::"; // the builder's own checks
    };
    const Caso casos[] = {
        {"l 0 r 0", [](ValoresArray& v) { v.l = 0, v.r = 0; }, "Las longitudes deben ser mayores que cero."},
        {"r -1 m 0", [](ValoresArray& v) { v.r = -1, v.m = 0; }, "Los radios deben ser mayores que cero."},
        {"m 0.5", [](ValoresArray& v) { v.m = 0.5; }, "El nº de modos en cada elemento debe ser mayor que cero."},
        {"ny 0 sx 0", [](ValoresArray& v) { v.ny = 0, v.sx = 0; },
         "El número de dipolos debe ser al menos uno según todas las dimensiones espaciales."},
        {"nz -1", [](ValoresArray& v) { v.nz = -1; },
         "El número de dipolos debe ser al menos uno según todas las dimensiones espaciales."},
        {"sz 0", [](ValoresArray& v) { v.sz = 0; }, "Las separaciones deben ser mayores que cero."},
        {"ny 2 sy 0", [](ValoresArray& v) { v.ny = 2, v.sy = 0; }, "Las separaciones deben ser mayores que cero."},
        {"ny 1 sy 0", [](ValoresArray& v) { v.sy = 0; }, nullptr},
        // The list built passes the checks of every list: fed dipoles need
        // an odd count of modes, and dipoles 0.5 long 0.1 apart on one line
        // overlap.
        {"m par", [](ValoresArray& v) { v.m = 4; },
         "El número de modos debe ser impar para que la alimentación esté en el centro del dipolo.",
         "Error en los datos:"},
        {"sz menor que l", [](ValoresArray& v) { v.sz = 0.1; }, "Colisión entre los elementos 1 y 4",
         "Error en los datos:"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        EstadoInicial(an);
        InicializarVariables(an);
        elemento* antes = an.primer_elemento;
        mensajes.mensajes.clear();
        ValoresArray v;
        c.cambia(v);
        const int r = ConstruirArray(an, v);
        if (c.mensaje) {
            EXPECT_EQ(r, 0);
            ASSERT_EQ(mensajes.mensajes.size(), 1u);
            EXPECT_EQ(mensajes.mensajes[0], (MensajeRegistrado{c.mensaje, c.titulo}));
            EXPECT_EQ(an.primer_elemento, antes);
        } else {
            EXPECT_EQ(r, 1);
            EXPECT_TRUE(mensajes.mensajes.empty());
        }
    }
}

// ---- memory

// The free store that runs out after `restantes` more elements.
class AsignadorLimitado final : public AsignadorElementos {
public:
    // Once the budget is spent it reports failure by returning null, which the callers must
    // handle. Until then it hands over to the ordinary NuevoElemento, so the nodes are real ones
    // that the list code can release as usual.
    elemento* Nuevo(const elemento& datos) override
    {
        if (restantes <= 0)
            return nullptr;
        --restantes;
        return NuevoElemento(datos);
    }
    // Starts at zero, so each request fails until a test grants a number of elements.
    int restantes = 0;
};

TEST_F(Constructores, SinMemoriaALaMitadQuedaLaListaAnterior)
{
    const MensajeRegistrado sin_memoria{"No hay memoria suficiente. Utilize menos elementos.", "Atención:"};
    // A list of two elements to be replaced.
    ASSERT_EQ(SiguienteElemento(an, false), 1);
    elemento* primero = an.primer_elemento;
    elemento* segundo = an.ultimo_elemento;
    an.MODIFICADO = an.CALCULAR = an.CORRIENTE = 0;
    AsignadorLimitado asignador;
    const ServiciosInstalados servicios({.elementos = &asignador});
    for (int tras : {0, 1, 2}) { // the first element, after the reflector, after a director
        SCOPED_TRACE(tras);
        asignador.restantes = tras;
        mensajes.mensajes.clear();
        ValoresYagi v;
        v.nd = 3;
        EXPECT_EQ(ConstruirYagi(an, v), 0);
        ASSERT_EQ(mensajes.mensajes.size(), 1u);
        EXPECT_EQ(mensajes.mensajes[0], sin_memoria);
        EXPECT_EQ(an.primer_elemento, primero);
        EXPECT_EQ(an.ultimo_elemento, segundo);
        ListaConsistente(an);
        EXPECT_EQ(an.MODIFICADO + an.CALCULAR + an.CORRIENTE, 0);
    }
    asignador.restantes = 5;
    mensajes.mensajes.clear();
    EXPECT_EQ(ConstruirArray(an, ValoresArray{}), 0);
    EXPECT_EQ(mensajes.mensajes, std::vector<MensajeRegistrado>{sin_memoria});
    EXPECT_EQ(an.ultimo_numero, 2);

    // The editors' copy: the list and the cursor stay.
    asignador.restantes = 0;
    mensajes.mensajes.clear();
    EXPECT_EQ(SiguienteElemento(an, false), 0);
    EXPECT_EQ(mensajes.mensajes, std::vector<MensajeRegistrado>{sin_memoria});
    EXPECT_EQ(an.elemento_actual, segundo);
    EXPECT_EQ(an.numero_actual, 2);
    ListaConsistente(an);
}

TEST_F(Constructores, MasElementosDeLosQueCabenEnLaLista)
{
    ValoresYagi y;
    y.nd = 40000;
    EXPECT_EQ(ConstruirYagi(an, y), 0);
    ValoresArray a;
    a.nx = 200, a.ny = 1, a.nz = 200;
    EXPECT_EQ(ConstruirArray(an, a), 0);
    a.nx = 1e30;
    EXPECT_EQ(ConstruirArray(an, a), 0);
    // The editors' copy of the last element of a full list.
    ASSERT_EQ(ReemplazarLista(an, std::vector<elemento>(MAXIMO_ELEMENTOS, *an.primer_elemento)), 1);
    EXPECT_EQ(SiguienteElemento(an, false), 0);
    EXPECT_EQ(an.ultimo_numero, MAXIMO_ELEMENTOS);
    ASSERT_EQ(mensajes.mensajes.size(), 4u);
    // The limit, not the memory.
    for (const auto& m : mensajes.mensajes)
        EXPECT_EQ(m, (MensajeRegistrado{"Una antena tiene como mucho 32767 elementos. Utilice menos elementos.",
                                        "Atención:"}));
}

// ---- editors

TEST(ModuloFase, DeRectangularYVuelta)
{
    struct Caso {
        complejo a;
        double modulo, fase;
    };
    // Phases run from -90 up to 270 degrees rather than from -180 to 180: with a negative real
    // part the angle is the arctangent plus 180. For (-1, -1) that is 45 + 180 = 225, while (0,
    // -3) stays at -90. Zero has phase 0 by convention.
    const Caso casos[] = {
        {{-1, -1}, std::sqrt(2.0), 225}, {{0, -3}, 3, -90}, {{0, 2}, 2, 90},
        {{0, 0}, 0, 0},                  {{1, 1}, std::sqrt(2.0), 45}, {{-2, 0}, 2, 180},
    };
    for (const Caso& c : casos) {
        // Neither start value is an expected result, so the zero case passes only if both outputs
        // are really written.
        double m = -1, f = -1;
        ModuloFase(c.a, &m, &f);
        EXPECT_NEAR(m, c.modulo, 1e-15);
        EXPECT_NEAR(f, c.fase, 1e-13);
    }
    // 135 degrees lies in the second quadrant, where a bare arctangent would give -45 on the way
    // back. The round trip checks that the 180 degrees are added.
    const complejo a = DeModuloFase(2, 135);
    EXPECT_NEAR(static_cast<double>(a.r), -std::sqrt(2.0), 1e-15);
    EXPECT_NEAR(static_cast<double>(a.i), std::sqrt(2.0), 1e-15);
    double m = 0, f = 0;
    ModuloFase(a, &m, &f);
    EXPECT_NEAR(m, 2, 1e-15);
    EXPECT_NEAR(f, 135, 1e-12);
}

TEST_F(Constructores, EditorAvanzaCopiaYBorra)
{
    // ">>" on the last element appends a copy of it, fed too.
    an.primer_elemento->posicion = {0, 0, 0.25};
    ASSERT_EQ(SiguienteElemento(an, false), 1);
    EXPECT_EQ(an.ultimo_numero, 2);
    EXPECT_EQ(an.numero_actual, 2);
    EXPECT_EQ(an.elemento_actual->posicion.z, static_cast<long double>(0.25));
    EXPECT_EQ(an.elemento_actual->modos_dipolo, 5);
    EXPECT_TRUE(EsNoNulo(an.elemento_actual->alimentacion));
    // The current-fed editor's copy has one mode.
    ASSERT_EQ(SiguienteElemento(an, true), 1);
    EXPECT_EQ(an.elemento_actual->modos_dipolo, 1);
    ListaConsistente(an);

    // Invalid data cannot be left, neither way; the element stays current.
    elemento* tercero = an.elemento_actual;
    tercero->longitud = 0;
    EXPECT_EQ(SiguienteElemento(an, false), 0);
    EXPECT_EQ(ElementoAnterior(an), 0);
    EXPECT_EQ(an.elemento_actual, tercero);
    EXPECT_EQ(an.numero_actual, 3);
    EXPECT_EQ(an.ultimo_numero, 3);
    ASSERT_EQ(mensajes.mensajes.size(), 2u);
    EXPECT_EQ(mensajes.mensajes[0].texto, "La longitud debe ser mayor que cero.");
    tercero->longitud = 0.5;

    // "<<" twice, then once more on element 1: nothing moves.
    EXPECT_EQ(ElementoAnterior(an), 1);
    EXPECT_EQ(ElementoAnterior(an), 1);
    EXPECT_EQ(an.numero_actual, 1);
    EXPECT_EQ(ElementoAnterior(an), 1);
    EXPECT_EQ(an.numero_actual, 1);
    EXPECT_EQ(an.elemento_actual, an.primer_elemento);

    // Deleting the first of three: the former second is current, 1 / 2.
    elemento* segundo = an.primer_elemento->siguiente_elemento;
    BorrarActual(an);
    EXPECT_EQ(an.elemento_actual, segundo);
    EXPECT_EQ(an.primer_elemento, segundo);
    EXPECT_EQ(an.numero_actual, 1);
    EXPECT_EQ(an.ultimo_numero, 2);
    ListaConsistente(an);
    BorrarActual(an);
    BorrarActual(an); // the only element is never deleted
    EXPECT_EQ(an.ultimo_numero, 1);
    ListaConsistente(an);
}

// The lines' dialog without its dialog: a line added goes on from where the
// last one ends (a feeder entered line after line), one taken away leaves
// the next shown; "Aceptar" stores only lines that pass their check, with
// the check's message otherwise, and marks the results stale only when the
// lines change.
TEST_F(Constructores, LineasAnadidasQuitadasYAceptadas)
{
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(SiguienteElemento(an, false), 1);
    ASSERT_EQ(an.ultimo_numero, 4);
    LineasEnEdicion e = EditarLineas(an);
    EXPECT_TRUE(e.lineas.empty());
    EXPECT_EQ(e.actual, -1);
    AnadirLinea(an, &e);
    e.lineas[0].z0 = 75;
    e.lineas[0].cruzada = true;
    AnadirLinea(an, &e);
    AnadirLinea(an, &e);
    AnadirLinea(an, &e);
    ASSERT_EQ(e.lineas.size(), 4u);
    EXPECT_EQ(e.actual, 3);
    const std::int32_t de[] = {1, 2, 3, 4}, a[] = {2, 3, 4, 1};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(e.lineas[i].de, de[i]) << i;
        EXPECT_EQ(e.lineas[i].a, a[i]) << i;
        EXPECT_EQ(e.lineas[i].z0, 75);
        EXPECT_TRUE(e.lineas[i].cruzada);
        EXPECT_EQ(e.lineas[i].longitud, 0);
    }
    EXPECT_EQ(EditarLineas(an).lineas.size(), 0u); // a copy: the antenna has none yet
    e.actual = 1;
    QuitarLinea(&e);
    EXPECT_EQ(e.actual, 1);
    EXPECT_EQ(e.lineas[1].de, 3);
    e.actual = 2;
    QuitarLinea(&e);
    EXPECT_EQ(e.actual, 1);
    ASSERT_EQ(e.lineas.size(), 2u);

    // A bad value: its message, nothing stored.
    e.lineas[1].z0 = -5;
    EXPECT_EQ(AceptarLineas(an, e.lineas), 0);
    ASSERT_EQ(mensajes.mensajes.size(), 1u);
    EXPECT_EQ(mensajes.mensajes[0].texto, ErrorLinea(e.lineas[1], 2, an.primer_elemento, an.ultimo_elemento));
    EXPECT_TRUE(an.lineas.empty());
    EXPECT_EQ(an.CALCULAR, 0);
    e.lineas[1].z0 = 50;
    EXPECT_EQ(AceptarLineas(an, e.lineas), 1);
    EXPECT_TRUE(MismasLineas(an.lineas, e.lineas));
    EXPECT_EQ(an.CALCULAR, 1);
    EXPECT_EQ(an.MODIFICADO, 1);
    // The same lines again change nothing.
    an.MODIFICADO = an.CALCULAR = an.CORRIENTE = 0;
    EXPECT_EQ(AceptarLineas(an, an.lineas), 1);
    EXPECT_EQ(an.CALCULAR, 0);
    // A current-fed antenna takes none.
    an.ALIMCORR = 1;
    EXPECT_EQ(AceptarLineas(an, e.lineas), 0);
    EXPECT_EQ(mensajes.mensajes.back().texto, ErrorLineas(an, e.lineas));
    EXPECT_NE(ErrorLineas(an, e.lineas).find("corrientes"), std::string::npos);
    EXPECT_EQ(ErrorLineas(an, {}), "");
}

TEST_F(Constructores, CerrarEnSuOrden)
{
    // A second element at the same place with a zero length: VerificarDatos
    // speaks first, then Colision, then Alimentacion.
    ASSERT_EQ(SiguienteElemento(an, false), 1);
    an.elemento_actual->longitud = 0;
    EXPECT_EQ(CerrarEditor(an), 0);
    an.elemento_actual->longitud = 0.5;
    EXPECT_EQ(CerrarEditor(an), 0);
    an.elemento_actual->posicion.x = 1;
    an.primer_elemento->alimentacion = {0, 0};
    an.elemento_actual->alimentacion = {0, 0};
    EXPECT_EQ(CerrarEditor(an), 0);
    EXPECT_EQ(an.MODIFICADO + an.CALCULAR + an.CORRIENTE, 0);
    const std::vector<MensajeRegistrado> esperado = {
        {"La longitud debe ser mayor que cero.", "Error en los datos:"},
        {"Colisión entre los elementos 1 y 2", "Error en los datos:"},
        {"No hay ningún dipolo alimentado", "Error en los datos:"},
    };
    EXPECT_EQ(mensajes.mensajes, esperado);
    EXPECT_EQ(an.numero_actual, 2);
    an.elemento_actual->alimentacion = {0, 1};
    EXPECT_EQ(CerrarEditor(an), 1);
    EXPECT_EQ(an.MODIFICADO + an.CALCULAR + an.CORRIENTE, 3);
}

// ---- height above a ground

// The default Yagi at 1 wavelength (300 MHz) over a perfect ground under
// horizontal dipoles, as the builder raises it and as its three wires are
// placed by hand at x = 1: the same list, the same analysis to the bit.
TEST_F(Constructores, YagiSobreElSueloComoLaPuestaAMano)
{
    const Suelo perfecto{TipoSuelo::perfecto, DipolosSobreSuelo::horizontales};
    an.suelo = perfecto;
    ValoresYagi v;
    v.altura = 1;
    ASSERT_EQ(ConstruirYagi(an, v), 1);
    EXPECT_TRUE(mensajes.mensajes.empty());
    const std::vector<elemento> construida = Lista(an);
    ASSERT_EQ(InicializarMatrices(an), 1);
    ASSERT_EQ(CalcularResultados(an), 1);
    const std::vector<complejo> z_construida = Impedancias(an);
    const long double g_construida = ganancia(an, PI / 2, PI / 2);

    // By hand: the free-space builder's wires, each put at its place.
    EstadoInicial(an);
    InicializarVariables(an);
    std::vector<elemento> a_mano;
    ASSERT_TRUE(ElementosYagi(ValoresYagi{}, Suelo{}, &a_mano));
    ASSERT_EQ(a_mano.size(), 3u);
    const punto sitios[] = {{1, 0, 0}, {1, 0.25, 0}, {1, 0.5, 0}};
    for (std::size_t i = 0; i < 3; ++i)
        a_mano[i].posicion = sitios[i];
    ASSERT_EQ(construida.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_TRUE(MismosBits(construida[i].posicion.x, sitios[i].x)) << i;
        EXPECT_TRUE(MismosBits(construida[i].posicion.y, sitios[i].y)) << i;
        EXPECT_TRUE(MismosBits(construida[i].posicion.z, sitios[i].z)) << i;
    }
    an.suelo = perfecto;
    ASSERT_EQ(ReemplazarLista(an, a_mano), 1);
    ASSERT_EQ(InicializarMatrices(an), 1);
    ASSERT_EQ(CalcularResultados(an), 1);
    const std::vector<complejo> z_a_mano = Impedancias(an);
    ASSERT_EQ(z_construida.size(), 1u);
    ASSERT_EQ(z_a_mano.size(), 1u);
    EXPECT_TRUE(MismosBits(z_construida[0].r, z_a_mano[0].r));
    EXPECT_TRUE(MismosBits(z_construida[0].i, z_a_mano[0].i));
    EXPECT_TRUE(MismosBits(g_construida, ganancia(an, PI / 2, PI / 2)));
}

// Where the height puts each builder, and the ground's refusal of an
// antenna that reaches it (the old list kept).
TEST_F(Constructores, AlturaDeLosConstructoresSobreElSuelo)
{
    const Suelo libre{};
    const Suelo horizontal{TipoSuelo::perfecto, DipolosSobreSuelo::horizontales};
    const Suelo vertical{TipoSuelo::real, DipolosSobreSuelo::verticales};
    const char* const toca_x = "El elemento 1 toca o atraviesa el suelo: con suelo, todos los hilos deben quedar por "
                               "encima del plano x = 0.";
    const char* const toca_z = "El elemento 1 toca o atraviesa el suelo: con suelo, todos los hilos deben quedar por "
                               "encima del plano z = 0.";
    struct Caso {
        bool yagi;
        Suelo suelo;
        long double altura;
        const char* rechazo; // null: built
        punto primero;       // the first element's centre when built
    };
    // The Yagi's reflector is 0.6 long and 0.01 thick; the array's dipoles
    // 0.5 long and 0.01 thick.
    const Caso casos[] = {
        {true, libre, 0, nullptr, {0, 0, 0}},
        {true, libre, 5, nullptr, {0, 0, 0}}, // means nothing in free space
        {true, horizontal, 0, toca_x, {}},
        {true, horizontal, 0.01L, toca_x, {}}, // its surface on the plane
        {true, horizontal, 0.02L, nullptr, {0.02L, 0, 0}},
        {true, horizontal, -1, toca_x, {}},
        {true, vertical, 0, toca_z, {}},
        {true, vertical, 0.3, toca_z, {}}, // its lower end on the plane (0.6 / 2)
        {true, vertical, 0.5L, nullptr, {0, 0, 0.5L}},
        {false, libre, 2, nullptr, {0, 0, 0}},
        {false, horizontal, 0, toca_x, {}},
        {false, horizontal, 0.5L, nullptr, {0.5L, 0, 0}},
        {false, vertical, 0.25L, toca_z, {}},
        {false, vertical, 1, nullptr, {0, 0, 1}},
    };
    for (const Caso& c : casos) {
        EstadoInicial(an);
        InicializarVariables(an);
        an.MODIFICADO = an.CALCULAR = an.CORRIENTE = 0;
        an.suelo = c.suelo;
        mensajes.mensajes.clear();
        const elemento* antes = an.primer_elemento;
        ValoresYagi y;
        ValoresArray a;
        y.altura = a.altura = c.altura;
        const int r = c.yagi ? ConstruirYagi(an, y) : ConstruirArray(an, a);
        const std::string caso = std::string(c.yagi ? "Yagi" : "array") + " a " + std::to_string(double(c.altura));
        if (c.rechazo) {
            EXPECT_EQ(r, 0) << caso;
            EXPECT_EQ(mensajes.mensajes, (std::vector<MensajeRegistrado>{{c.rechazo, "Error en los datos:"}})) << caso;
            EXPECT_EQ(an.primer_elemento, antes) << caso;
            EXPECT_EQ(an.MODIFICADO + an.CALCULAR + an.CORRIENTE, 0) << caso;
            continue;
        }
        ASSERT_EQ(r, 1) << caso;
        EXPECT_TRUE(mensajes.mensajes.empty()) << caso;
        const std::vector<elemento> l = Lista(an);
        EXPECT_EQ(l[0].posicion.x, c.primero.x) << caso;
        EXPECT_EQ(l[0].posicion.y, c.primero.y) << caso;
        EXPECT_EQ(l[0].posicion.z, c.primero.z) << caso;
        // Every element raised alike: the last one's offset from the first
        // is the free-space builder's.
        std::vector<elemento> origen;
        ASSERT_TRUE(c.yagi ? ElementosYagi(y, libre, &origen) : ElementosArray(a, libre, &origen));
        ASSERT_EQ(origen.size(), l.size());
        EXPECT_EQ(l.back().posicion.x - l[0].posicion.x, origen.back().posicion.x - origen[0].posicion.x) << caso;
        EXPECT_EQ(l.back().posicion.y - l[0].posicion.y, origen.back().posicion.y - origen[0].posicion.y) << caso;
        EXPECT_EQ(l.back().posicion.z - l[0].posicion.z, origen.back().posicion.z - origen[0].posicion.z) << caso;
    }
}

// The height in the file: written only when set, read back to the bit and
// laying the same list; a file without it reads as before.  The deck the
// antenna exports reads back as the same wires.
TEST_F(Constructores, AlturaEnElArchivoYEnElMazo)
{
    ArchivoAntena a;
    a.tipo = Yagi;
    a.suelo = {TipoSuelo::real, DipolosSobreSuelo::horizontales, 13, 0.005L};
    ASSERT_TRUE(ElementosYagi(a.yagi, a.suelo, &a.elementos));
    const std::string sin_altura = TextoAntena(a);
    EXPECT_EQ(json::parse(sin_altura)["constructores"]["yagi"].count("altura"), 0u);
    EXPECT_EQ(json::parse(sin_altura)["constructores"]["array"].count("altura"), 0u);

    a.yagi.altura = 1.0L / 3;
    a.array.altura = 0.7L;
    a.elementos.clear();
    ASSERT_TRUE(ElementosYagi(a.yagi, a.suelo, &a.elementos));
    const std::string texto = TextoAntena(a);
    ArchivoAntena leida;
    std::string error;
    ASSERT_TRUE(LeerAntenaTexto(texto, "yagi.json", &leida, &error)) << error;
    EXPECT_TRUE(MismosBits(leida.yagi.altura, a.yagi.altura));
    EXPECT_TRUE(MismosBits(leida.array.altura, a.array.altura));
    ASSERT_EQ(leida.elementos.size(), a.elementos.size());
    for (std::size_t i = 0; i < a.elementos.size(); ++i)
        EXPECT_TRUE(MismosBits(leida.elementos[i].posicion.x, 1.0L / 3)) << i;
    EXPECT_EQ(TextoAntena(leida), texto);

    // A builder's object lays its list at its height over the file's ground.
    ArchivoAntena construida;
    ASSERT_TRUE(LeerAntenaTexto(R"({"suelo": {"tipo": "perfecto", "dipolos": "horizontales"},
                                    "yagi": {"altura": 2}})",
                                "yagi.json", &construida, &error))
        << error;
    ASSERT_EQ(construida.elementos.size(), 3u);
    for (const elemento& e : construida.elementos)
        EXPECT_EQ(e.posicion.x, 2);
    ArchivoAntena mal;
    EXPECT_FALSE(LeerAntenaTexto(R"({"yagi": {"altura": "alta"}})", "yagi.json", &mal, &error));
    EXPECT_NE(error.find("altura"), std::string::npos) << error;

    // The deck: NEC's z is up, and the wires come back where they were.
    AntenaNec nec;
    nec.elementos = a.elementos;
    nec.suelo = a.suelo;
    std::string mazo_texto;
    ASSERT_TRUE(EscribirNecTexto(nec, &mazo_texto, &error)) << error;
    MazoNec mazo;
    ASSERT_TRUE(LeerNecTexto(mazo_texto, &mazo, &error)) << error;
    EXPECT_TRUE(MismoSuelo(mazo.suelo, a.suelo));
    ASSERT_EQ(mazo.elementos.size(), a.elementos.size());
    for (std::size_t i = 0; i < a.elementos.size(); ++i) {
        EXPECT_NEAR(double(mazo.elementos[i].posicion.x), double(a.elementos[i].posicion.x), 1e-9) << i;
        EXPECT_NEAR(double(mazo.elementos[i].posicion.y), double(a.elementos[i].posicion.y), 1e-9) << i;
        EXPECT_NEAR(double(mazo.elementos[i].posicion.z), double(a.elementos[i].posicion.z), 1e-9) << i;
        EXPECT_NEAR(double(mazo.elementos[i].longitud), double(a.elementos[i].longitud), 1e-9) << i;
    }
}

// ---- batch analyser

// ---- log-periodic array

// The log-periodic builder's list and lines against the closed forms of the
// design: L_k = L_1 tau^(k-1), the spacing 2 sigma L_k from element k to
// k + 1 (so y_k = 2 sigma L_1 (1 - tau^(k-1)) / (1 - tau)), every pair of
// tips on the two lines from one apex at y = 2 sigma L_1 / (1 - tau) with
// half-angle alpha, tan alpha = (1 - tau) / (4 sigma); the longest given or
// half of 300 / MHz metres; the same radius and modes everywhere, only the
// shortest (the last) fed, with 1 V; each neighbouring pair joined by a
// crossed line of Z0 whose length is the distance; raised by the height
// along the ground's normal.
TEST_F(Constructores, LogPeriodicaSegunSusFormasCerradas)
{
    struct Caso {
        const char* que;
        long double tau, sigma, n;
        bool por_frecuencia;
        long double l, f_mhz, largo; // the longest, as the design gives it
        Suelo suelo;
        long double altura;
        long double x, z; // where the centres stand
    };
    const Suelo libre{};
    const Suelo horizontal{TipoSuelo::perfecto, DipolosSobreSuelo::horizontales};
    const Suelo vertical{TipoSuelo::real, DipolosSobreSuelo::verticales, 13, 0.005L};
    const Caso casos[] = {
        {"10 desde 200 MHz", 0.9L, 0.06L, 10, true, 0, 200, 0.75L, libre, 0, 0, 0},
        {"2 de 1.3 m", 0.8L, 0.15L, 2, false, 1.3L, 0, 1.3L, libre, 0, 0, 0},
        {"25 desde 144 MHz", 0.95L, 0.04L, 25, true, 7, 144, 150 / 144.0L, libre, 0, 0, 0},
        {"a 2 m sobre un suelo perfecto", 0.9L, 0.06L, 10, false, 0.75L, 0, 0.75L, horizontal, 2, 2, 0},
        {"verticales a 1 m", 0.88L, 0.1L, 6, true, 0, 250, 0.6L, vertical, 1, 0, 1},
        {"altura sin suelo", 0.9L, 0.06L, 4, false, 0.5L, 0, 0.5L, libre, 3, 0, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        EstadoInicial(an);
        InicializarVariables(an);
        an.MODIFICADO = an.CALCULAR = an.CORRIENTE = 0;
        an.suelo = c.suelo;
        ValoresLogPeriodica v;
        v.tau = c.tau, v.sigma = c.sigma, v.n = c.n, v.por_frecuencia = c.por_frecuencia;
        v.l = c.l, v.f_mhz = c.f_mhz, v.r = 0.004L, v.m = 7, v.z0 = 100, v.altura = c.altura;
        EXPECT_EQ(ErrorLogPeriodica(v), "");
        EXPECT_NEAR(static_cast<double>(LongitudMayorLogPeriodica(v)), static_cast<double>(c.largo), 1e-15);
        ASSERT_EQ(ConstruirLogPeriodica(an, v), 1);
        EXPECT_TRUE(mensajes.mensajes.empty());
        EXPECT_EQ(an.MODIFICADO + an.CALCULAR + an.CORRIENTE, 3);
        ListaConsistente(an);
        const auto l = Lista(an);
        const auto n = static_cast<std::size_t>(c.n);
        ASSERT_EQ(l.size(), n);
        EXPECT_EQ(an.elemento_actual, an.ultimo_elemento);

        const long double t = c.tau, s = c.sigma, L1 = c.largo;
        const long double vertice = 2 * s * L1 / (1 - t);
        const long double alfa = std::atan((1 - t) / (4 * s));
        for (std::size_t k = 0; k < n; ++k) {
            SCOPED_TRACE(k + 1);
            const elemento& e = l[k];
            const long double Lk = L1 * std::pow(t, static_cast<long double>(k));
            const long double yk = 2 * s * L1 * (1 - std::pow(t, static_cast<long double>(k))) / (1 - t);
            EXPECT_EQ(e.tipo, dipolo);
            EXPECT_NEAR(static_cast<double>(e.longitud / Lk), 1, 1e-15);
            EXPECT_NEAR(static_cast<double>(e.posicion.y), static_cast<double>(yk), 1e-15 * static_cast<double>(vertice));
            EXPECT_EQ(e.posicion.x, c.x);
            EXPECT_EQ(e.posicion.z, c.z);
            EXPECT_EQ(e.radio, 0.004L);
            EXPECT_EQ(e.modos_dipolo, 7);
            EXPECT_EQ(e.alimentacion.r, k + 1 == n ? 1 : 0);
            EXPECT_EQ(e.alimentacion.i, 0);
            // The tip lies on the line from the apex.
            EXPECT_NEAR(static_cast<double>(e.posicion.y + e.longitud / 2 / std::tan(alfa)),
                        static_cast<double>(vertice), 1e-14 * static_cast<double>(vertice));
            if (k + 1 < n) {
                const elemento& f = l[k + 1];
                EXPECT_NEAR(static_cast<double>(f.posicion.y - e.posicion.y), static_cast<double>(2 * s * e.longitud),
                            1e-15 * static_cast<double>(vertice));
                EXPECT_NEAR(static_cast<double>(f.longitud / e.longitud), static_cast<double>(t), 1e-17);
                EXPECT_NEAR(static_cast<double>(std::atan2((e.longitud - f.longitud) / 2, f.posicion.y - e.posicion.y)),
                            static_cast<double>(alfa), 1e-13);
            }
        }

        ASSERT_EQ(an.lineas.size(), n - 1);
        for (std::size_t k = 0; k + 1 < n; ++k) {
            SCOPED_TRACE("línea " + std::to_string(k + 1));
            const LineaTransmision& x = an.lineas[k];
            EXPECT_EQ(x.de, static_cast<std::int32_t>(k + 1));
            EXPECT_EQ(x.a, static_cast<std::int32_t>(k + 2));
            EXPECT_EQ(x.z0, 100);
            EXPECT_EQ(x.longitud, 0);
            EXPECT_TRUE(x.cruzada);
            EXPECT_FALSE(EsNoNulo(x.y_de) || EsNoNulo(x.y_a));
            EXPECT_EQ(ErrorLinea(x, static_cast<long>(k + 1), &l[k], &l[k + 1]), "");
        }
    }
}

TEST_F(Constructores, LogPeriodicaValidacionEnSuOrden)
{
    struct Caso {
        const char* que;
        void (*cambia)(ValoresLogPeriodica&);
        const char* mensaje; // nullptr: accepted
    };
    const char* const tau = "τ (la relación de escala) debe ser mayor que cero y menor que uno.";
    const char* const sigma = "σ (el espaciado relativo) debe ser mayor que cero.";
    const char* const numero = "El número de elementos debe ser un número entero no menor que dos.";
    const Caso casos[] = {
        {"z0 1e400 tau 0", [](ValoresLogPeriodica& v) { v.z0 = 1e400L, v.tau = 0; },
         "Hay un valor fuera del intervalo admitido (0, o de 2.2e-308 a 1.8e308 en valor absoluto)."},
        {"tau 0", [](ValoresLogPeriodica& v) { v.tau = 0; }, tau},
        {"tau 1", [](ValoresLogPeriodica& v) { v.tau = 1; }, tau},
        {"tau 1.2 sigma 0", [](ValoresLogPeriodica& v) { v.tau = 1.2L, v.sigma = 0; }, tau},
        {"tau -0.5", [](ValoresLogPeriodica& v) { v.tau = -0.5L; }, tau},
        {"sigma 0 n 1", [](ValoresLogPeriodica& v) { v.sigma = 0, v.n = 1; }, sigma},
        {"sigma -0.06", [](ValoresLogPeriodica& v) { v.sigma = -0.06L; }, sigma},
        {"n 1 f 0", [](ValoresLogPeriodica& v) { v.n = 1, v.f_mhz = 0; }, numero},
        {"n 2.5", [](ValoresLogPeriodica& v) { v.n = 2.5L; }, numero},
        {"n -3", [](ValoresLogPeriodica& v) { v.n = -3; }, numero},
        {"f 0 r 0", [](ValoresLogPeriodica& v) { v.f_mhz = 0, v.r = 0; },
         "La frecuencia más baja debe ser mayor que cero."},
        {"por longitud l -1", [](ValoresLogPeriodica& v) { v.por_frecuencia = false, v.l = -1; },
         "Las longitudes deben ser mayores que cero."},
        {"r 0 m 0", [](ValoresLogPeriodica& v) { v.r = 0, v.m = 0; }, "Los radios deben ser mayores que cero."},
        {"m 0.5", [](ValoresLogPeriodica& v) { v.m = 0.5L; }, "El nº de modos en cada elemento debe ser mayor que cero."},
        {"z0 0", [](ValoresLogPeriodica& v) { v.z0 = 0; },
         "La impedancia de la línea de alimentación debe ser mayor que cero."},
        // The way the longest is not given needs no value.
        {"por frecuencia l 0", [](ValoresLogPeriodica& v) { v.l = 0; }, nullptr},
        {"por longitud f 0", [](ValoresLogPeriodica& v) { v.por_frecuencia = false, v.f_mhz = 0; }, nullptr},
        {"n 2", [](ValoresLogPeriodica& v) { v.n = 2; }, nullptr},
        {"m 3, tau 0.99", [](ValoresLogPeriodica& v) { v.m = 3, v.tau = 0.99L; }, nullptr},
        {"m 3.7", [](ValoresLogPeriodica& v) { v.m = 3.7L; }, nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        const elemento* antes = DeNuevo();
        ValoresLogPeriodica v;
        c.cambia(v);
        // The one check, as the dialog shows it and as its text.
        EXPECT_EQ(ErrorLogPeriodica(v), c.mensaje ? c.mensaje : "");
        Construida(ConstruirLogPeriodica(an, v), c.mensaje, antes);
        if (c.mensaje)
            EXPECT_TRUE(an.lineas.empty());
        else
            EXPECT_EQ(an.primer_elemento->modos_dipolo, static_cast<std::int32_t>(v.m));
    }
}

// What the checks of every list refuse, the builder's list too, and more
// elements than a list holds: the old list and its lines stay.
TEST_F(Constructores, LogPeriodicaRechazadaDejaLaListaYSusLineas)
{
    ASSERT_EQ(ConstruirLogPeriodica(an, ValoresLogPeriodica{}), 1);
    const elemento* primero = an.primer_elemento;
    const std::size_t lineas = an.lineas.size();
    an.MODIFICADO = an.CALCULAR = an.CORRIENTE = 0;
    struct Caso {
        const char* que;
        void (*cambia)(ValoresLogPeriodica&);
        const char* dice;
    };
    const Caso casos[] = {
        {"40000 elementos", [](ValoresLogPeriodica& v) { v.n = 40000; }, "como mucho 32767 elementos"},
        // The spacings shrink with tau: from the fourth to the fifth dipole
        // 0.12 x 0.75 x 0.5^3 m, less than two radii of 1 cm.
        {"tau 0.5, radio 1 cm", [](ValoresLogPeriodica& v) { v.tau = 0.5L, v.r = 0.01L; },
         "Colisión entre los elementos 4 y 5"},
        // The fed dipole is fed at its centre.
        {"modos pares", [](ValoresLogPeriodica& v) { v.m = 4; }, "impar"},
        // Over vertical dipoles the longest reaches below the ground.
        {"verticales en el suelo", [](ValoresLogPeriodica& v) { v.altura = 0.2L; }, "suelo"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        an.suelo = std::string(c.que) == "verticales en el suelo"
                       ? Suelo{TipoSuelo::perfecto, DipolosSobreSuelo::verticales}
                       : Suelo{};
        mensajes.mensajes.clear();
        ValoresLogPeriodica v;
        c.cambia(v);
        EXPECT_EQ(ConstruirLogPeriodica(an, v), 0);
        ASSERT_EQ(mensajes.mensajes.size(), 1u);
        EXPECT_NE(mensajes.mensajes[0].texto.find(c.dice), std::string::npos) << mensajes.mensajes[0].texto;
        EXPECT_EQ(an.primer_elemento, primero);
        EXPECT_EQ(an.lineas.size(), lineas);
        EXPECT_EQ(an.MODIFICADO + an.CALCULAR + an.CORRIENTE, 0);
    }
}

// The builder's array fires towards its apex, +y, across its band (the
// crossed lines make it so: with straight ones it fires backwards at the low
// end): at each of nine frequencies from 200 to 400 MHz the horizontal
// cut's maximum lies at +y, with a median front-to-back ratio above 15 dB
// and a median gain there between 6 and 8.5 dBi (nec2c, on the deck of
// these wires with 11 segments a dipole, gives 7.0 to 7.2 dBi at 310 and
// 315 MHz).  A narrow anomaly near 320 MHz, which nec2c shows on the same
// wires too (at 325 MHz: 4.9 dBi, 3.9 dB), lowers the ratio there, hence
// the medians.
TEST_F(Constructores, LogPeriodicaRadiaHaciaElVertice)
{
    ASSERT_EQ(ConstruirLogPeriodica(an, an.valores_logperiodica), 1);
    std::vector<long double> fb, g;
    for (int mhz = 200; mhz <= 400; mhz += 25) {
        SCOPED_TRACE(mhz);
        FijarFrecuencia(an, mhz / 1000.0L);
        ASSERT_EQ(InicializarMatrices(an), 1);
        ASSERT_EQ(CalcularResultados(an), 1);
        const long double delante = ganancia(an, PI / 2, PI / 2), detras = ganancia(an, PI / 2, -PI / 2);
        for (int grados = -180; grados < 180; grados += 5)
            EXPECT_LE(ganancia(an, PI / 2, GradosARadianes(static_cast<long double>(grados))), delante) << grados;
        fb.push_back(10 * std::log10(delante / detras));
        g.push_back(10 * std::log10(delante));
    }
    std::sort(fb.begin(), fb.end());
    std::sort(g.begin(), g.end());
    EXPECT_GT(fb[fb.size() / 2], 15);
    EXPECT_GT(g[g.size() / 2], 6);
    EXPECT_LT(g[g.size() / 2], 8.5L);
}

// The builder's values in the file: not written while they are the initial
// ones (every file that never used the builder stays as it was), otherwise
// under "constructores" with the antenna's kind, read back to the bit; the
// reader names what it refuses.
TEST_F(Constructores, LogPeriodicaEnElArchivo)
{
    ArchivoAntena a;
    a.elementos = {ElementoPredeterminado()};
    const json inicial = json::parse(TextoAntena(a));
    EXPECT_EQ(inicial["constructores"].count("logperiodica"), 0u);
    EXPECT_EQ(inicial["antena"], "generica");

    a.tipo = LogPeriodica;
    a.logperiodica.tau = 0.87L / 3 + 0.5L;
    a.logperiodica.sigma = 0.1L / 3;
    a.logperiodica.n = 12;
    a.logperiodica.por_frecuencia = false;
    a.logperiodica.l = std::sqrt(2.0L);
    a.logperiodica.f_mhz = 1000.0L / 7;
    a.logperiodica.r = 1e-3L / 3;
    a.logperiodica.m = 9;
    a.logperiodica.z0 = 50 * std::sqrt(3.0L);
    a.logperiodica.altura = 5.0L / 3;
    const std::string texto = TextoAntena(a);
    const json doc = json::parse(texto);
    EXPECT_EQ(doc["antena"], "logperiodica");
    EXPECT_EQ(doc["constructores"]["logperiodica"]["por_frecuencia"], false);
    ArchivoAntena b;
    std::string error;
    ASSERT_TRUE(LeerAntenaTexto(texto, "lpda.json", &b, &error)) << error;
    EXPECT_EQ(b.tipo, LogPeriodica);
    const ValoresLogPeriodica &x = a.logperiodica, &y = b.logperiodica;
    const long double vx[] = {x.tau, x.sigma, x.n, x.l, x.f_mhz, x.r, x.m, x.z0, x.altura};
    const long double vy[] = {y.tau, y.sigma, y.n, y.l, y.f_mhz, y.r, y.m, y.z0, y.altura};
    for (std::size_t i = 0; i < std::size(vx); ++i)
        EXPECT_TRUE(MismosBits(vx[i], vy[i])) << i;
    EXPECT_EQ(y.por_frecuencia, false);
    EXPECT_EQ(TextoAntena(b), texto);

    // Only the values given change; the rest stay at the initial ones.
    ArchivoAntena c;
    ASSERT_TRUE(LeerAntenaTexto(R"({"elementos": [{}], "constructores": {"logperiodica": {"n": 8}}})", "p", &c,
                                &error))
        << error;
    EXPECT_EQ(c.logperiodica.n, 8);
    EXPECT_EQ(c.logperiodica.tau, ValoresLogPeriodica{}.tau);

    // Instead of "elementos", the builder's object lays the list and its
    // lines as the dialog does (any "lineas" of the file come after them),
    // and the antenna written back holds them.
    ASSERT_TRUE(LeerAntenaTexto(R"({"logperiodica": {"n": 5, "tau": 0.8, "por_frecuencia": false, "l": 1},
        "lineas": [{"de": 1, "a": 5, "z0": 300}]})",
                                "p", &c, &error))
        << error;
    EXPECT_EQ(c.tipo, LogPeriodica);
    EXPECT_EQ(c.logperiodica.n, 5);
    an.valores_logperiodica = c.logperiodica;
    ASSERT_EQ(ConstruirLogPeriodica(an, an.valores_logperiodica), 1);
    const auto lista = Lista(an);
    ASSERT_EQ(c.elementos.size(), lista.size());
    for (std::size_t i = 0; i < lista.size(); ++i) {
        EXPECT_TRUE(MismosBits(c.elementos[i].longitud, lista[i].longitud)) << i;
        EXPECT_TRUE(MismosBits(c.elementos[i].posicion.y, lista[i].posicion.y)) << i;
        EXPECT_TRUE(MismosBits(c.elementos[i].alimentacion.r, lista[i].alimentacion.r)) << i;
    }
    ASSERT_EQ(c.lineas.size(), 5u);
    EXPECT_TRUE(MismasLineas(std::vector<LineaTransmision>(c.lineas.begin(), c.lineas.begin() + 4), an.lineas));
    EXPECT_EQ(c.lineas[4].de, 1);
    EXPECT_EQ(c.lineas[4].a, 5);
    EXPECT_FALSE(c.lineas[4].cruzada);
    const json escrita = json::parse(TextoAntena(c));
    EXPECT_EQ(escrita["antena"], "logperiodica");
    EXPECT_EQ(escrita["elementos"].size(), 5u);
    EXPECT_EQ(escrita["lineas"].size(), 5u);
    EXPECT_EQ(escrita["lineas"][0]["cruzada"], true);

    const std::pair<const char*, const char*> rechazos[] = {
        {R"({"elementos": [{}], "constructores": {"logperiodica": {"tao": 0.9}}})",
         "p: constructores: logperiodica: clave desconocida \"tao\""},
        {R"({"elementos": [{}], "constructores": {"logperiodica": {"por_frecuencia": 1}}})",
         "p: constructores: logperiodica: \"por_frecuencia\" debe ser true o false"},
        {R"({"elementos": [{}], "constructores": {"logperiodica": {"sigma": "0.06"}}})",
         "p: constructores: logperiodica: \"sigma\" debe ser un número"},
        {R"({"elementos": [{}], "constructores": {"logperiodica": [0.9]}})",
         "p: constructores: logperiodica: debe ser un objeto"},
        {R"({"elementos": [{}], "antena": "lpda"})", "\"logperiodica\""},
    };
    for (const auto& [archivo, dice] : rechazos) {
        SCOPED_TRACE(archivo);
        ArchivoAntena d;
        error.clear();
        EXPECT_FALSE(LeerAntenaTexto(archivo, "p", &d, &error));
        EXPECT_NE(error.find(dice), std::string::npos) << error;
    }
}

class LoteConstructores : public Constructores {
protected:
    using Resultado = ResultadoLote;

    // The text goes through a real file and the analyser's own arguments, so reading and parsing
    // the input are tested along with the builder.
    Resultado Analiza(const std::string& texto) { return LoteEnProceso({archivos_.Escribe(texto), "--sin-diagrama"}); }

    // The impedances of the fed elements of the model's list after an
    // analysis in this process, in list order.
    std::vector<complejo> ImpedanciasDelModelo()
    {
        EXPECT_EQ(InicializarMatrices(an), 1);
        EXPECT_EQ(CalcularResultados(an), 1);
        return Impedancias(an);
    }

private:
    // The prefix becomes part of the file names, and ArchivosMalFormados searches the error output
    // for it.
    ArchivosLote archivos_{"vastreno_constructor"};
};

TEST_F(LoteConstructores, YagiYArrayComoEnSusDialogos)
{
    // The file's values and the builder's remembered values give one list
    // and one analysis.
    const Resultado yagi = Analiza(R"({"yagi": {"nd": 2, "dd": 0.2, "tipo": 1}})");
    ASSERT_EQ(yagi.estado, 0) << yagi.errores;
    const json doc = json::parse(yagi.salida);
    ASSERT_EQ(doc["elementos"].size(), 4u);
    EXPECT_EQ(doc["elementos"][0]["tipo"], "reflector");
    EXPECT_EQ(doc["modos"], 12);

    EstadoInicial(an);
    InicializarVariables(an);
    an.valores_yagi.nd = 2;
    an.valores_yagi.dd = 0.2;
    ASSERT_EQ(ConstruirYagi(an, an.valores_yagi), 1);
    const auto z_modelo = ImpedanciasDelModelo();
    const auto z_lote = ImpedanciasDelDocumento(doc);
    ASSERT_EQ(z_modelo.size(), 1u);
    ASSERT_EQ(z_lote.size(), 1u);
    EXPECT_NEAR(static_cast<double>(z_modelo[0].r), static_cast<double>(z_lote[0].r), 1e-9);
    EXPECT_NEAR(static_cast<double>(z_modelo[0].i), static_cast<double>(z_lote[0].i), 1e-9);

    const Resultado array = Analiza(R"({"array": {"nx": 2, "nz": 1, "fx": 90}})");
    ASSERT_EQ(array.estado, 0) << array.errores;
    const json da = json::parse(array.salida);
    ASSERT_EQ(da["elementos"].size(), 2u);
    EstadoInicial(an);
    InicializarVariables(an);
    an.valores_array.nx = 2;
    an.valores_array.nz = 1;
    an.valores_array.fx = 90;
    ASSERT_EQ(ConstruirArray(an, an.valores_array), 1);
    const auto za_modelo = ImpedanciasDelModelo();
    const auto za_lote = ImpedanciasDelDocumento(da);
    ASSERT_EQ(za_modelo.size(), 2u);
    ASSERT_EQ(za_lote.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        EXPECT_NEAR(static_cast<double>(za_modelo[i].r), static_cast<double>(za_lote[i].r), 1e-9);
        EXPECT_NEAR(static_cast<double>(za_modelo[i].i), static_cast<double>(za_lote[i].i), 1e-9);
    }
}

// The file's "logperiodica" object and the dialog's values give one list,
// one set of lines and one analysis.
TEST_F(LoteConstructores, LogPeriodicaComoEnSuDialogo)
{
    const Resultado r = Analiza(R"({"logperiodica": {"n": 6, "tau": 0.85, "m": 7}})");
    ASSERT_EQ(r.estado, 0) << r.errores;
    const json doc = json::parse(r.salida);
    ASSERT_EQ(doc["elementos"].size(), 6u);
    EXPECT_EQ(doc["modos"], 42);

    EstadoInicial(an);
    InicializarVariables(an);
    an.valores_logperiodica.n = 6;
    an.valores_logperiodica.tau = 0.85L;
    an.valores_logperiodica.m = 7;
    ASSERT_EQ(ConstruirLogPeriodica(an, an.valores_logperiodica), 1);
    const auto z_modelo = ImpedanciasDelModelo();
    const auto z_lote = ImpedanciasDelDocumento(doc);
    ASSERT_EQ(z_modelo.size(), 1u);
    ASSERT_EQ(z_lote.size(), 1u);
    EXPECT_NEAR(static_cast<double>(z_modelo[0].r), static_cast<double>(z_lote[0].r), 1e-9);
    EXPECT_NEAR(static_cast<double>(z_modelo[0].i), static_cast<double>(z_lote[0].i), 1e-9);
}

TEST_F(LoteConstructores, ValoresRechazadosConLosMensajesDelConstructor)
{
    struct Caso {
        const char* archivo;
        const char* mensaje; // first line on standard error
    };
    const Caso casos[] = {
        {R"({"yagi": {"lr": 0}})", "Error en los datos:: Las longitudes deben ser mayores que cero.\n"},
        {R"({"yagi": {"nr": -1, "dr": 0}})", "Error en los datos:: El número de reflectores no puede ser negativo.\n"},
        {R"({"yagi": {"mr": 0.5}})", "Error en los datos:: El nº de modos en cada elemento debe ser mayor que cero.\n"},
        {R"({"yagi": {"tipo": 0, "sa": 0}})",
         "Error en los datos:: La separacion en el alimentador debe ser mayor que cero.\n"},
        {R"({"array": {"ny": 0}})",
         "Error en los datos:: El número de dipolos debe ser al menos uno según todas las dimensiones espaciales.\n"},
        {R"({"array": {"sx": 0}})", "Error en los datos:: Las separaciones deben ser mayores que cero.\n"},
        {R"({"array": {"nx": 40000}})", "Atención: Una antena tiene como mucho 32767 elementos. Utilice menos elementos.\n"},
        {R"({"logperiodica": {"tau": 1}})",
         "Error en los datos:: τ (la relación de escala) debe ser mayor que cero y menor que uno.\n"},
        {R"({"logperiodica": {"por_frecuencia": false, "l": 0}})",
         "Error en los datos:: Las longitudes deben ser mayores que cero.\n"},
        {R"({"logperiodica": {"n": 40000}})",
         "Atención: Una antena tiene como mucho 32767 elementos. Utilice menos elementos.\n"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.archivo);
        const Resultado r = Analiza(c.archivo);
        EXPECT_EQ(r.estado, 2);
        EXPECT_EQ(r.errores.substr(0, r.errores.find('\n') + 1), c.mensaje);
        EXPECT_TRUE(r.salida.empty());
    }
}

TEST_F(LoteConstructores, ArchivosMalFormados)
{
    struct Caso {
        const char* archivo;
        const char* dice;
    };
    const Caso casos[] = {
        {R"({})", "falta la clave \"elementos\" (o \"yagi\", \"array\" o \"logperiodica\")"},
        {R"({"elementos": [{}], "yagi": {}})", "\"elementos\", \"yagi\", \"array\" y \"logperiodica\" se excluyen"},
        {R"({"logperiodica": {}, "array": {}})", "se excluyen"},
        {R"({"logperiodica": {"tau": "0.9"}})", "logperiodica: \"tau\" debe ser un número"},
        {R"({"alimentacion_por_corrientes": true, "logperiodica": {}})",
         "\"logperiodica\" no cabe en una antena alimentada"},
        {R"({"yagi": {}, "array": {}})", "se excluyen"},
        {R"({"yagi": []})", "yagi: debe ser un objeto"},
        {R"({"yagi": {"lx": 1}})", "yagi: clave desconocida \"lx\""},
        {R"({"yagi": {"tipo": 2}})", "\"tipo\" debe ser 1 (dipolo) o 0 (dipolo doblado)"},
        {R"({"yagi": {"nd": "3"}})", "\"nd\" debe ser un número"},
        {R"({"array": {"l": null}})", "array: \"l\" debe ser un número"},
        {R"({"array": {"tipo": 1}})", "array: clave desconocida \"tipo\""},
        {R"({"alimentacion_por_corrientes": true, "yagi": {}})", "\"yagi\" no cabe en una antena alimentada"},
        {R"({"yagi": {"nr": 40000}})", "yagi: la antena tiene más de 32767 dipolos"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.archivo);
        const Resultado r = Analiza(c.archivo);
        EXPECT_EQ(r.estado, 2);
        EXPECT_NE(r.errores.find(c.dice), std::string::npos) << r.errores;
        EXPECT_NE(r.errores.find("vastreno_constructor_"), std::string::npos) << r.errores;
    }
}

TEST_F(LoteConstructores, ArrayAlimentadoPorCorrientes)
{
    // Every dipole one mode, its unit current with the progressive phase.
    const Resultado r = Analiza(R"({"alimentacion_por_corrientes": true,
        "array": {"nx": 2, "nz": 1, "m": 5, "fx": 90}})");
    ASSERT_EQ(r.estado, 0) << r.errores;
    const json doc = json::parse(r.salida);
    // The file asks for five modes per dipole, but feeding by currents allows one each, so two
    // dipoles give 2 modes and not 10.
    EXPECT_EQ(doc["modos"], 2);
    // Each current is a pair of real and imaginary part. The first dipole carries 1 + 0j, so its
    // real part is checked. The second is turned by 90 degrees to 0 + 1j, so its imaginary part
    // is.
    EXPECT_NEAR(doc["corrientes"][0][0].get<double>(), 1, 1e-15);
    EXPECT_NEAR(doc["corrientes"][1][1].get<double>(), 1, 1e-15);
}

} // namespace
