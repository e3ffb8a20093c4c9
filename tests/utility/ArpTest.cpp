#include "utility/Arp.h"

#include "interface/IPv4.h"
#include "tests/ethernet/PrivateNetwork.h"
#include "tests/support/AssertExpectation.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>

namespace
{
// Answers as told and remembers what it was asked.
class CFakePing : public IArpPing
{
public:
    explicit CFakePing(bool answers) : _Answers(answers) {}
    bool Answers(const IP_v4& address, long long timeout_ms, unsigned long count) override
    {
        ++_Calls;
        _Last = address;
        _Timeout = timeout_ms;
        _Count = count;
        return _Answers;
    }
    bool AnswersAt(const IP_v4& address, uint16_t tcp_port, long long timeout_ms, unsigned long count) override
    {
        _Port = tcp_port;
        return Answers(address, timeout_ms, count);
    }
    bool _Answers;
    uint16_t _Port = 0;
    std::atomic<int> _Calls{0};
    IP_v4 _Last;
    long long _Timeout = 0;
    unsigned long _Count = 0;
};

const char* const KERNEL_TABLE = "IP address       HW type     Flags       HW address            Mask     Device\n"
                                 "192.168.1.10     0x1         0x2         00:1c:42:00:00:18     *        eth0\n"
                                 "192.168.1.1      0x1         0x6         aa:bb:cc:dd:ee:0f     *        eth0\n"
                                 "192.168.1.77     0x1         0x0         00:00:00:00:00:00     *        eth0\n";

IP_v4 Ip(const char* text)
{
    IP_v4 ip;
    const QString t = QString::fromLatin1(text);
    EXPECT_TRUE(IPv4::GetInstance()->From_QString(&t, &ip)) << text;
    return ip;
}

std::string Text(const MAC_ADDRESS& mac)
{
    char text[18];
    std::snprintf(text, sizeof text, "%02X:%02X:%02X:%02X:%02X:%02X", mac.octet[0], mac.octet[1], mac.octet[2],
                  mac.octet[3], mac.octet[4], mac.octet[5]);
    return text;
}

class ArpTest : public ::testing::Test
{
protected:
    void SetUp() override { WriteTable(KERNEL_TABLE); }
    void WriteTable(const QByteArray& text)
    {
        QFile file(TablePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(text), text.size());
    }
    QString TablePath() const { return _Dir.filePath("arp"); }

    QTemporaryDir _Dir;
    std::shared_ptr<CFakePing> _Ping = std::make_shared<CFakePing>(true);
};
}

TEST_F(ArpTest, TableForms)
{
    struct Case
    {
        const char* table;
        const char* ip;
        const char* mac;
    };
    const Case cases[] = {
        {KERNEL_TABLE, "192.168.1.10", "00:1C:42:00:00:18"},
        {KERNEL_TABLE, "192.168.1.1", "AA:BB:CC:DD:EE:0F"}, // not the line of .10
        {KERNEL_TABLE, "192.168.1.77", nullptr},            // incomplete entry
        {KERNEL_TABLE, "192.168.1.2", nullptr},
        {"? (192.168.1.10) at 0:1c:42:0:0:18 on en0 ifscope [ethernet]\n", "192.168.1.10", "00:1C:42:00:00:18"},
        {"  192.168.1.10          00-1c-42-00-00-18     dynamic\r\n", "192.168.1.10", "00:1C:42:00:00:18"},
        {"? (192.168.1.100) at 0:1c:42:0:0:18 on en0\n", "192.168.1.10", nullptr},
        {"192.168.1.10 has no address here\n", "192.168.1.10", nullptr},
        {"", "192.168.1.10", nullptr},
    };
    for (const Case& c : cases)
    {
        MAC_ADDRESS mac;
        mac.octet[0] = 0x99;
        const bool found = Arp::FindInTable(c.table, Ip(c.ip), &mac);
        EXPECT_EQ(found, c.mac != nullptr) << c.table << " / " << c.ip;
        if (c.mac)
            EXPECT_EQ(Text(mac), c.mac);
        else
            EXPECT_EQ(mac.octet[0], 0x99); // untouched
    }
    // Text after a zero byte is not table text.
    static const char after_zero[] = "header\n\0"
                                     "192.168.1.10 0x1 0x2 00:1c:42:00:00:18\n";
    const QByteArray table(after_zero, sizeof after_zero - 1);
    MAC_ADDRESS mac;
    EXPECT_FALSE(Arp::FindInTable(table, Ip("192.168.1.10"), &mac));
    EXPECT_TRUE(Arp::FindInTable(table.mid(8), Ip("192.168.1.10"), &mac));
}

TEST_F(ArpTest, LookupPingsFirstThenReadsTheTable)
{
    Arp arp(TablePath(), _Ping);
    const IP_v4 ip = Ip("192.168.1.10");
    MAC_ADDRESS mac;
    ASSERT_TRUE(arp.GetMacAddress(&ip, &mac));
    EXPECT_EQ(Text(mac), "00:1C:42:00:00:18");
    EXPECT_EQ(_Ping->_Calls, 1);
    EXPECT_EQ(_Ping->_Last, ip);
    EXPECT_EQ(_Ping->_Timeout, 100);
    EXPECT_EQ(_Ping->_Count, 2u);
    EXPECT_EQ(_Ping->_Port, 0) << "no service port: a plain echo";

    // A unit's lookup gives the ping its command port, for a check without ICMP.
    MAC_ADDRESS unit_mac;
    ASSERT_TRUE(arp.GetMacAddressOfService(&ip, 5000, &unit_mac));
    EXPECT_EQ(Text(unit_mac), "00:1C:42:00:00:18");
    EXPECT_EQ(_Ping->_Port, 5000);

    // A host that does not answer is not looked up, even if the table still lists it.
    _Ping->_Answers = false;
    MAC_ADDRESS untouched;
    EXPECT_FALSE(arp.GetMacAddress(&ip, &untouched));
    EXPECT_EQ(untouched, MAC_ADDRESS());

    // Without a ping, or without a readable table, nothing is found.
    Arp no_ping(TablePath(), nullptr);
    EXPECT_FALSE(no_ping.GetMacAddress(&ip, &mac));
    no_ping.SetPing(std::make_shared<CFakePing>(true));
    EXPECT_TRUE(no_ping.GetMacAddress(&ip, &mac));
    Arp no_table(_Dir.filePath("missing"), std::make_shared<CFakePing>(true));
    EXPECT_FALSE(no_table.GetMacAddress(&ip, &mac));
}

TEST_F(ArpTest, TextForms)
{
    Arp arp(TablePath(), _Ping);
    const QString ip = "192.168.001.010"; // the same address as 192.168.1.10
    QString mac_text = "mac=";
    ASSERT_TRUE(arp.GetMacAddress(&ip, &mac_text));
    EXPECT_EQ(mac_text, "mac=00:1C:42:00:00:18");

    std::string mac_string = "old";
    ASSERT_TRUE(arp.GetMacAddress("192.168.1.1", &mac_string));
    EXPECT_EQ(mac_string, "AA:BB:CC:DD:EE:0F");
    EXPECT_FALSE(arp.GetMacAddress("192.168.1.2", &mac_string));
    EXPECT_EQ(mac_string, "AA:BB:CC:DD:EE:0F");

    // Anything but a dotted address is refused before any ping.
    const int calls = _Ping->_Calls;
    for (const char* bad : {"192.168.1.10; reboot", "192.168.1", "-a 192.168.1.10", "", "host.local"})
    {
        EXPECT_FALSE(arp.GetMacAddress(bad, &mac_string)) << bad;
        const QString text = QString::fromLatin1(bad);
        MAC_ADDRESS mac;
        EXPECT_FALSE(arp.GetMacAddress(&text, &mac)) << bad;
    }
    EXPECT_EQ(_Ping->_Calls, calls);
    EXPECT_EQ(mac_string, "AA:BB:CC:DD:EE:0F");
}

TEST_F(ArpTest, MissingArgumentsAreReported)
{
    Arp arp(TablePath(), _Ping);
    std::string mac;
    {
        vktest::CExpectAssert expect("ip_address != NULL");
        EXPECT_FALSE(arp.GetMacAddress(static_cast<const char*>(nullptr), &mac));
    }
    vktest::CExpectAssert expect("mac_address != NULL");
    const QString ip = "192.168.1.10";
    EXPECT_FALSE(arp.GetMacAddress(&ip, static_cast<QString*>(nullptr)));
}

// The kernel's own table, with a static neighbour entry made in a namespace of the test's own:
// the lookup finds that entry as the kernel lists it, and nothing for an address the table lacks.
// The table of the namespace of the calling thread is the one read.
TEST(ArpSystemTable, FindsAStaticNeighbourOfTheKernelTable)
{
    std::string reason;
    bool found = false;
    bool missing_found = true;
    std::string mac;
    QByteArray table;
    const bool ran = vktest::RunInPrivateNetwork(
        [&]
        {
            const QString path = QStringLiteral("/proc/thread-self/net/arp");
            QFile file(path);
            if (file.open(QIODevice::ReadOnly))
                table = file.readAll();
            Arp arp(path, std::make_shared<CFakePing>(true));
            found = arp.GetMacAddress("10.99.0.7", &mac);
            std::string other;
            missing_found = arp.GetMacAddress("10.99.0.8", &other);
        },
        &reason,
        vktest::PRIVATE_BROADCAST_ROUTE + " && ip neigh add 10.99.0.7 lladdr 02:00:5e:10:20:3a dev vkv0 nud permanent");
    if (!ran)
        GTEST_SKIP() << reason;
    ASSERT_TRUE(table.contains("10.99.0.7")) << "the entry is not in the kernel's table:\n" << table.toStdString();
    EXPECT_TRUE(found);
    EXPECT_EQ(mac, "02:00:5E:10:20:3A");
    EXPECT_FALSE(missing_found);
}
