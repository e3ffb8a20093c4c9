#pragma once

#include "interface/AddressTypes.h"

// Whether a host answers ICMP echo. The links and the address lookup take it through this
// interface so that tests (and hosts where ping is not permitted) can put another in its place.
class PingServiceInterface
{
public:
    virtual ~PingServiceInterface() = default;
    // Sends count echo requests, timeout milliseconds apart, and says whether more than half were
    // answered. Blocks for the whole run.
    virtual bool Reachable(IP_v4 address, long long timeout, unsigned long count) = 0;
};

// The system's ping (see Ping): never throws; an unusable ICMP endpoint counts as unreachable.
class SystemPingService : public PingServiceInterface
{
public:
    bool Reachable(IP_v4 address, long long timeout, unsigned long count) override;
};
