// The texts the solver shows: the caption of its messages, the singular
// system, and the progress lines of the fill and the elimination.
#pragma once

inline constexpr const char* ATENCION = "Atención:";
inline constexpr const char* SINGULAR =
    "El sistema de ecuaciones de la antena es singular (hay modos que coinciden o que no se acoplan con nada) y no "
    "tiene solución. Revise la posición de los elementos.";
inline constexpr const char* TEXTO_Z = "Calculando matriz_z...                 ";
inline constexpr const char* TEXTO_I = "Calculando matriz_i...                 ";
// Why the refined solve gave way to the elimination.
inline constexpr const char* REFINADA_SIN_CONVERGENCIA =
    "La solución refinada no alcanza la precisión de la eliminación en este sistema; se resuelve por eliminación.";
inline constexpr const char* REFINADA_FUERA_DE_RANGO =
    "La matriz de impedancias se sale del rango de la doble precisión; se resuelve por eliminación.";
inline constexpr const char* REFINADA_SIN_MEMORIA =
    "No hay memoria para la copia en doble precisión de la matriz; se resuelve por eliminación.";
inline constexpr const char* REFINADA_SIN_BIBLIOTECA =
    "No se puede cargar la biblioteca OpenBLAS (libopenblas.so.0); se resuelve por eliminación.";
