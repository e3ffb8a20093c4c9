#include "constants/SpinButtonSteps.h"

#include <gtest/gtest.h>

TEST(SpinButtonSteps, FirstEntryAboveTheValueGivesTheStep)
{
    const QList<SpinButtonSteps::LIMITS> steps = {{10.0, 0.5}, {100.0, 5.0}};
    double step = 0.0;
    ASSERT_TRUE(SpinButtonSteps::FindStep(steps, 9.99, &step));
    EXPECT_EQ(step, 0.5);
    ASSERT_TRUE(SpinButtonSteps::FindStep(steps, 10.0, &step)); // limits are exclusive
    EXPECT_EQ(step, 5.0);
    EXPECT_FALSE(SpinButtonSteps::FindStep(steps, 100.0, &step));
    EXPECT_EQ(SpinButtonSteps::StepValue(steps, 150.0, 0.0, 200.0, true), 150.0);
    EXPECT_FALSE(SpinButtonSteps::FindStep({}, 0.0, &step));
}

TEST(SpinButtonSteps, StepsStopAtTheRange)
{
    // One step below the maximum and closer than one step both land on the maximum.
    EXPECT_DOUBLE_EQ(SpinButtonSteps::StepValue(GAIN_SPIN_STEPS, 5.5, -80.0, 6.0, true), 6.0);
    EXPECT_DOUBLE_EQ(SpinButtonSteps::StepValue(GAIN_SPIN_STEPS, 5.8, -80.0, 6.0, true), 6.0);
    EXPECT_DOUBLE_EQ(SpinButtonSteps::StepValue(GAIN_SPIN_STEPS, -79.9, -80.0, 6.0, false), -80.0);

    double feet = 0.0;
    for (int i = 0; i < 10; ++i)
        feet = SpinButtonSteps::StepValue(FEET_SPIN_STEPS, feet, 0.0, 1000.0, true);
    EXPECT_NEAR(feet, 3.280839895, 1e-9);
}
