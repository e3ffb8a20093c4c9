#pragma once

#include "interface/AddressTypes.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

// An ICMP endpoint that can send echo requests and receive what comes back.
//
// Linux offers two kinds: an ICMP datagram ("ping") socket, allowed when the process's group is
// in net.ipv4.ping_group_range, and a raw ICMP socket, allowed with CAP_NET_RAW. They differ in
// what a receive returns (see REPLY_LAYOUT), so the echo matching asks the socket which it is.
class IcmpSocket
{
public:
    enum REPLY_LAYOUT
    {
        // Ping socket: the ICMP message alone; the kernel sets the identifier of every request to
        // the socket's own and hands the socket only the replies carrying it.
        ICMP_ONLY = 0,
        // Raw socket: the whole IPv4 datagram, header first; the identifier stays as sent and the
        // socket sees every ICMP message of the host, our own requests on loopback included.
        WITH_IP_HEADER = 1,
    };

    virtual ~IcmpSocket() = default;

    virtual REPLY_LAYOUT Layout() const = 0;
    // The identifier bytes that a reply to this socket carries, as they appear on the wire. For a
    // ping socket it is known only after the first send.
    virtual bool ReplyIdentifier(uint8_t identifier[2]) const = 0;
    // Sends one ICMP message; the number of bytes sent, or -1.
    virtual long SendTo(const void* data, std::size_t length, IP_v4 destination) = 0;
    // Waits up to timeout milliseconds (0: no wait) for a datagram to read.
    virtual bool WaitReadable(long long timeout) = 0;
    // Reads one datagram; its whole length (even when it did not fit), or -1. The sender is the
    // address the datagram came from.
    virtual long ReceiveFrom(void* buffer, std::size_t capacity, IP_v4* sender) = 0;
};

// Makes the ICMP endpoint of one ping run; null when none may be opened (the reason is filled).
using IcmpSocketFactory = std::function<std::unique_ptr<IcmpSocket>(std::string* reason)>;

// The system's ICMP endpoint: a ping socket when the process may open one, else a raw socket,
// else null with the reason.
std::unique_ptr<IcmpSocket> OpenSystemIcmpSocket(std::string* reason);
