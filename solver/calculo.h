// The second part of an analysis: what the solver reads beyond the antenna
// (the model and the solve chosen) and everything it writes (the three
// arrays, the counts, the fed power and what the solution was computed
// for).  pattern/estado.h adds the pattern to make the whole analysis.
// Qt-free.
#pragma once

#include "model/cargas.h"
#include "model/declara.h"
#include "model/elemento.h"
#include "platform/memoria.h"
#include "solver/lineas.h"
#include "solver/modelo_calculo.h"
#include "solver/solucion.h"

#include <cstdint>
#include <vector>

// What the solution in the arrays was computed for: the data of every
// element in list order, the loads, conductivities and lines, the frequency, the ground, the kind of feeding,
// the model and the solve; the modes solved, 0 while the arrays hold no
// solution; and the number of the analysis.
struct AntenaResuelta {
    std::vector<elemento> elementos;
    std::vector<Carga> cargas;
    std::vector<Conductor> conductores;
    std::vector<LineaTransmision> lineas;
    long double frecuencia = 0;
    Suelo suelo;
    unsigned char por_corrientes = 0;
    ModeloCalculo modelo = ModeloCalculo::clasico;
    SolucionSistema solucion = SolucionSistema::automatica;
    int modos = 0;
    unsigned long numero = 0;
};

struct Calculo : Antena {
    Calculo() = default;
    ~Calculo(); // frees the arrays (LiberarMatrices)

    ModeloCalculo MODELO = ModeloCalculo::clasico;          // the model of the next analysis
    SolucionSistema SOLUCION = SolucionSistema::automatica; // the solve of the next analysis

    // Memory blocks and their locked addresses.  n = maximo_dipolos:
    //   matriz_v: n + 1 modes (entry n spare)
    //   matriz_i: n + 1 currents (entry n spare)
    //   matriz_z: n x (n + 1) augmented matrix, row by row, plus one spare entry
    HGLOBAL memo_matriz_z = nullptr;
    HGLOBAL memo_matriz_v = nullptr;
    HGLOBAL memo_matriz_i = nullptr;
    complejo* matriz_z = nullptr;
    modo* matriz_v = nullptr;
    complejo* matriz_i = nullptr;

    std::int16_t maximo_dipolos = 0; // the number of modes (not of dipoles) of the analysis
    long double rmax = 0;            // largest distance of a mode centre from the origin
    long double pot = 0;             // sum of Re(V I*) over the fed modes: twice the fed power
    bool monopolos = false;          // the mode layout holds a monopole's modes

    // Number of modes the arrays were last prepared for (0: none).
    int modos_preparados = 0;
    // Bytes the last preparation found free beyond all that the analysis
    // needs: what the fill's pair table may take.  0 when no arrays are
    // prepared.
    std::uint64_t memoria_sobrante = 0;
    // Bytes the last preparation kept aside for the double copy of the
    // refined solve, beyond memoria_sobrante.
    std::uint64_t memoria_copia_doble = 0;
    // Distinct pairs found by the last fill (0 when it went without table).
    long pares_distintos = 0;
    // What the solution in the arrays was computed for.
    AntenaResuelta resuelta;
    // The last average gain (solver/ganancia_media.h) and the number of the
    // analysis whose solution it was computed from (0: none).
    long double ganancia_media = 0;
    unsigned long ganancia_media_numero = 0;
    // The network of the transmission lines as the last fill formed it
    // (solver/lineas.h): empty without lines.
    RedLineas red_lineas;
};
