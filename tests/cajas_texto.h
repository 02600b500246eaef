// What the tests of a drawing's texts look at: the boxes of the words each
// text shows (a text's box, platform/superficie.h, cut at its blanks, its
// characters taken as equally wide, which the recording surface and the
// fixed-pitch fonts make them), and the first text that leaves the client
// area or overlaps another one.
#pragma once

#include "platform/rotulos.h"
#include "platform/superficie.h"

#include <string>
#include <vector>

// The characters of a UTF-8 text, one string each.
inline std::vector<std::string> Caracteres(const std::string& texto)
{
    std::vector<std::string> r;
    for (unsigned char c : texto) {
        if ((c & 0xC0) != 0x80 || r.empty())
            r.emplace_back();
        r.back() += static_cast<char>(c);
    }
    return r;
}

inline std::vector<RECT> CajasDePalabras(const Primitiva& p)
{
    std::vector<std::string> c = Caracteres(p.texto);
    while (!c.empty() && c.back() == " ")
        c.pop_back();
    std::size_t primero = 0;
    while (primero < c.size() && c[primero] == " ")
        ++primero;
    const int n = static_cast<int>(c.size() - primero);
    std::vector<RECT> r;
    if (n <= 0)
        return r;
    const double ancho = static_cast<double>(p.caja.right - p.caja.left) / n;
    for (int i = 0; i < n;) {
        if (c[primero + i] == " ") {
            ++i;
            continue;
        }
        int j = i;
        while (j < n && c[primero + j] != " ")
            ++j;
        RECT caja = p.caja;
        caja.left = static_cast<std::int16_t>(p.caja.left + static_cast<int>(i * ancho));
        caja.right = static_cast<std::int16_t>(p.caja.left + static_cast<int>(j * ancho + 0.999));
        r.push_back(caja);
        i = j;
    }
    return r;
}

inline std::string Describir(const RECT& r)
{
    return "(" + std::to_string(r.left) + "," + std::to_string(r.top) + ")-(" + std::to_string(r.right) + "," +
           std::to_string(r.bottom) + ")";
}

// "" when every text of the record shows inside ancho x alto pixels and no
// word of one text overlaps a word of another; else what is wrong.
inline std::string TextosQueChocan(const std::vector<Primitiva>& registro, int ancho, int alto)
{
    std::vector<const Primitiva*> textos;
    for (const Primitiva& p : registro)
        if (p.tipo == Primitiva::Tipo::TEXTO && p.texto.find_first_not_of(' ') != std::string::npos)
            textos.push_back(&p);
    for (const Primitiva* p : textos)
        if (!Dentro(p->caja, ancho, alto))
            return "\"" + p->texto + "\" " + Describir(p->caja) + " fuera de " + std::to_string(ancho) + " x " +
                   std::to_string(alto);
    for (std::size_t i = 0; i < textos.size(); ++i)
        for (std::size_t j = i + 1; j < textos.size(); ++j)
            for (const RECT& a : CajasDePalabras(*textos[i]))
                for (const RECT& b : CajasDePalabras(*textos[j]))
                    if (Solapan(a, b))
                        return "\"" + textos[i]->texto + "\" " + Describir(a) + " sobre \"" + textos[j]->texto + "\" " +
                               Describir(b);
    return "";
}
