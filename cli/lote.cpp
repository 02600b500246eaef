#include "cli/lote.h"

#include "cli/antena_nec.h"
#include "cli/barrido_lote.h"
#include "cli/barrido_procesos.h"
#include "definition/archivo.h"
#include "definition/edicion.h"
#include "definition/nec.h"
#include "definition/valor_json.h"
#include "model/declara.h"
#include "model/funcione.h"
#include "platform/numeros.h"
#include "pattern/frontal.h"
#include "pattern/ajustes_datos.h"
#include "pattern/csv.h"
#include "pattern/estado.h"
#include "pattern/procesos.h"
#include "pattern/servicios.h"
#include "pattern/textos.h"
#include "platform/escritura.h"
#include "platform/mensajes.h"
#include "platform/progreso.h"
#include "solver/adaptar.h"
#include "solver/avisos.h"
#include "solver/ganancia_media.h"
#include "solver/hilo_fino.h"
#include "solver/modelo_calculo.h"
#include "solver/solucion.h"
#include "solver/paralelo.h"
#include "solver/vastreno.h"

#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <algorithm>
#include <memory>
#include <utility>

namespace {

const char* const USO =
    "uso: vastreno-cli [ANTENA.json | MAZO.nec] [--frecuencia MHZ] [--direccion THETA PHI]...\n"
    "  Analiza la antena del archivo (sin archivo, el dipolo de media onda a 300 MHz)\n"
    "  o del mazo NEC-2 (extensión .nec: hilos paralelos al eje z en el espacio libre)\n"
    "  y escribe los resultados en JSON por la salida estándar.\n"
    "  --frecuencia MHZ       frecuencia de trabajo en MHz (sustituye a la del archivo)\n"
    "  --direccion THETA PHI  ganancia en esa dirección, en grados (puede repetirse)\n"
    "  --modelo clasico|preciso  modelo de cálculo (por omisión clasico; clave \"modelo\")\n"
    "  --solucion eliminacion|refinada|auto  solución del sistema: eliminación en 80 bits,\n"
    "                         refinada (factores en doble precisión corregidos en 80 bits) o\n"
    "                         auto, la refinada desde 256 modos (por omisión; clave \"solucion\")\n"
    "  --ganancia-media       ganancia integrada sobre la esfera / 4 pi (clave \"ganancia_media\")\n"
    "  Después calcula el diagrama de radiación como \"Diagrama\" al empezar (clave \"diagrama\"):\n"
    "  --corte phi|theta      corte a phi fija (theta barrida, por omisión) o a theta fija\n"
    "  --angulo GRADOS        ángulo fijo del corte, -180 a 180 (por omisión 90)\n"
    "  --precision N          puntos: una vuelta en 5 x N pasos, 1 a 100 (por omisión 50)\n"
    "  --margen MIN MAX       margen del ángulo barrido, en grados (por omisión -180 180)\n"
    "  --escala EMIN EMAX     escala del eje de campo, en dB (por omisión -25 0)\n"
    "  --nivel DB             nivel del ancho de haz bajo el máximo, en dB (por omisión -3)\n"
    "  --sin-diagrama         no calcula el diagrama\n"
    "  --png ARCHIVO          dibuja el diagrama en una imagen PNG\n"
    "  --svg ARCHIVO          dibuja el diagrama en una imagen SVG\n"
    "  --informe ARCHIVO      escribe en un PDF la página que imprime \"Imprimir\"\n"
    "  --csv ARCHIVO          escribe el corte en CSV: ángulo (grados), dB bajo el máximo, ganancia (dBi);\n"
    "                         con --barrido, la tabla del barrido\n"
    "  --guardar ARCHIVO      escribe la antena tal como se analiza (constructores desarrollados,\n"
    "                         ajustes aplicados) en un archivo de antena\n"
    "  --nec ARCHIVO          escribe la antena como mazo NEC-2 (no si se alimenta por corrientes)\n"
    "  --xy                   diagrama cartesiano en las imágenes (por omisión polar)\n"
    "  --tamano ANCHO ALTO    área de dibujo de las imágenes en píxeles (por omisión 381 336)\n"
    "  Los \"ajustes\" del archivo hacen de valores por omisión; las opciones mandan sobre ellos.\n"
    "  Barrido en frecuencia (clave \"barrido\"), el análisis de \"Diagrama\" en cada punto:\n"
    "  --barrido [F1 F2 N]    de F1 a F2 MHz en N puntos (1 a 100000); sin números, la banda\n"
    "                         de los ajustes del archivo (por omisión 250 350 101)\n"
    "  --z0 OHMIOS            impedancia de referencia de la ROE (por omisión 50)\n"
    "  --direccion-fija THETA PHI  dirección de la ganancia fija, en grados (por omisión la\n"
    "                         del máximo en la primera frecuencia)\n"
    "  Los ajustes del barrido del archivo (\"barrido\" en \"ajustes\") hacen de valores por\n"
    "  omisión de estas opciones; sin --barrido no se barre, los tenga o no el archivo.\n"
    "  --s1p ARCHIVO          escribe un archivo Touchstone 1.1 de un puerto\n"
    "  --puerto N             elemento alimentado del archivo Touchstone (por omisión el primero)\n"
    "  --parte K/N            calcula sólo la parte K de N partes intercaladas de los puntos\n"
    "  --procesos N           reparte los puntos entre N procesos hijos (por omisión, con hasta 255\n"
    "                         modos, tantos como procesadores o VASTRENO_HILOS; 1: en este proceso)\n"
    "  vastreno-cli --unir A.json B.json ...  une los documentos de las partes de un barrido\n"
    "  Ctrl+C detiene el análisis (estado 130, sin resultados) o el barrido, del que escribe los\n"
    "  puntos ya calculados (estado 130); SIGTERM y SIGHUP, lo mismo (estados 143 y 129).\n"
    "  Estado de salida: 0 analizada, 1 el análisis no pudo hacerse, 2 orden, archivo o datos\n"
    "  incorrectos, o una imagen que no pudo escribirse (entonces no se escribe el documento),\n"
    "  3 barrido incompleto, escrito con los puntos que hay: un proceso hijo murió también al\n"
    "  repetir su parte (\"faltan\" la nombra), o --unir unió partes detenidas (se avisa).\n";

// An interrupt (Ctrl+C), SIGTERM (a batch system's, `timeout`'s, systemd's)
// or SIGHUP (the terminal gone) asks the analysis to stop within a row of
// the matrix, or a sweep to stop (its points so far written); the first
// signal's number is kept for the exit status (128 + it).  A second signal
// ends the program as usual, but in a child of a shared sweep: there the
// parent passes on the signal that may have reached the child already (a
// batch system signals every process of the job), and the child must not
// die of it with its points.
volatile std::sig_atomic_t interrumpido = 0; // the signal, 0 for none
volatile std::sig_atomic_t un_solo_aviso = 1;

constexpr int SENALES_DE_PARADA[] = {SIGINT, SIGTERM, SIGHUP};

extern "C" void AlInterrumpir(int senal)
{
    if (interrumpido == 0)
        interrumpido = senal;
    PedirCancelacion();
    if (un_solo_aviso)
        for (const int s : SENALES_DE_PARADA)
            std::signal(s, SIG_DFL);
}

// Messages of the core go to the error stream, caption first.
class MensajesLote final : public ServicioMensajes {
public:
    explicit MensajesLote(std::FILE* f) : f_(f) {}
    void Mostrar(const std::string& texto, const std::string& titulo) override
    {
        std::fprintf(f_, "%s %s\n", titulo.c_str(), texto.c_str());
        std::fflush(f_);
    }

private:
    std::FILE* f_;
};

// On a terminal, progress is one line rewritten in place; elsewhere
// nothing is shown.  A stopping signal cancels either way, through the
// request to stop its handler makes (ProgresoCancelado).
class ProgresoTerminal final : public IndicadorProgreso {
public:
    ProgresoTerminal(std::FILE* f, bool visible) : f_(f), mostrar_(visible) {}
    void Barra(const char* mensaje, std::int32_t progreso, std::int32_t maximo) override
    {
        if (!mostrar_)
            return;
        const int pct = (maximo > 0 && progreso > 0) ? static_cast<int>(100LL * progreso / maximo) : 0;
        if (pct == ultimo_ && mensaje == texto_)
            return;
        ultimo_ = pct;
        texto_ = mensaje;
        std::fprintf(f_, "\r%.30s %3d %%", mensaje, pct > 100 ? 100 : pct);
        std::fflush(f_);
        visible_ = true;
    }
    void Quita() override
    {
        if (visible_)
            std::fprintf(f_, "\r%40s\r", "");
        std::fflush(f_);
        visible_ = false;
    }

private:
    std::FILE* f_;
    bool mostrar_;
    int ultimo_ = -1;
    const char* texto_ = nullptr;
    bool visible_ = false;
};

// The batch analyser's services for one run; the progress line (shown on a
// terminal only, or sent to the parent by a child of a shared sweep; an
// interrupt cancels a sweep either way) goes when the run ends, however it
// ends.
class ServiciosLote {
public:
    explicit ServiciosLote(std::FILE* errores)
        : mensajes_(errores), terminal_(errores, isatty(fileno(errores)) != 0),
          padre_(ProgresoParaElPadre()),
          instalados_({.mensajes = &mensajes_, .progreso = padre_ ? padre_.get() : &terminal_})
    {
    }
    ~ServiciosLote() { QuitaBarra(); }

private:
    MensajesLote mensajes_;
    ProgresoTerminal terminal_;
    std::unique_ptr<IndicadorProgreso> padre_;
    ServiciosInstalados instalados_;
};

// The last number of the command line refused for its range, for the
// message of its option.
std::string fuera_de_intervalo;

bool Numero(const std::string& texto, long double* x)
{
    bool fuera = false;
    if (LeerReal(texto, x, &fuera))
        return true;
    if (fuera)
        fuera_de_intervalo = texto;
    return false;
}

struct Direccion {
    long double theta, phi; // degrees
};

// A diagram option as typed: its texts, or fewer than it needs.
struct Valores {
    bool dada = false;
    std::vector<std::string> textos; // as many as the option takes, "" where missing
};

struct Imagen {
    FormatoImagen formato;
    std::string ruta;
};

struct Opciones {
    std::string archivo;
    bool frecuencia_dada = false;
    long double frecuencia_mhz = 300;
    std::vector<Direccion> direcciones;
    bool modelo_dado = false;
    ModeloCalculo modelo = ModeloCalculo::clasico;
    bool solucion_dada = false;
    SolucionSistema solucion = SolucionSistema::automatica;
    bool ganancia_media = false;

    bool diagrama = true;
    bool corte_dado = false;
    bool corte_theta = false;
    Valores angulo, precision, margen, escala, nivel;
    std::vector<Imagen> imagenes;
    std::string informe;
    std::string csv;
    std::string guardar;
    std::string nec;
    bool xy = false;
    int ancho = 381, alto = 336;

    bool barrido = false;
    // The options' sweep settings; after the file is read, the sweep's
    // (the file's settings under the options given).
    AjustesBarrido ajustes_barrido;
    bool banda_dada = false, z0_dado = false, fija_dada = false, parte_dada = false;
    std::string s1p;
    long puerto = 0; // 0: the first fed element
    long procesos = 0; // 0: as many as the processors to use
    // The arguments of a child process of the sweep: these without the
    // files written and without --procesos.
    std::vector<std::string> argumentos_hijo;
};

// "K/N" with 1 <= K <= N.
bool Parte(const std::string& texto, long* k, long* n)
{
    long double a = 0, b = 0;
    const std::size_t barra = texto.find('/');
    if (barra == std::string::npos || !Numero(texto.substr(0, barra), &a) || !Numero(texto.substr(barra + 1), &b) ||
        a != std::trunc(a) || b != std::trunc(b) || b < 1 || b > PUNTOS_BARRIDO_MAX || a < 1 || a > b)
        return false;
    *k = static_cast<long>(a);
    *n = static_cast<long>(b);
    return true;
}

// The stopping signals handled for the run, their former handling restored
// when it ends.
class Interrupcion {
public:
    Interrupcion()
    {
        interrumpido = 0;
        OlvidarCancelacion();
        un_solo_aviso = HijoDeUnBarrido() ? 0 : 1;
        sigset_t s;
        sigemptyset(&s);
        for (std::size_t n = 0; n < std::size(SENALES_DE_PARADA); ++n) {
            anteriores_[n] = std::signal(SENALES_DE_PARADA[n], AlInterrumpir);
            sigaddset(&s, SENALES_DE_PARADA[n]);
        }
        // A child of a shared sweep starts with them held back until here.
        pthread_sigmask(SIG_UNBLOCK, &s, nullptr);
    }
    ~Interrupcion()
    {
        OlvidarCancelacion();
        // A child of a shared sweep keeps the handler to its end: the parent
        // passes a stopping signal on, and one that arrived after the child's
        // document was written would otherwise kill it with its points.
        if (un_solo_aviso == 0)
            return;
        for (std::size_t n = 0; n < std::size(SENALES_DE_PARADA); ++n)
            std::signal(SENALES_DE_PARADA[n], anteriores_[n] == SIG_ERR ? SIG_DFL : anteriores_[n]);
    }
    Interrupcion(const Interrupcion&) = delete;
    Interrupcion& operator=(const Interrupcion&) = delete;

private:
    void (*anteriores_[std::size(SENALES_DE_PARADA)])(int) = {};
};

// The swept range, in radians, of the cut not in force (XMIN, XMAX hold the
// other's): kept so that a saved file has both.
struct MargenOtroCorte {
    long double minimo = -PI, maximo = PI;
};

// The texts after option i: `cuantos` of them, "" for those missing.
Valores Toma(const std::vector<std::string>& argumentos, std::size_t* i, std::size_t cuantos)
{
    Valores v;
    v.dada = true;
    for (std::size_t j = 0; j < cuantos; ++j) {
        if (*i + 1 < argumentos.size()) {
            ++*i;
            v.textos.push_back(argumentos[*i]);
        } else {
            v.textos.emplace_back();
        }
    }
    return v;
}

// A field of a settings dialog: a text that is not a number is refused like
// an empty field (a script's typing error is not taken for 0).
CampoLeido Campo(const std::string& texto, long double* x)
{
    if (!Numero(texto, x))
        return std::nullopt;
    return *x;
}

// The checks of the settings dialogs on the diagram options, in the order
// corte angle, sweep range, points, field scale, beamwidth level; the first
// fault is reported with its dialog's message.  The options apply to the cut
// in force (the file's, or the one --corte chose).  On success the plot
// state holds the values.
bool AplicarDiagrama(const Opciones& op)
{
    std::string fallo;
    const bool corte_theta = CORTETHETA != 0;

    long double angulo = corte_theta ? TH90 : PHI;
    if (op.angulo.dada)
        fallo = ComprobarAnguloFijo(corte_theta ? "Theta" : "Phi", Campo(op.angulo.textos[0], &angulo));

    long double tm = RadianesAGrados(XMIN), TM = RadianesAGrados(XMAX);
    if (fallo.empty() && op.margen.dada) {
        const CampoLeido minimo = Campo(op.margen.textos[0], &tm);
        const CampoLeido maximo = minimo ? Campo(op.margen.textos[1], &TM) : std::nullopt;
        fallo = ComprobarMargen(corte_theta ? "Phi" : "Theta", minimo, maximo);
    }

    long double precision = PRECISION;
    if (fallo.empty() && op.precision.dada) {
        fallo = ComprobarPrecision(Campo(op.precision.textos[0], &precision));
        // The dialog's field truncates; a script's 1.5 is a fault, not 1.
        if (fallo.empty() && precision != std::trunc(precision))
            fallo = "La precisión debe ser un número entero.";
    }

    long double ym = YMIN, YM = YMAX;
    if (fallo.empty() && op.escala.dada) {
        const CampoLeido minimo = Campo(op.escala.textos[0], &ym);
        const CampoLeido maximo = minimo ? Campo(op.escala.textos[1], &YM) : std::nullopt;
        fallo = ComprobarEscalaLeida(minimo, maximo);
        if (fallo.empty())
            fallo = ComprobarEscala(ym, YM);
    }

    long double nivel = ANCHODESEADO;
    if (fallo.empty() && op.nivel.dada)
        fallo = ComprobarNivel(Campo(op.nivel.textos[0], &nivel));

    if (!fallo.empty()) {
        MessageBox(fallo, TITULO_AJUSTES);
        return false;
    }

    if (corte_theta)
        TH90 = angulo;
    else
        PHI = angulo;
    if (op.margen.dada) {
        XMIN = GradosARadianes(tm);
        XMAX = GradosARadianes(TM);
    }
    PRECISION = static_cast<int>(precision);
    if (op.escala.dada) {
        YMIN = ym;
        YMAX = YM;
        EJESAUTOMATICO = 0;
    }
    ANCHODESEADO = nivel;
    if (op.xy)
        POLARES = 0;
    return true;
}

ValorJson ResultadoDiagrama()
{
    ValorJson d = ValorJson::objeto();
    d.set("corte", CORTETHETA ? "theta" : "phi");
    d.set("angulo", CORTETHETA ? TH90 : PHI);
    d.set("ganancia_max_dbi", GananciaMaximaDbi());
    d.set("direccion_max_grados", RadianesAGrados(XMAXIMO));
    d.set("ancho_haz_grados", 2 * RadianesAGrados(ANCHOHAZ));
    d.set("nivel_db", ANCHODESEADO);
    d.set("fb_db", ValorJson::opcional(FRONTALES.fb_db));
    d.set("fr_db", ValorJson::opcional(FRONTALES.fr_db));
    ValorJson puntos = ValorJson::lista();
    listaF.PrimeraCaja();
    for (tagCaja c = listaF.MiraCaja(); c.cox != FINLISTA && c.coy != FINLISTA; c = listaF.MiraCaja()) {
        puntos.push_back(ValorJson::par(RadianesAGrados(c.cox), c.coy));
    }
    d.set("puntos", std::move(puntos));
    return d;
}

ValorJson Complejo(const complejo& c)
{
    return ValorJson::par(c.r, c.i);
}

ValorJson Avisos(const std::vector<AvisoHiloFino>& avisos)
{
    ValorJson lista = ValorJson::lista();
    for (const AvisoHiloFino& a : avisos) {
        ValorJson aviso = ValorJson::objeto();
        aviso.set("elemento", a.elemento > 0 ? ValorJson(a.elemento) : ValorJson());
        aviso.set("texto", a.texto);
        lista.push_back(std::move(aviso));
    }
    return lista;
}

ValorJson Resultados(const Opciones& op, bool con_diagrama, const std::vector<AvisoHiloFino>& avisos,
                     const long double* ganancia_media)
{
    ValorJson doc = ValorJson::objeto();
    doc.set("modelo", ClaveModelo(MODELO));
    doc.set("solucion", ClaveSolucion(SOLUCION));
    doc.set("avisos", Avisos(avisos));
    doc.set("frecuencia_mhz", Frec * 1000);
    doc.set("k", k);
    const EstadoSolucion solucion = SolucionActual();
    const long modos = solucion.vigente ? solucion.modos : 0;
    doc.set("modos", static_cast<int>(modos));
    doc.set("rmax", rmax);
    doc.set("pot", pot);
    ValorJson corrientes = ValorJson::lista();
    for (long i = 0; i < modos; ++i)
        corrientes.push_back(Complejo(matriz_i[i]));
    doc.set("corrientes", std::move(corrientes));

    ValorJson elementos = ValorJson::lista();
    int numero = 1;
    for (const elemento* e = primer_elemento; e; e = e->siguiente_elemento, ++numero) {
        ValorJson el = ValorJson::objeto();
        el.set("numero", numero);
        el.set("tipo", NombreTipoElemento(e->tipo));
        complejo z;
        el.set("impedancia", ImpedanciaEntrada(e, &z) ? Complejo(z) : ValorJson());
        // The voltage at the terminals, as the data panel shows it.
        complejo v;
        if (DipoloAlimentado(*e))
            el.set("tension", TensionTerminal(e, &v) ? Complejo(v) : ValorJson());
        elementos.push_back(std::move(el));
    }
    doc.set("elementos", std::move(elementos));

    ValorJson direcciones = ValorJson::lista();
    for (const Direccion& d : op.direcciones) {
        ValorJson dj = ValorJson::objeto();
        dj.set("theta", d.theta);
        dj.set("phi", d.phi);
        const long double g = ganancia(GradosARadianes(d.theta), GradosARadianes(d.phi));
        dj.set("ganancia_dbi", g > 0 ? ValorJson(10 * std::log10(g)) : ValorJson());
        direcciones.push_back(std::move(dj));
    }
    doc.set("direcciones", std::move(direcciones));
    if (ganancia_media)
        doc.set("ganancia_media", *ganancia_media);
    if (con_diagrama)
        doc.set("diagrama", ResultadoDiagrama());
    return doc;
}

// A result that overflows the double of a document's reader (a feed of 1e300
// V gives a power of 1e600) is an analysis that could not be carried out:
// reported, never written.
bool CabeEnDocumento(const ValorJson& documento)
{
    std::string donde;
    if (documento.cabe_en_double(&donde))
        return true;
    MessageBox("El resultado \"" + donde +
                   "\" es mayor que el mayor número de doble precisión (1.8e308) y no puede escribirse: revise "
                   "los datos de la antena.",
               "Atención:");
    return false;
}

// Pictures and the report can be drawn (by the picture services installed).
bool PuedeDibujar()
{
    ServicioImagenes* const imagenes = ImagenesActuales();
    return imagenes && imagenes->Disponible();
}

// Reads the command line into *op.  SEGUIR when the run goes on, otherwise
// the exit status (help written, or a usage fault reported).
constexpr int SEGUIR = -1;

int LeerOpciones(const std::vector<std::string>& argumentos, Opciones* op, std::FILE* salida, std::FILE* errores)
{
    fuera_de_intervalo.clear();
    auto uso = [&](const std::string& que) {
        const std::string por_que = fuera_de_intervalo.empty() ? std::string()
                                                               : "; " + TextoCitado(fuera_de_intervalo) +
                                                                     " es un número " + FUERA_DE_INTERVALO;
        std::fprintf(errores, "vastreno-cli: %s%s\n%s", que.c_str(), por_que.c_str(), USO);
        return LOTE_DATOS;
    };
    if (!argumentos.empty() && argumentos[0] == "--unir")
        return UnirBarridos(std::vector<std::string>(argumentos.begin() + 1, argumentos.end()), salida, errores);
    for (std::size_t i = 0; i < argumentos.size(); ++i) {
        const std::string& a = argumentos[i];
        const std::size_t inicio = i;
        auto falta = [&](std::size_t cuantos) { return i + cuantos >= argumentos.size(); };
        if (a == "--ayuda" || a == "-h" || a == "--help") {
            std::fputs(USO, salida);
            return LOTE_BIEN;
        } else if (a == "--frecuencia") {
            if (falta(1) || !Numero(argumentos[i + 1], &op->frecuencia_mhz))
                return uso("--frecuencia necesita un número (MHz)");
            op->frecuencia_dada = true;
            ++i;
        } else if (a == "--direccion") {
            Direccion d;
            if (falta(2) || !Numero(argumentos[i + 1], &d.theta) || !Numero(argumentos[i + 2], &d.phi))
                return uso("--direccion necesita dos números (theta y phi en grados)");
            op->direcciones.push_back(d);
            i += 2;
        } else if (a == "--modelo") {
            if (falta(1) || !ModeloDeClave(argumentos[i + 1], &op->modelo))
                return uso("--modelo necesita clasico o preciso");
            op->modelo_dado = true;
            ++i;
        } else if (a == "--solucion") {
            if (falta(1) || !SolucionDeClave(argumentos[i + 1], &op->solucion))
                return uso("--solucion necesita eliminacion, refinada o auto");
            op->solucion_dada = true;
            ++i;
        } else if (a == "--ganancia-media") {
            op->ganancia_media = true;
        } else if (a == "--corte") {
            if (falta(1) || (argumentos[i + 1] != "phi" && argumentos[i + 1] != "theta"))
                return uso("--corte necesita phi o theta");
            op->corte_dado = true;
            op->corte_theta = argumentos[i + 1] == "theta";
            ++i;
        } else if (a == "--angulo") {
            op->angulo = Toma(argumentos, &i, 1);
        } else if (a == "--precision") {
            op->precision = Toma(argumentos, &i, 1);
        } else if (a == "--margen") {
            op->margen = Toma(argumentos, &i, 2);
        } else if (a == "--escala") {
            op->escala = Toma(argumentos, &i, 2);
        } else if (a == "--nivel") {
            op->nivel = Toma(argumentos, &i, 1);
        } else if (a == "--sin-diagrama") {
            op->diagrama = false;
        } else if (a == "--png" || a == "--svg") {
            if (falta(1) || argumentos[i + 1].empty())
                return uso(a + " necesita el nombre del archivo");
            op->imagenes.push_back({a == "--png" ? FormatoImagen::PNG : FormatoImagen::SVG, argumentos[i + 1]});
            ++i;
        } else if (a == "--informe") {
            if (falta(1) || argumentos[i + 1].empty())
                return uso(a + " necesita el nombre del archivo");
            op->informe = argumentos[i + 1];
            ++i;
        } else if (a == "--csv" || a == "--guardar" || a == "--nec") {
            if (falta(1) || argumentos[i + 1].empty())
                return uso(a + " necesita el nombre del archivo");
            (a == "--csv" ? op->csv : a == "--guardar" ? op->guardar : op->nec) = argumentos[i + 1];
            ++i;
        } else if (a == "--xy") {
            op->xy = true;
        } else if (a == "--tamano") {
            long double w = 0, h = 0;
            if (falta(2) || !Numero(argumentos[i + 1], &w) || !Numero(argumentos[i + 2], &h) || w != std::trunc(w) ||
                h != std::trunc(h) || w < 100 || w > 10000 || h < 100 || h > 10000)
                return uso("--tamano necesita dos enteros entre 100 y 10000 (ancho y alto en píxeles)");
            op->ancho = static_cast<int>(w);
            op->alto = static_cast<int>(h);
            i += 2;
        } else if (a == "--barrido") {
            // The band follows, or (when no number follows) comes from the
            // file's settings.
            AjustesBarrido& b = op->ajustes_barrido;
            long double n = 0;
            op->barrido = true;
            if (!falta(1) && Numero(argumentos[i + 1], &n)) {
                if (falta(3) || !Numero(argumentos[i + 1], &b.f1_mhz) || !Numero(argumentos[i + 2], &b.f2_mhz) ||
                    !Numero(argumentos[i + 3], &n) || n != std::trunc(n))
                    return uso("--barrido necesita tres números: F1 y F2 en MHz y el número de puntos, o ninguno");
                b.puntos = n < 0 ? -1 : n > PUNTOS_BARRIDO_MAX ? PUNTOS_BARRIDO_MAX + 1 : static_cast<long>(n);
                op->banda_dada = true;
                i += 3;
            }
        } else if (a == "--z0") {
            if (falta(1) || !Numero(argumentos[i + 1], &op->ajustes_barrido.z0))
                return uso("--z0 necesita un número (ohmios)");
            op->z0_dado = true;
            ++i;
        } else if (a == "--direccion-fija") {
            AjustesBarrido& b = op->ajustes_barrido;
            if (falta(2) || !Numero(argumentos[i + 1], &b.theta_fija) || !Numero(argumentos[i + 2], &b.phi_fija))
                return uso("--direccion-fija necesita dos números (theta y phi en grados)");
            b.direccion_fija = op->fija_dada = true;
            i += 2;
        } else if (a == "--parte") {
            if (falta(1) || !Parte(argumentos[i + 1], &op->ajustes_barrido.parte, &op->ajustes_barrido.partes))
                return uso("--parte necesita K/N, con 1 <= K <= N");
            op->parte_dada = true;
            ++i;
        } else if (a == "--puerto") {
            long double n = 0;
            if (falta(1) || !Numero(argumentos[i + 1], &n) || n != std::trunc(n) || n < 1 || n > 32767)
                return uso("--puerto necesita el número de un elemento");
            op->puerto = static_cast<long>(n);
            ++i;
        } else if (a == "--s1p") {
            if (falta(1) || argumentos[i + 1].empty())
                return uso(a + " necesita el nombre del archivo");
            op->s1p = argumentos[i + 1];
            ++i;
        } else if (a == "--procesos") {
            long double n = 0;
            if (falta(1) || !Numero(argumentos[i + 1], &n) || n != std::trunc(n) || n < 1 || n > HILOS_MAXIMO)
                return uso("--procesos necesita un entero entre 1 y " + std::to_string(HILOS_MAXIMO));
            op->procesos = static_cast<long>(n);
            ++i;
        } else if (a == "--unir") {
            return uso("--unir va sola, en primer lugar, seguida de los documentos que unir");
        } else if (a.size() > 1 && a[0] == '-' && a != "-") {
            return uso("opción desconocida " + TextoCitado(a));
        } else if (op->archivo.empty()) {
            op->archivo = a;
        } else {
            return uso("sobra el argumento " + TextoCitado(a));
        }
        // The option and its values go to a child of a shared sweep, but
        // for the files, which the parent writes alone.
        const char* const del_padre[] = {"--png", "--svg", "--informe", "--csv", "--guardar", "--nec", "--s1p",
                                         "--procesos"};
        if (std::find(std::begin(del_padre), std::end(del_padre), a) == std::end(del_padre))
            op->argumentos_hijo.insert(op->argumentos_hijo.end(), argumentos.begin() + static_cast<long>(inicio),
                                       argumentos.begin() + static_cast<long>(i) + 1);
    }

    if (!op->informe.empty()) {
        if (!op->diagrama)
            return uso("--informe imprime el diagrama: no cabe con --sin-diagrama");
        if (!PuedeDibujar()) {
            std::fprintf(errores, "vastreno-cli: esta compilación no escribe informes (--informe)\n");
            return LOTE_DATOS;
        }
    }
    if (!op->csv.empty() && !op->diagrama && !op->barrido)
        return uso("--csv escribe el corte: no cabe con --sin-diagrama");
    if (!op->imagenes.empty()) {
        if (!op->diagrama)
            return uso("--png y --svg dibujan el diagrama: no caben con --sin-diagrama");
        if (!PuedeDibujar()) {
            std::fprintf(errores, "vastreno-cli: esta compilación no dibuja imágenes (--png, --svg)\n");
            return LOTE_DATOS;
        }
    }

    if (!op->barrido) {
        const char* const sueltas[] = {"--z0", "--direccion-fija", "--parte", "--puerto", "--s1p", "--procesos"};
        const bool dadas[] = {op->z0_dado, op->fija_dada,       op->parte_dada,
                              op->puerto != 0, !op->s1p.empty(), op->procesos != 0};
        for (std::size_t j = 0; j < sizeof dadas / sizeof dadas[0]; ++j)
            if (dadas[j])
                return uso(std::string(sueltas[j]) + " es una opción del barrido: necesita --barrido");
    }
    return SEGUIR;
}

// Every file the run is to write, checked before any work: its folder
// there and writable, what is there a regular file that may be replaced,
// no two of them the same file, none the antenna read (but for a rewrite of
// it in its own format).  SEGUIR, or LOTE_DATOS after the message of the
// first that cannot be.
int ComprobarSalidas(const Opciones& op, std::FILE* errores)
{
    struct Salida {
        std::string opcion, ruta;
    };
    std::vector<Salida> salidas;
    for (const Imagen& im : op.imagenes)
        salidas.push_back({im.formato == FormatoImagen::PNG ? "--png" : "--svg", im.ruta});
    for (const auto& [opcion, ruta] : {std::pair<const char*, const std::string*>{"--informe", &op.informe},
                                       {"--csv", &op.csv},
                                       {"--guardar", &op.guardar},
                                       {"--nec", &op.nec},
                                       {"--s1p", &op.s1p}})
        if (!ruta->empty())
            salidas.push_back({opcion, *ruta});
    for (const Salida& s : salidas)
        if (std::string error; !ComprobarDestino(s.ruta, &error)) {
            std::fprintf(errores, "vastreno-cli: %s\n", error.c_str());
            return LOTE_DATOS;
        }
    // No output is lost under another, and the antenna read is replaced only
    // by a file of its own kind written on purpose (--guardar over an
    // antenna file, --nec over a deck).
    const bool mazo = !op.archivo.empty() && EsArchivoNec(op.archivo);
    for (std::size_t i = 0; i < salidas.size(); ++i) {
        const Salida& s = salidas[i];
        if (!op.archivo.empty() && s.opcion != (mazo ? "--nec" : "--guardar") && MismoArchivo(s.ruta, op.archivo)) {
            std::fprintf(errores, "vastreno-cli: %s: es el archivo de la antena que se analiza, y %s no lo reemplaza\n",
                         s.ruta.c_str(), s.opcion.c_str());
            return LOTE_DATOS;
        }
        for (std::size_t j = 0; j < i; ++j)
            if (MismoArchivo(s.ruta, salidas[j].ruta)) {
                std::fprintf(errores, "vastreno-cli: %s: %s y %s escribirían el mismo archivo y se perdería uno\n",
                             s.ruta.c_str(), salidas[j].opcion.c_str(), s.opcion.c_str());
                return LOTE_DATOS;
            }
    }
    return SEGUIR;
}

// The antenna of the file, read, and its settings installed as the defaults
// of the options; a cut chosen with --corte takes its range from the file
// too.  The range of the cut not in force goes to *otro.  SEGUIR, or the
// exit status after a message.
int LeerArchivo(const Opciones& op, ArchivoAntena* antena, MargenOtroCorte* otro, std::FILE* errores)
{
    if (!op.archivo.empty()) {
        std::string error;
        if (EsArchivoNec(op.archivo) ? !LeerAntenaNec(op.archivo, antena, errores, &error)
                                     : !LeerAntena(op.archivo, antena, &error)) {
            std::fprintf(errores, "vastreno-cli: %s\n", error.c_str());
            return LOTE_DATOS;
        }
        for (const std::string& aviso : antena->avisos)
            std::fprintf(errores, "vastreno-cli: %s: aviso: %s\n", op.archivo.c_str(), aviso.c_str());
        if (antena->con_ajustes)
            InstalarAjustes(antena->ajustes, &otro->minimo, &otro->maximo);
    }
    if (op.corte_dado && (CORTETHETA != 0) != op.corte_theta) {
        std::swap(XMIN, otro->minimo);
        std::swap(XMAX, otro->maximo);
        CORTETHETA = op.corte_theta ? 1 : 0;
    }
    if (op.modelo_dado)
        MODELO = op.modelo;
    if (op.solucion_dada)
        SOLUCION = op.solucion;
    return SEGUIR;
}

// The sweep's settings: the file's (or the initial ones) under the options
// given, checked.  SEGUIR, or the exit status after a message.
int AjustarBarrido(Opciones* op, const ArchivoAntena& antena)
{
    if (!op->barrido)
        return SEGUIR;
    const AjustesBarrido& dadas = op->ajustes_barrido;
    AjustesBarrido b = antena.con_ajustes && antena.ajustes.con_barrido ? antena.ajustes.barrido : AjustesBarrido{};
    if (op->banda_dada) {
        b.f1_mhz = dadas.f1_mhz;
        b.f2_mhz = dadas.f2_mhz;
        b.puntos = dadas.puntos;
    }
    if (op->z0_dado)
        b.z0 = dadas.z0;
    if (op->fija_dada) {
        b.direccion_fija = true;
        b.theta_fija = dadas.theta_fija;
        b.phi_fija = dadas.phi_fija;
    }
    b.parte = dadas.parte;
    b.partes = dadas.partes;
    const std::string error = ComprobarValoresBarrido(b);
    if (!error.empty()) {
        MessageBox(error, "Datos incorrectos:");
        return LOTE_DATOS;
    }
    op->ajustes_barrido = b;
    return SEGUIR;
}

// The antenna of the file (or the default one) installed at the working
// frequency, through the checks its dialogs make.  SEGUIR, or the exit
// status after a message.
int PonerAntena(const Opciones& op, ArchivoAntena* antena)
{
    if (op.frecuencia_dada)
        antena->frecuencia_ghz = op.frecuencia_mhz / 1000;
    // The frequency dialog's check, the wavelength derived from the frequency.
    const long double ghz = antena->frecuencia_ghz;
    const std::string fallo = ComprobarFrecuencia(ghz * 1000, ghz > 0 ? 30 / ghz : 0);
    if (!fallo.empty()) {
        MessageBox(fallo, TITULO_AJUSTES);
        return LOTE_DATOS;
    }
    // Every list, whatever made it (a list typed in the file, a builder, a
    // deck), passes the checks of the element editors' "Cerrar", in their
    // order, before it is installed.
    if (!op.archivo.empty() && !ComprobarLista(&antena->elementos))
        return LOTE_DATOS;
    if (!op.archivo.empty() && !InstalarAntena(*antena))
        return LOTE_FALLO_CALCULO;
    FijarFrecuencia(ghz);
    return SEGUIR;
}

// The antenna as a NEC-2 deck, when --nec asks for it, as it is about to be
// analysed.  SEGUIR, or the exit status.
int EscribirNec(const Opciones& op, EscrituraConjunta* escritura, std::FILE* errores)
{
    std::string error;
    if (!op.nec.empty() && !ExportarNecLote(op.nec, op.archivo, escritura, &error)) {
        std::fprintf(errores, "vastreno-cli: %s\n", error.c_str());
        return LOTE_DATOS;
    }
    return SEGUIR;
}

// The analysis of the installed antenna, and its average gain when
// --ganancia-media asks for it (into *media).  SEGUIR, or the exit status.
int Analizar(const Opciones& op, long double* media)
{
    if (!InicializarMatrices()) {
        if (maximo_dipolos == 0 && NumeroModos() == 0)
            MessageBox("La antena no tiene ningún modo que analizar.", "Atención:");
        LiberarMatrices();
        return LOTE_FALLO_CALCULO;
    }
    if (!CalcularResultados())
        return LOTE_FALLO_CALCULO;
    if (op.ganancia_media && !CalcularGananciaMedia(media))
        return LOTE_FALLO_CALCULO;
    QuitaBarra();
    return SEGUIR;
}

// The cut of "Diagrama" and the pictures, the report and the cut's CSV asked
// for, into the files of the run.  SEGUIR, or the exit status.
int Dibujar(const Opciones& op, EscrituraConjunta* escritura, std::FILE* errores)
{
    // The cut of "Diagrama" on a fresh start, on the solution just
    // computed: nothing is drawn here (no drawing is installed).
    CALCULAR = 0;
    MODIFICADO = 1;
    COMPARAR = 0;
    Diagrama();
    if (MODIFICADO)
        return LOTE_FALLO_CALCULO;
    std::string error;
    for (const Imagen& im : op.imagenes) {
        const auto dibujo = [&](const std::string& temporal, std::string* fallo) {
            return ImagenesActuales()->Diagrama(im.formato, temporal, op.ancho, op.alto, POLARES != 0, fallo);
        };
        if (!escritura->Anadir(im.ruta, dibujo, &error)) {
            std::fprintf(errores, "vastreno-cli: %s\n", error.c_str());
            return LOTE_DATOS;
        }
    }
    const auto informe = [](const std::string& temporal, std::string* fallo) {
        return ImagenesActuales()->Informe(temporal, fallo);
    };
    if (!op.informe.empty() && !escritura->Anadir(op.informe, informe, &error)) {
        std::fprintf(errores, "vastreno-cli: %s\n", error.c_str());
        return LOTE_DATOS;
    }
    // With a sweep, --csv names the sweep's table instead.
    if (!op.barrido && !op.csv.empty() && !escritura->Anadir(op.csv, TextoCorteCsv(), &error)) {
        std::fprintf(errores, "vastreno-cli: %s\n", error.c_str());
        return LOTE_DATOS;
    }
    return SEGUIR;
}

// The antenna as analysed: the builders expanded, the settings applied, and
// the sweep's settings as the run has them (without its share), or as the
// file gave them.
ArchivoAntena AntenaAnalizada(const Opciones& op, const ArchivoAntena& antena, const MargenOtroCorte& otro)
{
    AjustesArchivo ajustes = AjustesDelPrograma(otro.minimo, otro.maximo);
    ajustes.con_barrido = op.barrido || (antena.con_ajustes && antena.ajustes.con_barrido);
    ajustes.barrido = op.barrido ? op.ajustes_barrido : antena.ajustes.barrido;
    ajustes.barrido.parte = ajustes.barrido.partes = 1;
    return AntenaDelPrograma(ajustes);
}

// The fingerprint of a share of a split sweep: the antenna as analysed with
// its settings and the model, and the options that shape the rest of the
// document (the directions, the average gain, the cut), so that --unir
// merges only the parts of one run.
std::string HuellaDelBarrido(const Opciones& op, const ArchivoAntena& antena, const MargenOtroCorte& otro)
{
    ValorJson opciones = ValorJson::lista();
    for (const Direccion& d : op.direcciones)
        opciones.push_back(ValorJson::par(d.theta, d.phi));
    opciones.push_back(ValorJson(op.ganancia_media));
    opciones.push_back(ValorJson(op.diagrama));
    return Huella(TextoAntena(AntenaAnalizada(op, antena, otro)) + opciones.texto());
}

// The antenna as analysed into the file of --guardar, one of the files of
// the run.  SEGUIR, or the
// exit status.
int Guardar(const Opciones& op, const ArchivoAntena& antena, const MargenOtroCorte& otro,
            EscrituraConjunta* escritura, std::FILE* errores)
{
    std::string error;
    if (!escritura->Anadir(op.guardar, TextoAntena(AntenaAnalizada(op, antena, otro)), &error)) {
        std::fprintf(errores, "vastreno-cli: %s\n", error.c_str());
        return LOTE_DATOS;
    }
    return SEGUIR;
}

// Above this many modes an analysis keeps the processors busy on its own
// (the solver's thread team), and child processes would only compete for
// them and for memory.
constexpr int MODOS_PROCESOS = 255;

// The sweep itself: in this process, or shared among child processes of
// `programa` (when there is one, the points and processors are more than
// one, the antenna small enough and --procesos does not say 1; given, it
// holds for any antenna) and read back from their merged document, which
// holds every bit of every number; the parts lost with their children go to
// *faltan ("K/P").  SEGUIR, or the exit status after a message.
int BarridoDeLote(const Opciones& op, const std::string& programa, ResultadoBarrido* r, int* senal_hijos,
                  std::vector<std::string>* faltan, std::FILE* errores)
{
    const long disponibles = op.procesos > 0 ? op.procesos : HilosCalculo();
    const long procesos = std::min(disponibles, op.ajustes_barrido.puntos);
    if (programa.empty() || op.parte_dada || procesos < 2 || (op.procesos == 0 && NumeroModos() > MODOS_PROCESOS)) {
        *r = Barrido(op.ajustes_barrido);
        return SEGUIR;
    }
    ProcesosBarrido p;
    p.programa = programa;
    p.argumentos = op.argumentos_hijo;
    p.argumentos.insert(p.argumentos.end(), {"--procesos", "1"});
    p.procesos = static_cast<int>(procesos);
    p.hilos = static_cast<int>(std::max(1L, HilosCalculo() / procesos));
    p.puntos = op.ajustes_barrido.puntos;
    std::string unido;
    std::vector<long> perdidas;
    if (const int estado = BarrerEnProcesos(p, &interrumpido, &unido, senal_hijos, &perdidas, errores);
        estado != LOTE_BIEN)
        return estado;
    for (const long k : perdidas)
        faltan->push_back(std::to_string(k) + "/" + std::to_string(p.procesos));
    r->ajustes = op.ajustes_barrido;
    if (!BarridoDeDocumento(unido, r)) {
        std::fprintf(errores, "vastreno-cli: el barrido de los procesos hijos no se pudo leer\n");
        return LOTE_FALLO_CALCULO;
    }
    return SEGUIR;
}

// The frequency sweep of --barrido into the document, and its Touchstone and
// CSV files.  SEGUIR (*senal, the signal that stopped it, or 0; *incompleto,
// parts lost with their children), or the exit status after a message.
int Barrer(const Opciones& op, const std::string& programa, const std::string& huella, ValorJson* documento,
           int* senal, bool* incompleto, EscrituraConjunta* escritura, std::FILE* errores)
{
    const std::vector<int> alimentados = ElementosAlimentados();
    int puerto = alimentados.empty() ? 0 : alimentados.front();
    if (op.puerto != 0) {
        puerto = static_cast<int>(op.puerto);
        if (std::find(alimentados.begin(), alimentados.end(), puerto) == alimentados.end()) {
            MessageBox("El elemento " + std::to_string(puerto) + " no está alimentado.", "Datos incorrectos:");
            return LOTE_DATOS;
        }
    }
    if (!op.s1p.empty() && puerto == 0) {
        MessageBox("La antena no tiene ningún elemento alimentado.", "Datos incorrectos:");
        return LOTE_DATOS;
    }
    ResultadoBarrido r;
    int senal_hijos = 0;
    std::vector<std::string> faltan;
    if (const int estado = BarridoDeLote(op, programa, &r, &senal_hijos, &faltan, errores); estado != SEGUIR)
        return estado;
    *incompleto = !faltan.empty();
    // The signal this process caught, or the one that stopped its children
    // (one may be signalled alone); none when only parts lost with their
    // children left it incomplete.
    *senal = !r.cancelado         ? 0
             : interrumpido != 0  ? static_cast<int>(interrumpido)
             : senal_hijos != 0   ? senal_hijos
             : *incompleto        ? 0
                                  : SIGINT;
    ValorJson barrido = BarridoJson(r, huella, faltan);
    if (!CabeEnDocumento(barrido))
        return LOTE_FALLO_CALCULO;
    std::string error;
    const std::string nombre = op.archivo.empty() ? std::string("dipolo de media onda") : op.archivo;
    if ((!op.s1p.empty() && !escritura->Anadir(op.s1p, TextoTouchstone(r, puerto, nombre), &error)) ||
        (!op.csv.empty() && !escritura->Anadir(op.csv, TextoCsvBarrido(r), &error))) {
        std::fprintf(errores, "vastreno-cli: %s\n", error.c_str());
        return LOTE_DATOS;
    }
    documento->set("barrido", std::move(barrido));
    return SEGUIR;
}

} // namespace

int EjecutarLote(const std::vector<std::string>& argumentos, std::FILE* salida, std::FILE* errores,
                 const std::string& programa)
{
    Opciones op;
    if (const int estado = LeerOpciones(argumentos, &op, salida, errores); estado != SEGUIR)
        return estado;

    if (const int estado = ComprobarSalidas(op, errores); estado != SEGUIR)
        return estado;
    // A VASTRENO_HILOS that is not a count is told at once, whatever the
    // antenna's size.
    if (const std::string aviso = AvisoHilos(); !aviso.empty())
        std::fprintf(errores, "Aviso: %s\n", aviso.c_str());

    const ServiciosLote servicios(errores);
    const Interrupcion interrupcion;
    // Every file of the run, committed together once the run has done its
    // work: until then the old files stay as they were.
    EscrituraConjunta escritura;

    ReiniciarSolver();
    ReiniciarModelo();
    ReiniciarPatron();
    if (!InicializarVariables())
        return LOTE_FALLO_CALCULO;

    // The file's antenna and settings, then the options over them.
    ArchivoAntena antena;
    MargenOtroCorte otro;
    int estado = LeerArchivo(op, &antena, &otro, errores);
    if (estado == SEGUIR)
        estado = AjustarBarrido(&op, antena);
    if (estado == SEGUIR && !AplicarDiagrama(op))
        estado = LOTE_DATOS;
    if (estado == SEGUIR)
        estado = PonerAntena(op, &antena);
    if (estado == SEGUIR)
        estado = EscribirNec(op, &escritura, errores);
    long double media = 0;
    if (estado == SEGUIR)
        estado = Analizar(op, &media);
    // The results checked before anything shows them (the pictures, the
    // report, the files); the diagram adds only levels in dB and angles.
    if (estado == SEGUIR && !CabeEnDocumento(Resultados(op, false, {}, op.ganancia_media ? &media : nullptr)))
        estado = LOTE_FALLO_CALCULO;
    if (estado == SEGUIR && op.diagrama)
        estado = Dibujar(op, &escritura, errores);
    if (estado == SEGUIR && !op.guardar.empty())
        estado = Guardar(op, antena, otro, &escritura, errores);
    if (estado != SEGUIR && CancelacionPedida()) {
        std::fprintf(errores, "vastreno-cli: análisis interrumpido; no se ha escrito ningún resultado\n");
        return LOTE_SENAL + (interrumpido != 0 ? static_cast<int>(interrumpido) : SIGINT);
    }
    if (estado != SEGUIR)
        return estado;

    // The thin-wire warnings with the results, and on the error stream.
    const std::vector<AvisoHiloFino> avisos = AvisosAnalisis(MODELO);
    for (const AvisoHiloFino& a : avisos)
        std::fprintf(errores, "Aviso: %s\n", a.texto.c_str());
    std::fflush(errores);
    ValorJson documento = Resultados(op, op.diagrama, avisos, op.ganancia_media ? &media : nullptr);
    int senal = 0;
    bool incompleto = false;
    if (op.barrido && (estado = Barrer(op, programa, op.parte_dada ? HuellaDelBarrido(op, antena, otro) : std::string(), &documento, &senal,
                                &incompleto, &escritura, errores)) != SEGUIR)
        return estado;

    const std::string texto = documento.texto();
    if (std::string error; !escritura.Confirmar(&error)) {
        std::fprintf(errores, "vastreno-cli: %s\n", error.c_str());
        return LOTE_DATOS;
    }
    if (const int escrito = EscribirDocumento(texto, salida, errores); escrito != LOTE_BIEN)
        return escrito;
    return senal != 0 ? LOTE_SENAL + senal : incompleto ? LOTE_INCOMPLETO : LOTE_BIEN;
}

int EscribirDocumento(const std::string& texto, std::FILE* salida, std::FILE* errores)
{
    errno = 0;
    const bool escrito = std::fputs(texto.c_str(), salida) >= 0;
    const int codigo = errno;
    const bool vaciado = std::fflush(salida) == 0;
    if (escrito && vaciado && !std::ferror(salida))
        return LOTE_BIEN;
    const int causa = codigo != 0 ? codigo : errno;
    const std::string por_que = causa == ENOSPC || causa == EDQUOT ? std::string("no queda espacio en el disco")
                                : causa == EBADF                   ? std::string("está cerrada")
                                                                   : std::string(std::strerror(causa));
    std::fprintf(errores, "vastreno-cli: el documento no pudo escribirse entero en la salida estándar: %s\n",
                 por_que.c_str());
    std::fflush(errores);
    return LOTE_DATOS;
}
