#include "common/utils/Versioning.h"

#include <gtest/gtest.h>

TEST(VersioningTest, TextForms)
{
    struct Case
    {
        bool name, date, marker;
        const char* text;
    };
    const Case cases[] = {
        {false, false, false, "2026.2.0"},
        {false, true, false, "2026.2.0 - 13/04/2026"},
        {true, false, false, "Varkel Net - 2026.2.0"},
        {true, false, true, "Varkel Net - 2026.2.0 - @"},
        {true, true, true, "Varkel Net - 2026.2.0 - 13/04/2026 - @"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CVersioning::GetInstance()->GetVersionInfo(c.name, c.date, c.marker).toStdString(), c.text);
    EXPECT_EQ(CVersioning::GetInstance()->GetDevelopmentVersionUID(), 7);
}
