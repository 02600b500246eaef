#include "shell/paneles.h"

#include "graphics/geometri.h"
#include "model/declara.h"
#include "model/funcione.h"
#include "pattern/esfera_texto.h"
#include "pattern/estado.h"
#include "pattern/perdidas_texto.h"
#include "pattern/frontal.h"
#include "pattern/marco_suelo.h"
#include "pattern/suelo_datos.h"
#include "pattern/textos.h"
#include "shell/vista.h"
#include "pattern/procesos.h"
#include "solver/adaptar.h"
#include "solver/avisos.h"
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

// The lines of the warnings of the list: the first warning, and how many
// more there are.
std::vector<std::string> LineasAvisos(const Analisis& an)
{
    const std::vector<AvisoHiloFino> avisos = AvisosAnalisis(an, an.MODELO);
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

// The font of the panels: the surface's stock font, of fixed pitch at the
// width the columns were laid out for (6 pixels a character), so that the
// blanks of a text take the room of the characters they stand for (a value
// written into the gap of "Ancho haz a      dB =" stays clear of its "dB").
// Fitted to another size, a font of those sizes in logical units, which the
// mapping scales.
Fuente FuentePaneles(bool logica = false)
{
    Fuente f = FuenteSistema();
    f.lf.lfWidth = 6;
    f.lf.lfPitchAndFamily = FIXED_PITCH;
    f.dispositivo = !logica;
    return f;
}

// A value at x, on line y, that must keep one blank clear of what follows
// it from `siguiente` on: drawn at x when it does, else as far left as it
// can go down to `desde`.  Returns where its blank ends.
int ValorAntesDe(Superficie& dc, int x, int y, const std::string& valor, int siguiente, int desde)
{
    const int blanco = dc.GetTextExtent(" ").cx;
    const int ancho = dc.GetTextExtent(valor).cx;
    if (x + ancho + blanco > siguiente)
        x = std::max(desde, siguiente - blanco - ancho);
    dc.TextOut(Logico(x), Logico(y), valor);
    return x + ancho + blanco;
}

const COLORREF CIAN = RGB(0, 255, 255);
const COLORREF MAGENTA = RGB(255, 0, 255);

void Banda(Superficie& dc, COLORREF color, int arriba, int abajo)
{
    const Pincel pincel = CreateSolidBrush(color);
    const Pincel anterior = dc.SelectObject(pincel);
    dc.Rectangle(-1, Logico(arriba), Logico(dc.GetDeviceCaps(HORZRES) + 1), Logico(abajo));
    dc.SelectObject(anterior);
    DeleteObject(pincel);
}

// One text of a row of the table and where it starts.
struct TextoFila {
    int x;
    std::string texto;
};

// The columns of a fed dipole or folded dipole (voltage, impedance,
// self-impedance); al_dia as SolucionAlDia says.
std::vector<TextoFila> ColumnasAlimentacion(const Analisis& an, const elemento& e, bool al_dia)
{
    std::vector<TextoFila> r;
    complejo Z{};
    const bool hay = al_dia && ImpedanciaEntrada(an, &e, &Z);
    if (!al_dia) {
        r.push_back({380, "?"});
        r.push_back({525, "?"});
    } else if (!hay) {
        r.push_back({380, "æ"});
        r.push_back({525, "æ"});
    } else {
        r.push_back({340, TextoImpedancia(Z)});
        if (e.modos_dipolo == 1) {
            // The elimination overwrites the matrix: the self-impedance of the
            // feed mode is formed again from its mode record, as the fill
            // formed it.
            const long c = ModoAlimentacion(an, &e);
            r.push_back({485, TextoImpedancia(impedanciamutua(an, an.matriz_v[c], an.matriz_v[c]))});
        } else {
            r.push_back({523, "---"});
        }
    }
    // The terminal voltage: the feed of a voltage-fed antenna whatever the
    // flags, the computed one of a current-fed antenna.
    complejo V{};
    if (an.ALIMCORR && !al_dia)
        r.push_back({250, "?"});
    else if (TensionTerminal(an, &e, &V))
        r.push_back({205, TextoAlimentacion(V)});
    else
        r.push_back({250, "æ"});
    return r;
}

// The texts of the row of element `num`.
std::vector<TextoFila> Fila(const Analisis& an, const elemento& e, int num, bool al_dia)
{
    std::vector<TextoFila> r = {{20, TextoFormato("El. %d: %s", num, EtiquetaTipo(e.tipo))},
                                {160, TextoFormato("%d", static_cast<int>(e.modos_dipolo))}};
    if (DipoloAlimentado(e))
        for (TextoFila& t : ColumnasAlimentacion(an, e, al_dia))
            r.push_back(std::move(t));
    return r;
}

const TextoFila CABECERA[] = {
    {20, "ELEMENTO:"}, {135, "MODOS:"}, {205, "TENSIÓN ALIM:"}, {340, "IMPEDANCIA:"}, {485, "AUTOIMPED:"}};

} // namespace

std::string TextoImpedancia(complejo z) { return TextoComplejoResultado(z, "%.3Lf + j %.3Lf", "%.3Lf - j %.3Lf"); }
std::string TextoAlimentacion(complejo v) { return TextoComplejoResultado(v, "%.3Lf + j%.3Lf", "%.3Lf - j%.3Lf"); }

void DibujaResultados(Analisis& an, Superficie& dc, const Encaje& ventana)
{
    // Fitted to another size, the panel as laid out scales with the client
    // area, as the geometry sketch beside it does, but never below the size
    // it was laid out for: a narrower or lower window cuts it rather than
    // shrinking its text.  Down, the scale is one of whole pixels per line
    // of 15, so that the lines' texts stay apart as laid out.
    Encaje encaje = ventana;
    if (encaje.ajustado) {
        encaje.kx = std::max(1.0L, encaje.kx);
        encaje.ky = std::max(1.0L, std::floor(encaje.ky * 15) / 15);
        encaje.ajustado = encaje.kx != 1 || encaje.ky != 1;
    }
    if (encaje.ajustado) {
        dc.SetMapMode(MM_ANISOTROPIC);
        dc.SetWindowExt(Logico(encaje.ancho_diseno), Logico(encaje.alto_diseno));
        dc.SetViewportExt(Logico(encaje.X(encaje.ancho_diseno)), Logico(encaje.Y(encaje.alto_diseno)));
    }
    const Fuente anterior = dc.SelectObject(FuentePaneles(encaje.ajustado));
    // The level goes into the gap of "Ancho haz a      dB", clear of "dB".
    const int hueco = 350 + dc.GetTextExtent("Ancho haz a ").cx;
    const int db = 350 + dc.GetTextExtent("Ancho haz a      ").cx;
    if (an.MODIFICADO || !SolucionAlDia(an)) {
        dc.TextOut(350, 5, Rellenar("Ganancia max. = ?", 56));
        dc.TextOut(350, 25, Rellenar("Ancho haz a      dB = ?", 56));
        ValorAntesDe(dc, 432, 25, TextoResultado("%.5Lg", an.ANCHODESEADO), db, hueco);
    } else {
        dc.TextOut(350, 5, Rellenar("Ganancia max. =", 36));
        dc.TextOut(350, 25, Rellenar("Ancho haz a      dB =", 36));
        ValorAntesDe(dc, 432, 25, TextoResultado("%.5Lg", an.ANCHODESEADO), db, hueco);
        ValorYUnidad(dc, 480, 5, TextoResultado("%.4Lg", 10 * std::log10(an.DIRECTIVIDAD)), 525, "dBi");
        // The beamwidth after "Ancho haz a      dB =" and one blank.
        const int igual = 350 + dc.GetTextExtent("Ancho haz a      dB = ").cx;
        ValorYUnidad(dc, std::max(485, igual), 25, TextoResultado("%.4Lg", 2 * RadianesAGrados(an.ANCHOHAZ)), 528,
                     "º");
    }
    if (an.primer_elemento) {
        dc.TextOut(350, 50, Rellenar("Número modos =", 36));
        // The count walks the list with the editors' cursor: an editor may be
        // open while the main window repaints.
        elemento* const cursor = an.elemento_actual;
        ContarModos(an);
        an.elemento_actual = cursor;
        dc.TextOut(475, 50, TextoFormato("%d", static_cast<int>(an.maximo_dipolos)));
    }
    // The model, the front-to-back and front-to-rear ratios, the average
    // gain once asked for (while it is that of the shown solution), and the
    // warnings of the list; every line drawn to its full width, so that what
    // stood there before is erased.
    dc.TextOut(350, 70, Rellenar(std::string("Modelo de cálculo: ") + NombreModelo(an.MODELO), CARACTERES_AVISO));
    dc.TextOut(350, Y_FRONTALES, Rellenar(TextoFrontales(an, !an.MODIFICADO && SolucionAlDia(an)), CARACTERES_AVISO));
    long double media = 0;
    if (SolucionAlDia(an) && GananciaMediaVigente(an, &media))
        dc.TextOut(350, Y_MEDIA, Rellenar("Ganancia media = " + TextoResultado("%.6Lf", media), CARACTERES_AVISO));
    else
        dc.TextOut(350, Y_MEDIA, Rellenar("", CARACTERES_AVISO));
    // The maximum over the whole sphere once it has been asked for: while it
    // is that of the shown solution, else a blank line over what it showed.
    if (an.maximo_esfera.hallado)
        dc.TextOut(350, Y_ESFERA,
                   Rellenar(MaximoEsferaVigente(an) ? TextoMaximoEsfera(an) : "", CARACTERES_AVISO));
    // Over a ground, the ground and the take-off angle come first.
    std::vector<std::string> avisos;
    if (HaySuelo(an.suelo))
        avisos = {TextoSuelo(an.suelo), TextoElevacion(an, !an.MODIFICADO && SolucionAlDia(an))};
    // With loads or lossy wires, the efficiency and the directivity.
    if (std::string perdidas = TextoPerdidas(an, !an.MODIFICADO && SolucionAlDia(an)); !perdidas.empty())
        avisos.insert(avisos.begin(), std::move(perdidas));
    for (std::string& l : LineasAvisos(an))
        if (avisos.size() < static_cast<std::size_t>(LINEAS_AVISO))
            avisos.push_back(std::move(l));
    for (int i = 0; i < LINEAS_AVISO; ++i)
        dc.TextOut(350, Y_AVISOS + 15 * i,
                   Rellenar(i < static_cast<int>(avisos.size()) ? avisos[static_cast<std::size_t>(i)] : "",
                            CARACTERES_AVISO));
    dc.TextOut(55, 220, "f = ");
    ValorYUnidad(dc, 77, 220, TextoResultado("%.5Lg", an.Frec * 1000), 130, "MHz");
    dc.SelectObject(anterior);
}

void DibujaResultados(Analisis& an)
{
    std::unique_ptr<Superficie> dc = GetDC(hwnd);
    if (!dc)
        return;
    DibujaResultados(an, *dc, EncajeDe(hwnd, AnchoPantalla, AltoPantalla));
    ReleaseDC(hwnd, dc);
}

int FilasDatos(int alto) { return std::max(1, (alto - 40) / 15); }

int DesplazamientoDatos(const Analisis& an, int filas)
{
    // The selected element stands in the middle row, or the last element in
    // the last one.
    const int medio = (filas - 1) / 2;
    if (marca <= medio + 1 || an.ultimo_numero < filas + 1)
        return 0;
    if (an.ultimo_numero - marca > filas - 1 - medio)
        return medio + 1 - marca;
    return filas - an.ultimo_numero;
}

int ElementoEnFila(const Analisis& an, int y, int alto)
{
    if (y < 17 || y >= alto)
        return 0; // the header, or below the panel
    const int a = (y - 15) / 15;
    if (15 * a + 30 > alto)
        return 0; // a row cut by the bottom edge is not shown
    const int num = a - DesplazamientoDatos(an, FilasDatos(alto)) + 1;
    return num >= 1 && num <= an.ultimo_numero ? num : 0;
}

void DibujaDatos(const Analisis& an, Superficie& dc)
{
    SINCORRIENTE = 0;
    const Fuente anterior = dc.SelectObject(FuentePaneles());
    const int ancho = dc.GetDeviceCaps(HORZRES), alto = dc.GetDeviceCaps(VERTRES);
    dc.Rectangle(-1, -1, Logico(ancho + 1), Logico(alto + 1));
    // The table is cleared first: its texts stand on the bands' colours,
    // with no box of their own.
    const int fondo = dc.SetBkMode(TRANSPARENT);

    const int offset = DesplazamientoDatos(an, FilasDatos(alto));
    const bool al_dia = SolucionAlDia(an);
    int num = 1;
    int a = offset;
    for (const elemento* e = an.primer_elemento; e && a <= offset + an.ultimo_numero;
         e = e->siguiente_elemento, ++num, ++a) {
        const int y = 15 * a + 15;
        const std::int16_t fila = Logico(y);
        // Only whole rows under the header are shown; the selection counts
        // wherever it stands.
        if (a < 0 || y + 15 > alto) {
            if (num == marca && (e->tipo == plano || e->tipo == reflector))
                SINCORRIENTE = 1;
            continue;
        }
        if (num == marca)
            Banda(dc, CIAN, y, 15 * a + 30);
        for (const TextoFila& t : Fila(an, *e, num, al_dia))
            dc.TextOut(static_cast<std::int16_t>(t.x), fila, t.texto);
        if (num == marca && (e->tipo == plano || e->tipo == reflector))
            SINCORRIENTE = 1;
    }

    Banda(dc, MAGENTA, -1, 17);
    for (const TextoFila& t : CABECERA)
        dc.TextOut(static_cast<std::int16_t>(t.x), 0, t.texto);
    dc.SetBkMode(fondo);
    dc.SelectObject(anterior);
}

void DibujaBitmaps(const Analisis& an) { Geometria(an); }

std::string TablaDatos(const Analisis& an)
{
    std::string s;
    for (const TextoFila& t : CABECERA)
        s += (t.x == 20 ? "" : "\t") + t.texto;
    s += '\n';
    const bool al_dia = SolucionAlDia(an);
    int num = 1;
    for (const elemento* e = an.primer_elemento; e; e = e->siguiente_elemento, ++num) {
        std::vector<TextoFila> fila = Fila(an, *e, num, al_dia);
        std::stable_sort(fila.begin(), fila.end(), [](const TextoFila& a, const TextoFila& b) { return a.x < b.x; });
        for (std::size_t i = 0; i < fila.size(); ++i)
            s += (i ? "\t" : "") + fila[i].texto;
        s += '\n';
    }
    return s;
}

void DibujaDatos(const Analisis& an)
{
    std::unique_ptr<Superficie> dc = GetDC(hwnddatos);
    if (dc) {
        DibujaDatos(an, *dc);
        ReleaseDC(hwnddatos, dc);
    }
    DibujaBitmaps(an);
}

void DesplazarDatos(Analisis& an, PeticionBarra codigo, int posicion, int pagina)
{
    int m = marca;
    switch (codigo) {
    case PeticionBarra::LINEA_ARRIBA: m -= 1; break;
    case PeticionBarra::LINEA_ABAJO: m += 1; break;
    case PeticionBarra::PAGINA_ARRIBA: m -= pagina; break;
    case PeticionBarra::PAGINA_ABAJO: m += pagina; break;
    case PeticionBarra::ARRASTRE: m = posicion; break;
    case PeticionBarra::ARRIBA: m = 1; break;
    case PeticionBarra::ABAJO: m = an.ultimo_numero; break;
    case PeticionBarra::OTRA: break;
    }
    if (codigo != PeticionBarra::OTRA)
        an.CORRIENTE = 1;
    if (m < 1)
        m = 1;
    if (m > an.ultimo_numero)
        m = an.ultimo_numero;
    if (m < 1) // empty list
        m = 1;
    marca = static_cast<std::int16_t>(m);
}
