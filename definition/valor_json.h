// A small ordered JSON value for the antenna files and the batch analyser's
// output.  Reals are written with 21 significant digits, enough to give back every bit of an
// extended-precision value; a real that is not finite is written as null.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

class ValorJson {
public:
    using Lista = std::vector<ValorJson>;
    using Objeto = std::vector<std::pair<std::string, ValorJson>>;

    ValorJson() = default; // null
    ValorJson(bool b) : v_(b) {}
    ValorJson(int n) : v_(static_cast<std::int64_t>(n)) {}
    ValorJson(long n) : v_(static_cast<std::int64_t>(n)) {}
    ValorJson(long long n) : v_(static_cast<std::int64_t>(n)) {}
    ValorJson(long double x) : v_(x) {}
    ValorJson(double x) : v_(static_cast<long double>(x)) {}
    ValorJson(const char* s) : v_(std::string(s)) {}
    ValorJson(std::string s) : v_(std::move(s)) {}

    static ValorJson lista() { ValorJson j; j.v_ = Lista{}; return j; }
    static ValorJson objeto() { ValorJson j; j.v_ = Objeto{}; return j; }
    // A list of two reals (a complex number, a range).
    static ValorJson par(long double a, long double b)
    {
        ValorJson j = lista();
        j.push_back(a);
        j.push_back(b);
        return j;
    }

    // A real, or null when there is none.
    static ValorJson opcional(const std::optional<long double>& x) { return x ? ValorJson(*x) : ValorJson(); }

    // Appends to a list.
    void push_back(ValorJson x) { std::get<Lista>(v_).push_back(std::move(x)); }
    // Appends a key to an object (keys keep their order).
    void set(const std::string& clave, ValorJson x) { std::get<Objeto>(v_).emplace_back(clave, std::move(x)); }

    std::string texto(int sangria = 2) const;

    // The value in a compact form for a pipe between two runs of this
    // program on one machine (no text to print and read back): MARCA_BINARIO,
    // then each value as a tag and its bytes, reals with all their bits
    // (those that are not finite as null, as texto writes them).  The
    // reader is the batch analyser's (cli/barrido_lote.cpp).
    std::string binario() const;
    static constexpr char MARCA_BINARIO[] = "\0VJB1";
    static constexpr std::size_t LARGO_MARCA = 5;

    // false when some real is finite but beyond the range of a double (what
    // a reader of the document takes it in), with *donde naming the first
    // one by its keys and positions ("elementos[0].impedancia[1]").
    bool cabe_en_double(std::string* donde) const;

private:
    bool cabe(std::string& donde) const;
    void escribe(std::string& s, int sangria, int nivel) const;
    void escribe_binario(std::string& s) const;
    std::variant<std::monostate, bool, std::int64_t, long double, std::string, Lista, Objeto> v_;
};
