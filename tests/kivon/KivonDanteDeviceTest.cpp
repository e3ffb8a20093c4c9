// One Dante device object with real hosts and a simulated device: the keep-alive rhythm on an
// injected clock, the queued commands and their response records, the off-line drain, and the
// Dante name commands through a connection-monitor host that is busy or not usable.
#include "kivon/KivonDanteDevice.h"
#include "dante/DanteConMonHost.h"
#include "kivon/KivonDanteActivity.h"
#include "kivon/KivonDanteUdpHost.h"
#include "kivon/KivonDeviceCommandIds.h"
#include "sim/SimDanteNetwork.h"
#include "tests/ethernet/LogCapture.h"
#include "tests/ethernet/LoopbackPeers.h"
#include "tests/kivon/KivonDanteTestSupport.h"
#include "tests/support/AssertExpectation.h"

#include <gtest/gtest.h>

#include <atomic>

namespace
{
using dantetest::Bytes;
typedef std::chrono::steady_clock CLOCK;

constexpr uint16_t CMD = 0xB011;

class KivonDanteDeviceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        _Timing = dantetest::FastTiming();
        _Timing.clock = [this] { return CLOCK::time_point(std::chrono::milliseconds(_Now_Ms.load())); };
        ASSERT_TRUE(_Sim.Start());
        ASSERT_TRUE(_Host->Open());
    }

    std::unique_ptr<KivonDanteDevice> MakeDevice(DanteConMonHost* conmon = nullptr)
    {
        return std::make_unique<KivonDanteDevice>(
            dantetest::Peer(_Sim.Address(), _Sim.Port()), _Status.Port(), 50, [this] { _Woken.fetch_add(1); }, _Timing,
            conmon != nullptr ? conmon : &_Unusable);
    }

    // One exchange as the device thread runs it: bind, wait for the end, collect, unbind.
    bool Exchange(KivonDanteDevice& device, KivonDanteDevice::COMMAND command, ResponseInterface::RESPONSE* response,
                  unsigned long* length)
    {
        EXPECT_TRUE(device.Idle());
        device.BindHost(_Host, command);
        if (!dantetest::WaitUntil([&] { return device.Done(); }))
            return false;
        *length = 0;
        if (device.SendCommandDone() && !device.ResponseQueueEmpty())
        {
            EXPECT_TRUE(device.PopResponse(response, length));
        }
        _Host = device.UnbindHost();
        EXPECT_TRUE(_Host);
        device.Wait(nullptr);
        EXPECT_TRUE(device.Idle());
        return true;
    }

    KIVON_DANTE_LINK_TIMING _Timing;
    std::atomic<long long> _Now_Ms{1000000};
    std::atomic<int> _Woken{0};
    vktest::CPlainUdp _Status; // where the switch-on sends the indications
    vksim::CSimDanteDevice _Sim{vksim::SimDanteAddress(20), dantetest::Answering(CMD, {0x01, 0x02}),
                                dantetest::Identity(0x22, "amp")};
    boost::shared_ptr<KivonDanteUdpHost> _Host{new KivonDanteUdpHost(dantetest::FastTiming().host)};
    DanteConMonHost _Unusable; // never prepared: no name command can run
};

TEST_F(KivonDanteDeviceTest, KeepAliveKeepsATenSecondRhythmAndRestartsOnceAfterAGap)
{
    auto device = MakeDevice();
    ResponseInterface::RESPONSE response;
    unsigned long length = 0;
    EXPECT_TRUE(device->KeepAliveRequest()) << "a new device asks at once";
    ASSERT_TRUE(Exchange(*device, KivonDanteDevice::KEEP_ALIVE_COMMAND, &response, &length));
    EXPECT_EQ(length, 0u) << "a keep-alive makes no response record";
    EXPECT_TRUE(_Sim.Streaming());
    EXPECT_EQ(_Sim.StreamPort(), _Status.Port());
    EXPECT_EQ(_Sim.StreamPeriod(), 50);

    _Now_Ms += 9999;
    EXPECT_FALSE(device->KeepAliveRequest());
    _Now_Ms += 1;
    EXPECT_TRUE(device->KeepAliveRequest());
    _Now_Ms += 2; // bound a little late: the rhythm stays on the ten-second marks
    ASSERT_TRUE(Exchange(*device, KivonDanteDevice::KEEP_ALIVE_COMMAND, &response, &length));
    _Now_Ms += 9998 - 2;
    EXPECT_FALSE(device->KeepAliveRequest());
    _Now_Ms += 2;
    EXPECT_TRUE(device->KeepAliveRequest());

    // An off-line gap of 35 s: one switch-on, and the rhythm starts again from it.
    _Now_Ms += 35000;
    ASSERT_TRUE(Exchange(*device, KivonDanteDevice::KEEP_ALIVE_COMMAND, &response, &length));
    EXPECT_FALSE(device->KeepAliveRequest()) << "no switch-on owed for the gap";
    _Now_Ms += 9999;
    EXPECT_FALSE(device->KeepAliveRequest());
    _Now_Ms += 1;
    EXPECT_TRUE(device->KeepAliveRequest());
    EXPECT_EQ(_Sim.Requests(0xA015), 3u);

    // A switch-off: the next on-line phase switches the stream on at once.
    ASSERT_TRUE(Exchange(*device, KivonDanteDevice::DISABLE_BROADCASTER_COMMAND, &response, &length));
    EXPECT_FALSE(_Sim.Streaming());
    EXPECT_FALSE(device->KeepAliveStarted());
    EXPECT_TRUE(device->KeepAliveRequest());
    EXPECT_GE(_Woken.load(), 4);
}

TEST_F(KivonDanteDeviceTest, AFailedKeepAliveCountsLikeASuccessfulOne)
{
    _Sim.SetSilent(true);
    auto device = MakeDevice();
    ResponseInterface::RESPONSE response;
    unsigned long length = 0;
    device->BindHost(_Host, KivonDanteDevice::KEEP_ALIVE_COMMAND);
    ASSERT_TRUE(dantetest::WaitUntil([&] { return device->Done(); }));
    EXPECT_EQ(device->GetState(), KivonDanteDevice::ERROR_STATE);
    EXPECT_TRUE(device->EnableBroadcasterDone());
    _Host = device->UnbindHost();
    device->Wait(nullptr);
    EXPECT_TRUE(device->KeepAliveStarted());
    EXPECT_FALSE(device->KeepAliveRequest());
    _Now_Ms += 10000;
    EXPECT_TRUE(device->KeepAliveRequest());
    (void)response;
    (void)length;
}

struct QUEUED_CASE
{
    const char* what;
    int32_t type;
    uint16_t cmd_id;
    size_t data_size;
    bool device_silent;
    int32_t result;
    Bytes body; // empty: the command id, then data
    bool sent;
};

class KivonDanteDeviceCommands : public KivonDanteDeviceTest, public ::testing::WithParamInterface<QUEUED_CASE>
{
};

TEST_P(KivonDanteDeviceCommands, AnswerEveryQueuedRecordWithItsHeaderAndResult)
{
    const QUEUED_CASE& row = GetParam();
    _Sim.Device()->SetHandler(0xB012,
                              [](uint16_t, const Bytes&)
                              {
                                  vksim::SimDeviceReply reply;
                                  reply.rsp_id = 0xB013;
                                  reply.data = {9};
                                  return reply;
                              });
    _Sim.SetSilent(row.device_silent);
    auto device = MakeDevice();
    unsigned long length = 0;
    const CommandInterface::COMMAND command =
        dantetest::Command(55, row.type, row.cmd_id, Bytes(row.data_size, 0x33), 4242, 100, &length);
    ASSERT_TRUE(device->PushCommand(&command, length));
    EXPECT_TRUE(device->SendCommandRequest());
    EXPECT_TRUE(device->CommandsPending());

    std::unique_ptr<vktest::CExpectAssert> unknown_type;
    if (row.type != CommandInterface::DEVICE_COMMAND && row.type != CommandInterface::CONMON_DEVICE_COMMAND)
        unknown_type = std::make_unique<vktest::CExpectAssert>("false");
    device->BindHost(_Host, KivonDanteDevice::SEND_COMMAND);
    ASSERT_TRUE(dantetest::WaitUntil([&] { return device->Done(); })) << row.what;
    EXPECT_EQ(device->GetState(), KivonDanteDevice::DONE_STATE) << row.what;
    EXPECT_TRUE(device->CommandsPending()) << row.what << ": the response still waits";
    ResponseInterface::RESPONSE response;
    unsigned long response_length = 0;
    ASSERT_TRUE(device->PopResponse(&response, &response_length)) << row.what;
    _Host = device->UnbindHost();
    EXPECT_FALSE(device->CommandsPending());

    EXPECT_EQ(response.header.communication_uid, 55u);
    EXPECT_EQ(response.header.sender_id, 77u);
    EXPECT_EQ(response.header.packet_unique_id, 4242u);
    EXPECT_EQ(response.header.bank_id, -2);
    EXPECT_EQ(response.header.block_id, 3);
    EXPECT_EQ(response.header.result, row.result) << row.what;
    const Bytes body(reinterpret_cast<const uint8_t*>(&response.payload),
                     reinterpret_cast<const uint8_t*>(&response.payload) + response_length - 36);
    EXPECT_EQ(body, row.body) << row.what;
    EXPECT_EQ(_Sim.Requests(row.cmd_id) > 0, row.sent) << row.what;
}

INSTANTIATE_TEST_SUITE_P(
    Records, KivonDanteDeviceCommands,
    ::testing::Values(
        QUEUED_CASE{"answered", CommandInterface::DEVICE_COMMAND, CMD, 2, false, 0, {0x11, 0xB0, 0x01, 0x02}, true},
        QUEUED_CASE{"answered under another id",
                    CommandInterface::DEVICE_COMMAND,
                    0xB012,
                    2,
                    false,
                    2,
                    {0x13, 0xB0, 0x09},
                    true},
        QUEUED_CASE{"silent device: time-out with the command id",
                    CommandInterface::DEVICE_COMMAND,
                    CMD,
                    2,
                    true,
                    1,
                    {0x11, 0xB0},
                    true},
        QUEUED_CASE{"a body over 252 bytes", CommandInterface::DEVICE_COMMAND, CMD, 251, false, 2, {0x11, 0xB0}, false},
        QUEUED_CASE{"a body of 252 bytes",
                    CommandInterface::DEVICE_COMMAND,
                    CMD,
                    250,
                    false,
                    0,
                    {0x11, 0xB0, 0x01, 0x02},
                    true},
        QUEUED_CASE{"an unknown command type", 5, CMD, 2, false, 2, {0x11, 0xB0}, false},
        QUEUED_CASE{"a name command without a usable monitoring host",
                    CommandInterface::CONMON_DEVICE_COMMAND,
                    DANTE_GET_CUSTOM_NAME_CMD_ID,
                    2,
                    false,
                    2,
                    {0x00, 0xD0},
                    false}));

TEST_F(KivonDanteDeviceTest, ARecordTooShortForACommandIdIsDroppedWithALogLine)
{
    auto device = MakeDevice();
    unsigned long length = 0;
    const CommandInterface::COMMAND command =
        dantetest::Command(55, CommandInterface::DEVICE_COMMAND, CMD, {}, 1, 100, &length);
    vktest::CLogCapture log;
    ASSERT_TRUE(device->PushCommand(&command, 45));
    device->BindHost(_Host, KivonDanteDevice::SEND_COMMAND);
    ASSERT_TRUE(dantetest::WaitUntil([&] { return device->Done(); }));
    EXPECT_EQ(device->GetState(), KivonDanteDevice::ERROR_STATE);
    EXPECT_TRUE(device->ResponseQueueEmpty());
    _Host = device->UnbindHost();
    device->Wait(nullptr);
    EXPECT_TRUE(device->Idle());
    EXPECT_TRUE(log.Contains("command record of 45 bytes dropped"));
    EXPECT_EQ(_Sim.Requests(CMD), 0u);
    (void)length;
}

TEST_F(KivonDanteDeviceTest, OffLineDrainServesOnlyWhatWasQueuedWhenItBegan)
{
    auto device = MakeDevice();
    unsigned long length = 0;
    for (uint64_t packet = 1; packet <= 2; ++packet)
    {
        const CommandInterface::COMMAND command =
            dantetest::Command(55, CommandInterface::DEVICE_COMMAND, CMD, {1}, packet, 100, &length);
        ASSERT_TRUE(device->PushCommand(&command, length));
    }
    device->BeginDrain();
    const CommandInterface::COMMAND later =
        dantetest::Command(55, CommandInterface::DEVICE_COMMAND, CMD, {1}, 3, 100, &length);
    ASSERT_TRUE(device->PushCommand(&later, length));
    EXPECT_FALSE(device->DrainIdle());
    std::vector<uint64_t> answered;
    for (int exchange = 0; exchange < 5 && device->SendCommandRequest(); ++exchange)
    {
        ResponseInterface::RESPONSE response;
        unsigned long response_length = 0;
        ASSERT_TRUE(Exchange(*device, KivonDanteDevice::SEND_COMMAND, &response, &response_length));
        answered.push_back(response.header.packet_unique_id);
    }
    EXPECT_EQ(answered, (std::vector<uint64_t>{1, 2}));
    EXPECT_TRUE(device->DrainIdle());
    EXPECT_FALSE(device->CommandQueueEmpty()) << "the later command waits for the next on-line phase";
    device->EndDrain();
    EXPECT_TRUE(device->SendCommandRequest());
    device->FlushCommands();
    EXPECT_FALSE(device->CommandsPending());
}

TEST_F(KivonDanteDeviceTest, ANameCommandFindingTheMonitoringHostBusyWaitsForItWithoutBlocking)
{
    vksim::CSimDanteNetwork network;
    vksim::SimDanteNetworkDevice slow;
    slow.name = "slow";
    slow.address = "127.0.7.1";
    slow.resolve_delay_ms = 300;
    network.AddDevice(slow);
    vksim::SimDanteNetworkDevice named;
    named.name = "Stage left";
    named.address = _Sim.Address();
    network.AddDevice(named);
    network.Select();
    DanteConMonHost conmon;
    ASSERT_TRUE(conmon.Initialize());

    // The slow device's exchange holds the monitoring host.
    KivonDanteDevice holder(
        dantetest::Peer("127.0.7.1", 39030), _Status.Port(), 50, [] {}, _Timing, &conmon);
    unsigned long length = 0;
    const CommandInterface::COMMAND get_name = dantetest::Command(56, CommandInterface::CONMON_DEVICE_COMMAND,
                                                                  DANTE_GET_CUSTOM_NAME_CMD_ID, {1, 0}, 8, 0, &length);
    ASSERT_TRUE(holder.PushCommand(&get_name, length));
    boost::shared_ptr<KivonDanteUdpHost> other(new KivonDanteUdpHost(_Timing.host));
    ASSERT_TRUE(other->Open());
    holder.BindHost(other, KivonDanteDevice::SEND_COMMAND);
    ASSERT_TRUE(conmon.Busy());

    auto device = MakeDevice(&conmon);
    const CommandInterface::COMMAND mine = dantetest::Command(55, CommandInterface::CONMON_DEVICE_COMMAND,
                                                              DANTE_GET_CUSTOM_NAME_CMD_ID, {2, 0}, 9, 0, &length);
    ASSERT_TRUE(device->PushCommand(&mine, length));
    const CLOCK::time_point start = CLOCK::now();
    ResponseInterface::RESPONSE response;
    unsigned long response_length = 0;
    ASSERT_TRUE(Exchange(*device, KivonDanteDevice::SEND_COMMAND, &response, &response_length));
    EXPECT_LT(std::chrono::duration_cast<std::chrono::milliseconds>(CLOCK::now() - start).count(), 250)
        << "the device thread never waits for the monitoring host";
    EXPECT_EQ(response_length, 0u) << "no answer yet: the command waits";
    EXPECT_TRUE(device->CommandsPending());
    EXPECT_TRUE(device->CommandQueueEmpty());
    EXPECT_FALSE(device->SendCommandRequest()) << "not while the monitoring host is busy";

    ASSERT_TRUE(dantetest::WaitUntil([&] { return holder.Done(); }));
    ASSERT_TRUE(holder.SendCommandDone());
    ASSERT_TRUE(holder.PopResponse(&response, &response_length));
    EXPECT_EQ(response.header.result, 0);
    holder.UnbindHost();

    ASSERT_TRUE(device->SendCommandRequest());
    ASSERT_TRUE(Exchange(*device, KivonDanteDevice::SEND_COMMAND, &response, &response_length));
    ASSERT_EQ(response_length, 36u + 36u);
    EXPECT_EQ(response.header.result, 0);
    EXPECT_EQ(response.header.packet_unique_id, 9u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(response.payload.data) + 2), "Stage left");
    EXPECT_FALSE(device->CommandsPending());
}
}
