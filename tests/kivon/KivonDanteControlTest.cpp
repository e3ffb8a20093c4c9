// The Dante control as a link, one instance per test with shortened bounds: its control
// commands, its tables, the polling of its device objects (driven step by step while off line)
// and its on-line phase against simulated devices.
#include "kivon/KivonDanteControl.h"
#include "dante/DanteConMonHost.h"
#include "dante/DanteNetworkDiscover.h"
#include "kivon/KivonControlCommands.h"
#include "tests/kivon/KivonDanteTestSupport.h"
#include "tests/support/AssertExpectation.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>

namespace
{
using dantetest::Bytes;

constexpr unsigned long CONTROL_UID = 900;
constexpr uint16_t CMD = 0xB011;

class KivonDanteControlTest : public ::testing::Test
{
protected:
    void Open(unsigned long hosts)
    {
        _Control.Initialize([this](unsigned long uid) { Called(&_Offline_Calls, uid); },
                            [this](unsigned long uid) { Called(&_Online_Calls, uid); }, 0, 50, hosts);
        ASSERT_TRUE(_Control.Add(_Endpoint.get()));
        _Control.Start();
        ASSERT_TRUE(
            dantetest::WaitUntil([&] { return _Control.GetStatus(CONTROL_UID) == ControlInterface::OFFLINE_STATUS; }));
        ASSERT_GT(_Control.GetUdpPort(), 0) << "the listener took a free port";
    }

    void TearDown() override { _Control.Stop(); }

    void Called(std::vector<unsigned long>* calls, unsigned long uid)
    {
        std::lock_guard<std::mutex> lock(_Calls_Mutex);
        calls->push_back(uid);
        // The devices' streams are off before the off-line callback.
        if (calls == &_Offline_Calls)
            for (const auto& sim : _Sims)
                _Streaming_At_Offline.push_back(sim->Streaming());
    }

    size_t Calls(const std::vector<unsigned long>& calls)
    {
        std::lock_guard<std::mutex> lock(_Calls_Mutex);
        return calls.size();
    }

    // A control command and its response (length -1 when none came).
    int32_t Control(uint16_t cmd_id, unsigned long payload_length, ResponseInterface::RESPONSE* response,
                    unsigned long* length)
    {
        unsigned long record_length = 0;
        CommandInterface::COMMAND command =
            dantetest::Command(CONTROL_UID, CommandInterface::CONTROL_UNIT_COMMAND, cmd_id,
                               Bytes(payload_length - 2, 0), ++_Packet, 0, &record_length);
        EXPECT_TRUE(_Control.PushCommand(CONTROL_UID, &command, record_length));
        *length = 0;
        // Device responses share the queue: they are kept aside.
        const bool answered = dantetest::WaitUntil(
            [&]
            {
                while (_Control.PopResponse(response, length))
                {
                    if (response->header.communication_uid == CONTROL_UID)
                        return true;
                    _Device_Responses.push_back(*response);
                }
                return false;
            },
            30000);
        if (!answered)
            return -1;
        EXPECT_EQ(response->header.packet_unique_id, _Packet);
        EXPECT_EQ(response->header.communication_uid, CONTROL_UID);
        return response->header.result;
    }

    // Simulated devices and their endpoints, handed to the control as its lookup table.
    std::vector<boost::shared_ptr<DeviceInfoKivonDanteDevice>> Devices(unsigned count, unsigned first_address)
    {
        std::vector<ETHERNET_DEVICE_ADDRESS_LOOKUP_FIELD> table;
        std::vector<boost::shared_ptr<DeviceInfoKivonDanteDevice>> endpoints;
        for (unsigned i = 0; i < count; ++i)
        {
            auto sim = std::make_unique<vksim::CSimDanteDevice>(vksim::SimDanteAddress(first_address + i),
                                                                dantetest::Answering(CMD, {0x01}),
                                                                dantetest::Identity(0x22, "amp"));
            EXPECT_TRUE(sim->Start());
            sim->SetStatus(1, Bytes(6, static_cast<uint8_t>(i)));
            endpoints.push_back(dantetest::MakeDanteDeviceEndpoint(101 + i, sim->Address(), sim->Port(), _Endpoint));
            {
                // The off-line callback looks at the devices from the control thread.
                std::lock_guard<std::mutex> lock(_Calls_Mutex);
                _Sims.push_back(std::move(sim));
            }
            table.push_back(dantetest::LookupField(endpoints.back()));
        }
        EXPECT_TRUE(_Control.SetDeviceLookupTable(CONTROL_UID, &table));
        return endpoints;
    }

    bool PushDeviceCommand(unsigned long uid, uint64_t packet)
    {
        unsigned long length = 0;
        const CommandInterface::COMMAND command =
            dantetest::Command(uid, CommandInterface::DEVICE_COMMAND, CMD, {0x07}, packet, 100, &length);
        return _Control.PushCommand(CONTROL_UID, &command, length);
    }

    DanteNetworkDiscover _Discover;
    DanteConMonHost _ConMon;
    KivonDanteControl _Control{dantetest::FastTiming(), &_Discover, &_ConMon};
    boost::shared_ptr<DeviceInfoKivonDanteControl> _Endpoint = dantetest::MakeDanteControlEndpoint(CONTROL_UID);
    std::vector<std::unique_ptr<vksim::CSimDanteDevice>> _Sims;
    std::mutex _Calls_Mutex;
    std::vector<unsigned long> _Offline_Calls;
    std::vector<unsigned long> _Online_Calls;
    std::vector<bool> _Streaming_At_Offline;
    uint64_t _Packet = 0;
    std::vector<ResponseInterface::RESPONSE> _Device_Responses;
};

struct CONTROL_CASE
{
    uint16_t cmd_id;
    unsigned long payload_length;
    int32_t result;
    unsigned long response_length;
};

class KivonDanteControlCommands : public KivonDanteControlTest, public ::testing::WithParamInterface<CONTROL_CASE>
{
};

TEST_P(KivonDanteControlCommands, AnswerWithTheirIdResultAndLength)
{
    const CONTROL_CASE& row = GetParam();
    Open(2);
    std::unique_ptr<vktest::CExpectAssert> no_row;
    if (row.cmd_id >= KIVON_CONTROL_COMMANDS_NUMBER)
        no_row = std::make_unique<vktest::CExpectAssert>("command.payload.cmd_id < ARRAY_SIZE(_Command_Handler)");
    ResponseInterface::RESPONSE response;
    unsigned long length = 0;
    EXPECT_EQ(Control(row.cmd_id, row.payload_length, &response, &length), row.result);
    EXPECT_EQ(response.payload.rsp_id, row.cmd_id);
    EXPECT_EQ(length, 36 + row.response_length);
    const Bytes payload(response.payload.data, response.payload.data + row.response_length - 2);
    EXPECT_EQ(payload, Bytes(row.response_length - 2, 0)) << "nothing but zeros follows the id";
    EXPECT_EQ(_Control.GetStatus(CONTROL_UID), ControlInterface::OFFLINE_STATUS);
}

INSTANTIATE_TEST_SUITE_P(Commands, KivonDanteControlCommands,
                         ::testing::Values(CONTROL_CASE{KIVON_CONTROL_OFFLINE_CMD_ID, 2, 0, 2},
                                           CONTROL_CASE{KIVON_CONTROL_ONLINE_CMD_ID, 2, 2, 2}, // no device table yet
                                           CONTROL_CASE{KIVON_CONTROL_DISCOVER_CMD_ID, 2, 3,
                                                        2}, // no endpoint in the registry
                                           CONTROL_CASE{KIVON_CONTROL_IDENTIFY_CMD_ID, 2, 2, 2},
                                           CONTROL_CASE{KIVON_CONTROL_GET_VERSION_CMD_ID, 2, 2, 4},
                                           CONTROL_CASE{KIVON_CONTROL_GET_PARAMETERS_CMD_ID, 2, 2, 28},
                                           CONTROL_CASE{KIVON_CONTROL_SET_PARAMETERS_CMD_ID, 28, 2, 2},
                                           CONTROL_CASE{KIVON_CONTROL_GET_NAME_CMD_ID, 2, 2, 23},
                                           CONTROL_CASE{KIVON_CONTROL_SET_NAME_CMD_ID, 23, 2, 2},
                                           CONTROL_CASE{9, 2, 2, 2}, CONTROL_CASE{0x1234, 2, 2, 2}));

TEST_F(KivonDanteControlTest, RecordsItCannotRunAreReportedAndTheNextOneIsAnswered)
{
    Open(2);
    unsigned long length = 0;
    CommandInterface::COMMAND command =
        dantetest::Command(CONTROL_UID, CommandInterface::DEVICE_COMMAND, 0, {}, 50, 0, &length);
    {
        vktest::CExpectAssert type("false");
        ASSERT_TRUE(_Control.PushCommand(CONTROL_UID, &command, length));
        ResponseInterface::RESPONSE response;
        EXPECT_EQ(Control(KIVON_CONTROL_GET_VERSION_CMD_ID, 2, &response, &length), 2) << "only the second is answered";
    }
    {
        vktest::CExpectAssert size("handler->command_size == command_payload_length");
        ResponseInterface::RESPONSE response;
        EXPECT_EQ(Control(KIVON_CONTROL_IDENTIFY_CMD_ID, 5, &response, &length), 2);
    }
}

TEST_F(KivonDanteControlTest, KeepsItsTablesInUidOrderAndChangesThemOnlyOffLine)
{
    Open(2);
    const auto endpoints = Devices(3, 40);
    // Handed in descending, one uid twice.
    std::vector<ETHERNET_DEVICE_ADDRESS_LOOKUP_FIELD> table{
        dantetest::LookupField(endpoints[2]), dantetest::LookupField(endpoints[1]),
        dantetest::LookupField(endpoints[0]), dantetest::LookupField(endpoints[1])};
    ASSERT_TRUE(_Control.SetDeviceLookupTable(CONTROL_UID, &table));
    std::vector<ETHERNET_DEVICE_ADDRESS_LOOKUP_FIELD> stored;
    ASSERT_TRUE(_Control.GetDeviceLookupTable(CONTROL_UID, &stored));
    ASSERT_EQ(stored.size(), 4u);
    EXPECT_TRUE(std::is_sorted(stored.begin(), stored.end(), LookupByUniqueId()));
    EXPECT_EQ(_Control.GetDanteDevice(102), _Control.GetDanteDevice(102));
    EXPECT_NE(_Control.GetDanteDevice(101), _Control.GetDanteDevice(102));

    // Commands for devices wait in their objects while off line; a flush empties them.
    ASSERT_TRUE(PushDeviceCommand(102, 1));
    EXPECT_TRUE(_Control.CommandsPending(CONTROL_UID));
    _Control.FlushCommands(CONTROL_UID);
    EXPECT_FALSE(_Control.CommandsPending(CONTROL_UID));
    {
        vktest::CExpectAssert unknown("it != _Dante_Device_Table.end()");
        EXPECT_FALSE(PushDeviceCommand(999, 2)) << "no device object for that uid";
    }

    ResponseInterface::RESPONSE response;
    unsigned long length = 0;
    ASSERT_EQ(Control(KIVON_CONTROL_ONLINE_CMD_ID, 2, &response, &length), 0);
    EXPECT_EQ(_Control.GetStatus(CONTROL_UID), ControlInterface::ONLINE_STATUS);
    {
        vktest::CExpectAssert online("_Status == OFFLINE_STATUS");
        EXPECT_FALSE(_Control.SetDeviceLookupTable(CONTROL_UID, &table));
    }
    ASSERT_EQ(Control(KIVON_CONTROL_OFFLINE_CMD_ID, 2, &response, &length), 0);
    ASSERT_TRUE(dantetest::WaitUntil([&] { return Calls(_Offline_Calls) >= 2; }));

    EXPECT_FALSE(_Control.GetDeviceSubnetCommChannel(CONTROL_UID));
    vktest::CExpectAssert unsupported("false");
    std::string info = "kept";
    EXPECT_TRUE(_Control.GetConnectionInfo(CONTROL_UID, &info));
    EXPECT_EQ(info, "kept");
}

TEST_F(KivonDanteControlTest, PollingServesKeepAlivesFirstAndTheDevicesInTurnWhenHostsRunShort)
{
    Open(2);
    Devices(5, 50);
    for (unsigned long uid = 101; uid <= 105; ++uid)
        ASSERT_TRUE(PushDeviceCommand(uid, uid));

    // The device thread's steps, run here while the link is off line (so no device thread runs).
    std::vector<std::vector<std::pair<unsigned long, KivonDanteDevice::COMMAND>>> cycles;
    for (int cycle = 0; cycle < 5; ++cycle)
    {
        _Control.DevicePollOnlineResponse();
        long wait = 0;
        EXPECT_FALSE(_Control.DevicePollOnlineWait(&wait)) << "devices never ask for a delay";
        _Control.DevicePollOnlineCommand();
        std::vector<std::pair<unsigned long, KivonDanteDevice::COMMAND>> bound;
        for (unsigned long uid = 101; uid <= 105; ++uid)
        {
            const auto device = _Control.GetDanteDevice(uid);
            if (device->HostBound())
                bound.emplace_back(uid, device->CurrentCommand());
        }
        cycles.push_back(bound);
        ASSERT_TRUE(dantetest::WaitUntil(
            [&]
            {
                for (const auto& entry : bound)
                    if (!_Control.GetDanteDevice(entry.first)->Done())
                        return false;
                return true;
            }));
    }
    const auto K = KivonDanteDevice::KEEP_ALIVE_COMMAND;
    const auto S = KivonDanteDevice::SEND_COMMAND;
    const std::vector<std::vector<std::pair<unsigned long, KivonDanteDevice::COMMAND>>> expected{
        {{101, K}, {102, K}}, {{103, K}, {104, K}}, {{101, S}, {105, K}}, {{102, S}, {103, S}}, {{104, S}, {105, S}}};
    EXPECT_EQ(cycles, expected);

    _Control.DevicePollOnlineResponse();
    std::set<uint64_t> packets;
    ResponseInterface::RESPONSE response;
    unsigned long length = 0;
    while (_Control.PopResponse(&response, &length))
    {
        EXPECT_EQ(response.header.result, 0);
        packets.insert(response.header.packet_unique_id);
    }
    EXPECT_EQ(packets, (std::set<uint64_t>{101, 102, 103, 104, 105}));
    EXPECT_FALSE(_Control.DevicePollHostsOut());
}

TEST_F(KivonDanteControlTest, OnLineStreamsAndOffLineAnswersQueuedCommandsThenSwitchesStreamsOff)
{
    Open(4);
    const auto endpoints = Devices(2, 60);
    ResponseInterface::RESPONSE response;
    unsigned long length = 0;
    ASSERT_EQ(Control(KIVON_CONTROL_ONLINE_CMD_ID, 2, &response, &length), 0);
    ASSERT_TRUE(dantetest::WaitUntil([&] { return Calls(_Online_Calls) == 1; }));
    for (const auto& sim : _Sims)
    {
        ASSERT_TRUE(dantetest::WaitUntil([&] { return sim->Streaming(); }));
        EXPECT_EQ(sim->StreamPort(), _Control.GetUdpPort());
        EXPECT_EQ(sim->StreamPeriod(), 50);
    }
    for (const auto& endpoint : endpoints)
    {
        ASSERT_TRUE(dantetest::WaitUntil(
            [&]
            {
                uint8_t data[8];
                unsigned long status_id = 0;
                bool size_error = false;
                return endpoint->GetStatus(&status_id, data, sizeof(data), &size_error, nullptr) && status_id == 1;
            }));
    }

    // Queued right before Off line: every one is still answered.
    for (uint64_t packet = 1; packet <= 6; ++packet)
        ASSERT_TRUE(PushDeviceCommand(101 + packet % 2, packet));
    ASSERT_EQ(Control(KIVON_CONTROL_OFFLINE_CMD_ID, 2, &response, &length), 0);
    std::set<uint64_t> answered;
    for (const auto& kept : _Device_Responses)
        answered.insert(kept.header.packet_unique_id);
    ASSERT_TRUE(dantetest::WaitUntil(
        [&]
        {
            while (_Control.PopResponse(&response, &length))
            {
                EXPECT_EQ(response.header.result, 0);
                answered.insert(response.header.packet_unique_id);
            }
            return answered.size() == 6;
        }));
    ASSERT_TRUE(dantetest::WaitUntil([&] { return Calls(_Offline_Calls) == 2; }));
    {
        std::lock_guard<std::mutex> lock(_Calls_Mutex);
        EXPECT_EQ(_Offline_Calls, (std::vector<unsigned long>{CONTROL_UID, CONTROL_UID}));
        EXPECT_EQ(_Streaming_At_Offline, (std::vector<bool>{false, false}))
            << "switched off before the off-line callback";
    }
    for (const auto& endpoint : endpoints)
        EXPECT_FALSE(endpoint->GetConnected()) << "marked disconnected when the on-line phase ended";

    // On line again within ten seconds: the streams are switched on again at once.
    ASSERT_EQ(Control(KIVON_CONTROL_ONLINE_CMD_ID, 2, &response, &length), 0);
    for (const auto& sim : _Sims)
        ASSERT_TRUE(dantetest::WaitUntil([&] { return sim->Streaming(); }));

    // Stop while on line ends the device and trigger threads first: the streams are off.
    _Control.Stop();
    EXPECT_FALSE(_Sims[0]->Streaming());
    EXPECT_FALSE(_Sims[1]->Streaming());
    _Control.Start(); // for TearDown
}

TEST_F(KivonDanteControlTest, ASilentDeviceIsMarkedDisconnectedAfterFiveChecks)
{
    Open(2);
    const auto endpoints = Devices(1, 70);
    ResponseInterface::RESPONSE response;
    unsigned long length = 0;
    ASSERT_EQ(Control(KIVON_CONTROL_ONLINE_CMD_ID, 2, &response, &length), 0);
    ASSERT_TRUE(dantetest::WaitUntil([&] { return endpoints[0]->GetConnected(); }));
    ASSERT_TRUE(dantetest::WaitUntil([&] { return endpoints[0]->GetSampligFrequency() > 0.0f; }));
    _Sims[0]->SetSilent(true);
    ASSERT_TRUE(dantetest::WaitUntil([&] { return !endpoints[0]->GetConnected(); }, 10000));
    EXPECT_EQ(endpoints[0]->GetSampligFrequency(), 0.0f);
    _Sims[0]->SetSilent(false);
    ASSERT_EQ(Control(KIVON_CONTROL_OFFLINE_CMD_ID, 2, &response, &length), 0);
}
}
