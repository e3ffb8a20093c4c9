#include "ethernet/AsyncTcpClient.h"

#include "tests/ethernet/LogCapture.h"
#include "tests/ethernet/LoopbackPeers.h"
#include "tests/support/AssertExpectation.h"

#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

using vktest::Bytes;
using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

namespace
{
IP_v4 Loopback()
{
    IP_v4 address;
    address.octet[0] = 127;
    address.octet[3] = 1;
    return address;
}

Bytes Counting(std::size_t count, std::size_t first = 0)
{
    Bytes bytes(count);
    for (std::size_t i = 0; i < count; ++i)
        bytes[i] = static_cast<uint8_t>((first + i) % 251);
    return bytes;
}

// A client connected to a loopback server that the test drives.
class AsyncTcpClientTest : public ::testing::Test
{
protected:
    void SetUp() override { Connect(_Client); }

    void Connect(AsyncTcpClient& client)
    {
        ASSERT_TRUE(client.Open(Loopback(), _Server.Port()));
        ASSERT_TRUE(client.Connect());
        ASSERT_TRUE(_Server.Accept(1000));
    }

    // Waits, bounded, until the client holds count bytes.
    bool WaitForLength(AsyncTcpClient& client, unsigned long count)
    {
        const auto deadline = Clock::now() + milliseconds(2000);
        while (client.Length() < count && Clock::now() < deadline)
            client.Length(20);
        return client.Length() == count;
    }

    vktest::CPlainTcpServer _Server;
    AsyncTcpClient _Client{AsyncTcpClient::FIFO_MODE};
};
}

TEST_F(AsyncTcpClientTest, ConnectionIdentityAndEcho)
{
    EXPECT_TRUE(_Client.Connected());
    EXPECT_TRUE(_Client.Connect()); // already connected: nothing else happens

    NetworkInterface::NETWORK_DEVICE_DESCRIPTOR descriptor;
    ASSERT_TRUE(_Client.GetDeviceDescritor(&descriptor));
    EXPECT_EQ(descriptor.type, NetworkInterface::KIVON_ETH_CONTROL_TYPE);
    EXPECT_EQ(descriptor.ip_address, Loopback());
    EXPECT_EQ(descriptor.remote_port, _Server.Port());
    EXPECT_EQ(descriptor.local_port, _Server.ClientPort());
    // The peer's address with the client's own port.
    EXPECT_EQ(_Client.GetDeviceString(), "127.0.0.1:" + std::to_string(_Server.ClientPort()));

    const Bytes request = Counting(64);
    ASSERT_TRUE(_Client.WriteData(request.data(), request.size()));
    ASSERT_TRUE(_Client.WriteByte(0xEE));
    Bytes received;
    ASSERT_TRUE(_Server.Receive(&received, 65, 1000));
    EXPECT_EQ(Bytes(received.begin(), received.begin() + 64), request);
    EXPECT_EQ(received[64], 0xEE);

    // A whole transmit FIFO's worth in one write.
    const Bytes largest = Counting(AsyncTcpClient::BUFFER_SIZE, 3);
    ASSERT_TRUE(_Client.WriteData(largest.data(), largest.size()));
    ASSERT_TRUE(_Server.Receive(&received, largest.size(), 1000));
    EXPECT_EQ(received, largest);

    ASSERT_TRUE(_Server.Send({1, 2, 3}));
    uint8_t reply[3] = {};
    ASSERT_TRUE(_Client.ReadData(reply, 2, 1000));
    ASSERT_TRUE(_Client.ReadByte(reply + 2, 1000));
    EXPECT_EQ(Bytes(reply, reply + 3), (Bytes{1, 2, 3}));
}

TEST_F(AsyncTcpClientTest, PartialReadsAndTimeOuts)
{
    uint8_t buffer[10];
    // 0: no wait on an empty buffer.
    auto start = Clock::now();
    EXPECT_FALSE(_Client.ReadByte(buffer, 0));
    EXPECT_EQ(_Client.Length(0), 0u);
    EXPECT_LT(Clock::now() - start, milliseconds(20));

    // Too few bytes: false at the time-out, and the bytes stay for the next read.
    ASSERT_TRUE(_Server.Send(Counting(6)));
    ASSERT_TRUE(WaitForLength(_Client, 6));
    start = Clock::now();
    EXPECT_FALSE(_Client.ReadData(buffer, 10, 40));
    EXPECT_GE(Clock::now() - start, milliseconds(40));
    EXPECT_EQ(_Client.Length(), 6u);
    ASSERT_TRUE(_Client.ReadData(buffer, 6, 0));
    EXPECT_EQ(Bytes(buffer, buffer + 6), Counting(6));

    // A read completes from several arrivals.
    std::thread trickle(
        [this]
        {
            for (uint8_t i = 0; i < 10; i += 2)
            {
                _Server.Send({i, static_cast<uint8_t>(i + 1)});
                std::this_thread::sleep_for(milliseconds(5));
            }
        });
    EXPECT_TRUE(_Client.ReadData(buffer, 10, 2000));
    trickle.join();
    EXPECT_EQ(Bytes(buffer, buffer + 10), (Bytes{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));

    // Negative: waits as long as it takes.
    std::thread late(
        [this]
        {
            std::this_thread::sleep_for(milliseconds(50));
            _Server.Send({0x42});
        });
    start = Clock::now();
    EXPECT_TRUE(_Client.ReadByte(buffer, -1));
    EXPECT_GE(Clock::now() - start, milliseconds(40));
    EXPECT_EQ(buffer[0], 0x42);
    late.join();
}

TEST_F(AsyncTcpClientTest, PeerCloseThenReconnect)
{
    _Server.CloseClient();
    // The client does not notice by itself; its reads time out and its sends fail.
    EXPECT_TRUE(_Client.Connected());
    uint8_t byte;
    EXPECT_FALSE(_Client.ReadByte(&byte, 30));
    bool refused = false;
    for (int attempt = 0; attempt < 100 && !refused; ++attempt)
    {
        refused = !_Client.WriteByte(1);
        if (!refused)
            std::this_thread::sleep_for(milliseconds(5));
    }
    EXPECT_TRUE(refused);

    _Client.Disconnect();
    EXPECT_FALSE(_Client.Connected());
    NetworkInterface::NETWORK_DEVICE_DESCRIPTOR untouched;
    untouched.local_port = 7;
    EXPECT_FALSE(_Client.GetDeviceDescritor(&untouched));
    EXPECT_EQ(untouched.local_port, 7);
    const std::string previous = _Client.GetDeviceString();
    EXPECT_FALSE(previous.empty());

    ASSERT_TRUE(_Client.Connect());
    ASSERT_TRUE(_Server.Accept(1000));
    EXPECT_NE(_Client.GetDeviceString(), previous);
    ASSERT_TRUE(_Server.Send({5}));
    EXPECT_TRUE(_Client.ReadByte(&byte, 1000));
    EXPECT_EQ(byte, 5);
}

TEST_F(AsyncTcpClientTest, FullTransmitBufferRefusesTheWriteWhole)
{
    // The server reads nothing: the socket buffers fill, then the transmit FIFO.
    const Bytes chunk = Counting(4096);
    std::size_t accepted = 0;
    bool refused = false;
    for (int attempt = 0; attempt < 20000 && !refused; ++attempt)
    {
        const Bytes data = Counting(chunk.size(), accepted);
        if (_Client.WriteData(data.data(), data.size()))
            accepted += data.size();
        else
            refused = true;
    }
    ASSERT_TRUE(refused);
    EXPECT_EQ(_Client.GetTxRefusedBytes(), 4096u);
    {
        vktest::CExpectAssert expect("_Tx_Fifo->PushData(data, data_length)");
        const Bytes too_long(AsyncTcpClient::BUFFER_SIZE + 1, 0);
        EXPECT_FALSE(_Client.WriteData(too_long.data(), too_long.size()));
    }

    // Once the server reads, everything accepted arrives whole and in order, and the client
    // sends again.
    Bytes received;
    ASSERT_TRUE(_Server.Receive(&received, accepted, 10000));
    EXPECT_EQ(received, Counting(accepted));
    const Bytes more = Counting(100, accepted);
    ASSERT_TRUE(_Client.WriteData(more.data(), more.size()));
    ASSERT_TRUE(_Server.Receive(&received, 100, 2000));
    EXPECT_EQ(received, more);
}

TEST_F(AsyncTcpClientTest, FlushDuringASendNeverCorruptsTheNextFrame)
{
    std::size_t accepted = 0;
    for (int attempt = 0; attempt < 20000; ++attempt)
    {
        const Bytes data = Counting(4096, accepted);
        if (!_Client.WriteData(data.data(), data.size()))
            break;
        accepted += data.size();
    }
    // A send is in flight and the FIFO is full. Flush drops what waits; the frame written next
    // must follow the send in flight, not overwrite it.
    _Client.Flush();
    const Bytes frame(AsyncTcpClient::BUFFER_SIZE, 0xFE); // as large as the staging buffer
    ASSERT_TRUE(_Client.WriteData(frame.data(), frame.size()));

    Bytes stream;
    Bytes piece;
    while (stream.size() < frame.size() ||
           !std::equal(frame.begin(), frame.end(), stream.end() - static_cast<long>(frame.size())))
    {
        ASSERT_TRUE(_Server.ReceiveSome(&piece, 10000)) << stream.size() << " bytes received";
        stream.insert(stream.end(), piece.begin(), piece.end());
        ASSERT_LE(stream.size(), accepted + frame.size());
    }
    const Bytes sent_before(stream.begin(), stream.end() - static_cast<long>(frame.size()));
    EXPECT_EQ(sent_before, Counting(sent_before.size()));
    EXPECT_FALSE(_Server.ReceiveSome(&piece, 50)); // nothing of the flushed bytes follows
}

TEST_F(AsyncTcpClientTest, FullReceiveBufferDropsWholeChunksAndCountsThem)
{
    ASSERT_TRUE(_Server.Send(Counting(8000)));
    ASSERT_TRUE(WaitForLength(_Client, 8000));
    {
        vktest::CLogCapture log;
        ASSERT_TRUE(_Server.Send(Counting(500)));
        const auto deadline = Clock::now() + milliseconds(2000);
        while (_Client.GetRxDroppedBytes() == 0 && Clock::now() < deadline)
            std::this_thread::sleep_for(milliseconds(1));
        EXPECT_EQ(_Client.GetRxDroppedBytes(), 500u);
        EXPECT_TRUE(log.WaitFor("Receive buffer full, dropped 500 bytes"));
    }
    Bytes kept(8000);
    ASSERT_TRUE(_Client.ReadData(kept.data(), kept.size(), 0));
    EXPECT_EQ(kept, Counting(8000));

    // Flush drops what was received and not read.
    ASSERT_TRUE(_Server.Send({1, 2, 3}));
    ASSERT_TRUE(WaitForLength(_Client, 3));
    _Client.Flush();
    EXPECT_EQ(_Client.Length(), 0u);
}

TEST_F(AsyncTcpClientTest, DisconnectFromItsOwnReceiveCallback)
{
    std::atomic<int> calls{0};
    AsyncTcpClient* self = nullptr;
    AsyncTcpClient client(AsyncTcpClient::FIFO_MODE,
                          [&]
                          {
                              ++calls;
                              self->Disconnect();
                          });
    self = &client;
    Connect(client);
    ASSERT_TRUE(_Server.Send({1}));
    const auto deadline = Clock::now() + milliseconds(2000);
    while (client.Connected() && Clock::now() < deadline)
        std::this_thread::sleep_for(milliseconds(1));
    EXPECT_FALSE(client.Connected());
    EXPECT_EQ(calls.load(), 1);

    ASSERT_TRUE(client.Connect()); // the finished I/O thread is collected here
    ASSERT_TRUE(_Server.Accept(1000));
    EXPECT_TRUE(client.Connected());
}

TEST(AsyncTcpClientQueueMode, EachReceiveIsOneRecord)
{
    vktest::CPlainTcpServer server;
    std::atomic<int> chunks{0};
    AsyncTcpClient client(AsyncTcpClient::QUEUE_MODE, [&] { ++chunks; });
    ASSERT_TRUE(client.Open(Loopback(), server.Port()));
    ASSERT_TRUE(client.Connect());
    ASSERT_TRUE(server.Accept(1000));
    ASSERT_TRUE(server.Send({1, 2, 3, 4, 5}));
    EXPECT_EQ(client.Length(1000), 5u);
    for (int wait = 0; wait < 2000 && chunks.load() == 0; ++wait) // the callback follows the wake-up
        std::this_thread::sleep_for(milliseconds(1));
    EXPECT_EQ(chunks.load(), 1);
    uint8_t buffer[5];
    EXPECT_FALSE(client.ReadData(buffer, 4, 0));
    EXPECT_TRUE(client.ReadData(buffer, 5, 0));
    EXPECT_EQ(Bytes(buffer, buffer + 5), (Bytes{1, 2, 3, 4, 5}));
}

TEST(AsyncTcpClientConnect, RefusedThenListening)
{
    vktest::CRefusingTcpPort port;
    AsyncTcpClient client(AsyncTcpClient::FIFO_MODE);
    ASSERT_TRUE(client.Open(Loopback(), port.Port()));
    {
        vktest::CLogCapture log;
        EXPECT_FALSE(client.Connect());
        EXPECT_TRUE(log.Contains(QString("[AsyncTcpClient] Unable to open port 127.0.0.1:%1").arg(port.Port())));
    }
    EXPECT_FALSE(client.Connected());

    ASSERT_TRUE(port.Listen());
    vktest::CPlainTcpServer server(port.Handle());
    client.Disconnect();
    ASSERT_TRUE(client.Connect());
    EXPECT_TRUE(server.Accept(1000));
}

TEST(AsyncTcpClientConnect, GivesUpAtItsOwnDeadline)
{
    // A listener whose accept queue is full drops new connection requests: the connect hangs.
    vktest::CRefusingTcpPort port;
    ASSERT_EQ(::listen(port.Handle(), 0), 0);
    std::vector<int> fillers;
    for (int i = 0; i < 4; ++i)
    {
        const int handle = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_port = htons(port.Port());
        to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::connect(handle, reinterpret_cast<sockaddr*>(&to), sizeof(to));
        fillers.push_back(handle);
    }
    std::this_thread::sleep_for(milliseconds(20));

    AsyncTcpClient client(AsyncTcpClient::FIFO_MODE);
    client.SetConnectTimeout(200);
    ASSERT_TRUE(client.Open(Loopback(), port.Port()));
    const auto start = Clock::now();
    EXPECT_FALSE(client.Connect());
    const auto elapsed = Clock::now() - start;
    EXPECT_GE(elapsed, milliseconds(190));
    EXPECT_LT(elapsed, milliseconds(1500));
    EXPECT_FALSE(client.Connected());
    for (int handle : fillers)
        ::close(handle);
}

TEST(AsyncTcpClientConnect, WithoutOpenOrPort)
{
    AsyncTcpClient client(AsyncTcpClient::FIFO_MODE);
    {
        vktest::CLogCapture log;
        EXPECT_FALSE(client.Connect());
        EXPECT_TRUE(log.Contains("[AsyncTcpClient] Unable to open port :"));
    }
    {
        vktest::CExpectAssert expect("_Init", 3);
        EXPECT_FALSE(client.WriteByte(1));
        EXPECT_EQ(client.Length(), 0u);
        uint8_t byte;
        EXPECT_FALSE(client.ReadByte(&byte, 0));
    }
    {
        vktest::CExpectAssert expect("port > 0");
        EXPECT_TRUE(client.Open(Loopback(), 0));
    }
    EXPECT_FALSE(client.Connect());
    EXPECT_FALSE(client.Connected());
    EXPECT_EQ(client.GetDeviceString(), "");
}

TEST(AsyncTcpClientMisuse, RefusedOperationsAndBadMode)
{
    AsyncTcpClient client(AsyncTcpClient::FIFO_MODE);
    ASSERT_TRUE(client.Open(Loopback(), 1));
    NetworkInterface::PEER peer{};
    uint8_t data[4];
    unsigned long length = 0;
    {
        vktest::CExpectAssert expect("false", 2);
        EXPECT_FALSE(client.WriteData(&peer, data, 4));
        EXPECT_FALSE(client.ReadData(&peer, data, 4, &length, 0));
    }
    {
        vktest::CExpectAssert expect("!_Init");
        client.Open(Loopback(), 1);
    }
    {
        vktest::CExpectAssert null_data("data != NULL");
        vktest::CExpectAssert zero_length("data_length > 0");
        vktest::CExpectAssert null_descriptor("device_descriptor != NULL");
        EXPECT_FALSE(client.WriteData(nullptr, 4));
        EXPECT_FALSE(client.WriteData(data, 0));
        EXPECT_FALSE(client.GetDeviceDescritor(nullptr));
    }
    {
        vktest::CExpectAssert expect("false");
        AsyncTcpClient bad(static_cast<AsyncTcpClient::MODE>(7));
        bad.Open(Loopback(), 1);
        EXPECT_FALSE(bad.ReadByte(data, 0));
        EXPECT_EQ(bad.Length(), 0u);
    }
    client.Close();
    client.Close();
    EXPECT_FALSE(client.Connected());
}

TEST(AsyncTcpClientLifecycle, CloseThenOpenWorksLikeNew)
{
    vktest::CPlainTcpServer server;
    AsyncTcpClient client(AsyncTcpClient::FIFO_MODE);
    for (int round = 0; round < 3; ++round)
    {
        ASSERT_TRUE(client.Open(Loopback(), server.Port()));
        ASSERT_TRUE(client.Connect());
        ASSERT_TRUE(server.Accept(1000));
        ASSERT_TRUE(client.WriteByte(static_cast<uint8_t>(round)));
        Bytes received;
        ASSERT_TRUE(server.Receive(&received, 1, 1000));
        EXPECT_EQ(received[0], round);
        client.Close();
        EXPECT_FALSE(client.Connected());
    }
}
