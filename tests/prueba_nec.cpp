// NEC-2 decks: the antennas written for nec2c and what nec2c makes of them,
// decks read back to the bit, the decks refused with their line, and the
// batch analyser's --nec and .nec files.
#include "definition/constructores.h"
#include "definition/nec.h"
#include "pattern/suelo_datos.h"
#include "pattern/textos.h"
#include "model/declara.h"
#include "solver/adaptar.h"
#include "solver/vastreno.h"
#include "tests/bits.h"
#include "tests/estado.h"
#include "tests/lote_en_proceso.h"
#include "tests/nec2c.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using nlohmann::json;

namespace {

std::string Leer(const std::string& ruta)
{
    std::ifstream f(ruta);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

std::string Temporal(const std::string& nombre)
{
    return (std::filesystem::temp_directory_path() /
            ("vastreno_nec_" + std::to_string(::getpid()) + "_" + nombre))
        .string();
}

// ------------------------------------------------------------ cross-check

// Tolerances against nec2c, which solves the same wires by another method
// (pulse-expanded currents with point matching and a different segment
// layout, the feed as the field on one segment, and c = 299.8e6 m/s where
// Vastreno takes 3e8, a 0.07 % longer electrical length):
//  - resistance within 7 % of |Z|: the deviation of a method grows with the
//    whole impedance, and the resistance of an element of a phased array can
//    be small or negative while its reactance is large;
//  - reactance within 5 ohms, or 5 % of |Z| when that is more (the
//    difference of the two feed models is about 4 ohms on a thin half-wave
//    dipole, and an array element's impedance adds up its couplings);
//  - a folded dipole: its reactance within 25 % of |Z|: NEC models its two
//    wires and the joins at the ends (which lengthen the current path) with
//    the source on one wire, Vastreno one wire of the equivalent radius with
//    the transmission-line correction; measured 45 to 110 ohms of difference
//    for separations of 0.01 to 0.05 wavelengths, 16 % at 0.01;
//  - the gain of the cut within 0.3 dB at every sample within 10 dB of the
//    maximum (deeper levels depend on small differences of the currents; in
//    the nulls the two methods differ by dB); nec2c prints hundredths.
struct Cruce {
    const char* nombre;
    const char* antena;
    std::vector<std::string> opciones;
    bool doblado;
};

const Cruce CRUCES[] = {
    {"dipolo",
     R"({"elementos": [{"tipo": "dipolo", "longitud": 0.48, "radio": 0.001, "modos_dipolo": 11,
         "posicion": [0, 0, 0], "alimentacion": [1, 0]}]})",
     {}, false},
    {"dipolo_doblado",
     R"({"elementos": [{"tipo": "dipolo_doblado", "longitud": 0.47, "radio": 0.001, "separacion": 0.01,
         "modos_dipolo": 15, "posicion": [0, 0, 0], "alimentacion": [1, 0]}]})",
     {}, true},
    {"yagi",
     R"({"yagi": {"lr": 0.5, "rr": 0.001, "mr": 9, "nr": 1, "la": 0.47, "ra": 0.001, "ma": 9, "ld": 0.44,
         "rd": 0.001, "md": 9, "nd": 3, "sd": 0.2, "dr": 0.2, "dd": 0.15, "tipo": 1}})",
     {}, false},
    {"reflector",
     R"({"elementos": [
         {"tipo": "reflector", "longitud": 0.6, "radio": 0.001, "separacion": 0.15, "n_dipolos_ancho": 7,
          "modos_dipolo": 7, "posicion": [0, 0, 0], "angulo_eje_x": 45, "angulo_entre_caras": 90},
         {"tipo": "dipolo", "longitud": 0.48, "radio": 0.001, "modos_dipolo": 9, "posicion": [0, 0.5, 0],
          "alimentacion": [1, 0]}]})",
     {}, false},
    {"plano",
     R"({"elementos": [
         {"tipo": "plano", "longitud": 0.55, "radio": 0.001, "separacion": 0.2, "n_dipolos_ancho": 5,
          "n_dipolos_alto": 2, "modos_dipolo": 7, "posicion": [-0.4, 0, -0.35], "angulo_eje_x": 0,
          "angulo_entre_caras": 0.7},
         {"tipo": "dipolo", "longitud": 0.48, "radio": 0.001, "modos_dipolo": 9, "posicion": [0, 0.25, 0],
          "alimentacion": [1, 0]}]})",
     {"--corte", "theta", "--angulo", "90", "--precision", "40"}, false},
    {"array_3d_en_fase_progresiva",
     R"({"array": {"l": 0.48, "r": 0.001, "m": 9, "nx": 3, "ny": 2, "nz": 2, "sx": 0.5, "sy": 0.5, "sz": 0.7,
         "fx": 30, "fy": 90, "fz": 45}})",
     {"--angulo", "30"}, false},
};

class CruceNec2c : public ::testing::TestWithParam<Cruce> {
protected:
    void SetUp() override { EstadoInicial(an); }
    void TearDown() override { EstadoInicial(an); }

    Analisis an;
};

TEST_P(CruceNec2c, LasImpedanciasYElCorteConcuerdan)
{
    const Cruce& c = GetParam();
    ArchivosLote archivos("vastreno_nec");
    const std::string mazo = Temporal(std::string(c.nombre) + ".nec");
    std::vector<std::string> args = {archivos.Escribe(c.antena), "--nec", mazo};
    args.insert(args.end(), c.opciones.begin(), c.opciones.end());
    const ResultadoLote r = LoteEnProceso(args);
    ASSERT_EQ(r.estado, 0) << r.errores;
    const json doc = json::parse(r.salida);

    SalidaNec2c nec;
    std::string error;
    ASSERT_TRUE(Nec2c(mazo, &nec, &error)) << error;
    std::filesystem::remove(mazo);

    const std::vector<complejo> z = ImpedanciasDelDocumento(doc);
    ASSERT_EQ(nec.impedancias.size(), z.size());
    for (std::size_t i = 0; i < z.size(); ++i) {
        const long double modulo = std::hypot(z[i].r, z[i].i);
        const long double dr = std::fabs(nec.impedancias[i].r - z[i].r);
        const long double dx = std::fabs(nec.impedancias[i].i - z[i].i);
        EXPECT_LE(dr, 0.07L * modulo) << "fuente " << i + 1 << ": " << z[i].r << " frente a "
                                      << nec.impedancias[i].r;
        const long double tx = c.doblado ? 0.25L * modulo : std::max(5.0L, 0.05L * modulo);
        EXPECT_LE(dx, tx) << "fuente " << i + 1 << ": " << z[i].i << " frente a " << nec.impedancias[i].i;
    }

    // The deck asks for the cut of the diagram: the same directions.
    const json& d = doc["diagrama"];
    const json& puntos = d["puntos"];
    ASSERT_EQ(nec.diagrama.size(), puntos.size());
    const bool theta = d["corte"] == "theta";
    const double maximo = d["ganancia_max_dbi"];
    double mejor = -1000;
    for (const json& p : puntos)
        mejor = std::max(mejor, p[1].get<double>() + maximo);
    int comparados = 0;
    for (std::size_t i = 0; i < puntos.size(); ++i) {
        const double barrido = puntos[i][0], fijo = d["angulo"];
        const SalidaNec2c::Direccion& n = nec.diagrama[i];
        EXPECT_NEAR(theta ? n.phi : n.theta, barrido, 0.006);
        EXPECT_NEAR(theta ? n.theta : n.phi, fijo, 0.006);
        const double g = puntos[i][1].get<double>() + maximo;
        if (g < mejor - 3)
            continue;
        ++comparados;
        EXPECT_NEAR(n.db, g, 0.3) << "a " << barrido << " grados";
    }
    EXPECT_GT(comparados, 3);
}

INSTANTIATE_TEST_SUITE_P(Antenas, CruceNec2c, ::testing::ValuesIn(CRUCES),
                         [](const ::testing::TestParamInfo<Cruce>& i) { return std::string(i.param.nombre); });

// ------------------------------------------------------------ the models on Yagis

// Yagis of 3 to 15 elements of the Yagi builder at 300 MHz (a wavelength of
// 1 m), every element of radius 0.00425 wavelengths (the 0.0085-wavelength
// diameter of published designs) and 11 modes: reflector 0.482, fed element
// 0.47, directors 0.44 (3 elements), 0.43 (4 and 5) or 0.41, 0.25 apart;
// reflector to fed element 0.2, fed element to first director 0.2 (3
// elements) or 0.15.  The maximum gain, at theta = phi = 90 degrees, in
// both models and by nec2c (the deck's cut in steps of 1.8 degrees, which
// holds that direction).  The table is the README's, digit for digit.
std::string YagiDeElementos(int n)
{
    const char* ld = n == 3 ? "0.44" : n <= 5 ? "0.43" : "0.41";
    return std::string(R"({"frecuencia_mhz": 300, "yagi": {"lr": 0.482, "rr": 0.00425, "mr": 11, "nr": 1,
        "la": 0.47, "ra": 0.00425, "ma": 11, "ld": )") +
           ld + R"(, "rd": 0.00425, "md": 11, "nd": )" + std::to_string(n - 2) +
           R"(, "sd": 0.25, "dr": 0.2, "dd": )" + (n == 3 ? "0.2" : "0.15") + "}}";
}

TEST(ModelosEnYagis, FrenteANec2cComoEnElReadme)
{
    Analisis an;
    ArchivosLote archivos("vastreno_yagis");
    std::string tabla;
    double suma_preciso = 0, suma_clasico = 0;
    for (int n = 3; n <= 15; ++n) {
        SCOPED_TRACE(n);
        EstadoInicial(an);
        const std::string antena = archivos.Escribe(YagiDeElementos(n));
        const std::string mazo = Temporal("yagi_" + std::to_string(n) + ".nec");
        double g[2];
        for (const char* modelo : {"clasico", "preciso"}) {
            const ResultadoLote r = LoteEnProceso({antena, "--modelo", modelo, "--precision", "40", "--nec", mazo});
            ASSERT_EQ(r.estado, 0) << r.errores;
            const json doc = json::parse(r.salida);
            g[std::string(modelo) == "preciso"] = doc["diagrama"]["ganancia_max_dbi"].get<double>();
            // The classic model warns of its coupling on each of them.
            bool aviso = false;
            for (const json& a : doc["avisos"])
                aviso = aviso || a["elemento"].is_null();
            EXPECT_EQ(aviso, std::string(modelo) == "clasico");
        }
        SalidaNec2c nec;
        std::string error;
        ASSERT_TRUE(Nec2c(mazo, &nec, &error)) << error;
        std::filesystem::remove(mazo);
        double g_nec = -1000;
        for (const SalidaNec2c::Direccion& d : nec.diagrama)
            g_nec = std::max(g_nec, d.db);
        const double clasico = g[0], preciso = g[1];
        // The classic model's coupling error passes the 0.1 dB of its warning.
        EXPECT_GT(preciso - clasico, 0.1);
        EXPECT_LT(std::fabs(preciso - g_nec), 0.5);
        suma_preciso += std::fabs(preciso - g_nec);
        suma_clasico += std::fabs(clasico - g_nec);
        char fila[160];
        std::snprintf(fila, sizeof fila, "| %d | %.2f | %.2f | %+.2f | %.2f | %+.2f |\n", n, g_nec, preciso,
                      preciso - g_nec, clasico, clasico - g_nec);
        tabla += fila;
    }
    // On the whole the precise model lies nearer to nec2c.
    EXPECT_LT(suma_preciso, suma_clasico);
    EXPECT_NE(Leer(VASTRENO_README).find(tabla), std::string::npos) << "La tabla del README debe ser:\n" << tabla;
}

// ------------------------------------------------------------ round trip

elemento Dipolo(long double x, long double y, long double z, long double l, long double r, std::int32_t m,
                complejo v)
{
    elemento e = ElementoPredeterminado();
    e.posicion = {x, y, z};
    e.longitud = l;
    e.radio = r;
    e.modos_dipolo = m;
    e.alimentacion = v;
    return e;
}

// The same dipole to the bit.  The deck gives a wire by its two ends: where
// no two extended values have exactly the centre and the length as their
// mean and difference (a length with bits below the last one of the ends),
// `por_extremos` takes both within a unit in the last place of the ends.
void MismoDipolo(const elemento& a, const elemento& b, std::size_t i, bool por_extremos = false)
{
    EXPECT_EQ(b.tipo, dipolo) << i;
    EXPECT_TRUE(MismosBits(a.posicion.x, b.posicion.x)) << i;
    EXPECT_TRUE(MismosBits(a.posicion.y, b.posicion.y)) << i;
    if (por_extremos) {
        const long double extremo = std::fabs(a.posicion.z) + a.longitud / 2;
        const long double ulp = std::nextafter(extremo, HUGE_VALL) - extremo;
        EXPECT_LE(std::fabs(a.posicion.z - b.posicion.z), ulp) << i;
        EXPECT_LE(std::fabs(a.longitud - b.longitud), 2 * ulp) << i;
    } else {
        EXPECT_TRUE(MismosBits(a.posicion.z, b.posicion.z)) << i << ": " << a.posicion.z << " " << b.posicion.z;
        EXPECT_TRUE(MismosBits(a.longitud, b.longitud)) << i;
    }
    EXPECT_TRUE(MismosBits(a.radio, b.radio)) << i;
    EXPECT_EQ(a.modos_dipolo, b.modos_dipolo) << i;
    EXPECT_TRUE(MismosBits(a.alimentacion.r, b.alimentacion.r)) << i;
    EXPECT_TRUE(MismosBits(a.alimentacion.i, b.alimentacion.i)) << i;
}

// The antenna written as a deck, every line within nec2c's columns, and
// read back.
::testing::AssertionResult IdaYVueltaDelMazo(const AntenaNec& a, MazoNec* m)
{
    std::string texto, error;
    if (!EscribirNecTexto(a, &texto, &error))
        return ::testing::AssertionFailure() << error;
    std::istringstream lineas(texto);
    for (std::string l; std::getline(lineas, l);)
        if (l.size() > COLUMNAS_NEC)
            return ::testing::AssertionFailure() << "línea de " << l.size() << " columnas: " << l;
    if (!LeerNecTexto(texto, m, &error))
        return ::testing::AssertionFailure() << error << "\n" << texto;
    return ::testing::AssertionSuccess();
}

struct IdaYVuelta {
    const char* nombre;
    long double frecuencia_mhz;
    std::vector<elemento> elementos;
    std::vector<std::size_t> por_extremos; // the dipoles MismoDipolo takes by their ends
};

std::vector<IdaYVuelta> Listas()
{
    std::vector<IdaYVuelta> v;
    std::vector<elemento> a;
    ValoresArray arr;
    arr.nx = 4, arr.ny = 3, arr.nz = 3, arr.fx = 30, arr.fy = 45, arr.fz = 60, arr.m = 7;
    EXPECT_TRUE(ElementosArray(arr, Suelo{}, &a));
    v.push_back({"array_del_constructor", 300, a});
    ValoresYagi y;
    y.nr = 0, y.nd = 6, y.sd = 0.1L, y.dd = 0.3L, y.dr = 0.7L;
    EXPECT_TRUE(ElementosYagi(y, Suelo{}, &a));
    v.push_back({"yagi_sin_reflector", 144.5, a});
    // Values as a file gives them, away from the origin, wires fed and not,
    // and values such as a computation leaves.
    v.push_back({"dipolos_sueltos",
                 433.92L,
                 {Dipolo(0.1L, -0.3L, 0.3L, 0.5L, 0.001L, 9, {1, 0}), Dipolo(-2.75L, 1e-3, -1.2L, 0.33L, 2.5e-4L, 4, {0, 0}),
                  Dipolo(12.5L, 7.125L, 3.3L, 1.7L, 0.0125L, 21, {0.7071067811865476L, -0.7071067811865476L}),
                  Dipolo(0.1L * 3, 1.0L / 3, 0, 0.5L, 0.001L, 3, {-2.5L, 1.0L / 7}),
                  Dipolo(-0.0L, 0, -0.45L, 0.9L, 0.004L, 1, {0, 1}),
                  // Ends zc -+ l/2 that do not give zc and l back; their
                  // neighbours do.
                  Dipolo(0.5L, 0.25L, 1.0L / 3, 1, 0.002L, 5, {0, 0}),
                  Dipolo(-0.5L, 0.25L, 1.0L / 3, 8.0L / 7, 0.002L, 5, {0, 0})},
                 {1, 2}});
    return v;
}

TEST(MazoNec, UnaListaDeDipolosVuelveEnteraHastaElUltimoBit)
{
    Analisis an;
    EstadoInicial(an);
    for (const IdaYVuelta& c : Listas()) {
        SCOPED_TRACE(c.nombre);
        AntenaNec a;
        a.nombre = c.nombre;
        a.frecuencia_mhz = c.frecuencia_mhz;
        a.elementos = c.elementos;
        MazoNec m;
        ASSERT_TRUE(IdaYVueltaDelMazo(a, &m));
        EXPECT_TRUE(m.avisos.empty());
        EXPECT_TRUE(MismosBits(m.frecuencia_mhz, c.frecuencia_mhz));
        ASSERT_EQ(m.elementos.size(), c.elementos.size());
        for (std::size_t i = 0; i < c.elementos.size(); ++i)
            MismoDipolo(c.elementos[i], m.elementos[i], i,
                        std::find(c.por_extremos.begin(), c.por_extremos.end(), i) != c.por_extremos.end());
    }
}

// Where no card can carry every field at full precision within nec2c's
// columns, the positions still come back to the nanometre.
TEST(MazoNec, UnaTarjetaQueNoCabeConservaLasPosicionesAlNanometro)
{
    AntenaNec a;
    const long double x = 1234.5L / 7, yy = -987.25L / 3, z = 0.1L / 3;
    a.elementos = {Dipolo(x, yy, z, 0.5L / 7, 0.001L / 3, 5, {1, 0})};
    MazoNec m;
    ASSERT_TRUE(IdaYVueltaDelMazo(a, &m));
    ASSERT_EQ(m.elementos.size(), 1u);
    const elemento& e = m.elementos[0];
    EXPECT_NEAR(static_cast<double>(e.posicion.x), static_cast<double>(x), 1e-9);
    EXPECT_NEAR(static_cast<double>(e.posicion.y), static_cast<double>(yy), 1e-9);
    EXPECT_NEAR(static_cast<double>(e.posicion.z), static_cast<double>(z), 1e-9);
    EXPECT_NEAR(static_cast<double>(e.longitud), static_cast<double>(0.5L / 7), 2e-9);
    EXPECT_NEAR(static_cast<double>(e.radio / (0.001L / 3)), 1, 1e-9);
}

// The wires stand where the mode layout of the analysis puts the dipoles:
// every mode of the imported dipoles at the place of the original's.
TEST(MazoNec, LosHilosEstanDondeElAnalisisPoneLosDipolos)
{
    Analisis an;
    EstadoInicial(an);
    elemento p = ElementoPredeterminado();
    p.tipo = plano;
    p.n_dipolos_ancho = 4, p.n_dipolos_alto = 3, p.separacion = 0.3L, p.angulo_eje_x = 0.4;
    // Rows 0.75 apart: rows 0.5 apart would touch end to end, one conductor
    // to NEC-2, and the deck is refused.
    p.angulo_entre_caras = 0.75, p.posicion = {0.2L, -0.1L, 0}, p.modos_dipolo = 6, p.alimentacion = {0, 0};
    elemento r = p;
    r.tipo = reflector;
    r.n_dipolos_ancho = 6, r.angulo_entre_caras = 1.9, r.posicion = {-1, 2, 0.5}, r.modos_dipolo = 5;
    p.radio = 0.01L, r.radio = 0.01L;
    elemento d = ElementoPredeterminado();
    d.radio = 0.01L;
    d.posicion = {0.3L, 0.7L, 0.1L};
    std::vector<elemento> original = {p, r, d};

    AntenaNec a;
    a.elementos = original;
    std::string texto, error;
    ASSERT_TRUE(EscribirNecTexto(a, &texto, &error)) << error;
    MazoNec m;
    ASSERT_TRUE(LeerNecTexto(texto, &m, &error)) << error;
    ASSERT_EQ(m.elementos.size(), 12u + 6u + 1u);

    auto modos = [&an](const std::vector<elemento>& lista) {
        EXPECT_TRUE(ReemplazarLista(an, lista));
        EXPECT_TRUE(InicializarMatrices(an));
        rellenar_v(an);
        return std::vector<modo>(an.matriz_v, an.matriz_v + an.maximo_dipolos);
    };
    const std::vector<modo> antes = modos(original), despues = modos(m.elementos);
    ASSERT_EQ(antes.size(), despues.size());
    for (std::size_t i = 0; i < antes.size(); ++i) {
        EXPECT_TRUE(MismosBits(antes[i].posicion.x, despues[i].posicion.x)) << i;
        EXPECT_TRUE(MismosBits(antes[i].posicion.y, despues[i].posicion.y)) << i;
        EXPECT_NEAR(static_cast<double>(antes[i].posicion.z), static_cast<double>(despues[i].posicion.z), 1e-15) << i;
        EXPECT_NEAR(static_cast<double>(antes[i].delta), static_cast<double>(despues[i].delta), 1e-15) << i;
        EXPECT_TRUE(MismosBits(antes[i].radio, despues[i].radio)) << i;
    }
    EstadoInicial(an);
}

// A folded dipole: its two wires of the element's radius at -+ s/2 along x,
// joined at both ends, the source on the middle segment of the first.
TEST(MazoNec, ElDipoloDobladoSonDosHilosUnidosYAlimentadosEnUno)
{
    elemento e = ElementoPredeterminado();
    e.tipo = dipolo_doblado;
    e.longitud = 0.5, e.radio = 0.002L, e.separacion = 0.1L, e.modos_dipolo = 5, e.alimentacion = {2, -1};
    e.posicion = {0.05L, 2, 3};
    AntenaNec a;
    a.elementos = {ElementoPredeterminado(), e};
    std::string texto, error;
    ASSERT_TRUE(EscribirNecTexto(a, &texto, &error)) << error;
    EXPECT_NE(texto.find("GW     2     5               0               2            2.75"
                         "               0               2            3.25           0.002\n"
                         "GW     2     5             0.1               2            2.75"
                         "             0.1               2            3.25           0.002\n"
                         "GW     2     1               0               2            3.25"
                         "             0.1               2            3.25           0.002\n"
                         "GW     2     1               0               2            2.75"
                         "             0.1               2            2.75           0.002\n"),
              std::string::npos)
        << texto;
    EXPECT_NE(texto.find("EX     0     1     3     0               1               0\n"
                         "EX     0     2     3     0               2              -1\n"),
              std::string::npos)
        << texto;
    EXPECT_NE(texto.find("FR     0     1     0     0             300               0\n"
                         "RP     0   251     1  1000            -180              90            1.44               0\n"
                         "EN\n"),
              std::string::npos)
        << texto;
    EXPECT_EQ(texto.rfind("CM Vastreno: ", 0), 0u);
}

TEST(MazoNec, LoQueNoPuedeEscribirseSeRechazaSinTocarElTexto)
{
    elemento sin_modos = ElementoPredeterminado();
    sin_modos.modos_dipolo = 0;
    elemento infinito = ElementoPredeterminado();
    infinito.posicion.y = HUGE_VALL;
    elemento par = ElementoPredeterminado();
    par.modos_dipolo = 4;
    elemento vacio = ElementoPredeterminado();
    vacio.tipo = plano;
    vacio.n_dipolos_alto = 0;
    // Dipoles on one line touching end to end, which NEC-2 would join: in
    // one element (rows of a plano as far apart as they are long) or in two.
    elemento filas = ElementoPredeterminado();
    filas.tipo = plano, filas.n_dipolos_alto = 2, filas.angulo_entre_caras = 0.5, filas.alimentacion = {0, 0};
    filas.posicion.x = 1;
    elemento encima = ElementoPredeterminado();
    encima.posicion.z = 0.5, encima.alimentacion = {0, 0};
    const struct {
        bool corrientes;
        long double frecuencia_mhz;
        std::vector<elemento> elementos;
        std::string mensaje;
    } casos[] = {
        {true, 300, {ElementoPredeterminado()}, NEC_POR_CORRIENTES},
        {false, 0, {ElementoPredeterminado()}, "La frecuencia debe ser mayor que cero."},
        {false, 300, {ElementoPredeterminado(), sin_modos},
         "El elemento 2 no tiene modos: cada dipolo necesita al menos uno."},
        {false, 300, {infinito}, "El elemento 1 tiene un valor que no es un número finito."},
        {false, 300, {par},
         "El elemento 1 está alimentado y tiene un número par de modos: la fuente no caería en el centro."},
        {false, 300, {vacio}, "La antena no tiene ningún dipolo que escribir."},
        {false, 300, {ElementoPredeterminado(), filas},
         "Dos dipolos del elemento 2 siguen la misma recta y se tocan por un extremo: NEC-2 los uniría en un solo "
         "conductor, y el mazo sería otra antena."},
        {false, 300, {ElementoPredeterminado(), encima},
         "Un dipolo del elemento 1 y otro del elemento 2 siguen la misma recta y se tocan por un extremo: NEC-2 los "
         "uniría en un solo conductor, y el mazo sería otra antena."},
    };
    for (const auto& c : casos) {
        AntenaNec a;
        a.por_corrientes = c.corrientes;
        a.frecuencia_mhz = c.frecuencia_mhz;
        a.elementos = c.elementos;
        std::string texto = "sin tocar", error;
        EXPECT_FALSE(EscribirNecTexto(a, &texto, &error));
        EXPECT_EQ(error, c.mensaje);
        EXPECT_EQ(texto, "sin tocar");
    }
}

// ------------------------------------------------------------ reading

const char* const CABEZA = "CM prueba\nCE\n";

TEST(MazoNec, FormatoLibreComoLoLeeNec2c)
{
    const std::string texto = std::string(CABEZA) +
                              "GW,1,5,0.5,0,0.25,0.5,0,-0.25,0.001\n"     // downwards, commas
                              "gw\t2\t3  0 0 -0.2   0 0 0.2 2e-3\n"          // tabs, lower case
                              "  GW 3 7 1 1 0 1 1 1 .01\n"                   // leading blanks
                              "\n"
                              "GE\n"                                         // missing field: 0
                              "EX 0 0 7 0 1\n"                               // tag 0: absolute segment
                              "EX 0 3 4 0 0 -2\n"
                              "FR 0 1 0 0 150 0 0 0 0 0\n"                  // all ten fields
                              "RP 0 3 1 1000 0 0 90\n"
                              "EN\n"
                              "GN 1\n";                                      // after EN: not read
    MazoNec m;
    std::string error;
    ASSERT_TRUE(LeerNecTexto(texto, &m, &error)) << error;
    EXPECT_TRUE(m.avisos.empty());
    EXPECT_EQ(m.frecuencia_mhz, 150);
    ASSERT_EQ(m.elementos.size(), 3u);
    MismoDipolo(Dipolo(0.5L, 0, 0, 0.5L, 0.001L, 5, {0, 0}), m.elementos[0], 0);
    MismoDipolo(Dipolo(0, 0, 0, 0.4L, 0.002L, 3, {1, 0}), m.elementos[1], 1);
    MismoDipolo(Dipolo(1, 1, 0.5L, 1, 0.01L, 7, {0, -2}), m.elementos[2], 2);
}

TEST(MazoNec, AvisosDeLoQueSeLeeDeOtroModo)
{
    const std::string texto = std::string(CABEZA) +
                              "GW 1 4 0 0 -0.25 0 0 0.25 0.001\n"
                              "GW 2 6 1 0 -0.25 1 0 0.25 0.001\n"
                              "EX 0 1 3 0 1 0\n"
                              "EX 0 2 3 0 1 0\n"
                              "FR 0 5 0 0 200 10\n"
                              "FR 0 1 0 0 400\n"
                              "EN\n";
    MazoNec m;
    std::string error;
    ASSERT_TRUE(LeerNecTexto(texto, &m, &error)) << error;
    EXPECT_EQ(m.frecuencia_mhz, 200);
    ASSERT_EQ(m.elementos.size(), 2u);
    EXPECT_EQ(m.elementos[0].modos_dipolo, 5);
    EXPECT_EQ(m.elementos[1].modos_dipolo, 7);
    ASSERT_EQ(m.avisos.size(), 4u);
    EXPECT_EQ(m.avisos[0], "línea 7: de las 5 frecuencias se analiza la primera, 200 MHz.");
    EXPECT_EQ(m.avisos[1], "línea 8: Vastreno analiza una sola frecuencia; esta tarjeta FR no se usa.");
    EXPECT_EQ(m.avisos[2], "línea 3: el hilo alimentado tiene 4 segmentos, un número par; se analiza con 5 modos "
                           "para que la fuente quede en su centro.");

    MazoNec sin_fr;
    ASSERT_TRUE(LeerNecTexto(std::string(CABEZA) + "GW 1 3 0 0 -1 0 0 1 0.01\nEN\n", &sin_fr, &error)) << error;
    EXPECT_EQ(sin_fr.frecuencia_mhz, static_cast<long double>(299.8));
    ASSERT_EQ(sin_fr.avisos.size(), 1u);
    EXPECT_NE(sin_fr.avisos[0].find("299.8 MHz"), std::string::npos);
}

// The cards of published decks that change nothing of the antenna: the
// execution (XQ), the print controls (PQ, PT) and the end of a structure
// (NX) are read, with a notice only for what is ignored.
TEST(MazoNec, LasTarjetasDeEjecucionEImpresionSeAceptan)
{
    const std::string hilos = std::string(CABEZA) +
                              "GW 1 5 0 0 -0.25 0 0 0.25 0.001\n"
                              "GW 2 5 0.2 0 -0.26 0.2 0 0.26 0.001\n"
                              "GE 0\n"
                              "EX 0 1 3 0 1 0\n"
                              "FR 0 1 0 0 300\n";
    MazoNec base;
    std::string error;
    ASSERT_TRUE(LeerNecTexto(hilos + "EN\n", &base, &error)) << error;
    ASSERT_TRUE(base.avisos.empty());
    const struct {
        const char* que;
        std::string cartas;
        std::vector<std::string> avisos;
    } casos[] = {
        {"nothing ignored", "PT -1\nPQ -1\nXQ\nRP 0 1 73 0 90 0 0 5\nXQ 0\nNX\nEN\n", {}},
        {"patterns and prints asked for",
         "PQ\nPT 0 0 0 0\nXQ 1\nEN\n",
         {"línea 8: PQ pide imprimir las cargas de los hilos, que Vastreno no calcula; se ignora.",
          "línea 9: PT pide imprimir las corrientes de los segmentos de NEC-2; se ignora (las de los modos van en "
          "\"corrientes\").",
          "línea 10: XQ pide además diagramas en los planos verticales, que no se calculan (el corte es el de los "
          "ajustes)."}},
        {"another structure after NX", "XQ\nNX\nCM otra\nCE\nGW 1 3 5 5 -1 5 5 1 0.01\nLD 5 1 3 3 50\nEN\n",
         {"línea 9: NX empieza otra estructura; Vastreno analiza la primera y no lee las tarjetas que siguen."}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.que);
        MazoNec m;
        ASSERT_TRUE(LeerNecTexto(hilos + c.cartas, &m, &error)) << error;
        EXPECT_EQ(m.avisos, c.avisos);
        ASSERT_EQ(m.elementos.size(), base.elementos.size());
        for (std::size_t i = 0; i < m.elementos.size(); ++i)
            MismoDipolo(base.elementos[i], m.elementos[i], i);
        EXPECT_EQ(m.frecuencia_mhz, base.frecuencia_mhz);
    }
}

TEST(MazoNec, LosMazosFueraDeLoQueSeModelaSeRechazanNombrandoLaLinea)
{
    const std::string gw = "GW 1 5 0 0 -0.25 0 0 0.25 0.001\n";
    const struct {
        std::string texto;
        std::string mensaje;
    } casos[] = {
        {"GW 1 5 0 0 -0.25 0.1 0 0.25 0.001\nEN\n",
         "línea 1, tarjeta GW: el hilo no es paralelo a ninguno de los ejes x, y o z (dos de sus coordenadas deben "
         "coincidir en ambos extremos): Vastreno solo modela dipolos paralelos."},
        {CABEZA + gw + "GW 2 5 1 -0.25 0 1 0.25 0 0.001\nEN\n",
         "línea 4, tarjeta GW: el hilo es paralelo al eje y y el de la línea 3 al eje z: Vastreno solo modela "
         "dipolos paralelos entre sí."},
        {CABEZA + gw + "GW 2 5 0 0 0 0 0 0 0.001\nEN\n",
         "línea 4, tarjeta GW: el hilo tiene longitud cero (sus dos extremos son el mismo punto)."},
        {CABEZA + gw + "GW 2 0 1 0 -1 1 0 1 0.001\nEN\n",
         "línea 4, tarjeta GW: el hilo tiene 0 segmentos; necesita al menos uno."},
        {CABEZA + std::string("GW 1 5 0 0 -0.25 0 0 0.25\nEN\n"),
         "línea 3, tarjeta GW: el radio debe ser mayor que cero (un radio 0 pide un hilo cónico, GC, que Vastreno "
         "no modela)."},
        {CABEZA + std::string("GW 1 5 0 0 -0.25 0 0 0.25x 0.001\nEN\n"),
         "línea 3, tarjeta GW: el campo 8 («0.25x») no es un número."},
        {CABEZA + std::string("GW 1 5.0 0 0 -0.25 0 0 0.25 0.001\nEN\n"),
         "línea 3, tarjeta GW: el campo 2 («5.0») no es un número entero."},
        {CABEZA + std::string("GW 1 5 0 0 -0.25 0 0 0.25 0.001 7\nEN\n"),
         "línea 3, tarjeta GW: sobra el campo 10 («7»): la tarjeta tiene 9."},
        {CABEZA + std::string("GW 1 5 0 0 -0.25 0 0 0x1p3 0.001\nEN\n"),
         "línea 3, tarjeta GW: el campo 8 («0x1p3») no es un número."},
        // Beyond the range of every input number, as an antenna file or an
        // option would refuse it.
        {CABEZA + std::string("GW 1 5 0 0 -0.25 0 0 1e99999 0.001\nEN\n"),
         "línea 3, tarjeta GW: el campo 8 («1e99999») es un número fuera del intervalo admitido (0, o de 2.2e-308 a "
         "1.8e308 en valor absoluto)."},
        {CABEZA + std::string("GW 1 5 0 0 -1e400 0 0 1e400 0.001\nEN\n"),
         "línea 3, tarjeta GW: el campo 5 («-1e400») es un número fuera del intervalo admitido (0, o de 2.2e-308 a "
         "1.8e308 en valor absoluto)."},
        // Collinear wires meeting end to end are one conductor to NEC-2.
        {CABEZA + gw + "GW 2 5 0 0 0.25 0 0 0.75 0.001\nGE 0\nEN\n",
         "línea 4, tarjeta GW: el hilo sigue en la misma recta al de la línea 3, tocándolo por un extremo; NEC-2 los "
         "une en un solo conductor y Vastreno los analizaría como dos dipolos separados. Escríbalos como un solo "
         "hilo GW."},
        // A card name is never half a character, and a control character
        // or a NUL does not cut the message.
        {CABEZA + gw + std::string("\xc3\xb1X 1\nEN\n"), "línea 4, tarjeta ñ: tarjeta desconocida."},
        {CABEZA + std::string("GW 1 5 0 0 -0.25 0 0 0.2\x01") + std::string(1, '\0') + "5 0.001\nEN\n",
         "línea 3, tarjeta GW: el campo 8 («0.2\\u0001\\u00005») no es un número."},
        // The grounds that the program does not model.
        {CABEZA + gw + "GE 2\nEN\n", "línea 4, tarjeta GE: GE 2 no es un valor de NEC-2: 0 sin suelo, 1 o -1 con él."},
        {CABEZA + gw + "GE 1\nGN 3\nEN\n", "línea 5, tarjeta GN: el tipo de suelo 3 no es de NEC-2 (-1, 0, 1 o 2)."},
        {CABEZA + gw + "GE 1\nGN 1 4 0 0 13 0.005 1 0.001\nEN\n",
         "línea 5, tarjeta GN: pide una pantalla de radiales en el suelo, que Vastreno no modela."},
        {CABEZA + gw + "GE 1\nGN 0 0 0 0 13 0.005 5 0.001 10 2\nEN\n",
         "línea 5, tarjeta GN: da un segundo medio del suelo, y Vastreno modela un suelo de un solo medio."},
        {CABEZA + gw + "GE 1\nGN 0 0 0 0 0.5 0.005\nEN\n",
         "línea 5, tarjeta GN: " + ComprobarSuelo(0.5L, 0.005L)},
        {CABEZA + gw + "GE 1\nGN 2 0 0 0 13 -1\nEN\n", "línea 5, tarjeta GN: " + ComprobarSuelo(13, -1)},
        {CABEZA + gw + "GE 1\nGD 0 0 0 0 5 0.001 10 2\nEN\n",
         "línea 5, tarjeta GD: es un segundo medio del suelo, y Vastreno modela un suelo de un solo medio."},
        {CABEZA + gw + "GE 0\nLD 5 1 3 3 50\nEN\n",
         "línea 5, tarjeta LD: da la conductividad a parte de los segmentos del hilo de la línea 3, y Vastreno da "
         "una sola a todo el hilo."},
        {CABEZA + gw + "GE 0\nLD 5 1 1 5 50\nLD 5 1 2 2 60\nEN\n",
         "línea 6, tarjeta LD: da al hilo de la línea 3 otra conductividad que la línea 5, y Vastreno da una sola a "
         "cada hilo."},
        {CABEZA + gw + "GE 0\nLD 2 1 3 3 50\nEN\n",
         "línea 5, tarjeta LD: la carga de tipo 2 se reparte por unidad de longitud, y Vastreno modela cargas "
         "concentradas (tipos 0, 1 y 4)."},
        {CABEZA + gw + "GE 0\nLD 6 1 3 3 50\nEN\n", "línea 5, tarjeta LD: el tipo de carga 6 no es de NEC-2 (-1 a 5)."},
        {CABEZA + gw + "GE 0\nLD 0 1 4 2 50\nEN\n",
         "línea 5, tarjeta LD: los segmentos 4 a 2 no son un intervalo de NEC-2."},
        {CABEZA + gw + "GE 0\nLD 0 1 6 6 50\nEN\n", "línea 5, tarjeta LD: no hay segmento 6 con la etiqueta 1."},
        {CABEZA + gw + "GE 0\nLD 0 2 0 0 50\nEN\n", "línea 5, tarjeta LD: no hay ningún hilo con la etiqueta 2."},
        {CABEZA + gw + "GE 0\nLD 0 1 3 3 -5\nEN\n",
         "línea 5, tarjeta LD: La resistencia, la inductancia y la capacidad de una carga del elemento 1 no pueden "
         "ser negativas."},
        {CABEZA + gw + "GE 0\nLD 1 1 3 3\nEN\n",
         "línea 5, tarjeta LD: Una carga en paralelo del elemento 1 no tiene ningún componente."},
        {CABEZA + gw + "GE 0\nTL 1 3 1 2 50\nEN\n",
         "línea 5, tarjeta TL: la línea llega al segmento 2 de los 5 del hilo de la línea 3, y Vastreno conecta las "
         "líneas en el punto de alimentación de un dipolo, su segmento central (3)."},
        {CABEZA + gw + "GE 0\nNT 1 3 1 2 50\nEN\n",
         "línea 5, tarjeta NT: es una red de dos puertas, y Vastreno no las modela."},
        {"SY h=0.25\n" + gw + "EN\n", "línea 1, tarjeta SY: define un símbolo, y Vastreno solo lee números."},
        {CABEZA + gw + "GA 2 5 1 0 90 0.001\nEN\n",
         "línea 4, tarjeta GA: es un arco de hilo, y Vastreno solo modela hilos rectos paralelos al eje z."},
        {CABEZA + gw + "GE 0\nEX 0 1 2 0 1 0\nEN\n",
         "línea 5, tarjeta EX: la fuente está en el segmento 2 de los 5 del hilo de la línea 3, y Vastreno alimenta "
         "los dipolos en su segmento central (3)."},
        {CABEZA + gw + "GE 0\nEX 5 1 3 0 1 0\nEN\n",
         "línea 5, tarjeta EX: la fuente es de tipo 5, y Vastreno solo modela fuentes de tensión en un segmento "
         "(tipo 0)."},
        {CABEZA + gw + "GE 0\nEX 0 2 3 0 1 0\nEN\n", "línea 5, tarjeta EX: no hay segmento 3 con la etiqueta 2."},
        {CABEZA + gw + "GE 0\nEX 0 0 9 0 1 0\nEN\n", "línea 5, tarjeta EX: no hay segmento 9."},
        {CABEZA + gw + "GE 0 0 0 0 0 0 0 0 0 0 1\nEN\n",
         "línea 4, tarjeta GE: sobra el campo 11 («1»): la tarjeta tiene 10."},
        {CABEZA + gw + "GE 0\nEX 0 1 3 0 1 0\nEX 0 1 3 0 1 0\nEN\n",
         "línea 6, tarjeta EX: el hilo de la línea 3 ya tiene una fuente."},
        {CABEZA + gw + "GE 0\nFR 0 1 0 0 0\nEN\n", "línea 5, tarjeta FR: la frecuencia debe ser mayor que cero."},
        {CABEZA + gw + "GE 0\n" + gw + "EN\n",
         "línea 5, tarjeta GW: la geometría ya terminó (GE o la primera tarjeta de programa) y no admite más hilos."},
        // Past the cards that are accepted, the others are still refused.
        {CABEZA + gw + "GE 0\nXQ\nPT -1\nLD 3 1 3 3 50\nEN\n",
         "línea 7, tarjeta LD: la carga de tipo 3 se reparte por unidad de longitud, y Vastreno modela cargas "
         "concentradas (tipos 0, 1 y 4)."},
        {CABEZA + gw + "GE 0\nZZ 1\nEN\n", "línea 5, tarjeta ZZ: tarjeta desconocida."},
        {CABEZA + gw + "GE 0\nFR 0 1 0 0 300\n", "el mazo termina en la línea 5 sin la tarjeta EN."},
        {CABEZA + std::string("GE 0\nEN\n"), "el mazo no tiene ningún hilo (tarjetas GW)."},
    };
    for (const auto& c : casos) {
        MazoNec m;
        m.frecuencia_mhz = 1;
        std::string error;
        EXPECT_FALSE(LeerNecTexto(c.texto, &m, &error)) << c.texto;
        EXPECT_EQ(error, c.mensaje) << c.texto;
        EXPECT_EQ(m.frecuencia_mhz, 1);
        EXPECT_TRUE(m.elementos.empty());
    }
}

// ------------------------------------------------------------ batch analyser

class LoteNec : public ::testing::Test {
protected:
    void SetUp() override { EstadoInicial(an); }
    void TearDown() override
    {
        for (const std::string& r : rutas_)
            std::filesystem::remove(r);
        EstadoInicial(an);
    }
    std::string Mazo(const std::string& nombre, const std::string& texto)
    {
        const std::string ruta = Temporal(nombre);
        std::ofstream(ruta) << texto;
        rutas_.push_back(ruta);
        return ruta;
    }
    Analisis an;
    std::vector<std::string> rutas_;
};

// A deck of z-parallel wires is analysed as the antenna file of the same
// dipoles is, to the last digit of the document.
TEST_F(LoteNec, UnMazoSeAnalizaComoElArchivoDeLosMismosDipolos)
{
    const std::string mazo = Mazo("tres.NEC", std::string(CABEZA) +
                                                  "GW 1 9 0 0 -0.25 0 0 0.25 0.001\n"
                                                  "GW 2 7 0 0.2 -0.26 0 0.2 0.26 0.001\n"
                                                  "GW 3 7 0 -0.2 0.22 0 -0.2 -0.22 0.001\n"
                                                  "GE 0\nEX 0 1 5 0 1 0\nFR 0 1 0 0 300\nEN\n");
    ArchivosLote archivos("vastreno_nec");
    const std::string antena = archivos.Escribe(R"({"frecuencia_mhz": 300, "elementos": [
        {"tipo": "dipolo", "longitud": 0.5, "radio": 0.001, "modos_dipolo": 9, "posicion": [0, 0, 0],
         "alimentacion": [1, 0]},
        {"tipo": "dipolo", "longitud": 0.52, "radio": 0.001, "modos_dipolo": 7, "posicion": [0, 0.2, 0]},
        {"tipo": "dipolo", "longitud": 0.44, "radio": 0.001, "modos_dipolo": 7, "posicion": [0, -0.2, 0]}]})");
    const ResultadoLote de_mazo = LoteEnProceso({mazo});
    ASSERT_EQ(de_mazo.estado, 0) << de_mazo.errores;
    const ResultadoLote de_archivo = LoteEnProceso({antena});
    ASSERT_EQ(de_archivo.estado, 0) << de_archivo.errores;
    EXPECT_EQ(de_mazo.salida, de_archivo.salida);
    // No message of the deck's own: the thin-wire warnings of the same
    // dipoles (segments of 65 and 55 radii), nothing else.
    EXPECT_EQ(de_mazo.errores, de_archivo.errores);
    EXPECT_EQ(de_mazo.errores.find("El. 1:"), std::string::npos) << de_mazo.errores;
    EXPECT_NE(de_mazo.errores.find("Aviso: El. 2: segmentos de 65 radios"), std::string::npos) << de_mazo.errores;
}

TEST_F(LoteNec, ExportaYRechazaConEstado2)
{
    // The deck written by --nec is the one the core writes.
    const std::string salida = Temporal("predeterminado.nec");
    rutas_.push_back(salida);
    const ResultadoLote r = LoteEnProceso({"--nec", salida, "--sin-diagrama"});
    ASSERT_EQ(r.estado, 0) << r.errores;
    AntenaNec a;
    a.nombre = "dipolo predeterminado";
    a.elementos = {ElementoPredeterminado()};
    std::string texto, error;
    ASSERT_TRUE(EscribirNecTexto(a, &texto, &error));
    EXPECT_EQ(Leer(salida), texto);

    // A current-fed antenna: no deck, no document.
    ArchivosLote archivos("vastreno_nec");
    const std::string corrientes = archivos.Escribe(R"({"alimentacion_por_corrientes": true, "elementos": [
        {"tipo": "dipolo", "modos_dipolo": 1, "alimentacion": [1, 0]}]})");
    const std::string otro = Temporal("corrientes.nec");
    const ResultadoLote c = LoteEnProceso({corrientes, "--nec", otro});
    EXPECT_EQ(c.estado, LOTE_DATOS);
    EXPECT_EQ(c.salida, "");
    EXPECT_EQ(c.errores, "vastreno-cli: " + otro + ": " + NEC_POR_CORRIENTES + "\n");
    EXPECT_FALSE(std::filesystem::exists(otro));

    // A place that cannot be written.
    const ResultadoLote d = LoteEnProceso({"--nec", "/no/existe/mazo.nec"});
    EXPECT_EQ(d.estado, LOTE_DATOS);
    EXPECT_EQ(d.salida, "");
    EXPECT_EQ(d.errores.rfind("vastreno-cli: /no/existe/mazo.nec: ", 0), 0u) << d.errores;

    // A deck outside the subset: its line, and nothing analysed.
    const std::string malo = Mazo("malo.nec", std::string(CABEZA) + "GW 1 5 0 0 -1 0 0 1 0.01\nGN 1 4\nEN\n");
    const ResultadoLote e = LoteEnProceso({malo});
    EXPECT_EQ(e.estado, LOTE_DATOS);
    EXPECT_EQ(e.salida, "");
    EXPECT_EQ(e.errores, "vastreno-cli: " + malo +
                             ": línea 4, tarjeta GN: pide una pantalla de radiales en el suelo, que Vastreno no "
                             "modela.\n");

    // Notices go to the error stream; the analysis goes on.
    const std::string par = Mazo("par.nec", std::string(CABEZA) + "GW 1 4 0 0 -0.25 0 0 0.25 0.001\n"
                                                                   "EX 0 1 2 0 1 0\nFR 0 1 0 0 300\nEN\n");
    const ResultadoLote f = LoteEnProceso({par, "--sin-diagrama"});
    EXPECT_EQ(f.estado, 0) << f.errores;
    EXPECT_EQ(json::parse(f.salida)["modos"], 5);
    EXPECT_NE(f.errores.find(par + ": aviso: línea 3: el hilo alimentado tiene 4 segmentos"), std::string::npos);
}

// ------------------------------------------------------------ grounds

// Every list over every ground: GE 1 with GN 1 or GN 0 and the ground's
// constants, and the same dipoles and ground back to the bit (horizontal
// dipoles through the deck turned so that its z is up).
TEST(MazoNec, SobreCadaSueloLaListaYElSueloVuelvenHastaElUltimoBit)
{
    const Suelo suelos[] = {
        {TipoSuelo::perfecto, DipolosSobreSuelo::verticales, 13, 0.005L},
        {TipoSuelo::perfecto, DipolosSobreSuelo::horizontales, 13, 0.005L},
        {TipoSuelo::real, DipolosSobreSuelo::verticales, 13.0L / 3, 0.001L / 7},
        {TipoSuelo::real, DipolosSobreSuelo::horizontales, 5, 0.001L},
    };
    for (const Suelo& suelo : suelos)
        for (const IdaYVuelta& c : Listas()) {
            SCOPED_TRACE(std::string(c.nombre) + " " + ClaveTipoSuelo(suelo.tipo) + " " +
                         ClaveDipolosSuelo(suelo.dipolos));
            AntenaNec a;
            a.nombre = c.nombre;
            a.frecuencia_mhz = c.frecuencia_mhz;
            a.elementos = c.elementos;
            a.suelo = suelo;
            std::string texto, error;
            ASSERT_TRUE(EscribirNecTexto(a, &texto, &error)) << error;
            EXPECT_NE(texto.find("\nGE     1\n"), std::string::npos) << texto;
            EXPECT_NE(texto.find(suelo.tipo == TipoSuelo::perfecto ? "\nGN     1     0     0     0\n"
                                                                    : "\nGN     0     0     0     0"),
                      std::string::npos)
                << texto;
            MazoNec m;
            ASSERT_TRUE(IdaYVueltaDelMazo(a, &m));
            EXPECT_TRUE(m.avisos.empty());
            EXPECT_EQ(m.suelo.tipo, suelo.tipo);
            EXPECT_EQ(m.suelo.dipolos, suelo.dipolos);
            if (suelo.tipo == TipoSuelo::real) {
                EXPECT_TRUE(MismosBits(m.suelo.permitividad, suelo.permitividad));
                EXPECT_TRUE(MismosBits(m.suelo.conductividad, suelo.conductividad));
            }
            ASSERT_EQ(m.elementos.size(), c.elementos.size());
            for (std::size_t i = 0; i < c.elementos.size(); ++i)
                MismoDipolo(c.elementos[i], m.elementos[i], i,
                            std::find(c.por_extremos.begin(), c.por_extremos.end(), i) != c.por_extremos.end());
        }
}

// Free space writes the deck it always did: GE 0 and no GN.
TEST(MazoNec, EnElEspacioLibreNoHaySuelo)
{
    AntenaNec a;
    a.elementos = Listas()[2].elementos;
    std::string libre, error;
    ASSERT_TRUE(EscribirNecTexto(a, &libre, &error)) << error;
    EXPECT_NE(libre.find("\nGE     0\n"), std::string::npos);
    EXPECT_EQ(libre.find("GN"), std::string::npos);
    a.suelo.dipolos = DipolosSobreSuelo::verticales;
    std::string otra;
    ASSERT_TRUE(EscribirNecTexto(a, &otra, &error)) << error;
    EXPECT_EQ(otra, libre);
}

// What the grounds of a deck are read as: GE 1 alone a perfect ground, GN -1
// none, GN 2 (Sommerfeld) the reflection coefficients with a notice; wires
// along z over a ground are vertical dipoles, along x or y horizontal ones.
TEST(MazoNec, LosSuelosDeUnMazo)
{
    const std::string z = "GW 1 5 0 0 0.5 0 0 1 0.001\n", y = "GW 1 5 0 -0.25 0.5 0 0.25 0.5 0.001\n";
    const struct {
        std::string texto;
        TipoSuelo tipo;
        DipolosSobreSuelo dipolos;
        bool aviso;
    } casos[] = {
        {z + "GE 1\n", TipoSuelo::perfecto, DipolosSobreSuelo::verticales, false},
        {z + "GE -1\nGN 1\n", TipoSuelo::perfecto, DipolosSobreSuelo::verticales, false},
        {z + "GE 1\nGN -1\n", TipoSuelo::libre, Suelo{}.dipolos, false},
        {y + "GE 0\nGN 0 0 0 0 5 0.001\n", TipoSuelo::real, DipolosSobreSuelo::horizontales, false},
        {y + "GE 1\nGN 2 0 0 0 5 0.001\n", TipoSuelo::real, DipolosSobreSuelo::horizontales, true},
        {y + "GE 0\n", TipoSuelo::libre, Suelo{}.dipolos, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        MazoNec m;
        std::string error;
        ASSERT_TRUE(LeerNecTexto(std::string(CABEZA) + c.texto + "FR 0 1 0 0 300\nEN\n", &m, &error)) << error;
        EXPECT_EQ(m.suelo.tipo, c.tipo);
        EXPECT_EQ(m.suelo.dipolos, c.dipolos);
        if (c.tipo == TipoSuelo::real) {
            EXPECT_EQ(m.suelo.permitividad, 5);
            EXPECT_EQ(m.suelo.conductividad, 0.001L);
        }
        EXPECT_EQ(m.avisos.size(), c.aviso ? 1u : 0u);
        // The wire 0.5 m from the plane z = 0 of the deck: for horizontal
        // dipoles at x = 0.5, its centre at y = 0, parallel to z.
        ASSERT_EQ(m.elementos.size(), 1u);
        const elemento& e = m.elementos[0];
        if (c.texto.rfind(y, 0) == 0) {
            EXPECT_EQ(e.posicion.x, 0.5L);
            EXPECT_EQ(e.posicion.y, 0);
            EXPECT_EQ(e.posicion.z, 0);
        } else {
            EXPECT_EQ(e.posicion.z, 0.75L);
        }
        EXPECT_EQ(e.longitud, 0.5L);
    }
}

// A Yagi as published decks lay it, its wires along y (or x) and its boom
// along x (or y), read into the program's frame: nec2c's impedance and its
// gain forward and backward on the same deck, in the directions the boom
// takes in the program's frame.
TEST_F(LoteNec, UnaYagiPublicadaALoLargoDeYOXSeLeeBien)
{
    const struct {
        const char* nombre;
        std::string hilos;
        long double theta, phi; // the boom's + direction of the deck in the program's frame, degrees
    } casos[] = {
        {"yagi_y.nec",
         "GW 1 9 0 -0.25 0 0 0.25 0 0.001\nGW 2 9 0.2 -0.235 0 0.2 0.235 0 0.001\n"
         "GW 3 9 0.35 -0.22 0 0.35 0.22 0 0.001\n",
         90, 90},
        {"yagi_x.nec",
         "GW 1 9 -0.25 0 0 0.25 0 0 0.001\nGW 2 9 -0.235 0.2 0 0.235 0.2 0 0.001\n"
         "GW 3 9 -0.22 0.35 0 0.22 0.35 0 0.001\n",
         90, -90},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        const bool a_lo_largo_de_y = c.nombre[5] == 'y';
        // Forward along the boom: phi 0 and 180 for a boom along x, 90 and
        // 270 along y.
        const std::string rp = a_lo_largo_de_y ? "RP 0 1 2 1000 90 0 0 180\n" : "RP 0 1 2 1000 90 90 0 180\n";
        const std::string mazo =
            Mazo(c.nombre, std::string("CM Yagi de 3 elementos\nCE\n") + c.hilos + "GE 0\nEX 0 2 5 0 1 0\n"
                                                                                    "FR 0 1 0 0 300\n" + rp + "EN\n");
        SalidaNec2c nec;
        std::string error;
        ASSERT_TRUE(Nec2c(mazo, &nec, &error)) << error;
        ASSERT_EQ(nec.impedancias.size(), 1u);
        ASSERT_EQ(nec.diagrama.size(), 2u);
        const ResultadoLote r =
            LoteEnProceso({mazo, "--sin-diagrama", "--direccion", TextoFormato("%.0Lf", c.theta),
                           TextoFormato("%.0Lf", c.phi), "--direccion", TextoFormato("%.0Lf", c.theta),
                           TextoFormato("%.0Lf", c.phi + 180)});
        ASSERT_EQ(r.estado, 0) << r.errores;
        EXPECT_NE(r.errores.find("se giran para que sean paralelos al eje z de Vastreno"), std::string::npos)
            << r.errores;
        const json doc = json::parse(r.salida);
        const std::vector<complejo> z = ImpedanciasDelDocumento(doc);
        ASSERT_EQ(z.size(), 1u);
        const long double modulo = std::hypot(z[0].r, z[0].i);
        EXPECT_LE(std::fabs(nec.impedancias[0].r - z[0].r), 0.07L * modulo) << z[0].r << " " << nec.impedancias[0].r;
        EXPECT_LE(std::fabs(nec.impedancias[0].i - z[0].i), std::max(5.0L, 0.05L * modulo))
            << z[0].i << " " << nec.impedancias[0].i;
        const double adelante = doc["direcciones"][0]["ganancia_dbi"], atras = doc["direcciones"][1]["ganancia_dbi"];
        // Forward within the cross-checks' 0.3 dB; backward, 20 dB down
        // where the two methods differ by more, far below it in both.
        EXPECT_NEAR(adelante, nec.diagrama[0].db, 0.3);
        EXPECT_LT(atras, adelante - 10);
        EXPECT_LT(nec.diagrama[1].db, nec.diagrama[0].db - 10);
    }
}

// The deck of a horizontal dipole over a perfect ground, as the program
// writes it (turned so that the deck's z is up), is to nec2c the dipole
// along y at that height that a published deck gives.
TEST_F(LoteNec, ElMazoDeUnDipoloHorizontalEsElDeNec2c)
{
    ArchivosLote archivos("vastreno_nec");
    const std::string antena = archivos.Escribe(R"({"elementos": [{"longitud": 0.48, "radio": 0.001,
        "modos_dipolo": 11, "posicion": [0.25, 0, 0], "alimentacion": [1, 0]}],
        "suelo": {"tipo": "perfecto", "dipolos": "horizontales"}})");
    const std::string escrito = Temporal("horizontal.nec");
    rutas_.push_back(escrito);
    const ResultadoLote r = LoteEnProceso({antena, "--sin-diagrama", "--nec", escrito});
    ASSERT_EQ(r.estado, 0) << r.errores;
    const std::string publicado = Mazo("publicado.nec", "CM dipolo a 0.25 m sobre suelo perfecto\nCE\n"
                                                        "GW 1 11 0 -0.24 0.25 0 0.24 0.25 0.001\nGE 1\nGN 1\n"
                                                        "EX 0 1 6 0 1 0\nFR 0 1 0 0 300\nXQ 0\nEN\n");
    SalidaNec2c a, b;
    std::string error;
    ASSERT_TRUE(Nec2c(escrito, &a, &error)) << error;
    ASSERT_TRUE(Nec2c(publicado, &b, &error)) << error;
    ASSERT_EQ(a.impedancias.size(), 1u);
    ASSERT_EQ(b.impedancias.size(), 1u);
    EXPECT_EQ(a.impedancias[0].r, b.impedancias[0].r);
    EXPECT_EQ(a.impedancias[0].i, b.impedancias[0].i);
    // Over the ground the dipole's resistance is not its free-space one.
    EXPECT_GT(std::fabs(a.impedancias[0].r - 73), 5) << a.impedancias[0].r;
}

// A quarter-wave monopole over a perfect ground: a wire from the plane up,
// fed at its base, written and read back to the bit (an unfed one too), and
// to nec2c the monopole that it analyses as Vastreno does.
TEST_F(LoteNec, UnMonopoloVuelveYEsElDeNec2c)
{
    AntenaNec a;
    elemento m = Dipolo(0, 0, 0, 0.24L, 0.001L, 10, {1, 0});
    m.tipo = monopolo;
    elemento parasito = Dipolo(0.25L, 0.1L, 0, 0.26L, 0.001L, 7, {0, 0});
    parasito.tipo = monopolo;
    a.elementos = {m, parasito};
    a.suelo = {TipoSuelo::perfecto, DipolosSobreSuelo::verticales, 13, 0.005L};
    MazoNec leido;
    ASSERT_TRUE(IdaYVueltaDelMazo(a, &leido));
    EXPECT_TRUE(leido.avisos.empty());
    ASSERT_EQ(leido.elementos.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        const elemento &x = a.elementos[i], &y = leido.elementos[i];
        EXPECT_EQ(y.tipo, monopolo);
        EXPECT_TRUE(MismosBits(x.posicion.x, y.posicion.x) && MismosBits(x.posicion.y, y.posicion.y) &&
                    MismosBits(x.posicion.z, y.posicion.z));
        EXPECT_TRUE(MismosBits(x.longitud, y.longitud));
        EXPECT_EQ(x.modos_dipolo, y.modos_dipolo);
        EXPECT_TRUE(MismosBits(x.alimentacion.r, y.alimentacion.r));
    }
    // A feed off the base of a wire standing on the ground is refused.
    std::string error;
    MazoNec m2;
    EXPECT_FALSE(LeerNecTexto("GW 1 10 0 0 0 0 0 0.25 0.001\nGE 1\nEX 0 1 5 0 1 0\nFR 0 1 0 0 300\nEN\n", &m2, &error));
    EXPECT_EQ(error, "línea 3, tarjeta EX: la fuente está en el segmento 5 de los 10 del hilo de la línea 1, que se "
                     "alza sobre el suelo: Vastreno alimenta un monopolo en su base (segmento 1).");

    ArchivosLote archivos("vastreno_nec");
    const std::string antena = archivos.Escribe(R"({"elementos": [{"tipo": "monopolo", "longitud": 0.24,
        "radio": 0.001, "modos_dipolo": 10, "alimentacion": [1, 0]}],
        "suelo": {"tipo": "perfecto", "dipolos": "verticales"}})");
    const std::string mazo = Temporal("monopolo.nec");
    rutas_.push_back(mazo);
    const ResultadoLote r = LoteEnProceso({antena, "--sin-diagrama", "--nec", mazo});
    ASSERT_EQ(r.estado, 0) << r.errores;
    SalidaNec2c nec;
    ASSERT_TRUE(Nec2c(mazo, &nec, &error)) << error;
    ASSERT_EQ(nec.impedancias.size(), 1u);
    const std::vector<complejo> z = ImpedanciasDelDocumento(json::parse(r.salida));
    ASSERT_EQ(z.size(), 1u);
    // The cross-checks' tolerances (nec2c's feed, on the segment that meets
    // the ground, is not the base mode that is its own image: its reactance
    // lies 2.6 ohms off).
    const long double modulo = std::hypot(z[0].r, z[0].i);
    EXPECT_LE(std::fabs(nec.impedancias[0].r - z[0].r), 0.07L * modulo) << z[0].r << " " << nec.impedancias[0].r;
    EXPECT_LE(std::fabs(nec.impedancias[0].i - z[0].i), std::max(5.0L, 0.05L * modulo))
        << z[0].i << " " << nec.impedancias[0].i;
    EXPECT_NEAR(static_cast<double>(z[0].r), 36, 6) << "half the half-wave dipole's";
}

} // namespace
