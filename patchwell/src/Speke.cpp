#include "Speke.h"

#include <openssl/rand.h>

namespace patchwell
{
namespace
{
// Draws per lane before giving up; with a usable modulus almost every draw is accepted.
constexpr int MAX_DRAWS_PER_LANE = 1000;
}

Speke::Speke(uint64_t base, uint32_t modulus)
    : _Base(base), _Generator(modulus == 0 ? 0 : static_cast<uint32_t>(base % modulus)), _Modulus(modulus)
{
}

uint32_t Speke::GetRandomExp()
{
    for (int attempt = 0; attempt < 16; ++attempt)
    {
        uint32_t value = 0;
        if (RAND_bytes(reinterpret_cast<unsigned char*>(&value), sizeof(value)) != 1)
            return 0;
        if (value != 0)
            return value;
    }
    return 0;
}

uint32_t Speke::ModularExponentiation(uint32_t base, uint32_t exponent, uint32_t modulus)
{
    if (modulus == 0)
        return 0;
    uint64_t result = 1;
    uint64_t square = base % modulus;
    while (exponent != 0)
    {
        if (exponent & 1u)
            result = (result * square) % modulus;
        square = (square * square) % modulus;
        exponent >>= 1;
    }
    return static_cast<uint32_t>(result);
}

bool Speke::GeneratePublicKey()
{
    if (_Modulus < 7)
        return false;
    for (int lane = 0; lane < 4; ++lane)
    {
        bool found = false;
        for (int draw = 0; draw < MAX_DRAWS_PER_LANE && !found; ++draw)
        {
            const uint32_t exponent = GetRandomExp();
            if (exponent == 0)
                return false;
            const uint32_t value = ModularExponentiation(_Generator, exponent, _Modulus);
            if (value > 2 && value < _Modulus - 2)
            {
                _Public_Key.Set(lane, value);
                _Seed.Set(lane, exponent);
                found = true;
            }
        }
        if (!found)
            return false;
    }
    return true;
}

void Speke::CalculatePrivateKey(const Key& devicePublicKey)
{
    for (int lane = 0; lane < 4; ++lane)
        _Private_Key.Set(lane, ModularExponentiation(devicePublicKey.Get(lane), _Seed.Get(lane), _Modulus));
}
}
