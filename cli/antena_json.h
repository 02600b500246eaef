// Antenna files of the batch analyser: a JSON object with the working
// frequency, the kind of feeding and either the element list ("elementos")
// or the values of one of the builders that make it: "yagi" (lr, rr, mr, nr,
// sr, la, ra, ma, sa, ld, rd, md, nd, sd, dr, dd, tipo) or "array" (l, r, m,
// nx, ny, nz, sx, sy, sz, fx, fy, fz), missing values taking the builder's
// initial ones.  A builder validates its values with its own messages
// (MessageBox) and the file is refused when it does not accept them.
#pragma once

#include "model/elemento.h"

#include <string>
#include <vector>

struct AntenaLeida {
    long double frecuencia_mhz = 300;
    bool por_corrientes = false;
    std::vector<elemento> elementos;
    // true when a builder ("yagi" or "array") made the elements.
    bool construida = false;
};

// Reads an antenna from JSON text; `nombre` names the source in messages.
// false with a message in *error (naming the source and the offending key or
// element) when the text is not a valid antenna file.
bool LeerAntenaTexto(const std::string& texto, const std::string& nombre, AntenaLeida* antena, std::string* error);

// The same from a file; a missing or unreadable file is an error too.
bool LeerAntena(const std::string& ruta, AntenaLeida* antena, std::string* error);
