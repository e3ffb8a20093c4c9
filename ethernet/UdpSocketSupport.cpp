#include "ethernet/UdpSocketSupport.h"

#include "QsLogging/QsLog.h"
#include "common/utils/DbgAssert.h"

#include <boost/asio/socket_base.hpp>

#include <cstdio>
#include <cstring>
#include <exception>

using boost::asio::ip::udp;

namespace UdpSocketSupport
{
udp::endpoint ToEndpoint(IP_v4 address, unsigned short port)
{
    boost::asio::ip::address_v4::bytes_type bytes;
    std::memcpy(bytes.data(), address.octet, 4);
    return udp::endpoint(boost::asio::ip::address_v4(bytes), port);
}

IP_v4 FromAddress(const boost::asio::ip::address_v4& address)
{
    const auto bytes = address.to_bytes();
    IP_v4 result;
    std::memcpy(result.octet, bytes.data(), 4);
    return result;
}

udp::endpoint Destination(const NetworkInterface::PEER& peer)
{
    if (peer.flags.broadcast)
        return udp::endpoint(boost::asio::ip::address_v4::broadcast(), peer.port);
    return ToEndpoint(peer.address, peer.port);
}

bool Open(udp::socket& socket, const udp::endpoint& endpoint, bool broadcast, bool non_blocking,
          const char* module_name, const std::function<void()>& start, const std::function<void()>& close,
          udp::endpoint* local)
{
    boost::system::error_code error;
    socket.open(udp::v4(), error);
    if (error || !socket.is_open())
        return false;

    try
    {
        socket.bind(endpoint);
        if (broadcast)
        {
            socket.set_option(boost::asio::socket_base::reuse_address(true));
            socket.set_option(boost::asio::socket_base::broadcast(true));
        }
        if (non_blocking)
            socket.non_blocking(true);
        *local = socket.local_endpoint();
        start();
        QLOG_INFO_AS(module_name) << local->address().to_string().c_str() << ":" << local->port();
    }
    catch (const std::exception&)
    {
        char text[200];
        std::snprintf(text, sizeof(text), "Unable to bind port %u", static_cast<unsigned>(endpoint.port()));
        QLOG_ERROR_AS(module_name) << text;
        close();
        return false;
    }
    return true;
}

bool CheckSend(bool open, const NetworkInterface::PEER* peer, const void* data, unsigned long data_length,
               unsigned long max_length, const char* max_length_text, bool broadcast_allowed)
{
    if (!open)
    {
        CASSERT_REPORT(__FILE__, __LINE__, "_Init");
        return false;
    }
    if (peer == nullptr)
    {
        CASSERT_REPORT(__FILE__, __LINE__, "peer != NULL");
        return false;
    }
    if (data == nullptr)
    {
        CASSERT_REPORT(__FILE__, __LINE__, "data != NULL");
        return false;
    }
    if (data_length == 0)
    {
        CASSERT_REPORT(__FILE__, __LINE__, "data_length > 0");
        return false;
    }
    if (data_length > max_length)
    {
        // Refused before anything is copied: no buffer of the transport can hold it.
        CASSERT_REPORT(__FILE__, __LINE__, max_length_text);
        return false;
    }
    if (peer->flags.broadcast && !broadcast_allowed)
    {
        CASSERT_FALSE();
        return false;
    }
    return true;
}
}
