// The antenna model: the element list with its cursor and what the user
// defined, held in an Antena; the angle conversion.
#pragma once

#include "model/cargas.h"
#include "model/elemento.h"
#include "model/lineas.h"
#include "model/suelo.h"
#include "model/valores_constructores.h"

#include <cstdint>
#include <vector>

// pi as the double-precision value, widened.
constexpr long double PI = 3.141592653589793;

// The one conversion between degrees and radians of the whole program:
// angle x pi / 180 with pi the double-precision value, in the precision of
// the argument (the feed phase is converted in double precision).
template <class Real>
constexpr Real GradosARadianes(Real grados) { return grados * static_cast<Real>(PI) / 180; }
template <class Real>
constexpr Real RadianesAGrados(Real radianes) { return radianes * 180 / static_cast<Real>(PI); }

// The antenna's values besides its element list, with their start values:
// copied and put back as one.
struct DatosAntena {
    TAntena ANTENA = Generica;            // how the antenna was defined
    unsigned char ALIMCORR = 0;           // 1: current-fed antenna
    long double Frec = 0.3;               // working frequency, GHz (set it with FijarFrecuencia)
    long double Lambda = 30 / static_cast<long double>(0.3); // wavelength, cm (30 / Frec)
    long double k = 0;                    // wave number, rad/m (set by the analysis)

    Suelo suelo;                          // the ground under the antenna: free space unless set

    // The lumped loads on the elements' dipoles and the conductivity of the
    // elements' wires (model/cargas.h), each naming its element by its
    // number in the list; none: perfect, unloaded wires.  Kept beside the
    // list rather than in the element records, which are plain values
    // compared and written field by field (model/campos_elemento.h).
    std::vector<Carga> cargas;
    std::vector<Conductor> conductores;
    // The transmission lines between the feed points of the elements
    // (model/lineas.h), naming them by number in the list; none: every
    // dipole stands alone.
    std::vector<LineaTransmision> lineas;

    // What the builders' dialogs remember.
    ValoresYagi valores_yagi;
    ValoresArray valores_array;
    ValoresLogPeriodica valores_logperiodica;
};

// What the user defined: the element list with its cursor, the frequency,
// the kind of feeding and the builders' remembered values.  The first part
// of an analysis (solver/calculo.h adds the arrays and the solution,
// pattern/estado.h the pattern); the names are the program's own.  An
// object owns its element list and frees it when it goes.
struct Antena : DatosAntena {
    Antena() = default;
    ~Antena();
    Antena(const Antena&) = delete;
    Antena& operator=(const Antena&) = delete;

    // Element list: doubly linked, never empty after InicializarVariables.
    elemento* primer_elemento = nullptr;
    elemento* ultimo_elemento = nullptr;
    elemento* elemento_actual = nullptr;  // cursor of the definition dialogs
    std::int16_t numero_actual = 0;       // 1-based position of the cursor
    std::int16_t ultimo_numero = 0;       // number of elements
};

// The working frequency, in GHz, with the wavelength that goes with it.
void FijarFrecuencia(Antena& an, long double ghz);

// Puts the antenna back to its values at program start, freeing the element
// list (which becomes empty until InicializarVariables); the builders'
// values stay (ReiniciarNucleo puts them back too).
void ReiniciarModelo(Antena& an);

// The element every new list starts with: a centre-fed half-wave dipole at
// 300 MHz (links null).
elemento ElementoPredeterminado();

// A new element from the free store with the given contents (links null);
// nullptr when it cannot be allocated.
elemento* NuevoElemento(const elemento& datos);

// A chain of elements linked both ways, given by its two ends (the list's
// own, or one being built apart from it): appends `nuevo` at the end, and
// frees a whole chain from its last element back.
void EnlazarAlFinal(elemento*& primero, elemento*& ultimo, elemento* nuevo);
void BorrarCadena(elemento* ultimo);

// Frees every element, from the last back to the first, and leaves the list
// empty (all pointers null, both numbers 0) with no loads, conductivities or
// lines (they name elements of the list).
void BorrarLista(Antena& an);

// Element number `numero` (from 1) of the list, as loads, conductivities and
// lines name theirs; nullptr when the list has none of that number.
const elemento* ElementoNumero(const Antena& an, std::int32_t numero);
elemento* ElementoNumero(Antena& an, std::int32_t numero);

// Appends an element at the end of the list; the cursor does not move.
void AnadirElemento(Antena& an, elemento* nuevo);

// Makes `unico` the whole list with the cursor on it, numbered 1 of 1, with
// no loads, conductivities or lines.
void ListaDeUno(Antena& an, elemento* unico);
