#include "kivon/KivonSerial.h"

#include "kivon/KivonControlCommands.h"
#include "kivon/KivonDeviceCommunication.h"
#include "sim/SimKivonSerialBus.h"
#include "tests/kivon/KivonSerialTestSupport.h"
#include "tests/support/AssertExpectation.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>

using vktest::WaitFor;

namespace
{
constexpr unsigned long DEVICE_UID = 41;

KivonSerial::TIMING FastTiming()
{
    KivonSerial::TIMING timing;
    timing.open_delay_ms = 0;
    timing.link_command_timeout_ms = 30;
    timing.status_poll_attempts = 1;
    timing.slow_probe_period_ms = 60;
    timing.broadcast_pause_ms = 1;
    timing.discovery_settle_ms = 1;
    timing.relay_pause_ms = 1;
    timing.relay_timeout_attempts = 2;
    return timing;
}

class KivonSerialTest : public ::testing::Test
{
protected:
    KivonSerialTest() : link(0, [this] { wake_up.WakeUp(); })
    {
        link.SetTiming(FastTiming());
        parameters = vktest::StatusParameters({4, 6});
    }

    ~KivonSerialTest() override
    {
        link.Close();
        bus.Stop();
    }

    // One device at address 0 behind the pty, the link open on it and on line.
    void OpenSingleDevice()
    {
        device = std::make_shared<vksim::CSimKivonDevice>();
        bus.AddNode(vksim::CSimKivonSerialBus::Identity(0x12, 0x0345, 7, 1, "SPEAKER-A"), 0, {1, 2, 3, 4}, device);
        ASSERT_TRUE(bus.Start());
        std::string port = bus.PortPath();
        ASSERT_TRUE(link.OpenAsDevice(&port, DeviceInfoBase::KIVON_USB_DEVICE, &descriptor));
        const std::string serial = "SN-1";
        info = boost::make_shared<DeviceInfoKivonUsbDevice>(DEVICE_UID, &descriptor, &parameters, &serial);
        const auto field = vktest::LookupField(info);
        ASSERT_TRUE(link.SetDeviceLookup(&field));
    }

    bool Response(ResponseInterface::RESPONSE* response, unsigned long* length, long timeout_ms = 5000)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
        while (!link.PopResponse(response, length))
        {
            const long left = static_cast<long>(
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now())
                    .count());
            if (left <= 0)
                return false;
            wake_up.Wait(left);
        }
        return true;
    }

    CTaskWakeUp wake_up;
    vksim::CSimKivonSerialBus bus;
    KivonSerial link;
    DeviceInfoBase::DEVICE_PARAMETERS parameters;
    DeviceInfoBase::SERIAL_DEVICE_DESCRIPTOR descriptor;
    std::shared_ptr<vksim::CSimKivonDevice> device;
    boost::shared_ptr<DeviceInfoKivonUsbDevice> info;
};
}

TEST_F(KivonSerialTest, SingleDeviceIsIdentifiedAtAddressZeroAndItsStatusPolled)
{
    OpenSingleDevice();
    EXPECT_EQ(descriptor.address.slave_id, 0u);
    EXPECT_EQ(descriptor.identity.ProductValue(), 0x120345u);
    EXPECT_STREQ(descriptor.identity.name, "SPEAKER-A");
    EXPECT_EQ(link.GetStatus(), ControlInterface::ONLINE_STATUS);
    EXPECT_EQ(link.GetDeviceString(), bus.PortPath());

    std::vector<uint8_t> status;
    ASSERT_TRUE(WaitFor([&] { return vktest::ReadStatus(*info, &status); }, 2000));
    EXPECT_EQ(status, (std::vector<uint8_t>{1, 2, 3, 4}));

    bus.SetStatus(0, 1, {9, 8, 7, 6, 5, 4});
    unsigned long level = 0;
    ASSERT_TRUE(WaitFor([&] { return vktest::ReadStatus(*info, &status, &level) && level == 1; }, 2000));
    EXPECT_EQ(status, (std::vector<uint8_t>{9, 8, 7, 6, 5, 4}));
    for (const vksim::SimFrame& frame : bus.Requests())
        EXPECT_EQ(frame.address, 0);
}

TEST_F(KivonSerialTest, PortWithoutIdentityIsClosedAgain)
{
    bus.AddNode(vksim::CSimKivonSerialBus::Identity(1, 1, 1, 0, "X"), 0, {0});
    bus.SetSilent(0, true);
    ASSERT_TRUE(bus.Start());
    std::string port = bus.PortPath();
    EXPECT_FALSE(link.OpenAsDevice(&port, DeviceInfoBase::KIVON_USB_DEVICE, &descriptor));
    EXPECT_FALSE(link.IsOpen());
    EXPECT_EQ(bus.Requests().size(), 3u); // three identity requests

    std::string missing = "/nonexistent/ttyACM7";
    EXPECT_FALSE(link.OpenAsDevice(&missing, DeviceInfoBase::KIVON_USB_DEVICE, &descriptor));

    // The port is free again: the device answers now, and the link opens.
    bus.SetSilent(0, false);
    EXPECT_TRUE(link.OpenAsDevice(&port, DeviceInfoBase::KIVON_USB_DEVICE, &descriptor));
}

TEST_F(KivonSerialTest, DeviceCommandsAnswerSuccessTimeoutAndDeviceError)
{
    OpenSingleDevice();
    device->SetHandler(0xB003,
                       [](uint16_t, const std::vector<uint8_t>& data)
                       {
                           vksim::SimDeviceReply reply;
                           reply.rsp_id = 0xB003;
                           reply.data = data;
                           reply.data.insert(reply.data.end(), {0x02, 0x02, 0x03}); // bytes that need stuffing
                           return reply;
                       });
    device->SetHandler(0xA00F,
                       [](uint16_t, const std::vector<uint8_t>&)
                       {
                           vksim::SimDeviceReply reply;
                           reply.answered = false;
                           return reply;
                       });
    device->SetHandler(0xA010,
                       [](uint16_t, const std::vector<uint8_t>&)
                       {
                           vksim::SimDeviceReply reply;
                           reply.rsp_id = 0xA010;
                           reply.data = {0x05};
                           return reply;
                       });

    const struct
    {
        uint16_t cmd_id;
        int result;
        std::vector<uint8_t> reply;
        uint64_t timeout_ms; // short only where silence is the point: a loaded machine answers late
    } cases[] = {
        {0xB003, KivonDeviceCommunication::SUCCESS, {0x01, 0x00, 0x02, 0x02, 0x03}, 2000},
        {0xA00F, KivonDeviceCommunication::TIMEOUT, {}, 30},
        {0xA010, KivonDeviceCommunication::DEVICE_ERROR, {0x05}, 2000},
    };
    uint64_t packet = 100;
    for (const auto& c : cases)
    {
        unsigned long length = 0;
        const auto command = vktest::DeviceCommand(DEVICE_UID, c.cmd_id, {0x01, 0x00}, ++packet, &length, c.timeout_ms);
        ASSERT_TRUE(link.PushCommand(&command, length));
        ResponseInterface::RESPONSE response;
        unsigned long response_length = 0;
        ASSERT_TRUE(Response(&response, &response_length)) << std::hex << c.cmd_id;
        EXPECT_EQ(response.header.result, c.result) << std::hex << c.cmd_id;
        EXPECT_EQ(response.header.communication_uid, DEVICE_UID);
        EXPECT_EQ(response.header.sender_id, 1u);
        EXPECT_EQ(response.header.packet_unique_id, packet);
        EXPECT_EQ(response.header.block_id, 3);
        EXPECT_EQ(response.payload.rsp_id, c.cmd_id);
        ASSERT_EQ(response_length, 36 + 2 + c.reply.size()) << std::hex << c.cmd_id;
        EXPECT_EQ(std::vector<uint8_t>(response.payload.data, response.payload.data + c.reply.size()), c.reply);
    }

    // A device this link does not serve: refused, never sent to another address.
    vktest::CExpectAssert expect("GetDeviceKivon(device_unique_id, &device_address)");
    unsigned long length = 0;
    const auto stray = vktest::DeviceCommand(DEVICE_UID + 1, 0xB003, {0x01, 0x00}, 7, &length);
    const size_t before = device->Received().size();
    ASSERT_TRUE(link.PushCommand(&stray, length));
    ResponseInterface::RESPONSE response;
    unsigned long response_length = 0;
    ASSERT_TRUE(Response(&response, &response_length));
    EXPECT_EQ(response.header.result, KivonDeviceCommunication::DEVICE_ERROR);
    EXPECT_EQ(response_length, 38u);
    EXPECT_EQ(device->Received().size(), before);
}

TEST_F(KivonSerialTest, RefusedControlCommandsAreStillAnswered)
{
    OpenSingleDevice();
    const struct
    {
        uint16_t cmd_id;
        unsigned long payload_size;
        const char* report;
    } cases[] = {
        {KIVON_CONTROL_GET_NAME_CMD_ID, 2, "handler->command != NULL"},
        {9, 2, "command.payload.cmd_id < ARRAY_SIZE(_Command_Handler)"},
        {KIVON_CONTROL_ONLINE_CMD_ID, 4, "handler->command_size == command_payload_length"},
    };
    for (const auto& c : cases)
    {
        vktest::CExpectAssert expect(c.report);
        unsigned long length = 0;
        const auto command = vktest::ControlCommand(DEVICE_UID, c.cmd_id, 5, &length, c.payload_size);
        ASSERT_TRUE(link.PushCommand(&command, length));
        ResponseInterface::RESPONSE response;
        unsigned long response_length = 0;
        ASSERT_TRUE(Response(&response, &response_length)) << c.report;
        EXPECT_EQ(response.header.result, KivonDeviceCommunication::DEVICE_ERROR);
        EXPECT_EQ(response.payload.rsp_id, c.cmd_id);
    }
}

// The probe clock stands still unless the test moves it, so every count is exact: ten polls
// missed in a row disconnect, then one probe per probe period.
TEST_F(KivonSerialTest, TenMissedPollsDisconnectThenSlowProbesFindTheDeviceAgain)
{
    std::atomic<long long> clock_ms{1000000};
    KivonSerial::TIMING timing = FastTiming();
    timing.link_command_timeout_ms = 200; // an answer late on a loaded machine is no miss here
    timing.probe_clock = [&clock_ms]
    { return std::chrono::steady_clock::time_point(std::chrono::milliseconds(clock_ms.load())); };
    link.SetTiming(timing);
    OpenSingleDevice();
    std::vector<uint8_t> status;
    ASSERT_TRUE(WaitFor([&] { return vktest::ReadStatus(*info, &status); }, 2000));

    // A frozen status must not look live once the device stops answering.
    const int silent_from = bus.SetStatusSilent(0, true);
    ASSERT_TRUE(WaitFor([&] { return !info->GetConnected(); }, 3000));
    EXPECT_EQ(bus.StatusPolls(0) - silent_from, static_cast<int>(KivonSerial::MISSED_POLLS_LIMIT));

    // Then it is only probed once per probe period of the clock.
    clock_ms += timing.slow_probe_period_ms;
    ASSERT_TRUE(bus.WaitStatusPolls(0, silent_from + 11, 2000));
    EXPECT_EQ(bus.StatusPolls(0) - silent_from, 11);
    EXPECT_FALSE(info->GetConnected());

    // The device answers a probe again: connected, and polled at full pace again.
    bus.SetStatus(0, 0, {5, 5, 5, 5});
    bus.SetStatusSilent(0, false);
    bool found = false;
    for (int probe = 0; probe < 20 && !found; ++probe)
    {
        clock_ms += timing.slow_probe_period_ms;
        found = WaitFor([&] { return vktest::ReadStatus(*info, &status) && status[0] == 5; }, 500);
    }
    ASSERT_TRUE(found);
    const int back = bus.StatusPolls(0);
    EXPECT_TRUE(bus.WaitStatusPolls(0, back + 10, 1000));
}

TEST_F(KivonSerialTest, BusDiscoveryNumbersTheChainThenPollsAndRelays)
{
    std::vector<std::shared_ptr<vksim::CSimKivonDevice>> devices;
    for (int i = 0; i < 3; ++i)
    {
        devices.push_back(std::make_shared<vksim::CSimKivonDevice>());
        bus.AddNode(vksim::CSimKivonSerialBus::Identity(0x20, static_cast<uint16_t>(0x100 + i), 1, 0,
                                                        "BUS-" + std::to_string(i + 1)),
                    0, {static_cast<uint8_t>(10 + i), 0, 0, 0}, devices.back());
    }
    ASSERT_TRUE(bus.Start());
    std::mutex mutex;
    std::vector<std::pair<char, unsigned long>> calls;
    std::string port = bus.PortPath();
    ASSERT_TRUE(link.OpenAsControl(
        &port, 500,
        [&](unsigned long uid)
        {
            std::lock_guard<std::mutex> lock(mutex);
            calls.emplace_back('f', uid);
        },
        [&](unsigned long uid)
        {
            std::lock_guard<std::mutex> lock(mutex);
            calls.emplace_back('n', uid);
        }));

    // On line needs a lookup table.
    unsigned long length = 0;
    auto online = vktest::ControlCommand(500, KIVON_CONTROL_ONLINE_CMD_ID, 1, &length);
    ASSERT_TRUE(link.PushCommand(&online, length));
    ResponseInterface::RESPONSE response;
    unsigned long response_length = 0;
    ASSERT_TRUE(Response(&response, &response_length));
    EXPECT_EQ(response.header.result, KivonDeviceCommunication::DEVICE_ERROR);
    EXPECT_EQ(link.GetStatus(), ControlInterface::OFFLINE_STATUS);

    const auto discover = vktest::ControlCommand(500, KIVON_CONTROL_DISCOVER_CMD_ID, 2, &length);
    ASSERT_TRUE(link.PushCommand(&discover, length));
    ASSERT_TRUE(Response(&response, &response_length, 5000));
    EXPECT_EQ(response.header.result, KivonDeviceCommunication::SUCCESS);
    EXPECT_TRUE(link.GetRegisteringStatus());
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(bus.NodeId(i), i + 1);
    EXPECT_TRUE(bus.RelayClosed(0));
    EXPECT_TRUE(bus.RelayClosed(1));

    std::list<DeviceInfoBase::SERIAL_DEVICE_DESCRIPTOR> found;
    ASSERT_TRUE(link.GetDeviceDescriptorList(&found));
    ASSERT_EQ(found.size(), 3u);
    std::vector<SERIAL_DEVICE_ADDRESS_LOOKUP_FIELD> table;
    std::vector<boost::shared_ptr<DeviceInfoKivonSerialDevice>> infos;
    unsigned long uid = 90; // uids in the opposite order of the addresses
    for (const auto& d : found)
    {
        EXPECT_EQ(d.identity.product, 0x100 + d.address.slave_id - 1);
        infos.push_back(boost::make_shared<DeviceInfoKivonSerialDevice>(uid--, &d, &parameters,
                                                                        DeviceInfoBase::KIVON_SERIAL_DEVICE));
        table.push_back(vktest::LookupField(infos.back()));
    }
    ASSERT_TRUE(link.SetDeviceLookupTable(&table));

    ASSERT_TRUE(link.PushCommand(&online, length));
    ASSERT_TRUE(Response(&response, &response_length));
    EXPECT_EQ(response.header.result, KivonDeviceCommunication::SUCCESS);
    for (size_t i = 0; i < 3; ++i)
    {
        std::vector<uint8_t> status;
        ASSERT_TRUE(WaitFor([&] { return vktest::ReadStatus(*infos[i], &status); }, 2000)) << i;
        EXPECT_EQ(status[0], 10 + i);
    }

    // A device command reaches the device of its uid, at its bus address.
    unsigned long command_length = 0;
    const auto command = vktest::DeviceCommand(89, 0xA00A, {0x04, 0x00}, 3, &command_length);
    ASSERT_TRUE(link.PushCommand(&command, command_length));
    ASSERT_TRUE(Response(&response, &response_length));
    EXPECT_EQ(response.header.result, KivonDeviceCommunication::SUCCESS);
    EXPECT_EQ(devices[1]->Value(0x0A, 4), std::vector<uint8_t>()); // acknowledged, no value bytes
    ASSERT_FALSE(devices[1]->Received().empty());
    EXPECT_EQ(devices[1]->Received().back().first, 0xA00A);
    EXPECT_TRUE(devices[0]->Received().empty());

    const auto offline = vktest::ControlCommand(500, KIVON_CONTROL_OFFLINE_CMD_ID, 4, &length);
    ASSERT_TRUE(link.PushCommand(&offline, length));
    ASSERT_TRUE(Response(&response, &response_length));
    EXPECT_TRUE(WaitFor(
        [&]
        {
            std::lock_guard<std::mutex> lock(mutex);
            return calls.size() >= 3;
        },
        1000));
    std::lock_guard<std::mutex> lock(mutex);
    ASSERT_GE(calls.size(), 3u);
    EXPECT_EQ(calls[0], std::make_pair('f', 500ul));
    EXPECT_EQ(calls[1], std::make_pair('n', 500ul));
    EXPECT_EQ(calls[2], std::make_pair('f', 500ul));

    // The relay resets were broadcast and never answered.
    int broadcasts = 0;
    for (const vksim::SimFrame& frame : bus.Requests())
        broadcasts += frame.address == 255 && frame.cmd_id == 8 && frame.data == std::vector<uint8_t>{1};
    EXPECT_EQ(broadcasts, 10);
}

TEST_F(KivonSerialTest, DiscoveryOnAnEmptyBusFindsNoDevices)
{
    bus.AddNode(vksim::CSimKivonSerialBus::Identity(1, 1, 1, 0, "X"), 0, {0});
    bus.SetSilent(0, true);
    ASSERT_TRUE(bus.Start());
    std::string port = bus.PortPath();
    ASSERT_TRUE(link.OpenAsControl(
        &port, 3, [](unsigned long) {}, [](unsigned long) {}));
    unsigned long length = 0;
    const auto discover = vktest::ControlCommand(3, KIVON_CONTROL_DISCOVER_CMD_ID, 2, &length);
    ASSERT_TRUE(link.PushCommand(&discover, length));
    ResponseInterface::RESPONSE response;
    unsigned long response_length = 0;
    ASSERT_TRUE(Response(&response, &response_length));
    EXPECT_EQ(response.header.result, KivonDeviceCommunication::WRONG_LENGTH);
    std::list<DeviceInfoBase::SERIAL_DEVICE_DESCRIPTOR> found;
    ASSERT_TRUE(link.GetDeviceDescriptorList(&found));
    EXPECT_TRUE(found.empty());
}

TEST_F(KivonSerialTest, RelayTimeoutUnitsRoundHalfAwayFromZero)
{
    const struct
    {
        long ms;
        uint8_t units;
    } cases[] = {{150, 2}, {140, 1}, {100, 1}, {50, 1}, {49, 0}, {100000, 0xE8}, {25500, 255}};
    for (const auto& c : cases)
        EXPECT_EQ(KivonSerial::RelayTimeoutUnits(c.ms), c.units) << c.ms;
}

TEST_F(KivonSerialTest, CloseDuringALongCommandReturnsPromptly)
{
    OpenSingleDevice();
    device->SetSilent(true);
    unsigned long length = 0;
    const auto command = vktest::DeviceCommand(DEVICE_UID, 0xB003, {0x01, 0x00}, 1, &length, 5000);
    ASSERT_TRUE(link.PushCommand(&command, length));
    ASSERT_TRUE(WaitFor([&] { return device->Received().size() >= 1; }, 2000));
    const auto start = std::chrono::steady_clock::now();
    link.Close();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
    EXPECT_FALSE(link.PushCommand(&command, length));
}
