// The results panel (maximum gain, beamwidth, modes, model, average gain,
// thin-wire warnings, frequency, drawn on the main window) and the element
// data panel (one row per element: kind, modes, feed, input impedance and
// self-impedance, the selected element on a cyan band).  Qt-free: they draw on surfaces of the window abstraction.
#pragma once

#include "model/elemento.h"
#include "platform/encaje.h"
#include "platform/superficie.h"
#include "platform/ventana.h"

#include <string>

struct Analisis;

// Size of the data panel's drawing area when it opens, pixels, and its
// least height (the header and one row).
constexpr int ANCHO_DATOS = 630;
constexpr int ALTO_DATOS = 115;
constexpr int ALTO_DATOS_MINIMO = 30;

// The lines of the results panel below the number of modes: the model at
// (350, 70), F/B and F/R at (350, Y_FRONTALES), the average gain at (350,
// Y_MEDIA) and, from (350, Y_AVISOS), the first warning of the list in
// lines of CARACTERES_AVISO characters and how many more there are,
// LINEAS_AVISO lines at most, after the ground and the take-off angle over
// a ground.
// Under the warnings, at (350, Y_ESFERA), the maximum over the whole sphere
// once it has been computed (pattern/esfera_texto.h).
constexpr int Y_FRONTALES = 90;
constexpr int Y_MEDIA = 110;
constexpr int Y_AVISOS = 130;
constexpr int LINEAS_AVISO = 5;
constexpr int CARACTERES_AVISO = 38;
constexpr int Y_ESFERA = Y_AVISOS + 15 * LINEAS_AVISO;

// The results texts of `an` on a surface of the main window, as laid out or
// fitted to another size of the window.  The modes are counted again
// (ContarModos: maximo_dipolos follows the list), with the cursor kept.
void DibujaResultados(Analisis& an, Superficie& dc, const Encaje& encaje = {});
// The same on the main window (hwnd); nothing without it.
void DibujaResultados(Analisis& an);

// The element table on a surface of the data panel, across its width and
// in as many whole rows as its height holds; sets SINCORRIENTE.
void DibujaDatos(const Analisis& an, Superficie& dc);
// The table on the data panel (hwnddatos), then the geometry sketch on the
// main window.
void DibujaDatos(const Analisis& an);
// The geometry sketch of the antenna on the main window.
void DibujaBitmaps(const Analisis& an);
// The whole table as the panel shows it, one line per element after the
// header, its columns separated by tabs.
std::string TablaDatos(const Analisis& an);

// The rows the table scrolls by in a drawing area alto pixels high: as
// many whole rows as stand under the header with room to spare below, five
// at the panel's opening height.  At least one.
int FilasDatos(int alto);

// Row of the first element of the list: the table scrolls by rows 0 to
// filas - 1, and element n stands in row offset + n - 1.
int DesplazamientoDatos(const Analisis& an, int filas = 5);

// The element whose row is at line y of a drawing area alto pixels high;
// 0 for the header, a row cut by the bottom edge or no element.
int ElementoEnFila(const Analisis& an, int y, int alto);

// A scroll request of the data panel: moves marca as the request asks
// (ARRASTRE to posicion, a page `pagina` elements), marks the current
// distribution stale for every request but OTRA, and keeps marca within
// 1 .. ultimo_numero.
void DesplazarDatos(Analisis& an, PeticionBarra codigo, int posicion = 0, int pagina = 3);

// Texts of a complex value with three decimals: "r + j i" / "r - j i" for
// impedances, "r + ji" / "r - ji" for feeds.
std::string TextoImpedancia(complejo z);
std::string TextoAlimentacion(complejo v);
