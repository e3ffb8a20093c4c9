#include "Crc16.h"

#include <array>

namespace patchwell
{
namespace
{
constexpr std::array<uint16_t, 256> MakeTable()
{
    std::array<uint16_t, 256> table{};
    for (unsigned i = 0; i < 256; ++i)
    {
        uint16_t reg = static_cast<uint16_t>(i << 8);
        for (int bit = 0; bit < 8; ++bit)
            reg = static_cast<uint16_t>((reg & 0x8000u) ? (reg << 1) ^ 0x1021u : reg << 1);
        table[i] = reg;
    }
    return table;
}
constexpr std::array<uint16_t, 256> TABLE = MakeTable();
}

const uint16_t Crc16::Crc_Table[256] = {
#define PW_ROW(i)                                                                                                      \
    TABLE[i], TABLE[i + 1], TABLE[i + 2], TABLE[i + 3], TABLE[i + 4], TABLE[i + 5], TABLE[i + 6], TABLE[i + 7]
#define PW_ROWS(i) PW_ROW(i), PW_ROW(i + 8), PW_ROW(i + 16), PW_ROW(i + 24)
    PW_ROWS(0),   PW_ROWS(32),  PW_ROWS(64), PW_ROWS(96), PW_ROWS(128),
    PW_ROWS(160), PW_ROWS(192), PW_ROWS(224)
#undef PW_ROWS
#undef PW_ROW
};

uint16_t Crc16::Calculate(const uint8_t* data, int length, uint16_t initial)
{
    uint16_t reg = initial;
    for (int i = 0; i < length; ++i)
        reg = static_cast<uint16_t>(Crc_Table[((reg >> 8) ^ data[i]) & 0xFFu] ^ (reg << 8));
    return reg;
}
}
