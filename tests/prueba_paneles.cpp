// The results panel and the element data panel on recording windows: what
// they show of a solution and of a list that has changed since it was
// solved, and the feed voltage against the batch analyser's.  Qt-free, so
// the sanitizer build runs it.
#include "cli/lote.h"
#include "definition/edicion.h"
#include "graphics/corrient.h"
#include "graphics/geometri.h"
#include "pattern/marco_suelo.h"
#include "model/declara.h"
#include "pattern/estado.h"
#include "solver/ganancia.h"
#include "pattern/textos.h"
#include "pattern/esfera.h"
#include "pattern/informe.h"
#include "pattern/procesos.h"
#include "platform/superficie_registro.h"
#include "shell/paneles.h"
#include "shell/vista.h"
#include "solver/adaptar.h"
#include "solver/ganancia_media.h"
#include "solver/hilo_fino.h"
#include "solver/modelo_calculo.h"
#include "solver/vastreno.h"
#include "tests/estado.h"
#include "tests/listas.h"
#include "tests/lote_en_proceso.h"
#include "tests/registro.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// The first text drawn at (x, y), or "<none>".
std::string TextoEn(const std::vector<Primitiva>& registro, int x, int y)
{
    for (const Primitiva& p : registro)
        if (p.tipo == Primitiva::Tipo::TEXTO && p.x1 == x && p.y1 == y)
            return p.texto;
    return "<none>";
}

class Paneles : public ::testing::Test {
protected:
    void SetUp() override
    {
        EstadoInicial(an);
        ReiniciarVista();
        ReiniciarCorriente();
        InicializarVariables(an);
        hwnd = &principal;
        hwnddatos = &datos;
        hwndcorr = &corriente;
        AnchoAreaTrabajoCorr = corriente.AnchoCliente();
        AltoAreaTrabajoCorr = corriente.AltoCliente();
    }
    void TearDown() override
    {
        InstalarImpresora(nullptr);
        ReiniciarCorriente();
        ReiniciarVista();
        EstadoInicial(an);
    }

    // The main window and the data panel repainted, as a resize does: the
    // results texts, the element table and the geometry sketch.
    void Repintar()
    {
        principal.registro.clear();
        datos.registro.clear();
        DibujaResultados(an);
        DibujaDatos(an);
    }

    Analisis an;
    VentanaRegistro principal{640, 440};
    VentanaRegistro datos{ANCHO_DATOS, ALTO_DATOS};
    VentanaRegistro corriente{381, 336};
    RegistroMensajes mensajes;
};

// A printer that must never be asked for a page.
class SinImpresion final : public Impresora {
public:
    std::unique_ptr<Superficie> CrearPagina() override
    {
        ++pedidas;
        return nullptr;
    }
    int pedidas = 0;
};

// Analysed, then two elements appended through the editor's ">>" while its
// dialog is still open: the windows repaint over a list of 15 modes while
// the arrays hold the solution of 5.  Nothing reads past them (the sanitizer
// build would stop here), and the results are shown as stale until the list
// is the solved one again.
TEST_F(Paneles, ElementosAnadidosTrasElCalculoNoSeLeenDeLaSolucion)
{
    Diagrama(an);
    ASSERT_EQ(an.MODIFICADO, 0);
    ASSERT_EQ(an.CALCULAR, 0);
    Repintar();
    const std::string ganancia = TextoEn(principal.registro, 480, 5);
    const std::string impedancia = TextoEn(datos.registro, 340, 15);
    ASSERT_NE(ganancia, "<none>");
    ASSERT_NE(impedancia, "<none>");
    EXPECT_EQ(TextoEn(datos.registro, 523, 15), "---");

    an.elemento_actual = an.primer_elemento;
    an.numero_actual = 1;
    ASSERT_EQ(SiguienteElemento(an, false), 1);
    ASSERT_EQ(SiguienteElemento(an, false), 1);
    ASSERT_EQ(an.ultimo_numero, 3);
    Repintar();

    EXPECT_EQ(TextoEn(principal.registro, 350, 5), "Ganancia max. = ?" + std::string(56 - 17, ' '));
    EXPECT_EQ(TextoEn(principal.registro, 350, 25), "Ancho haz a      dB = ?" + std::string(56 - 23, ' '));
    EXPECT_EQ(TextoEn(principal.registro, 480, 5), "<none>");
    EXPECT_EQ(TextoEn(principal.registro, 475, 50), "15");
    EXPECT_EQ(an.maximo_dipolos, 15);
    EXPECT_EQ(SolucionActual(an).modos, 5);
    for (int fila : {15, 30, 45}) {
        EXPECT_EQ(TextoEn(datos.registro, 380, fila), "?") << fila;
        EXPECT_EQ(TextoEn(datos.registro, 525, fila), "?") << fila;
        EXPECT_EQ(TextoEn(datos.registro, 340, fila), "<none>") << fila;
        EXPECT_EQ(TextoEn(datos.registro, 205, fila), "1.000 + j0.000") << fila; // the feed, always
    }
    // The other readers of the solution: the impedance itself, the current
    // distribution of an appended element, the report.
    complejo z{};
    EXPECT_EQ(ImpedanciaEntrada(an, an.ultimo_elemento, &z), 0);
    EXPECT_EQ(ImpedanciaEntrada(an, an.primer_elemento, &z), 0);
    Corriente(an, 3);
    EXPECT_TRUE(corriente.registro.empty());
    SinImpresion impresora;
    InstalarImpresora(&impresora);
    EXPECT_EQ(ImprimirResultados(an), 1);
    EXPECT_EQ(impresora.pedidas, 0);
    ASSERT_EQ(mensajes.mensajes.size(), 1u);
    EXPECT_EQ(mensajes.mensajes[0],
              (MensajeRegistrado{"Actualice los resultados antes de imprimirlos.", "Imprimir:"}));

    // "Borrar" on both: the list is the one solved, and its results are
    // shown again as they were.
    BorrarActual(an);
    BorrarActual(an);
    ASSERT_EQ(an.ultimo_numero, 1);
    Repintar();
    EXPECT_EQ(TextoEn(principal.registro, 480, 5), ganancia);
    EXPECT_EQ(TextoEn(principal.registro, 475, 50), "5");
    EXPECT_EQ(TextoEn(datos.registro, 340, 15), impedancia);
    EXPECT_EQ(TextoEn(datos.registro, 30, 30), "<none>");
}

// A current-fed antenna edited after its analysis: the computed feed
// voltages are stale too.
TEST_F(Paneles, TensionDeUnaAntenaPorCorrientesEditadaNoSeMuestra)
{
    an.ALIMCORR = 1;
    an.ANTENA = Ali;
    an.primer_elemento->modos_dipolo = 1;
    Diagrama(an);
    ASSERT_EQ(an.CALCULAR, 0);
    Repintar();
    EXPECT_NE(TextoEn(datos.registro, 205, 15), "<none>");
    EXPECT_NE(TextoEn(datos.registro, 485, 15), "<none>"); // one mode: the self-impedance

    an.elemento_actual = an.primer_elemento;
    an.numero_actual = 1;
    ASSERT_EQ(SiguienteElemento(an, true), 1);
    an.ultimo_elemento->posicion.x = 0.3;
    Repintar();
    for (int fila : {15, 30}) {
        EXPECT_EQ(TextoEn(datos.registro, 250, fila), "?") << fila;
        EXPECT_EQ(TextoEn(datos.registro, 205, fila), "<none>") << fila;
        EXPECT_EQ(TextoEn(datos.registro, 380, fila), "?") << fila;
        EXPECT_EQ(TextoEn(datos.registro, 485, fila), "<none>") << fila;
    }
}

// What is kept of a batch run's analysis as it ended: its CALCULAR and
// feeding, its elements, the feed mode's record of each fed folded dipole,
// and its data panel drawn.
struct PanelDelLote {
    int calcular = 1;
    unsigned char por_corrientes = 0;
    std::vector<elemento> elementos;
    std::vector<complejo> modo_alimentacion; // per element; 0 but for a fed folded dipole
    std::vector<Primitiva> datos;
};

// The batch analyser on the file, in this process, with what is kept of its
// analysis into *panel.
ResultadoLote LoteConPanel(const std::string& ruta, PanelDelLote* panel)
{
    std::FILE* salida = std::tmpfile();
    std::FILE* errores = std::tmpfile();
    ResultadoLote r;
    r.estado = EjecutarLote({ruta}, salida, errores, {}, [panel](const Analisis& an) {
        panel->calcular = an.CALCULAR;
        panel->por_corrientes = an.ALIMCORR;
        for (const elemento* e = an.primer_elemento; e; e = e->siguiente_elemento) {
            panel->elementos.push_back(*e);
            const bool doblado = e->tipo == dipolo_doblado && EsNoNulo(e->alimentacion);
            panel->modo_alimentacion.push_back(doblado ? an.matriz_v[ModoAlimentacion(an, e)].valor : complejo{});
        }
        SuperficieRegistro dc(ANCHO_DATOS, ALTO_DATOS);
        DibujaDatos(an, dc);
        panel->datos = dc.Registro();
    });
    r.salida = LeeYCierra(salida);
    r.errores = LeeYCierra(errores);
    return r;
}

// "r + j i" read back from a feed-column text "r + ji" / "r - ji".
complejo LeerTension(const std::string& t)
{
    double r = 0, i = 0;
    char signo = '+';
    std::sscanf(t.c_str(), "%lf %c j%lf", &r, &signo, &i);
    return {r, signo == '-' ? -i : i};
}

// The batch analyser's "tension" of every fed dipole and folded dipole is
// the voltage at its terminals: the feed when voltage-fed, the feed current
// times the input impedance when current-fed (and so four times the voltage
// of the feed mode for a half-wave folded dipole, whose transmission-line
// current vanishes); and it reads in the data panel as the panel shows it.
TEST_F(Paneles, LaTensionDelLoteEsLaDelPanel)
{
    struct Caso {
        const char* nombre;
        const char* antena;
    };
    const Caso casos[] = {
        {"doblado por corrientes junto a un dipolo", R"({"alimentacion_por_corrientes": true, "elementos": [
            {"tipo": "dipolo_doblado", "radio": 0.001, "separacion": 0.02, "alimentacion": [0, 1]},
            {"tipo": "dipolo", "radio": 0.001, "posicion": [0.25, 0, 0]}]})"},
        {"dos alimentados por corrientes", R"({"alimentacion_por_corrientes": true, "elementos": [
            {"tipo": "dipolo", "longitud": 0.48, "alimentacion": [0.5, -0.25]},
            {"tipo": "dipolo_doblado", "longitud": 0.45, "radio": 0.002, "separacion": 0.03,
             "posicion": [0, 0.3, 0], "alimentacion": [-1, 2]}]})"},
        {"doblado y dipolo por tensiones", R"({"elementos": [
            {"tipo": "dipolo_doblado", "radio": 0.001, "separacion": 0.02, "modos_dipolo": 5,
             "alimentacion": [0, 1]},
            {"tipo": "dipolo", "radio": 0.001, "modos_dipolo": 3, "posicion": [0.25, 0, 0],
             "alimentacion": [2, -1]}]})"},
    };
    ArchivosLote archivos("vastreno_paneles");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        PanelDelLote lote;
        const ResultadoLote r = LoteConPanel(archivos.Escribe(c.antena), &lote);
        ASSERT_EQ(r.estado, 0) << r.errores;
        const nlohmann::json doc = nlohmann::json::parse(r.salida);
        ASSERT_EQ(lote.calcular, 0); // the diagram has run, as "Diagrama" would

        for (std::size_t i = 0; i < lote.elementos.size(); ++i) {
            const elemento* e = &lote.elementos[i];
            const int numero = static_cast<int>(i) + 1;
            const nlohmann::json& el = doc["elementos"][numero - 1];
            if (!EsNoNulo(e->alimentacion)) {
                EXPECT_FALSE(el.contains("tension")) << numero;
                continue;
            }
            ASSERT_TRUE(el["tension"].is_array()) << numero;
            const double vr = el["tension"][0], vi = el["tension"][1];
            const double ar = static_cast<double>(e->alimentacion.r), ai = static_cast<double>(e->alimentacion.i);
            if (!lote.por_corrientes) {
                EXPECT_EQ(vr, ar) << numero;
                EXPECT_EQ(vi, ai) << numero;
            } else {
                const double zr = el["impedancia"][0], zi = el["impedancia"][1];
                const double er = ar * zr - ai * zi, ei = ar * zi + ai * zr;
                const double escala = std::hypot(er, ei);
                EXPECT_NEAR(vr, er, 1e-13 * escala) << numero;
                EXPECT_NEAR(vi, ei, 1e-13 * escala) << numero;
                if (e->tipo == dipolo_doblado && e->longitud == 0.5L) {
                    const complejo& m = lote.modo_alimentacion[i];
                    EXPECT_NEAR(vr, 4 * static_cast<double>(m.r), 1e-12 * escala) << numero;
                    EXPECT_NEAR(vi, 4 * static_cast<double>(m.i), 1e-12 * escala) << numero;
                }
            }
            const complejo panel = LeerTension(TextoEn(lote.datos, 205, 15 * numero));
            EXPECT_NEAR(panel.r, vr, 0.0005 + 1e-9) << numero;
            EXPECT_NEAR(panel.i, vi, 0.0005 + 1e-9) << numero;
        }
    }
}

// Over a ground, the ground and the take-off angle ("?" while the results
// are stale) take the first warning lines; the warnings follow.
TEST_F(Paneles, SueloYElevacionDelMaximo)
{
    auto linea = [](const std::string& texto) {
        int n = 0;
        for (unsigned char c : texto)
            n += (c & 0xC0) != 0x80;
        return texto + std::string(static_cast<std::size_t>(CARACTERES_AVISO - n), ' ');
    };
    an.suelo = {TipoSuelo::real, DipolosSobreSuelo::verticales, 5, 0.001L};
    an.primer_elemento->posicion = {0, 0, an.Lambda / 200};
    an.MODIFICADO = an.CALCULAR = an.CORRIENTE = 1;
    Repintar();
    EXPECT_EQ(TextoEn(principal.registro, 350, Y_AVISOS), linea("Suelo real (vert.): er 5, 0.001 S/m"));
    EXPECT_EQ(TextoEn(principal.registro, 350, Y_AVISOS + 15), linea("Elev. máx. = ?"));
    Diagrama(an);
    Repintar();
    char elevacion[64];
    std::snprintf(elevacion, sizeof elevacion, "Elev. máx. = %.1Lfº: %.4Lg dBi",
                  RadianesAGrados(MaximoSobreElSuelo(an).elevacion), 10 * std::log10(an.DIRECTIVIDAD));
    EXPECT_EQ(TextoEn(principal.registro, 350, Y_AVISOS + 15), linea(elevacion));
    // The elevation of a vertical dipole's maximum over a ground lies
    // above the horizon.
    EXPECT_GT(MaximoSobreElSuelo(an).elevacion, 0);
    EXPECT_LT(MaximoSobreElSuelo(an).elevacion, PI / 2);
}

// A lossy antenna's efficiency and directivity take the first warning line
// ("?" while the results are stale); without losses the line is what it
// was.  A 10-ohm resistor at the feed of the default dipole: efficiency
// (Re Z - 10) / Re Z, the series division of the fed power.
TEST_F(Paneles, EficienciaYDirectividadConCargas)
{
    auto linea = [](const std::string& texto) {
        return texto + std::string(static_cast<std::size_t>(CARACTERES_AVISO) - texto.size(), ' ');
    };
    Diagrama(an);
    Repintar();
    EXPECT_EQ(TextoEn(principal.registro, 350, Y_AVISOS), linea(""));
    Carga r;
    r.tipo = TipoCarga::impedancia;
    r.r = 10;
    an.cargas = {r};
    an.MODIFICADO = an.CALCULAR = an.CORRIENTE = 1;
    Repintar();
    EXPECT_EQ(TextoEn(principal.registro, 350, Y_AVISOS), linea("Efic. = ?"));
    Diagrama(an);
    Repintar();
    complejo z;
    ASSERT_TRUE(ImpedanciaEntrada(an, an.primer_elemento, &z));
    const long double eficiencia = (z.r - 10) / z.r;
    char esperado[64];
    std::snprintf(esperado, sizeof esperado, "Efic. = %.4Lg %%  Direct. = %.4Lg dBi", 100 * eficiencia,
                  10 * std::log10(an.DIRECTIVIDAD / eficiencia));
    EXPECT_EQ(TextoEn(principal.registro, 350, Y_AVISOS), linea(esperado));
}

// Below the number of modes: the model, F/B and F/R, the average gain once
// computed for the shown solution, and the first thin-wire warning of the
// list in lines of 38 characters with how many more there are; each line
// drawn to its full width so that it erases what stood there.
TEST_F(Paneles, ModeloGananciaMediaYAvisos)
{
    auto linea = [](const std::string& texto) {
        int n = 0;
        for (unsigned char c : texto)
            n += (c & 0xC0) != 0x80;
        return texto + std::string(static_cast<std::size_t>(CARACTERES_AVISO - n), ' ');
    };
    const std::string blanca(CARACTERES_AVISO, ' ');
    Repintar();
    EXPECT_EQ(TextoEn(principal.registro, 350, 70), linea("Modelo de cálculo: Clásico"));
    EXPECT_EQ(TextoEn(principal.registro, 350, Y_FRONTALES), linea("F/B = ?   F/R = ?"));
    EXPECT_EQ(TextoEn(principal.registro, 350, Y_MEDIA), blanca);
    for (int i = 0; i < LINEAS_AVISO; ++i)
        EXPECT_EQ(TextoEn(principal.registro, 350, Y_AVISOS + 15 * i), blanca) << i;

    long double g = 0;
    ASSERT_EQ(GananciaMediaAlDia(an, &g), 1);
    Repintar();
    char media[64];
    std::snprintf(media, sizeof media, "Ganancia media = %.6Lf", g);
    EXPECT_EQ(TextoEn(principal.registro, 350, Y_MEDIA), linea(media));
    EXPECT_EQ(std::string(media).substr(0, 20), "Ganancia media = 1.0");
    // With the cut: a lone dipole radiates as much forward as backward.
    Diagrama(an);
    Repintar();
    EXPECT_EQ(TextoEn(principal.registro, 350, Y_FRONTALES), linea("F/B = 0.00 dB   F/R = 0.00 dB"));

    // The model changed: the solution is stale, and so is its average gain.
    an.MODELO = ModeloCalculo::preciso;
    an.MODIFICADO = an.CALCULAR = an.CORRIENTE = 1;
    Repintar();
    EXPECT_EQ(TextoEn(principal.registro, 350, 70), linea("Modelo de cálculo: Preciso"));
    EXPECT_EQ(TextoEn(principal.registro, 350, Y_MEDIA), blanca);

    // The HF dipole: its warning, whole, in lines that fit.
    elemento hf = ElementoPredeterminado();
    hf.longitud = 5;
    hf.radio = 0.001;
    hf.modos_dipolo = 11;
    Lista(an, {hf});
    Repintar();
    std::string junto;
    int lineas = 0;
    for (int i = 0; i < LINEAS_AVISO; ++i) {
        std::string t = TextoEn(principal.registro, 350, Y_AVISOS + 15 * i);
        EXPECT_EQ(t.size(), linea(t.substr(0, t.find_last_not_of(' ') + 1)).size()) << i;
        t = t.substr(0, t.find_last_not_of(' ') + 1);
        if (t.empty())
            continue;
        ++lineas;
        junto += (junto.empty() ? "" : " ") + t;
    }
    EXPECT_GE(lineas, 2);
    EXPECT_EQ(junto, "Aviso: " + AvisosHiloFino(an, ModeloCalculo::preciso)[0].texto);

    // More warned elements: how many more.
    elemento otro = hf;
    otro.posicion.x = 1;
    elemento tercero = hf;
    tercero.posicion.x = 2;
    for (const auto& [lista, mas] : {std::pair{std::vector<elemento>{hf, otro}, "(y otro aviso más)"},
                                     std::pair{std::vector<elemento>{hf, otro, tercero}, "(y 2 avisos más)"}}) {
        Lista(an, lista);
        Repintar();
        bool visto = false;
        for (int i = 0; i < LINEAS_AVISO; ++i)
            visto = visto || TextoEn(principal.registro, 350, Y_AVISOS + 15 * i) == linea(mas);
        EXPECT_TRUE(visto) << mas;
    }
}

// The maximum over the whole sphere, under the warnings: nothing there
// until it is asked for (the panel as it always was), then the gain and its
// direction while it is that of the shown solution, a blank line once the
// antenna changes.
TEST_F(Paneles, MaximoDeLaEsfera)
{
    Diagrama(an);
    Repintar();
    EXPECT_EQ(TextoEn(principal.registro, 350, Y_ESFERA), "<none>");
    for (const Primitiva& p : principal.registro)
        if (p.tipo == Primitiva::Tipo::TEXTO && p.x1 >= 350)
            EXPECT_LT(p.y1, Y_ESFERA) << Describir(p);

    ASSERT_EQ(MaximoEsferaAlDia(an), 1);
    Repintar();
    const std::string t = TextoEn(principal.registro, 350, Y_ESFERA);
    ASSERT_EQ(t.size(), static_cast<std::size_t>(CARACTERES_AVISO) + 2) << t; // two "º" of two bytes
    // The dipole's gain broadside, as a single direction gives it.
    const std::string db = TextoFormato("%.4Lg", 10 * std::log10(ganancia(an, std::acos(-1.0L) / 2, 0)));
    EXPECT_EQ(t.rfind("Esfera: " + db + " dBi (90.0º, ", 0), 0u) << t;
    EXPECT_NE(t.find("º)"), std::string::npos) << t;
    // The cut's maximum stays where it was.
    EXPECT_NE(TextoEn(principal.registro, 480, 5), "<none>");
    // A cut to be computed again (another plane) leaves the sphere's
    // maximum, which is the solution's.
    an.MODIFICADO = 1;
    Repintar();
    EXPECT_EQ(TextoEn(principal.registro, 350, Y_ESFERA), t);

    an.Frec *= 1.1L;
    an.MODIFICADO = an.CALCULAR = an.CORRIENTE = 1;
    Repintar();
    EXPECT_EQ(TextoEn(principal.registro, 350, Y_ESFERA), std::string(CARACTERES_AVISO, ' '));
}

} // namespace
