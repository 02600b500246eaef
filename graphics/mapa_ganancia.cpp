#include "graphics/mapa_ganancia.h"

#include "model/declara.h"
#include "pattern/decibelios.h"
#include "pattern/textos.h"
#include "platform/rotulos.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <numbers>

namespace {

constexpr int MARGEN = 6;
constexpr int ANCHO_BARRA = 14;
constexpr int HUECO = 12;      // between the plot and the scale
constexpr int MARCA = 4;       // the ticks outside the plot
// The steps of the angles' labels, degrees: the first that leaves room
// between them.
constexpr long double PASOS_ANGULOS[] = {15, 30, 45, 90, 180};

long double PasoDeAngulos(long double margen, int pixeles, int hace_falta)
{
    for (long double paso : PASOS_ANGULOS)
        if (margen <= 0 || paso / margen * pixeles >= hace_falta)
            return paso;
    return PASOS_ANGULOS[std::size(PASOS_ANGULOS) - 1];
}

const COLORREF NEGRO = RGB(0, 0, 0);
const COLORREF BLANCO = RGB(255, 255, 255);

std::int16_t P(int v) { return static_cast<std::int16_t>(std::clamp(v, -32768, 32767)); }

void Linea(Superficie& dc, int ax, int ay, int bx, int by, COLORREF color, int estilo = PS_SOLID)
{
    const Pluma p = CreatePen(estilo, 0, color);
    const Pluma antes = dc.SelectObject(p);
    dc.MoveTo(P(ax), P(ay));
    dc.LineTo(P(bx), P(by));
    dc.SelectObject(antes);
}

// A step of 1, 2 or 5 times a power of ten near `bruto`.
long double PasoRedondo(long double bruto)
{
    if (!(bruto > 0) || !std::isfinite(bruto))
        return 1;
    const long double potencia = std::pow(10.0L, std::floor(std::log10(bruto)));
    return potencia * (bruto <= potencia ? 1 : bruto <= 2 * potencia ? 2 : bruto <= 5 * potencia ? 5 : 10);
}

long double PasoDeEscala(long double suelo, long double maximo)
{
    return PasoRedondo((std::max(maximo, suelo + 1) - suelo) / 6);
}

// The greatest finite sample (false with none).
bool MayorMuestra(const RejillaMapa& r, std::size_t* k)
{
    bool hay = false;
    for (std::size_t i = 0; i < r.dbi.size(); ++i)
        if (std::isfinite(r.dbi[i]) && (!hay || r.dbi[i] > r.dbi[*k])) {
            *k = i;
            hay = true;
        }
    return hay;
}

// The value's position on [a, b] as a pixel of [p, q]; a range of one value
// puts everything at the start.
int Pixel(long double v, long double a, long double b, int p, int q)
{
    if (!(b > a))
        return p;
    return static_cast<int>(std::lround(p + (v - a) / (b - a) * (q - p)));
}

// The edges of the cells of the samples v, in pixels of [p, q]: cell k from
// bordes[k] to bordes[k + 1], halfway between samples, the first and the
// last stopping at the range's ends.
std::vector<int> Bordes(const std::vector<long double>& v, int p, int q)
{
    std::vector<int> b;
    const long double a = v.front(), z = v.back();
    b.push_back(p);
    for (std::size_t k = 1; k < v.size(); ++k)
        b.push_back(Pixel((v[k - 1] + v[k]) / 2, a, z, p, q));
    b.push_back(q);
    if (!(z > a)) // one sample: one cell over the whole range
        std::fill(b.begin() + 1, b.end(), q);
    return b;
}

std::string Grados(long double v) { return TextoFormato("%.0Lf", v == 0 ? 0.0L : v); }

} // namespace

std::vector<std::string> TextoMaximo(const RejillaMapa& r)
{
    long double t = 0, f = 0, g = 0;
    if (r.hay_maximo && std::isfinite(r.dbi_maximo)) {
        t = r.theta_maximo;
        f = r.phi_maximo;
        g = r.dbi_maximo;
    } else if (std::size_t k = 0; r.Valida() && MayorMuestra(r, &k)) {
        t = r.theta[k / r.phi.size()];
        f = r.phi[k % r.phi.size()];
        g = r.dbi[k];
    } else {
        return {"Sin campo radiado"};
    }
    if (f == 0)
        f = 0; // no "-0.0"
    return {TextoFormato("Máx: %.2Lf dBi en Theta = %.1Lfº, Phi = %.1Lfº", g, t, f),
            TextoFormato("Máx: %.2Lf dBi (%.1Lfº, %.1Lfº)", g, t, f)};
}

namespace {

// Labels at the multiples of `paso` within [a, b], at the pixels of [p, q]
// along one axis; the anchor is the one at 0 when there is one.
std::vector<Rotulo> RotulosDeEje(long double a, long double b, long double paso, int p, int q, bool vertical, int otro,
                                 unsigned alineacion, std::size_t* ancla)
{
    std::vector<Rotulo> r;
    *ancla = 0;
    if (!(b >= a))
        return r;
    for (long double v = std::ceil(a / paso - 1e-9L) * paso; v <= b + 1e-9L * std::max(1.0L, std::fabs(b)); v += paso) {
        const int pos = Pixel(v, a, b, p, q);
        if (std::fabs(v) < paso / 2)
            *ancla = r.size();
        Rotulo x;
        x.x = P(vertical ? otro : pos);
        x.y = P(vertical ? pos : otro);
        x.alineacion = alineacion;
        x.texto = Grados(std::fabs(v) < paso / 2 ? 0 : v);
        r.push_back(x);
    }
    return r;
}

} // namespace

RejillaMapa MapaDeRejilla(const RejillaGanancia& r, const MaximoEsfera& m)
{
    RejillaMapa mapa;
    for (long i = 0; i < r.n_theta; ++i)
        mapa.theta.push_back(r.ThetaGrados(i));
    for (long j = 0; j < r.n_phi; ++j)
        mapa.phi.push_back(r.PhiGrados(j));
    // No gain, and a direction below the ground: none, the floor's colour.
    for (long i = 0; i < r.n_theta; ++i)
        for (long j = 0; j < r.n_phi; ++j)
            mapa.dbi.push_back(
                DbiDeRejilla(r, r.ganancia, i, j).value_or(-std::numeric_limits<long double>::infinity()));
    const std::optional<long double> db = GananciaEnDbi(m.ganancia);
    if (m.hallado && db) {
        mapa.hay_maximo = true;
        mapa.theta_maximo = RadianesAGrados(m.theta);
        // Phi as the grid runs, from 0 below 360.
        mapa.phi_maximo = std::fmod(RadianesAGrados(m.phi), 360.0L);
        if (mapa.phi_maximo < 0)
            mapa.phi_maximo += 360;
        mapa.dbi_maximo = *db;
    }
    return mapa;
}

long double SueloPorOmision(const RejillaMapa& r)
{
    std::size_t k = 0;
    long double maximo = 0;
    if (r.hay_maximo && std::isfinite(r.dbi_maximo))
        maximo = r.dbi_maximo;
    else if (r.Valida() && MayorMuestra(r, &k))
        maximo = r.dbi[k];
    return std::floor((maximo - SUELO_MAPA_BAJO_MAXIMO) / 5) * 5;
}

COLORREF ColorDeEscala(long double fraccion)
{
    // A perceptually even scale from dark violet through blue and green to
    // yellow (as the viridis map of plotting libraries).
    static const int paradas[][3] = {{68, 1, 84},    {72, 40, 120},  {62, 74, 137},  {49, 104, 142}, {38, 130, 142},
                                     {31, 158, 137}, {53, 183, 121}, {110, 206, 88}, {181, 222, 43}, {253, 231, 37}};
    constexpr int n = sizeof paradas / sizeof paradas[0];
    const long double f = std::isfinite(fraccion) ? std::clamp(fraccion, 0.0L, 1.0L) : 0.0L;
    const long double x = f * (n - 1);
    const int k = std::min(n - 2, static_cast<int>(x));
    const long double t = x - k;
    int c[3];
    for (int j = 0; j < 3; ++j)
        c[j] = static_cast<int>(std::lround(paradas[k][j] + t * (paradas[k + 1][j] - paradas[k][j])));
    return RGB(c[0], c[1], c[2]);
}

long double TechoDeMapa(const RejillaMapa& r, long double suelo_db)
{
    std::size_t k = 0;
    long double maximo = suelo_db;
    if (r.Valida() && MayorMuestra(r, &k))
        maximo = std::max(maximo, r.dbi[k]);
    if (r.hay_maximo && std::isfinite(r.dbi_maximo))
        maximo = std::max(maximo, r.dbi_maximo);
    const long double paso = PasoDeEscala(suelo_db, maximo);
    const long double techo = std::ceil((maximo - suelo_db) / paso - 1e-9L) * paso + suelo_db;
    return techo > suelo_db ? techo : suelo_db + paso;
}

MarcoMapa MarcoDeMapa(Superficie& dc, int ancho, int alto)
{
    const int h = dc.GetTextMetrics().tmHeight;
    const int ancho_theta = dc.GetTextExtent("180").cx;
    const int ancho_db = dc.GetTextExtent("-1000").cx;
    MarcoMapa m;
    m.izq = MARGEN + std::max(ancho_theta + MARCA + 2, static_cast<int>(dc.GetTextExtent("Theta (º)").cx / 2));
    m.arriba = MARGEN + 2 * h + 4 + h / 2; // room for half the first theta label
    m.abajo = std::max(m.arriba + 1, alto - MARGEN - 2 * h - MARCA);
    m.barra_der = std::max(m.izq + 2, ancho - MARGEN - ancho_db - MARCA - 2);
    m.barra_izq = std::max(m.izq + 1, m.barra_der - ANCHO_BARRA);
    m.der = std::max(m.izq + 1, m.barra_izq - HUECO);
    return m;
}

void DibujaMapa(Superficie& dc, int ancho, int alto, const RejillaMapa& r, long double suelo_db,
                const std::vector<CorteMapa>& cortes)
{
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(NEGRO);
    const MarcoMapa m = MarcoDeMapa(dc, ancho, alto);
    const int h = dc.GetTextMetrics().tmHeight;
    if (!std::isfinite(suelo_db))
        suelo_db = SueloPorOmision(r);
    const long double techo = TechoDeMapa(r, suelo_db);
    auto fraccion = [&](long double g) { return std::isfinite(g) ? (g - suelo_db) / (techo - suelo_db) : 0.0L; };

    Rotulos rotulos(dc);
    dc.SetTextAlign(TA_LEFT | TA_TOP);
    for (const std::string& titulo : TextoMaximo(r))
        if (rotulos.Poner(dc, P(MARGEN), P(MARGEN), titulo))
            break;
    rotulos.Poner(dc, P(MARGEN), P(MARGEN + h + 2), "Theta (º)");
    dc.SetTextAlign(TA_CENTER | TA_TOP);
    rotulos.Poner(dc, P((m.barra_izq + m.barra_der) / 2), P(MARGEN + h + 2), "dBi");
    rotulos.Poner(dc, P((m.izq + m.der) / 2), P(alto - MARGEN - h), "Phi (º)");

    // The cells, a run of one colour along a row at a time.
    if (r.Valida()) {
        const std::vector<int> filas = Bordes(r.theta, m.arriba, m.abajo);
        const std::vector<int> columnas = Bordes(r.phi, m.izq, m.der);
        const std::size_t nf = r.phi.size();
        for (std::size_t i = 0; i < r.theta.size(); ++i) {
            if (filas[i + 1] <= filas[i])
                continue;
            std::size_t j = 0;
            while (j < nf) {
                const COLORREF c = ColorDeEscala(fraccion(r.dbi[i * nf + j]));
                std::size_t k = j + 1;
                while (k < nf && ColorDeEscala(fraccion(r.dbi[i * nf + k])) == c)
                    ++k;
                if (columnas[k] > columnas[j])
                    dc.FillRect(RECT{P(columnas[j]), P(filas[i]), P(columnas[k]), P(filas[i + 1])},
                                CreateSolidBrush(c));
                j = k;
            }
        }
    }

    // The cuts over it, and the maximum's direction.
    if (r.Valida()) {
        const long double t0 = r.theta.front(), t1 = r.theta.back(), f0 = r.phi.front(), f1 = r.phi.back();
        for (const CorteMapa& c : cortes) {
            if (c.theta_fija) {
                if (c.angulo < t0 || c.angulo > t1)
                    continue;
                const int y = Pixel(c.angulo, t0, t1, m.arriba, m.abajo);
                Linea(dc, m.izq, y, m.der, y, BLANCO);
                Linea(dc, m.izq, y, m.der, y, NEGRO, PS_DOT);
            } else {
                if (c.angulo < f0 || c.angulo > f1)
                    continue;
                const int x = Pixel(c.angulo, f0, f1, m.izq, m.der);
                Linea(dc, x, m.arriba, x, m.abajo, BLANCO);
                Linea(dc, x, m.arriba, x, m.abajo, NEGRO, PS_DOT);
            }
        }
        long double tm = 0, fm = 0;
        bool marcar = false;
        if (r.hay_maximo && std::isfinite(r.dbi_maximo)) {
            tm = r.theta_maximo;
            fm = r.phi_maximo;
            marcar = true;
        } else if (std::size_t k = 0; MayorMuestra(r, &k)) {
            tm = r.theta[k / r.phi.size()];
            fm = r.phi[k % r.phi.size()];
            marcar = true;
        }
        if (marcar && tm >= t0 && tm <= t1 && fm >= f0 && fm <= f1) {
            const int x = Pixel(fm, f0, f1, m.izq, m.der), y = Pixel(tm, t0, t1, m.arriba, m.abajo);
            for (const auto& [color, d] : {std::pair{NEGRO, 6}, std::pair{BLANCO, 5}}) {
                Linea(dc, x - d, y, x + d + 1, y, color);
                Linea(dc, x, y - d, x, y + d + 1, color);
            }
        }
    }

    // The frame and the angles' ticks and labels.
    dc.SelectObject(PincelNulo());
    dc.SelectObject(PlumaNegra());
    dc.Rectangle(P(m.izq - 1), P(m.arriba - 1), P(m.der + 1), P(m.abajo + 1));
    if (r.Valida()) {
        std::size_t ancla = 0;
        const long double paso_theta =
            PasoDeAngulos(r.theta.back() - r.theta.front(), m.abajo - m.arriba, h * 3 / 2);
        const long double paso_phi =
            PasoDeAngulos(r.phi.back() - r.phi.front(), m.der - m.izq, dc.GetTextExtent("-180").cx * 8 / 5);
        std::vector<Rotulo> theta = RotulosDeEje(r.theta.front(), r.theta.back(), paso_theta, m.arriba, m.abajo,
                                                 true, m.izq - MARCA - 2, TA_RIGHT | TA_TOP, &ancla);
        for (Rotulo& x : theta) {
            Linea(dc, m.izq - MARCA, x.y, m.izq - 1, x.y, NEGRO);
            x.y = P(x.y - h / 2);
        }
        rotulos.Serie(dc, theta, ancla);
        std::vector<Rotulo> phi = RotulosDeEje(r.phi.front(), r.phi.back(), paso_phi, m.izq, m.der, false,
                                               m.abajo + MARCA + 1, TA_CENTER | TA_TOP, &ancla);
        for (const Rotulo& x : phi)
            Linea(dc, x.x, m.abajo + 1, x.x, m.abajo + MARCA, NEGRO);
        rotulos.Serie(dc, phi, ancla);
    }

    DibujaEscala(dc, rotulos, m.barra_izq, m.barra_der, m.arriba, m.abajo, suelo_db, techo);
}

void DibujaEscala(Superficie& dc, Rotulos& rotulos, int izq, int der, int arriba, int abajo, long double suelo_db,
                  long double techo)
{
    const int h = dc.GetTextMetrics().tmHeight;
    const long double paso_db = PasoDeEscala(suelo_db, techo);
    // Its colours bottom up from the floor, framed, labelled.
    const int alto_barra = abajo - arriba;
    for (int y = 0; y < alto_barra; ++y)
        dc.FillRect(RECT{P(izq), P(abajo - y - 1), P(der), P(abajo - y)},
                    CreateSolidBrush(ColorDeEscala((y + 0.5L) / alto_barra)));
    dc.SelectObject(PincelNulo());
    dc.SelectObject(PlumaNegra());
    dc.Rectangle(P(izq - 1), P(arriba - 1), P(der + 1), P(abajo + 1));
    std::vector<Rotulo> niveles;
    const int pasos = static_cast<int>(std::lround((techo - suelo_db) / paso_db));
    for (int k = 0; k <= pasos; ++k) {
        const long double g = suelo_db + k * paso_db;
        const int y = Pixel(g, suelo_db, techo, abajo, arriba);
        Linea(dc, der + 1, y, der + MARCA + 1, y, NEGRO);
        Rotulo x;
        x.x = P(der + MARCA + 2);
        x.y = P(y - h / 2);
        x.alineacion = TA_LEFT | TA_TOP;
        x.texto = TextoFormato(paso_db < 1 ? "%.1Lf" : "%.0Lf", std::fabs(g) < paso_db / 2 ? 0.0L : g);
        niveles.push_back(x);
    }
    rotulos.Serie(dc, niveles);
}

bool DireccionDelMapa(Superficie& dc, int ancho, int alto, const RejillaMapa& r, int x, int y, long double* theta,
                      long double* phi)
{
    if (!r.Valida())
        return false;
    const MarcoMapa m = MarcoDeMapa(dc, ancho, alto);
    if (x < m.izq || x >= m.der || y < m.arriba || y >= m.abajo)
        return false;
    auto valor = [](int p, int a, int b, long double u, long double v) {
        if (b <= a || !(v > u))
            return u;
        return std::clamp(u + (v - u) * (p - a) / (b - a), u, v);
    };
    *theta = valor(y, m.arriba, m.abajo, r.theta.front(), r.theta.back());
    *phi = valor(x, m.izq, m.der, r.phi.front(), r.phi.back());
    return true;
}
