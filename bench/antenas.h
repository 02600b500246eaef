// Antennas of the benchmarks and of the speed-path tests, as element lists.
// Header only, Qt-free.
#pragma once

#include "model/declara.h"
#include "model/elemento.h"
#include "solver/adaptar.h"

#include <cstdint>
#include <vector>

namespace antenas {

inline elemento Dipolo(long double x, long double y, long double z, long double longitud, long double radio,
                       std::int32_t modos, bool alimentado)
{
    elemento e = ElementoPredeterminado();
    e.tipo = dipolo;
    e.longitud = longitud;
    e.radio = radio;
    e.posicion = {x, y, z};
    e.modos_dipolo = modos;
    e.alimentacion = alimentado ? complejo{1, 0} : complejo{0, 0};
    return e;
}

// filas x columnas dipoles in the plane z = 0, `separacion` apart along x
// and y, every one fed with 1 V.
inline std::vector<elemento> Rejilla(int filas, int columnas, std::int32_t modos = 11, long double longitud = 0.5,
                                     long double radio = 0.001, long double separacion = 0.25)
{
    std::vector<elemento> v;
    for (int f = 0; f < filas; ++f)
        for (int c = 0; c < columnas; ++c)
            v.push_back(Dipolo(c * separacion, f * separacion, 0, longitud, radio, modos, true));
    return v;
}

// A small deterministic generator, the same on every machine.
class Azar {
public:
    explicit Azar(std::uint64_t semilla) : x_(semilla) {}
    // A double in [0, 1).
    double Uniforme()
    {
        x_ = x_ * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<double>(x_ >> 11) * (1.0 / 9007199254740992.0);
    }

private:
    std::uint64_t x_;
};

// filas x columnas dipoles on a grid `separacion` apart, each moved by up to
// a fifth of the spacing in x and y and up to 0.1 m in z, of lengths 0.4 to
// 0.6 m and radii 0.8 to 1.2 mm: no two pairs of modes alike.  Every fourth
// dipole is fed.
inline std::vector<elemento> Irregular(int filas, int columnas, std::int32_t modos = 11,
                                       long double separacion = 0.25, std::uint64_t semilla = 12345)
{
    Azar azar(semilla);
    std::vector<elemento> v;
    for (int f = 0; f < filas; ++f)
        for (int c = 0; c < columnas; ++c) {
            // Values rounded to the micrometre, so that the files written
            // from them describe the same antenna.
            auto redondo = [](double x) { return static_cast<double>(static_cast<long long>(x * 1e6 + (x < 0 ? -0.5 : 0.5))) / 1e6; };
            const double x = redondo(c * static_cast<double>(separacion) + (azar.Uniforme() - 0.5) * 0.4 * static_cast<double>(separacion));
            const double y = redondo(f * static_cast<double>(separacion) + (azar.Uniforme() - 0.5) * 0.4 * static_cast<double>(separacion));
            const double z = redondo((azar.Uniforme() - 0.5) * 0.2);
            const double longitud = redondo(0.4 + 0.2 * azar.Uniforme());
            const double radio = redondo(0.0008 + 0.0004 * azar.Uniforme());
            const bool alimentado = (f * columnas + c) % 4 == 0;
            v.push_back(Dipolo(x, y, z, longitud, radio, modos, alimentado));
        }
    return v;
}

// A Yagi along x: reflector, fed dipole and `directores` directors.
inline std::vector<elemento> YagiPrueba(int directores, std::int32_t modos)
{
    std::vector<elemento> v;
    v.push_back(Dipolo(-0.2, 0, 0, 0.52, 0.002, modos, false));
    v.push_back(Dipolo(0, 0, 0, 0.48, 0.002, modos, true));
    for (int d = 0; d < directores; ++d)
        v.push_back(Dipolo(0.15 + 0.17 * d, 0, 0, 0.44 - 0.005 * d, 0.002, modos, false));
    return v;
}

// A fed folded dipole in front of a corner reflector and behind a plane of
// dipoles.
inline std::vector<elemento> ReflectorConPlano(std::int32_t modos)
{
    std::vector<elemento> v;
    elemento r = ElementoPredeterminado();
    r.tipo = reflector;
    r.n_dipolos_ancho = 5;
    r.longitud = 0.55;
    r.radio = 0.003;
    r.separacion = 0.15;
    r.posicion = {-0.3, 0, 0};
    r.angulo_eje_x = PI / 4;
    r.angulo_entre_caras = PI / 2;
    r.modos_dipolo = modos;
    r.alimentacion = {0, 0};
    v.push_back(r);
    elemento d = Dipolo(0, 0, 0, 0.5, 0.002, modos, true);
    d.tipo = dipolo_doblado;
    d.separacion = 0.02;
    v.push_back(d);
    elemento p = ElementoPredeterminado();
    p.tipo = plano;
    p.n_dipolos_ancho = 4;
    p.n_dipolos_alto = 2;
    p.longitud = 0.45;
    p.radio = 0.0015;
    p.separacion = 0.2;
    p.posicion = {0.25, -0.3, -0.3};
    p.angulo_eje_x = PI / 2;
    p.angulo_entre_caras = 0.6;
    p.modos_dipolo = modos;
    p.alimentacion = {0, 0};
    v.push_back(p);
    return v;
}

// Makes `elementos` the element list of the analysis at `frecuencia_mhz`
// and prepares its solver arrays; false when they cannot be prepared.
inline bool Instalar(Calculo& an, const std::vector<elemento>& elementos, long double frecuencia_mhz = 300)
{
    BorrarLista(an);
    for (const elemento& datos : elementos) {
        elemento* e = NuevoElemento(datos);
        if (!e)
            return false;
        AnadirElemento(an, e);
    }
    an.elemento_actual = an.primer_elemento;
    an.numero_actual = 1;
    FijarFrecuencia(an, frecuencia_mhz / 1000);
    an.ALIMCORR = 0;
    return InicializarMatrices(an) == 1;
}

} // namespace antenas
