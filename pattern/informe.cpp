#include "pattern/informe.h"

#include "model/declara.h"
#include "pattern/esfera_texto.h"
#include "pattern/estado.h"
#include "pattern/frontal.h"
#include "pattern/marco_suelo.h"
#include "pattern/perdidas_texto.h"
#include "pattern/suelo_datos.h"
#include "pattern/textos.h"
#include "platform/memoria.h"
#include "platform/mensajes.h"
#include "pattern/procesos.h"
#include "solver/adaptar.h"
#include "solver/ganancia_media.h"
#include "solver/modelo_calculo.h"
#include "solver/vastreno.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace {

Impresora* impresora_actual = nullptr;
DiagramaImpreso* diagrama_actual = nullptr;

// Text at (column, line) of the layout grid.
class Rejilla {
public:
    Rejilla(Superficie& s, long es, long sl) : s_(s), es_(es), sl_(sl) {}
    // A value at `columna` with its unit at `columna_unidad`, or one blank
    // after the value where the value reaches that far.
    void ValorYUnidad(long linea, long columna, const std::string& valor, long columna_unidad, const char* unidad)
    {
        ::ValorYUnidad(s_, static_cast<int>(columna * es_), static_cast<int>(linea * sl_), valor,
                       static_cast<int>(columna_unidad * es_), unidad);
    }
    void Texto(long linea, long columna, const std::string& texto)
    {
        s_.TextOut(Logico(static_cast<long double>(columna * es_)), Logico(static_cast<long double>(linea * sl_)),
                   texto);
    }

private:
    Superficie& s_;
    long es_;
    long sl_;
};

} // namespace

void InstalarImpresora(Impresora* impresora) { impresora_actual = impresora; }
Impresora* ImpresoraActual() { return impresora_actual; }
void InstalarDiagramaImpreso(DiagramaImpreso* diagrama) { diagrama_actual = diagrama; }
DiagramaImpreso* DiagramaImpresoActual() { return diagrama_actual; }

std::unique_ptr<Superficie> GetPrinterDC()
{
    if (!impresora_actual)
        return nullptr;
    return impresora_actual->CrearPagina();
}

void TextosInforme(const Analisis& an, Superficie& pagina, long ancho, long alto)
{
    const long es = ancho / 150;
    const long sl = alto / 50;
    LOGFONT lf;
    lf.lfHeight = static_cast<int>(3 * sl / 5);
    lf.lfWidth = static_cast<int>(es);
    lf.lfWeight = FW_NORMAL;
    lf.lfPitchAndFamily = VARIABLE_PITCH;
    const Fuente fuente = CreateFontIndirect(lf);
    const Fuente anterior = pagina.SelectObject(fuente);
    pagina.SetTextAlign(TA_LEFT | TA_TOP);
    Rejilla r(pagina, es, sl);

    // Results.
    r.Texto(23, 20, "Ganancia max. = ");
    r.ValorYUnidad(23, 37, TextoResultado("%.4Lg", 10 * std::log10(an.DIRECTIVIDAD)), 43, "dBi");
    r.Texto(24, 20, "Ancho haz a ");
    r.ValorYUnidad(24, 33, TextoResultado("%.4Lg", an.ANCHODESEADO), 37, " dB = ");
    r.ValorYUnidad(24, 43, TextoResultado("%.5Lg", RadianesAGrados(an.ANCHOHAZ) * 2), 52, "º");
    r.Texto(23, 90, "Nº modos: ");
    r.Texto(23, 101, TextoFormato("%.d", static_cast<int>(an.maximo_dipolos)));
    r.Texto(24, 90, "f = ");
    r.Texto(24, 95, TextoResultado("%.4Lg", an.Frec * 1000));
    r.Texto(24, 99, "MHz");
    r.Texto(23, 58, TextoFB(an, true));
    r.Texto(24, 58, TextoFR(an, true));
    // The average gain when it has been computed for these results, and the
    // model they come from.
    long double media = 0;
    if (GananciaMediaVigente(an, &media)) {
        r.Texto(25, 20, "Ganancia media = ");
        r.Texto(25, 37, TextoResultado("%.6Lf", media));
    }
    // The maximum over the whole sphere when it has been computed for
    // these results.
    if (MaximoEsferaVigente(an))
        r.Texto(25, 58, TextoMaximoEsfera(an));
    // Over a ground, the ground and the take-off angle.
    if (HaySuelo(an.suelo)) {
        r.Texto(23, 110, TextoSuelo(an.suelo));
        r.Texto(24, 110, TextoElevacion(an, true));
    }
    // With loads or lossy wires, the efficiency and the directivity.
    if (const std::string perdidas = TextoPerdidas(an, true); !perdidas.empty())
        r.Texto(25, 110, perdidas);
    r.Texto(25, 90, "Modelo: ");
    r.Texto(25, 99, NombreModelo(SolucionActual(an).modelo));

    // Element table.
    GlobalLock(an.memo_matriz_v);
    GlobalLock(an.memo_matriz_i);
    const struct {
        long columna;
        const char* titulo;
        const char* raya;
    } cabecera[] = {
        {10, "Elemento:", "-----------"},   {34, "Posición:", "-----------"},
        {61, "Modos:", "--------"},         {72, "Alimentación:", "---------------"},
        {90, "Impedancia:", "-------------"}, {118, "Longitud:", "-----------"},
        {133, "Radio:", "--------"},
    };
    for (const auto& c : cabecera) {
        r.Texto(26, c.columna, c.titulo);
        r.Texto(27, c.columna, c.raya);
    }

    int i = 0;
    for (const elemento* e = an.primer_elemento; e; e = e->siguiente_elemento, ++i) {
        const long linea = 28 + i;
        const int n = i + 1;
        const punto& p = e->posicion;
        r.Texto(linea, 10, TextoFormato("El. %d: %s%s", n, EtiquetaTipo(e->tipo), e->tipo == reflector ? "  " : ""));
        const double x = static_cast<double>(p.x), y = static_cast<double>(p.y), z = static_cast<double>(p.z);
        r.Texto(linea, 34, TextoFormato(e->tipo == dipolo_doblado ? "(%f, %f, %f)" : "(%.3f, %.3f, %.3f)", x, y, z));
        r.Texto(linea, 62, TextoFormato("%2d", static_cast<int>(e->modos_dipolo)));
        // Each dipole's length and wire radius, metres (of every dipole of a
        // plano or reflector alike).
        r.Texto(linea, 118, TextoFormato("%.4Lg", e->longitud));
        r.Texto(linea, 133, TextoFormato("%.4Lg", e->radio));

        if (!DipoloAlimentado(*e))
            continue;
        r.Texto(linea, 72, TextoComplejoResultado(e->alimentacion, "%.3Lf + j%.3Lf", "%.3Lf - j%.3Lf"));
        // The rule of the results panel: V / I at the feed mode, the folded
        // dipole through its terminal voltage and corrected current.  No
        // value means a feed current of zero.
        complejo Z{};
        if (ImpedanciaEntrada(an, e, &Z))
            r.Texto(linea, 95, TextoComplejoResultado(Z, "%.3Lf + j %.3Lf", "%.3Lf - j %.3Lf"));
        else
            r.Texto(linea, 100, "æ");
    }
    GlobalUnlock(an.memo_matriz_v);
    GlobalUnlock(an.memo_matriz_i);

    pagina.SelectObject(anterior);
    DeleteObject(fuente);
}

bool ResultadosAlDia(const Analisis& an)
{
    return !an.MODIFICADO && SolucionAlDia(an);
}

int ImprimirResultados(const Analisis& an)
{
    if (!ResultadosAlDia(an)) {
        MessageBox("Actualice los resultados antes de imprimirlos.", "Imprimir:");
        return 1;
    }
    std::unique_ptr<Superficie> hdcPrn = GetPrinterDC();
    if (!hdcPrn)
        return 0;
    const long ANCHOIMPR = hdcPrn->GetDeviceCaps(HORZRES);
    const long ALTOIMPR = hdcPrn->GetDeviceCaps(VERTRES);
    // A page without size (a printer that reports none) cannot be laid out.
    if (ANCHOIMPR < 150 || ALTOIMPR < 50)
        return 0;
    if (hdcPrn->Escape(STARTDOC, "Vastreno: Imprimiendo") <= 0)
        return 0;

    TextosInforme(an, *hdcPrn, ANCHOIMPR, ALTOIMPR);
    if (diagrama_actual)
        diagrama_actual->Dibujar(an, *hdcPrn, ANCHOIMPR, ALTOIMPR, an.POLARES != 0);

    bool error = false;
    if (hdcPrn->Escape(NEWFRAME) <= 0)
        error = true;
    else if (hdcPrn->Escape(ENDDOC) <= 0)
        error = true;
    return error ? 0 : 1;
}
