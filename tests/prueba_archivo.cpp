// Antenna files: every field of every kind of element, both feedings, both
// builders' values and the settings come back to the bit; the analysis of a
// saved antenna is the analysis of the original; bad files and failed writes
// lose nothing.
#include "definition/archivo.h"
#include "model/declara.h"
#include "tests/bits.h"
#include "tests/estado.h"
#include "tests/lote_en_proceso.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// An element with every field set to a value that a short decimal cannot
// carry (thirds, square roots) and the angles of a dialog, of a builder and
// one that no number of degrees gives back.
elemento Elemento(tipo_elemento tipo, int i)
{
    elemento e{};
    e.tipo = tipo;
    e.n_dipolos_ancho = 3 + i;
    e.n_dipolos_alto = 2;
    e.longitud = 0.5L + i / 3.0L;
    e.radio = std::sqrt(2.0L) / 1000;
    e.separacion = 1 / 7.0L;
    e.posicion = {i / 3.0L, -std::sqrt(3.0L) * i, 1e-7L / 3};
    e.angulo_eje_x = i == 0 ? PI / 4 : (i == 1 ? GradosARadianes(37.0L) : 0.1L / 3);
    e.angulo_entre_caras = tipo == plano ? 0.3L / 7 : 2 * PI / 3;
    e.modos_dipolo = 2 * i + 1;
    e.alimentacion = {std::cos(1.0L), -std::sin(1.0L) / 3};
    return e;
}

void EsperaIguales(const elemento& a, const elemento& b)
{
    EXPECT_EQ(a.tipo, b.tipo);
    EXPECT_EQ(a.n_dipolos_ancho, b.n_dipolos_ancho);
    EXPECT_EQ(a.n_dipolos_alto, b.n_dipolos_alto);
    EXPECT_EQ(a.modos_dipolo, b.modos_dipolo);
    const long double x[] = {a.longitud, a.radio, a.separacion, a.posicion.x, a.posicion.y, a.posicion.z,
                             a.angulo_eje_x, a.angulo_entre_caras, a.alimentacion.r, a.alimentacion.i};
    const long double y[] = {b.longitud, b.radio, b.separacion, b.posicion.x, b.posicion.y, b.posicion.z,
                             b.angulo_eje_x, b.angulo_entre_caras, b.alimentacion.r, b.alimentacion.i};
    for (std::size_t i = 0; i < std::size(x); ++i)
        EXPECT_TRUE(MismosBits(x[i], y[i])) << "campo " << i;
}

ArchivoAntena Ejemplo(bool por_corrientes)
{
    ArchivoAntena a;
    a.frecuencia_ghz = 0.144L / 3; // no number of megahertz is this to the bit? either way it must come back
    a.por_corrientes = por_corrientes;
    a.tipo = por_corrientes ? Ali : Generica;
    const tipo_elemento tipos[] = {dipolo, dipolo_doblado, plano, reflector};
    int i = 0;
    for (tipo_elemento t : tipos)
        if (!por_corrientes || t == dipolo || t == dipolo_doblado)
            a.elementos.push_back(Elemento(t, i++));
    if (por_corrientes)
        for (elemento& e : a.elementos)
            e.modos_dipolo = 1;
    a.yagi.lr = 0.61L / 3;
    a.yagi.nd = 2.5L;
    a.yagi.tipo = 0;
    a.array.fx = 90.0L / 7;
    a.array.sz = std::sqrt(5.0L);
    a.logperiodica.sigma = 0.2L / 3;
    a.logperiodica.z0 = 100 * std::sqrt(2.0L);
    a.logperiodica.por_frecuencia = false;
    a.con_ajustes = true;
    a.ajustes.corte_theta = true;
    a.ajustes.phi = -45.5L / 3;
    a.ajustes.theta = 10.0L / 3;
    a.ajustes.margen_theta[0] = GradosARadianes(-90.0L);
    a.ajustes.margen_theta[1] = 0.7L / 3; // radians that no degrees give back may land under "_rad"
    a.ajustes.margen_phi[0] = -PI;
    a.ajustes.margen_phi[1] = PI / 3;
    a.ajustes.divisiones_angulo = 7;
    a.ajustes.precision = 99;
    a.ajustes.escala[0] = -40.0L / 3;
    a.ajustes.escala[1] = -1.0L / 3;
    a.ajustes.divisiones_escala = 8;
    a.ajustes.nivel_haz = -10.0L / 3;
    a.ajustes.polar = false;
    a.ajustes.escala_automatica = true;
    a.ajustes.modelo = ModeloCalculo::preciso;
    a.ajustes.solucion = SolucionSistema::refinada;
    // The sweep's settings, with a fixed direction or without one.
    a.ajustes.con_barrido = true;
    a.ajustes.barrido.f1_mhz = 100.0L / 3;
    a.ajustes.barrido.f2_mhz = std::nextafter(1000.0L / 3, 1000.0L);
    a.ajustes.barrido.puntos = 777;
    a.ajustes.barrido.z0 = 50 * std::sqrt(2.0L);
    a.ajustes.barrido.direccion_fija = !por_corrientes;
    a.ajustes.barrido.theta_fija = -170.0L / 3;
    a.ajustes.barrido.phi_fija = 180.0L / 7;
    return a;
}

void EsperaIgualesArchivos(const ArchivoAntena& a, const ArchivoAntena& b)
{
    EXPECT_TRUE(MismosBits(a.frecuencia_ghz, b.frecuencia_ghz));
    EXPECT_EQ(a.por_corrientes, b.por_corrientes);
    EXPECT_EQ(a.tipo, b.tipo);
    ASSERT_EQ(a.elementos.size(), b.elementos.size());
    for (std::size_t i = 0; i < a.elementos.size(); ++i) {
        SCOPED_TRACE("elemento " + std::to_string(i + 1));
        EsperaIguales(a.elementos[i], b.elementos[i]);
    }
    const long double ya[] = {a.yagi.lr, a.yagi.rr, a.yagi.mr, a.yagi.nr, a.yagi.sr, a.yagi.la,
                              a.yagi.ra, a.yagi.ma, a.yagi.sa, a.yagi.ld, a.yagi.rd, a.yagi.md,
                              a.yagi.nd, a.yagi.sd, a.yagi.dr, a.yagi.dd};
    const long double yb[] = {b.yagi.lr, b.yagi.rr, b.yagi.mr, b.yagi.nr, b.yagi.sr, b.yagi.la,
                              b.yagi.ra, b.yagi.ma, b.yagi.sa, b.yagi.ld, b.yagi.rd, b.yagi.md,
                              b.yagi.nd, b.yagi.sd, b.yagi.dr, b.yagi.dd};
    for (std::size_t i = 0; i < std::size(ya); ++i)
        EXPECT_TRUE(MismosBits(ya[i], yb[i])) << "yagi " << i;
    EXPECT_EQ(a.yagi.tipo, b.yagi.tipo);
    const long double aa[] = {a.array.l,  a.array.r,  a.array.m,  a.array.nx, a.array.ny, a.array.nz,
                              a.array.sx, a.array.sy, a.array.sz, a.array.fx, a.array.fy, a.array.fz};
    const long double ab[] = {b.array.l,  b.array.r,  b.array.m,  b.array.nx, b.array.ny, b.array.nz,
                              b.array.sx, b.array.sy, b.array.sz, b.array.fx, b.array.fy, b.array.fz};
    for (std::size_t i = 0; i < std::size(aa); ++i)
        EXPECT_TRUE(MismosBits(aa[i], ab[i])) << "array " << i;
    const ValoresLogPeriodica &pa = a.logperiodica, &pb = b.logperiodica;
    const long double la[] = {pa.tau, pa.sigma, pa.n, pa.l, pa.f_mhz, pa.r, pa.m, pa.z0, pa.altura};
    const long double lb[] = {pb.tau, pb.sigma, pb.n, pb.l, pb.f_mhz, pb.r, pb.m, pb.z0, pb.altura};
    for (std::size_t i = 0; i < std::size(la); ++i)
        EXPECT_TRUE(MismosBits(la[i], lb[i])) << "logperiodica " << i;
    EXPECT_EQ(pa.por_frecuencia, pb.por_frecuencia);
    const AjustesArchivo &x = a.ajustes, &y = b.ajustes;
    EXPECT_EQ(x.corte_theta, y.corte_theta);
    const long double rx[] = {x.phi,           x.theta,         x.margen_theta[0], x.margen_theta[1], x.margen_phi[0],
                              x.margen_phi[1], x.escala[0],     x.escala[1],       x.nivel_haz};
    const long double ry[] = {y.phi,           y.theta,         y.margen_theta[0], y.margen_theta[1], y.margen_phi[0],
                              y.margen_phi[1], y.escala[0],     y.escala[1],       y.nivel_haz};
    for (std::size_t i = 0; i < std::size(rx); ++i)
        EXPECT_TRUE(MismosBits(rx[i], ry[i])) << "ajuste " << i;
    EXPECT_EQ(x.divisiones_angulo, y.divisiones_angulo);
    EXPECT_EQ(x.precision, y.precision);
    EXPECT_EQ(x.divisiones_escala, y.divisiones_escala);
    EXPECT_EQ(x.polar, y.polar);
    EXPECT_EQ(x.escala_automatica, y.escala_automatica);
    EXPECT_EQ(x.modelo, y.modelo);
    EXPECT_EQ(x.solucion, y.solucion);
    EXPECT_EQ(x.con_barrido, y.con_barrido);
    const long double bx[] = {x.barrido.f1_mhz, x.barrido.f2_mhz, x.barrido.z0, x.barrido.theta_fija,
                              x.barrido.phi_fija};
    const long double by[] = {y.barrido.f1_mhz, y.barrido.f2_mhz, y.barrido.z0, y.barrido.theta_fija,
                              y.barrido.phi_fija};
    for (std::size_t i = 0; i < std::size(bx); ++i)
        EXPECT_TRUE(MismosBits(bx[i], by[i]) || (!x.barrido.direccion_fija && i >= 3)) << "barrido " << i;
    EXPECT_EQ(x.barrido.puntos, y.barrido.puntos);
    EXPECT_EQ(x.barrido.direccion_fija, y.barrido.direccion_fija);
}

class Archivo : public ::testing::Test {
protected:
    void SetUp() override
    {
        EstadoInicial(an);
        carpeta_ = fs::temp_directory_path() / ("vastreno_archivo_" + std::to_string(::getpid()));
        fs::create_directories(carpeta_);
    }
    void TearDown() override
    {
        std::error_code ec;
        fs::permissions(carpeta_, fs::perms::owner_all, ec);
        fs::remove_all(carpeta_, ec);
        EstadoInicial(an);
    }
    std::string Ruta(const std::string& nombre) const { return (carpeta_ / nombre).string(); }
    static std::string Lee(const std::string& ruta)
    {
        std::ifstream f(ruta);
        std::stringstream s;
        s << f.rdbuf();
        return s.str();
    }

    Analisis an;
    fs::path carpeta_;
};

TEST_F(Archivo, CadaCampoVuelveAlBitConAmbasAlimentaciones)
{
    for (bool por_corrientes : {false, true}) {
        SCOPED_TRACE(por_corrientes ? "corrientes" : "tensiones");
        const ArchivoAntena a = Ejemplo(por_corrientes);
        ArchivoAntena b;
        std::string error;
        ASSERT_TRUE(LeerAntenaTexto(TextoAntena(a), "prueba", &b, &error)) << error;
        EsperaIgualesArchivos(a, b);
        EXPECT_TRUE(b.con_ajustes);
        // And through a file on disk.
        ASSERT_TRUE(GuardarAntena(Ruta("a.json"), a, &error)) << error;
        ArchivoAntena c;
        ASSERT_TRUE(LeerAntena(Ruta("a.json"), &c, &error)) << error;
        EsperaIgualesArchivos(a, c);
    }
}

TEST_F(Archivo, LosAngulosEnGradosSonLosDelEditor)
{
    // Every whole degree read from a file is what the element editor stores
    // for it: angle x pi / 180 with the double-precision pi.
    for (int g = -180; g <= 180; ++g) {
        const std::string texto = "{\"elementos\": [{\"tipo\": \"reflector\", \"angulo_eje_x\": " + std::to_string(g) +
                                  ", \"angulo_entre_caras\": " + std::to_string(g) + "}]}";
        ArchivoAntena a;
        std::string error;
        ASSERT_TRUE(LeerAntenaTexto(texto, "prueba", &a, &error)) << error;
        const long double esperado = static_cast<long double>(g) * static_cast<long double>(3.141592653589793) / 180;
        EXPECT_TRUE(MismosBits(a.elementos[0].angulo_eje_x, esperado)) << g;
        EXPECT_TRUE(MismosBits(a.elementos[0].angulo_entre_caras, esperado)) << g;
    }
}

TEST_F(Archivo, UnFormatoMasNuevoOUnArchivoTruncadoSeRechazan)
{
    const std::string completo = TextoAntena(Ejemplo(false));
    struct Caso {
        std::string texto;
        const char* dice;
    };
    const Caso casos[] = {
        {"{\"formato\": 4, \"elementos\": [{}]}", "formato 4, más nuevo"},
        {"{\"formato\": 0, \"elementos\": [{}]}", "\"formato\""},
        {completo.substr(0, completo.size() / 2), "no es JSON válido o está incompleto"},
        {"{\"elementos\": [{}], \"ajustes\": {\"precision\": 101}}", "ajustes: \"precision\""},
        {"{\"elementos\": [{}], \"ajustes\": {\"margen_theta\": [10, 0]}}", "ajustes: \"margen_theta\""},
        {"{\"elementos\": [{}], \"ajustes\": {\"escala\": [-10, 1]}}", "ajustes: \"escala\""},
        {"{\"elementos\": [{}], \"ajustes\": {\"corte\": \"rho\"}}", "ajustes: \"corte\""},
        {"{\"elementos\": [{}], \"ajustes\": {\"modelo\": \"exacto\"}}", "ajustes: \"modelo\""},
        {"{\"elementos\": [{}], \"ajustes\": {\"modelo\": 1}}", "ajustes: \"modelo\""},
        {"{\"elementos\": [{}], \"ajustes\": {\"solucion\": \"Refinada\"}}", "ajustes: \"solucion\""},
        {"{\"elementos\": [{}], \"constructores\": {\"yagi\": {\"lx\": 1}}}", "constructores: yagi: clave"},
        {"{\"elementos\": [{\"angulo_eje_x\": 1, \"angulo_eje_x_rad\": 1}]}", "se excluyen"},
        // The sweep's settings, through the checks of its dialog.
        {"{\"elementos\": [{}], \"ajustes\": {\"barrido\": {\"z0\": 0}}}",
         "ajustes: barrido: \"z0\": La impedancia de referencia debe ser positiva."},
        {"{\"elementos\": [{}], \"ajustes\": {\"barrido\": {\"z0\": \"50\"}}}", "ajustes: barrido: \"z0\" debe ser un número"},
        {"{\"elementos\": [{}], \"ajustes\": {\"barrido\": {\"frecuencia_inicial_mhz\": -1}}}",
         "ajustes: barrido: \"frecuencia_inicial_mhz\": ¿Frecuencia 0 o negativa?"},
        {"{\"elementos\": [{}], \"ajustes\": {\"barrido\": {\"frecuencia_inicial_mhz\": 400}}}",
         "ajustes: barrido: \"frecuencia_final_mhz\": La frecuencia final debe ser mayor o igual que la inicial."},
        {"{\"elementos\": [{}], \"ajustes\": {\"barrido\": {\"numero_puntos\": 0}}}",
         "ajustes: barrido: \"numero_puntos\": Introduzca un número de puntos entre 1 y 100000!"},
        {"{\"elementos\": [{}], \"ajustes\": {\"barrido\": {\"numero_puntos\": 1e12}}}",
         "ajustes: barrido: \"numero_puntos\" está fuera del intervalo admitido"},
        {"{\"elementos\": [{}], \"ajustes\": {\"barrido\": {\"numero_puntos\": 10.5}}}",
         "ajustes: barrido: \"numero_puntos\" debe ser un número entero"},
        {"{\"elementos\": [{}], \"ajustes\": {\"barrido\": {\"direccion_fija\": {\"theta\": 200, \"phi\": 0}}}}",
         "ajustes: barrido: \"direccion_fija\": Los valores deben estar entre -180 y 180 grados."},
        {"{\"elementos\": [{}], \"ajustes\": {\"barrido\": {\"direccion_fija\": [90, 0]}}}",
         "ajustes: barrido: \"direccion_fija\" debe ser null o un objeto con \"theta\" y \"phi\""},
        {"{\"elementos\": [{}], \"ajustes\": {\"barrido\": {\"direccion_fija\": {\"theta\": 90}}}}",
         "ajustes: barrido: \"direccion_fija\" debe ser null o un objeto con \"theta\" y \"phi\""},
        {"{\"elementos\": [{}], \"ajustes\": {\"barrido\": {\"direccion_fija\": {\"theta\": 90, \"phi\": 0, \"r\": 1}}}}",
         "ajustes: barrido: direccion_fija: clave desconocida \"r\""},
        {"{\"elementos\": [{}], \"ajustes\": {\"barrido\": {\"f1\": 100}}}", "ajustes: barrido: clave desconocida \"f1\""},
        {"{\"elementos\": [{}], \"ajustes\": {\"barrido\": [250, 350, 101]}}", "ajustes: barrido: debe ser un objeto"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        ArchivoAntena a;
        a.frecuencia_ghz = 7;
        std::string error;
        EXPECT_FALSE(LeerAntenaTexto(c.texto, "nombre.json", &a, &error));
        EXPECT_NE(error.find(c.dice), std::string::npos) << error;
        EXPECT_EQ(error.rfind("nombre.json: ", 0), 0u) << error;
        EXPECT_EQ(a.frecuencia_ghz, 7) << "a refused file leaves the antenna untouched";
    }
}

// A file of the first version (or any file without the sweep's settings)
// reads as before: no sweep settings, their initial values, and none written
// back.  Settings given in part take the initial values for the rest.
TEST_F(Archivo, SinAjustesDelBarridoSeLeeComoAntes)
{
    std::string error;
    ArchivoAntena a;
    ASSERT_TRUE(LeerAntenaTexto("{\"formato\": 1, \"elementos\": [{}], \"ajustes\": {\"precision\": 20}}", "v1", &a,
                                &error))
        << error;
    EXPECT_TRUE(a.con_ajustes);
    EXPECT_FALSE(a.ajustes.con_barrido);
    const AjustesBarrido inicial;
    EXPECT_EQ(a.ajustes.barrido.f1_mhz, inicial.f1_mhz);
    EXPECT_EQ(a.ajustes.barrido.puntos, inicial.puntos);
    const std::string texto = TextoAntena(a);
    EXPECT_EQ(texto.find("\"barrido\""), std::string::npos) << texto;
    EXPECT_NE(texto.find("\"formato\": " + std::to_string(FORMATO_ARCHIVO)), std::string::npos) << texto;

    ArchivoAntena b;
    ASSERT_TRUE(LeerAntenaTexto("{\"elementos\": [{}], \"ajustes\": {\"barrido\": {\"z0\": 75, \"direccion_fija\": "
                                "null}}}",
                                "parcial", &b, &error))
        << error;
    EXPECT_TRUE(b.ajustes.con_barrido);
    EXPECT_EQ(b.ajustes.barrido.z0, 75);
    EXPECT_EQ(b.ajustes.barrido.f1_mhz, inicial.f1_mhz);
    EXPECT_EQ(b.ajustes.barrido.f2_mhz, inicial.f2_mhz);
    EXPECT_EQ(b.ajustes.barrido.puntos, inicial.puntos);
    EXPECT_FALSE(b.ajustes.barrido.direccion_fija);
}

TEST_F(Archivo, UnaEscrituraFallidaDejaElArchivoAnterior)
{
    // A name so long that the temporary file beside it cannot be created.
    const std::string largo = Ruta(std::string(250, 'a'));
    {
        std::ofstream(largo) << "anterior";
    }
    std::string error;
    EXPECT_FALSE(GuardarAntena(largo, Ejemplo(false), &error));
    EXPECT_NE(error.find("no se puede escribir"), std::string::npos) << error;
    EXPECT_EQ(Lee(largo), "anterior");
    // Nothing else is left in the folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(carpeta_), fs::directory_iterator()), 1);

    // A folder that cannot be written (not for the superuser, who writes
    // anywhere).
    if (::geteuid() == 0)
        return;
    const std::string ruta = Ruta("b.json");
    {
        std::ofstream(ruta) << "anterior";
    }
    fs::permissions(carpeta_, fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_FALSE(GuardarAntena(ruta, Ejemplo(false), &error));
    EXPECT_NE(error.find("permiso"), std::string::npos) << error;
    EXPECT_EQ(Lee(ruta), "anterior");
}

// A place that cannot take the file: the reason, as the system gives it.
TEST_F(Archivo, UnaEscrituraFallidaDiceElMotivo)
{
    const struct {
        std::string ruta, mensaje;
    } casos[] = {
        {"/nonexistent/x.json", "/nonexistent/x.json: la carpeta no existe"},
        {"/etc/passwd/x.json", "/etc/passwd/x.json: /etc/passwd no es una carpeta"},
        {"/proc/x.json",
         "/proc/x.json: no se puede escribir el archivo en esa carpeta (no existe el archivo o el directorio)"},
    };
    for (const auto& c : casos) {
        std::string error;
        EXPECT_FALSE(GuardarAntena(c.ruta, Ejemplo(false), &error)) << c.ruta;
        EXPECT_EQ(error, c.mensaje);
    }
}

TEST_F(Archivo, GuardarReemplazaElArchivoYNoDejaTemporales)
{
    const std::string ruta = Ruta("c.json");
    {
        std::ofstream(ruta) << "anterior";
    }
    std::string error;
    ASSERT_TRUE(GuardarAntena(ruta, Ejemplo(true), &error)) << error;
    EXPECT_EQ(Lee(ruta), TextoAntena(Ejemplo(true)));
    EXPECT_EQ(std::distance(fs::directory_iterator(carpeta_), fs::directory_iterator()), 1);
}

// The batch analyser on a file and on the file it saves from it: the same
// document to the last digit (every real carries all of its bits).
class ArchivoLote : public Archivo {
protected:
    ArchivosLote archivos_{"vastreno_archivo"};
};

TEST_F(ArchivoLote, UnaAntenaGuardadaSeAnalizaIgual)
{
    const char* const antenas[] = {
        R"({"frecuencia_mhz": 433.3, "elementos": [
             {"tipo": "dipolo", "longitud": 0.33, "radio": 0.001, "modos_dipolo": 5, "alimentacion": [1, 0.25]},
             {"tipo": "dipolo_doblado", "longitud": 0.31, "radio": 0.001, "separacion": 0.01,
              "posicion": [0.17, 0.01, 0], "modos_dipolo": 3, "alimentacion": [0, 1]},
             {"tipo": "plano", "longitud": 0.3, "radio": 0.001, "separacion": 0.2, "n_dipolos_ancho": 2,
              "n_dipolos_alto": 2, "angulo_eje_x": 33, "angulo_entre_caras": 0.4, "posicion": [-0.5, 0, 0],
              "modos_dipolo": 1},
             {"tipo": "reflector", "longitud": 0.3, "radio": 0.001, "separacion": 0.2, "n_dipolos_ancho": 4,
              "angulo_eje_x": 101, "angulo_entre_caras": 77, "posicion": [0, -0.6, 0], "modos_dipolo": 1}],
           "ajustes": {"corte": "theta", "theta": 80, "margen_phi": [-170, 170], "precision": 37,
                       "nivel_haz": -6}})",
        R"({"alimentacion_por_corrientes": true, "elementos": [
             {"tipo": "dipolo", "longitud": 0.5, "alimentacion": [1, 0]},
             {"tipo": "dipolo_doblado", "longitud": 0.5, "separacion": 0.02, "posicion": [0.25, 0, 0],
              "alimentacion": [0, 1]}]})",
        R"({"yagi": {"nd": 3, "lr": 0.55, "tipo": 0}, "ajustes": {"phi": 0}})",
        R"({"array": {"nx": 2, "nz": 2, "fx": 45, "fz": 33}})",
        R"({"alimentacion_por_corrientes": true, "array": {"nx": 3, "nz": 1, "fx": 120}})",
    };
    for (const char* texto : antenas) {
        SCOPED_TRACE(texto);
        const std::string original = archivos_.Escribe(texto);
        const std::string guardado = Ruta("guardado.json");
        const std::string csv = Ruta("corte.csv");
        const ResultadoLote a = LoteEnProceso({original, "--direccion", "30", "40", "--guardar", guardado, "--csv", csv});
        ASSERT_EQ(a.estado, 0) << a.errores;
        EstadoInicial(an);
        const ResultadoLote b = LoteEnProceso({guardado, "--direccion", "30", "40"});
        ASSERT_EQ(b.estado, 0) << b.errores;
        EXPECT_EQ(a.salida, b.salida);

        // The cut's columns are the document's points and its maximum.
        const nlohmann::json doc = nlohmann::json::parse(a.salida);
        std::istringstream lineas(Lee(csv));
        std::string linea;
        std::getline(lineas, linea);
        EXPECT_EQ(linea, "angulo_grados,db_relativo,ganancia_dbi");
        const double maximo = doc["diagrama"]["ganancia_max_dbi"].get<double>();
        std::size_t n = 0;
        while (std::getline(lineas, linea)) {
            ASSERT_LT(n, doc["diagrama"]["puntos"].size());
            const auto& p = doc["diagrama"]["puntos"][n++];
            double angulo = 0, db = 0, dbi = 0;
            ASSERT_EQ(std::sscanf(linea.c_str(), "%lf,%lf,%lf", &angulo, &db, &dbi), 3) << linea;
            EXPECT_EQ(angulo, p[0].get<double>());
            EXPECT_EQ(db, p[1].get<double>());
            EXPECT_NEAR(dbi, db + maximo, 1e-12);
        }
        EXPECT_EQ(n, doc["diagrama"]["puntos"].size());
        EstadoInicial(an);
    }
}

// A current-fed element carries one mode: one written with more is read
// with one, and a notice says so; left out or 1, nothing to say.
TEST_F(ArchivoLote, UnElementoPorCorrientesConMasModosLoAvisa)
{
    const std::string texto = R"({"alimentacion_por_corrientes": true, "elementos": [
         {"tipo": "dipolo", "longitud": 0.5, "modos_dipolo": 1, "alimentacion": [1, 0]},
         {"tipo": "dipolo", "longitud": 0.5, "modos_dipolo": 5, "posicion": [0.25, 0, 0]},
         {"tipo": "dipolo", "longitud": 0.5, "posicion": [0.5, 0, 0]}]})";
    const std::string aviso = "elemento 2: una antena alimentada por corrientes lleva un modo por dipolo; se analiza "
                              "con 1 y no con los 5 de \"modos_dipolo\".";
    ArchivoAntena a;
    std::string error;
    ASSERT_TRUE(LeerAntenaTexto(texto, "prueba", &a, &error)) << error;
    ASSERT_EQ(a.elementos.size(), 3u);
    for (const elemento& e : a.elementos)
        EXPECT_EQ(e.modos_dipolo, 1);
    EXPECT_EQ(a.avisos, std::vector<std::string>{aviso});

    const std::string ruta = archivos_.Escribe(texto);
    const ResultadoLote r = LoteEnProceso({ruta, "--sin-diagrama"});
    ASSERT_EQ(r.estado, 0) << r.errores;
    EXPECT_NE(r.errores.find("vastreno-cli: " + ruta + ": aviso: " + aviso + "\n"), std::string::npos) << r.errores;

    // Fed by voltages, the modes are the element's.
    ArchivoAntena v;
    ASSERT_TRUE(LeerAntenaTexto(R"({"elementos": [{"tipo": "dipolo", "modos_dipolo": 5, "alimentacion": [1, 0]}]})",
                                "prueba", &v, &error))
        << error;
    EXPECT_TRUE(v.avisos.empty());
}

TEST_F(ArchivoLote, LasOpcionesMandanSobreLosAjustesDelArchivo)
{
    const std::string ruta = archivos_.Escribe(
        R"({"elementos": [{"alimentacion": [1, 0]}],
            "ajustes": {"corte": "theta", "theta": 60, "phi": 10, "precision": 20, "nivel_haz": -6,
                        "margen_theta": [-90, 90], "modelo": "preciso",
                        "solucion": "eliminacion"}})");
    const ResultadoLote a = LoteEnProceso({ruta});
    ASSERT_EQ(a.estado, 0) << a.errores;
    EXPECT_EQ(nlohmann::json::parse(a.salida)["modelo"], "preciso");
    EXPECT_EQ(nlohmann::json::parse(a.salida)["solucion"], "eliminacion");
    const nlohmann::json da = nlohmann::json::parse(a.salida)["diagrama"];
    EXPECT_EQ(da["corte"], "theta");
    EXPECT_EQ(da["angulo"].get<double>(), 60);
    EXPECT_EQ(da["nivel_db"].get<double>(), -6);
    EstadoInicial(an);
    // --corte phi takes the file's phi cut with its own range and angle.
    const ResultadoLote b =
        LoteEnProceso({ruta, "--corte", "phi", "--nivel", "-3", "--modelo", "clasico", "--solucion", "refinada"});
    ASSERT_EQ(b.estado, 0) << b.errores;
    EXPECT_EQ(nlohmann::json::parse(b.salida)["modelo"], "clasico");
    EXPECT_EQ(nlohmann::json::parse(b.salida)["solucion"], "refinada");
    const nlohmann::json db = nlohmann::json::parse(b.salida)["diagrama"];
    EXPECT_EQ(db["corte"], "phi");
    EXPECT_EQ(db["angulo"].get<double>(), 10);
    EXPECT_EQ(db["nivel_db"].get<double>(), -3);
    for (const auto& p : db["puntos"]) {
        EXPECT_GE(p[0].get<double>(), -90 - 1e-9);
        EXPECT_LE(p[0].get<double>(), 90 + 1e-9);
    }
}

} // namespace
