// Reading a whole input file (an antenna, a NEC-2 deck) into memory.
// Qt-free.
#pragma once

#include <string>

// Reads the file at `ruta` into *texto.  Input files are small: one larger
// than 64 MiB (or endless, like a device) is refused rather than read.
// false with a message in *error that begins with the path; `que_es` names
// what the file should be ("una antena") in the message for a file too
// large.
bool LeerArchivoTexto(const std::string& ruta, const char* que_es, std::string* texto, std::string* error);
