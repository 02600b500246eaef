// Writes the benchmark antennas as files: an antenna file for vastreno-cli
// and a NEC-2 deck of the same dipoles, both by the program's own writers
// (one wire of modos segments per dipole, the source on the centre segment
// of each fed dipole, 300 MHz, free space, one cut of 251 directions at
// phi = 90 degrees).
//
//   vastreno-generar-bench DIRECTORIO_JSON DIRECTORIO_NEC
#include "bench/antenas.h"
#include "definition/archivo.h"
#include "definition/nec.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

bool Escribir(const std::string& nombre, const std::string& dir_json, const std::string& dir_nec,
              const std::vector<elemento>& elementos, const char* descripcion)
{
    ArchivoAntena antena;
    antena.frecuencia_ghz = 0.3L;
    antena.elementos = elementos;
    AntenaNec mazo;
    mazo.nombre = descripcion;
    mazo.frecuencia_mhz = 300;
    mazo.elementos = elementos;
    std::string error;
    if (!GuardarAntena(dir_json + "/" + nombre + ".json", antena, &error) ||
        !EscribirNec(dir_nec + "/" + nombre + ".nec", mazo, &error)) {
        std::fprintf(stderr, "vastreno-generar-bench: %s\n", error.c_str());
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "uso: vastreno-generar-bench DIRECTORIO_JSON DIRECTORIO_NEC\n");
        return 2;
    }
    const std::string dj = argv[1], dn = argv[2];
    bool ok = Escribir("rejilla_10x10", dj, dn, antenas::Rejilla(10, 10),
                       "10 x 10 dipoles 0.5 m, radius 1 mm, 0.25 m apart, all fed") &&
              Escribir("rejilla_20x10", dj, dn, antenas::Rejilla(20, 10),
                       "20 x 10 dipoles 0.5 m, radius 1 mm, 0.25 m apart, all fed") &&
              Escribir("irregular_10x10", dj, dn, antenas::Irregular(10, 10),
                       "100 dipoles of random length, radius and place, every fourth fed") &&
              Escribir("irregular_20x10", dj, dn, antenas::Irregular(20, 10),
                       "200 dipoles of random length, radius and place, every fourth fed");
    return ok ? 0 : 1;
}
