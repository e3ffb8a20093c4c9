#include "utility/MathConversionUtility.h"

#include "tests/support/AssertExpectation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <thread>

namespace
{
const CMathConversionUtility& Math()
{
    return CMathConversionUtility::GetInstance();
}

struct Example
{
    const char* name;
    double result;
    double expected;
};
}

// The worked examples, compared to the last bit.
TEST(MathConversionUtility, ExamplesToTheLastBit)
{
    const double inf = std::numeric_limits<double>::infinity();
    const Example examples[] = {
        {"ratio 1 in dB", Math().VoltageRatioToDecibel(1.0), 0.0},
        {"ratio 0.1 in dB", Math().VoltageRatioToDecibel(0.1), -20.0},
        {"ratio 0 in dB", Math().VoltageRatioToDecibel(0.0), -inf},
        {"value 0 against 1", Math().VoltageRatioToDecibel(0.0, 1.0), 0.0},
        {"value -1 against 1", Math().VoltageRatioToDecibel(-1.0, 1.0), 0.0},
        {"value 5 against 10", Math().VoltageRatioToDecibel(5.0, 10.0), 20.0 * std::log10(0.5)},
        {"0 dB", Math().DecibelToVoltageRatio(0.0), 1.0},
        {"3 dB", Math().DecibelToVoltageRatio(3.0), 1.4125375446227544},
        {"-20 dB", Math().DecibelToVoltageRatio(-20.0), 0.1},
        {"-20 dB of 8", Math().DecibelToVoltageRatio(-20.0, 8.0), 0.8},
        {"Q 2.871", Math().ConvertQ_To_Bw_Octaves(2.871), 0.49999999060416028},
        {"Q 1.414", Math().ConvertQ_To_Bw_Octaves(1.414), 1.0001452629850314},
        {"Q 0.404", Math().ConvertQ_To_Bw_Octaves(0.404), 3.0003389343255518},
        {"0.5 octave", Math().ConvertBw_Octaves_To_Q(0.5), 2.8709999455101496},
        {"1 octave", Math().ConvertBw_Octaves_To_Q(1.0), std::sqrt(2.0)},
        {"2 octaves", Math().ConvertBw_Octaves_To_Q(2.0), 2.0 / 3.0},
        {"3 octaves", Math().ConvertBw_Octaves_To_Q(3.0), 0.40406101782088433},
        {"1.1 ms at 48 kHz", double(Math().MillisecondsToSamples(1.1, 48000)), 53},
        {"1.2 ms at 48 kHz", double(Math().MillisecondsToSamples(1.2, 48000)), 58},
        {"2000 ms at 250 Hz", double(Math().MillisecondsToSamples(2000, 250)), 500},
        {"1100 us at 48 kHz", double(Math().MicrosecondToSamples(1100, 48000)), 53},
        {"-1 ms", double(Math().MillisecondsToSamples(-1.0, 48000)), 0},
        {"500 samples at 250 Hz", Math().SamplesToMilliseconds(500, 250), 2000},
        {"8191 samples at 48 kHz", Math().SamplesToMilliseconds(8191, 48000), 8191 / 48.0},
        {"48 samples at 48 kHz in us", Math().SamplesToMicrosecond(48, 48000), 1000},
        {"999 us", Math().MicrosecondsToMilliseconds(999), 0.999},
        {"1.9999 ms in us", double(Math().MillisecondsToMicroseconds(1.9999)), 1999},
        {"1000 ms in us", double(Math().MillisecondsToMicroseconds(1000)), 1000000},
        {"1000 m", Math().MeterToMilliseconds(1000), 2913.7529137529141},
        {"2000 ms", Math().MillisecondsToMeter(2000), 686.4},
        {"100 C", Math().CelsiusToFahrenheit(100), 212},
        {"-40 F", Math().FahrenheitToCelsius(-40), -40},
        {"1 ft", Math().FeetToMeter(1), 0.3048},
        {"0.3048 m", Math().MeterToFeet(0.3048), 1},
        {"band 0", Math().GetCenterFrequencyOctaveBand(0), 16},
        {"band 5", Math().GetCenterFrequencyOctaveBand(5), 500},
        {"band 10", Math().GetCenterFrequencyOctaveBand(10), 16000},
        {"1000 Hz down 1/48", Math().GetNearestFrequency(1000, true, 24), 985.66319864018749},
        {"1000 Hz up 1/48", Math().GetNearestFrequency(1000, false, 24), 1014.5453349375238},
        {"compressor", Math().CalculateCompressedValue(-10, -20, 4, 20), -17.5},
        {"limiter", Math().CalculateCompressedValue(-10, -20, 20, 20), -20},
        {"10 V on 8 ohm", Math().VoltToWatt(10, 8), 12.5},
        {"12.5 W on 8 ohm", Math().WattToVolt(12.5, 8), 10},
        {"0.1 V on 8 ohm", Math().VoltToWatt(0.1, 8), double(0.1f * 0.1f) / 8},
        {"2 W on 3 ohm", Math().WattToVolt(2, 3), double(std::sqrt(6.0f))},
    };
    for (const Example& e : examples)
        EXPECT_EQ(e.result, e.expected) << e.name;

    EXPECT_NEAR(Math().SamplesToMilliseconds(8191, 48000), 170.65, 0.005);
    // The bell-filter Q range that the equaliser editors derive from the bandwidth limits.
    EXPECT_NEAR(Math().ConvertBw_Octaves_To_Q(CMathConversionUtility::_Bandwidth_Factor_Max), 0.5107, 1e-4);
    EXPECT_NEAR(Math().ConvertBw_Octaves_To_Q(CMathConversionUtility::_Bandwidth_Factor_Min), 72.134, 1e-3);
    EXPECT_TRUE(std::isnan(Math().VoltageRatioToDecibel(-1.0)));
}

TEST(MathConversionUtility, RoundTripsAndTable)
{
    for (double q : {0.5107, 0.7071, 1.0, 2.0, 5.0, 30.0, 72.134})
        EXPECT_NEAR(Math().ConvertBw_Octaves_To_Q(Math().ConvertQ_To_Bw_Octaves(q)), q, q * 1e-9) << q;
    for (double db : {-80.0, -6.0, 0.0, 0.5, 12.0})
        EXPECT_NEAR(Math().VoltageRatioToDecibel(Math().DecibelToVoltageRatio(db)), db, 1e-12) << db;
    for (double ms : {0.0, 0.02, 1.5, 170.0})
        EXPECT_NEAR(Math().MillisecondsToMeter(Math().MeterToMilliseconds(ms)), ms, 1e-12) << ms;
    // Each band's limits lie around its centre, and the bands follow each other.
    for (int i = 0; i < CMathConversionUtility::OCTAVES_BAND_LIMITS_NUMBER; ++i)
    {
        const auto& band = CMathConversionUtility::_Octaves_Band[i];
        EXPECT_LT(band[0], band[1]);
        EXPECT_LT(band[1], band[2]);
        if (i > 0)
        {
            EXPECT_EQ(band[0], CMathConversionUtility::_Octaves_Band[i - 1][2]);
        }
    }
    EXPECT_EQ(&CMathConversionUtility::GetInstance(), &Math());
    const CMathConversionUtility* other = nullptr;
    std::thread([&] { other = &CMathConversionUtility::GetInstance(); }).join();
    EXPECT_EQ(other, &Math());
}

TEST(MathConversionUtility, FailedPreconditionsGoOnWithIeeeResults)
{
    const double inf = std::numeric_limits<double>::infinity();
    {
        vktest::CExpectAssert expect("vmax != 0", 2);
        EXPECT_EQ(Math().VoltageRatioToDecibel(2.0, 0.0), inf);
        EXPECT_EQ(Math().VoltageRatioToDecibel(0.0, 0.0), 0.0);
    }
    {
        vktest::CExpectAssert expect("band_index < OCTAVES_BAND_LIMITS_NUMBER");
        EXPECT_EQ(Math().GetCenterFrequencyOctaveBand(11), 0.0);
    }
    {
        vktest::CExpectAssert expect("bands_number > 0", 2);
        EXPECT_EQ(Math().GetNearestFrequency(1000, true, 0), 0.0);
        EXPECT_EQ(Math().GetNearestFrequency(1000, false, 0), inf);
    }
    {
        vktest::CExpectAssert expect("sound_speed > 0");
        EXPECT_EQ(Math().MeterToMilliseconds(10, 0), inf);
    }
    {
        vktest::CExpectAssert expect("impedence != 0.0", 3);
        EXPECT_EQ(Math().VoltToWatt(2, 0), inf);
        EXPECT_TRUE(std::isnan(Math().VoltToWatt(0, 0)));
        EXPECT_EQ(Math().WattToVolt(2, 0), 0.0);
    }
}
