#include "utility/Crc.h"

#include "tests/support/AssertExpectation.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
const char CHECK_INPUT[] = "123456789";

using CrcFunction = unsigned short (Crc::*)(const void*, unsigned long, unsigned short) const;

struct KnownAnswer
{
    const char* name;
    CrcFunction function;
    unsigned short start;
    unsigned short expected;
};

// Published check values of the catalogued CRC-16 variants over "123456789".
const KnownAnswer KNOWN_ANSWERS[] = {
    {"MODBUS", &Crc::Crc16_C0C1, 0xFFFF, 0x4B37},
    {"ARC", &Crc::Crc16_C0C1, 0x0000, 0xBB3D},
    {"CCITT-FALSE", &Crc::Crc16_1021, 0xFFFF, 0x29B1},
    {"XMODEM", &Crc::Crc16_1021, 0x0000, 0x31C3},
};
}

TEST(Crc, CheckValuesWholeAndChainedAndEmpty)
{
    Crc& crc = Crc::GetInstance();
    for (const KnownAnswer& k : KNOWN_ANSWERS)
    {
        SCOPED_TRACE(k.name);
        EXPECT_EQ((crc.*k.function)(CHECK_INPUT, 9, k.start), k.expected);
        // Over "1234", then "56789" from the first result.
        const unsigned short first = (crc.*k.function)(CHECK_INPUT, 4, k.start);
        EXPECT_EQ((crc.*k.function)(CHECK_INPUT + 4, 5, first), k.expected);
        EXPECT_EQ((crc.*k.function)(CHECK_INPUT, 0, 0x1234), 0x1234);
    }
}

TEST(Crc, SingleBytesGiveTheTableEntries)
{
    Crc& crc = Crc::GetInstance();
    const unsigned char bytes[] = {0, 1, 2, 3, 0xFF};
    const unsigned short c0c1[] = {0x0000, 0xC0C1, 0xC181, 0x0140, 0x4040};
    const unsigned short x1021[] = {0x0000, 0x1021, 0x2042, 0x3063, 0x1EF0};
    for (size_t i = 0; i < sizeof(bytes); ++i)
    {
        EXPECT_EQ(crc.Crc16_C0C1(&bytes[i], 1, 0), c0c1[i]) << int(bytes[i]);
        EXPECT_EQ(crc.Crc16_1021(&bytes[i], 1, 0), x1021[i]) << int(bytes[i]);
    }
}

// Running the reflected CRC over data followed by its own CRC, low byte first, leaves zero:
// an independent check that the table and the update step agree.
TEST(Crc, ModbusResidueOverFrameAndCrc)
{
    Crc& crc = Crc::GetInstance();
    unsigned char frame[64];
    for (unsigned int i = 0; i < 62; ++i)
        frame[i] = static_cast<unsigned char>(i * 37 + 11);
    const unsigned short value = crc.Crc16_C0C1(frame, 62, 0xFFFF);
    frame[62] = static_cast<unsigned char>(value & 0xFF);
    frame[63] = static_cast<unsigned char>(value >> 8);
    EXPECT_EQ(crc.Crc16_C0C1(frame, 64, 0xFFFF), 0);
}

TEST(Crc, NullDataIsReportedAndReturnsTheStart)
{
    vktest::CExpectAssert expect("data != NULL", 2);
    EXPECT_EQ(Crc::GetInstance().Crc16_C0C1(nullptr, 5, 0xABCD), 0xABCD);
    EXPECT_EQ(Crc::GetInstance().Crc16_1021(nullptr, 5, 0xABCD), 0xABCD);
}
