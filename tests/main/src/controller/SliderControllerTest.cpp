#include "main/src/controller/SliderController.h"
#include "tests/support/AssertExpectation.h"

#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace
{
// Waits two notification delays on a clock of their own (the commit, if any, comes first).
void WaitTwoDelays()
{
    QTimer reference;
    int ticks = 0;
    QObject::connect(&reference, &QTimer::timeout, [&] { ++ticks; });
    reference.start(CSliderController::DEFAULT_NOTIFY_DELAY_MS);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ticks >= 2; }, 20000));
}
}

TEST(SliderControllerTest, ManyMovesCommitOnceWithTheLastValue)
{
    CSliderController slider;
    // Every rebuild of a view initialises again: one timer, three connections, one commit.
    slider.Initialize();
    slider.Initialize();
    slider.Initialize();
    EXPECT_EQ(slider.GetTimeOutNotifyValueChangedDelayed(), 300);
    QSignalSpy changing(&slider, &CSliderController::SliderValueChanging);
    QSignalSpy committed(&slider, &CSliderController::SliderValueChanged);
    for (int position = 1; position <= 20; ++position)
        slider.ManageSliderViewValueChanged(-0.5 * position);
    EXPECT_EQ(changing.count(), 20);
    EXPECT_EQ(slider.GetTemporaryValue(), -10);
    EXPECT_EQ(committed.count(), 0);
    ASSERT_TRUE(committed.wait(10000));
    QCoreApplication::processEvents();
    EXPECT_EQ(committed.count(), 1);
    EXPECT_EQ(slider.GetValue(), -10);
}

TEST(SliderControllerTest, BackToTheStartCommitsNothing)
{
    CSliderController slider;
    slider.Initialize();
    slider.SetValue(-3);
    QSignalSpy changing(&slider, &CSliderController::SliderValueChanging);
    QSignalSpy committed(&slider, &CSliderController::SliderValueChanged);
    slider.ManageSliderViewValueChanged(-4);
    slider.ManageSliderViewValueChanged(-5);
    slider.ManageSliderViewValueChanged(-3);
    EXPECT_EQ(changing.count(), 3);
    WaitTwoDelays();
    EXPECT_EQ(committed.count(), 0);
    EXPECT_EQ(slider.GetValue(), -3);
}

TEST(SliderControllerTest, WithoutDelayEveryChangeCommitsAtOnce)
{
    CSliderController slider;
    slider.Initialize();
    slider.SetTimeOutNotifyValueChangedDelayed(0);
    QSignalSpy committed(&slider, &CSliderController::SliderValueChanged);
    slider.ManageSliderViewValueChanged(1);
    slider.ManageSliderViewValueChanged(1);
    slider.ManageSliderViewValueChanged(2);
    EXPECT_EQ(committed.count(), 2);
    EXPECT_EQ(slider.GetValue(), 2);
}

TEST(SliderControllerTest, SetAndUpdateValue)
{
    CSliderController slider;
    QSignalSpy committed(&slider, &CSliderController::SliderValueChanged);
    QSignalSpy refreshed(&slider, &CSliderController::UpdateSlider);
    slider.SetValue(0);
    EXPECT_EQ(committed.count(), 0) << "the stored value";
    slider.SetValue(-6);
    slider.UpdateValue(-6);
    slider.UpdateValue(-7);
    EXPECT_EQ(committed.count(), 1);
    EXPECT_EQ(refreshed.count(), 1);
    EXPECT_EQ(slider.GetValue(), -7);
}

TEST(SliderControllerTest, LayoutDecidesTheScaleAndItsPlacement)
{
    CSliderController slider;
    QWidget tall;
    tall.resize(30, 200);
    QSignalSpy layout(&slider, &CSliderController::LayoutChanged);
    slider.AutoDetectLayout(&tall);
    EXPECT_EQ(slider.GetLayout(), CSliderModel::VERTICAL);
    EXPECT_EQ(slider.GetScaleController()->GetLayout(), CScaleModel::VERTICAL);
    EXPECT_EQ(slider.GetScalePlacement(), CSliderModel::SCALE_LEFT);
    slider.SetLayout(CSliderModel::HORIZONTAL);
    EXPECT_EQ(slider.GetScaleController()->GetLayout(), CScaleModel::HORIZONTAL);
    EXPECT_EQ(slider.GetScalePlacement(), CSliderModel::SCALE_BELOW);
    EXPECT_EQ(layout.count(), 2);
    slider.AutoDetectLayout(&tall);
    EXPECT_EQ(slider.GetLayout(), CSliderModel::HORIZONTAL) << "a decided layout stays";
    EXPECT_TRUE(slider.GetScaleController()->GetShowScaleStatus());
}

TEST(SliderControllerTest, PlacementAgainstTheLayoutIsReportedButStored)
{
    CSliderController slider;
    {
        vktest::CExpectAssert undecided("GetLayout() != CSliderModel::LAYOUT::UNDEF_LAY");
        vktest::CExpectAssert vertical("GetLayout() == CSliderModel::LAYOUT::VERTICAL");
        slider.SetScalePlacement(CSliderModel::SCALE_RIGHT);
    }
    slider.SetLayout(CSliderModel::VERTICAL);
    {
        vktest::CExpectAssert horizontal("GetLayout() == CSliderModel::LAYOUT::HORIZONTAL");
        slider.SetScalePlacement(CSliderModel::SCALE_ABOVE);
    }
    EXPECT_EQ(slider.GetScalePlacement(), CSliderModel::SCALE_ABOVE);
    vktest::CExpectAssert unknown("false");
    slider.SetScalePlacement(CSliderModel::UNDEF_PLACEMENT);
    EXPECT_EQ(slider.GetScalePlacement(), CSliderModel::UNDEF_PLACEMENT);
}
