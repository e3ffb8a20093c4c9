// The connection-monitor host on the loopback network: browsed name reports and the Dante name
// commands, and on the shipped Linux layer.
#include "dante/DanteConMonHost.h"
#include "kivon/KivonDeviceCommandIds.h"
#include "sim/SimDanteNetwork.h"

#include <arpa/inet.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace
{
typedef std::chrono::steady_clock CLOCK;

constexpr long WAIT_MS = 5000;
const std::string LONG_NAME = "a-name-of-thirty-five-characters-x"; // 35 characters with the last

DanteConMonHost::TIMING ShortTiming()
{
    DanteConMonHost::TIMING timing;
    timing.transaction_limit_ms = 300;
    timing.resolve_limit_ms = 300;
    timing.step_ms = 100;
    return timing;
}

NetworkInterface::PEER Peer(const std::string& address)
{
    NetworkInterface::PEER peer{};
    inet_pton(AF_INET, address.c_str(), &peer.address);
    peer.port = 39030;
    return peer;
}

vksim::SimDanteNetworkDevice Device(const std::string& name, int index)
{
    vksim::SimDanteNetworkDevice device;
    device.name = name;
    device.address = "127.0.8." + std::to_string(index);
    return device;
}

struct OUTCOME
{
    uint32_t state = 0;
    std::vector<uint8_t> body;
};

// One name command, waited for; the callback takes the response as the device objects do.
class CNameCommand
{
public:
    explicit CNameCommand(DanteConMonHost& host) : _Host(host) {}

    static KIVON_COMMANDS_BODY Body(uint16_t cmd_id, uint16_t id, const std::string& name = "")
    {
        KIVON_COMMANDS_BODY body{};
        body.cmd_id = cmd_id;
        body.data[0] = static_cast<uint8_t>(id);
        body.data[1] = static_cast<uint8_t>(id >> 8);
        std::memcpy(body.data + 2, name.data(), std::min<size_t>(name.size(), sizeof(body.data) - 2));
        return body;
    }

    void Send(const std::string& address, const KIVON_COMMANDS_BODY& body, unsigned long length)
    {
        const NetworkInterface::PEER peer = Peer(address);
        _Host.SendCommand(&peer, &body, length, [this] { Taken(); });
    }

    DanteConMonHost::SEND_OUTCOME TrySend(const std::string& address, const KIVON_COMMANDS_BODY& body,
                                          unsigned long length)
    {
        const NetworkInterface::PEER peer = Peer(address);
        return _Host.TrySendCommand(&peer, &body, length, [this] { Taken(); });
    }

    bool Wait(OUTCOME* outcome)
    {
        std::unique_lock<std::mutex> lock(_Mutex);
        if (!_Done.wait_for(lock, std::chrono::milliseconds(WAIT_MS), [this] { return _Finished; }))
            return false;
        *outcome = _Outcome;
        _Finished = false;
        return true;
    }

    std::function<void()> before_response;

private:
    void Taken()
    {
        if (before_response)
            before_response();
        KIVON_RESPONSES_BODY response{};
        unsigned long length = 0;
        NetworkInterface::PEER peer;
        const uint32_t state = _Host.GetResponse(&peer, &response, &length);
        std::lock_guard<std::mutex> lock(_Mutex);
        _Outcome.state = state;
        _Outcome.body.assign(reinterpret_cast<const uint8_t*>(&response),
                             reinterpret_cast<const uint8_t*>(&response) + length);
        _Finished = true;
        _Done.notify_all();
    }

    DanteConMonHost& _Host;
    std::mutex _Mutex;
    std::condition_variable _Done;
    bool _Finished = false;
    OUTCOME _Outcome;
};

class DanteConMonHostTest : public ::testing::Test
{
protected:
    void SetUp() override { _Network.Select(); }

    vksim::CSimDanteNetwork _Network;
    DanteConMonHost _Host{ShortTiming()};
};

TEST_F(DanteConMonHostTest, ReportsEveryNewDeviceOnceInBrowseOrder)
{
    std::vector<std::string> names;
    for (int i = 1; i <= 20; ++i)
        names.push_back("device-" + std::to_string(i));
    names[7] = LONG_NAME;
    for (int i = 0; i < 20; ++i)
        _Network.AddDevice(Device(names[i], i + 1));

    std::mutex mutex;
    std::condition_variable changed;
    std::vector<DanteConMonData::DANTE_DEVICE_DATA> reports;
    ASSERT_TRUE(_Host.Initialize());
    EXPECT_TRUE(_Host.BrowserMonitoringActive());
    _Host.StartBrowserMonitoring(
        [&]
        {
            const DanteConMonData::DANTE_DEVICE_DATA report = _Host.PopDanteDeviceData();
            std::lock_guard<std::mutex> lock(mutex);
            reports.push_back(report);
            changed.notify_all();
        });
    {
        std::unique_lock<std::mutex> lock(mutex);
        ASSERT_TRUE(changed.wait_for(lock, std::chrono::seconds(20), [&] { return reports.size() == 20; }));
    }
    for (int i = 0; i < 20; ++i)
    {
        EXPECT_EQ(reports[i].type, DanteConMonData::DANTE_DEVICE_NAME_REPORT);
        EXPECT_EQ(reports[i].ip.octet[3], i + 1);
        EXPECT_EQ(std::string(reports[i].name, strnlen(reports[i].name, sizeof(reports[i].name))),
                  names[i].substr(0, 32));
    }
    EXPECT_NE(reports[7].name[31], '\0') << "a 35-character name fills the field, no terminating zero";

    // Stopped, prepared again and restarted: a later device is still reported.
    _Host.StopBrowserMonitoring();
    EXPECT_FALSE(_Host.BrowserMonitoringActive());
    ASSERT_TRUE(_Host.Initialize());
    _Host.StartBrowserMonitoring(
        [&]
        {
            const DanteConMonData::DANTE_DEVICE_DATA report = _Host.PopDanteDeviceData();
            std::lock_guard<std::mutex> lock(mutex);
            reports.push_back(report);
            changed.notify_all();
        });
    _Network.AddDevice(Device("late", 30));
    std::unique_lock<std::mutex> lock(mutex);
    ASSERT_TRUE(changed.wait_for(lock, std::chrono::seconds(20),
                                 [&] { return !reports.empty() && std::string(reports.back().name) == "late"; }));
}

struct NAME_CASE
{
    const char* what;
    bool device;
    bool can_rename;
    uint16_t cmd_id;
    std::string new_name;
    uint32_t state;
    size_t length;
    std::string network_name; // afterwards
};

class DanteConMonHostCommands : public DanteConMonHostTest, public ::testing::WithParamInterface<NAME_CASE>
{
};

TEST_P(DanteConMonHostCommands, RunOneAtATimeThroughTheRoutingDevice)
{
    const NAME_CASE& row = GetParam();
    if (row.device)
    {
        vksim::SimDanteNetworkDevice device = Device(LONG_NAME, 1);
        device.can_rename = row.can_rename;
        _Network.AddDevice(device);
    }
    ASSERT_TRUE(_Host.Initialize());
    ASSERT_TRUE(_Host.CommandAvailable());
    CNameCommand command(_Host);
    const unsigned long length = row.cmd_id == DANTE_SET_CUSTOM_NAME_CMD_ID ? 36 : 4;
    const CLOCK::time_point start = CLOCK::now();
    command.Send("127.0.8.1", CNameCommand::Body(row.cmd_id, 0x0102, row.new_name), length);
    OUTCOME outcome;
    ASSERT_TRUE(command.Wait(&outcome)) << row.what;
    EXPECT_EQ(outcome.state, row.state) << row.what;
    ASSERT_EQ(outcome.body.size(), row.length) << row.what;
    EXPECT_EQ(outcome.body[0] | (outcome.body[1] << 8), row.cmd_id) << row.what;
    if (row.state == KivonDanteResult::TIMEOUT_RESULT)
    {
        EXPECT_GE(std::chrono::duration_cast<std::chrono::milliseconds>(CLOCK::now() - start).count(), 299) << row.what;
    }
    else
    {
        EXPECT_EQ(outcome.body[2], 0x02) << "the 16-bit id comes back";
        EXPECT_EQ(outcome.body[3], 0x01);
    }
    if (row.cmd_id == DANTE_GET_CUSTOM_NAME_CMD_ID && row.state == KivonDanteResult::RESPONSE_RESULT)
    {
        EXPECT_EQ(std::string(outcome.body.begin() + 4, outcome.body.end()), LONG_NAME.substr(0, 32));
    }
    EXPECT_EQ(_Network.NameAt("127.0.8.1"), row.network_name) << row.what;
    EXPECT_FALSE(_Host.Busy()) << "the gate is free again";
}

INSTANTIATE_TEST_SUITE_P(Names, DanteConMonHostCommands,
                         ::testing::Values(NAME_CASE{"read", true, true, DANTE_GET_CUSTOM_NAME_CMD_ID, "",
                                                     KivonDanteResult::RESPONSE_RESULT, 36, LONG_NAME},
                                           NAME_CASE{"rename", true, true, DANTE_SET_CUSTOM_NAME_CMD_ID, "Stage left",
                                                     KivonDanteResult::RESPONSE_RESULT, 4, "Stage left"},
                                           // A name field of 32 bytes without zero, with more bytes behind it.
                                           NAME_CASE{"rename to a full field", true, true, DANTE_SET_CUSTOM_NAME_CMD_ID,
                                                     std::string(32, 'N') + "tail", KivonDanteResult::RESPONSE_RESULT,
                                                     4, std::string(32, 'N')},
                                           NAME_CASE{"refused rename", true, false, DANTE_SET_CUSTOM_NAME_CMD_ID,
                                                     "Stage left", KivonDanteResult::TIMEOUT_RESULT, 2, LONG_NAME},
                                           NAME_CASE{"no device at the address", false, true,
                                                     DANTE_GET_CUSTOM_NAME_CMD_ID, "", KivonDanteResult::TIMEOUT_RESULT,
                                                     2, ""}));

TEST_F(DanteConMonHostTest, SerialisesSendersAndNeverMakesTheTryingOneWait)
{
    vksim::SimDanteNetworkDevice device = Device("slow", 1);
    device.resolve_delay_ms = 100;
    _Network.AddDevice(device);
    ASSERT_TRUE(_Host.Initialize());

    CNameCommand first(_Host);
    CNameCommand second(_Host);
    std::atomic<bool> second_calling{false};
    std::atomic<bool> second_started{false};
    std::atomic<bool> first_released{false};
    bool second_blocked = false;
    first.before_response = [&]
    {
        const CLOCK::time_point end = CLOCK::now() + std::chrono::milliseconds(WAIT_MS);
        while (!second_calling.load() && CLOCK::now() < end)
            std::this_thread::yield();
        second_blocked = !second_started.load();
        first_released = true;
    };
    first.Send("127.0.8.1", CNameCommand::Body(DANTE_GET_CUSTOM_NAME_CMD_ID, 1), 4);
    EXPECT_EQ(second.TrySend("127.0.8.1", CNameCommand::Body(DANTE_GET_CUSTOM_NAME_CMD_ID, 2), 4),
              DanteConMonHost::COMMAND_BUSY);
    bool started_after_release = false;
    std::thread sender(
        [&]
        {
            second_calling = true;
            second.Send("127.0.8.1", CNameCommand::Body(DANTE_GET_CUSTOM_NAME_CMD_ID, 2), 4);
            started_after_release = first_released.load();
            second_started = true;
        });
    OUTCOME outcome;
    EXPECT_TRUE(first.Wait(&outcome));
    EXPECT_TRUE(second.Wait(&outcome));
    sender.join();
    EXPECT_TRUE(second_blocked);
    EXPECT_TRUE(started_after_release) << "the second sender waited for the first response";
    EXPECT_EQ(outcome.state, KivonDanteResult::RESPONSE_RESULT);
}

TEST_F(DanteConMonHostTest, AResponseThatIsNeverTakenStillFreesTheGate)
{
    _Network.AddDevice(Device("amp", 1));
    ASSERT_TRUE(_Host.Initialize());
    const NetworkInterface::PEER peer = Peer("127.0.8.1");
    const KIVON_COMMANDS_BODY body = CNameCommand::Body(DANTE_GET_CUSTOM_NAME_CMD_ID, 1);
    std::atomic<bool> called{false};
    ASSERT_EQ(_Host.TrySendCommand(&peer, &body, 4, [&] { called = true; }), DanteConMonHost::COMMAND_STARTED);
    const CLOCK::time_point end = CLOCK::now() + std::chrono::milliseconds(WAIT_MS);
    while ((!called.load() || _Host.Busy()) && CLOCK::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    EXPECT_TRUE(called.load());
    EXPECT_FALSE(_Host.Busy());
}

TEST(DanteConMonHostLinux, PreparesNothingAndRefusesCommandsAtOnce)
{
    vksim::CSimDanteNetwork::Deselect();
    DanteConMonHost host(ShortTiming());
    const CLOCK::time_point start = CLOCK::now();
    EXPECT_FALSE(host.Initialize());
    EXPECT_FALSE(host.BrowserMonitoringActive());
    EXPECT_FALSE(host.CommandAvailable());
    EXPECT_FALSE(host.Initialize()) << "and again, without a second attempt at the command part";
    const NetworkInterface::PEER peer = Peer("127.0.8.1");
    const KIVON_COMMANDS_BODY body = CNameCommand::Body(DANTE_GET_CUSTOM_NAME_CMD_ID, 1);
    EXPECT_EQ(host.TrySendCommand(&peer, &body, 4, [] {}), DanteConMonHost::COMMAND_REFUSED);
    EXPECT_FALSE(host.Busy());
    EXPECT_LT(std::chrono::duration_cast<std::chrono::milliseconds>(CLOCK::now() - start).count(), 2000);
}
}
