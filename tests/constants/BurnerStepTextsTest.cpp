#include "constants/BurnerStepTexts.h"

#include <gtest/gtest.h>

TEST(BurnerStepTexts, RepeatedKeyKeepsItsLastTextAndKeysAreExact)
{
    EXPECT_EQ(BURNER_STEP_TEXT_MAP.size(), 28);
    EXPECT_EQ(BURNER_STEP_TEXT_MAP.value("resSetDspToService"),
              "Set the rotary 'DSP PRESET' device to position 'Service/User'");
    EXPECT_FALSE(BURNER_STEP_TEXT_MAP.contains("ressetdsptoservice"));
    EXPECT_TRUE(BURNER_STEP_TEXT_MAP.value("resUnknownStep").isEmpty());
}
