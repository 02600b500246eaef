#include "cli/lote.h"

#include "cli/antena_json.h"
#include "cli/salida_json.h"
#include "definition/constructores.h"
#include "definition/edicion.h"
#include "model/declara.h"
#include "model/funcione.h"
#include "pattern/ajustes_datos.h"
#include "pattern/estado.h"
#include "pattern/procesos.h"
#include "pattern/servicios.h"
#include "platform/mensajes.h"
#include "platform/progreso.h"
#include "solver/adaptar.h"
#include "solver/vastreno.h"

#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace {

const char* const USO =
    "uso: vastreno-cli [ANTENA.json] [--frecuencia MHZ] [--direccion THETA PHI]...\n"
    "  Analiza la antena del archivo (sin archivo, el dipolo de media onda a 300 MHz)\n"
    "  y escribe los resultados en JSON por la salida estándar.\n"
    "  --frecuencia MHZ       frecuencia de trabajo en MHz (sustituye a la del archivo)\n"
    "  --direccion THETA PHI  ganancia en esa dirección, en grados (puede repetirse)\n"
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
    "  --xy                   diagrama cartesiano en las imágenes (por omisión polar)\n"
    "  --tamano ANCHO ALTO    área de dibujo de las imágenes en píxeles (por omisión 381 336)\n"
    "  Estado de salida: 0 analizada, 1 el análisis no pudo hacerse, 2 orden, archivo o datos\n"
    "  incorrectos, o una imagen que no pudo escribirse (entonces no se escribe el documento).\n";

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

// On a terminal, progress is one line rewritten in place.
class ProgresoTerminal final : public IndicadorProgreso {
public:
    explicit ProgresoTerminal(std::FILE* f) : f_(f) {}
    void Barra(const char* mensaje, std::int32_t progreso, std::int32_t maximo) override
    {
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
    int ultimo_ = -1;
    const char* texto_ = nullptr;
    bool visible_ = false;
};

// Off a terminal, no progress is shown.
class SinProgreso final : public IndicadorProgreso {
public:
    void Barra(const char*, std::int32_t, std::int32_t) override {}
    void Quita() override {}
};

// The batch analyser's services for one run; the progress line goes when the
// run ends, however it ends.
class ServiciosLote {
public:
    explicit ServiciosLote(std::FILE* errores)
        : mensajes_(errores), terminal_(errores),
          instalados_({.mensajes = &mensajes_,
                       .progreso = isatty(fileno(errores)) ? static_cast<IndicadorProgreso*>(&terminal_) : &nada_})
    {
    }
    ~ServiciosLote() { QuitaBarra(); }

private:
    MensajesLote mensajes_;
    ProgresoTerminal terminal_;
    SinProgreso nada_;
    ServiciosInstalados instalados_;
};

bool Numero(const std::string& texto, long double* x)
{
    if (texto.empty())
        return false;
    char* fin = nullptr;
    errno = 0;
    const long double v = std::strtold(texto.c_str(), &fin);
    if (*fin != '\0' || !std::isfinite(v))
        return false;
    *x = v;
    return true;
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

    bool diagrama = true;
    bool corte_theta = false;
    Valores angulo, precision, margen, escala, nivel;
    std::vector<Imagen> imagenes;
    std::string informe;
    bool xy = false;
    int ancho = 381, alto = 336;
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
// fault is reported with its dialog's message.  On success the plot state
// holds the values.
bool AplicarDiagrama(const Opciones& op)
{
    std::string fallo;
    CORTETHETA = op.corte_theta ? 1 : 0;

    long double angulo = op.corte_theta ? TH90 : PHI;
    if (op.angulo.dada)
        fallo = ComprobarAnguloFijo(op.corte_theta ? "Theta" : "Phi", Campo(op.angulo.textos[0], &angulo));

    long double tm = XMIN * 180 / PI, TM = XMAX * 180 / PI;
    if (fallo.empty() && op.margen.dada) {
        const CampoLeido minimo = Campo(op.margen.textos[0], &tm);
        const CampoLeido maximo = minimo ? Campo(op.margen.textos[1], &TM) : std::nullopt;
        fallo = ComprobarMargen(op.corte_theta ? "Phi" : "Theta", minimo, maximo);
    }

    long double precision = PRECISION;
    if (fallo.empty() && op.precision.dada)
        fallo = ComprobarPrecision(Campo(op.precision.textos[0], &precision));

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

    if (op.corte_theta)
        TH90 = angulo;
    else
        PHI = angulo;
    if (op.margen.dada) {
        XMIN = tm * PI / 180;
        XMAX = TM * PI / 180;
    }
    PRECISION = static_cast<int>(precision);
    YMIN = ym;
    YMAX = YM;
    ANCHODESEADO = nivel;
    return true;
}

// The maximum gain in dB.  A cut with no gain at all reports the floor that
// its stored levels were given (-150 dB, or -400 dB with a scale reaching
// below -150 dB) instead of an infinite level.
long double Decibelios(long double g)
{
    if (g > 0)
        return 10 * std::log10(g);
    return YMIN < -150 ? -400.0L : -150.0L;
}

ValorJson ResultadoDiagrama()
{
    ValorJson d = ValorJson::objeto();
    d.set("corte", CORTETHETA ? "theta" : "phi");
    d.set("angulo", CORTETHETA ? TH90 : PHI);
    d.set("ganancia_max_dbi", Decibelios(DIRECTIVIDAD));
    d.set("direccion_max_grados", XMAXIMO * 180 / PI);
    d.set("ancho_haz_grados", 2 * ANCHOHAZ * 180 / PI);
    d.set("nivel_db", ANCHODESEADO);
    ValorJson puntos = ValorJson::lista();
    listaF.PrimeraCaja();
    for (tagCaja c = listaF.MiraCaja(); c.cox != FINLISTA && c.coy != FINLISTA; c = listaF.MiraCaja()) {
        ValorJson p = ValorJson::lista();
        p.push_back(c.cox * 180 / PI);
        p.push_back(c.coy);
        puntos.push_back(std::move(p));
    }
    d.set("puntos", std::move(puntos));
    return d;
}

ValorJson Complejo(const complejo& c)
{
    ValorJson v = ValorJson::lista();
    v.push_back(c.r);
    v.push_back(c.i);
    return v;
}

const char* NombreTipo(tipo_elemento t)
{
    switch (t) {
    case dipolo: return "dipolo";
    case dipolo_doblado: return "dipolo_doblado";
    case plano: return "plano";
    case reflector: return "reflector";
    }
    return "?";
}

ValorJson Resultados(const Opciones& op, bool con_diagrama)
{
    ValorJson doc = ValorJson::objeto();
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
        el.set("tipo", NombreTipo(e->tipo));
        complejo z;
        el.set("impedancia", ImpedanciaEntrada(e, &z) ? Complejo(z) : ValorJson());
        // The voltage at the terminals, as the data panel shows it.
        complejo v;
        if ((e->tipo == dipolo || e->tipo == dipolo_doblado) && EsNoNulo(e->alimentacion))
            el.set("tension", TensionTerminal(e, &v) ? Complejo(v) : ValorJson());
        elementos.push_back(std::move(el));
    }
    doc.set("elementos", std::move(elementos));

    ValorJson direcciones = ValorJson::lista();
    for (const Direccion& d : op.direcciones) {
        ValorJson dj = ValorJson::objeto();
        dj.set("theta", d.theta);
        dj.set("phi", d.phi);
        const long double g = ganancia(d.theta * PI / 180, d.phi * PI / 180);
        dj.set("ganancia_dbi", g > 0 ? ValorJson(10 * std::log10(g)) : ValorJson());
        direcciones.push_back(std::move(dj));
    }
    doc.set("direcciones", std::move(direcciones));
    if (con_diagrama)
        doc.set("diagrama", ResultadoDiagrama());
    return doc;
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
    auto uso = [&](const std::string& que) {
        std::fprintf(errores, "vastreno-cli: %s\n%s", que.c_str(), USO);
        return LOTE_DATOS;
    };
    for (std::size_t i = 0; i < argumentos.size(); ++i) {
        const std::string& a = argumentos[i];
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
        } else if (a == "--corte") {
            if (falta(1) || (argumentos[i + 1] != "phi" && argumentos[i + 1] != "theta"))
                return uso("--corte necesita phi o theta");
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
        } else if (a.size() > 1 && a[0] == '-' && a != "-") {
            return uso("opción desconocida " + a);
        } else if (op->archivo.empty()) {
            op->archivo = a;
        } else {
            return uso("sobra el argumento " + a);
        }
    }

    if (!op->informe.empty()) {
        if (!op->diagrama)
            return uso("--informe imprime el diagrama: no cabe con --sin-diagrama");
        if (!PuedeDibujar()) {
            std::fprintf(errores, "vastreno-cli: esta compilación no escribe informes (--informe)\n");
            return LOTE_DATOS;
        }
    }
    if (!op->imagenes.empty()) {
        if (!op->diagrama)
            return uso("--png y --svg dibujan el diagrama: no caben con --sin-diagrama");
        if (!PuedeDibujar()) {
            std::fprintf(errores, "vastreno-cli: esta compilación no dibuja imágenes (--png, --svg)\n");
            return LOTE_DATOS;
        }
    }

    return SEGUIR;
}

// The antenna of the file (or the default one) installed at the working
// frequency, through the checks its dialogs make.  SEGUIR, or the exit
// status after a message.
int InstalarAntena(const Opciones& op, std::FILE* errores)
{
    AntenaLeida antena;
    if (!op.archivo.empty()) {
        std::string error;
        if (!LeerAntena(op.archivo, &antena, &error)) {
            std::fprintf(errores, "vastreno-cli: %s\n", error.c_str());
            return LOTE_DATOS;
        }
        if (!ReemplazarLista(antena.elementos))
            return LOTE_FALLO_CALCULO;
        elemento_actual = primer_elemento;
        numero_actual = 1;
    }
    if (op.frecuencia_dada)
        antena.frecuencia_mhz = op.frecuencia_mhz;
    // The frequency dialog's check, the wavelength derived from the frequency.
    const std::string fallo = ComprobarFrecuencia(
        antena.frecuencia_mhz, antena.frecuencia_mhz > 0 ? 300 / antena.frecuencia_mhz : 0);
    if (!fallo.empty()) {
        MessageBox(fallo, TITULO_AJUSTES);
        return LOTE_DATOS;
    }
    Frec = antena.frecuencia_mhz / 1000;
    Lambda = 30 / Frec;
    ALIMCORR = antena.por_corrientes ? 1 : 0;
    ANTENA = antena.por_corrientes ? Ali : Generica;

    // A list of elements passes the checks of the element editors'
    // "Cerrar", in their order.  A list made by the Yagi or array builder has
    // passed the builder's own checks and is analysed as the builder's
    // dialog leaves it.
    if (!antena.construida && !ComprobarLista())
        return LOTE_DATOS;

    return SEGUIR;
}

// The analysis of the installed antenna.  SEGUIR, or the exit status.
int Analizar()
{
    if (!InicializarMatrices()) {
        if (maximo_dipolos == 0 && NumeroModos() == 0)
            MessageBox("La antena no tiene ningún modo que analizar.", "Atención:");
        LiberarMatrices();
        return LOTE_FALLO_CALCULO;
    }
    if (!CalcularResultados())
        return LOTE_FALLO_CALCULO;
    QuitaBarra();
    return SEGUIR;
}

// The cut of "Diagrama" and the pictures and the report asked for.  SEGUIR,
// or the exit status.
int Dibujar(const Opciones& op, std::FILE* errores)
{
    // The cut of "Diagrama" on a fresh start, on the solution just
    // computed: nothing is drawn here (no drawing is installed).
    CALCULAR = 0;
    MODIFICADO = 1;
    COMPARAR = 0;
    EJESAUTOMATICO = 0;
    POLARES = op.xy ? 0 : 1;
    Diagrama();
    if (MODIFICADO)
        return LOTE_FALLO_CALCULO;
    for (const Imagen& im : op.imagenes) {
        std::string error;
        if (!ImagenesActuales()->Diagrama(im.formato, im.ruta, op.ancho, op.alto, !op.xy, &error)) {
            std::fprintf(errores, "vastreno-cli: %s: %s\n", im.ruta.c_str(), error.c_str());
            return LOTE_DATOS;
        }
    }
    std::string error;
    if (!op.informe.empty() && !ImagenesActuales()->Informe(op.informe, &error)) {
        std::fprintf(errores, "vastreno-cli: %s: %s\n", op.informe.c_str(), error.c_str());
        return LOTE_DATOS;
    }
    return SEGUIR;
}

} // namespace

int EjecutarLote(const std::vector<std::string>& argumentos, std::FILE* salida, std::FILE* errores)
{
    Opciones op;
    if (const int estado = LeerOpciones(argumentos, &op, salida, errores); estado != SEGUIR)
        return estado;

    const ServiciosLote servicios(errores);

    ReiniciarSolver();
    ReiniciarModelo();
    ReiniciarPatron();
    InicializarVariables();
    if (!AplicarDiagrama(op))
        return LOTE_DATOS;
    int estado = InstalarAntena(op, errores);
    if (estado == SEGUIR)
        estado = Analizar();
    if (estado == SEGUIR && op.diagrama)
        estado = Dibujar(op, errores);
    if (estado != SEGUIR)
        return estado;

    const std::string texto = Resultados(op, op.diagrama).texto();
    std::fputs(texto.c_str(), salida);
    std::fflush(salida);
    return LOTE_BIEN;
}
