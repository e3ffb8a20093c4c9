// vk-sim-unit started as a child process, as a user would start it, and found and driven through
// the application's discovery and Ethernet link: nothing of the simulator is linked in here.
#include "communication_data/DeviceInfoKivonSerialDevice.h"
#include "interface/IPv4.h"
#include "kivon/KivonControlCommands.h"
#include "kivon/KivonDeviceCommunication.h"
#include "kivon/KivonEthControl.h"
#include "kivon/KivonEthControlUdpDiscover.h"
#include "sim/SimulatedDiscoveryUnits.h"
#include "tests/kivon/KivonEthTestSupport.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <condition_variable>
#include <cstring>
#include <map>
#include <mutex>

namespace
{
using Bytes = std::vector<uint8_t>;

constexpr int WAIT_MS = 20000; // generous: every wait ends as soon as its condition holds
constexpr uint16_t SET_GAIN = 0xA003;
constexpr uint64_t SENDER = 31;

IP_v4 Ip(const std::string& text)
{
    IP_v4 address;
    IPv4::GetInstance()->From_String(&text, &address);
    return address;
}

// One run of the program, with the lines it printed.
class CSimUnitProcess
{
public:
    explicit CSimUnitProcess(const QStringList& arguments)
    {
        _Process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        _Process.start(VK_SIM_UNIT, arguments);
    }
    ~CSimUnitProcess()
    {
        if (_Process.state() != QProcess::NotRunning)
        {
            _Process.kill();
            _Process.waitForFinished(WAIT_MS);
        }
    }
    CSimUnitProcess(const CSimUnitProcess&) = delete;
    CSimUnitProcess& operator=(const CSimUnitProcess&) = delete;

    // The first line printed that matches, waiting for it (bounded); empty when none came.
    QRegularExpressionMatch WaitForLine(const QString& pattern)
    {
        const QRegularExpression expression(pattern);
        const QDeadlineTimer deadline(WAIT_MS);
        for (;;)
        {
            Read();
            for (const QString& line : _Lines)
            {
                const QRegularExpressionMatch match = expression.match(line);
                if (match.hasMatch())
                    return match;
            }
            if (deadline.hasExpired() || !_Process.waitForReadyRead(int(deadline.remainingTime())))
            {
                Read();
                return expression.match(QString());
            }
        }
    }
    // Ends it as a user would (SIGTERM); its exit code, or -1.
    int Terminate()
    {
        _Process.terminate();
        if (!_Process.waitForFinished(WAIT_MS) || _Process.exitStatus() != QProcess::NormalExit)
            return -1;
        return _Process.exitCode();
    }
    QString Output()
    {
        Read();
        return _Lines.join('\n');
    }

private:
    void Read()
    {
        _Pending += _Process.readAllStandardOutput();
        int end;
        while ((end = _Pending.indexOf('\n')) >= 0)
        {
            _Lines << QString::fromUtf8(_Pending.left(end));
            _Pending.remove(0, end + 1);
        }
    }

    QProcess _Process;
    QByteArray _Pending;
    QStringList _Lines;
};

// Loopback addresses answer pings; whether the unit's service is there is the link's to find.
class CLoopbackPing : public PingServiceInterface
{
public:
    bool Reachable(IP_v4, long long, unsigned long) override { return true; }
};

class SimUnitProgramTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        KivonEthControl::GetInstance()->Initialize([](unsigned long) {}, [](unsigned long) {});
    }

    void SetUp() override
    {
        _Control = KivonEthControl::GetInstance();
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
        _Control->SetTiming(timing);
        _Control->SetPingService(boost::make_shared<CLoopbackPing>());
        _Control->SetReservedPorts(KivonEthControl::DEFAULT_RESERVED_PORTS);
        _Control->Start();
    }
    void TearDown() override
    {
        _Control->Stop();
        KivonEthControlUdpDiscover::ENVIRONMENT nowhere;
        nowhere.local_addresses = [] { return std::list<IP_v4>(); };
        nowhere.broadcast = false;
        KivonEthControlUdpDiscover::GetInstance()->SetEnvironment(nowhere);
    }

    // The application's discovery pointed at the program's discovery address (loopback has no
    // ARP: the MAC address is made up).
    std::list<KivonEthControlUdpDiscover::KIVON_ETH_DISCOVER_FIELD> Discover(const std::string& address, uint16_t port,
                                                                             uint16_t reply_port)
    {
        KivonEthControlUdpDiscover* discover = KivonEthControlUdpDiscover::GetInstance();
        KivonEthControlUdpDiscover::ENVIRONMENT environment;
        environment.local_addresses = [] { return std::list<IP_v4>{Ip("127.0.0.1")}; };
        environment.broadcast = false;
        environment.destination = Ip(address);
        environment.destination_port = port;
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
        EXPECT_TRUE(discover->Start(reply_port, 40,
                                    [&]
                                    {
                                        std::lock_guard<std::mutex> lock(mutex);
                                        ended = true;
                                        done.notify_all();
                                    }));
        {
            std::unique_lock<std::mutex> lock(mutex);
            EXPECT_TRUE(done.wait_for(lock, std::chrono::milliseconds(WAIT_MS), [&] { return ended; }));
        }
        std::list<KivonEthControlUdpDiscover::KIVON_ETH_DISCOVER_FIELD> found;
        discover->GetDiscoverList(&found);
        return found;
    }

    uint64_t Push(unsigned long control_uid, unsigned long uid, CommandInterface::COMMAND_TYPE type, uint16_t cmd_id,
                  const Bytes& data)
    {
        CommandInterface::COMMAND command;
        std::memset(&command, 0, sizeof(command));
        command.header.communication_uid = uid;
        command.header.sender_id = SENDER;
        command.header.command_type = type;
        command.header.timeout = 300;
        command.header.packet_unique_id = ++_Packet;
        command.header.bank_id = UNDEFINED;
        command.header.block_id = 1;
        command.payload.cmd_id = cmd_id;
        std::memcpy(command.payload.data, data.data(), data.size());
        EXPECT_TRUE(_Control->PushCommand(control_uid, &command,
                                          static_cast<unsigned long>(sizeof(command.header) + 2 + data.size())));
        return _Packet;
    }

    // The result of one pushed record's response, or -1 when none came.
    int32_t Result(uint64_t packet)
    {
        int32_t result = -1;
        vktest::WaitUntil(
            [&]
            {
                ResponseInterface::RESPONSE response;
                unsigned long length = 0;
                while (_Control->PopResponse(&response, &length))
                    _Results[response.header.packet_unique_id] = response.header.result;
                const auto it = _Results.find(packet);
                if (it == _Results.end())
                    return false;
                result = it->second;
                return true;
            },
            WAIT_MS);
        return result;
    }

    bool WaitStatus(unsigned long uid, ControlInterface::STATUS status)
    {
        return vktest::WaitUntil([&] { return _Control->GetStatus(uid) == status; }, WAIT_MS);
    }

    // The endpoint of a discovered unit, connected by the link.
    boost::shared_ptr<vktest::CTestEthControlEndpoint>
    Connect(unsigned long uid, const KivonEthControlUdpDiscover::KIVON_ETH_DISCOVER_FIELD& field)
    {
        auto endpoint = boost::make_shared<vktest::CTestEthControlEndpoint>(uid, 2, field.descriptor);
        EXPECT_TRUE(_Control->Add(endpoint.get()));
        EXPECT_TRUE(WaitStatus(uid, ControlInterface::OFFLINE_STATUS));
        return endpoint;
    }

    KivonEthControl* _Control = nullptr;
    uint64_t _Packet = 0;
    std::map<uint64_t, int32_t> _Results;
};
}

TEST_F(SimUnitProgramTest, HelpDocumentsEveryOptionAndArgumentsNotUnderstoodAreRefused)
{
    CSimUnitProcess help({"--help"});
    ASSERT_TRUE(help.WaitForLine("^usage: vk-sim-unit").hasMatch());
    EXPECT_EQ(help.Terminate(), 0);
    for (const char* option :
         {"--unit", "--tcp-port", "--name", "--subnets", "--devices", "--product", "--silent-slave", "--busy-every",
          "--bad-crc-every", "--vanish-after", "--discovery-address", "--discovery-port", "--reply-port",
          "--no-discovery", "--status-address", "--status-port", "--status-period", "--run-for", "ip netns exec"})
        EXPECT_TRUE(help.Output().contains(option)) << option;

    QProcess refused;
    refused.start(VK_SIM_UNIT, {"--unit", "127.0.0.2", "--silent-slave", "0.9"});
    ASSERT_TRUE(refused.waitForFinished(WAIT_MS));
    EXPECT_EQ(refused.exitCode(), 2);
    EXPECT_TRUE(refused.readAllStandardError().contains("no such device"));
}

TEST_F(SimUnitProgramTest, AUnitIsDiscoveredConnectedRelayedAndStreamsThroughTheApplicationsLink)
{
    const uint16_t reply_port = vktest::FreeUdpPort();
    const uint16_t status_port = vktest::FreeUdpPort();
    CSimUnitProcess program({"--unit", "127.0.0.2", "--name", "Stage left", "--devices", "2", "--silent-slave", "0.2",
                             "--discovery-address", "127.0.0.254", "--reply-port", QString::number(reply_port),
                             "--status-port", QString::number(status_port), "--status-period", "10"});
    const auto unit = program.WaitForLine(R"(^unit 127\.0\.0\.2 tcp (\d+) devices 0\.1 0\.2$)");
    const auto discovery = program.WaitForLine(R"(^discovery 127\.0\.0\.254:(\d+) reply-port (\d+)$)");
    ASSERT_TRUE(program.WaitForLine("^ready$").hasMatch()) << program.Output().toStdString();
    ASSERT_TRUE(unit.hasMatch() && discovery.hasMatch()) << program.Output().toStdString();
    EXPECT_EQ(discovery.captured(2).toUInt(), reply_port);

    const auto found = Discover("127.0.0.254", static_cast<uint16_t>(discovery.captured(1).toUInt()), reply_port);
    ASSERT_EQ(found.size(), 1u);
    const auto& field = found.front();
    EXPECT_EQ(field.name, "Stage left");
    EXPECT_EQ(IPv4::GetInstance()->To_String(&field.descriptor.ip), "127.0.0.2");
    EXPECT_EQ(field.descriptor.tcp_port, unit.captured(1).toUInt());
    EXPECT_EQ(field.descriptor.status_port, status_port);

    constexpr unsigned long UID = 900;
    const auto endpoint = Connect(UID, field);
    ASSERT_EQ(Result(Push(UID, UID, CommandInterface::CONTROL_UNIT_COMMAND, KIVON_CONTROL_DISCOVER_CMD_ID, {})), 0);
    std::list<DeviceInfoBase::SERIAL_DEVICE_DESCRIPTOR> descriptors;
    ASSERT_TRUE(_Control->GetDeviceDescriptorList(UID, &descriptors));
    // The silent slave is on the subnet but never says who it is: the link leaves it out.
    ASSERT_EQ(descriptors.size(), 1u);
    EXPECT_EQ(descriptors.front().address.slave_id, 1u);
    DeviceInfoBase::SERIAL_DEVICE_DESCRIPTOR silent = descriptors.front();
    silent.address.slave_id = 2;
    descriptors.push_back(silent);
    std::vector<boost::shared_ptr<DeviceInfoKivonSerialDevice>> devices;
    std::vector<SERIAL_DEVICE_ADDRESS_LOOKUP_FIELD> table;
    for (const auto& descriptor : descriptors)
    {
        DeviceInfoBase::DEVICE_PARAMETERS parameters;
        parameters.timeout = 200;
        parameters.status_sizes = {6}; // the program's devices report six bytes
        devices.push_back(boost::make_shared<DeviceInfoKivonSerialDevice>(
            UID + 1 + devices.size(), &descriptor, &parameters, endpoint, DeviceInfoBase::KIVON_SERIAL_DEVICE));
        table.push_back(vktest::LookupField(devices.back()));
    }
    ASSERT_TRUE(_Control->SetDeviceLookupTable(UID, &table));

    // Relayed commands: the silent slave's runs out of time.
    const Bytes gain{0x01, 0x00, 0xEC, 0xFF, 0x00, 0x00};
    EXPECT_EQ(Result(Push(UID, devices[0]->GetCommunicationUid(), CommandInterface::DEVICE_COMMAND, SET_GAIN, gain)),
              KivonDeviceCommunication::SUCCESS);
    EXPECT_EQ(Result(Push(UID, devices[1]->GetCommunicationUid(), CommandInterface::DEVICE_COMMAND, SET_GAIN, gain)),
              KivonDeviceCommunication::TIMEOUT);

    // On line, the unit streams its devices' statuses to the application's status port.
    ASSERT_EQ(Result(Push(UID, UID, CommandInterface::CONTROL_UNIT_COMMAND, KIVON_CONTROL_ONLINE_CMD_ID, {})), 0);
    EXPECT_TRUE(WaitStatus(UID, ControlInterface::ONLINE_STATUS));
    EXPECT_TRUE(vktest::WaitUntil(
        [&]
        {
            Bytes data(6, 0);
            unsigned long status_id = 0;
            bool size_error = false;
            return devices[0]->GetStatus(&status_id, data.data(), data.size(), &size_error, nullptr) &&
                   data == Bytes(6, 0x01);
        },
        WAIT_MS));

    _Control->Remove(endpoint.get());
    EXPECT_EQ(program.Terminate(), 0);
}

TEST_F(SimUnitProgramTest, AUnitThatVanishesIsSeenGoneByItsLink)
{
    CSimUnitProcess program({"--unit", "127.0.0.3", "--no-discovery", "--vanish-after", "1"});
    const auto unit = program.WaitForLine(R"(^unit 127\.0\.0\.3 tcp (\d+) )");
    ASSERT_TRUE(unit.hasMatch()) << program.Output().toStdString();

    constexpr unsigned long UID = 950;
    KivonEthControlUdpDiscover::KIVON_ETH_DISCOVER_FIELD field;
    field.descriptor =
        vktest::EthDescriptor(Ip("127.0.0.3"), static_cast<uint16_t>(unit.captured(1).toUInt()), vktest::FreeUdpPort());
    const auto endpoint = Connect(UID, field);
    ASSERT_TRUE(program.WaitForLine(R"(^vanished 127\.0\.0\.3$)").hasMatch());
    EXPECT_TRUE(WaitStatus(UID, ControlInterface::DISCONNECTED_STATUS));
    _Control->Remove(endpoint.get());
    EXPECT_EQ(program.Terminate(), 0);
}
