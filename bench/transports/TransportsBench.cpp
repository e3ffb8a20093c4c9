// Round trip of a 64-byte request over the TCP client against a loopback echo peer, next to a
// plain blocking socket doing the same; and datagrams per second received through AsyncUdp next
// to a plain recv loop. Loopback only.

#include "ethernet/AsyncTcpClient.h"
#include "ethernet/AsyncUdp.h"

#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <stdexcept>
#include <thread>
#include <vector>

namespace
{
constexpr std::size_t REQUEST_SIZE = 64;
using Clock = std::chrono::steady_clock;

sockaddr_in LoopbackAddress(uint16_t port)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

uint16_t LocalPort(int handle)
{
    sockaddr_in local{};
    socklen_t length = sizeof(local);
    ::getsockname(handle, reinterpret_cast<sockaddr*>(&local), &length);
    return ntohs(local.sin_port);
}

IP_v4 Loopback()
{
    IP_v4 address;
    address.octet[0] = 127;
    address.octet[3] = 1;
    return address;
}

// Echoes every byte back on each accepted connection, one connection at a time.
class EchoPeer
{
public:
    EchoPeer()
    {
        _Listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const sockaddr_in address = LoopbackAddress(0);
        if (::bind(_Listener, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0 ||
            ::listen(_Listener, 4) != 0)
            throw std::runtime_error("echo peer");
        _Port = LocalPort(_Listener);
        _Thread = std::thread([this] { Run(); });
    }
    ~EchoPeer()
    {
        _Stop = true;
        ::shutdown(_Listener, SHUT_RDWR);
        _Thread.join();
        ::close(_Listener);
    }
    uint16_t Port() const { return _Port; }

private:
    void Run()
    {
        while (!_Stop)
        {
            const int client = ::accept4(_Listener, nullptr, nullptr, SOCK_CLOEXEC);
            if (client < 0)
                return;
            char buffer[4096];
            for (;;)
            {
                const ssize_t received = ::recv(client, buffer, sizeof(buffer), 0);
                if (received <= 0 ||
                    ::send(client, buffer, static_cast<std::size_t>(received), MSG_NOSIGNAL) != received)
                    break;
            }
            ::close(client);
        }
    }

    int _Listener = -1;
    uint16_t _Port = 0;
    std::atomic<bool> _Stop{false};
    std::thread _Thread;
};

void ReportRoundTrips(benchmark::State& state, std::vector<double>& samples_us)
{
    if (samples_us.empty())
        return;
    std::sort(samples_us.begin(), samples_us.end());
    state.counters["median_us"] = samples_us[samples_us.size() / 2];
    state.counters["p99_us"] = samples_us[samples_us.size() * 99 / 100];
}

void BM_TcpRoundTrip_AsyncTcpClient(benchmark::State& state)
{
    EchoPeer peer;
    AsyncTcpClient client(AsyncTcpClient::FIFO_MODE);
    if (!client.Open(Loopback(), peer.Port()) || !client.Connect())
    {
        state.SkipWithError("no connection");
        return;
    }
    uint8_t request[REQUEST_SIZE];
    uint8_t reply[REQUEST_SIZE];
    std::memset(request, 0x5A, sizeof(request));
    std::vector<double> samples;
    samples.reserve(1 << 20);
    for (auto _ : state)
    {
        const auto start = Clock::now();
        // One exchange as the frame layer runs it.
        client.Flush();
        if (!client.WriteData(request, sizeof(request)) || !client.ReadData(reply, sizeof(reply), 1000))
        {
            state.SkipWithError("exchange failed");
            break;
        }
        samples.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    ReportRoundTrips(state, samples);
    client.Close();
}

void BM_TcpRoundTrip_PlainSocket(benchmark::State& state)
{
    EchoPeer peer;
    const int handle = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const sockaddr_in address = LoopbackAddress(peer.Port());
    if (::connect(handle, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0)
    {
        state.SkipWithError("no connection");
        return;
    }
    uint8_t request[REQUEST_SIZE];
    uint8_t reply[REQUEST_SIZE];
    std::memset(request, 0x5A, sizeof(request));
    std::vector<double> samples;
    samples.reserve(1 << 20);
    for (auto _ : state)
    {
        const auto start = Clock::now();
        if (::send(handle, request, sizeof(request), MSG_NOSIGNAL) != static_cast<ssize_t>(sizeof(request)))
        {
            state.SkipWithError("send failed");
            break;
        }
        std::size_t done = 0;
        while (done < sizeof(reply))
        {
            const ssize_t received = ::recv(handle, reply + done, sizeof(reply) - done, 0);
            if (received <= 0)
                break;
            done += static_cast<std::size_t>(received);
        }
        if (done != sizeof(reply))
        {
            state.SkipWithError("receive failed");
            break;
        }
        samples.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    ReportRoundTrips(state, samples);
    ::close(handle);
}

// Sends datagrams to a port as fast as the receiver takes them, keeping at most a window of
// them in flight so that none is lost on the way.
class DatagramSource
{
public:
    static constexpr long WINDOW = 32;

    explicit DatagramSource(uint16_t port) : _Destination(LoopbackAddress(port))
    {
        _Handle = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        _Thread = std::thread([this] { Run(); });
    }
    ~DatagramSource()
    {
        _Stop = true;
        _Thread.join();
        ::close(_Handle);
    }
    void Received() { _Received.fetch_add(1, std::memory_order_release); }

private:
    void Run()
    {
        uint8_t datagram[REQUEST_SIZE];
        std::memset(datagram, 0xA5, sizeof(datagram));
        long sent = 0;
        while (!_Stop.load(std::memory_order_relaxed))
        {
            if (sent - _Received.load(std::memory_order_acquire) >= WINDOW)
            {
                std::this_thread::yield();
                continue;
            }
            if (::sendto(_Handle, datagram, sizeof(datagram), 0, reinterpret_cast<const sockaddr*>(&_Destination),
                         sizeof(_Destination)) == static_cast<ssize_t>(sizeof(datagram)))
                ++sent;
        }
    }

    sockaddr_in _Destination;
    int _Handle = -1;
    std::atomic<long> _Received{0};
    std::atomic<bool> _Stop{false};
    std::thread _Thread;
};

void BM_UdpReceive_AsyncUdp(benchmark::State& state)
{
    AsyncUdp udp;
    if (!udp.Open(Loopback(), 0, false))
    {
        state.SkipWithError("no socket");
        return;
    }
    NetworkInterface::NETWORK_DEVICE_DESCRIPTOR descriptor;
    udp.GetDeviceDescritor(&descriptor);
    DatagramSource source(descriptor.local_port);
    NetworkInterface::PEER from{};
    uint8_t data[AsyncUdp::MAX_PAYLOAD];
    unsigned long length = 0;
    for (auto _ : state)
    {
        if (!udp.ReadData(&from, data, sizeof(data), &length, 1000))
        {
            state.SkipWithError("datagram lost");
            break;
        }
        source.Received();
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["dropped"] = static_cast<double>(udp.GetRxDroppedDatagrams());
}

void BM_UdpReceive_PlainRecv(benchmark::State& state)
{
    const int handle = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    const sockaddr_in address = LoopbackAddress(0);
    ::bind(handle, reinterpret_cast<const sockaddr*>(&address), sizeof(address));
    DatagramSource source(LocalPort(handle));
    uint8_t data[AsyncUdp::MAX_PAYLOAD];
    for (auto _ : state)
    {
        pollfd descriptor{handle, POLLIN, 0};
        if (::poll(&descriptor, 1, 1000) <= 0 || ::recv(handle, data, sizeof(data), 0) < 0)
        {
            state.SkipWithError("datagram lost");
            break;
        }
        source.Received();
    }
    state.SetItemsProcessed(state.iterations());
    ::close(handle);
}
}

BENCHMARK(BM_TcpRoundTrip_PlainSocket)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_TcpRoundTrip_AsyncTcpClient)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_UdpReceive_PlainRecv)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_UdpReceive_AsyncUdp)->MinTime(2.0)->UseRealTime();

BENCHMARK_MAIN();
