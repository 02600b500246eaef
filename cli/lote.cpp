#include "cli/lote.h"

#include "cli/antena_json.h"
#include "cli/salida_json.h"
#include "model/declara.h"
#include "model/funcione.h"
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
    "  --direccion THETA PHI  ganancia en esa dirección, en grados (puede repetirse)\n";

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

// Keeps the installed services for the duration of one run.
class Servicios {
public:
    Servicios(ServicioMensajes* m, IndicadorProgreso* p)
        : mensajes_(ServicioMensajesActual()), progreso_(IndicadorProgresoActual())
    {
        InstalarServicioMensajes(m);
        InstalarIndicadorProgreso(p);
    }
    ~Servicios()
    {
        QuitaBarra();
        InstalarServicioMensajes(mensajes_);
        InstalarIndicadorProgreso(progreso_);
    }

private:
    ServicioMensajes* mensajes_;
    IndicadorProgreso* progreso_;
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

struct Opciones {
    std::string archivo;
    bool frecuencia_dada = false;
    long double frecuencia_mhz = 300;
    std::vector<Direccion> direcciones;
};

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

ValorJson Resultados(const Opciones& op)
{
    ValorJson doc = ValorJson::objeto();
    doc.set("frecuencia_mhz", Frec * 1000);
    doc.set("k", k);
    doc.set("modos", static_cast<int>(maximo_dipolos));
    doc.set("rmax", rmax);
    doc.set("pot", pot);
    ValorJson corrientes = ValorJson::lista();
    for (long i = 0; i < maximo_dipolos; ++i)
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
        if ((e->tipo == dipolo || e->tipo == dipolo_doblado) && EsNoNulo(e->alimentacion) && e->modos_dipolo > 0) {
            const long c = ModoAlimentacion(e);
            if (c < maximo_dipolos)
                el.set("tension", Complejo(matriz_v[c].valor));
        }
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
    return doc;
}

} // namespace

int EjecutarLote(const std::vector<std::string>& argumentos, std::FILE* salida, std::FILE* errores)
{
    auto uso = [&](const std::string& que) {
        std::fprintf(errores, "vastreno-cli: %s\n%s", que.c_str(), USO);
        return LOTE_DATOS;
    };
    Opciones op;
    for (std::size_t i = 0; i < argumentos.size(); ++i) {
        const std::string& a = argumentos[i];
        auto falta = [&](std::size_t cuantos) { return i + cuantos >= argumentos.size(); };
        if (a == "--ayuda" || a == "-h" || a == "--help") {
            std::fputs(USO, salida);
            return LOTE_BIEN;
        } else if (a == "--frecuencia") {
            if (falta(1) || !Numero(argumentos[i + 1], &op.frecuencia_mhz))
                return uso("--frecuencia necesita un número (MHz)");
            op.frecuencia_dada = true;
            ++i;
        } else if (a == "--direccion") {
            Direccion d;
            if (falta(2) || !Numero(argumentos[i + 1], &d.theta) || !Numero(argumentos[i + 2], &d.phi))
                return uso("--direccion necesita dos números (theta y phi en grados)");
            op.direcciones.push_back(d);
            i += 2;
        } else if (a.size() > 1 && a[0] == '-' && a != "-") {
            return uso("opción desconocida " + a);
        } else if (op.archivo.empty()) {
            op.archivo = a;
        } else {
            return uso("sobra el argumento " + a);
        }
    }

    MensajesLote mensajes(errores);
    ProgresoTerminal terminal(errores);
    Servicios servicios(&mensajes, isatty(fileno(errores)) ? &terminal : nullptr);

    ReiniciarSolver();
    ReiniciarModelo();
    InicializarVariables();

    AntenaLeida antena;
    if (!op.archivo.empty()) {
        std::string error;
        if (!LeerAntena(op.archivo, &antena, &error)) {
            std::fprintf(errores, "vastreno-cli: %s\n", error.c_str());
            return LOTE_DATOS;
        }
        if (!InstalarElementos(antena.elementos)) {
            MessageBox("No hay memoria suficiente. Utilize menos elementos.", "Atención:");
            return LOTE_FALLO_CALCULO;
        }
    }
    if (op.frecuencia_dada)
        antena.frecuencia_mhz = op.frecuencia_mhz;
    if (antena.frecuencia_mhz <= 0) {
        MessageBox("¿Frecuencia 0 o negativa?", "Datos incorrectos:");
        return LOTE_DATOS;
    }
    Frec = antena.frecuencia_mhz / 1000;
    Lambda = 30 / Frec;
    ALIMCORR = antena.por_corrientes ? 1 : 0;
    ANTENA = antena.por_corrientes ? Ali : Generica;

    // The checks of the element editors' "Cerrar", in their order.
    numero_actual = 1;
    for (elemento_actual = primer_elemento; elemento_actual;
         elemento_actual = elemento_actual->siguiente_elemento, ++numero_actual)
        if (!VerificarDatos())
            return LOTE_DATOS;
    elemento_actual = primer_elemento;
    numero_actual = 1;
    if (Colision() || !Alimentacion())
        return LOTE_DATOS;

    if (!InicializarMatrices()) {
        if (maximo_dipolos == 0 && NumeroModos() == 0)
            MessageBox("La antena no tiene ningún modo que analizar.", "Atención:");
        LiberarMatrices();
        return LOTE_FALLO_CALCULO;
    }
    if (!CalcularResultados())
        return LOTE_FALLO_CALCULO;
    QuitaBarra();

    const std::string texto = Resultados(op).texto();
    std::fputs(texto.c_str(), salida);
    std::fflush(salida);
    return LOTE_BIEN;
}
