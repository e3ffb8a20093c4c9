#include "quovane/Quovel.h"
#include "quovane/quovelfs.h"
#include "quovane/src/QuovelDownload.h"
#include "quovane/src/QuovelLogs.h"
#include "quovane/src/QuovelRequest.h"
#include "quovane/src/QuovelUtils.h"
#include "tests/quovane/QuovelTestData.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

using web::json::value;

namespace
{
std::string ReadAll(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

web::http::http_response Reply(int status, const std::string& body, const std::string& type = "application/json")
{
    web::http::http_response reply(static_cast<web::http::status_code>(status));
    reply.set_body(body, type);
    return reply;
}
}

TEST(QuovelUtilsTest, SplitKeepsEmptyPieces)
{
    EXPECT_EQ(split("a..b", "."), (std::vector<std::string>{"a", "", "b"}));
    EXPECT_EQ(split("abc", "."), (std::vector<std::string>{"abc"}));
    EXPECT_EQ(split("", "."), (std::vector<std::string>{""}));
    EXPECT_EQ(split("1.2.", "."), (std::vector<std::string>{"1", "2", ""}));
}

TEST(QuovelUtilsTest, LocalizedStodReadsTwoPiecesAndRefusesOthers)
{
    const std::pair<const char*, double> good[] = {
        {"12.25", 12.25}, {"45.05", 45.05}, {"-12.5", -12.5}, {"-0.5", -0.5}};
    for (const auto& [text, expected] : good)
        EXPECT_DOUBLE_EQ(localized_stod(text, "."), expected) << text;
    for (const char* text : {"12", "1.2.3"})
    {
        try
        {
            localized_stod(text, ".");
            ADD_FAILURE() << text << " accepted";
        }
        catch (const std::runtime_error& e)
        {
            EXPECT_STREQ(e.what(), "Invalid arguments") << text;
        }
    }
    EXPECT_THROW(localized_stod("a.5", "."), std::invalid_argument);
}

TEST(QuovelUtilsTest, ExecutableDirIsTheFolderOfThisTest)
{
    const std::string dir = getExecutableDir();
    std::ifstream self(dir + "/QuovelPartsTest");
    EXPECT_TRUE(self.good()) << dir;
    EXPECT_FALSE(getCurrentWorkingDir().empty());
}

TEST(QuovelLogsTest, WritesTheDatedFileAndCutsLongMessages)
{
    char folder[] = "/tmp/quovel-log-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    QuovelLogs log;
    EXPECT_EQ(log.LogOpen(0, folder), 0);
    EXPECT_EQ(log.LogPrint(8, "%s", "nothing"), -1);

    EXPECT_EQ(log.LogOpen(1, folder), 0);
    const std::string name = vktest::TodaysLogName();
    const std::string path = std::string(folder) + name;
    EXPECT_EQ(log.LogPrint(8, "%s", std::string(3000, 'x').c_str()), 0);
    EXPECT_EQ(log.LogPrint(0, "ignored"), -1);
    const unsigned char bytes[] = {0x01, 0xAB};
    EXPECT_EQ(log.LogPrintBuffer(8, bytes, 2), 0);
    EXPECT_EQ(log.LogPrintBuffer(8, nullptr, 0), -1);
    log.LogClose();
    EXPECT_EQ(ReadAll(path), std::string(2047, 'x') + "len buf[2]:  01 AB \nBuff ok Len Zero!\n ");
    EXPECT_EQ(log.LogPrint(8, "closed"), -1);
    std::remove(path.c_str());
    rmdir(folder);
}

TEST(QuovelLastErrorTest, KeepsTheTextLiterallyAndCutsItPerObject)
{
    Quovel client(QUOVEL_LOG_OFF);
    quovelfs store;
    const std::string long300(300, 'e');
    client.SetLastError("%s", long300.c_str());
    store.SetLastError("%s", long300.c_str());
    std::string text;
    EXPECT_EQ(client.GetLastError(text), ND_LIBRET_OK);
    EXPECT_EQ(text, std::string(249, 'e'));
    EXPECT_EQ(store.getLastError(), std::string(49, 'e'));

    client.SetLastError("%s", "no such %s site %n");
    client.GetLastError(text);
    EXPECT_EQ(text, "no such %s site %n");
}

TEST(QuovelLastErrorTest, CallWithLastErrorHandsBackOnlyThatCallsText)
{
    Quovel client(QUOVEL_LOG_OFF);
    client.SetLastError("%s", "older failure");
    std::string error = "stale";
    std::thread other;
    const e_nd_libret result = client.CallWithLastError(
        [&]
        {
            client.SetLastError("%s", "mine");
            // Another thread's failure recorded meanwhile does not replace the text of this call.
            other = std::thread([&] { client.SetLastError("%s", "theirs"); });
            other.join();
            return ND_LIBRET_SERVER_ERROR;
        },
        error);
    EXPECT_EQ(result, ND_LIBRET_SERVER_ERROR);
    EXPECT_EQ(error, "mine");
    std::string latest;
    client.GetLastError(latest);
    EXPECT_EQ(latest, "theirs");

    EXPECT_EQ(client.CallWithLastError([] { return ND_LIBRET_OK; }, error), ND_LIBRET_OK);
    EXPECT_EQ(error, "") << "a call that failed in nothing hands back no text";
}

TEST(QuovelReplyTest, EvaluationGivesTheCodeAndText)
{
    const struct
    {
        int status;
        const char* body;
        int code;
        const char* text;
        const char* data;
    } cases[] = {
        {200, R"({"ret":"OK","msg":"","data":{"a":1}})", 0, "", R"({"a":1})"},
        {200, R"({"ret":"OK","msg":""})", 0, "", "null"},
        {200, R"({"msg":"x"})", 2, "connection error 200", "null"},
        {200, R"([1,2])", 2, "connection error 200", "null"},
        {200, R"({"ret":"KO","msg":"no such site"})", 3, "Error: no such site\n", "null"},
        {200, R"({"ret":"ok","msg":"case counts"})", 3, "Error: case counts\n", "null"},
        {200, R"({"ret":true,"msg":"%s%n"})", 3, "Error: %s%n\n", "null"},
    };
    for (const auto& c : cases)
    {
        std::string text;
        value data;
        EXPECT_EQ(responseEvaluation(Reply(c.status, c.body), text, data), c.code) << c.body;
        EXPECT_EQ(text, c.text) << c.body;
        EXPECT_EQ(data.serialize(), c.data) << c.body;
    }
    std::string text;
    value data;
    EXPECT_EQ(responseEvaluation(Reply(500, "boom", "text/plain"), text, data), 2);
    EXPECT_EQ(text.rfind("Error code: [500] - HTTP/1.1 500 ", 0), 0u) << text;
    EXPECT_NE(text.find("\r\n\r\nboom"), std::string::npos) << text;
    EXPECT_ANY_THROW(responseEvaluation(Reply(200, R"({"ret":"OK"})", "text/html"), text, data));
    EXPECT_ANY_THROW(responseEvaluation(Reply(200, "{not json"), text, data));
    EXPECT_ANY_THROW(responseEvaluation(Reply(200, R"({"ret":"KO"})"), text, data)) << "a refusal without msg";
}

TEST(QuovelReplyTest, MaskingHidesSecretMembersAndTokenHeaders)
{
    const value body = value::parse(
        R"({"password":"p4ss","scenery":"s","data":{"token":"T0K","refresh_token":"R3F","list":[{"password":"x"}]}})");
    const std::string masked = quovane::MaskedJson(body).serialize();
    for (const char* secret : {"p4ss", "T0K", "R3F", "\"x\""})
        EXPECT_EQ(masked.find(secret), std::string::npos) << secret;
    EXPECT_NE(masked.find("\"scenery\":\"s\""), std::string::npos);

    web::http::http_request request(web::http::methods::POST);
    request.headers().add("customerToken", "C-SECRET");
    request.headers().add("USERTOKEN", "U-SECRET");
    request.headers().add("Accept", "application/json");
    const std::string text = quovane::RequestText(request, "https://h/api/v2/x", "{}");
    EXPECT_EQ(text.find("SECRET"), std::string::npos) << text;
    EXPECT_EQ(text.rfind("POST https://h/api/v2/x HTTP/1.1\r\n", 0), 0u);
    EXPECT_NE(text.find("Accept: application/json"), std::string::npos);
}

TEST(QuovelDownloadPathTest, OnlyPathsOnTheDownloadAddressAndSafeNames)
{
    const std::pair<const char*, bool> paths[] = {
        {"/files/12", true},
        {"/a/b?sig=1&x=%20", true},
        {"/x@y", true},
        {"", false},
        {"/", false},
        {"files/12", false},
        {"//evil.example/x", false},
        {"@127.0.0.1:9/x", false},
        {"https://evil.example/x", false},
        {"/\\evil", false},
        {"/a b", false},
        {"/a\r\nHost: x", false},
        {"\\\\evil/x", false},
    };
    for (const auto& [path, accepted] : paths)
        EXPECT_EQ(quovane::IsRelativeDownloadPath(path), accepted) << path;

    const std::pair<const char*, const char*> names[] = {
        {"a.bin", "a.bin"}, {"x/../a.bin", "a.bin"}, {"..\\..\\evil.exe", "evil.exe"},
        {"..", ""},         {"dir/..", ""},          {"dir/", ""},
        {".", ""},          {"a\nb", "a_b"},
    };
    for (const auto& [name, safe] : names)
        EXPECT_EQ(quovane::SafeFileName(name), safe) << name;

    EXPECT_EQ(quovane::LocalDownloadPath("/tmp/dl/", "a.bin"), "/tmp/dl//a.bin");
    EXPECT_EQ(quovane::LocalDownloadPath("", "a.bin"), "a.bin");
    EXPECT_EQ(quovane::LocalDownloadPath("dl", "a.bin"), "dla.bin");
}

TEST(QuovelSettingsTest, AddressesMustBeHttpsAndDownloadsDefaultToTheServiceHost)
{
    QuovelSettings settings;
    EXPECT_THROW(quovane::ServiceAddress(settings), std::runtime_error);
    settings.serviceAddress = "http://127.0.0.1:8080/api/v2";
    EXPECT_THROW(quovane::ServiceAddress(settings), std::runtime_error);
    settings.serviceAddress = "https://127.0.0.1:8443/api/v2";
    EXPECT_EQ(quovane::DownloadAddress(settings), "https://127.0.0.1:8443");
    settings.downloadAddress = "http://127.0.0.1:9/";
    EXPECT_THROW(quovane::DownloadAddress(settings), std::runtime_error);
}
