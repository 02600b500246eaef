#include "cli/lote_opciones.h"

#include "cli/barrido_lote.h"
#include "cli/lote.h"
#include "cli/lote_servicios.h"
#include "cli/lote_uso.h"
#include "pattern/esfera.h"
#include "pattern/suelo_datos.h"
#include "pattern/textos.h"
#include "platform/numeros.h"
#include "solver/paralelo.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>

namespace lote {

namespace {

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

} // namespace

const OpcionEsfera* OpcionDeEsfera(const std::string& opcion)
{
    static const OpcionEsfera opciones[] = {
        {"--mapa-png", DibujoEsfera::MAPA, FormatoImagen::PNG},
        {"--mapa-svg", DibujoEsfera::MAPA, FormatoImagen::SVG},
        {"--mapa-pdf", DibujoEsfera::MAPA, FormatoImagen::PDF},
        {"--patron3d-png", DibujoEsfera::PATRON_3D, FormatoImagen::PNG},
        {"--patron3d-svg", DibujoEsfera::PATRON_3D, FormatoImagen::SVG},
        {"--patron3d-pdf", DibujoEsfera::PATRON_3D, FormatoImagen::PDF},
    };
    for (const OpcionEsfera& o : opciones)
        if (opcion == o.nombre)
            return &o;
    return nullptr;
}

const char* NombreOpcionEsfera(const Imagen& im)
{
    static const char* const nombres[2][3] = {{"--mapa-png", "--mapa-svg", "--mapa-pdf"},
                                              {"--patron3d-png", "--patron3d-svg", "--patron3d-pdf"}};
    return nombres[im.dibujo == DibujoEsfera::PATRON_3D][static_cast<int>(im.formato)];
}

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
        } else if (a == "--suelo") {
            if (falta(1) || !TipoSueloDeClave(argumentos[i + 1], &op->suelo.tipo))
                return uso("--suelo necesita libre, perfecto o real");
            op->tipo_suelo_dado = true;
            ++i;
        } else if (a == "--dipolos") {
            if (falta(1) || !DipolosSueloDeClave(argumentos[i + 1], &op->suelo.dipolos))
                return uso("--dipolos necesita verticales u horizontales");
            op->dipolos_dados = true;
            ++i;
        } else if (a == "--permitividad") {
            if (falta(1) || !Numero(argumentos[i + 1], &op->suelo.permitividad))
                return uso("--permitividad necesita un número (permitividad relativa del suelo)");
            op->permitividad_dada = true;
            ++i;
        } else if (a == "--conductividad") {
            if (falta(1) || !Numero(argumentos[i + 1], &op->suelo.conductividad))
                return uso("--conductividad necesita un número (S/m)");
            op->conductividad_dada = true;
            ++i;
        } else if (a == "--ganancia-media") {
            op->ganancia_media = true;
        } else if (a == "--maximo-esfera") {
            op->maximo_esfera = op->ajustes_barrido.maximo_esfera = true;
        } else if (a == "--esfera") {
            if (falta(2) || !Numero(argumentos[i + 1], &op->paso_theta) || !Numero(argumentos[i + 2], &op->paso_phi))
                return uso("--esfera necesita dos números (pasos de theta y de phi en grados)");
            // The steps' own checks; the memory is looked at once the
            // antenna is solved.
            if (const std::string fallo = ComprobarRejilla(op->paso_theta, op->paso_phi, UINT64_MAX); !fallo.empty())
                return uso("--esfera: " + fallo);
            op->esfera = true;
            i += 2;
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
        } else if (const OpcionEsfera* o = OpcionDeEsfera(a)) {
            if (falta(1) || argumentos[i + 1].empty())
                return uso(a + " necesita el nombre del archivo");
            op->mapas.push_back({o->formato, argumentos[i + 1], o->dibujo});
            ++i;
        } else if (a == "--suelo-mapa") {
            if (falta(1) || !Numero(argumentos[i + 1], &op->suelo_mapa) || !std::isfinite(op->suelo_mapa) ||
                std::fabs(op->suelo_mapa) > 1000)
                return uso("--suelo-mapa necesita un número entre -1000 y 1000 (dBi)");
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
        } else if (a == "--optimizar") {
            return uso("--optimizar va en primer lugar, seguida del archivo de objetivos (y si se quiere --guardar)");
        } else if (a.size() > 1 && a[0] == '-' && a != "-") {
            return uso("opción desconocida " + TextoCitado(a));
        } else if (op->archivo.empty()) {
            op->archivo = a;
        } else {
            return uso("sobra el argumento " + TextoCitado(a));
        }
        // The option and its values go to a child of a shared sweep, but
        // for the files, which the parent writes alone.
        const char* const del_padre[] = {"--png", "--svg", "--mapa-png", "--mapa-svg", "--mapa-pdf", "--patron3d-png",
                                         "--patron3d-svg", "--patron3d-pdf", "--informe", "--csv", "--guardar", "--nec", "--s1p",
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
    if (op->esfera && op->barrido)
        return uso("--esfera es de una sola frecuencia: no cabe con --barrido (use --maximo-esfera)");
    if (!op->csv.empty() && !op->diagrama && !op->barrido && !op->esfera)
        return uso("--csv escribe el corte: no cabe con --sin-diagrama");
    if (!op->imagenes.empty()) {
        if (!op->diagrama)
            return uso("--png y --svg dibujan el diagrama: no caben con --sin-diagrama");
        if (!PuedeDibujar()) {
            std::fprintf(errores, "vastreno-cli: esta compilación no dibuja imágenes (--png, --svg)\n");
            return LOTE_DATOS;
        }
    }

    if (!op->mapas.empty() && !PuedeDibujar()) {
        std::fprintf(errores, "vastreno-cli: esta compilación no dibuja imágenes (--mapa-png, --patron3d-png, ...)\n");
        return LOTE_DATOS;
    }
    if (op->mapas.empty() && std::isfinite(op->suelo_mapa))
        return uso("--suelo-mapa es el suelo de la escala del mapa: necesita --mapa-png, --mapa-svg, --mapa-pdf o "
                   "--patron3d-png, --patron3d-svg, --patron3d-pdf");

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

} // namespace lote
