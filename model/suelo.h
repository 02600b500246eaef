// The ground under the antenna.  Every wire is parallel to z, so the two
// grounds that keep every wire and its image parallel to z are modelled:
//
//   verticales    the plane z = 0, +z up: the image of a mode at z is the
//                 mode at -z with its current in the same direction;
//   horizontales  the plane x = 0, +x up (the builders lay their boom along
//                 y, so a Yagi lies flat at height x): the image of a mode at
//                 x is the mode at -x with its current reversed.
//
// libre is free space (no ground, no image: every result as without this
// setting); perfecto a perfectly conducting plane (images); real a ground of
// relative permittivity and conductivity, by reflection coefficients.
#pragma once

enum class TipoSuelo { libre, perfecto, real };
enum class DipolosSobreSuelo { verticales, horizontales };

struct Suelo {
    TipoSuelo tipo = TipoSuelo::libre;
    DipolosSobreSuelo dipolos = DipolosSobreSuelo::horizontales;
    long double permitividad = 13;     // relative permittivity of a real ground
    long double conductividad = 0.005; // conductivity of a real ground, S/m
};
