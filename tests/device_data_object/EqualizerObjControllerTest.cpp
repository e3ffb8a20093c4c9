#include "device_data_object/controller/EqualizerObjController.h"
#include "main/src/FilterCoefficientsCalculation.h"
#include "tests/device_data_object/EqualizerTestSkin.h"
#include "tests/support/AssertExpectation.h"

#include <QJsonArray>

#include <gtest/gtest.h>

#include <cmath>
#include <complex>

using vktest::CExpectAssert;

namespace
{
CFilter Filter(unsigned long type, unsigned long order, double frequency, double gain = 0.0, double q = 1.0,
               bool by_pass = false)
{
    CFilter f;
    f.SetFilterType(type);
    f.SetFilterOrder(order);
    f.SetFilterFrequency(frequency);
    f.SetFilterGain(gain);
    f.SetFilterFactor(q);
    f.SetFilterByPassStatus(by_pass);
    f.SetFilterColor(Qt::darkCyan);
    return f;
}

CEqualizerObjController Equalizer(const QList<CFilter>& filters, unsigned long max_bquad = 0)
{
    CEqualizerObjController eq(max_bquad);
    eq.AppendFilter(filters);
    return eq;
}

class EqualizerObjControllerTest : public ::testing::Test
{
protected:
    void SetUp() override { vktest::LoadEqualizerTestSkin(); }
};
}

TEST_F(EqualizerObjControllerTest, AppendRemoveAndColours)
{
    CEqualizerObjController eq(64);
    EXPECT_EQ(eq.AppendFilter(CFilter::FILTER_CONTEXT_OWN, -1, 1, Qt::transparent, false), 0);
    EXPECT_EQ(eq.GetFilterColor(0), vktest::EqualizerTestColor(0));
    EXPECT_EQ(eq.AppendFilter(CFilter::FILTER_CONTEXT_GROUPAGE, 5, 11, Qt::red, false), 1);
    EXPECT_EQ(eq.GetFilterColor(1), QColor(Qt::red));
    EXPECT_EQ(eq.GetFilterContext(1), CFilter::FILTER_CONTEXT_GROUPAGE);
    EXPECT_EQ(eq.GetFilterGroupage(1), 5);
    EXPECT_EQ(eq.GetFilterType(1), 11u);

    // A list keeps everything of its filters; the uncoloured ones take the colour of their index,
    // also beyond the sixteen colours of the table (files may hold any number).
    QList<CFilter> list;
    for (int i = 0; i < 20; ++i)
    {
        CFilter f;
        f.SetFilterType(1);
        f.SetFilterGain(i);
        list.append(f);
    }
    list[3].SetFilterColor(Qt::blue);
    const QList<int> indexes = eq.AppendFilter(list);
    ASSERT_EQ(indexes.count(), 20);
    EXPECT_EQ(indexes.first(), 2);
    EXPECT_EQ(indexes.last(), 21);
    EXPECT_EQ(eq.GetFilterColor(2), vktest::EqualizerTestColor(2));
    EXPECT_EQ(eq.GetFilterColor(5), QColor(Qt::blue));
    EXPECT_EQ(eq.GetFilterColor(17), vktest::EqualizerTestColor(1));
    EXPECT_EQ(eq.GetFilterGain(21), 19.0);

    EXPECT_TRUE(eq.RemoveFilter(0));
    EXPECT_EQ(eq.NumFilters(), 21);
    EXPECT_EQ(eq.GetFilterColor(0), QColor(Qt::red));
    {
        CExpectAssert expect("CheckFilterIndex(filter_index)", 3);
        EXPECT_FALSE(eq.RemoveFilter(21));
        EXPECT_FALSE(eq.RemoveFilter(-1));
        EXPECT_FALSE(eq.SetFilterGain(3.0, 99));
    }
    EXPECT_EQ(eq.NumFilters(), 21);

    CEqualizerObjController copy = eq;
    copy.SetGainDb(-3.0);
    copy.SetDelayMeters(3.432);
    EXPECT_DOUBLE_EQ(copy.GetDelayMs(), 10.0);
    EXPECT_DOUBLE_EQ(copy.GetDelayMeters(), 3.432);
    copy.ClearAllFilters();
    EXPECT_EQ(copy.NumFilters(), 0);
    EXPECT_EQ(copy.GetGainDb(), -3.0);
    EXPECT_EQ(eq.NumFilters(), 21);
    EXPECT_EQ(eq.GetGainDb(), 0.0);
}

TEST_F(EqualizerObjControllerTest, SettersReportChanges)
{
    CEqualizerObjController eq = Equalizer({Filter(11, 0, 1000, 3.0, 2.0)});
    EXPECT_FALSE(eq.SetFilterGain(3.0, 0));
    EXPECT_TRUE(eq.SetFilterGain(4.0, 0));
    EXPECT_FALSE(eq.SetFilterFactor(2.0, 0));
    EXPECT_TRUE(eq.SetFilterFactor(2.5, 0));
    EXPECT_FALSE(eq.SetFilterFrequency(1000, 0));
    EXPECT_TRUE(eq.SetFilterFrequency(1001, 0));
    EXPECT_FALSE(eq.SetFilterByPassStatus(false, 0));
    EXPECT_TRUE(eq.SetFilterByPassStatus(true, 0));
    EXPECT_FALSE(eq.SetFilterOrder(0, 0));
    EXPECT_TRUE(eq.SetFilterOrder(2, 0));

    // A type that takes no gain or q stores nothing, so nothing is reported as changed.
    ASSERT_TRUE(eq.SetFilterType(7, 0));
    EXPECT_FALSE(eq.SetFilterGain(6.0, 0));
    EXPECT_FALSE(eq.SetFilterFactor(3.0, 0));
    EXPECT_EQ(eq.GetFilterGain(0), 0.0);

    // The slope follows the type.
    struct CASE
    {
        unsigned long from_type, from_order, to_type, expected_order;
    };
    for (const CASE& c : {CASE{1, 0, 7, 0}, CASE{7, 3, 5, 1}, CASE{7, 3, 11, 3}, CASE{11, 2, 12, 0}, CASE{5, 5, 8, 0},
                          CASE{2, 1, 3, 0}, CASE{8, 3, 0, 3}})
    {
        CEqualizerObjController e = Equalizer({Filter(c.from_type, c.from_order, 100)});
        EXPECT_TRUE(e.SetFilterType(c.to_type, 0));
        EXPECT_EQ(e.GetFilterOrder(0), c.expected_order) << c.from_type << "->" << c.to_type;
        EXPECT_FALSE(e.SetFilterType(c.to_type, 0));
    }
}

TEST_F(EqualizerObjControllerTest, NamesSlopesAndPassFamilies)
{
    EXPECT_EQ(CEqualizerObjController::_Named_Filter.value(11), QStringLiteral("PEQ"));
    EXPECT_FALSE(CEqualizerObjController::_Named_Filter.contains(9));
    EXPECT_EQ(CEqualizerObjController::_Named_Filter.key(QStringLiteral("HI Shlv")), 2u);
    EXPECT_FALSE(CEqualizerObjController::_Named_Order.contains(4));

    CEqualizerObjController eq =
        Equalizer({Filter(7, 0, 50), Filter(11, 0, 500), Filter(8, 0, 5000), Filter(12, 0, 8000), Filter(5, 1, 40)});
    QList<QString> slopes;
    eq.GetAllowedSlope(3, slopes);
    EXPECT_EQ(slopes, (QList<QString>{"6 dB/oct", "12 dB/oct", "variable"}));
    eq.GetAllowedSlope(1, slopes);
    EXPECT_TRUE(slopes.isEmpty());
    eq.GetAllowedSlope(4, slopes);
    EXPECT_EQ(slopes, (QList<QString>{"12 dB/oct", "24 dB/oct", "48 dB/oct"}));
    QList<unsigned long> orders;
    CEqualizerObjController::GetOrderList(orders, 8);
    EXPECT_EQ(orders, (QList<unsigned long>{0, 1, 2, 3}));

    CEqualizerObjController three = Equalizer({Filter(7, 0, 50), Filter(11, 0, 500), Filter(8, 0, 5000)});
    QList<unsigned long> types{99};
    three.GetNotAllowedFilter(1, types);
    EXPECT_EQ(types, (QList<unsigned long>{7, 5, 8, 6}));
    three.GetNotAllowedFilter(0, types);
    EXPECT_EQ(types, (QList<unsigned long>{8, 6}));
    three.GetNotExternalsAllowedFilter(0, {6, 7, 11}, types);
    EXPECT_EQ(types, (QList<unsigned long>{8, 6}));
    three.GetNotExternalsAllowedFilter(7, {6}, types);
    EXPECT_TRUE(types.isEmpty());

    // Budget: every filter counts by its slope, bypassed ones too.
    CEqualizerObjController budget = Equalizer({Filter(11, 0, 100), Filter(6, 5, 200), Filter(7, 3, 300, 0, 1, true)});
    EXPECT_EQ(budget.GetBQuadOccuped(), 7u);
    EXPECT_TRUE(budget.IsFrequencyAlreadyPresent(200));
    EXPECT_FALSE(budget.IsFrequencyAlreadyPresent(201));
    EXPECT_EQ(budget.GetMaxFrequency(), 300.0);
    EXPECT_EQ(CEqualizerObjController().GetMaxFrequency(), 0.0);
    QList<CFilter::FILTER_DESCRIPTOR> descriptors;
    budget.GetFilterDescriptorList(descriptors);
    ASSERT_EQ(descriptors.count(), 2);
    EXPECT_EQ(descriptors.at(1).type, 6u);
}

TEST_F(EqualizerObjControllerTest, BiquadDesignAndLayout)
{
    const double fs = 48000;
    // Sections per filter: bell 1, LR 48 dB 4, bypassed bell 0 (not designed), type 9 none,
    // Butterworth 18 dB 2, flat 1.
    CEqualizerObjController eq =
        Equalizer({Filter(1, 0, 100, 3.0, 1.4), Filter(6, 5, 3000), Filter(1, 0, 200, 6.0, 1.0, true),
                   Filter(9, 0, 400), Filter(7, 2, 60), Filter(0, 0, 20)});
    ASSERT_TRUE(eq.CalculateBiquads(fs, false, false));
    const QList<int> expected_sections = {1, 4, 0, 0, 2, 1};
    for (int i = 0; i < eq.NumFilters(); ++i)
    {
        EXPECT_EQ(eq.GetFilters().at(i).BiQuadCount(), expected_sections.at(i)) << i;
        EXPECT_FALSE(eq.GetFilters().at(i).GetFilterRecalcStatus());
        EXPECT_TRUE(eq.GetFilters().at(i).GetFrequencyResponseChangedStatus());
    }
    CFilterCoefficientsCalculation::BIQUADS_DESC reference;
    ASSERT_TRUE(
        CFilterCoefficientsCalculation::GetInstance().CalculateButterworthFilterCoefficients(7, 2, 60, fs, &reference));
    EXPECT_EQ(eq.GetFilters().at(4).GetBiQuad(1).a1, reference.biquads[1].a1);

    // Only changed filters are redesigned unless forced.
    eq.GetFilters()[0].SetFrequencyResponseChangedStatus(false);
    ASSERT_TRUE(eq.CalculateBiquads(fs, false, false));
    EXPECT_FALSE(eq.GetFilters().at(0).GetFrequencyResponseChangedStatus());
    ASSERT_TRUE(eq.CalculateBiquads(fs, true, true));
    EXPECT_TRUE(eq.GetFilters().at(0).GetFrequencyResponseChangedStatus());
    EXPECT_EQ(eq.GetFilters().at(2).BiQuadCount(), 1);

    // Packed: sections back to back, the rest flat.
    ASSERT_TRUE(eq.CalculateBiquads(fs, true, false));
    QVector<KIVON_RAW_HI_RES_BIQUAD> raw(10, KIVON_RAW_HI_RES_BIQUAD{7, 7, 7, 7, 7});
    ASSERT_TRUE(eq.GetBQuads(raw, true, 4));
    EXPECT_EQ(raw[0].b0, eq.GetFilters().at(0).GetBiQuad(0).b0);
    EXPECT_EQ(raw[4].a2, eq.GetFilters().at(1).GetBiQuad(3).a2);
    EXPECT_EQ(raw[5].a1, eq.GetFilters().at(4).GetBiQuad(0).a1);
    EXPECT_EQ(raw[7].b0, 1.0); // the flat filter
    for (int i = 8; i < 10; ++i)
        EXPECT_EQ(raw[i].b0, 1.0);
    EXPECT_EQ(raw[9].a1, 0.0);

    // Slots of 4: filter i starts at 4 i.
    QVector<KIVON_RAW_HI_RES_BIQUAD> slot_array(24, KIVON_RAW_HI_RES_BIQUAD{7, 7, 7, 7, 7});
    ASSERT_TRUE(eq.GetBQuads(slot_array, false, 4));
    EXPECT_EQ(slot_array[1].b0, 1.0);
    EXPECT_EQ(slot_array[4].a1, eq.GetFilters().at(1).GetBiQuad(0).a1);
    EXPECT_EQ(slot_array[17].a1, eq.GetFilters().at(4).GetBiQuad(1).a1);
    EXPECT_EQ(slot_array[20].b0, 1.0);

    // Sections that do not fit the device's array are refused, never written past it.
    QVector<KIVON_RAW_HI_RES_BIQUAD> small(6);
    EXPECT_FALSE(eq.GetBQuads(small, true, 0));
    QVector<KIVON_RAW_HI_RES_BIQUAD> short_slots(20);
    EXPECT_FALSE(eq.GetBQuads(short_slots, false, 4));
    {
        CExpectAssert expect("filter_bquad_max_size > 0");
        EXPECT_FALSE(eq.GetBQuads(slot_array, false, 0));
    }
}

TEST_F(EqualizerObjControllerTest, FailedDesignStopsAtThatFilter)
{
    // A Linkwitz-Riley 18 dB filter has no design: the filters after it are not visited and it
    // keeps no sections.
    CEqualizerObjController eq = Equalizer({Filter(1, 0, 100, 3.0), Filter(5, 2, 200), Filter(11, 0, 300, 2.0)});
    EXPECT_FALSE(eq.CalculateBiquads(48000, false, false));
    EXPECT_EQ(eq.GetFilters().at(0).BiQuadCount(), 1);
    EXPECT_FALSE(eq.GetFilters().at(0).GetFilterRecalcStatus());
    EXPECT_EQ(eq.GetFilters().at(1).BiQuadCount(), 0);
    EXPECT_TRUE(eq.GetFilters().at(1).GetFilterRecalcStatus());
    EXPECT_TRUE(eq.GetFilters().at(2).GetFilterRecalcStatus());
    EXPECT_EQ(eq.GetFilters().at(2).BiQuadCount(), 0);

    QVector<double> grid, magnitude, phase;
    EXPECT_FALSE(eq.CalculateFrequencyResponse(96000, grid, magnitude, phase, 1000, 20, 20000));
    ASSERT_EQ(magnitude.count(), 1000);
    EXPECT_EQ(magnitude.at(500), 0.0);
    EXPECT_EQ(phase.at(500), 0.0);

    // A constant-slope shelf at a slope it has no design for fails the same way.
    CEqualizerObjController shelf = Equalizer({Filter(3, 3, 100, 6.0)});
    EXPECT_FALSE(shelf.CalculateBiquads(48000, false, false));
}

TEST_F(EqualizerObjControllerTest, FrequencyGrid)
{
    CEqualizerObjController eq;
    QVector<double> grid;
    eq.GetFrequencyBuffer(grid, 3, 20, 20000);
    ASSERT_EQ(grid.count(), 3);
    EXPECT_EQ(grid[0], 20.0);
    EXPECT_NEAR(grid[1], 632.4555320336758, 1e-9);
    EXPECT_EQ(grid[2], 20000.0);
    eq.GetFrequencyBuffer(grid, 2, 20, 20000);
    EXPECT_EQ(grid, (QVector<double>{20.0, 20000.0}));
    eq.GetFrequencyBuffer(grid, 1000, 10, 24000);
    EXPECT_EQ(grid.last(), 24000.0);
    EXPECT_NEAR(grid[998] / grid[997], grid[1] / grid[0], 1e-12);
    {
        CExpectAssert expect("num_point > 1");
        eq.GetFrequencyBuffer(grid, 1, 20, 20000);
    }
    EXPECT_TRUE(grid.isEmpty());
    QVector<double> m, p;
    CExpectAssert expect("sample_freq != 0");
    EXPECT_FALSE(eq.CalculateFrequencyResponse(0, grid, m, p, 100, 20, 20000));
}

// The chart's resultant against a direct evaluation of every designed section.
TEST_F(EqualizerObjControllerTest, ResultantOfMixedFilterList)
{
    const double fs = 96000;
    struct ROW
    {
        CFilter filter;
        bool counts; // false: bypassed
    };
    const ROW rows[] = {
        {Filter(1, 0, 61, -21.7, 1.4142135623730951), true},
        {Filter(11, 0, 1000, 6.0, 2.0), true},
        {Filter(2, 1, 8000, -4.0), true},
        {Filter(3, 0, 120, 5.0), true},
        {Filter(12, 0, 5000, 3.0, 0.7), true},
        {Filter(13, 0, 200, -2.0, 1.0), true},
        {Filter(4, 0, 700, 0.0, 0.9), true},
        {Filter(5, 3, 40), true},
        {Filter(8, 2, 16000), true},
        {Filter(1, 0, 3000, 12.0, 1.0, true), false},
        {Filter(10, 0, 3000), true},
        {Filter(0, 0, 3000), true},
    };
    QList<CFilter> filters;
    for (const ROW& r : rows)
        filters.append(r.filter);
    CEqualizerObjController eq = Equalizer(filters);

    QVector<double> grid, magnitude, phase;
    ASSERT_TRUE(eq.CalculateFrequencyResponse(fs, grid, magnitude, phase, 1000, 10, 24000));
    ASSERT_EQ(grid.count(), 1000);
    ASSERT_EQ(magnitude.count(), 1000);
    ASSERT_EQ(phase.count(), 1000);

    CEqualizerObjController reference = Equalizer(filters);
    ASSERT_TRUE(reference.CalculateBiquads(fs, true, false));
    EXPECT_EQ(reference.GetFilters().at(9).BiQuadCount(), 0);
    for (int k = 0; k < grid.count(); ++k)
    {
        const std::complex<double> z1 = std::polar(1.0, -2.0 * M_PI * grid[k] / fs);
        std::complex<double> h(1.0, 0.0);
        for (const CFilter& f : reference.GetFilters())
        {
            for (int b = 0; b < f.BiQuadCount(); ++b)
            {
                const KIVON_RAW_HI_RES_BIQUAD q = f.GetBiQuad(b);
                h *= (q.b0 + q.b1 * z1 + q.b2 * z1 * z1) / (1.0 + q.a1 * z1 + q.a2 * z1 * z1);
            }
        }
        ASSERT_NEAR(magnitude[k], 20.0 * std::log10(std::abs(h)), 1e-6) << grid[k];
        const double phase_error = std::remainder(phase[k] - std::arg(h) * 180.0 / M_PI, 360.0);
        ASSERT_NEAR(phase_error, 0.0, 1e-6) << grid[k];
        ASSERT_GE(phase[k], -180.0);
        ASSERT_LE(phase[k], 180.0);
    }
    // Each filter's own curve is there too, the bypassed one included.
    EXPECT_EQ(eq.GetFilters().at(9).GetFrequencyResponse().count(), 1000);
    EXPECT_FALSE(eq.GetFilters().at(9).GetFrequencyResponseChangedStatus());

    // A boost and the matching cut cancel exactly; a grid of another size refreshes the curves.
    CEqualizerObjController pair = Equalizer({Filter(1, 0, 1000, 9.0, 2.0), Filter(1, 0, 1000, -9.0, 2.0)});
    ASSERT_TRUE(pair.CalculateFrequencyResponse(48000, grid, magnitude, phase, 200, 20, 20000));
    ASSERT_TRUE(pair.CalculateFrequencyResponse(48000, grid, magnitude, phase, 300, 20, 20000));
    for (int k = 0; k < 300; ++k)
    {
        ASSERT_NEAR(magnitude[k], 0.0, 1e-9);
        ASSERT_NEAR(phase[k], 0.0, 1e-7);
    }
    EXPECT_EQ(pair.GetFilters().at(0).GetFrequencyResponse().count(), 300);
}

TEST_F(EqualizerObjControllerTest, BanksToSend)
{
    CEqualizerObjController eq;
    const QList<CFilter> three = {Filter(1, 0, 100, 1.0), Filter(1, 0, 200, 2.0), Filter(1, 0, 300, 3.0)};

    EXPECT_TRUE(eq.ComputeFiltersToSend(three, three, 1, 12, 0, false).isEmpty());
    QList<CFilter> changed = three;
    changed[2].SetFilterGain(3.5);
    auto banks = eq.ComputeFiltersToSend(changed, three, 1, 12, 0, false);
    ASSERT_EQ(banks.keys(), QList<int>{0});
    ASSERT_EQ(banks[0].count(), 12);
    EXPECT_EQ(banks[0][2].GetFilterGain(), 3.5);
    for (int i = 3; i < 12; ++i)
    {
        EXPECT_EQ(banks[0][i].GetFilterType(), 0u);
        EXPECT_EQ(banks[0][i].GetFilterFrequency(), 20.0);
    }
    EXPECT_EQ(eq.ComputeFiltersToSend(three, three, 1, 12, 0, true).keys(), QList<int>{0});
    EXPECT_TRUE(eq.ComputeFiltersToSend(changed, three, 0, 12, 0, true).isEmpty());
    EXPECT_TRUE(eq.ComputeFiltersToSend(changed, three, 0, 12, 0, false).isEmpty());

    // What reaches the device: context and group alone send nothing, a colour sends its bank,
    // removing the last filter sends its bank with a filler in the freed place.
    QList<CFilter> regrouped = three;
    regrouped[1].SetFilterContext(CFilter::FILTER_CONTEXT_GROUPAGE);
    regrouped[1].SetGroupageFilter(9);
    EXPECT_TRUE(eq.ComputeFiltersToSend(regrouped, three, 2, 2, 0, false).isEmpty());
    QList<CFilter> recoloured = three;
    recoloured[2].SetFilterColor(Qt::yellow);
    EXPECT_EQ(eq.ComputeFiltersToSend(recoloured, three, 2, 2, 0, false).keys(), QList<int>{1});
    banks = eq.ComputeFiltersToSend(three.mid(0, 2), three, 2, 2, 0, false);
    ASSERT_EQ(banks.keys(), QList<int>{1});
    EXPECT_EQ(banks[1][0].GetFilterType(), 0u);

    // Two banks of 4 from key 2: only the first eight filters are ever placed.
    QList<CFilter> nine;
    for (int i = 0; i < 9; ++i)
        nine.append(Filter(11, 0, 100.0 * (i + 1), 1.0));
    banks = eq.FillMapFilter(nine.mid(0, 5), 2, 4, 2);
    ASSERT_EQ(banks.keys(), (QList<int>{2, 3}));
    EXPECT_EQ(banks[2][3].GetFilterFrequency(), 400.0);
    EXPECT_EQ(banks[3][0].GetFilterFrequency(), 500.0);
    EXPECT_EQ(banks[3][1].GetFilterType(), 0u);
    banks = eq.ComputeFiltersToSend(nine, nine.mid(0, 8), 2, 4, 2, false);
    EXPECT_TRUE(banks.isEmpty());

    auto cut = eq.GetFilterBanks(nine, 4);
    ASSERT_EQ(cut.keys(), (QList<int>{0, 1, 2}));
    EXPECT_EQ(cut[2].count(), 1);
    EXPECT_TRUE(eq.GetFilterBanks(nine, 0).isEmpty());
    EXPECT_TRUE(eq.FillMapFilter(nine, 2, 0, 0).isEmpty());

    // Lists differ on any stored field, even a gain that the type does not use.
    CEqualizerObjController model = Equalizer(three);
    QList<CFilter> same = model.GetFilters();
    EXPECT_FALSE(model.FiltersDifferent(same));
    same[0].SetFilterColor(Qt::white);
    EXPECT_TRUE(model.FiltersDifferent(same));
    CEqualizerObjController butterworth = Equalizer({Filter(7, 0, 100)});
    QList<CFilter> hidden_gain = {Filter(11, 0, 100, 5.0)};
    hidden_gain[0].SetFilterType(7);
    EXPECT_TRUE(butterworth.FiltersDifferent(hidden_gain));
    QList<CFilter> shorter;
    EXPECT_TRUE(butterworth.FiltersDifferent(shorter));
}

TEST_F(EqualizerObjControllerTest, Document)
{
    CEqualizerObjController eq = Equalizer({Filter(1, 0, 100, 3.0, 2.0), Filter(6, 3, 2000)}, 8);
    eq.SetGainDb(-2.5);
    eq.SetDelayMs(1.25);
    eq.SetShowPhase(true);
    eq.SetChannelViewConfiguration({1, 2});
    QJsonObject document;
    eq.SaveData(document, "eq");
    const QJsonObject object = document.value("eq").toObject();
    EXPECT_EQ(object.keys(), (QStringList{"dly", "filters", "gain"}));
    EXPECT_EQ(object.value("filters").toArray().count(), 2);

    CEqualizerObjController back(3);
    ASSERT_TRUE(back.ReadData(document, "eq"));
    QList<CFilter> filters = eq.GetFilters();
    EXPECT_FALSE(back.FiltersDifferent(filters));
    EXPECT_EQ(back.GetGainDb(), -2.5);
    EXPECT_EQ(back.GetDelayMs(), 1.25);
    EXPECT_FALSE(back.GetShowPhase());
    EXPECT_EQ(back.CountFilterFromJson(document, "eq"), 2);
    EXPECT_EQ(back.CountBQuadFromJson(document, "eq"), 3);

    // The budget counts biquads as the editors do: a document that passes can be designed.
    CEqualizerObjController tight(2);
    tight.AppendFilter({Filter(11, 0, 50, 1.0)});
    tight.SetGainDb(4.0);
    EXPECT_FALSE(tight.ReadData(document, "eq"));
    EXPECT_EQ(tight.NumFilters(), 1);
    EXPECT_EQ(tight.GetGainDb(), 4.0);
    QJsonObject five;
    Equalizer({Filter(1, 0, 1), Filter(1, 0, 2), Filter(1, 0, 3), Filter(1, 0, 4), Filter(1, 0, 5)})
        .SaveData(five, "eq");
    CEqualizerObjController four(4);
    EXPECT_FALSE(four.ReadData(five, "eq"));
    CEqualizerObjController unlimited(0);
    EXPECT_TRUE(unlimited.ReadData(five, "eq"));
    EXPECT_EQ(unlimited.NumFilters(), 5);

    // A missing document empties the equaliser; elements that are no objects read as empty.
    EXPECT_TRUE(unlimited.ReadData(QJsonObject(), "eq"));
    EXPECT_EQ(unlimited.NumFilters(), 0);
    EXPECT_EQ(unlimited.GetGainDb(), 0.0);
    // A peaking filter without frequency and q factor cannot be designed: refused.
    QJsonObject odd{{"eq", QJsonObject{{"filters", QJsonArray{3, "x", QJsonObject{{"type", 11}, {"gain", 2.0}}}}}}};
    EXPECT_FALSE(unlimited.ReadData(odd, "eq"));
    EXPECT_EQ(unlimited.NumFilters(), 0);
    odd = QJsonObject{
        {"eq",
         QJsonObject{
             {"filters",
              QJsonArray{3, "x", QJsonObject{{"type", 11}, {"gain", 2.0}, {"freq", 1000.0}, {"q_factor", 1.0}}}}}}};
    ASSERT_TRUE(unlimited.ReadData(odd, "eq"));
    ASSERT_EQ(unlimited.NumFilters(), 3);
    EXPECT_EQ(unlimited.GetFilterType(0), 0u);
    EXPECT_EQ(unlimited.GetFilterGain(2), 2.0);
    EXPECT_EQ(unlimited.GetFilterColor(1), vktest::EqualizerTestColor(1));
}

TEST_F(EqualizerObjControllerTest, CrossoverDocument)
{
    const QList<CFilter> four = {Filter(7, 0, 100), Filter(8, 0, 1000), Filter(5, 1, 200), Filter(6, 1, 2000)};
    struct CASE
    {
        QList<int> linked;
        QList<double> frequencies;
    };
    for (const CASE& c : {CASE{{0}, {100, 1000, 100, 1000, 200, 2000}}, CASE{{2}, {100, 1000, 200, 2000, 200, 2000}},
                          CASE{{}, {100, 1000, 200, 2000}}, CASE{{0, 2}, {100, 1000, 100, 1000, 200, 2000, 200, 2000}}})
    {
        CEqualizerObjController eq = Equalizer(four);
        QList<int> linked = c.linked;
        QJsonObject document;
        eq.SaveXoverData(document, linked, "eq");
        const QJsonArray array = document["eq"].toObject()["filters"].toArray();
        QList<double> frequencies;
        for (const QJsonValue& v : array)
            frequencies.append(v.toObject()["freq"].toDouble());
        EXPECT_EQ(frequencies, c.frequencies);

        CEqualizerObjController back;
        back.AppendFilter({Filter(1, 0, 5)});
        back.ReadXoverData(document, linked, "eq");
        QList<CFilter> original = four;
        EXPECT_FALSE(back.FiltersDifferent(original));
    }
}
