#include "device_data_object/model/Filter.h"
#include "tests/support/AssertExpectation.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

#include <climits>
#include <functional>

using vktest::CExpectAssert;

namespace
{
constexpr double ONE_OCTAVE_Q = 1.4142135623730951;

CFilter MakeFilter(unsigned long type, double gain = 0.0, double q = ONE_OCTAVE_Q, double frequency = 1000.0)
{
    CFilter f;
    f.SetFilterType(type);
    f.SetFilterGain(gain);
    f.SetFilterFactor(q);
    f.SetFilterFrequency(frequency);
    return f;
}
}

TEST(FilterTest, NewFilterAndClear)
{
    CFilter f;
    EXPECT_EQ(f.GetFilterType(), 0u);
    EXPECT_EQ(f.GetFilterOrder(), 0u);
    EXPECT_EQ(f.GetFilterFactor(), ONE_OCTAVE_Q);
    EXPECT_EQ(f.GetFilterFrequency(), 20.0);
    EXPECT_EQ(f.GetFilterGain(), 0.0);
    EXPECT_FALSE(f.GetFilterByPassStatus());
    EXPECT_FALSE(f.GetFilterColor().isValid());
    EXPECT_EQ(f.GetFilterContext(), CFilter::FILTER_CONTEXT_OWN);
    EXPECT_EQ(f.GetGroupageFilter(), -1);
    EXPECT_EQ(f.BiQuadCount(), 0);
    EXPECT_TRUE(f.GetFilterRecalcStatus());
    EXPECT_FALSE(f.GetFrequencyResponseChangedStatus());

    f = MakeFilter(11, 6.0, 3.0, 500.0);
    f.SetFilterOrder(3);
    f.SetFilterByPassStatus(true);
    f.SetFilterColor(Qt::green);
    f.SetFilterContext(CFilter::FILTER_CONTEXT_GROUPAGE);
    f.SetGroupageFilter(12);
    f.AddBiQuad({1, 0, 0, 0, 0});
    f.SetFilterRecalcStatus(false);
    f.SetFrequencyResponseChangedStatus(true);
    f.ClearFilter();
    EXPECT_EQ(f.GetFilterType(), 0u);
    EXPECT_EQ(f.GetFilterOrder(), 0u);
    EXPECT_EQ(f.GetFilterFrequency(), 20.0);
    EXPECT_FALSE(f.GetFilterByPassStatus());
    EXPECT_EQ(f.GetGroupageFilter(), -1);
    EXPECT_EQ(f.GetFilterContext(), CFilter::FILTER_CONTEXT_OWN);
    f.SetFilterType(11);
    EXPECT_EQ(f.GetFilterGain(), 0.0);
    EXPECT_EQ(f.GetFilterFactor(), ONE_OCTAVE_Q);
    EXPECT_EQ(f.GetFilterColor(), QColor(Qt::green)); // kept
    EXPECT_EQ(f.BiQuadCount(), 1);                    // kept
    EXPECT_TRUE(f.GetFilterRecalcStatus());
    EXPECT_FALSE(f.GetFrequencyResponseChangedStatus());
}

TEST(FilterTest, QFactorAndGainFollowTheType)
{
    for (unsigned long type = 0; type <= 15; ++type)
    {
        SCOPED_TRACE(type);
        const bool takes_q = type == 1 || type == 4 || type == 11 || type == 12 || type == 13;
        const bool takes_gain = takes_q ? type != 4 : (type == 2 || type == 3);
        CFilter f;
        f.SetFilterType(type);
        f.SetFilterRecalcStatus(false);
        f.SetFilterGain(6.0);
        EXPECT_EQ(f.GetFilterRecalcStatus(), takes_gain);
        f.SetFilterRecalcStatus(false);
        f.SetFilterFactor(3.0);
        EXPECT_EQ(f.GetFilterRecalcStatus(), takes_q);
        EXPECT_EQ(f.IsFilterSupportQ(), takes_q);
        EXPECT_EQ(f.IsFilterSupportGain(), takes_gain);
        EXPECT_EQ(f.GetFilterGain(), takes_gain ? 6.0 : 0.0);
        EXPECT_EQ(f.GetFilterFactor(), takes_q ? 3.0 : ONE_OCTAVE_Q);
    }
    CFilter f = MakeFilter(11, 6.0);
    f.SetFilterType(7);
    EXPECT_EQ(f.GetFilterGain(), 0.0);
    QJsonObject o;
    f.SaveData(o);
    EXPECT_EQ(o.value("gain").toDouble(-1), 0.0);
    f.SetFilterType(11);
    EXPECT_EQ(f.GetFilterGain(), 6.0);
}

TEST(FilterTest, JsonForm)
{
    CFilter f = MakeFilter(12, -4.5, 0.8, 1234.5);
    f.SetFilterOrder(1);
    f.SetFilterByPassStatus(true);
    f.SetFilterColor(QColor(255, 0, 0, 128));
    f.SetFilterContext(CFilter::FILTER_CONTEXT_GROUPAGE);
    f.SetGroupageFilter(7);
    QJsonObject o;
    f.SaveData(o);
    EXPECT_EQ(QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact)),
              QStringLiteral("{\"by_pass\":true,\"color\":\"#ff0000\",\"filter_context\":1,"
                             "\"filter_groupage_uid\":7,\"freq\":1234.5,\"gain\":-4.5,\"order\":1,"
                             "\"q_factor\":0.8,\"type\":12}"));

    CFilter back = MakeFilter(1, 3.0, 2.0, 99.0);
    back.ReadData(o);
    EXPECT_EQ(back.GetFilterColor(), QColor(Qt::red)); // alpha not kept
    EXPECT_EQ(back.GetFilterColor().alpha(), 255);
    back.SetFilterColor(f.GetFilterColor());
    EXPECT_TRUE(back.CompareFilter(f));
    EXPECT_EQ(back.GetFilterContext(), CFilter::FILTER_CONTEXT_GROUPAGE);
    EXPECT_EQ(back.GetGroupageFilter(), 7);
    EXPECT_TRUE(back.GetFilterRecalcStatus());

    // A type without q factor writes the one-octave q; an invalid colour writes black.
    CFilter shelf;
    shelf.SetFilterType(13);
    shelf.SetFilterFactor(3.0);
    shelf.SetFilterType(2);
    QJsonObject so;
    shelf.SaveData(so);
    EXPECT_EQ(so.value("q_factor").toDouble(), ONE_OCTAVE_Q);
    EXPECT_EQ(so.value("color").toString(), QStringLiteral("#000000"));

    // An empty object resets everything, not to the defaults of a new filter.
    CFilter e = MakeFilter(11, 6.0);
    e.SetFilterColor(Qt::blue);
    e.SetGroupageFilter(4);
    e.ReadData(QJsonObject());
    EXPECT_EQ(e.GetFilterType(), 0u);
    EXPECT_EQ(e.GetFilterFrequency(), 0.0);
    EXPECT_EQ(e.GetGroupageFilter(), 0);
    EXPECT_EQ(e.GetFilterContext(), 0);
    EXPECT_FALSE(e.GetFilterColor().isValid());

    // Values a file may hold: a negative type has no design and takes neither gain nor q; the
    // gain and q of a type that takes them default to 0; a colour that does not parse is none.
    CFilter odd;
    odd.ReadData(QJsonObject{
        {"type", -1}, {"gain", 5.0}, {"q_factor", 2.0}, {"color", "not a colour"}, {"order", 1e30}, {"freq", "high"}});
    EXPECT_EQ(odd.GetFilterType(), ULONG_MAX);
    EXPECT_FALSE(odd.IsFilterSupportGain());
    EXPECT_FALSE(odd.IsFilterSupportQ());
    EXPECT_FALSE(odd.GetFilterColor().isValid());
    EXPECT_EQ(odd.GetFilterOrder(), 0u);
    EXPECT_EQ(odd.GetFilterFrequency(), 0.0);
    CFilter bell;
    bell.ReadData(QJsonObject{{"type", 1}});
    EXPECT_EQ(bell.GetFilterGain(), 0.0);
    EXPECT_EQ(bell.GetFilterFactor(), 0.0);
    QJsonObject again;
    odd.SaveData(again);
    EXPECT_EQ(again.value("type").toInt(), -1);
}

TEST(FilterTest, Responses)
{
    const QVector<double> grid = {100.0, 1000.0, 10000.0};
    CFilter f;
    f.AddBiQuad({0.5, 0, 0, 0, 0});
    f.AddBiQuad({2.0, 0, 0, 0, 0});
    // Without the response-changed flag nothing is computed.
    f.CalculateFrequencyResponse(48000, grid);
    EXPECT_TRUE(f.GetFrequencyResponse().isEmpty());

    f.SetFrequencyResponseChangedStatus(true);
    f.CalculateFrequencyResponse(48000, grid);
    EXPECT_FALSE(f.GetFrequencyResponseChangedStatus());
    ASSERT_EQ(f.GetFrequencyResponse().count(), 3);
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(f.GetComplexFrequencyResponseAt(i), std::complex<double>(1.0, 0.0));
        EXPECT_EQ(f.GetFrequencyResponse().at(i), 0.0);
    }
    // A copy keeps its own curves.
    CFilter copy(f);
    copy.ClearAllBiQuad();
    copy.AddBiQuad({0.0, 0, 0, 0, 0});
    copy.SetFrequencyResponseChangedStatus(true);
    copy.CalculateFrequencyResponse(48000, grid);
    EXPECT_EQ(copy.GetFrequencyResponse().at(1), -400.0);
    EXPECT_EQ(f.GetFrequencyResponse().at(1), 0.0);
    EXPECT_EQ(f.BiQuadCount(), 2);
    EXPECT_EQ(f.GetBiQuad(1).b0, 2.0);

    EXPECT_EQ(CFilter().GetComplexFrequencyResponseAt(0), std::complex<double>(1.0, 0.0));
    CExpectAssert expect("freq_index < _Biquads_Desc_Array[biquad_idx].frequency_response_complex.count()", 2);
    f.GetComplexFrequencyResponseAt(3);
}

TEST(FilterTest, CompareFilter)
{
    const CFilter base = MakeFilter(11, 6.0, 2.0, 1000.0);
    struct CASE
    {
        const char* name;
        std::function<void(CFilter&)> change;
        bool equal;
    };
    const CASE cases[] = {
        {"same", [](CFilter&) {}, true},
        {"context and group",
         [](CFilter& f)
         {
             f.SetFilterContext(CFilter::FILTER_CONTEXT_GROUPAGE);
             f.SetGroupageFilter(3);
         },
         true},
        {"bypass", [](CFilter& f) { f.SetFilterByPassStatus(true); }, false},
        {"colour", [](CFilter& f) { f.SetFilterColor(Qt::red); }, false},
        {"frequency", [](CFilter& f) { f.SetFilterFrequency(1000.0000001); }, false},
        {"gain", [](CFilter& f) { f.SetFilterGain(6.5); }, false},
        {"order", [](CFilter& f) { f.SetFilterOrder(1); }, false},
        {"q", [](CFilter& f) { f.SetFilterFactor(2.5); }, false},
        {"type", [](CFilter& f) { f.SetFilterType(1); }, false},
    };
    for (const CASE& c : cases)
    {
        CFilter other = base;
        c.change(other);
        EXPECT_EQ(base.CompareFilter(other), c.equal) << c.name;
    }
    // This filter's stored values against the other's effective ones.
    CFilter stored_six = MakeFilter(11, 6.0);
    stored_six.SetFilterType(7);
    CFilter stored_zero;
    stored_zero.SetFilterType(7);
    stored_zero.SetFilterFrequency(1000.0);
    stored_six.SetFilterFrequency(1000.0);
    EXPECT_FALSE(stored_six.CompareFilter(stored_six));
    EXPECT_TRUE(stored_zero.CompareFilter(stored_six));
}
