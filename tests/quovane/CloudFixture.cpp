#include "tests/quovane/CloudFixture.h"

#include <cstdlib>

namespace vktest
{
vksim::CSimCloudProcess* CCloudTest::s_Cloud = nullptr;

void CCloudTest::SetUpTestSuite()
{
    s_Cloud = new vksim::CSimCloudProcess();
    std::string error;
    ASSERT_TRUE(s_Cloud->Start(&error)) << error;
}

void CCloudTest::TearDownTestSuite()
{
    delete s_Cloud;
    s_Cloud = nullptr;
}

void CCloudTest::SetUp()
{
    ASSERT_NE(s_Cloud, nullptr);
    s_Cloud->Clear();
    Quovel::SetSettings(Settings());
    _Client = std::make_unique<Quovel>(QUOVEL_LOG_OFF);
    _Seen = 0;
}

void CCloudTest::TearDown()
{
    _Client.reset();
    Quovel::SetSettings(QuovelSettings());
}

QuovelSettings CCloudTest::Settings() const
{
    QuovelSettings settings;
    settings.serviceAddress = s_Cloud->ServiceAddress();
    settings.trustedCaFile = s_Cloud->CaFile();
    settings.timeoutMs = TIMEOUT_MS;
    return settings;
}

void CCloudTest::LogIn(Quovel::TokenData* token)
{
    Quovel::TokenData local;
    ASSERT_EQ(Client().Init(vksim::CSimCloudProcess::SCENERY_NAME, vksim::CSimCloudProcess::SCENERY_PASSWORD),
              ND_LIBRET_OK)
        << LastError();
    ASSERT_EQ(Client().UserLogin(vksim::CSimCloudProcess::USER_NAME, vksim::CSimCloudProcess::USER_PASSWORD,
                                 token != nullptr ? *token : local),
              ND_LIBRET_OK)
        << LastError();
    TakeRequests();
}

std::string CCloudTest::LastError()
{
    std::string text;
    Client().GetLastError(text);
    return text;
}

std::vector<CCloudTest::REQUEST> CCloudTest::TakeRequests()
{
    std::vector<REQUEST> all = s_Cloud->Requests();
    std::vector<REQUEST> fresh(all.begin() + static_cast<std::ptrdiff_t>(std::min(_Seen, all.size())), all.end());
    _Seen = all.size();
    return fresh;
}

CCloudTest::REQUEST CCloudTest::TakeOnlyRequest()
{
    std::vector<REQUEST> fresh = TakeRequests();
    EXPECT_EQ(fresh.size(), 1u);
    return fresh.empty() ? REQUEST() : fresh.back();
}

void CCloudTest::ReplyOnce(const std::string& endpoint, const std::string& json)
{
    std::string escaped;
    for (const char c : json)
    {
        if (c == '"' || c == '\\')
            escaped += '\\';
        escaped += c;
    }
    s_Cloud->AddFault(R"({"path":")" + endpoint + R"(","kind":"raw","body":")" + escaped + R"("})");
}

std::string CCloudTest::TempFolder()
{
    char folder[] = "/tmp/quovel-test-XXXXXX";
    return mkdtemp(folder) != nullptr ? folder : std::string();
}

std::string HeaderOf(const CCloudTest::REQUEST& request, const std::string& name)
{
    const std::string* value = request.Header(name);
    return value != nullptr ? *value : "(absent)";
}
}
