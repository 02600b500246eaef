#include "definition/valor_json.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

#include <locale.h>

namespace {

// Numbers are written in the "C" locale whatever the user's: a file or a
// document must read the same everywhere.
class EnLocaleC {
public:
    // uselocale switches the calling thread alone and returns its former locale, which the
    // destructor puts back. If newlocale failed, c_ is null and both steps are skipped, leaving
    // the locale as it was.
    EnLocaleC() : anterior_(c_ ? uselocale(c_) : static_cast<locale_t>(0)) {}
    ~EnLocaleC()
    {
        if (anterior_)
            uselocale(anterior_);
    }

private:
    static inline const locale_t c_ = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    locale_t anterior_;
};

void Cadena(std::string& s, const std::string& t)
{
    s += '"';
    // Read as unsigned so that UTF-8 bytes from 0x80 up are not negative, which would send them
    // into the control-character branch; they are copied unchanged.
    for (unsigned char c : t) {
        switch (c) {
        case '"': s += "\\\""; break;
        case '\\': s += "\\\\"; break;
        case '\n': s += "\\n"; break;
        case '\t': s += "\\t"; break;
        case '\r': s += "\\r"; break;
        default:
            if (c < 0x20) {
                char u[8];
                std::snprintf(u, sizeof u, "\\u%04x", c);
                s += u;
            } else {
                s += static_cast<char>(c);
            }
        }
    }
    s += '"';
}

void Salto(std::string& s, int sangria, int nivel)
{
    // With sangria zero or less the text gets no inner line breaks; with 2, an item at level 3
    // starts after six spaces.
    if (sangria <= 0)
        return;
    s += '\n';
    s.append(static_cast<std::size_t>(sangria * nivel), ' ');
}

} // namespace

std::string ValorJson::texto(int sangria) const
{
    std::string s;
    escribe(s, sangria, 0);
    s += '\n';
    return s;
}

bool ValorJson::cabe_en_double(std::string* donde) const
{
    std::string d;
    if (cabe(d))
        return true;
    *donde = d;
    return false;
}

bool ValorJson::cabe(std::string& donde) const
{
    if (auto x = std::get_if<long double>(&v_))
        return !std::isfinite(*x) || std::fabs(*x) <= std::numeric_limits<double>::max();
    if (auto l = std::get_if<Lista>(&v_)) {
        for (std::size_t i = 0; i < l->size(); ++i)
            if (!(*l)[i].cabe(donde)) {
                donde = "[" + std::to_string(i) + "]" + (donde.empty() || donde[0] == '[' ? "" : ".") + donde;
                return false;
            }
    } else if (auto o = std::get_if<Objeto>(&v_)) {
        for (const auto& [clave, valor] : *o)
            if (!valor.cabe(donde)) {
                donde = (donde.empty() || donde[0] == '[' ? clave : clave + ".") + donde;
                return false;
            }
    }
    return true;
}

void ValorJson::escribe(std::string& s, int sangria, int nivel) const
{
    if (std::holds_alternative<std::monostate>(v_)) {
        s += "null";
    } else if (auto b = std::get_if<bool>(&v_)) {
        s += *b ? "true" : "false";
    } else if (auto n = std::get_if<std::int64_t>(&v_)) {
        s += std::to_string(*n);
    } else if (auto x = std::get_if<long double>(&v_)) {
        if (!std::isfinite(*x)) {
            s += "null";
        } else {
            char b[64];
            // Must be alive during snprintf, which would otherwise write a decimal comma under
            // some locales.
            const EnLocaleC c;
            // A negative zero keeps its sign only as a real ("-0" reads as
            // the integer 0).
            std::snprintf(b, sizeof b, *x == 0 && std::signbit(*x) ? "-0.0" : "%.21Lg", *x);
            s += b;
        }
    } else if (auto t = std::get_if<std::string>(&v_)) {
        Cadena(s, *t);
    } else if (auto l = std::get_if<Lista>(&v_)) {
        // Short lists of scalars (coordinates, complex numbers) stay on one line.
        bool corta = l->size() <= 3;
        for (const ValorJson& e : *l)
            if (std::holds_alternative<Lista>(e.v_) || std::holds_alternative<Objeto>(e.v_))
                corta = false;
        s += '[';
        for (std::size_t i = 0; i < l->size(); ++i) {
            if (i)
                s += corta ? ", " : ",";
            if (!corta)
                Salto(s, sangria, nivel + 1);
            (*l)[i].escribe(s, sangria, nivel + 1);
        }
        if (!corta && !l->empty())
            Salto(s, sangria, nivel);
        s += ']';
    } else if (auto o = std::get_if<Objeto>(&v_)) {
        s += '{';
        for (std::size_t i = 0; i < o->size(); ++i) {
            if (i)
                s += ',';
            Salto(s, sangria, nivel + 1);
            Cadena(s, (*o)[i].first);
            s += ": ";
            (*o)[i].second.escribe(s, sangria, nivel + 1);
        }
        if (!o->empty())
            Salto(s, sangria, nivel);
        s += '}';
    }
}

namespace {

// A count or a length of the compact form: four bytes, as the machine keeps
// them.
void Cuenta(std::string& s, std::size_t n)
{
    const std::uint32_t c = static_cast<std::uint32_t>(n);
    s.append(reinterpret_cast<const char*>(&c), sizeof c);
}

} // namespace

std::string ValorJson::binario() const
{
    std::string s(MARCA_BINARIO, LARGO_MARCA);
    escribe_binario(s);
    return s;
}

// Tags: 'n' null, 'f' false, 't' true, 'i' an integer (8 bytes), 'r' a real
// (the 10 bytes of its extended format), 's' a string (length, bytes), 'l' a
// list (count, values), 'o' an object (count, then each key as a string's
// length and bytes and its value).
void ValorJson::escribe_binario(std::string& s) const
{
    if (std::holds_alternative<std::monostate>(v_)) {
        s += 'n';
    } else if (auto b = std::get_if<bool>(&v_)) {
        s += *b ? 't' : 'f';
    } else if (auto n = std::get_if<std::int64_t>(&v_)) {
        s += 'i';
        s.append(reinterpret_cast<const char*>(n), sizeof *n);
    } else if (auto x = std::get_if<long double>(&v_)) {
        if (!std::isfinite(*x)) {
            s += 'n';
        } else {
            s += 'r';
            char b[sizeof(long double)];
            std::memcpy(b, x, sizeof b);
            s.append(b, 10);
        }
    } else if (auto t = std::get_if<std::string>(&v_)) {
        s += 's';
        Cuenta(s, t->size());
        s += *t;
    } else if (auto l = std::get_if<Lista>(&v_)) {
        s += 'l';
        Cuenta(s, l->size());
        for (const ValorJson& e : *l)
            e.escribe_binario(s);
    } else if (auto o = std::get_if<Objeto>(&v_)) {
        s += 'o';
        Cuenta(s, o->size());
        for (const auto& [clave, valor] : *o) {
            Cuenta(s, clave.size());
            s += clave;
            valor.escribe_binario(s);
        }
    }
}
