#include "graphics/corrient.h"

#include "graphics/trazos.h"

#include "model/declara.h"
#include "model/funcione.h"
#include "model/senocoseno.h"
#include "pattern/csv.h"
#include "pattern/estado.h"
#include "pattern/textos.h"
#include "platform/iniciales.h"
#include "platform/mensajes.h"
#include "platform/rotulos.h"
#include "solver/adaptar.h"
#include "solver/textos.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

// The distribution's window and its size at program start.
#define VARIABLES_CORRIENTE(X)      \
    X(Ventana*, hwndcorr, nullptr)  \
    X(int, AnchoAreaTrabajoCorr, 0) \
    X(int, AltoAreaTrabajoCorr, 0)

VARIABLES_CORRIENTE(VASTRENO_DEFINIR)

namespace {

const COLORREF AZUL_FASE = RGB(0, 0, 255);

// Sampling step along the wire, metres.
constexpr long double PASO = 0.005;

// How the plot fits the current window.
Encaje EncajeCorriente() { return EncajeDe(hwndcorr, AnchoAreaTrabajoCorr, AltoAreaTrabajoCorr); }

long double Acotado(long double v)
{
    if (!(v >= 0)) // negative, or not a number
        return 0;
    if (v > ESCALA)
        return ESCALA;
    return v;
}

void Muestra(Analisis& an, long double x, long double L, long double z, long double delta, long double s,
             complejo I, complejo Iant)
{
    const long double a = seno(an.k * (delta - std::fabs(z - x))) / s;
    const long double b = seno(an.k * (delta - std::fabs(z + delta - x))) / s;
    const long double Imr = I.r * a + Iant.r * b;
    const long double Imi = I.i * a + Iant.i * b;
    const long double magnitud = std::sqrt(Imr * Imr + Imi * Imi);
    const long double fase = Imr == 0 ? 1.5707963267948966 : std::atan2(Imi, Imr);
    an.lista.NuevaCaja({x * 100, magnitud, nullptr});
    if (x == L / 2)
        return;
    an.listafa.NuevaCaja({x * 100, fase, nullptr});
    if (x == L / 2 - PASO)
        an.listafa.NuevaCaja({x * 100, fase, nullptr});
}

// Samples the current of the element `e`, whose first mode is
// an.matriz_i[b], into the analysis's lists.  false after the message when
// the segments are a multiple of half a wavelength.
bool Muestrear(Analisis& an, const elemento& e, long b)
{
    const long double L = e.longitud;
    const long M = e.modos_dipolo;
    an.EJEZ = L * 100;
    const long double delta = L / (M + 1);
    const long double s = seno(an.k * delta);
    if (std::fabs(s) < 1e-13) {
        MessageBox("Se produce una división por 0: (Longitud del segmento múltiplo de lambda/2).",
                   "Cálculo de la corriente:");
        return false;
    }
    complejo Iant{0, 0};
    complejo I = an.matriz_i[b];
    complejo Ipos{0, 0};
    long double z = L / 2 - delta;
    for (long i = b; i <= b + M; ++i) {
        if (i == b + M - 1) {
            Ipos = {0, 0};
        } else if (i == b + M) {
            I = {0, 0};
            Ipos = {0, 0};
        } else {
            Ipos = an.matriz_i[i + 1];
        }
        for (long double x = z + delta; x > z; x -= PASO)
            if (!(x > L / 2))
                Muestra(an, x, L, z, delta, s, I, Iant);
        Iant = I;
        I = Ipos;
        z -= delta;
    }
    return true;
}

// "Elemento: n", with the dipole when the element has several.
std::string TituloCorriente(const Analisis& an)
{
    const elemento* e = an.primer_elemento;
    for (int n = 1; e && n < an.num; ++n)
        e = e->siguiente_elemento;
    if (e && DipolosElemento(*e) > 1)
        return TextoFormato("Elemento: %d, dipolo %d", an.num, an.num_dipolo);
    return TextoFormato("Elemento: %d", an.num);
}

} // namespace

void AjustarEjesC(Superficie& hdc)
{
    MarcoPlano(hdc, AnchoAreaTrabajoCorr, AltoAreaTrabajoCorr, EncajeCorriente());
}

void BorrarCorriente()
{
    std::unique_ptr<Superficie> dc = GetDC(hwndcorr);
    if (!dc)
        return;
    dc->Rectangle(-1, -1, Logico(AnchoAreaTrabajoCorr + 1), Logico(AltoAreaTrabajoCorr + 1));
    ReleaseDC(hwndcorr, dc);
}

void Punto(Superficie& hdc, int x, int y, int color)
{
    const Pluma pluma = CreatePen(PS_SOLID, 0, color == 0 ? ROJO : AZUL_FASE);
    const Pluma anterior = hdc.SelectObject(pluma);
    const int lado = static_cast<int>(ESCALA);
    y = y < 0 ? 0 : (y > lado ? lado : y);
    x = x < 0 ? 0 : (x > lado ? lado : x);
    const POINT p = hdc.GetCurrentPosition();
    if (p.x < 0 || p.y < 0 || p.x > lado || p.y > lado)
        hdc.MoveTo(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y));
    else
        hdc.LineTo(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y));
    hdc.SelectObject(anterior);
    DeleteObject(pluma);
}

void EjesCorriente(const Analisis& an)
{
    // A division count below 1 (which the settings dialogs refuse) draws no
    // grid and no intermediate labels instead of looping for ever.
    const bool divisiones = an.NUMDIVT >= 1 && an.NUMDIVE >= 1;

    // Grid.
    if (auto dc = Mapeada(hwndcorr, AjustarEjesC)) {
        Rejilla(*dc, an.NUMDIVT, an.NUMDIVE);
    }

    // Labels.  The titles (drawn last), the end labels and the unit always
    // stand; the labels of the divisions give way to them and to each other.
    const Fuente grande = CreateFontIndirect(LogFuente(static_cast<int>(ESCALA / 20), static_cast<int>(ESCALA / 80)));
    const std::string elemento = TituloCorriente(an);
    const std::string imax = TextoFormato("Imáx = %.5Lf mA", an.YMAX * 1000);
    if (auto dc = Mapeada(hwndcorr, AjustarEjesC)) {
        Rotulos rotulos(*dc, EncajeCorriente().disenado);
        const Fuente pequena =
            CreateFontIndirect(LogFuente(static_cast<int>(ESCALA / 28), static_cast<int>(ESCALA / 120)));
        const Fuente anterior = dc->SelectObject(grande);
        Titulos(*dc, &rotulos, elemento, 1, imax);
        dc->SelectObject(pequena);
        const int lado = static_cast<int>(ESCALA);
        const std::string izquierda = TextoFormato("%.3Lg", -an.EJEZ / 2);
        const std::string derecha = TextoFormato("%.3Lg", an.EJEZ / 2);
        dc->SetTextAlign(TA_LEFT | TA_TOP);
        rotulos.Reservar(*dc, 0, -5, izquierda);
        rotulos.Reservar(*dc, Logico(ESCALA + 2), Logico(ESCALA), "180");
        dc->SetTextAlign(TA_RIGHT | TA_TOP);
        rotulos.Reservar(*dc, Logico(ESCALA), -5, derecha);
        rotulos.Reservar(*dc, -5, Logico(ESCALA), "1");
        dc->SetTextAlign(TA_LEFT | TA_BOTTOM);
        rotulos.Reservar(*dc, Logico(ESCALA + 2), 0, "-180");
        dc->SetTextAlign(TA_RIGHT | TA_BOTTOM);
        rotulos.Reservar(*dc, -5, 0, "0");

        std::vector<Rotulo> posiciones;
        std::size_t centro = 0;
        if (divisiones) {
            long double v = -an.EJEZ / 2;
            for (long double t = ESCALA / an.NUMDIVT; t < ESCALA - 1; t += ESCALA / an.NUMDIVT) {
                v += an.EJEZ / an.NUMDIVT;
                const int p = static_cast<int>(t);
                if (p != 0 && p != lado && std::fabs(v) < 1e-5) {
                    v = 0;
                    centro = posiciones.size();
                }
                posiciones.push_back({static_cast<std::int16_t>(p), -5, TA_CENTER | TA_TOP, TextoFormato("%.4Lg", v)});
            }
        }
        // The unit under the labels, lower still if the font's cells reach it.
        dc->SetTextAlign(TA_CENTER | TA_TOP);
        const std::int16_t fila_unidad =
            rotulos.Despejar(*dc, Logico(ESCALA / 2), FilaUnidad(EncajeCorriente()), "[cm]", CajasDe(*dc, posiciones));
        rotulos.Reservar(*dc, Logico(ESCALA / 2), fila_unidad, "[cm]");
        rotulos.Serie(*dc, posiciones, centro);
        dc->SetTextAlign(TA_LEFT | TA_TOP);
        dc->TextOut(0, -5, izquierda);
        dc->SetTextAlign(TA_RIGHT | TA_TOP);
        dc->TextOut(Logico(ESCALA), -5, derecha);
        dc->SetTextAlign(TA_CENTER | TA_TOP);
        dc->TextOut(Logico(ESCALA / 2), fila_unidad, "[cm]");
        if (divisiones) {
            std::vector<Rotulo> magnitudes, fases;
            long double v = 0, f = -180;
            for (long double t = ESCALA / an.NUMDIVE; t < ESCALA - 1; t += ESCALA / an.NUMDIVE) {
                v += 1.0L / an.NUMDIVE;
                f += 360.0L / an.NUMDIVE;
                const int p = static_cast<int>(t);
                if (p != 0 && p != lado) {
                    magnitudes.push_back({-5, static_cast<std::int16_t>(p), TA_RIGHT | TA_BASELINE, TextoFormato("%.3Lg", v)});
                    fases.push_back({Logico(ESCALA + 2), static_cast<std::int16_t>(p), TA_LEFT | TA_BASELINE,
                                     TextoFormato("%.3Lg", f)});
                }
            }
            rotulos.Serie(*dc, magnitudes);
            rotulos.Serie(*dc, fases);
        }
        dc->SetTextAlign(TA_LEFT | TA_BOTTOM);
        dc->TextOut(Logico(ESCALA + 2), 0, "-180");
        dc->SetTextAlign(TA_LEFT | TA_TOP);
        dc->TextOut(Logico(ESCALA + 2), Logico(ESCALA), "180");
        dc->SetTextAlign(TA_RIGHT | TA_BOTTOM);
        dc->TextOut(-5, 0, "0");
        dc->SetTextAlign(TA_RIGHT | TA_TOP);
        dc->TextOut(-5, Logico(ESCALA), "1");
        dc->SelectObject(anterior);
        DeleteObject(pequena);
    }

    // Frame.
    if (auto dc = Mapeada(hwndcorr, AjustarEjesC)) {
        const Pluma pluma = CreatePen(PS_SOLID, 0, AZUL);
        const Pluma anterior = dc->SelectObject(pluma);
        const std::int16_t lado = Logico(ESCALA);
        dc->MoveTo(0, lado);
        dc->LineTo(0, 0);
        dc->LineTo(lado, 0);
        dc->LineTo(lado, lado);
        dc->LineTo(0, lado);
        dc->SelectObject(anterior);
        DeleteObject(pluma);
    }

    // Zero axes.
    if (auto dc = Mapeada(hwndcorr, AjustarEjesC)) {
        const Pluma pluma = CreatePen(PS_DOT, 0, AZUL);
        const Pluma anterior = dc->SelectObject(pluma);
        Linea(*dc, 0, NormY(an, 0), ESCALA, NormY(an, 0));
        Linea(*dc, NormX(an, 0), 0, NormX(an, 0), ESCALA);
        dc->SelectObject(anterior);
        DeleteObject(pluma);
    }

    // Titles.
    if (auto dc = Mapeada(hwndcorr, AjustarEjesC)) {
        const Fuente anterior = dc->SelectObject(grande);
        Titulos(*dc, nullptr, elemento, 1, imax);
        dc->SelectObject(anterior);
    }
    DeleteObject(grande);
}

void DibujarCorriente(const Analisis& an)
{
    EjesCorriente(an);
    // The curves read through records of their own, sharing the analysis's
    // points.
    ClaseLista lista = an.lista, listafa = an.listafa;
    lista.PrimeraCaja();
    listafa.PrimeraCaja();

    std::unique_ptr<Superficie> modulo = Mapeada(hwndcorr, AjustarEjesC);
    std::unique_ptr<Superficie> fase = Mapeada(hwndcorr, AjustarEjesC);
    if (!modulo || !fase)
        return;

    // Positions and levels in the square.  A curve of zero current
    // everywhere (nothing fed) lies on the bottom edge.
    const long double ancho = an.XMAX - an.XMIN;
    const long double escala_x = ancho != 0 ? ESCALA / ancho : 0;
    const long double escala_y = an.YMAX > 0 ? ESCALA / an.YMAX : 0;
    auto X = [&](long double x) { return (x - an.XMIN) * escala_x; };
    auto Y = [&](long double y) { return y * escala_y; };
    auto P = [](long double p) { return (p + PI) * ESCALA / (2 * PI); };

    tagCaja m = lista.MiraCaja();
    modulo->MoveTo(Logico(Acotado(X(m.cox))), Logico(Acotado(Y(m.coy))));
    m = lista.MiraCaja();
    tagCaja f = listafa.MiraCaja();
    fase->MoveTo(Logico(Acotado(X(f.cox))), Logico(Acotado(P(f.coy))));
    f = listafa.MiraCaja();

    long double ultimo_y = 0, ultimo_p = 0;
    bool cortado = false;
    while (m.cox != FINLISTA && m.coy != FINLISTA) {
        long double xp = X(m.cox);
        ultimo_y = Y(m.coy);
        if (xp > ESCALA) {
            cortado = true;
            break;
        }
        Punto(*modulo, static_cast<int>(Logico(xp)), static_cast<int>(Logico(ultimo_y)), 0);
        m = lista.MiraCaja();

        xp = f.cox == FINLISTA ? ESCALA + 1 : X(f.cox);
        ultimo_p = f.coy == FINLISTA ? ultimo_p : P(f.coy);
        if (xp > ESCALA) {
            cortado = true;
            break;
        }
        Punto(*fase, static_cast<int>(Logico(xp)), static_cast<int>(Logico(ultimo_p)), 1);
        f = listafa.MiraCaja();
    }
    if (cortado) {
        Punto(*modulo, static_cast<int>(ESCALA), static_cast<int>(Logico(ultimo_y)), 0);
        Punto(*fase, static_cast<int>(ESCALA), static_cast<int>(Logico(ultimo_p)), 1);
    }
    ReleaseDC(hwndcorr, modulo);
    ReleaseDC(hwndcorr, fase);
}

void Corriente(Analisis& an, int numero, int dipolo)
{
    if (!(an.CORRIENTE != 1 && numero == an.num && dipolo == an.num_dipolo)) {
        an.num = numero;
        an.num_dipolo = dipolo;
        an.lista.NuevaLista();
        an.listafa.NuevaLista();

        // The element and the index of its first mode.
        if (numero < 1)
            return;
        const elemento* e = an.primer_elemento;
        if (an.primer_elemento != an.ultimo_elemento)
            for (int n = 1; e && n < numero; ++n)
                e = e->siguiente_elemento;
        // Its dipoles follow each other in the mode layout.
        const bool hay_dipolo = e && dipolo >= 1 && dipolo <= DipolosElemento(*e);
        const long b = hay_dipolo ? PrimerModo(an, e) + static_cast<long>(dipolo - 1) * e->modos_dipolo : 0;
        // A missing element or dipole, or a solution that does not cover
        // it, draws nothing; the next request looks again.
        if (!hay_dipolo || e->modos_dipolo < 1 || !SolucionActual(an).Cubre(b, e->modos_dipolo)) {
            an.num = 0;
            return;
        }
        if (!Muestrear(an, *e, b)) {
            // Forget the element: the next request samples again (and shows
            // the message again) instead of drawing empty lists.
            an.num = 0;
            return;
        }
        an.lista.NuevaCaja({FINLISTA, FINLISTA, nullptr});
        an.listafa.NuevaCaja({FINLISTA, FINLISTA, nullptr});
        // A point the lists had no memory for is missing from the plot.
        if (const char* fallo = an.lista.fallo ? an.lista.fallo : an.listafa.fallo)
            MessageBox(fallo, ATENCION);
    }

    RedibujarCorriente(an);
    an.CORRIENTE = 0;
}

void RedibujarCorriente(Analisis& an)
{
    const long double xmin = an.XMIN, ymin = an.YMIN, xmax = an.XMAX, ymax = an.YMAX;
    an.XMIN = -an.EJEZ / 2;
    an.XMAX = an.EJEZ / 2;
    an.YMIN = 0;
    an.YMAX = an.lista.MaxCoy;
    BorrarCorriente();
    DibujarCorriente(an);
    an.XMIN = xmin;
    an.YMIN = ymin;
    an.XMAX = xmax;
    an.YMAX = ymax;
}

void ReiniciarCorriente()
{
    VARIABLES_CORRIENTE(VASTRENO_REPONER)
}

std::string TextoCorrienteCsv(const Analisis& an)
{
    std::string s = "posicion_m,modulo_a,fase_grados\n";
    // Records of their own over the analysis's points.
    ClaseLista lista = an.lista, listafa = an.listafa;
    lista.PrimeraCaja();
    listafa.PrimeraCaja();
    for (tagCaja m = lista.MiraCaja(), f = listafa.MiraCaja(); m.cox != FINLISTA && m.coy != FINLISTA &&
                                                                 f.cox != FINLISTA && f.coy != FINLISTA;
         m = lista.MiraCaja(), f = listafa.MiraCaja()) {
        AnadirNumeroCsv(s, m.cox / 100);
        s += ',';
        AnadirNumeroCsv(s, m.coy);
        s += ',';
        AnadirNumeroCsv(s, RadianesAGrados(f.coy));
        s += '\n';
    }
    return s;
}
