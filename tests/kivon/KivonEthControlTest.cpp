// The Ethernet control end to end: simulated control units on their own loopback addresses,
// with devices behind them, reached through real TCP connections and streaming their devices'
// status over real UDP to the application's status port.
#include "kivon/KivonEthControl.h"

#include "kivon/KivonControlCommands.h"
#include "kivon/KivonEthControlTcpHost.h"
#include "kivon/KivonEthControlUdpDiscover.h"

#include "communication_data/KivonLinkDirectory.h"
#include "interface/IPv4.h"
#include "main/src/TaskWakeUp.h"
#include "sim/SimKivonUnitSocket.h"
#include "sim/SimulatedDiscoveryUnits.h"
#include "tests/ethernet/LogCapture.h"
#include "tests/kivon/KivonEthTestSupport.h"
#include "tests/support/AssertExpectation.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

using vktest::Ip;
using vktest::WaitUntil;

namespace
{
using Bytes = std::vector<uint8_t>;

constexpr int WAIT_MS = 3000;
constexpr uint64_t SENDER = 77;
constexpr uint16_t SET_GAIN = 0xA003;
constexpr uint16_t UNKNOWN_COMMAND = 0x1234;
constexpr int TRIGGER_MS = 60;

// The links reach whoever drains their responses only through the hook of the link directory.
std::atomic<int> g_wake_ups{0};
CTaskWakeUp g_wake_up;
void CountWakeUp()
{
    ++g_wake_ups;
    g_wake_up.WakeUp();
}

KIVON_ETH_LINK_TIMING FastTiming()
{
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
    timing.trigger_period_ms = TRIGGER_MS;
    return timing;
}

// A unit answers echo requests while its sockets are up.
class CSimUnitsPing : public PingServiceInterface
{
public:
    void Add(const vksim::CSimKivonUnitSocket* socket)
    {
        std::lock_guard<std::mutex> lock(_Mutex);
        _Units.push_back(socket);
    }
    void Clear()
    {
        std::lock_guard<std::mutex> lock(_Mutex);
        _Units.clear();
    }
    bool Reachable(IP_v4 address, long long, unsigned long) override
    {
        const std::string text = IPv4::GetInstance()->To_String(&address);
        std::lock_guard<std::mutex> lock(_Mutex);
        for (const vksim::CSimKivonUnitSocket* unit : _Units)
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

// A local UDP port that nobody uses right now.
uint16_t FreeUdpPort()
{
    const int probe = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    ::bind(probe, reinterpret_cast<sockaddr*>(&local), sizeof(local));
    socklen_t length = sizeof(local);
    ::getsockname(probe, reinterpret_cast<sockaddr*>(&local), &length);
    ::close(probe);
    return ntohs(local.sin_port);
}

bool UdpPortBound(uint16_t port)
{
    const int probe = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_port = htons(port);
    const bool bound = ::bind(probe, reinterpret_cast<sockaddr*>(&local), sizeof(local)) != 0;
    ::close(probe);
    return bound;
}

// One simulated unit with its devices, its sockets and its endpoint.
struct SIM_UNIT
{
    std::shared_ptr<vksim::CSimKivonControlUnit> unit = std::make_shared<vksim::CSimKivonControlUnit>();
    std::unique_ptr<vksim::CSimKivonUnitSocket> socket;
    std::map<std::pair<uint8_t, uint8_t>, std::shared_ptr<vksim::CSimKivonDevice>> devices;
    boost::shared_ptr<vktest::CTestEthControlEndpoint> endpoint;
    unsigned long uid = 0;
};

class KivonEthControlTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        static bool initialized = false;
        if (!initialized)
        {
            KivonEthControl::GetInstance()->Initialize([](unsigned long uid) { Callback(uid, false); },
                                                       [](unsigned long uid) { Callback(uid, true); });
            initialized = true;
        }
    }

    static void Callback(unsigned long uid, bool online)
    {
        std::lock_guard<std::mutex> lock(CallbackMutex());
        ++Callbacks()[{uid, online}];
    }
    static std::mutex& CallbackMutex()
    {
        static std::mutex mutex;
        return mutex;
    }
    static std::map<std::pair<unsigned long, bool>, int>& Callbacks()
    {
        static std::map<std::pair<unsigned long, bool>, int> counts;
        return counts;
    }
    static int CallbackCount(unsigned long uid, bool online)
    {
        std::lock_guard<std::mutex> lock(CallbackMutex());
        return Callbacks()[{uid, online}];
    }

    void SetUp() override
    {
        KivonLinkDirectory::InstallResponseWakeUp(&CountWakeUp);
        _Control = KivonEthControl::GetInstance();
        _Ping = boost::make_shared<CSimUnitsPing>();
        _Control->SetTiming(FastTiming());
        _Control->SetPingService(_Ping);
        _Control->SetReservedPorts(KivonEthControl::DEFAULT_RESERVED_PORTS);
        _Control->Start();
        _Status_Port = FreeUdpPort();
    }

    void TearDown() override
    {
        _Control->Stop();
        for (auto& unit : _Units)
            unit->socket->Stop();
        _Ping->Clear();
        KivonLinkDirectory::InstallResponseWakeUp(nullptr);
    }

    // A unit at address with devices at the given (subnet, slave) places, started and streaming
    // to the status port.
    SIM_UNIT& MakeUnit(const char* address, unsigned long uid, const std::vector<std::pair<uint8_t, uint8_t>>& places)
    {
        _Units.push_back(std::make_unique<SIM_UNIT>());
        SIM_UNIT& sim = *_Units.back();
        sim.uid = uid;
        sim.unit->SetRegisteringStatus(0xAAAA);
        for (const auto& place : places)
        {
            auto device = std::make_shared<vksim::CSimKivonDevice>();
            const std::string name =
                std::string("Dev ") + address + " " + std::to_string(place.first) + "." + std::to_string(place.second);
            const Bytes identity = vktest::IdentityBytes(0x0200 + place.second, name.c_str());
            device->SetHandler(0x0006,
                               [identity](uint16_t, const Bytes&)
                               {
                                   vksim::SimDeviceReply reply;
                                   reply.rsp_id = 0x0006;
                                   reply.data = identity;
                                   return reply;
                               });
            sim.unit->AddDevice(place.first, place.second, device);
            sim.devices[place] = device;
        }
        sim.socket = std::make_unique<vksim::CSimKivonUnitSocket>(sim.unit, address);
        EXPECT_TRUE(sim.socket->Start());
        sim.socket->SetStatusDestination(_Status_Port);
        sim.socket->SetStatusPeriod(10);
        _Ping->Add(sim.socket.get());
        IP_v4 ip;
        const std::string text(address);
        IPv4::GetInstance()->From_String(&text, &ip);
        sim.endpoint = boost::make_shared<vktest::CTestEthControlEndpoint>(
            uid, 4, vktest::EthDescriptor(ip, sim.socket->TcpPort(), _Status_Port));
        return sim;
    }

    // A record for uid (a unit, or a device behind it), queued on the link of the unit control_uid.
    uint64_t Push(unsigned long control_uid, unsigned long uid, CommandInterface::COMMAND_TYPE type, uint16_t cmd_id,
                  const Bytes& data, uint64_t timeout = 300)
    {
        CommandInterface::COMMAND command;
        std::memset(&command, 0, sizeof(command));
        command.header.communication_uid = uid;
        command.header.sender_id = SENDER;
        command.header.command_type = type;
        command.header.timeout = timeout;
        command.header.packet_unique_id = ++_Packet;
        command.header.bank_id = 3;
        command.header.block_id = 1;
        command.payload.cmd_id = cmd_id;
        std::memcpy(command.payload.data, data.data(), data.size());
        EXPECT_TRUE(_Control->PushCommand(control_uid, &command,
                                          static_cast<unsigned long>(sizeof(command.header) + 2 + data.size())));
        return _Packet;
    }

    // The response to one packet, taking every response that comes meanwhile.
    bool Await(uint64_t packet, ResponseInterface::RESPONSE* response, unsigned long* length, int timeout_ms = WAIT_MS)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
        for (;;)
        {
            auto it = _Responses.find(packet);
            if (it != _Responses.end())
            {
                *response = it->second.first;
                *length = it->second.second;
                _Responses.erase(it);
                return true;
            }
            ResponseInterface::RESPONSE popped;
            unsigned long popped_length = 0;
            if (_Control->PopResponse(&popped, &popped_length))
            {
                _Responses[popped.header.packet_unique_id] = {popped, popped_length};
                continue;
            }
            if (std::chrono::steady_clock::now() >= end)
                return false;
            g_wake_up.Wait(10);
        }
    }

    int32_t ControlResult(unsigned long uid, uint16_t cmd_id, ResponseInterface::RESPONSE* response = nullptr)
    {
        ResponseInterface::RESPONSE local;
        ResponseInterface::RESPONSE* target = response != nullptr ? response : &local;
        unsigned long length = 0;
        const uint64_t packet = Push(uid, uid, CommandInterface::CONTROL_UNIT_COMMAND, cmd_id, {});
        if (!Await(packet, target, &length))
            return -1;
        return target->header.result;
    }

    bool WaitStatus(unsigned long uid, ControlInterface::STATUS status)
    {
        return WaitUntil([&] { return _Control->GetStatus(uid) == status; }, WAIT_MS);
    }

    // Connects, discovers the unit's subnets, binds the devices found and goes on line.
    std::vector<boost::shared_ptr<DeviceInfoKivonSerialDevice>> BringOnline(SIM_UNIT& sim)
    {
        std::vector<boost::shared_ptr<DeviceInfoKivonSerialDevice>> devices;
        EXPECT_TRUE(WaitStatus(sim.uid, ControlInterface::OFFLINE_STATUS));
        EXPECT_EQ(ControlResult(sim.uid, KIVON_CONTROL_DISCOVER_CMD_ID), 0);
        std::list<DeviceInfoBase::SERIAL_DEVICE_DESCRIPTOR> found;
        EXPECT_TRUE(_Control->GetDeviceDescriptorList(sim.uid, &found));
        std::vector<SERIAL_DEVICE_ADDRESS_LOOKUP_FIELD> table;
        unsigned long uid = sim.uid;
        for (const auto& descriptor : found)
        {
            devices.push_back(vktest::MakeSubnetDevice(++uid, descriptor, sim.endpoint));
            table.push_back(vktest::LookupField(devices.back()));
        }
        EXPECT_TRUE(_Control->SetDeviceLookupTable(sim.uid, &table));
        EXPECT_EQ(ControlResult(sim.uid, KIVON_CONTROL_ONLINE_CMD_ID), 0);
        EXPECT_TRUE(WaitStatus(sim.uid, ControlInterface::ONLINE_STATUS));
        return devices;
    }

    static Bytes StatusBlock(const boost::shared_ptr<DeviceInfoKivonSerialDevice>& device, bool* connected)
    {
        Bytes data(16, 0);
        unsigned long status_id = 0;
        bool size_error = false;
        *connected = device->GetStatus(&status_id, data.data(), 16, &size_error, nullptr);
        data.resize(device->GetStatusSize(status_id));
        return data;
    }

    static void Stream(SIM_UNIT& sim, uint8_t subnet, uint8_t slave, uint8_t fill)
    {
        vksim::CSimKivonUnitSocket::DEVICE_STATUS status;
        status.status = Bytes(8, fill);
        sim.socket->SetDeviceStatus(subnet, slave, status);
    }

    KivonEthControl* _Control = nullptr;
    boost::shared_ptr<CSimUnitsPing> _Ping;
    uint16_t _Status_Port = 0;
    std::vector<std::unique_ptr<SIM_UNIT>> _Units;
    std::map<uint64_t, std::pair<ResponseInterface::RESPONSE, unsigned long>> _Responses;
    uint64_t _Packet = 1000;
};
}

TEST_F(KivonEthControlTest, UnitsAreConnectedDiscoveredStreamedRelayedLostAndFoundAgain)
{
    SIM_UNIT& a = MakeUnit("127.0.0.2", 100, {{0, 1}, {0, 2}, {1, 1}});
    SIM_UNIT& b = MakeUnit("127.0.0.3", 200, {{1, 1}});
    // Device 0.2 of unit A keeps silent on gains; the others answer.
    a.devices[{0, 2}]->SetHandler(SET_GAIN,
                                  [](uint16_t, const Bytes&)
                                  {
                                      vksim::SimDeviceReply reply;
                                      reply.answered = false;
                                      return reply;
                                  });
    ASSERT_TRUE(_Control->Add(a.endpoint.get()));
    ASSERT_TRUE(_Control->Add(b.endpoint.get()));

    // Connected: off line, offline callback, the connection described, the model's two subnets.
    ASSERT_TRUE(WaitStatus(100, ControlInterface::OFFLINE_STATUS));
    ASSERT_TRUE(WaitStatus(200, ControlInterface::OFFLINE_STATUS));
    EXPECT_TRUE(WaitUntil([] { return CallbackCount(100, false) >= 1 && CallbackCount(200, false) >= 1; }, WAIT_MS));
    std::string info;
    EXPECT_TRUE(_Control->GetConnectionInfo(100, &info));
    EXPECT_EQ(info.rfind("127.0.0.2:", 0), 0u) << info;
    EXPECT_EQ(_Control->GetChannelStatusList(100).size(), 2u);

    // Discovery of each unit's subnets, then on line with the devices found.
    const auto devices_a = BringOnline(a);
    const auto devices_b = BringOnline(b);
    ASSERT_EQ(devices_a.size(), 3u);
    ASSERT_EQ(devices_b.size(), 1u);
    EXPECT_EQ(devices_a[2]->GetDescriptor().address.subnet_id, 1u);
    EXPECT_STREQ(devices_a[2]->GetDescriptor().identity.name, "Dev 127.0.0.2 1.1");
    EXPECT_EQ(_Control->GetChannelStatusList(100), (std::list<uint32_t>{2, 2}));
    EXPECT_GE(CallbackCount(100, true), 1);
    EXPECT_GT(g_wake_ups.load(), 0) << "every response wakes the drainer through the link directory";
    // On line, the link sets the stream rate, then switches the stream on: wait for the second.
    // The rate follows the nodes found: two on subnet 0 and one on subnet 1 make 2 ticks.
    EXPECT_TRUE(WaitUntil([&] { return a.unit->UdpStreamOn(); }, WAIT_MS));
    EXPECT_EQ(a.unit->Bandwidth(), 75);

    // Both units stream to the one status port; every device's status arrives.
    Stream(a, 0, 1, 0x10);
    Stream(a, 0, 2, 0x20);
    Stream(a, 1, 1, 0x30);
    Stream(b, 1, 1, 0x40);
    const std::vector<std::pair<boost::shared_ptr<DeviceInfoKivonSerialDevice>, uint8_t>> expected{
        {devices_a[0], 0x10}, {devices_a[1], 0x20}, {devices_a[2], 0x30}, {devices_b[0], 0x40}};
    for (const auto& entry : expected)
    {
        bool connected = false;
        EXPECT_TRUE(WaitUntil([&] { return StatusBlock(entry.first, &connected) == Bytes(8, entry.second); }, WAIT_MS));
        EXPECT_TRUE(connected);
    }
    EXPECT_TRUE(WaitUntil([&] { return _Control->GetSampligFrequency(100) > 0.0f; }, WAIT_MS));

    // Relayed device commands: each answer carries the command's uid, sender and packet id.
    struct Case
    {
        unsigned long control_uid;
        boost::shared_ptr<DeviceInfoKivonSerialDevice> device;
        uint16_t cmd_id;
        int32_t result;
        unsigned long payload_length;
    };
    const Case cases[] = {
        {100, devices_a[0], SET_GAIN, 0, 2 + 2},        // echoes the block id
        {100, devices_a[1], SET_GAIN, 1, 2},            // the slave stays silent
        {100, devices_a[2], UNKNOWN_COMMAND, 2, 2 + 1}, // the slave answers an error byte
        {200, devices_b[0], SET_GAIN, 0, 2 + 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.device->GetCommunicationUid());
        const unsigned long uid = c.device->GetCommunicationUid();
        const uint64_t packet =
            Push(c.control_uid, uid, CommandInterface::DEVICE_COMMAND, c.cmd_id, {0x01, 0x00, 0xEC, 0xFF, 0, 0});
        ResponseInterface::RESPONSE response;
        unsigned long length = 0;
        ASSERT_TRUE(Await(packet, &response, &length));
        EXPECT_EQ(response.header.result, c.result);
        EXPECT_EQ(response.header.communication_uid, uid);
        EXPECT_EQ(response.header.sender_id, SENDER);
        EXPECT_EQ(response.header.packet_unique_id, packet);
        EXPECT_EQ(response.header.bank_id, 3);
        EXPECT_EQ(response.header.block_id, 1);
        EXPECT_EQ(response.payload.rsp_id, c.cmd_id);
        EXPECT_EQ(length, sizeof(response.header) + c.payload_length);
    }
    EXPECT_EQ(a.devices[std::make_pair(0, 1)]->Value(0x03, 1), (Bytes{0xEC, 0xFF, 0, 0}));

    // The relay carries a long time-out as its longest (25.5 s), and refuses a command it cannot
    // carry before sending anything.
    {
        const uint64_t packet = Push(100, devices_a[0]->GetCommunicationUid(), CommandInterface::DEVICE_COMMAND,
                                     SET_GAIN, {0x01, 0x00, 0xEC, 0xFF, 0, 0}, 30000);
        ResponseInterface::RESPONSE response;
        unsigned long length = 0;
        ASSERT_TRUE(Await(packet, &response, &length));
        EXPECT_EQ(response.header.result, 0);
        const auto requests = a.unit->Requests();
        ASSERT_FALSE(requests.empty());
        EXPECT_EQ(requests.back().cmd_id, 0x0100);
        EXPECT_EQ(requests.back().data.at(2), 255);
        const size_t before = a.unit->Requests().size();
        const uint64_t too_long =
            Push(100, devices_a[0]->GetCommunicationUid(), CommandInterface::DEVICE_COMMAND, SET_GAIN, Bytes(251, 1));
        ASSERT_TRUE(Await(too_long, &response, &length));
        EXPECT_EQ(response.header.result, 2);
        for (size_t i = before; i < a.unit->Requests().size(); ++i)
            EXPECT_NE(a.unit->Requests()[i].cmd_id, 0x0100) << "nothing relayed";
    }

    // Unit B vanishes: its link drops to disconnected and its device is marked disconnected;
    // unit A goes on streaming.
    vktest::CLogCapture log;
    b.socket->Stop();
    EXPECT_TRUE(WaitStatus(200, ControlInterface::DISCONNECTED_STATUS));
    EXPECT_TRUE(WaitUntil([&] { return !devices_b[0]->GetConnected(); }, WAIT_MS));
    EXPECT_EQ(_Control->GetStatus(100), ControlInterface::ONLINE_STATUS);
    Stream(a, 0, 1, 0x11);
    bool connected = false;
    EXPECT_TRUE(WaitUntil([&] { return StatusBlock(devices_a[0], &connected) == Bytes(8, 0x11); }, WAIT_MS));
    EXPECT_TRUE(connected);
    ResponseInterface::RESPONSE response;
    CommandInterface::COMMAND command{};
    EXPECT_FALSE(_Control->PushCommand(200, &command, sizeof(command.header) + 2));

    // It comes back: connected and off line again, with a fresh (empty) lookup table.
    const int offline_calls = CallbackCount(200, false);
    ASSERT_TRUE(b.socket->Start());
    EXPECT_TRUE(WaitStatus(200, ControlInterface::OFFLINE_STATUS));
    EXPECT_TRUE(WaitUntil([&] { return CallbackCount(200, false) > offline_calls; }, WAIT_MS));
    std::vector<SERIAL_DEVICE_ADDRESS_LOOKUP_FIELD> table(1);
    EXPECT_TRUE(_Control->GetDeviceLookupTable(200, &table));
    EXPECT_TRUE(table.empty());
    EXPECT_EQ(ControlResult(200, KIVON_CONTROL_GET_VERSION_CMD_ID, &response), 0);
    EXPECT_TRUE(log.Contains("connection lost"));
}

// A unit off line that vanishes (no answer, no echo) is noticed by the off-line keep-alive.
TEST_F(KivonEthControlTest, AnOfflineUnitThatVanishesIsNoticedByTheKeepAlive)
{
    SIM_UNIT& a = MakeUnit("127.0.0.2", 350, {{0, 1}});
    ASSERT_TRUE(_Control->Add(a.endpoint.get()));
    ASSERT_TRUE(WaitStatus(350, ControlInterface::OFFLINE_STATUS));
    const size_t requests = a.unit->Requests().size();
    // The connection stays open, but nothing answers any more.
    a.unit->SetPersistentFault(vksim::CSimKivonControlUnit::SILENCE);
    _Ping->Clear();
    EXPECT_TRUE(WaitStatus(350, ControlInterface::DISCONNECTED_STATUS));
    bool kept_alive = false;
    const auto all = a.unit->Requests();
    for (size_t i = requests; i < all.size(); ++i)
        kept_alive = kept_alive || all[i].cmd_id == 0x000A;
    EXPECT_TRUE(kept_alive) << "the keep-alive is what found the unit gone";
}

// A connection lost and taken again at once (the unit still answers echo) goes on where it was:
// the status, the lookup table and the commands still queued are kept.
TEST_F(KivonEthControlTest, AConnectionLostAndRemadeAtOnceKeepsStatusListsAndQueues)
{
    SIM_UNIT& a = MakeUnit("127.0.0.2", 360, {{0, 1}});
    ASSERT_TRUE(_Control->Add(a.endpoint.get()));
    const auto devices = BringOnline(a);
    ASSERT_EQ(devices.size(), 1u);

    std::atomic<bool> left_online{false};
    std::atomic<bool> watching{true};
    std::thread watch(
        [&]
        {
            while (watching.load())
            {
                if (_Control->GetStatus(360) != ControlInterface::ONLINE_STATUS)
                    left_online = true;
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        });
    // The unit leaves the next request unanswered, which holds the worker in that exchange while
    // the commands pile up in the queue; then the connection drops.
    a.unit->QueueFault(vksim::CSimKivonControlUnit::SILENCE);
    const size_t requests = a.unit->Requests().size();
    std::vector<uint64_t> packets;
    for (int i = 0; i < 10; ++i)
        packets.push_back(Push(360, devices[0]->GetCommunicationUid(), CommandInterface::DEVICE_COMMAND, SET_GAIN,
                               {0x01, 0x00, static_cast<uint8_t>(i), 0, 0, 0}));
    ASSERT_TRUE(WaitUntil([&] { return a.unit->Requests().size() > requests; }, WAIT_MS));
    a.socket->DropConnection();

    int succeeded = 0;
    for (uint64_t packet : packets)
    {
        ResponseInterface::RESPONSE response;
        unsigned long length = 0;
        ASSERT_TRUE(Await(packet, &response, &length)) << "a queued command was lost with the connection";
        succeeded += response.header.result == 0 ? 1 : 0;
    }
    watching = false;
    watch.join();
    EXPECT_GE(succeeded, 9) << "only the exchange under way may fail";
    EXPECT_EQ(a.socket->Dropped(), 1);
    EXPECT_EQ(a.socket->Accepted(), 2);
    EXPECT_FALSE(left_online.load());
}

TEST_F(KivonEthControlTest, LostStreamIsDetectedOnceAndAskedForAgain)
{
    SIM_UNIT& a = MakeUnit("127.0.0.2", 300, {{0, 1}});
    ASSERT_TRUE(_Control->Add(a.endpoint.get()));
    const auto devices = BringOnline(a);
    ASSERT_EQ(devices.size(), 1u);
    Stream(a, 0, 1, 0x55);
    EXPECT_TRUE(WaitUntil([&] { return devices[0]->GetConnected(); }, WAIT_MS));

    vktest::CLogCapture log;
    const auto losses = [&log] { return log.Lines().filter("CheckUpdateTrigger trigger lost 127.0.0.2").size(); };
    a.socket->PauseStream(true);
    EXPECT_TRUE(WaitUntil([&] { return losses() == 1; }, WAIT_MS));
    EXPECT_FALSE(devices[0]->GetConnected());
    // Several trigger periods of silence later, still one loss.
    const auto requests_before = a.unit->Requests().size();
    EXPECT_TRUE(WaitUntil([&] { return a.unit->Requests().size() > requests_before + 2; }, WAIT_MS));
    std::this_thread::sleep_for(std::chrono::milliseconds(5 * TRIGGER_MS));
    EXPECT_EQ(losses(), 1);
    // The link asked the unit for its stream again rather than only keeping the connection alive.
    bool restream = false;
    for (const auto& request : a.unit->Requests())
        restream = restream || (request.cmd_id == 0x0009 && request.data == Bytes{1});
    EXPECT_TRUE(restream);

    a.socket->PauseStream(false);
    EXPECT_TRUE(WaitUntil([&] { return devices[0]->GetConnected(); }, WAIT_MS));
    EXPECT_EQ(losses(), 1);
}

TEST_F(KivonEthControlTest, PortsFromADiscoveryReplyAreCheckedBeforeAnythingBindsOrConnects)
{
    SIM_UNIT& a = MakeUnit("127.0.0.2", 400, {{0, 1}});
    const uint16_t tcp = a.socket->TcpPort();
    struct Case
    {
        uint16_t tcp_port;
        uint16_t status_port;
    };
    const Case cases[] = {{0, _Status_Port}, {tcp, 0}, {tcp, 1027}, {tcp, 9000}, {9001, _Status_Port}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.tcp_port) + "/" + std::to_string(c.status_port));
        vktest::CTestEthControlEndpoint endpoint(400, 4,
                                                 vktest::EthDescriptor(Ip(127, 0, 0, 2), c.tcp_port, c.status_port));
        EXPECT_FALSE(_Control->Add(&endpoint));
    }
    // The application's own ports as its settings give them.
    _Control->SetReservedPorts({_Status_Port});
    EXPECT_FALSE(_Control->Add(a.endpoint.get()));
    EXPECT_FALSE(UdpPortBound(_Status_Port));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(a.socket->Accepted(), 0);

    _Control->SetReservedPorts(KivonEthControl::DEFAULT_RESERVED_PORTS);
    EXPECT_TRUE(_Control->Add(a.endpoint.get()));
    EXPECT_TRUE(UdpPortBound(_Status_Port));
    EXPECT_TRUE(WaitUntil([&] { return a.socket->Accepted() == 1; }, WAIT_MS));
}

// The registry removes units outside its lock, so an Add and a Remove may come from two threads
// at once: units sharing one stream port still share one receiver, and the port is let go when
// the last goes.
TEST_F(KivonEthControlTest, AddsAndRemovesFromTwoThreadsShareOneReceiver)
{
    SIM_UNIT& a = MakeUnit("127.0.0.2", 700, {{0, 1}});
    SIM_UNIT& b = MakeUnit("127.0.0.3", 800, {{0, 1}});
    std::atomic<int> refused{0};
    const auto churn = [&](SIM_UNIT& unit)
    {
        for (int round = 0; round < 20; ++round)
        {
            if (!_Control->Add(unit.endpoint.get()))
                ++refused;
            _Control->Remove(unit.endpoint.get());
        }
    };
    std::thread other([&] { churn(b); });
    churn(a);
    other.join();
    EXPECT_EQ(refused.load(), 0) << "a unit found the port taken by a receiver of its own";
    EXPECT_FALSE(UdpPortBound(_Status_Port));
    ASSERT_TRUE(_Control->Add(a.endpoint.get()));
    EXPECT_TRUE(UdpPortBound(_Status_Port));
}

TEST_F(KivonEthControlTest, UnitsStreamingToOnePortShareItsReceiver)
{
    SIM_UNIT& a = MakeUnit("127.0.0.2", 500, {{0, 1}});
    SIM_UNIT& b = MakeUnit("127.0.0.3", 600, {{0, 1}});
    ASSERT_TRUE(_Control->Add(a.endpoint.get()));
    ASSERT_TRUE(_Control->Add(b.endpoint.get()));
    EXPECT_TRUE(UdpPortBound(_Status_Port));
    {
        vktest::CExpectAssert expect("false");
        EXPECT_TRUE(_Control->Add(a.endpoint.get())); // already there: nothing changes
    }
    // Another endpoint for an address already streaming to the port is refused, without a report.
    vktest::CLogCapture log;
    vktest::CTestEthControlEndpoint twin(550, 4, a.endpoint->GetEthControlDescriptor());
    EXPECT_FALSE(_Control->Add(&twin));
    EXPECT_TRUE(log.Contains("Add 127.0.0.2 refused: a unit at this address streams to port"));
    _Control->Remove(a.endpoint.get());
    EXPECT_TRUE(UdpPortBound(_Status_Port));
    EXPECT_TRUE(WaitStatus(600, ControlInterface::OFFLINE_STATUS));
    _Control->Remove(b.endpoint.get());
    EXPECT_FALSE(UdpPortBound(_Status_Port));
    {
        vktest::CExpectAssert expect("tcp_host_it != _Tcp_Host_Table.end()");
        EXPECT_EQ(_Control->GetStatus(600), ControlInterface::DISCONNECTED_STATUS);
    }
}

TEST_F(KivonEthControlTest, ControlCommandsReadAndChangeTheUnit)
{
    SIM_UNIT& a = MakeUnit("127.0.0.2", 700, {});
    a.unit->SetRouterName("Stage\x1b[31m left");
    vktest::CLogCapture log;
    ASSERT_TRUE(_Control->Add(a.endpoint.get()));
    ASSERT_TRUE(WaitStatus(700, ControlInterface::OFFLINE_STATUS));
    // The unit's name reaches the log without its control characters.
    EXPECT_TRUE(WaitUntil([&] { return log.Contains("\"Stage[31m left\""); }, WAIT_MS));

    ResponseInterface::RESPONSE response;
    ASSERT_EQ(ControlResult(700, KIVON_CONTROL_GET_VERSION_CMD_ID, &response), 0);
    KIVON_CONTROL_COMMANDS reply;
    std::memcpy(static_cast<void*>(&reply), &response.payload, sizeof(reply));
    EXPECT_EQ(reply.version, 13);

    ASSERT_EQ(ControlResult(700, KIVON_CONTROL_GET_PARAMETERS_CMD_ID, &response), 0);
    std::memcpy(static_cast<void*>(&reply), &response.payload, sizeof(reply));
    EXPECT_EQ(reply.parameters.tcp_commands_port, 10000);
    EXPECT_EQ(reply.parameters.udp_stream_port, 10001);
    EXPECT_EQ(reply.parameters.dhcp_enable, 1);
    EXPECT_EQ(reply.parameters.ip, Ip(127, 0, 0, 2));

    ASSERT_EQ(ControlResult(700, KIVON_CONTROL_GET_NAME_CMD_ID, &response), 0);
    std::memcpy(static_cast<void*>(&reply), &response.payload, sizeof(reply));
    EXPECT_STREQ(reply.name, "Stage\x1b[31m left");

    // Set name and set parameters carry their payloads to the unit.
    KIVON_CONTROL_COMMANDS request;
    std::strcpy(request.name, "Front of house");
    uint64_t packet = Push(700, 700, CommandInterface::CONTROL_UNIT_COMMAND, KIVON_CONTROL_SET_NAME_CMD_ID,
                           Bytes(request.name, request.name + sizeof(request.name)));
    unsigned long length = 0;
    ASSERT_TRUE(Await(packet, &response, &length));
    EXPECT_EQ(response.header.result, 0);
    EXPECT_EQ(a.unit->RouterName(), "Front of house");

    request.parameters = reply.parameters;
    request.parameters.udp_stream_port = 12345;
    request.parameters.dhcp_enable = 0;
    const uint8_t* raw = reinterpret_cast<const uint8_t*>(&request.parameters);
    packet = Push(700, 700, CommandInterface::CONTROL_UNIT_COMMAND, KIVON_CONTROL_SET_PARAMETERS_CMD_ID,
                  Bytes(raw, raw + sizeof(request.parameters)));
    ASSERT_TRUE(Await(packet, &response, &length));
    EXPECT_EQ(response.header.result, 0);
    const Bytes parameters = a.unit->SystemParameters();
    EXPECT_EQ(parameters[20] | (parameters[21] << 8), 12345);
    EXPECT_EQ(parameters[24], 0);
    ASSERT_EQ(ControlResult(700, KIVON_CONTROL_GET_PARAMETERS_CMD_ID, &response), 0);
    std::memcpy(static_cast<void*>(&reply), &response.payload, sizeof(reply));
    EXPECT_EQ(reply.parameters.udp_stream_port, 12345);

    EXPECT_EQ(ControlResult(700, KIVON_CONTROL_IDENTIFY_CMD_ID), 0);
    EXPECT_EQ(a.unit->Identifies(), 1);

    // On line needs a lookup table; the unit stays off line without one.
    EXPECT_EQ(ControlResult(700, KIVON_CONTROL_ONLINE_CMD_ID), 2);
    EXPECT_EQ(_Control->GetStatus(700), ControlInterface::OFFLINE_STATUS);

    // Commands outside the table, or of the wrong size, are answered as errors after the report.
    {
        vktest::CExpectAssert expect("command.payload.cmd_id < ARRAY_SIZE(_Command_Handler)");
        EXPECT_EQ(ControlResult(700, 9, &response), 2);
        EXPECT_EQ(response.payload.rsp_id, 9);
    }
    {
        vktest::CExpectAssert expect("handler->command_size == command_payload_length");
        packet = Push(700, 700, CommandInterface::CONTROL_UNIT_COMMAND, KIVON_CONTROL_GET_VERSION_CMD_ID, {0});
        ASSERT_TRUE(Await(packet, &response, &length));
        EXPECT_EQ(response.header.result, 2);
    }
}

TEST_F(KivonEthControlTest, DiscoveryEndsOnEveryOutcome)
{
    SIM_UNIT& a = MakeUnit("127.0.0.2", 800, {{0, 1}, {0, 2}, {1, 1}});
    // Slave 0.2 answers its identity one byte short: it is left out.
    a.devices[std::make_pair(0, 2)]->SetHandler(0x0006,
                                                [](uint16_t, const Bytes&)
                                                {
                                                    vksim::SimDeviceReply reply;
                                                    reply.rsp_id = 0x0006;
                                                    reply.data = Bytes(44, 1);
                                                    return reply;
                                                });
    ASSERT_TRUE(_Control->Add(a.endpoint.get()));
    ASSERT_TRUE(WaitStatus(800, ControlInterface::OFFLINE_STATUS));

    EXPECT_EQ(ControlResult(800, KIVON_CONTROL_DISCOVER_CMD_ID), 0);
    std::list<DeviceInfoBase::SERIAL_DEVICE_DESCRIPTOR> found;
    ASSERT_TRUE(_Control->GetDeviceDescriptorList(800, &found));
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found.front().address.slave_id, 1u);
    EXPECT_EQ(found.back().address.subnet_id, 1u);
    EXPECT_EQ(a.unit->Restarts(), 1);

    // Subnets that never finish registering: the wait ends at its bound with a time-out.
    a.unit->SetRegisteringStatus(0x2AAA);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(ControlResult(800, KIVON_CONTROL_DISCOVER_CMD_ID), 1);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(2000));
    ASSERT_TRUE(_Control->GetDeviceDescriptorList(800, &found));
    EXPECT_TRUE(found.empty());
}

TEST_F(KivonEthControlTest, DiscoveryOfAnEmptyUnitFindsNothing)
{
    SIM_UNIT& a = MakeUnit("127.0.0.2", 850, {});
    ASSERT_TRUE(_Control->Add(a.endpoint.get()));
    ASSERT_TRUE(WaitStatus(850, ControlInterface::OFFLINE_STATUS));
    EXPECT_EQ(ControlResult(850, KIVON_CONTROL_DISCOVER_CMD_ID), 3);
    std::list<DeviceInfoBase::SERIAL_DEVICE_DESCRIPTOR> found(1);
    ASSERT_TRUE(_Control->GetDeviceDescriptorList(850, &found));
    EXPECT_TRUE(found.empty());
}

TEST_F(KivonEthControlTest, TenTimeOutsInARowAnswerEveryQueuedCommand)
{
    SIM_UNIT& a = MakeUnit("127.0.0.2", 900, {{0, 1}});
    // The slave holds the first command until every other one is queued, then stays silent.
    std::mutex mutex;
    std::condition_variable released;
    bool release = false;
    a.devices[std::make_pair(0, 1)]->SetHandler(SET_GAIN,
                                                [&](uint16_t, const Bytes&)
                                                {
                                                    std::unique_lock<std::mutex> lock(mutex);
                                                    released.wait_for(lock, std::chrono::seconds(3),
                                                                      [&] { return release; });
                                                    vksim::SimDeviceReply reply;
                                                    reply.answered = false;
                                                    return reply;
                                                });
    ASSERT_TRUE(_Control->Add(a.endpoint.get()));
    const auto devices = BringOnline(a);
    ASSERT_EQ(devices.size(), 1u);
    const unsigned long uid = devices[0]->GetCommunicationUid();

    std::vector<uint64_t> packets;
    for (int i = 0; i < 13; ++i)
        packets.push_back(Push(900, uid, CommandInterface::DEVICE_COMMAND, SET_GAIN, {0x01, 0x00, 1, 2, 3, 4}, 1000));
    {
        std::lock_guard<std::mutex> lock(mutex);
        release = true;
    }
    released.notify_all();

    for (uint64_t packet : packets)
    {
        ResponseInterface::RESPONSE response;
        unsigned long length = 0;
        ASSERT_TRUE(Await(packet, &response, &length)) << packet;
        EXPECT_EQ(response.header.result, 1);
        EXPECT_EQ(response.header.communication_uid, uid);
        EXPECT_EQ(response.payload.rsp_id, SET_GAIN);
    }
    // Ten went to the slave; the three behind them were answered without being relayed.
    int relayed = 0;
    for (const auto& received : a.devices[std::make_pair(0, 1)]->Received())
        relayed += received.first == SET_GAIN ? 1 : 0;
    EXPECT_EQ(relayed, 10);
}

TEST_F(KivonEthControlTest, DiscoveredUnitsAreConnectedButNotOneNamingOurOwnPort)
{
    SIM_UNIT& a = MakeUnit("127.0.0.2", 1100, {{0, 1}});
    SIM_UNIT& b = MakeUnit("127.0.0.3", 1200, {{0, 1}});
    const uint16_t discovery_port = FreeUdpPort();
    vktest::SimulatedDiscoveryUnits units("127.0.0.254", discovery_port);
    ASSERT_TRUE(units.Ok());
    const std::vector<vktest::SimulatedDiscoveryUnits::UNIT> replies{
        {"127.0.0.2", 1, 0x0301, 0, a.socket->TcpPort(), _Status_Port, "Unit A", {}},
        {"127.0.0.3", 1, 0x0301, 0, b.socket->TcpPort(), _Status_Port, "Unit B", {}},
        // A third reply names the OSC port as its stream port.
        {"127.0.0.4", 1, 0x0301, 0, a.socket->TcpPort(), 9000, "Unit C", {}}};
    for (const auto& reply : replies)
        ASSERT_NE(units.AddUnit(reply), 0);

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
    ASSERT_TRUE(discover->Start(discovery_port, 40,
                                [&]
                                {
                                    std::lock_guard<std::mutex> lock(mutex);
                                    ended = true;
                                    done.notify_all();
                                }));
    {
        std::unique_lock<std::mutex> lock(mutex);
        ASSERT_TRUE(done.wait_for(lock, std::chrono::seconds(5), [&] { return ended; }));
    }
    std::list<KivonEthControlUdpDiscover::KIVON_ETH_DISCOVER_FIELD> found;
    discover->GetDiscoverList(&found);
    KivonEthControlUdpDiscover::ENVIRONMENT nowhere;
    nowhere.local_addresses = [] { return std::list<IP_v4>(); };
    nowhere.broadcast = false;
    discover->SetEnvironment(nowhere);

    // Every listed unit goes to the link as the registry would hand it; only the two sound ones
    // are served, whichever of discovery and link turns the third away.
    std::vector<boost::shared_ptr<vktest::CTestEthControlEndpoint>> endpoints;
    std::vector<std::string> served;
    std::vector<unsigned long> served_uids;
    unsigned long uid = 1300;
    for (const auto& field : found)
    {
        endpoints.push_back(boost::make_shared<vktest::CTestEthControlEndpoint>(++uid, 4, field.descriptor));
        if (_Control->Add(endpoints.back().get()))
        {
            served.push_back(field.name);
            served_uids.push_back(uid);
        }
    }
    EXPECT_EQ(served, (std::vector<std::string>{"Unit A", "Unit B"}));
    for (unsigned long served_uid : served_uids)
        EXPECT_TRUE(WaitStatus(served_uid, ControlInterface::OFFLINE_STATUS));
    EXPECT_TRUE(WaitUntil([&] { return a.socket->Accepted() == 1 && b.socket->Accepted() == 1; }, WAIT_MS));
}

TEST(KivonEthControlTcpHost, BandwidthValueFollowsTheTicks)
{
    const std::pair<unsigned long long, int> cases[] = {{0, 150}, {1, 150}, {2, 75},    {7, 21},
                                                        {150, 1}, {151, 0}, {30000, 0}, {30001, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(KivonEthControlTcpHost::BandwidthValue(c.first), c.second) << c.first;
}
