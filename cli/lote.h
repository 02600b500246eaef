// The batch analyser: analyses one antenna file (or the default antenna)
// without windows and writes the results as one JSON document.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

// Exit statuses.
constexpr int LOTE_BIEN = 0;          // analysed
constexpr int LOTE_FALLO_CALCULO = 1; // the analysis could not be carried out
constexpr int LOTE_DATOS = 2;         // bad command line, file or antenna data
constexpr int LOTE_INTERRUMPIDO = 130; // stopped by an interrupt: an analysis (nothing written) or a sweep (its points so far written)

// Runs the analyser with the arguments after the program name; the document
// goes to `salida`, messages and progress to `errores`.  `programa` is this
// program's path (absolute): a sweep then shares its points among child
// processes running it (--procesos); empty, every sweep runs in this process.
int EjecutarLote(const std::vector<std::string>& argumentos, std::FILE* salida, std::FILE* errores,
                 const std::string& programa = {});
