// The batch analyser run inside the test process: its exit status and what it
// wrote to standard output and standard error, and the antenna files written
// for it.
#pragma once

#include "cli/lote.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

struct ResultadoLote {
    int estado;
    std::string salida;
    std::string errores;
};

// All that was written to f, which is then closed.
inline std::string LeeYCierra(std::FILE* f)
{
    std::string s;
    std::rewind(f);
    char b[4096];
    std::size_t n;
    while ((n = std::fread(b, 1, sizeof b, f)) > 0)
        s.append(b, n);
    std::fclose(f);
    return s;
}

// EjecutarLote on the arguments, its two streams caught in temporary files.
inline ResultadoLote LoteEnProceso(const std::vector<std::string>& argumentos)
{
    std::FILE* salida = std::tmpfile();
    std::FILE* errores = std::tmpfile();
    ResultadoLote r;
    r.estado = EjecutarLote(argumentos, salida, errores);
    r.salida = LeeYCierra(salida);
    r.errores = LeeYCierra(errores);
    return r;
}

// Antenna files in the temporary folder, named <prefijo>_<process>_<n>.json;
// removed when this goes.
class ArchivosLote {
public:
    explicit ArchivosLote(std::string prefijo) : prefijo_(std::move(prefijo)) {}
    ~ArchivosLote()
    {
        for (const auto& f : rutas_)
            std::filesystem::remove(f);
    }
    ArchivosLote(const ArchivosLote&) = delete;
    ArchivosLote& operator=(const ArchivosLote&) = delete;

    // Writes texto to a new file and returns its path.
    std::string Escribe(const std::string& texto)
    {
        const std::string ruta = (std::filesystem::temp_directory_path() /
                                  (prefijo_ + "_" + std::to_string(::getpid()) + "_" +
                                   std::to_string(rutas_.size()) + ".json"))
                                     .string();
        std::ofstream(ruta) << texto;
        rutas_.push_back(ruta);
        return ruta;
    }

private:
    std::string prefijo_;
    std::vector<std::string> rutas_;
};
