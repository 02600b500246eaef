// Transmission lines outside the core: the antenna files and the NEC-2 decks
// both ways to the bit (with loads beside them), their refusals naming the
// line, the sense of a TL card as nec2c takes it, and the batch analyser
// carrying the lines from a deck to a file and a deck.
#include "definition/archivo.h"
#include "definition/nec.h"
#include "model/cargas.h"
#include "model/declara.h"
#include "model/lineas.h"
#include "tests/bits.h"
#include "tests/lote_en_proceso.h"
#include "tests/nec2c.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

elemento Dipolo(punto p, int modos, complejo alimentacion, long double longitud = 0.48L)
{
    elemento e = ElementoPredeterminado();
    e.tipo = dipolo;
    e.longitud = longitud;
    e.radio = 0.001L;
    e.modos_dipolo = modos;
    e.posicion = p;
    e.alimentacion = alimentacion;
    return e;
}

LineaTransmision Linea(std::int32_t de, std::int32_t a, long double z0, long double longitud, bool cruzada,
                       complejo y_de = {0, 0}, complejo y_a = {0, 0})
{
    LineaTransmision l;
    l.de = de;
    l.a = a;
    l.z0 = z0;
    l.longitud = longitud;
    l.cruzada = cruzada;
    l.y_de = y_de;
    l.y_a = y_a;
    return l;
}

void MismasLineasBits(const std::vector<LineaTransmision>& a, const std::vector<LineaTransmision>& b)
{
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(a[i].de, b[i].de);
        EXPECT_EQ(a[i].a, b[i].a);
        EXPECT_EQ(a[i].cruzada, b[i].cruzada);
        for (auto [x, y] : {std::pair{a[i].z0, b[i].z0}, std::pair{a[i].longitud, b[i].longitud},
                            std::pair{a[i].y_de.r, b[i].y_de.r}, std::pair{a[i].y_de.i, b[i].y_de.i},
                            std::pair{a[i].y_a.r, b[i].y_a.r}, std::pair{a[i].y_a.i, b[i].y_a.i}})
            EXPECT_TRUE(MismosBits(x, y)) << x << " frente a " << y;
    }
}

void MismasCargasBits(const std::vector<Carga>& a, const std::vector<Carga>& b)
{
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(a[i].elemento, b[i].elemento);
        EXPECT_EQ(a[i].tipo, b[i].tipo);
        for (auto m : {&Carga::r, &Carga::l, &Carga::c, &Carga::x, &Carga::posicion})
            EXPECT_TRUE(MismosBits(a[i].*m, b[i].*m)) << a[i].*m << " frente a " << b[i].*m;
    }
}

Carga Serie(std::int32_t elemento_, long double r, long double l, long double c, long double posicion = 0)
{
    Carga k;
    k.elemento = elemento_;
    k.tipo = TipoCarga::serie;
    k.r = r;
    k.l = l;
    k.c = c;
    k.posicion = posicion;
    return k;
}

// Values with every bit of the extended precision in use.
const long double TERCIO = 1.0L / 3, SEPTIMO = 1.0L / 7;

std::string Temporal(const std::string& nombre)
{
    return (std::filesystem::temp_directory_path() /
            ("vastreno_lineas_" + std::to_string(::getpid()) + "_" + nombre))
        .string();
}

std::string Contenido(const std::string& ruta)
{
    std::ifstream f(ruta);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// The TL cards of a deck's text, in order.
std::vector<std::string> TarjetasTL(const std::string& texto)
{
    std::vector<std::string> v;
    std::istringstream s(texto);
    for (std::string l; std::getline(s, l);)
        if (l.rfind("TL", 0) == 0)
            v.push_back(l);
    return v;
}

} // namespace

// ------------------------------------------------------------ antenna files

// A loaded antenna with lines: straight and crossed, of a given length and
// of the distance, with and without shunt admittances (a zero of either
// sign among them), to the bit; the text written again is the same.
TEST(LineasEnArchivos, VuelvenHastaElUltimoBit)
{
    ArchivoAntena a;
    a.elementos = {Dipolo({0, 0, 0}, 9, {1, 0}), Dipolo({0.3L, 0, 0}, 7, {0, 0}),
                   Dipolo({0.6L, 0, 0}, 5, {0, 0}, 0.4L)};
    a.cargas = {Serie(1, 10, 3e-9L, 53e-12L), Serie(3, TERCIO, 2e-7L * SEPTIMO, 0, 0.5L)};
    a.conductores = {{2, 5.8e7L}};
    a.lineas = {Linea(1, 2, 75 * TERCIO, 0, false),
                Linea(2, 3, 300, 0.7L * SEPTIMO, true, {1e-3L * TERCIO, -SEPTIMO}, {0, 2e-4L}),
                Linea(3, 1, 50, 1, false, {-0.0L, 0}, {0, -0.0L})};
    ArchivoAntena b;
    std::string error;
    const std::string texto = TextoAntena(a);
    ASSERT_TRUE(LeerAntenaTexto(texto, "ida", &b, &error)) << error;
    MismasLineasBits(a.lineas, b.lineas);
    MismasCargasBits(a.cargas, b.cargas);
    EXPECT_EQ(TextoAntena(b), texto);
    // Through an analysis and back.
    Analisis an;
    ASSERT_TRUE(InstalarAntena(an, b));
    MismasLineasBits(AntenaDelPrograma(an, b.ajustes).lineas, a.lineas);
}

// The keys as the file gives them, the missing ones at none: no length (the
// distance), a straight line, no admittances.
TEST(LineasEnArchivos, LasClavesYLoQueFalta)
{
    ArchivoAntena a;
    std::string error;
    ASSERT_TRUE(LeerAntenaTexto(R"({"elementos": [{"tipo": "dipolo", "alimentacion": [1, 0]},
        {"tipo": "dipolo", "posicion": [0.2, 0, 0]}, {"tipo": "dipolo", "posicion": [0.4, 0, 0]}],
        "lineas": [{"de": 1, "a": 2, "z0": 75},
                   {"de": 3, "a": 2, "z0": 50, "longitud": 0.25, "cruzada": true, "y_de": [0.001, -0.002],
                    "y_a": [0, 0.5]}]})",
                                "x", &a, &error))
        << error;
    ASSERT_EQ(a.lineas.size(), 2u);
    EXPECT_TRUE(MismaLineaTransmision(a.lineas[0], Linea(1, 2, 75, 0, false)));
    EXPECT_TRUE(MismaLineaTransmision(a.lineas[1], Linea(3, 2, 50, 0.25L, true, {0.001L, -0.002L}, {0, 0.5L})));
}

// Without lines the file writes no "lineas" at all.
TEST(LineasEnArchivos, UnaAntenaSinLineasEscribeLoDeSiempre)
{
    ArchivoAntena a;
    a.elementos = {Dipolo({0, 0, 0}, 9, {1, 0}), Dipolo({0.3L, 0, 0}, 7, {0, 0})};
    const std::string sin = TextoAntena(a);
    EXPECT_EQ(sin.find("lineas"), std::string::npos);
    a.lineas = {Linea(1, 2, 75, 0, false)};
    const std::string con = TextoAntena(a);
    // The lines add their key and nothing else changes.
    const std::size_t desde = con.find(",\n  \"lineas\"");
    ASSERT_NE(desde, std::string::npos);
    const std::size_t hasta = con.find("\n  ],", desde);
    ASSERT_NE(hasta, std::string::npos);
    EXPECT_EQ(con.substr(0, desde) + con.substr(hasta + 4), sin);
}

TEST(LineasEnArchivos, LasMalDadasSeRechazanNombrandoLaLinea)
{
    const std::string lista = R"({"elementos": [{"tipo": "dipolo", "alimentacion": [1, 0]},
        {"tipo": "dipolo", "posicion": [0.2, 0, 0]}, {"tipo": "plano", "posicion": [1, 0, 0]}], "lineas": )";
    elemento d = ElementoPredeterminado(), p = ElementoPredeterminado();
    p.tipo = plano;
    const struct {
        std::string lineas;
        std::string mensaje;
    } casos[] = {
        {R"({"de": 1, "a": 2, "z0": 50})", "lineas: debe ser una lista"},
        {R"([[1, 2, 50]])", "lineas: línea 1: debe ser un objeto"},
        {R"([{"de": 1, "a": 2, "z0": 50}, {"de": 1, "a": 2, "z0": 50, "impedancia": 3}])",
         "lineas: línea 2: clave desconocida \"impedancia\""},
        {R"([{"de": 1, "z0": 50}])", "lineas: línea 1: falta la clave \"a\""},
        {R"([{"de": 1, "a": 2}])", "lineas: línea 1: falta la clave \"z0\""},
        {R"([{"de": 1.5, "a": 2, "z0": 50}])", "lineas: línea 1: \"de\" debe ser un número entero"},
        {R"([{"de": 1, "a": 2, "z0": "50"}])", "lineas: línea 1: \"z0\" debe ser un número"},
        {R"([{"de": 1, "a": 2, "z0": 50, "cruzada": 1}])", "lineas: línea 1: \"cruzada\" debe ser true o false"},
        {R"([{"de": 1, "a": 2, "z0": 50, "y_a": [1]}])", "lineas: línea 1: \"y_a\" debe ser una lista de 2 números"},
        {R"([{"de": 1, "a": 2, "z0": 50, "longitud": null}])", "lineas: línea 1: \"longitud\" debe ser un número"},
        // The lines' own check, naming the line.
        {R"([{"de": 1, "a": 2, "z0": 50}, {"de": 2, "a": 7, "z0": 50}])",
         "lineas: " + ErrorLinea(Linea(2, 7, 50, 0, false), 2, &d, nullptr)},
        {R"([{"de": 1, "a": 3, "z0": 50}])", "lineas: " + ErrorLinea(Linea(1, 3, 50, 0, false), 1, &d, &p)},
        {R"([{"de": 2, "a": 2, "z0": 50}])", "lineas: " + ErrorLinea(Linea(2, 2, 50, 0, false), 1, &d, &d)},
        {R"([{"de": 1, "a": 2, "z0": 0}])", "lineas: " + ErrorLinea(Linea(1, 2, 0, 0, false), 1, &d, &d)},
        {R"([{"de": 1, "a": 2, "z0": 50, "longitud": -1}])",
         "lineas: " + ErrorLinea(Linea(1, 2, 50, -1, false), 1, &d, &d)},
        {R"([{"de": 1, "a": 2, "z0": 50, "y_de": [-0.1, 0]}])",
         "lineas: " + ErrorLinea(Linea(1, 2, 50, 0, false, {-0.1L, 0}), 1, &d, &d)},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.lineas);
        ArchivoAntena a;
        std::string error;
        EXPECT_FALSE(LeerAntenaTexto(lista + c.lineas + "}", "x", &a, &error));
        EXPECT_EQ(error, "x: " + c.mensaje);
    }
    // The check's messages do name the line and the element.
    EXPECT_NE(ErrorLinea(Linea(2, 7, 50, 0, false), 2, &d, nullptr).find("línea 2"), std::string::npos);
    // A current-fed antenna takes none, as it takes no loads.
    ArchivoAntena a;
    std::string error;
    EXPECT_FALSE(LeerAntenaTexto(R"({"alimentacion_por_corrientes": true, "elementos": [{"tipo": "dipolo",
        "alimentacion": [1, 0]}, {"tipo": "dipolo", "posicion": [0.2, 0, 0]}],
        "lineas": [{"de": 1, "a": 2, "z0": 50}]})",
                                 "x", &a, &error));
    EXPECT_EQ(error, "x: lineas: una antena alimentada por corrientes no admite líneas de transmisión (las "
                     "corrientes de sus dipolos están dadas)");
}

// ------------------------------------------------------------ decks

// A loaded antenna with lines, written and read back: the lines and the
// loads to the bit, in free space and over a ground in both of the deck's
// frames (vertical dipoles with a monopole, horizontal dipoles turned).
TEST(LineasEnMazos, VuelvenHastaElUltimoBit)
{
    enum { libre, verticales, horizontales };
    for (const int caso : {libre, verticales, horizontales}) {
        SCOPED_TRACE(caso);
        AntenaNec a;
        a.nombre = "lineas";
        a.frecuencia_mhz = 300;
        // Over a ground, 2 m up whichever the dipoles' direction.
        const long double h = caso == libre ? 0 : 2;
        a.elementos = {Dipolo({h, 0, h}, 9, {1, 0}), Dipolo({h + 0.3L, 0.1L, h}, 7, {0, 0}),
                       Dipolo({h + 0.6L, 0, h}, 5, {0, 0}, 0.4L)};
        a.cargas = {Serie(1, 10, 3e-9L, 53e-12L), Serie(2, 0, 2e-7L * SEPTIMO, 0, (2.0L * 7 - 7 - 1) / 8)};
        a.lineas = {Linea(1, 2, 75 * TERCIO, 0, false), Linea(2, 3, 300, 0.7L * SEPTIMO, true, {1e-3L, -SEPTIMO}),
                    Linea(3, 1, 50, 0, true, {0, 0}, {TERCIO, 2e-4L})};
        if (caso != libre) {
            a.suelo.tipo = caso == verticales ? TipoSuelo::perfecto : TipoSuelo::real;
            a.suelo.dipolos =
                caso == verticales ? DipolosSobreSuelo::verticales : DipolosSobreSuelo::horizontales;
            if (caso == verticales) {
                elemento m = Dipolo({1, 1, 0}, 5, {0, 0}, 0.25L);
                m.tipo = monopolo;
                a.elementos.push_back(m);
                a.lineas.push_back(Linea(4, 2, 600, 0, true, {0, 1e-3L}));
            }
        }
        std::string texto, error;
        ASSERT_TRUE(EscribirNecTexto(a, &texto, &error)) << error;
        EXPECT_EQ(TarjetasTL(texto).size(), a.lineas.size()) << texto;
        MazoNec m;
        ASSERT_TRUE(LeerNecTexto(texto, &m, &error)) << error << "\n" << texto;
        EXPECT_TRUE(m.avisos.empty());
        ASSERT_EQ(m.elementos.size(), a.elementos.size());
        for (std::size_t i = 0; i < a.elementos.size(); ++i)
            EXPECT_EQ(m.elementos[i].modos_dipolo, a.elementos[i].modos_dipolo);
        MismasLineasBits(a.lineas, m.lineas);
        MismasCargasBits(a.cargas, m.cargas);
        // And through the file that the deck becomes.
        std::vector<std::string> avisos;
        const ArchivoAntena f = AntenaDeMazo(m, &avisos);
        MismasLineasBits(a.lineas, f.lineas);
    }
}

// The cards as written: the feed segments (the middle of a dipole, a
// monopole's base), Z0 negative for a crossed line, the length 0 for the
// distance, and the admittances.
TEST(LineasEnMazos, LasTarjetasEscritas)
{
    AntenaNec a;
    a.frecuencia_mhz = 300;
    a.suelo.tipo = TipoSuelo::perfecto;
    a.suelo.dipolos = DipolosSobreSuelo::verticales;
    a.elementos = {Dipolo({0, 0, 1}, 9, {1, 0}), Dipolo({0.3L, 0, 1}, 7, {0, 0})};
    elemento m = Dipolo({1, 0, 0}, 5, {0, 0}, 0.25L);
    m.tipo = monopolo;
    a.elementos.push_back(m);
    a.lineas = {Linea(1, 2, 75, 0, false), Linea(2, 3, 50, 0.5L, true, {0.001L, 0}, {0, -0.002L})};
    std::string texto, error;
    ASSERT_TRUE(EscribirNecTexto(a, &texto, &error)) << error;
    const std::vector<std::string> tl = TarjetasTL(texto);
    ASSERT_EQ(tl.size(), 2u);
    auto campos = [](const std::string& t) {
        std::istringstream s(t);
        std::vector<std::string> v;
        for (std::string c; s >> c;)
            v.push_back(c);
        return v;
    };
    EXPECT_EQ(campos(tl[0]), (std::vector<std::string>{"TL", "1", "5", "2", "4", "75", "0", "0", "0", "0", "0"}));
    EXPECT_EQ(campos(tl[1]),
              (std::vector<std::string>{"TL", "2", "4", "3", "1", "-50", "0.5", "0.001", "0", "0", "-0.002"}));
    // nec2c takes the cards.
    const std::string ruta = Temporal("tarjetas.nec");
    std::ofstream(ruta) << texto;
    SalidaNec2c nec;
    ASSERT_TRUE(Nec2c(ruta, &nec, &error)) << error << "\n" << texto;
    std::filesystem::remove(ruta);
    EXPECT_EQ(nec.impedancias.size(), 1u);
}

// A line that reaches a dipole of an even number of modes would not reach
// its centre: the deck is refused, as for a source; a line's own fault too.
TEST(LineasEnMazos, LoQueNoPuedeEscribirseSeRechaza)
{
    AntenaNec a;
    a.frecuencia_mhz = 300;
    a.elementos = {Dipolo({0, 0, 0}, 9, {1, 0}), Dipolo({0.3L, 0, 0}, 8, {0, 0})};
    a.lineas = {Linea(1, 2, 75, 0, false)};
    std::string texto, error;
    EXPECT_FALSE(EscribirNecTexto(a, &texto, &error));
    EXPECT_EQ(error, "El elemento 2 lleva una línea de transmisión y tiene un número par de modos: la línea no "
                     "llegaría al centro del hilo.");
    a.elementos[1].modos_dipolo = 7;
    a.lineas = {Linea(1, 2, 75, 0, false), Linea(1, 3, 75, 0, false)};
    EXPECT_FALSE(EscribirNecTexto(a, &texto, &error));
    EXPECT_EQ(error, ErrorLinea(a.lineas[1], 2, &a.elementos[0], nullptr));
}

// The TL cards a deck may give: a wire given top down turns the sense of a
// line, tag 0 counts every segment, a monopole takes its line at its base
// whichever end the deck gives first, a wire of an even number of segments
// gets a mode more (with a notice), a wire reached only by lines is unfed.
TEST(LineasEnMazos, LasTarjetasComoLasLeeNec2)
{
    const std::string cabeza = "CM prueba\nCE\n";
    const struct {
        const char* que;
        std::string texto;
        std::vector<LineaTransmision> lineas;
        std::vector<int> modos;
        std::vector<std::string> avisos;
    } casos[] = {
        {"both up", "GW 1 5 0 0 -0.25 0 0 0.25 0.001\nGW 2 3 1 0 -0.25 1 0 0.25 0.001\nGE 0\nTL 1 3 2 2 75\n"
                    "EX 0 1 3 0 1 0\n",
         {Linea(1, 2, 75, 0, false)}, {5, 3}, {}},
        {"the second down", "GW 1 5 0 0 -0.25 0 0 0.25 0.001\nGW 2 3 1 0 0.25 1 0 -0.25 0.001\nGE 0\n"
                            "TL 1 3 2 2 75 0.5 0.01 0.02 0.03 0.04\n",
         {Linea(1, 2, 75, 0.5L, true, {0.01L, 0.02L}, {0.03L, 0.04L})}, {5, 3}, {}},
        {"both down, crossed", "GW 1 5 0 0 0.25 0 0 -0.25 0.001\nGW 2 3 1 0 0.25 1 0 -0.25 0.001\nGE 0\n"
                               "TL 2 2 1 3 -75\n",
         {Linea(2, 1, 75, 0, true)}, {5, 3}, {}},
        {"absolute segments", "GW 1 5 0 0 -0.25 0 0 0.25 0.001\nGW 2 3 1 0 -0.25 1 0 0.25 0.001\nGE 0\n"
                              "TL 0 3 0 7 75\n",
         {Linea(1, 2, 75, 0, false)}, {5, 3}, {}},
        {"monopole at its base", "GW 1 4 0 0 0.25 0 0 0 0.001\nGW 2 3 1 0 0.5 1 0 1 0.001\nGE 1\n"
                                 "TL 1 4 2 2 50\n",
         {Linea(1, 2, 50, 0, true)}, {4, 3}, {}},
        {"even segments", "GW 1 5 0 0 -0.25 0 0 0.25 0.001\nGW 2 4 1 0 -0.25 1 0 0.25 0.001\nGE 0\n"
                          "TL 1 3 2 2 75\n",
         {Linea(1, 2, 75, 0, false)}, {5, 5},
         {"línea 4: el hilo de una línea de transmisión tiene 4 segmentos, un número par; se analiza con 5 modos "
          "para que la línea llegue a su centro."}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.que);
        MazoNec m;
        std::string error;
        ASSERT_TRUE(LeerNecTexto(cabeza + c.texto + "FR 0 1 0 0 300\nEN\n", &m, &error)) << error;
        ASSERT_EQ(m.lineas.size(), c.lineas.size());
        for (std::size_t i = 0; i < c.lineas.size(); ++i)
            EXPECT_TRUE(MismaLineaTransmision(m.lineas[i], c.lineas[i])) << i;
        ASSERT_EQ(m.elementos.size(), c.modos.size());
        for (std::size_t i = 0; i < c.modos.size(); ++i)
            EXPECT_EQ(m.elementos[i].modos_dipolo, c.modos[i]) << i;
        EXPECT_EQ(m.avisos, c.avisos);
    }
    // The element that only a line reaches has no source.
    MazoNec m;
    std::string error;
    ASSERT_TRUE(LeerNecTexto(cabeza + casos[0].texto + "EN\n", &m, &error)) << error;
    EXPECT_TRUE(DipoloAlimentado(m.elementos[0]));
    EXPECT_FALSE(DipoloAlimentado(m.elementos[1]));
}

TEST(LineasEnMazos, LasQueNoSeModelanSeRechazanNombrandoLaLinea)
{
    const std::string hilos = "CM prueba\nCE\nGW 1 5 0 0 -0.25 0 0 0.25 0.001\nGW 2 3 1 0 -0.25 1 0 0.25 0.001\n"
                              "GE 0\n";
    elemento d = ElementoPredeterminado();
    d.modos_dipolo = 5;
    const struct {
        std::string tarjetas;
        std::string mensaje;
    } casos[] = {
        {"TL 1 2 2 2 50\n",
         "línea 6, tarjeta TL: la línea llega al segmento 2 de los 5 del hilo de la línea 3, y Vastreno conecta las "
         "líneas en el punto de alimentación de un dipolo, su segmento central (3)."},
        {"TL 1 3 2 1 50\n",
         "línea 6, tarjeta TL: la línea llega al segmento 1 de los 3 del hilo de la línea 4, y Vastreno conecta las "
         "líneas en el punto de alimentación de un dipolo, su segmento central (2)."},
        {"TL 1 3 3 2 50\n", "línea 6, tarjeta TL: no hay segmento 2 con la etiqueta 3."},
        {"TL 0 3 0 9 50\n", "línea 6, tarjeta TL: no hay segmento 9."},
        {"TL 1 3 1 3 50\n", "línea 6, tarjeta TL: " + ErrorLinea(Linea(1, 1, 50, 0, false), 1, &d, &d)},
        {"TL 1 3 2 2 75\nTL 1 3 2 2 0\n",
         "línea 7, tarjeta TL: " + ErrorLinea(Linea(1, 2, 0, 0, false), 2, &d, &d)},
        {"TL 1 3 2 2 50 -1\n", "línea 6, tarjeta TL: " + ErrorLinea(Linea(1, 2, 50, -1, false), 1, &d, &d)},
        {"TL 1 3 2 2 50 0 0 0 -0.5 0\n",
         "línea 6, tarjeta TL: " + ErrorLinea(Linea(1, 2, 50, 0, false, {0, 0}, {-0.5L, 0}), 1, &d, &d)},
        {"TL 1 3 2 2 50 0 0 0 0 0 7\n", "línea 6, tarjeta TL: sobra el campo 11 («7»): la tarjeta tiene 10."},
        {"TL 1 3 2 2 5O\n", "línea 6, tarjeta TL: el campo 5 («5O») no es un número."},
        {"NT 1 3 2 2 0 0 0 0 0 0\n", "línea 6, tarjeta NT: es una red de dos puertas, y Vastreno no las modela."},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tarjetas);
        MazoNec m;
        std::string error;
        EXPECT_FALSE(LeerNecTexto(hilos + c.tarjetas + "EN\n", &m, &error));
        EXPECT_EQ(error, c.mensaje);
        EXPECT_TRUE(m.lineas.empty());
    }
    // A monopole takes its line at its base only.
    MazoNec m;
    std::string error;
    EXPECT_FALSE(LeerNecTexto("GW 1 4 0 0 0 0 0 0.25 0.001\nGW 2 3 1 0 0.5 1 0 1 0.001\nGE 1\nTL 1 2 2 2 50\nEN\n",
                              &m, &error));
    EXPECT_EQ(error, "línea 4, tarjeta TL: la línea llega al segmento 2 de los 4 del hilo de la línea 1, que se alza "
                     "sobre el suelo: Vastreno conecta las líneas a un monopolo en su base (segmento 1).");
}

// The sense of a line as nec2c takes it: a straight TL card to a wire given
// top down is the crossed line the reader makes of it.  The deck the
// program writes of what it read (every wire bottom up, the line crossed)
// gives nec2c the same input impedance, and the same deck with the line
// straight another one.
TEST(LineasEnMazos, ElSentidoDeLaLineaComoLoTomaNec2c)
{
    const std::string original = "CM prueba\nCE\nGW 1 11 0 0 -0.25 0 0 0.25 0.001\n"
                                 "GW 2 11 0.12 0 0.26 0.12 0 -0.26 0.001\nGE 0\nTL 1 6 2 6 75 0.4\n"
                                 "EX 0 1 6 0 1 0\nFR 0 1 0 0 300\nXQ\nEN\n";
    MazoNec m;
    std::string error;
    ASSERT_TRUE(LeerNecTexto(original, &m, &error)) << error;
    ASSERT_EQ(m.lineas.size(), 1u);
    EXPECT_TRUE(m.lineas[0].cruzada);
    AntenaNec a;
    a.frecuencia_mhz = m.frecuencia_mhz;
    a.elementos = m.elementos;
    a.lineas = m.lineas;
    auto impedancia = [&](const std::string& texto, const std::string& nombre) {
        const std::string ruta = Temporal(nombre);
        std::ofstream(ruta) << texto;
        SalidaNec2c nec;
        std::string fallo;
        const bool bien = Nec2c(ruta, &nec, &fallo);
        std::filesystem::remove(ruta);
        EXPECT_TRUE(bien) << fallo;
        EXPECT_EQ(nec.impedancias.size(), 1u);
        return nec.impedancias.empty() ? complejo{0, 0} : nec.impedancias[0];
    };
    std::string escrito;
    ASSERT_TRUE(EscribirNecTexto(a, &escrito, &error)) << error;
    a.lineas[0].cruzada = false;
    std::string recto;
    ASSERT_TRUE(EscribirNecTexto(a, &recto, &error)) << error;
    const complejo z = impedancia(original, "original.nec"), w = impedancia(escrito, "escrito.nec"),
                   r = impedancia(recto, "recto.nec");
    const long double modulo = std::hypot(z.r, z.i);
    // nec2c prints five significant digits.
    EXPECT_NEAR(w.r, z.r, 1e-4L * modulo);
    EXPECT_NEAR(w.i, z.i, 1e-4L * modulo);
    EXPECT_GT(std::hypot(r.r - z.r, r.i - z.i), 0.05L * modulo) << r.r << " " << r.i;
}

// ------------------------------------------------------------ batch analyser

// The batch analyser reads a deck's lines (through the deck reader) and
// writes them into the antenna file and the deck it saves.
TEST(LineasEnElLote, DelMazoAlArchivoYAlMazo)
{
    const std::string mazo = Temporal("entrada.nec"), archivo = Temporal("salida.json"),
                      otro = Temporal("salida.nec");
    std::ofstream(mazo) << "CM prueba\nCE\nGW 1 9 0 0 -0.24 0 0 0.24 0.001\nGW 2 7 0.3 0 -0.25 0.3 0 0.25 0.001\n"
                           "GW 3 5 0.6 0 -0.2 0.6 0 0.2 0.001\nGE 0\nTL 1 5 2 4 -75 0 0 0.001\n"
                           "TL 2 4 3 3 50 0.35 0 0 0.002 -0.003\nEX 0 1 5 0 1 0\nFR 0 1 0 0 300\nEN\n";
    const ResultadoLote r = LoteEnProceso({mazo, "--sin-diagrama", "--guardar", archivo, "--nec", otro});
    ASSERT_EQ(r.estado, 0) << r.errores;
    ArchivoAntena a;
    std::string error;
    ASSERT_TRUE(LeerAntena(archivo, &a, &error)) << error;
    MismasLineasBits(a.lineas, {Linea(1, 2, 75, 0, true, {0, 0.001L}), Linea(2, 3, 50, 0.35L, false, {0, 0},
                                                                             {0.002L, -0.003L})});
    const std::vector<std::string> tl = TarjetasTL(Contenido(otro));
    EXPECT_EQ(tl.size(), 2u);
    MazoNec m;
    ASSERT_TRUE(LeerNec(otro, &m, &error)) << error;
    MismasLineasBits(m.lineas, a.lineas);
    for (const std::string& f : {mazo, archivo, otro})
        std::filesystem::remove(f);
}
