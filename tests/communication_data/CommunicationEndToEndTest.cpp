// The communication layer end to end: simulated control units on loopback sockets and a simulated
// USB-serial device on a pty, reached through the real links, the registry's endpoints, the send
// paths and the command-response task, whose signals arrive on this thread's event loop.
#include "communication_data/CommunicationData.h"
#include "communication_data/CommunicationLinks.h"
#include "communication_data/KivonLinkDirectory.h"
#include "kivon/KivonControlCommunication.h"
#include "kivon/KivonDeviceCommunication.h"
#include "kivon/KivonEthControl.h"
#include "kivon/KivonEthControlUdpDiscover.h"
#include "kivon/KivonUsbControl.h"
#include "kivon/KivonUsbSerialDevice.h"
#include "main/src/CommandResponseTask.h"
#include "sim/SimKivonSerialBus.h"
#include "sim/SimKivonUnitSocket.h"
#include "sim/SimUsbControlUnit.h"
#include "sim/SimulatedDiscoveryUnits.h"
#include "tests/kivon/KivonEthTestSupport.h"
#include "tests/support/AssertExpectation.h"

#include "interface/IPv4.h"

#include <QCoreApplication>
#include <QThread>

#include <gtest/gtest.h>

#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <tuple>

using vktest::Ip;

namespace
{
using Bytes = std::vector<uint8_t>;

constexpr int WAIT_MS = 4000;
constexpr unsigned long SENDER = 21;
constexpr uint16_t USB_VENDOR = 0x2f5a;

// Bounded wait that keeps this thread's event loop turning, so queued signals arrive.
bool Serve(const std::function<bool()>& condition, int timeout_ms = WAIT_MS)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    for (;;)
    {
        QCoreApplication::processEvents();
        if (condition())
            return true;
        if (std::chrono::steady_clock::now() >= end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

// A unit answers echo requests while its sockets are up.
class CUnitsPing : public PingServiceInterface
{
public:
    void Add(const vksim::CSimKivonUnitSocket* unit)
    {
        std::lock_guard<std::mutex> lock(_Mutex);
        _Units.push_back(unit);
    }
    bool Reachable(IP_v4 address, long long, unsigned long) override
    {
        const std::string text = IPv4::GetInstance()->To_String(&address);
        std::lock_guard<std::mutex> lock(_Mutex);
        for (const auto* unit : _Units)
        {
            if (unit->Address() == text && unit->Running())
                return true;
        }
        return false;
    }

private:
    std::mutex _Mutex;
    std::vector<const vksim::CSimKivonUnitSocket*> _Units;
};

class CPortLister : public KivonSerialPortLister
{
public:
    void Set(std::vector<PORT_INFO> ports)
    {
        std::lock_guard<std::mutex> lock(_Mutex);
        _Ports = std::move(ports);
    }
    std::vector<PORT_INFO> ListPorts() override
    {
        std::lock_guard<std::mutex> lock(_Mutex);
        return _Ports;
    }

private:
    std::mutex _Mutex;
    std::vector<PORT_INFO> _Ports;
};

// Every response the command-response task hands to the event loop, by (uid, sender, packet).
class CResponses : public QObject
{
public:
    CResponses()
    {
        connect(CCommandResponseTask::GetInstance(), &CCommandResponseTask::ResponseChanged, this,
                [this](ResponseInterface::RESPONSE response, size_t length)
                {
                    EXPECT_EQ(QThread::currentThread(), thread());
                    _Received[std::make_tuple(response.header.communication_uid, response.header.sender_id,
                                              response.header.packet_unique_id)] = {response, length};
                });
    }
    bool Await(unsigned long uid, unsigned long sender, uint64_t packet, ResponseInterface::RESPONSE* response,
               unsigned long* length)
    {
        const auto key = std::make_tuple(static_cast<uint64_t>(uid), static_cast<uint64_t>(sender), packet);
        if (!Serve([&] { return _Received.count(key) > 0; }))
            return false;
        *response = _Received[key].first;
        *length = static_cast<unsigned long>(_Received[key].second);
        _Received.erase(key);
        return true;
    }

private:
    std::map<std::tuple<uint64_t, uint64_t, uint64_t>, std::pair<ResponseInterface::RESPONSE, size_t>> _Received;
};

// A control sender that remembers its packet ids, as the control items do.
class CControlSender : public KivonControlCommunication
{
public:
    uint64_t Send(unsigned long uid, uint16_t cmd_id)
    {
        const uint64_t packet = _Next++;
        KIVON_CONTROL_COMMANDS commands;
        commands.cmd_id = cmd_id;
        SendCommand(uid, SENDER, &commands, sizeof(commands.cmd_id));
        return packet;
    }

private:
    uint64_t _Next = 0;
};

// A device of a product with parameters: 200 ms time-out, status blocks of 6 and 17 bytes.
constexpr uint16_t PRODUCT = 0x0022;
constexpr unsigned long STATUS_SIZE = 6;

std::shared_ptr<vksim::CSimKivonDevice> Device(const std::string& name)
{
    auto device = std::make_shared<vksim::CSimKivonDevice>();
    const Bytes identity = vksim::CSimKivonSerialBus::Identity(0, PRODUCT, 2, 1, name);
    device->SetHandler(0x0006,
                       [identity](uint16_t, const Bytes&)
                       {
                           vksim::SimDeviceReply reply;
                           reply.rsp_id = 0x0006;
                           reply.data = identity;
                           return reply;
                       });
    return device;
}

struct SIM_UNIT
{
    std::shared_ptr<vksim::CSimKivonControlUnit> unit = std::make_shared<vksim::CSimKivonControlUnit>();
    std::unique_ptr<vksim::CSimKivonUnitSocket> socket;
    std::map<std::pair<uint8_t, uint8_t>, std::shared_ptr<vksim::CSimKivonDevice>> devices;
};

class CommunicationEndToEnd : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // The link callbacks report connection events; the registry does not need them here.
        KivonEthControl::GetInstance()->Initialize([](unsigned long) {}, [](unsigned long) {});
    }

    void SetUp() override
    {
        _Registry->Initialize();
        CommunicationLinks::InstallLinkSingletons();
        _Eth = KivonEthControl::GetInstance();
        KIVON_ETH_LINK_TIMING timing;
        timing.host_timeout_ms = 300;
        timing.reconnect_pause_ms = 20;
        timing.keep_alive_period_ms = 150;
        timing.stop_check_ms = 10;
        timing.ping_count = 1;
        timing.ping_timeout_ms = 10;
        timing.restart_settle_ms = 5;
        timing.registering_poll_ms = 5;
        timing.registering_limit_ms = 200;
        timing.trigger_period_ms = 60;
        _Eth->SetTiming(timing);
        _Eth->SetPingService(_Ping);
        _Eth->SetReservedPorts(KivonEthControl::DEFAULT_RESERVED_PORTS);
        _Eth->Start();
        _Status_Port = vktest::FreeUdpPort();
        _Registry->StartCommunicationTaskAtStartUp();
    }

    void TearDown() override
    {
        _Registry->StopCommunicationTaskAtShutDown();
        if (_Watcher)
            _Watcher->Stop();
        if (_Usb_Control)
            _Usb_Control->Stop();
        _Eth->Stop();
        for (auto& unit : _Units)
            unit->socket->Stop();
        _Registry->Reset();
        KivonLinkDirectory::Clear();
    }

    SIM_UNIT& MakeUnit(const char* address, const std::vector<std::pair<uint8_t, uint8_t>>& places)
    {
        _Units.push_back(std::make_unique<SIM_UNIT>());
        SIM_UNIT& sim = *_Units.back();
        sim.unit->SetRegisteringStatus(0xAAAA);
        for (const auto& place : places)
        {
            const std::string name =
                std::string(address) + " " + std::to_string(place.first) + "." + std::to_string(place.second);
            sim.devices[place] = Device(name);
            sim.unit->AddDevice(place.first, place.second, sim.devices[place]);
        }
        sim.socket = std::make_unique<vksim::CSimKivonUnitSocket>(sim.unit, address);
        EXPECT_TRUE(sim.socket->Start());
        sim.socket->SetStatusDestination(_Status_Port);
        sim.socket->SetStatusPeriod(10);
        _Ping->Add(sim.socket.get());
        return sim;
    }

    std::list<KivonEthControlUdpDiscover::KIVON_ETH_DISCOVER_FIELD>
    Discover(const std::vector<vktest::SimulatedDiscoveryUnits::UNIT>& replies)
    {
        const uint16_t discovery_port = vktest::FreeUdpPort();
        vktest::SimulatedDiscoveryUnits units("127.0.0.254", discovery_port);
        EXPECT_TRUE(units.Ok());
        for (const auto& reply : replies)
            EXPECT_NE(units.AddUnit(reply), 0);
        KivonEthControlUdpDiscover* discover = KivonEthControlUdpDiscover::GetInstance();
        KivonEthControlUdpDiscover::ENVIRONMENT environment;
        environment.local_addresses = [] { return std::list<IP_v4>{Ip(127, 0, 0, 1)}; };
        environment.broadcast = false;
        environment.destination = Ip(127, 0, 0, 254);
        environment.destination_port = units.ListenPort();
        environment.mac_resolver = [](const IP_v4* ip, uint16_t, MAC_ADDRESS* mac)
        {
            mac->octet[0] = 0x02;
            mac->octet[5] = ip->octet[3];
            return true;
        };
        discover->SetEnvironment(environment);
        std::mutex mutex;
        std::condition_variable done;
        bool ended = false;
        EXPECT_TRUE(discover->Start(discovery_port, 40,
                                    [&]
                                    {
                                        std::lock_guard<std::mutex> lock(mutex);
                                        ended = true;
                                        done.notify_all();
                                    }));
        {
            std::unique_lock<std::mutex> lock(mutex);
            EXPECT_TRUE(done.wait_for(lock, std::chrono::seconds(5), [&] { return ended; }));
        }
        std::list<KivonEthControlUdpDiscover::KIVON_ETH_DISCOVER_FIELD> found;
        discover->GetDiscoverList(&found);
        KivonEthControlUdpDiscover::ENVIRONMENT nowhere;
        nowhere.local_addresses = [] { return std::list<IP_v4>(); };
        nowhere.broadcast = false;
        discover->SetEnvironment(nowhere);
        return found;
    }

    int32_t Control(unsigned long uid, uint16_t cmd_id)
    {
        const uint64_t packet = _Control_Sender.Send(uid, cmd_id);
        ResponseInterface::RESPONSE response;
        unsigned long length = 0;
        if (!_Responses.Await(uid, SENDER, packet, &response, &length))
            return -1;
        EXPECT_EQ(response.payload.rsp_id, cmd_id);
        return response.header.result;
    }

    // The unit's subnets discovered, their devices registered and handed to the link, on line.
    std::vector<SERIAL_DEVICE_ADDRESS_LOOKUP_FIELD>
    BringOnline(const boost::shared_ptr<DeviceInfoKivonControlBase>& control)
    {
        const unsigned long uid = control->GetCommunicationUid();
        EXPECT_TRUE(Serve([&] { return control->GetDeviceStatus() == ControlInterface::OFFLINE_STATUS; }));
        EXPECT_EQ(Control(uid, KIVON_CONTROL_DISCOVER_CMD_ID), KivonControlCommunication::SUCCESS);
        std::list<DeviceInfoBase::SERIAL_DEVICE_DESCRIPTOR> found;
        EXPECT_TRUE(control->GetDeviceDescriptorList(&found));
        std::vector<SERIAL_DEVICE_ADDRESS_LOOKUP_FIELD> table;
        _Registry->StopCommunicationTask();
        _Registry->AddKivonSerialDeviceDiscoveredList(control, &found, &table);
        EXPECT_TRUE(control->SetDeviceLookupTable(&table));
        _Registry->StartCommunicationTask();
        EXPECT_EQ(Control(uid, KIVON_CONTROL_ONLINE_CMD_ID), KivonControlCommunication::SUCCESS);
        EXPECT_TRUE(Serve([&] { return control->GetDeviceStatus() == ControlInterface::ONLINE_STATUS; }));
        return table;
    }

    // A set command through the device send path; its decoded result, with the echoes checked.
    KivonDeviceCommunication::RESULT SetGain(unsigned long uid, unsigned long expected_uid, int block_id)
    {
        const uint64_t packet = _Device_Sender.SetGainCommand(uid, SENDER, block_id, 0.5);
        ResponseInterface::RESPONSE response;
        unsigned long length = 0;
        if (!_Responses.Await(expected_uid, SENDER, packet, &response, &length))
            return KivonDeviceCommunication::MAX_RESULT_NUMBER;
        int echoed_block = -1;
        unsigned long echoed_packet = 0;
        const KivonDeviceCommunication::RESULT result =
            _Device_Sender.SetGainResponse(&response, length, &echoed_block, &echoed_packet);
        EXPECT_EQ(echoed_block, block_id);
        EXPECT_EQ(echoed_packet, packet);
        return result;
    }

    static Bytes Status(const boost::shared_ptr<DeviceInfoKivonSerialDevice>& device, bool* connected)
    {
        Bytes data(64, 0);
        unsigned long status_id = 0;
        bool size_error = false;
        *connected = device->GetStatus(&status_id, data.data(), data.size(), &size_error, nullptr);
        data.resize(device->GetStatusSize(status_id));
        return data;
    }

    CommunicationData* _Registry = CommunicationData::GetInstance();
    KivonEthControl* _Eth = nullptr;
    boost::shared_ptr<CUnitsPing> _Ping = boost::make_shared<CUnitsPing>();
    uint16_t _Status_Port = 0;
    std::vector<std::unique_ptr<SIM_UNIT>> _Units;
    std::unique_ptr<KivonUsbSerialDevice> _Watcher;
    std::unique_ptr<KivonUsbControl> _Usb_Control;
    CResponses _Responses;
    CControlSender _Control_Sender;
    KivonDeviceCommunication _Device_Sender;
};
}

TEST_F(CommunicationEndToEnd, DiscoveredUnitsRelayCommandsAndStreamStatusThroughTheRegistry)
{
    // Unit A answers for its own parameters through a device just past its two subnets.
    SIM_UNIT& a = MakeUnit("127.0.0.2", {{0, 1}, {0, 2}, {1, 1}, {2, 1}});
    SIM_UNIT& b = MakeUnit("127.0.0.3", {{3, 1}});
    a.devices[{0, 2}]->SetHandler(KIVON_SET_GAIN_CMD_ID,
                                  [](uint16_t, const Bytes&)
                                  {
                                      vksim::SimDeviceReply reply;
                                      reply.answered = false;
                                      return reply;
                                  });
    a.devices[{1, 1}]->SetHandler(KIVON_SET_GAIN_CMD_ID,
                                  [](uint16_t cmd_id, const Bytes&)
                                  {
                                      vksim::SimDeviceReply reply;
                                      reply.rsp_id = cmd_id;
                                      reply.data = {1}; // an error status
                                      return reply;
                                  });

    const auto found = Discover({{"127.0.0.2", 1, 0x0301, 0, a.socket->TcpPort(), _Status_Port, "Unit A", {}},
                                 {"127.0.0.3", 1, 0x0301, 0, b.socket->TcpPort(), _Status_Port, "Unit B", {}},
                                 // A third names the OSC port as its stream port.
                                 {"127.0.0.4", 1, 0x0301, 0, a.socket->TcpPort(), 9000, "Unit C", {}}});
    boost::shared_ptr<DeviceInfoKivonEthControl> unit_a, unit_b;
    _Registry->StopCommunicationTask();
    for (auto field : found)
    {
        if (field.name == "Unit A")
            unit_a = _Registry->AddKivonEthControl57C(4, &field.descriptor);
        else if (field.name == "Unit B")
            unit_b = _Registry->AddKivonEthControl(2, &field.descriptor);
        else
            EXPECT_FALSE(_Registry->AddKivonEthControl(2, &field.descriptor)) << field.name;
    }
    _Registry->StartCommunicationTask();
    ASSERT_TRUE(unit_a && unit_b);
    EXPECT_EQ(_Registry->GetCommunicationUIDKeys().size(), 3u) << "two units and the channel device of A";
    const IP_v4 address_b = Ip(127, 0, 0, 3);
    EXPECT_EQ(_Registry->FindKivonEthControl(&address_b), unit_b);

    const auto table_a = BringOnline(unit_a);
    const auto table_b = BringOnline(unit_b);
    ASSERT_EQ(table_a.size(), 3u) << "the two subnets of a model 4 unit";
    ASSERT_EQ(table_b.size(), 1u);
    EXPECT_EQ(table_b[0].address.subnet_id, 3u);
    EXPECT_EQ(table_b[0].device->GetTimeout(), 200);
    EXPECT_EQ(table_b[0].device->GetStatusSizes(), (std::vector<unsigned long>{STATUS_SIZE, 17}));
    std::map<std::pair<uint8_t, uint8_t>, boost::shared_ptr<DeviceInfoKivonSerialDevice>> devices;
    for (const auto& field : table_a)
        devices[{static_cast<uint8_t>(field.address.subnet_id), static_cast<uint8_t>(field.address.slave_id)}] =
            field.device;

    // Both units stream to one status port; the registry's device-info objects take the statuses.
    vksim::CSimKivonUnitSocket::DEVICE_STATUS status;
    status.status = Bytes(STATUS_SIZE, 0x5A);
    a.socket->SetDeviceStatus(0, 1, status);
    b.socket->SetDeviceStatus(3, 1, status);
    bool connected = false;
    EXPECT_TRUE(Serve([&] { return Status(devices[{0, 1}], &connected) == Bytes(STATUS_SIZE, 0x5A); }));
    EXPECT_TRUE(connected);
    EXPECT_TRUE(Serve([&] { return Status(table_b[0].device, &connected) == Bytes(STATUS_SIZE, 0x5A); }));
    EXPECT_TRUE(connected);

    // Relayed set commands come back through the command-response task with their echoes.
    const unsigned long channel_uid = unit_a->GetDeviceSubnetCommChannel()->GetCommunicationUid();
    struct CASE
    {
        unsigned long uid;
        unsigned long answering_uid;
        KivonDeviceCommunication::RESULT result;
    };
    const CASE cases[] = {
        {devices[{0, 1}]->GetCommunicationUid(), devices[{0, 1}]->GetCommunicationUid(),
         KivonDeviceCommunication::SUCCESS},
        {devices[{0, 2}]->GetCommunicationUid(), devices[{0, 2}]->GetCommunicationUid(),
         KivonDeviceCommunication::TIMEOUT},
        {devices[{1, 1}]->GetCommunicationUid(), devices[{1, 1}]->GetCommunicationUid(),
         KivonDeviceCommunication::DEVICE_ERROR},
        {table_b[0].unique_id, table_b[0].unique_id, KivonDeviceCommunication::SUCCESS},
        // A command for the unit itself goes to its channel device.
        {unit_a->GetCommunicationUid(), channel_uid, KivonDeviceCommunication::SUCCESS},
    };
    for (const CASE& c : cases)
    {
        SCOPED_TRACE(c.uid);
        EXPECT_EQ(SetGain(c.uid, c.answering_uid, 1), c.result);
    }
    EXPECT_EQ(a.devices[std::make_pair(2, 1)]->Value(0x03, 1).size(), 4u) << "the unit's own device took the gain";

    // The link state of a unit through the control commands' forwarders.
    EXPECT_EQ(_Control_Sender.GetDeviceStatus(unit_b->GetCommunicationUid()), ControlInterface::ONLINE_STATUS);
    EXPECT_FALSE(_Control_Sender.CommandsPending(unit_b->GetCommunicationUid()));

    // Unit B goes: the registry lets it and its device go, and the link forgets it.
    _Registry->StopCommunicationTask();
    unit_b->Remove();
    _Registry->StartCommunicationTask();
    EXPECT_FALSE(_Registry->DeviceExist(table_b[0].unique_id));
    vktest::CExpectAssert unknown_to_the_link("tcp_host_it != _Tcp_Host_Table.end()");
    EXPECT_EQ(_Eth->GetStatus(unit_b->GetCommunicationUid()), ControlInterface::DISCONNECTED_STATUS);
}

TEST_F(CommunicationEndToEnd, AUsbSerialDeviceIsRegisteredAndAnswersThroughItsEndpoint)
{
    auto test_lister = std::make_unique<CPortLister>();
    CPortLister* lister = test_lister.get();
    KIVON_USB_VENDOR_IDS ids;
    ids.has_primary = true;
    ids.primary = USB_VENDOR;
    _Watcher = std::make_unique<KivonUsbSerialDevice>(std::move(test_lister), ids,
                                                      [] { CCommandResponseTask::GetInstance()->WakeUpTask(); });
    KivonUsbSerialDevice::TIMING timing;
    timing.cycle_period_ms = 5;
    timing.link.open_delay_ms = 0;
    timing.link.link_command_timeout_ms = 30;
    timing.link.status_poll_attempts = 1;
    _Watcher->SetTiming(timing);
    KivonLinkDirectory::Install(KivonLinkDirectory::USB_SERIAL_LINK, _Watcher.get());
    _Registry->StopCommunicationTask(); // the response sources are taken at the next start
    _Registry->StartCommunicationTask();

    auto device = std::make_shared<vksim::CSimKivonDevice>();
    vksim::CSimKivonSerialBus bus;
    bus.AddNode(vksim::CSimKivonSerialBus::Identity(0, PRODUCT, 2, 1, "USB-SPEAKER"), 0, Bytes(STATUS_SIZE, 7), device);
    ASSERT_TRUE(bus.Start());

    // The application's answer to a new device: a registered endpoint, handed back to the watcher,
    // inside a stop and start of the tasks (on the watcher's thread).
    std::mutex mutex;
    boost::shared_ptr<DeviceInfoKivonUsbDevice> endpoint;
    _Watcher->Initialize(
        [&](std::string* port, std::string* serial, boost::shared_ptr<KivonSerial> link,
            DeviceInfoBase::SERIAL_DEVICE_DESCRIPTOR* descriptor)
        {
            _Registry->StopCommunicationTask();
            const auto registered = _Registry->AddKivonUsbDevice(serial, descriptor);
            SERIAL_DEVICE_ADDRESS_LOOKUP_FIELD field;
            field.address = registered->GetDescriptor().address;
            field.unique_id = registered->GetCommunicationUid();
            field.device = registered;
            _Watcher->AddDevice(port, link, &field);
            _Registry->StartCommunicationTask();
            std::lock_guard<std::mutex> lock(mutex);
            endpoint = registered;
            return true;
        },
        [&](const std::string* port, unsigned long uid)
        {
            _Watcher->RemoveDevice(port, uid);
            _Registry->RemoveDevice(uid);
        });
    KivonSerialPortLister::PORT_INFO port;
    port.location = bus.PortPath();
    port.has_usb_ids = true;
    port.vendor_id = USB_VENDOR;
    port.product_id = 0x1073;
    port.serial_number = "SN-5";
    port.interface_number = 0;
    lister->Set({port});
    _Watcher->Start();

    ASSERT_TRUE(Serve(
        [&]
        {
            std::lock_guard<std::mutex> lock(mutex);
            return endpoint != nullptr;
        }));
    boost::shared_ptr<DeviceInfoKivonUsbDevice> usb;
    {
        std::lock_guard<std::mutex> lock(mutex);
        usb = endpoint;
    }
    EXPECT_EQ(_Registry->GetKivonUsbDevice(usb->GetCommunicationUid()), usb);
    EXPECT_EQ(usb->GetUsbSerialNumber(), "SN-5");
    EXPECT_EQ(usb->GetTimeout(), 200);
    EXPECT_TRUE(Serve([&] { return usb->GetDeviceStatus() == ControlInterface::ONLINE_STATUS; }));
    bool connected = false;
    EXPECT_TRUE(Serve([&] { return Status(usb, &connected) == Bytes(STATUS_SIZE, 7) && connected; }));

    EXPECT_EQ(SetGain(usb->GetCommunicationUid(), usb->GetCommunicationUid(), 2), KivonDeviceCommunication::SUCCESS);
    EXPECT_EQ(device->Value(0x03, 2).size(), 4u);

    // Unplugged: the watcher and the registry let it go.
    lister->Set({});
    EXPECT_TRUE(Serve([&] { return !_Registry->DeviceExist(usb->GetCommunicationUid()); }));
}

TEST_F(CommunicationEndToEnd, AUsbControlUnitIsRegisteredWhenItConnectsAndRelaysForItsDevices)
{
    auto bus = vktest::FakeUsbBus::Create();
    auto usb_device = bus->AddDevice(USB_VENDOR, KIVON_USB_CONTROL_PRODUCT_ID_MODEL_3, false);
    vksim::CSimUsbControlUnit sim(usb_device);
    sim.Unit().SetRegisteringStatus(0xAAAA);
    sim.Unit().AddDevice(0, 1, Device("USB 0.1"));
    sim.Unit().AddDevice(1, 1, Device("USB 1.1"));
    auto own = Device("USB unit");
    sim.Unit().AddDevice(2, 1, own);

    _Usb_Control = std::make_unique<KivonUsbControl>();
    _Usb_Control->SetUsbBackend(bus->CreateBackend());
    KIVON_USB_VENDOR_IDS ids;
    ids.has_primary = true;
    ids.primary = USB_VENDOR;
    _Usb_Control->SetVendorIds(ids);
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
    timing.discovery_bridge_timeout_ms = 50;
    _Usb_Control->SetTiming(timing);
    KivonLinkDirectory::Install(KivonLinkDirectory::USB_CONTROL_LINK, _Usb_Control.get());
    _Registry->StopCommunicationTask();
    _Registry->StartCommunicationTask();

    // The application's answer to a connected unit: its endpoint, made from what the link read.
    std::mutex mutex;
    bool connected_event = false;
    KIVON_CONTROL_MODEL model = KIVON_CONTROL_MODELS_NUMBER;
    ControlInterface::DEVICE_CONFIGURATION configuration;
    _Usb_Control->Initialize([](unsigned long) {}, [](unsigned long) {},
                             [&](unsigned long, KivonUsbControl::CONTROL_EVENT event, KIVON_CONTROL_MODEL event_model,
                                 ControlInterface::DEVICE_CONFIGURATION event_configuration)
                             {
                                 std::lock_guard<std::mutex> lock(mutex);
                                 if (event == KivonUsbControl::CONTROL_CONNECTED_EVENT)
                                 {
                                     connected_event = true;
                                     model = event_model;
                                     configuration = event_configuration;
                                 }
                             });
    _Usb_Control->Start();
    usb_device->Plug();
    ASSERT_TRUE(Serve(
        [&]
        {
            std::lock_guard<std::mutex> lock(mutex);
            return connected_event;
        }));
    DeviceInfoKivonUsbControl::DESCRIPTOR descriptor;
    {
        std::lock_guard<std::mutex> lock(mutex);
        EXPECT_EQ(model, 3);
        descriptor.mac = configuration.mac;
        descriptor.ip = configuration.ip;
    }
    _Registry->StopCommunicationTask();
    const auto unit = _Registry->AddKivonUsbControl57C(model, &descriptor);
    _Registry->StartCommunicationTask();
    ASSERT_TRUE(unit);
    EXPECT_EQ(_Usb_Control->GetControlUniqueId(), unit->GetCommunicationUid());
    EXPECT_EQ(static_cast<DeviceInfoKivonControlBase&>(*unit).GetModel(), 3) << "asked of the link";

    // The USB link looks at every subnet: the unit's own device is listed as well.
    const auto table = BringOnline(unit);
    ASSERT_EQ(table.size(), 3u);
    EXPECT_EQ(table[1].address.subnet_id, 1u);
    EXPECT_EQ(table[2].address.subnet_id, 2u);
    EXPECT_EQ(SetGain(table[1].unique_id, table[1].unique_id, 4), KivonDeviceCommunication::SUCCESS);
    const unsigned long channel_uid = unit->GetDeviceSubnetCommChannel()->GetCommunicationUid();
    EXPECT_EQ(SetGain(unit->GetCommunicationUid(), channel_uid, 5), KivonDeviceCommunication::SUCCESS);
    EXPECT_EQ(own->Value(0x03, 5).size(), 4u) << "the unit's own device, at subnet 2, took the gain";
}
