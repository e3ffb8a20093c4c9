#include "main/src/FilterCoefficientsCalculation.h"

#include "QsLogging/QsLog.h"
#include "common/utils/DbgAssert.h"

#include <cfloat>
#include <cmath>

namespace
{
constexpr double TWO_PI = 6.283185307179586;
constexpr double RADIANS_TO_DEGREES = 180.0 / 3.141592653589793;
constexpr double ZERO_MAGNITUDE = 1e-20;
constexpr double DECIBELS_PER_NATURAL_LOG_OF_POWER = 10.0 / 2.302585092994046; // 10 / ln(10)

bool CheckDescriptor(const CFilterCoefficientsCalculation::BIQUADS_DESC* biquads_desc, int line)
{
    if (biquads_desc != nullptr)
        return true;
    CASSERT_REPORT(__FILE__, line, "biquads_desc != NULL");
    return false;
}

bool Finish(CFilterCoefficientsCalculation::BIQUADS_DESC* biquads_desc, uint32_t result)
{
    biquads_desc->number = result;
    return result != 0;
}
}

CFilterCoefficientsCalculation& CFilterCoefficientsCalculation::GetInstance()
{
    static CFilterCoefficientsCalculation instance;
    return instance;
}

int CFilterCoefficientsCalculation::InitBQuad(KIVON_RAW_HI_RES_BIQUAD* biquad, uint32_t /*count*/)
{
    *biquad = Filter_Lib_Biquad_Coefficients_Init_Value;
    return 1;
}

uint32_t CFilterCoefficientsCalculation::InitBiquadsDesc(BIQUADS_DESC* biquads_desc, uint8_t order)
{
    if (!CheckDescriptor(biquads_desc, __LINE__))
        return 0;
    biquads_desc->number = filter_lib_flat_filter_init(order, biquads_desc->biquads);
    return biquads_desc->number;
}

bool CFilterCoefficientsCalculation::IsFilterStable(const BIQUADS_DESC* biquads_desc)
{
    if (!CheckDescriptor(biquads_desc, __LINE__))
        return false;
    const uint32_t count =
        biquads_desc->number < FILTER_LIB_MAX_BIQUADS ? biquads_desc->number : FILTER_LIB_MAX_BIQUADS;
    return filter_lib_biquad_filter_stable(biquads_desc->biquads, count) != 0;
}

bool CFilterCoefficientsCalculation::CalculateFlatFilterCoefficients(BIQUADS_DESC* biquads_desc)
{
    if (!CheckDescriptor(biquads_desc, __LINE__))
        return false;
    biquads_desc->biquads[0] = Filter_Lib_Biquad_Coefficients_Init_Value;
    biquads_desc->number = 1;
    return true;
}

bool CFilterCoefficientsCalculation::CalculateQBellFilterCoefficients(double q_factor, double gain, double frequency,
                                                                      double device_sampling_frequency,
                                                                      BIQUADS_DESC* biquads_desc)
{
    if (!CheckDescriptor(biquads_desc, __LINE__))
        return false;
    return Finish(biquads_desc, filter_lib_qbell_filter(biquads_desc->biquads, FILTER_LIB_MAX_BIQUADS, q_factor, gain,
                                                        frequency, device_sampling_frequency));
}

bool CFilterCoefficientsCalculation::CalculatePeakingFilterCoefficients(double q_factor, double gain, double frequency,
                                                                        double device_sampling_frequency,
                                                                        BIQUADS_DESC* biquads_desc)
{
    if (!CheckDescriptor(biquads_desc, __LINE__))
        return false;
    return Finish(biquads_desc, filter_lib_peaking_filter(biquads_desc->biquads, FILTER_LIB_MAX_BIQUADS, q_factor, gain,
                                                          frequency, device_sampling_frequency));
}

bool CFilterCoefficientsCalculation::CalculateAllPassFilterCoefficients(double q_factor, double frequency,
                                                                        double device_sampling_frequency,
                                                                        BIQUADS_DESC* biquads_desc)
{
    if (!CheckDescriptor(biquads_desc, __LINE__))
        return false;
    return Finish(biquads_desc, filter_lib_all_pass_filter(biquads_desc->biquads, FILTER_LIB_MAX_BIQUADS, q_factor,
                                                           frequency, device_sampling_frequency));
}

bool CFilterCoefficientsCalculation::CalculateShelvingFilterCoefficients(uint8_t type, uint8_t order, double q_factor,
                                                                         double gain, double frequency,
                                                                         double device_sampling_frequency,
                                                                         BIQUADS_DESC* biquads_desc)
{
    if (!CheckDescriptor(biquads_desc, __LINE__))
        return false;
    KIVON_RAW_HI_RES_BIQUAD* bq = biquads_desc->biquads;
    int result = 0;
    switch (type)
    {
    case 2:
    case 3:
        result = (type == 2) ? filter_lib_shelving_high_costant_slope_filter(order, bq, FILTER_LIB_MAX_BIQUADS, gain,
                                                                             frequency, device_sampling_frequency)
                             : filter_lib_shelving_low_costant_slope_filter(order, bq, FILTER_LIB_MAX_BIQUADS, gain,
                                                                            frequency, device_sampling_frequency);
        break;
    case 12:
        result = filter_lib_shelving_high_filter(bq, FILTER_LIB_MAX_BIQUADS, q_factor, gain, frequency,
                                                 device_sampling_frequency);
        break;
    case 13:
        result = filter_lib_shelving_low_filter(bq, FILTER_LIB_MAX_BIQUADS, q_factor, gain, frequency,
                                                device_sampling_frequency);
        break;
    default: CASSERT_FALSE(); break;
    }
    if (result == 0 && (type == 2 || type == 3) && order > 1)
    {
        QLOG_WARN() << "constant-slope shelf: no design for slope index" << order;
    }
    return Finish(biquads_desc, static_cast<uint32_t>(result));
}

bool CFilterCoefficientsCalculation::CalculateLinkwitzrileyFilterCoefficients(uint8_t type, uint8_t order,
                                                                              double frequency,
                                                                              double device_sampling_frequency,
                                                                              BIQUADS_DESC* biquads_desc)
{
    if (!CheckDescriptor(biquads_desc, __LINE__))
        return false;
    uint32_t result = 0;
    if (type == 5)
        result = filter_lib_linkwitz_rilay_high_pass_filter(order, biquads_desc->biquads, FILTER_LIB_MAX_BIQUADS,
                                                            frequency, device_sampling_frequency);
    else if (type == 6)
        result = filter_lib_linkwitz_rilay_low_pass_filter(order, biquads_desc->biquads, FILTER_LIB_MAX_BIQUADS,
                                                           frequency, device_sampling_frequency);
    else
        CASSERT_FALSE();
    return Finish(biquads_desc, result);
}

bool CFilterCoefficientsCalculation::CalculateButterworthFilterCoefficients(uint8_t type, uint8_t order,
                                                                            double frequency,
                                                                            double device_sampling_frequency,
                                                                            BIQUADS_DESC* biquads_desc)
{
    if (!CheckDescriptor(biquads_desc, __LINE__))
        return false;
    uint32_t result = 0;
    if (type == 7)
        result = filter_lib_butterworth_high_pass_filter(order, biquads_desc->biquads, FILTER_LIB_MAX_BIQUADS,
                                                         frequency, device_sampling_frequency);
    else if (type == 8)
        result = filter_lib_butterworth_low_pass_filter(order, biquads_desc->biquads, FILTER_LIB_MAX_BIQUADS, frequency,
                                                        device_sampling_frequency);
    else
        CASSERT_FALSE();
    return Finish(biquads_desc, result);
}

uint32_t CFilterCoefficientsCalculation::GetBiquadsCount(uint8_t order)
{
    return filter_lib_filter_bquad_size(order);
}

CFilterCoefficientsCalculation::UNIT_CIRCLE_POINT
CFilterCoefficientsCalculation::GetUnitCirclePoint(double device_sampling_frequency, double frequency)
{
    const double w = (TWO_PI / device_sampling_frequency) * frequency;
    const double c = std::cos(w);
    const double s = std::sin(w);
    return {c, s, c * c - s * s, 2.0 * s * c};
}

std::complex<double> CFilterCoefficientsCalculation::GetComplexFrequencyResponse(double device_sampling_frequency,
                                                                                 double frequency,
                                                                                 const KIVON_RAW_HI_RES_BIQUAD& bq)
{
    return GetComplexFrequencyResponse(GetUnitCirclePoint(device_sampling_frequency, frequency), bq);
}

double CFilterCoefficientsCalculation::ConvertComplexFrequencyToFrequencyResponse(const std::complex<double>& value)
{
    // 10 log10 of the squared modulus, through the natural logarithm (log10 costs about twice
    // as much, and a chart takes one per filter and point); values whose square leaves the
    // normal range take the modulus itself.
    const double squared = value.real() * value.real() + value.imag() * value.imag();
    if (squared >= DBL_MIN && squared <= DBL_MAX)
        return DECIBELS_PER_NATURAL_LOG_OF_POWER * std::log(squared);
    double magnitude = std::abs(value);
    if (magnitude == 0.0)
        magnitude = ZERO_MAGNITUDE;
    return 20.0 * std::log10(magnitude);
}

double CFilterCoefficientsCalculation::ConvertComplexFrequencyToPhaseResponse(const std::complex<double>& value)
{
    return std::atan2(value.imag(), value.real()) * RADIANS_TO_DEGREES;
}
