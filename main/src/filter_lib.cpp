#include "main/src/filter_lib.h"

#include <cmath>

const KIVON_RAW_HI_RES_BIQUAD Filter_Lib_Biquad_Coefficients_Init_Value = {1.0, 0.0, 0.0, 0.0, 0.0};

namespace
{
constexpr double FILTER_LIB_TWO_PI = 6.283185307179586;
constexpr uint32_t FILTER_LIB_SLOPE_INDEX_NUMBER = 6;

const uint32_t Biquad_Count_Per_Slope[FILTER_LIB_SLOPE_INDEX_NUMBER] = {1, 1, 2, 2, 3, 4};

// Linkwitz-Riley section quality factors; indices 0, 2 and 4 reuse the index-1 table, which
// leaves 2 and 4 without a usable second section.
const double Linkwitz_Riley_Q[FILTER_LIB_SLOPE_INDEX_NUMBER][FILTER_LIB_MAX_BIQUADS] = {
    {0.5, 0.0, 0.0, 0.0},   {0.5, 0.0, 0.0, 0.0}, {0.5, 0.0, 0.0, 0.0},
    {0.71, 0.71, 0.0, 0.0}, {0.5, 0.0, 0.0, 0.0}, {0.54, 1.34, 0.54, 1.34},
};

struct BUTTERWORTH_SECTION
{
    uint8_t used;
    uint8_t second_order;
    double q;
};

// Butterworth cascades; 36 and 48 dB per octave carry their own pole quality factors.
const BUTTERWORTH_SECTION Butterworth_Sections[FILTER_LIB_SLOPE_INDEX_NUMBER][FILTER_LIB_MAX_BIQUADS] = {
    {{1, 0, 1.0}, {0, 0, 1.0}, {0, 0, 1.0}, {0, 0, 1.0}},
    {{1, 1, 0.7071}, {0, 0, 1.0}, {0, 0, 1.0}, {0, 0, 1.0}},
    {{1, 1, 1.0}, {1, 0, 1.0}, {0, 0, 1.0}, {0, 0, 1.0}},
    {{1, 1, 0.5412}, {1, 1, 1.3065}, {0, 0, 1.0}, {0, 0, 1.0}},
    {{1, 1, 0.5176}, {1, 1, 0.7071}, {1, 1, 1.9319}, {0, 0, 1.0}},
    {{1, 1, 0.5098}, {1, 1, 0.6013}, {1, 1, 0.9000}, {1, 1, 2.5629}},
};

struct CHEBYSHEV_SECTION
{
    uint8_t used;
    uint8_t second_order;
    double k;
    double q;
};

// 1 dB ripple Chebyshev type I pole pairs, frequencies normalised to the end of the ripple band.
const CHEBYSHEV_SECTION Chebyshev_2_Poles[FILTER_LIB_MAX_BIQUADS] = {
    {1, 1, 1.05, 0.9565}, {0, 0, 1.0, 1.0}, {0, 0, 1.0, 1.0}, {0, 0, 1.0, 1.0}};
const CHEBYSHEV_SECTION Chebyshev_4_Poles[FILTER_LIB_MAX_BIQUADS] = {
    {1, 1, 0.5286, 0.7845}, {1, 1, 0.9932, 3.56}, {0, 0, 1.0, 1.0}, {0, 0, 1.0, 1.0}};
const CHEBYSHEV_SECTION Chebyshev_6_Poles[FILTER_LIB_MAX_BIQUADS] = {
    {1, 1, 0.3532, 0.7608}, {1, 1, 0.7468, 2.1977}, {1, 1, 0.9953, 8.0012}, {0, 0, 1.0, 1.0}};
const CHEBYSHEV_SECTION Chebyshev_8_Poles[FILTER_LIB_MAX_BIQUADS] = {
    {1, 1, 0.2651, 0.753}, {1, 1, 0.5838, 1.9564}, {1, 1, 0.8506, 4.2661}, {1, 1, 0.9971, 14.2445}};

const CHEBYSHEV_SECTION* const Chebyshev_Table_Per_Slope[FILTER_LIB_SLOPE_INDEX_NUMBER] = {
    Chebyshev_2_Poles, Chebyshev_2_Poles, Chebyshev_2_Poles, Chebyshev_4_Poles, Chebyshev_6_Poles, Chebyshev_8_Poles,
};

inline double Omega(double frequency, double sampling_rate)
{
    return (frequency * FILTER_LIB_TWO_PI) / sampling_rate;
}

inline int IsSectionStable(const KIVON_RAW_HI_RES_BIQUAD& bq)
{
    // Written so that a NaN anywhere makes the section unstable.
    return (std::fabs(bq.a1) < bq.a2 + 1.0 && std::fabs(bq.a2) < 1.0) ? 1 : 0;
}

void Flat(KIVON_RAW_HI_RES_BIQUAD* biquad)
{
    *biquad = Filter_Lib_Biquad_Coefficients_Init_Value;
}

void SecondOrderPass(KIVON_RAW_HI_RES_BIQUAD* bq, bool low_pass, double q, double frequency, double sampling_rate)
{
    const double w = Omega(frequency, sampling_rate);
    const double s = std::sin(w);
    const double c = std::cos(w);
    const double alpha = s / (q * 2.0);
    const double d = alpha + 1.0;
    bq->a1 = (-2.0 * c) / d;
    bq->a2 = (1.0 - alpha) / d;
    if (low_pass)
    {
        bq->b0 = ((1.0 - c) * 0.5) / d;
        bq->b1 = (1.0 - c) / d;
    }
    else
    {
        bq->b0 = ((c + 1.0) * 0.5) / d;
        bq->b1 = -(c + 1.0) / d;
    }
    bq->b2 = bq->b0;
}

void FirstOrderPass(KIVON_RAW_HI_RES_BIQUAD* bq, bool low_pass, double frequency, double sampling_rate)
{
    const double t = std::tan(Omega(frequency, sampling_rate) * 0.5);
    const double e = t + 1.0;
    bq->a1 = -(1.0 - t) / e;
    bq->a2 = 0.0;
    bq->b2 = 0.0;
    if (low_pass)
    {
        bq->b0 = t / e;
        bq->b1 = t / e;
    }
    else
    {
        bq->b0 = 1.0 / e;
        bq->b1 = -(1.0 / e);
    }
}

int StandardFormPass(KIVON_RAW_HI_RES_BIQUAD* bq, bool low_pass, double q, double k, double frequency,
                     double sampling_rate)
{
    const double w = Omega(frequency, sampling_rate);
    const double s = std::sin(w);
    const double c = std::cos(w);
    const double alpha = s / (q * 2.0);
    const double sum = 1.0 / k + k;
    const double difference = 1.0 / k - k;
    const double g = (sum + difference * c) / 2.0;
    const double a0 = g + alpha;
    bq->a1 = (-sum * c - difference) / a0;
    bq->a2 = (g - alpha) / a0;
    if (low_pass)
    {
        bq->b0 = k * (1.0 - c) / 2.0 / a0;
        bq->b1 = k * (1.0 - c) / a0;
    }
    else
    {
        bq->b0 = (1.0 + c) / 2.0 / (k * a0);
        bq->b1 = -(1.0 + c) / (k * a0);
    }
    bq->b2 = bq->b0;
    return IsSectionStable(*bq);
}

int Peaking(KIVON_RAW_HI_RES_BIQUAD* bq, double q, double gain_db, double frequency, double sampling_rate)
{
    const double w = Omega(frequency, sampling_rate);
    const double s = std::sin(w);
    const double c = std::cos(w);
    const double a = std::pow(10.0, gain_db / 40.0);
    const double alpha = s / (q * 2.0);
    const double d = alpha / a + 1.0;
    bq->a2 = (1.0 - alpha / a) / d;
    bq->a1 = (c * -2.0) / d;
    bq->b0 = (alpha * a + 1.0) / d;
    bq->b1 = (c * -2.0) / d;
    bq->b2 = (1.0 - alpha * a) / d;
    return IsSectionStable(*bq);
}

// Second-order shelves. slope_term is the square-root factor of the cookbook's alpha; the
// constant-slope shelves pass it computed with a zero slope deviation.
int Shelf(KIVON_RAW_HI_RES_BIQUAD* bq, bool high, double slope_term, double a, double w)
{
    const double s = std::sin(w);
    const double c = std::cos(w);
    const double p = a + 1.0;
    const double m = a - 1.0;
    const double beta = std::sqrt(a) * (slope_term * (s * 0.5));
    if (high)
    {
        const double l = p - m * c;
        const double a0 = beta * 2.0 + l;
        bq->a2 = (beta * -2.0 + l) / a0;
        const double r = m * c + p;
        bq->b0 = a * (2.0 * beta + r) / a0;
        bq->b1 = (-2.0 * a) * (c * p + m) / a0;
        bq->b2 = a * (-2.0 * beta + r) / a0;
        bq->a1 = 2.0 * (c * -p + m) / a0;
    }
    else
    {
        const double l = m * c + p;
        const double a0 = beta * 2.0 + l;
        bq->a2 = (beta * -2.0 + l) / a0;
        const double r = p - m * c;
        bq->b0 = a * (2.0 * beta + r) / a0;
        bq->b1 = (2.0 * a) * (c * -p + m) / a0;
        bq->b2 = a * (-2.0 * beta + r) / a0;
        bq->a1 = -2.0 * (c * p + m) / a0;
    }
    return IsSectionStable(*bq);
}

int VariableSlopeShelf(KIVON_RAW_HI_RES_BIQUAD* bq, uint32_t capacity, bool high, double shelf_slope, double gain_db,
                       double frequency, double sampling_rate)
{
    if (capacity < 1)
        return 0;
    if (gain_db == 0.0)
    {
        Flat(bq);
        return 1;
    }
    const double a = std::pow(10.0, gain_db / 40.0);
    const double slope_term = std::sqrt((1.0 / shelf_slope - 1.0) * (1.0 / a + a) + 2.0);
    return Shelf(bq, high, slope_term, a, Omega(frequency, sampling_rate));
}

int ConstantSlopeShelf(uint32_t slope_index, KIVON_RAW_HI_RES_BIQUAD* bq, uint32_t capacity, bool high, double gain_db,
                       double frequency, double sampling_rate)
{
    if (capacity < 1)
        return 0;
    if (gain_db == 0.0)
    {
        Flat(bq);
        return 1;
    }
    const double k = std::pow(10.0, std::fabs(gain_db) / 20.0);
    const double g = std::pow(10.0, gain_db / 20.0);
    if (slope_index == 0)
    {
        bq->a2 = 0.0;
        bq->b2 = 0.0;
        if (high)
        {
            const double t =
                std::sqrt(g) * std::tan(((frequency / std::sqrt(k)) * FILTER_LIB_TWO_PI / sampling_rate) * 0.5);
            const double h = 1.0 + t;
            bq->a1 = (t - 1.0) / h;
            bq->b0 = (g + t) / h;
            bq->b1 = (t - g) / h;
        }
        else
        {
            const double t = std::tan(((std::sqrt(k) * frequency) * FILTER_LIB_TWO_PI / sampling_rate) * 0.5);
            const double r = std::sqrt(g);
            const double l = r + t;
            bq->a1 = (t - r) / l;
            bq->b0 = (g * t + r) / l;
            bq->b1 = (g * t - r) / l;
        }
        return IsSectionStable(*bq);
    }
    if (slope_index == 1)
    {
        const double a = std::pow(10.0, gain_db / 40.0);
        const double shift = high ? std::pow(1.0 / k, 0.25) : std::pow(k, 0.25);
        const double w = ((shift * frequency) * FILTER_LIB_TWO_PI) / sampling_rate;
        const double slope_term = std::sqrt(0.0 * (1.0 / a + a) + 2.0);
        return Shelf(bq, high, slope_term, a, w);
    }
    // No constant-slope design for this slope: fail rather than leave stale coefficients.
    return 0;
}

uint32_t LinkwitzRiley(uint32_t slope_index, KIVON_RAW_HI_RES_BIQUAD* biquads, uint32_t capacity, bool low_pass,
                       double frequency, double sampling_rate)
{
    const uint32_t count = filter_lib_filter_bquad_size(slope_index);
    if (count == 0 || count > capacity)
        return 0;
    for (uint32_t i = 0; i < count; ++i)
    {
        SecondOrderPass(&biquads[i], low_pass, Linkwitz_Riley_Q[slope_index][i], frequency, sampling_rate);
        if (!IsSectionStable(biquads[i]))
            return 0;
    }
    return count;
}

uint32_t Butterworth(uint32_t slope_index, KIVON_RAW_HI_RES_BIQUAD* biquads, uint32_t capacity, bool low_pass,
                     double frequency, double sampling_rate)
{
    const uint32_t count = filter_lib_filter_bquad_size(slope_index);
    if (count == 0 || count > capacity)
        return 0;
    for (uint32_t i = 0; i < count; ++i)
    {
        const BUTTERWORTH_SECTION& section = Butterworth_Sections[slope_index][i];
        if (!section.used)
            return 0;
        if (section.second_order)
            SecondOrderPass(&biquads[i], low_pass, section.q, frequency, sampling_rate);
        else
            FirstOrderPass(&biquads[i], low_pass, frequency, sampling_rate);
        if (!IsSectionStable(biquads[i]))
            return 0;
    }
    return count;
}

uint32_t Chebyshev(uint32_t slope_index, KIVON_RAW_HI_RES_BIQUAD* biquads, bool low_pass, double frequency,
                   double sampling_rate)
{
    const uint32_t count = filter_lib_filter_bquad_size(slope_index);
    if (count == 0)
        return 0;
    const CHEBYSHEV_SECTION* table = Chebyshev_Table_Per_Slope[slope_index];
    for (uint32_t i = 0; i < count; ++i)
    {
        const double k = low_pass ? table[i].k : 1.0 / table[i].k;
        if (!StandardFormPass(&biquads[i], low_pass, table[i].q, k, frequency, sampling_rate))
            return 0;
    }
    return count;
}
}

uint32_t filter_lib_filter_bquad_size(uint32_t slope_index)
{
    return slope_index < FILTER_LIB_SLOPE_INDEX_NUMBER ? Biquad_Count_Per_Slope[slope_index] : 0;
}

uint32_t filter_lib_flat_filter_init(uint32_t slope_index, KIVON_RAW_HI_RES_BIQUAD* biquads)
{
    const uint32_t count = filter_lib_filter_bquad_size(slope_index);
    for (uint32_t i = 0; i < count; ++i)
        Flat(&biquads[i]);
    return count;
}

int filter_lib_biquad_filter_stable(const KIVON_RAW_HI_RES_BIQUAD* biquads, uint32_t count)
{
    for (uint32_t i = 0; i < count; ++i)
    {
        if (!IsSectionStable(biquads[i]))
            return 0;
    }
    return 1;
}

int filter_lib_peaking_filter(KIVON_RAW_HI_RES_BIQUAD* biquad, uint32_t capacity, double q, double gain_db,
                              double frequency, double sampling_rate)
{
    if (capacity < 1)
        return 0;
    if (gain_db == 0.0)
    {
        Flat(biquad);
        return 1;
    }
    return Peaking(biquad, q, gain_db, frequency, sampling_rate);
}

int filter_lib_qbell_filter(KIVON_RAW_HI_RES_BIQUAD* biquad, uint32_t capacity, double q, double gain_db,
                            double frequency, double sampling_rate)
{
    if (capacity < 1)
        return 0;
    if (gain_db == 0.0)
    {
        Flat(biquad);
        return 1;
    }
    // The bandwidth narrows with the gain, for boost and cut alike.
    const double e = std::pow(10.0, std::fabs(gain_db) / 40.0);
    return Peaking(biquad, q / e, gain_db, frequency, sampling_rate);
}

int filter_lib_low_pass_filter(KIVON_RAW_HI_RES_BIQUAD* biquad, double q, double frequency, double sampling_rate)
{
    SecondOrderPass(biquad, true, q, frequency, sampling_rate);
    return IsSectionStable(*biquad);
}

int filter_lib_high_pass_filter(KIVON_RAW_HI_RES_BIQUAD* biquad, double q, double frequency, double sampling_rate)
{
    SecondOrderPass(biquad, false, q, frequency, sampling_rate);
    return IsSectionStable(*biquad);
}

int filter_lib_standard_form_low_pass_filter(KIVON_RAW_HI_RES_BIQUAD* biquad, double q, double k, double frequency,
                                             double sampling_rate)
{
    return StandardFormPass(biquad, true, q, k, frequency, sampling_rate);
}

int filter_lib_standard_form_high_pass_filter(KIVON_RAW_HI_RES_BIQUAD* biquad, double q, double k, double frequency,
                                              double sampling_rate)
{
    return StandardFormPass(biquad, false, q, k, frequency, sampling_rate);
}

uint32_t filter_lib_linkwitz_rilay_low_pass_filter(uint32_t slope_index, KIVON_RAW_HI_RES_BIQUAD* biquads,
                                                   uint32_t capacity, double frequency, double sampling_rate)
{
    return LinkwitzRiley(slope_index, biquads, capacity, true, frequency, sampling_rate);
}

uint32_t filter_lib_linkwitz_rilay_high_pass_filter(uint32_t slope_index, KIVON_RAW_HI_RES_BIQUAD* biquads,
                                                    uint32_t capacity, double frequency, double sampling_rate)
{
    return LinkwitzRiley(slope_index, biquads, capacity, false, frequency, sampling_rate);
}

uint32_t filter_lib_butterworth_low_pass_filter(uint32_t slope_index, KIVON_RAW_HI_RES_BIQUAD* biquads,
                                                uint32_t capacity, double frequency, double sampling_rate)
{
    return Butterworth(slope_index, biquads, capacity, true, frequency, sampling_rate);
}

uint32_t filter_lib_butterworth_high_pass_filter(uint32_t slope_index, KIVON_RAW_HI_RES_BIQUAD* biquads,
                                                 uint32_t capacity, double frequency, double sampling_rate)
{
    return Butterworth(slope_index, biquads, capacity, false, frequency, sampling_rate);
}

uint32_t filter_lib_chebychev_1dB_low_pass_filter(uint32_t slope_index, KIVON_RAW_HI_RES_BIQUAD* biquads,
                                                  double frequency, double sampling_rate)
{
    return Chebyshev(slope_index, biquads, true, frequency, sampling_rate);
}

uint32_t filter_lib_chebychev_1dB_high_pass_filter(uint32_t slope_index, KIVON_RAW_HI_RES_BIQUAD* biquads,
                                                   double frequency, double sampling_rate)
{
    return Chebyshev(slope_index, biquads, false, frequency, sampling_rate);
}

int filter_lib_shelving_low_filter(KIVON_RAW_HI_RES_BIQUAD* biquad, uint32_t capacity, double shelf_slope,
                                   double gain_db, double frequency, double sampling_rate)
{
    return VariableSlopeShelf(biquad, capacity, false, shelf_slope, gain_db, frequency, sampling_rate);
}

int filter_lib_shelving_high_filter(KIVON_RAW_HI_RES_BIQUAD* biquad, uint32_t capacity, double shelf_slope,
                                    double gain_db, double frequency, double sampling_rate)
{
    return VariableSlopeShelf(biquad, capacity, true, shelf_slope, gain_db, frequency, sampling_rate);
}

int filter_lib_shelving_low_costant_slope_filter(uint32_t slope_index, KIVON_RAW_HI_RES_BIQUAD* biquad,
                                                 uint32_t capacity, double gain_db, double frequency,
                                                 double sampling_rate)
{
    return ConstantSlopeShelf(slope_index, biquad, capacity, false, gain_db, frequency, sampling_rate);
}

int filter_lib_shelving_high_costant_slope_filter(uint32_t slope_index, KIVON_RAW_HI_RES_BIQUAD* biquad,
                                                  uint32_t capacity, double gain_db, double frequency,
                                                  double sampling_rate)
{
    return ConstantSlopeShelf(slope_index, biquad, capacity, true, gain_db, frequency, sampling_rate);
}

int filter_lib_all_pass_filter(KIVON_RAW_HI_RES_BIQUAD* biquad, uint32_t capacity, double q, double frequency,
                               double sampling_rate)
{
    if (capacity < 1)
        return 0;
    const double w = Omega(frequency, sampling_rate);
    const double s = std::sin(w);
    const double c = std::cos(w);
    const double alpha = s / (q + q);
    const double d = alpha + 1.0;
    biquad->b0 = (1.0 - alpha) / d;
    biquad->a2 = biquad->b0;
    biquad->b1 = (c * -2.0) / d;
    biquad->a1 = biquad->b1;
    biquad->b2 = d / d;
    return IsSectionStable(*biquad);
}
