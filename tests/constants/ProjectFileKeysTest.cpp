#include "constants/ProjectFileKeys.h"

#include <gtest/gtest.h>

TEST(DataObjectKey, RoundTripsTypeAndBlock)
{
    EXPECT_EQ(MakeDataObjectKey(5, 2), "5_2");
    int type = -1;
    int block = -1;
    ASSERT_TRUE(SplitDataObjectKey(MakeDataObjectKey(5, 2), &type, &block));
    EXPECT_EQ(type, 5);
    EXPECT_EQ(block, 2);
    ASSERT_TRUE(SplitDataObjectKey("0_0", &type, &block));
    EXPECT_EQ(type, 0);
    EXPECT_EQ(block, 0);
    ASSERT_TRUE(SplitDataObjectKey("120_015", &type, &block));
    EXPECT_EQ(type, 120);
    EXPECT_EQ(block, 15);
}

TEST(DataObjectKey, RefusesMalformedNamesAndKeepsOutputs)
{
    const char* const bad[] = {"",    "_",    "5",    "5_",   "_2",   "5_2_3", "5-2",           "a_2",
                               "5_b", " 5_2", "5_2 ", "+5_2", "5_-2", "5_2\n", "99999999999_1", "5__2"};
    for (const char* text : bad)
    {
        int type = 7;
        int block = 8;
        EXPECT_FALSE(SplitDataObjectKey(QString::fromLatin1(text), &type, &block)) << text;
        EXPECT_EQ(type, 7) << text;
        EXPECT_EQ(block, 8) << text;
    }
}

TEST(PresetOutputImpedanceKey, NamesTheChannelByIndex)
{
    EXPECT_EQ(MakePresetOutputImpedanceKey(3), "preset_output_impedance_3");
    EXPECT_EQ(MakePresetOutputImpedanceKey(0), "preset_output_impedance_0");
}
