// Records of the antenna model: a point, a complex number, an antenna element
// and a current mode.  Every wire is parallel to the z axis; lengths are in
// metres, angles in radians, feeds in volts (amperes when current-fed).
#pragma once

#include <cstdint>
#include <limits>

struct punto {
    long double x;
    long double y;
    long double z;
};

struct complejo {
    long double r;
    long double i;
};

enum tipo_elemento : std::int16_t {
    dipolo = 0,
    dipolo_doblado = 1,
    plano = 2,
    reflector = 3,
    // A wire standing on the ground under vertical dipoles (model/suelo.h),
    // its base at posicion (z = 0), its top at z = longitud, fed at its
    // base: its modos_dipolo modes are the upper half of a dipole of twice
    // its length mirrored in the ground, the lowest (centred on the plane,
    // fed) its own image.
    monopolo = 4
};

// The enumerator `doblado` hides the type name: the type is `enum doblado`.
// doblado = 0 means folded: a mode of a folded dipole; no_doblado any other.
enum doblado : std::int16_t {
    doblado = 0,
    no_doblado = 1
};
using tipo_doblado = enum doblado;

enum tagTAntena : std::int16_t {
    Generica = 0,
    Yagi = 1,
    Array = 2,
    Ali = 3,
    LogPeriodica = 4
};
using TAntena = tagTAntena;

struct elemento {
    tipo_elemento tipo;
    std::int32_t n_dipolos_ancho;   // plano: dipoles per row; reflector: dipoles in all
    std::int32_t n_dipolos_alto;    // plano: number of rows
    long double longitud;           // length of each dipole
    long double radio;              // wire radius (each wire of a folded dipole)
    long double separacion;         // folded: wire distance; plano, reflector: dipole spacing
    punto posicion;                 // centre; plano: first dipole of row 0; reflector: corner
    long double angulo_eje_x;       // plano: row direction; reflector: first face
    long double angulo_entre_caras; // reflector: angle between faces; plano: row spacing (m)
    std::int32_t modos_dipolo;      // current modes per dipole
    complejo alimentacion;          // feed at the centre; 0 + 0 j: not fed
    elemento* siguiente_elemento;
    elemento* elemento_anterior;
};

struct modo {
    complejo valor;       // impressed voltage (computed voltage when current-fed)
    long double radio;    // wire radius used for the mode
    punto posicion;       // centre of the mode, where its current peaks
    long double delta;    // half-length of the support = segment length
    tipo_doblado tipo;    // whether the mode belongs to a folded dipole
    // z of the upper and the lower end of the support, as the mode layout
    // forms them: the same bits as the centres of the modes above and below
    // on the wire.  Not a number for a mode made by hand: then z +- delta.
    long double superior = std::numeric_limits<long double>::quiet_NaN();
    long double inferior = std::numeric_limits<long double>::quiet_NaN();
};

// The kind of an element as the data panel and the printed report label it:
// "<dipolo>", "<dip.dobl.>", "<plano>", "<reflector>", "<monopolo>".
inline const char* EtiquetaTipo(tipo_elemento t)
{
    switch (t) {
    case dipolo: return "<dipolo>";
    case dipolo_doblado: return "<dip.dobl.>";
    case plano: return "<plano>";
    case reflector: return "<reflector>";
    case monopolo: return "<monopolo>";
    }
    return "<?>";
}

// True when a feed value is not zero (real or imaginary part non-zero).
inline bool EsNoNulo(const complejo& c) { return c.r != 0 || c.i != 0; }

// A single wire: a dipole, a folded dipole or a monopole (not a plano or a
// reflector, which are lattices of dipoles and take no feed).
inline bool EsDipolo(const elemento& e) { return e.tipo == dipolo || e.tipo == dipolo_doblado || e.tipo == monopolo; }
// A fed dipole: a single wire whose feed is not zero, the only elements
// that have a feed, an input impedance and a terminal voltage.
inline bool DipoloAlimentado(const elemento& e) { return EsDipolo(e) && EsNoNulo(e.alimentacion); }
