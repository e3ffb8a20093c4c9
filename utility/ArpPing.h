#pragma once

#include "interface/AddressTypes.h"

#include <cstdint>

// The echo check the ARP lookup makes before reading the address table; it also makes the
// system resolve the host. Provided by the transports.
class IArpPing
{
public:
    virtual ~IArpPing() = default;
    // True when more than half of count echo requests were answered, each awaited at most
    // timeout_ms. Blocks for that time.
    virtual bool Answers(const IP_v4& address, long long timeout_ms, unsigned long count) = 0;
    // The same check of a host whose service listens on tcp_port; a check that cannot use ICMP
    // may connect to that port instead, within the same time.
    virtual bool AnswersAt(const IP_v4& address, uint16_t tcp_port, long long timeout_ms, unsigned long count)
    {
        (void)tcp_port;
        return Answers(address, timeout_ms, count);
    }
};
