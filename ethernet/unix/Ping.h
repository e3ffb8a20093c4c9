#pragma once

#include "ethernet/unix/IcmpSocket.h"
#include "interface/AddressTypes.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/icmp.hpp>

#include <cstdint>
#include <string>

// Sends ICMP echo requests to one host and counts the matching replies. All the work happens in
// the constructor, which blocks its caller for the whole run: count times the time-out at least.
// Made once, asked Ok(), destroyed.
class Ping
{
public:
    static constexpr char PAYLOAD[] = "\"Hello!\" from Varkel by Pellandro";
    static constexpr unsigned long PAYLOAD_SIZE = sizeof(PAYLOAD) - 1; // no NUL on the wire
    static constexpr unsigned long HEADER_SIZE = 8;
    static constexpr unsigned long REQUEST_SIZE = HEADER_SIZE + PAYLOAD_SIZE;
    static constexpr unsigned long IP_HEADER_SIZE = 20;

    Ping(long long timeout, IP_v4 address, unsigned long count);
    Ping(long long timeout, char const* host, unsigned long count);
    // The same run over the ICMP endpoint that socket_factory makes (tests inject one).
    Ping(long long timeout, char const* host, unsigned long count, IcmpSocketFactory socket_factory);
    ~Ping();

    Ping(const Ping&) = delete;
    Ping& operator=(const Ping&) = delete;

    // One run of count requests; throws the resolver's error when the host cannot be looked up.
    void Start();
    // More than half of the requests were answered (with 0 requests: never).
    bool Ok() const;
    // False when the last run found no ICMP endpoint it was allowed to open.
    bool Available() const { return _Available; }
    unsigned long long Answered() const { return _Answered; }

    // The low 16 bits of the process id: the identifier of every request.
    static uint16_t GetIdentifier();
    // The Internet checksum (RFC 1071) of length bytes, summed in the machine's own byte order,
    // which comes out right for the wire in either byte order.
    static uint16_t Checksum(const void* data, unsigned long length);

    // Echo request with the identifier and sequence number in the machine's own byte order.
    static void BuildRequest(uint8_t request[REQUEST_SIZE], uint16_t identifier, uint16_t sequence_number);
    // Whether a received datagram answers request: an echo reply from destination with the
    // expected identifier bytes, the request's sequence number and payload, and exactly the size of
    // such an answer in the socket's layout.
    static bool MatchReply(const uint8_t* reply, unsigned long length, IcmpSocket::REPLY_LAYOUT layout, IP_v4 sender,
                           IP_v4 destination, const uint8_t request[REQUEST_SIZE], const uint8_t identifier[2]);

private:
    IP_v4 LookUpHost();

    long long _Timeout;
    std::string _Host;
    unsigned long long _Count;
    uint16_t _Sequence_Number = 0;
    unsigned long long _Answered = 0;
    boost::asio::io_context _Io_Context;
    boost::asio::ip::icmp::resolver _Resolver;
    IcmpSocketFactory _Socket_Factory;
    bool _Available = true;
};
