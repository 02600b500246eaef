#include "platform/superficie.h"

#include <cmath>
#include <cstdlib>
#include <algorithm>
#include <utility>

namespace {

// a × b ÷ c rounded half away from zero, in 64-bit arithmetic; c ≠ 0.
int MulDiv(long long a, long long b, long long c)
{
    long long n = a * b;
    const bool negativo = (n < 0) != (c < 0);
    n = std::llabs(n);
    c = std::llabs(c);
    const long long q = (n + c / 2) / c;
    return static_cast<int>(negativo ? -q : q);
}

int Signo(int v) { return v < 0 ? -1 : 1; }

} // namespace

std::int16_t Logico(long double v)
{
    if (std::isnan(v))
        return 0;
    if (v >= 32767.0L)
        return 32767;
    if (v <= -32768.0L)
        return -32768;
    return static_cast<std::int16_t>(std::trunc(v));
}

void EsquinaDeTexto(unsigned alineacion, int x, int y, int ancho, int alto, int ascenso, int& izq, int& arriba)
{
    izq = x;
    if ((alineacion & TA_CENTER) == TA_CENTER)
        izq = x - ancho / 2;
    else if ((alineacion & TA_CENTER) == TA_RIGHT)
        izq = x - ancho;
    arriba = y;
    if ((alineacion & TA_BASELINE) == TA_BASELINE)
        arriba = y - ascenso;
    else if ((alineacion & TA_BASELINE) == TA_BOTTOM)
        arriba = y - alto;
}

Pluma CreatePen(int estilo, int ancho, COLORREF color) { return Pluma{estilo, ancho < 0 ? 0 : ancho, color}; }
Pincel CreateSolidBrush(COLORREF color) { return Pincel{color, false}; }
Fuente CreateFontIndirect(const LOGFONT& lf) { return Fuente{lf, false}; }

Pluma PlumaNegra() { return Pluma{PS_SOLID, 0, RGB(0, 0, 0)}; }
Pluma PlumaNula() { return Pluma{PS_NULL, 0, RGB(0, 0, 0)}; }
Pincel PincelBlanco() { return Pincel{RGB(255, 255, 255), false}; }
Pincel PincelNulo() { return Pincel{RGB(255, 255, 255), true}; }
Fuente FuenteSistema()
{
    LOGFONT lf;
    lf.lfHeight = 16;
    lf.lfWeight = FW_NORMAL;
    lf.lfPitchAndFamily = VARIABLE_PITCH;
    return Fuente{lf, true};
}

Superficie::Superficie(int ancho_dispositivo, int alto_dispositivo)
    : ancho_dispositivo_(ancho_dispositivo), alto_dispositivo_(alto_dispositivo), pluma_(PlumaNegra()),
      pincel_(PincelBlanco()), fuente_(FuenteSistema())
{
}

int Superficie::SetMapMode(int modo)
{
    if (modo != MM_TEXT && modo != MM_ISOTROPIC && modo != MM_ANISOTROPIC)
        return 0;
    const int anterior = modo_;
    modo_ = modo;
    if (modo == MM_TEXT) {
        wext_x_ = wext_y_ = vext_x_ = vext_y_ = 1;
    }
    return anterior;
}

namespace {

// An origin set to (x, y); gives the one it had.
POINT CambiarOrigen(int& ox, int& oy, std::int16_t x, std::int16_t y)
{
    const POINT anterior{static_cast<std::int16_t>(ox), static_cast<std::int16_t>(oy)};
    ox = x;
    oy = y;
    return anterior;
}

// An extent set to (x, y), unless the mode is MM_TEXT (fixed extents) or
// the extent is empty.
bool CambiarExtension(int modo, int& ex, int& ey, std::int16_t x, std::int16_t y)
{
    if (modo == MM_TEXT || x == 0 || y == 0)
        return false;
    ex = x;
    ey = y;
    return true;
}

} // namespace

POINT Superficie::SetWindowOrg(std::int16_t x, std::int16_t y) { return CambiarOrigen(worg_x_, worg_y_, x, y); }

POINT Superficie::SetViewportOrg(std::int16_t x, std::int16_t y) { return CambiarOrigen(vorg_x_, vorg_y_, x, y); }

bool Superficie::SetWindowExt(std::int16_t x, std::int16_t y)
{
    return CambiarExtension(modo_, wext_x_, wext_y_, x, y);
}

bool Superficie::SetViewportExt(std::int16_t x, std::int16_t y)
{
    return CambiarExtension(modo_, vext_x_, vext_y_, x, y);
}

void Superficie::ExtensionesEfectivas(int& vx, int& vy) const
{
    vx = vext_x_;
    vy = vext_y_;
    if (modo_ != MM_ISOTROPIC)
        return;
    const long long ax = std::llabs(vx), ay = std::llabs(vy);
    const long long wx = std::llabs(wext_x_), wy = std::llabs(wext_y_);
    // Compare the scales ax / wx and ay / wy without dividing.
    if (ax * wy > ay * wx) {
        const int nuevo = MulDiv(wx, ay, wy);
        vx = Signo(vx) * (nuevo < 1 ? 1 : nuevo);
    } else if (ay * wx > ax * wy) {
        const int nuevo = MulDiv(wy, ax, wx);
        vy = Signo(vy) * (nuevo < 1 ? 1 : nuevo);
    }
}

SIZE Superficie::GetWindowExt() const
{
    return SIZE{static_cast<std::int16_t>(wext_x_), static_cast<std::int16_t>(wext_y_)};
}

SIZE Superficie::GetViewportExt() const
{
    int vx, vy;
    ExtensionesEfectivas(vx, vy);
    return SIZE{static_cast<std::int16_t>(vx), static_cast<std::int16_t>(vy)};
}

Mapeo Superficie::MapeoActual() const
{
    Mapeo m;
    m.modo = modo_;
    m.worg_x = worg_x_;
    m.worg_y = worg_y_;
    m.wext_x = wext_x_;
    m.wext_y = wext_y_;
    m.vorg_x = vorg_x_;
    m.vorg_y = vorg_y_;
    ExtensionesEfectivas(m.vext_x, m.vext_y);
    return m;
}

void Superficie::LPtoDP(int x, int y, int& dx, int& dy) const
{
    int vx, vy;
    ExtensionesEfectivas(vx, vy);
    dx = vorg_x_ + MulDiv(x - worg_x_, vx, wext_x_);
    dy = vorg_y_ + MulDiv(y - worg_y_, vy, wext_y_);
}

void Superficie::DPtoLP(int dx, int dy, int& x, int& y) const
{
    int vx, vy;
    ExtensionesEfectivas(vx, vy);
    x = worg_x_ + MulDiv(dx - vorg_x_, wext_x_, vx);
    y = worg_y_ + MulDiv(dy - vorg_y_, wext_y_, vy);
}

int Superficie::EscalaX(int v) const
{
    int vx, vy;
    ExtensionesEfectivas(vx, vy);
    return MulDiv(std::abs(v), std::abs(vx), std::abs(wext_x_));
}

int Superficie::EscalaY(int v) const
{
    int vx, vy;
    ExtensionesEfectivas(vx, vy);
    return MulDiv(std::abs(v), std::abs(vy), std::abs(wext_y_));
}

Pluma Superficie::SelectObject(const Pluma& p)
{
    return std::exchange(pluma_, p);
}

Pincel Superficie::SelectObject(const Pincel& p)
{
    return std::exchange(pincel_, p);
}

Fuente Superficie::SelectObject(const Fuente& f)
{
    return std::exchange(fuente_, f);
}

unsigned Superficie::SetTextAlign(unsigned alineacion)
{
    return std::exchange(alineacion_, alineacion);
}

COLORREF Superficie::SetTextColor(COLORREF c)
{
    return std::exchange(color_texto_, c);
}

COLORREF Superficie::SetBkColor(COLORREF c)
{
    return std::exchange(color_fondo_, c);
}

int Superficie::SetBkMode(int modo)
{
    const int anterior = modo_fondo_;
    if (modo == OPAQUE || modo == TRANSPARENT)
        modo_fondo_ = modo;
    return anterior;
}

Primitiva Superficie::Base(Primitiva::Tipo tipo) const
{
    Primitiva p;
    p.tipo = tipo;
    p.pluma = pluma_;
    p.pincel = pincel_;
    p.fuente = fuente_;
    p.alineacion = alineacion_;
    p.color_texto = color_texto_;
    p.modo_fondo = modo_fondo_;
    p.mapeo = MapeoActual();
    return p;
}

Primitiva Superficie::BaseCaja(Primitiva::Tipo tipo, int izq, int arriba, int der, int abajo) const
{
    Primitiva p = Base(tipo);
    p.x1 = izq;
    p.y1 = arriba;
    p.x2 = der;
    p.y2 = abajo;
    return p;
}

int Superficie::AnchoPlumaDispositivo(const Pluma& p) const
{
    if (p.ancho <= 0)
        return 1;
    const int a = EscalaX(p.ancho);
    return a < 1 ? 1 : a;
}

PlumaDispositivo Superficie::PlumaEnDispositivo(const Pluma& p) const
{
    PlumaDispositivo d;
    d.ancho = AnchoPlumaDispositivo(p);
    d.estilo = (p.estilo == PS_DOT && d.ancho == 1) ? PS_DOT : PS_SOLID;
    d.color = p.color;
    return d;
}

FuenteDispositivo Superficie::FuenteEnDispositivo(const Fuente& f) const
{
    FuenteDispositivo d;
    const LOGFONT& lf = f.lf;
    if (f.dispositivo) {
        d.alto = lf.lfHeight == 0 ? 16 : lf.lfHeight;
        d.ancho = std::abs(lf.lfWidth);
    } else {
        if (lf.lfHeight == 0) {
            d.alto = 16;
        } else {
            int a = EscalaY(lf.lfHeight);
            if (a < 1)
                a = 1;
            d.alto = lf.lfHeight < 0 ? -a : a;
        }
        if (lf.lfWidth == 0) {
            d.ancho = 0;
        } else {
            d.ancho = EscalaX(lf.lfWidth);
            if (d.ancho < 1)
                d.ancho = 1;
        }
        const int alto = std::abs(d.alto);
        if (alto < alto_minimo_fuente_) {
            d.ancho = static_cast<int>(std::lround(static_cast<double>(d.ancho) * alto_minimo_fuente_ / alto));
            d.alto = d.alto < 0 ? -alto_minimo_fuente_ : alto_minimo_fuente_;
        }
    }
    d.peso = lf.lfWeight == 0 ? FW_NORMAL : lf.lfWeight;
    d.cursiva = lf.lfItalic != 0;
    d.subrayada = lf.lfUnderline != 0;
    d.tachada = lf.lfStrikeOut != 0;
    d.paso = static_cast<unsigned char>(lf.lfPitchAndFamily & 0x03);
    d.nombre = lf.lfFaceName;
    return d;
}

POINT Superficie::MoveTo(std::int16_t x, std::int16_t y)
{
    const POINT anterior = posicion_;
    Primitiva p = Base(Primitiva::Tipo::MOVER);
    p.x1 = x;
    p.y1 = y;
    Anotar(p);
    posicion_ = POINT{x, y};
    return anterior;
}

void Superficie::LineTo(std::int16_t x, std::int16_t y)
{
    Primitiva p = Base(Primitiva::Tipo::LINEA);
    p.x1 = posicion_.x;
    p.y1 = posicion_.y;
    p.x2 = x;
    p.y2 = y;
    Anotar(p);
    if (pluma_.estilo != PS_NULL) {
        int ax, ay, bx, by;
        LPtoDP(posicion_.x, posicion_.y, ax, ay);
        LPtoDP(x, y, bx, by);
        LineaDispositivo(ax, ay, bx, by, PlumaEnDispositivo(pluma_));
    }
    posicion_ = POINT{x, y};
}

namespace {

struct CajaDispositivo {
    int izq, arriba, der, abajo;
};

} // namespace

static CajaDispositivo Normalizada(int ax, int ay, int bx, int by)
{
    return CajaDispositivo{ax < bx ? ax : bx, ay < by ? ay : by, ax < bx ? bx : ax, ay < by ? by : ay};
}

// The device box of a logical one, corners in any order.
static CajaDispositivo EnDispositivo(const Superficie& s, int izq, int arriba, int der, int abajo)
{
    int ax, ay, bx, by;
    s.LPtoDP(izq, arriba, ax, ay);
    s.LPtoDP(der, abajo, bx, by);
    return Normalizada(ax, ay, bx, by);
}

void Superficie::Rectangle(std::int16_t izq, std::int16_t arriba, std::int16_t der, std::int16_t abajo)
{
    Primitiva p = BaseCaja(Primitiva::Tipo::RECTANGULO, izq, arriba, der, abajo);
    Anotar(p);
    const CajaDispositivo c = EnDispositivo(*this, izq, arriba, der, abajo);
    const PlumaDispositivo pluma = PlumaEnDispositivo(pluma_);
    const COLORREF relleno = pincel_.color;
    RectanguloDispositivo(c.izq, c.arriba, c.der, c.abajo, pluma_.estilo == PS_NULL ? nullptr : &pluma,
                          pincel_.nulo ? nullptr : &relleno);
}

void Superficie::FillRect(const RECT& r, const Pincel& pincel)
{
    Primitiva p = BaseCaja(Primitiva::Tipo::RELLENO, r.left, r.top, r.right, r.bottom);
    p.pincel = pincel;
    Anotar(p);
    if (pincel.nulo)
        return;
    const CajaDispositivo c = EnDispositivo(*this, r.left, r.top, r.right, r.bottom);
    const COLORREF relleno = pincel.color;
    RectanguloDispositivo(c.izq, c.arriba, c.der, c.abajo, nullptr, &relleno);
}

void Superficie::Polygon(const std::vector<POINT>& puntos)
{
    Primitiva p = Base(Primitiva::Tipo::POLIGONO);
    p.puntos = puntos;
    Anotar(p);
    if (puntos.size() < 2)
        return;
    std::vector<int> d;
    d.reserve(2 * puntos.size());
    for (const POINT& q : puntos) {
        int x = 0, y = 0;
        LPtoDP(q.x, q.y, x, y);
        d.push_back(x);
        d.push_back(y);
    }
    const PlumaDispositivo pluma = PlumaEnDispositivo(pluma_);
    const COLORREF relleno = pincel_.color;
    PoligonoDispositivo(d, pluma_.estilo == PS_NULL ? nullptr : &pluma, pincel_.nulo ? nullptr : &relleno);
}

void Superficie::PoligonoDispositivo(const std::vector<int>& d, const PlumaDispositivo* pluma, const COLORREF* relleno)
{
    const std::size_t n = d.size() / 2;
    if (relleno && n >= 3) {
        int arriba = d[1], abajo = d[1];
        for (std::size_t k = 0; k < n; ++k) {
            arriba = std::min(arriba, d[2 * k + 1]);
            abajo = std::max(abajo, d[2 * k + 1]);
        }
        // Each row through its pixels' centres: the spans between pairs of
        // crossings of the edges.
        std::vector<double> cortes;
        for (int y = arriba; y < abajo; ++y) {
            const double yc = y + 0.5;
            cortes.clear();
            for (std::size_t k = 0; k < n; ++k) {
                const double ax = d[2 * k], ay = d[2 * k + 1];
                const double bx = d[2 * ((k + 1) % n)], by = d[2 * ((k + 1) % n) + 1];
                if ((ay <= yc) != (by <= yc))
                    cortes.push_back(ax + (yc - ay) / (by - ay) * (bx - ax));
            }
            std::sort(cortes.begin(), cortes.end());
            for (std::size_t k = 0; k + 1 < cortes.size(); k += 2) {
                const int izq = static_cast<int>(std::ceil(cortes[k] - 0.5));
                const int der = static_cast<int>(std::ceil(cortes[k + 1] - 0.5));
                if (der > izq)
                    RectanguloDispositivo(izq, y, der, y + 1, nullptr, relleno);
            }
        }
    }
    if (pluma)
        for (std::size_t k = 0; k < n; ++k)
            LineaDispositivo(d[2 * k], d[2 * k + 1], d[2 * ((k + 1) % n)], d[2 * ((k + 1) % n) + 1], *pluma);
}

void Superficie::Ellipse(std::int16_t izq, std::int16_t arriba, std::int16_t der, std::int16_t abajo)
{
    Primitiva p = BaseCaja(Primitiva::Tipo::ELIPSE, izq, arriba, der, abajo);
    Anotar(p);
    const CajaDispositivo c = EnDispositivo(*this, izq, arriba, der, abajo);
    const PlumaDispositivo pluma = PlumaEnDispositivo(pluma_);
    const COLORREF relleno = pincel_.color;
    ArcoDispositivo(c.izq, c.arriba, c.der, c.abajo, 0.0, 360.0, pluma_.estilo == PS_NULL ? nullptr : &pluma,
                    pincel_.nulo ? nullptr : &relleno);
}

void Superficie::Arc(std::int16_t izq, std::int16_t arriba, std::int16_t der, std::int16_t abajo, std::int16_t x1,
                     std::int16_t y1, std::int16_t x2, std::int16_t y2)
{
    Primitiva p = BaseCaja(Primitiva::Tipo::ARCO, izq, arriba, der, abajo);
    p.x3 = x1;
    p.y3 = y1;
    p.x4 = x2;
    p.y4 = y2;
    Anotar(p);
    if (pluma_.estilo == PS_NULL)
        return;
    const CajaDispositivo c = EnDispositivo(*this, izq, arriba, der, abajo);
    double inicio = 0.0, barrido = 360.0;
    if (x1 != x2 || y1 != y2) {
        const double cx = (c.izq + c.der) / 2.0, cy = (c.arriba + c.abajo) / 2.0;
        int sx, sy, ex, ey;
        LPtoDP(x1, y1, sx, sy);
        LPtoDP(x2, y2, ex, ey);
        const double grados = 180.0 / 3.141592653589793;
        inicio = std::atan2(-(sy - cy), sx - cx) * grados;
        const double fin = std::atan2(-(ey - cy), ex - cx) * grados;
        barrido = fin - inicio;
        while (barrido <= 0.0)
            barrido += 360.0;
        while (barrido > 360.0)
            barrido -= 360.0;
    }
    const PlumaDispositivo pluma = PlumaEnDispositivo(pluma_);
    ArcoDispositivo(c.izq, c.arriba, c.der, c.abajo, inicio, barrido, &pluma, nullptr);
}

RECT Superficie::CajaDeTexto(std::int16_t x, std::int16_t y, std::string_view texto)
{
    const FuenteDispositivo f = FuenteEnDispositivo(fuente_);
    const int ancho = texto.empty() ? 0 : AnchoTextoDispositivo(f, texto);
    const MetricasDispositivo m = MedirFuente(f);
    const int alto = m.alto;
    int dx, dy;
    LPtoDP(x, y, dx, dy);
    int x0, arriba;
    EsquinaDeTexto(alineacion_, dx, dy, ancho, alto, m.ascenso, x0, arriba);
    // The blanks at either end take room but show nothing.
    const std::size_t primero = texto.find_first_not_of(' ');
    if (primero == std::string_view::npos)
        return RECT{static_cast<std::int16_t>(x0), static_cast<std::int16_t>(arriba), static_cast<std::int16_t>(x0),
                    static_cast<std::int16_t>(arriba)};
    const std::size_t ultimo = texto.find_last_not_of(' ');
    const int izq = x0 + (primero > 0 ? AnchoTextoDispositivo(f, texto.substr(0, primero)) : 0);
    const int der = x0 + AnchoTextoDispositivo(f, texto.substr(0, ultimo + 1));
    return RECT{static_cast<std::int16_t>(izq), static_cast<std::int16_t>(arriba), static_cast<std::int16_t>(der),
                static_cast<std::int16_t>(arriba + alto)};
}

void Superficie::TextOut(std::int16_t x, std::int16_t y, std::string_view texto)
{
    Primitiva p = Base(Primitiva::Tipo::TEXTO);
    p.x1 = x;
    p.y1 = y;
    p.texto = std::string(texto);
    p.caja = CajaDeTexto(x, y, texto);
    Anotar(p);
    if (texto.empty())
        return;
    int dx, dy;
    LPtoDP(x, y, dx, dy);
    const COLORREF fondo = color_fondo_;
    TextoDispositivo(dx, dy, alineacion_, FuenteEnDispositivo(fuente_), color_texto_,
                     modo_fondo_ == OPAQUE ? &fondo : nullptr, texto);
}

TEXTMETRIC Superficie::GetTextMetrics()
{
    const MetricasDispositivo m = MedirFuente(FuenteEnDispositivo(fuente_));
    int vx, vy;
    ExtensionesEfectivas(vx, vy);
    const auto y = [&](int v) { return MulDiv(v, std::abs(wext_y_), std::abs(vy)); };
    const auto x = [&](int v) { return MulDiv(v, std::abs(wext_x_), std::abs(vx)); };
    TEXTMETRIC t;
    t.tmHeight = y(m.alto);
    t.tmAscent = y(m.ascenso);
    t.tmDescent = y(m.descenso);
    t.tmInternalLeading = y(m.interlineado_interno);
    t.tmExternalLeading = y(m.interlineado_externo);
    t.tmAveCharWidth = x(m.ancho_medio);
    t.tmMaxCharWidth = x(m.ancho_maximo);
    return t;
}

SIZE Superficie::GetTextExtent(std::string_view texto)
{
    const FuenteDispositivo f = FuenteEnDispositivo(fuente_);
    const int ancho = AnchoTextoDispositivo(f, texto);
    const int alto = MedirFuente(f).alto;
    int vx, vy;
    ExtensionesEfectivas(vx, vy);
    return SIZE{static_cast<std::int16_t>(MulDiv(ancho, std::abs(wext_x_), std::abs(vx))),
                static_cast<std::int16_t>(MulDiv(alto, std::abs(wext_y_), std::abs(vy)))};
}

void Superficie::BitBlt(std::int16_t x, std::int16_t y, int ancho, int alto, const MapaBits& imagen, int xo, int yo,
                        std::uint32_t operacion)
{
    Primitiva p = Base(Primitiva::Tipo::IMAGEN);
    p.x1 = x;
    p.y1 = y;
    p.x2 = ancho;
    p.y2 = alto;
    Anotar(p);
    if (operacion != SRCCOPY || ancho <= 0 || alto <= 0 || imagen.ancho <= 0 || imagen.alto <= 0 ||
        imagen.pixeles.size() < static_cast<std::size_t>(imagen.ancho) * static_cast<std::size_t>(imagen.alto))
        return;
    // Keep the source rectangle inside the picture.
    if (xo < 0) {
        ancho += xo;
        xo = 0;
    }
    if (yo < 0) {
        alto += yo;
        yo = 0;
    }
    if (xo + ancho > imagen.ancho)
        ancho = imagen.ancho - xo;
    if (yo + alto > imagen.alto)
        alto = imagen.alto - yo;
    if (ancho <= 0 || alto <= 0)
        return;
    int dx, dy;
    LPtoDP(x, y, dx, dy);
    MapaBitsDispositivo(dx, dy, imagen, xo, yo, ancho, alto);
}

int Superficie::GetDeviceCaps(int indice) const
{
    if (indice == HORZRES)
        return ancho_dispositivo_;
    if (indice == VERTRES)
        return alto_dispositivo_;
    return 0;
}

int Superficie::Escape(int codigo, std::string_view dato) { return EscapeDispositivo(codigo, dato); }

void ValorYUnidad(Superficie& dc, int x, int y, std::string_view valor, int x_unidad, std::string_view unidad)
{
    dc.TextOut(Logico(x), Logico(y), valor);
    const int fin = x + dc.GetTextExtent(valor).cx + dc.GetTextExtent(" ").cx;
    dc.TextOut(Logico(std::max(x_unidad, fin)), Logico(y), unidad);
}
