// NEC-2 card decks, both ways, without Qt.
//
// Writing: any voltage-fed antenna becomes a deck that nec2c and the other
// NEC-2 readers run: every dipole of every element as the mode layout places
// it, one GW wire each with as many segments as the dipole has modes (a
// folded dipole as its two wires, joined at both ends and fed on the middle
// segment of the first), the tag of every wire the number of its element,
// the ground (GE 0 in free space; GE 1 with GN 1 over a perfect ground, GN 0
// with its permittivity and conductivity over a real one), one voltage
// source per fed element, the loads (LD 0 series and LD 1 parallel R-L-C,
// LD 4 a fixed R + jX, each on the segment of the mode that carries it) and
// the wires' conductivities (LD 5 over every segment of the element), one
// TL card per transmission line (from the feed segment of one element's
// wire to that of the other's: the middle segment of a dipole, which then
// needs an odd number of modes, or a monopole's base; Z0 negative for a
// crossed line, the length 0 when the line's is, which NEC-2 then takes as
// the distance between the two segments' centres, and the shunt
// admittances at both ends), the working frequency and the pattern cut of
// the diagram.  Over a ground the deck's z is up: for horizontal dipoles the
// deck is the antenna turned, deck (x, y, z) = program (y, z, x).
//
// Reading: the decks made of what the program models (straight wires all
// parallel to one axis, x, y or z, in free space or over a ground of GE and
// GN, voltage sources at the middle of a wire, lumped loads of LD 0, 1 and 4
// and a conductivity of LD 5 over whole wires, transmission lines of TL
// whose both ends are a feed segment, one frequency) become a list of
// dipoles; any other card or value (a TL on another segment, an NT network)
// is refused naming its line.  A wire that a line reaches and no EX feeds
// is an unfed dipole; a wire of an even number of segments that a source or
// a line reaches at one of its two middle segments gets one mode more, so
// that both sit at its centre.  A segment's sense is its wire's, from the
// first end the GW card gives to the second: a straight line of NEC-2
// between wires given in opposite senses is a crossed one in the program's
// terms (and the other way round).  A load
// on segment s of a wire of N segments sits on its mode s (from the lower
// end), at its centre: (2 s - N - 1) / (N + 1) along a dipole, (s - 1) / N
// up a monopole; loads on one segment add, as NEC-2 adds them.  Wires
// along z keep their frame (vertical dipoles over a ground); along y they
// are turned by the writer's rotation back, program (x, y, z) = deck (z, x,
// y), and along x by program (x, y, z) = deck (z, -y, x): horizontal
// dipoles at the deck's height z over a ground, most published Yagis with
// their boom along the program's y.
//
// Numbers: every real is read as an extended value, as the antenna files
// are, and written as the shortest text that reads back to the same value,
// unless a card would pass the 132 columns that nec2c reads even with single
// blanks between its fields: then its longest fields are rounded, positions
// to 1e-9 m.
#pragma once

#include "definition/archivo.h"
#include "model/elemento.h"
#include "model/lineas.h"
#include "model/suelo.h"

#include <string>
#include <vector>

// Longest line nec2c reads (characters, without the line end).
constexpr std::size_t COLUMNAS_NEC = 132;

// The pattern cut a deck asks for: a phi cut (theta swept over the whole
// turn) or a theta cut (phi swept), in 5 * precision steps, in the cuts'
// frame (pattern/marco_suelo.h), which over a ground is the deck's: an
// elevation cut at an azimuth or an azimuth cut at an elevation.
struct CorteNec {
    bool theta = false;    // false: phi fixed at `angulo`; true: theta fixed
    long double angulo = 90; // degrees
    int precision = 50;
};

struct AntenaNec {
    std::string nombre;              // shown in the comments (a file name)
    long double frecuencia_mhz = 300;
    bool por_corrientes = false;     // current-fed: no deck can be written
    std::vector<elemento> elementos; // in list order
    std::vector<Carga> cargas;       // naming their elements by number
    std::vector<Conductor> conductores;
    std::vector<LineaTransmision> lineas; // naming their elements by number
    Suelo suelo;                     // free space, or the ground of GE 1 and GN
    CorteNec corte;
};

// The deck of the antenna.  false with a message in *error when it cannot be
// written (a current-fed antenna, a value that is not finite, a dipole
// without modes).
bool EscribirNecTexto(const AntenaNec& antena, std::string* texto, std::string* error);
// The same into a file, written beside the old one and renamed over it; a
// file that cannot be written is an error too.  The messages begin with the
// path.
bool EscribirNec(const std::string& ruta, const AntenaNec& antena, std::string* error);

// What a deck holds.
struct MazoNec {
    long double frecuencia_mhz = 299.8;  // NEC-2's own without an FR card
    std::vector<elemento> elementos;     // one dipolo per wire, in deck order
    std::vector<Carga> cargas;           // of LD 0, 1 and 4, element = wire's number
    std::vector<Conductor> conductores;  // of LD 5
    std::vector<LineaTransmision> lineas; // of TL, de and a = the wires' numbers
    Suelo suelo;                         // free space without GE 1 or GN
    std::vector<std::string> avisos;     // what was read otherwise than written
};

// Reads a deck from its text.  false with a message in *error naming the
// line, the card and why; *mazo is then left as it was.
bool LeerNecTexto(const std::string& texto, MazoNec* mazo, std::string* error);
// The same from a file (an unreadable or too large file is an error too);
// the messages begin with the path.
bool LeerNec(const std::string& ruta, MazoNec* mazo, std::string* error);

// The antenna of the analysis as a deck sees it: the element list, the
// working frequency, the feeding and the cut of the diagram.
AntenaNec AntenaNecDelPrograma(const Analisis& an, const std::string& nombre);

// A deck read as an antenna file: a generic list of dipoles at the deck's
// frequency, with the deck's notices in *avisos.
ArchivoAntena AntenaDeMazo(MazoNec mazo, std::vector<std::string>* avisos);
// Reads the deck at `ruta` as an antenna file: a generic list of dipoles at
// the deck's frequency, with the deck's notices in *avisos.  false with the
// message in *error.
bool LeerAntenaDeMazo(const std::string& ruta, ArchivoAntena* antena, std::vector<std::string>* avisos,
                      std::string* error);

// Whether a path names a deck (its extension is .nec, in any case).
bool EsArchivoNec(const std::string& ruta);

// The message that refuses a current-fed antenna.
extern const char* const NEC_POR_CORRIENTES;
