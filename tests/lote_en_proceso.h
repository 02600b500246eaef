// The batch analyser run inside the test process: its exit status and what it
// wrote to standard output and standard error, the antenna files written for
// it, and the impedances to hold its output against the model's own analysis.
#pragma once

#include "cli/lote.h"
#include "model/declara.h"
#include "pattern/estado.h"
#include "solver/calculo.h"
#include "solver/vastreno.h"

#include <nlohmann/json.hpp>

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
    // Of the run's analysis as it ended, all bits: the input impedances of
    // the fed elements in list order, the gain at the maximum and the half
    // beamwidth of its last cut.
    std::vector<complejo> impedancias;
    long double directividad = 0;
    long double anchohaz = 0;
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

// The input impedances of the fed elements of an analysis's list, in list
// order, once it is solved.
inline std::vector<complejo> Impedancias(const Calculo& an)
{
    std::vector<complejo> z;
    for (const elemento* e = an.primer_elemento; e; e = e->siguiente_elemento) {
        complejo c{};
        if (ImpedanciaEntrada(an, e, &c))
            z.push_back(c);
    }
    return z;
}

// EjecutarLote on the arguments, its two streams caught in temporary files
// and what is kept of its analysis; a sweep shares its points among child
// processes of `programa` if given.
inline ResultadoLote LoteEnProceso(const std::vector<std::string>& argumentos, const std::string& programa = {})
{
    std::FILE* salida = std::tmpfile();
    std::FILE* errores = std::tmpfile();
    ResultadoLote r;
    r.estado = EjecutarLote(argumentos, salida, errores, programa, [&r](const Analisis& an) {
        r.impedancias = Impedancias(an);
        r.directividad = an.DIRECTIVIDAD;
        r.anchohaz = an.ANCHOHAZ;
    });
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

// The same from the analyser's output document.
inline std::vector<complejo> ImpedanciasDelDocumento(const nlohmann::json& doc)
{
    std::vector<complejo> z;
    for (const auto& e : doc["elementos"])
        if (e["impedancia"].is_array())
            z.push_back({e["impedancia"][0].get<double>(), e["impedancia"][1].get<double>()});
    return z;
}
