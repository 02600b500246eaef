// The checks of the analysis settings dialogs (shell/ajustes.h) on the values
// typed, without the dialogs: shared by the dialogs and the batch analyser;
// no Qt here.  Each returns the message of the first fault in the dialog's
// order, shown with the caption TITULO_AJUSTES, or "" when the values pass.
// A field that could not be read (empty, or not a number) is nullopt.
#pragma once

#include <optional>
#include <string>

using CampoLeido = std::optional<long double>;

inline constexpr const char* TITULO_AJUSTES = "Datos incorrectos:";

// The most divisions an axis takes, in the dialogs and in a file: the angle
// axis, and the field axis (a circle of the polar diagram each, so that they
// stay apart on a window of the size the program was laid out for).
inline constexpr int DIVISIONES_ANGULO_MAXIMAS = 1000;
inline constexpr int DIVISIONES_ESCALA_MAXIMAS = 50;

// An angle outside -180 .. 180 degrees.
bool FueraDeMargen(long double grados);

// Fixed angle of a cut, in degrees; `nombre` is "Phi" or "Theta".
std::string ComprobarAnguloFijo(const char* nombre, CampoLeido angulo);
// Swept range of a cut, in degrees; `nombre` is the swept angle.  The
// dialog checks its divisions after these.
std::string ComprobarMargen(const char* nombre, CampoLeido minimo, CampoLeido maximo);
// Number of points, 1 .. 100.
std::string ComprobarPrecision(CampoLeido puntos);
// Working frequency in MHz (a number in the range of every input,
// model/numeros.h) and wavelength in m.
std::string ComprobarFrecuencia(CampoLeido mhz, CampoLeido metros);
// Field scale in dB: first the two fields as read, then (after the dialog's
// divisions) their values.
std::string ComprobarEscalaLeida(CampoLeido minimo, CampoLeido maximo);
std::string ComprobarEscala(long double minimo, long double maximo);
// Beamwidth level in dB, below 0.
std::string ComprobarNivel(CampoLeido nivel);
