#include "main/src/controller/MeterController.h"
#include "tests/support/AssertExpectation.h"

#include <QSignalSpy>
#include <QWidget>

#include <gtest/gtest.h>

namespace
{
constexpr double NONE = CScaleController::NO_SPECIAL_VALUE;
constexpr double TICK = 1e300;

struct STEP
{
    // A value to set, or TICK for one 30 ms move-down step.
    double input;
    double shown;
};
}

TEST(MeterControllerTest, TimelinePerType)
{
    struct CASE
    {
        const char* name;
        CMeterModel::METER_TYPE type;
        double min, max;
        std::vector<STEP> steps;
    };
    const std::vector<CASE> cases{
        {"level meter",
         CMeterModel::AUDIO_LEVEL_METER,
         -60,
         0,
         {{-10, -10},
          {-20, -10},
          {TICK, -10},
          {TICK, -11.25},
          {TICK, -12.5},
          {-30, -12.5},
          {-5, -5},
          {TICK, -5},
          {TICK, -6.25}}},
        {"level meter never below its minimum",
         CMeterModel::AUDIO_LEVEL_METER,
         -60,
         0,
         {{-59, -59}, {TICK, -59}, {TICK, -60}, {TICK, -60}}},
        {"gain reduction",
         CMeterModel::GAIN_REDUCTION_METER,
         -20,
         0,
         {{-6, -6}, {-3, -6}, {TICK, -6}, {TICK, -5.75}, {TICK, -5.5}, {-10, -10}, {TICK, -10}, {TICK, -9.75}}},
        {"gain reduction never above its maximum",
         CMeterModel::GAIN_REDUCTION_METER,
         -20,
         0,
         {{-0.1, -0.1}, {TICK, -0.1}, {TICK, 0}, {TICK, 0}}},
        {"temperature follows every value",
         CMeterModel::TEMPERATURE_METER,
         0,
         100,
         {{40, 40}, {TICK, 40}, {TICK, 40}, {35, 35}, {90, 90}, {TICK, 90}}},
    };
    for (const CASE& c : cases)
    {
        CMeterController meter;
        meter.SetMeterType(c.type);
        meter.GetScaleController()->SetScaleValues(c.min, c.max, 10, NONE, 0);
        meter.Initialize();
        const double rest = c.type == CMeterModel::GAIN_REDUCTION_METER ? c.max : c.min;
        EXPECT_EQ(meter.GetValue(), rest) << c.name;
        int index = 0;
        for (const STEP& step : c.steps)
        {
            if (step.input == TICK)
                meter.ManageMeterMoveDownTask();
            else
                meter.SetValue(step.input);
            EXPECT_DOUBLE_EQ(meter.GetValue(), step.shown) << c.name << " step " << index;
            ++index;
        }
    }
}

TEST(MeterControllerTest, ADisabledMeterRests)
{
    for (const CMeterModel::METER_TYPE type :
         {CMeterModel::AUDIO_LEVEL_METER, CMeterModel::GAIN_REDUCTION_METER, CMeterModel::TEMPERATURE_METER})
    {
        CMeterController meter;
        meter.SetMeterType(type);
        meter.GetScaleController()->SetScaleValues(-60, 0, 10, NONE, 0);
        meter.Initialize();
        meter.SetValue(-30);
        ASSERT_EQ(meter.GetValue(), -30);
        QSignalSpy enabled(&meter, &CMeterController::EnabledStatusChanged);
        meter.SetEnabled(false);
        meter.SetEnabled(false);
        EXPECT_EQ(enabled.count(), 1);
        meter.ManageMeterMoveDownTask();
        const double rest = type == CMeterModel::GAIN_REDUCTION_METER ? 0 : -60;
        EXPECT_EQ(meter.GetValue(), rest) << type;
        meter.ManageMeterMoveDownTask();
        EXPECT_EQ(meter.GetValue(), rest) << type;
    }
}

TEST(MeterControllerTest, ZeroMarkerTable)
{
    struct CASE
    {
        double min, max;
        bool marker;
    };
    for (const CASE& c : std::vector<CASE>{{-60, 0, false}, {-40, 10, true}, {-60, 12, true}, {0, 100, false}})
    {
        CMeterController meter;
        meter.GetScaleController()->SetScaleValues(c.min, c.max, 10, NONE, 0);
        EXPECT_EQ(meter.GetZeroMarkerVisible(), c.marker) << c.min << ".." << c.max;
    }
}

TEST(MeterControllerTest, LayoutFollowsTheWidgetOnlyWhileUndecided)
{
    struct CASE
    {
        QSize size;
        CMeterModel::LAYOUT preset;
        CMeterModel::LAYOUT layout;
        CScaleModel::LAYOUT scale;
    };
    const std::vector<CASE> cases{
        {{13, 100}, CMeterModel::UNDEF_LAY, CMeterModel::VERTICAL, CScaleModel::VERTICAL},
        {{50, 50}, CMeterModel::UNDEF_LAY, CMeterModel::VERTICAL, CScaleModel::VERTICAL},
        {{100, 13}, CMeterModel::UNDEF_LAY, CMeterModel::HORIZONTAL, CScaleModel::HORIZONTAL},
        {{100, 13}, CMeterModel::VERTICAL, CMeterModel::VERTICAL, CScaleModel::VERTICAL},
    };
    for (const CASE& c : cases)
    {
        CMeterController meter;
        if (c.preset != CMeterModel::UNDEF_LAY)
            meter.SetLayout(c.preset);
        QSignalSpy changed(&meter, &CMeterController::LayoutChanged);
        QWidget widget;
        widget.resize(c.size);
        meter.AutoDetectLayout(&widget);
        EXPECT_EQ(meter.GetLayout(), c.layout);
        EXPECT_EQ(meter.GetScaleController()->GetLayout(), c.scale);
        EXPECT_EQ(changed.count(), c.preset == CMeterModel::UNDEF_LAY ? 1 : 0);
    }
}

TEST(MeterControllerTest, ConstructionAndChanges)
{
    CMeterController meter;
    EXPECT_TRUE(meter.GetEnabled());
    EXPECT_EQ(meter.GetLayoutSpacing(), QSize(2, 2));
    EXPECT_EQ(meter.GetMeterType(), CMeterModel::UNDEF_METER);
    EXPECT_TRUE(meter.GetScaleController()->GetShowScaleStatus());
    EXPECT_EQ(meter.GetScaleController()->GetScaleTextAlignment(), CScaleModel::RIGHT_ALIGNMENT);
    QSignalSpy type(&meter, &CMeterController::MeterTypeChanged);
    meter.SetMeterType(CMeterModel::AUDIO_LEVEL_METER);
    meter.SetMeterType(CMeterModel::AUDIO_LEVEL_METER);
    EXPECT_EQ(type.count(), 1);
    CMeterController untyped;
    vktest::CExpectAssert unknown("false", 2);
    untyped.SetValue(3);
    EXPECT_EQ(untyped.GetValue(), 0);
    untyped.ManageMeterMoveDownTask();
}
