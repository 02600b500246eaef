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

// The same ground: equal kinds and orientations, and for a real ground
// equal constants (in free space the orientation and the constants do not
// count; over a perfect ground the constants do not).
inline bool MismoSuelo(const Suelo& a, const Suelo& b)
{
    if (a.tipo != b.tipo)
        return false;
    if (a.tipo == TipoSuelo::libre)
        return true;
    return a.dipolos == b.dipolos &&
           (a.tipo == TipoSuelo::perfecto || (a.permitividad == b.permitividad && a.conductividad == b.conductividad));
}

// A ground is set (perfecto or real).
inline bool HaySuelo(const Suelo& s) { return s.tipo != TipoSuelo::libre; }

// The sine of the elevation above the ground of the direction (theta, phi)
// (radians, theta from +z, phi from +x towards +y): cos theta over the
// plane z = 0, sin theta cos phi over the plane x = 0; in free space 1.
// Negative below the ground.
long double SenoElevacion(const Suelo& s, long double theta, long double phi);

// True when the direction (theta, phi) points below the ground, where no
// field reaches (the gain there is 0); never in free space.  The horizon
// itself is above.
bool BajoElSuelo(const Suelo& s, long double theta, long double phi);
