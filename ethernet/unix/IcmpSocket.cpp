#include "ethernet/unix/IcmpSocket.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace
{
class SystemIcmpSocket final : public IcmpSocket
{
public:
    SystemIcmpSocket(int handle, REPLY_LAYOUT layout, uint16_t raw_identifier)
        : _Handle(handle), _Layout(layout), _Raw_Identifier(raw_identifier)
    {
    }

    ~SystemIcmpSocket() override { ::close(_Handle); }

    REPLY_LAYOUT Layout() const override { return _Layout; }

    bool ReplyIdentifier(uint8_t identifier[2]) const override
    {
        if (_Layout == WITH_IP_HEADER)
        {
            std::memcpy(identifier, &_Raw_Identifier, 2);
            return true;
        }
        // The kernel binds a ping socket to an identifier on its first send and writes it into the
        // requests in network order; getsockname reports it as the port.
        sockaddr_in local{};
        socklen_t length = sizeof(local);
        if (::getsockname(_Handle, reinterpret_cast<sockaddr*>(&local), &length) != 0 || local.sin_port == 0)
            return false;
        std::memcpy(identifier, &local.sin_port, 2);
        return true;
    }

    long SendTo(const void* data, std::size_t length, IP_v4 destination) override
    {
        sockaddr_in to{};
        to.sin_family = AF_INET;
        std::memcpy(&to.sin_addr.s_addr, destination.octet, 4);
        ssize_t sent;
        do
            sent = ::sendto(_Handle, data, length, MSG_NOSIGNAL, reinterpret_cast<const sockaddr*>(&to), sizeof(to));
        while (sent < 0 && errno == EINTR);
        return static_cast<long>(sent);
    }

    bool WaitReadable(long long timeout) override
    {
        pollfd descriptor{_Handle, POLLIN, 0};
        const int wait = timeout < 0 ? -1 : static_cast<int>(std::min<long long>(timeout, 0x7fffffff));
        int ready;
        do
            ready = ::poll(&descriptor, 1, wait);
        while (ready < 0 && errno == EINTR);
        return ready > 0 && (descriptor.revents & POLLIN);
    }

    long ReceiveFrom(void* buffer, std::size_t capacity, IP_v4* sender) override
    {
        sockaddr_in from{};
        socklen_t from_length = sizeof(from);
        ssize_t received;
        do
            received = ::recvfrom(_Handle, buffer, capacity, MSG_TRUNC | MSG_DONTWAIT,
                                  reinterpret_cast<sockaddr*>(&from), &from_length);
        while (received < 0 && errno == EINTR);
        if (received >= 0 && sender)
            std::memcpy(sender->octet, &from.sin_addr.s_addr, 4);
        return static_cast<long>(received);
    }

private:
    int _Handle;
    REPLY_LAYOUT _Layout;
    uint16_t _Raw_Identifier;
};
}

std::unique_ptr<IcmpSocket> OpenSystemIcmpSocket(std::string* reason)
{
    const uint16_t identifier = static_cast<uint16_t>(::getpid() & 0xFFFF);

    int handle = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_ICMP);
    if (handle >= 0)
        return std::make_unique<SystemIcmpSocket>(handle, IcmpSocket::ICMP_ONLY, identifier);
    const int datagram_error = errno;

    handle = ::socket(AF_INET, SOCK_RAW | SOCK_CLOEXEC, IPPROTO_ICMP);
    if (handle >= 0)
        return std::make_unique<SystemIcmpSocket>(handle, IcmpSocket::WITH_IP_HEADER, identifier);
    const int raw_error = errno;

    if (reason)
    {
        *reason = std::string("ping unavailable: no ICMP datagram socket (") + std::strerror(datagram_error) +
                  "; the process's group is not in net.ipv4.ping_group_range) and no raw ICMP socket (" +
                  std::strerror(raw_error) + "; CAP_NET_RAW missing)";
    }
    return nullptr;
}
