#include "quovane/quovelsubj.h"
#include "tests/quovane/QuovelTestData.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <regex>

using namespace quovelsubj;

namespace
{
std::string ThrownText(const std::function<void()>& make)
{
    try
    {
        make();
    }
    catch (const std::invalid_argument& e)
    {
        return e.what();
    }
    return "(nothing thrown)";
}

}

TEST(QuovelSubjTest, ConstructorsRefuseMissingMandatoryTextsInOrder)
{
    const std::tm time = vktest::TestMoment();
    const struct
    {
        const char* what;
        std::function<void()> make;
        const char* expected;
    } cases[] = {
        {"area", [] { Area(""); }, "name is mandatory"},
        {"site", [] { Site("", "core"); }, "name is mandatory"},
        {"device", [] { Device("", "label", 1, "", 2, "", fwVersion()); }, "uid is mandatory"},
        {"parameter uid first", [] { linearParameter("", "", false, ""); }, "uid is mandatory"},
        {"parameter label", [] { stateParameter("u", "", false); }, "label is mandatory"},
        {"telemetry uid", [] { statusTelemetryParameter("", ""); }, "uid is mandatory"},
        {"telemetry label", [] { numericTelemetryParameter("u", "", "V"); }, "label is mandatory"},
        {"telemetry other group", [] { TelemetryParameter("u", "", 9); }, "label is mandatory"},
        {"value uid first", [] { Value("", "1", "", nullptr); }, "uid is mandatory"},
        {"value time", [] { Value("u", "1", "", nullptr); }, "tm is mandatory"},
        {"sample uid", [&] { TelemetryValue("", 1, 2, &time); }, "uid is mandatory"},
        {"firmware text", [] { fwVersion("x1.2"); }, "invalid std::string format"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ThrownText(c.make), c.expected) << c.what;
}

TEST(QuovelSubjTest, ValuesFormatTheirUtcStampAndSamplesMayHaveNone)
{
    const std::tm time = vktest::TestMoment();
    const Value value("p1", "12", "", &time);
    EXPECT_EQ(value.GetUTCtimeStamp(), "2025-03-07 14:05:09");
    const TelemetryValue sample("t1", 17u, 250000ull, nullptr);
    EXPECT_EQ(sample.GetUTCtimeStamp(), "");
    EXPECT_EQ(sample.GetVal(), 17u);
    EXPECT_EQ(sample.GetTimeElapsed(), 250000u);
}

TEST(QuovelSubjTest, FirmwareVersionParsesExactlyTheVersionPattern)
{
    const std::regex pattern(R"(^([a-zA-Z]*)(\d+)\.(\d+)\.(\d+)$)");
    const struct
    {
        const char* text;
        bool accepted;
        const char* tag;
        int major, minor, maintenance;
    } cases[] = {
        {"v1.2.3", true, "v", 1, 2, 3},        {"1.2.3", true, "", 1, 2, 3},
        {"A10.20.300", true, "A", 10, 20, 44}, {"abc01.002.256", true, "abc", 1, 2, 0},
        {"1.2", false, "", 0, 0, 0},           {"v1.2.3b", false, "", 0, 0, 0},
        {"x1.2", false, "", 0, 0, 0},          {"1..2.3", false, "", 0, 0, 0},
        {"v-1.2.3", false, "", 0, 0, 0},       {" 1.2.3", false, "", 0, 0, 0},
        {"1.2.3 ", false, "", 0, 0, 0},        {"", false, "", 0, 0, 0},
        {"\xd9\xa1.2.3", false, "", 0, 0, 0},
    };
    for (const auto& c : cases)
    {
        fwVersion version("keep9.9.9");
        EXPECT_EQ(version.fromString(c.text), c.accepted) << c.text;
        EXPECT_EQ(std::regex_match(c.text, pattern), c.accepted) << c.text << " (reference pattern)";
        if (c.accepted)
        {
            EXPECT_EQ(version.Tag(), c.tag) << c.text;
            EXPECT_EQ(version.Major(), c.major) << c.text;
            EXPECT_EQ(version.Minor(), c.minor) << c.text;
            EXPECT_EQ(version.Maintenance(), c.maintenance) << c.text;
        }
        else
        {
            EXPECT_EQ(version.Tag(), "keep") << c.text << ": a refused text changes nothing";
        }
    }
}

TEST(QuovelSubjTest, FirmwareVersionBeyondIntRangeThrowsAndKeepsTheOldValue)
{
    fwVersion version("v1.2.3");
    EXPECT_THROW(version.fromString("w4.5.99999999999"), std::out_of_range);
    EXPECT_EQ(version.Tag(), "v");
    EXPECT_EQ(version.Maintenance(), 3);
}

TEST(QuovelSubjTest, FirmwareVersionRefusesLongNearMissesQuickly)
{
    // Letters and digits that almost form a version: one left-to-right scan, whatever the length.
    const std::string text = std::string(200000, 'a') + std::string(200000, '1') + ".2";
    fwVersion version;
    EXPECT_FALSE(version.fromString(text));
    EXPECT_TRUE(version.empty());
}

TEST(QuovelSubjTest, AddParameterKeepsOneObjectPerUid)
{
    Device device("d1", "Amp", UNSET_ID, "", UNSET_ID, "", fwVersion());
    auto* first = new linearParameter("p1", "Gain", true, "dB");
    auto* clash = new stateInfo("p1", "Mode", false);
    EXPECT_FALSE(device.addParameter(nullptr));
    EXPECT_TRUE(device.addParameter(first));
    EXPECT_TRUE(device.addParameter(first));
    EXPECT_FALSE(device.addParameter(clash));
    EXPECT_EQ(device.Parameters().size(), 1u);
    delete clash; // refused: still the caller's

    auto* telemetry = new numericTelemetryParameter("t1", "Temperature", "C");
    EXPECT_TRUE(device.addTelemetryParameter(telemetry));
    auto* telemetryClash = new faultTelemetryParameter("t1", "Fault");
    EXPECT_FALSE(device.addTelemetryParameter(telemetryClash));
    delete telemetryClash;
}

TEST(QuovelSubjTest, DeviceCopyRecreatesEveryKindAndMoveEmptiesTheSource)
{
    Device device("d1", "Amp", 3, "Brand", 4, "Product", fwVersion("v1.2.3"));
    auto* linear = new linearParameter("p1", "Gain", true, "dB");
    linear->setRange({-10.0, 10.0});
    linear->WarningRangesRef()[{8.0, 10.0}] = Parameter::SEVERITY_HIGH;
    device.addParameter(linear);
    device.addParameter(new linearInfo("p2", "Load", false, "Ohm"));
    auto* state = new stateParameter("p3", "Mode", false);
    state->addState({0, 0}, "OFF");
    state->WarningRangesRef()["OFF"] = Parameter::SEVERITY_LOW;
    device.addParameter(state);
    device.addParameter(new stateInfo("p4", "Input", false));
    auto* alarm = new alarmParameter("p5", "Clip", false);
    alarm->addState({0, 0}, "WARNING_ON");
    alarm->addState({1, 1}, "WARNING_OFF");
    ASSERT_TRUE(alarm->setAlarm("WARNING_ON", alarmParameter::ALARM_SEVERITY_WARNING));
    device.addParameter(alarm);
    device.addTelemetryParameter(new numericTelemetryParameter("t1", "Temperature", "C"));
    device.addTelemetryParameter(new statusTelemetryParameter("t2", "Status"));
    device.addTelemetryParameter(new warningTelemetryParameter("t5", "Warning"));
    device.addTelemetryParameter(new TelemetryParameter("t9", "Other", 9));

    const Device copy(device);
    ASSERT_EQ(copy.Parameters().size(), 5u);
    for (size_t i = 0; i < 5; ++i)
        EXPECT_NE(copy.Parameters()[i], device.Parameters()[i]);
    EXPECT_NE(dynamic_cast<const linearParameter*>(copy.Parameters()[0]), nullptr);
    EXPECT_EQ(static_cast<const linearParameter*>(copy.Parameters()[0])->WarningRanges().size(), 1u);
    EXPECT_EQ(static_cast<const linearParameter*>(copy.Parameters()[0])->Range().second, 10.0);
    EXPECT_NE(dynamic_cast<const linearInfo*>(copy.Parameters()[1]), nullptr);
    EXPECT_EQ(static_cast<const stateParameter*>(copy.Parameters()[2])->WarningRanges().at("OFF"),
              Parameter::SEVERITY_LOW);
    EXPECT_NE(dynamic_cast<const stateInfo*>(copy.Parameters()[3]), nullptr);
    EXPECT_EQ(static_cast<const alarmParameter*>(copy.Parameters()[4])->Alarm().second,
              alarmParameter::ALARM_SEVERITY_WARNING);
    ASSERT_EQ(copy.TelemetryParameters().size(), 3u) << "a channel of an unknown group is not copied";
    EXPECT_EQ(static_cast<const numericTelemetryParameter*>(copy.TelemetryParameters()[0])->Udm(), "C");
    EXPECT_EQ(copy.FwVersion().Tag(), "v");

    Device target("d2", "Other", UNSET_ID, "", UNSET_ID, "", fwVersion());
    target.addParameter(new linearInfo("old", "Old", false, ""));
    target = std::move(device);
    EXPECT_EQ(target.Uid(), "d1");
    EXPECT_EQ(target.Parameters().size(), 5u);
    EXPECT_EQ(device.Uid(), "");
    EXPECT_EQ(device.Timeout(), DEFAULT_DEVICE_TIMEOUT);
    EXPECT_EQ(device.BrandId(), UNSET_ID);
    EXPECT_EQ(device.ProductId(), UNSET_ID);
    EXPECT_TRUE(device.FwVersion().empty());
    EXPECT_TRUE(device.Parameters().empty());
    EXPECT_TRUE(device.TelemetryParameters().empty());
}

TEST(QuovelSubjTest, ClearKeepsTheKindsTypeAndGroup)
{
    alarmParameter alarm("a", "Alarm", true);
    alarm.addState({0, 0}, "ERROR_ON");
    alarm.setAlarm("ERROR_ON", alarmParameter::ALARM_SEVERITY_ERROR);
    Parameter& base = alarm;
    base.clear();
    EXPECT_EQ(alarm.Uid(), "");
    EXPECT_FALSE(alarm.ApplyFormula());
    EXPECT_TRUE(alarm.StateMap().empty());
    EXPECT_EQ(alarm.Alarm().second, alarmParameter::ALARM_SEVERITY_NONE);
    EXPECT_EQ(alarm.Type(), 3);
    EXPECT_EQ(alarm.Group(), 3);
    EXPECT_FALSE(alarm.setAlarm("ERROR_ON", alarmParameter::ALARM_SEVERITY_ERROR));
}

TEST(QuovelSubjTest, MovedAreaAndSiteAreEmpty)
{
    Site site("Hall", "core");
    site.setID(5);
    site.setLatitude(45.5);
    Site taken(std::move(site));
    EXPECT_EQ(taken.Name(), "Hall");
    EXPECT_EQ(taken.Latitude(), 45.5);
    EXPECT_EQ(site.Name(), "");
    EXPECT_EQ(site.CoreInfo(), "");
    EXPECT_EQ(site.ID(), 0u);
    EXPECT_EQ(site.Latitude(), 0.0);

    Area area("North");
    area.setID(3);
    Area other("South");
    other = std::move(area);
    EXPECT_EQ(other.ID(), 3u);
    EXPECT_EQ(area.Name(), "");
    EXPECT_EQ(area.ID(), 0u);
}
