#include "ethernet/BlockingUdp.h"

#include "QsLogging/QsLog.h"
#include "common/utils/DbgAssert.h"
#include "interface/IPv4.h"

#include <boost/asio/ip/address_v4.hpp>
#include <boost/asio/socket_base.hpp>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <exception>

namespace
{
using boost::asio::ip::udp;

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
}

BlockingUdp::BlockingUdp() : _Socket(_Io_Context) {}

BlockingUdp::~BlockingUdp()
{
    Close();
}

bool BlockingUdp::Open(bool broadcast)
{
    return OpenEndpoint(udp::endpoint(udp::v4(), 0), broadcast);
}

bool BlockingUdp::Open(unsigned short port, bool broadcast)
{
    return OpenEndpoint(udp::endpoint(udp::v4(), port), broadcast);
}

bool BlockingUdp::Open(IP_v4 address, unsigned short port, bool broadcast)
{
    return OpenEndpoint(ToEndpoint(address, port), broadcast);
}

bool BlockingUdp::OpenEndpoint(const udp::endpoint& endpoint, bool broadcast)
{
    if (_Init)
    {
        CASSERT_REPORT(__FILE__, __LINE__, "!_Init");
        return false;
    }
    _Broadcast = broadcast;

    boost::system::error_code error;
    _Socket.open(udp::v4(), error);
    if (error || !_Socket.is_open())
        return false;

    try
    {
        _Socket.bind(endpoint);
        if (broadcast)
        {
            _Socket.set_option(boost::asio::socket_base::reuse_address(true));
            _Socket.set_option(boost::asio::socket_base::broadcast(true));
        }
        _Init = true;
        const udp::endpoint local = _Socket.local_endpoint();
        QLOG_INFO() << local.address().to_string().c_str() << ":" << local.port();
    }
    catch (const std::exception&)
    {
        char text[200];
        std::snprintf(text, sizeof(text), "Unable to bind port %u", static_cast<unsigned>(endpoint.port()));
        QLOG_ERROR() << text;
        Close();
        return false;
    }

    std::lock_guard<std::mutex> lock(_Descriptor_Mutex);
    try
    {
        const udp::endpoint local = _Socket.local_endpoint();
        IP_v4 address = FromAddress(local.address().to_v4());
        _Device_Descriptor.type = KIVON_ETH_CONTROL_TYPE;
        _Device_Descriptor.ip_address = address;
        _Device_Descriptor.local_port = local.port();
        _Device_Descriptor.remote_port = 0;
        _Device_String = IPv4::GetInstance()->To_String(&address) + ":" + std::to_string(local.port());
    }
    catch (const std::exception&)
    {
        QLOG_FATAL() << "Unable to format device string/descriptor";
    }
    return true;
}

void BlockingUdp::Run(long timeout)
{
    _Io_Context.restart();
    _Io_Context.poll();
    if (_Io_Context.stopped())
        return;
    if (timeout < 0)
    {
        _Io_Context.run();
        return;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout);
    while (!_Io_Context.stopped() && _Io_Context.run_one_until(deadline) > 0)
    {
    }
    if (_Io_Context.stopped())
        return;
    boost::system::error_code ignored;
    _Socket.cancel(ignored);
    _Io_Context.run();
}

bool BlockingUdp::Connected()
{
    return _Init;
}

bool BlockingUdp::GetDeviceDescritor(NETWORK_DEVICE_DESCRIPTOR* device_descriptor)
{
    if (!_Init)
    {
        CASSERT_REPORT(__FILE__, __LINE__, "_Init");
        return false;
    }
    if (device_descriptor == nullptr)
    {
        CASSERT_REPORT(__FILE__, __LINE__, "device_descriptor != NULL");
        return false;
    }
    std::lock_guard<std::mutex> lock(_Descriptor_Mutex);
    *device_descriptor = _Device_Descriptor;
    return true;
}

std::string BlockingUdp::GetDeviceString()
{
    std::lock_guard<std::mutex> lock(_Descriptor_Mutex);
    return _Device_String;
}

bool BlockingUdp::WriteData(const void*, unsigned long)
{
    CASSERT_FALSE();
    return false;
}

bool BlockingUdp::WriteData(const PEER* peer, const void* data, unsigned long data_length)
{
    if (!_Init)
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
    const PEER destination_peer = *peer;
    if (destination_peer.flags.broadcast && !_Broadcast)
    {
        CASSERT_FALSE();
        return false;
    }
    const udp::endpoint destination =
        destination_peer.flags.broadcast
            ? udp::endpoint(boost::asio::ip::address_v4::broadcast(), destination_peer.port)
            : ToEndpoint(destination_peer.address, destination_peer.port);

    try
    {
        boost::system::error_code result = boost::asio::error::operation_aborted;
        _Socket.async_send_to(boost::asio::buffer(data, data_length), destination,
                              [&result](const boost::system::error_code& error, std::size_t) { result = error; });
        Run(SEND_TIMEOUT_MS);
        return !result;
    }
    catch (const std::exception& e)
    {
        CASSERT_EXCEPTION(e);
        return false;
    }
}

bool BlockingUdp::WriteByte(unsigned char)
{
    CASSERT_FALSE();
    return false;
}

unsigned long BlockingUdp::Length()
{
    CASSERT_FALSE();
    return 0;
}

unsigned long BlockingUdp::Length(long)
{
    CASSERT_FALSE();
    return 0;
}

bool BlockingUdp::ReadData(void*, unsigned long, long)
{
    CASSERT_FALSE();
    return false;
}

bool BlockingUdp::ReadData(PEER* peer, void* data, unsigned long data_size, unsigned long* data_length,
                           long timeout)
{
    bool usable = true;
    if (!_Init)
    {
        CASSERT_REPORT(__FILE__, __LINE__, "_Init");
        usable = false;
    }
    if (data == nullptr)
    {
        CASSERT_REPORT(__FILE__, __LINE__, "data != NULL");
        usable = false;
    }
    if (data_size == 0)
    {
        CASSERT_REPORT(__FILE__, __LINE__, "data_size > 0");
        usable = false;
    }
    if (peer == nullptr || data_length == nullptr)
    {
        CASSERT_REPORT(__FILE__, __LINE__, "peer != NULL && data_length != NULL");
        return false;
    }
    *data_length = 0;
    if (!usable)
        return false;

    udp::endpoint sender;
    boost::system::error_code result = boost::asio::error::operation_aborted;
    std::size_t received = 0;
    try
    {
        _Socket.async_receive_from(boost::asio::buffer(data, data_size), sender,
                                   [&result, &received](const boost::system::error_code& error, std::size_t count) {
                                       result = error;
                                       received = count;
                                   });
        Run(timeout);
    }
    catch (const std::exception&)
    {
        return false;
    }
    if (result || !sender.address().is_v4())
        return false;

    *data_length = static_cast<unsigned long>(received);
    peer->address = FromAddress(sender.address().to_v4());
    peer->port = sender.port();
    return true;
}

bool BlockingUdp::ReadByte(unsigned char*, long)
{
    CASSERT_FALSE();
    return false;
}

void BlockingUdp::Disconnect()
{
    CASSERT_FALSE();
}

void BlockingUdp::Flush()
{
    CASSERT_FALSE();
}

void BlockingUdp::Close()
{
    boost::system::error_code error;
    _Socket.close(error);
    if (!error)
    {
        try
        {
            Run(SEND_TIMEOUT_MS);
        }
        catch (...)
        {
        }
    }
    _Io_Context.restart();
    _Init = false;
}
