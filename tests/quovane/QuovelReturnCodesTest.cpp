#include "tests/quovane/CloudFixture.h"

#include <arpa/inet.h>
#include <cstdlib>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace vktest
{
namespace
{
class QuovelReturnCodesTest : public CCloudTest
{
};

// A loopback port on which nothing listens.
uint16_t ClosedPort()
{
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    socklen_t length = sizeof(address);
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    close(fd);
    return ntohs(address.sin_port);
}

bool StartsWith(const std::string& text, const std::string& start)
{
    return text.rfind(start, 0) == 0;
}
}

TEST_F(QuovelReturnCodesTest, UnusableRepliesAndRefusalsOfADataRequest)
{
    LogIn();
    const struct
    {
        const char* what;
        const char* fault;
        e_nd_libret code;
        const char* errorStart;
    } cases[] = {
        {"status 500", R"({"kind":"raw","status":500,"body":"boom","content_type":"text/plain"})",
         ND_LIBRET_CONNECTION_ERROR, "Error code: [500] - HTTP/1.1 500 "},
        {"no ret", R"({"kind":"raw","body":"{\"msg\":\"x\",\"data\":true}"})", ND_LIBRET_CONNECTION_ERROR,
         "connection error 200"},
        {"wrong content type", R"({"kind":"raw","body":"{\"ret\":\"OK\"}","content_type":"text/html"})",
         ND_LIBRET_CONNECTION_ERROR, "Incorrect Content-Type"},
        {"not json", R"({"kind":"raw","body":"<html>"})", ND_LIBRET_CONNECTION_ERROR, ""},
        {"refusal", R"({"kind":"raw","body":"{\"ret\":\"KO\",\"msg\":\"no such %s site %n\"}"})",
         ND_LIBRET_SERVER_ERROR, "Error: no such %s site %n\n"},
        {"refusal without msg", R"({"kind":"raw","body":"{\"ret\":\"KO\"}"})", ND_LIBRET_CONNECTION_ERROR, ""},
        {"connection closed", R"({"kind":"close"})", ND_LIBRET_CONNECTION_ERROR, ""},
    };
    for (const auto& c : cases)
    {
        Cloud().AddFault(std::string(R"({"path":"getUserRight",)") + (c.fault + 1));
        bool granted = true;
        EXPECT_EQ(Client().GetUserRight("UR_TELEMETRY", granted), c.code) << c.what;
        EXPECT_FALSE(granted) << c.what;
        const std::string error = LastError();
        EXPECT_FALSE(error.empty()) << c.what;
        EXPECT_TRUE(StartsWith(error, c.errorStart)) << c.what << ": " << error;
        EXPECT_LE(error.size(), 249u);
    }
    // A success keeps the text of the last failure.
    bool granted = false;
    Client().SetLastError("%s", "earlier");
    EXPECT_EQ(Client().GetUserRight("UR_TELEMETRY", granted), ND_LIBRET_OK);
    EXPECT_EQ(LastError(), "earlier");
}

TEST_F(QuovelReturnCodesTest, EveryCodeOfTheSessionCalls)
{
    Quovel::TokenData token;
    EXPECT_EQ(Client().UserLogin("u", "p", token), ND_LIBRET_NO_CUSTOMER_TOKEN);
    EXPECT_EQ(Client().Init(vksim::CSimCloudProcess::SCENERY_NAME, "bad"), ND_LIBRET_SCENERY_REFUSED);
    ASSERT_EQ(Client().Init(vksim::CSimCloudProcess::SCENERY_NAME, vksim::CSimCloudProcess::SCENERY_PASSWORD),
              ND_LIBRET_OK);
    EXPECT_EQ(Client().UserLogin(vksim::CSimCloudProcess::USER_NAME, "bad", token), ND_LIBRET_USER_REFUSED);
    Cloud().AddFault(R"({"path":"morvath/loginUser","kind":"raw","status":503,"body":"later"})");
    EXPECT_EQ(Client().UserLogin(vksim::CSimCloudProcess::USER_NAME, vksim::CSimCloudProcess::USER_PASSWORD, token),
              ND_LIBRET_CONNECTION_ERROR);
    EXPECT_TRUE(StartsWith(LastError(), "Error code: [503]")) << LastError();
    Cloud().AddFault(R"({"path":"loginScenery","kind":"raw","status":200,"body":"{\"ret\":\"KO\"}"})");
    EXPECT_EQ(Client().Init(vksim::CSimCloudProcess::SCENERY_NAME, vksim::CSimCloudProcess::SCENERY_PASSWORD),
              ND_LIBRET_CONNECTION_ERROR)
        << "a refusal that cannot be read is no refusal";
}

TEST_F(QuovelReturnCodesTest, TransportFailuresAreConnectionErrors)
{
    quovelfs store;
    auto storage = [&]
    {
        quovelfs::StorageInfoData info;
        return store.storageInfo(info);
    };
    LogIn();
    ASSERT_EQ(storage(), ND_LIBRET_OK);

    // Past the time-out.
    QuovelSettings settings = Settings();
    settings.timeoutMs = 1000;
    Quovel::SetSettings(settings);
    Cloud().AddFault(R"({"path":"fs/userStorageInfo","kind":"delay","ms":6000})");
    EXPECT_EQ(storage(), ND_LIBRET_CONNECTION_ERROR);
    EXPECT_FALSE(store.getLastError().empty());
    EXPECT_LE(store.getLastError().size(), 49u);
    Quovel::SetSettings(Settings());

    // Certificates the client must not accept: a stranger's, and one signed for another host.
    for (const char* kind : {"untrusted", "wrongname"})
    {
        Cloud().SetCertificate(kind);
        EXPECT_EQ(storage(), ND_LIBRET_CONNECTION_ERROR) << kind;
    }
    Cloud().SetCertificate("good");
    ASSERT_EQ(storage(), ND_LIBRET_OK);

    // Without the test authority nothing trusts the service.
    settings = Settings();
    settings.trustedCaFile.clear();
    Quovel::SetSettings(settings);
    EXPECT_EQ(storage(), ND_LIBRET_CONNECTION_ERROR);
    settings.trustedCaFile = "/nonexistent/ca.pem";
    Quovel::SetSettings(settings);
    EXPECT_EQ(storage(), ND_LIBRET_CONNECTION_ERROR);
    EXPECT_EQ(store.getLastError(), "Trusted CA file not readable");

    // Nobody listening, and no address at all.
    settings = Settings();
    settings.serviceAddress = "https://127.0.0.1:" + std::to_string(ClosedPort()) + "/api/v2";
    Quovel::SetSettings(settings);
    EXPECT_EQ(storage(), ND_LIBRET_CONNECTION_ERROR);
    bool granted = false;
    EXPECT_EQ(Client().GetUserRight("x", granted), ND_LIBRET_CONNECTION_ERROR);
    Quovel::SetSettings(QuovelSettings());
    EXPECT_EQ(Client().GetUserRight("x", granted), ND_LIBRET_CONNECTION_ERROR);
    EXPECT_EQ(LastError(), "Cloud service address not configured");
    EXPECT_EQ(Client().Init("a", "b"), ND_LIBRET_CONNECTION_ERROR);
}

TEST_F(QuovelReturnCodesTest, TrustedAuthorityFromSslCertFile)
{
    QuovelSettings settings = Settings();
    settings.trustedCaFile.clear();
    Quovel::SetSettings(settings);
    setenv("SSL_CERT_FILE", Cloud().CaFile().c_str(), 1);
    EXPECT_EQ(Client().Init(vksim::CSimCloudProcess::SCENERY_NAME, vksim::CSimCloudProcess::SCENERY_PASSWORD),
              ND_LIBRET_OK)
        << LastError();
    unsetenv("SSL_CERT_FILE");
}

TEST_F(QuovelReturnCodesTest, NoCustomerTokenTextsPerRequest)
{
    quovelfs store;
    std::unordered_map<std::string, std::vector<quovelsubj::Value>> values;
    std::unordered_map<std::string, int64_t> last{{"d", 5}};
    std::unordered_map<std::string, bool> alive;
    quovelsubj::Site site("s", "");
    std::vector<quovelsubj::Area> areas;
    int newId = 0;
    const struct
    {
        const char* what;
        std::function<e_nd_libret()> call;
        const char* text;
    } cases[] = {
        {"SendValues", [&] { return Client().SendValues(values); }, "Customer Token not valid"},
        {"KeepAlive", [&] { return Client().KeepAlive(std::vector<std::string>{"d"}, alive); },
         "Customer Token not valid"},
        {"last record", [&] { return Client().GetDevicesLastTelemetryRecord(last); }, "Customer Token not valid\n"},
        {"GetSiteByName", [&] { return Client().GetSiteByName("s", site); }, "Customer Token not valid\n"},
        {"initAreas", [&] { return Client().initAreas(areas); }, "Customer Token not valid\n"},
    };
    for (const auto& c : cases)
    {
        std::string error;
        EXPECT_EQ(Client().CallWithLastError(c.call, error), ND_LIBRET_NO_CUSTOMER_TOKEN) << c.what;
        EXPECT_EQ(error, c.text) << c.what;
    }
    EXPECT_EQ(last.at("d"), 5) << "nothing sent, nothing reset";
    EXPECT_EQ(store.mkdir("x", 1, newId), ND_LIBRET_NO_CUSTOMER_TOKEN);
    EXPECT_EQ(store.getLastError(), "Customer Token not valid");
    unsigned fileId = 0;
    EXPECT_EQ(store.upload("/nonexistent", 1, fileId, true, nullptr, nullptr), ND_LIBRET_NO_CUSTOMER_TOKEN);
    EXPECT_EQ(store.DownloadManagement("/tmp", "a", "/files/1", nullptr, nullptr), ND_LIBRET_NO_CUSTOMER_TOKEN);
    EXPECT_TRUE(TakeRequests().empty());
}
}
