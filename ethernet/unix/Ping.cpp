#include "ethernet/unix/Ping.h"

#include "QsLogging/QsLog.h"
#include "interface/IPv4.h"

#include <boost/thread/thread.hpp>

#include <chrono>
#include <cstring>
#include <thread>
#include <unistd.h>

namespace
{
constexpr uint8_t ECHO_REPLY = 0;
constexpr uint8_t ECHO_REQUEST = 8;
// Datagrams that are not our answer (other hosts' ICMP on a raw socket) make the wait start
// again; this many per request end it, so a flood cannot hold the caller without limit.
constexpr int MAX_FOREIGN_DATAGRAMS_PER_REQUEST = 256;
}

Ping::Ping(long long timeout, IP_v4 address, unsigned long count)
    : Ping(timeout, IPv4::GetInstance()->To_String(&address).c_str(), count)
{
}

Ping::Ping(long long timeout, char const* host, unsigned long count) : Ping(timeout, host, count, &OpenSystemIcmpSocket)
{
}

Ping::Ping(long long timeout, char const* host, unsigned long count, IcmpSocketFactory socket_factory)
    : _Timeout(timeout), _Host(host ? host : ""), _Count(count), _Resolver(_Io_Context),
      _Socket_Factory(std::move(socket_factory))
{
    Start();
}

Ping::~Ping() = default;

bool Ping::Ok() const
{
    return _Answered > _Count / 2;
}

uint16_t Ping::GetIdentifier()
{
    return static_cast<uint16_t>(::getpid() & 0xFFFF);
}

uint16_t Ping::Checksum(const void* data, unsigned long length)
{
    const uint8_t* bytes = static_cast<const uint8_t*>(data);
    uint32_t sum = 0;
    while (length > 1)
    {
        uint16_t word;
        std::memcpy(&word, bytes, 2);
        sum += word;
        bytes += 2;
        length -= 2;
    }
    if (length == 1)
        sum += *bytes;
    sum = (sum >> 16) + (sum & 0xFFFF);
    sum += (sum >> 16);
    return static_cast<uint16_t>(~sum);
}

void Ping::BuildRequest(uint8_t request[REQUEST_SIZE], uint16_t identifier, uint16_t sequence_number)
{
    request[0] = ECHO_REQUEST;
    request[1] = 0;
    request[2] = 0;
    request[3] = 0;
    std::memcpy(request + 4, &identifier, 2);
    std::memcpy(request + 6, &sequence_number, 2);
    std::memcpy(request + HEADER_SIZE, PAYLOAD, PAYLOAD_SIZE);
    const uint16_t checksum = Checksum(request, REQUEST_SIZE);
    std::memcpy(request + 2, &checksum, 2);
}

bool Ping::MatchReply(const uint8_t* reply, unsigned long length, IcmpSocket::REPLY_LAYOUT layout, IP_v4 sender,
                      IP_v4 destination, const uint8_t request[REQUEST_SIZE], const uint8_t identifier[2])
{
    if (!reply)
        return false;
    unsigned long offset = 0;
    if (layout == IcmpSocket::WITH_IP_HEADER)
    {
        if (length < IP_HEADER_SIZE || (reply[0] >> 4) != 4)
            return false;
        offset = static_cast<unsigned long>(reply[0] & 0x0F) * 4;
        if (offset < IP_HEADER_SIZE || length < offset || std::memcmp(reply + 12, destination.octet, 4) != 0)
            return false;
    }
    else if (sender != destination)
    {
        return false;
    }
    if (length != offset + REQUEST_SIZE)
        return false;
    const uint8_t* icmp = reply + offset;
    return icmp[0] == ECHO_REPLY && std::memcmp(icmp + 4, identifier, 2) == 0 &&
           std::memcmp(icmp + 6, request + 6, 2) == 0 &&
           std::memcmp(icmp + HEADER_SIZE, request + HEADER_SIZE, PAYLOAD_SIZE) == 0;
}

IP_v4 Ping::LookUpHost()
{
    const auto results = _Resolver.resolve(boost::asio::ip::icmp::v4(), _Host, "");
    const auto bytes = results.begin()->endpoint().address().to_v4().to_bytes();
    IP_v4 address;
    std::memcpy(address.octet, bytes.data(), 4);
    return address;
}

void Ping::Start()
{
    _Answered = 0;
    _Sequence_Number = 0;
    _Available = true;

    const IP_v4 destination = LookUpHost();

    std::string reason;
    std::unique_ptr<IcmpSocket> socket = _Socket_Factory ? _Socket_Factory(&reason) : nullptr;
    if (!socket)
    {
        _Available = false;
        QLOG_ERROR() << "Start socket invalid handle value";
        QLOG_ERROR() << reason.c_str();
        return;
    }

    uint8_t request[REQUEST_SIZE];
    // Room for an IPv4 header with options in front of the answer; anything longer is no answer.
    uint8_t reply[60 + REQUEST_SIZE + 1];
    for (unsigned long long index = 0; index < _Count; ++index)
    {
        ++_Sequence_Number;
        BuildRequest(request, GetIdentifier(), _Sequence_Number);

        if (socket->SendTo(request, REQUEST_SIZE, destination) == static_cast<long>(REQUEST_SIZE))
        {
            uint8_t identifier[2];
            if (socket->Layout() == IcmpSocket::WITH_IP_HEADER || !socket->ReplyIdentifier(identifier))
                std::memcpy(identifier, request + 4, 2);

            for (int foreign = 0; foreign < MAX_FOREIGN_DATAGRAMS_PER_REQUEST && socket->WaitReadable(_Timeout);
                 ++foreign)
            {
                IP_v4 sender;
                const long received = socket->ReceiveFrom(reply, sizeof(reply), &sender);
                if (received < 0)
                    continue;
                if (MatchReply(reply, static_cast<unsigned long>(received), socket->Layout(), sender, destination,
                               request, identifier))
                {
                    ++_Answered;
                    break;
                }
            }
        }

        if (_Timeout > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(_Timeout));
        boost::this_thread::interruption_point();
    }
}
