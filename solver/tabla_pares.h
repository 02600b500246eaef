// Table of the distinct pairs of modes of one matrix fill.  The mutual
// impedance of two modes depends only on the inputs of the pair (k being
// fixed during a fill: solver/impedancia.h, Entradas), so pairs whose inputs
// are equal to the last bit share one value.  The key holds the exact bits
// of the eight extended reals.  Qt-free.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

constexpr int VALORES_CLAVE = 8;

struct ClavePar {
    std::uint64_t mantisa[VALORES_CLAVE];
    std::uint16_t exponente[VALORES_CLAVE]; // sign and exponent
    bool operator==(const ClavePar&) const = default;
};

// The key of eight values and back.
ClavePar HacerClave(const long double (&valores)[VALORES_CLAVE]);
long double ValorDeClave(const ClavePar& clave, int cual);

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
