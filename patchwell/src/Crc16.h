#pragma once

#include <cstdint>

namespace patchwell
{
// CRC-16/XMODEM: polynomial 0x1021, most significant bit first, no reflection, no final xor.
class Crc16
{
public:
    static const uint16_t Crc_Table[256];
    // A length of 0 or less gives initial back.
    static uint16_t Calculate(const uint8_t* data, int length, uint16_t initial);
    static uint16_t Swap(uint16_t value) { return static_cast<uint16_t>((value << 8) | (value >> 8)); }
};
}
