// Every group of constants compiles together with all the others.
#include "constants/DeviceTexts.h"
#include "constants/Brands.h"
#include "constants/BurnerStepTexts.h"
#include "constants/CloudStatusKeys.h"
#include "constants/CollapsableWidgetProperties.h"
#include "constants/DeviceEpoch.h"
#include "constants/DeviceFaultTexts.h"
#include "constants/FileNames.h"
#include "constants/IconResources.h"
#include "constants/IotSqlite3Definitions.h"
#include "constants/ItemColors.h"
#include "constants/ProjectFileKeys.h"
#include "constants/QuickControlsTable.h"
#include "constants/SkinResources.h"
#include "constants/SpinButtonSteps.h"
#include "constants/UnitTexts.h"
#include "constants/UserMessages.h"

#include <gtest/gtest.h>

TEST(TwoStateTexts, OnlyTheValueOneTakesTheFirstWord)
{
    struct Case
    {
        int value;
        const char* polarity;
        const char* mute;
        const char* on_off;
        const char* lock;
    };
    const Case cases[] = {
        {1, "inverted", "mute", "on", "locked"},
        {0, "not inverted", "unmuted", "off", "unlocked"},
        {2, "not inverted", "unmuted", "off", "unlocked"},
        {-1, "not inverted", "unmuted", "off", "unlocked"},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(PolarityText(c.value), c.polarity) << c.value;
        EXPECT_EQ(MuteText(c.value), c.mute) << c.value;
        EXPECT_EQ(OnOffText(c.value), c.on_off) << c.value;
        EXPECT_EQ(LockText(c.value), c.lock) << c.value;
    }
}

TEST(MatchingTopologyText, DetectedOnlyForTheDetectedTopology)
{
    EXPECT_EQ(MATCHING_ADD_LOG + MatchingTopologyText(1), "Matching Phase - Add detected");
    EXPECT_EQ(MATCHING_ADD_LOG + MatchingTopologyText(0), "Matching Phase - Add software");
    EXPECT_EQ(MatchingTopologyText(2), "software");
}
