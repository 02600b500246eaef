// What the library's objects hold of the core, and the steps every call
// shares: the messages of a call kept for its exception, the conversions
// between the public records and the core's.  Not installed.
#pragma once

#include "vastreno/vastreno.h"

#include "definition/archivo.h"
#include "model/declara.h"
#include "model/elemento.h"
#include "pattern/barrido.h"
#include "pattern/estado.h"
#include "platform/mensajes.h"

#include <memory>
#include <string>
#include <vector>

namespace vastreno {

// The analysis of an Antena, with what the core keeps outside it for a
// front end: the swept range of the cut not in force, the sweep's settings
// of the file read, its name and its notices.
struct Antena::Datos {
    Analisis an;
    long double otro_min = -PI, otro_max = PI;
    ::AjustesBarrido barrido;
    std::string nombre;                 // the file read, as given; empty for none
    std::vector<std::string> avisos;    // the file's notices
    bool con_barrido = false;           // the file had sweep settings, or a sweep was run
    std::vector<std::string> avisos_calculo; // the messages of the last solve that went through
    // The list was changed element by element since it last passed the
    // checks of the files and of the editors.
    bool por_comprobar = false;
};

struct Barrido::Datos {
    ::ResultadoBarrido r;
    AjustesBarrido ajustes;
    std::vector<PuntoBarrido> puntos;
    std::vector<int> alimentados;       // the fed elements of the antenna swept
    std::string nombre;                 // of the antenna swept
};

namespace interno {

// A call's turn in the process.  The library's calls run side by side on
// different threads; an optimisation, whose core installs the process's
// services (messages, progress, drawing) for its run, runs alone: it waits
// for the calls under way, and calls made meanwhile wait for it.  Only a
// thread's outermost call takes a turn, so that calls nest (a sweep's or an
// optimisation's progress function may call the library).
class TurnoLlamada {
public:
    TurnoLlamada();
    ~TurnoLlamada();
    TurnoLlamada(const TurnoLlamada&) = delete;
    TurnoLlamada& operator=(const TurnoLlamada&) = delete;
};
class TurnoExclusivo {
public:
    // An Error when the thread is inside a call of the library already
    // (it would wait for itself).
    TurnoExclusivo();
    ~TurnoExclusivo();
    TurnoExclusivo(const TurnoExclusivo&) = delete;
    TurnoExclusivo& operator=(const TurnoExclusivo&) = delete;
};

// The messages given on this thread while one call of the library runs:
// kept (not shown) for the exception the call throws when it fails.  It
// holds the call's turn.
class Llamada {
public:
    // Throws the messages given so far, or `sin_mensaje` when none was given
    // (the analysis stopped by a request to stop says so).
    [[noreturn]] void Fallar(const std::string& sin_mensaje = "El cálculo no pudo hacerse.") const;
    // The texts given so far.
    std::vector<std::string> Textos() const;

private:
    TurnoLlamada turno_;
    MensajesRetenidos mensajes_;
};

// A fresh analysis with the program's default antenna.
std::unique_ptr<Antena::Datos> Nueva(const Llamada& ll);

// A file's antenna and settings made the analysis's, through the checks the
// batch analyser makes on them.
void Poner(Antena::Datos& d, ArchivoAntena* a, const Llamada& ll);

// A list changed element by element put through the checks of the files
// and of the editors before it is analysed or written.
void Comprobar(Antena::Datos& d, const Llamada& ll);

// The solution and the cut brought up to date, as the batch analyser
// computes them; an Error with the messages when they cannot be.
void Resuelta(Antena::Datos& d, const Llamada& ll);
void Cortada(Antena::Datos& d, const Llamada& ll);

// Element n (from 1) of the list; an Error when the list has none such.
elemento& Elemento(Antena::Datos& d, int numero);

// Everything computed is out of date.
void Cambiada(Analisis& an);

// The ground of the library as the core's, its constants through the one
// check of the files, the options and the "Suelo" dialog (an Error with its
// message when they fail); and back.
::Suelo AlCore(const Suelo& s);
Suelo DelCore(const ::Suelo& s);

// A fault the core returned as a text instead of a message.
[[noreturn]] void FallarCon(const std::string& mensaje);

complejo AlCore(Complejo c);
Complejo DelCore(const complejo& c);

// The core's sweep settings and back (degrees both sides).
::AjustesBarrido AlCore(const AjustesBarrido& a);
AjustesBarrido DelCore(const ::AjustesBarrido& a);

// The core's sweep result as the library's.
std::vector<PuntoBarrido> PuntosDelCore(const ::ResultadoBarrido& r);

} // namespace interno
} // namespace vastreno
