#pragma once

#include "main/src/KivonRawHiResBiquad.h"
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

    // A frequency as a point e^(jw) of the unit circle, with its double angle: computed once per
    // chart point and shared by every section evaluated there.
    struct UNIT_CIRCLE_POINT
    {
        double cos_w;
        double sin_w;
        double cos_2w;
        double sin_2w;
    };
    static UNIT_CIRCLE_POINT GetUnitCirclePoint(double device_sampling_frequency, double frequency);

    std::complex<double> GetComplexFrequencyResponse(double device_sampling_frequency, double frequency,
                                                     const KIVON_RAW_HI_RES_BIQUAD& biquad);
    static std::complex<double> GetComplexFrequencyResponse(const UNIT_CIRCLE_POINT& point,
                                                            const KIVON_RAW_HI_RES_BIQUAD& biquad)
    {
        // H = (b0 + b1 z^-1 + b2 z^-2) / (1 + a1 z^-1 + a2 z^-2) with z^-1 = e^(-jw); the division
        // is written out because the library's checked complex division costs several times
        // more, and the denominator of a stable section never vanishes on the unit circle.
        const double num_re = biquad.b0 + biquad.b1 * point.cos_w + biquad.b2 * point.cos_2w;
        const double num_im = -(biquad.b1 * point.sin_w + biquad.b2 * point.sin_2w);
        const double den_re = 1.0 + biquad.a1 * point.cos_w + biquad.a2 * point.cos_2w;
        const double den_im = -(biquad.a1 * point.sin_w + biquad.a2 * point.sin_2w);
        const double den_norm = den_re * den_re + den_im * den_im;
        return {(num_re * den_re + num_im * den_im) / den_norm, (num_im * den_re - num_re * den_im) / den_norm};
    }
    // The product of two responses. Written out: the library's checked product recovers
    // infinities at several times the cost, and the responses of designed sections are finite.
    static std::complex<double> MultiplyResponses(const std::complex<double>& a, const std::complex<double>& b)
    {
        return {a.real() * b.real() - a.imag() * b.imag(), a.real() * b.imag() + a.imag() * b.real()};
    }

    // Magnitude in dB (an exact zero gives -400 dB) and phase in degrees (-180..180).
    double ConvertComplexFrequencyToFrequencyResponse(const std::complex<double>& value);
    double ConvertComplexFrequencyToPhaseResponse(const std::complex<double>& value);

private:
    CFilterCoefficientsCalculation() = default;
    ~CFilterCoefficientsCalculation() = default;
    CFilterCoefficientsCalculation(const CFilterCoefficientsCalculation&) = delete;
    CFilterCoefficientsCalculation& operator=(const CFilterCoefficientsCalculation&) = delete;
};
