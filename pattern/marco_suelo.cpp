#include "pattern/marco_suelo.h"

#include "model/declara.h"
#include "pattern/estado.h"
#include "solver/recientes.h"
#include "pattern/textos.h"
#include "solver/ganancia.h"

#include <algorithm>
#include <cmath>

namespace {

struct Vector {
    long double x, y, z;
};

// The unit vector of the direction whose angles have the sines and cosines
// theta and phi.
Vector UnitarioDe(const SenoCosenoBiblioteca& theta, const SenoCosenoBiblioteca& phi)
{
    const long double s = theta.seno;
    return {s * phi.coseno, s * phi.seno, theta.coseno};
}

Vector Unitario(Direccion3 d)
{
    return UnitarioDe({std::sin(d.theta), std::cos(d.theta)}, {std::sin(d.phi), std::cos(d.phi)});
}

Direccion3 Angulos(Vector v) { return {std::atan2(std::hypot(v.x, v.y), v.z), std::atan2(v.y, v.x)}; }

} // namespace

bool MarcoGirado(const Suelo& suelo)
{
    return HaySuelo(suelo) && suelo.dipolos == DipolosSobreSuelo::horizontales;
}

Direccion3 DireccionDelPrograma(const Suelo& suelo, Direccion3 d)
{
    if (!MarcoGirado(suelo))
        return d;
    const Vector g = Unitario(d);
    return Angulos({g.z, g.x, g.y});
}

Direccion3 DireccionDelMarco(const Suelo& suelo, Direccion3 d)
{
    if (!MarcoGirado(suelo))
        return d;
    const Vector p = Unitario(d);
    return Angulos({p.y, p.z, p.x});
}

Direccion3 DireccionDelProgramaRecordada(const Suelo& suelo, Direccion3 d)
{
    if (!MarcoGirado(suelo))
        return d;
    // Turned, the change is a function of the two angles alone; one not
    // remembered takes their sines and cosines remembered (a cut's fixed
    // angle, a swept one the front-to-rear search has just asked for).
    thread_local Recientes<Direccion3> recientes;
    return recientes.Dar(d.theta, d.phi, [](long double t, long double p) {
        const Vector g = UnitarioDe(SenoCosenoRecordado(t), SenoCosenoRecordado(p));
        return Angulos({g.z, g.x, g.y});
    });
}

namespace {

// The gains remembered on this thread while a GananciasRecordadas lives:
// the last ENTRADAS of its analysis, by the bits of their angles.
struct Recordadas {
    static constexpr int ENTRADAS = 16;
    struct Entrada {
        Bits80 theta, phi;
        long double g;
    };
    const Analisis* an = nullptr;
    Entrada entradas[ENTRADAS];
    int llenas = 0, siguiente = 0;

    bool Dar(const Analisis& de, long double theta, long double phi, long double* g) const
    {
        if (an != &de)
            return false;
        const Bits80 t = BitsDe(theta), p = BitsDe(phi);
        for (int q = 0; q < llenas; ++q)
            if (entradas[q].theta == t && entradas[q].phi == p) {
                *g = entradas[q].g;
                return true;
            }
        return false;
    }
    void Guardar(const Analisis& de, long double theta, long double phi, long double g)
    {
        if (an != &de)
            return;
        entradas[siguiente] = {BitsDe(theta), BitsDe(phi), g};
        siguiente = (siguiente + 1) % ENTRADAS;
        llenas = std::min(llenas + 1, ENTRADAS);
    }
};
thread_local Recordadas recordadas;

long double GananciaMarcoSinRecordar(const Analisis& an, long double theta, long double phi)
{
    if (!MarcoGirado(an.suelo))
        return ganancia(an, theta, phi);
    const Direccion3 p = DireccionDelProgramaRecordada(an.suelo, {theta, phi});
    return ganancia(an, p.theta, p.phi);
}

void GananciasMarcoSinRecordar(const Analisis& an, long cuantas, const long double* theta, const long double* phi,
                               long double* g);

} // namespace

GananciasRecordadas::GananciasRecordadas(const Analisis& an) : previa_(recordadas.an) { recordadas = Recordadas{&an}; }

GananciasRecordadas::~GananciasRecordadas() { recordadas = Recordadas{previa_}; }

long double GananciaMarco(const Analisis& an, long double theta, long double phi)
{
    long double g;
    if (recordadas.Dar(an, theta, phi, &g))
        return g;
    g = GananciaMarcoSinRecordar(an, theta, phi);
    recordadas.Guardar(an, theta, phi, g);
    return g;
}

void GananciasMarco(const Analisis& an, long cuantas, const long double* theta, const long double* phi,
                    long double* g)
{
    if (recordadas.an != &an) {
        GananciasMarcoSinRecordar(an, cuantas, theta, phi, g);
        return;
    }
    // Those not remembered computed together, as they came.
    constexpr long LOTE = 64;
    for (long inicio = 0; inicio < cuantas; inicio += LOTE) {
        const long n = std::min(LOTE, cuantas - inicio);
        long double t[LOTE], f[LOTE], h[LOTE];
        long cual[LOTE];
        long faltan = 0;
        for (long q = inicio; q < inicio + n; ++q)
            if (!recordadas.Dar(an, theta[q], phi[q], &g[q])) {
                t[faltan] = theta[q];
                f[faltan] = phi[q];
                cual[faltan++] = q;
            }
        if (faltan == 0)
            continue;
        GananciasMarcoSinRecordar(an, faltan, t, f, h);
        for (long q = 0; q < faltan; ++q) {
            g[cual[q]] = h[q];
            recordadas.Guardar(an, t[q], f[q], h[q]);
        }
    }
}

namespace {

void GananciasMarcoSinRecordar(const Analisis& an, long cuantas, const long double* theta, const long double* phi,
                               long double* g)
{
    if (!MarcoGirado(an.suelo)) {
        ganancias(an, cuantas, theta, phi, g);
        return;
    }
    constexpr long LOTE = 64;
    long double t[LOTE], f[LOTE];
    for (long inicio = 0; inicio < cuantas; inicio += LOTE) {
        const long n = std::min(LOTE, cuantas - inicio);
        for (long q = 0; q < n; ++q) {
            const Direccion3 p = DireccionDelProgramaRecordada(an.suelo, {theta[inicio + q], phi[inicio + q]});
            t[q] = p.theta;
            f[q] = p.phi;
        }
        ganancias(an, n, t, f, g + inicio);
    }
}

} // namespace

long double Elevacion(long double theta)
{
    const long double e = PI / 2 - std::fabs(std::remainder(theta, 2 * PI));
    return e;
}

DireccionSuelo EnTerminosDelSuelo(Direccion3 d)
{
    const long double theta = std::remainder(d.theta, 2 * PI);
    const long double acimut = theta < 0 ? d.phi + PI : d.phi;
    return {PI / 2 - std::fabs(theta), std::remainder(acimut, 2 * PI)};
}

DireccionSuelo MaximoSobreElSuelo(const Analisis& an) { return EnTerminosDelSuelo(DireccionCorte(an, an.XMAXIMO)); }

std::string TextoSuelo(const Suelo& suelo)
{
    const std::string dipolos = suelo.dipolos == DipolosSobreSuelo::verticales ? "vert." : "horiz.";
    if (suelo.tipo == TipoSuelo::real)
        return "Suelo real (" + dipolos + "): er " + TextoResultado("%.4Lg", suelo.permitividad) + ", " +
               TextoResultado("%.4Lg", suelo.conductividad) + " S/m";
    return std::string(suelo.tipo == TipoSuelo::perfecto ? "Suelo perfecto" : "Espacio libre") + ", dipolos " +
           dipolos;
}

std::string TextoElevacion(const Analisis& an, bool al_dia)
{
    if (!al_dia)
        return "Elev. máx. = ?";
    const long double g = an.DIRECTIVIDAD;
    return "Elev. máx. = " + TextoResultado("%.1Lf", RadianesAGrados(MaximoSobreElSuelo(an).elevacion)) + "º: " +
           (g > 0 ? TextoResultado("%.4Lg", 10 * std::log10(g)) + " dBi" : std::string("---"));
}
