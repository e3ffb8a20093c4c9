#include "utility/MathConversionUtility.h"

#include "common/utils/DbgAssert.h"

#include <cmath>

namespace
{
constexpr double LN_2 = 0.6931471805599453;
constexpr double SQRT_2 = 1.4142135623730951;

// Rounded half away from zero, then kept within what a sample count can hold.
std::uint32_t ToSampleCount(double product)
{
    const double rounded = std::trunc(product >= 0 ? product + 0.5 : product - 0.5);
    if (!(rounded > 0)) // negative, zero or NaN
        return 0;
    if (rounded >= 4294967295.0)
        return UINT32_MAX;
    return static_cast<std::uint32_t>(rounded);
}
}

CMathConversionUtility& CMathConversionUtility::GetInstance()
{
    static CMathConversionUtility instance;
    return instance;
}

double CMathConversionUtility::VoltageRatioToDecibel(double ratio) const
{
    return 20.0 * std::log10(ratio);
}

double CMathConversionUtility::VoltageRatioToDecibel(double value, double vmax) const
{
    CASSERT(vmax != 0);
    if (value <= 0)
        return 0.0;
    return 20.0 * std::log10(value / vmax);
}

double CMathConversionUtility::DecibelToVoltageRatio(double db) const
{
    return std::pow(10.0, db / 20.0);
}

double CMathConversionUtility::DecibelToVoltageRatio(double db, double vmax) const
{
    return std::pow(10.0, db / 20.0) * vmax;
}

double CMathConversionUtility::ConvertBw_Octaves_To_Q(double bandwidth_octaves) const
{
    const double x = std::exp2(bandwidth_octaves);
    return std::sqrt(x) / (x - 1.0);
}

double CMathConversionUtility::ConvertQ_To_Bw_Octaves(double q) const
{
    // This order of operations fixes the result to the last bit.
    const double t = (q + q) * q;
    const double u = 1.0 + t;
    const double a = u / t;
    const double b = std::pow(u / (q * q), 2.0) * 0.25 - 1.0;
    return std::log(std::sqrt(b) + a) / LN_2;
}

std::uint32_t CMathConversionUtility::MillisecondsToSamples(double milliseconds, double sample_rate) const
{
    return ToSampleCount((sample_rate / 1000.0) * milliseconds);
}

std::uint32_t CMathConversionUtility::MicrosecondToSamples(double microseconds, double sample_rate) const
{
    return ToSampleCount((microseconds / 1000.0) * (sample_rate / 1000.0));
}

double CMathConversionUtility::SamplesToMilliseconds(std::uint32_t samples, double sample_rate) const
{
    return samples / (sample_rate / 1000.0);
}

double CMathConversionUtility::SamplesToMicrosecond(std::uint32_t samples, double sample_rate) const
{
    return samples / (sample_rate / 1000.0) * 1000.0;
}

double CMathConversionUtility::MicrosecondsToMilliseconds(double microseconds) const
{
    return microseconds / 1000.0;
}

std::uint32_t CMathConversionUtility::MillisecondsToMicroseconds(double milliseconds) const
{
    const double microseconds = std::trunc(milliseconds * 1000.0);
    if (!(microseconds > 0))
        return 0;
    if (microseconds >= 4294967295.0)
        return UINT32_MAX;
    return static_cast<std::uint32_t>(microseconds);
}

double CMathConversionUtility::MeterToMilliseconds(double meters, double sound_speed) const
{
    CASSERT(sound_speed > 0);
    return meters / sound_speed * 1000.0;
}

double CMathConversionUtility::MillisecondsToMeter(double milliseconds, double sound_speed) const
{
    return milliseconds / 1000.0 * sound_speed;
}

double CMathConversionUtility::CelsiusToFahrenheit(double celsius) const
{
    return celsius * 1.8 + 32.0;
}

double CMathConversionUtility::FahrenheitToCelsius(double fahrenheit) const
{
    return (fahrenheit - 32.0) / 1.8;
}

double CMathConversionUtility::MeterToFeet(double meters) const
{
    return meters / 0.3048;
}

double CMathConversionUtility::FeetToMeter(double feet) const
{
    return feet * 0.3048;
}

double CMathConversionUtility::GetCenterFrequencyOctaveBand(int band_index) const
{
    CASSERT(band_index < OCTAVES_BAND_LIMITS_NUMBER);
    CASSERT(band_index >= 0);
    if (band_index < 0 || band_index >= OCTAVES_BAND_LIMITS_NUMBER)
        return 0.0;
    return _Octaves_Band[band_index][OCTAVE_BAND_CENTER];
}

double CMathConversionUtility::GetNearestFrequency(double frequency, bool downward, std::uint32_t bands_number) const
{
    CASSERT(bands_number > 0);
    const double factor = std::pow(SQRT_2, 1.0 / static_cast<double>(bands_number));
    return downward ? frequency / factor : frequency * factor;
}

double CMathConversionUtility::CalculateCompressedValue(const double& input, const double& threshold,
                                                        const double& ratio, const double& ratio_limit) const
{
    if (ratio >= ratio_limit)
        return threshold;
    return (input - threshold) / ratio + threshold;
}

double CMathConversionUtility::VoltToWatt(double volts, double impedence) const
{
    CASSERT(impedence != 0.0);
    const float volts_single = static_cast<float>(volts);
    const float square = volts_single * volts_single;
    return static_cast<double>(square) / impedence;
}

double CMathConversionUtility::WattToVolt(double watts, double impedence) const
{
    CASSERT(impedence != 0.0);
    return static_cast<double>(std::sqrt(static_cast<float>(watts * impedence)));
}
