#include "kivon/KivonEthControlUdpDiscover.h"
#include "interface/IPv4.h"
#include "kivon/KivonLogText.h"
#include "sim/SimulatedDiscoveryUnits.h"
#include "tests/ethernet/LogCapture.h"
#include "tests/support/AssertExpectation.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

namespace
{
using vktest::SimulatedDiscoveryUnits;
using FIELD = KivonEthControlUdpDiscover::KIVON_ETH_DISCOVER_FIELD;

IP_v4 Ip(const std::string& text)
{
    IP_v4 address;
    IPv4::GetInstance()->From_String(&text, &address);
    return address;
}

std::string Text(const IP_v4& address)
{
    return IPv4::GetInstance()->To_String(&address);
}

MAC_ADDRESS MacOf(const IP_v4& address)
{
    MAC_ADDRESS mac;
    mac.octet[0] = 0x02;
    std::memcpy(mac.octet + 2, address.octet, 4);
    return mac;
}

// Counts completions and lets the test wait for one, bounded.
struct Completion
{
    std::mutex mutex;
    std::condition_variable done;
    int count = 0;

    boost::function<void()> Callback()
    {
        return [this]
        {
            std::lock_guard<std::mutex> lock(mutex);
            ++count;
            done.notify_all();
        };
    }
    bool WaitFor(int wanted, int timeout_ms = 10000)
    {
        std::unique_lock<std::mutex> lock(mutex);
        return done.wait_for(lock, std::chrono::milliseconds(timeout_ms), [&] { return count >= wanted; });
    }
};

struct Discovery : ::testing::Test
{
    static constexpr long TIME_OUT = 40;

    uint16_t port = vktest::FreeUdpPort();
    SimulatedDiscoveryUnits units{"127.0.0.254", port};
    std::set<std::string> unresolvable; // addresses the MAC lookup cannot resolve
    std::map<std::string, int> lookups; // MAC lookups per address
    std::mutex unresolvable_mutex;
    Completion completion;

    void SetUp() override
    {
        ASSERT_TRUE(units.Ok());
        UseInterfaces({"127.0.0.1"});
    }

    void UseInterfaces(std::list<std::string> interfaces)
    {
        KivonEthControlUdpDiscover::ENVIRONMENT environment;
        environment.local_addresses = [interfaces]
        {
            std::list<IP_v4> addresses;
            for (const std::string& text : interfaces)
                addresses.push_back(Ip(text));
            return addresses;
        };
        environment.broadcast = false;
        environment.destination = Ip("127.0.0.254");
        environment.destination_port = units.ListenPort();
        environment.mac_resolver = [this](const IP_v4* ip, uint16_t, MAC_ADDRESS* mac)
        {
            std::lock_guard<std::mutex> lock(unresolvable_mutex);
            ++lookups[Text(*ip)];
            if (unresolvable.count(Text(*ip)) != 0)
                return false;
            *mac = MacOf(*ip);
            return true;
        };
        KivonEthControlUdpDiscover::GetInstance()->SetEnvironment(environment);
    }

    void TearDown() override
    {
        KivonEthControlUdpDiscover::GetInstance()->Stop();
        // Never leave the defaults behind: a later start would broadcast on real interfaces.
        KivonEthControlUdpDiscover::ENVIRONMENT nowhere;
        nowhere.local_addresses = [] { return std::list<IP_v4>(); };
        nowhere.broadcast = false;
        KivonEthControlUdpDiscover::GetInstance()->SetEnvironment(nowhere);
        KivonEthControlUdpDiscover::GetInstance()->SetReservedPorts({});
    }

    SimulatedDiscoveryUnits::UNIT Unit(const std::string& address, const std::string& name, uint16_t tcp_port = 5000,
                                       uint16_t status_port = 0)
    {
        SimulatedDiscoveryUnits::UNIT unit;
        unit.address = address;
        unit.brand = 0x40;
        unit.product = 0x0042;
        unit.byte_11 = 0xA5;
        unit.tcp_port = tcp_port;
        unit.status_port = status_port != 0 ? status_port : static_cast<uint16_t>(port + 1);
        unit.name = name;
        return unit;
    }

    std::list<FIELD> Discover(long time_out = TIME_OUT)
    {
        const int before = completion.count;
        EXPECT_TRUE(KivonEthControlUdpDiscover::GetInstance()->Start(port, time_out, completion.Callback()));
        EXPECT_TRUE(completion.WaitFor(before + 1));
        std::list<FIELD> list;
        KivonEthControlUdpDiscover::GetInstance()->GetDiscoverList(&list);
        return list;
    }
};

TEST_F(Discovery, ListsTwoUnitsButNotOnesWithBadPorts)
{
    vktest::CLogCapture log;
    KivonEthControlUdpDiscover::GetInstance()->SetReservedPorts({9000, 9001});
    const uint16_t source_b = units.AddUnit(Unit("127.0.0.3", "Unit B", 5003));
    const uint16_t source_a = units.AddUnit(Unit("127.0.0.2", "Unit A", 5002));
    ASSERT_NE(source_a, 0);
    ASSERT_NE(source_b, 0);
    units.AddUnit(Unit("127.0.0.4", "Status on discovery", 5004, port));
    units.AddUnit(Unit("127.0.0.5", "Status on OSC", 5005, 9000));
    units.AddUnit(Unit("127.0.0.6", "No TCP port", 0));
    units.AddUnit(Unit("127.0.0.7", "TCP on OSC", 9001));

    const std::list<FIELD> list = Discover();
    ASSERT_EQ(list.size(), 2u);
    const FIELD& a = list.front();
    const FIELD& b = list.back();
    EXPECT_EQ(a.name, "Unit A");
    EXPECT_EQ(Text(a.descriptor.ip), "127.0.0.2");
    EXPECT_EQ(a.descriptor.mac, MacOf(Ip("127.0.0.2")));
    EXPECT_EQ(a.descriptor.brand, 0x40);
    EXPECT_EQ(a.descriptor.product, 0x0042);
    EXPECT_EQ(a.descriptor.reserved, 0xA5);
    EXPECT_EQ(a.descriptor.tcp_port, 5002);
    EXPECT_EQ(a.descriptor.status_port, port + 1);
    EXPECT_EQ(a.descriptor.udp_port, source_a);
    EXPECT_EQ(b.name, "Unit B");
    EXPECT_EQ(b.descriptor.udp_port, source_b);

    EXPECT_EQ(units.RequestsSeen(), 3) << "three passes from one interface";
    EXPECT_TRUE(log.Contains("DiscoverThread device 127.0.0.2 found"));
    EXPECT_TRUE(log.Contains("DiscoverThread device 127.0.0.3 response"));
    EXPECT_TRUE(log.Contains("DiscoverThread device 127.0.0.4 refused"));
    EXPECT_FALSE(log.Contains("DiscoverThread device 127.0.0.4 found"));
    EXPECT_EQ(completion.count, 1);
}

TEST_F(Discovery, MalformedRepliesAreIgnored)
{
    auto good = SimulatedDiscoveryUnits::EncodeReply(Unit("127.0.0.9", "x"));
    auto unit_with = [&](const std::string& address, std::vector<uint8_t> raw)
    {
        auto unit = Unit(address, "");
        unit.raw_reply = std::move(raw);
        units.AddUnit(unit);
    };
    unit_with("127.0.0.2", std::vector<uint8_t>(good.begin(), good.end() - 1)); // 41 bytes
    auto longer = good;
    longer.push_back(0);
    unit_with("127.0.0.3", longer); // 43 bytes
    auto wrong_tag = good;
    std::memcpy(wrong_tag.data() + 16, "NOME:", 5);
    unit_with("127.0.0.4", wrong_tag);
    auto wrong_magic = good;
    wrong_magic[0] = 'X';
    unit_with("127.0.0.5", wrong_magic);
    unit_with("127.0.0.6", {'K', 'I', 'V', 'O', 'N'});

    EXPECT_TRUE(Discover().empty());
}

TEST_F(Discovery, NamesAreTrimmedAndKeptWhole)
{
    units.AddUnit(Unit("127.0.0.2", std::string("  TenLetters\0\0\0\0\0\0\0\0\0", 21)));
    units.AddUnit(Unit("127.0.0.3", "ABCDEFGHIJKLMNOPQRSTU")); // 21 bytes, no terminator
    units.AddUnit(Unit("127.0.0.4", "\tSch\xC3\xBCtz \r"));
    const auto list = Discover();
    ASSERT_EQ(list.size(), 3u);
    auto it = list.begin();
    EXPECT_EQ((it++)->name, "TenLetters");
    EXPECT_EQ((it++)->name, "ABCDEFGHIJKLMNOPQRSTU");
    EXPECT_EQ((it++)->name, "Sch\xC3\xBCtz");
}

TEST_F(Discovery, DeviceNamesReachTheLogWithoutControlCharacters)
{
    vktest::CLogCapture log;
    units.AddUnit(Unit("127.0.0.2", "Evil\nFORGED\x1b[31m"));
    const auto list = Discover();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list.front().name, "Evil\nFORGED\x1b[31m") << "the name itself is data and stays as sent";
    EXPECT_TRUE(log.Contains("DiscoverThread device 127.0.0.2 found EvilFORGED[31m"));
    for (const QString& line : log.Lines())
    {
        EXPECT_FALSE(line.contains(QChar('\n')));
        EXPECT_FALSE(line.contains(QChar(0x1b)));
    }
    EXPECT_EQ(KivonLogText::WithoutControlCharacters("a\x7f"
                                                     "b\xc2\x9b"
                                                     "c\xc3\xa9"),
              "abc\xc3\xa9");
}

TEST_F(Discovery, UnitsAreListedOnceInAddressOrderAcrossPassesAndInterfaces)
{
    UseInterfaces({"127.0.0.1", "127.0.0.1"});
    units.AddUnit(Unit("127.0.0.20", "twenty"));
    units.AddUnit(Unit("127.0.0.3", "three"));
    units.AddUnit(Unit("127.0.2.4", "two-four"));
    units.AddUnit(Unit("127.0.1.5", "one-five"));
    const auto list = Discover();
    std::vector<std::string> order;
    for (const FIELD& field : list)
        order.push_back(Text(field.descriptor.ip));
    EXPECT_EQ(order, (std::vector<std::string>{"127.0.0.3", "127.0.2.4", "127.0.1.5", "127.0.0.20"}));
    EXPECT_EQ(units.RequestsSeen(), 6);
}

TEST_F(Discovery, UnresolvedMacAddressKeepsAUnitOut)
{
    vktest::CLogCapture log;
    {
        std::lock_guard<std::mutex> lock(unresolvable_mutex);
        unresolvable.insert("127.0.0.2");
    }
    units.AddUnit(Unit("127.0.0.2", "silent"));
    units.AddUnit(Unit("127.0.0.3", "answers"));
    const auto list = Discover();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list.front().name, "answers");
    EXPECT_TRUE(log.Contains("DiscoverThread 127.0.0.2 ARP error"));
}

TEST_F(Discovery, NoUnitAnsweringStillEndsWithAnEmptyList)
{
    UseInterfaces({});
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(Discover().empty());
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(3 * TIME_OUT));
}

TEST_F(Discovery, RestartEndsTheRunningDiscoveryWhichStillReportsOnce)
{
    units.AddUnit(Unit("127.0.0.2", "first"));
    Completion first;
    std::atomic<int> size_at_first_end{-1};
    ASSERT_TRUE(KivonEthControlUdpDiscover::GetInstance()->Start(
        port, 500,
        [&]
        {
            std::list<FIELD> list;
            KivonEthControlUdpDiscover::GetInstance()->GetDiscoverList(&list);
            size_at_first_end = static_cast<int>(list.size());
            first.Callback()();
        }));
    const auto seen = [&] { return units.RequestsSeen() >= 1; };
    for (int i = 0; i < 1000 && !seen(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));

    const auto list = Discover();
    EXPECT_TRUE(first.WaitFor(1, 0));
    EXPECT_EQ(first.count, 1);
    EXPECT_EQ(size_at_first_end.load(), 0);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list.front().name, "first");
}

TEST_F(Discovery, BusyDiscoveryPortRefusesTheStart)
{
    const int blocker = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_port = htons(port);
    local.sin_addr.s_addr = htonl(INADDR_ANY);
    ASSERT_EQ(::bind(blocker, reinterpret_cast<sockaddr*>(&local), sizeof(local)), 0);
    EXPECT_FALSE(KivonEthControlUdpDiscover::GetInstance()->Start(port, TIME_OUT, completion.Callback()));
    ::close(blocker);
    EXPECT_FALSE(completion.WaitFor(1, 3 * TIME_OUT + 100));
}

// Sends one datagram to the discovery port every couple of milliseconds from its own address,
// until it goes; counts what it sent.
class CFlood
{
public:
    CFlood(const std::string& from, uint16_t to_port, std::vector<uint8_t> datagram)
        : _Thread(
              [this, from, to_port, datagram]
              {
                  const int handle = ::socket(AF_INET, SOCK_DGRAM, 0);
                  sockaddr_in local{};
                  local.sin_family = AF_INET;
                  ::inet_pton(AF_INET, from.c_str(), &local.sin_addr);
                  ::bind(handle, reinterpret_cast<sockaddr*>(&local), sizeof(local));
                  sockaddr_in to{};
                  to.sin_family = AF_INET;
                  to.sin_port = htons(to_port);
                  to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
                  while (!_Stop.load())
                  {
                      if (::sendto(handle, datagram.data(), datagram.size(), 0, reinterpret_cast<sockaddr*>(&to),
                                   sizeof(to)) > 0)
                          ++_Sent;
                      std::this_thread::sleep_for(std::chrono::milliseconds(2));
                  }
                  ::close(handle);
              })
    {
    }
    ~CFlood()
    {
        _Stop = true;
        _Thread.join();
    }
    int Sent() const { return _Sent.load(); }

private:
    std::atomic<bool> _Stop{false};
    std::atomic<int> _Sent{0};
    std::thread _Thread;
};

// Datagrams arriving faster than the time-out keep a pass open, but not for ever. Two senders
// 2 ms apart against a 150 ms time-out: a loaded machine does not open a gap that long.
TEST_F(Discovery, AStreamOfDatagramsCannotHoldThePassesOpen)
{
    constexpr long FLOOD_TIME_OUT = 150;
    units.AddUnit(Unit("127.0.0.2", "real"));
    const std::vector<uint8_t> junk = {'j', 'u', 'n', 'k'};
    const auto start = std::chrono::steady_clock::now();
    std::list<FIELD> list;
    {
        CFlood flood("127.0.0.1", port, junk);
        CFlood more("127.0.0.1", port, junk);
        list = Discover(FLOOD_TIME_OUT);
    }
    const auto took = std::chrono::steady_clock::now() - start;
    const long pass_limit = FLOOD_TIME_OUT * KivonEthControlUdpDiscover::PASS_LIMIT_IN_TIME_OUTS;
    EXPECT_EQ(list.size(), 1u);
    EXPECT_GE(took, std::chrono::milliseconds(3 * pass_limit - 50));
    EXPECT_LT(took, std::chrono::milliseconds(3 * pass_limit + 1500));
}

// A sender flooding the port with replies that are refused, or whose address does not resolve,
// is reported (and looked up) once per pass, not once per datagram.
TEST_F(Discovery, AFloodOfRefusedOrUnresolvedRepliesIsReportedOncePerPass)
{
    vktest::CLogCapture log;
    {
        std::lock_guard<std::mutex> lock(unresolvable_mutex);
        unresolvable.insert("127.0.0.5");
    }
    units.AddUnit(Unit("127.0.0.2", "real"));
    const auto refused = SimulatedDiscoveryUnits::EncodeReply(Unit("127.0.0.4", "refused", 5004, port));
    const auto unresolved = SimulatedDiscoveryUnits::EncodeReply(Unit("127.0.0.5", "unresolved"));
    std::list<FIELD> list;
    int sent = 0;
    {
        CFlood refused_flood("127.0.0.4", port, refused);
        CFlood unresolved_flood("127.0.0.5", port, unresolved);
        list = Discover(100);
        sent = std::min(refused_flood.Sent(), unresolved_flood.Sent());
    }
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list.front().name, "real");
    EXPECT_GT(sent, 3 * static_cast<int>(KivonEthControlUdpDiscover::PASSES)) << "a flood, not a reply per pass";

    int refused_lines = 0;
    int unresolved_lines = 0;
    for (const QString& line : log.Lines())
    {
        refused_lines += line.contains("DiscoverThread device 127.0.0.4 refused") ? 1 : 0;
        unresolved_lines += line.contains("DiscoverThread 127.0.0.5 ARP error") ? 1 : 0;
    }
    EXPECT_GE(refused_lines, 1);
    EXPECT_LE(refused_lines, static_cast<int>(KivonEthControlUdpDiscover::PASSES));
    EXPECT_GE(unresolved_lines, 1);
    EXPECT_LE(unresolved_lines, static_cast<int>(KivonEthControlUdpDiscover::PASSES));
    std::lock_guard<std::mutex> lock(unresolvable_mutex);
    EXPECT_LE(lookups["127.0.0.5"], static_cast<int>(KivonEthControlUdpDiscover::PASSES));
}

TEST(DiscoveryReply, ParsesItsFieldsAsTheyStand)
{
    SimulatedDiscoveryUnits::UNIT unit;
    unit.brand = 0x12;
    unit.product = 0x3456;
    unit.byte_11 = 0x78;
    unit.tcp_port = 0x9ABC;
    unit.status_port = 0xDEF0;
    unit.name = " name ";
    const auto reply = SimulatedDiscoveryUnits::EncodeReply(unit);
    FIELD field;
    ASSERT_TRUE(KivonEthControlUdpDiscover::ParseReply(reply.data(), reply.size(), &field));
    EXPECT_EQ(field.name, "name");
    EXPECT_EQ(field.descriptor.brand, 0x12);
    EXPECT_EQ(field.descriptor.product, 0x3456);
    EXPECT_EQ(field.descriptor.reserved, 0x78);
    EXPECT_EQ(field.descriptor.tcp_port, 0x9ABC);
    EXPECT_EQ(field.descriptor.status_port, 0xDEF0);
    EXPECT_FALSE(KivonEthControlUdpDiscover::ParseReply(reply.data(), 41, &field));
}

TEST(DiscoveryStart, EmptyCallbackIsReported)
{
    KivonEthControlUdpDiscover::ENVIRONMENT nowhere;
    nowhere.local_addresses = [] { return std::list<IP_v4>(); };
    nowhere.broadcast = false;
    KivonEthControlUdpDiscover::GetInstance()->SetEnvironment(nowhere);
    vktest::CExpectAssert expect("discover_ended_callback != NULL");
    EXPECT_TRUE(KivonEthControlUdpDiscover::GetInstance()->Start(vktest::FreeUdpPort(), 5, boost::function<void()>()));
    KivonEthControlUdpDiscover::GetInstance()->Stop();
}
}
