#include "constants/QuickControlsTable.h"

#include <gtest/gtest.h>

#include <set>

using namespace InspectorConfiguration;

namespace
{
constexpr int ZYO_L546 = 0xA;
constexpr int ZYO_L573 = 0xF;
constexpr int ZYO_L573_DANTE = 0x2D;
constexpr int HALVORI_HV6 = 0x800000;
constexpr int HALVORI_HV6R = 0x800006;
constexpr int NOT_IN_TABLE = 0x7FFF;

std::set<int> Offered(const RECORD& record)
{
    std::set<int> offered;
    for (int object = 0; object < MAX_INSPECTOR_OBJECT; ++object)
    {
        if (record[object] != 0)
            offered.insert(object);
    }
    return offered;
}
}

TEST(InspectorConfiguration, ControlsSurviveOnlyWithTheSameVariant)
{
    // High-pass filter variants 1 and 3 differ; test is offered by one side only.
    EXPECT_EQ(Offered(CombineRecords({ZYO_L546, ZYO_L573})),
              (std::set<int>{MAIN_MUTE_INSPECTOR_OBJECT, MAIN_SOLO_INSPECTOR_OBJECT, INPUT_ATTENUATION_INSPECTOR_OBJECT,
                             COUPLING_INSPECTOR_OBJECT, HIGH_COMP_INSPECTOR_OBJECT, RESET_USER_PRESET_INSPECTOR_OBJECT,
                             STORE_USER_PRESET_INSPECTOR_OBJECT}));

    // The network-audio controls of the Dante variant go; the rest of the plain model stays.
    const std::set<int> mixed = Offered(CombineRecords({ZYO_L573, ZYO_L573_DANTE}));
    EXPECT_EQ(mixed, Offered(GetRecord(ZYO_L573)));
    for (int object : {INPUT_SOURCE_INSPECTOR_OBJECT, DIGITAL_INPUT_DELAY_INSPECTOR_OBJECT,
                       AUTO_FALL_BACK_INSPECTOR_OBJECT, ACTIVE_SOURCE_INSPECTOR_OBJECT})
        EXPECT_EQ(mixed.count(object), 0u) << object;

    // Selection order does not change which controls survive.
    EXPECT_EQ(Offered(CombineRecords({ZYO_L573_DANTE, ZYO_L573})), mixed);

    // Two models that differ in the digital-steering variant only.
    std::set<int> expected = Offered(GetRecord(HALVORI_HV6));
    expected.erase(DIGITAL_STEERING_INSPECTOR_OBJECT);
    EXPECT_EQ(Offered(CombineRecords({HALVORI_HV6, HALVORI_HV6R})), expected);
}

TEST(InspectorConfiguration, UnknownProductsAndEmptySelectionsOfferNothing)
{
    EXPECT_EQ(GetRecord(NOT_IN_TABLE), RECORD());
    EXPECT_TRUE(Offered(CombineRecords({ZYO_L546, NOT_IN_TABLE})).empty());
    EXPECT_TRUE(Offered(CombineRecords({NOT_IN_TABLE, ZYO_L546})).empty());
    EXPECT_TRUE(Offered(CombineRecords({})).empty());
    // A single product offers its own record; repeating it changes nothing.
    EXPECT_EQ(CombineRecords({ZYO_L573_DANTE, ZYO_L573_DANTE}), GetRecord(ZYO_L573_DANTE));
}
