#pragma once

#include "WordKey.h"

#include <cstdint>
#include <vector>

namespace patchwell
{
// AES-128 in electronic codebook order, one 16-byte block at a time. The names follow what the
// devices expect: Decrypt runs the forward cipher and Encrypt the inverse one.
class Aes128
{
public:
    typedef WordKey Key;
    explicit Aes128(const Key& key) : _Key(key) {}

    // The length must be a multiple of 16, else std::invalid_argument
    // "Length must be multiple of AES_BLOCK_KEY_SIZE".
    std::vector<uint8_t> Encrypt(const std::vector<uint8_t>& data) const;
    std::vector<uint8_t> Decrypt(const std::vector<uint8_t>& data) const;

    // A byte times 2 in the cipher's field.
    static uint8_t GaloisMul2(uint8_t value)
    {
        return static_cast<uint8_t>((value << 1) ^ ((value & 0x80u) ? 0x1Bu : 0u));
    }

private:
    std::vector<uint8_t> Run(const std::vector<uint8_t>& data, bool forward) const;

    Key _Key;
};
}
