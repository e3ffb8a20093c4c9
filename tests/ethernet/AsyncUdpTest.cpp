#include "ethernet/AsyncUdp.h"

#include "tests/ethernet/LogCapture.h"
#include "tests/ethernet/LoopbackPeers.h"
#include "tests/ethernet/PrivateNetwork.h"
#include "tests/support/AssertExpectation.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <mutex>
#include <thread>

#include <sys/socket.h>

using vktest::Bytes;
using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

namespace
{
IP_v4 Ip(uint8_t a, uint8_t b, uint8_t c, uint8_t d)
{
    IP_v4 address;
    address.octet[0] = a;
    address.octet[1] = b;
    address.octet[2] = c;
    address.octet[3] = d;
    return address;
}

const IP_v4 LOOPBACK = Ip(127, 0, 0, 1);

NetworkInterface::PEER PeerAt(uint16_t port, IP_v4 address = LOOPBACK)
{
    NetworkInterface::PEER peer{};
    peer.address = address;
    peer.port = port;
    return peer;
}

Bytes Numbered(std::size_t size, uint32_t number)
{
    Bytes bytes(size, static_cast<uint8_t>(number));
    std::memcpy(bytes.data(), &number, std::min<std::size_t>(4, size));
    return bytes;
}

uint32_t NumberOf(const Bytes& bytes)
{
    uint32_t number = 0;
    std::memcpy(&number, bytes.data(), std::min<std::size_t>(4, bytes.size()));
    return number;
}

uint16_t PortOf(AsyncUdp& udp)
{
    NetworkInterface::NETWORK_DEVICE_DESCRIPTOR descriptor;
    EXPECT_TRUE(udp.GetDeviceDescritor(&descriptor));
    return descriptor.local_port;
}

// A queue-mode transport on loopback and a plain socket as its peer.
class AsyncUdpQueueTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(_Udp.Open(LOOPBACK, 0, false)); }

    bool Read(Bytes* data, long timeout, unsigned long capacity = AsyncUdp::MAX_PAYLOAD)
    {
        data->assign(capacity + 1, 0xAA);
        _From.flags.broadcast = 1;
        if (!_Udp.ReadData(&_From, data->data(), capacity, &_Length, timeout))
            return false;
        EXPECT_EQ((*data)[capacity], 0xAA); // never written past the capacity
        data->resize(_Length);
        return true;
    }

    AsyncUdp _Udp;
    vktest::CPlainUdp _Peer;
    NetworkInterface::PEER _From{};
    unsigned long _Length = 0;
};
}

TEST(AsyncUdpOpen, IdentityRefusalsAndReopening)
{
    AsyncUdp udp;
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
    udp.Disconnect(); // does nothing
    EXPECT_TRUE(udp.Connected());

    // A port that another socket holds.
    vktest::CPlainUdp holder("0.0.0.0");
    AsyncUdp second;
    {
        vktest::CLogCapture log;
        EXPECT_FALSE(second.Open(holder.Port(), false));
        EXPECT_TRUE(log.Contains(QString("[AsyncUdp] Unable to bind port %1").arg(holder.Port())));
    }
    EXPECT_FALSE(second.Connected());
    EXPECT_TRUE(second.Open(LOOPBACK, 0, false));

    udp.Close();
    udp.Close();
    EXPECT_FALSE(udp.Connected());
    EXPECT_TRUE(udp.Open(descriptor.local_port, false));
}

TEST_F(AsyncUdpQueueTest, DatagramsArriveInOrderWithTheirSender)
{
    const Bytes sizes_sent[] = {Numbered(1, 1), Numbered(100, 2), Numbered(AsyncUdp::MAX_PAYLOAD, 3), Bytes()};
    for (const Bytes& datagram : sizes_sent)
        ASSERT_TRUE(_Peer.SendTo(PortOf(_Udp), datagram));
    for (const Bytes& expected : sizes_sent)
    {
        Bytes received;
        ASSERT_TRUE(Read(&received, 1000));
        EXPECT_EQ(received, expected);
        EXPECT_EQ(_From.address, LOOPBACK);
        EXPECT_EQ(_From.port, _Peer.Port());
        EXPECT_EQ(_From.flags.broadcast, 0);
    }
}

TEST_F(AsyncUdpQueueTest, EmptyAndOversizeDatagrams)
{
    // An empty datagram is a record of the peer alone: length 0, without any report.
    ASSERT_TRUE(_Peer.SendTo(PortOf(_Udp), Bytes()));
    Bytes empty;
    ASSERT_TRUE(Read(&empty, 1000));
    EXPECT_TRUE(empty.empty());
    EXPECT_EQ(_Udp.Length(), 0u);

    // Longer than the largest payload: counted and dropped whole, never handed over cut; the
    // largest itself and the next datagram still arrive.
    ASSERT_TRUE(_Peer.SendTo(PortOf(_Udp), Bytes(AsyncUdp::MAX_PAYLOAD + 1, 0x33)));
    ASSERT_TRUE(_Peer.SendTo(PortOf(_Udp), Bytes(9000, 0x34)));
    ASSERT_TRUE(_Peer.SendTo(PortOf(_Udp), Bytes(AsyncUdp::MAX_PAYLOAD, 0x35)));
    Bytes received;
    ASSERT_TRUE(Read(&received, 1000));
    EXPECT_EQ(received, Bytes(AsyncUdp::MAX_PAYLOAD, 0x35));
    EXPECT_EQ(_Udp.GetRxOversizeDatagrams(), 2u);
    EXPECT_FALSE(Read(&received, 0));
}

TEST_F(AsyncUdpQueueTest, DatagramLongerThanTheReaderIsSkipped)
{
    ASSERT_TRUE(_Peer.SendTo(PortOf(_Udp), Numbered(100, 1)));
    ASSERT_TRUE(_Peer.SendTo(PortOf(_Udp), Numbered(10, 2)));
    Bytes received;
    ASSERT_TRUE(Read(&received, 1000, 50));
    EXPECT_EQ(received, Numbered(10, 2));

    // Nothing else comes: false, length 0, and the peer names the dropped datagram's sender.
    vktest::CPlainUdp other;
    ASSERT_TRUE(other.SendTo(PortOf(_Udp), Numbered(100, 3)));
    EXPECT_FALSE(Read(&received, 100, 50));
    EXPECT_EQ(_Length, 0u);
    EXPECT_EQ(_From.port, other.Port());
}

TEST_F(AsyncUdpQueueTest, TimeOutsAndLateReplies)
{
    Bytes received;
    auto start = Clock::now();
    EXPECT_FALSE(Read(&received, 0));
    EXPECT_EQ(_Udp.Length(), 0u);
    EXPECT_LT(Clock::now() - start, milliseconds(20));

    start = Clock::now();
    EXPECT_FALSE(Read(&received, 30));
    EXPECT_GE(Clock::now() - start, milliseconds(30));
    ASSERT_TRUE(_Peer.SendTo(PortOf(_Udp), Numbered(5, 9))); // the late reply
    EXPECT_EQ(_Udp.Length(1000), 5u);
    ASSERT_TRUE(Read(&received, 0));
    EXPECT_EQ(received, Numbered(5, 9));

    std::thread late(
        [this]
        {
            std::this_thread::sleep_for(milliseconds(50));
            _Peer.SendTo(PortOf(_Udp), Numbered(3, 4));
        });
    start = Clock::now();
    EXPECT_TRUE(Read(&received, -1));
    EXPECT_GE(Clock::now() - start, milliseconds(40));
    late.join();

    // Flush drops what waits.
    ASSERT_TRUE(_Peer.SendTo(PortOf(_Udp), Numbered(3, 5)));
    ASSERT_EQ(_Udp.Length(1000), 3u);
    _Udp.Flush();
    EXPECT_EQ(_Udp.Length(), 0u);
}

TEST_F(AsyncUdpQueueTest, ReceiveQueueIsBoundedAndCountsWhatItDrops)
{
    vktest::CLogCapture log;
    // Nobody reads: the queue fills and further datagrams are dropped, not stored.
    const std::size_t fits = AsyncUdp::RX_QUEUE_CAPACITY / (AsyncUdp::MAX_PAYLOAD + 9);
    uint32_t sent = 0;
    const auto deadline = Clock::now() + milliseconds(3000);
    while (_Udp.GetRxDroppedDatagrams() == 0 && Clock::now() < deadline)
    {
        ASSERT_TRUE(_Peer.SendTo(PortOf(_Udp), Numbered(AsyncUdp::MAX_PAYLOAD, sent++)));
        std::this_thread::sleep_for(milliseconds(1));
    }
    ASSERT_GT(_Udp.GetRxDroppedDatagrams(), 0u);
    EXPECT_TRUE(log.WaitFor("[AsyncUdp] Receive queue full, datagram dropped"));

    // What was kept comes out whole and in order, and the queue takes datagrams again.
    Bytes received;
    std::size_t kept = 0;
    uint32_t previous = 0;
    while (Read(&received, 0))
    {
        EXPECT_EQ(received.size(), AsyncUdp::MAX_PAYLOAD);
        if (kept > 0)
        {
            EXPECT_GT(NumberOf(received), previous);
        }
        previous = NumberOf(received);
        ++kept;
    }
    EXPECT_EQ(kept, fits);
    ASSERT_TRUE(_Peer.SendTo(PortOf(_Udp), Numbered(10, 77)));
    ASSERT_TRUE(Read(&received, 1000));
    EXPECT_EQ(NumberOf(received), 77u);
}

TEST_F(AsyncUdpQueueTest, SendsGoOutInCallOrder)
{
    const NetworkInterface::PEER to = PeerAt(_Peer.Port());
    for (uint32_t number = 0; number < 3; ++number)
    {
        const Bytes datagram = Numbered(20, number);
        ASSERT_TRUE(_Udp.WriteData(&to, datagram.data(), datagram.size()));
    }
    for (uint32_t number = 0; number < 3; ++number)
    {
        Bytes received;
        uint16_t sender = 0;
        ASSERT_TRUE(_Peer.Receive(&received, 1000, &sender));
        EXPECT_EQ(received, Numbered(20, number));
        EXPECT_EQ(sender, PortOf(_Udp));
    }
}

TEST_F(AsyncUdpQueueTest, WritesThatCannotGoAreRefused)
{
    const NetworkInterface::PEER to = PeerAt(_Peer.Port());
    const Bytes too_long(AsyncUdp::MAX_PAYLOAD + 1, 1);
    {
        vktest::CExpectAssert expect("data_length <= sizeof(_Tx_Message.data)");
        EXPECT_FALSE(_Udp.WriteData(&to, too_long.data(), too_long.size()));
    }
    NetworkInterface::PEER broadcast = to;
    broadcast.flags.broadcast = 1;
    uint8_t byte = 1;
    {
        vktest::CExpectAssert expect("false");
        EXPECT_FALSE(_Udp.WriteData(&broadcast, &byte, 1));
    }
    {
        vktest::CExpectAssert null_data("data != NULL");
        vktest::CExpectAssert zero_length("data_length > 0");
        EXPECT_FALSE(_Udp.WriteData(&to, nullptr, 1));
        EXPECT_FALSE(_Udp.WriteData(&to, &byte, 0));
    }
    Bytes received;
    EXPECT_FALSE(_Peer.Receive(&received, 50)); // none of them reached the peer

    _Udp.Close();
    {
        vktest::CExpectAssert expect("_Init");
        EXPECT_FALSE(_Udp.WriteData(&to, &byte, 1));
    }
}

TEST_F(AsyncUdpQueueTest, StreamOperationsAreRefused)
{
    uint8_t byte = 0;
    vktest::CExpectAssert expect("false", 4);
    EXPECT_FALSE(_Udp.WriteData(&byte, 1));
    EXPECT_FALSE(_Udp.WriteByte(1));
    EXPECT_FALSE(_Udp.ReadData(&byte, 1, 0));
    EXPECT_FALSE(_Udp.ReadByte(&byte, 0));
}

TEST(AsyncUdpCallback, EveryDatagramIsHandedOver)
{
    std::mutex mutex;
    std::vector<std::pair<Bytes, uint16_t>> seen;
    AsyncUdp udp(
        [&](AsyncUdp::DATAGRAM* datagram, unsigned long length)
        {
            std::lock_guard<std::mutex> lock(mutex);
            seen.emplace_back(Bytes(datagram->data, datagram->data + length), datagram->peer.port);
            EXPECT_EQ(datagram->peer.flags.broadcast, 0);
        });
    ASSERT_TRUE(udp.Open(LOOPBACK, 0, false));
    vktest::CPlainUdp peer;
    ASSERT_TRUE(peer.SendTo(PortOf(udp), Numbered(30, 1)));
    ASSERT_TRUE(peer.SendTo(PortOf(udp), Bytes()));
    const auto deadline = Clock::now() + milliseconds(2000);
    for (;;)
    {
        {
            std::lock_guard<std::mutex> lock(mutex);
            if (seen.size() == 2 || Clock::now() > deadline)
                break;
        }
        std::this_thread::sleep_for(milliseconds(1));
    }
    std::lock_guard<std::mutex> lock(mutex);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].first, Numbered(30, 1));
    EXPECT_EQ(seen[0].second, peer.Port());
    EXPECT_TRUE(seen[1].first.empty());

    uint8_t buffer[4];
    NetworkInterface::PEER from{};
    unsigned long length = 0;
    vktest::CExpectAssert expect("_Rx_Queue != NULL", 2);
    EXPECT_FALSE(udp.ReadData(&from, buffer, sizeof(buffer), &length, 0));
    EXPECT_EQ(udp.Length(), 0u);
}

TEST(AsyncUdpCallback, CloseFromInsideTheCallbackDoesNotWait)
{
    std::atomic<int> calls{0};
    AsyncUdp* self = nullptr;
    AsyncUdp udp(
        [&](AsyncUdp::DATAGRAM*, unsigned long)
        {
            ++calls;
            self->Close();
        });
    self = &udp;
    ASSERT_TRUE(udp.Open(LOOPBACK, 0, false));
    vktest::CPlainUdp peer;
    ASSERT_TRUE(peer.SendTo(PortOf(udp), {1}));
    const auto deadline = Clock::now() + milliseconds(2000);
    while (udp.Connected() && Clock::now() < deadline)
        std::this_thread::sleep_for(milliseconds(1));
    EXPECT_FALSE(udp.Connected());
    EXPECT_EQ(calls.load(), 1);
    ASSERT_TRUE(udp.Open(LOOPBACK, 0, false)); // the finished thread is collected here
    ASSERT_TRUE(peer.SendTo(PortOf(udp), {2}));
}

// In a namespace of its own with a slow loopback (a token bucket on lo), the socket's send
// buffer fills, so sends wait in the transmit queue and go out from their completions.
TEST(AsyncUdpBackPressure, QueuedSendsGoOutInOrderAndPastAFailure)
{
    std::string reason;
    const bool ran = vktest::RunInPrivateNetwork(
        []
        {
            vktest::CPlainUdp peer;
            int size = 4 * 1024 * 1024;
            ::setsockopt(peer.Handle(), SOL_SOCKET, SO_RCVBUFFORCE, &size, sizeof(size));
            AsyncUdp udp;
            ASSERT_TRUE(udp.Open(LOOPBACK, 0, false));
            const NetworkInterface::PEER to = PeerAt(peer.Port());
            const NetworkInterface::PEER nowhere = PeerAt(9, Ip(10, 1, 2, 3)); // no route here

            const uint32_t count = 80;
            for (uint32_t number = 0; number < count; ++number)
            {
                const Bytes datagram = Numbered(AsyncUdp::MAX_PAYLOAD, number);
                ASSERT_TRUE(udp.WriteData(&to, datagram.data(), datagram.size()));
                if (number == count / 2)
                {
                    // Queued behind the others, it fails when its turn comes; the rest goes on.
                    EXPECT_TRUE(udp.WriteData(&nowhere, datagram.data(), 10));
                }
            }
            for (uint32_t number = 0; number < count; ++number)
            {
                Bytes received;
                ASSERT_TRUE(peer.Receive(&received, 5000)) << number;
                EXPECT_EQ(received, Numbered(AsyncUdp::MAX_PAYLOAD, number));
            }
            EXPECT_EQ(udp.GetTxFailedDatagrams(), 1u);

            // A send that fails at once is refused, and the next one still goes.
            uint8_t byte = 1;
            const auto deadline = Clock::now() + milliseconds(5000);
            bool refused = false;
            while (!refused && Clock::now() < deadline)
                refused = !udp.WriteData(&nowhere, &byte, 1);
            EXPECT_TRUE(refused);
            ASSERT_TRUE(udp.WriteData(&to, &byte, 1));
            Bytes received;
            EXPECT_TRUE(peer.Receive(&received, 5000));
        },
        &reason, "tc qdisc add dev lo root tbf rate 20mbit burst 20kb limit 8mb");
    if (!ran)
        GTEST_SKIP() << reason;
}

TEST(AsyncUdpBroadcast, ReachesTheLocalNetwork)
{
    std::string reason;
    const bool ran = vktest::RunInPrivateNetwork(
        []
        {
            vktest::CPlainUdp listener("0.0.0.0");
            AsyncUdp udp;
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
