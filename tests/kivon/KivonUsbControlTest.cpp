#include "kivon/KivonUsbControl.h"

#include "kivon/KivonControlCommands.h"
#include "kivon/KivonDeviceCommunication.h"
#include "kivon/KivonSubnetStatusList.h"
#include "sim/SimUsbControlUnit.h"
#include "tests/kivon/KivonSerialTestSupport.h"
#include "tests/support/AssertExpectation.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>

using vktest::WaitFor;

namespace
{
constexpr uint16_t PRIMARY = 0x3a4b;
constexpr uint16_t SECONDARY = 0x5c6d;
constexpr unsigned long CONTROL_UID = 7;

// The control endpoint as the registry would create it: the link only needs its uid.
struct ControlInfo : DeviceInfoBase
{
    explicit ControlInfo(unsigned long uid) : DeviceInfoBase(uid, DeviceInfoBase::KIVON_USB_CONTROL) {}
    void Remove() override {}
};

struct EVENT
{
    unsigned long uid;
    KivonUsbControl::CONTROL_EVENT event;
    KIVON_CONTROL_MODEL model;
    ControlInterface::DEVICE_CONFIGURATION configuration;
};

std::shared_ptr<vksim::CSimKivonDevice> IdentifiedDevice(uint16_t product)
{
    auto device = std::make_shared<vksim::CSimKivonDevice>();
    device->SetHandler(0x0006,
                       [product](uint16_t, const std::vector<uint8_t>&)
                       {
                           vksim::SimDeviceReply reply;
                           reply.rsp_id = 0x0006;
                           reply.data.assign(45, 0);
                           reply.data[0] = 0x40;
                           reply.data[1] = static_cast<uint8_t>(product);
                           reply.data[2] = static_cast<uint8_t>(product >> 8);
                           return reply;
                       });
    return device;
}

class KivonUsbControlTest : public ::testing::Test
{
protected:
    void Make(uint16_t vendor_id, uint16_t product_id, bool plugged = false)
    {
        usb_device = bus->AddDevice(vendor_id, product_id, plugged);
        sim = std::make_unique<vksim::CSimUsbControlUnit>(usb_device);
        sim->Unit().SetRegisteringStatus(0xAAAA);
        sim->Unit().SetRouterName("USB-UNIT");
        link = std::make_unique<KivonUsbControl>();
        link->SetUsbBackend(bus->CreateBackend());
        KIVON_USB_VENDOR_IDS ids;
        ids.has_primary = ids.has_secondary = true;
        ids.primary = PRIMARY;
        ids.secondary = SECONDARY;
        link->SetVendorIds(ids);
        KivonUsbControl::TIMING timing;
        timing.connect_check_ms = 2;
        timing.registration_poll_ms = 2;
        timing.registration_limit_ms = 150;
        timing.queue_wait_ms = 5;
        timing.usb.init_retry_ms = 5;
        timing.usb.open_retry_ms = 2;
        timing.usb.handle_events_timeout_ms = 20;
        timing.usb.end_events_step_ms = 5;
        timing.usb.end_events_limit_ms = 500;
        link->SetTiming(timing);
        link->Initialize([this](unsigned long uid) { Record('f', uid); },
                         [this](unsigned long uid) { Record('n', uid); },
                         [this](unsigned long uid, KivonUsbControl::CONTROL_EVENT event, KIVON_CONTROL_MODEL model,
                                ControlInterface::DEVICE_CONFIGURATION configuration)
                         {
                             std::lock_guard<std::mutex> lock(mutex);
                             events.push_back({uid, event, model, configuration});
                         });
        link->Start();
    }

    void TearDown() override
    {
        if (link)
            link->Stop();
        link.reset(); // closes the USB transport before the bus goes
        sim.reset();
    }

    void Record(char what, unsigned long uid)
    {
        std::lock_guard<std::mutex> lock(mutex);
        calls.emplace_back(what, uid);
        // Every device is already marked gone when the link falls back off line.
        if (what == 'f')
            for (const auto& info : infos)
                offline_saw_connected = offline_saw_connected || info->GetConnected();
    }

    size_t EventCount()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return events.size();
    }

    EVENT LastEvent()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return events.back();
    }

    ResponseInterface::RESPONSE Control(uint16_t cmd_id, unsigned long* response_length = nullptr,
                                        const KIVON_CONTROL_COMMANDS* payload = nullptr, unsigned long size = 2)
    {
        unsigned long length = 0;
        auto command = vktest::ControlCommand(CONTROL_UID, cmd_id, ++packet, &length, size);
        if (payload != nullptr)
            std::memcpy(&command.payload, payload, size);
        EXPECT_TRUE(link->PushCommand(CONTROL_UID, &command, length));
        return Wait(response_length);
    }

    ResponseInterface::RESPONSE Wait(unsigned long* response_length = nullptr, long timeout_ms = 3000)
    {
        ResponseInterface::RESPONSE response;
        std::memset(&response, 0xFF, sizeof(response));
        unsigned long length = 0;
        EXPECT_TRUE(WaitFor([&] { return link->PopResponse(&response, &length); }, timeout_ms));
        if (response_length != nullptr)
            *response_length = length;
        return response;
    }

    // Connected, discovered, table installed, on line.
    void BringOnLine(const std::vector<std::pair<uint8_t, uint8_t>>& addresses)
    {
        for (const auto& address : addresses)
            sim->Unit().AddDevice(address.first, address.second, IdentifiedDevice(0x200 + address.second));
        usb_device->Plug();
        ASSERT_TRUE(WaitFor([&] { return link->IsConnected(); }, 3000));
        ASSERT_TRUE(link->Add(&control));
        ASSERT_EQ(Control(KIVON_CONTROL_DISCOVER_CMD_ID).header.result, KivonDeviceCommunication::SUCCESS);
        std::list<DeviceInfoBase::SERIAL_DEVICE_DESCRIPTOR> found;
        ASSERT_TRUE(link->GetDeviceDescriptorList(CONTROL_UID, &found));
        ASSERT_EQ(found.size(), addresses.size());
        std::vector<SERIAL_DEVICE_ADDRESS_LOOKUP_FIELD> table;
        unsigned long uid = 100;
        for (const auto& descriptor : found)
        {
            auto info = boost::make_shared<DeviceInfoKivonSerialDevice>(uid++, &descriptor, &parameters,
                                                                        DeviceInfoBase::KIVON_SERIAL_DEVICE);
            {
                std::lock_guard<std::mutex> lock(mutex);
                infos.push_back(info);
            }
            table.push_back(vktest::LookupField(info));
        }
        ASSERT_TRUE(link->SetDeviceLookupTable(CONTROL_UID, &table));
        ASSERT_EQ(Control(KIVON_CONTROL_ONLINE_CMD_ID).header.result, KivonDeviceCommunication::SUCCESS);
        ASSERT_TRUE(WaitFor([&] { return link->GetStatus(CONTROL_UID) == ControlInterface::ONLINE_STATUS; }, 2000));
    }

    unsigned long long UpdateSequence(DeviceInfoKivonSerialDevice& info)
    {
        unsigned char data[16];
        unsigned long level = 0;
        bool size_error = false;
        unsigned long long sequence = 0;
        info.GetStatus(&level, data, sizeof(data), &size_error, &sequence);
        return sequence;
    }

    std::shared_ptr<vktest::FakeUsbBus> bus = vktest::FakeUsbBus::Create();
    std::shared_ptr<vktest::FakeUsbBus::Device> usb_device;
    std::unique_ptr<vksim::CSimUsbControlUnit> sim;
    std::unique_ptr<KivonUsbControl> link;
    ControlInfo control{CONTROL_UID};
    DeviceInfoBase::DEVICE_PARAMETERS parameters = vktest::StatusParameters({1});
    uint64_t packet = 0;
    std::mutex mutex;
    std::vector<EVENT> events;
    std::vector<std::pair<char, unsigned long>> calls;
    std::vector<boost::shared_ptr<DeviceInfoKivonSerialDevice>> infos;
    bool offline_saw_connected = false;
};
}

TEST_F(KivonUsbControlTest, UnitIsAnnouncedDiscoveredPolledRelayedAndLost)
{
    Make(SECONDARY, 0x0001);
    // No unit yet: told once, with no uid.
    ASSERT_TRUE(WaitFor([&] { return EventCount() == 1; }, 2000));
    EXPECT_EQ(LastEvent().event, KivonUsbControl::CONTROL_DISCONNECTED_EVENT);
    EXPECT_EQ(LastEvent().uid, UNDEFINED_COMMUNICATION_UID);
    unsigned long length = 0;
    const auto early = vktest::ControlCommand(CONTROL_UID, KIVON_CONTROL_GET_VERSION_CMD_ID, 1, &length);
    EXPECT_FALSE(link->PushCommand(CONTROL_UID, &early, length));
    EXPECT_TRUE(link->GetChannelStatusList(CONTROL_UID).empty());

    BringOnLine({{0, 1}, {1, 1}, {1, 2}});
    {
        std::lock_guard<std::mutex> lock(mutex);
        ASSERT_EQ(events.size(), 2u);
        const EVENT& connected = events[1];
        EXPECT_EQ(connected.event, KivonUsbControl::CONTROL_CONNECTED_EVENT);
        EXPECT_EQ(connected.model, 0);
        EXPECT_EQ(connected.configuration.name, "USB-UNIT");
        EXPECT_EQ(connected.configuration.ip.octet[3], 2);
        EXPECT_EQ(connected.configuration.tcp_commands_port, 10000);
        EXPECT_TRUE(connected.configuration.dhcp_enable);
    }
    EXPECT_EQ(link->GetChannelStatusList(CONTROL_UID).size(), 8u);
    std::string info;
    EXPECT_TRUE(link->GetConnectionInfo(CONTROL_UID, &info));
    EXPECT_NE(info.find("VID"), std::string::npos);

    // Statuses come over the command channel into every device.
    for (const auto& device : infos)
    {
        std::vector<uint8_t> status;
        EXPECT_TRUE(WaitFor([&] { return vktest::ReadStatus(*device, &status); }, 2000));
        EXPECT_EQ(status, std::vector<uint8_t>{0x01});
    }
    EXPECT_TRUE(WaitFor([&] { return link->GetSampligFrequency(CONTROL_UID) > 0.0f; }, 2500));

    // A device command is relayed to its slave; one for an unknown uid is refused.
    unsigned long command_length = 0;
    const auto command = vktest::DeviceCommand(101, 0xA00A, {0x03, 0x00}, 77, &command_length);
    ASSERT_TRUE(link->PushCommand(CONTROL_UID, &command, command_length));
    ResponseInterface::RESPONSE response = Wait();
    EXPECT_EQ(response.header.result, KivonDeviceCommunication::SUCCESS);
    EXPECT_EQ(response.header.packet_unique_id, 77u);
    EXPECT_EQ(response.header.communication_uid, 101u);
    // A 30 s time-out reaches the unit as the longest the relay carries, 25.5 s.
    const auto slow = vktest::DeviceCommand(101, 0xA00A, {0x03, 0x00}, 79, &command_length, 30000);
    ASSERT_TRUE(link->PushCommand(CONTROL_UID, &slow, command_length));
    EXPECT_EQ(Wait().header.result, KivonDeviceCommunication::SUCCESS);
    int last_time_out = -1;
    for (const vksim::SimFrame& request : sim->Unit().Requests())
    {
        if (request.cmd_id == 0x0100)
            last_time_out = request.data.at(2);
    }
    EXPECT_EQ(last_time_out, 255);
    {
        vktest::CExpectAssert expect("device_found");
        const auto stray = vktest::DeviceCommand(555, 0xA00A, {0x03, 0x00}, 78, &command_length);
        ASSERT_TRUE(link->PushCommand(CONTROL_UID, &stray, command_length));
        EXPECT_EQ(Wait().header.result, KivonDeviceCommunication::DEVICE_ERROR);
    }

    // Off line: the devices are marked gone before the link says so.
    EXPECT_EQ(Control(KIVON_CONTROL_OFFLINE_CMD_ID).header.result, KivonDeviceCommunication::SUCCESS);
    ASSERT_TRUE(WaitFor(
        [&]
        {
            std::lock_guard<std::mutex> lock(mutex);
            return calls.size() >= 2 && calls.back().first == 'f';
        },
        2000));
    EXPECT_FALSE(offline_saw_connected);

    // Back on line, then unplugged: devices gone, tables emptied, the unit's uid announced lost.
    EXPECT_EQ(Control(KIVON_CONTROL_ONLINE_CMD_ID).header.result, KivonDeviceCommunication::SUCCESS);
    std::vector<uint8_t> status;
    ASSERT_TRUE(WaitFor([&] { return vktest::ReadStatus(*infos[0], &status); }, 2000));
    usb_device->Unplug();
    ASSERT_TRUE(WaitFor([&] { return EventCount() == 3; }, 3000));
    EXPECT_EQ(LastEvent().event, KivonUsbControl::CONTROL_DISCONNECTED_EVENT);
    EXPECT_EQ(LastEvent().uid, CONTROL_UID);
    for (const auto& device : infos)
        EXPECT_FALSE(device->GetConnected());
    EXPECT_EQ(link->GetStatus(CONTROL_UID), ControlInterface::DISCONNECTED_STATUS);
    EXPECT_FALSE(link->IsConnected());
    std::vector<SERIAL_DEVICE_ADDRESS_LOOKUP_FIELD> table;
    EXPECT_FALSE(link->GetDeviceLookupTable(CONTROL_UID, &table));

    // Plugged back: connected again, with an empty table until a new discovery.
    usb_device->Plug();
    ASSERT_TRUE(WaitFor([&] { return link->IsConnected(); }, 3000));
    EXPECT_TRUE(link->GetDeviceLookupTable(CONTROL_UID, &table));
    EXPECT_TRUE(table.empty());
    EXPECT_EQ(Control(KIVON_CONTROL_ONLINE_CMD_ID).header.result, KivonDeviceCommunication::DEVICE_ERROR);
}

TEST_F(KivonUsbControlTest, SubnetStatusRecordsAreTakenOnlyAsFarAsTheReplyReaches)
{
    Make(PRIMARY, 0x1101);
    BringOnLine({{0, 1}, {0, 2}, {0, 3}});
    for (const auto& device : infos)
        ASSERT_TRUE(WaitFor([&] { return UpdateSequence(*device) > 0; }, 2000));

    // The unit now claims three records but sends one: the bytes behind it in the link's buffer
    // are those of the earlier, whole replies.
    std::atomic<int> lies{0};
    sim->SetIntercept(
        [&](const vksim::SimFrame& request, std::vector<uint8_t>* reply)
        {
            if (request.cmd_id != 0x0002)
                return false;
            ++lies;
            *reply = vksim::EncodeFrame(1, 0x0002, {0x00, 3, 0xFF, 1, 2, 0x00, 0x09});
            return true;
        });
    ASSERT_TRUE(WaitFor([&] { return lies.load() >= 2; }, 2000));
    const unsigned long long second = UpdateSequence(*infos[1]);
    const unsigned long long third = UpdateSequence(*infos[2]);
    const unsigned long long first = UpdateSequence(*infos[0]);
    ASSERT_TRUE(WaitFor([&] { return UpdateSequence(*infos[0]) >= first + 5; }, 3000));
    EXPECT_EQ(UpdateSequence(*infos[1]), second);
    EXPECT_EQ(UpdateSequence(*infos[2]), third);
    std::vector<uint8_t> status;
    vktest::ReadStatus(*infos[0], &status);
    EXPECT_EQ(status, std::vector<uint8_t>{0x09});
}

TEST_F(KivonUsbControlTest, UnitWithoutParametersAndRegistrationThatNeverEnds)
{
    Make(SECONDARY, 0x0002, true);
    sim->Unit().SetRegisteringStatus(0x0002); // never ready: the wait ends at its bound
    ASSERT_TRUE(WaitFor([&] { return link->IsConnected(); }, 3000));
    EXPECT_EQ(LastEvent().model, 1);
    EXPECT_TRUE(LastEvent().configuration.name.empty());
    EXPECT_EQ(LastEvent().configuration.tcp_commands_port, 0);

    unsigned long length = 0;
    ResponseInterface::RESPONSE response = Control(KIVON_CONTROL_GET_PARAMETERS_CMD_ID, &length);
    EXPECT_EQ(response.header.result, KivonDeviceCommunication::DEVICE_ERROR);
    EXPECT_EQ(length, 36u + 28u);
    EXPECT_EQ(response.payload.data[6], 0);
    response = Control(KIVON_CONTROL_GET_VERSION_CMD_ID, &length);
    EXPECT_EQ(response.header.result, KivonDeviceCommunication::SUCCESS);
    EXPECT_EQ(response.payload.data[0], 13);
    EXPECT_EQ(link->GetChannelStatusList(CONTROL_UID), (std::list<uint32_t>{2, 0}));

    // A discovery gives up on subnets that never finish registering.
    EXPECT_EQ(Control(KIVON_CONTROL_DISCOVER_CMD_ID).header.result, KivonDeviceCommunication::TIMEOUT);
}

TEST_F(KivonUsbControlTest, NameParametersAndEmptyDiscovery)
{
    Make(PRIMARY, 0x1100, true);
    ASSERT_TRUE(WaitFor([&] { return link->IsConnected(); }, 3000));
    EXPECT_EQ(LastEvent().model, 3);
    EXPECT_EQ(link->GetChannelStatusList(CONTROL_UID).size(), 2u);

    KIVON_CONTROL_COMMANDS name;
    name.cmd_id = KIVON_CONTROL_SET_NAME_CMD_ID;
    std::strcpy(name.name, "STAGE-LEFT");
    EXPECT_EQ(Control(KIVON_CONTROL_SET_NAME_CMD_ID, nullptr, &name, 23).header.result,
              KivonDeviceCommunication::SUCCESS);
    EXPECT_EQ(sim->Unit().RouterName(), "STAGE-LEFT");
    unsigned long length = 0;
    ResponseInterface::RESPONSE response = Control(KIVON_CONTROL_GET_NAME_CMD_ID, &length);
    EXPECT_EQ(length, 36u + 23u);
    EXPECT_STREQ(reinterpret_cast<const char*>(response.payload.data), "STAGE-LEFT");

    KIVON_CONTROL_COMMANDS parameters;
    parameters.cmd_id = KIVON_CONTROL_SET_PARAMETERS_CMD_ID;
    parameters.parameters.ip.octet[0] = 127;
    parameters.parameters.ip.octet[3] = 9;
    parameters.parameters.tcp_commands_port = 4321;
    parameters.parameters.dhcp_enable = 0xFF01;
    EXPECT_EQ(Control(KIVON_CONTROL_SET_PARAMETERS_CMD_ID, nullptr, &parameters, 28).header.result,
              KivonDeviceCommunication::SUCCESS);
    EXPECT_EQ(sim->Unit().SystemParameters()[9], 9);
    response = Control(KIVON_CONTROL_GET_PARAMETERS_CMD_ID, &length);
    EXPECT_EQ(response.header.result, KivonDeviceCommunication::SUCCESS);
    KIVON_CONTROL_PARAMETERS read;
    std::memcpy(&read, response.payload.data, sizeof(read));
    EXPECT_EQ(read.tcp_commands_port, 4321);
    EXPECT_EQ(read.dhcp_enable, 1);

    EXPECT_EQ(Control(KIVON_CONTROL_DISCOVER_CMD_ID).header.result, KivonDeviceCommunication::WRONG_LENGTH);
    EXPECT_EQ(sim->Unit().Restarts(), 1);
}

TEST(KivonSubnetStatusListTest, RecordsAreBoundedByTheReply)
{
    const struct
    {
        std::vector<uint8_t> data;
        unsigned long max;
        unsigned long taken;
        bool truncated;
    } cases[] = {
        {{0, 2, 0xFF, 1, 2, 0, 7, 0xEE, 2, 0}, 8, 2, false},
        {{0, 5, 0xFF, 1, 2, 0, 7}, 8, 1, true}, // count beyond the records
        {{0, 2, 0xFF, 1, 9, 0, 7}, 8, 0, true}, // length beyond the reply
        {{0, 1, 0xFF, 1}, 8, 0, true},          // record head cut
        {{0}, 8, 0, true},                      // no count
        {{}, 8, 0, false},
        {{0, 3, 0xFF, 1, 0, 0xFF, 2, 0, 0xFF, 3, 0}, 2, 2, false}, // the caller's limit
        {{0, 0, 0xFF, 1, 0}, 8, 0, false},
    };
    for (const auto& c : cases)
    {
        std::vector<uint8_t> slaves;
        const auto parsed = KivonSubnetStatusList::Parse(c.data.data(), c.data.size(), c.max,
                                                         [&](uint8_t, uint8_t slave, const uint8_t*, uint8_t)
                                                         { slaves.push_back(slave); });
        EXPECT_EQ(parsed.taken, c.taken);
        EXPECT_EQ(slaves.size(), c.taken);
        EXPECT_EQ(parsed.truncated, c.truncated);
    }
}

TEST(KivonUsbControlFrequencyTest, StatusUpdatesPerDevicePerSecond)
{
    EXPECT_FLOAT_EQ(KivonUsbControl::SamplingFrequency(200, 1000, 4), 50.0f);
    EXPECT_FLOAT_EQ(KivonUsbControl::SamplingFrequency(200, 2000, 4), 25.0f);
    EXPECT_FLOAT_EQ(KivonUsbControl::SamplingFrequency(200, 1000, 0), 0.0f);
}
