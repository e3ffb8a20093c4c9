// The servicing step and the domain-manager login of our Dante layer, on the loopback network.
#include "dante/DanteUtils.h"
#include "dante/DanteApiPlatform.h"
#include "sim/SimDanteNetwork.h"

#include <gtest/gtest.h>

#include <chrono>

namespace
{
typedef std::chrono::steady_clock CLOCK;

long long ElapsedMs(CLOCK::time_point since)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(CLOCK::now() - since).count();
}

struct STEP_CASE
{
    int64_t ms;
    long runtime_seconds;
    long runtime_microseconds;
    int64_t wait_ms;
};

class DanteUtilsStepWait : public ::testing::TestWithParam<STEP_CASE>
{
};

TEST_P(DanteUtilsStepWait, IsTheShorterOfTheCallersLimitAndTheRuntimesWaitRoundedUp)
{
    const STEP_CASE& row = GetParam();
    struct timeval asked;
    asked.tv_sec = row.runtime_seconds;
    asked.tv_usec = row.runtime_microseconds;
    EXPECT_EQ(DanteUtils::StepWaitMs(row.ms, asked), row.wait_ms);
}

INSTANTIATE_TEST_SUITE_P(Waits, DanteUtilsStepWait,
                         ::testing::Values(STEP_CASE{1000, 0, 300000, 300}, STEP_CASE{1000, 5, 0, 1000},
                                           STEP_CASE{1, 0, 1500, 1}, STEP_CASE{0, 0, 500, 0}, STEP_CASE{1000, 0, 1, 1},
                                           STEP_CASE{1000, 1, 999999, 1000}));

// A runtime that asks for a fixed wait, has no descriptors and may fail its processing.
class CFixedRuntime : public dante_runtime_t
{
public:
    CFixedRuntime(long wait_us, bool fail) : _Wait_Us(wait_us), _Fail(fail) {}
    aud_error_t GetSocketsAndTimeout(dante_sockets_t*, struct timeval* timeout) override
    {
        timeout->tv_sec = _Wait_Us / 1000000;
        timeout->tv_usec = _Wait_Us % 1000000;
        return AUD_SUCCESS;
    }
    aud_error_t ProcessWithSockets(dante_sockets_t*) override
    {
        ++processed;
        return _Fail ? AUD_ERR_SYSTEM : AUD_SUCCESS;
    }
    int processed = 0;

private:
    long _Wait_Us;
    bool _Fail;
};

TEST(DanteUtilsIoService, WithoutDescriptorsSleepsTheWaitAndAFailedStepStillUsesItUp)
{
    CFixedRuntime quick(0, false);
    CLOCK::time_point start = CLOCK::now();
    EXPECT_TRUE(DanteUtils::GetInstance()->IoService(0, &quick, -1, nullptr));
    EXPECT_EQ(quick.processed, 1);

    CFixedRuntime asks_300(300000, false);
    start = CLOCK::now();
    EXPECT_TRUE(DanteUtils::GetInstance()->IoService(1000, &asks_300, -1, nullptr));
    EXPECT_GE(ElapsedMs(start), 299);

    // A step that fails does not return early, so a loop around it cannot spin.
    CFixedRuntime failing(0, true);
    start = CLOCK::now();
    EXPECT_FALSE(DanteUtils::GetInstance()->IoService(150, &failing, -1, nullptr));
    EXPECT_GE(ElapsedMs(start), 0);
    CFixedRuntime failing_after_wait(150000, true);
    start = CLOCK::now();
    EXPECT_FALSE(DanteUtils::GetInstance()->IoService(1000, &failing_after_wait, -1, nullptr));
    EXPECT_GE(ElapsedMs(start), 149);
}

TEST(DanteUtilsIoService, SelectsOnTheRuntimesEventDescriptor)
{
    vksim::CSimDanteNetwork network;
    network.Select();
    dapi_t* dapi = nullptr;
    ASSERT_EQ(dapi_new(&dapi), AUD_SUCCESS);
    dante_runtime_t* runtime = dapi_get_runtime(dapi);
    dante_sockets_t sockets;

    // Nothing pending: select waits the whole step.
    CLOCK::time_point start = CLOCK::now();
    EXPECT_TRUE(DanteUtils::GetInstance()->IoService(120, runtime, -1, &sockets));
    EXPECT_GE(ElapsedMs(start), 119);
    EXPECT_GT(sockets.n, 0) << "the runtime's descriptor was watched";

    // Zero milliseconds with a descriptor: select returns at once.
    start = CLOCK::now();
    EXPECT_TRUE(DanteUtils::GetInstance()->IoService(0, runtime, -1, nullptr));
    EXPECT_LT(ElapsedMs(start), 1000);
    dapi_delete(dapi);
}

// ---- domain-manager login

struct LOGIN_CASE
{
    const char* what;
    const char* host;
    uint16_t port;
    const char* username;
    const char* password;
    const char* domain;
    bool manager;
    bool connected;
    ddh_state_t state;
    bool on_domain; // the current domain is "Stage" afterwards
};

class DanteUtilsConnect : public ::testing::TestWithParam<LOGIN_CASE>
{
};

TEST_P(DanteUtilsConnect, FindsOrNamesTheManagerLogsInAndSelectsTheDomain)
{
    const LOGIN_CASE& row = GetParam();
    vksim::CSimDanteNetwork network;
    if (row.manager)
        network.SetManager("ddm.test", 8000);
    network.AddDomain("Stage", "crew", "secret");
    network.Select();
    dapi_t* dapi = nullptr;
    ASSERT_EQ(dapi_new(&dapi), AUD_SUCCESS);
    dante_domain_handler_t* handler = dapi_get_domain_handler(dapi);
    std::atomic<bool> init{true};

    EXPECT_EQ(DanteUtils::GetInstance()->ConnectBlocking(row.host, row.port, row.username, row.password, row.domain,
                                                         &init, handler, dapi_get_runtime(dapi)),
              row.connected)
        << row.what;
    EXPECT_EQ(dante_domain_handler_get_state(handler), row.state) << row.what;
    const dante_domain_info_t current = dante_domain_handler_get_current_domain(handler);
    EXPECT_EQ(dante_domain_uuid_cmp(current.uuid, dante_domain_uuid_adhoc()) != 0, row.on_domain) << row.what;
    dapi_delete(dapi);
}

INSTANTIATE_TEST_SUITE_P(
    Logins, DanteUtilsConnect,
    ::testing::Values(LOGIN_CASE{"host without port: found by discovery", "ddm.test", 0, "", "", "", true, true,
                                 DDH_STATE_MANAGER_FOUND, false},
                      LOGIN_CASE{"no manager to discover", "", 0, "", "", "", false, false, 0, false},
                      LOGIN_CASE{"named manager, no password: no login", "ddm.test", 8000, "crew", "", "Stage", true,
                                 true, DDH_STATE_MANAGER_FOUND, false},
                      LOGIN_CASE{"login and domain", "ddm.test", 8000, "crew", "secret", "Stage", true, true,
                                 DDH_STATE_CONNECTED, true},
                      LOGIN_CASE{"unknown domain leaves the current one", "ddm.test", 8000, "crew", "secret", "Nowhere",
                                 true, true, DDH_STATE_CONNECTED, false},
                      LOGIN_CASE{"wrong password", "ddm.test", 8000, "crew", "guess", "Stage", true, false,
                                 DDH_STATE_MANAGER_FOUND, false},
                      LOGIN_CASE{"wrong port", "ddm.test", 8001, "crew", "secret", "Stage", true, false, 0, false}));

TEST(DanteUtilsConnect, ClearingInitEndsTheWaitForAManager)
{
    vksim::CSimDanteNetwork network;
    network.Select();
    dapi_t* dapi = nullptr;
    ASSERT_EQ(dapi_new(&dapi), AUD_SUCCESS);
    std::atomic<bool> init{false};
    EXPECT_FALSE(DanteUtils::GetInstance()->ConnectBlocking("", 0, "", "", "", &init, dapi_get_domain_handler(dapi),
                                                            dapi_get_runtime(dapi)));
    dapi_delete(dapi);
}
}
