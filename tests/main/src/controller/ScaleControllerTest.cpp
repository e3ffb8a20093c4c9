#include "main/src/controller/ScaleController.h"
#include "tests/support/AssertExpectation.h"

#include <QSignalSpy>

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace
{
constexpr double NONE = CScaleController::NO_SPECIAL_VALUE;
const double NOT_A_NUMBER = std::numeric_limits<double>::quiet_NaN();

QList<double> Values(const QList<CScaleConfiguration>& entries)
{
    QList<double> values;
    for (const CScaleConfiguration& entry : entries)
        values.append(entry.GetValue());
    return values;
}

std::string Text(const QList<double>& values)
{
    std::string text;
    for (const double value : values)
        text += std::to_string(value) + " ";
    return text;
}

// Equal as lists, with NaN equal to NaN.
bool SameValues(const QList<double>& a, const QList<double>& b)
{
    if (a.size() != b.size())
        return false;
    for (int index = 0; index < a.size(); ++index)
    {
        if (!(a[index] == b[index] || (std::isnan(a[index]) && std::isnan(b[index]))))
            return false;
    }
    return true;
}
}

TEST(ScaleControllerTest, RangeBuilderTable)
{
    struct CASE
    {
        const char* name;
        double min, max, step, special;
        QList<double> entries;
        double normal_min, normal_max;
        QList<double> between;
    };
    const std::vector<CASE> cases{
        {"steps hit the maximum, which comes twice", -20, 0, 10, NONE, {-20, -10, 0, 0}, -20, 0, {-10}},
        {"steps of 20", -60, 20, 20, NONE, {-60, -40, -20, 0, 20, 20}, -60, 20, {-40, -20, 0}},
        {"steps that miss the maximum", -25, 0, 10, NONE, {-25, -15, -5, 0}, -25, 0, {-15, -5}},
        {"a step of 0 gives the two ends", -20, 0, 0, NONE, {-20, 0}, -20, 0, {}},
        {"a missed special value comes last", -25, 0, 10, 0, {-25, -15, -5, 0, 0}, -25, 0, {-15, -5}},
        {"a hit special value is not repeated", -20, 0, 10, -10, {-20, -10, 0, 0}, -20, 0, {-10}},
        {"a special value beyond the range", -20, 0, 10, 6, {-20, -10, 0, 0, 6}, -20, 6, {-10, 0, 0}},
        {"a falling range", 0, -20, 10, NONE, {0, -20}, -20, 0, {}},
        {"a negative step never loops", -20, 0, -5, NONE, {-20, 0}, -20, 0, {}},
        {"a step that is not a number", -20, 0, NOT_A_NUMBER, NONE, {-20, 0}, -20, 0, {}},
        {"equal ends", 5, 5, 1, NONE, {5, 5}, 5, 5, {}},
        {"a step below the resolution of the range", 1e20, 2e20, 1, NONE, {1e20, 2e20}, 1e20, 2e20, {}},
        {"a bound that is not a number",
         NOT_A_NUMBER,
         0,
         10,
         NONE,
         {NOT_A_NUMBER, 0},
         NOT_A_NUMBER,
         NOT_A_NUMBER,
         {NOT_A_NUMBER, 0}},
    };
    for (const CASE& c : cases)
    {
        CScaleController scale;
        QSignalSpy changed(&scale, &CScaleController::ScaleValueChanged);
        scale.SetScaleValues(c.min, c.max, c.step, c.special, 0);
        EXPECT_EQ(changed.count(), 1) << c.name;
        EXPECT_TRUE(SameValues(Values(scale.GetScaleEntries()), c.entries))
            << c.name << ": " << Text(Values(scale.GetScaleEntries()));
        EXPECT_TRUE(SameValues(Values(scale.GetScaleValue()), c.between))
            << c.name << ": between " << Text(Values(scale.GetScaleValue()));
        EXPECT_TRUE(SameValues({scale.GetMinScaleValue(), scale.GetMaxScaleValue()}, {c.normal_min, c.normal_max}))
            << c.name;
    }
}

TEST(ScaleControllerTest, MarksCarryTheDecimalsAndAStepTooSmallStopsAtTheBound)
{
    CScaleController scale;
    scale.SetScaleValues(-40, 0, 10, NONE, 1);
    EXPECT_EQ(scale.GetMinScaleConfiguration().GetDecimals(), 1);
    EXPECT_EQ(scale.GetMaxScaleConfiguration().GetDecimals(), 1);
    for (const CScaleConfiguration& entry : scale.GetScaleValue())
        EXPECT_EQ(entry.GetDecimals(), 1);

    // A millimetre step over a kilometre range would fill the memory.
    scale.SetScaleValues(0, 1e17, 1, NONE, 0);
    EXPECT_LE(scale.GetScaleValue().size(), 10000);
    EXPECT_EQ(scale.GetMaxScaleValue(), 1e17);
}

TEST(ScaleControllerTest, TheSameRangeAfterAReadChangesNothing)
{
    CScaleController scale;
    QSignalSpy changed(&scale, &CScaleController::ScaleValueChanged);
    // Without a read the cache is empty: both calls apply.
    scale.SetScaleValues(-20, 0, 10, NONE, 0);
    scale.SetScaleValues(-20, 0, 10, NONE, 0);
    EXPECT_EQ(changed.count(), 2);
    ASSERT_EQ(scale.GetScaleValue().size(), 1);
    scale.SetScaleValues(-20, 0, 10, NONE, 0);
    EXPECT_EQ(changed.count(), 2);
    // Only the step differs: still the same ends.
    scale.SetScaleValues(-20, 0, 5, NONE, 0);
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(Values(scale.GetScaleValue()), QList<double>({-10}));
    // Two distinct values keep an empty cache: the range applies again every time.
    scale.SetScaleValues(-60, 0, 0, NONE, 0);
    EXPECT_TRUE(scale.GetScaleValue().isEmpty());
    scale.SetScaleValues(-60, 0, 0, NONE, 0);
    EXPECT_EQ(changed.count(), 4);
}

TEST(ScaleControllerTest, SignsAndCustomTexts)
{
    EXPECT_EQ(CScaleController::FormatValue("%1", 10, true), "+10");
    EXPECT_EQ(CScaleController::FormatValue("%1", 10, false), "10");
    EXPECT_EQ(CScaleController::FormatValue("%1", 0, true), "0");
    EXPECT_EQ(CScaleController::FormatValue("%1", -12.5, true), "-12.5");
    EXPECT_EQ(CScaleController::FormatValue("%1 dB", 1234567, true), "+1.23457e+06 dB");

    CScaleController scale;
    scale.SetScaleValues(-20, 0, 10, NONE, 0);
    QSignalSpy changed(&scale, &CScaleController::ScaleValueChanged);
    scale.SetCustomScaleText(0, "top");
    EXPECT_EQ(scale.GetMaxScaleConfiguration().GetText(), "top");
    scale.SetCustomScaleText(-20, QString::fromUtf8("-\u221E"));
    EXPECT_EQ(scale.GetMinScaleConfiguration().GetText(), QString::fromUtf8("-\u221E"));
    // No mark at 7: stored again and signalled all the same.
    scale.SetCustomScaleText(7, "none");
    EXPECT_EQ(changed.count(), 3);
}

TEST(ScaleControllerTest, DegenerateRangesHaveNoSpan)
{
    struct CASE
    {
        double min, max;
        double span;
    };
    for (const CASE& c : std::vector<CASE>{{-60, 0, 60},
                                           {0, -20, 20},
                                           {5, 5, 0},
                                           {NOT_A_NUMBER, 0, 0},
                                           {0, std::numeric_limits<double>::infinity(), 0}})
    {
        CScaleController scale;
        scale.SetScaleValues(c.min, c.max, 0, NONE, 0);
        EXPECT_EQ(scale.GetScaleSpan(), c.span) << c.min << " " << c.max;
    }
}

TEST(ScaleControllerTest, ReadingAnEmptyScaleIsAFailedPrecondition)
{
    CScaleController scale;
    {
        vktest::CExpectAssert empty("scale_value.count() >= 2");
        EXPECT_EQ(scale.GetMinScaleValue(), 0);
    }
    vktest::CExpectAssert one("list.count() >= 2");
    scale.SetScaleValues(QList<CScaleConfiguration>{CScaleConfiguration(1, 0)});
}

TEST(ScaleControllerTest, LogicSizesAndVisibilitySignalOnlyChanges)
{
    CScaleController scale;
    QSignalSpy width(&scale, &CScaleController::LogicWidthChanged);
    QSignalSpy height(&scale, &CScaleController::LogicHeightChanged);
    QSignalSpy shown(&scale, &CScaleController::ScaleShowStatusChanged);
    scale.SetLogicWidth(-1);
    scale.SetLogicWidth(40);
    scale.SetLogicWidth(40);
    scale.SetLogicHeight(-1);
    scale.SetLogicHeight(80);
    scale.SetShowScaleStatus(false);
    scale.SetShowScaleStatus(true);
    EXPECT_EQ(width.count(), 1);
    EXPECT_EQ(height.count(), 1);
    EXPECT_EQ(shown.count(), 1);
}
