#pragma once

#include <cstdint>

// Conversions between the units values are stored in and the units they are shown in or sent
// to devices in. Gains travel as linear voltage ratios (1.0 is 0 dB); delays are held in
// milliseconds. Every operation is a pure function of its arguments: callable from any thread.
class CMathConversionUtility
{
public:
    static constexpr int OCTAVES_BAND_LIMITS_NUMBER = 11;
    enum OCTAVE_BAND_LIMIT
    {
        OCTAVE_BAND_LOW = 0,
        OCTAVE_BAND_CENTER = 1,
        OCTAVE_BAND_HIGH = 2,
        OCTAVE_BAND_LIMIT_MAX = 3,
    };

    static constexpr double _Sound_Speed_Meter_Per_Seconds = 343.2;
    static constexpr double _Human_Udible_Audio_Spectrum_Low_Freq = 20.0;
    static constexpr double _Human_Udible_Audio_Spectrum_Hi_Freq = 20000.0;
    static constexpr double _Bandwidth_Factor_Min = 0.02;
    static constexpr double _Bandwidth_Factor_Max = 2.5;
    static constexpr double _Bandwidth_Q_Factor_Shelving_Max = 5.0;
    static constexpr double _Bandwidth_Gain_Factor_Shelving_Min = -12.0;
    static constexpr double _Bandwidth_Gain_Factor_Shelving_Max = 12.0;

    // Lower limit, centre and upper limit in Hz of the octave bands, lowest first.
    static constexpr double _Octaves_Band[OCTAVES_BAND_LIMITS_NUMBER][OCTAVE_BAND_LIMIT_MAX] = {
        {11, 16, 22},       {22, 31.5, 44},      {44, 63, 88},          {88, 125, 177},
        {177, 250, 355},    {355, 500, 710},     {710, 1000, 1420},     {1420, 2000, 2840},
        {2840, 4000, 5680}, {5680, 8000, 11360}, {11360, 16000, 22720},
    };

    static CMathConversionUtility& GetInstance();

    // 20 log10(ratio): 0 gives minus infinity.
    double VoltageRatioToDecibel(double ratio) const;
    // 20 log10(value / vmax); a value at or below 0 gives 0.
    double VoltageRatioToDecibel(double value, double vmax) const;
    double DecibelToVoltageRatio(double db) const;
    double DecibelToVoltageRatio(double db, double vmax) const;

    double ConvertBw_Octaves_To_Q(double bandwidth_octaves) const;
    double ConvertQ_To_Bw_Octaves(double q) const;

    // Sample counts are rounded half away from zero; times below zero give 0 samples.
    std::uint32_t MillisecondsToSamples(double milliseconds, double sample_rate) const;
    std::uint32_t MicrosecondToSamples(double microseconds, double sample_rate) const;
    double SamplesToMilliseconds(std::uint32_t samples, double sample_rate) const;
    double SamplesToMicrosecond(std::uint32_t samples, double sample_rate) const;
    double MicrosecondsToMilliseconds(double microseconds) const;
    // Truncated toward zero, not rounded.
    std::uint32_t MillisecondsToMicroseconds(double milliseconds) const;

    double MeterToMilliseconds(double meters, double sound_speed = _Sound_Speed_Meter_Per_Seconds) const;
    double MillisecondsToMeter(double milliseconds, double sound_speed = _Sound_Speed_Meter_Per_Seconds) const;
    double CelsiusToFahrenheit(double celsius) const;
    double FahrenheitToCelsius(double fahrenheit) const;
    double MeterToFeet(double meters) const;
    double FeetToMeter(double feet) const;

    // Centre of octave band band_index (0 .. 10); 0 for an index outside the table.
    double GetCenterFrequencyOctaveBand(int band_index) const;
    // frequency moved down or up by half a 1/bands_number-octave step.
    double GetNearestFrequency(double frequency, bool downward, std::uint32_t bands_number) const;
    // Output level of the compressor curve for an input above the threshold.
    double CalculateCompressedValue(const double& input, const double& threshold, const double& ratio,
                                    const double& ratio_limit) const;

    double VoltToWatt(double volts, double impedence) const;
    double WattToVolt(double watts, double impedence) const;

private:
    CMathConversionUtility() = default;
    ~CMathConversionUtility() = default;
    CMathConversionUtility(const CMathConversionUtility&) = delete;
    CMathConversionUtility& operator=(const CMathConversionUtility&) = delete;
};
