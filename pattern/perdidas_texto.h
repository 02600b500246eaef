// The efficiency of a lossy antenna (loads, wires of finite conductivity)
// and the directivity beside the cut's maximum gain, as the results panel
// and the printed report write them; nothing for an antenna without losses,
// whose texts stay as they were.  Qt-free.
#pragma once

#include <string>

struct Analisis;

// "Efic. = 85.74 %  Direct. = 2.139 dBi" (within the 38 characters of a
// line of the panel): the efficiency of the
// solution at four significant digits, the directivity as the maximum gain
// is written; "Efic. = ?" while the results are not `al_dia`.  Empty
// when the antenna has no losses.
std::string TextoPerdidas(const Analisis& an, bool al_dia);
