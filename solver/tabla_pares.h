// Table of the distinct pairs of modes of one matrix fill.  The mutual
// impedance of two modes depends only on the transverse distance d (the
// axis distance plus the mean of the two radii), the axial separation h and
// the two half-lengths (k being fixed during a fill), so pairs whose four
// inputs are equal to the last bit share one value.  The key holds the
// exact bits of the four extended reals.  Qt-free.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct ClavePar {
    std::uint64_t mantisa[4];
    std::uint16_t exponente[4]; // sign and exponent
    bool operator==(const ClavePar&) const = default;
};

// The key of (d, h, delta1, delta2) and back.
ClavePar HacerClave(long double d, long double h, long double delta1, long double delta2);
long double ValorDeClave(const ClavePar& clave, int cual); // 0 d, 1 h, 2 delta1, 3 delta2

// Open-addressing hash set of keys; each key gets the number of its
// insertion (0, 1, 2, ...).
class TablaPares {
public:
    explicit TablaPares(std::size_t previstos = 64);
    // Number of the key, inserting it when new.
    std::uint32_t Insertar(const ClavePar& clave);
    // Number of the key, or -1 when it is not in the table.
    long Buscar(const ClavePar& clave) const;
    std::size_t Tamano() const { return claves_.size(); }
    const ClavePar& Clave(std::size_t numero) const { return claves_[numero]; }
    void Vaciar();
    // The hash of a key (its low bits choose the slot).
    static std::uint64_t Dispersion(const ClavePar& clave);

private:
    void Crecer();

    std::vector<std::uint32_t> casillas_; // number + 1; 0 empty
    std::vector<ClavePar> claves_;
    std::uint64_t mascara_ = 0;
};
