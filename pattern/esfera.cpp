#include "pattern/esfera.h"

#include "model/declara.h"
#include "pattern/csv.h"
#include "pattern/decibelios.h"
#include "pattern/estado.h"
#include "pattern/procesos.h"
#include "model/suelo.h"
#include "platform/mensajes.h"
#include "platform/progreso.h"
#include "solver/adaptar.h"
#include "solver/ganancia.h"
#include "solver/textos.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <new>

namespace {

const char* const TEXTO_BUSQUEDA = "Buscando el máximo de la esfera...";
const char* const TEXTO_REJILLA = "Calculando la rejilla de ganancias...";

// Coarsest step of the search: 15 degrees (a small antenna's lobes are
// broad, but its pattern still deserves some 200 looks).
constexpr long double PASO_BUSQUEDA_MAXIMO = GradosARadianes(15.0L);
// The climb's smallest step (radians): it ends at a point higher than its
// neighbours at twice this.
constexpr long double EXACTITUD_MAXIMO = 1e-6L;
// Grid points within this factor of the best grid point are worth a climb
// when they are local maxima of the grid (3 dB)...
constexpr long double NIVEL_ASCENSO = 0.5L;
// ... at most this many of them, the best first, each at least two steps of
// the grid away from those already climbed from.
constexpr int ASCENSOS_MAXIMOS = 3;
// Directions handed to the threads at once while the grids are computed:
// enough to keep every thread busy, few enough for the progress and the
// request to stop to be heard often.
constexpr long LOTE_REJILLA = 512;

// A direction of the sphere, radians.
struct Punto {
    long double theta, phi;
};

// phi brought into [0, 2 pi).
long double PhiNormal(long double phi)
{
    const long double vuelta = 2 * PI;
    phi = std::fmod(phi, vuelta);
    if (phi < 0)
        phi += vuelta;
    if (!(phi < vuelta))
        phi = 0;
    return phi;
}

// The direction (theta, phi) with theta past a pole folded back over it
// (phi then turned half a turn), and held in the half-space over the
// ground: theta at ThetaMaximaEsfera over the plane z = 0, phi at the
// nearer of 90 and 270 degrees over the plane x = 0.
Punto Normal(long double theta, long double phi, const Calculo& an)
{
    const long double theta_maxima = ThetaMaximaEsfera(an);
    if (theta < 0) {
        theta = -theta;
        phi += PI;
    }
    if (theta > PI) {
        theta = 2 * PI - theta;
        phi += PI;
    }
    if (theta_maxima < PI && theta > theta_maxima)
        theta = theta_maxima;
    phi = PhiNormal(phi);
    if (an.suelo.dipolos == DipolosSobreSuelo::horizontales && BajoElSuelo(an.suelo, theta, phi))
        phi = phi < PI ? PI / 2 : 3 * PI / 2;
    return {theta, phi};
}

// The gains in the directions (theta[q], phi[q]) into g[q], LOTE_REJILLA
// at a time, with progress; false when a request to stop came between two
// batches.
bool GananciasConProgreso(const Calculo& an, const std::vector<long double>& theta,
                          const std::vector<long double>& phi, long double* g, const char* texto)
{
    const long n = static_cast<long>(theta.size());
    for (long desde = 0; desde < n; desde += LOTE_REJILLA) {
        if (CancelacionPedida())
            return false;
        BarraProgreso(texto, static_cast<std::int32_t>(desde / LOTE_REJILLA),
                      static_cast<std::int32_t>((n + LOTE_REJILLA - 1) / LOTE_REJILLA));
        ganancias(an, std::min(LOTE_REJILLA, n - desde), theta.data() + desde, phi.data() + desde, g + desde);
    }
    return !CancelacionPedida();
}

// The search's grid: rings of equal theta, from 0 to theta_maxima, each
// with its points equally spaced in phi.
struct Anillos {
    std::vector<long> primero; // index of each ring's first point; one more entry: the total
    std::vector<long double> theta, phi;

    long Anillo(long p) const
    {
        return static_cast<long>(std::upper_bound(primero.begin(), primero.end(), p) - primero.begin()) - 1;
    }
    long Puntos(long a) const { return primero[static_cast<std::size_t>(a + 1)] - primero[static_cast<std::size_t>(a)]; }
};

Anillos Rejilla(long double paso, long double theta_maxima)
{
    Anillos r;
    const long anillos = std::max(1L, static_cast<long>(std::ceil(theta_maxima / paso)));
    for (long i = 0; i <= anillos; ++i) {
        const long double theta = theta_maxima * static_cast<long double>(i) / static_cast<long double>(anillos);
        const long double s = std::sin(theta);
        const long n = s < 1e-9L ? 1 : std::max(3L, static_cast<long>(std::ceil(2 * PI * s / paso)));
        r.primero.push_back(static_cast<long>(r.theta.size()));
        for (long j = 0; j < n; ++j) {
            r.theta.push_back(theta);
            r.phi.push_back(2 * PI * static_cast<long double>(j) / static_cast<long double>(n));
        }
    }
    r.primero.push_back(static_cast<long>(r.theta.size()));
    return r;
}

// The two points of ring a on either side of phi: the last one at or before
// it and the next one round the ring (the same point for a ring of one).
void Vecinos(const Anillos& r, long a, long double phi, long* v0, long* v1)
{
    const long n = r.Puntos(a);
    const long j = static_cast<long>(std::floor(phi / (2 * PI) * static_cast<long double>(n))) % n;
    *v0 = r.primero[static_cast<std::size_t>(a)] + j;
    *v1 = r.primero[static_cast<std::size_t>(a)] + (j + 1) % n;
}

// Point p of the grid is at least as high as its neighbours: the two beside
// it on its ring and the two nearest in phi on each ring beside it (every
// point of the ring next to a pole for the pole's point).
bool MaximoLocal(const Anillos& r, const std::vector<long double>& g, long p)
{
    const long a = r.Anillo(p);
    const long n = r.Puntos(a);
    const long double gp = g[static_cast<std::size_t>(p)];
    auto mayor = [&](long q) { return g[static_cast<std::size_t>(q)] > gp; };
    const long primero = r.primero[static_cast<std::size_t>(a)];
    const long j = p - primero;
    if (n > 1 && (mayor(primero + (j + 1) % n) || mayor(primero + (j + n - 1) % n)))
        return false;
    const long anillos = static_cast<long>(r.primero.size()) - 1;
    for (long b = a - 1; b <= a + 1; b += 2) {
        if (b < 0 || b >= anillos)
            continue;
        if (n == 1) {
            for (long q = r.primero[static_cast<std::size_t>(b)]; q < r.primero[static_cast<std::size_t>(b + 1)]; ++q)
                if (mayor(q))
                    return false;
            continue;
        }
        long v0, v1;
        Vecinos(r, b, r.phi[static_cast<std::size_t>(p)], &v0, &v1);
        if (mayor(v0) || mayor(v1))
            return false;
    }
    return true;
}

// Angle between two directions.
long double Separacion(const Punto& a, const Punto& b)
{
    const long double c = std::cos(a.theta) * std::cos(b.theta) +
                          std::sin(a.theta) * std::sin(b.theta) * std::cos(a.phi - b.phi);
    return std::acos(std::clamp(c, -1.0L, 1.0L));
}

// The eight neighbours of p at a step h (theta +- h, phi +- an arc of h,
// and both; near a pole the arc of phi at most a radian) into theta[0 .. 7]
// and phi[0 .. 7], in the order (-1, -1), (-1, 0), (-1, 1), (0, -1), (0, 1),
// (1, -1), (1, 0), (1, 1) of (theta, phi).
void Vecindad(const Calculo& an, const Punto& p, long double h, long double* theta, long double* phi)
{
    const long double arco = h / std::max(std::sin(p.theta), h);
    int q = 0;
    for (int a = -1; a <= 1; ++a)
        for (int b = -1; b <= 1; ++b) {
            if (a == 0 && b == 0)
                continue;
            const Punto v = Normal(p.theta + a * h, p.phi + b * arco, an);
            theta[q] = v.theta;
            phi[q] = v.phi;
            ++q;
        }
}

// The top of the quadratic through the gain g0 at p and its eight
// neighbours f (in Vecindad's order) at a step h, in theta and in the arc
// of phi: true with the step to it (*dt, *da) when the quadratic has a top
// (negative definite) within h of p.
bool PasoNewton(long double g0, const long double* f, long double h, long double* dt, long double* da)
{
    const long double gt = (f[6] - f[1]) / (2 * h), ga = (f[4] - f[3]) / (2 * h);
    const long double htt = (f[6] - 2 * g0 + f[1]) / (h * h), haa = (f[4] - 2 * g0 + f[3]) / (h * h);
    const long double hta = (f[7] - f[5] - f[2] + f[0]) / (4 * h * h);
    const long double det = htt * haa - hta * hta;
    if (!(htt < 0 && det > 0))
        return false;
    *dt = -(haa * gt - hta * ga) / det;
    *da = -(htt * ga - hta * gt) / det;
    return std::hypot(*dt, *da) <= h;
}

// A climb from p (gain g there) with a first step h.  Each round computes
// in one batch the eight neighbours of the present point at the step, and
// moves to the highest when it is strictly higher.  When none is, the top
// of the quadratic through the nine points, when it lies within the step, is
// tried (with the neighbours at the next step, in the same batch) and taken
// when strictly higher, the step shrinking eightfold (twofold when the top
// was more than half a step away); otherwise the step shrinks fourfold.  It
// never goes below EXACTITUD_MAXIMO, and the climb ends at a point higher
// than its eight neighbours at a step of at most twice that: the peak is
// within EXACTITUD_MAXIMO of it.  Near a pole (within four steps) no top
// is tried.  false at a request to stop.
bool Ascenso(const Calculo& an, Punto* p, long double* g, long double h)
{
    long double theta[9], phi[9], f[9];
    bool con_candidato = false;
    Punto candidato{};
    for (;;) {
        if (CancelacionPedida())
            return false;
        const Punto centro = con_candidato ? candidato : *p;
        Vecindad(an, centro, h, theta, phi);
        theta[8] = centro.theta;
        phi[8] = centro.phi;
        ganancias(an, con_candidato ? 9 : 8, theta, phi, f);
        if (con_candidato) {
            con_candidato = false;
            if (!(f[8] > *g))
                continue; // the neighbours of p at the new step next
            *p = candidato;
            *g = f[8];
        }
        int mejor = -1;
        for (int v = 0; v < 8; ++v)
            if (f[v] > (mejor < 0 ? *g : f[mejor]))
                mejor = v;
        if (mejor >= 0) {
            *p = {theta[mejor], phi[mejor]};
            *g = f[mejor];
            continue;
        }
        if (h <= 2 * EXACTITUD_MAXIMO)
            return true;
        long double dt = 0, da = 0;
        if (std::sin(p->theta) >= 4 * h && PasoNewton(*g, f, h, &dt, &da)) {
            candidato = Normal(p->theta + dt, p->phi + da / std::sin(p->theta), an);
            con_candidato = true;
            h = std::hypot(dt, da) <= h / 2 ? h / 8 : h / 2;
        } else {
            h /= 4;
        }
        h = std::max(h, EXACTITUD_MAXIMO);
    }
}

} // namespace

long double ThetaMaximaEsfera(const Calculo& an)
{
    if (HaySuelo(an.suelo) && an.suelo.dipolos == DipolosSobreSuelo::verticales)
        return PI / 2;
    return PI;
}

long double PasoBusquedaEsfera(long double k, long double r)
{
    const long double kr = k * r;
    if (!(kr > 0) || !std::isfinite(kr))
        return PASO_BUSQUEDA_MAXIMO;
    return std::min(PASO_BUSQUEDA_MAXIMO, PI / (2 * kr));
}

bool BuscarMaximoEsfera(const Calculo& an, MaximoEsfera* m)
{
    const EstadoSolucion s = SolucionActual(an);
    if (!s.vigente)
        return false;
    const long double theta_maxima = ThetaMaximaEsfera(an);
    const long double paso = PasoBusquedaEsfera(an.k, RadioAntena(an));
    const long double puntos = 4 * PI / (paso * paso) * 1.3L;
    if (!(puntos <= PUNTOS_REJILLA_MAXIMOS)) {
        MessageBox("La antena es demasiado grande para buscar el máximo en toda la esfera.", ATENCION);
        return false;
    }
    Anillos r;
    std::vector<long double> g;
    try {
        r = Rejilla(paso, theta_maxima);
        g.resize(r.theta.size());
    } catch (const std::bad_alloc&) {
        MessageBox("No hay memoria suficiente para buscar el máximo en toda la esfera.", ATENCION);
        return false;
    }
    // Over a ground under horizontal dipoles the rings' points below it
    // are left out: -1, never a maximum.
    std::vector<long> sobre;
    std::vector<long double> theta_sobre, phi_sobre, g_sobre;
    try {
        for (long p = 0; p < static_cast<long>(r.theta.size()); ++p)
            if (!BajoElSuelo(an.suelo, r.theta[static_cast<std::size_t>(p)], r.phi[static_cast<std::size_t>(p)])) {
                sobre.push_back(p);
                theta_sobre.push_back(r.theta[static_cast<std::size_t>(p)]);
                phi_sobre.push_back(r.phi[static_cast<std::size_t>(p)]);
            }
        g_sobre.resize(sobre.size());
    } catch (const std::bad_alloc&) {
        MessageBox("No hay memoria suficiente para buscar el máximo en toda la esfera.", ATENCION);
        return false;
    }
    if (!GananciasConProgreso(an, theta_sobre, phi_sobre, g_sobre.data(), TEXTO_BUSQUEDA))
        return false;
    std::fill(g.begin(), g.end(), -1.0L);
    for (std::size_t q = 0; q < sobre.size(); ++q)
        g[static_cast<std::size_t>(sobre[q])] = g_sobre[q];

    const long n = static_cast<long>(g.size());
    long mejor = 0;
    for (long p = 1; p < n; ++p)
        if (g[static_cast<std::size_t>(p)] > g[static_cast<std::size_t>(mejor)])
            mejor = p;
    const long double umbral = g[static_cast<std::size_t>(mejor)] * NIVEL_ASCENSO;
    std::vector<long> candidatos;
    for (long p = 0; p < n; ++p)
        if (g[static_cast<std::size_t>(p)] >= umbral && MaximoLocal(r, g, p))
            candidatos.push_back(p);
    // The highest first; equal gains in grid order, so the choice never
    // depends on anything but the gains.
    std::stable_sort(candidatos.begin(), candidatos.end(), [&g](long a, long b) {
        return g[static_cast<std::size_t>(a)] > g[static_cast<std::size_t>(b)];
    });

    MaximoEsfera resultado;
    std::vector<Punto> salidas;
    for (long c : candidatos) {
        if (static_cast<int>(salidas.size()) >= ASCENSOS_MAXIMOS)
            break;
        Punto p{r.theta[static_cast<std::size_t>(c)], r.phi[static_cast<std::size_t>(c)]};
        bool cerca = false;
        for (const Punto& q : salidas)
            cerca = cerca || Separacion(p, q) < 2 * paso;
        if (cerca)
            continue;
        salidas.push_back(p);
        long double gp = g[static_cast<std::size_t>(c)];
        if (!Ascenso(an, &p, &gp, paso / 2))
            return false;
        if (!resultado.hallado || gp > resultado.ganancia) {
            resultado.theta = p.theta;
            resultado.phi = p.phi;
            resultado.ganancia = gp;
            resultado.hallado = true;
        }
    }
    resultado.numero = s.numero;
    *m = resultado;
    return true;
}

int MaximoEsferaAlDia(Analisis& an)
{
    if (!SolucionAlDia(an)) {
        if (!ResolverAntena(an))
            return 0;
        an.CALCULAR = 0;
    }
    const EstadoSolucion s = SolucionActual(an);
    int hecho = 1;
    if (!an.maximo_esfera.hallado || an.maximo_esfera.numero != s.numero)
        hecho = BuscarMaximoEsfera(an, &an.maximo_esfera) ? 1 : 0;
    QuitaBarra();
    return hecho;
}

std::string ComprobarRejilla(long double paso_theta, long double paso_phi, std::uint64_t memoria)
{
    if (!(paso_theta > 0 && paso_theta <= 180))
        return "El paso de theta de la rejilla debe ser un número mayor que 0 y no mayor que 180 grados.";
    if (!(paso_phi > 0 && paso_phi <= 360))
        return "El paso de phi de la rejilla debe ser un número mayor que 0 y no mayor que 360 grados.";
    const long double puntos = (std::floor(180 / paso_theta) + 1) * std::ceil(360 / paso_phi);
    if (!(puntos <= PUNTOS_REJILLA_MAXIMOS)) {
        char texto[320];
        std::snprintf(texto, sizeof texto,
                      "La rejilla de pasos %.6Lg y %.6Lg grados tendría %.3Lg puntos (el límite es %.0Le): "
                      "elija pasos mayores.",
                      paso_theta, paso_phi, puntos, PUNTOS_REJILLA_MAXIMOS);
        return texto;
    }
    // The gains, and the directions of one batch.
    if (puntos * sizeof(long double) > static_cast<long double>(memoria))
        return "No hay memoria suficiente para la rejilla de ganancias: elija pasos mayores.";
    return "";
}

int CalcularRejilla(const Calculo& an, long double paso_theta, long double paso_phi, RejillaGanancia* r,
                    std::string* error)
{
    if (error)
        error->clear();
    *r = RejillaGanancia{};
    if (!SolucionActual(an).vigente)
        return 0;
    if (const std::string fallo = ComprobarRejilla(paso_theta, paso_phi, MemoriaDisponible()); !fallo.empty()) {
        if (error)
            *error = fallo;
        return 0;
    }
    const long double theta_maxima = RadianesAGrados(ThetaMaximaEsfera(an));
    RejillaGanancia rejilla;
    rejilla.paso_theta = paso_theta;
    rejilla.paso_phi = paso_phi;
    // Every multiple within the range, the end of theta's kept against the
    // rounding of the step (180 / 0.1 is not quite 1800 in binary).
    const long double holgura = 1e-9L;
    while (static_cast<long double>(rejilla.n_theta) * paso_theta <= theta_maxima + holgura * paso_theta)
        ++rejilla.n_theta;
    while (static_cast<long double>(rejilla.n_phi) * paso_phi < 360 - holgura * paso_phi)
        ++rejilla.n_phi;
    rejilla.n_phi = std::max(1L, rejilla.n_phi);
    try {
        const long n = rejilla.n_theta * rejilla.n_phi;
        const bool dos = DosPolarizaciones(an);
        rejilla.ganancia.resize(static_cast<std::size_t>(n));
        if (dos) {
            rejilla.ganancia_theta.resize(static_cast<std::size_t>(n));
            rejilla.ganancia_phi.resize(static_cast<std::size_t>(n));
        }
        if (HaySuelo(an.suelo))
            rejilla.bajo_suelo.resize(static_cast<std::size_t>(n));
        // The directions of one batch at a time, row by row across the rows,
        // those below the ground left out.
        long double theta[LOTE_REJILLA], phi[LOTE_REJILLA], g[LOTE_REJILLA];
        GananciasPolarizadas pol[LOTE_REJILLA];
        long indice[LOTE_REJILLA];
        for (long desde = 0; desde < n; desde += LOTE_REJILLA) {
            if (CancelacionPedida())
                return 0;
            BarraProgreso(TEXTO_REJILLA, static_cast<std::int32_t>(desde / LOTE_REJILLA),
                          static_cast<std::int32_t>((n + LOTE_REJILLA - 1) / LOTE_REJILLA));
            const long hasta = std::min(n, desde + LOTE_REJILLA);
            long cuantas = 0;
            for (long q = desde; q < hasta; ++q) {
                const long double t = GradosARadianes(rejilla.ThetaGrados(q / rejilla.n_phi));
                const long double f = GradosARadianes(rejilla.PhiGrados(q % rejilla.n_phi));
                if (BajoElSuelo(an.suelo, t, f)) {
                    rejilla.bajo_suelo[static_cast<std::size_t>(q)] = 1;
                    continue;
                }
                theta[cuantas] = t;
                phi[cuantas] = f;
                indice[cuantas] = q;
                ++cuantas;
            }
            ganancias(an, cuantas, theta, phi, g, dos ? pol : nullptr);
            for (long c = 0; c < cuantas; ++c) {
                const std::size_t q = static_cast<std::size_t>(indice[c]);
                rejilla.ganancia[q] = g[c];
                if (dos) {
                    rejilla.ganancia_theta[q] = pol[c].theta;
                    rejilla.ganancia_phi[q] = pol[c].phi;
                }
            }
        }
        if (CancelacionPedida())
            return 0;
    } catch (const std::bad_alloc&) {
        if (error)
            *error = "No hay memoria suficiente para la rejilla de ganancias: elija pasos mayores.";
        return 0;
    }
    *r = std::move(rejilla);
    return 1;
}

std::optional<long double> DbiDeRejilla(const RejillaGanancia& r, const std::vector<long double>& de, long i,
                                        long j)
{
    if (r.BajoElSuelo(i, j))
        return std::nullopt;
    return GananciaEnDbi(de[r.Indice(i, j)]);
}

std::string TextoRejillaCsv(const RejillaGanancia& r)
{
    const bool dos = r.DosPolarizaciones();
    std::string s = dos ? "theta_grados,phi_grados,ganancia_dbi,ganancia_theta_dbi,ganancia_phi_dbi\n"
                        : "theta_grados,phi_grados,ganancia_dbi\n";
    auto gain = [&](const std::vector<long double>& de, long i, long j) {
        s += ',';
        if (const auto db = DbiDeRejilla(r, de, i, j))
            AnadirNumeroCsv(s, *db);
    };
    for (long i = 0; i < r.n_theta; ++i)
        for (long j = 0; j < r.n_phi; ++j) {
            AnadirNumeroCsv(s, r.ThetaGrados(i));
            s += ',';
            AnadirNumeroCsv(s, r.PhiGrados(j));
            gain(r.ganancia, i, j);
            if (dos) {
                gain(r.ganancia_theta, i, j);
                gain(r.ganancia_phi, i, j);
            }
            s += '\n';
        }
    return s;
}
