#include "kivon/KivonLegacyDescriptors.h"

#include "common/utils/DbgAssert.h"
#include "utility/MathConversionUtility.h"

#include <cmath>
#include <cstring>

namespace
{
// Truncated toward zero, then cut to 16 bits, as the devices store them.
uint16_t Field(double value)
{
    return static_cast<uint16_t>(static_cast<int64_t>(value));
}

int16_t SignedField(double value)
{
    return static_cast<int16_t>(Field(value));
}

// Octaves x 100, truncated as the devices store it; a value a rounding error short of the next
// whole hundredth (0.71 octaves computing as 70.99999999) is that hundredth.
uint16_t BandwidthField(double octaves)
{
    constexpr double TOLERANCE = 1e-6;
    const double hundredths = octaves * 100.0;
    const double next = std::ceil(hundredths);
    return Field(next - hundredths < TOLERANCE ? next : hundredths);
}
}

namespace KivonLegacyDescriptors
{
KIVON_12EQ_LEGACY_FILTER_DESCRIPTOR EqFilter(unsigned long kind, double q_factor, double gain_db, double frequency,
                                             bool bypass)
{
    KIVON_12EQ_LEGACY_FILTER_DESCRIPTOR descriptor{0, 0, 0, 0};
    if (bypass || kind == 0)
        return descriptor;
    descriptor.gain = SignedField(gain_db * 100.0);
    descriptor.frequency = Field(frequency);
    if (kind < 1 || kind > 3)
    {
        CASSERT_FALSE();
        return descriptor;
    }
    descriptor.type = static_cast<uint16_t>(kind);
    if (kind == 1)
        descriptor.bandwidth = BandwidthField(CMathConversionUtility::GetInstance().ConvertQ_To_Bw_Octaves(q_factor));
    return descriptor;
}

KIVON_XOVER_FILTER_LEGACY_DESCRIPTOR XoverFilter(unsigned long kind, unsigned long order, double frequency, bool bypass)
{
    KIVON_XOVER_FILTER_LEGACY_DESCRIPTOR descriptor{0, 0};
    if (bypass || (kind != 5 && kind != 6) || (order != 1 && order != 3 && order != 5))
        return descriptor;
    const uint16_t first = kind == 6 ? 1 : 4;
    descriptor.code = static_cast<uint16_t>(first + order / 2);
    descriptor.frequency = Field(frequency);
    return descriptor;
}

KIVON_DYNAMIC_RANGE_COMPRESSION_LEGACY_DESCRIPTOR Compressor(double attack_ms, double release_ms, double hold_ms,
                                                             double post_gain_db, double threshold_db, double ratio)
{
    KIVON_DYNAMIC_RANGE_COMPRESSION_LEGACY_DESCRIPTOR descriptor;
    descriptor.attack = Field(attack_ms * 10.0);
    descriptor.release = Field(release_ms * 10.0);
    descriptor.hold = Field(hold_ms * 10.0);
    descriptor.post_gain = SignedField(post_gain_db * 100.0);
    descriptor.threshold = SignedField(threshold_db * 100.0);
    descriptor.ratio = Field(ratio * 100.0);
    descriptor.threshold_again = descriptor.threshold;
    descriptor.ratio_again = descriptor.ratio;
    return descriptor;
}

KIVON_RAW_DYNAMIC_RANGE_COMPRESSION RawCompressor(double attack_ms, double release_ms, double hold_ms,
                                                  double post_gain_db, double threshold_db, double ratio,
                                                  double ratio_limit, double sample_rate, double curve_start_db)
{
    CASSERT(sample_rate > 0);
    CASSERT(attack_ms > 0);
    CASSERT(release_ms > 0);
    CASSERT(ratio > 0);
    KIVON_RAW_DYNAMIC_RANGE_COMPRESSION record;
    std::memset(&record, 0, sizeof(record));
    if (sample_rate <= 0 || attack_ms <= 0 || release_ms <= 0 || ratio <= 0)
        return record;
    const CMathConversionUtility& math = CMathConversionUtility::GetInstance();
    record.attack = static_cast<float>(8690.0 / (attack_ms * sample_rate * 4.34));
    record.release = static_cast<float>(8690.0 / (release_ms * sample_rate * 96.0));
    record.hold = static_cast<int32_t>(sample_rate * hold_ms / 1000.0);
    record.post_gain = static_cast<float>(std::pow(10.0, post_gain_db / 40.0));
    for (unsigned long point = 0; point < KIVON_RAW_DYNAMIC_RANGE_COMPRESSION_CURVE_POINTS; ++point)
    {
        const double input = curve_start_db + 3.0 * static_cast<double>(point);
        double gain = 1.0;
        if (input > threshold_db)
            gain = math.DecibelToVoltageRatio(math.CalculateCompressedValue(input, threshold_db, ratio, ratio_limit) -
                                              input);
        record.curve[point] = static_cast<float>(gain);
    }
    return record;
}

KIVON_RAW_BIQUAD RawBiquad(const KIVON_RAW_HI_RES_BIQUAD& biquad)
{
    return KIVON_RAW_BIQUAD{static_cast<float>(biquad.b0), static_cast<float>(biquad.b1), static_cast<float>(biquad.b2),
                            static_cast<float>(biquad.a1), static_cast<float>(biquad.a2)};
}
}
