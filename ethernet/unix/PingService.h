#pragma once

#include "ethernet/unix/IcmpSocket.h"
#include "interface/AddressTypes.h"
#include "utility/ArpPing.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <functional>

// Whether a host answers ICMP echo. The links and the address lookup take it through this
// interface so that tests (and hosts where ping is not permitted) can put another in its place.
class PingServiceInterface
{
public:
    virtual ~PingServiceInterface() = default;
    // Sends count echo requests, timeout milliseconds apart, and says whether more than half were
    // answered. Blocks for the whole run.
    virtual bool Reachable(IP_v4 address, long long timeout, unsigned long count) = 0;
    // The same for a host whose service listens on tcp_port: a service that cannot use ICMP may
    // ask that port instead, within the same time.
    virtual bool ReachableAt(IP_v4 address, uint16_t tcp_port, long long timeout, unsigned long count)
    {
        (void)tcp_port;
        return Reachable(address, timeout, count);
    }
};

// The system's ping (see Ping): never throws; an unusable ICMP endpoint counts as unreachable.
//
// Where the process may open no ICMP endpoint at all (its group outside
// net.ipv4.ping_group_range and no CAP_NET_RAW), the log and the user are told once what to
// change, and ReachableAt connects to the host's TCP port instead: a host that accepts or refuses
// the connection within count x timeout answers (and is then in the kernel's neighbour table).
class SystemPingService : public PingServiceInterface
{
public:
    // The answer of a TCP connection attempt within timeout_ms.
    using TCP_PROBE = std::function<bool(IP_v4 address, uint16_t port, long long timeout_ms)>;

    SystemPingService();
    // Tests give the ICMP endpoint and the connection probe.
    SystemPingService(IcmpSocketFactory socket_factory, TCP_PROBE tcp_probe);

    bool Reachable(IP_v4 address, long long timeout, unsigned long count) override;
    bool ReachableAt(IP_v4 address, uint16_t tcp_port, long long timeout, unsigned long count) override;

    // A TCP connection to address:port, closed at once; true when the host accepted or refused it
    // within timeout_ms.
    static bool TcpAnswers(IP_v4 address, uint16_t port, long long timeout_ms);

    // What the log line and the user message say when no ICMP endpoint can be opened.
    static const char* const ICMP_UNAVAILABLE_TEXT;

private:
    // The run over an endpoint opened first, so a host without ICMP is not reported per run.
    // available is false when no endpoint could be opened.
    bool Echo(IP_v4 address, long long timeout, unsigned long count, bool* available);

    IcmpSocketFactory _Socket_Factory;
    TCP_PROBE _Tcp_Probe;
};

// The address lookup's echo check over a ping service.
class PingServiceArpPing : public IArpPing
{
public:
    explicit PingServiceArpPing(boost::shared_ptr<PingServiceInterface> service);
    bool Answers(const IP_v4& address, long long timeout_ms, unsigned long count) override;
    bool AnswersAt(const IP_v4& address, uint16_t tcp_port, long long timeout_ms, unsigned long count) override;

private:
    const boost::shared_ptr<PingServiceInterface> _Service;
};
