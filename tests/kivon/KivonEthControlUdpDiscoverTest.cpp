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
        environment.mac_resolver = [this](const IP_v4* ip, MAC_ADDRESS* mac)
        {
            std::lock_guard<std::mutex> lock(unresolvable_mutex);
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

    std::list<FIELD> Discover()
    {
        const int before = completion.count;
        EXPECT_TRUE(KivonEthControlUdpDiscover::GetInstance()->Start(port, TIME_OUT, completion.Callback()));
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

// Datagrams arriving faster than the time-out keep a pass open, but not for ever.
TEST_F(Discovery, AStreamOfDatagramsCannotHoldThePassesOpen)
{
    units.AddUnit(Unit("127.0.0.2", "real"));
    std::atomic<bool> stop{false};
    std::thread flood(
        [&]
        {
            const int handle = ::socket(AF_INET, SOCK_DGRAM, 0);
            sockaddr_in to{};
            to.sin_family = AF_INET;
            to.sin_port = htons(port);
            to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            const char junk[] = "junk";
            while (!stop.load())
            {
                ::sendto(handle, junk, sizeof(junk), 0, reinterpret_cast<sockaddr*>(&to), sizeof(to));
                std::this_thread::sleep_for(std::chrono::milliseconds(TIME_OUT / 4));
            }
            ::close(handle);
        });
    const auto start = std::chrono::steady_clock::now();
    const auto list = Discover();
    const auto took = std::chrono::steady_clock::now() - start;
    stop = true;
    flood.join();
    EXPECT_EQ(list.size(), 1u);
    EXPECT_GE(took, std::chrono::milliseconds(3 * TIME_OUT * KivonEthControlUdpDiscover::PASS_LIMIT_IN_TIME_OUTS - 50));
    EXPECT_LT(took,
              std::chrono::milliseconds(3 * TIME_OUT * KivonEthControlUdpDiscover::PASS_LIMIT_IN_TIME_OUTS + 1500));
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
