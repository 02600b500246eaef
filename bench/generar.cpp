// Writes the benchmark antennas as files: a JSON antenna for vastreno-cli
// and a NEC input deck of the same dipoles (one wire of modos segments per
// dipole, the source on the centre segment of each fed dipole, 300 MHz,
// free space, one cut of 251 directions at phi = 90 degrees).
//
//   vastreno-generar-bench DIRECTORIO_JSON DIRECTORIO_NEC
#include "bench/antenas.h"
#include "definition/constructores.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

// The frequency card of a single analysis at 300 MHz.
const char* const FR_300 = "FR 0 1 0 0 300 0";

bool Escribir(const std::string& nombre, const std::string& dir_json, const std::string& dir_nec,
              const std::vector<elemento>& elementos, const char* descripcion, const char* fr = FR_300,
              bool con_json = true)
{
    const std::string ruta_json = dir_json + "/" + nombre + ".json";
    std::FILE* f = con_json ? std::fopen(ruta_json.c_str(), "w") : nullptr;
    if (con_json && !f)
        return false;
    if (f) {
    std::fprintf(f, "{\n  \"frecuencia_mhz\": 300,\n  \"elementos\": [\n");
    for (std::size_t q = 0; q < elementos.size(); ++q) {
        const elemento& e = elementos[q];
        std::fprintf(f,
                     "    {\"tipo\": \"dipolo\", \"longitud\": %.17g, \"radio\": %.17g, \"modos_dipolo\": %d, "
                     "\"posicion\": [%.17g, %.17g, %.17g], \"alimentacion\": [%.17g, %.17g]}%s\n",
                     static_cast<double>(e.longitud), static_cast<double>(e.radio), e.modos_dipolo,
                     static_cast<double>(e.posicion.x), static_cast<double>(e.posicion.y),
                     static_cast<double>(e.posicion.z), static_cast<double>(e.alimentacion.r),
                     static_cast<double>(e.alimentacion.i), q + 1 < elementos.size() ? "," : "");
    }
    std::fprintf(f, "  ]\n}\n");
    std::fclose(f);
    }

    const std::string ruta_nec = dir_nec + "/" + nombre + ".nec";
    f = std::fopen(ruta_nec.c_str(), "w");
    if (!f)
        return false;
    std::fprintf(f, "CM %s\nCM written by vastreno-generar-bench\nCE\n", descripcion);
    for (std::size_t q = 0; q < elementos.size(); ++q) {
        const elemento& e = elementos[q];
        const double x = static_cast<double>(e.posicion.x), y = static_cast<double>(e.posicion.y);
        const double z = static_cast<double>(e.posicion.z), l = static_cast<double>(e.longitud);
        std::fprintf(f, "GW %zu %d %.9g %.9g %.9g %.9g %.9g %.9g %.9g\n", q + 1, e.modos_dipolo, x, y, z - l / 2,
                     x, y, z + l / 2, static_cast<double>(e.radio));
    }
    std::fprintf(f, "GE 0\n");
    for (std::size_t q = 0; q < elementos.size(); ++q) {
        const elemento& e = elementos[q];
        if (e.alimentacion.r != 0 || e.alimentacion.i != 0)
            std::fprintf(f, "EX 0 %zu %d 0 %.9g %.9g\n", q + 1, e.modos_dipolo / 2 + 1,
                         static_cast<double>(e.alimentacion.r), static_cast<double>(e.alimentacion.i));
    }
    std::fprintf(f, "%s\nRP 0 251 1 1000 -180 90 1.44 0\nEN\n", fr);
    std::fclose(f);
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
    // The frequency sweeps (bench/comparar_barrido.sh): the Yagis as the
    // builder makes them (bench/antenas/yagi*.json name the builder), their
    // modes as segments; 201 points from 250 to 350 MHz, and 21 for the grid.
    ValoresYagi yagi, yagi6;
    yagi6.nd = 6;
    std::vector<elemento> ey, ey6;
    ok = ok && ElementosYagi(yagi, &ey) && ElementosYagi(yagi6, &ey6) &&
         Escribir("yagi_barrido", dj, dn, ey, "default Yagi: reflector, dipole, one director; 250-350 MHz",
                  "FR 0 201 0 0 250 0.5", false) &&
         Escribir("yagi6_barrido", dj, dn, ey6, "Yagi with 6 directors; 250-350 MHz", "FR 0 201 0 0 250 0.5",
                  false) &&
         Escribir("rejilla_10x10_barrido", dj, dn, antenas::Rejilla(10, 10),
                  "10 x 10 dipoles 0.5 m, radius 1 mm, 0.25 m apart, all fed; 250-350 MHz", "FR 0 21 0 0 250 5",
                  false);
    return ok ? 0 : 1;
}
