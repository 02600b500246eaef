// The ground in the solver: the image of a mode, the reflection
// coefficients of a real ground, the weight of a pair's image in the
// impedance matrix and the gain of the field over the ground.  Qt-free.
//
// Over a perfect ground the field above it is that of the modes and their
// images (model/suelo.h): each mutual impedance gets the impedance of the
// source's image at the receiving mode, with the sign of the image's
// current.  Over a real ground (the reflection-coefficient approximation)
// that image term is weighted by the Fresnel coefficients at the specular
// angle, and so is the image's far field, each polarisation by its own.
#pragma once

#include "model/elemento.h"
#include "model/suelo.h"
#include "solver/calculo.h"

#include <cmath>

// The analysis has a ground (perfect or real).
inline bool ConSuelo(const Calculo& an) { return HaySuelo(an.suelo); }

// The image of mode m in the ground of the analysis.  Vertical dipoles:
// the mode at -z, its support's ends swapped and negated (the current's
// direction is the same).  Horizontal dipoles: the mode at -x (its
// current reversed, which PesoImagen carries).  Negation is exact, so the
// image of a wire's modes is a wire whose nodes are shared to the bit.
inline modo ModoImagen(const Calculo& an, const modo& m)
{
    modo imagen = m;
    if (an.suelo.dipolos == DipolosSobreSuelo::verticales) {
        imagen.posicion.z = -m.posicion.z;
        imagen.superior = -m.inferior;
        imagen.inferior = -m.superior;
    } else {
        imagen.posicion.x = -m.posicion.x;
    }
    return imagen;
}

// The sign of an image's current against the mode's: +1 for vertical
// dipoles, -1 for horizontal ones.
inline long double SignoImagen(const Calculo& an)
{
    return an.suelo.dipolos == DipolosSobreSuelo::verticales ? 1 : -1;
}

// The reflection coefficients of the ground at a wave arriving at an
// elevation of sine s (0 .. 1), as factors of the perfect ground's image:
// v of the field in the plane of incidence (Fresnel's R_v), h of the field
// parallel to the ground (minus Fresnel's R_h); both 1 over a perfect
// ground.  The ground's complex permittivity is er - j 59.96 sigma lambda.
struct Reflexion {
    complejo v, h;
};
Reflexion CoeficientesReflexion(const Calculo& an, long double s);

// A mode centred on the ground plane: a monopole's base mode, which is its
// own image (no other mode can reach the plane).
inline bool ImagenPropia(const Calculo& an, const modo& m)
{
    return an.suelo.dipolos == DipolosSobreSuelo::verticales && m.posicion.z == 0;
}

// Where the image of source mode `fuente` meets receiving mode `receptor`:
// the centres' offsets over the ground (the two heights summed), along it
// across the wires, and along the wires; and how many of the two are their
// own images.  Each formed the same whichever mode is the source.
struct GeometriaImagen {
    long double alto, a_traves, a_lo_largo, propias;
};
inline GeometriaImagen GeometriaPar(const Calculo& an, const modo& fuente, const modo& receptor)
{
    const punto &p = fuente.posicion, &q = receptor.posicion;
    if (an.suelo.dipolos == DipolosSobreSuelo::verticales)
        return {p.z + q.z, std::sqrt((p.x - q.x) * (p.x - q.x) + (p.y - q.y) * (p.y - q.y)), 0,
                static_cast<long double>(ImagenPropia(an, fuente) + ImagenPropia(an, receptor))};
    return {p.x + q.x, std::fabs(p.y - q.y), std::fabs(p.z - q.z), 0};
}

// The weight of a pair's image term varies from pair to pair (a real
// ground, or a monopole's base modes): PesoGeometria.
inline bool PesosPorPar(const Calculo& an) { return an.suelo.tipo == TipoSuelo::real || an.monopolos; }

// The weight of PesoImagen from the pair's geometry.  A pair with one mode
// that is its own image gets no image term (the mode and its image are one,
// already counted); a pair of two such modes -1/2 (a base mode stands for
// half the mode of the mirrored dipole, fed with half its voltage: the
// mirrored system's row halved).  Otherwise the image's sign, over a real
// ground times the coefficient at the specular angle from the source's
// image centre to the receiving centre (for vertical dipoles R_v; for
// horizontal dipoles the coefficients mixed by the share of the receiving
// field perpendicular to the plane of incidence, a_traves^2 / (a_traves^2 +
// a_lo_largo^2), none on one wire).  With monopoles the currents are those
// over a perfect ground, a real one's coefficients left to the far field.
complejo PesoGeometria(const Calculo& an, const GeometriaImagen& g);

// What the impedance of the image of source mode `fuente` at receiving
// mode `receptor` is multiplied by before it is added to the pair's: the
// image's sign over a perfect ground, PesoGeometria over a real one or with
// monopoles.  Symmetric in the two modes.
inline complejo PesoImagen(const Calculo& an, const modo& fuente, const modo& receptor)
{
    if (!PesosPorPar(an))
        return {SignoImagen(an), 0};
    return PesoGeometria(an, GeometriaPar(an, fuente, receptor));
}

// The image term of a pair: peso x imagen.
inline complejo ProductoImagen(const complejo& imagen, const complejo& peso)
{
    return {peso.r * imagen.r - peso.i * imagen.i, peso.r * imagen.i + peso.i * imagen.r};
}

// A pair's impedance with its image term: libre + peso x imagen, the term
// formed by ProductoImagen (the fill adds terms it formed once for many
// pairs: the same bits).
inline complejo ConImagen(const complejo& libre, const complejo& imagen, const complejo& peso)
{
    const complejo t = ProductoImagen(imagen, peso);
    return {libre.r + t.r, libre.i + t.i};
}

// The share of a horizontal dipole's far field parallel to the ground in a
// direction (theta, phi) (its sine and cosine given) of elevation sine se:
// sin^2 phi / cos^2 elevation; 0 straight up, and for vertical dipoles.
long double ParteHorizontal(const Calculo& an, long double sp, long double se);

// The gain over the ground of the direct field `directo` and the field of
// the images `imagen` (each summed over the modes as the free-space gain
// sums them, the image's sign not applied) in a direction of elevation sine
// se and horizontal share fh: 120 |E|^2 / pot, with E the direct field plus
// the image's times its sign and coefficient, both polarisations summed.
// 0 for a value that is not finite.
long double GananciaSobreSuelo(const Calculo& an, long double se, long double fh, const complejo& directo,
                               const complejo& imagen);

// The gain of each of the field's two components in the program's angles:
// theta, that of E_theta, phi that of E_phi (theta from the wires' z axis,
// phi about it), which sum to the total gain to its rounding.  The direct
// field and a perfect ground's image are along theta-hat; a real ground
// reflects the share fh of the image's field parallel to the ground with
// its own coefficient, the rest in the plane of incidence with its own,
// and their difference turns part of it to phi-hat: with v and h the field
// of GananciaSobreSuelo in each plane, E_theta = (1 - fh) v + fh h and
// |E_phi|^2 = fh (1 - fh) |v - h|^2.  So E_phi is 0 over a perfect ground,
// for vertical dipoles (fh 0), and for horizontal ones in the plane
// broadside to the wires (fh 1) and in the plane of the wires and the
// vertical (fh 0).  Each 0 for a value that is not finite.
struct GananciasPolarizadas {
    long double theta = 0, phi = 0;
};
GananciasPolarizadas PolarizacionesSobreSuelo(const Calculo& an, long double se, long double fh,
                                              const complejo& directo, const complejo& imagen);

// The far field can have two components: over a real ground, horizontal
// dipoles (anywhere else E_phi is 0 everywhere).
inline bool DosPolarizaciones(const Calculo& an)
{
    return an.suelo.tipo == TipoSuelo::real && an.suelo.dipolos == DipolosSobreSuelo::horizontales;
}
