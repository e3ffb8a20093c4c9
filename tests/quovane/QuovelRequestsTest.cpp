#include "tests/quovane/CloudFixture.h"
#include "tests/quovane/QuovelTestData.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace quovelsubj;

namespace vktest
{
namespace
{
class QuovelRequestsTest : public CCloudTest
{
};

Device MakeDevice(const std::string& uid, const std::string& label)
{
    return Device(uid, label, 3, "Brand", 9, "Model", fwVersion("v1.2.3"));
}

QJsonObject StateOf(vksim::CSimCloudProcess& cloud)
{
    return QJsonDocument::fromJson(QByteArray::fromStdString(cloud.State())).object();
}
}

// One call per endpoint, its path and its whole body, with one-entry maps so the order is fixed.
TEST_F(QuovelRequestsTest, GoldenBodiesPerEndpoint)
{
    LogIn();
    const std::tm time = TestMoment();
    Site site("Hall", "core");
    site.setID(0);
    Area area("North");
    std::vector<Device> devices;
    devices.push_back(Device("d1", "Amp", UNSET_ID, "", UNSET_ID, "", fwVersion()));
    std::unordered_map<std::string, bool> results;
    const struct
    {
        const char* path;
        std::function<e_nd_libret()> call;
        const char* body;
    } cases[] = {
        {"morvath/sendValue",
         [&] {
             return Client().SendValues({{"d1", {Value("p1", "3.5", "", &time), Value("p2", "", "", &time)}}});
         },
         R"({"values":[{"UTCtimeStamp":"2025-03-07 14:05:09","devUID":"d1","inVal":"3.5","outVal":"","uID":"p1"},)"
         R"({"UTCtimeStamp":"2025-03-07 14:05:09","devUID":"d1","inVal":"","outVal":"","uID":"p2"}]})"},
        {"morvath/sendValue", [&] { return Client().SendValues({}); }, R"({"values":[]})"},
        {"morvath/sendTelemetryValues",
         [&] {
             return Client().SendTelemetryValues({{"d1", {TelemetryValue("t1", 17u, 250000ull, &time)}}});
         },
         R"({"values":[{"UTCtimeStamp":"2025-03-07 14:05:09","devUID":"d1","timeElapsed":250000,"uID":"t1",)"
         R"("val":17}]})"},
        {"morvath/getLastDeviceTelemetryEvent",
         [&]
         {
             std::unordered_map<std::string, int64_t> last{{"d1", 0}};
             return Client().GetDevicesLastTelemetryRecord(last);
         },
         R"({"uid":["d1"]})"},
        {"morvath/initDevices", [&] { return Client().initDevices(site, devices); },
         R"({"values":[{"active":true,"description":"Amp","id_system":0,"parameters":[],"protocol":"API",)"
         R"("protocol_data":{"timeout":330,"unique_identifier":"d1"},"telemetryParameters":[]}]})"},
        {"morvath/editDevices", [&] { return Client().moveDevices(site, devices); },
         R"({"values":[{"id_system":0,"uid":"d1"}]})"},
        {"morvath/editDevices", [&] { return Client().moveDevices(site, std::vector<std::string>{"d1"}); },
         R"({"values":[{"id_system":0,"uid":"d1"}]})"},
        {"morvath/editDevices", [&] { return Client().editDevices(devices); },
         R"({"values":[{"description":"Amp","parameters":[],"protocol_data":{"timeout":330},)"
         R"("telemetryParameters":[],"uid":"d1"}]})"},
        {"devicesStatusChanged",
         [&] {
             return Client().DevicesStatusChanged({{"d1", DEVICE_STATUS_OFFLINE}});
         },
         R"({"values":[{"devUID":"d1","status":1}]})"},
        {"getDeviceBy",
         [&]
         {
             std::vector<Device> found;
             return Client().GetDevicesByUID({"d1", "d9"}, found);
         },
         R"({"uid":["d1","d9"]})"},
        {"keepAlive",
         [&]
         {
             std::unordered_map<std::string, bool> alive;
             return Client().KeepAlive(
                 std::vector<Device>{MakeDevice("d1", "a"), MakeDevice("d2", "b"), MakeDevice("d1", "c")}, alive);
         },
         R"({"devices":["d1","d2"],"values":[]})"},
        {"getContextBy", [&] { return Client().GetAreaByName("North", area); }, R"({"name":"North"})"},
        {"initContexts",
         [&]
         {
             std::vector<Area> areas{Area("North")};
             return Client().initAreas(areas);
         },
         R"({"values":[{"name":"North"}]})"},
        {"eidtContexts",
         [&]
         {
             Area known("North");
             known.setID(5);
             return Client().editAreas({known, Area("South")});
         },
         R"({"values":[{"id":5,"name":"North"},{"name":"South"}]})"},
        {"getSiteBy", [&] { return Client().GetSiteByName("Hall", site); }, R"({"name":"Hall"})"},
        {"initSites",
         [&]
         {
             std::vector<Site> sites{Site("Hall", "core")};
             Area parent("North");
             parent.setID(4);
             return Client().initSites(parent, sites);
         },
         R"({"values":[{"custom_data":{"core_info":"core"},"id_context":4,"name":"Hall","type":"ST_VARKELNET"}]})"},
        {"editSites",
         [&]
         {
             Site known("Hall", "");
             known.setID(8);
             Area parent("North");
             parent.setID(4);
             return Client().moveSites(parent, {known, Site("Lobby", "")});
         },
         R"({"values":[{"id":8,"id_area":4},{"id_area":4,"name":"Lobby"}]})"},
        {"editSites",
         [&]
         {
             Site known("Hall", "");
             known.setID(8);
             return Client().editSites({known, Site("Lobby", "")});
         },
         R"({"values":[{"id":8,"name":"Hall","type":"ST_VARKELNET"},{"name":"Lobby","type":"ST_VARKELNET"}]})"},
        {"morvath/getDeviceOwnershipBy",
         [&]
         {
             std::unordered_map<std::string, Quovel::DEVICE_REGISTRATION_STATUS> status{{"d1", Quovel::SHARE_PENDING}};
             return Client().GetDevicesRegistrationStatusByUID(status);
         },
         R"({"devices":["d1"]})"},
        {"morvath/setDeviceOwnershipBy", [&] { return Client().SetDevicesRegistrationByUID(devices, results); },
         R"({"devices":["d1"]})"},
        {"morvath/delDeviceOwnershipBy", [&] { return Client().DelDevicesRegistrationByUID(devices, results); },
         R"({"devices":["d1"]})"},
        {"morvath/requestShareDevice", [&] { return Client().RequestShareDevice(devices, results); },
         R"({"devices":["d1"]})"},
    };
    for (const auto& c : cases)
    {
        c.call();
        const REQUEST request = TakeOnlyRequest();
        EXPECT_EQ(request.path, std::string("/api/v2/") + c.path) << c.path;
        EXPECT_EQ(request.body, c.body) << c.path;
        EXPECT_EQ(HeaderOf(request, "Content-Type"), "application/json") << c.path;
        EXPECT_EQ(HeaderOf(request, "customerToken").size(), 32u) << c.path;
        EXPECT_EQ(HeaderOf(request, "userToken").size(), 32u) << c.path;
    }
}

TEST_F(QuovelRequestsTest, ValuesAndTelemetryReachTheServiceAndComeBackAsLastRecords)
{
    LogIn();
    const std::tm time = TestMoment();
    const int valuesBefore = StateOf(Cloud()).value("values").toArray().size();
    const int telemetryBefore = StateOf(Cloud()).value("telemetry").toArray().size();
    ASSERT_EQ(Client().SendValues({{"d1", {Value("p1", "1", "", &time)}}, {"d2", {Value("p1", "2", "", &time)}}}),
              ND_LIBRET_OK);
    ASSERT_EQ(Client().SendTelemetryValues(
                  {{"d1", {TelemetryValue("t", 1u, 1000ull, &time), TelemetryValue("t", 2u, 2000ull, nullptr)}},
                   {"d2", {TelemetryValue("t", 3u, 3000ull, nullptr)}}}),
              ND_LIBRET_OK);
    EXPECT_EQ(StateOf(Cloud()).value("values").toArray().size() - valuesBefore, 2);
    EXPECT_EQ(StateOf(Cloud()).value("telemetry").toArray().size() - telemetryBefore, 3);

    std::unordered_map<std::string, int64_t> last{{"d1", 0}, {"d2", 0}, {"d3", 0}};
    ASSERT_EQ(Client().GetDevicesLastTelemetryRecord(last), ND_LIBRET_OK);
    EXPECT_EQ(last.at("d1"), 2000);
    EXPECT_EQ(last.at("d2"), 3000);
    EXPECT_EQ(last.at("d3"), -1);

    // Reply forms: numeric uid, text figure, skipped element, a failing element part way.
    ReplyOnce(
        "morvath/getLastDeviceTelemetryEvent",
        R"({"ret":"OK","msg":"","data":[{"uID":17,"timeElapsed":"250"},{"x":1},{"uID":"d1","timeElapsed":9.9}]})");
    ASSERT_EQ(Client().GetDevicesLastTelemetryRecord(last), ND_LIBRET_OK);
    EXPECT_EQ(last.at("17"), 250);
    EXPECT_EQ(last.at("d1"), 9);
    EXPECT_EQ(last.at("d2"), -1);
    ReplyOnce("morvath/getLastDeviceTelemetryEvent",
              R"({"ret":"OK","msg":"","data":[{"uID":"d1","timeElapsed":5},{"uID":"d2"}]})");
    EXPECT_EQ(Client().GetDevicesLastTelemetryRecord(last), ND_LIBRET_CONNECTION_ERROR);
    EXPECT_EQ(last.at("d1"), 5);
    EXPECT_EQ(last.at("d2"), -1);
    ReplyOnce("morvath/sendValue", R"({"ret":"KO","msg":"quota"})");
    EXPECT_EQ(Client().SendValues({}), ND_LIBRET_SERVER_ERROR);
    EXPECT_EQ(LastError(), "Error: quota\n");
}

TEST_F(QuovelRequestsTest, DevicesAreRegisteredLookedUpAndKeptAlive)
{
    LogIn();
    Site site("Hall", "core");
    site.setID(42);
    std::vector<Device> devices{MakeDevice("d1", "Amp"), MakeDevice("d2", "Speaker")};
    devices[0].addParameter(new stateInfo("s", "Input", false));
    ASSERT_EQ(Client().initDevices(site, devices), ND_LIBRET_OK) << LastError();

    std::vector<Device> found;
    found.push_back(MakeDevice("kept", "x"));
    ASSERT_EQ(Client().GetDevicesByUID({"d2", "unknown"}, found), ND_LIBRET_OK);
    ASSERT_EQ(found.size(), 2u) << "appended after what the list held; the unknown uid is absent";
    EXPECT_EQ(found[1].Uid(), "d2");
    EXPECT_EQ(found[1].Label(), "Speaker");
    EXPECT_EQ(found[1].BrandId(), 3u);
    EXPECT_EQ(found[1].Product(), "Model");
    EXPECT_EQ(found[1].FwVersion().Tag(), "v");
    EXPECT_EQ(found[1].FwVersion().Maintenance(), 3);

    // Renaming: the records read back, relabelled, sent as edits.
    found[1].setLabel("Renamed");
    ASSERT_EQ(Client().editDevices({found[1]}), ND_LIBRET_OK);
    EXPECT_EQ(StateOf(Cloud()).value("devices").toObject().value("d2").toObject().value("description").toString(),
              "Renamed");
    ASSERT_EQ(Client().DevicesStatusChanged({{"d1", DEVICE_STATUS_ONLINE}}), ND_LIBRET_OK);
    EXPECT_EQ(StateOf(Cloud()).value("status").toObject().value("d1").toInt(), 2);

    std::unordered_map<std::string, bool> alive{{"d1", false}, {"untouched", true}};
    ASSERT_EQ(Client().KeepAlive(std::vector<std::string>{"d1", "ghost"}, alive), ND_LIBRET_OK);
    EXPECT_TRUE(alive.at("d1"));
    EXPECT_FALSE(alive.at("ghost"));
    EXPECT_TRUE(alive.at("untouched"));
}

TEST_F(QuovelRequestsTest, DeviceLookupReplyForms)
{
    LogIn();
    const struct
    {
        const char* data;
        e_nd_libret code;
        size_t count;
        const char* error;
    } cases[] = {
        {R"([{"unique_identifier":42,"description":"n"},{"description":"no uid"},)"
         R"({"unique_identifier":"b","description":"s","brand_id":"17","product_id":-1}])",
         ND_LIBRET_OK, 2, ""},
        {R"([{"unique_identifier":"a","description":"x","brand_id":"x17"}])", ND_LIBRET_CONNECTION_ERROR, 1, nullptr},
        {R"([{"unique_identifier":"","description":"x"}])", ND_LIBRET_CONNECTION_ERROR, 0, "uid is mandatory"},
        {R"([{"unique_identifier":"a","description":"x","fw_ver":"1.2"}])", ND_LIBRET_CONNECTION_ERROR, 1,
         "invalid std::string format"},
        {R"({"a":1})", ND_LIBRET_CONNECTION_ERROR, 0, nullptr},
    };
    for (const auto& c : cases)
    {
        ReplyOnce("getDeviceBy", std::string(R"({"ret":"OK","msg":"","data":)") + c.data + "}");
        std::vector<Device> found;
        EXPECT_EQ(Client().GetDevicesByUID({"42"}, found), c.code) << c.data;
        EXPECT_EQ(found.size(), c.count) << c.data;
        if (c.error != nullptr && c.code != ND_LIBRET_OK)
        {
            EXPECT_EQ(LastError(), c.error) << c.data;
        }
        if (c.code == ND_LIBRET_OK)
        {
            EXPECT_EQ(found[0].Uid(), "42");
            EXPECT_EQ(found[0].BrandId(), UNSET_ID);
            EXPECT_EQ(found[1].BrandId(), 17u);
            EXPECT_EQ(found[1].ProductId(), 0xFFFFFFFFu);
        }
    }
    ReplyOnce("keepAlive", R"({"ret":"OK","msg":"","data":{"a":1}})");
    std::unordered_map<std::string, bool> alive;
    EXPECT_EQ(Client().KeepAlive(std::vector<std::string>{"a"}, alive), ND_LIBRET_CONNECTION_ERROR);
    ReplyOnce("morvath/editDevices", R"({"ret":"OK","msg":""})");
    EXPECT_EQ(Client().editDevices({}), ND_LIBRET_OK);
}

TEST_F(QuovelRequestsTest, AreasAndSitesAreLookedUpOrCreated)
{
    LogIn();
    Area area("Upper North");
    EXPECT_EQ(Client().GetAreaByName("Upper North", area), ND_LIBRET_SERVER_ERROR) << "not there yet";
    std::vector<Area> areas{Area("Upper North")};
    ASSERT_EQ(Client().initAreas(areas), ND_LIBRET_OK);
    ASSERT_NE(areas[0].ID(), 0u);
    Area looked("x");
    ASSERT_EQ(Client().GetAreaByName("Upper North", looked), ND_LIBRET_OK);
    EXPECT_EQ(looked.ID(), areas[0].ID());
    EXPECT_EQ(looked.Name(), "Upper North");

    std::vector<Site> sites{Site("Upper Hall", "core text")};
    sites[0].setLatitude(45.5);
    sites[0].setDescription("Main hall");
    ASSERT_EQ(Client().initSites(areas[0], sites), ND_LIBRET_OK);
    ASSERT_NE(sites[0].ID(), 0u);
    Site site("old", "old core");
    site.setCountry("filled before");
    ASSERT_EQ(Client().GetSiteByName("Upper Hall", site), ND_LIBRET_OK);
    EXPECT_EQ(site.ID(), sites[0].ID());
    EXPECT_EQ(site.Description(), "Main hall");
    EXPECT_EQ(site.CoreInfo(), "core text");
    EXPECT_EQ(site.Latitude(), 45.5);
    EXPECT_EQ(site.Country(), "") << "a member the reply lacks is empty";
}

TEST_F(QuovelRequestsTest, LookupAndCreationReplyForms)
{
    LogIn();
    Client().SetLastError("%s", "earlier");
    const struct
    {
        const char* data;
        e_nd_libret code;
        const char* error;
        double latitude;
        uint32_t id;
    } sites[] = {
        {R"({"name":"S","id":"42","latitude":"45.5","longitude":7})", ND_LIBRET_OK, "earlier", 45.5, 42},
        {R"({"name":"S"})", ND_LIBRET_SERVER_ERROR, "earlier", 0, 0},
        {"[1]", ND_LIBRET_SERVER_ERROR, "earlier", 0, 0},
        {R"({"name":"","id":1})", ND_LIBRET_CONNECTION_ERROR, "name is mandatory", 0, 0},
        {R"({"name":"S","id":3,"latitude":"45"})", ND_LIBRET_CONNECTION_ERROR, "Invalid arguments", 0, 3},
        {R"({"name":"S","id":"abc"})", ND_LIBRET_CONNECTION_ERROR, "stoi", 0, 0},
    };
    for (const auto& c : sites)
    {
        ReplyOnce("getSiteBy", std::string(R"({"ret":"OK","msg":"","data":)") + c.data + "}");
        Site site("caller", "");
        EXPECT_EQ(Client().GetSiteByName("S", site), c.code) << c.data;
        EXPECT_EQ(LastError(), c.error) << c.data;
        EXPECT_EQ(site.Latitude(), c.latitude) << c.data;
        if (c.code == ND_LIBRET_OK)
        {
            EXPECT_EQ(site.ID(), c.id);
        }
    }
    ReplyOnce("getContextBy", R"({"ret":"OK","msg":"","data":{"name":"A","id":"42"}})");
    Area area("caller");
    EXPECT_EQ(Client().GetAreaByName("A", area), ND_LIBRET_CONNECTION_ERROR) << "an area id must be a number";

    // Ids come back by position; another count writes none and is a refusal, never a success.
    std::vector<Site> two{Site("A", ""), Site("B", "")};
    ReplyOnce("initSites", R"({"ret":"OK","msg":"","data":[7]})");
    EXPECT_EQ(Client().initSites(Area("N"), two), ND_LIBRET_SERVER_ERROR);
    EXPECT_EQ(LastError(), "Error: 1 ids returned for 2 records\n");
    EXPECT_EQ(two[0].ID(), 0u);
    ReplyOnce("initSites", R"({"ret":"OK","msg":"","data":[7,8]})");
    EXPECT_EQ(Client().initSites(Area("N"), two), ND_LIBRET_OK);
    EXPECT_EQ(two[1].ID(), 8u);
    std::vector<Area> none;
    ReplyOnce("initContexts", R"({"ret":"OK","msg":"","data":[]})");
    EXPECT_EQ(Client().initAreas(none), ND_LIBRET_OK);
    std::vector<Area> one{Area("N")};
    ReplyOnce("initContexts", R"({"ret":"OK","msg":"","data":{"id":1}})");
    EXPECT_EQ(Client().initAreas(one), ND_LIBRET_CONNECTION_ERROR);
    ReplyOnce("initContexts", R"({"ret":"OK","msg":"","data":[]})");
    EXPECT_EQ(Client().initAreas(one), ND_LIBRET_SERVER_ERROR);
    EXPECT_EQ(one[0].ID(), 0u);
}

TEST_F(QuovelRequestsTest, RegistrationAndSharing)
{
    LogIn();
    Cloud().SetOwner("theirs", "someone@else");
    std::vector<Device> devices{MakeDevice("mine", "a"), MakeDevice("theirs", "b")};
    std::unordered_map<std::string, bool> results{{"old", true}};
    ASSERT_EQ(Client().SetDevicesRegistrationByUID(devices, results), ND_LIBRET_OK);
    EXPECT_TRUE(results.at("mine"));
    EXPECT_FALSE(results.at("theirs"));
    EXPECT_TRUE(results.at("old"));
    ASSERT_EQ(Client().RequestShareDevice({devices[1]}, results), ND_LIBRET_OK);

    std::unordered_map<std::string, Quovel::DEVICE_REGISTRATION_STATUS> status{
        {"mine", Quovel::SHARE_PENDING}, {"theirs", Quovel::REGISTERED_BY_ME}, {"free", Quovel::SHARED_TO_ME}};
    ASSERT_EQ(Client().GetDevicesRegistrationStatusByUID(status), ND_LIBRET_OK);
    EXPECT_EQ(status.at("mine"), Quovel::REGISTERED_BY_ME);
    EXPECT_EQ(status.at("theirs"), Quovel::REGISTERED_BY_OTHER | Quovel::SHARE_PENDING);
    EXPECT_EQ(status.at("free"), Quovel::UNREGISTERED);

    ASSERT_EQ(Client().DelDevicesRegistrationByUID(devices, results), ND_LIBRET_OK);
    EXPECT_TRUE(results.at("mine"));
    EXPECT_FALSE(results.at("theirs"));

    // Reply forms: numeric uid, flags ORed over elements, a missing uid skipped, a missing flag failing.
    ReplyOnce("morvath/getDeviceOwnershipBy",
              R"({"ret":"OK","msg":"","data":[{"x":1},)"
              R"({"uid":42,"DEV_REGSTS_REGISTERED_BY_OTHER":false,"DEV_REGSTS_REGISTERED_BY_ME":true,)"
              R"("DEV_REGSTS_SHARED_BY_ME":false,"DEV_REGSTS_SHARED_TO_ME":false,"DEV_REGSTS_SHARE_PENDING":false,)"
              R"("DEV_REGSTS_UNREGISTERED":false},)"
              R"({"uid":"42","DEV_REGSTS_REGISTERED_BY_OTHER":false,"DEV_REGSTS_REGISTERED_BY_ME":false,)"
              R"("DEV_REGSTS_SHARED_BY_ME":true,"DEV_REGSTS_SHARED_TO_ME":false,"DEV_REGSTS_SHARE_PENDING":false,)"
              R"("DEV_REGSTS_UNREGISTERED":false},{"uid":"z","DEV_REGSTS_REGISTERED_BY_OTHER":true}]})");
    std::unordered_map<std::string, Quovel::DEVICE_REGISTRATION_STATUS> numeric{{"42", Quovel::UNREGISTERED}};
    EXPECT_EQ(Client().GetDevicesRegistrationStatusByUID(numeric), ND_LIBRET_CONNECTION_ERROR);
    EXPECT_EQ(numeric.at("42"), 0x0Au);
    EXPECT_EQ(numeric.at("z"), Quovel::REGISTERED_BY_OTHER) << "flags read before the missing one stay";

    ReplyOnce("morvath/setDeviceOwnershipBy", R"({"ret":"OK","msg":"","data":[{"b":false,"a":true},{}]})");
    results.clear();
    EXPECT_EQ(Client().SetDevicesRegistrationByUID(devices, results), ND_LIBRET_OK);
    EXPECT_EQ(results.size(), 1u);
    EXPECT_TRUE(results.at("a")) << "the member whose name sorts first";
    ReplyOnce("morvath/requestShareDevice", R"({"ret":"OK","msg":""})");
    EXPECT_EQ(Client().RequestShareDevice(devices, results), ND_LIBRET_CONNECTION_ERROR);
}
}
