// Discovery of an Ethernet control unit as the application runs it: the links installed by the
// application, the default discovery environment (every local interface, the limited broadcast)
// and the system's address lookup with its ping, nothing injected. The unit answers from a
// network namespace of its own behind a veth pair, so broadcast, ICMP and ARP are real.
#include "common/utils/MessageService.h"
#include "communication_data/CommunicationLinks.h"
#include "communication_data/KivonLinkDirectory.h"
#include "ethernet/unix/PingService.h"
#include "kivon/KivonEthControlUdpDiscover.h"
#include "sim/SimulatedDiscoveryUnits.h"
#include "tests/ethernet/LogCapture.h"
#include "tests/ethernet/NamespacePair.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <linux/capability.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <future>
#include <mutex>
#include <thread>

namespace
{
using vktest::CNamespacePair;

constexpr uint16_t DISCOVERY_PORT = 1027; // the settings' default
constexpr uint16_t UNIT_TCP_PORT = 5000;
constexpr uint16_t UNIT_STATUS_PORT = 5001;
constexpr long TIME_OUT_MS = 200;

// The messages shown to the user, counted.
class CRecordedMessages : public CMessageServiceInterface
{
public:
    int ShowPredefinitedMessage(MESSAGE_TYPE type, const QString& text, bool) override
    {
        std::lock_guard<std::mutex> lock(_Mutex);
        _Shown.push_back({type, text});
        return 0;
    }
    std::vector<std::pair<MESSAGE_TYPE, QString>> Shown()
    {
        std::lock_guard<std::mutex> lock(_Mutex);
        return _Shown;
    }

private:
    std::mutex _Mutex;
    std::vector<std::pair<MESSAGE_TYPE, QString>> _Shown;
};

// Takes CAP_NET_RAW out of the calling thread's effective set (threads started from it inherit
// that), and gives it back.
class CNoRawSockets
{
public:
    bool Drop()
    {
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        if (::syscall(SYS_capget, &header, _Saved) != 0)
            return false;
        __user_cap_data_struct reduced[2] = {_Saved[0], _Saved[1]};
        reduced[CAP_TO_INDEX(CAP_NET_RAW)].effective &= ~CAP_TO_MASK(CAP_NET_RAW);
        _Dropped = ::syscall(SYS_capset, &header, reduced) == 0;
        return _Dropped;
    }
    ~CNoRawSockets()
    {
        if (!_Dropped)
            return;
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        ::syscall(SYS_capset, &header, _Saved);
    }

private:
    __user_cap_data_struct _Saved[2] = {};
    bool _Dropped = false;
};

// A unit in its namespace: the discovery answer on the discovery port (broadcasts included) and
// a listening command port, until the test lets it go.
class CUnitSide
{
public:
    explicit CUnitSide(CNamespacePair& network)
    {
        std::future<bool> ready = _Ready.get_future();
        std::shared_future<void> stop = _Stop.get_future().share();
        _Thread = network.RunInUnit(
            [this, stop]
            {
                vktest::SimulatedDiscoveryUnits units("0.0.0.0", DISCOVERY_PORT, DISCOVERY_PORT);
                vktest::SimulatedDiscoveryUnits::UNIT unit;
                unit.address = CNamespacePair::UNIT_ADDRESS;
                unit.brand = 1;
                unit.product = 0x0301;
                unit.tcp_port = UNIT_TCP_PORT;
                unit.status_port = UNIT_STATUS_PORT;
                unit.name = "Unit in its namespace";
                _Source_Port = units.Ok() ? units.AddUnit(unit) : 0;
                const bool answering = _Source_Port != 0;
                const int command_port = Listen();
                _Ready.set_value(answering && command_port >= 0);
                stop.wait();
                if (command_port >= 0)
                    ::close(command_port);
            });
        _Started = ready.wait_for(std::chrono::seconds(10)) == std::future_status::ready && ready.get();
    }
    ~CUnitSide()
    {
        _Stop.set_value();
        if (_Thread.joinable())
            _Thread.join();
    }
    bool Started() const { return _Started; }
    // The port the unit answers from.
    uint16_t SourcePort() const { return _Source_Port; }

private:
    static int Listen()
    {
        const int handle = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in local{};
        local.sin_family = AF_INET;
        local.sin_port = htons(UNIT_TCP_PORT);
        ::inet_pton(AF_INET, CNamespacePair::UNIT_ADDRESS, &local.sin_addr);
        if (handle < 0 || ::bind(handle, reinterpret_cast<sockaddr*>(&local), sizeof(local)) != 0 ||
            ::listen(handle, 4) != 0)
        {
            if (handle >= 0)
                ::close(handle);
            return -1;
        }
        return handle;
    }

    std::promise<bool> _Ready;
    std::promise<void> _Stop;
    std::thread _Thread;
    bool _Started = false;
    uint16_t _Source_Port = 0; // written before _Ready is set
};

class DiscoveryOnARealNetwork : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string reason;
        if (!_Network.Create(&reason))
            GTEST_SKIP() << reason;
    }

    void TearDown() override
    {
        KivonEthControlUdpDiscover::GetInstance()->Stop();
        KivonLinkDirectory::Clear();
        KivonLinkDirectory::InstallResponseWakeUp(nullptr);
        _Network.LeaveApplication();
    }

    // One discovery with the application's defaults, from inside the application's namespace.
    std::list<KivonEthControlUdpDiscover::KIVON_ETH_DISCOVER_FIELD> Discover()
    {
        KivonEthControlUdpDiscover* discover = KivonEthControlUdpDiscover::GetInstance();
        discover->SetEnvironment(KivonEthControlUdpDiscover::DefaultEnvironment());
        std::mutex mutex;
        std::condition_variable done;
        bool ended = false;
        EXPECT_TRUE(discover->Start(DISCOVERY_PORT, TIME_OUT_MS,
                                    [&]
                                    {
                                        std::lock_guard<std::mutex> lock(mutex);
                                        ended = true;
                                        done.notify_all();
                                    }));
        std::unique_lock<std::mutex> lock(mutex);
        EXPECT_TRUE(done.wait_for(lock, std::chrono::seconds(20), [&] { return ended; }));
        std::list<KivonEthControlUdpDiscover::KIVON_ETH_DISCOVER_FIELD> found;
        discover->GetDiscoverList(&found);
        return found;
    }

    static void ExpectTheUnit(const std::list<KivonEthControlUdpDiscover::KIVON_ETH_DISCOVER_FIELD>& found,
                              const CUnitSide& side)
    {
        ASSERT_EQ(found.size(), 1u) << "the unit, listed once although it answers every pass";
        const auto& unit = found.front();
        EXPECT_EQ(unit.name, "Unit in its namespace");
        EXPECT_EQ(unit.descriptor.ip, CNamespacePair::UnitIp());
        EXPECT_EQ(unit.descriptor.mac, CNamespacePair::UnitMac()) << "read from the kernel's neighbour table";
        EXPECT_EQ(unit.descriptor.tcp_port, UNIT_TCP_PORT);
        EXPECT_EQ(unit.descriptor.status_port, UNIT_STATUS_PORT);
        EXPECT_EQ(unit.descriptor.udp_port, side.SourcePort());
    }

    CNamespacePair _Network;
};
}

TEST_F(DiscoveryOnARealNetwork, TheApplicationsLookupListsAUnitThatAnswersEcho)
{
    CUnitSide unit(_Network);
    ASSERT_TRUE(unit.Started());
    std::string reason;
    ASSERT_TRUE(_Network.EnterApplication(&reason)) << reason;

    CommunicationLinks::InstallLinkSingletons();
    ExpectTheUnit(Discover(), unit);
}

// Where the process may open no ICMP endpoint, the unit is reached at its command port instead;
// the user is told once what to change, however many units and discoveries follow.
TEST_F(DiscoveryOnARealNetwork, WithoutIcmpTheUnitIsReachedAtItsCommandPortAndTheUserToldOnce)
{
    ASSERT_TRUE(_Network.RunInApplication("sysctl -w net.ipv4.ping_group_range='1 0'"));
    CUnitSide unit(_Network);
    ASSERT_TRUE(unit.Started());
    std::string reason;
    ASSERT_TRUE(_Network.EnterApplication(&reason)) << reason;
    CNoRawSockets no_raw;
    if (!no_raw.Drop())
        GTEST_SKIP() << "cannot give up CAP_NET_RAW here";
    std::string why;
    ASSERT_EQ(OpenSystemIcmpSocket(&why), nullptr) << "ICMP is still allowed: the test would prove nothing";

    CRecordedMessages messages;
    CMessageServiceInterface::Register(&messages);
    vktest::CLogCapture log;
    CommunicationLinks::InstallLinkSingletons();
    ExpectTheUnit(Discover(), unit);
    ExpectTheUnit(Discover(), unit);

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (messages.Shown().empty() && std::chrono::steady_clock::now() < deadline)
    {
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    QCoreApplication::processEvents();
    CMessageServiceInterface::Register(nullptr);
    const auto shown = messages.Shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].first, CMessageServiceInterface::MESSAGE_WARNING);
    EXPECT_TRUE(shown[0].second.contains("net.ipv4.ping_group_range"));
    int told = 0;
    for (const QString& line : log.Lines())
        told += line.contains("Control units cannot be pinged") ? 1 : 0;
    EXPECT_EQ(told, 1);
}
