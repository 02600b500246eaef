// Writes the benchmark antennas as files: an antenna file for vastreno-cli
// and a NEC-2 deck of the same dipoles, both by the program's own writers
// (one wire of modos segments per dipole, the source on the centre segment
// of each fed dipole, 300 MHz, free space, one cut of 251 directions at
// phi = 90 degrees), and the decks of the frequency sweeps, whose FR card
// names the band.  With --grandes, the larger structures instead, which
// bench/comparar.sh writes where it runs them rather than keeping them in
// the tree: the 40 x 10 and 60 x 10 grids and irregular arrays (4400 and
// 6600 modes).
//
//   vastreno-generar-bench [--grandes] DIRECTORIO_JSON DIRECTORIO_NEC
#include "bench/antenas.h"
#include "definition/archivo.h"
#include "definition/constructores.h"
#include "definition/nec.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

bool Fallo(const std::string& error)
{
    std::fprintf(stderr, "vastreno-generar-bench: %s\n", error.c_str());
    return false;
}

AntenaNec Mazo(const std::vector<elemento>& elementos, const char* descripcion)
{
    AntenaNec mazo;
    mazo.nombre = descripcion;
    mazo.frecuencia_mhz = 300;
    mazo.elementos = elementos;
    return mazo;
}

bool Escribir(const std::string& nombre, const std::string& dir_json, const std::string& dir_nec,
              const std::vector<elemento>& elementos, const char* descripcion)
{
    ArchivoAntena antena;
    antena.frecuencia_ghz = 0.3L;
    antena.elementos = elementos;
    std::string error;
    if (!GuardarAntena(dir_json + "/" + nombre + ".json", antena, &error) ||
        !EscribirNec(dir_nec + "/" + nombre + ".nec", Mazo(elementos, descripcion), &error))
        return Fallo(error);
    return true;
}

// The deck of a sweep: the single analysis's deck with the band's FR card.
bool EscribirBarrido(const std::string& nombre, const std::string& dir_nec, const std::vector<elemento>& elementos,
                     const char* descripcion, const char* fr)
{
    std::string texto, error;
    if (!EscribirNecTexto(Mazo(elementos, descripcion), &texto, &error))
        return Fallo(error);
    const std::size_t inicio = texto.find("\nFR ");
    const std::size_t fin = inicio == std::string::npos ? inicio : texto.find('\n', inicio + 1);
    if (fin == std::string::npos)
        return Fallo("el mazo no tiene tarjeta FR");
    texto.replace(inicio + 1, fin - inicio - 1, fr);
    const std::string ruta = dir_nec + "/" + nombre + ".nec";
    std::FILE* f = std::fopen(ruta.c_str(), "w");
    const bool escrito = f && std::fputs(texto.c_str(), f) >= 0;
    if (f && std::fclose(f) != 0)
        return Fallo(ruta + ": no se pudo escribir");
    return escrito || Fallo(ruta + ": no se pudo escribir");
}

} // namespace

int main(int argc, char** argv)
{
    const bool grandes = argc == 4 && std::string(argv[1]) == "--grandes";
    if (argc != 3 && !grandes) {
        std::fprintf(stderr, "uso: vastreno-generar-bench [--grandes] DIRECTORIO_JSON DIRECTORIO_NEC\n");
        return 2;
    }
    if (grandes) {
        const std::string dj = argv[2], dn = argv[3];
        const bool ok = Escribir("rejilla_40x10", dj, dn, antenas::Rejilla(40, 10),
                                 "40 x 10 dipoles 0.5 m, radius 1 mm, 0.25 m apart, all fed") &&
                        Escribir("rejilla_60x10", dj, dn, antenas::Rejilla(60, 10),
                                 "60 x 10 dipoles 0.5 m, radius 1 mm, 0.25 m apart, all fed") &&
                        Escribir("irregular_40x10", dj, dn, antenas::Irregular(40, 10),
                                 "400 dipoles of random length, radius and place, every fourth fed") &&
                        Escribir("irregular_60x10", dj, dn, antenas::Irregular(60, 10),
                                 "600 dipoles of random length, radius and place, every fourth fed");
        return ok ? 0 : 1;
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
    // The frequency sweeps (bench/comparar.sh): the Yagis as the builder
    // makes them (bench/antenas/yagi*.json name the builder), their modes as
    // segments; 201 points from 250 to 350 MHz, and 21 for the grid.
    ValoresYagi yagi, yagi6;
    yagi6.nd = 6;
    std::vector<elemento> ey, ey6;
    ok = ok && ElementosYagi(yagi, Suelo{}, &ey) && ElementosYagi(yagi6, Suelo{}, &ey6) &&
         EscribirBarrido("yagi_barrido", dn, ey, "default Yagi: reflector, dipole, one director; 250-350 MHz",
                         "FR 0 201 0 0 250 0.5") &&
         EscribirBarrido("yagi6_barrido", dn, ey6, "Yagi with 6 directors; 250-350 MHz", "FR 0 201 0 0 250 0.5") &&
         EscribirBarrido("rejilla_10x10_barrido", dn, antenas::Rejilla(10, 10),
                         "10 x 10 dipoles 0.5 m, radius 1 mm, 0.25 m apart, all fed; 250-350 MHz",
                         "FR 0 21 0 0 250 5");
    return ok ? 0 : 1;
}
