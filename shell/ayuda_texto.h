// The help text and its layout in the help window ("Ayuda"): the text read
// from "vastreno.hlp", wrapped word by word to the window's width in a
// fixed-pitch font and scrolled by lines.  Qt-free: the window hands in its
// size, its scroll requests and a surface to paint on.
//
// The file is plain text in the Windows ANSI character set (a file that is
// valid UTF-8 is taken as well and converted); each line end is one newline;
// words are separated by single blanks (every extra blank is an empty word,
// 1.5 character widths wide); the first "#" ends the text.
//
// Bounds: the text buffer holds 32768 bytes, the file's characters followed
// by "#" and the end; a longer file is cut after 32766 characters.  The word
// buffer holds 49 characters and the end; a longer word is split after its
// 49th character and goes on as the next word, so that nothing is written
// beyond either buffer and no text is lost from a word.
#pragma once

#include "platform/superficie.h"
#include "platform/ventana.h"

#include <cstdint>
#include <string>
#include <vector>

constexpr int TAMANO_AYUDA = 32768;
constexpr int TAMANO_PALABRA = 50;

// Statics of the help window.
extern std::int16_t cxChar;      // [7] character width, pixels
extern std::int16_t cyChar;      // [20] line height, pixels
extern std::int16_t cxClient;    // client size, pixels
extern std::int16_t cyClient;
extern std::int16_t NUMLINES;    // [210] lines + 3 after a layout, lines after a paint
extern std::int16_t nVscrollPos; // [0] first line shown
extern std::int16_t nVscrollMax; // largest scroll position
// The help text, "#"-ended and null-terminated; null while none is loaded.
extern char* szbuffer;

// Loads the first of `rutas` that can be opened into a new szbuffer
// (replacing any text loaded before): true when a file was read.  When none
// can be opened the buffer holds only "#" (an empty help, never the old
// text) and the result is false.
bool CargarAyuda(const std::vector<std::string>& rutas);
// Releases the text (the window's close box).
void LiberarAyuda();

// WM_CREATE: the fixed character cell.
void CrearAyuda();
// WM_SIZE: records the client size, lays the text out and settles the
// scroll range and position.
void TamanoAyuda(int ancho, int alto);
// The layout pass (dc null: only counts lines) or the paint pass (draws the
// lines on dc with the font in force).
void EnvolverAyuda(Superficie* dc);
// WM_PAINT: the fixed-pitch font and the paint pass.
void PintarAyuda(Superficie& dc);

// WM_VSCROLL: the step the request asks for, clamped to the scroll range;
// nVscrollPos moves by it.  Returns the step (0: nothing to scroll).  The
// window then scrolls its image by -cyChar * step pixels and repaints.
int DesplazarAyuda(PeticionBarra peticion, int pulgar = 0);

// Text of the help (Windows ANSI) as UTF-8, for drawing.
std::string Utf8DeAnsi(const std::string& ansi);

// Back to program start (text released).
void ReiniciarAyuda();
