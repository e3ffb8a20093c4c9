#include "tests/quovane/CloudFixture.h"

#include "quovane/src/QuovelUtils.h"
#include "tests/quovane/QuovelTestData.h"

#include <cstdio>
#include <ctime>
#include <fstream>
#include <sstream>

using vksim::CSimCloudProcess;

namespace vktest
{
namespace
{
class QuovelSessionTest : public CCloudTest
{
};

std::string ReadAll(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}
}

TEST_F(QuovelSessionTest, TokenHeadersFollowTheInstallationAndUserSessions)
{
    ASSERT_EQ(Client().Init(CSimCloudProcess::SCENERY_NAME, CSimCloudProcess::SCENERY_PASSWORD), ND_LIBRET_OK);
    REQUEST init = TakeOnlyRequest();
    EXPECT_EQ(init.path, "/api/v2/loginScenery");
    EXPECT_EQ(init.body, R"({"password":"test-scenery-password","scenery":"test-scenery"})");
    EXPECT_EQ(HeaderOf(init, "customerToken"), "(absent)");
    EXPECT_EQ(HeaderOf(init, "userToken"), "(absent)");
    EXPECT_EQ(HeaderOf(init, "Content-Type"), "application/json");
    EXPECT_EQ(HeaderOf(init, "Accept"), "application/json");

    // Before the user login the user token goes out empty, and the service refuses what needs a user.
    bool granted = true;
    EXPECT_EQ(Client().GetUserRight("UR_TELEMETRY", granted), ND_LIBRET_SERVER_ERROR);
    EXPECT_FALSE(granted);
    REQUEST anonymous = TakeOnlyRequest();
    const std::string customerToken = HeaderOf(anonymous, "customerToken");
    EXPECT_EQ(customerToken.size(), 32u);
    EXPECT_EQ(HeaderOf(anonymous, "userToken"), "");
    EXPECT_EQ(anonymous.body, R"({"right":"UR_TELEMETRY"})");

    Quovel::TokenData token;
    ASSERT_EQ(Client().UserLogin(CSimCloudProcess::USER_NAME, CSimCloudProcess::USER_PASSWORD, token), ND_LIBRET_OK);
    REQUEST login = TakeOnlyRequest();
    EXPECT_EQ(login.path, "/api/v2/morvath/loginUser");
    EXPECT_EQ(login.body, R"({"password":"user-password","username":"user@example.com"})");
    EXPECT_EQ(token.refresh_token.size(), 32u);
    EXPECT_EQ(token.refresh_token_start, "2026-01-01 00:00:00");
    EXPECT_EQ(token.refresh_token_end, "2026-12-31 00:00:00");

    EXPECT_EQ(Client().UserHasTelemetry(granted), ND_LIBRET_OK);
    EXPECT_TRUE(granted);
    REQUEST withUser = TakeOnlyRequest();
    EXPECT_EQ(HeaderOf(withUser, "customerToken"), customerToken);
    const std::string userToken = HeaderOf(withUser, "userToken");
    EXPECT_EQ(userToken.size(), 32u);

    ASSERT_EQ(Client().LoginRefreshToken(token.refresh_token), ND_LIBRET_OK);
    EXPECT_EQ(TakeOnlyRequest().body, R"({"refresh_token":")" + token.refresh_token + R"(","scen_id":7})");
    EXPECT_EQ(Client().GetUserRight("UR_TELEMETRY", granted), ND_LIBRET_OK);
    const std::string renewed = HeaderOf(TakeOnlyRequest(), "userToken");
    EXPECT_EQ(renewed.size(), 32u);
    EXPECT_NE(renewed, userToken);

    ASSERT_EQ(Client().Logout(), ND_LIBRET_OK);
    REQUEST logout = TakeOnlyRequest();
    EXPECT_EQ(logout.path, "/api/v2/logOut");
    EXPECT_EQ(logout.body, "null");
    EXPECT_EQ(Client().GetUserRight("UR_TELEMETRY", granted), ND_LIBRET_NO_CUSTOMER_TOKEN);
    EXPECT_EQ(LastError(), "Customer Token not valid\n");
    EXPECT_TRUE(TakeRequests().empty());
}

TEST_F(QuovelSessionTest, RefreshSendsInstallationIdZeroBeforeAnyId)
{
    ReplyOnce("loginScenery", R"({"ret":"OK","msg":"","data":{"token":"CT","id":"12"}})");
    ASSERT_EQ(Client().Init(CSimCloudProcess::SCENERY_NAME, CSimCloudProcess::SCENERY_PASSWORD), ND_LIBRET_OK);
    EXPECT_EQ(Client().LoginRefreshToken("old"), ND_LIBRET_USER_REFUSED);
    std::vector<REQUEST> requests = TakeRequests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1].body, R"({"refresh_token":"old","scen_id":0})") << "an id given as text is not taken";
    EXPECT_EQ(HeaderOf(requests[1], "customerToken"), "CT");
}

TEST_F(QuovelSessionTest, SessionCallsNeedTheInstallationLoginAndSendNothingWithout)
{
    Quovel::TokenData token;
    token.refresh_token = "keep";
    EXPECT_EQ(Client().UserLogin("u", "p", token), ND_LIBRET_NO_CUSTOMER_TOKEN);
    EXPECT_EQ(LastError(), "Error: customer unauthenticated");
    EXPECT_EQ(token.refresh_token, "keep");
    EXPECT_EQ(Client().LoginRefreshToken("r"), ND_LIBRET_NO_CUSTOMER_TOKEN);
    EXPECT_EQ(Client().Logout(), ND_LIBRET_NO_CUSTOMER_TOKEN);
    EXPECT_EQ(LastError(), "Error: customer unauthenticated");
    EXPECT_TRUE(TakeRequests().empty());
}

TEST_F(QuovelSessionTest, RefusedOrUnconfiguredInstallationKeepsTheHeldToken)
{
    ASSERT_EQ(Client().Init(CSimCloudProcess::SCENERY_NAME, CSimCloudProcess::SCENERY_PASSWORD), ND_LIBRET_OK);
    bool granted = false;
    Client().GetUserRight("x", granted);
    const std::string held = HeaderOf(TakeRequests().back(), "customerToken");

    EXPECT_EQ(Client().Init(CSimCloudProcess::SCENERY_NAME, "wrong"), ND_LIBRET_SCENERY_REFUSED);
    EXPECT_EQ(LastError(), "Error: scenery refused\n");
    EXPECT_EQ(Client().Init("", ""), ND_LIBRET_SCENERY_REFUSED);
    EXPECT_EQ(LastError(), "Error: scenery not configured\n");
    EXPECT_EQ(TakeRequests().size(), 1u) << "an unconfigured scenery is never sent";

    Client().GetUserRight("x", granted);
    EXPECT_EQ(HeaderOf(TakeRequests().back(), "customerToken"), held);
}

TEST_F(QuovelSessionTest, FailedUserLoginLeavesNoToken)
{
    ASSERT_EQ(Client().Init(CSimCloudProcess::SCENERY_NAME, CSimCloudProcess::SCENERY_PASSWORD), ND_LIBRET_OK);
    Quovel::TokenData token;
    token.refresh_token = "before";
    EXPECT_EQ(Client().UserLogin(CSimCloudProcess::USER_NAME, "wrong", token), ND_LIBRET_USER_REFUSED);
    EXPECT_EQ(LastError(), "Error: wrong user name or password\n");

    // An accepted login whose reply lacks a member stores none of the members before it.
    ReplyOnce("morvath/loginUser", R"({"ret":"OK","msg":"","data":{"token":"LEAKED","refresh_token":"r",)"
                                   R"("refresh_token_start":"a","refresh_token_end":"b"}})");
    EXPECT_EQ(Client().UserLogin(CSimCloudProcess::USER_NAME, CSimCloudProcess::USER_PASSWORD, token),
              ND_LIBRET_CONNECTION_ERROR);
    EXPECT_FALSE(LastError().empty());
    EXPECT_EQ(token.refresh_token, "before");
    ReplyOnce("refreshToken", R"({"ret":"OK","msg":"","data":{"token":"LEAKED2"}})");
    EXPECT_EQ(Client().LoginRefreshToken("r"), ND_LIBRET_CONNECTION_ERROR);

    bool granted = true;
    EXPECT_EQ(Client().GetUserRight("UR_TELEMETRY", granted), ND_LIBRET_SERVER_ERROR);
    EXPECT_EQ(HeaderOf(TakeRequests().back(), "userToken"), "");
}

TEST_F(QuovelSessionTest, RefusedLogoutKeepsTheSession)
{
    LogIn();
    ReplyOnce("logOut", R"({"ret":"KO","msg":"busy"})");
    EXPECT_EQ(Client().Logout(), ND_LIBRET_USER_REFUSED);
    EXPECT_EQ(LastError(), "Error: busy\n");
    bool granted = false;
    EXPECT_EQ(Client().GetUserRight("UR_TELEMETRY", granted), ND_LIBRET_OK);
    EXPECT_TRUE(granted);
}

TEST_F(QuovelSessionTest, UserRightReadsBooleansNumbersAndTexts)
{
    LogIn();
    const struct
    {
        const char* data;
        e_nd_libret code;
        bool granted;
    } cases[] = {
        {"true", ND_LIBRET_OK, true},
        {"1", ND_LIBRET_OK, true},
        {R"("2")", ND_LIBRET_OK, true},
        {"false", ND_LIBRET_OK, false},
        {"0", ND_LIBRET_OK, false},
        {"-3", ND_LIBRET_OK, false},
        {R"("0")", ND_LIBRET_OK, false},
        {"null", ND_LIBRET_OK, false},
        {"[1]", ND_LIBRET_OK, false},
        {R"(" 7x")", ND_LIBRET_OK, true},
        {R"("abc")", ND_LIBRET_CONNECTION_ERROR, false},
    };
    for (const auto& c : cases)
    {
        ReplyOnce("getUserRight", std::string(R"({"ret":"OK","msg":"","data":)") + c.data + "}");
        bool granted = !c.granted;
        EXPECT_EQ(Client().GetUserRight("R", granted), c.code) << c.data;
        EXPECT_EQ(granted, c.granted) << c.data;
    }
}

TEST_F(QuovelSessionTest, LibraryLogShowsTrafficButNoSecret)
{
    const std::string name = vktest::TodaysLogName();
    const std::string path = getExecutableDir() + name;
    std::remove(path.c_str());
    {
        Quovel silent(QUOVEL_LOG_OFF);
        EXPECT_FALSE(std::ifstream(path).good()) << "level 0 writes no file";
    }
    std::string customerToken;
    std::string userToken;
    Quovel::TokenData token;
    {
        Quovel logged(QUOVEL_LOG_ON);
        ASSERT_EQ(logged.Init(CSimCloudProcess::SCENERY_NAME, CSimCloudProcess::SCENERY_PASSWORD), ND_LIBRET_OK);
        ASSERT_EQ(logged.UserLogin(CSimCloudProcess::USER_NAME, CSimCloudProcess::USER_PASSWORD, token), ND_LIBRET_OK);
        ASSERT_EQ(logged.LoginRefreshToken(token.refresh_token), ND_LIBRET_OK);
        bool granted = false;
        ASSERT_EQ(logged.GetUserRight("UR_TELEMETRY", granted), ND_LIBRET_OK);
        EXPECT_EQ(logged.UserLogin(CSimCloudProcess::USER_NAME, "wrong-password", token), ND_LIBRET_USER_REFUSED);
        const REQUEST last = TakeRequests().back();
        customerToken = HeaderOf(last, "customerToken");
        userToken = HeaderOf(last, "userToken");
    }
    const std::string log = ReadAll(path);
    std::remove(path.c_str());
    EXPECT_EQ(log.rfind("\nQuovel Lib !!\n", 0), 0u);
    for (const char* line : {"Uri : https://127.0.0.1:", "Req : POST https://127.0.0.1:", "/api/v2/loginScenery",
                             "Response : ", "Type data : application/json", "Error: Error: wrong user name"})
        EXPECT_NE(log.find(line), std::string::npos) << line;
    for (const std::string& secret :
         {std::string(CSimCloudProcess::SCENERY_PASSWORD), std::string(CSimCloudProcess::USER_PASSWORD),
          std::string("wrong-password"), customerToken, userToken, token.refresh_token})
    {
        ASSERT_FALSE(secret.empty());
        EXPECT_EQ(log.find(secret), std::string::npos) << secret;
    }
}
}
