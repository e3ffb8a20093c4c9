#include "kivon/KivonLegacyDescriptors.h"

#include "tests/support/AssertExpectation.h"
#include "utility/MathConversionUtility.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace
{
template <typename T>
std::vector<uint8_t> BytesOf(const T& record)
{
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(&record);
    return std::vector<uint8_t>(bytes, bytes + sizeof(T));
}
}

TEST(KivonLegacyDescriptors, EqualiserAndCrossoverFilters)
{
    // A Q that makes 0.715 octaves: stored as 71 hundredths.
    const double q = CMathConversionUtility::GetInstance().ConvertBw_Octaves_To_Q(0.715);
    EXPECT_EQ(BytesOf(KivonLegacyDescriptors::EqFilter(1, q, 3.5, 1000.0, false)),
              (std::vector<uint8_t>{0x01, 0x00, 0x47, 0x00, 0x5E, 0x01, 0xE8, 0x03}));
    EXPECT_EQ(BytesOf(KivonLegacyDescriptors::EqFilter(2, q, -3.5, 80.7, false)),
              (std::vector<uint8_t>{0x02, 0x00, 0x00, 0x00, 0xA2, 0xFE, 0x50, 0x00}));
    EXPECT_EQ(BytesOf(KivonLegacyDescriptors::EqFilter(1, q, 3.5, 1000.0, true)), std::vector<uint8_t>(8, 0));
    {
        vktest::CExpectAssert expect("false");
        EXPECT_EQ(BytesOf(KivonLegacyDescriptors::EqFilter(7, q, 1.0, 100.0, false)),
                  (std::vector<uint8_t>{0x00, 0x00, 0x00, 0x00, 0x64, 0x00, 0x64, 0x00}));
    }

    EXPECT_EQ(BytesOf(KivonLegacyDescriptors::XoverFilter(5, 3, 120.0, false)),
              (std::vector<uint8_t>{0x05, 0x00, 0x78, 0x00}));
    EXPECT_EQ(BytesOf(KivonLegacyDescriptors::XoverFilter(6, 1, 2000.0, false)),
              (std::vector<uint8_t>{0x01, 0x00, 0xD0, 0x07}));
    EXPECT_EQ(BytesOf(KivonLegacyDescriptors::XoverFilter(6, 5, 2000.0, true)), std::vector<uint8_t>(4, 0));
    EXPECT_EQ(BytesOf(KivonLegacyDescriptors::XoverFilter(5, 2, 120.0, false)), std::vector<uint8_t>(4, 0));
}

// A bandwidth that is a whole hundredth of an octave reaches the device as that hundredth, although
// the Q it came from converts back with a rounding error on either side.
TEST(KivonLegacyDescriptors, BandwidthKeepsEveryHundredthOfAnOctave)
{
    const CMathConversionUtility& math = CMathConversionUtility::GetInstance();
    int short_by_rounding = 0;
    for (int hundredths = 2; hundredths <= 250; ++hundredths)
    {
        const double q = math.ConvertBw_Octaves_To_Q(hundredths / 100.0);
        if (math.ConvertQ_To_Bw_Octaves(q) * 100.0 < hundredths)
            ++short_by_rounding;
        EXPECT_EQ(KivonLegacyDescriptors::EqFilter(1, q, 0.0, 1000.0, false).bandwidth, hundredths) << hundredths;
    }
    EXPECT_GT(short_by_rounding, 0) << "the conversion's rounding errors are what this guards against";
    // The rule stays a truncation: 0.7149 octaves is 71 hundredths.
    EXPECT_EQ(KivonLegacyDescriptors::EqFilter(1, math.ConvertBw_Octaves_To_Q(0.7149), 0.0, 1000.0, false).bandwidth,
              71);
}

TEST(KivonLegacyDescriptors, Compressor)
{
    const KIVON_RAW_DYNAMIC_RANGE_COMPRESSION raw =
        KivonLegacyDescriptors::RawCompressor(1.0, 100.0, 10.0, 0.0, -20.0, 4.0, 20.0, 48000.0, -60.0);
    EXPECT_NEAR(raw.attack, 0.0417, 0.0001);
    EXPECT_NEAR(raw.release, 0.0000189, 0.0000001);
    EXPECT_EQ(raw.hold, 480);
    EXPECT_FLOAT_EQ(raw.post_gain, 1.0f);
    // -60 dB to +39 dB in steps of 3: unity up to the threshold, then 4:1 above it.
    EXPECT_FLOAT_EQ(raw.curve[0], 1.0f);
    EXPECT_FLOAT_EQ(raw.curve[13], 1.0f);                           // -21 dB
    EXPECT_NEAR(raw.curve[14], std::pow(10.0, -1.5 / 20.0), 1e-6);  // -18 dB in, -19.5 dB out
    EXPECT_NEAR(raw.curve[20], std::pow(10.0, -15.0 / 20.0), 1e-6); // 0 dB in, -15 dB out
    const KIVON_RAW_DYNAMIC_RANGE_COMPRESSION limiter =
        KivonLegacyDescriptors::RawCompressor(1.0, 100.0, 10.0, 6.0, -20.0, 20.0, 20.0, 48000.0, -60.0);
    EXPECT_NEAR(limiter.curve[20], std::pow(10.0, -20.0 / 20.0), 1e-6) << "a limiter holds the threshold";
    EXPECT_NEAR(limiter.post_gain, std::pow(10.0, 6.0 / 40.0), 1e-6);

    const KIVON_DYNAMIC_RANGE_COMPRESSION_LEGACY_DESCRIPTOR d =
        KivonLegacyDescriptors::Compressor(1.5, 100.0, 10.0, -2.5, -20.25, 4.0);
    EXPECT_EQ(BytesOf(d), (std::vector<uint8_t>{0x0F, 0x00, 0xE8, 0x03, 0x64, 0x00, 0x06, 0xFF, 0x17, 0xF8, 0x90, 0x01,
                                                0x17, 0xF8, 0x90, 0x01}));
}
