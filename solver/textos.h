// The texts the solver shows: the caption of its messages, the singular
// system, and the progress lines of the fill and the elimination.
#pragma once

inline constexpr const char* ATENCION = "Atención:";
inline constexpr const char* SINGULAR =
    "El sistema de ecuaciones de la antena es singular (hay modos que coinciden o que no se acoplan con nada) y no "
    "tiene solución. Revise la posición de los elementos.";
inline constexpr const char* TEXTO_Z = "Calculando matriz_z...                 ";
inline constexpr const char* TEXTO_I = "Calculando matriz_i...                 ";
