#include "utility/Crc.h"

#include "common/utils/DbgAssert.h"

#include <array>
#include <cstdint>

namespace
{
// Entry i is the CRC of the single byte i from a zero starting value.
constexpr std::array<std::uint16_t, 256> MakeTable1021()
{
    std::array<std::uint16_t, 256> table{};
    for (unsigned int i = 0; i < 256; ++i)
    {
        unsigned int crc = i << 8;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x8000u) ? ((crc << 1) ^ 0x1021u) : (crc << 1);
        table[i] = static_cast<std::uint16_t>(crc & 0xFFFFu);
    }
    return table;
}

constexpr std::array<std::uint16_t, 256> MakeTableC0C1()
{
    std::array<std::uint16_t, 256> table{};
    for (unsigned int i = 0; i < 256; ++i)
    {
        unsigned int crc = i;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1u) ? ((crc >> 1) ^ 0xA001u) : (crc >> 1);
        table[i] = static_cast<std::uint16_t>(crc);
    }
    return table;
}

constexpr std::array<std::uint16_t, 256> TABLE_1021 = MakeTable1021();
constexpr std::array<std::uint16_t, 256> TABLE_C0C1 = MakeTableC0C1();

static_assert(TABLE_1021[1] == 0x1021 && TABLE_1021[2] == 0x2042 && TABLE_1021[3] == 0x3063, "0x1021 table");
static_assert(TABLE_C0C1[1] == 0xC0C1 && TABLE_C0C1[2] == 0xC181 && TABLE_C0C1[3] == 0x0140, "0xA001 table");
}

Crc& Crc::GetInstance()
{
    static Crc instance;
    return instance;
}

unsigned short Crc::Crc16_1021(const void* data, unsigned long length, unsigned short crc) const
{
    CASSERT(data != NULL);
    if (data == NULL)
        return crc;
    const auto* bytes = static_cast<const unsigned char*>(data);
    unsigned int value = crc;
    for (unsigned long i = 0; i < length; ++i)
        value = ((value << 8) ^ TABLE_1021[((value >> 8) ^ bytes[i]) & 0xFFu]) & 0xFFFFu;
    return static_cast<unsigned short>(value);
}

unsigned short Crc::Crc16_C0C1(const void* data, unsigned long length, unsigned short crc) const
{
    CASSERT(data != NULL);
    if (data == NULL)
        return crc;
    const auto* bytes = static_cast<const unsigned char*>(data);
    unsigned int value = crc;
    for (unsigned long i = 0; i < length; ++i)
        value = (value >> 8) ^ TABLE_C0C1[(value ^ bytes[i]) & 0xFFu];
    return static_cast<unsigned short>(value);
}
