#include "graphics/graficas.h"

#include "graphics/trazos.h"

#include "model/declara.h"
#include "pattern/estado.h"
#include "pattern/marco_suelo.h"
#include "pattern/textos.h"
#include "pattern/grafica.h"
#include "pattern/variable.h"
#include "platform/encaje.h"
#include "platform/iniciales.h"
#include "platform/rotulos.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

// The diagram's window and the page it prints on, at program start.
#define VARIABLES_GRAFICAS(X)       \
    X(Ventana*, hwndgraf, nullptr)  \
    X(int, AnchoAreaTrabajo, 0)     \
    X(int, AltoAreaTrabajo, 0)      \
    X(int, IMPRIMIENDO, 0)          \
    X(Superficie*, hdcPrn, nullptr) \
    X(long, ANCHOIMPR, 0)           \
    X(long, ALTOIMPR, 0)

VARIABLES_GRAFICAS(VASTRENO_DEFINIR)

namespace {

// The normalised copies of the cut drawn, one per kind of diagram, rebuilt
// on every redraw.
ClaseLista listanormal_cartesiana;
ClaseLista listanormal_polar;

// The cut compared with the one drawn ("&Comparar"), its normalised copy,
// and the names of both in the legend: the diagram window's, whatever
// analysis it draws.
ClaseLista listaComparada;
ClaseLista listanormal_comparada;
std::string nombre_comparada;
std::string nombre_actual;

// The surface of one drawing pass: the printer page while printing, else a
// fresh surface of the diagram window, given back at the end of the pass.
class Pase {
public:
    Pase()
    {
        if (IMPRIMIENDO) {
            superficie_ = hdcPrn;
        } else {
            propia_ = GetDC(hwndgraf);
            superficie_ = propia_.get();
        }
    }
    ~Pase() { ReleaseDC(hwndgraf, propia_); }
    Pase(const Pase&) = delete;
    Pase& operator=(const Pase&) = delete;
    Superficie* operator->() const { return superficie_; }
    Superficie& operator*() const { return *superficie_; }
    explicit operator bool() const { return superficie_ != nullptr; }

private:
    std::unique_ptr<Superficie> propia_;
    Superficie* superficie_ = nullptr;
};

long double Acotado(long double v)
{
    if (v < 0)
        return 0;
    if (v > ESCALA)
        return ESCALA;
    return v;
}

// Titles shared by both diagrams; `grado` is the sign after the cut angle
// ("º" in the cartesian title, nothing in the polar one).
// Over a ground, the cut in its terms: an elevation cut at an azimuth (a
// phi cut) or an azimuth cut at an elevation (a theta cut), and the
// maximum's elevation or azimuth.
std::string TituloCorte(const Analisis& an, const char* grado)
{
    if (HaySuelo(an.suelo)) {
        std::string f = an.CORTETHETA ? "corte Acimut, Elev. = %.4Lg" : "corte Elev., Acimut = %.4Lg";
        f += grado;
        return TextoFormato(f.c_str(), an.CORTETHETA ? 90 - an.TH90 : an.PHI);
    }
    std::string f = an.CORTETHETA ? "corte Theta = %.4Lg" : "corte Phi = %.4Lg";
    f += grado;
    return TextoFormato(f.c_str(), an.CORTETHETA ? an.TH90 : an.PHI);
}

std::string TituloMaximo(const Analisis& an)
{
    if (HaySuelo(an.suelo)) {
        const DireccionSuelo m = MaximoSobreElSuelo(an);
        return TextoFormato(an.CORTETHETA ? "Máx: Acimut = %.2Lfº" : "Máx: Elev. = %.2Lfº",
                            RadianesAGrados(an.CORTETHETA ? m.acimut : m.elevacion));
    }
    return TextoFormato(an.CORTETHETA ? "Máx: Phi = %.2Lfº" : "Máx: Theta = %.2Lfº", RadianesAGrados(an.XMAXIMO));
}

// Whether the diagram shows the horizon: an elevation cut over a ground.
bool ConHorizonte(const Analisis& an) { return HaySuelo(an.suelo) && !an.CORTETHETA; }

// How the diagram fits its window (as laid out on the page).
// Height of the label font of the polar diagram (ESCALA / 20).
constexpr int ALTO_ETIQUETA_POLAR = 50;

Encaje EncajeGrafica()
{
    return IMPRIMIENDO ? Encaje{} : EncajeDe(hwndgraf, AnchoAreaTrabajo, AltoAreaTrabajo);
}

// Where the unit of the level axis stands (the bottom of its text): as laid
// out, at 9/16 of the height of the square; fitted to another size, in the
// middle of the gap between two labels of the axis (their boxes in logical
// units, with the small font in force) nearest to that, when one holds it,
// so that neither gives way.
std::int16_t FilaDb(Superficie& s, const std::vector<Rotulo>& niveles)
{
    const int dispuesta = Logico(9 * ESCALA / 16);
    if (!EncajeGrafica().ajustado)
        return static_cast<std::int16_t>(dispuesta);
    const TEXTMETRIC m = s.GetTextMetrics();
    const int alto = std::abs(m.tmHeight), holgura = 3;
    // Bottom and top of every label up the axis, the ends included.
    std::vector<std::pair<int, int>> cajas = {{0, alto}};
    for (const Rotulo& r : niveles)
        cajas.push_back({r.y - std::abs(m.tmDescent), r.y + std::abs(m.tmAscent)});
    cajas.push_back({static_cast<int>(ESCALA) - alto, static_cast<int>(ESCALA)});
    std::sort(cajas.begin(), cajas.end());
    int mejor = dispuesta;
    bool hallada = false;
    for (std::size_t i = 0; i + 1 < cajas.size(); ++i) {
        const int desde = cajas[i].second + holgura, hasta = cajas[i + 1].first - holgura;
        if (hasta - desde < alto)
            continue;
        const int y = (desde + hasta - alto) / 2;
        if (!hallada || std::abs(y - dispuesta) < std::abs(mejor - dispuesta)) {
            mejor = y;
            hallada = true;
        }
    }
    return static_cast<std::int16_t>(mejor);
}

} // namespace

void AjustarEjes(Superficie& hdcgr)
{
    hdcgr.SetMapMode(MM_ANISOTROPIC);
    hdcgr.SetWindowExt(Logico(ESCALA), Logico(-ESCALA));
    hdcgr.SetWindowOrg(0, Logico(ESCALA));
    if (IMPRIMIENDO) {
        hdcgr.SetViewportExt(static_cast<std::int16_t>(ANCHOIMPR * 6 / 9), static_cast<std::int16_t>(ALTOIMPR * 3 / 9));
        hdcgr.SetViewportOrg(static_cast<std::int16_t>(ANCHOIMPR * 10 / 100),
                             static_cast<std::int16_t>(ALTOIMPR * 12 / 200));
    } else {
        MarcoPlano(hdcgr, AnchoAreaTrabajo, AltoAreaTrabajo, EncajeGrafica());
    }
}

void DibujarEjes(const Analisis& an)
{
    const Fuente pequena = CreateFontIndirect(LogFuente(static_cast<int>(ESCALA / 28), static_cast<int>(ESCALA / 120)));
    const Fuente grande = CreateFontIndirect(LogFuente(static_cast<int>(ESCALA / 20), static_cast<int>(ESCALA / 80)));
    if (an.COMPARAR)
        return;
    // A division count below 1 (which the settings dialogs refuse) draws
    // no grid and no intermediate labels instead of looping for ever.
    const bool divisiones = an.NUMDIVT >= 1 && an.NUMDIVE >= 1;

    // Grid.
    if (Pase s{}; s) {
        AjustarEjes(*s);
        Rejilla(*s, an.NUMDIVT, an.NUMDIVE);
    }

    // Axis labels and titles.  The titles, the end labels and the units
    // always stand; the labels of the divisions give way to them and to
    // each other.
    if (Pase s{}; s) {
        AjustarEjes(*s);
        Rotulos rotulos(*s, EncajeGrafica().disenado);
        const std::string corte = TituloCorte(an, "º"), maximo = TituloMaximo(an);
        const std::string xmin = TextoFormato("%.6Lg", RadianesAGrados(an.XMIN));
        const std::string xmax = TextoFormato("%.6Lg", RadianesAGrados(an.XMAX));
        const std::string ymin = TextoFormato("%.6Lg", an.YMIN), ymax = TextoFormato("%.6Lg", an.YMAX);
        const Fuente anterior = s->SelectObject(grande);
        Titulos(*s, &rotulos, corte, 1, maximo);
        s->SelectObject(pequena);
        s->SetTextAlign(TA_LEFT | TA_TOP);
        rotulos.Reservar(*s, 0, -5, xmin);
        s->SetTextAlign(TA_RIGHT | TA_TOP);
        rotulos.Reservar(*s, Logico(ESCALA), -5, xmax);
        std::vector<Rotulo> angulos;
        std::size_t cero = 0;
        if (divisiones) {
            for (long double x = ESCALA / an.NUMDIVT; x < ESCALA - 1; x += ESCALA / an.NUMDIVT) {
                long double angulo = DesnX(an, x);
                if (std::fabs(angulo) < 1e-5) {
                    // The label of the zero position reads the exact zero.
                    x = NormX(an, 0);
                    angulo = DesnX(an, x);
                    if (std::fabs(angulo) < 1e-5)
                        angulo = 0;
                    cero = angulos.size();
                }
                angulos.push_back({Logico(x), -5, TA_CENTER | TA_TOP, TextoFormato("%.3Lg", RadianesAGrados(angulo))});
            }
        }
        // The unit under the labels, lower still if the font's cells reach it.
        s->SetTextAlign(TA_CENTER | TA_TOP);
        const std::int16_t fila_unidad =
            rotulos.Despejar(*s, Logico(ESCALA / 2), FilaUnidad(EncajeGrafica()), "[grados]", CajasDe(*s, angulos));
        rotulos.Reservar(*s, Logico(ESCALA / 2), fila_unidad, "[grados]");
        std::vector<Rotulo> niveles;
        if (divisiones) {
            for (long double y = ESCALA / an.NUMDIVE; y < ESCALA - 1; y += ESCALA / an.NUMDIVE) {
                const std::int16_t yi = Logico(y);
                if (yi != 0 && yi != 1000)
                    niveles.push_back({-5, yi, TA_RIGHT | TA_BASELINE, TextoFormato("%.4Lg", DesnY(an, y))});
            }
        }
        const std::int16_t fila_db = FilaDb(*s, niveles);
        s->SetTextAlign(TA_RIGHT | TA_BOTTOM);
        rotulos.Reservar(*s, -5, 0, ymin);
        rotulos.Reservar(*s, -5, fila_db, "[dB]    ");
        s->SetTextAlign(TA_RIGHT | TA_TOP);
        rotulos.Reservar(*s, -5, Logico(ESCALA), ymax);

        rotulos.Serie(*s, angulos, cero);
        s->SetTextAlign(TA_LEFT | TA_TOP);
        s->TextOut(0, -5, xmin);
        s->SetTextAlign(TA_RIGHT | TA_TOP);
        s->TextOut(Logico(ESCALA), -5, xmax);
        s->SetTextAlign(TA_CENTER | TA_TOP);
        s->TextOut(Logico(ESCALA / 2), fila_unidad, "[grados]");
        rotulos.Serie(*s, niveles);
        s->SetTextAlign(TA_RIGHT | TA_BOTTOM);
        s->TextOut(-5, 0, ymin);
        s->SetTextAlign(TA_RIGHT | TA_TOP);
        s->TextOut(-5, Logico(ESCALA), ymax);
        s->SetTextAlign(TA_RIGHT | TA_BOTTOM);
        s->TextOut(-5, fila_db, "[dB]    ");

        s->SelectObject(grande);
        Titulos(*s, nullptr, corte, 1, maximo);
        s->SelectObject(anterior);
        DeleteObject(pequena);
        DeleteObject(grande);
    }

    // Frame.
    if (Pase s{}; s) {
        AjustarEjes(*s);
        const Pluma pluma = CreatePen(PS_SOLID, 0, AZUL);
        const Pluma anterior = s->SelectObject(pluma);
        s->MoveTo(0, 1000);
        s->LineTo(0, 0);
        s->LineTo(1000, 0);
        s->LineTo(1000, 1000);
        s->LineTo(0, 1000);
        s->SelectObject(anterior);
        DeleteObject(pluma);
    }

    // Reference lines: 0 dB, the zero angle and the beamwidth level.
    if (Pase s{}; s) {
        AjustarEjes(*s);
        const Pluma pluma = CreatePen(PS_DOT, 0, AZUL);
        const Pluma anterior = s->SelectObject(pluma);
        Linea(*s, 0, NormY(an, 0), ESCALA, NormY(an, 0));
        Linea(*s, NormX(an, 0), 0, NormX(an, 0), ESCALA);
        Linea(*s, 0, NormY(an, an.ANCHODESEADO), ESCALA, NormY(an, an.ANCHODESEADO));
        s->SelectObject(anterior);
        DeleteObject(pluma);
    }

    // The horizon of an elevation cut: theta -+ 90 degrees, where within the
    // range shown.
    if (!ConHorizonte(an))
        return;
    if (Pase s{}; s) {
        AjustarEjes(*s);
        const Pluma pluma = CreatePen(PS_SOLID, 2, MARRON);
        const Pluma anterior = s->SelectObject(pluma);
        for (long double h : {-PI / 2, PI / 2})
            if (h >= an.XMIN && h <= an.XMAX)
                Linea(*s, NormX(an, h), 0, NormX(an, h), ESCALA);
        s->SelectObject(anterior);
        DeleteObject(pluma);
    }
}

void DibujaPunto(Superficie& hdcgraf, long double x, long double y, COLORREF color)
{
    const Pluma pluma = CreatePen(PS_SOLID, 0, color);
    const Pluma anterior = hdcgraf.SelectObject(pluma);
    y = Acotado(y);
    x = Acotado(x);
    const POINT p = hdcgraf.GetCurrentPosition();
    if (p.x >= 0 && p.x <= 1000 && p.y >= 0 && p.y <= 1000)
        hdcgraf.LineTo(Logico(x), Logico(y));
    else
        hdcgraf.MoveTo(Logico(x), Logico(y));
    hdcgraf.SelectObject(anterior);
    DeleteObject(pluma);
}

namespace {

// The mapping of the polar or of the cartesian diagram.
void AjustarDiagrama(Superficie& s, bool polares)
{
    if (polares)
        AjustarEjesPolares(s);
    else
        AjustarEjes(s);
}

// The cut in square coordinates, as a polar or a cartesian curve in
// `color`, up to the first point beyond the analysis's XMAX (clamped to the
// edge).
void Curva(const Analisis& an, ClaseLista& listanormal, COLORREF color, bool polares)
{
    Pase s;
    if (!s)
        return;
    AjustarDiagrama(*s, polares);
    tagCaja caja = listanormal.MiraCaja();
    if (polares) {
        long double r = caja.coy;
        if (r < 0)
            r = 0;
        const double a = static_cast<double>(DesnX(an, caja.cox));
        s->MoveTo(Logico(std::sin(a) * r), Logico(std::cos(a) * r));
    } else {
        const long double y = Acotado(caja.coy);
        const long double x = Acotado(caja.cox);
        s->MoveTo(Logico(x), Logico(y));
    }
    const auto punto = [&](const tagCaja& c) {
        if (polares)
            DibujaPuntoPolares(an, *s, c.cox, c.coy, color);
        else
            DibujaPunto(*s, c.cox, c.coy, color);
    };
    caja = listanormal.MiraCaja();
    while (caja.cox != FINLISTA && caja.coy != FINLISTA && DesnX(an, caja.cox) <= an.XMAX) {
        punto(caja);
        caja = listanormal.MiraCaja();
    }
    if (caja.cox != FINLISTA)
        punto(caja);
}

// The compared cut under the one drawn, on the window only, and its legend: a
// white box in the lower right corner (inside the square; in the polar
// diagram beyond the outer circle) with a stroke of each colour and the
// names of both cuts.
void CurvaComparada(const Analisis& an, bool polares)
{
    if (IMPRIMIENDO || !listaComparada.pPrimeraCaja)
        return;
    listanormal_comparada.NuevaLista();
    listanormal_comparada = listaComparada.Normalizar(an);
    listanormal_comparada.PrimeraCaja();
    Curva(an, listanormal_comparada, COLOR_COMPARADA, polares);
}

void Leyenda(bool polares)
{
    if (IMPRIMIENDO || !listaComparada.pPrimeraCaja)
        return;
    Pase s;
    if (!s)
        return;
    AjustarDiagrama(*s, polares);
    // The label font of the diagram; lines of 1.2 cells, a stroke of three
    // character widths, in the corner (derecha, abajo).
    const int alto = polares ? ALTO_ETIQUETA_POLAR : ALTO_ETIQUETA;
    const Fuente fuente = CreateFontIndirect(LogFuente(alto, polares ? 25 : 8));
    const Fuente anterior = s->SelectObject(fuente);
    const int derecha = polares ? 1000 : 990, abajo = polares ? -1000 : 10;
    const int linea = alto * 6 / 5, margen = alto / 3;
    const int trazo = 3 * (polares ? 25 : 8);
    const int ancho_texto = std::max(s->GetTextExtent(nombre_comparada).cx, s->GetTextExtent(nombre_actual).cx);
    const int izquierda = derecha - 3 * margen - trazo - ancho_texto;
    const int arriba = abajo + 2 * linea + 2 * margen;
    const Pluma marco = CreatePen(PS_SOLID, 0, AZUL);
    const Pluma pluma_anterior = s->SelectObject(marco);
    s->Rectangle(Logico(izquierda), Logico(arriba), Logico(derecha), Logico(abajo));
    s->SetBkMode(TRANSPARENT);
    s->SetTextAlign(TA_LEFT | TA_BASELINE);
    const std::pair<COLORREF, const std::string*> filas[] = {{COLOR_COMPARADA, &nombre_comparada},
                                                             {ROJO, &nombre_actual}};
    for (int i = 0; i < 2; ++i) {
        const int base = arriba - margen - (i + 1) * linea + linea / 4;
        const Pluma pluma = CreatePen(PS_SOLID, 0, filas[i].first);
        s->SelectObject(pluma);
        const int medio = base + alto / 3;
        s->MoveTo(Logico(izquierda + margen), Logico(medio));
        s->LineTo(Logico(izquierda + margen + trazo), Logico(medio));
        s->TextOut(Logico(izquierda + 2 * margen + trazo), Logico(base), *filas[i].second);
        DeleteObject(pluma);
    }
    s->SelectObject(pluma_anterior);
    s->SelectObject(anterior);
    DeleteObject(marco);
    DeleteObject(fuente);
}

// The whole diagram of either kind redrawn from an.listaF: axes, the
// compared cut, the cut, the legend.
void DiagramaEntero(const Analisis& an, bool polares)
{
    ClaseLista& listanormal = polares ? listanormal_polar : listanormal_cartesiana;
    listanormal.NuevaLista();
    // The cut is read through a record of its own, sharing its points.
    ClaseLista corte = an.listaF;
    listanormal = corte.Normalizar(an);
    listanormal.PrimeraCaja();
    if (polares)
        DibujarEjesPolares(an);
    else
        DibujarEjes(an);
    CurvaComparada(an, polares);
    Curva(an, listanormal, ROJO, polares);
    Leyenda(polares);
}

} // namespace

void DibujaFuncion(const Analisis& an) { DiagramaEntero(an, false); }

void CompararCon(const Analisis& an, const std::string& nombre_anterior, const std::string& nombre)
{
    listaComparada.NuevaLista();
    ClaseLista corte = an.listaF;
    listaComparada = corte.Copia();
    nombre_comparada = nombre_anterior;
    nombre_actual = nombre;
}

void NombrarComparacion(const std::string& nombre_anterior, const std::string& nombre)
{
    nombre_comparada = nombre_anterior;
    nombre_actual = nombre;
}

void OlvidarComparacion()
{
    listaComparada.NuevaLista();
    listanormal_comparada.NuevaLista();
}

bool HayComparacion() { return listaComparada.pPrimeraCaja != nullptr; }

void AjustarEjesPolares(Superficie& hdcgr)
{
    hdcgr.SetMapMode(MM_ISOTROPIC);
    hdcgr.SetWindowExt(Logico(2 * ESCALA + 100), Logico(-(2 * ESCALA + 100)));
    if (IMPRIMIENDO) {
        hdcgr.SetViewportExt(static_cast<std::int16_t>(ANCHOIMPR * 3 / 4), static_cast<std::int16_t>(ALTOIMPR * 3 / 8));
        hdcgr.SetViewportOrg(static_cast<std::int16_t>(ANCHOIMPR * 15 / 100),
                             static_cast<std::int16_t>(ALTOIMPR * 11 / 200));
        hdcgr.SetWindowOrg(Logico(-ESCALA), Logico(ESCALA + 100));
    } else {
        // Fitted to another size, the whole picture as laid out scales by
        // the smaller ratio of the sides and stands in the middle of the
        // client area.
        const Encaje e = EncajeGrafica();
        const long double k = e.k();
        const int x0 = e.ajustado ? e.K(20) + static_cast<int>((AnchoAreaTrabajo - e.ancho_diseno * k) / 2) : 20;
        const int y0 = e.ajustado ? e.K(20) + static_cast<int>((AltoAreaTrabajo - e.alto_diseno * k) / 2) : 20;
        if (e.ajustado)
            hdcgr.SetViewportExt(static_cast<std::int16_t>(std::max(1, e.K(e.ancho_diseno - 20))),
                                 static_cast<std::int16_t>(std::max(1, e.K(e.alto_diseno - 20))));
        else
            hdcgr.SetViewportExt(static_cast<std::int16_t>(AnchoAreaTrabajo - 20),
                                 static_cast<std::int16_t>(AltoAreaTrabajo - 20));
        hdcgr.SetViewportOrg(static_cast<std::int16_t>(x0), static_cast<std::int16_t>(y0));
        hdcgr.SetWindowOrg(Logico(-ESCALA - 100), Logico(ESCALA));
    }
}

void DibujarEjesPolares(const Analisis& an)
{
    const Fuente etiquetas = CreateFontIndirect(LogFuente(static_cast<int>(ESCALA / 20), static_cast<int>(ESCALA / 40)));
    const Fuente titulos = CreateFontIndirect(LogFuente(static_cast<int>(ESCALA / 12), static_cast<int>(ESCALA / 30)));
    if (an.COMPARAR)
        return;
    // Division counts below 1 (refused by the settings dialogs) leave out
    // the circles, spokes and labels that depend on them.
    const bool divisiones = an.NUMDIVT >= 1 && an.NUMDIVE >= 1;

    // Grid: circles, spokes and the beamwidth level.
    if (Pase s{}; s) {
        AjustarEjesPolares(*s);
        const Pluma verde = CreatePen(PS_SOLID, 0, VERDE);
        const Pluma anterior = s->SelectObject(verde);
        if (divisiones) {
            for (long double r = ESCALA; r > 0; r -= ESCALA / an.NUMDIVE) {
                const std::int16_t ri = Logico(r);
                s->Arc(static_cast<std::int16_t>(-ri), ri, ri, static_cast<std::int16_t>(-ri), ri, 0, ri, 0);
            }
            const long double paso = 2 * PI / an.NUMDIVT;
            for (long double a = 0; a <= 2 * PI + PI / (2 * an.NUMDIVT); a += paso) {
                s->MoveTo(0, 0);
                s->LineTo(Logico(ESCALA * std::cos(a)), Logico(ESCALA * std::sin(a)));
            }
        }
        const Pluma punteada = CreatePen(PS_DOT, 0, AZUL);
        s->SelectObject(punteada);
        const std::int16_t r = Logico(NormY(an, an.ANCHODESEADO));
        s->Arc(static_cast<std::int16_t>(-r), r, r, static_cast<std::int16_t>(-r), r, 0, r, 0);
        s->SelectObject(anterior);
        DeleteObject(verde);
        DeleteObject(punteada);
    }

    // Labels and titles.  The titles and the unit always stand; the level
    // and angle labels give way to them and to each other.
    if (Pase s{}; s) {
        AjustarEjesPolares(*s);
        Rotulos rotulos(*s, EncajeGrafica().disenado);
        // "[dB]" under the centre label: as laid out its cell overlaps the
        // label's by five units; fitted to another size it keeps clear.
        const std::string corte = TituloCorte(an, ""), maximo = TituloMaximo(an);
        const Fuente anterior = s->SelectObject(titulos);
        Titulos(*s, &rotulos, corte, Logico(-ESCALA), maximo);
        s->SelectObject(etiquetas);

        // Level labels, alternately on the right and the left half of the
        // horizontal diameter.
        std::vector<Rotulo> derecha, izquierda;
        if (divisiones) {
            for (long double m = ESCALA / an.NUMDIVE; m <= ESCALA; m += 2 * ESCALA / an.NUMDIVE) {
                const std::int16_t mi = Logico(m);
                if (mi != 0 && mi != 1000)
                    derecha.push_back({mi, 0, TA_CENTER | TA_TOP, TextoFormato("%.4Lg", DesnY(an, m))});
            }
            for (long double m = 0; m <= ESCALA; m += 2 * ESCALA / an.NUMDIVE)
                izquierda.push_back({Logico(-m), 0, TA_CENTER | TA_TOP, TextoFormato("%.4Lg", DesnY(an, m))});
        }
        // "[dB]" under the centre label: as laid out its cell meets the
        // label's; fitted to another size it keeps clear by a few units, and
        // lower still if the font's cells reach it.
        s->SetTextAlign(TA_CENTER | TA_TOP);
        const std::int16_t dispuesta = EncajeGrafica().ajustado ? -(ALTO_ETIQUETA_POLAR + 4) : Logico(-ESCALA / 22);
        const std::int16_t fila_db = rotulos.Despejar(*s, 0, dispuesta, "[dB]", CajasDe(*s, izquierda));
        rotulos.Reservar(*s, 0, fila_db, "[dB]");
        rotulos.Serie(*s, derecha);
        rotulos.Serie(*s, izquierda);
        // Angle labels: a is counterclockwise from the right, in whole
        // degrees; the label is the swept angle, clockwise from the top.
        const int d = an.NUMDIVT >= 1 ? 360 / an.NUMDIVT : 0;
        if (d >= 1) {
            const long double radio = ESCALA + 5;
            std::vector<Rotulo> angulos;
            std::size_t cero = 0;
            const auto en = [&](int a, unsigned alineacion, int etiqueta) {
                if (etiqueta == 0)
                    cero = angulos.size();
                angulos.push_back({Logico(radio * std::cos(GradosARadianes<long double>(a))), Logico(radio * std::sin(GradosARadianes<long double>(a))),
                                   alineacion, TextoFormato("%Lgº", static_cast<long double>(etiqueta))});
            };
            for (int a = 0; a <= 181; a += d)
                en(a, TA_CENTER | TA_BOTTOM, 90 - a);
            for (int a = 180 + d; a <= 360 - d + 1; a += d)
                en(a, TA_CENTER | TA_TOP, a < 270 ? 90 - a : 450 - a);
            rotulos.Serie(*s, angulos, cero);
        }
        s->SetTextAlign(TA_CENTER | TA_TOP);
        s->TextOut(0, fila_db, "[dB]");

        s->SelectObject(titulos);
        Titulos(*s, nullptr, corte, Logico(-ESCALA), maximo);
        s->SelectObject(anterior);
        DeleteObject(etiquetas);
        DeleteObject(titulos);
    }

    // Horizontal diameter: the horizon of an elevation cut, in the ground's
    // colour.
    if (Pase s{}; s) {
        AjustarEjesPolares(*s);
        const bool horizonte = ConHorizonte(an);
        const Pluma pluma = horizonte ? CreatePen(PS_SOLID, 2, MARRON) : CreatePen(PS_SOLID, 0, AZUL);
        const Pluma anterior = s->SelectObject(pluma);
        s->MoveTo(-1000, 0);
        s->LineTo(1000, 0);
        s->SelectObject(anterior);
        DeleteObject(pluma);
    }
}

void DibujaPuntoPolares(const Analisis& an, Superficie& hdcgraf, long double x, long double y, COLORREF color)
{
    const Pluma pluma = CreatePen(PS_SOLID, 0, color);
    const Pluma anterior = hdcgraf.SelectObject(pluma);
    if (y < 0)
        y = 0;
    const double r = Logico(y);
    const double a = static_cast<double>(DesnX(an, x));
    hdcgraf.LineTo(Logico(std::sin(a) * r), Logico(std::cos(a) * r));
    hdcgraf.SelectObject(anterior);
    DeleteObject(pluma);
}

void DibujaDiagrama(const Analisis& an, bool polares)
{
    if (polares)
        DibujaFuncionPolares(an);
    else
        DibujaFuncion(an);
}

void DibujaFuncionPolares(const Analisis& an) { DiagramaEntero(an, true); }

void BorrarGrafica()
{
    std::unique_ptr<Superficie> s = GetDC(hwndgraf);
    if (!s)
        return;
    s->Rectangle(-1, -1, static_cast<std::int16_t>(AnchoAreaTrabajo + 1),
                 static_cast<std::int16_t>(AltoAreaTrabajo + 1));
    ReleaseDC(hwndgraf, s);
}

namespace {

// The diagram as the pattern cut and the diagram driver call it.
class DiagramaVastreno final : public GraficaDiagrama {
public:
    void BorrarGrafica() override { ::BorrarGrafica(); }
    void DibujarEjes(const Analisis& an) override { ::DibujarEjes(an); }
    void DibujarEjesPolares(const Analisis& an) override { ::DibujarEjesPolares(an); }
    void DibujaFuncion(const Analisis& an) override { ::DibujaFuncion(an); }
    void DibujaFuncionPolares(const Analisis& an) override { ::DibujaFuncionPolares(an); }
    void TomarSuperficie(bool polares) override
    {
        superficie_ = GetDC(hwndgraf);
        if (!superficie_)
            return;
        AjustarDiagrama(*superficie_, polares);
    }
    void MoverA(int x, int y) override
    {
        if (superficie_)
            superficie_->MoveTo(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y));
    }
    void DibujaPunto(const Analisis&, long double x, long double y) override
    {
        if (superficie_)
            ::DibujaPunto(*superficie_, x, y);
    }
    void DibujaPuntoPolares(const Analisis& an, long double x, long double y) override
    {
        if (superficie_)
            ::DibujaPuntoPolares(an, *superficie_, x, y);
    }
    void LiberarSuperficie() override { ReleaseDC(hwndgraf, superficie_); }

private:
    std::unique_ptr<Superficie> superficie_;
};

DiagramaVastreno diagrama;

} // namespace

GraficaDiagrama* DiagramaDeLaVentana() { return &diagrama; }

void ReiniciarGraficas()
{
    diagrama.LiberarSuperficie();
    VARIABLES_GRAFICAS(VASTRENO_REPONER)
    listanormal_cartesiana.NuevaLista();
    listanormal_polar.NuevaLista();
    OlvidarComparacion();
}
