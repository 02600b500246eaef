// The data of an element field by field: the one list of them that the
// comparison of two elements, the antenna files and the checks of every
// number go by.
#pragma once

#include "model/elemento.h"

#include <type_traits>

// Calls f(nombre, miembro, angulo) for each data field of an element (the
// links aside), in the order the antenna files write them: `nombre` its key
// in the files, `miembro` a pointer to it, `angulo` true for an angle (held
// in radians, written in degrees; a plano holds its row spacing, in metres,
// in angulo_entre_caras).
template <class F>
void CadaCampoElemento(F&& f)
{
    f("tipo", &elemento::tipo, false);
    f("n_dipolos_ancho", &elemento::n_dipolos_ancho, false);
    f("n_dipolos_alto", &elemento::n_dipolos_alto, false);
    f("longitud", &elemento::longitud, false);
    f("radio", &elemento::radio, false);
    f("separacion", &elemento::separacion, false);
    f("posicion", &elemento::posicion, false);
    f("angulo_eje_x", &elemento::angulo_eje_x, true);
    f("angulo_entre_caras", &elemento::angulo_entre_caras, true);
    f("modos_dipolo", &elemento::modos_dipolo, false);
    f("alimentacion", &elemento::alimentacion, false);
}

inline bool MismoValor(const punto& a, const punto& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
inline bool MismoValor(const complejo& a, const complejo& b) { return a.r == b.r && a.i == b.i; }
template <class T>
bool MismoValor(const T& a, const T& b)
{
    return a == b;
}

// The same data in every field (the links aside).
inline bool MismosDatos(const elemento& a, const elemento& b)
{
    bool iguales = true;
    CadaCampoElemento([&](const char*, auto miembro, bool) {
        iguales = iguales && MismoValor(a.*miembro, b.*miembro);
    });
    return iguales;
}

// Calls f(x) for every real number of an element, in the order of its
// fields (a point's coordinates, a feed's real and imaginary parts).
template <class F>
void CadaNumeroElemento(const elemento& e, F&& f)
{
    CadaCampoElemento([&](const char*, auto miembro, bool) {
        const auto& v = e.*miembro;
        using T = std::remove_cvref_t<decltype(v)>;
        if constexpr (std::is_same_v<T, long double>) {
            f(v);
        } else if constexpr (std::is_same_v<T, punto>) {
            f(v.x);
            f(v.y);
            f(v.z);
        } else if constexpr (std::is_same_v<T, complejo>) {
            f(v.r);
            f(v.i);
        }
    });
}
