// The curve list: a singly linked list of points (boxes) that keeps the
// extremes of the points it has taken in and is read back from the start with
// a cursor.  Every curve ends with a box whose two coordinates are FINLISTA;
// readers stop at the first box with either coordinate equal to it.
#pragma once

struct Analisis;

// End marker of a curve: the double value of the literal, widened.  It never
// occurs as a real coordinate; compare with exact equality.
constexpr long double FINLISTA = 1234567890.0987654;

// Side of the logical plot square.
constexpr long double ESCALA = 1000.0;

struct tagCaja {
    long double cox; // abscissa (pattern cut: swept angle, radians)
    long double coy; // ordinate (pattern cut: gain, dB)
    tagCaja* sig;    // next box, null in the last box
};
using CAJA = tagCaja;

// A record copied by value shares the chain of the record it was copied from;
// Normalizar and Copia hand back a record that owns a fresh chain, which the
// caller frees with NuevaLista.  Nothing but NuevaLista frees a chain.
class ClaseLista {
public:
    long double MaxCox;
    long double MinCox;
    long double MaxCoy;
    long double MinCoy;
    tagCaja* pPrimeraCaja; // null when the list is empty
    tagCaja* pUltimaCaja;  // null when the list is empty
    tagCaja* pCajaActual;  // box the next MiraCaja returns; null past the end
    // The message of the first point the list could not take in ("Memoria
    // insuficiente (1)" for the first box of a list, "(2)" for a later one),
    // null while it has taken every point; NuevaLista clears it.
    const char* fallo;

    ClaseLista();
    // Appends a copy of caja (its sig is ignored): 1, or 0 when there is no
    // memory for it (the point is dropped, the list stays well formed and
    // `fallo` names the failure).
    int NuevaCaja(tagCaja caja);
    // The box under the cursor (FINLISTA, FINLISTA when past the end); the
    // cursor advances.
    tagCaja MiraCaja();
    void PrimeraCaja();
    // Frees every box; the list is empty with extremes 0.
    void NuevaLista();
    // A new list with the curve mapped into the plot square by the
    // analysis's XMIN, XMAX, YMIN, YMAX, ended by the box that stopped the
    // walk.
    ClaseLista Normalizar(const Analisis& an);
    // A new list with a copy of the curve, ended by the box that stopped the
    // walk.
    ClaseLista Copia();
    // Subtracts referencia from every ordinate but the last box's, which
    // becomes the end box; MaxCoy becomes 0.  The list must not be empty.
    void Cerodb(long double referencia);
};
