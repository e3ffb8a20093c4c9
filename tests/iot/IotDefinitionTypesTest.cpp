#include "iot/IotDefinitionTypes.h"
#include "tests/support/AssertExpectation.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>
#include <map>

using vktest::CExpectAssert;

TEST(IotRecordsTest, ParameterUidAndMap)
{
    EXPECT_EQ(PRESENTATION_PARAMETER::GenerateParameterUid(5, 3), 5003);
    EXPECT_EQ(PRESENTATION_PARAMETER::GenerateParameterUid(0, 8), 8);
    EXPECT_EQ(PRESENTATION_PARAMETER::GenerateParameterUid(7000, 4), 7000004);
    EXPECT_EQ(PRESENTATION_PARAMETER::GenerateParameterUid(9, -1), -1);

    QMap<int, PRESENTATION_PARAMETER> map;
    EXPECT_TRUE(
        PRESENTATION_PARAMETER::SetAndAddDeviceParameterToMap(map, 3, 4, 1, 2, false, false, "Gain", "", {}, nullptr));
    EXPECT_FALSE(
        PRESENTATION_PARAMETER::SetAndAddDeviceParameterToMap(map, 3, 4, 1, 2, false, false, "Again", "", {}, nullptr));
    EXPECT_EQ(map.value(3001).parameter_label, "Again");

    PRESENTATION_PARAMETER* found = nullptr;
    TAG_RECORD none{3, -1};
    EXPECT_FALSE(PRESENTATION_PARAMETER::GetParameterFromMapByObjectBlockType(map, none, &found));
    TAG_RECORD absent{3, 2};
    EXPECT_FALSE(PRESENTATION_PARAMETER::GetParameterFromMapByObjectBlockType(map, absent, &found));
    EXPECT_EQ(found, nullptr);

    // The pointer refers to this map's own entry even when another copy shared the data.
    QMap<int, PRESENTATION_PARAMETER> shared = map;
    TAG_RECORD gain{3, 1};
    ASSERT_TRUE(PRESENTATION_PARAMETER::GetParameterFromMapByObjectBlockType(map, gain, &found));
    found->parameter_udm = "dB";
    EXPECT_EQ(map.value(3001).parameter_udm, "dB");
    EXPECT_EQ(shared.value(3001).parameter_udm, "");
}

TEST(IotRecordsTest, SampleRecordCopiesOnlyItsKindAndCuts)
{
    IOT_PAYLOAD text;
    text.type = IOT_PAYLOAD_TEXT;
    std::memset(text.text_value, 'x', sizeof(text.text_value) - 1);
    text.real_value = 9; // not of its kind: not copied
    const std::string mcu(70, 'm');
    const IOT_PARAMETER sample(1, 2, mcu.c_str(), 3001, text, 100, IOT_PARAM_PRIORITY_VALUE, false, -1);
    EXPECT_EQ(std::strlen(sample.device_mcu_id), 63u);
    EXPECT_EQ(sample.payload.real_value, 0.0);
    EXPECT_EQ(sample.payload.GetValueToString(), std::string(63, 'x'));

    IOT_PAYLOAD none;
    EXPECT_EQ(IOT_PARAMETER(1, 2, "a", 1, none, 0, IOT_PARAM_PRIORITY_NONE, false, -1).payload.type, IOT_PAYLOAD_NONE);

    IOT_PAYLOAD real;
    real.type = IOT_PAYLOAD_REAL;
    real.real_value = 1.5;
    EXPECT_EQ(real.GetValueToString(), "1.500000");
    real.real_value = -0.25;
    EXPECT_EQ(real.GetValueToString(), "-0.250000");
    IOT_PAYLOAD integer;
    integer.type = IOT_PAYLOAD_INTEGER;
    integer.integer_value = -3;
    EXPECT_EQ(integer.GetValueToString(), "-3");
    EXPECT_EQ(none.GetValueToString(), "");
    IOT_PAYLOAD block;
    block.type = IOT_PAYLOAD_BLOCK;
    std::memset(block.block_value, 'b', sizeof(block.block_value)); // no NUL: all 64 bytes
    EXPECT_EQ(block.GetValueToString(), std::string(64, 'b'));
    block.block_value[3] = 0;
    EXPECT_EQ(block.GetValueToString(), "bbb");

    // Key order: MCU id, then uid; the time does not take part.
    IOT_PARAMETER a, b, c;
    a.CreateUniqueMapIndex("A", 5, false);
    b.CreateUniqueMapIndex("A", 7, true);
    c.CreateUniqueMapIndex("B", 1, false);
    b.timestamp = 1;
    EXPECT_TRUE(a < b);
    EXPECT_TRUE(b < c);
    IOT_PARAMETER a2 = a;
    a2.timestamp = 99;
    EXPECT_FALSE(a < a2);
    EXPECT_FALSE(a2 < a);
}

TEST(IotRecordsTest, Averaging)
{
    IOT_PAYLOAD acc;
    IOT_PAYLOAD one;
    one.type = IOT_PAYLOAD_INTEGER;
    one.integer_value = 1;
    IOT_PAYLOAD two = one;
    two.integer_value = 2;
    acc += one;
    acc += two;
    acc /= 2;
    EXPECT_EQ(acc.integer_value, 1);
    IOT_PAYLOAD neg;
    neg.type = IOT_PAYLOAD_INTEGER;
    neg.integer_value = -3;
    neg /= 2;
    EXPECT_EQ(neg.integer_value, -1);

    IOT_PAYLOAD text;
    text.type = IOT_PAYLOAD_TEXT;
    CExpectAssert expect("false");
    acc += text;
    EXPECT_EQ(acc.integer_value, 1);
}

TEST(IotRecordsTest, StatusListJson)
{
    PRESENTATION_PARAMETER p;
    std::string text = "stale";
    EXPECT_FALSE(p.SerializeStatusListToJson(text));
    EXPECT_TRUE(text.empty());
    EXPECT_FALSE(p.DeserializeStatusListFromJson(""));

    PRESENTATION_PARAMETER_STATUS::SetAndAddParameterStatusToList(p.param_status_list, 0, "UNMUTED");
    PRESENTATION_PARAMETER_STATUS::SetAndAddParameterStatusToList(p.param_status_list, 1, "MUTED");
    std::string one;
    EXPECT_TRUE(p.param_status_list[1].SerializeToJson(one));
    EXPECT_EQ(one, R"({"range_max":1,"range_min":1,"state":"MUTED"})");
    ASSERT_TRUE(p.SerializeStatusListToJson(text));
    EXPECT_EQ(text, R"({"array_state":["{\"range_max\":0,\"range_min\":0,\"state\":\"UNMUTED\"}",)"
                    R"("{\"range_max\":1,\"range_min\":1,\"state\":\"MUTED\"}"]})");

    PRESENTATION_PARAMETER back;
    ASSERT_TRUE(back.DeserializeStatusListFromJson(text));
    ASSERT_EQ(back.param_status_list.size(), 2u);
    EXPECT_EQ(back.param_status_list[1].state, "MUTED");

    PRESENTATION_PARAMETER bad;
    EXPECT_FALSE(bad.DeserializeStatusListFromJson(R"({"array_state":["{\"state\":\"A\"}","[1]"]})"));
    EXPECT_TRUE(bad.param_status_list.empty());
    EXPECT_FALSE(bad.DeserializeStatusListFromJson("not json"));
    EXPECT_FALSE(bad.DeserializeStatusListFromJson(R"({"array_state":[]})"));
}

TEST(IotRecordsTest, VersionsAndUpdates)
{
    struct Case
    {
        const char* text;
        bool parses;
        int major, minor, build;
    };
    const Case cases[] = {
        {"1", true, 1, 0, 0},        {"0.0.0", true, 0, 0, 0},
        {"256.1", true, 0, 1, 0},    {"300.007.2", true, 44, 7, 2},
        {"1.2.3.4", false, 0, 0, 0}, {"1.", false, 0, 0, 0},
        {".1", false, 0, 0, 0},      {" 1", false, 0, 0, 0},
        {"a1", false, 0, 0, 0},      {"99999999999", false, 0, 0, 0},
    };
    for (const Case& c : cases)
    {
        IOT_SOFTWARE_VERSION v;
        EXPECT_EQ(v.FromString(c.text), c.parses) << c.text;
        EXPECT_EQ(v.major, c.major) << c.text;
        EXPECT_EQ(v.minor, c.minor) << c.text;
        EXPECT_EQ(v.build, c.build) << c.text;
    }
    EXPECT_TRUE(IOT_SOFTWARE_VERSION("1").IsValid());
    EXPECT_FALSE(IOT_SOFTWARE_VERSION("0.0.0").IsValid());
    EXPECT_TRUE(IOT_SOFTWARE_VERSION("0.0.1").IsValid());

    IOT_AUTO_UPDATE update;
    EXPECT_TRUE(update.version.isNull());
    EXPECT_FALSE(update.local_file_path.isNull());
    update.version = QStringLiteral("1.2.3");
    update.location = IOT_UPDATE_CLOUD;
    EXPECT_TRUE(update.IsValid());
    QTemporaryDir dir;
    update.location = IOT_UPDATE_LOCAL;
    update.local_file_path = dir.filePath("setup.bin");
    EXPECT_FALSE(update.IsValid());
    QFile f(update.local_file_path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    EXPECT_TRUE(update.IsValid());
    update.version.clear();
    EXPECT_FALSE(update.IsValid());
}
