#include "definition/nec.h"

#include "definition/archivo.h"

#include "model/campos_elemento.h"
#include "model/declara.h"
#include "model/dipolos.h"
#include "model/funcione.h"
#include "platform/numeros.h"
#include "pattern/estado.h"
#include "solver/cargas.h"
#include "pattern/suelo_datos.h"
#include "pattern/textos.h"
#include "platform/escritura.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <tuple>

const char* const NEC_POR_CORRIENTES =
    "Una antena alimentada por corrientes no puede escribirse como mazo NEC-2: NEC-2 no tiene fuentes de "
    "corriente. Aliméntela por tensiones para exportarla.";

namespace {

// ---------------------------------------------------------------- numbers

// A real of a deck, read as an extended value (as the antenna files are):
// a decimal number in the range of every input number, as the options read
// it.
bool Real(const std::string& t, long double* x, bool* fuera) { return LeerReal(t, x, fuera); }

bool Entero(const std::string& t, std::int32_t* n)
{
    std::size_t i = (!t.empty() && (t[0] == '+' || t[0] == '-')) ? 1 : 0;
    if (i == t.size())
        return false;
    for (std::size_t j = i; j < t.size(); ++j)
        if (!std::isdigit(static_cast<unsigned char>(t[j])))
            return false;
    errno = 0;
    const long long v = std::strtoll(t.c_str(), nullptr, 10);
    if (errno == ERANGE || v > INT32_MAX || v < INT32_MIN)
        return false;
    *n = static_cast<std::int32_t>(v);
    return true;
}

// A number's text in plain notation when its exponent lies within -5 ..
// 14: "300" rather than "3e+02".  The digits are those of the text.
std::string Llano(std::string t)
{
    const std::size_t e = t.find('e');
    if (e == std::string::npos)
        return t;
    const int exponente = std::atoi(t.c_str() + e + 1);
    if (exponente < -5 || exponente > 14)
        return t;
    std::string digitos;
    for (std::size_t i = 0; i < e; ++i)
        if (std::isdigit(static_cast<unsigned char>(t[i])))
            digitos += t[i];
    // digitos d1 d2 ... stand for d1.d2... x 10^exponente.
    const int enteras = exponente + 1;
    std::string r(t[0] == '-' ? 1 : 0, '-');
    if (enteras <= 0) {
        r += "0.";
        r.append(static_cast<std::size_t>(-enteras), '0');
        r += digitos;
    } else if (static_cast<std::size_t>(enteras) >= digitos.size()) {
        r += digitos;
        r.append(static_cast<std::size_t>(enteras) - digitos.size(), '0');
    } else {
        r.append(digitos, 0, static_cast<std::size_t>(enteras));
        r += '.';
        r.append(digitos, static_cast<std::size_t>(enteras));
    }
    return r;
}

// The shortest text that Real reads back to v.
std::string Exacto(long double v)
{
    char b[64];
    for (int p = 1; p <= 21; ++p) {
        std::snprintf(b, sizeof b, "%.*Le", p - 1, v);
        if (std::strtold(b, nullptr) == v)
            break;
    }
    return Llano(b);
}

// A shorter text for a field that does not fit at full precision: a position
// to the nanometre (fewer decimals only beyond 10 km), anything else to ten
// significant digits.  At most 15 characters.
std::string Corto(long double v, bool posicion)
{
    char b[64];
    if (posicion) {
        for (int decimales = 9; decimales >= 0; --decimales) {
            std::snprintf(b, sizeof b, "%.*Lf", decimales, v);
            if (std::string(b).size() <= 15)
                break;
        }
        // Without the zeros that end the decimals.
        std::string t = b;
        if (t.find('.') != std::string::npos) {
            t.erase(t.find_last_not_of('0') + 1);
            if (t.back() == '.')
                t.pop_back();
        }
        return t;
    } else {
        std::snprintf(b, sizeof b, "%.10Lg", v);
    }
    return b;
}

// ---------------------------------------------------------------- cards

struct Campo {
    std::string texto;
    std::string corto;
    bool acortado = false;
};

// One card: its mnemonic, integer fields and real fields (indices into the
// fields of the cards written together, which share their texts).
struct Tarjeta {
    std::string nombre;
    std::vector<std::int32_t> enteros;
    std::vector<std::size_t> reales;
};

// Fixed columns: integers right-aligned in 6, reals in 16, so that every
// field has a blank before it.  A card that does not fit the columns nec2c
// reads that way is written with one blank between fields.
std::string Linea(const Tarjeta& t, const std::vector<Campo>& campos, bool compacta)
{
    std::string s = t.nombre;
    for (std::int32_t n : t.enteros)
        s += TextoFormato(compacta ? " %d" : "%6d", n);
    for (std::size_t i : t.reales) {
        const std::string& x = campos[i].texto;
        s.append(compacta || x.size() >= 16 ? 1 : 16 - x.size(), ' ');
        s += x;
    }
    return s;
}

// Appends the cards.  A card that passes the columns nec2c reads even with
// single blanks gets its longest fields shortened until it fits (the
// fields are shared by the cards written together, so every card that
// holds one shows the same text).
void Escribir(const std::vector<Tarjeta>& tarjetas, std::vector<Campo>& campos, std::string* texto)
{
    for (const Tarjeta& t : tarjetas)
        while (Linea(t, campos, true).size() > COLUMNAS_NEC) {
            Campo* largo = nullptr;
            for (std::size_t i : t.reales)
                if (!campos[i].acortado && campos[i].corto.size() < campos[i].texto.size() &&
                    (!largo || campos[i].texto.size() > largo->texto.size()))
                    largo = &campos[i];
            if (!largo)
                break;
            largo->texto = largo->corto;
            largo->acortado = true;
        }
    for (const Tarjeta& t : tarjetas) {
        std::string l = Linea(t, campos, false);
        if (l.size() > COLUMNAS_NEC)
            l = Linea(t, campos, true);
        *texto += l + "\n";
    }
}

std::size_t Nuevo(std::vector<Campo>& campos, long double v, bool posicion)
{
    campos.push_back({Exacto(v), Corto(v, posicion)});
    return campos.size() - 1;
}

// ---------------------------------------------------------------- layout

long double Paso(long double x, int pasos)
{
    for (; pasos > 0; --pasos)
        x = std::nextafter(x, HUGE_VALL);
    for (; pasos < 0; ++pasos)
        x = std::nextafter(x, -HUGE_VALL);
    return x;
}

// The ends of a wire of length l centred at height zc, chosen among the
// neighbours of zc -+ l/2 so that the reader's centre (z1 + z2) / 2 and
// length z2 - z1 give zc and l back exactly whenever such ends exist.
void Extremos(long double zc, long double l, long double* z1, long double* z2)
{
    const long double a0 = zc - l / 2, b0 = zc + l / 2;
    for (int suma = 0; suma <= 6; ++suma)
        for (int i = -suma; i <= suma; ++i)
            for (int j : {suma - std::abs(i), std::abs(i) - suma}) {
                const long double a = Paso(a0, i), b = Paso(b0, j);
                if ((a + b) / 2 == zc && b - a == l) {
                    *z1 = a;
                    *z2 = b;
                    return;
                }
            }
    *z1 = a0;
    *z2 = b0;
}

// A straight wire parallel to z: a GW card read, or a dipole about to be
// written (its line is then the number of its element).
struct Hilo {
    int linea;
    std::int32_t etiqueta, segmentos;
    long double x, y, z1, z2, radio;
    bool alimentado = false;
    complejo tension{0, 0};
    // A wire read: the segment of its feed and the line of the EX card.
    std::int32_t segmento_fuente = 0;
    int linea_fuente = 0;
    // A wire read: its ends as the deck gives them, x1 y1 z1 x2 y2 z2.
    std::tuple<long double, long double, long double, long double, long double, long double> mazo{};
};

// Two wires on one line that meet end to end are one conductor to NEC-2,
// which joins ends closer than a thousandth of the shorter segment; the
// program analyses them as two separate dipoles, each with no current at its
// ends: another antenna.  The first such pair (*primero before *segundo, the
// pair whose later wire comes first), false when there is none.  (Joining
// them into one dipole would need equal radii and a feed, if any, on the
// middle of the whole: such a deck is refused instead, and none is written.)
bool Continuados(const std::vector<Hilo>& hilos, std::size_t* primero, std::size_t* segundo)
{
    struct Extremo {
        long double x, y, z;
        bool arriba;
        std::size_t hilo;
    };
    std::vector<Extremo> extremos;
    extremos.reserve(2 * hilos.size());
    for (std::size_t i = 0; i < hilos.size(); ++i) {
        const Hilo& h = hilos[i];
        extremos.push_back({h.x, h.y, std::min(h.z1, h.z2), false, i});
        extremos.push_back({h.x, h.y, std::max(h.z1, h.z2), true, i});
    }
    std::sort(extremos.begin(), extremos.end(), [](const Extremo& a, const Extremo& b) {
        return std::tie(a.x, a.y, a.z, a.arriba, a.hilo) < std::tie(b.x, b.y, b.z, b.arriba, b.hilo);
    });
    auto segmento = [&](std::size_t i) { return std::fabs(hilos[i].z2 - hilos[i].z1) / hilos[i].segmentos; };
    bool hay = false;
    for (std::size_t q = 1; q < extremos.size(); ++q) {
        const Extremo& a = extremos[q - 1];
        const Extremo& b = extremos[q];
        if (a.x != b.x || a.y != b.y || a.hilo == b.hilo || a.arriba == b.arriba)
            continue;
        if (!(b.z - a.z <= 1e-3L * std::min(segmento(a.hilo), segmento(b.hilo))))
            continue;
        const std::size_t p = std::min(a.hilo, b.hilo), r = std::max(a.hilo, b.hilo);
        if (!hay || r < *segundo || (r == *segundo && p < *primero)) {
            *primero = p;
            *segundo = r;
            hay = true;
        }
    }
    return hay;
}

bool Finito(const elemento& e)
{
    bool finito = true;
    CadaNumeroElemento(e, [&finito](long double v) { finito = finito && std::isfinite(v); });
    return finito;
}

// ---------------------------------------------------------------- frames

// The deck's frame has its z up over a ground.  Without one, and for
// vertical dipoles over one, it is the program's; for horizontal dipoles the
// program's x (up) is the deck's z and its y (the builders' boom) the deck's
// x, a rotation that takes each coordinate whole: deck (X, Y, Z) = program
// (y, z, x).  Any three things given by the program's axes, in the deck's
// order.
template <class T>
std::array<T, 3> AlMazo(const Suelo& suelo, T x, T y, T z)
{
    if (!HaySuelo(suelo) || suelo.dipolos == DipolosSobreSuelo::verticales)
        return {x, y, z};
    return {y, z, x};
}

// Printable comment text: control characters become '?', cut to the
// columns nec2c reads without splitting a UTF-8 character.
std::string Comentario(std::string t)
{
    for (char& c : t)
        if (static_cast<unsigned char>(c) < 32 || c == 127)
            c = '?';
    t = "CM " + t;
    if (t.size() > COLUMNAS_NEC) {
        std::size_t n = COLUMNAS_NEC;
        while (n > 0 && (static_cast<unsigned char>(t[n]) & 0xC0) == 0x80)
            --n;
        t.resize(n);
    }
    return t + "\n";
}

// The LD cards of the loads and the conductivities: a load on the segment
// of the mode the analysis places it on (solver/cargas.h; the wires of an
// element follow one another under its tag, each from its lower end, and
// a dipole's modes run from its upper end down), a conductivity over every
// segment of the element.  false with the message when a load or a
// conductivity does not pass its check.
bool TarjetasDeCargas(const AntenaNec& antena, std::vector<Tarjeta>* tarjetas, std::vector<Campo>* campos,
                      std::string* error)
{
    if (antena.cargas.empty() && antena.conductores.empty())
        return true;
    // The list the mode layout numbers.
    Antena lista;
    std::vector<const elemento*> numerados;
    for (const elemento& e : antena.elementos) {
        elemento* nuevo = NuevoElemento(e);
        if (!nuevo) {
            *error = "No hay memoria para escribir las cargas.";
            return false;
        }
        AnadirElemento(lista, nuevo);
        numerados.push_back(nuevo);
    }
    auto numero = [&](std::int32_t n) -> const elemento* {
        return n >= 1 && static_cast<std::size_t>(n) <= numerados.size() ? numerados[n - 1] : nullptr;
    };
    for (const Carga& c : antena.cargas) {
        const elemento* e = numero(c.elemento);
        if (std::string fallo = ErrorCarga(c, e); !fallo.empty()) {
            *error = fallo;
            return false;
        }
        const long M = e->modos_dipolo;
        const long m = ModoCarga(lista, c) - PrimerModo(lista, e) - c.dipolo * M;
        const auto segmento = static_cast<std::int32_t>(c.dipolo * M + (M - m));
        const std::int32_t tipo = c.tipo == TipoCarga::serie ? 0 : c.tipo == TipoCarga::paralelo ? 1 : 4;
        std::vector<std::size_t> valores = {Nuevo(*campos, c.r, false)};
        if (c.tipo == TipoCarga::impedancia) {
            valores.push_back(Nuevo(*campos, c.x, false));
        } else {
            valores.push_back(Nuevo(*campos, c.l, false));
            valores.push_back(Nuevo(*campos, c.c, false));
        }
        tarjetas->push_back({"LD", {tipo, c.elemento, segmento, segmento}, valores});
    }
    for (const Conductor& c : antena.conductores) {
        const elemento* e = numero(c.elemento);
        if (std::string fallo = ErrorConductor(c, e); !fallo.empty()) {
            *error = fallo;
            return false;
        }
        const auto segmentos = static_cast<std::int32_t>(DipolosElemento(*e) * e->modos_dipolo);
        tarjetas->push_back({"LD", {5, c.elemento, 1, segmentos}, {Nuevo(*campos, c.conductividad, false)}});
    }
    return true;
}

// The segment of a wire of `e` that a line reaches: its feed mode's, the
// base of a monopole, the middle segment of a dipole (which needs an odd
// number of modes, as a source does).  0 after the message when there is
// none.
std::int32_t SegmentoDeLinea(const elemento& e, std::int32_t numero, std::string* error)
{
    const std::int32_t M = e.modos_dipolo;
    if (e.tipo == monopolo)
        return 1;
    if (M % 2 == 0) {
        *error = TextoFormato("El elemento %d lleva una línea de transmisión y tiene un número par de modos: la "
                              "línea no llegaría al centro del hilo.",
                              numero);
        return 0;
    }
    return M / 2 + 1;
}

// The TL cards of the lines: from the feed segment of one element's wire to
// that of the other's, Z0 negative for a crossed line (NEC-2's phase
// reversal), the length (0: NEC-2 takes the distance between the centres of
// the two segments, as the analysis does) and the shunt admittances at both
// ends.  The wires are all written from their lower end up, so a straight
// line of NEC-2 joins the same sides of both gaps.  false with the message
// when a line does not pass its check.
bool TarjetasDeLineas(const AntenaNec& antena, std::vector<Tarjeta>* tarjetas, std::vector<Campo>* campos,
                      std::string* error)
{
    auto numero = [&](std::int32_t n) -> const elemento* {
        return n >= 1 && static_cast<std::size_t>(n) <= antena.elementos.size() ? &antena.elementos[n - 1] : nullptr;
    };
    long n = 0;
    for (const LineaTransmision& l : antena.lineas) {
        const elemento* de = numero(l.de);
        const elemento* a = numero(l.a);
        if (std::string fallo = ErrorLinea(l, ++n, de, a); !fallo.empty()) {
            *error = fallo;
            return false;
        }
        const std::int32_t sd = SegmentoDeLinea(*de, l.de, error), sa = SegmentoDeLinea(*a, l.a, error);
        if (sd == 0 || sa == 0)
            return false;
        tarjetas->push_back({"TL", {l.de, sd, l.a, sa},
                             {Nuevo(*campos, l.cruzada ? -l.z0 : l.z0, false), Nuevo(*campos, l.longitud, false),
                              Nuevo(*campos, l.y_de.r, false), Nuevo(*campos, l.y_de.i, false),
                              Nuevo(*campos, l.y_a.r, false), Nuevo(*campos, l.y_a.i, false)}});
    }
    return true;
}

} // namespace

bool EscribirNecTexto(const AntenaNec& antena, std::string* texto, std::string* error)
{
    if (antena.por_corrientes) {
        *error = NEC_POR_CORRIENTES;
        return false;
    }
    if (!std::isfinite(antena.frecuencia_mhz) || antena.frecuencia_mhz <= 0) {
        *error = "La frecuencia debe ser mayor que cero.";
        return false;
    }
    long long modos = 0;
    for (const elemento& e : antena.elementos)
        modos += ModosElemento(e);

    std::string t;
    t += Comentario("Vastreno: " + (antena.nombre.empty() ? std::string("antena sin nombre") : antena.nombre));
    t += Comentario(TextoFormato("%zu elementos, %lld modos, %s MHz", antena.elementos.size(), modos,
                                 Exacto(antena.frecuencia_mhz).c_str()));
    t += Comentario("Cada hilo lleva como etiqueta el número de su elemento en la lista.");
    if (HaySuelo(antena.suelo))
        t += Comentario(antena.suelo.dipolos == DipolosSobreSuelo::verticales
                            ? "Dipolos verticales sobre el suelo z = 0, los ejes de Vastreno."
                            : "Dipolos horizontales sobre el suelo: el eje z del mazo es el x de Vastreno (arriba), "
                              "el x del mazo su y y el y del mazo su z.");
    t += "CE\n";

    std::vector<Tarjeta> fuentes;
    std::vector<Campo> campos_fuentes;
    // Every vertical wire, numbered by its element.
    std::vector<Hilo> verticales;
    std::int32_t etiqueta = 0;
    for (const elemento& e : antena.elementos) {
        ++etiqueta;
        if (!Finito(e)) {
            *error = TextoFormato("El elemento %d tiene un valor que no es un número finito.", etiqueta);
            return false;
        }
        const std::int32_t M = e.modos_dipolo;
        const long double L = e.longitud;
        std::vector<Tarjeta> hilos;
        std::vector<Campo> campos;
        bool sin_modos = false;
        ParaCadaDipolo(e, SegundaCara::girada, [&](const punto& p) {
            if (M < 1) {
                sin_modos = true;
                return;
            }
            long double z1, z2;
            // A monopole from its base up; a dipole about its centre.
            if (e.tipo == monopolo) {
                z1 = e.posicion.z;
                z2 = e.posicion.z + L;
            } else {
                Extremos(p.z, L, &z1, &z2);
            }
            auto vertical = [&](long double x) { verticales.push_back({etiqueta, etiqueta, M, x, p.y, z1, z2, e.radio}); };
            if (e.tipo == dipolo_doblado) {
                vertical(p.x - e.separacion / 2);
                vertical(p.x + e.separacion / 2);
            } else {
                vertical(p.x);
            }
            const std::size_t zi = Nuevo(campos, z1, true), zs = Nuevo(campos, z2, true);
            const std::size_t y = Nuevo(campos, p.y, true), r = Nuevo(campos, e.radio, false);
            // A wire from (x1, y1, z1) to (x2, y2, z2) in the program's
            // frame, its ends in the deck's.
            auto hilo = [&](std::int32_t segmentos, std::size_t x1, std::size_t y1, std::size_t z1_,
                            std::size_t x2, std::size_t y2, std::size_t z2_) {
                const auto a = AlMazo(antena.suelo, x1, y1, z1_), b = AlMazo(antena.suelo, x2, y2, z2_);
                hilos.push_back({"GW", {etiqueta, segmentos}, {a[0], a[1], a[2], b[0], b[1], b[2], r}});
            };
            if (e.tipo != dipolo_doblado) {
                const std::size_t x = Nuevo(campos, p.x, true);
                hilo(M, x, y, zi, x, y, zs);
                return;
            }
            // The two wires at -+ s/2 along x, the first one fed, joined at
            // both ends.
            const long double s = e.separacion;
            const std::size_t xa = Nuevo(campos, p.x - s / 2, true), xb = Nuevo(campos, p.x + s / 2, true);
            // The joins cut in segments about as long as the wires' ones.
            const long double u = s * M / L;
            const std::int32_t union_ = !(u >= 1.5) ? 1 : u > 32767 ? 32767 : static_cast<std::int32_t>(std::lround(u));
            hilo(M, xa, y, zi, xa, y, zs);
            hilo(M, xb, y, zi, xb, y, zs);
            hilo(union_, xa, y, zs, xb, y, zs);
            hilo(union_, xa, y, zi, xb, y, zi);
        });
        if (sin_modos) {
            *error = TextoFormato("El elemento %d no tiene modos: cada dipolo necesita al menos uno.", etiqueta);
            return false;
        }
        Escribir(hilos, campos, &t);
        if (DipoloAlimentado(e) && e.tipo == monopolo) {
            // At its base, the wire's first segment.
            const std::size_t vr = Nuevo(campos_fuentes, e.alimentacion.r, false);
            const std::size_t vi = Nuevo(campos_fuentes, e.alimentacion.i, false);
            fuentes.push_back({"EX", {0, etiqueta, 1, 0}, {vr, vi}});
        } else if (DipoloAlimentado(e)) {
            if (M % 2 == 0) {
                *error = TextoFormato("El elemento %d está alimentado y tiene un número par de modos: la fuente no "
                                      "caería en el centro.",
                                      etiqueta);
                return false;
            }
            const std::size_t vr = Nuevo(campos_fuentes, e.alimentacion.r, false);
            const std::size_t vi = Nuevo(campos_fuentes, e.alimentacion.i, false);
            fuentes.push_back({"EX", {0, etiqueta, M / 2 + 1, 0}, {vr, vi}});
        }
    }
    if (t.find("\nGW") == std::string::npos) {
        *error = "La antena no tiene ningún dipolo que escribir.";
        return false;
    }
    // NEC-2 would join them into one conductor: the deck would be another
    // antenna (and this reader refuses it).
    if (std::size_t a = 0, b = 0; Continuados(verticales, &a, &b)) {
        const int ea = verticales[a].linea, eb = verticales[b].linea;
        *error = (ea == eb ? TextoFormato("Dos dipolos del elemento %d", ea)
                           : TextoFormato("Un dipolo del elemento %d y otro del elemento %d", ea, eb)) +
                 " siguen la misma recta y se tocan por un extremo: NEC-2 los uniría en un solo conductor, y el "
                 "mazo sería otra antena.";
        return false;
    }
    const bool suelo = HaySuelo(antena.suelo);
    t += TextoFormato("GE%6d\n", suelo ? 1 : 0);
    std::vector<Campo> campos;
    const std::size_t cero = Nuevo(campos, 0, false);
    std::vector<Tarjeta> programa;
    // The ground: perfect, or real by the reflection coefficients (GN 0).
    if (antena.suelo.tipo == TipoSuelo::perfecto)
        programa.push_back({"GN", {1, 0, 0, 0}, {}});
    else if (antena.suelo.tipo == TipoSuelo::real)
        programa.push_back({"GN", {0, 0, 0, 0},
                            {Nuevo(campos, antena.suelo.permitividad, false),
                             Nuevo(campos, antena.suelo.conductividad, false)}});
    Escribir(programa, campos, &t);
    programa.clear();
    {
        std::vector<Tarjeta> cargas;
        std::vector<Campo> campos_cargas;
        if (!TarjetasDeCargas(antena, &cargas, &campos_cargas, error))
            return false;
        Escribir(cargas, campos_cargas, &t);
        std::vector<Tarjeta> lineas;
        std::vector<Campo> campos_lineas;
        if (!TarjetasDeLineas(antena, &lineas, &campos_lineas, error))
            return false;
        Escribir(lineas, campos_lineas, &t);
    }
    Escribir(fuentes, campos_fuentes, &t);

    const std::size_t f = Nuevo(campos, antena.frecuencia_mhz, false);
    const int n = 5 * std::clamp(antena.corte.precision, 1, 100);
    const std::size_t paso = Nuevo(campos, 360.0L / n, false), vuelta = Nuevo(campos, -180, false);
    const std::size_t fijo = Nuevo(campos, antena.corte.angulo, false);
    programa.push_back({"FR", {0, 1, 0, 0}, {f, cero}});
    // The cut in the cuts' frame, which over a ground is the deck's.
    if (antena.corte.theta)
        programa.push_back({"RP", {0, 1, n + 1, 1000}, {fijo, vuelta, cero, paso}});
    else
        programa.push_back({"RP", {0, n + 1, 1, 1000}, {vuelta, fijo, paso, cero}});
    Escribir(programa, campos, &t);
    t += "EN\n";
    *texto = std::move(t);
    return true;
}

bool EscribirNec(const std::string& ruta, const AntenaNec& antena, std::string* error)
{
    std::string texto;
    if (!EscribirNecTexto(antena, &texto, error)) {
        *error = ruta + ": " + *error;
        return false;
    }
    return EscribirArchivoSeguro(ruta, texto, error);
}

// ---------------------------------------------------------------- reading

namespace {

// Why a card outside what the program models is refused.
const char* Motivo(const std::string& c)
{
    static const struct {
        const char* tarjeta;
        const char* motivo;
    } tabla[] = {
        {"GD", "es un segundo medio del suelo, y Vastreno modela un suelo de un solo medio."},
        {"NT", "es una red de dos puertas, y Vastreno no las modela."},
        {"SY", "define un símbolo, y Vastreno solo lee números."},
        {"GA", "es un arco de hilo, y Vastreno solo modela hilos rectos paralelos al eje z."},
        {"GH", "es una hélice, y Vastreno solo modela hilos rectos paralelos al eje z."},
        {"GC", "hace cónico un hilo, y Vastreno solo modela hilos de radio constante."},
        {"GM", "mueve o gira la estructura, y Vastreno solo lee hilos dados por sus extremos (GW)."},
        {"GR", "repite la estructura girándola, y Vastreno solo lee hilos dados por sus extremos (GW)."},
        {"GX", "refleja la estructura, y Vastreno solo lee hilos dados por sus extremos (GW)."},
        {"GS", "cambia la escala, y Vastreno solo lee hilos dados en metros (GW)."},
        {"GF", "lee la matriz de otro archivo, y Vastreno no la usa."},
        {"SP", "es una superficie, y Vastreno solo modela hilos."},
        {"SM", "es una superficie, y Vastreno solo modela hilos."},
        {"SC", "es una superficie, y Vastreno solo modela hilos."},
        {"CP", "pide el acoplamiento entre fuentes, que Vastreno no calcula."},
        {"EK", "cambia el núcleo de los hilos, que Vastreno no modela."},
        {"KH", "pide una interacción aproximada, que Vastreno no calcula."},
        {"NE", "pide campos cercanos, que Vastreno no calcula."},
        {"NH", "pide campos cercanos, que Vastreno no calcula."},
        {"WG", "escribe la matriz a un archivo, y Vastreno no la escribe."},
        {"PL", "pide gráficas de NEC-2, que Vastreno no hace."},
    };
    for (const auto& m : tabla)
        if (c == m.tarjeta)
            return m.motivo;
    return nullptr;
}

// What a print or execution card asks for and Vastreno does not do, or
// nullptr when nothing of it is ignored: XQ 1 to 3 asks for patterns in the
// vertical planes (the cut is the program's own), PQ and PT (unless -1,
// which suppresses the printing) the printed charges or currents of NEC-2.
const char* IgnoradoDeControl(const std::string& c, std::int32_t i1)
{
    if (c == "XQ")
        return i1 == 0 ? nullptr
                       : "XQ pide además diagramas en los planos verticales, que no se calculan (el corte es el "
                         "de los ajustes).";
    if (i1 == -1)
        return nullptr;
    if (c == "PQ")
        return "PQ pide imprimir las cargas de los hilos, que Vastreno no calcula; se ignora.";
    return "PT pide imprimir las corrientes de los segmentos de NEC-2; se ignora (las de los modos van en "
           "\"corrientes\").";
}

// Where the next line that holds a card other than EN begins, from `desde`
// on; npos when only blank lines and EN follow.
std::size_t SiguienteTarjeta(const std::string& texto, std::size_t desde)
{
    while (desde < texto.size()) {
        std::size_t fin = texto.find('\n', desde);
        if (fin == std::string::npos)
            fin = texto.size();
        const std::string l = texto.substr(desde, fin - desde);
        const std::size_t p = l.find_first_not_of(" \t\r");
        if (p != std::string::npos) {
            std::string c = l.substr(p, 2);
            for (char& ch : c)
                ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
            if (c != "EN")
                return desde;
        }
        desde = fin + 1;
    }
    return std::string::npos;
}

std::vector<std::string> Campos(const std::string& resto)
{
    std::vector<std::string> v;
    std::string actual;
    for (char c : resto) {
        if (c == ' ' || c == '\t' || c == ',') {
            if (!actual.empty())
                v.push_back(std::move(actual));
            actual.clear();
        } else {
            actual += c;
        }
    }
    if (!actual.empty())
        v.push_back(std::move(actual));
    return v;
}

// Reads the fields of one card: `enteros` integers, then `reales` reals
// (GW: 2 and 7; the program cards: 4 and 6, as NEC-2 reads them); the
// missing trailing ones are 0.
class Lector {
public:
    Lector(int linea, std::string tarjeta, std::string* error)
        : linea_(linea), tarjeta_(std::move(tarjeta)), error_(error) {}

    bool Falla(const std::string& por_que)
    {
        *error_ = TextoFormato("línea %d, tarjeta %s: ", linea_, TextoCitado(tarjeta_).c_str()) + por_que;
        return false;
    }

    bool Leer(const std::string& resto, std::size_t enteros, std::size_t reales, std::vector<std::int32_t>* n,
              std::vector<long double>* x)
    {
        const std::vector<std::string> c = Campos(resto);
        if (c.size() > enteros + reales)
            return Falla(TextoFormato("sobra el campo %zu («%s»): la tarjeta tiene %zu.", enteros + reales + 1,
                                      TextoCitado(c[enteros + reales]).c_str(), enteros + reales));
        n->assign(enteros, 0);
        x->assign(reales, 0);
        for (std::size_t i = 0; i < c.size(); ++i) {
            if (i < enteros) {
                if (!Entero(c[i], &(*n)[i]))
                    return Falla(TextoFormato("el campo %zu («%s») no es un número entero.", i + 1,
                                              TextoCitado(c[i]).c_str()));
            } else if (bool fuera = false; !Real(c[i], &(*x)[i - enteros], &fuera)) {
                const std::string campo = TextoCitado(c[i]);
                return Falla(fuera ? TextoFormato("el campo %zu («%s») es un número %s.", i + 1, campo.c_str(),
                                                  FUERA_DE_INTERVALO)
                                   : TextoFormato("el campo %zu («%s») no es un número.", i + 1, campo.c_str()));
            }
        }
        return true;
    }

private:
    int linea_;
    std::string tarjeta_;
    std::string* error_;
};

// The wire and the segment on it (from 1, as the deck gives the wire) of
// segment `segmento` of those with tag `etiqueta`, or of all segments for
// tag 0, as NEC-2 numbers them; false when the deck has no such segment.
bool SegmentoDelMazo(const std::vector<Hilo>& hilos, std::int32_t etiqueta, std::int32_t segmento, std::size_t* hilo,
                     std::int32_t* en_hilo)
{
    long long cuenta = 0;
    for (std::size_t i = 0; i < hilos.size(); ++i) {
        const Hilo& h = hilos[i];
        if (etiqueta != 0 && h.etiqueta != etiqueta)
            continue;
        if (segmento >= 1 && segmento <= cuenta + h.segmentos) {
            *hilo = i;
            *en_hilo = static_cast<std::int32_t>(segmento - cuenta);
            return true;
        }
        cuenta += h.segmentos;
    }
    return false;
}

std::string SinSegmento(std::int32_t etiqueta, std::int32_t segmento)
{
    return etiqueta != 0 ? TextoFormato("no hay segmento %d con la etiqueta %d.", segmento, etiqueta)
                         : TextoFormato("no hay segmento %d.", segmento);
}

// A TL card read: the wires and segments of its two ends and its six values
// (Z0, negative for a crossed line, the length and the two shunt
// admittances).
struct LineaLeida {
    int linea;
    std::size_t hilo[2];
    std::int32_t en_hilo[2];
    long double v[6];
};

// An LD card read: its kind (0 series R-L-C, 1 parallel R-L-C, 4 a fixed
// R + jX), the segments it loads (the tag, 0 for absolute numbers, and the
// first and last of them, as NEC-2 numbers them) and its three values.
struct CargaLeida {
    int linea;
    std::int32_t tipo, etiqueta, desde, hasta;
    long double v[3];
};

// The segments an LD card loads, as (wire, segment on it from 1): the
// segments desde .. hasta of those with its tag (of all for tag 0), hasta 0
// standing for desde, both 0 for every segment of the tag.  false with the
// message when one of them is not in the deck.
bool SegmentosCargados(const CargaLeida& c, const std::vector<Hilo>& hilos,
                       std::vector<std::pair<std::size_t, std::int32_t>>* cargados, std::string* error)
{
    const bool todos = c.desde == 0 && c.hasta == 0;
    const long long desde = todos ? 1 : c.desde, hasta = todos ? -1 : c.hasta == 0 ? c.desde : c.hasta;
    long long cuenta = 0;
    cargados->clear();
    for (std::size_t i = 0; i < hilos.size(); ++i) {
        const Hilo& h = hilos[i];
        if (c.etiqueta != 0 && h.etiqueta != c.etiqueta)
            continue;
        for (std::int32_t s = 1; s <= h.segmentos; ++s) {
            ++cuenta;
            if (cuenta >= desde && (todos || cuenta <= hasta))
                cargados->push_back({i, s});
        }
    }
    const std::string donde = TextoFormato("línea %d, tarjeta LD: ", c.linea);
    if (todos && cargados->empty()) {
        *error = donde + TextoFormato("no hay ningún hilo con la etiqueta %d.", c.etiqueta);
        return false;
    }
    if (!todos && cuenta < hasta) {
        *error = donde + (c.etiqueta != 0 ? TextoFormato("no hay segmento %lld con la etiqueta %d.", hasta, c.etiqueta)
                                          : TextoFormato("no hay segmento %lld.", hasta));
        return false;
    }
    return true;
}

} // namespace

bool LeerNecTexto(const std::string& texto, MazoNec* mazo, std::string* error)
{
    std::vector<Hilo> hilos;
    std::vector<CargaLeida> cargas;
    std::vector<LineaLeida> lineas;
    int eje_hilos = 2; // the axis every wire is parallel to: 0 x, 1 y, 2 z
    MazoNec leido;
    bool geometria = true, fin = false, frecuencia = false;
    int linea = 0;
    std::size_t inicio = 0;
    while (!fin && inicio < texto.size()) {
        std::size_t final_ = texto.find('\n', inicio);
        if (final_ == std::string::npos)
            final_ = texto.size();
        std::string l = texto.substr(inicio, final_ - inicio);
        inicio = final_ + 1;
        ++linea;
        if (!l.empty() && l.back() == '\r')
            l.pop_back();
        const std::size_t p = l.find_first_not_of(" \t");
        if (p == std::string::npos)
            continue;
        l = l.substr(p);
        // The mnemonic: two characters, a character of UTF-8 whole (a
        // message must not cut one in half; no card has one).
        std::size_t largo = std::min<std::size_t>(2, l.size());
        while (largo < l.size() && (static_cast<unsigned char>(l[largo]) & 0xC0) == 0x80)
            ++largo;
        std::string c = l.substr(0, largo);
        for (char& ch : c)
            ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        const std::string resto = l.substr(largo);
        Lector lector(linea, c, error);
        std::vector<std::int32_t> n;
        std::vector<long double> x;
        if (c == "CM" || c == "CE")
            continue;
        if (c == "EN") {
            fin = true;
        } else if (c == "GW") {
            if (!geometria)
                return lector.Falla("la geometría ya terminó (GE o la primera tarjeta de programa) y no admite "
                                    "más hilos.");
            if (!lector.Leer(resto, 2, 7, &n, &x))
                return false;
            if (n[1] < 1)
                return lector.Falla(TextoFormato("el hilo tiene %d segmentos; necesita al menos uno.", n[1]));
            if (!(x[6] > 0))
                return lector.Falla("el radio debe ser mayor que cero (un radio 0 pide un hilo cónico, GC, que "
                                    "Vastreno no modela).");
            if (x[0] == x[3] && x[1] == x[4] && x[2] == x[5])
                return lector.Falla("el hilo tiene longitud cero (sus dos extremos son el mismo punto).");
            const int eje = x[1] == x[4] && x[2] == x[5] ? 0 : x[0] == x[3] && x[2] == x[5] ? 1
                                                         : x[0] == x[3] && x[1] == x[4] ? 2 : -1;
            if (eje < 0)
                return lector.Falla("el hilo no es paralelo a ninguno de los ejes x, y o z (dos de sus coordenadas "
                                    "deben coincidir en ambos extremos): Vastreno solo modela dipolos paralelos.");
            if (!hilos.empty() && eje != eje_hilos)
                return lector.Falla(TextoFormato("el hilo es paralelo al eje %c y el de la línea %d al eje %c: "
                                                 "Vastreno solo modela dipolos paralelos entre sí.",
                                                 "xyz"[eje], hilos.front().linea, "xyz"[eje_hilos]));
            if (hilos.size() >= static_cast<std::size_t>(MAXIMO_ELEMENTOS))
                return lector.Falla("demasiados hilos: una antena tiene como mucho " +
                                    std::to_string(MAXIMO_ELEMENTOS) + " elementos.");
            eje_hilos = eje;
            // In the deck's frame until the axis of all is known.
            hilos.push_back({linea, n[0], n[1], x[0], x[1], x[2], x[5], x[6]});
            hilos.back().mazo = {x[0], x[1], x[2], x[3], x[4], x[5]};
        } else if (c == "GE") {
            if (!geometria)
                return lector.Falla("la geometría ya había terminado.");
            if (!lector.Leer(resto, 4, 6, &n, &x))
                return false;
            if (n[0] < -1 || n[0] > 1)
                return lector.Falla(TextoFormato("GE %d no es un valor de NEC-2: 0 sin suelo, 1 o -1 con él.", n[0]));
            // A ground plane, perfect until a GN card says otherwise.
            if (n[0] != 0)
                leido.suelo.tipo = TipoSuelo::perfecto;
            geometria = false;
        } else if (c == "GN") {
            geometria = false;
            if (!lector.Leer(resto, 4, 6, &n, &x))
                return false;
            if (n[0] < -1 || n[0] > 2)
                return lector.Falla(TextoFormato("el tipo de suelo %d no es de NEC-2 (-1, 0, 1 o 2).", n[0]));
            if (n[1] != 0)
                return lector.Falla("pide una pantalla de radiales en el suelo, que Vastreno no modela.");
            if (n[0] == 0 || n[0] == 2) {
                if (x[2] != 0 || x[3] != 0 || x[4] != 0 || x[5] != 0)
                    return lector.Falla("da un segundo medio del suelo, y Vastreno modela un suelo de un solo "
                                        "medio.");
                const std::string fallo = ComprobarSuelo(x[0], x[1]);
                if (!fallo.empty())
                    return lector.Falla(fallo);
            }
            if (n[0] == -1) {
                leido.suelo.tipo = TipoSuelo::libre;
            } else if (n[0] == 1) {
                leido.suelo.tipo = TipoSuelo::perfecto;
            } else {
                leido.suelo.tipo = TipoSuelo::real;
                leido.suelo.permitividad = x[0];
                leido.suelo.conductividad = x[1];
                if (n[0] == 2)
                    leido.avisos.push_back(TextoFormato("línea %d: GN 2 pide el suelo real de Sommerfeld; Vastreno "
                                                        "lo analiza por coeficientes de reflexión, como GN 0.",
                                                        linea));
            }
        } else if (c == "EX") {
            geometria = false;
            if (!lector.Leer(resto, 4, 6, &n, &x))
                return false;
            if (n[0] != 0)
                return lector.Falla(TextoFormato("la fuente es de tipo %d, y Vastreno solo modela fuentes de tensión "
                                                 "en un segmento (tipo 0).",
                                                 n[0]));
            // The segment: the n[2]-th of those with the tag n[1], or of all
            // segments for tag 0.
            std::size_t i = 0;
            std::int32_t en_hilo = 0;
            if (!SegmentoDelMazo(hilos, n[1], n[2], &i, &en_hilo))
                return lector.Falla(SinSegmento(n[1], n[2]));
            Hilo* hilo = &hilos[i];
            if (hilo->alimentado)
                return lector.Falla(TextoFormato("el hilo de la línea %d ya tiene una fuente.", hilo->linea));
            // Where on the wire is checked once the ground is known: at
            // the base of a monopole, at the centre of a dipole.
            hilo->alimentado = true;
            hilo->tension = {x[0], x[1]};
            hilo->segmento_fuente = en_hilo;
            hilo->linea_fuente = linea;
        } else if (c == "LD") {
            geometria = false;
            if (!lector.Leer(resto, 4, 3, &n, &x))
                return false;
            if (n[0] == -1) {
                // NEC-2's "no loads": every earlier LD card is undone.
                cargas.clear();
                continue;
            }
            if (n[0] == 2 || n[0] == 3)
                return lector.Falla(TextoFormato("la carga de tipo %d se reparte por unidad de longitud, y Vastreno "
                                                 "modela cargas concentradas (tipos 0, 1 y 4).",
                                                 n[0]));
            if (n[0] == 5 && !(x[0] > 0))
                return lector.Falla("la conductividad de los hilos (tipo 5) debe ser mayor que cero.");
            if (n[0] != 0 && n[0] != 1 && n[0] != 4 && n[0] != 5)
                return lector.Falla(TextoFormato("el tipo de carga %d no es de NEC-2 (-1 a 5).", n[0]));
            if (n[2] < 0 || n[3] < 0 || (n[3] != 0 && n[3] < n[2]))
                return lector.Falla(TextoFormato("los segmentos %d a %d no son un intervalo de NEC-2.", n[2], n[3]));
            cargas.push_back({linea, n[0], n[1], n[2], n[3], {x[0], x[1], x[2]}});
        } else if (c == "TL") {
            geometria = false;
            if (!lector.Leer(resto, 4, 6, &n, &x))
                return false;
            LineaLeida t{linea, {0, 0}, {0, 0}, {x[0], x[1], x[2], x[3], x[4], x[5]}};
            for (int k = 0; k < 2; ++k)
                if (!SegmentoDelMazo(hilos, n[2 * k], n[2 * k + 1], &t.hilo[k], &t.en_hilo[k]))
                    return lector.Falla(SinSegmento(n[2 * k], n[2 * k + 1]));
            lineas.push_back(t);
        } else if (c == "FR") {
            geometria = false;
            if (!lector.Leer(resto, 4, 6, &n, &x))
                return false;
            if (frecuencia) {
                leido.avisos.push_back(
                    TextoFormato("línea %d: Vastreno analiza una sola frecuencia; esta tarjeta FR no se usa.", linea));
                continue;
            }
            if (!(x[0] > 0))
                return lector.Falla("la frecuencia debe ser mayor que cero.");
            if (n[1] > 1)
                leido.avisos.push_back(TextoFormato("línea %d: de las %d frecuencias se analiza la primera, %s MHz.",
                                                    linea, n[1], Exacto(x[0]).c_str()));
            leido.frecuencia_mhz = x[0];
            frecuencia = true;
        } else if (c == "RP") {
            geometria = false;
            if (!lector.Leer(resto, 4, 6, &n, &x))
                return false;
        } else if (c == "XQ" || c == "PQ" || c == "PT") {
            // Program cards that change nothing of the antenna: the
            // execution (Vastreno analyses the whole deck once) and the
            // printing of charges and currents, which only a request to
            // print is ignored of.
            geometria = false;
            if (!lector.Leer(resto, 4, 6, &n, &x))
                return false;
            if (const char* ignorado = IgnoradoDeControl(c, n[0]))
                leido.avisos.push_back(TextoFormato("línea %d: %s", linea, ignorado));
        } else if (c == "NX") {
            // The end of this structure: another one may follow, which is
            // not read.
            fin = true;
            const std::size_t otra = SiguienteTarjeta(texto, inicio);
            if (otra != std::string::npos)
                leido.avisos.push_back(TextoFormato("línea %d: NX empieza otra estructura; Vastreno analiza la "
                                                    "primera y no lee las tarjetas que siguen.",
                                                    linea));
        } else if (const char* motivo = Motivo(c)) {
            return lector.Falla(motivo);
        } else {
            return lector.Falla("tarjeta desconocida.");
        }
    }
    if (!fin) {
        *error = TextoFormato("el mazo termina en la línea %d sin la tarjeta EN.", linea);
        return false;
    }
    if (hilos.empty()) {
        *error = "el mazo no tiene ningún hilo (tarjetas GW).";
        return false;
    }
    // Every wire turned into the program's frame, parallel to its z; over a
    // ground that is the frame of horizontal dipoles (the deck's z up), in
    // free space a notice says how.
    if (eje_hilos != 2 && !HaySuelo(leido.suelo))
        leido.avisos.push_back(TextoFormato(
            "los hilos del mazo son paralelos a su eje %c: se giran para que sean paralelos al eje z de Vastreno "
            "(%s).",
            "xyz"[eje_hilos],
            eje_hilos == 1 ? "x de Vastreno = z del mazo, y = x, z = y" : "x de Vastreno = z del mazo, y = -y, z = x"));
    for (Hilo& h : hilos) {
        const auto [X1, Y1, Z1, X2, Y2, Z2] = h.mazo;
        if (eje_hilos == 1) {
            h.x = Z1;
            h.y = X1;
            h.z1 = Y1;
            h.z2 = Y2;
        } else if (eje_hilos == 0) {
            h.x = Z1;
            h.y = 0 - Y1; // never -0
            h.z1 = X1;
            h.z2 = X2;
        }
    }
    if (HaySuelo(leido.suelo))
        leido.suelo.dipolos = eje_hilos == 2 ? DipolosSobreSuelo::verticales : DipolosSobreSuelo::horizontales;
    // Over a ground under vertical dipoles, a wire whose lower end lies on
    // the plane stands on it: a monopole, fed (if at all) at its base.
    const auto monopolo_ = [&](const Hilo& h) {
        return HaySuelo(leido.suelo) && eje_hilos == 2 && std::min(h.z1, h.z2) == 0;
    };
    for (const Hilo& h : hilos) {
        if (!h.alimentado)
            continue;
        const std::int32_t ns = h.segmentos, en_hilo = h.segmento_fuente;
        const std::string donde = TextoFormato("línea %d, tarjeta EX: ", h.linea_fuente);
        if (monopolo_(h)) {
            const std::int32_t base = h.z1 == 0 ? 1 : ns;
            if (en_hilo != base) {
                *error = donde + TextoFormato("la fuente está en el segmento %d de los %d del hilo de la línea %d, "
                                              "que se alza sobre el suelo: Vastreno alimenta un monopolo en su "
                                              "base (segmento %d).",
                                              en_hilo, ns, h.linea, base);
                return false;
            }
            continue;
        }
        const bool centro = ns % 2 == 1 ? en_hilo == ns / 2 + 1 : (en_hilo == ns / 2 || en_hilo == ns / 2 + 1);
        if (!centro) {
            *error = donde + TextoFormato("la fuente está en el segmento %d de los %d del hilo de la línea %d, y "
                                          "Vastreno alimenta los dipolos en su segmento central (%d).",
                                          en_hilo, ns, h.linea, ns / 2 + 1);
            return false;
        }
    }
    // A line reaches a dipole at the middle of its wire and a monopole at
    // its base, where a source would be.
    std::vector<bool> con_linea(hilos.size(), false);
    for (const LineaLeida& t : lineas)
        for (int k = 0; k < 2; ++k) {
            const Hilo& h = hilos[t.hilo[k]];
            const std::int32_t ns = h.segmentos, en_hilo = t.en_hilo[k];
            const std::string donde = TextoFormato("línea %d, tarjeta TL: ", t.linea);
            con_linea[t.hilo[k]] = true;
            if (monopolo_(h)) {
                const std::int32_t base = h.z1 == 0 ? 1 : ns;
                if (en_hilo != base) {
                    *error = donde + TextoFormato("la línea llega al segmento %d de los %d del hilo de la línea %d, "
                                                  "que se alza sobre el suelo: Vastreno conecta las líneas a un "
                                                  "monopolo en su base (segmento %d).",
                                                  en_hilo, ns, h.linea, base);
                    return false;
                }
                continue;
            }
            const bool centro = ns % 2 == 1 ? en_hilo == ns / 2 + 1 : (en_hilo == ns / 2 || en_hilo == ns / 2 + 1);
            if (!centro) {
                *error = donde + TextoFormato("la línea llega al segmento %d de los %d del hilo de la línea %d, y "
                                              "Vastreno conecta las líneas en el punto de alimentación de un "
                                              "dipolo, su segmento central (%d).",
                                              en_hilo, ns, h.linea, ns / 2 + 1);
                return false;
            }
        }
    if (std::size_t a = 0, b = 0; Continuados(hilos, &a, &b)) {
        *error = TextoFormato("línea %d, tarjeta GW: el hilo sigue en la misma recta al de la línea %d, tocándolo "
                              "por un extremo; ",
                              hilos[b].linea, hilos[a].linea) +
                 "NEC-2 los une en un solo conductor y Vastreno los analizaría como dos dipolos separados. "
                 "Escríbalos como un solo hilo GW.";
        return false;
    }
    if (!frecuencia)
        leido.avisos.push_back("sin tarjeta FR: se toma la frecuencia de NEC-2 por omisión, 299.8 MHz.");

    for (std::size_t i = 0; i < hilos.size(); ++i) {
        const Hilo& h = hilos[i];
        elemento e = ElementoPredeterminado();
        const bool sobre_el_suelo = monopolo_(h);
        e.tipo = sobre_el_suelo ? monopolo : dipolo;
        e.posicion = {h.x, h.y, sobre_el_suelo ? 0 : (h.z1 + h.z2) / 2};
        e.longitud = std::fabs(h.z2 - h.z1);
        e.radio = h.radio;
        e.modos_dipolo = h.segmentos;
        e.alimentacion = h.alimentado ? h.tension : complejo{0, 0};
        if (!sobre_el_suelo && (EsNoNulo(e.alimentacion) || con_linea[i]) && h.segmentos % 2 == 0) {
            ++e.modos_dipolo;
            leido.avisos.push_back(
                EsNoNulo(e.alimentacion)
                    ? TextoFormato("línea %d: el hilo alimentado tiene %d segmentos, un número par; se analiza con "
                                   "%d modos para que la fuente quede en su centro.",
                                   h.linea, h.segmentos, e.modos_dipolo)
                    : TextoFormato("línea %d: el hilo de una línea de transmisión tiene %d segmentos, un número "
                                   "par; se analiza con %d modos para que la línea llegue a su centro.",
                                   h.linea, h.segmentos, e.modos_dipolo));
        }
        leido.elementos.push_back(e);
    }
    // The loads on the elements the wires became (wire i, element i + 1),
    // and the conductivities of whole wires.
    std::vector<long double> conductividad(hilos.size(), 0);
    std::vector<std::int32_t> con_conductividad(hilos.size(), 0);
    std::vector<int> linea_conductividad(hilos.size(), 0);
    for (const CargaLeida& c : cargas) {
        std::vector<std::pair<std::size_t, std::int32_t>> cargados;
        if (!SegmentosCargados(c, hilos, &cargados, error))
            return false;
        for (const auto& [i, segmento] : cargados) {
            const Hilo& h = hilos[i];
            const elemento& e = leido.elementos[i];
            const auto numero = static_cast<std::int32_t>(i + 1);
            if (c.tipo == 5) {
                if (con_conductividad[i] > 0 && conductividad[i] != c.v[0]) {
                    *error = TextoFormato("línea %d, tarjeta LD: da al hilo de la línea %d otra conductividad que "
                                          "la línea %d, y Vastreno da una sola a cada hilo.",
                                          c.linea, h.linea, linea_conductividad[i]);
                    return false;
                }
                conductividad[i] = c.v[0];
                linea_conductividad[i] = c.linea;
                ++con_conductividad[i];
                continue;
            }
            Carga k;
            k.elemento = numero;
            k.tipo = c.tipo == 0 ? TipoCarga::serie : c.tipo == 1 ? TipoCarga::paralelo : TipoCarga::impedancia;
            k.r = c.v[0];
            if (c.tipo == 4) {
                k.x = c.v[1];
            } else {
                k.l = c.v[1];
                k.c = c.v[2];
            }
            // Counted from the lower end (the deck may give a wire top down).
            const long double N = h.segmentos;
            const long double s_ = h.z1 <= h.z2 ? segmento : h.segmentos + 1 - segmento;
            if (e.tipo == monopolo)
                k.posicion = (s_ - 1) / N;
            else if (e.modos_dipolo == h.segmentos)
                k.posicion = (2 * s_ - N - 1) / (N + 1);
            else // a mode more than segments: the centre of the segment
                k.posicion = (2 * s_ - 1 - N) / N;
            if (std::string fallo = ErrorCarga(k, &e); !fallo.empty()) {
                *error = TextoFormato("línea %d, tarjeta LD: ", c.linea) + fallo;
                return false;
            }
            leido.cargas.push_back(k);
        }
    }
    // The lines between the elements the wires became.  A segment's sense
    // is its wire's, from its first end to its second: a straight line of
    // NEC-2 between two wires given in opposite senses joins opposite sides
    // of the two gaps, a crossed one in the program's terms.
    long numero_linea = 0;
    for (const LineaLeida& t : lineas) {
        LineaTransmision l;
        l.de = static_cast<std::int32_t>(t.hilo[0] + 1);
        l.a = static_cast<std::int32_t>(t.hilo[1] + 1);
        const auto al_reves = [&](int k) { return hilos[t.hilo[k]].z1 > hilos[t.hilo[k]].z2; };
        l.z0 = std::fabs(t.v[0]);
        l.cruzada = (t.v[0] < 0) != (al_reves(0) != al_reves(1));
        l.longitud = t.v[1];
        l.y_de = {t.v[2], t.v[3]};
        l.y_a = {t.v[4], t.v[5]};
        if (std::string fallo = ErrorLinea(l, ++numero_linea, &leido.elementos[t.hilo[0]],
                                           &leido.elementos[t.hilo[1]]);
            !fallo.empty()) {
            *error = TextoFormato("línea %d, tarjeta TL: ", t.linea) + fallo;
            return false;
        }
        leido.lineas.push_back(l);
    }
    for (std::size_t i = 0; i < hilos.size(); ++i) {
        if (con_conductividad[i] == 0)
            continue;
        if (con_conductividad[i] < hilos[i].segmentos) {
            *error = TextoFormato("línea %d, tarjeta LD: da la conductividad a parte de los segmentos del hilo de "
                                  "la línea %d, y Vastreno da una sola a todo el hilo.",
                                  linea_conductividad[i], hilos[i].linea);
            return false;
        }
        Conductor k;
        k.elemento = static_cast<std::int32_t>(i + 1);
        k.conductividad = conductividad[i];
        if (std::string fallo = ErrorConductor(k, &leido.elementos[i]); !fallo.empty()) {
            *error = TextoFormato("línea %d, tarjeta LD: ", linea_conductividad[i]) + fallo;
            return false;
        }
        leido.conductores.push_back(k);
    }
    *mazo = std::move(leido);
    return true;
}

bool LeerNec(const std::string& ruta, MazoNec* mazo, std::string* error)
{
    std::string texto;
    if (!LeerArchivoTexto(ruta, "un mazo NEC-2", &texto, error))
        return false;
    if (!LeerNecTexto(texto, mazo, error)) {
        *error = ruta + ": " + *error;
        return false;
    }
    return true;
}

AntenaNec AntenaNecDelPrograma(const Analisis& an, const std::string& nombre)
{
    AntenaNec a;
    a.nombre = nombre;
    a.frecuencia_mhz = an.Frec * 1000;
    a.por_corrientes = an.ALIMCORR != 0;
    for (const elemento* e = an.primer_elemento; e; e = e->siguiente_elemento)
        a.elementos.push_back(*e);
    a.cargas = an.cargas;
    a.conductores = an.conductores;
    a.lineas = an.lineas;
    a.suelo = an.suelo;
    a.corte = {an.CORTETHETA != 0, an.CORTETHETA ? an.TH90 : an.PHI, an.PRECISION};
    return a;
}

ArchivoAntena AntenaDeMazo(MazoNec mazo, std::vector<std::string>* avisos)
{
    ArchivoAntena a;
    a.frecuencia_ghz = mazo.frecuencia_mhz / 1000;
    a.por_corrientes = false;
    a.tipo = Generica;
    a.suelo = mazo.suelo;
    a.elementos = std::move(mazo.elementos);
    a.cargas = std::move(mazo.cargas);
    a.conductores = std::move(mazo.conductores);
    a.lineas = std::move(mazo.lineas);
    *avisos = std::move(mazo.avisos);
    return a;
}

bool LeerAntenaDeMazo(const std::string& ruta, ArchivoAntena* antena, std::vector<std::string>* avisos,
                      std::string* error)
{
    MazoNec mazo;
    if (!LeerNec(ruta, &mazo, error))
        return false;
    *antena = AntenaDeMazo(std::move(mazo), avisos);
    return true;
}

bool EsArchivoNec(const std::string& ruta)
{
    std::string ext = std::filesystem::path(ruta).extension().string();
    for (char& c : ext)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext == ".nec";
}
