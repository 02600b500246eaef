#include "shell/ayuda_texto.h"

#include "platform/iniciales.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

// The help text's layout and scrolling at program start.
#define VARIABLES_AYUDA(X)          \
    X(std::int16_t, cxChar, 7)      \
    X(std::int16_t, cyChar, 20)     \
    X(std::int16_t, cxClient, 0)    \
    X(std::int16_t, cyClient, 0)    \
    X(std::int16_t, NUMLINES, 210)  \
    X(std::int16_t, nVscrollPos, 0) \
    X(std::int16_t, nVscrollMax, 0)

VARIABLES_AYUDA(VASTRENO_DEFINIR)
char* szbuffer = nullptr;

namespace {

// Characters 0x80 .. 0x9F of Windows-1252 (0: unassigned); 0xA0 .. 0xFF are
// those of Latin-1.
const char16_t CP1252[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

void AnadirUtf8(std::string& s, char32_t c)
{
    if (c < 0x80) {
        s += static_cast<char>(c);
    } else if (c < 0x800) {
        s += static_cast<char>(0xC0 | (c >> 6));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        s += static_cast<char>(0xE0 | (c >> 12));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// The code points of a valid UTF-8 text; false when it is not UTF-8.
bool DecodificarUtf8(const std::string& s, std::vector<char32_t>* cp)
{
    for (std::size_t i = 0; i < s.size();) {
        const unsigned char b = static_cast<unsigned char>(s[i]);
        int n = 0;
        char32_t c = 0;
        if (b < 0x80) {
            c = b;
        } else if ((b & 0xE0) == 0xC0 && b >= 0xC2) {
            n = 1;
            c = b & 0x1F;
        } else if ((b & 0xF0) == 0xE0) {
            n = 2;
            c = b & 0x0F;
        } else if ((b & 0xF8) == 0xF0 && b <= 0xF4) {
            n = 3;
            c = b & 0x07;
        } else {
            return false;
        }
        for (int j = 1; j <= n; ++j) {
            if (i + j >= s.size())
                return false;
            const unsigned char t = static_cast<unsigned char>(s[i + j]);
            if ((t & 0xC0) != 0x80)
                return false;
            c = (c << 6) | (t & 0x3F);
        }
        if ((n == 2 && c < 0x800) || (n == 3 && (c < 0x10000 || c > 0x10FFFF)) || (c >= 0xD800 && c <= 0xDFFF))
            return false;
        cp->push_back(c);
        i += static_cast<std::size_t>(n) + 1;
    }
    return true;
}

// A file written in UTF-8 becomes Windows ANSI: one byte a character, as the
// layout counts them; characters that have no ANSI byte become "?".
std::string AnsiDeArchivo(const std::string& bytes)
{
    const bool ascii = std::all_of(bytes.begin(), bytes.end(), [](char c) { return (c & 0x80) == 0; });
    std::vector<char32_t> cp;
    if (ascii || !DecodificarUtf8(bytes, &cp))
        return bytes;
    std::string r;
    r.reserve(cp.size());
    for (char32_t c : cp) {
        if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
            r += static_cast<char>(c);
            continue;
        }
        const char16_t* p = std::find(std::begin(CP1252), std::end(CP1252), static_cast<char16_t>(c));
        r += (c <= 0xFFFF && p != std::end(CP1252) && *p != 0) ? static_cast<char>(0x80 + (p - CP1252)) : '?';
    }
    return r;
}

void NuevoBuffer()
{
    delete[] szbuffer;
    szbuffer = new char[TAMANO_AYUDA];
    szbuffer[0] = '\0';
}

int Max(int a, int b) { return a > b ? a : b; }
int Min(int a, int b) { return a < b ? a : b; }

} // namespace

std::string Utf8DeAnsi(const std::string& ansi)
{
    std::string r;
    r.reserve(ansi.size() + 8);
    for (unsigned char c : ansi) {
        if (c < 0x80)
            r += static_cast<char>(c);
        else if (c < 0xA0)
            AnadirUtf8(r, CP1252[c - 0x80] ? CP1252[c - 0x80] : U'?');
        else
            AnadirUtf8(r, c);
    }
    return r;
}

bool CargarAyuda(const std::vector<std::string>& rutas)
{
    NuevoBuffer();
    std::string bytes;
    bool leido = false;
    for (const std::string& ruta : rutas) {
        std::ifstream f(ruta, std::ios::binary);
        if (!f)
            continue;
        bytes.assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
        leido = !f.bad();
        if (leido)
            break;
    }
    std::string texto;
    if (leido) {
        // Text mode: a line end is one newline.
        bytes.erase(std::remove(bytes.begin(), bytes.end(), '\r'), bytes.end());
        texto = AnsiDeArchivo(bytes);
        if (texto.size() > TAMANO_AYUDA - 2)
            texto.resize(TAMANO_AYUDA - 2);
    }
    std::memcpy(szbuffer, texto.data(), texto.size());
    szbuffer[texto.size()] = '#';
    szbuffer[texto.size() + 1] = '\0';
    return leido;
}

void LiberarAyuda()
{
    delete[] szbuffer;
    szbuffer = nullptr;
}

void CrearAyuda()
{
    cxChar = 7;
    cyChar = 20;
}

void EnvolverAyuda(Superficie* dc)
{
    if (!szbuffer)
        return;
    const bool pintar = dc != nullptr;
    int m = 0;
    char buf[TAMANO_PALABRA] = "";
    int largo = 0;
    char c = '\0';
    bool BUFFERLLENO = false;
    int i = 0;
    std::int16_t x = 15;
    std::int16_t y = 0;

    auto cabe = [&] {
        return static_cast<std::int16_t>(largo * cxChar) < static_cast<std::int16_t>(cxClient - x - 10);
    };
    auto dibujar = [&](std::int16_t en_x) {
        if (pintar && largo > 0)
            dc->TextOut(en_x, y, Utf8DeAnsi(std::string(buf, static_cast<std::size_t>(largo))));
    };
    auto avanzar = [&] {
        x = static_cast<std::int16_t>(cxChar * (largo + 1.5) + x);
        largo = 0;
        buf[0] = '\0';
    };

    // The word carried was the last of its line of the file: it ends its
    // paragraph on a screen line of its own, and the next line of the file
    // (a blank line between two paragraphs, or the next paragraph) starts
    // the screen line after it.
    bool fin_de_linea = false;
    while (pintar ? i < NUMLINES : c != '#') {
        y = static_cast<std::int16_t>((i - nVscrollPos + 1) * cyChar);
        x = 15;
        if (BUFFERLLENO) {
            dibujar(15);
            avanzar();
            BUFFERLLENO = false;
            if (fin_de_linea) {
                fin_de_linea = false;
                ++i;
                continue;
            }
        }
        for (;;) {
            c = szbuffer[m++];
            while (c != '\n' && c != ' ' && c != '#') {
                if (largo == TAMANO_PALABRA - 1) {
                    // The word buffer is full: the word ends here and the
                    // character opens the next one.
                    --m;
                    c = ' ';
                    break;
                }
                buf[largo++] = c;
                buf[largo] = '\0';
                c = szbuffer[m++];
            }
            if (c == ' ') {
                if (cabe()) {
                    dibujar(x);
                    avanzar();
                } else {
                    BUFFERLLENO = true;
                    break;
                }
            }
            if (c == '\n' || c == '#')
                break;
        }
        if (c == '#') {
            NUMLINES = static_cast<std::int16_t>(pintar ? i : i + 3);
            return;
        }
        if (cabe()) {
            dibujar(x);
            largo = 0;
            buf[0] = '\0';
        } else {
            BUFFERLLENO = true;
            fin_de_linea = c == '\n';
        }
        ++i;
    }
}

void TamanoAyuda(int ancho, int alto)
{
    cyClient = static_cast<std::int16_t>(alto);
    cxClient = static_cast<std::int16_t>(ancho);
    EnvolverAyuda(nullptr);
    const int lineas = cyChar > 0 ? cyClient / cyChar : 0;
    nVscrollMax = static_cast<std::int16_t>(Max(0, NUMLINES + 2 - lineas));
    nVscrollPos = static_cast<std::int16_t>(Min(nVscrollPos, nVscrollMax));
}

void PintarAyuda(Superficie& dc)
{
    if (!szbuffer)
        return;
    LOGFONT lf;
    lf.lfHeight = cyChar;
    lf.lfWidth = cxChar;
    lf.lfEscapement = 0;
    lf.lfWeight = FW_NORMAL;
    lf.lfItalic = 0;
    lf.lfUnderline = 0;
    lf.lfStrikeOut = 0;
    lf.lfCharSet = ANSI_CHARSET;
    lf.lfPitchAndFamily = FIXED_PITCH;
    const Fuente fuente = CreateFontIndirect(lf);
    const Fuente anterior = dc.SelectObject(fuente);
    EnvolverAyuda(&dc);
    dc.SelectObject(anterior);
    DeleteObject(fuente);
}

int DesplazarAyuda(PeticionBarra peticion, int pulgar)
{
    const int lineas = cyChar > 0 ? cyClient / cyChar : 0;
    int paso = 0;
    switch (peticion) {
    case PeticionBarra::LINEA_ARRIBA: paso = -1; break;
    case PeticionBarra::LINEA_ABAJO: paso = 1; break;
    case PeticionBarra::PAGINA_ARRIBA: paso = Min(-1, -lineas); break;
    case PeticionBarra::PAGINA_ABAJO: paso = Max(1, lineas); break;
    case PeticionBarra::ARRASTRE: paso = static_cast<std::int16_t>(pulgar) - nVscrollPos; break;
    case PeticionBarra::ARRIBA: paso = -nVscrollPos; break;
    case PeticionBarra::ABAJO: paso = nVscrollMax - nVscrollPos; break;
    case PeticionBarra::OTRA: paso = 0; break;
    }
    paso = Max(-nVscrollPos, Min(paso, nVscrollMax - nVscrollPos));
    if (paso != 0)
        nVscrollPos = static_cast<std::int16_t>(nVscrollPos + paso);
    return paso;
}

void ReiniciarAyuda()
{
    LiberarAyuda();
    VARIABLES_AYUDA(VASTRENO_REPONER)
}
