#include "shell/paneles.h"

#include "graphics/geometri.h"
#include "model/declara.h"
#include "model/funcione.h"
#include "pattern/estado.h"
#include "pattern/textos.h"
#include "shell/vista.h"
#include "solver/adaptar.h"
#include "solver/ganancia_media.h"
#include "solver/hilo_fino.h"
#include "solver/modelo_calculo.h"
#include "solver/vastreno.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

// The text continued with blanks to n characters (UTF-8 characters, not
// bytes).
std::string Rellenar(const std::string& texto, int n)
{
    int caracteres = 0;
    for (unsigned char c : texto)
        if ((c & 0xC0) != 0x80)
            ++caracteres;
    std::string r = texto;
    if (caracteres < n)
        r.append(static_cast<std::size_t>(n - caracteres), ' ');
    return r;
}

// The words of the text in lines of at most n characters (a longer word
// gets a line of its own).
std::vector<std::string> Lineas(const std::string& texto, int n)
{
    std::vector<std::string> lineas;
    std::string linea;
    int largo = 0;
    std::size_t i = 0;
    while (i < texto.size()) {
        const std::size_t fin = std::min(texto.find(' ', i), texto.size());
        const std::string palabra = texto.substr(i, fin - i);
        int caracteres = 0;
        for (unsigned char c : palabra)
            if ((c & 0xC0) != 0x80)
                ++caracteres;
        if (largo > 0 && largo + 1 + caracteres > n) {
            lineas.push_back(linea);
            linea.clear();
            largo = 0;
        }
        if (largo > 0) {
            linea += ' ';
            ++largo;
        }
        linea += palabra;
        largo += caracteres;
        i = fin + 1;
    }
    if (largo > 0)
        lineas.push_back(linea);
    return lineas;
}

// The lines of the thin-wire warnings of the list: the first warning, and
// how many more there are.
std::vector<std::string> LineasAvisos()
{
    const std::vector<AvisoHiloFino> avisos = AvisosHiloFino(MODELO);
    if (avisos.empty())
        return {};
    std::vector<std::string> lineas = Lineas("Aviso: " + avisos[0].texto, CARACTERES_AVISO);
    if (avisos.size() > 1)
        lineas.push_back(avisos.size() == 2 ? "(y otro aviso más)"
                                            : "(y " + std::to_string(avisos.size() - 1) + " avisos más)");
    if (lineas.size() > static_cast<std::size_t>(LINEAS_AVISO))
        lineas.resize(static_cast<std::size_t>(LINEAS_AVISO));
    return lineas;
}

// The font of the panels: the surface's stock font at the average width of
// the system font the columns were laid out for (7 pixels a character).
Fuente FuentePaneles()
{
    Fuente f = FuenteSistema();
    f.lf.lfWidth = 6;
    return f;
}

void Banda(Superficie& dc, COLORREF color, int arriba, int abajo)
{
    const Pincel pincel = CreateSolidBrush(color);
    const Pincel anterior = dc.SelectObject(pincel);
    dc.Rectangle(-1, Logico(arriba), ANCHO_DATOS + 1, Logico(abajo));
    dc.SelectObject(anterior);
    DeleteObject(pincel);
}

// The results of the last analysis can be shown: not marked stale, and
// solved for the antenna as it is now (an editor may have changed the list
// before it marks them stale on closing).
bool SolucionAlDia()
{
    return !CALCULAR && SolucionActual().vigente;
}

// The columns of a fed dipole or folded dipole at line y; al_dia as
// SolucionAlDia says.
void ColumnasAlimentacion(Superficie& dc, const elemento& e, int y, bool al_dia)
{
    const std::int16_t fila = Logico(y);
    complejo Z{};
    const bool hay = al_dia && ImpedanciaEntrada(&e, &Z);
    if (!al_dia) {
        dc.TextOut(380, fila, "?");
        dc.TextOut(525, fila, "?");
    } else if (!hay) {
        dc.TextOut(380, fila, "æ");
        dc.TextOut(525, fila, "æ");
    } else {
        dc.TextOut(340, fila, TextoImpedancia(Z));
        if (e.modos_dipolo == 1) {
            // The elimination overwrites the matrix: the self-impedance of the
            // feed mode is formed again from its mode record, as the fill
            // formed it.
            const long c = ModoAlimentacion(&e);
            dc.TextOut(485, fila, TextoImpedancia(impedanciamutua(matriz_v[c], matriz_v[c])));
        } else {
            dc.TextOut(523, fila, "---");
        }
    }

    // The terminal voltage: the feed of a voltage-fed antenna whatever the
    // flags, the computed one of a current-fed antenna.
    complejo V{};
    if (ALIMCORR && !al_dia)
        dc.TextOut(250, fila, "?");
    else if (TensionTerminal(&e, &V))
        dc.TextOut(205, fila, TextoAlimentacion(V));
    else
        dc.TextOut(250, fila, "æ");
}

} // namespace

std::string TextoImpedancia(complejo z) { return TextoComplejoResultado(z, "%.3Lf + j %.3Lf", "%.3Lf - j %.3Lf"); }
std::string TextoAlimentacion(complejo v) { return TextoComplejoResultado(v, "%.3Lf + j%.3Lf", "%.3Lf - j%.3Lf"); }

void DibujaResultados(Superficie& dc)
{
    const Fuente anterior = dc.SelectObject(FuentePaneles());
    if (MODIFICADO || !SolucionAlDia()) {
        dc.TextOut(350, 5, Rellenar("Ganancia max. = ?", 56));
        dc.TextOut(350, 25, Rellenar("Ancho haz a      dB = ?", 56));
        dc.TextOut(432, 25, TextoResultado("%.5Lg", ANCHODESEADO));
    } else {
        dc.TextOut(350, 5, Rellenar("Ganancia max. =", 36));
        dc.TextOut(350, 25, Rellenar("Ancho haz a      dB =", 36));
        dc.TextOut(432, 25, TextoResultado("%.5Lg", ANCHODESEADO));
        dc.TextOut(480, 5, TextoResultado("%.4Lg", 10 * std::log10(DIRECTIVIDAD)));
        dc.TextOut(525, 5, "dB");
        dc.TextOut(485, 25, TextoResultado("%.4Lg", 2 * ANCHOHAZ * 180 / PI));
        dc.TextOut(528, 25, "º");
    }
    if (primer_elemento) {
        dc.TextOut(350, 50, Rellenar("Número modos =", 36));
        // The count walks the list with the editors' cursor: an editor may be
        // open while the main window repaints.
        elemento* const cursor = elemento_actual;
        NumeroModos();
        elemento_actual = cursor;
        dc.TextOut(475, 50, TextoFormato("%d", static_cast<int>(maximo_dipolos)));
    }
    // The model, the average gain once asked for (while it is that of the
    // shown solution), and the thin-wire warnings of the list; every line
    // drawn to its full width, so that what stood there before is erased.
    dc.TextOut(350, 70, Rellenar(std::string("Modelo de cálculo: ") + NombreModelo(MODELO), CARACTERES_AVISO));
    long double media = 0;
    if (SolucionAlDia() && GananciaMediaVigente(&media))
        dc.TextOut(350, 90, Rellenar("Ganancia media = " + TextoResultado("%.6Lf", media), CARACTERES_AVISO));
    else
        dc.TextOut(350, 90, Rellenar("", CARACTERES_AVISO));
    const std::vector<std::string> avisos = LineasAvisos();
    for (int i = 0; i < LINEAS_AVISO; ++i)
        dc.TextOut(350, Y_AVISOS + 15 * i,
                   Rellenar(i < static_cast<int>(avisos.size()) ? avisos[static_cast<std::size_t>(i)] : "",
                            CARACTERES_AVISO));
    dc.TextOut(55, 220, "f = ");
    dc.TextOut(77, 220, TextoResultado("%.5Lg", Frec * 1000));
    dc.TextOut(130, 220, "MHz");
    dc.SelectObject(anterior);
}

void DibujaResultados()
{
    std::unique_ptr<Superficie> dc = GetDC(hwnd);
    if (!dc)
        return;
    DibujaResultados(*dc);
    ReleaseDC(hwnd, dc);
}

int DesplazamientoDatos()
{
    if (marca <= 3 || ultimo_numero < 6)
        return 0;
    if (ultimo_numero - marca > 2)
        return 3 - marca;
    return 5 - ultimo_numero;
}

void DibujaDatos(Superficie& dc)
{
    SINCORRIENTE = 0;
    const Fuente anterior = dc.SelectObject(FuentePaneles());
    dc.Rectangle(-1, -1, ANCHO_DATOS + 1, ALTO_DATOS + 1);

    const int offset = DesplazamientoDatos();
    const bool al_dia = SolucionAlDia();
    int num = 1;
    int a = offset;
    for (const elemento* e = primer_elemento; e && a <= offset + ultimo_numero;
         e = e->siguiente_elemento, ++num, ++a) {
        const int y = 15 * a + 15;
        const std::int16_t fila = Logico(y);
        if (num == marca)
            Banda(dc, RGB(0, 255, 255), y, 15 * a + 30);
        switch (e->tipo) {
        case dipolo:
            dc.TextOut(20, fila, TextoFormato("El. %d: <dipolo>", num));
            dc.TextOut(160, fila, TextoFormato("%i", static_cast<int>(e->modos_dipolo)));
            if (EsNoNulo(e->alimentacion))
                ColumnasAlimentacion(dc, *e, y, al_dia);
            break;
        case dipolo_doblado:
            dc.TextOut(20, fila, TextoFormato("El. %d: <dip.dobl.>", num));
            dc.TextOut(160, fila, TextoFormato("%d", static_cast<int>(e->modos_dipolo)));
            if (EsNoNulo(e->alimentacion))
                ColumnasAlimentacion(dc, *e, y, al_dia);
            break;
        case plano:
            dc.TextOut(20, fila, TextoFormato("El. %d: <plano>", num));
            dc.TextOut(160, fila, TextoFormato("%d", static_cast<int>(e->modos_dipolo)));
            if (num == marca)
                SINCORRIENTE = 1;
            break;
        case reflector:
            dc.TextOut(20, fila, TextoFormato("El. %d: <reflector>", num));
            dc.TextOut(160, fila, TextoFormato("%d", static_cast<int>(e->modos_dipolo)));
            if (num == marca)
                SINCORRIENTE = 1;
            break;
        }
    }

    Banda(dc, RGB(255, 0, 255), -1, 17);
    dc.TextOut(20, 0, "ELEMENTO:");
    dc.TextOut(135, 0, "MODOS:");
    dc.TextOut(205, 0, "TENSIÓN ALIM:");
    dc.TextOut(340, 0, "IMPEDANCIA:");
    dc.TextOut(485, 0, "AUTOIMPED:");
    dc.SelectObject(anterior);
}

void DibujaBitmaps() { Geometria(); }

void DibujaDatos()
{
    std::unique_ptr<Superficie> dc = GetDC(hwnddatos);
    if (dc) {
        DibujaDatos(*dc);
        ReleaseDC(hwnddatos, dc);
    }
    DibujaBitmaps();
}

void DesplazarDatos(PeticionBarra codigo, int posicion)
{
    int m = marca;
    switch (codigo) {
    case PeticionBarra::LINEA_ARRIBA: m -= 1; break;
    case PeticionBarra::LINEA_ABAJO: m += 1; break;
    case PeticionBarra::PAGINA_ARRIBA: m -= 3; break;
    case PeticionBarra::PAGINA_ABAJO: m += 3; break;
    case PeticionBarra::ARRASTRE: m = posicion; break;
    case PeticionBarra::ARRIBA: m = 1; break;
    case PeticionBarra::ABAJO: m = ultimo_numero; break;
    case PeticionBarra::OTRA: break;
    }
    if (codigo != PeticionBarra::OTRA)
        CORRIENTE = 1;
    if (m < 1)
        m = 1;
    if (m > ultimo_numero)
        m = ultimo_numero;
    if (m < 1) // empty list
        m = 1;
    marca = static_cast<std::int16_t>(m);
}
