#include "sim/SimKivonUnitSocket.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

namespace vksim
{
namespace
{
constexpr int POLL_SLICE_MS = 10; // how soon a Stop is seen
constexpr size_t RECORD_HEADER = 3;

sockaddr_in SocketAddress(const std::string& address, uint16_t port)
{
    sockaddr_in socket_address{};
    socket_address.sin_family = AF_INET;
    socket_address.sin_port = htons(port);
    ::inet_pton(AF_INET, address.c_str(), &socket_address.sin_addr);
    return socket_address;
}

bool SendAll(int handle, const std::vector<uint8_t>& bytes)
{
    size_t sent = 0;
    while (sent < bytes.size())
    {
        const ssize_t n = ::send(handle, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        sent += static_cast<size_t>(n);
    }
    return true;
}
}

CSimKivonUnitSocket::CSimKivonUnitSocket(std::shared_ptr<CSimKivonControlUnit> unit, std::string address)
    : _Unit(std::move(unit)), _Address(std::move(address))
{
}

CSimKivonUnitSocket::~CSimKivonUnitSocket()
{
    Stop();
}

bool CSimKivonUnitSocket::Start()
{
    if (_Running)
        return true;
    _Listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (_Listener < 0)
        return false;
    const int on = 1;
    ::setsockopt(_Listener, SOL_SOCKET, SO_REUSEADDR, &on, sizeof(on));
    sockaddr_in local = SocketAddress(_Address, _Tcp_Port);
    if (::bind(_Listener, reinterpret_cast<sockaddr*>(&local), sizeof(local)) != 0 || ::listen(_Listener, 4) != 0)
    {
        CloseSockets();
        return false;
    }
    socklen_t local_length = sizeof(local);
    ::getsockname(_Listener, reinterpret_cast<sockaddr*>(&local), &local_length);
    _Tcp_Port = ntohs(local.sin_port);

    const int udp = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_in source = SocketAddress(_Address, 0);
    if (udp < 0 || ::bind(udp, reinterpret_cast<sockaddr*>(&source), sizeof(source)) != 0)
    {
        if (udp >= 0)
            ::close(udp);
        CloseSockets();
        return false;
    }
    {
        std::lock_guard<std::mutex> lock(_Mutex);
        _Udp = udp;
    }

    _Stopping = false;
    _Running = true;
    _Serve_Thread = std::thread(&CSimKivonUnitSocket::ServeThread, this);
    _Stream_Thread = std::thread(&CSimKivonUnitSocket::StreamThread, this);
    return true;
}

void CSimKivonUnitSocket::Stop()
{
    {
        std::lock_guard<std::mutex> lock(_Mutex);
        _Stopping = true;
    }
    _Stop_Condition.notify_all();
    if (_Serve_Thread.joinable())
        _Serve_Thread.join();
    if (_Stream_Thread.joinable())
        _Stream_Thread.join();
    CloseSockets();
    _Running = false;
}

void CSimKivonUnitSocket::DropConnection()
{
    _Drop = true;
}

void CSimKivonUnitSocket::CloseSockets()
{
    if (_Listener >= 0)
        ::close(_Listener);
    _Listener = -1;
    std::lock_guard<std::mutex> lock(_Mutex);
    if (_Udp >= 0)
        ::close(_Udp);
    _Udp = -1;
}

void CSimKivonUnitSocket::ServeThread()
{
    int client = -1;
    std::vector<uint8_t> buffer(4096);
    while (!_Stopping)
    {
        if (_Drop.exchange(false) && client >= 0)
        {
            ::shutdown(client, SHUT_RDWR);
            ::close(client);
            client = -1;
            ++_Dropped;
        }
        pollfd handles[2] = {{_Listener, POLLIN, 0}, {client, POLLIN, 0}};
        const int ready = ::poll(handles, client >= 0 ? 2 : 1, POLL_SLICE_MS);
        if (ready <= 0)
            continue;
        if ((handles[0].revents & POLLIN) != 0)
        {
            const int accepted = ::accept4(_Listener, nullptr, nullptr, SOCK_CLOEXEC);
            if (accepted >= 0)
            {
                // One connection at a time, as a unit serves one application.
                if (client >= 0)
                    ::close(client);
                client = accepted;
                ++_Accepted;
                continue;
            }
        }
        if (client >= 0 && (handles[1].revents & (POLLIN | POLLHUP | POLLERR)) != 0)
        {
            const ssize_t received = ::recv(client, buffer.data(), buffer.size(), 0);
            if (received <= 0)
            {
                ::close(client);
                client = -1;
                continue;
            }
            const std::vector<uint8_t> reply = _Unit->Receive(buffer.data(), static_cast<size_t>(received));
            if (!reply.empty() && !SendAll(client, reply))
            {
                ::close(client);
                client = -1;
            }
        }
    }
    if (client >= 0)
    {
        ::shutdown(client, SHUT_RDWR);
        ::close(client);
    }
}

void CSimKivonUnitSocket::StreamThread()
{
    std::unique_lock<std::mutex> lock(_Mutex);
    while (!_Stopping)
    {
        const int period = _Status_Period_Ms;
        _Stop_Condition.wait_for(lock, std::chrono::milliseconds(period), [this] { return _Stopping.load(); });
        if (_Stopping)
            break;
        lock.unlock();
        StreamOnce();
        lock.lock();
    }
}

void CSimKivonUnitSocket::StreamOnce()
{
    if (!_Unit->UdpStreamOn())
        return;
    std::map<uint8_t, std::vector<std::pair<uint8_t, DEVICE_STATUS>>> by_subnet;
    {
        std::lock_guard<std::mutex> lock(_Mutex);
        if (_Paused || _Status_Port == 0)
            return;
        for (const auto& entry : _Statuses)
            by_subnet[entry.first.first].emplace_back(entry.first.second, entry.second);
    }
    for (const auto& subnet : by_subnet)
    {
        for (const std::vector<uint8_t>& datagram : BuildStatusDatagrams(subnet.first, subnet.second))
            SendDatagram(datagram);
    }
}

std::vector<std::vector<uint8_t>>
CSimKivonUnitSocket::BuildStatusDatagrams(uint8_t subnet, const std::vector<std::pair<uint8_t, DEVICE_STATUS>>& devices)
{
    std::vector<std::vector<uint8_t>> datagrams;
    std::vector<uint8_t> current;
    for (const auto& device : devices)
    {
        const DEVICE_STATUS& status = device.second;
        std::vector<uint8_t> record{status.connection, device.first, 0};
        if (status.connection == 0xFF)
        {
            record.push_back(status.status_id);
            record.insert(record.end(), status.status.begin(), status.status.end());
        }
        record[2] = static_cast<uint8_t>(record.size() - RECORD_HEADER);
        if (!current.empty() && (current.size() + record.size() > MAX_DATAGRAM || current[2] == 0xFF))
        {
            datagrams.push_back(current);
            current.clear();
        }
        if (current.empty())
            current = {1, subnet, 0};
        current.insert(current.end(), record.begin(), record.end());
        ++current[2];
    }
    if (!current.empty())
        datagrams.push_back(current);
    return datagrams;
}

void CSimKivonUnitSocket::SetStatusDestination(uint16_t port, const std::string& address)
{
    std::lock_guard<std::mutex> lock(_Mutex);
    _Status_Port = port;
    _Status_Address = address;
}

void CSimKivonUnitSocket::SetStatusPeriod(int period_ms)
{
    std::lock_guard<std::mutex> lock(_Mutex);
    _Status_Period_Ms = period_ms < 1 ? 1 : period_ms;
}

void CSimKivonUnitSocket::SetDeviceStatus(uint8_t subnet, uint8_t slave, DEVICE_STATUS status)
{
    std::lock_guard<std::mutex> lock(_Mutex);
    _Statuses[{subnet, slave}] = std::move(status);
}

void CSimKivonUnitSocket::RemoveDeviceStatus(uint8_t subnet, uint8_t slave)
{
    std::lock_guard<std::mutex> lock(_Mutex);
    _Statuses.erase({subnet, slave});
}

void CSimKivonUnitSocket::PauseStream(bool paused)
{
    std::lock_guard<std::mutex> lock(_Mutex);
    _Paused = paused;
}

bool CSimKivonUnitSocket::SendDatagram(const std::vector<uint8_t>& bytes)
{
    std::lock_guard<std::mutex> lock(_Mutex);
    if (_Udp < 0 || _Status_Port == 0)
        return false;
    const sockaddr_in destination = SocketAddress(_Status_Address, _Status_Port);
    const ssize_t sent = ::sendto(_Udp, bytes.data(), bytes.size(), 0, reinterpret_cast<const sockaddr*>(&destination),
                                  sizeof(destination));
    if (sent != static_cast<ssize_t>(bytes.size()))
        return false;
    ++_Datagrams_Sent;
    return true;
}
}
