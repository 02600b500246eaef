// nec2c run on a deck: the input impedance of every source and the
// pattern it printed.  For the cross-checks against NEC-2 (Debian's nec2c,
// which scripts/preparar.sh installs).
#pragma once

#include "model/elemento.h"

#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

// What nec2c printed: the input impedance of every source, in the order of
// the EX cards, and the pattern (theta, phi, total power gain in dB, and
// the far field's theta and phi components in NEC's frame, magnitude and
// phase in degrees).
struct SalidaNec2c {
    std::vector<complejo> impedancias;
    struct Direccion {
        double theta, phi, db;
        double e_theta = 0, fase_theta = 0, e_phi = 0, fase_phi = 0;
    };
    std::vector<Direccion> diagrama;
    // Of each power budget, in order: the efficiency (a fraction, to the
    // four digits printed), the input power and the structure loss (W).
    std::vector<double> eficiencias, potencias_entrada, perdidas_estructura;
};

inline bool Nec2c(const std::string& mazo, SalidaNec2c* s, std::string* error)
{
    const std::string salida = mazo + ".out";
    const std::string orden = "nec2c -i '" + mazo + "' -o '" + salida + "' > /dev/null 2>&1";
    if (std::system(orden.c_str()) != 0) {
        *error = "nec2c no pudo con " + mazo + " (¿está instalado? scripts/preparar.sh lo instala)";
        return false;
    }
    std::stringstream leido;
    {
        std::ifstream f(salida);
        leido << f.rdbuf();
    }
    std::istringstream texto(leido.str());
    std::filesystem::remove(salida);
    std::string l;
    enum { nada, impedancias, diagrama } en = nada;
    int cabecera = 0;
    while (std::getline(texto, l)) {
        for (auto [clave, lista] : {std::pair{"INPUT POWER", &s->potencias_entrada},
                                    std::pair{"STRUCTURE LOSS", &s->perdidas_estructura}})
            if (const std::size_t e = l.find(clave); e != std::string::npos && l.find('=', e) != std::string::npos)
                lista->push_back(std::stod(l.substr(l.find('=', e) + 1)));
        if (const std::size_t e = l.find("EFFICIENCY"); e != std::string::npos && l.find('=', e) != std::string::npos) {
            s->eficiencias.push_back(std::stod(l.substr(l.find('=', e) + 1)) / 100);
            continue;
        }
        if (l.find("ANTENNA INPUT PARAMETERS") != std::string::npos) {
            en = impedancias;
            cabecera = 2;
            continue;
        }
        if (l.find("RADIATION PATTERNS") != std::string::npos) {
            en = diagrama;
            cabecera = 4;
            continue;
        }
        if (en == nada)
            continue;
        if (cabecera > 0) {
            --cabecera;
            continue;
        }
        std::istringstream campos(l);
        std::vector<std::string> c;
        for (std::string x; campos >> x;)
            c.push_back(x);
        // A line of a table begins with a number; any other ends it.
        const bool numerica = !c.empty() && (std::isdigit(static_cast<unsigned char>(c[0][0])) || c[0][0] == '-');
        if (!numerica) {
            en = nada;
        } else if (en == impedancias && c.size() >= 10) {
            s->impedancias.push_back({std::stold(c[6]), std::stold(c[7])});
        } else if (en == diagrama && c.size() >= 5) {
            SalidaNec2c::Direccion d{std::stod(c[0]), std::stod(c[1]), std::stod(c[4])};
            // The field's four numbers are the last ones (the sense of the
            // polarisation is left blank where there is no field).
            if (c.size() >= 11) {
                const std::size_t e = c.size() - 4;
                d.e_theta = std::stod(c[e]);
                d.fase_theta = std::stod(c[e + 1]);
                d.e_phi = std::stod(c[e + 2]);
                d.fase_phi = std::stod(c[e + 3]);
            }
            s->diagrama.push_back(d);
        } else {
            en = nada;
        }
    }
    return true;
}

// nec2c run on the text of a deck, written for the run to a file of the
// temporary folder named by `nombre` and the process, and removed after it.
inline bool Nec2cDeTexto(const std::string& texto, const std::string& nombre, SalidaNec2c* s, std::string* error)
{
    const std::string ruta =
        (std::filesystem::temp_directory_path() / ("vastreno_" + nombre + "_" + std::to_string(::getpid()) + ".nec"))
            .string();
    {
        std::ofstream f(ruta);
        f << texto;
    }
    const bool hecho = Nec2c(ruta, s, error);
    std::filesystem::remove(ruta);
    return hecho;
}
