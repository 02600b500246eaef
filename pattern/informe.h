// The printed report: one page with the radiation diagram in its current
// form in the upper part, then the maximum gain, the beamwidth, the number of
// modes and the frequency, the model of the results and their average gain
// when it has been computed, and a table of the elements with their kind,
// position, modes, feed, input impedance, length and radius.  The page is laid out in units
// derived from the page size in pixels.  Qt-free: the printer and the
// diagram drawing come through two interfaces that the modules above install
// (the shell: the default printer and the diagram module; the batch
// analyser: a PDF file).
#pragma once

#include "platform/superficie.h"

#include <memory>

struct Analisis;

// Where the page goes.
class Impresora {
public:
    virtual ~Impresora() = default;
    // A surface over one page of the printer, whose escapes STARTDOC,
    // NEWFRAME and ENDDOC start the job, end the page and end the job; null
    // when there is no printer or it cannot be used.
    virtual std::unique_ptr<Superficie> CrearPagina() = 0;
};

// Who draws the diagram on the page.
class DiagramaImpreso {
public:
    virtual ~DiagramaImpreso() = default;
    // Draws the analysis's cut on `pagina`, a page of ancho × alto pixels,
    // with the printer mapping: polar when `polares`, else cartesian.
    virtual void Dibujar(const Analisis& an, Superficie& pagina, long ancho, long alto, bool polares) = 0;
};

// nullptr goes back to none (no printer; no diagram on the page).
void InstalarImpresora(Impresora* impresora);
Impresora* ImpresoraActual();
void InstalarDiagramaImpreso(DiagramaImpreso* diagrama);
DiagramaImpreso* DiagramaImpresoActual();

// A surface over the printer's page; null when none can be made.
std::unique_ptr<Superficie> GetPrinterDC();

// The analysis's results can be printed: neither the cut nor the solution
// marked stale, and the solution that of the antenna as it is now.
bool ResultadosAlDia(const Analisis& an);

// Prints the report of the analysis: 1 when the page was printed or when
// printing was refused with a message (results out of date: "Actualice los
// resultados antes de imprimirlos."), 0 when no printer could be opened or
// the printer reported an error.
int ImprimirResultados(const Analisis& an);

// The texts of the analysis's report (results block and element table) on
// a page of ANCHOIMPR × ALTOIMPR pixels, in MM_TEXT; used by
// ImprimirResultados.
void TextosInforme(const Analisis& an, Superficie& pagina, long ancho, long alto);
