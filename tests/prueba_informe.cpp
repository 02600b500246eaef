// The printed report: refusal of stale results, the printer's failures, the
// job, and the texts and positions of the page on a recording page.
#include "pattern/informe.h"

#include "estado.h"
#include "graphics/diagrama_impreso.h"
#include "graphics/graficas.h"
#include "model/declara.h"
#include "pattern/estado.h"
#include "solver/ganancia.h"
#include "pattern/textos.h"
#include "pattern/esfera.h"
#include "pattern/procesos.h"
#include "registro.h"
#include "solver/adaptar.h"
#include "solver/ganancia_media.h"
#include "solver/modelo_calculo.h"
#include "solver/vastreno.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// A page that records what is drawn and the escapes, and can refuse one.
class PaginaPrueba final : public Superficie {
public:
    // The page borrows both vectors and appends to them, so they must outlive it. falla is the
    // code of the escape to refuse; 0 matches none of the codes this report sends (10, 1 and 11).
    PaginaPrueba(int ancho, int alto, std::vector<Primitiva>* registro, std::vector<std::string>* escapes,
                 int falla)
        : Superficie(ancho, alto), registro_(registro), escapes_(escapes), falla_(falla)
    {
    }

protected:
    // The device hooks draw nothing: the checks read the logical primitives that Anotar stores,
    // with their mapping and font, not device output.
    void LineaDispositivo(int, int, int, int, const PlumaDispositivo&) override {}
    void RectanguloDispositivo(int, int, int, int, const PlumaDispositivo*, const COLORREF*) override {}
    void ArcoDispositivo(int, int, int, int, double, double, const PlumaDispositivo*, const COLORREF*) override {}
    void TextoDispositivo(int, int, unsigned, const FuenteDispositivo&, COLORREF, const COLORREF*,
                          std::string_view) override
    {
    }
    MetricasDispositivo MedirFuente(const FuenteDispositivo& f) override
    {
        MetricasDispositivo m;
        // A font height may be negative, hence the absolute value. Width 0 means no width was
        // asked for, and half the height stands in.
        m.alto = std::abs(f.alto);
        m.ancho_medio = f.ancho ? f.ancho : m.alto / 2;
        return m;
    }
    int AnchoTextoDispositivo(const FuenteDispositivo& f, std::string_view t) override
    {
        return static_cast<int>(t.size()) * (f.ancho ? f.ancho : 8);
    }
    void MapaBitsDispositivo(int, int, const MapaBits&, int, int, int, int) override {}
    int EscapeDispositivo(int codigo, std::string_view dato) override
    {
        std::string e = std::to_string(codigo);
        if (!dato.empty()) {
            e += ' ';
            e.append(dato);
        }
        // The escape is noted before the answer is chosen, so a refused one is in the list too. An
        // escape with data reads "10 Vastreno: Imprimiendo", one without is the bare number.
        escapes_->push_back(e);
        return codigo == falla_ ? -1 : 1;
    }
    void Anotar(const Primitiva& p) override { registro_->push_back(p); }

private:
    std::vector<Primitiva>* registro_;
    std::vector<std::string>* escapes_;
    int falla_;
};

// Printer whose pages write into its own vectors. The caller owns and destroys each page, while
// the records stay here for the checks. They add up from one job to the next until a test clears
// them.
class ImpresoraPrueba final : public Impresora {
public:
    std::unique_ptr<Superficie> CrearPagina() override
    {
        // Counted before the test for a printer, so a request that gets nullptr counts as well,
        // and 0 proves that no page was asked for.
        ++pedidas;
        if (!hay)
            return nullptr;
        return std::make_unique<PaginaPrueba>(ancho, alto, &registro, &escapes, falla);
    }
    bool hay = true;
    // The size fixes the text grid: 4800 is 150 columns of 32 and 6600 is 50 lines of 132. En has
    // 32 and 132 written in, so a new size here needs new factors there.
    int ancho = 4800; // es = 32
    int alto = 6600;  // sl = 132
    int falla = 0;
    int pedidas = 0;
    std::vector<Primitiva> registro;
    std::vector<std::string> escapes;
};

const Primitiva* En(const std::vector<Primitiva>& r, int linea, int columna)
{
    for (const Primitiva& p : r)
        if (p.tipo == Primitiva::Tipo::TEXTO && p.x1 == columna * 32 && p.y1 == linea * 132 &&
            p.mapeo.modo == MM_TEXT)
            return &p;
    return nullptr;
}

// "<nada>" tells a cell where nothing was drawn from one where an empty string was drawn, which
// gives "".
std::string TextoEn(const std::vector<Primitiva>& r, int linea, int columna)
{
    const Primitiva* p = En(r, linea, columna);
    return p ? p->texto : std::string("<nada>");
}

class InformeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        EstadoInicial(an);
        ReiniciarGraficas();
        InicializarVariables(an);
        InstalarImpresora(&impresora);
        InstalarDiagramaImpreso(DiagramaDeLaPagina());
    }
    void TearDown() override
    {
        InstalarImpresora(nullptr);
        InstalarDiagramaImpreso(nullptr);
        ReiniciarGraficas();
        EstadoInicial(an);
    }
    Analisis an;
    ImpresoraPrueba impresora;
    RegistroMensajes mensajes;
};

TEST_F(InformeTest, ResultadosAnticuadosNoSeImprimen)
{
    ASSERT_EQ(an.MODIFICADO, 1);
    EXPECT_EQ(ImprimirResultados(an), 1);
    ASSERT_EQ(mensajes.mensajes.size(), 1u);
    EXPECT_EQ(mensajes.mensajes[0], (MensajeRegistrado{"Actualice los resultados antes de imprimirlos.", "Imprimir:"}));
    EXPECT_EQ(impresora.pedidas, 0);
}

TEST_F(InformeTest, FallosDeLaImpresora)
{
    ASSERT_EQ(InicializarMatrices(an), 1);
    ASSERT_EQ(CalcularResultados(an), 1);
    an.MODIFICADO = an.CALCULAR = 0;
    impresora.hay = false;
    EXPECT_EQ(ImprimirResultados(an), 0);
    InstalarImpresora(nullptr);
    EXPECT_EQ(ImprimirResultados(an), 0);
    InstalarImpresora(&impresora);
    impresora.hay = true;

    impresora.falla = STARTDOC;
    EXPECT_EQ(ImprimirResultados(an), 0);
    EXPECT_TRUE(impresora.registro.empty());

    impresora.escapes.clear();
    impresora.falla = NEWFRAME;
    EXPECT_EQ(ImprimirResultados(an), 0);
    // The page could not be ended: the job is not ended either.
    EXPECT_EQ(impresora.escapes, (std::vector<std::string>{"10 Vastreno: Imprimiendo", "1"}));

    impresora.escapes.clear();
    impresora.falla = ENDDOC;
    EXPECT_EQ(ImprimirResultados(an), 0);
    EXPECT_TRUE(mensajes.mensajes.empty());
}

TEST_F(InformeTest, PaginaDelDipoloPredeterminado)
{
    Diagrama(an);
    ASSERT_EQ(an.MODIFICADO, 0);
    ASSERT_EQ(an.CALCULAR, 0);
    EXPECT_EQ(ImprimirResultados(an), 1);
    EXPECT_TRUE(mensajes.mensajes.empty());
    EXPECT_EQ(impresora.escapes, (std::vector<std::string>{"10 Vastreno: Imprimiendo", "1", "11"}));
    const auto& r = impresora.registro;

    EXPECT_EQ(TextoEn(r, 23, 20), "Ganancia max. = ");
    // A half-wave dipole: 2.15 dBi, 78 degrees at -3 dB.
    const double g = std::atof(TextoEn(r, 23, 37).c_str());
    EXPECT_GT(g, 2.0);
    EXPECT_LT(g, 2.3);
    EXPECT_EQ(TextoEn(r, 23, 43), "dBi");
    // A lone dipole radiates as much forward as backward.
    EXPECT_EQ(TextoEn(r, 23, 58), "F/B = 0.00 dB");
    EXPECT_EQ(TextoEn(r, 24, 58), "F/R = 0.00 dB");
    EXPECT_EQ(TextoEn(r, 24, 20), "Ancho haz a ");
    EXPECT_EQ(TextoEn(r, 24, 33), "-3");
    EXPECT_EQ(TextoEn(r, 24, 37), " dB = ");
    const double ancho = std::atof(TextoEn(r, 24, 43).c_str());
    EXPECT_GT(ancho, 76);
    EXPECT_LT(ancho, 80);
    EXPECT_EQ(TextoEn(r, 24, 52), "º");
    EXPECT_EQ(TextoEn(r, 23, 90), "Nº modos: ");
    EXPECT_EQ(TextoEn(r, 23, 101), "5");
    EXPECT_EQ(TextoEn(r, 24, 90), "f = ");
    EXPECT_EQ(TextoEn(r, 24, 95), "300");
    EXPECT_EQ(TextoEn(r, 24, 99), "MHz");

    EXPECT_EQ(TextoEn(r, 26, 10), "Elemento:");
    EXPECT_EQ(TextoEn(r, 27, 10), "-----------");
    EXPECT_EQ(TextoEn(r, 26, 34), "Posición:");
    EXPECT_EQ(TextoEn(r, 26, 61), "Modos:");
    EXPECT_EQ(TextoEn(r, 27, 61), "--------");
    EXPECT_EQ(TextoEn(r, 26, 72), "Alimentación:");
    EXPECT_EQ(TextoEn(r, 27, 72), "---------------");
    EXPECT_EQ(TextoEn(r, 26, 90), "Impedancia:");
    EXPECT_EQ(TextoEn(r, 27, 90), "-------------");
    EXPECT_EQ(TextoEn(r, 26, 118), "Longitud:");
    EXPECT_EQ(TextoEn(r, 27, 118), "-----------");
    EXPECT_EQ(TextoEn(r, 26, 133), "Radio:");
    EXPECT_EQ(TextoEn(r, 27, 133), "--------");
    EXPECT_EQ(TextoEn(r, 28, 10), "El. 1: <dipolo>");
    EXPECT_EQ(TextoEn(r, 28, 34), "(0.000, 0.000, 0.000)");
    EXPECT_EQ(TextoEn(r, 28, 62), " 5");
    EXPECT_EQ(TextoEn(r, 28, 118), "0.5");
    EXPECT_EQ(TextoEn(r, 28, 133), "0.01");
    EXPECT_EQ(TextoEn(r, 28, 72), "1.000 + j0.000");
    // A half wavelength long, a hundredth of a wavelength thick: inductive,
    // somewhat above the 73 ohms of the thin dipole.
    const std::string z = TextoEn(r, 28, 95);
    EXPECT_NE(z.find(" + j "), std::string::npos) << z;
    EXPECT_GT(std::atof(z.c_str()), 70);
    EXPECT_LT(std::atof(z.c_str()), 110);

    // The report font.
    const Primitiva* p = En(r, 23, 20);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->fuente.lf.lfHeight, 3 * 132 / 5);
    EXPECT_EQ(p->fuente.lf.lfWidth, 32);
    EXPECT_EQ(p->fuente.lf.lfWeight, FW_NORMAL);
    EXPECT_EQ(p->fuente.lf.lfPitchAndFamily, VARIABLE_PITCH);
    EXPECT_EQ(p->alineacion, TA_LEFT | TA_TOP);

    // The polar diagram drawn with the printer mapping, after the texts.
    bool polar = false;
    for (const Primitiva& q : r)
        if (q.mapeo.modo == MM_ISOTROPIC && q.mapeo.vorg_x == 4800 * 15 / 100 && q.mapeo.vorg_y == 6600 * 11 / 200)
            polar = true;
    EXPECT_TRUE(polar);
    EXPECT_EQ(IMPRIMIENDO, 0);
    EXPECT_EQ(hdcPrn, nullptr);

    // The cartesian one when chosen.
    impresora.registro.clear();
    an.POLARES = 0;
    EXPECT_EQ(ImprimirResultados(an), 1);
    bool cartesiano = false;
    for (const Primitiva& q : impresora.registro)
        if (q.mapeo.modo == MM_ANISOTROPIC && q.mapeo.vorg_x == 4800 * 10 / 100 && q.mapeo.vorg_y == 6600 * 12 / 200 &&
            q.mapeo.vext_x == 4800 * 6 / 9)
            cartesiano = true;
    EXPECT_TRUE(cartesiano);
}

TEST_F(InformeTest, FilasDeCadaTipo)
{
    BorrarLista(an);
    // Each element a metre along x from the last, so that the list can be
    // solved.
    long double x = 0;
    auto nuevo = [this, &x](tipo_elemento tipo, int modos, complejo feed) {
        elemento e = ElementoPredeterminado();
        e.tipo = tipo;
        e.modos_dipolo = modos;
        e.alimentacion = feed;
        e.posicion.x = x++;
        e.n_dipolos_ancho = 2;
        e.n_dipolos_alto = 1;
        AnadirElemento(an, NuevoElemento(e));
        return an.ultimo_elemento;
    };
    nuevo(plano, 1, {1, 0});                // 2 modes, no feed printed
    nuevo(dipolo, 3, {1, -2});              // feed mode 2 + 1 = 3
    nuevo(dipolo, 1, {0, 0});               // not fed: mode 5
    nuevo(dipolo, 1, {1, 0});               // zero current: mode 6
    elemento* doblado = nuevo(dipolo_doblado, 1, {1, 0}); // mode 7
    doblado->posicion = {0.1, 0.2, 0.3};
    doblado->longitud = 0.4;
    doblado->separacion = 0.05;
    doblado->radio = 0.001;
    nuevo(reflector, 1, {1, 0});
    ASSERT_EQ(InicializarMatrices(an), 1);
    ASSERT_EQ(an.maximo_dipolos, 2 + 3 + 1 + 1 + 1 + 2);
    // Solved, then the feed modes given values by hand: the list is the one
    // solved, so the report reads them.
    ASSERT_EQ(CalcularResultados(an), 1);
    an.matriz_v[3].valor = {10, 0};
    an.matriz_i[3] = {0.1, 0.1}; // 10 / (0.1 + 0.1 j) = 50 - 50 j
    an.matriz_v[6].valor = {1, 0};
    an.matriz_i[6] = {0, 0};
    an.matriz_v[7].valor = {0.5, 0};
    an.matriz_i[7] = {0.02, 0};
    an.ANCHOHAZ = 0;

    PaginaPrueba pagina(4800, 6600, &impresora.registro, &impresora.escapes, 0);
    TextosInforme(an, pagina, 4800, 6600);
    const auto& r = impresora.registro;
    EXPECT_EQ(TextoEn(r, 24, 43), "0"); // no beamwidth found
    EXPECT_EQ(TextoEn(r, 28, 10), "El. 1: <plano>");
    EXPECT_EQ(TextoEn(r, 28, 72), "<nada>");
    EXPECT_EQ(TextoEn(r, 28, 95), "<nada>");
    EXPECT_EQ(TextoEn(r, 29, 10), "El. 2: <dipolo>");
    EXPECT_EQ(TextoEn(r, 29, 62), " 3");
    EXPECT_EQ(TextoEn(r, 29, 72), "1.000 - j2.000");
    EXPECT_EQ(TextoEn(r, 29, 95), "50.000 - j 50.000");
    EXPECT_EQ(TextoEn(r, 30, 72), "<nada>");
    EXPECT_EQ(TextoEn(r, 30, 95), "<nada>");
    EXPECT_EQ(TextoEn(r, 31, 72), "1.000 + j0.000");
    EXPECT_EQ(TextoEn(r, 31, 100), "æ");
    EXPECT_EQ(TextoEn(r, 31, 95), "<nada>");
    EXPECT_EQ(TextoEn(r, 32, 10), "El. 5: <dip.dobl.>");
    EXPECT_EQ(TextoEn(r, 32, 34), "(0.100000, 0.200000, 0.300000)");
    EXPECT_EQ(TextoEn(r, 32, 118), "0.4");
    EXPECT_EQ(TextoEn(r, 32, 133), "0.001");
    EXPECT_EQ(TextoEn(r, 28, 118), "0.5"); // a plano's dipoles
    // Terminal voltage 2 V = 1, current I / 2 = 0.01 corrected by the
    // transmission-line mode: q = cot(k L / 2) / (120 ln(s / a)).
    const double kl2 = static_cast<double>(2 * PI * 0.3 * 1000 / 300 * 0.4 / 2);
    const double q = std::cos(kl2) / (120 * std::log(0.05 / 0.001) * std::sin(kl2));
    const double icr = 0.01, ici = -q * 0.5;
    const double m2 = icr * icr + ici * ici;
    char esperado[80];
    std::snprintf(esperado, sizeof esperado, "%.3f %c j %.3f", icr / m2, -ici / m2 >= 0 ? '+' : '-',
                  std::fabs(ici / m2));
    EXPECT_EQ(TextoEn(r, 32, 95), esperado);
    EXPECT_EQ(TextoEn(r, 33, 10), "El. 6: <reflector>  ");
    EXPECT_EQ(TextoEn(r, 33, 72), "<nada>");

    an.maximo_dipolos = 0;
    impresora.registro.clear();
    TextosInforme(an, pagina, 4800, 6600);
    EXPECT_EQ(TextoEn(impresora.registro, 23, 101), ""); // "%.d" of 0
}

// Line 25: the model the results come from, and their average gain once it
// has been computed for them.
TEST_F(InformeTest, ModeloYGananciaMedia)
{
    Diagrama(an);
    ASSERT_EQ(ImprimirResultados(an), 1);
    EXPECT_EQ(TextoEn(impresora.registro, 25, 90), "Modelo: ");
    EXPECT_EQ(TextoEn(impresora.registro, 25, 99), "Clásico");
    EXPECT_EQ(TextoEn(impresora.registro, 25, 20), "<nada>");
    EXPECT_EQ(TextoEn(impresora.registro, 25, 37), "<nada>");

    an.MODELO = ModeloCalculo::preciso;
    an.MODIFICADO = an.CALCULAR = 1;
    Diagrama(an);
    long double g = 0;
    ASSERT_EQ(CalcularGananciaMedia(an, &g), 1);
    impresora.registro.clear();
    ASSERT_EQ(ImprimirResultados(an), 1);
    EXPECT_EQ(TextoEn(impresora.registro, 25, 99), "Preciso");
    EXPECT_EQ(TextoEn(impresora.registro, 25, 20), "Ganancia media = ");
    char media[32];
    std::snprintf(media, sizeof media, "%.6Lf", g);
    EXPECT_EQ(TextoEn(impresora.registro, 25, 37), media);
    EXPECT_NEAR(std::atof(media), 1, 2e-3);
}

// The maximum over the whole sphere beside the model, once computed for
// these results; the page as it always was until then.
TEST_F(InformeTest, MaximoDeLaEsfera)
{
    Diagrama(an);
    ASSERT_EQ(ImprimirResultados(an), 1);
    const std::vector<Primitiva> antes = impresora.registro;
    EXPECT_EQ(TextoEn(impresora.registro, 25, 58), "<nada>");

    ASSERT_EQ(MaximoEsferaAlDia(an), 1);
    impresora.registro.clear();
    ASSERT_EQ(ImprimirResultados(an), 1);
    const std::string t = TextoEn(impresora.registro, 25, 58);
    const std::string db = TextoFormato("%.4Lg", 10 * std::log10(ganancia(an, std::acos(-1.0L) / 2, 0)));
    EXPECT_EQ(t.rfind("Esfera: " + db + " dBi (90.0º, ", 0), 0u) << t;
    // Everything else as it was.
    std::size_t otros = 0;
    for (const Primitiva& p : impresora.registro)
        otros += p.tipo != Primitiva::Tipo::TEXTO || p.texto != t;
    EXPECT_EQ(otros, antes.size());

    // Of another solution: not printed.
    an.MODELO = ModeloCalculo::preciso;
    an.MODIFICADO = an.CALCULAR = 1;
    Diagrama(an);
    impresora.registro.clear();
    ASSERT_EQ(ImprimirResultados(an), 1);
    EXPECT_EQ(TextoEn(impresora.registro, 25, 58), "<nada>");
}

// Over a ground the report names it and gives the take-off angle with the
// gain there; in free space neither is printed.  The default dipole half a
// wavelength over a perfect ground, its elevation cut broadside: 30 degrees
// (sin e = lambda / 4h).
TEST_F(InformeTest, SueloYElevacionDelMaximo)
{
    Diagrama(an);
    ASSERT_EQ(ImprimirResultados(an), 1);
    EXPECT_EQ(TextoEn(impresora.registro, 23, 110), "<nada>");
    EXPECT_EQ(TextoEn(impresora.registro, 24, 110), "<nada>");

    an.suelo = {TipoSuelo::perfecto, DipolosSobreSuelo::horizontales, 13, 0.005L};
    an.primer_elemento->posicion = {an.Lambda / 200, 0, 0};
    an.PHI = 0;
    an.MODIFICADO = an.CALCULAR = an.CORRIENTE = 1;
    Diagrama(an);
    impresora.registro.clear();
    ASSERT_EQ(ImprimirResultados(an), 1);
    EXPECT_EQ(TextoEn(impresora.registro, 23, 110), "Suelo perfecto, dipolos horiz.");
    char esperado[64];
    std::snprintf(esperado, sizeof esperado, "Elev. máx. = 30.0º: %.4Lg dBi", 10 * std::log10(an.DIRECTIVIDAD));
    EXPECT_EQ(TextoEn(impresora.registro, 24, 110), esperado);
}

// A lossy antenna's report gives its efficiency and directivity beside the
// model; the page of one without losses has no such line.  A 10-ohm
// resistor at the feed of the default dipole, in series with the
// radiation resistance: efficiency (Re Z - 10) / Re Z.
TEST_F(InformeTest, EficienciaYDirectividadConCargas)
{
    Diagrama(an);
    ASSERT_EQ(ImprimirResultados(an), 1);
    EXPECT_EQ(TextoEn(impresora.registro, 25, 110), "<nada>");

    Carga r;
    r.tipo = TipoCarga::impedancia;
    r.r = 10;
    an.cargas = {r};
    an.MODIFICADO = an.CALCULAR = an.CORRIENTE = 1;
    Diagrama(an);
    impresora.registro.clear();
    ASSERT_EQ(ImprimirResultados(an), 1);
    complejo z;
    ASSERT_TRUE(ImpedanciaEntrada(an, an.primer_elemento, &z));
    const long double eficiencia = (z.r - 10) / z.r;
    const std::string esperado = TextoFormato("Efic. = %.4Lg %%  Direct. = %.4Lg dBi", 100 * eficiencia,
                                              10 * std::log10(an.DIRECTIVIDAD / eficiencia));
    EXPECT_EQ(TextoEn(impresora.registro, 25, 110), esperado);
}

// A value wider than its columns pushes its unit along, one blank clear of
// it, as the results panel does: a gain of "-0.1283" does not run into
// "dBi", a level of "-10.5" into "dB", a beamwidth of "101.25" into "º".
TEST_F(InformeTest, LaUnidadQuedaDetrasDelValor)
{
    Diagrama(an);
    const struct {
        long double ganancia_dbi, nivel_db, ancho_grados;
    } casos[] = {{2.15L, -3, 78}, {-0.1283L, -10.5L, 101.25L}, {-12.345L, -20, 179.99L}};
    for (const auto& c : casos) {
        an.DIRECTIVIDAD = std::pow(10.0L, c.ganancia_dbi / 10);
        an.ANCHODESEADO = c.nivel_db;
        an.ANCHOHAZ = GradosARadianes(c.ancho_grados / 2);
        impresora.registro.clear();
        PaginaPrueba pagina(4800, 6600, &impresora.registro, &impresora.escapes, 0);
        TextosInforme(an, pagina, 4800, 6600);
        // Each value at its column, then its unit at its own column or
        // further, on the same line, what it shows clear of the value's.
        const struct {
            long linea, columna;
            const char* unidad;
            long columna_unidad;
        } pares[] = {{23, 37, "dBi", 43}, {24, 33, " dB = ", 37}, {24, 43, "º", 52}};
        for (const auto& par : pares) {
            const Primitiva* valor = En(impresora.registro, static_cast<int>(par.linea), static_cast<int>(par.columna));
            ASSERT_NE(valor, nullptr) << par.unidad;
            const Primitiva* unidad = nullptr;
            for (const Primitiva& p : impresora.registro)
                if (p.tipo == Primitiva::Tipo::TEXTO && p.texto == par.unidad && p.y1 == valor->y1)
                    unidad = &p;
            ASSERT_NE(unidad, nullptr) << valor->texto;
            EXPECT_GE(unidad->x1, par.columna_unidad * 32) << valor->texto << par.unidad;
            EXPECT_GT(unidad->caja.left, valor->caja.right) << valor->texto << par.unidad;
        }
    }
}

} // namespace
