// The library against the batch analyser: the same antennas, read, built or
// made element by element, give the program's results to the bit; a sweep
// and its files; a NEC-2 deck written and read back; the program's
// messages as exceptions; and analyses on two threads at once.  The test
// sees only the public header: the batch analyser runs as a program.
#include "tests/bits.h"
#include "tests/programa_lote.h"

#include <vastreno/vastreno.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace {

using vastreno::Antena;
using vastreno::Complejo;
using vastreno::Direccion;

// The analyser's document with every real read in extended precision: it
// writes 21 significant digits, all the bits of the value.
using Documento = nlohmann::basic_json<std::map, std::vector, std::string, bool, std::int64_t, std::uint64_t,
                                       long double>;

// The three folders and the program's path come in as macros that the build has to define. The
// folders are joined with "/" where they are used, so they are given without needing a trailing
// slash.
const std::string CLI = VASTRENO_CLI;
const std::string ANTENAS = VASTRENO_ANTENAS;
const std::string DATOS = VASTRENO_DATOS_API;
const std::string EJEMPLOS = VASTRENO_EJEMPLOS;

// Runs the analyser and parses what it wrote on its standard output. The exit state is checked
// with EXPECT, so after a failed run the parse still goes ahead, and output that is not JSON
// throws there and fails the test as well. Runs that are meant to fail go through CorrerLote
// directly instead.
Documento Lote(const std::vector<std::string>& argumentos, std::string* errores = nullptr)
{
    const CorridaLote c = CorrerLote(CLI, argumentos);
    if (errores)
        *errores = c.errores;
    EXPECT_EQ(c.estado, 0) << c.errores;
    return Documento::parse(c.salida);
}

// Throws on a null, so a value that may be missing has to go through IgualOpcional or be tested
// with is_null first.
long double L(const Documento& j) { return j.get<long double>(); }

// Takes j as a pair, real part first. An ASSERT that fails in this or another helper leaves that
// helper alone: the caller goes on with its next check, so one run can report several differences.
void IgualComplejo(const Documento& j, const Complejo& c, const std::string& que)
{
    ASSERT_TRUE(j.is_array()) << que;
    EXPECT_TRUE(MismosBits(L(j[0]), c.real())) << que << ": " << L(j[0]) << " " << c.real();
    EXPECT_TRUE(MismosBits(L(j[1]), c.imag())) << que << ": " << L(j[1]) << " " << c.imag();
}

// A null in the document and an empty optional mean the same, no value, and one without the other
// is a failure. That check is an ASSERT because L would throw on the null.
void IgualOpcional(const Documento& j, const std::optional<long double>& x, const std::string& que)
{
    ASSERT_EQ(j.is_null(), !x.has_value()) << que;
    if (x) {
        EXPECT_TRUE(MismosBits(L(j), *x)) << que << ": " << L(j) << " " << *x;
    }
}

// The analyser gets these in this order and its "direcciones" are matched by index, so the list is
// the one place to change them. Keep the angles whole: ArgumentosDirecciones cuts them to int, and
// 22.5 would reach the analyser as 22 but the library as 22.5.
const std::vector<Direccion> DIRECCIONES = {{90, 0}, {45, 30}, {0, 0}, {120, -75}};

// Each direction becomes three arguments: {120, -75} gives "--direccion", "120", "-75", so the
// four make twelve.
std::vector<std::string> ArgumentosDirecciones()
{
    std::vector<std::string> a;
    for (const Direccion& d : DIRECCIONES)
        a.insert(a.end(), {"--direccion", std::to_string(static_cast<int>(d.theta)),
                           std::to_string(static_cast<int>(d.phi))});
    return a;
}

// Gives the word the document uses for a load's type. Whatever is neither serie nor paralelo comes
// out as "impedancia", so a new type added to the enumeration would need its own branch here.
const char* ClaveCarga(vastreno::TipoCarga t)
{
    return t == vastreno::TipoCarga::serie ? "serie" : t == vastreno::TipoCarga::paralelo ? "paralelo" : "impedancia";
}

// The ground, the cut's maximum in its terms, the powers of a lossy
// antenna and the directivity, as the document holds them.
void IgualSueloYPerdidas(Antena& an, const Documento& doc)
{
    const vastreno::Suelo s = an.SueloActual();
    // Indexed with the numeric value of TipoSuelo, so the words must stay in the order of its
    // enumerators.
    const char* tipos[] = {"libre", "perfecto", "real"};
    // A document without "suelo" stands for free space, and the library must then say libre. With
    // it, the constants are compared for a perfect ground too, not just for a real one.
    if (doc.contains("suelo")) {
        EXPECT_EQ(doc["suelo"]["tipo"].get<std::string>(), tipos[static_cast<int>(s.tipo)]);
        EXPECT_EQ(doc["suelo"]["dipolos"].get<std::string>(),
                  s.dipolos == vastreno::DipolosSobreSuelo::verticales ? "verticales" : "horizontales");
        EXPECT_TRUE(MismosBits(L(doc["suelo"]["permitividad"]), s.permitividad));
        EXPECT_TRUE(MismosBits(L(doc["suelo"]["conductividad"]), s.conductividad));
    } else {
        EXPECT_EQ(s.tipo, vastreno::TipoSuelo::libre);
    }

    const vastreno::ResultadoCorte c = an.ResultadoDelCorte();
    const Documento& dg = doc["diagrama"];
    // The document leaves these keys out where the library returns an empty optional. Both sides
    // must agree on that before anything is dereferenced or read.
    ASSERT_EQ(dg.contains("elevacion_max_grados"), c.elevacion_max.has_value());
    ASSERT_EQ(dg.contains("maximo"), c.maximo.has_value());
    if (c.elevacion_max) {
        EXPECT_TRUE(MismosBits(L(dg["elevacion_max_grados"]), *c.elevacion_max));
        EXPECT_TRUE(MismosBits(L(dg["acimut_max_grados"]), *c.acimut_max));
        EXPECT_TRUE(MismosBits(L(dg["maximo"]["theta"]), c.maximo->theta));
        EXPECT_TRUE(MismosBits(L(dg["maximo"]["phi"]), c.maximo->phi));
    }
    // Without losses the directivity is the gain.
    IgualOpcional(dg.contains("directividad_max_dbi") ? dg["directividad_max_dbi"] : dg["ganancia_max_dbi"],
                  c.directividad_max_dbi, "directividad");

    // Each direction's directivity and, over a ground, its terms.
    for (std::size_t d = 0; d < DIRECCIONES.size(); ++d) {
        // The document writes a directivity apart from the gain just where they differ; where the
        // key is missing, the gain stands in for it, as for the cut above.
        const Documento& dd = doc["direcciones"][d];
        IgualOpcional(dd.contains("directividad_dbi") ? dd["directividad_dbi"] : dd["ganancia_dbi"],
                      an.DirectividadDbi(DIRECCIONES[d]), "directividad " + std::to_string(d));
        const std::optional<vastreno::DireccionSobreSuelo> t = an.EnTerminosDelSuelo(DIRECCIONES[d]);
        ASSERT_EQ(dd.contains("elevacion"), t.has_value());
        if (t) {
            EXPECT_TRUE(MismosBits(L(dd["elevacion"]), t->elevacion));
            EXPECT_TRUE(MismosBits(L(dd["acimut"]), t->acimut));
        }
    }

    // There are three cases: no "eficiencia" key means an antenna without losses, a null one means
    // that no powers could be given, and a number brings the powers and the list of loads with it.
    const std::optional<vastreno::Potencias> p = an.PotenciasDelAnalisis();
    if (!doc.contains("eficiencia")) {
        // No losses: everything fed is radiated.
        ASSERT_TRUE(p.has_value());
        // Compared exactly, with no tolerance: without losses the efficiency has to be the number
        // 1 itself, not a quotient that comes close to it.
        EXPECT_EQ(p->eficiencia, 1);
        EXPECT_TRUE(p->cargas.empty());
        EXPECT_TRUE(MismosBits(p->alimentada, an.PotenciaAlimentacion()));
        return;
    }
    ASSERT_EQ(doc["eficiencia"].is_null(), !p.has_value());
    if (!p)
        return;
    EXPECT_TRUE(MismosBits(L(doc["eficiencia"]), p->eficiencia));
    EXPECT_TRUE(MismosBits(L(doc["potencias"]["alimentada"]), p->alimentada));
    EXPECT_TRUE(MismosBits(L(doc["potencias"]["radiada"]), p->radiada));
    EXPECT_TRUE(MismosBits(L(doc["potencias"]["conductores"]), p->conductores));
    // The sizes are asserted first because the loop indexes both lists. Loads are paired by
    // position, so the library must list them in the document's order, and the element and dipole
    // numbers confirm each pair.
    ASSERT_EQ(doc["cargas"].size(), p->cargas.size());
    for (std::size_t i = 0; i < p->cargas.size(); ++i) {
        const Documento& dc = doc["cargas"][i];
        const vastreno::PotenciaCarga& q = p->cargas[i];
        EXPECT_EQ(dc["elemento"].get<int>(), q.elemento);
        EXPECT_EQ(dc["dipolo"].get<int>(), q.carga.dipolo);
        EXPECT_EQ(dc["tipo"].get<std::string>(), ClaveCarga(q.carga.tipo));
        EXPECT_TRUE(MismosBits(L(dc["posicion"]), q.carga.posicion));
        // A load may have no impedance to give, null in the document. The test on q.impedancia
        // below then skips the comparison, but the power is still compared.
        ASSERT_EQ(dc["impedancia"].is_null(), !q.impedancia.has_value());
        if (q.impedancia)
            IgualComplejo(dc["impedancia"], *q.impedancia, "impedancia de la carga");
        EXPECT_TRUE(MismosBits(L(dc["potencia"]), q.potencia));
    }
}

// The document holds the grid as rows, one for each theta, and the library as one flat vector with
// phi running fastest. With 7 thetas and 4 phis there are 28 values, and row 2, column 3 is g[2 *
// 4 + 3] = g[11]. The two size checks keep that index in range.
void IgualRejilla(const Documento& filas, const std::vector<std::optional<long double>>& g, std::size_t n_phi,
                  const std::string& que)
{
    ASSERT_EQ(filas.size() * n_phi, g.size()) << que;
    for (std::size_t i = 0; i < filas.size(); ++i) {
        ASSERT_EQ(filas[i].size(), n_phi) << que;
        for (std::size_t k = 0; k < n_phi; ++k)
            IgualOpcional(filas[i][k], g[i * n_phi + k], que + " " + std::to_string(i) + "," + std::to_string(k));
    }
}

// The sphere's maximum and grid, when the analyser was asked for them.
void IgualEsfera(Antena& an, const Documento& doc)
{
    // Both parts are optional in the document and are checked independently, so a case may ask for
    // the maximum without the grid. A document with neither makes this helper do nothing.
    if (doc.contains("maximo_esfera")) {
        const vastreno::MaximoDeLaEsfera m = an.MaximoEsfera();
        const Documento& dm = doc["maximo_esfera"];
        EXPECT_TRUE(MismosBits(L(dm["theta"]), m.theta));
        EXPECT_TRUE(MismosBits(L(dm["phi"]), m.phi));
        IgualOpcional(dm["ganancia_dbi"], m.ganancia_dbi, "máximo de la esfera");
        IgualOpcional(dm.contains("directividad_dbi") ? dm["directividad_dbi"] : dm["ganancia_dbi"],
                      m.directividad_dbi, "directividad del máximo de la esfera");
    }
    if (!doc.contains("esfera"))
        return;
    const Documento& de = doc["esfera"];
    // The steps are taken from the document rather than from the case's arguments, so the library
    // is asked for the very grid that the analyser says it made.
    const vastreno::RejillaEsfera r = an.Esfera(L(de["paso_theta"]), L(de["paso_phi"]));
    ASSERT_EQ(de["theta"].size(), r.theta.size());
    ASSERT_EQ(de["phi"].size(), r.phi.size());
    for (std::size_t i = 0; i < r.theta.size(); ++i)
        EXPECT_TRUE(MismosBits(L(de["theta"][i]), r.theta[i]));
    for (std::size_t k = 0; k < r.phi.size(); ++k)
        EXPECT_TRUE(MismosBits(L(de["phi"][k]), r.phi[k]));
    IgualRejilla(de["ganancia_dbi"], r.ganancia_dbi, r.phi.size(), "rejilla");
    // An empty component grid in the library corresponds to a missing key in the document. The phi
    // grid is expected wherever the theta one is present.
    ASSERT_EQ(de.contains("ganancia_theta_dbi"), !r.ganancia_theta_dbi.empty());
    if (de.contains("ganancia_theta_dbi")) {
        IgualRejilla(de["ganancia_theta_dbi"], r.ganancia_theta_dbi, r.phi.size(), "rejilla theta");
        IgualRejilla(de["ganancia_phi_dbi"], r.ganancia_phi_dbi, r.phi.size(), "rejilla phi");
    }
}

// Everything the document holds of an analysis, held against the library's.
void IgualAlDocumento(Antena& an, const Documento& doc)
{
    EXPECT_TRUE(MismosBits(L(doc["frecuencia_mhz"]), an.Frecuencia()));
    EXPECT_TRUE(MismosBits(L(doc["k"]), an.NumeroOnda()));
    EXPECT_TRUE(MismosBits(L(doc["rmax"]), an.Rmax()));
    // The document's "pot" is twice the power fed, hence the factor. Doubling a binary
    // floating-point number is exact, so the comparison to the bit still holds.
    EXPECT_TRUE(MismosBits(L(doc["pot"]), 2 * an.PotenciaAlimentacion()));
    const std::vector<Complejo> i = an.Corrientes();
    ASSERT_EQ(doc["corrientes"].size(), i.size());
    for (std::size_t m = 0; m < i.size(); ++m)
        IgualComplejo(doc["corrientes"][m], i[m], "corriente " + std::to_string(m));

    const std::vector<vastreno::Puerto> puertos = an.Puertos();
    // The document lists every element but the library's ports are the fed ones, so q moves on
    // just at elements that have a "tension". In the three-element Yagi the outer two are skipped
    // and the middle one is held against puertos[0].
    std::size_t q = 0;
    for (const Documento& e : doc["elementos"]) {
        if (!e.contains("tension"))
            continue;
        // Stops before reading past the ports when the document has more fed elements than the
        // library. The opposite case, ports left over, is caught by the check on q after the loop.
        ASSERT_LT(q, puertos.size());
        EXPECT_EQ(e["numero"].get<int>(), puertos[q].elemento);
        ASSERT_TRUE(puertos[q].impedancia && puertos[q].tension);
        IgualComplejo(e["impedancia"], *puertos[q].impedancia, "impedancia");
        IgualComplejo(e["tension"], *puertos[q].tension, "tension");
        ++q;
    }
    EXPECT_EQ(q, puertos.size());

    // The gains are asked for twice, all together and one by one, and both ways must give the
    // document's bits.
    const std::vector<std::optional<long double>> g = an.Ganancias(DIRECCIONES);
    ASSERT_EQ(doc["direcciones"].size(), DIRECCIONES.size());
    for (std::size_t d = 0; d < DIRECCIONES.size(); ++d) {
        IgualOpcional(doc["direcciones"][d]["ganancia_dbi"], g[d], "ganancia " + std::to_string(d));
        IgualOpcional(doc["direcciones"][d]["ganancia_dbi"], an.GananciaDbi(DIRECCIONES[d]), "una ganancia");
    }
    EXPECT_TRUE(MismosBits(L(doc["ganancia_media"]), an.GananciaMedia()));

    const vastreno::ResultadoCorte c = an.ResultadoDelCorte();
    const Documento& dg = doc["diagrama"];
    EXPECT_EQ(dg["corte"].get<std::string>(), c.ajustes.theta ? "theta" : "phi");
    EXPECT_TRUE(MismosBits(L(dg["angulo"]), c.ajustes.angulo));
    EXPECT_TRUE(MismosBits(L(dg["ganancia_max_dbi"]), c.ganancia_max_dbi));
    EXPECT_TRUE(MismosBits(L(dg["direccion_max_grados"]), c.direccion_max));
    EXPECT_TRUE(MismosBits(L(dg["ancho_haz_grados"]), c.ancho_haz));
    IgualOpcional(dg["fb_db"], c.fb_db, "F/B");
    IgualOpcional(dg["fr_db"], c.fr_db, "F/R");
    // The document keeps each point of the cut as a pair, angle then level, while the library has
    // two parallel vectors. All three lengths must agree before the loop indexes them.
    ASSERT_EQ(dg["puntos"].size(), c.angulos.size());
    ASSERT_EQ(c.niveles.size(), c.angulos.size());
    for (std::size_t p = 0; p < c.angulos.size(); ++p) {
        EXPECT_TRUE(MismosBits(L(dg["puntos"][p][0]), c.angulos[p])) << p;
        EXPECT_TRUE(MismosBits(L(dg["puntos"][p][1]), c.niveles[p])) << p;
    }

    // Warnings are compared in order and by their full text, so a change of wording in one place
    // alone fails here.
    const std::vector<vastreno::Aviso> avisos = an.Avisos();
    ASSERT_EQ(doc["avisos"].size(), avisos.size());
    for (std::size_t a = 0; a < avisos.size(); ++a)
        EXPECT_EQ(doc["avisos"][a]["texto"].get<std::string>(), avisos[a].texto);

    IgualSueloYPerdidas(an, doc);
    IgualEsfera(an, doc);
}

// One antenna described twice: by the analyser's arguments and by a function that makes it with
// the library. Holding a function rather than an Antena puts off the building until the test body
// calls it. The name ends up in the test's name, so it must be unique and made of letters, digits
// and underscores.
struct Caso {
    const char* nombre;
    std::vector<std::string> argumentos; // the analyser's, before the directions
    std::function<Antena()> antena;      // the library's
};

// A three-element Yagi typed element by element, as the builder's initial
// values make it.
Antena YagiAMano()
{
    // The decimals here are double literals, without the L used further down. Numbers such as 0.6,
    // 0.4 and 0.01 have no exact binary form, so where long double is wider than double, 0.6 and
    // 0.6L are different values. The results are compared to the bit, so adding the suffix would
    // change the antenna under test.
    Antena a = Antena::Vacia();
    a.Anadir(vastreno::Dipolo{.longitud = 0.6, .radio = 0.01, .posicion = {0, 0, 0}, .modos = 3});
    a.Anadir(vastreno::Dipolo{.longitud = 0.5, .radio = 0.01, .posicion = {0, 0.25, 0}, .modos = 3,
                              .alimentacion = 1});
    a.Anadir(vastreno::Dipolo{.longitud = 0.4, .radio = 0.01, .posicion = {0, 0.5, 0}, .modos = 3});
    return a;
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Caso. It
// makes failures show the case's name instead of a dump of the object's bytes.
void PrintTo(const Caso& c, std::ostream* os) { *os << c.nombre; }

// The antenna of tests/datos_api/grueso.json typed element by element: a
// thick dipole (segments of two radii: a thin-wire warning), a corner
// reflector and a plano of two rows (the reals as the file's reader takes
// them, in extended precision).
Antena GruesoAMano()
{
    // The dipole's 11 modes divide it into 12 segments of 0.5 / 12, about 0.042, which is a little
    // over two radii of 0.02. Changing the length, the radius or the modes could lose the warning
    // that this antenna is here to produce.
    Antena a = Antena::Vacia();
    a.Anadir(vastreno::Dipolo{.longitud = 0.5L, .radio = 0.02L, .posicion = {0, 0, 0}, .modos = 11,
                              .alimentacion = 1});
    a.Anadir(vastreno::Reflector{.longitud = 0.5L, .radio = 0.005L, .modos = 3, .dipolos = 6, .separacion = 0.2L,
                                 .posicion = {-0.4L, 0, 0}, .angulo_eje_x = 135, .angulo_entre_caras = 90});
    a.Anadir(vastreno::Plano{.longitud = 0.5L, .radio = 0.005L, .modos = 3, .dipolos_por_fila = 3, .filas = 2,
                             .separacion = 0.2L, .separacion_filas = 0.6L, .posicion = {0.5L, -0.2L, -0.3L},
                             .angulo_eje_x = 90});
    return a;
}

// Two current-fed dipoles in quadrature, as tests/datos_api/corrientes.json.
Antena CorrientesAMano()
{
    Antena a = Antena::Vacia();
    // With this type the alimentacion of each element is a current, not a voltage. The test of
    // refusals also uses this antenna, since it needs one fed by currents.
    a.FijarTipoAlimentacion(vastreno::Alimentacion::corrientes);
    a.Anadir(vastreno::Dipolo{.longitud = 0.5L, .radio = 0.001L, .posicion = {0, 0, 0}, .modos = 1,
                              .alimentacion = 1});
    a.Anadir(vastreno::Dipolo{.longitud = 0.5L, .radio = 0.001L, .posicion = {0.25L, 0, 0}, .modos = 1,
                              .alimentacion = Complejo(0, 1)});
    return a;
}

class ApiComoLote : public ::testing::TestWithParam<Caso> {};

// Runs once for each Caso. The analyser gets the case's arguments, then the shared directions,
// then the request for the mean gain, which IgualAlDocumento reads in every case and which must
// therefore be asked for here.
TEST_P(ApiComoLote, DaLosResultadosDelAnalizadorAlBit)
{
    const Caso& c = GetParam();
    std::vector<std::string> argumentos = c.argumentos;
    const std::vector<std::string> d = ArgumentosDirecciones();
    argumentos.insert(argumentos.end(), d.begin(), d.end());
    argumentos.push_back("--ganancia-media");
    const Documento doc = Lote(argumentos);
    Antena an = c.antena();
    an.Analizar();
    IgualAlDocumento(an, doc);
}

// In each case the arguments and the function must describe the same antenna down to the last bit,
// so a change on one side needs its twin on the other. The file yagi.json is held against three
// ways of making it: read from the file, from the builder, and typed element by element.
INSTANTIATE_TEST_SUITE_P(
    Antenas, ApiComoLote,
    ::testing::Values(
        Caso{"dipolo", {}, [] { return Antena(); }},
        Caso{"dipolo_preciso_theta",
             {"--modelo", "preciso", "--corte", "theta", "--angulo", "60", "--precision", "37", "--nivel", "-6",
              "--frecuencia", "433"},
             [] {
                 Antena a;
                 a.FijarModelo(vastreno::Modelo::preciso);
                 // These four fields are the case's four arguments for the cut: theta, 60, 37 and
                 // -6.
                 a.FijarCorte({.theta = true, .angulo = 60, .precision = 37, .nivel = -6});
                 a.FijarFrecuencia(433);
                 return a;
             }},
        Caso{"yagi_archivo", {ANTENAS + "/yagi.json"}, [] { return Antena::DesdeArchivo(ANTENAS + "/yagi.json"); }},
        Caso{"yagi_constructor", {ANTENAS + "/yagi.json"}, [] { return Antena::DesdeYagi(vastreno::Yagi::Inicial()); }},
        Caso{"yagi_a_mano", {ANTENAS + "/yagi.json"}, YagiAMano},
        Caso{"yagi6_json", {ANTENAS + "/yagi6.json", "--frecuencia", "290"},
             [] {
                 // Gives the file's text rather than its path, so that this case goes through the
                 // reader of text. The frequency is then changed on both sides after reading.
                 Antena a = Antena::DesdeJson(LeeArchivo(ANTENAS + "/yagi6.json"));
                 a.FijarFrecuencia(290);
                 return a;
             }},
        Caso{"mazo_nec", {ANTENAS + "/../nec/yagi_barrido.nec"},
             [] { return Antena::DesdeArchivo(ANTENAS + "/../nec/yagi_barrido.nec"); }},
        Caso{"rejilla_10x10", {ANTENAS + "/rejilla_10x10.json"},
             [] { return Antena::DesdeArchivo(ANTENAS + "/rejilla_10x10.json"); }},
        Caso{"irregular_10x10_eliminacion", {ANTENAS + "/irregular_10x10.json", "--solucion", "eliminacion"},
             [] {
                 Antena a = Antena::DesdeArchivo(ANTENAS + "/irregular_10x10.json");
                 a.FijarSolucion(vastreno::Solucion::eliminacion);
                 return a;
             }},
        Caso{"grueso_a_mano", {DATOS + "/grueso.json"}, GruesoAMano},
        Caso{"grueso_preciso", {DATOS + "/grueso.json", "--modelo", "preciso"},
             [] {
                 Antena a = Antena::DesdeArchivo(DATOS + "/grueso.json");
                 a.FijarModelo(vastreno::Modelo::preciso);
                 return a;
             }},
        Caso{"corrientes", {DATOS + "/corrientes.json"}, CorrientesAMano},
        Caso{"array", {DATOS + "/array.json"},
             [] {
                 // Starts from the builder's initial values and changes three of them, so
                 // array.json has to agree with the initial values of all the rest.
                 vastreno::Array v = vastreno::Array::Inicial();
                 v.nx = 2;
                 v.nz = 2;
                 v.fx = 90;
                 return Antena::DesdeArray(v);
             }},
        // Over a ground, with the whole sphere.
        Caso{"yagi_suelo_real", {DATOS + "/yagi_suelo.json", "--esfera", "30", "45"},
             [] {
                 // The ground's permittivity and conductivity are left at the initial values of
                 // Suelo, so this case also holds those against the ones in the analyser's
                 // document.
                 vastreno::Yagi v = vastreno::Yagi::Inicial();
                 v.altura = 1;
                 return Antena::DesdeYagi(v, {.tipo = vastreno::TipoSuelo::real,
                                              .dipolos = vastreno::DipolosSobreSuelo::horizontales});
             }},
        Caso{"array_suelo_perfecto", {DATOS + "/array_suelo.json", "--maximo-esfera"},
             [] {
                 vastreno::Array v = vastreno::Array::Inicial();
                 v.nx = 2;
                 v.fx = 90;
                 v.altura = 0.75L;
                 return Antena::DesdeArray(v, {.tipo = vastreno::TipoSuelo::perfecto,
                                               .dipolos = vastreno::DipolosSobreSuelo::verticales});
             }},
        Caso{"dipolo_vertical_suelo_pobre",
             {DATOS + "/dipolo_alto.json", "--suelo", "real", "--dipolos", "verticales", "--permitividad", "5",
              "--conductividad", "0.001", "--esfera", "15", "40", "--corte", "theta", "--angulo", "60"},
             [] {
                 Antena a = Antena::DesdeArchivo(DATOS + "/dipolo_alto.json");
                 // The conductivity carries the L suffix because the analyser reads "0.001" in
                 // extended precision; the double 0.001 would widen to another value and the bits
                 // would differ.
                 a.FijarSuelo({.tipo = vastreno::TipoSuelo::real, .dipolos = vastreno::DipolosSobreSuelo::verticales,
                               .permitividad = 5, .conductividad = 0.001L});
                 // The arguments name just the cut and its angle. The precision of 50 and the
                 // level of -3 must be the values the analyser works with when it is not told
                 // them.
                 a.FijarCorte({.theta = true, .angulo = 60, .precision = 50, .nivel = -3});
                 return a;
             }},
        // Loads and lossy wires.
        Caso{"vertical_cargada_a_mano", {EJEMPLOS + "/vertical_cargada.json", "--maximo-esfera"},
             [] {
                 Antena a = Antena::Vacia();
                 // The ground has to come before the element: a monopole is refused on an antenna
                 // in free space, as the test of refusals checks below.
                 a.FijarSuelo({.tipo = vastreno::TipoSuelo::perfecto,
                               .dipolos = vastreno::DipolosSobreSuelo::verticales});
                 a.FijarFrecuencia(7.1L);
                 a.Anadir(vastreno::Monopolo{.longitud = 2.5L, .radio = 0.01L, .posicion = {}, .modos = 9,
                                             .alimentacion = 1});
                 a.FijarConductividad(1, vastreno::Material::aluminio);
                 // Loads and conductivities name their element by number, counting from 1, so the
                 // element must have been added already. At 7.1 MHz the 2.3e-5 H coil is a
                 // reactance of 2 pi f L, about 1026 ohms, in series with the 5 ohms.
                 a.AnadirCarga(1, {.tipo = vastreno::TipoCarga::serie, .r = 5, .l = 2.3e-5L, .posicion = 0.3L});
                 return a;
             }},
        Caso{"dipolo_trampas_archivo", {EJEMPLOS + "/dipolo_trampas.json", "--frecuencia", "21.2"},
             [] {
                 Antena a = Antena::DesdeArchivo(EJEMPLOS + "/dipolo_trampas.json");
                 // The suffix gives the same extended value that the analyser reads from "21.2".
                 a.FijarFrecuencia(21.2L);
                 return a;
             }},
        Caso{"dipolo_trampas_a_mano", {EJEMPLOS + "/dipolo_trampas.json", "--maximo-esfera"},
             [] {
                 Antena a = Antena::Vacia();
                 a.FijarFrecuencia(14);
                 a.FijarModelo(vastreno::Modelo::preciso);
                 a.Anadir(vastreno::Dipolo{.longitud = 9, .radio = 0.001L, .posicion = {}, .modos = 27,
                                           .alimentacion = 1});
                 a.FijarConductividad(1, 5.8e7L);
                 // Two equal traps placed symmetrically about the centre. Each is 2e-6 H in
                 // parallel with 1.61545e-11 F, which resonates at 1 / (2 pi sqrt(LC)), about 28
                 // MHz, twice the frequency analysed here.
                 for (const long double p : {0.571429L, -0.571429L})
                     a.AnadirCarga(1, {.tipo = vastreno::TipoCarga::paralelo, .l = 2e-6L, .c = 1.61545e-11L,
                                       .posicion = p});
                 return a;
             }},
        Caso{"yagi_cobre", {EJEMPLOS + "/yagi_cobre.json", "--esfera", "20", "20"},
             [] { return Antena::DesdeArchivo(EJEMPLOS + "/yagi_cobre.json"); }}),
    [](const ::testing::TestParamInfo<Caso>& i) { return std::string(i.param.nombre); });

TEST(Api, ElBarridoYSusArchivosSonLosDelAnalizador)
{
    const CarpetaPrueba carpeta("prueba_api_barrido");
    const std::string s1p = carpeta / "yagi.s1p", csv = carpeta / "yagi.csv";
    const std::string archivo = ANTENAS + "/yagi.json";
    // Asks for no diagram, so just the "barrido" part of the document is compared. The reference
    // impedance is 75 on both sides, which makes gamma and the standing-wave ratio differ from
    // those of the usual 50.
    const Documento doc = Lote({archivo, "--barrido", "280", "320", "9", "--z0", "75", "--procesos", "1", "--s1p",
                                s1p, "--csv", csv, "--sin-diagrama"});
    Antena an = Antena::DesdeArchivo(archivo);
    const vastreno::Barrido b =
        an.Barrer({.f1_mhz = 280, .f2_mhz = 320, .puntos = 9, .z0 = 75, .direccion_fija = std::nullopt});
    const Documento& db = doc["barrido"];
    ASSERT_EQ(db["puntos"].size(), b.Puntos().size());
    for (std::size_t p = 0; p < b.Puntos().size(); ++p) {
        const vastreno::PuntoBarrido& q = b.Puntos()[p];
        const Documento& dp = db["puntos"][p];
        EXPECT_TRUE(MismosBits(L(dp["frecuencia_mhz"]), q.frecuencia_mhz));
        IgualOpcional(dp["ganancia_max_dbi"], q.ganancia_max_dbi, "ganancia máxima");
        ASSERT_EQ(dp["elementos"].size(), q.puertos.size());
        // In a sweep's point "elementos" has one entry for each port, so index 0 is the fed
        // element. In the document of a single analysis the list holds all the elements, and the
        // same Yagi's feed is at index 1.
        const Documento& e = dp["elementos"][0];
        IgualComplejo(e["impedancia"], *q.puertos[0].impedancia, "impedancia");
        IgualComplejo(e["gamma"], *q.puertos[0].gamma, "gamma");
        IgualOpcional(e["swr"], q.puertos[0].swr, "ROE");
    }
    // The files, byte for byte (the analyser names the antenna by its path).
    EXPECT_EQ(b.TextoTouchstone(0, archivo), LeeArchivo(s1p));
    EXPECT_EQ(b.TextoCsv(), LeeArchivo(csv));
    // The sweep leaves the antenna's own frequency and results.
    EXPECT_EQ(an.Frecuencia(), 300);
}

// A lossy antenna's sweep with the sphere's maximum at every point: the
// efficiency and the maximum of each point and the CSV are the analyser's.
TEST(Api, ElBarridoConPerdidasYEsferaEsElDelAnalizador)
{
    const CarpetaPrueba carpeta("prueba_api_barrido_esfera");
    const std::string csv = carpeta / "trampas.csv";
    const std::string archivo = EJEMPLOS + "/dipolo_trampas.json";
    const Documento doc = Lote({archivo, "--barrido", "13", "15", "5", "--maximo-esfera", "--procesos", "1", "--csv",
                                csv, "--sin-diagrama"});
    Antena an = Antena::DesdeArchivo(archivo);
    // The maximum over the sphere has to be asked for in the settings, as on the command line. The
    // efficiency needs no request: it comes from the antenna's losses.
    const vastreno::Barrido b = an.Barrer(
        {.f1_mhz = 13, .f2_mhz = 15, .puntos = 5, .z0 = 50, .direccion_fija = std::nullopt, .maximo_esfera = true});
    const Documento& puntos = doc["barrido"]["puntos"];
    ASSERT_EQ(puntos.size(), b.Puntos().size());
    for (std::size_t p = 0; p < puntos.size(); ++p) {
        const vastreno::PuntoBarrido& q = b.Puntos()[p];
        IgualOpcional(puntos[p]["eficiencia"], q.eficiencia, "eficiencia");
        // Asserted because the lines below dereference it: having asked for the sphere, every
        // point must carry a direction.
        ASSERT_TRUE(q.direccion_esfera.has_value());
        EXPECT_TRUE(MismosBits(L(puntos[p]["maximo_esfera"]["theta"]), q.direccion_esfera->theta));
        EXPECT_TRUE(MismosBits(L(puntos[p]["maximo_esfera"]["phi"]), q.direccion_esfera->phi));
        IgualOpcional(puntos[p]["maximo_esfera"]["ganancia_dbi"], q.ganancia_esfera_dbi, "máximo de la esfera");
    }
    EXPECT_EQ(b.TextoCsv(), LeeArchivo(csv));
    // Without losses and unasked, neither.
    const vastreno::Barrido sin = Antena().Barrer({.f1_mhz = 290, .f2_mhz = 310, .puntos = 2, .z0 = 50});
    // A lossless antenna's points have no efficiency at all, rather than an efficiency of 1 as in
    // PotenciasDelAnalisis.
    EXPECT_FALSE(sin.Puntos()[0].eficiencia.has_value());
    EXPECT_FALSE(sin.Puntos()[0].direccion_esfera.has_value());
}

// The sweep tells its progress as it goes, and stops between points when
// told to, keeping those done.
TEST(Api, ElBarridoDiceSuProgresoYSeDetiene)
{
    Antena an;
    const vastreno::AjustesBarrido banda{.f1_mhz = 250, .f2_mhz = 350, .puntos = 11, .z0 = 50, .direccion_fija = {}};
    std::vector<double> partes;
    // The callback receives the fraction done and returns whether to go on, so returning true lets
    // the sweep reach its end.
    const vastreno::Barrido entero = an.Barrer(banda, [&](double hecho) {
        partes.push_back(hecho);
        return true;
    });
    EXPECT_FALSE(entero.Cancelado());
    ASSERT_EQ(entero.Puntos().size(), 11u);
    ASSERT_FALSE(partes.empty());
    // The last report must be exactly 1. The ones before may repeat a value but not go back, hence
    // the LE in the loop.
    EXPECT_EQ(partes.back(), 1.0);
    for (std::size_t i = 1; i < partes.size(); ++i)
        EXPECT_LE(partes[i - 1], partes[i]);
    // Stopped once three points are done.
    const vastreno::Barrido parado = an.Barrer(banda, [](double hecho) { return hecho < 3.0 / 11; });
    // The callback says no from 3/11, about 0.27, onwards, so a report of 2/11, about 0.18, still
    // lets the sweep go on. The checks accept from 3 to 10 points: what matters is that the points
    // done are kept and that the band is not finished.
    EXPECT_TRUE(parado.Cancelado());
    ASSERT_GE(parado.Puntos().size(), 3u);
    ASSERT_LT(parado.Puntos().size(), 11u);
    // The points kept must be the first ones of the whole sweep, with the same frequencies, so
    // stopping does not alter how the band is divided.
    for (std::size_t i = 0; i < parado.Puntos().size(); ++i)
        EXPECT_EQ(parado.Puntos()[i].frecuencia_mhz, entero.Puntos()[i].frecuencia_mhz);
    // Without a callback nothing stops it.
    EXPECT_EQ(an.Barrer(banda).Puntos().size(), 11u);
}

TEST(Api, UnMazoEscritoYLeidoDaLaMismaAntena)
{
    Antena yagi = Antena::DesdeYagi(vastreno::Yagi::Inicial());
    const std::string mazo = yagi.TextoNec("yagi");
    Antena leida = Antena::DesdeNec(mazo);
    EXPECT_EQ(leida.NumeroElementos(), yagi.NumeroElementos());
    // Writing the antenna that was read must give the same text again. That catches a value lost
    // or rounded on either way, even where the impedance would not show it.
    EXPECT_EQ(leida.TextoNec("yagi"), mazo);
    // Analizar is not called here: Puertos has to bring the results up to date by itself, or the
    // optionals dereferenced on this line would be empty.
    const Complejo z = *yagi.Puertos().at(0).impedancia, zl = *leida.Puertos().at(0).impedancia;
    EXPECT_TRUE(MismosBits(z.real(), zl.real())) << z << " " << zl;
    EXPECT_TRUE(MismosBits(z.imag(), zl.imag())) << z << " " << zl;
    // The batch analyser reads the deck written as the library does.
    const CarpetaPrueba carpeta("prueba_api_nec");
    const std::string ruta = carpeta.Escribe("yagi.nec", mazo);
    const Documento doc = Lote({ruta});
    // Index 1 is the Yagi's second element, the fed one; the analyser has to find it from the deck
    // alone.
    IgualComplejo(doc["elementos"][1]["impedancia"], zl, "impedancia del mazo");
    // And the antenna file written reads back to the same antenna.
    Antena otra = Antena::DesdeJson(yagi.TextoJson());
    EXPECT_EQ(otra.TextoJson(), yagi.TextoJson());
}

// The library's log-periodic builder lays the builder's list (the lengths
// and places of its closed forms, the shortest fed), remembers its values
// and refuses what the builder refuses, with its message.
TEST(Api, ElConstructorLogPeriodico)
{
    vastreno::LogPeriodica v = vastreno::LogPeriodica::Inicial();
    EXPECT_EQ(v.n, 10);
    EXPECT_TRUE(v.por_frecuencia);
    v.n = 6;
    // With this off, the antenna is laid out from the length l given below. At l = 1 the first
    // element has length 1, and the following lengths are the powers of tau themselves.
    v.por_frecuencia = false;
    v.l = 1;
    v.tau = 0.85L;
    Antena a = Antena::DesdeLogPeriodica(v);
    EXPECT_EQ(a.NumeroElementos(), 6);
    const Documento d = Documento::parse(a.TextoJson());
    EXPECT_EQ(d["antena"], "logperiodica");
    EXPECT_EQ(L(d["constructores"]["logperiodica"]["n"]), 6);
    ASSERT_EQ(d["lineas"].size(), 5u);
    // Six elements are joined by five lines, each from one element to the next, numbered from 1:
    // the first goes from 1 to 2 and the last from 5 to 6. All are crossed.
    for (std::size_t k = 0; k < 5; ++k) {
        EXPECT_EQ(d["lineas"][k]["de"], k + 1);
        EXPECT_EQ(d["lineas"][k]["a"], k + 2);
        EXPECT_EQ(d["lineas"][k]["cruzada"], true);
        EXPECT_EQ(L(d["lineas"][k]["z0"]), 75);
    }
    ASSERT_EQ(d["elementos"].size(), 6u);
    for (std::size_t k = 0; k < 6; ++k) {
        const Documento& e = d["elementos"][k];
        // The scale of element k, 0.85 to the power k, is its length. Its place is the sum of the
        // gaps before it, each 2 * 0.06 times the length of the element it starts from. For k = 2
        // the scale is 0.7225 and the place 0.12 * 0.2775 / 0.15 = 0.222, which is 0.12 + 0.12 *
        // 0.85.
        const long double t = std::pow(0.85L, static_cast<long double>(k));
        EXPECT_NEAR(static_cast<double>(L(e["longitud"])), static_cast<double>(t), 1e-15) << k;
        EXPECT_NEAR(static_cast<double>(L(e["posicion"][1])), static_cast<double>(2 * 0.06L * (1 - t) / 0.15L), 1e-15)
            << k;
        // The source is on the last element alone, the shortest one; the others must have a feed
        // of zero.
        EXPECT_EQ(L(e["alimentacion"][0]), k == 5 ? 1 : 0) << k;
    }
    // One is the first value outside the range: all the elements would be equal and the closed
    // form for the places would divide by 1 - tau = 0.
    v.tau = 1;
    try {
        Antena::DesdeLogPeriodica(v);
        FAIL() << "sin error";
    } catch (const vastreno::Error& e) {
        EXPECT_EQ(std::string(e.what()), "τ (la relación de escala) debe ser mayor que cero y menor que uno.");
    }
}

// A fault of the data throws the message the batch analyser gives for it.
TEST(Api, LosErroresLlevanElMensajeDelPrograma)
{
    std::string errores;
    // Called directly and not through Lote, which expects a state of zero; a fault in the data
    // must end the program with state 2.
    const CorridaLote c = CorrerLote(CLI, {"--frecuencia", "-5"});
    EXPECT_EQ(c.estado, 2);
    Antena a;
    try {
        a.FijarFrecuencia(-5);
        FAIL() << "sin error";
    } catch (const vastreno::Error& e) {
        EXPECT_FALSE(std::string(e.what()).empty());
        // For a fault in an argument the program prints the exception's title, a space, its text
        // and a newline. For a file that cannot be read, further down, it prints its own name in
        // front of the text and no title.
        EXPECT_EQ(c.errores, e.titulo() + " " + e.what() + "\n");
    }
    // A file that is not an antenna: the reader's message, naming it.
    const CarpetaPrueba carpeta("prueba_api_error");
    const std::string ruta = carpeta.Escribe("mala.json", "{\"elementos\": 3}");
    const CorridaLote m = CorrerLote(CLI, {ruta});
    try {
        Antena::DesdeArchivo(ruta);
        FAIL() << "sin error";
    } catch (const vastreno::Error& e) {
        EXPECT_EQ(m.errores, std::string("vastreno-cli: ") + e.what() + "\n");
    }
    // Numbers out of the range every input has.
    const long double nan = std::numeric_limits<long double>::quiet_NaN();
    EXPECT_THROW(a.GananciaDbi({nan, 0}), vastreno::Error);
    // 1e400 is beyond the range of a double but finite in an extended long double, so this shows
    // that a huge finite number is refused as well as a NaN. One bad direction makes the whole
    // call throw, even after a good one.
    EXPECT_THROW(a.Ganancias({{90, 0}, {0, 1e400L}}), vastreno::Error);
    EXPECT_THROW(a.FijarAlimentacion(1, Complejo(nan, 0)), vastreno::Error);
    EXPECT_THROW(a.Anadir(vastreno::Dipolo{.longitud = nan, .radio = 0.001L, .posicion = {}, .modos = 3,
                                           .alimentacion = 0}),
                 vastreno::Error);
    EXPECT_THROW(a.FijarCorte({.theta = false, .angulo = 200, .precision = 50, .nivel = -3}), vastreno::Error);
    // This sweep has two faults at once, a band that runs backwards and no points, so it shows
    // that the call throws but not which of the two was found first.
    EXPECT_THROW(a.Barrer({.f1_mhz = 350, .f2_mhz = 250, .puntos = 0, .z0 = 50, .direccion_fija = {}}),
                 vastreno::Error);
    // The refused dipole was not added and the refused settings did not stay: the antenna still
    // has its one element and can be analysed.
    EXPECT_EQ(a.NumeroElementos(), 1);
    EXPECT_NO_THROW(a.Analizar());
    // An analysis that cannot be carried out: a dipole whose segments are a
    // multiple of half a wavelength.
    Antena b = Antena::Vacia();
    // Three modes make four segments of 2 / 4 = 0.5 m, half of the 1 m wavelength at 300 MHz. At
    // the 250 MHz set further down the wavelength is 1.2 m and its half 0.6 m, so the same dipole
    // can be analysed.
    b.Anadir(vastreno::Dipolo{.longitud = 2, .radio = 0.001, .posicion = {}, .modos = 3, .alimentacion = 1});
    EXPECT_THROW(b.Analizar(), vastreno::Error);
    // The antenna stays usable.
    b.FijarFrecuencia(250);
    EXPECT_NO_THROW(b.Analizar());
}

// Two antennas analysed on two threads at once give what they give one
// after the other, and a failure on one thread is that thread's.
TEST(Api, DosHilosAnalizanCadaUnoLoSuyo)
{
    // Returns the two numbers that stand for an analysis, the impedance at the first port and the
    // maximum gain of the cut, to compare runs to the bit.
    auto resultado = [](Antena& a) {
        a.Analizar();
        return std::make_pair(*a.Puertos().at(0).impedancia, a.ResultadoDelCorte().ganancia_max_dbi);
    };
    Antena yagi = Antena::DesdeYagi(vastreno::Yagi::Inicial());
    Antena dipolo;
    // The reference is worked out before any thread starts, so that nothing runs beside it.
    const auto solo_yagi = resultado(yagi);
    const auto solo_dipolo = resultado(dipolo);
    for (int vuelta = 0; vuelta < 4; ++vuelta) {
        // New antennas in each round, so that the thread has the whole analysis to do and cannot
        // hand back results that an earlier round left ready.
        Antena y = Antena::DesdeYagi(vastreno::Yagi::Inicial());
        Antena mala = Antena::Vacia();
        mala.Anadir(vastreno::Dipolo{.longitud = 2, .radio = 0.001, .posicion = {}, .modos = 3, .alimentacion = 1});
        std::pair<Complejo, long double> en_hilo;
        std::string mensaje;
        std::thread t1([&] { en_hilo = resultado(y); });
        std::thread t2([&] {
            // The exception must be caught inside the thread: one that left the thread's function
            // would end the whole process. The text is copied out and checked after the join.
            try {
                mala.Analizar();
            } catch (const vastreno::Error& e) {
                mensaje = e.what();
            }
        });
        // Both joins come before the first read of en_hilo and mensaje, which the threads write
        // without a lock.
        t1.join();
        t2.join();
        EXPECT_TRUE(MismosBits(en_hilo.first.real(), solo_yagi.first.real()));
        EXPECT_TRUE(MismosBits(en_hilo.first.imag(), solo_yagi.first.imag()));
        EXPECT_TRUE(MismosBits(en_hilo.second, solo_yagi.second));
        EXPECT_NE(mensaje.find("media longitud de onda"), std::string::npos) << mensaje;
    }
    // Two sweeps at once.
    Antena a = Antena::DesdeYagi(vastreno::Yagi::Inicial()), b;
    const vastreno::AjustesBarrido banda{.f1_mhz = 280, .f2_mhz = 320, .puntos = 5, .z0 = 50, .direccion_fija = {}};
    // The references come from sweeps of copies, so that a and b themselves reach their threads
    // without having been swept.
    const std::string solo_a = Antena(a).Barrer(banda).TextoCsv(), solo_b = Antena(b).Barrer(banda).TextoCsv();
    std::string csv_a, csv_b;
    std::thread ta([&] { csv_a = a.Barrer(banda).TextoCsv(); });
    std::thread tb([&] { csv_b = b.Barrer(banda).TextoCsv(); });
    ta.join();
    tb.join();
    EXPECT_EQ(csv_a, solo_a);
    EXPECT_EQ(csv_b, solo_b);
    (void)solo_dipolo;
}

} // namespace

namespace {

// The ground's initial values are the program's: the default antenna
// stands in free space with them.
TEST(ApiSuelo, ElSueloInicialEsElDelPrograma)
{
    // Compares the ground of a default antenna with a Suelo made with no arguments, so the
    // header's default values and the library's own cannot drift apart.
    const vastreno::Suelo s = Antena().SueloActual(), inicial;
    EXPECT_EQ(s.tipo, inicial.tipo);
    EXPECT_EQ(s.dipolos, inicial.dipolos);
    EXPECT_TRUE(MismosBits(s.permitividad, inicial.permitividad));
    EXPECT_TRUE(MismosBits(s.conductividad, inicial.conductividad));
    EXPECT_EQ(vastreno::Yagi::Inicial().altura, 0);
    EXPECT_EQ(vastreno::Array::Inicial().altura, 0);
}

// A monopole over a perfect ground is exactly half the free-space dipole of
// twice its length whose modes are its own mirrored: the impedance halved,
// the gain doubled.
TEST(ApiSuelo, ElMonopoloEsMedioDipolo)
{
    // The mode at the monopole's base is its own mirror image and the others come in pairs, so a
    // monopole of N modes matches a dipole of 2N - 1: 2 gives 3 and 5 gives 9. The segments are
    // then equal too: 0.25 / 2 and 0.5 / 4 are both 0.125.
    for (const int modos : {2, 5}) {
        Antena monopolo = Antena::Vacia();
        monopolo.FijarSuelo({.tipo = vastreno::TipoSuelo::perfecto, .dipolos = vastreno::DipolosSobreSuelo::verticales});
        monopolo.Anadir(vastreno::Monopolo{.longitud = 0.25L, .radio = 0.001L, .posicion = {}, .modos = modos,
                                           .alimentacion = 1});
        Antena dipolo = Antena::Vacia();
        dipolo.Anadir(vastreno::Dipolo{.longitud = 0.5L, .radio = 0.001L, .posicion = {}, .modos = 2 * modos - 1,
                                       .alimentacion = 1});
        const Complejo zm = *monopolo.Puertos().at(0).impedancia, zd = *dipolo.Puertos().at(0).impedancia;
        // The tolerance is relative to the size of the impedance. The two antennas are different
        // calculations, so equality to the bit is not asked for.
        EXPECT_NEAR(static_cast<double>(zm.real()), static_cast<double>(zd.real() / 2), 1e-12 * std::abs(zd));
        EXPECT_NEAR(static_cast<double>(zm.imag()), static_cast<double>(zd.imag() / 2), 1e-12 * std::abs(zd));
        const long double gm = *monopolo.GananciaDbi({80, 30}), gd = *dipolo.GananciaDbi({80, 30});
        // The same field is fed with half the power, which is a factor of two in gain, or 3.01 dB.
        // The direction, theta 80, lies 10 degrees above the horizon, where both antennas radiate.
        EXPECT_NEAR(static_cast<double>(gm - gd), 10 * std::log10(2.0), 1e-9);
        // Its cut's maximum is on the horizon, in the ground's terms.
        const vastreno::ResultadoCorte c = monopolo.ResultadoDelCorte();
        ASSERT_TRUE(c.elevacion_max.has_value());
        EXPECT_NEAR(static_cast<double>(*c.elevacion_max), 0, 0.5);
    }
}

// A series load on the feed of a dipole adds its impedance at the frequency
// to the input impedance, and takes |I|^2 R / 2 of the fed power.
TEST(ApiCargas, UnaCargaEnLaAlimentacionSumaSuImpedancia)
{
    Antena sola;
    Antena cargada;
    // At 300 MHz the coil gives about 5.65 ohms and the capacitor about -10.01, so the load is
    // close to 10 - 4.35j ohms. Both its resistance and its reactance are large enough to show in
    // the sum.
    const long double r = 10, l = 3e-9L, c = 53e-12L;
    cargada.AnadirCarga(1, {.tipo = vastreno::TipoCarga::serie, .r = r, .l = l, .c = c});
    // The 300 MHz here is the frequency a default antenna has; FijarFrecuencia is not called, so
    // the two must agree.
    const long double w = 2 * 3.14159265358979323846L * 300e6L;
    const Complejo esperada = *sola.Puertos().at(0).impedancia + Complejo(r, w * l - 1 / (w * c));
    const Complejo z = *cargada.Puertos().at(0).impedancia;
    EXPECT_NEAR(static_cast<double>(z.real()), static_cast<double>(esperada.real()), 1e-12 * std::abs(z));
    EXPECT_NEAR(static_cast<double>(z.imag()), static_cast<double>(esperada.imag()), 1e-12 * std::abs(z));
    const std::optional<vastreno::Potencias> p = cargada.PotenciasDelAnalisis();
    ASSERT_TRUE(p && p->cargas.size() == 1);
    const long double i = 1 / std::abs(z); // the feed's current, 1 V over Z
    EXPECT_NEAR(static_cast<double>(p->cargas[0].potencia), static_cast<double>(i * i * r / 2), 1e-12);
    // The load is the one loss in this antenna, so what it takes is the whole difference between
    // the power fed and the power radiated.
    EXPECT_NEAR(static_cast<double>(p->radiada), static_cast<double>(p->alimentada - p->cargas[0].potencia), 1e-15);
    EXPECT_NEAR(static_cast<double>(p->eficiencia), static_cast<double>(p->radiada / p->alimentada), 1e-15);
    // The gain takes the loss in; the directivity does not.
    const vastreno::ResultadoCorte s = sola.ResultadoDelCorte(), k = cargada.ResultadoDelCorte();
    // The two differ by the efficiency in decibels: an efficiency of 0.88, for example, would put
    // the gain about 0.56 dB below the directivity.
    EXPECT_NEAR(static_cast<double>(*k.directividad_max_dbi - k.ganancia_max_dbi),
                -10 * std::log10(static_cast<double>(p->eficiencia)), 1e-9);
    EXPECT_NEAR(static_cast<double>(*k.directividad_max_dbi), static_cast<double>(s.ganancia_max_dbi), 0.05);
}

// The sphere's maximum of a dipole is broadside at its gain, and its grid
// gives the gain of every direction as the gain in one direction does.
TEST(ApiEsfera, ElMaximoYLaRejillaDeUnDipolo)
{
    Antena a;
    const vastreno::MaximoDeLaEsfera m = a.MaximoEsfera();
    EXPECT_NEAR(static_cast<double>(m.theta), 90, 1e-4);
    EXPECT_NEAR(static_cast<double>(*m.ganancia_dbi), static_cast<double>(*a.GananciaDbi({90, 0})), 1e-9);
    // Theta includes both poles, 0 to 180 in steps of 30, which makes 7 values. Phi leaves out
    // 360, which would repeat 0, so steps of 90 make 4.
    const vastreno::RejillaEsfera r = a.Esfera(30, 90);
    ASSERT_EQ(r.theta.size(), 7u);
    ASSERT_EQ(r.phi.size(), 4u);
    EXPECT_TRUE(r.ganancia_theta_dbi.empty());
    for (std::size_t i = 0; i < r.theta.size(); ++i)
        for (std::size_t k = 0; k < r.phi.size(); ++k) {
            const std::optional<long double> g = a.GananciaDbi({r.theta[i], r.phi[k]});
            // Some directions may have no gain to give in decibels, and then both ways must say
            // so. The 4 is the number of phis: row 2, column 3 is entry 11, the direction (60,
            // 270).
            ASSERT_EQ(g.has_value(), r.ganancia_dbi[i * 4 + k].has_value()) << i << " " << k;
            if (g) {
                EXPECT_TRUE(MismosBits(*g, *r.ganancia_dbi[i * 4 + k]));
            }
        }
}

// The message of every refusal is the batch analyser's (or its reader's)
// for the same fault, and the antenna stays as it was.
TEST(ApiSuelo, LosRechazosLlevanElMensajeDelPrograma)
{
    // Runs f and words its exception as the program prints it, title first if there is one. When
    // nothing is thrown it returns "sin error", which no message of the program matches, so a
    // refusal that fails to happen fails the comparison.
    auto mensaje = [](const std::function<void()>& f) {
        try {
            f();
        } catch (const vastreno::Error& e) {
            return (e.titulo().empty() ? "" : e.titulo() + " ") + e.what();
        }
        return std::string("sin error");
    };
    Antena a;
    const CorridaLote permitividad = CorrerLote(CLI, {"--suelo", "real", "--permitividad", "0.5"});
    EXPECT_EQ(permitividad.errores,
              mensaje([&] { a.FijarSuelo({.tipo = vastreno::TipoSuelo::real, .permitividad = 0.5}); }) + "\n");
    // The default dipole is not raised, so a perfect ground touches it and both sides must refuse.
    // The check after this one makes sure that neither refused ground was kept.
    const CorridaLote toca = CorrerLote(CLI, {"--suelo", "perfecto"});
    EXPECT_EQ(toca.errores, mensaje([&] { a.FijarSuelo({.tipo = vastreno::TipoSuelo::perfecto}); }) + "\n");
    EXPECT_EQ(a.SueloActual().tipo, vastreno::TipoSuelo::libre);
    EXPECT_NE(mensaje([&] { a.Anadir(vastreno::Monopolo{}); }).find("es un monopolo"), std::string::npos);
    EXPECT_EQ(a.NumeroElementos(), 1);
    // The program words this fault with something else in front, so the library's title is cut off
    // and the rest looked for inside the program's output. The cut is measured in bytes from the
    // same literal, because the accented letter takes more than one.
    const CorridaLote paso = CorrerLote(CLI, {"--esfera", "0", "10"});
    EXPECT_NE(paso.errores.find(mensaje([&] { a.Esfera(0, 10); }).substr(std::string("Atención: ").size())),
              std::string::npos);

    // A load's and a conductivity's faults, as the file's reader words them
    // after naming the load.
    const CarpetaPrueba carpeta("prueba_api_cargas");
    const std::string carga = carpeta.Escribe(
        "carga.json", R"({"elementos": [{"tipo": "dipolo", "alimentacion": [1, 0], "cargas": [{"tipo": "serie", "r": 1, "posicion": 2}]}]})");
    const std::string conductor = carpeta.Escribe(
        "conductor.json", R"({"elementos": [{"tipo": "dipolo", "alimentacion": [1, 0], "conductividad": -1}]})");
    const std::string de_carga = mensaje([&] { a.AnadirCarga(1, {.r = 1, .posicion = 2}); });
    const std::string de_conductor = mensaje([&] { a.FijarConductividad(1, -1); });
    const std::string titulo = "Error en los datos: ";
    // Finding the title at position 0 means that the message starts with it. This is asserted
    // because the lines below cut off that many characters and look for the rest in the program's
    // output, after the ": " that follows the load or element named by the reader.
    ASSERT_EQ(de_carga.rfind(titulo, 0), 0u) << de_carga;
    ASSERT_EQ(de_conductor.rfind(titulo, 0), 0u) << de_conductor;
    EXPECT_NE(CorrerLote(CLI, {carga}).errores.find(": " + de_carga.substr(titulo.size()) + "\n"), std::string::npos);
    EXPECT_NE(CorrerLote(CLI, {conductor}).errores.find(": " + de_conductor.substr(titulo.size()) + "\n"),
              std::string::npos);
    // The antenna has one element, so number 2 does not exist.
    EXPECT_THROW(a.AnadirCarga(2, {}), vastreno::Error);
    // None on a current-fed antenna, as its file would be refused.
    Antena corrientes = CorrientesAMano();
    const std::string de_corrientes = mensaje([&] { corrientes.AnadirCarga(1, {.r = 1}); });
    EXPECT_NE(de_corrientes.find("una antena alimentada por corrientes no admite cargas"), std::string::npos)
        << de_corrientes;
    // The wording is not fixed here, just that a conductivity is refused as well as a load on an
    // antenna fed by currents. The next lines check that it can still be analysed and that no load
    // was left behind.
    EXPECT_NE(mensaje([&] { corrientes.FijarConductividad(2, vastreno::Material::cobre); }), "sin error");
    EXPECT_NO_THROW(corrientes.Analizar());
    EXPECT_TRUE(corrientes.PotenciasDelAnalisis()->cargas.empty());
    // After all the refusals above, the first antenna must still be the lossless default one: no
    // loads, and an efficiency of exactly 1.
    const std::optional<vastreno::Potencias> p = a.PotenciasDelAnalisis();
    ASSERT_TRUE(p.has_value());
    EXPECT_TRUE(p->cargas.empty());
    EXPECT_EQ(p->eficiencia, 1);
}

// The optimiser from a goal file gives the batch analyser's run to the bit,
// and leaves the best antenna as --guardar writes it; told to stop, it
// stops after the evaluation under way, keeping the best so far.
TEST(ApiOptimizacion, ComoElAnalizadorYSeDetiene)
{
    const std::string objetivos = EJEMPLOS + "/objetivos_yagi.json";
    const CarpetaPrueba carpeta("prueba_api_optimizacion");
    const std::string guardada = carpeta / "mejor.json";
    const Documento doc = Lote({"--optimizar", objetivos, "--guardar", guardada});
    long avisos = 0;
    const vastreno::Optimizacion o = vastreno::OptimizarArchivo(objetivos, [&](const vastreno::AvanceOptimizacion& a) {
        // Evaluations are reported one at a time, counting from 1 without gaps. The count reached
        // here must also be the total in the result, which is checked after the run.
        EXPECT_EQ(a.evaluacion, ++avisos);
        return true;
    });
    EXPECT_EQ(doc["optimizacion"]["evaluaciones"].get<long>(), o.evaluaciones);
    EXPECT_EQ(avisos, o.evaluaciones);
    EXPECT_EQ(doc["optimizacion"]["algoritmo"].get<std::string>(), o.algoritmo);
    EXPECT_TRUE(MismosBits(L(doc["objetivo"]["antes"]), o.objetivo_antes));
    EXPECT_TRUE(MismosBits(L(doc["objetivo"]["despues"]), o.objetivo_despues));
    ASSERT_EQ(doc["variables"].size(), o.variables.size());
    for (std::size_t i = 0; i < o.variables.size(); ++i) {
        EXPECT_EQ(doc["variables"][i]["nombre"].get<std::string>(), o.variables[i].nombre);
        EXPECT_TRUE(MismosBits(L(doc["variables"][i]["antes"]), o.variables[i].antes));
        EXPECT_TRUE(MismosBits(L(doc["variables"][i]["despues"]), o.variables[i].despues));
    }
    ASSERT_EQ(doc["objetivos"].size(), o.objetivos.size());
    for (std::size_t k = 0; k < o.objetivos.size(); ++k) {
        const Documento& g = doc["objetivos"][k];
        EXPECT_EQ(g["magnitud"].get<std::string>(), o.objetivos[k].magnitud);
        EXPECT_TRUE(MismosBits(L(g["despues"]["valor"]), o.objetivos[k].despues.valor));
        EXPECT_EQ(g["despues"]["cumplido"].get<bool>(), o.objetivos[k].despues.cumplido);
        EXPECT_EQ(g["antes"]["cumplido"].get<bool>(), o.objetivos[k].antes.cumplido);
    }
    ASSERT_EQ(doc["historia"].size(), o.historia.size());
    for (std::size_t e = 0; e < o.historia.size(); ++e)
        IgualOpcional(doc["historia"][e], o.historia[e], "historia " + std::to_string(e));
    Antena mejor = o.antena;
    // The text is compared whole, so the antenna returned must hold everything that the saved file
    // does, not just the variables that were optimised.
    EXPECT_EQ(mejor.TextoJson(), LeeArchivo(guardada));

    // Stopped after ten evaluations: the same first ten.
    const vastreno::Optimizacion parada = vastreno::OptimizarJson(
        LeeArchivo(objetivos), EJEMPLOS, "objetivos",
        [](const vastreno::AvanceOptimizacion& a) { return a.evaluacion < 10; });
    // The callback refuses at evaluation 10, and that evaluation is already done and counts, so
    // exactly ten remain. A run stopped by its caller says so in fin.
    EXPECT_EQ(parada.fin, vastreno::FinOptimizacion::interrumpida);
    ASSERT_EQ(parada.evaluaciones, 10);
    // Compares optionals, so an evaluation without a value must be without it in both runs. Equal
    // histories show that stopping early does not change the path taken.
    for (std::size_t e = 0; e < 10; ++e)
        EXPECT_EQ(parada.historia[e], o.historia[e]) << e;

    // Beside analyses on another thread, each gives what it gives alone (the
    // optimisation runs while no other call does).
    Antena yagi = Antena::DesdeYagi(vastreno::Yagi::Inicial());
    const Complejo sola = *yagi.Puertos().at(0).impedancia;
    vastreno::Optimizacion junto;
    std::vector<Complejo> en_hilo;
    // Only this thread writes junto and only the other writes en_hilo, and both are read after the
    // joins. Stopping at 40 evaluations keeps the run short, while it still leaves a stretch of
    // history to compare with the run made alone.
    std::thread t1([&] {
        junto = vastreno::OptimizarJson(LeeArchivo(objetivos), EJEMPLOS, "objetivos",
                                        [](const vastreno::AvanceOptimizacion& a) { return a.evaluacion < 40; });
    });
    std::thread t2([&] {
        for (int i = 0; i < 20; ++i) {
            Antena y = Antena::DesdeYagi(vastreno::Yagi::Inicial());
            en_hilo.push_back(*y.Puertos().at(0).impedancia);
        }
    });
    t1.join();
    t2.join();
    ASSERT_EQ(junto.evaluaciones, 40);
    for (std::size_t e = 0; e < 40; ++e)
        EXPECT_EQ(junto.historia[e], o.historia[e]) << e;
    // Each of the twenty analyses made beside the optimisation must equal, to the bit, the one
    // made before either thread started.
    for (const Complejo& z : en_hilo) {
        EXPECT_TRUE(MismosBits(z.real(), sola.real()));
        EXPECT_TRUE(MismosBits(z.imag(), sola.imag()));
    }
    // Not from inside another call.
    std::string dentro;
    yagi.Barrer({.f1_mhz = 290, .f2_mhz = 310, .puntos = 2, .z0 = 50, .direccion_fija = {}}, [&](double) {
        // The callback runs while Barrer is still under way, so the optimiser is being called from
        // within another call and must throw. The exception is caught here so that it does not
        // pass through Barrer. If nothing were thrown, dentro would stay empty and the check below
        // would fail.
        try {
            vastreno::OptimizarArchivo(objetivos);
        } catch (const vastreno::Error& e) {
            dentro = e.what();
        }
        // One call is enough for the check, so the sweep is told to stop.
        return false;
    });
    EXPECT_NE(dentro.find("dentro de otra llamada"), std::string::npos) << dentro;

    // A goal file at fault: the analyser's message.
    const std::string mala = carpeta.Escribe("malo.json", R"({"antena": {}, "variables": [], "objetivos": [], "x": 1})");
    // As with a faulty antenna file, the program prints its own name, the exception's text and a
    // newline, without the title.
    const CorridaLote m = CorrerLote(CLI, {"--optimizar", mala});
    try {
        vastreno::OptimizarArchivo(mala);
        FAIL() << "sin error";
    } catch (const vastreno::Error& e) {
        EXPECT_EQ(m.errores, std::string("vastreno-cli: ") + e.what() + "\n");
    }
}

} // namespace
