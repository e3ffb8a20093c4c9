#include "ethernet/AsyncTcpClient.h"

#include "QsLogging/QsLog.h"
#include "common/utils/DbgAssert.h"
#include "interface/IPv4.h"

#include <boost/asio/error.hpp>
#include <boost/asio/write.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>

using boost::asio::ip::tcp;

namespace
{
TransportStream::RX_BUFFER RxBufferFor(AsyncTcpClient::MODE mode)
{
    switch (mode)
    {
    case AsyncTcpClient::FIFO_MODE: return TransportStream::RX_BYTE_FIFO;
    case AsyncTcpClient::QUEUE_MODE: return TransportStream::RX_GROWING_QUEUE;
    default: CASSERT_FALSE(); return TransportStream::RX_NONE;
    }
}
}

AsyncTcpClient::AsyncTcpClient(MODE mode) : AsyncTcpClient(mode, boost::function<void()>()) {}

AsyncTcpClient::AsyncTcpClient(MODE mode, boost::function<void()> callback)
    : TransportStream(QLOG_MODULE_NAME(), RxBufferFor(mode), callback), _Socket(_Io.Context()),
      _Descriptor(QLOG_MODULE_NAME())
{
}

AsyncTcpClient::~AsyncTcpClient()
{
    Disconnect();
    _Init = false;
    _Io.DetachRunning(); // destroyed from its own I/O thread: it ends right after this
}

void AsyncTcpClient::SetConnectTimeout(long timeout_ms)
{
    _Connect_Timeout_Ms = std::max(1L, timeout_ms);
}

bool AsyncTcpClient::Open(IP_v4 address, unsigned short port)
{
    if (_Init)
        CASSERT_REPORT(__FILE__, __LINE__, "!_Init");
    if (port == 0)
        CASSERT_REPORT(__FILE__, __LINE__, "port > 0");
    try
    {
        _Address_Text = IPv4::GetInstance()->To_String(&address);
        _Port_Text = std::to_string(port);
    }
    catch (const std::exception&)
    {
        return false;
    }
    _Init = true;
    return true;
}

bool AsyncTcpClient::Connect()
{
    if (_Connected)
        return true;

    char failure[200];
    std::snprintf(failure, sizeof(failure), "Unable to open port %s:%s", _Address_Text.c_str(), _Port_Text.c_str());

    tcp::endpoint local;
    tcp::endpoint remote;
    try
    {
        // Left by a Disconnect that ran on the I/O thread itself.
        _Io.JoinFinished();
        // The texts always come from an address value and a number: no name service is asked.
        boost::asio::io_context& io_context = _Io.Context();
        tcp::resolver resolver(io_context);
        const auto endpoints =
            resolver.resolve(_Address_Text, _Port_Text, tcp::resolver::numeric_host | tcp::resolver::numeric_service);
        const tcp::endpoint endpoint = endpoints.begin()->endpoint();

        // The connect runs on this thread, before the I/O thread exists, with a deadline of its
        // own instead of the system's (which can hold the caller for minutes).
        io_context.restart();
        if (!_Socket.is_open())
            _Socket.open(endpoint.protocol());
        boost::system::error_code result = boost::asio::error::would_block;
        bool completed = false;
        _Socket.async_connect(endpoint,
                              [&](const boost::system::error_code& error)
                              {
                                  result = error;
                                  completed = true;
                              });
        io_context.run_for(std::chrono::milliseconds(_Connect_Timeout_Ms.load()));
        if (!completed)
        {
            boost::system::error_code ignored;
            _Socket.close(ignored);
            io_context.restart();
            io_context.run();
            result = boost::asio::error::timed_out;
        }
        io_context.restart();

        if (result || !_Socket.is_open())
        {
            boost::system::error_code ignored;
            _Socket.close(ignored); // the next attempt starts from a fresh socket
            QLOG_ERROR() << failure;
            return false;
        }

        // Read before the I/O thread starts: from then on the socket is the I/O thread's.
        local = _Socket.local_endpoint();
        remote = _Socket.remote_endpoint();
        // Sends are first tried at once on the caller's thread and must never block it.
        _Socket.non_blocking(true);
        _Connected = true;
        StartReceive();
        _Io.Start();

        QLOG_INFO() << local.address().to_string().c_str() << ":" << local.port() << " -> "
                    << remote.address().to_string().c_str() << ":" << remote.port();
    }
    catch (const std::exception&)
    {
        Close();
        QLOG_ERROR() << failure;
        return false;
    }

    _Descriptor.SetEthernet(remote.address(), local.port(), remote.port());
    return true;
}

void AsyncTcpClient::StartReceive()
{
    _Socket.async_read_some(boost::asio::buffer(_Rx_Buffer, sizeof(_Rx_Buffer)),
                            [this](const boost::system::error_code& error, std::size_t received)
                            { RxEvent(error, received); });
}

void AsyncTcpClient::RxEvent(const boost::system::error_code& error, std::size_t received)
{
    if (!Deliver(error, received) || !_Socket.is_open())
        return; // reception has ended, or the callback closed the transport
    try
    {
        StartReceive();
    }
    catch (const std::exception&)
    {
    }
}

bool AsyncTcpClient::WriteNow(const unsigned char* data, unsigned long length, std::size_t* written)
{
    boost::system::error_code error;
    *written = _Socket.write_some(boost::asio::buffer(data, length), error);
    if (error == boost::asio::error::would_block || error == boost::asio::error::try_again)
    {
        *written = 0;
        error.clear();
    }
    if (error)
    {
        QLOG_DEBUG() << "Send failed:" << error.message().c_str();
        return false;
    }
    return true;
}

void AsyncTcpClient::StartWrite(const unsigned char* data, unsigned long length)
{
    boost::asio::async_write(_Socket, boost::asio::buffer(data, length),
                             [this](const boost::system::error_code& result, std::size_t) { TxEvent(result); });
}

bool AsyncTcpClient::Connected()
{
    return _Init && _Connected;
}

bool AsyncTcpClient::GetDeviceDescritor(NETWORK_DEVICE_DESCRIPTOR* device_descriptor)
{
    if (!_Init)
        CASSERT_REPORT(__FILE__, __LINE__, "_Init");
    return _Descriptor.CopyTo(device_descriptor, Connected());
}

std::string AsyncTcpClient::GetDeviceString()
{
    return _Descriptor.DeviceString();
}

bool AsyncTcpClient::WriteData(const void* data, unsigned long data_length)
{
    if (!_Init)
        CASSERT_REPORT(__FILE__, __LINE__, "_Init");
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
    if (!Connected())
        return false;
    return QueueForSending(data, data_length, "_Tx_Fifo->PushData(data, data_length)");
}

bool AsyncTcpClient::WriteData(const PEER*, const void*, unsigned long)
{
    CASSERT_FALSE();
    return false;
}

bool AsyncTcpClient::WriteByte(unsigned char byte)
{
    if (!_Init)
        CASSERT_REPORT(__FILE__, __LINE__, "_Init");
    if (!Connected())
        return false;
    return QueueForSending(&byte, 1, "_Tx_Fifo->PushByte(byte)");
}

unsigned long AsyncTcpClient::Length()
{
    if (!_Init)
        CASSERT_REPORT(__FILE__, __LINE__, "_Init");
    if (!Connected() || !_Rx_Fifo)
        return 0;
    return _Rx_Fifo->Length();
}

unsigned long AsyncTcpClient::Length(long timeout)
{
    if (!_Init)
        CASSERT_REPORT(__FILE__, __LINE__, "_Init");
    if (!Connected() || !_Rx_Fifo)
        return 0;
    return _Rx_Fifo->Length(timeout);
}

bool AsyncTcpClient::ReadData(void* data, unsigned long data_length, long timeout)
{
    if (!_Init)
        CASSERT_REPORT(__FILE__, __LINE__, "_Init");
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
    if (!Connected() || !_Rx_Fifo)
        return false;
    return _Rx_Fifo->PopData(data, data_length, timeout);
}

bool AsyncTcpClient::ReadData(PEER*, void*, unsigned long, unsigned long*, long)
{
    CASSERT_FALSE();
    return false;
}

bool AsyncTcpClient::ReadByte(unsigned char* byte, long timeout)
{
    if (!_Init)
        CASSERT_REPORT(__FILE__, __LINE__, "_Init");
    if (byte == nullptr)
    {
        CASSERT_REPORT(__FILE__, __LINE__, "byte != NULL");
        return false;
    }
    if (!Connected() || !_Rx_Fifo)
        return false;
    return _Rx_Fifo->PopByte(byte, timeout);
}

void AsyncTcpClient::StopIo()
{
    _Io.Stop([this](boost::system::error_code& error) { _Socket.close(error); });
}

void AsyncTcpClient::Disconnect()
{
    StopIo();
    SendingStopped();
    _Connected = false;
}

void AsyncTcpClient::Flush()
{
    FlushBuffers();
}

void AsyncTcpClient::Close()
{
    Disconnect();
    _Init = false;
}
