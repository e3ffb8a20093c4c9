#include "ethernet/BlockingUdp.h"

#include "QsLogging/QsLog.h"
#include "common/utils/DbgAssert.h"
#include "ethernet/UdpSocketSupport.h"

#include <chrono>
#include <exception>

using boost::asio::ip::udp;
using UdpSocketSupport::ToEndpoint;

BlockingUdp::BlockingUdp() : _Socket(_Io_Context), _Descriptor(QLOG_MODULE_NAME()) {}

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

    udp::endpoint local;
    if (!UdpSocketSupport::Open(
            _Socket, endpoint, broadcast, false, QLOG_MODULE_NAME(), [this] { _Init = true; }, [this] { Close(); },
            &local))
        return false;
    _Descriptor.SetEthernet(local.address(), local.port(), 0);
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
    return _Descriptor.CopyTo(device_descriptor, true);
}

std::string BlockingUdp::GetDeviceString()
{
    return _Descriptor.DeviceString();
}

bool BlockingUdp::WriteData(const void*, unsigned long)
{
    CASSERT_FALSE();
    return false;
}

bool BlockingUdp::WriteData(const PEER* peer, const void* data, unsigned long data_length)
{
    if (!UdpSocketSupport::CheckSend(_Init, peer, data, data_length, ~0UL, "", _Broadcast))
        return false;
    const udp::endpoint destination = UdpSocketSupport::Destination(*peer);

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

bool BlockingUdp::ReadData(PEER* peer, void* data, unsigned long data_size, unsigned long* data_length, long timeout)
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
                                   [&result, &received](const boost::system::error_code& error, std::size_t count)
                                   {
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
    peer->address = UdpSocketSupport::FromAddress(sender.address().to_v4());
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
