/*
 * Decides which labels of a drawing can be shown without covering one another. The boxes come from
 * Superficie::CajaDeTexto, in device pixels, and those taken pile up in tomadas_, against which
 * Libre tests later ones; so whatever is reserved or placed first has priority. With apartar_
 * false the tests pass and nothing is moved or thinned.
 */
#include "platform/rotulos.h"

#include <algorithm>

bool Solapan(const RECT& a, const RECT& b)
{
    // A negative difference means a gap. Columns 0 to 10 against 9 to 20 share 1 and count as
    // apart; against 8 to 20 they share 2 and overlap, if the rows do too.
    const int ancho = std::min(a.right, b.right) - std::max(a.left, b.left);
    const int alto = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
    return ancho > 1 && alto > 1;
}

bool Dentro(const RECT& caja, int ancho, int alto)
{
    return caja.left >= -1 && caja.top >= -1 && caja.right <= ancho + 1 && caja.bottom <= alto + 1;
}

std::int16_t Rotulos::Despejar(Superficie& s, std::int16_t x, std::int16_t y, std::string_view texto,
                               const std::vector<RECT>& otras, int hasta) const
{
    if (!apartar_)
        return y;
    int dx, d0, d1;
    s.LPtoDP(x, 0, dx, d0);
    s.LPtoDP(x, 1, dx, d1);
    const int abajo = d1 > d0 ? 1 : -1; // the logical step that goes down the screen
    // When no clear place turns up within `hasta` steps, the last y tried plus one step is
    // returned, still untested.
    for (int paso = 0; paso < hasta; ++paso, y = static_cast<std::int16_t>(y + abajo)) {
        const RECT caja = s.CajaDeTexto(x, y, texto);
        if (std::none_of(otras.begin(), otras.end(), [&](const RECT& o) { return Solapan(o, caja); }))
            break;
    }
    return y;
}

std::vector<RECT> CajasDe(Superficie& s, const std::vector<Rotulo>& rotulos)
{
    const unsigned alineacion = s.GetTextAlign();
    std::vector<RECT> r;
    for (const Rotulo& e : rotulos) {
        // CajaDeTexto reads the alignment from the surface, so each label's own is set before
        // measuring and the caller's is put back at the end.
        s.SetTextAlign(e.alineacion);
        r.push_back(s.CajaDeTexto(e.x, e.y, e.texto));
    }
    s.SetTextAlign(alineacion);
    return r;
}

Rotulos::Rotulos(const Superficie& s, bool apartar)
    : apartar_(apartar), ancho_(s.GetDeviceCaps(HORZRES)), alto_(s.GetDeviceCaps(VERTRES))
{
}

bool Rotulos::Libre(const RECT& caja) const
{
    if (!apartar_)
        return true;
    if (!Dentro(caja, ancho_, alto_))
        return false;
    return std::none_of(tomadas_.begin(), tomadas_.end(), [&](const RECT& t) { return Solapan(t, caja); });
}

void Rotulos::Reservar(Superficie& s, std::int16_t x, std::int16_t y, std::string_view texto)
{
    tomadas_.push_back(s.CajaDeTexto(x, y, texto));
}

bool Rotulos::Poner(Superficie& s, std::int16_t x, std::int16_t y, std::string_view texto)
{
    const RECT caja = s.CajaDeTexto(x, y, texto);
    if (!Libre(caja))
        return false;
    tomadas_.push_back(caja);
    s.TextOut(x, y, texto);
    return true;
}

void Rotulos::Serie(Superficie& s, const std::vector<Rotulo>& rotulos, std::size_t ancla)
{
    const std::size_t n = rotulos.size();
    if (n == 0)
        return;
    if (ancla >= n)
        ancla = 0;
    const std::vector<RECT> cajas = CajasDe(s, rotulos);
    // Distance from the anchor, taken without going below zero in unsigned arithmetic: with anchor
    // 2 and k 2, labels 0, 2, 4... are chosen.
    const auto elegido = [&](std::size_t i, std::size_t k) {
        const std::size_t d = i > ancla ? i - ancla : ancla - i;
        return d % k == 0;
    };
    // The smallest step with which the labels kept are apart from each other.
    std::size_t k = 1;
    // If no smaller step works, k ends at n, and only the anchor remains.
    for (; apartar_ && k < n; ++k) {
        bool aparte = true;
        for (std::size_t i = 0; i < n && aparte; ++i)
            for (std::size_t j = i + 1; j < n && aparte; ++j)
                if (elegido(i, k) && elegido(j, k) && Solapan(cajas[i], cajas[j]))
                    aparte = false;
        if (aparte)
            break;
    }
    for (std::size_t i = 0; i < n; ++i) {
        if (!elegido(i, k) || !Libre(cajas[i]))
            continue;
        tomadas_.push_back(cajas[i]);
        s.SetTextAlign(rotulos[i].alineacion);
        s.TextOut(rotulos[i].x, rotulos[i].y, rotulos[i].texto);
    }
}
