#pragma once

#include "kivon/KivonRawHiResBiquad.h"
#include "main/src/filter_lib.h"

#include <complex>
#include <cstdint>

// Designs the biquads of one equaliser filter from its type numbers and evaluates section
// responses for the charts. Stateless: any thread may use it.
class CFilterCoefficientsCalculation
{
public:
    struct BIQUADS_DESC
    {
        uint32_t number; // valid sections; 0 after a failed design
        KIVON_RAW_HI_RES_BIQUAD biquads[FILTER_LIB_MAX_BIQUADS];
    };

    static CFilterCoefficientsCalculation& GetInstance();

    int InitBQuad(KIVON_RAW_HI_RES_BIQUAD* biquad, uint32_t count);
    uint32_t InitBiquadsDesc(BIQUADS_DESC* biquads_desc, uint8_t order);
    bool IsFilterStable(const BIQUADS_DESC* biquads_desc);

    bool CalculateFlatFilterCoefficients(BIQUADS_DESC* biquads_desc);
    bool CalculateQBellFilterCoefficients(double q_factor, double gain, double frequency,
                                          double device_sampling_frequency, BIQUADS_DESC* biquads_desc);
    bool CalculatePeakingFilterCoefficients(double q_factor, double gain, double frequency,
                                            double device_sampling_frequency, BIQUADS_DESC* biquads_desc);
    bool CalculateAllPassFilterCoefficients(double q_factor, double frequency, double device_sampling_frequency,
                                            BIQUADS_DESC* biquads_desc);
    // type 2: constant-slope high shelf, 3: constant-slope low shelf (order = slope index);
    // 12 and 13: high and low shelf whose slope is q_factor.
    bool CalculateShelvingFilterCoefficients(uint8_t type, uint8_t order, double q_factor, double gain,
                                             double frequency, double device_sampling_frequency,
                                             BIQUADS_DESC* biquads_desc);
    // type 5: high pass, 6: low pass.
    bool CalculateLinkwitzrileyFilterCoefficients(uint8_t type, uint8_t order, double frequency,
                                                  double device_sampling_frequency, BIQUADS_DESC* biquads_desc);
    // type 7: high pass, 8: low pass.
    bool CalculateButterworthFilterCoefficients(uint8_t type, uint8_t order, double frequency,
                                                double device_sampling_frequency, BIQUADS_DESC* biquads_desc);

    uint32_t GetBiquadsCount(uint8_t order);

    std::complex<double> GetComplexFrequencyResponse(double device_sampling_frequency, double frequency,
                                                     const KIVON_RAW_HI_RES_BIQUAD& biquad);
    // Magnitude in dB (an exact zero gives -400 dB) and phase in degrees (-180..180).
    double ConvertComplexFrequencyToFrequencyResponse(const std::complex<double>& value);
    double ConvertComplexFrequencyToPhaseResponse(const std::complex<double>& value);

private:
    CFilterCoefficientsCalculation() = default;
    ~CFilterCoefficientsCalculation() = default;
    CFilterCoefficientsCalculation(const CFilterCoefficientsCalculation&) = delete;
    CFilterCoefficientsCalculation& operator=(const CFilterCoefficientsCalculation&) = delete;
};
