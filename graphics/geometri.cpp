#include "graphics/geometri.h"

#include "model/declara.h"
#include "model/dipolos.h"
#include "platform/encaje.h"
#include "platform/iniciales.h"

#include <algorithm>
#include <cmath>
#include <functional>

// The sketch's window, the marked element and the extent of the sketch at
// program start.
#define VARIABLES_GEOMETRIA(X)        \
    X(Ventana*, hwnd, nullptr)        \
    X(std::int16_t, AnchoPantalla, 0) \
    X(std::int16_t, AltoPantalla, 0)  \
    X(std::int16_t, marca, 1)         \
    X(float, menor_x, -1)             \
    X(float, mayor_x, 2)              \
    X(float, menor_y, -1)             \
    X(float, mayor_y, 2)

VARIABLES_GEOMETRIA(VASTRENO_DEFINIR)

namespace {

const COLORREF VERDE = RGB(0, 250, 0);
const COLORREF AZUL = RGB(0, 0, 250);
const COLORREF MAGENTA = RGB(255, 0, 255);
const COLORREF NEGRO = RGB(0, 0, 0);
const COLORREF ROJO = RGB(250, 0, 0);

// Oblique projection: y across, z up, x down and to the left at 40 degrees.
long double ProyeccionU(long double x, long double y) { return y - 0.766 * x; }
long double ProyeccionV(long double x, long double z) { return z - 0.6428 * x; }

// The elements of the antenna numbered 1 .. ultimo_numero, never past the
// end of the list.
void ParaCadaElemento(const Antena& an, const std::function<void(const elemento&, int)>& hacer)
{
    int num = 1;
    for (const elemento* e = an.primer_elemento; e && num <= an.ultimo_numero; e = e->siguiente_elemento, ++num)
        hacer(*e, num);
}

const COLORREF MARRON = RGB(150, 90, 30);

} // namespace

void DibujaSuelo(const Antena& an)
{
    if (!HaySuelo(an.suelo))
        return;
    std::unique_ptr<Superficie> dc = Mapeada(hwnd, Ajustar);
    if (!dc)
        return;
    // The plane as far as the sketch's box holds it about the origin (which
    // the box always holds): z = 0 a parallelogram seen from above, x = 0 a
    // rectangle seen face on; a grid of lines on it.
    const long double mx = menor_x, Mx = mayor_x, my = menor_y, My = mayor_y;
    const bool vertical = an.suelo.dipolos == DipolosSobreSuelo::verticales;
    const long double lado_u = 0.9L * std::min(-mx, Mx), lado_v = 0.9L * std::min(-my, My);
    // Half sides along the plane's two axes: (x, y) for z = 0, (y, z) for x = 0.
    const long double a = vertical ? std::min(lado_u / 1.766L, lado_v / 0.6428L) : lado_u;
    const long double b = vertical ? a : lado_v;
    auto punto = [&](long double s, long double t, std::int16_t* u, std::int16_t* v) {
        const long double x = vertical ? s : 0, y = vertical ? t : s, z = vertical ? 0 : t;
        *u = Logico(100 * ProyeccionU(x, y));
        *v = Logico(100 * ProyeccionV(x, z));
    };
    auto raya = [&](long double s1, long double t1, long double s2, long double t2) {
        std::int16_t u, v;
        punto(s1, t1, &u, &v);
        dc->MoveTo(u, v);
        punto(s2, t2, &u, &v);
        dc->LineTo(u, v);
    };
    const Pluma pluma = CreatePen(PS_SOLID, 0, MARRON);
    const Pluma anterior = dc->SelectObject(pluma);
    constexpr int LINEAS = 8;
    for (int i = 0; i <= LINEAS; ++i) {
        const long double f = -1 + 2.0L * i / LINEAS;
        raya(f * a, -b, f * a, b);
        raya(-a, f * b, a, f * b);
    }
    // The name at the corner nearest the viewer on the right, clear of the
    // axes' labels.
    std::int16_t u, v;
    punto(a, vertical ? b : -b, &u, &v);
    const Encaje e = EncajeDe(hwnd, AnchoPantalla, AltoPantalla);
    Fuente fuente = FuenteSistema();
    if (e.ajustado)
        fuente.lf.lfHeight = e.K(fuente.lf.lfHeight);
    const Fuente fuente_anterior = dc->SelectObject(fuente);
    const COLORREF color_anterior = dc->SetTextColor(MARRON);
    dc->TextOut(Logico(u + 3), Logico(v - 3), vertical ? "suelo z = 0" : "suelo x = 0");
    dc->SetTextColor(color_anterior);
    dc->SelectObject(fuente_anterior);
    dc->SelectObject(anterior);
    DeleteObject(pluma);
    ReleaseDC(hwnd, dc);
}

void Ajustar(Superficie& hdcg)
{
    // Fitted to another client size than the window's design, the margins
    // scale with the sides.
    const Encaje e = EncajeDe(hwnd, AnchoPantalla, AltoPantalla);
    hdcg.SetMapMode(MM_ANISOTROPIC);
    hdcg.SetWindowExt(Logico(200 * (static_cast<long double>(mayor_x) - menor_x)),
                      Logico(-200 * (static_cast<long double>(mayor_y) - menor_y)));
    hdcg.SetViewportExt(Logico(AnchoPantalla - e.X(60)), Logico(AltoPantalla - e.Y(40)));
    hdcg.SetViewportOrg(Logico(e.X(10)), Logico(e.Y(20)));
    hdcg.SetWindowOrg(Logico(100 * static_cast<long double>(menor_x)), Logico(100 * static_cast<long double>(mayor_y)));
}

void Ejes()
{
    std::unique_ptr<Superficie> dc = Mapeada(hwnd, Ajustar);
    if (!dc)
        return;
    const long double mx = menor_x, Mx = mayor_x, my = menor_y, My = mayor_y;
    const Pluma pluma = CreatePen(PS_SOLID, 0, VERDE);
    const Pluma anterior = dc->SelectObject(pluma);
    dc->MoveTo(Logico(100 * mx), 0);
    dc->LineTo(Logico(100 * Mx), 0);
    dc->MoveTo(0, Logico(100 * my));
    dc->LineTo(0, Logico(100 * My));

    long double ax, ay, bx, by;
    if (100 * Mx > 119.18 * My) {
        ax = 119.18 * My;
        ay = 100 * My;
    } else {
        ax = 100 * Mx;
        ay = 100 * Mx / 1.1918;
    }
    if (100 * mx < 119.18 * my) {
        bx = 119.18 * my;
        by = 100 * my;
    } else {
        bx = 100 * mx;
        by = 100 * mx / 1.1918;
    }
    dc->MoveTo(Logico(ax), Logico(ay));
    dc->LineTo(Logico(bx), Logico(by));

    // The labels in the surface's own font, as large as the sketch is
    // scaled when fitted to another size.
    const Encaje e = EncajeDe(hwnd, AnchoPantalla, AltoPantalla);
    Fuente fuente = FuenteSistema();
    if (e.ajustado)
        fuente.lf.lfHeight = e.K(fuente.lf.lfHeight);
    const Fuente fuente_anterior = dc->SelectObject(fuente);
    dc->TextOut(Logico(Logico(bx) + 3), Logico(Logico(by) - 3), "+x");
    dc->TextOut(Logico(100 * Mx + 1), 3, "+y");
    dc->TextOut(3, Logico(100 * My + 20), "+z");
    dc->SelectObject(fuente_anterior);
    dc->SelectObject(anterior);
    DeleteObject(pluma);
    ReleaseDC(hwnd, dc);
}

void Coordenadas(long double x, long double y, long double z, int color)
{
    std::unique_ptr<Superficie> dc = Mapeada(hwnd, Ajustar);
    if (!dc)
        return;
    const int pu = Logico(100 * ProyeccionU(x, y)), pv = Logico(100 * ProyeccionV(x, z));
    const int Y = Logico(100 * y), Z = Logico(100 * z);
    dc->MoveTo(Logico(pu), Logico(pv));
    const Pluma pluma = CreatePen(PS_DOT, 0, color ? MAGENTA : AZUL);
    const Pluma anterior = dc->SelectObject(pluma);

    const bool xz = x != 0 || z != 0, xy = x != 0 || y != 0, yz = y != 0 || z != 0;
    auto arista = [&dc](bool dibujar, int ax, int ay) {
        if (dibujar)
            dc->LineTo(Logico(ax), Logico(ay));
        else
            dc->MoveTo(Logico(ax), Logico(ay));
    };
    arista(xz, pu - Y, pv);     // (x, y, z) to (x, 0, z)
    arista(xy, pu - Y, pv - Z); // to (x, 0, 0)
    arista(xz, pu, pv - Z);     // to (x, y, 0)
    arista(xy, pu, pv);         // to (x, y, z)
    arista(yz, Y, Z);           // to (0, y, z)
    arista(xy, Y, 0);           // to (0, y, 0)
    arista(yz, pu, pv - Z);     // to (x, y, 0)
    dc->MoveTo(Logico(pu - Y), Logico(pv)); // (x, 0, z)
    arista(yz, 0, Z);           // to (0, 0, z)
    arista(xz, Y, Z);           // to (0, y, z)

    dc->SelectObject(anterior);
    DeleteObject(pluma);
    ReleaseDC(hwnd, dc);
}

void Dibuja_dipolo(long double x, long double y, long double z, long double l, long double r, int resaltar)
{
    std::unique_ptr<Superficie> dc = Mapeada(hwnd, Ajustar);
    if (!dc)
        return;
    const int pu = Logico(100 * ProyeccionU(x, y)), pv = Logico(100 * ProyeccionV(x, z));
    const int d = Logico(100 * l / 2);
    const Pluma pluma = CreatePen(PS_SOLID, Logico(300 * r), resaltar ? ROJO : NEGRO);
    const Pluma anterior = dc->SelectObject(pluma);
    dc->MoveTo(Logico(pu), Logico(pv - d));
    dc->LineTo(Logico(pu), Logico(pv + d));
    dc->SelectObject(anterior);
    DeleteObject(pluma);
    ReleaseDC(hwnd, dc);
}

void Dibuja_dipolo_doblado(long double x, long double y, long double z, long double s, long double l,
                           long double r, int resaltar)
{
    std::unique_ptr<Superficie> dc = Mapeada(hwnd, Ajustar);
    if (!dc)
        return;
    const int pu = Logico(100 * ProyeccionU(x, y)), pv = Logico(100 * ProyeccionV(x, z));
    const int h = Logico(100 * l / 2), sd = Logico(100 * s), q = h / 4;
    const Pluma pluma = CreatePen(PS_SOLID, Logico(300 * r), resaltar ? ROJO : NEGRO);
    const Pluma anterior = dc->SelectObject(pluma);
    dc->MoveTo(Logico(pu + sd), Logico(pv - q));
    dc->LineTo(Logico(pu + sd), Logico(pv - h));
    dc->LineTo(Logico(pu), Logico(pv - h));
    dc->LineTo(Logico(pu), Logico(pv + h));
    dc->LineTo(Logico(pu + sd), Logico(pv + h));
    dc->LineTo(Logico(pu + sd), Logico(pv + q));
    dc->SelectObject(anterior);
    DeleteObject(pluma);
    ReleaseDC(hwnd, dc);
}

void Geometria(const Antena& an)
{
    if (!an.primer_elemento)
        return;

    // Two wavelengths either side of the origin, widened by the elements.
    long double mx = -2 * an.Lambda / 100, Mx = 2 * an.Lambda / 100, my = mx, My = Mx;
    ParaCadaElemento(an, [&](const elemento& e, int) {
        const long double pu = ProyeccionU(e.posicion.x, e.posicion.y);
        const long double pv = ProyeccionV(e.posicion.x, e.posicion.z);
        const long double L = e.longitud;
        if (pu + 2 * L > Mx)
            Mx = pu + 2 * L;
        if (pu - 2 * L < mx)
            mx = pu - 2 * L;
        if (pv + L > My)
            My = pv + 2 * L;
        if (pv - L < my)
            my = pv - 2 * L;
        if (mx == Mx) {
            mx -= L;
            Mx += L;
        }
        if (my == My) {
            my -= L;
            My += L;
        }
    });
    menor_x = static_cast<float>(mx);
    mayor_x = static_cast<float>(Mx);
    menor_y = static_cast<float>(my);
    mayor_y = static_cast<float>(My);
    // A box without extent (a zero wavelength and zero lengths) would leave
    // the mapping nothing to divide by.
    if (!(mayor_x > menor_x)) {
        menor_x -= 1;
        mayor_x += 1;
    }
    if (!(mayor_y > menor_y)) {
        menor_y -= 1;
        mayor_y += 1;
    }

    DibujaSuelo(an);
    ParaCadaElemento(an, [](const elemento& e, int num) {
        // Every dipole at its centre, as the mode layout places it.
        ParaCadaDipolo(e, SegundaCara::girada, [&](const punto& p) { Coordenadas(p.x, p.y, p.z, num == marca); });
    });
    Ejes();
    ParaCadaElemento(an, [](const elemento& e, int num) {
        const int sel = num == marca;
        if (e.tipo == dipolo_doblado)
            Dibuja_dipolo_doblado(e.posicion.x, e.posicion.y, e.posicion.z, e.separacion, e.longitud, e.radio, sel);
        else
            ParaCadaDipolo(e, SegundaCara::girada,
                           [&](const punto& p) { Dibuja_dipolo(p.x, p.y, p.z, e.longitud, e.radio, sel); });
    });
}

void ReiniciarGeometria()
{
    VARIABLES_GEOMETRIA(VASTRENO_REPONER)
}
