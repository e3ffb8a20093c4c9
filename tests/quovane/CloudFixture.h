#pragma once

#include "quovane/Quovel.h"
#include "quovane/quovelfs.h"
#include "sim/SimCloudProcess.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace vktest
{
// The library against the fake cloud on loopback HTTPS, with the fake's test authority trusted
// through the settings (certificate checks stay on). One fake per test process; each test starts
// with no recorded request, no fault and a fresh Quovel (so an empty session).
class CCloudTest : public ::testing::Test
{
public:
    using REQUEST = vksim::CSimCloudProcess::REQUEST;

    static constexpr uint32_t TIMEOUT_MS = 30000;

protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    static vksim::CSimCloudProcess& Cloud() { return *s_Cloud; }
    QuovelSettings Settings() const;
    Quovel& Client() { return *_Client; }

    // Installation login, then user login; both must succeed.
    void LogIn(Quovel::TokenData* token = nullptr);
    std::string LastError();
    // The requests the fake recorded since the last call (or the test's start).
    std::vector<REQUEST> TakeRequests();
    // The one request recorded since the last call; fails the test otherwise.
    REQUEST TakeOnlyRequest();
    // A scripted reply for the next request to endpoint ("raw" fault with this JSON body).
    void ReplyOnce(const std::string& endpoint, const std::string& json);

    static std::string TempFolder();

private:
    static vksim::CSimCloudProcess* s_Cloud;
    std::unique_ptr<Quovel> _Client;
    size_t _Seen = 0;
};

// The header's value, or "(absent)".
std::string HeaderOf(const CCloudTest::REQUEST& request, const std::string& name);
}
