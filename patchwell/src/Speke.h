#pragma once

#include "WordKey.h"

#include <cstdint>

namespace patchwell
{
// A Diffie-Hellman exchange over four independent 32-bit lanes whose generator is the shared
// base value modulo p.
class Speke
{
public:
    typedef WordKey Key;
    typedef WordKey Seed;

    Speke(uint64_t base, uint32_t modulus);

    // Uniform in 1 .. 2^32 - 1, from the system's cryptographic generator; 0 when it fails.
    static uint32_t GetRandomExp();
    static uint32_t ModularExponentiation(uint32_t base, uint32_t exponent, uint32_t modulus);

    // New secret exponents and public key, each public word strictly between 2 and p - 2.
    // False when no such key could be drawn.
    bool GeneratePublicKey();
    void CalculatePrivateKey(const Key& devicePublicKey);

    const Key& PublicKey() const { return _Public_Key; }
    const Key& PrivateKey() const { return _Private_Key; }

private:
    uint64_t _Base;
    uint32_t _Generator;
    uint32_t _Modulus;
    Key _Public_Key;
    Seed _Seed;
    Key _Private_Key;
};
}
