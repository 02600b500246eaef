#include "graphics/patron_3d.h"

#include "model/declara.h"
#include "pattern/textos.h"
#include "platform/rotulos.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr int MARGEN = 6;
constexpr int ANCHO_BARRA = 14;
constexpr int MARCA = 4;
// The axes reach this far beyond the pattern's radius 1.
constexpr long double LARGO_EJES = 1.25L;

const COLORREF NEGRO = RGB(0, 0, 0);
const COLORREF GRIS_EJES = RGB(90, 90, 90);

std::int16_t P(long double v) { return Logico(std::lround(v)); }

struct Vector {
    long double x, y, z;
};

Vector Menos(const Vector& a, const Vector& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vector Cruz(const Vector& a, const Vector& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
long double Punto(const Vector& a, const Vector& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

COLORREF Sombreado(COLORREF c, long double luz)
{
    auto canal = [luz](int v) { return static_cast<int>(std::lround(std::clamp(v * luz, 0.0L, 255.0L))); };
    return RGB(canal(GetRValue(c)), canal(GetGValue(c)), canal(GetBValue(c)));
}

// The grid goes round the whole turn of phi: its last sample is one step
// short of the first plus 360 degrees.
bool DaLaVuelta(const std::vector<long double>& phi)
{
    if (phi.size() < 2)
        return false;
    const long double paso = phi[1] - phi[0];
    return std::fabs(phi.back() + paso - (phi.front() + 360)) < 1e-6L * std::max(1.0L, paso);
}

} // namespace

Vista3D VistaGirada(const Vista3D& v, int dx, int dy)
{
    Vista3D r = v;
    r.azimut = std::remainder(v.azimut - dx * 0.5L, 360.0L);
    if (r.azimut <= -180)
        r.azimut += 360;
    r.elevacion = std::clamp(v.elevacion + dy * 0.5L, -90.0L, 90.0L);
    return r;
}

PuntoEnVista Proyectar(const Vista3D& v, long double x, long double y, long double z)
{
    const long double ca = std::cos(GradosARadianes(v.azimut)), sa = std::sin(GradosARadianes(v.azimut));
    const long double ce = std::cos(GradosARadianes(v.elevacion)), se = std::sin(GradosARadianes(v.elevacion));
    // Right (-sin a, cos a, 0), up (-sin e cos a, -sin e sin a, cos e),
    // towards the viewer (cos e cos a, cos e sin a, sin e): a right-handed
    // frame.
    return {-sa * x + ca * y, -se * ca * x - se * sa * y + ce * z, ce * ca * x + ce * sa * y + se * z};
}

MarcoPatron MarcoDePatron(Superficie& dc, int ancho, int alto)
{
    const int h = dc.GetTextMetrics().tmHeight;
    const int ancho_db = dc.GetTextExtent("-1000").cx;
    MarcoPatron m;
    m.arriba = MARGEN + 2 * h + 4 + h / 2;
    m.abajo = std::max(m.arriba + 1, alto - MARGEN - h - 4 - h / 2);
    m.barra_der = std::max(MARGEN + 2, ancho - MARGEN - ancho_db - MARCA - 2);
    m.barra_izq = std::max(MARGEN + 1, m.barra_der - ANCHO_BARRA);
    // The pattern in the square left of the scale, its axes' labels inside.
    const int izq = MARGEN, der = std::max(izq + 1, m.barra_izq - 2 * h);
    m.cx = (izq + der) / 2;
    m.cy = (m.arriba + m.abajo) / 2;
    const long double lado = std::min(der - izq, m.abajo - m.arriba);
    m.radio = std::max(1.0L, (lado / 2 - h) / LARGO_EJES);
    return m;
}

std::vector<Cara3D> CarasDelPatron(const RejillaMapa& r, long double suelo_db, const Vista3D& v, const MarcoPatron& m)
{
    std::vector<Cara3D> caras;
    if (!r.Valida())
        return caras;
    if (!std::isfinite(suelo_db))
        suelo_db = SueloPorOmision(r);
    const long double techo = TechoDeMapa(r, suelo_db);
    // The radius 1 at the greatest gain, so that the pattern fills the view.
    long double maximo = suelo_db;
    for (long double g : r.dbi)
        if (std::isfinite(g))
            maximo = std::max(maximo, g);
    if (r.hay_maximo && std::isfinite(r.dbi_maximo))
        maximo = std::max(maximo, r.dbi_maximo);
    const long double alcance = maximo > suelo_db ? maximo - suelo_db : techo - suelo_db;
    const std::size_t nt = r.theta.size(), nf = r.phi.size();
    // Each sample's level on the scale (its colour) and its point, at its
    // dB above the floor from the origin.
    std::vector<long double> nivel(nt * nf);
    std::vector<Vector> punto(nt * nf);
    for (std::size_t i = 0; i < nt; ++i)
        for (std::size_t j = 0; j < nf; ++j) {
            const long double g = r.dbi[i * nf + j];
            const long double sobre = std::isfinite(g) ? std::max(0.0L, g - suelo_db) : 0;
            const long double f = std::min(1.0L, sobre / alcance);
            const long double t = GradosARadianes(r.theta[i]), p = GradosARadianes(r.phi[j]);
            nivel[i * nf + j] = std::min(1.0L, sobre / (techo - suelo_db));
            punto[i * nf + j] = {f * std::sin(t) * std::cos(p), f * std::sin(t) * std::sin(p), f * std::cos(t)};
        }
    // The light, in the screen's frame: from over the viewer's left
    // shoulder (left, up and towards the viewer).
    const long double ca = std::cos(GradosARadianes(v.azimut)), sa = std::sin(GradosARadianes(v.azimut));
    const long double ce = std::cos(GradosARadianes(v.elevacion)), se = std::sin(GradosARadianes(v.elevacion));
    const Vector derecha{-sa, ca, 0}, arriba{-se * ca, -se * sa, ce}, ojo{ce * ca, ce * sa, se};
    Vector luz{0.9L * ojo.x - 0.4L * derecha.x + 0.5L * arriba.x, 0.9L * ojo.y - 0.4L * derecha.y + 0.5L * arriba.y,
               0.9L * ojo.z - 0.4L * derecha.z + 0.5L * arriba.z};
    const long double largo_luz = std::sqrt(Punto(luz, luz));
    luz = {luz.x / largo_luz, luz.y / largo_luz, luz.z / largo_luz};

    // Each sample on the screen once, for the four faces about it.
    std::vector<POINT> esquina(nt * nf);
    std::vector<long double> hondo(nt * nf);
    for (std::size_t q = 0; q < nt * nf; ++q) {
        const Vector& a = punto[q];
        const long double x = Punto(a, derecha), y = Punto(a, arriba);
        esquina[q] = POINT{P(m.cx + x * m.radio), P(m.cy - y * m.radio)};
        hondo[q] = Punto(a, ojo);
    }

    const bool vuelta = DaLaVuelta(r.phi);
    const std::size_t columnas = vuelta ? nf : nf - 1;
    for (std::size_t i = 0; i + 1 < nt; ++i)
        for (std::size_t j = 0; j < columnas; ++j) {
            const std::size_t k = (j + 1) % nf;
            const std::size_t idx[4] = {i * nf + j, (i + 1) * nf + j, (i + 1) * nf + k, i * nf + k};
            long double suma = 0;
            for (std::size_t q : idx)
                suma += nivel[q];
            if (suma == 0)
                continue;
            Cara3D c;
            long double profundidad = 0;
            for (int q = 0; q < 4; ++q) {
                c.esquinas[q] = esquina[idx[q]];
                profundidad += hondo[idx[q]];
            }
            c.profundidad = profundidad / 4;
            // The face's normal from its diagonals, turned to the viewer.
            Vector n = Cruz(Menos(punto[idx[2]], punto[idx[0]]), Menos(punto[idx[3]], punto[idx[1]]));
            const long double largo = std::sqrt(Punto(n, n));
            long double luz_cara = 0.35L;
            if (largo > 0) {
                n = {n.x / largo, n.y / largo, n.z / largo};
                if (Punto(n, ojo) < 0)
                    n = {-n.x, -n.y, -n.z};
                luz_cara += 0.65L * std::max(0.0L, Punto(n, luz));
            }
            c.color = Sombreado(ColorDeEscala(suma / 4), luz_cara);
            caras.push_back(c);
        }
    std::stable_sort(caras.begin(), caras.end(),
                     [](const Cara3D& a, const Cara3D& b) { return a.profundidad < b.profundidad; });
    return caras;
}

void DibujaPatron3D(Superficie& dc, int ancho, int alto, const RejillaMapa& r, long double suelo_db, const Vista3D& v)
{
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(NEGRO);
    const MarcoPatron m = MarcoDePatron(dc, ancho, alto);
    const int h = dc.GetTextMetrics().tmHeight;
    if (!std::isfinite(suelo_db))
        suelo_db = SueloPorOmision(r);
    const long double techo = TechoDeMapa(r, suelo_db);

    Rotulos rotulos(dc);
    dc.SetTextAlign(TA_LEFT | TA_TOP);
    for (const std::string& titulo : TextoMaximo(r))
        if (rotulos.Poner(dc, P(MARGEN), P(MARGEN), titulo))
            break;
    rotulos.Poner(dc, P(MARGEN), P(MARGEN + h + 2),
                  TextoFormato("Radio: dB sobre %.0Lf dBi", suelo_db == 0 ? 0.0L : suelo_db));
    dc.SetTextAlign(TA_CENTER | TA_TOP);
    rotulos.Poner(dc, P((m.barra_izq + m.barra_der) / 2.0L), P(MARGEN + h + 2), "dBi");
    dc.SetTextAlign(TA_LEFT | TA_TOP);
    rotulos.Poner(dc, P(MARGEN), P(alto - MARGEN - h),
                  TextoFormato("Vista: acimut %.0Lfº, elevación %.0Lfº", v.azimut == 0 ? 0.0L : v.azimut,
                               v.elevacion == 0 ? 0.0L : v.elevacion));

    // The mesh, farthest first; each face outlined in its own colour, so
    // that no seam shows between neighbours.
    for (const Cara3D& c : CarasDelPatron(r, suelo_db, v, m)) {
        dc.SelectObject(CreateSolidBrush(c.color));
        dc.SelectObject(CreatePen(PS_SOLID, 0, c.color));
        dc.Polygon(std::vector<POINT>(c.esquinas.begin(), c.esquinas.end()));
    }

    // The axes over it, named at their ends.
    const Pluma pluma = CreatePen(PS_SOLID, 0, GRIS_EJES);
    const Pluma antes = dc.SelectObject(pluma);
    dc.SetTextAlign(TA_CENTER | TA_TOP);
    const struct {
        long double x, y, z;
        const char* nombre;
    } ejes[] = {{1, 0, 0, "x"}, {0, 1, 0, "y"}, {0, 0, 1, "z"}};
    for (const auto& e : ejes) {
        const PuntoEnVista p = Proyectar(v, e.x * LARGO_EJES, e.y * LARGO_EJES, e.z * LARGO_EJES);
        const long double x = m.cx + p.x * m.radio, y = m.cy - p.y * m.radio;
        dc.MoveTo(P(m.cx), P(m.cy));
        dc.LineTo(P(x), P(y));
        // The name beyond the end, half a line further out.
        const long double largo = std::hypot(p.x, p.y);
        const long double fx = largo > 1e-9L ? p.x / largo : 0, fy = largo > 1e-9L ? p.y / largo : 1;
        rotulos.Poner(dc, P(x + fx * h * 0.7L), P(y - fy * h * 0.7L - h / 2.0L), e.nombre);
    }
    dc.SelectObject(antes);

    DibujaEscala(dc, rotulos, m.barra_izq, m.barra_der, m.arriba, m.abajo, suelo_db, techo);
}
