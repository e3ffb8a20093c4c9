#include "sim/SimulatedDiscoveryUnits.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

namespace vktest
{
namespace
{
int BoundSocket(const std::string& address, uint16_t port, uint16_t* bound_port)
{
    const int handle = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (handle < 0)
        return -1;
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_port = htons(port);
    if (::inet_pton(AF_INET, address.c_str(), &local.sin_addr) != 1 ||
        ::bind(handle, reinterpret_cast<sockaddr*>(&local), sizeof(local)) != 0)
    {
        ::close(handle);
        return -1;
    }
    socklen_t length = sizeof(local);
    ::getsockname(handle, reinterpret_cast<sockaddr*>(&local), &length);
    if (bound_port != nullptr)
        *bound_port = ntohs(local.sin_port);
    return handle;
}

void PutU16(std::vector<uint8_t>& bytes, size_t offset, uint16_t value)
{
    bytes[offset] = static_cast<uint8_t>(value & 0xFF);
    bytes[offset + 1] = static_cast<uint8_t>(value >> 8);
}
}

uint16_t FreeUdpPort()
{
    uint16_t port = 0;
    const int handle = BoundSocket("0.0.0.0", 0, &port);
    if (handle >= 0)
        ::close(handle);
    return port;
}

std::vector<uint8_t> SimulatedDiscoveryUnits::EncodeReply(const UNIT& unit)
{
    std::vector<uint8_t> reply(42, 0);
    std::memcpy(reply.data(), "KICLIENT", 8);
    reply[8] = unit.brand;
    PutU16(reply, 9, unit.product);
    reply[11] = unit.byte_11;
    PutU16(reply, 12, unit.tcp_port);
    PutU16(reply, 14, unit.status_port);
    std::memcpy(reply.data() + 16, "NAME:", 5);
    std::memcpy(reply.data() + 21, unit.name.data(), std::min<size_t>(unit.name.size(), 21));
    return reply;
}

SimulatedDiscoveryUnits::SimulatedDiscoveryUnits(const std::string& listen_address, uint16_t reply_port,
                                                 uint16_t listen_port)
    : _Reply_Port(reply_port)
{
    _Listen = BoundSocket(listen_address, listen_port, &_Listen_Port);
    if (_Listen >= 0)
        _Thread = std::thread(&SimulatedDiscoveryUnits::Run, this);
}

SimulatedDiscoveryUnits::~SimulatedDiscoveryUnits()
{
    _Stop = true;
    if (_Thread.joinable())
        _Thread.join();
    if (_Listen >= 0)
        ::close(_Listen);
    for (RUNNING_UNIT& unit : _Units)
        if (unit.socket >= 0)
            ::close(unit.socket);
}

uint16_t SimulatedDiscoveryUnits::AddUnit(const UNIT& unit)
{
    uint16_t port = 0;
    const int handle = BoundSocket(unit.address, 0, &port);
    if (handle < 0)
        return 0;
    std::lock_guard<std::mutex> lock(_Mutex);
    _Units.push_back({unit, handle});
    return port;
}

void SimulatedDiscoveryUnits::RemoveUnit(const std::string& address)
{
    std::lock_guard<std::mutex> lock(_Mutex);
    for (auto it = _Units.begin(); it != _Units.end();)
    {
        if (it->unit.address == address)
        {
            ::close(it->socket);
            it = _Units.erase(it);
        }
        else
        {
            ++it;
        }
    }
}

std::vector<std::string> SimulatedDiscoveryUnits::RequestSources() const
{
    std::lock_guard<std::mutex> lock(_Mutex);
    return _Sources;
}

void SimulatedDiscoveryUnits::Run()
{
    // Polls in short steps so the destructor never waits long.
    while (!_Stop.load())
    {
        pollfd wait{_Listen, POLLIN, 0};
        if (::poll(&wait, 1, 10) <= 0)
            continue;
        uint8_t request[64];
        sockaddr_in from{};
        socklen_t from_length = sizeof(from);
        const ssize_t received =
            ::recvfrom(_Listen, request, sizeof(request), 0, reinterpret_cast<sockaddr*>(&from), &from_length);
        if (received != 5 || std::memcmp(request, "KIVON", 5) != 0)
            continue;
        char text[INET_ADDRSTRLEN] = {};
        ::inet_ntop(AF_INET, &from.sin_addr, text, sizeof(text));
        ++_Requests;

        std::lock_guard<std::mutex> lock(_Mutex);
        _Sources.push_back(text);
        sockaddr_in to = from;
        to.sin_port = htons(_Reply_Port);
        for (const RUNNING_UNIT& unit : _Units)
        {
            const std::vector<uint8_t> reply =
                unit.unit.raw_reply.empty() ? EncodeReply(unit.unit) : unit.unit.raw_reply;
            ::sendto(unit.socket, reply.data(), reply.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof(to));
        }
    }
}
}
