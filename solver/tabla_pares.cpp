/*
 * Numbers distinct keys in order of first insertion, by linear probing over a power-of-two array
 * of slots. The slots hold only indices into the vector of keys, so growth rebuilds them and
 * leaves every number as it was. Insertion and lookup follow the same probe path, which ends at an
 * empty slot because at least half stay empty. Nothing locks, so a table being filled belongs to
 * one thread.
 */
#include "solver/tabla_pares.h"

#include "solver/aritmetica.h"

#include <cstring>

namespace {

inline std::uint64_t Mezcla(std::uint64_t x)
{
    x ^= x >> 30;
    x *= 0xbf58476d1ce4e5b9ULL;
    x ^= x >> 27;
    x *= 0x94d049bb133111ebULL;
    x ^= x >> 31;
    return x;
}

} // namespace

ClavePar HacerClave(const long double (&valores)[VALORES_CLAVE])
{
    ClavePar c;
    for (int q = 0; q < VALORES_CLAVE; ++q) {
        const Bits80 b = BitsDe(valores[q]);
        c.mantisa[q] = b.mantisa;
        c.exponente[q] = b.exponente;
    }
    return c;
}

long double ValorDeClave(const ClavePar& clave, int cual)
{
    // Zeroed because the ten bytes copied in do not cover the type's padding.
    unsigned char b[sizeof(long double)] = {};
    std::memcpy(b, &clave.mantisa[cual], 8);
    std::memcpy(b + 8, &clave.exponente[cual], 2);
    long double x;
    std::memcpy(&x, b, sizeof x);
    return x;
}

TablaPares::TablaPares(std::size_t previstos)
{
    std::size_t capacidad = 16;
    // A power of two lets the mask replace a modulo; 64 expected keys get 128 slots and fit
    // without growing.
    while (capacidad < 2 * previstos)
        capacidad *= 2;
    casillas_.assign(capacidad, 0);
    mascara_ = capacidad - 1;
    claves_.reserve(previstos);
}

std::uint64_t TablaPares::Dispersion(const ClavePar& c)
{
    std::uint64_t x = 0x9e3779b97f4a7c15ULL;
    for (int q = 0; q < VALORES_CLAVE; ++q)
        x = Mezcla(x ^ c.mantisa[q] ^ (static_cast<std::uint64_t>(c.exponente[q]) << 48) ^ (x << 7));
    return x;
}

std::uint32_t TablaPares::Insertar(const ClavePar& clave)
{
    std::uint64_t i = Dispersion(clave) & mascara_;
    for (;;) {
        const std::uint32_t v = casillas_[i];
        if (v == 0)
            break;
        if (claves_[v - 1] == clave)
            return v - 1;
        i = (i + 1) & mascara_;
    }
    const std::uint32_t numero = static_cast<std::uint32_t>(claves_.size());
    claves_.push_back(clave);
    casillas_[i] = numero + 1;
    // With 16 slots the ninth key gives 18 > 16 and doubles them.
    if (2 * claves_.size() > casillas_.size())
        Crecer();
    return numero;
}

long TablaPares::Buscar(const ClavePar& clave) const
{
    std::uint64_t i = Dispersion(clave) & mascara_;
    for (;;) {
        const std::uint32_t v = casillas_[i];
        if (v == 0)
            return -1;
        if (claves_[v - 1] == clave)
            return static_cast<long>(v - 1);
        i = (i + 1) & mascara_;
    }
}

void TablaPares::Crecer()
{
    const std::size_t capacidad = 2 * casillas_.size();
    casillas_.assign(capacidad, 0);
    mascara_ = capacidad - 1;
    for (std::size_t n = 0; n < claves_.size(); ++n) {
        std::uint64_t i = Dispersion(claves_[n]) & mascara_;
        // The stored keys are all distinct, so a free slot is enough and no comparison is needed.
        while (casillas_[i] != 0)
            i = (i + 1) & mascara_;
        casillas_[i] = static_cast<std::uint32_t>(n + 1);
    }
}

void TablaPares::Vaciar()
{
    // Numbering restarts at 0; clear() keeps the keys' storage.
    claves_.clear();
    casillas_.assign(16, 0);
    mascara_ = 15;
}
