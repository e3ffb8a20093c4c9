#include "interface/IPv4.h"
#include "interface/MacAddress.h"

#include <QtGlobal>

#include <algorithm>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace
{
IP_v4 Ip(int a, int b, int c, int d)
{
    return IP_v4{{std::uint8_t(a), std::uint8_t(b), std::uint8_t(c), std::uint8_t(d)}};
}
MAC_ADDRESS Mac(int a, int b, int c, int d, int e, int f)
{
    return MAC_ADDRESS{
        {std::uint8_t(a), std::uint8_t(b), std::uint8_t(c), std::uint8_t(d), std::uint8_t(e), std::uint8_t(f)}};
}
}

TEST(IPv4, ValidTextsParseToTheirOctets)
{
    struct Case
    {
        const char* text;
        IP_v4 expected;
        const char* formatted;
    };
    const Case cases[] = {
        {"192.168.0.10", Ip(192, 168, 0, 10), "192.168.0.10"},
        {"192.168.001.010", Ip(192, 168, 1, 10), "192.168.1.10"},
        {"0.0.0.0", Ip(0, 0, 0, 0), "0.0.0.0"},
        {"255.255.255.255", Ip(255, 255, 255, 255), "255.255.255.255"},
        {"1.2.3.4", Ip(1, 2, 3, 4), "1.2.3.4"},
        {"09.199.249.250", Ip(9, 199, 249, 250), "9.199.249.250"},
    };
    for (const Case& c : cases)
    {
        const QString text = QString::fromLatin1(c.text);
        EXPECT_TRUE(IPv4::GetInstance()->Validate(&text)) << c.text;
        IP_v4 parsed = Ip(7, 7, 7, 7);
        ASSERT_TRUE(IPv4::GetInstance()->From_QString(&text, &parsed)) << c.text;
        EXPECT_EQ(parsed, c.expected) << c.text;
        EXPECT_EQ(IPv4::GetInstance()->To_QString(&parsed), QString::fromLatin1(c.formatted)) << c.text;
        EXPECT_EQ(IPv4::GetInstance()->To_String(&parsed), std::string(c.formatted)) << c.text;

        const std::string narrow(c.text);
        IP_v4 from_std;
        ASSERT_TRUE(IPv4::GetInstance()->From_String(&narrow, &from_std)) << c.text;
        EXPECT_EQ(from_std, c.expected) << c.text;
    }
}

TEST(IPv4, InvalidTextsAreRefusedAndLeaveTheAddress)
{
    const char* const invalid[] = {
        "",           "256.1.1.1", "1.2.3",       "1.2.3.4.5", "1.2.3.-4",         " 1.2.3.4",
        "1.2.3.4 ",   "1.2.3.4\n", "1.2.3.4\r\n", "\n1.2.3.4", "1.2.3.4\n5.6.7.8", "1..2.3",
        "1.2.3.0004", "1.2.3.4.",  "a.b.c.d",     "1,2,3,4",   "300.300.300.300",  "1.2.3.4x"};
    for (const char* t : invalid)
    {
        const QString text = QString::fromLatin1(t);
        EXPECT_FALSE(IPv4::GetInstance()->Validate(&text)) << '[' << t << ']';
        IP_v4 kept = Ip(10, 20, 30, 40);
        EXPECT_FALSE(IPv4::GetInstance()->From_QString(&text, &kept)) << '[' << t << ']';
        EXPECT_EQ(kept, Ip(10, 20, 30, 40)) << '[' << t << ']';
        const std::string narrow(t);
        EXPECT_FALSE(IPv4::GetInstance()->From_String(&narrow, &kept)) << '[' << t << ']';
        EXPECT_EQ(kept, Ip(10, 20, 30, 40)) << '[' << t << ']';
    }
    // Digits of other scripts are no address digits.
    const QString arabic = QString::fromUtf8("\u0661.\u0662.\u0663.\u0664");
    EXPECT_FALSE(IPv4::GetInstance()->Validate(&arabic));
    // A NUL inside the text ends nothing: the whole text must match.
    const std::string with_nul("1.2.3.4\0", 8);
    IP_v4 kept;
    EXPECT_FALSE(IPv4::GetInstance()->From_String(&with_nul, &kept));
}

TEST(IPv4, QStringFormattingAppendsWhileStdStringReplaces)
{
    const IP_v4 address = Ip(10, 0, 0, 1);
    QString text = QStringLiteral("ip=");
    IPv4::GetInstance()->To_QString(&address, &text);
    IPv4::GetInstance()->To_QString(&address, &text);
    EXPECT_EQ(text, "ip=10.0.0.110.0.0.1");

    std::string narrow = "previous contents";
    IPv4::GetInstance()->To_String(&address, &narrow);
    EXPECT_EQ(narrow, "10.0.0.1");
}

TEST(IPv4, ComparesAsOneUnsignedValue)
{
    EXPECT_TRUE(Ip(0, 0, 0, 0).IsNull());
    EXPECT_FALSE(Ip(0, 0, 0, 1).IsNull());
    EXPECT_EQ(IP_v4::FromUInt32(Ip(192, 168, 3, 4).ToUInt32()), Ip(192, 168, 3, 4));
    EXPECT_NE(Ip(1, 2, 3, 4), Ip(4, 3, 2, 1));
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
    // The hosts of one /24 network sort by their last octet.
    std::vector<IP_v4> hosts = {Ip(192, 168, 0, 200), Ip(192, 168, 0, 3), Ip(192, 168, 0, 17)};
    std::sort(hosts.begin(), hosts.end());
    EXPECT_EQ(hosts[0], Ip(192, 168, 0, 3));
    EXPECT_EQ(hosts[1], Ip(192, 168, 0, 17));
    EXPECT_EQ(hosts[2], Ip(192, 168, 0, 200));
#endif
}

TEST(MacAddress, ValidTextsParseToTheirOctets)
{
    struct Case
    {
        const char* text;
        MAC_ADDRESS expected;
        const char* formatted;
    };
    const Case cases[] = {
        {"0-1a:2B-3c:4D:5e", Mac(0, 26, 43, 60, 77, 94), "00:1A:2B:3C:4D:5E"},
        {"00:1A:2B:3C:4D:5E", Mac(0, 26, 43, 60, 77, 94), "00:1A:2B:3C:4D:5E"},
        {"ff-ff-ff-ff-ff-ff", Mac(255, 255, 255, 255, 255, 255), "FF:FF:FF:FF:FF:FF"},
        {"1:2:3:4:5:6", Mac(1, 2, 3, 4, 5, 6), "01:02:03:04:05:06"},
    };
    for (const Case& c : cases)
    {
        const QString text = QString::fromLatin1(c.text);
        EXPECT_TRUE(MacAddress::GetInstance()->Validate(&text)) << c.text;
        MAC_ADDRESS parsed = Mac(9, 9, 9, 9, 9, 9);
        ASSERT_TRUE(MacAddress::GetInstance()->From_QString(&text, &parsed)) << c.text;
        EXPECT_EQ(parsed, c.expected) << c.text;
        EXPECT_EQ(MacAddress::GetInstance()->To_QString(&parsed), QString::fromLatin1(c.formatted)) << c.text;
    }
}

TEST(MacAddress, InvalidTextsAreRefusedAndLeaveTheAddress)
{
    const char* const invalid[] = {"",
                                   "001:1A:2B:3C:4D:5E",
                                   "00:1A:2B:3C:4D",
                                   "00:1A:2B:3C:4D:5E:6F",
                                   "00.1A.2B.3C.4D.5E",
                                   "00:1A:2B:3C:4D:5G",
                                   "00:1A:2B:3C:4D:5E\n",
                                   " 00:1A:2B:3C:4D:5E",
                                   "00:1A:2B:3C:4D:5E ",
                                   "00::1A:2B:3C:4D:5E",
                                   "00:1A:2B:3C:4D:",
                                   "001A2B3C4D5E"};
    for (const char* t : invalid)
    {
        const QString text = QString::fromLatin1(t);
        EXPECT_FALSE(MacAddress::GetInstance()->Validate(&text)) << '[' << t << ']';
        MAC_ADDRESS kept = Mac(1, 2, 3, 4, 5, 6);
        EXPECT_FALSE(MacAddress::GetInstance()->From_QString(&text, &kept)) << '[' << t << ']';
        EXPECT_EQ(kept, Mac(1, 2, 3, 4, 5, 6)) << '[' << t << ']';
    }
}

TEST(MacAddress, FormattingAppends)
{
    const MAC_ADDRESS address = Mac(0xAB, 0, 1, 0x10, 0xFE, 7);
    QString text;
    MacAddress::GetInstance()->To_QString(&address, &text);
    MacAddress::GetInstance()->To_QString(&address, &text);
    EXPECT_EQ(text, "AB:00:01:10:FE:07AB:00:01:10:FE:07");
}

TEST(AddressConverters, UsableFromSeveralThreadsAtOnce)
{
    std::vector<std::thread> threads;
    std::vector<int> failures(4, 0);
    for (int t = 0; t < 4; ++t)
    {
        threads.emplace_back(
            [t, &failures]
            {
                for (int i = 0; i < 500; ++i)
                {
                    const IP_v4 address = Ip(10, t, i / 256, i % 256);
                    const QString text = IPv4::GetInstance()->To_QString(&address);
                    IP_v4 back;
                    if (!IPv4::GetInstance()->From_QString(&text, &back) || back != address)
                        ++failures[t];
                    const MAC_ADDRESS mac = Mac(t, i % 256, 1, 2, 3, 4);
                    const QString mac_text = MacAddress::GetInstance()->To_QString(&mac);
                    MAC_ADDRESS mac_back;
                    if (!MacAddress::GetInstance()->From_QString(&mac_text, &mac_back) || mac_back != mac)
                        ++failures[t];
                }
            });
    }
    for (std::thread& thread : threads)
        thread.join();
    for (int t = 0; t < 4; ++t)
        EXPECT_EQ(failures[t], 0) << t;
}
