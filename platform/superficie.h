// Drawing surface: the drawing operations the program uses, with the state a
// device context keeps (mapping, pen, brush, font, text alignment, colours,
// current position).  The surface does the logical-to-device mapping itself,
// so every back end (a window, an image, an SVG file, a printed page, the
// recording surface of the tests) maps identically; back ends only draw a
// few primitives in device pixels.
//
// Logical coordinates are 16-bit integers; callers convert reals by
// truncation toward zero (Logico() does it, saturating instead of wrapping
// when a value does not fit).
//
// Pens, brushes and fonts are plain values: CreatePen, CreateSolidBrush and
// CreateFontIndirect make them, SelectObject puts one in force and returns
// the one it replaces, and DeleteObject has nothing to free.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Colours 0x00BBGGRR.
using COLORREF = std::uint32_t;
constexpr COLORREF RGB(int r, int g, int b)
{
    return static_cast<COLORREF>(r & 0xFF) | (static_cast<COLORREF>(g & 0xFF) << 8) |
           (static_cast<COLORREF>(b & 0xFF) << 16);
}
constexpr int GetRValue(COLORREF c) { return static_cast<int>(c & 0xFF); }
constexpr int GetGValue(COLORREF c) { return static_cast<int>((c >> 8) & 0xFF); }
constexpr int GetBValue(COLORREF c) { return static_cast<int>((c >> 16) & 0xFF); }

// Mapping modes.
constexpr int MM_TEXT = 1;
constexpr int MM_ISOTROPIC = 7;
constexpr int MM_ANISOTROPIC = 8;

// Pen styles.
constexpr int PS_SOLID = 0;
constexpr int PS_DOT = 2;
constexpr int PS_NULL = 5;

// Text alignment, OR-combined: one of left, right, centre and one of top,
// bottom, baseline.
constexpr unsigned TA_LEFT = 0;
constexpr unsigned TA_RIGHT = 2;
constexpr unsigned TA_CENTER = 6;
constexpr unsigned TA_TOP = 0;
constexpr unsigned TA_BOTTOM = 8;
constexpr unsigned TA_BASELINE = 24;

// Background of text.
constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;

// Fonts.
constexpr int FW_NORMAL = 400;
constexpr int FW_BOLD = 700;
constexpr unsigned char DEFAULT_PITCH = 0;
constexpr unsigned char FIXED_PITCH = 1;
constexpr unsigned char VARIABLE_PITCH = 2;
constexpr unsigned char ANSI_CHARSET = 0;

// GetDeviceCaps.
constexpr int HORZRES = 8;
constexpr int VERTRES = 10;

// Printer escapes.
constexpr int NEWFRAME = 1;
constexpr int STARTDOC = 10;
constexpr int ENDDOC = 11;

// BitBlt raster operation (the only one there is).
constexpr std::uint32_t SRCCOPY = 0x00CC0020;

struct POINT {
    std::int16_t x = 0;
    std::int16_t y = 0;
    bool operator==(const POINT&) const = default;
};

struct SIZE {
    std::int16_t cx = 0;
    std::int16_t cy = 0;
    bool operator==(const SIZE&) const = default;
};

struct RECT {
    std::int16_t left = 0;
    std::int16_t top = 0;
    std::int16_t right = 0;
    std::int16_t bottom = 0;
};

// A real as a logical coordinate: truncated toward zero; beyond the 16-bit
// range it saturates, and a NaN becomes 0.
std::int16_t Logico(long double v);

// The top left corner (izq, arriba) of a text ancho x alto device pixels,
// its baseline ascenso under its top, whose reference point (x, y) stands as
// the alignment says.
void EsquinaDeTexto(unsigned alineacion, int x, int y, int ancho, int alto, int ascenso, int& izq, int& arriba);

struct Pluma {
    int estilo = PS_SOLID;
    int ancho = 0; // logical units; 0 is one device pixel
    COLORREF color = RGB(0, 0, 0);
    bool operator==(const Pluma&) const = default;
};
using HPEN = Pluma;

struct Pincel {
    COLORREF color = RGB(255, 255, 255);
    bool nulo = false; // the hollow brush: fills nothing
    bool operator==(const Pincel&) const = default;
};
using HBRUSH = Pincel;

// The fields of a logical font; sizes are logical units.  lfHeight > 0 asks
// for that cell height (ascent + descent), < 0 for that character height (the
// em), 0 for the default size; lfWidth is the average character width, 0 for
// the width that goes with the height.
struct LOGFONT {
    int lfHeight = 0;
    int lfWidth = 0;
    int lfEscapement = 0;
    int lfOrientation = 0;
    int lfWeight = FW_NORMAL;
    unsigned char lfItalic = 0;
    unsigned char lfUnderline = 0;
    unsigned char lfStrikeOut = 0;
    unsigned char lfCharSet = ANSI_CHARSET;
    unsigned char lfOutPrecision = 0;
    unsigned char lfClipPrecision = 0;
    unsigned char lfQuality = 0;
    unsigned char lfPitchAndFamily = DEFAULT_PITCH;
    std::string lfFaceName;
    bool operator==(const LOGFONT&) const = default;
};

struct Fuente {
    LOGFONT lf;
    // The stock font of a fresh surface: its sizes are device pixels, whatever
    // the mapping.
    bool dispositivo = false;
    bool operator==(const Fuente&) const = default;
};
using HFONT = Fuente;

Pluma CreatePen(int estilo, int ancho, COLORREF color);
Pincel CreateSolidBrush(COLORREF color);
Fuente CreateFontIndirect(const LOGFONT& lf);
// Nothing to free: the objects are values.
inline bool DeleteObject(const Pluma&) { return true; }
inline bool DeleteObject(const Pincel&) { return true; }
inline bool DeleteObject(const Fuente&) { return true; }

// What a fresh surface has in force, and the usual stock objects.
Pluma PlumaNegra();     // BLACK_PEN
Pluma PlumaNula();      // NULL_PEN
Pincel PincelBlanco();  // WHITE_BRUSH
Pincel PincelNulo();    // NULL_BRUSH (hollow)
Fuente FuenteSistema(); // SYSTEM_FONT: 16 device pixels high, variable pitch

// Character cell sizes, in logical units of the surface that measured them.
struct TEXTMETRIC {
    int tmHeight = 0;
    int tmAscent = 0;
    int tmDescent = 0;
    int tmInternalLeading = 0;
    int tmExternalLeading = 0;
    int tmAveCharWidth = 0;
    int tmMaxCharWidth = 0;
};

// A picture the surface can copy: width × height pixels 0xAARRGGBB, row by
// row from the top.
struct MapaBits {
    int ancho = 0;
    int alto = 0;
    std::vector<std::uint32_t> pixeles;
};

// Device-side descriptions handed to the back ends.
struct PlumaDispositivo {
    int estilo = PS_SOLID; // PS_SOLID or PS_DOT (a dotted pen wider than one pixel draws solid)
    int ancho = 1;         // pixels, at least 1
    COLORREF color = 0;
};

struct FuenteDispositivo {
    int alto = 16; // pixels; > 0 cell height, < 0 character (em) height
    int ancho = 0; // average character width in pixels, 0 natural
    int peso = FW_NORMAL;
    bool cursiva = false;
    bool subrayada = false;
    bool tachada = false;
    unsigned char paso = DEFAULT_PITCH; // FIXED_PITCH or VARIABLE_PITCH
    std::string nombre;                 // face name, empty for the back end's choice
};

struct MetricasDispositivo {
    int alto = 16;
    int ascenso = 13;
    int descenso = 3;
    int interlineado_interno = 0;
    int interlineado_externo = 0;
    int ancho_medio = 7;
    int ancho_maximo = 14;
};

// The state a mapping is computed from, as in force (the viewport extent
// already adjusted in isotropic mode).
struct Mapeo {
    int modo = MM_TEXT;
    int worg_x = 0, worg_y = 0;
    int wext_x = 1, wext_y = 1;
    int vorg_x = 0, vorg_y = 0;
    int vext_x = 1, vext_y = 1;
    bool operator==(const Mapeo&) const = default;
};

// One drawing operation as the caller made it, in logical coordinates, with
// the objects in force.  The base class hands every operation to Anotar();
// the recording surface keeps them for tests.
struct Primitiva {
    enum class Tipo { MOVER, LINEA, RECTANGULO, RELLENO, ARCO, ELIPSE, TEXTO, IMAGEN, POLIGONO };
    Tipo tipo = Tipo::MOVER;
    // MOVER: x1, y1.  LINEA: from (x1, y1) to (x2, y2), end excluded.
    // RECTANGULO, RELLENO, ARCO, ELIPSE: the box (x1, y1)-(x2, y2); ARCO: start
    // (x3, y3), end (x4, y4).  TEXTO: at (x1, y1).  IMAGEN: at (x1, y1),
    // x2 × y2 pixels.  POLIGONO: its corners in `puntos`.
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0, x3 = 0, y3 = 0, x4 = 0, y4 = 0;
    Pluma pluma;
    Pincel pincel;
    Fuente fuente;
    unsigned alineacion = 0;
    COLORREF color_texto = 0;
    int modo_fondo = OPAQUE;
    std::string texto;
    Mapeo mapeo;
    // TEXTO: the device box of its visible characters (CajaDeTexto).
    RECT caja;
    std::vector<POINT> puntos;
};

class Superficie {
public:
    // A surface over a device of the given size in pixels.
    Superficie(int ancho_dispositivo, int alto_dispositivo);
    virtual ~Superficie() = default;
    Superficie(const Superficie&) = delete;
    Superficie& operator=(const Superficie&) = delete;

    // Mapping.  Per axis: device = viewport origin + (logical − window
    // origin) × viewport extent ÷ window extent, rounded to the pixel.  In
    // MM_TEXT the extents are 1:1 (the origins still apply).  In MM_ISOTROPIC
    // the viewport extent of the axis with the larger scale is shrunk so that
    // both axes have the same scale; its sign is kept.  An extent of 0 is
    // refused (false) and the previous one stays, so the mapping never
    // divides by zero.
    int SetMapMode(int modo); // returns the previous mode (0 for an unknown mode, which is refused)
    int GetMapMode() const { return modo_; }
    POINT SetWindowOrg(std::int16_t x, std::int16_t y);
    POINT SetViewportOrg(std::int16_t x, std::int16_t y);
    bool SetWindowExt(std::int16_t x, std::int16_t y);
    bool SetViewportExt(std::int16_t x, std::int16_t y);
    SIZE GetWindowExt() const;
    SIZE GetViewportExt() const; // as adjusted in isotropic mode
    Mapeo MapeoActual() const;

    // Logical point to device pixel and back.
    void LPtoDP(int x, int y, int& dx, int& dy) const;
    void DPtoLP(int dx, int dy, int& x, int& y) const;

    // Objects in force.
    Pluma SelectObject(const Pluma& p);
    Pincel SelectObject(const Pincel& p);
    Fuente SelectObject(const Fuente& f);
    const Pluma& PlumaActual() const { return pluma_; }
    const Pincel& PincelActual() const { return pincel_; }
    const Fuente& FuenteActual() const { return fuente_; }

    // Text state.  Defaults: TA_LEFT | TA_TOP, black text, opaque white
    // background.
    unsigned SetTextAlign(unsigned alineacion);
    unsigned GetTextAlign() const { return alineacion_; }
    COLORREF SetTextColor(COLORREF c);
    COLORREF SetBkColor(COLORREF c);
    int SetBkMode(int modo);

    // Lines.  A fresh surface stands at (0, 0).
    POINT MoveTo(std::int16_t x, std::int16_t y); // returns the previous position
    void LineTo(std::int16_t x, std::int16_t y);  // end point excluded
    POINT GetCurrentPosition() const { return posicion_; }

    // Shapes.  Rectangle outlines with the pen and fills with the brush; the
    // right and bottom edges (in device terms) are outside.  Arc draws the
    // part of the ellipse in the box counterclockwise (as seen on the device)
    // from the ray through the start point to the ray through the end point;
    // equal points draw the whole ellipse.  FillRect fills without outline.
    void Rectangle(std::int16_t izq, std::int16_t arriba, std::int16_t der, std::int16_t abajo);
    void Ellipse(std::int16_t izq, std::int16_t arriba, std::int16_t der, std::int16_t abajo);
    void Arc(std::int16_t izq, std::int16_t arriba, std::int16_t der, std::int16_t abajo, std::int16_t x1,
             std::int16_t y1, std::int16_t x2, std::int16_t y2);
    void FillRect(const RECT& r, const Pincel& pincel);
    // The polygon of the corners given (closed back to the first), filled
    // with the brush and outlined with the pen.
    void Polygon(const std::vector<POINT>& puntos);

    // Text, UTF-8, at (x, y) with the alignment in force.  Font sizes given
    // in logical units go through the mapping (height by the y scale, width
    // by the x scale).
    void TextOut(std::int16_t x, std::int16_t y, std::string_view texto);
    TEXTMETRIC GetTextMetrics();
    // Width and height of a text in the font in force, logical units.
    SIZE GetTextExtent(std::string_view texto);
    // The device box (pixels, right and bottom outside) that TextOut at
    // (x, y) would cover with the font and the alignment in force, leading
    // and trailing blanks left out: what the text shows.
    RECT CajaDeTexto(std::int16_t x, std::int16_t y, std::string_view texto);

    // Copies width × height pixels of the picture from (xo, yo) to (x, y),
    // unscaled (SRCCOPY).
    void BitBlt(std::int16_t x, std::int16_t y, int ancho, int alto, const MapaBits& imagen, int xo, int yo,
                std::uint32_t operacion = SRCCOPY);

    // Device size in pixels (HORZRES, VERTRES); 0 for other indices.
    int GetDeviceCaps(int indice) const;
    // Printer escapes (STARTDOC with the job name, NEWFRAME, ENDDOC): > 0 on
    // success.  Surfaces that are not pages accept and ignore them.
    int Escape(int codigo, std::string_view dato = {});

    // The device font a logical font becomes under the mapping in force.
    FuenteDispositivo FuenteEnDispositivo(const Fuente& f) const;
    // The least height, pixels, a font given in logical units keeps under
    // the mapping: a smaller one is made this high, its width in proportion
    // (0, the default: none).  The windows of the program set the
    // platform's small font size, so that no text of a drawing gets smaller.
    void FijarAltoMinimoFuente(int pixeles) { alto_minimo_fuente_ = pixeles; }
    // The device pen width a pen becomes (at least 1).
    int AnchoPlumaDispositivo(const Pluma& p) const;

protected:
    // Back-end primitives, device pixels.
    // The segment from a to b, b excluded.
    virtual void LineaDispositivo(int ax, int ay, int bx, int by, const PlumaDispositivo& pluma) = 0;
    // Fill (unless null) the pixels [izq, der) × [arriba, abajo), then
    // outline them with the pen (unless null) inside that area.
    virtual void RectanguloDispositivo(int izq, int arriba, int der, int abajo, const PlumaDispositivo* pluma,
                                       const COLORREF* relleno) = 0;
    // An arc of the ellipse in the box [izq, der) × [arriba, abajo): from
    // angle inicio through barrido degrees, counterclockwise on the screen,
    // 0 at three o'clock; barrido 360 is the whole ellipse.  relleno (for
    // Ellipse) fills the whole ellipse first.
    virtual void ArcoDispositivo(int izq, int arriba, int der, int abajo, double inicio, double barrido,
                                 const PlumaDispositivo* pluma, const COLORREF* relleno) = 0;
    // Text with its reference point at (x, y) and the alignment flags
    // applied to the text's box; fondo non-null paints the box first.
    virtual void TextoDispositivo(int x, int y, unsigned alineacion, const FuenteDispositivo& fuente, COLORREF color,
                                  const COLORREF* fondo, std::string_view texto) = 0;
    virtual MetricasDispositivo MedirFuente(const FuenteDispositivo& fuente) = 0;
    virtual int AnchoTextoDispositivo(const FuenteDispositivo& fuente, std::string_view texto) = 0;
    virtual void MapaBitsDispositivo(int x, int y, const MapaBits& imagen, int xo, int yo, int ancho, int alto) = 0;
    // The polygon of the corners (device pixels, x then y), filled (unless
    // null) by the even-odd rule, then outlined (unless null).  By default
    // filled a pixel row at a time with RectanguloDispositivo and outlined
    // with LineaDispositivo.
    virtual void PoligonoDispositivo(const std::vector<int>& puntos, const PlumaDispositivo* pluma,
                                     const COLORREF* relleno);
    virtual int EscapeDispositivo(int codigo, std::string_view dato) { return 1; }
    // Every operation as the caller made it (nothing by default).
    virtual void Anotar(const Primitiva& p) {}

private:
    Primitiva Base(Primitiva::Tipo tipo) const;
    // The same with its box (x1, y1) - (x2, y2).
    Primitiva BaseCaja(Primitiva::Tipo tipo, int izq, int arriba, int der, int abajo) const;
    PlumaDispositivo PlumaEnDispositivo(const Pluma& p) const;
    // The viewport extents in force (adjusted when isotropic).
    void ExtensionesEfectivas(int& vx, int& vy) const;
    int EscalaX(int v) const; // a logical length across, in pixels
    int EscalaY(int v) const; // a logical length down, in pixels

    int ancho_dispositivo_;
    int alto_dispositivo_;
    int alto_minimo_fuente_ = 0;
    int modo_ = MM_TEXT;
    int worg_x_ = 0, worg_y_ = 0;
    int wext_x_ = 1, wext_y_ = 1;
    int vorg_x_ = 0, vorg_y_ = 0;
    int vext_x_ = 1, vext_y_ = 1;
    Pluma pluma_;
    Pincel pincel_;
    Fuente fuente_;
    unsigned alineacion_ = TA_LEFT | TA_TOP;
    COLORREF color_texto_ = RGB(0, 0, 0);
    COLORREF color_fondo_ = RGB(255, 255, 255);
    int modo_fondo_ = OPAQUE;
    POINT posicion_;
};

// A value at x, on line y, with its unit at x_unidad, or one blank after the
// value when the value reaches that far (device units of the surface).
void ValorYUnidad(Superficie& dc, int x, int y, std::string_view valor, int x_unidad, std::string_view unidad);
