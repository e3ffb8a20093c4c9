#include "ethernet/unix/LocalHostIp.h"

#include "interface/IPv4.h"
#include "tests/ethernet/PrivateNetwork.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace
{
std::vector<std::string> Texts(const std::list<IP_v4>& list)
{
    std::vector<std::string> texts;
    for (IP_v4 address : list)
        texts.push_back(IPv4::GetInstance()->To_String(&address));
    return texts;
}
}

TEST(LocalHostIp, KeepsWhatQtCanExpressAsIPv4InOrder)
{
    const QList<QHostAddress> addresses = {
        QHostAddress("192.168.1.20"), QHostAddress("fe80::1"),     QHostAddress("::ffff:10.0.0.1"),
        QHostAddress("127.0.0.1"),    QHostAddress("2001:db8::5"), QHostAddress("192.168.1.20"),
        QHostAddress("::"),
    };
    EXPECT_EQ(Texts(LocalHostIp::ToIPv4List(addresses)),
              (std::vector<std::string>{"192.168.1.20", "10.0.0.1", "127.0.0.1", "192.168.1.20", "0.0.0.0"}));
}

TEST(LocalHostIp, ListsLoopback)
{
    const std::vector<std::string> texts = Texts(LocalHostIp::GetInstance()->List());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "127.0.0.1"), texts.end());
}

// A host of its own with loopback and one Ethernet-like address.
TEST(LocalHostIp, ListsEveryInterfaceThatIsUpInSystemOrder)
{
    std::string reason;
    const bool ran = vktest::RunInPrivateNetwork(
        [] {
            EXPECT_EQ(Texts(LocalHostIp::GetInstance()->List()), (std::vector<std::string>{"127.0.0.1", "10.99.0.1"}));
        },
        &reason, vktest::PRIVATE_BROADCAST_ROUTE);
    if (!ran)
        GTEST_SKIP() << reason;
}
