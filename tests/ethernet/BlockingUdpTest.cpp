#include "ethernet/BlockingUdp.h"

#include "tests/ethernet/LogCapture.h"
#include "tests/ethernet/LoopbackPeers.h"
#include "tests/ethernet/PrivateNetwork.h"
#include "tests/support/AssertExpectation.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using vktest::Bytes;

namespace
{
IP_v4 Loopback()
{
    IP_v4 address;
    address.octet[0] = 127;
    address.octet[3] = 1;
    return address;
}

NetworkInterface::PEER PeerAt(uint16_t port)
{
    NetworkInterface::PEER peer{};
    peer.address = Loopback();
    peer.port = port;
    return peer;
}

using Clock = std::chrono::steady_clock;

class BlockingUdpTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(_Udp.Open(Loopback(), 0, false)); }
    uint16_t Port()
    {
        NetworkInterface::NETWORK_DEVICE_DESCRIPTOR descriptor;
        EXPECT_TRUE(_Udp.GetDeviceDescritor(&descriptor));
        return descriptor.local_port;
    }

    BlockingUdp _Udp;
    vktest::CPlainUdp _Peer;
    uint8_t _Buffer[100] = {};
    NetworkInterface::PEER _From{};
    unsigned long _Length = 99;
};
}

TEST(BlockingUdpOpen, AnyAddressShowsTheChosenPortAndNoRemote)
{
    BlockingUdp udp;
    EXPECT_EQ(udp.GetDeviceString(), "");
    ASSERT_TRUE(udp.Open(false));
    EXPECT_TRUE(udp.Connected());
    NetworkInterface::NETWORK_DEVICE_DESCRIPTOR descriptor;
    ASSERT_TRUE(udp.GetDeviceDescritor(&descriptor));
    EXPECT_EQ(descriptor.type, NetworkInterface::KIVON_ETH_CONTROL_TYPE);
    EXPECT_TRUE(descriptor.ip_address.IsNull());
    EXPECT_NE(descriptor.local_port, 0);
    EXPECT_EQ(descriptor.remote_port, 0);
    EXPECT_EQ(udp.GetDeviceString(), "0.0.0.0:" + std::to_string(descriptor.local_port));

    {
        vktest::CExpectAssert expect("!_Init");
        EXPECT_FALSE(udp.Open(false));
    }
    EXPECT_TRUE(udp.Connected());
    udp.Close();
    udp.Close();
    EXPECT_FALSE(udp.Connected());
    EXPECT_TRUE(udp.Open(descriptor.local_port, false)); // opens again, even on the same port
}

TEST(BlockingUdpOpen, PortHeldElsewhereIsRefusedAndLogged)
{
    vktest::CPlainUdp holder("0.0.0.0");
    vktest::CLogCapture log;
    BlockingUdp udp;
    EXPECT_FALSE(udp.Open(holder.Port(), false));
    EXPECT_FALSE(udp.Connected());
    EXPECT_TRUE(log.Contains(QString("[BlockingUdp] Unable to bind port %1").arg(holder.Port())));
}

TEST_F(BlockingUdpTest, SendsAndReceivesWithTheSender)
{
    const NetworkInterface::PEER to = PeerAt(_Peer.Port());
    const Bytes request = {1, 2, 3, 4, 5};
    ASSERT_TRUE(_Udp.WriteData(&to, request.data(), request.size()));
    Bytes received;
    uint16_t sender = 0;
    ASSERT_TRUE(_Peer.Receive(&received, 1000, &sender));
    EXPECT_EQ(received, request);
    EXPECT_EQ(sender, Port());

    // Any sender is accepted and reported; flags stay as the caller had them.
    vktest::CPlainUdp stranger;
    ASSERT_TRUE(stranger.SendTo(Port(), {9, 8, 7}));
    _From.flags.broadcast = 1;
    ASSERT_TRUE(_Udp.ReadData(&_From, _Buffer, sizeof(_Buffer), &_Length, 1000));
    EXPECT_EQ(_Length, 3u);
    EXPECT_EQ(Bytes(_Buffer, _Buffer + 3), (Bytes{9, 8, 7}));
    EXPECT_EQ(_From.address, Loopback());
    EXPECT_EQ(_From.port, stranger.Port());
    EXPECT_EQ(_From.flags.broadcast, 1);
}

TEST_F(BlockingUdpTest, TimeOuts)
{
    // 0: only what already waits in the socket.
    auto start = Clock::now();
    EXPECT_FALSE(_Udp.ReadData(&_From, _Buffer, sizeof(_Buffer), &_Length, 0));
    EXPECT_EQ(_Length, 0u);
    EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(20));
    ASSERT_TRUE(_Peer.SendTo(Port(), {42}));
    bool got = false;
    for (int attempt = 0; attempt < 500 && !got; ++attempt)
    {
        got = _Udp.ReadData(&_From, _Buffer, sizeof(_Buffer), &_Length, 0);
        if (!got)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(got);
    EXPECT_EQ(_Length, 1u);

    // A reply later than the time-out stays for the next read.
    start = Clock::now();
    EXPECT_FALSE(_Udp.ReadData(&_From, _Buffer, sizeof(_Buffer), &_Length, 30));
    EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(30));
    ASSERT_TRUE(_Peer.SendTo(Port(), {7, 7}));
    EXPECT_TRUE(_Udp.ReadData(&_From, _Buffer, sizeof(_Buffer), &_Length, 1000));
    EXPECT_EQ(_Length, 2u);

    // Negative: waits until a datagram comes.
    std::thread late(
        [this]
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            _Peer.SendTo(Port(), {1, 2, 3});
        });
    start = Clock::now();
    EXPECT_TRUE(_Udp.ReadData(&_From, _Buffer, sizeof(_Buffer), &_Length, -1));
    EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(40));
    EXPECT_EQ(_Length, 3u);
    late.join();
}

TEST_F(BlockingUdpTest, LongDatagramIsCutToTheBuffer)
{
    ASSERT_TRUE(_Peer.SendTo(Port(), Bytes(300, 0x55)));
    ASSERT_TRUE(_Udp.ReadData(&_From, _Buffer, 10, &_Length, 1000));
    EXPECT_EQ(_Length, 10u);
    EXPECT_EQ(_Buffer[10], 0);                                                  // nothing written past the given size
    EXPECT_FALSE(_Udp.ReadData(&_From, _Buffer, sizeof(_Buffer), &_Length, 0)); // the rest is gone
}

TEST_F(BlockingUdpTest, RefusedOperations)
{
    const NetworkInterface::PEER to = PeerAt(_Peer.Port());
    uint8_t byte = 0;
    vktest::CExpectAssert expect("false", 9);
    EXPECT_FALSE(_Udp.WriteData(&byte, 1));
    EXPECT_FALSE(_Udp.WriteByte(1));
    EXPECT_EQ(_Udp.Length(), 0u);
    EXPECT_EQ(_Udp.Length(10), 0u);
    EXPECT_FALSE(_Udp.ReadData(&byte, 1, 10));
    EXPECT_FALSE(_Udp.ReadByte(&byte, 10));
    _Udp.Disconnect();
    _Udp.Flush();

    // Broadcast on a transport opened without it reaches nobody.
    NetworkInterface::PEER broadcast = to;
    broadcast.flags.broadcast = 1;
    EXPECT_FALSE(_Udp.WriteData(&broadcast, &byte, 1));
    Bytes received;
    EXPECT_FALSE(_Peer.Receive(&received, 50));
    EXPECT_TRUE(_Udp.Connected());
}

TEST(BlockingUdpClosed, OperationsFailWithTheirReport)
{
    BlockingUdp udp;
    const NetworkInterface::PEER to = PeerAt(9);
    uint8_t buffer[4];
    unsigned long length = 1;
    NetworkInterface::PEER from{};
    vktest::CExpectAssert expect("_Init", 2);
    EXPECT_FALSE(udp.WriteData(&to, buffer, 4));
    EXPECT_FALSE(udp.ReadData(&from, buffer, 4, &length, 0));
    EXPECT_EQ(length, 0u);
}

TEST(BlockingUdpBroadcast, ReachesTheLocalNetwork)
{
    std::string reason;
    const bool ran = vktest::RunInPrivateNetwork(
        []
        {
            vktest::CPlainUdp listener("0.0.0.0");
            BlockingUdp udp;
            ASSERT_TRUE(udp.Open(true));
            NetworkInterface::PEER to{};
            to.port = listener.Port();
            to.flags.broadcast = 1;
            const uint8_t hello[] = {'h', 'i'};
            ASSERT_TRUE(udp.WriteData(&to, hello, sizeof(hello)));
            Bytes received;
            ASSERT_TRUE(listener.Receive(&received, 1000));
            EXPECT_EQ(received, (Bytes{'h', 'i'}));
        },
        &reason, vktest::PRIVATE_BROADCAST_ROUTE);
    if (!ran)
        GTEST_SKIP() << reason;
}
