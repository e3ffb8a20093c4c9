#include "main/src/FilterCoefficientsCalculation.h"
#include "main/src/filter_lib.h"
#include "tests/support/AssertExpectation.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <complex>
#include <functional>
#include <limits>
#include <vector>

using vktest::CExpectAssert;
using BIQUADS_DESC = CFilterCoefficientsCalculation::BIQUADS_DESC;

namespace
{
CFilterCoefficientsCalculation& Calc()
{
    return CFilterCoefficientsCalculation::GetInstance();
}

enum class DESIGN
{
    QBELL,
    PEAKING,
    SHELVING,
    BUTTERWORTH,
    LINKWITZ_RILEY,
    ALL_PASS,
};

// Coefficients in the record's order: b0, b1, b2, a1, a2.
struct GOLDEN_CASE
{
    const char* name;
    DESIGN design;
    uint8_t type;
    uint8_t order;
    double q;
    double gain;
    double frequency;
    double sampling;
    uint32_t number;
    KIVON_RAW_HI_RES_BIQUAD expected[2];
};

bool RunDesign(const GOLDEN_CASE& c, BIQUADS_DESC* desc)
{
    switch (c.design)
    {
    case DESIGN::QBELL: return Calc().CalculateQBellFilterCoefficients(c.q, c.gain, c.frequency, c.sampling, desc);
    case DESIGN::PEAKING: return Calc().CalculatePeakingFilterCoefficients(c.q, c.gain, c.frequency, c.sampling, desc);
    case DESIGN::SHELVING:
        return Calc().CalculateShelvingFilterCoefficients(c.type, c.order, c.q, c.gain, c.frequency, c.sampling, desc);
    case DESIGN::BUTTERWORTH:
        return Calc().CalculateButterworthFilterCoefficients(c.type, c.order, c.frequency, c.sampling, desc);
    case DESIGN::LINKWITZ_RILEY:
        return Calc().CalculateLinkwitzrileyFilterCoefficients(c.type, c.order, c.frequency, c.sampling, desc);
    case DESIGN::ALL_PASS: return Calc().CalculateAllPassFilterCoefficients(c.q, c.frequency, c.sampling, desc);
    }
    return false;
}

// Reference coefficients of the devices' designs, reproduced to within one double epsilon.
const GOLDEN_CASE Golden_Cases[] = {
    {"qbell 61 Hz cut",
     DESIGN::QBELL,
     1,
     0,
     1.4142135623730951,
     -21.7,
     61,
     96000,
     1,
     {{0.984510526085584, -1.9662299528154268, 0.9817350972761479, -1.9662299528154268, 0.966245623361732}}},
    {"qbell 537 Hz boost",
     DESIGN::QBELL,
     1,
     0,
     0.5107340927117701,
     9.8,
     537,
     96000,
     1,
     {{1.0695164330448452, -1.932292422734807, 0.8639700665536815, -1.932292422734807, 0.9334864995985267}}},
    {"qbell narrow 96k",
     DESIGN::QBELL,
     1,
     0,
     72.13417442503567,
     -12.9,
     6184,
     96000,
     1,
     {{0.9907878416978141, -1.816514266555482, 0.9853938397438586, -1.816514266555482, 0.9761816814416726}}},
    {"qbell narrow 48k",
     DESIGN::QBELL,
     1,
     0,
     72.13417442503567,
     -12.9,
     6184,
     48000,
     1,
     {{0.9832317198422991, -1.3498352240876816, 0.9734133761959846, -1.3498352240876816, 0.9566450960382837}}},
    {"high shelf 6 dB/oct",
     DESIGN::SHELVING,
     2,
     0,
     1.0,
     -22.3,
     62,
     96000,
     1,
     {{0.0768798727043648, -0.07656853425432736, 0, -0.9996886615499624, 0}}},
    {"high shelf 12 dB/oct",
     DESIGN::SHELVING,
     2,
     1,
     1.0,
     -22.3,
     62,
     96000,
     1,
     {{0.07689550396926152, -0.1533497275238042, 0.0764554861254579, -1.9984102993542416, 0.9984115619251569}}},
    {"low shelf 6 dB/oct",
     DESIGN::SHELVING,
     3,
     0,
     1.0,
     9.0,
     460,
     96000,
     1,
     {{1.026972673662144, -0.9433606668038402, 0, -0.9703333404659843, 0}}},
    {"low shelf 12 dB/oct",
     DESIGN::SHELVING,
     3,
     1,
     1.0,
     9.0,
     460,
     96000,
     1,
     {{1.0145517995821205, -1.9566194598893893, 0.9445691400459937, -1.9574264205066536, 0.9583139790108497}}},
    {"variable high shelf",
     DESIGN::SHELVING,
     12,
     0,
     1.0,
     -22.3,
     62,
     96000,
     1,
     {{0.0770392027401386, -0.15323842096637802, 0.07620377278141907, -1.9969795933061354, 0.996984147861315}}},
    {"variable low shelf",
     DESIGN::SHELVING,
     13,
     0,
     1.0,
     -22.3,
     62,
     96000,
     1,
     {{0.9960662390941537, -1.9891239530522147, 0.9930622505967097, -1.9890966613876757, 0.9891557813554025}}},
    {"butterworth hp 12",
     DESIGN::BUTTERWORTH,
     7,
     1,
     0,
     0,
     149,
     96000,
     1,
     {{0.9931279308877986, -1.9862558617755972, 0.9931279308877986, -1.9862086367837324, 0.986303086767462}}},
    {"butterworth hp 24",
     DESIGN::BUTTERWORTH,
     7,
     3,
     0,
     0,
     146,
     96000,
     2,
     {{0.991226528451533, -1.982453056903066, 0.991226528451533, -1.9824078012837478, 0.9824983125223843},
      {0.9963336598386797, -1.9926673196773594, 0.9963336598386797, -1.9926218308859185, 0.9927128084688007}}},
    {"butterworth lp 12",
     DESIGN::BUTTERWORTH,
     8,
     1,
     0,
     0,
     695,
     96000,
     1,
     {{0.0005010805794360467, 0.0010021611588720933, 0.0005010805794360467, -1.9356913244682306, 0.9376956467859746}}},
    {"butterworth lp 24",
     DESIGN::BUTTERWORTH,
     8,
     3,
     0,
     0,
     479,
     96000,
     2,
     {{0.00023877816939150054, 0.0004775563387830011, 0.00023877816939150054, -1.942756721091506, 0.943711833769072},
      {0.00024278059600058474, 0.0004855611920011695, 0.00024278059600058474, -1.9753214283898717,
       0.9762925507738741}}},
    {"butterworth lp 6",
     DESIGN::BUTTERWORTH,
     8,
     0,
     0,
     0,
     3456,
     96000,
     1,
     {{0.1019969994093202, 0.1019969994093202, 0, -0.7960060011813597, 0}}},
    {"butterworth hp 18",
     DESIGN::BUTTERWORTH,
     7,
     2,
     0,
     0,
     117,
     96000,
     2,
     {{0.9961712211591064, -1.9923424423182128, 0.9961712211591064, -1.9923132346266346, 0.9923716500097908},
      {0.9961857693024585, -0.9961857693024585, 0, -0.9923715386049169, 0}}},
    {"butterworth lp 18",
     DESIGN::BUTTERWORTH,
     8,
     2,
     0,
     0,
     475,
     96000,
     2,
     {{0.0002379094541554573, 0.0004758189083109146, 0.0002379094541554573, -1.9684403964854698, 0.9693920343020915},
      {0.015307624677585691, 0.015307624677585691, 0, -0.9693847506448287, 0}}},
    {"butterworth hp 6",
     DESIGN::BUTTERWORTH,
     7,
     0,
     0,
     0,
     3456,
     96000,
     1,
     {{0.8980030005906798, -0.8980030005906798, 0, -0.7960060011813597, 0}}},
    {"linkwitz-riley hp 12",
     DESIGN::LINKWITZ_RILEY,
     5,
     1,
     0,
     0,
     238,
     96000,
     1,
     {{0.9846027407534684, -1.9692054815069369, 0.9846027407534684, -1.9690860222544304, 0.9693249407594436}}},
    {"linkwitz-riley hp 24",
     DESIGN::LINKWITZ_RILEY,
     5,
     3,
     0,
     0,
     238,
     96000,
     2,
     {{0.9890896991154854, -1.9781793982309708, 0.9890896991154854, -1.9780593945876457, 0.9782994018742961},
      {0.9890896991154854, -1.9781793982309708, 0.9890896991154854, -1.9780593945876457, 0.9782994018742961}}},
    {"linkwitz-riley lp 12",
     DESIGN::LINKWITZ_RILEY,
     6,
     1,
     0,
     0,
     729,
     96000,
     1,
     {{0.0005431191805344139, 0.0010862383610688278, 0.0005431191805344139, -1.9067803299268284, 0.908952806648966}}},
    {"linkwitz-riley lp 24",
     DESIGN::LINKWITZ_RILEY,
     6,
     3,
     0,
     0,
     2995,
     96000,
     2,
     {{0.008420496435737045, 0.01684099287147409, 0.008420496435737045, -1.72508312792273, 0.7587651136656782},
      {0.008420496435737045, 0.01684099287147409, 0.008420496435737045, -1.72508312792273, 0.7587651136656782}}},
    {"all-pass",
     DESIGN::ALL_PASS,
     4,
     0,
     2.0,
     0,
     238,
     96000,
     1,
     {{0.9922419937013106, -1.9920002948993971, 1.0, -1.9920002948993971, 0.9922419937013106}}},
};

void ExpectBiquadNear(const KIVON_RAW_HI_RES_BIQUAD& got, const KIVON_RAW_HI_RES_BIQUAD& want, double tolerance)
{
    EXPECT_NEAR(got.b0, want.b0, tolerance);
    EXPECT_NEAR(got.b1, want.b1, tolerance);
    EXPECT_NEAR(got.b2, want.b2, tolerance);
    EXPECT_NEAR(got.a1, want.a1, tolerance);
    EXPECT_NEAR(got.a2, want.a2, tolerance);
}

KIVON_RAW_HI_RES_BIQUAD Bq(double a1, double a2)
{
    return {1.0, 0.0, 0.0, a1, a2};
}

// Cascade response in dB from the library's section evaluation.
double CascadeDb(const BIQUADS_DESC& desc, double frequency, double sampling)
{
    std::complex<double> h(1.0, 0.0);
    for (uint32_t i = 0; i < desc.number; ++i)
        h *= Calc().GetComplexFrequencyResponse(sampling, frequency, desc.biquads[i]);
    return Calc().ConvertComplexFrequencyToFrequencyResponse(h);
}

double CascadeDb(const KIVON_RAW_HI_RES_BIQUAD* biquads, uint32_t count, double frequency, double sampling)
{
    BIQUADS_DESC desc{};
    desc.number = count;
    for (uint32_t i = 0; i < count; ++i)
        desc.biquads[i] = biquads[i];
    return CascadeDb(desc, frequency, sampling);
}
}

TEST(FilterCoefficientsCalculationTest, GoldenDesigns)
{
    for (const GOLDEN_CASE& c : Golden_Cases)
    {
        SCOPED_TRACE(c.name);
        BIQUADS_DESC desc;
        desc.number = 77;
        ASSERT_TRUE(RunDesign(c, &desc));
        ASSERT_EQ(desc.number, c.number);
        for (uint32_t i = 0; i < c.number; ++i)
            ExpectBiquadNear(desc.biquads[i], c.expected[i], DBL_EPSILON);
    }
    // The peaking filter is the bell without its gain-dependent narrowing.
    for (double gain : {6.0, -6.0})
    {
        BIQUADS_DESC peaking, bell;
        ASSERT_TRUE(Calc().CalculatePeakingFilterCoefficients(1.0, gain, 1000.0, 48000.0, &peaking));
        ASSERT_TRUE(Calc().CalculateQBellFilterCoefficients(std::pow(10.0, 6.0 / 40.0), gain, 1000.0, 48000.0, &bell));
        EXPECT_EQ(peaking.number, 1u);
        ExpectBiquadNear(peaking.biquads[0], bell.biquads[0], 1e-15);
        EXPECT_NEAR(CascadeDb(peaking, 1000.0, 48000.0), gain, 1e-9);
    }
}

TEST(FilterCoefficientsCalculationTest, FlatAndZeroGain)
{
    BIQUADS_DESC desc;
    desc.number = 0;
    ASSERT_TRUE(Calc().CalculateFlatFilterCoefficients(&desc));
    EXPECT_EQ(desc.number, 1u);
    EXPECT_EQ(desc.biquads[0].b0, 1.0);
    EXPECT_EQ(desc.biquads[0].b1, 0.0);
    EXPECT_EQ(desc.biquads[0].b2, 0.0);
    EXPECT_EQ(desc.biquads[0].a1, 0.0);
    EXPECT_EQ(desc.biquads[0].a2, 0.0);

    using DESIGN_CALL = std::function<bool(double gain, BIQUADS_DESC*)>;
    const std::vector<std::pair<const char*, DESIGN_CALL>> designs = {
        {"qbell",
         [](double g, BIQUADS_DESC* d) { return Calc().CalculateQBellFilterCoefficients(2, g, 100, 48000, d); }},
        {"peaking",
         [](double g, BIQUADS_DESC* d) { return Calc().CalculatePeakingFilterCoefficients(2, g, 100, 48000, d); }},
        {"shelf 2", [](double g, BIQUADS_DESC* d)
         { return Calc().CalculateShelvingFilterCoefficients(2, 1, 1, g, 100, 48000, d); }},
        {"shelf 3", [](double g, BIQUADS_DESC* d)
         { return Calc().CalculateShelvingFilterCoefficients(3, 0, 1, g, 100, 48000, d); }},
        {"shelf 2, no slope design", [](double g, BIQUADS_DESC* d)
         { return Calc().CalculateShelvingFilterCoefficients(2, 4, 1, g, 100, 48000, d); }},
        {"shelf 12", [](double g, BIQUADS_DESC* d)
         { return Calc().CalculateShelvingFilterCoefficients(12, 0, 0.7, g, 100, 48000, d); }},
        {"shelf 13", [](double g, BIQUADS_DESC* d)
         { return Calc().CalculateShelvingFilterCoefficients(13, 0, 0.7, g, 100, 48000, d); }},
    };
    for (const auto& [name, design] : designs)
    {
        for (double gain : {0.0, -0.0})
        {
            SCOPED_TRACE(std::string(name) + (std::signbit(gain) ? " -0" : " +0"));
            BIQUADS_DESC d;
            d.number = 0;
            d.biquads[0] = {9, 9, 9, 9, 9};
            ASSERT_TRUE(design(gain, &d));
            EXPECT_EQ(d.number, 1u);
            ExpectBiquadNear(d.biquads[0], Filter_Lib_Biquad_Coefficients_Init_Value, 0.0);
        }
    }

    BIQUADS_DESC d;
    EXPECT_EQ(Calc().InitBiquadsDesc(&d, 5), 4u);
    EXPECT_EQ(d.number, 4u);
    for (const auto& bq : d.biquads)
        ExpectBiquadNear(bq, Filter_Lib_Biquad_Coefficients_Init_Value, 0.0);
    EXPECT_EQ(Calc().InitBiquadsDesc(&d, 6), 0u);
    KIVON_RAW_HI_RES_BIQUAD one = {3, 3, 3, 3, 3};
    EXPECT_EQ(Calc().InitBQuad(&one, 7), 1);
    ExpectBiquadNear(one, Filter_Lib_Biquad_Coefficients_Init_Value, 0.0);

    const uint32_t counts[] = {1, 1, 2, 2, 3, 4, 0, 0};
    for (uint8_t index = 0; index < 8; ++index)
        EXPECT_EQ(Calc().GetBiquadsCount(index), counts[index]) << int(index);
    EXPECT_EQ(Calc().GetBiquadsCount(255), 0u);
}

TEST(FilterCoefficientsCalculationTest, Stability)
{
    BIQUADS_DESC desc;
    desc.number = 3;
    desc.biquads[0] = Bq(1.8, 0.9);
    desc.biquads[1] = Bq(1.3, 0.5);
    desc.biquads[2] = Bq(1.4, 0.7);
    EXPECT_TRUE(Calc().IsFilterStable(&desc));

    struct CASE
    {
        double a1_0, a2_0, a1_1, a2_1;
    };
    // |a1| not below a2 + 1; |a2| not below 1; both limits at once.
    for (const CASE& c : {CASE{2.0, 0.9, 1.3, 0.5}, CASE{1.8, 0.9, 1.3, 1.1}, CASE{2.0, 1.0, 1.3, 1.1},
                          CASE{-2.0, 0.9, 1.3, 0.5}, CASE{0.0, -1.0, 0.0, 0.0}})
    {
        desc.number = 2;
        desc.biquads[0] = Bq(c.a1_0, c.a2_0);
        desc.biquads[1] = Bq(c.a1_1, c.a2_1);
        EXPECT_FALSE(Calc().IsFilterStable(&desc)) << c.a1_0 << " " << c.a2_0 << " " << c.a1_1 << " " << c.a2_1;
    }
    // Non-finite coefficients are unstable; only the first `number` sections are read.
    desc.number = 1;
    desc.biquads[0] = Bq(std::numeric_limits<double>::quiet_NaN(), 0.5);
    EXPECT_FALSE(Calc().IsFilterStable(&desc));
    desc.biquads[0] = Bq(0.5, std::numeric_limits<double>::infinity());
    EXPECT_FALSE(Calc().IsFilterStable(&desc));
    desc.biquads[0] = Bq(0.5, 0.0);
    desc.biquads[1] = Bq(5.0, 5.0);
    EXPECT_TRUE(Calc().IsFilterStable(&desc));
    desc.number = 0;
    EXPECT_TRUE(Calc().IsFilterStable(&desc));
    // First-order sections: only |a1| < 1 matters.
    desc.number = 1;
    desc.biquads[0] = Bq(-0.999, 0.0);
    EXPECT_TRUE(Calc().IsFilterStable(&desc));
    desc.biquads[0] = Bq(1.0, 0.0);
    EXPECT_FALSE(Calc().IsFilterStable(&desc));
}

TEST(FilterCoefficientsCalculationTest, DesignsThatFail)
{
    BIQUADS_DESC desc;
    // Linkwitz-Riley has no 18 or 36 dB design; index 0 is the 12 dB one.
    for (uint8_t type : {5, 6})
    {
        for (uint8_t order : {2, 4, 6, 200})
        {
            desc.number = 9;
            EXPECT_FALSE(Calc().CalculateLinkwitzrileyFilterCoefficients(type, order, 1000, 48000, &desc))
                << int(order);
            EXPECT_EQ(desc.number, 0u);
        }
        BIQUADS_DESC zero, one;
        ASSERT_TRUE(Calc().CalculateLinkwitzrileyFilterCoefficients(type, 0, 1000, 48000, &zero));
        ASSERT_TRUE(Calc().CalculateLinkwitzrileyFilterCoefficients(type, 1, 1000, 48000, &one));
        EXPECT_EQ(zero.number, 1u);
        ExpectBiquadNear(zero.biquads[0], one.biquads[0], 0.0);
    }
    // A slope index the table does not know.
    desc.number = 9;
    EXPECT_FALSE(Calc().CalculateButterworthFilterCoefficients(8, 6, 1000, 48000, &desc));
    EXPECT_EQ(desc.number, 0u);

    // A constant-slope shelf with a slope other than 6 or 12 dB fails: it never hands back
    // whatever the record held before.
    for (uint8_t type : {2, 3})
    {
        for (uint8_t order : {2, 3, 5, 6})
        {
            desc.number = 1;
            desc.biquads[0] = {0.5, 0.5, 0.5, 0.5, 0.5};
            EXPECT_FALSE(Calc().CalculateShelvingFilterCoefficients(type, order, 1.0, 6.0, 1000, 48000, &desc));
            EXPECT_EQ(desc.number, 0u);
        }
    }
    // A design above half the sampling rate or with a non-finite input is refused as unstable.
    desc.number = 9;
    EXPECT_FALSE(
        Calc().CalculateQBellFilterCoefficients(std::numeric_limits<double>::quiet_NaN(), 6, 1000, 48000, &desc));
    EXPECT_EQ(desc.number, 0u);
    EXPECT_FALSE(Calc().CalculateAllPassFilterCoefficients(1.0, 1000, 0.0, &desc));
    EXPECT_EQ(desc.number, 0u);
}

TEST(FilterCoefficientsCalculationTest, ReportedMisuse)
{
    {
        CExpectAssert expect("biquads_desc != NULL", 3);
        EXPECT_FALSE(Calc().CalculateFlatFilterCoefficients(nullptr));
        EXPECT_FALSE(Calc().CalculateButterworthFilterCoefficients(7, 1, 100, 48000, nullptr));
        EXPECT_FALSE(Calc().IsFilterStable(nullptr));
    }
    CExpectAssert expect("false", 3);
    BIQUADS_DESC desc;
    desc.number = 1;
    EXPECT_FALSE(Calc().CalculateShelvingFilterCoefficients(11, 0, 1, 6, 100, 48000, &desc));
    EXPECT_EQ(desc.number, 0u);
    desc.number = 1;
    EXPECT_FALSE(Calc().CalculateLinkwitzrileyFilterCoefficients(7, 1, 100, 48000, &desc));
    EXPECT_EQ(desc.number, 0u);
    desc.number = 1;
    EXPECT_FALSE(Calc().CalculateButterworthFilterCoefficients(5, 1, 100, 48000, &desc));
    EXPECT_EQ(desc.number, 0u);
}

TEST(FilterCoefficientsCalculationTest, ResponsesOfDesigns)
{
    const double fs = 48000.0;
    BIQUADS_DESC desc;
    // The response evaluation against a direct complex evaluation.
    ASSERT_TRUE(Calc().CalculateShelvingFilterCoefficients(13, 0, 0.8, 7.5, 300, fs, &desc));
    for (double f : {0.0, 20.0, 300.0, 5000.0, 23999.0})
    {
        const KIVON_RAW_HI_RES_BIQUAD& b = desc.biquads[0];
        const std::complex<double> z1 = std::polar(1.0, -2.0 * M_PI * f / fs);
        const std::complex<double> want = (b.b0 + b.b1 * z1 + b.b2 * z1 * z1) / (1.0 + b.a1 * z1 + b.a2 * z1 * z1);
        const std::complex<double> got = Calc().GetComplexFrequencyResponse(fs, f, b);
        EXPECT_NEAR(got.real(), want.real(), 1e-12) << f;
        EXPECT_NEAR(got.imag(), want.imag(), 1e-12) << f;
    }
    EXPECT_NEAR(CascadeDb(desc, 1.0, fs), 7.5, 1e-3); // the shelf's plateau

    // Bells reach their gain at the centre; the all-pass keeps 0 dB and turns the phase by 180.
    ASSERT_TRUE(Calc().CalculateQBellFilterCoefficients(3.0, -9.0, 2500, fs, &desc));
    EXPECT_NEAR(CascadeDb(desc, 2500, fs), -9.0, 1e-9);
    ASSERT_TRUE(Calc().CalculateAllPassFilterCoefficients(0.7, 2500, fs, &desc));
    for (double f : {10.0, 2500.0, 20000.0})
        EXPECT_NEAR(CascadeDb(desc, f, fs), 0.0, 1e-9) << f;
    EXPECT_NEAR(std::fabs(Calc().ConvertComplexFrequencyToPhaseResponse(
                    Calc().GetComplexFrequencyResponse(fs, 2500, desc.biquads[0]))),
                180.0, 1e-6);

    // Every Butterworth order is 3 dB down at its corner, falling at its slope above it.
    const double slopes_db[] = {6, 12, 18, 24, 36, 48};
    for (uint8_t order = 0; order < 6; ++order)
    {
        ASSERT_TRUE(Calc().CalculateButterworthFilterCoefficients(8, order, 100, fs, &desc)) << int(order);
        EXPECT_EQ(desc.number, Calc().GetBiquadsCount(order));
        EXPECT_NEAR(CascadeDb(desc, 100, fs), -3.0103, 0.01) << int(order);
        EXPECT_NEAR(CascadeDb(desc, 1, fs), 0.0, 1e-3) << int(order);
        EXPECT_NEAR(CascadeDb(desc, 1600, fs) - CascadeDb(desc, 3200, fs), slopes_db[order], 1.0) << int(order);
        ASSERT_TRUE(Calc().CalculateButterworthFilterCoefficients(7, order, 100, fs, &desc));
        EXPECT_NEAR(CascadeDb(desc, 100, fs), -3.0103, 0.01) << int(order);
    }

    // Zero magnitude reads -400 dB, not minus infinity.
    EXPECT_EQ(Calc().ConvertComplexFrequencyToFrequencyResponse({0.0, 0.0}), -400.0);
    EXPECT_DOUBLE_EQ(Calc().ConvertComplexFrequencyToFrequencyResponse({0.0, -10.0}), 20.0);
    EXPECT_DOUBLE_EQ(Calc().ConvertComplexFrequencyToPhaseResponse({0.0, -1.0}), -90.0);
}

TEST(FilterLibTest, ChebyshevAndStandardForm)
{
    const double fs = 96000.0;
    KIVON_RAW_HI_RES_BIQUAD bq[FILTER_LIB_MAX_BIQUADS];
    KIVON_RAW_HI_RES_BIQUAD cookbook;
    // k = 1 is the cookbook pass.
    ASSERT_EQ(filter_lib_standard_form_low_pass_filter(&bq[0], 0.9, 1.0, 800, fs), 1);
    ASSERT_EQ(filter_lib_low_pass_filter(&cookbook, 0.9, 800, fs), 1);
    ExpectBiquadNear(bq[0], cookbook, 1e-15);
    ASSERT_EQ(filter_lib_standard_form_high_pass_filter(&bq[0], 0.9, 1.0, 800, fs), 1);
    ASSERT_EQ(filter_lib_high_pass_filter(&cookbook, 0.9, 800, fs), 1);
    ExpectBiquadNear(bq[0], cookbook, 1e-15);

    // 1 dB ripple: unity at the pass end, at most +1 dB inside the band, back to 0 dB at the
    // end of the ripple band, steep beyond.
    for (uint32_t index : {1u, 3u, 4u, 5u})
    {
        SCOPED_TRACE(index);
        const uint32_t count = filter_lib_chebychev_1dB_low_pass_filter(index, bq, 1000, fs);
        ASSERT_EQ(count, filter_lib_filter_bquad_size(index));
        EXPECT_NEAR(CascadeDb(bq, count, 1.0, fs), 0.0, 0.05);
        EXPECT_NEAR(CascadeDb(bq, count, 1000, fs), 0.0, 0.1);
        double peak = -100.0;
        for (double f = 10.0; f < 1000.0; f *= 1.01)
            peak = std::max(peak, CascadeDb(bq, count, f, fs));
        EXPECT_NEAR(peak, 1.0, 0.1);
        EXPECT_LT(CascadeDb(bq, count, 4000, fs), -20.0);

        ASSERT_EQ(filter_lib_chebychev_1dB_high_pass_filter(index, bq, 1000, fs), count);
        EXPECT_NEAR(CascadeDb(bq, count, fs / 2, fs), 0.0, 0.05);
        EXPECT_NEAR(CascadeDb(bq, count, 1000, fs), 0.0, 0.1);
        EXPECT_LT(CascadeDb(bq, count, 250, fs), -20.0);
    }
    EXPECT_EQ(filter_lib_chebychev_1dB_low_pass_filter(6, bq, 1000, fs), 0u);

    // Arrays smaller than the design are never overrun.
    EXPECT_EQ(filter_lib_butterworth_low_pass_filter(5, bq, 3, 1000, fs), 0u);
    EXPECT_EQ(filter_lib_linkwitz_rilay_high_pass_filter(3, bq, 1, 1000, fs), 0u);
    EXPECT_EQ(filter_lib_qbell_filter(bq, 0, 1.0, 3.0, 1000, fs), 0);
    // A multi-section design stops at its first unstable section: the design above Nyquist.
    EXPECT_EQ(filter_lib_linkwitz_rilay_low_pass_filter(5, bq, 4, fs * 0.75, fs), 0u);
}
