#pragma once

#include "ethernet/NetworkInterface.h"

#include <boost/asio/ip/address_v4.hpp>
#include <boost/asio/ip/udp.hpp>

#include <functional>

// What the two UDP transports do alike: address conversions, opening the socket and the checks
// of a datagram to send.
namespace UdpSocketSupport
{
boost::asio::ip::udp::endpoint ToEndpoint(IP_v4 address, unsigned short port);
IP_v4 FromAddress(const boost::asio::ip::address_v4& address);
// 255.255.255.255 for a peer flagged broadcast, else the peer's address; the peer's port.
boost::asio::ip::udp::endpoint Destination(const NetworkInterface::PEER& peer);

// Opens `socket` and binds it to the endpoint, with broadcast allowed when asked, and non-blocking
// when asked. Then runs `start` and logs the local endpoint. False, with nothing logged, when no
// socket can be had; false, logged ("Unable to bind port") and after `close`, when binding,
// setting up or starting fails.
bool Open(boost::asio::ip::udp::socket& socket, const boost::asio::ip::udp::endpoint& endpoint, bool broadcast,
          bool non_blocking, const char* module_name, const std::function<void()>& start,
          const std::function<void()>& close, boost::asio::ip::udp::endpoint* local);

// The preconditions of a send, in order: an open transport, a peer, data, 1 to max_length bytes
// (max_length_text is the condition reported beyond it) and broadcast only where allowed. False
// after reporting the first that fails.
bool CheckSend(bool open, const NetworkInterface::PEER* peer, const void* data, unsigned long data_length,
               unsigned long max_length, const char* max_length_text, bool broadcast_allowed);
}
