// The batch analyser's command line: the options of a run, read and
// checked against each other before any work.
#pragma once

#include "model/suelo.h"
#include "pattern/barrido.h"
#include "pattern/servicios.h"
#include "solver/modelo_calculo.h"
#include "solver/solucion.h"

#include <cstdio>
#include <limits>
#include <string>
#include <vector>

namespace lote {

// What a step of the run returns when the run goes on; any other value is
// the exit status.
constexpr int SEGUIR = -1;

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
    // The sphere's pictures: which.
    DibujoEsfera dibujo = DibujoEsfera::MAPA;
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
    // --maximo-esfera: the maximum over the whole sphere (and, in a sweep,
    // at each point); --esfera: the gain grid of these steps (degrees),
    // which brings the maximum too.
    bool maximo_esfera = false;
    bool esfera = false;
    long double paso_theta = 0, paso_phi = 0;
    // The ground's options, each over the file's ground (or free space).
    bool tipo_suelo_dado = false, dipolos_dados = false, permitividad_dada = false, conductividad_dada = false;
    Suelo suelo;

    bool diagrama = true;
    bool corte_dado = false;
    bool corte_theta = false;
    Valores angulo, precision, margen, escala, nivel;
    std::vector<Imagen> imagenes;
    // The sphere's pictures (--mapa-png, --mapa-svg, --mapa-pdf and
    // --patron3d-png, --patron3d-svg, --patron3d-pdf) and the floor of their
    // scale, dBi (not finite: the map's own).
    std::vector<Imagen> mapas;
    long double suelo_mapa = std::numeric_limits<long double>::quiet_NaN();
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

// The options of the sphere's pictures: name, picture and format; null
// for another option.  And the option that asks for a picture.
struct OpcionEsfera {
    const char* nombre;
    DibujoEsfera dibujo;
    FormatoImagen formato;
};
const OpcionEsfera* OpcionDeEsfera(const std::string& opcion);
const char* NombreOpcionEsfera(const Imagen& im);

// Reads the command line into *op.  SEGUIR when the run goes on, otherwise
// the exit status (help written, or a usage fault reported).
int LeerOpciones(const std::vector<std::string>& argumentos, Opciones* op, std::FILE* salida, std::FILE* errores);

} // namespace lote
