// State of the antenna model shared by every module: the element list with
// its cursor and the global analysis state.
#pragma once

#include "model/elemento.h"

#include <cstdint>

// pi as the double-precision value, widened.
constexpr long double PI = 3.141592653589793;

// The one conversion between degrees and radians of the whole program:
// angle x pi / 180 with pi the double-precision value, in the precision of
// the argument (the feed phase is converted in double precision).
template <class Real>
constexpr Real GradosARadianes(Real grados) { return grados * static_cast<Real>(PI) / 180; }
template <class Real>
constexpr Real RadianesAGrados(Real radianes) { return radianes * 180 / static_cast<Real>(PI); }

// Element list: doubly linked, never empty after start-up.
extern elemento* primer_elemento;
extern elemento* ultimo_elemento;
extern elemento* elemento_actual;  // cursor of the definition dialogs
extern std::int16_t numero_actual; // 1-based position of the cursor
extern std::int16_t ultimo_numero; // number of elements

// Analysis state.
extern TAntena ANTENA;              // how the antenna was defined
extern unsigned char ALIMCORR;      // 1: current-fed antenna
extern long double Frec;            // working frequency, GHz
extern long double Lambda;          // wavelength, cm (30 / Frec)
extern long double k;               // wave number, rad/m
extern std::int16_t maximo_dipolos; // number of modes (not of dipoles) of the analysis
extern long double rmax;            // largest distance of a mode centre from the origin
extern long double pot;             // sum of Re(V I*) over the fed modes: twice the fed power
extern long double DIRECTIVIDAD;    // a gain, not a directivity: the gain at the maximum of the last diagram

// The working frequency, in GHz, with the wavelength that goes with it.
void FijarFrecuencia(long double ghz);

// Puts the model state back to its values at program start, freeing the
// element list (which becomes empty until InicializarVariables).
void ReiniciarModelo();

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
// empty (all pointers null, both numbers 0).
void BorrarLista();

// Appends an element at the end of the list; the cursor does not move.
void AnadirElemento(elemento* nuevo);

// Makes `unico` the whole list with the cursor on it, numbered 1 of 1.
void ListaDeUno(elemento* unico);
