#include "graphics/graficas.h"

#include "graphics/trazos.h"

#include "model/declara.h"
#include "pattern/estado.h"
#include "pattern/textos.h"
#include "pattern/grafica.h"
#include "pattern/variable.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

Ventana* hwndgraf = nullptr;
int AnchoAreaTrabajo = 0;
int AltoAreaTrabajo = 0;
int IMPRIMIENDO = 0;
Superficie* hdcPrn = nullptr;
long ANCHOIMPR = 0;
long ALTOIMPR = 0;

namespace {

// The normalised copies of listaF, one per kind of diagram, rebuilt on
// every redraw.
ClaseLista listanormal_cartesiana;
ClaseLista listanormal_polar;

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
std::string TituloCorte(const char* grado)
{
    std::string f = CORTETHETA ? "corte Theta = %.4Lg" : "corte Phi = %.4Lg";
    f += grado;
    return TextoFormato(f.c_str(), CORTETHETA ? TH90 : PHI);
}

std::string TituloMaximo()
{
    return TextoFormato(CORTETHETA ? "Máx: Phi = %.2Lfº" : "Máx: Theta = %.2Lfº", XMAXIMO * 180.0 / PI);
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
        hdcgr.SetViewportExt(static_cast<std::int16_t>(AnchoAreaTrabajo - 60),
                             static_cast<std::int16_t>(AltoAreaTrabajo - 40));
        hdcgr.SetViewportOrg(40, 20);
    }
}

void DibujarEjes()
{
    const Fuente pequena = CreateFontIndirect(LogFuente(static_cast<int>(ESCALA / 28), static_cast<int>(ESCALA / 120)));
    const Fuente grande = CreateFontIndirect(LogFuente(static_cast<int>(ESCALA / 20), static_cast<int>(ESCALA / 80)));
    if (COMPARAR)
        return;
    // A division count below 1 (which the settings dialogs refuse) draws
    // no grid and no intermediate labels instead of looping for ever.
    const bool divisiones = NUMDIVT >= 1 && NUMDIVE >= 1;

    // Grid.
    if (Pase s{}; s) {
        AjustarEjes(*s);
        Rejilla(*s, NUMDIVT, NUMDIVE);
    }

    // Axis labels and titles.
    if (Pase s{}; s) {
        AjustarEjes(*s);
        const Fuente anterior = s->SelectObject(pequena);
        s->SetTextAlign(TA_CENTER | TA_TOP);
        if (divisiones) {
            for (long double x = ESCALA / NUMDIVT; x < ESCALA - 1; x += ESCALA / NUMDIVT) {
                long double angulo = DesnX(x);
                if (std::fabs(angulo) < 1e-5) {
                    // The label of the zero position reads the exact zero.
                    x = NormX(0);
                    angulo = DesnX(x);
                    if (std::fabs(angulo) < 1e-5)
                        angulo = 0;
                }
                s->TextOut(Logico(x), -5, TextoFormato("%.3Lg", angulo * 180.0 / PI));
            }
        }
        s->SetTextAlign(TA_LEFT | TA_TOP);
        s->TextOut(0, -5, TextoFormato("%.6Lg", XMIN * 180.0 / PI));
        s->SetTextAlign(TA_RIGHT | TA_TOP);
        s->TextOut(Logico(ESCALA), -5, TextoFormato("%.6Lg", XMAX * 180.0 / PI));
        s->SetTextAlign(TA_CENTER | TA_TOP);
        s->TextOut(Logico(ESCALA / 2), Logico(-5 - ESCALA / 30), "[grados]");
        s->SetTextAlign(TA_RIGHT | TA_BASELINE);
        if (divisiones) {
            for (long double y = ESCALA / NUMDIVE; y < ESCALA - 1; y += ESCALA / NUMDIVE) {
                const std::int16_t yi = Logico(y);
                if (yi != 0 && yi != 1000)
                    s->TextOut(-5, yi, TextoFormato("%.4Lg", DesnY(y)));
            }
        }
        s->SetTextAlign(TA_RIGHT | TA_BOTTOM);
        s->TextOut(-5, 0, TextoFormato("%.6Lg", YMIN));
        s->SetTextAlign(TA_RIGHT | TA_TOP);
        s->TextOut(-5, Logico(ESCALA), TextoFormato("%.6Lg", YMAX));
        s->SetTextAlign(TA_RIGHT | TA_BOTTOM);
        s->TextOut(-5, Logico(9 * ESCALA / 16), "[dB]    ");

        s->SelectObject(grande);
        s->SetTextAlign(TA_RIGHT | TA_BOTTOM);
        s->TextOut(Logico(ESCALA), Logico(ESCALA + 5), TituloCorte("º"));
        s->SetTextAlign(TA_LEFT | TA_BOTTOM);
        s->TextOut(1, Logico(ESCALA + 5), TituloMaximo());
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
        Linea(*s, 0, NormY(0), ESCALA, NormY(0));
        Linea(*s, NormX(0), 0, NormX(0), ESCALA);
        Linea(*s, 0, NormY(ANCHODESEADO), ESCALA, NormY(ANCHODESEADO));
        s->SelectObject(anterior);
        DeleteObject(pluma);
    }
}

void DibujaPunto(Superficie& hdcgraf, long double x, long double y)
{
    const Pluma pluma = CreatePen(PS_SOLID, 0, ROJO);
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

void DibujaFuncion()
{
    ClaseLista& listanormal = listanormal_cartesiana;
    listanormal.NuevaLista();
    listanormal = listaF.Normalizar();
    listanormal.PrimeraCaja();
    DibujarEjes();
    Pase s;
    if (!s)
        return;
    AjustarEjes(*s);
    tagCaja caja = listanormal.MiraCaja();
    const long double y = Acotado(caja.coy);
    const long double x = Acotado(caja.cox);
    s->MoveTo(Logico(x), Logico(y));
    caja = listanormal.MiraCaja();
    while (caja.cox != FINLISTA && caja.coy != FINLISTA && DesnX(caja.cox) <= XMAX) {
        DibujaPunto(*s, caja.cox, caja.coy);
        caja = listanormal.MiraCaja();
    }
    if (caja.cox != FINLISTA)
        DibujaPunto(*s, caja.cox, caja.coy);
}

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
        hdcgr.SetViewportExt(static_cast<std::int16_t>(AnchoAreaTrabajo - 20),
                             static_cast<std::int16_t>(AltoAreaTrabajo - 20));
        hdcgr.SetViewportOrg(20, 20);
        hdcgr.SetWindowOrg(Logico(-ESCALA - 100), Logico(ESCALA));
    }
}

void DibujarEjesPolares()
{
    const Fuente etiquetas = CreateFontIndirect(LogFuente(static_cast<int>(ESCALA / 20), static_cast<int>(ESCALA / 40)));
    const Fuente titulos = CreateFontIndirect(LogFuente(static_cast<int>(ESCALA / 12), static_cast<int>(ESCALA / 30)));
    if (COMPARAR)
        return;
    // Division counts below 1 (refused by the settings dialogs) leave out
    // the circles, spokes and labels that depend on them.
    const bool divisiones = NUMDIVT >= 1 && NUMDIVE >= 1;

    // Grid: circles, spokes and the beamwidth level.
    if (Pase s{}; s) {
        AjustarEjesPolares(*s);
        const Pluma verde = CreatePen(PS_SOLID, 0, VERDE);
        const Pluma anterior = s->SelectObject(verde);
        if (divisiones) {
            for (long double r = ESCALA; r > 0; r -= ESCALA / NUMDIVE) {
                const std::int16_t ri = Logico(r);
                s->Arc(static_cast<std::int16_t>(-ri), ri, ri, static_cast<std::int16_t>(-ri), ri, 0, ri, 0);
            }
            const long double paso = 2 * PI / NUMDIVT;
            for (long double a = 0; a <= 2 * PI + PI / (2 * NUMDIVT); a += paso) {
                s->MoveTo(0, 0);
                s->LineTo(Logico(ESCALA * std::cos(a)), Logico(ESCALA * std::sin(a)));
            }
        }
        const Pluma punteada = CreatePen(PS_DOT, 0, AZUL);
        s->SelectObject(punteada);
        const std::int16_t r = Logico(NormY(ANCHODESEADO));
        s->Arc(static_cast<std::int16_t>(-r), r, r, static_cast<std::int16_t>(-r), r, 0, r, 0);
        s->SelectObject(anterior);
        DeleteObject(verde);
        DeleteObject(punteada);
    }

    // Labels and titles.
    if (Pase s{}; s) {
        AjustarEjesPolares(*s);
        const Fuente anterior = s->SelectObject(etiquetas);
        s->SetTextAlign(TA_CENTER | TA_TOP);
        if (divisiones) {
            // Level labels, alternately on the right and the left half of
            // the horizontal diameter.
            for (long double m = ESCALA / NUMDIVE; m <= ESCALA; m += 2 * ESCALA / NUMDIVE) {
                const std::int16_t mi = Logico(m);
                if (mi != 0 && mi != 1000)
                    s->TextOut(mi, 0, TextoFormato("%.4Lg", DesnY(m)));
            }
            for (long double m = 0; m <= ESCALA; m += 2 * ESCALA / NUMDIVE)
                s->TextOut(Logico(-m), 0, TextoFormato("%.4Lg", DesnY(m)));
        }
        // Angle labels: a is counterclockwise from the right, in whole
        // degrees; the label is the swept angle, clockwise from the top.
        const int d = NUMDIVT >= 1 ? 360 / NUMDIVT : 0;
        if (d >= 1) {
            const long double radio = ESCALA + 5;
            const auto en = [&](int a, long double& x, long double& y) {
                x = radio * std::cos(a * PI / 180.0);
                y = radio * std::sin(a * PI / 180.0);
            };
            long double x, y;
            s->SetTextAlign(TA_CENTER | TA_BOTTOM);
            for (int a = 0; a <= 181; a += d) {
                en(a, x, y);
                s->TextOut(Logico(x), Logico(y), TextoFormato("%Lgº", static_cast<long double>(90 - a)));
            }
            s->SetTextAlign(TA_CENTER | TA_TOP);
            for (int a = 180 + d; a <= 360 - d + 1; a += d) {
                en(a, x, y);
                const int etiqueta = a < 270 ? 90 - a : 450 - a;
                s->TextOut(Logico(x), Logico(y), TextoFormato("%Lgº", static_cast<long double>(etiqueta)));
            }
        }
        s->SetTextAlign(TA_CENTER | TA_TOP);
        s->TextOut(0, Logico(-ESCALA / 22), "[dB]");

        s->SelectObject(titulos);
        s->SetTextAlign(TA_RIGHT | TA_BOTTOM);
        s->TextOut(Logico(ESCALA), Logico(ESCALA + 5), TituloCorte(""));
        s->SetTextAlign(TA_LEFT | TA_BOTTOM);
        s->TextOut(Logico(-ESCALA), Logico(ESCALA + 5), TituloMaximo());
        s->SelectObject(anterior);
        DeleteObject(etiquetas);
        DeleteObject(titulos);
    }

    // Horizontal diameter.
    if (Pase s{}; s) {
        AjustarEjesPolares(*s);
        const Pluma pluma = CreatePen(PS_SOLID, 0, AZUL);
        const Pluma anterior = s->SelectObject(pluma);
        s->MoveTo(-1000, 0);
        s->LineTo(1000, 0);
        s->SelectObject(anterior);
        DeleteObject(pluma);
    }
}

void DibujaPuntoPolares(Superficie& hdcgraf, long double x, long double y)
{
    const Pluma pluma = CreatePen(PS_SOLID, 0, ROJO);
    const Pluma anterior = hdcgraf.SelectObject(pluma);
    if (y < 0)
        y = 0;
    const double r = Logico(y);
    const double a = static_cast<double>(DesnX(x));
    hdcgraf.LineTo(Logico(std::sin(a) * r), Logico(std::cos(a) * r));
    hdcgraf.SelectObject(anterior);
    DeleteObject(pluma);
}

void DibujaDiagrama(bool polares)
{
    if (polares)
        DibujaFuncionPolares();
    else
        DibujaFuncion();
}

void DibujaFuncionPolares()
{
    ClaseLista& listanormal = listanormal_polar;
    listanormal.NuevaLista();
    listanormal = listaF.Normalizar();
    listanormal.PrimeraCaja();
    DibujarEjesPolares();
    Pase s;
    if (!s)
        return;
    AjustarEjesPolares(*s);
    tagCaja caja = listanormal.MiraCaja();
    long double r = caja.coy;
    if (r < 0)
        r = 0;
    const double a = static_cast<double>(DesnX(caja.cox));
    s->MoveTo(Logico(std::sin(a) * r), Logico(std::cos(a) * r));
    caja = listanormal.MiraCaja();
    while (caja.cox != FINLISTA && caja.coy != FINLISTA && DesnX(caja.cox) <= XMAX) {
        DibujaPuntoPolares(*s, caja.cox, caja.coy);
        caja = listanormal.MiraCaja();
    }
    if (caja.cox != FINLISTA)
        DibujaPuntoPolares(*s, caja.cox, caja.coy);
}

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
    void DibujarEjes() override { ::DibujarEjes(); }
    void DibujarEjesPolares() override { ::DibujarEjesPolares(); }
    void DibujaFuncion() override { ::DibujaFuncion(); }
    void DibujaFuncionPolares() override { ::DibujaFuncionPolares(); }
    void TomarSuperficie(bool polares) override
    {
        superficie_ = GetDC(hwndgraf);
        if (!superficie_)
            return;
        if (polares)
            AjustarEjesPolares(*superficie_);
        else
            AjustarEjes(*superficie_);
    }
    void MoverA(int x, int y) override
    {
        if (superficie_)
            superficie_->MoveTo(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y));
    }
    void DibujaPunto(long double x, long double y) override
    {
        if (superficie_)
            ::DibujaPunto(*superficie_, x, y);
    }
    void DibujaPuntoPolares(long double x, long double y) override
    {
        if (superficie_)
            ::DibujaPuntoPolares(*superficie_, x, y);
    }
    void LiberarSuperficie() override { ReleaseDC(hwndgraf, superficie_); }

private:
    std::unique_ptr<Superficie> superficie_;
};

DiagramaVastreno diagrama;

} // namespace

void InstalarDiagrama() { InstalarGraficaDiagrama(&diagrama); }

void ReiniciarGraficas()
{
    diagrama.LiberarSuperficie();
    hwndgraf = nullptr;
    AnchoAreaTrabajo = 0;
    AltoAreaTrabajo = 0;
    IMPRIMIENDO = 0;
    hdcPrn = nullptr;
    ANCHOIMPR = 0;
    ALTOIMPR = 0;
    listanormal_cartesiana.NuevaLista();
    listanormal_polar.NuevaLista();
}
