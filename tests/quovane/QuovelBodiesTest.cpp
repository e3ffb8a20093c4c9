// The request bodies key by key: member order and number forms come from the JSON writer, so each
// builder is pinned by its exact text.

#include "quovane/src/QuovelConfig.h"
#include "tests/quovane/QuovelTestData.h"

#include <gtest/gtest.h>

using namespace quovelsubj;

namespace
{

std::string Text(const web::json::value& json)
{
    return json.serialize();
}
}

TEST(QuovelBodiesTest, ValuesSamplesAndStatus)
{
    const QuovelConfig config;
    const std::tm time = vktest::TestMoment();
    EXPECT_EQ(Text(config.CreateJsonSendValue("dev", Value("p1", "", "", &time))),
              R"({"UTCtimeStamp":"2025-03-07 14:05:09","devUID":"dev","inVal":"","outVal":"","uID":"p1"})");
    EXPECT_EQ(Text(config.CreateJsonSendTelemetryValue(
                  "dev", TelemetryValue("t1", 4294967295u, 18446744073709551615ull, nullptr))),
              R"({"UTCtimeStamp":"","devUID":"dev","timeElapsed":18446744073709551615,"uID":"t1","val":4294967295})");
    EXPECT_EQ(Text(config.CreateJsonDevicesStatusChanged("d\"1\\", DEVICE_STATUS_ONLINE)),
              R"({"devUID":"d\"1\\","status":2})");
}

TEST(QuovelBodiesTest, ParameterKinds)
{
    const QuovelConfig config;
    linearParameter gain("g", "Gain", true, "dB");
    gain.setRange({0.0, 5.0});
    gain.WarningRangesRef()[{4.0, 5.0}] = Parameter::SEVERITY_MEDIUM;
    gain.WarningRangesRef()[{0.1, 0.5}] = Parameter::SEVERITY_LOW;
    gain.FormulaRef()[{0.0, 5.0}] = linearFormula(0.1, -2.5, 2);
    linearInfo load("l", "Load", false, "");
    load.setRange({0.0, 0.0});
    stateParameter mode("m", "Mode", false);
    mode.addState({1, 1}, "ON");
    mode.addState({0, 0}, "OFF");
    mode.WarningRangesRef()["OFF"] = Parameter::SEVERITY_HIGH;
    stateInfo empty("s", "Input", false);
    alarmParameter clip("c", "Clip", false);
    clip.addState({0, 0}, "WARNING_ON");
    clip.addState({1, 1}, "WARNING_OFF");
    clip.setAlarm("WARNING_ON", alarmParameter::ALARM_SEVERITY_WARNING);
    alarmParameter unmatched("u", "Fault", true);
    unmatched.addState({0, 0}, "ERROR_ON");

    const std::pair<const Parameter*, const char*> cases[] = {
        {&gain,
         R"({"active":true,"containerFormat":"string","description":"Gain","extractionMethod":"regex",)"
         R"("favourite":false,"formulaRanges":[{"coefficient":0.10000000000000001,"max":5,"min":0,"offset":-2.5,)"
         R"("precision":2}],"group":1,"notify":true,"range":{"max":5,"min":0},"type":1,"udm":"dB",)"
         R"("unique_identifier":"g","warningRanges":[null,[{"max":0.5,"min":0.10000000000000001}],)"
         R"([{"max":5,"min":4}]]})"},
        {&load, R"({"active":true,"containerFormat":"string","description":"Load","extractionMethod":"regex",)"
                R"("favourite":false,"group":4,"notify":true,"type":5,"unique_identifier":"l"})"},
        {&mode, R"({"active":true,"containerFormat":"string","description":"Mode","extractionMethod":"regex",)"
                R"("favourite":false,"formulaRanges":[{"max":0,"min":0,"text":"OFF"},{"max":1,"min":1,"text":"ON"}],)"
                R"("group":2,"notify":true,"range":{"max":1,"min":0},"type":6,"unique_identifier":"m",)"
                R"("warningRanges":[null,null,null,[{"max":0,"min":0}]]})"},
        {&empty, R"({"active":true,"containerFormat":"string","description":"Input","extractionMethod":"regex",)"
                 R"("favourite":false,"group":4,"notify":true,"type":6,"unique_identifier":"s"})"},
        {&clip, R"({"active":true,"containerFormat":"string","description":"Clip","extractionMethod":"regex",)"
                R"("favourite":false,"formulaRanges":[{"max":0,"min":0,"text":"WARNING_ON"},)"
                R"({"max":1,"min":1,"text":"WARNING_OFF"}],"group":3,"notify":true,"range":{"max":1,"min":0},)"
                R"("type":6,"unique_identifier":"c","warningRanges":[null,null,null,null,null,null,)"
                R"([{"max":0,"min":0}]]})"},
        {&unmatched, R"({"active":true,"containerFormat":"string","description":"Fault","extractionMethod":"regex",)"
                     R"("favourite":false,"formulaRanges":[{"max":0,"min":0,"text":"ERROR_ON"}],"group":3,)"
                     R"("notify":true,"range":{"max":0,"min":0},"type":3,"unique_identifier":"u"})"},
    };
    for (const auto& [parameter, expected] : cases)
        EXPECT_EQ(Text(config.CreateParameterJson(parameter)), expected) << parameter->Uid();

    const numericTelemetryParameter temperature("t", "Temp", "C");
    const numericTelemetryParameter bare("n", "Count", "");
    const warningTelemetryParameter warning("w", "Warn");
    EXPECT_EQ(Text(config.CreateTelemetryParameterJson(&temperature)),
              R"({"description":"Temp","group":1,"udm":"C","uid":"t"})");
    EXPECT_EQ(Text(config.CreateTelemetryParameterJson(&bare)), R"({"description":"Count","group":1,"uid":"n"})");
    EXPECT_EQ(Text(config.CreateTelemetryParameterJson(&warning)), R"({"description":"Warn","group":5,"uid":"w"})");
}

TEST(QuovelBodiesTest, Devices)
{
    const QuovelConfig config;
    const Device bare("d0", "Bare", UNSET_ID, "", UNSET_ID, "", fwVersion());
    EXPECT_EQ(Text(config.CreateJsonInitDevice(bare)),
              R"({"active":true,"description":"Bare","parameters":[],"protocol":"API",)"
              R"("protocol_data":{"timeout":330,"unique_identifier":"d0"},"telemetryParameters":[]})");
    EXPECT_EQ(Text(config.CreateJsonEditDevice(bare)),
              R"({"description":"Bare","parameters":[],"protocol_data":{"timeout":330},"telemetryParameters":[],)"
              R"("uid":"d0"})");
    EXPECT_EQ(Text(config.CreateJsonMoveDevice(bare)), R"({"uid":"d0"})");

    Device full("d1", "Amp", 3, "Brand", 0, "Model", fwVersion("v0.0.0"));
    full.addParameter(new stateInfo("s", "Input", false));
    full.addTelemetryParameter(new statusTelemetryParameter("t", "Status"));
    EXPECT_EQ(Text(config.CreateJsonInitDevice(full)),
              R"({"active":true,"custom_data":{"brand_description":"Brand","brand_id":3,"fw_ver":"v00.00.00",)"
              R"("product_description":"Model","product_id":0},"description":"Amp","parameters":[{"active":true,)"
              R"("containerFormat":"string","description":"Input","extractionMethod":"regex","favourite":false,)"
              R"("group":4,"notify":true,"type":6,"unique_identifier":"s"}],"protocol":"API",)"
              R"("protocol_data":{"timeout":330,"unique_identifier":"d1"},"telemetryParameters":[{"description":)"
              R"("Status","group":2,"uid":"t"}]})");

    // The firmware text is cut to 18 characters.
    const Device longTag("d2", "L", UNSET_ID, "", UNSET_ID, "", fwVersion("abcdefghijklmnop1.2.30"));
    EXPECT_EQ(Text(config.CreateJsonMoveDevice(longTag)), R"({"uid":"d2"})");
    EXPECT_NE(Text(config.CreateJsonEditDevice(longTag)).find(R"("fw_ver":"abcdefghijklmnop01")"), std::string::npos);
}

TEST(QuovelBodiesTest, SitesAndAreas)
{
    const QuovelConfig config;
    Site bare("Hall", "");
    EXPECT_EQ(Text(config.CreateJsonInitSite(bare)), R"({"name":"Hall","type":"ST_VARKELNET"})");
    EXPECT_EQ(Text(config.CreateJsonMoveSite(bare)), R"({"name":"Hall"})");
    Site full("Hall", "core text");
    full.setDescription("Main");
    full.setCountry("IT");
    full.setCity("Rome");
    full.setAddress("Via 1");
    full.setState("RM");
    full.setLatitude(41.9);
    full.setLongitude(-0.5);
    full.setID(12);
    EXPECT_EQ(Text(config.CreateJsonInitSite(full)),
              R"({"address":"Via 1","city":"Rome","country":"IT","custom_data":{"core_info":"core text"},)"
              R"("description":"Main","latitude":41.899999999999999,"longitude":-0.5,"name":"Hall","state":"RM",)"
              R"("type":"ST_VARKELNET"})");
    EXPECT_EQ(Text(config.CreateJsonMoveSite(full)), R"({"id":12})");

    Area area("North");
    EXPECT_EQ(Text(config.CreateJsonInitArea(area)), R"({"name":"North"})");
    area.setDescription("Upper floor");
    EXPECT_EQ(Text(config.CreateJsonInitArea(area)), R"({"description":"Upper floor","name":"North"})");
}
