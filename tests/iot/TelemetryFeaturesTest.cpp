#include "iot/TelemetryFeatures.h"

#include <gtest/gtest.h>

#include <set>

namespace
{
struct TABLE_CASE
{
    const char* name;
    const QMap<int, TELEMETRY_FEATURES>* table;
    int last_key;
    int enabled;
};
}

TEST(TelemetryFeaturesTest, TheThreeTablesAreDenseFromOneWithTheirEnabledRows)
{
    const TABLE_CASE cases[] = {
        {"status", &TELEMETRY_FEATURES::Telemetry_Status_Features_Map, 70, 49},
        {"warning", &TELEMETRY_FEATURES::Telemetry_Warning_Features_Map, 58, 58},
        {"error", &TELEMETRY_FEATURES::Telemetry_Error_Features_Map, 13, 13},
    };
    for (int category = 0; category < TELEMETRY_FEATURES::CATEGORY_COUNT; ++category)
    {
        const TABLE_CASE& c = cases[category];
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TELEMETRY_FEATURES::Telemetry_Features_Maps[category], c.table) << "category order";
        ASSERT_EQ(c.table->size(), c.last_key);
        EXPECT_EQ(c.table->firstKey(), 1);
        EXPECT_EQ(c.table->lastKey(), c.last_key);
        EXPECT_FALSE(c.table->contains(0));
        EXPECT_FALSE(c.table->contains(c.last_key + 1));
        int enabled = 0;
        for (const TELEMETRY_FEATURES& feature : *c.table)
        {
            EXPECT_EQ(feature.Enabled, !feature.Description.isEmpty());
            EXPECT_TRUE(feature.Udm.isEmpty());
            enabled += feature.Enabled ? 1 : 0;
        }
        EXPECT_EQ(enabled, c.enabled);
    }
}

TEST(TelemetryFeaturesTest, RowsThatReadLikeTheTable)
{
    const auto& status = TELEMETRY_FEATURES::Telemetry_Status_Features_Map;
    const std::set<int> disabled{8, 9, 10, 18, 20, 21, 22, 24, 25, 26, 27, 38, 51, 52, 53, 54, 59, 64, 66, 69, 70};
    for (auto it = status.constBegin(); it != status.constEnd(); ++it)
        EXPECT_EQ(!it->Enabled, disabled.count(it.key()) == 1) << it.key();
    EXPECT_EQ(status.value(47).Description, "System Running OK");
    EXPECT_EQ(status.value(2).Description, status.value(30).Description) << "one feature under several keys";
    EXPECT_EQ(TELEMETRY_FEATURES::Telemetry_Warning_Features_Map.value(58).Description, "Device Coupled Lost");
    EXPECT_EQ(TELEMETRY_FEATURES::Telemetry_Error_Features_Map.value(12).Description, "Error Sys Panic");
    EXPECT_EQ(TELEMETRY_FEATURES::Telemetry_Error_Features_Map.value(1).Description,
              TELEMETRY_FEATURES::Telemetry_Error_Features_Map.value(4).Description);
    // Filling again leaves the table as it was.
    EXPECT_EQ(TELEMETRY_FEATURES::FillTelemetryStatusFeaturesMap().size(), 70);
    EXPECT_EQ(TELEMETRY_FEATURES::FillTelemetryStatusFeaturesMap().keys(), status.keys());
}
