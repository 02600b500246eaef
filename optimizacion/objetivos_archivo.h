// Goal files: an optimisation written as JSON, read by the batch analyser
// (--optimizar) and open to the windowed program.  A JSON object with
//   "antena"       the antenna to start from: the path of an antenna file
//                  (relative to the goal file's folder) or an antenna file's
//                  object inline (definition/archivo.h),
//   "variables"    a list of {"nombre", "minimo", "maximo", "inicial"?, and
//                  what it sets: "elemento" N with "campo" (longitud, radio,
//                  x, y, z, separacion, alimentacion_r, alimentacion_i,
//                  angulo_eje_x, angulo_entre_caras; angles in degrees), or
//                  "yagi" / "array" with a builder's key; or nothing, a
//                  variable only ties use},
//   "ligaduras"    (optional) a list of {what it sets, as a variable's,
//                  "constante"? (0), "terminos": {variable's name:
//                  coefficient, ...}}: the value constante + sum,
//   "objetivos"    a list of {"magnitud" (ganancia, ganancia_fija, fb, fr,
//                  roe, r, x, ancho_haz), "sentido" (maximizar, minimizar,
//                  al_menos, como_mucho, igual), "meta"? (0), "peso"? (1),
//                  "frecuencia_mhz" F or "banda" [F1, F2, N], "agregado"?
//                  (peor, media), "puerto"? (0: the first fed element),
//                  "z0"? (50), "direccion"? [theta, phi] (ganancia_fija),
//                  "holgura"? (0)},
//   "algoritmo"    (optional) nelder-mead, subplex, bobyqa, crs, isres,
//   "evaluaciones", "semilla", "tolerancia" (optional).
// Qt-free.
#pragma once

#include "definition/archivo.h"
#include "optimizacion/optimizador.h"

#include <string>

struct ArchivoObjetivos {
    ArchivoAntena antena;
    std::string ruta_antena; // the antenna's file, "" when inline
    ProblemaOptimizacion problema;
};

// Reads a goal file's text; `nombre` names it in messages and `carpeta` is
// where a relative antenna path is taken from.  false with a Spanish
// message in *error naming the key at fault.  The problem is checked
// against its antenna only by ComprobarProblema.
bool LeerObjetivosTexto(const std::string& texto, const std::string& nombre, const std::string& carpeta,
                        ArchivoObjetivos* archivo, std::string* error);
// The same from the file at `ruta`.
bool LeerObjetivos(const std::string& ruta, ArchivoObjetivos* archivo, std::string* error);
