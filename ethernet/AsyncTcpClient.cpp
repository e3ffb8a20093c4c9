#include "ethernet/AsyncTcpClient.h"

#include "QsLogging/QsLog.h"
#include "common/utils/DbgAssert.h"
#include "interface/IPv4.h"
#include "utility/Queue.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/error.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/write.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <exception>

using boost::asio::ip::tcp;

namespace
{
constexpr unsigned int BUFFER_OPTIONS = FifoBase::OPTION_FLUSH_NO_MULTI_THREADING;
constexpr unsigned long QUEUE_MIN_SIZE = 2048;
}

AsyncTcpClient::AsyncTcpClient(MODE mode) : AsyncTcpClient(mode, boost::function<void()>()) {}

AsyncTcpClient::AsyncTcpClient(MODE mode, boost::function<void()> callback) : _Socket(_Io_Context), _Rx_Callback(std::move(callback))
{
    _Tx_Fifo = std::make_shared<FifoBuffer>();
    _Tx_Fifo->Initialize(BUFFER_SIZE, BUFFER_OPTIONS);
    switch (mode)
    {
    case FIFO_MODE:
    {
        auto fifo = std::make_shared<FifoBuffer>();
        fifo->Initialize(BUFFER_SIZE, BUFFER_OPTIONS);
        _Rx_Fifo = fifo;
        break;
    }
    case QUEUE_MODE:
    {
        auto queue = std::make_shared<Queue>();
        queue->Initialize(QUEUE_MIN_SIZE, BUFFER_SIZE, BUFFER_OPTIONS);
        _Rx_Fifo = queue;
        break;
    }
    default:
        CASSERT_FALSE();
        break;
    }
}

AsyncTcpClient::~AsyncTcpClient()
{
    Disconnect();
    _Init = false;
    if (_Io_Thread && _Io_Thread->joinable())
        _Io_Thread->detach(); // destroyed from its own I/O thread: it ends right after this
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

bool AsyncTcpClient::OnIoThread() const
{
    return _Io_Thread_Id.load() == std::this_thread::get_id();
}

void AsyncTcpClient::JoinFinishedIoThread()
{
    // Left by a Disconnect that ran on the I/O thread itself; it has no work left and ends.
    if (_Io_Thread && !OnIoThread())
    {
        if (_Io_Thread->joinable())
            _Io_Thread->join();
        _Io_Thread.reset();
        _Io_Thread_Id = std::thread::id();
    }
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
        JoinFinishedIoThread();
        // The texts always come from an address value and a number: no name service is asked.
        tcp::resolver resolver(_Io_Context);
        const auto endpoints = resolver.resolve(_Address_Text, _Port_Text,
                                                tcp::resolver::numeric_host | tcp::resolver::numeric_service);
        const tcp::endpoint endpoint = endpoints.begin()->endpoint();

        // The connect runs on this thread, before the I/O thread exists, with a deadline of its
        // own instead of the system's (which can hold the caller for minutes).
        _Io_Context.restart();
        if (!_Socket.is_open())
            _Socket.open(endpoint.protocol());
        boost::system::error_code result = boost::asio::error::would_block;
        bool completed = false;
        _Socket.async_connect(endpoint, [&](const boost::system::error_code& error) {
            result = error;
            completed = true;
        });
        _Io_Context.run_for(std::chrono::milliseconds(_Connect_Timeout_Ms.load()));
        if (!completed)
        {
            boost::system::error_code ignored;
            _Socket.close(ignored);
            _Io_Context.restart();
            _Io_Context.run();
            result = boost::asio::error::timed_out;
        }
        _Io_Context.restart();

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
        _Work.emplace(_Io_Context.get_executor());
        _Io_Thread = std::make_shared<std::thread>([this] {
            _Io_Thread_Id = std::this_thread::get_id();
            _Io_Context.run();
        });
        _Io_Thread_Id = _Io_Thread->get_id();

        QLOG_INFO() << local.address().to_string().c_str() << ":" << local.port() << " -> "
                    << remote.address().to_string().c_str() << ":" << remote.port();
    }
    catch (const std::exception&)
    {
        Close();
        QLOG_ERROR() << failure;
        return false;
    }

    std::lock_guard<std::mutex> lock(_Descriptor_Mutex);
    try
    {
        const auto bytes = remote.address().to_v4().to_bytes();
        IP_v4 address;
        std::memcpy(address.octet, bytes.data(), 4);
        _Device_Descriptor.type = KIVON_ETH_CONTROL_TYPE;
        _Device_Descriptor.local_port = local.port();
        _Device_Descriptor.remote_port = remote.port();
        _Device_Descriptor.ip_address = address;
        _Device_String = IPv4::GetInstance()->To_String(&address) + ":" + std::to_string(local.port());
    }
    catch (const std::exception&)
    {
        QLOG_FATAL() << "Unable to format device string/descriptor";
    }
    return true;
}

void AsyncTcpClient::StartReceive()
{
    _Socket.async_read_some(boost::asio::buffer(_Rx_Buffer, sizeof(_Rx_Buffer)),
                            [this](const boost::system::error_code& error, std::size_t received) {
                                RxEvent(error, received);
                            });
}

void AsyncTcpClient::RxEvent(const boost::system::error_code& error, std::size_t received)
{
    // The peer closed, the connection broke or Disconnect closed the socket: reception ends.
    if (error)
        return;
    bool stored = false;
    if (_Rx_Fifo)
    {
        std::lock_guard<std::mutex> lock(_Rx_Mutex);
        stored = _Rx_Fifo->PushData(_Rx_Buffer, static_cast<unsigned long>(received));
        if (stored)
        {
            _Rx_Dropping = false;
        }
        else
        {
            _Rx_Dropped_Bytes += received;
            // Once per run of drops: a peer that floods must not flood the log as well.
            if (!_Rx_Dropping)
            {
                QLOG_WARN() << "Receive buffer full, dropped" << received << "bytes;" << _Rx_Dropped_Bytes.load()
                            << "dropped in all";
            }
            _Rx_Dropping = true;
        }
    }
    // Called outside the receive lock, so that the callback may flush or close the transport.
    if (stored && _Rx_Callback)
    {
        try
        {
            _Rx_Callback();
        }
        catch (const std::exception& e)
        {
            // A callback's failure must not end the I/O thread and with it all reception.
            CASSERT_EXCEPTION(e);
        }
    }
    if (!_Socket.is_open())
        return; // closed from the callback
    try
    {
        StartReceive();
    }
    catch (const std::exception&)
    {
    }
}

bool AsyncTcpClient::StartSendLocked()
{
    for (;;)
    {
        const unsigned long length = std::min(_Tx_Fifo->Length(), BUFFER_SIZE);
        if (length == 0)
            return true;
        _Tx_Fifo->PopData(_Tx_Buffer, length, 0);

        // Most chunks fit into the socket at once; only the rest waits for the I/O thread.
        boost::system::error_code error;
        std::size_t written = _Socket.write_some(boost::asio::buffer(_Tx_Buffer, length), error);
        if (error == boost::asio::error::would_block || error == boost::asio::error::try_again)
        {
            written = 0;
            error.clear();
        }
        if (error)
        {
            QLOG_DEBUG() << "Send failed:" << error.message().c_str();
            return false;
        }
        if (written < length)
        {
            _Tx_Busy = true;
            try
            {
                boost::asio::async_write(_Socket, boost::asio::buffer(_Tx_Buffer + written, length - written),
                                         [this](const boost::system::error_code& result, std::size_t sent) {
                                             EndTxEvent(result, sent);
                                         });
            }
            catch (const std::exception& e)
            {
                _Tx_Busy = false;
                CAssert::GetInstance()->FatalErrorException(__FILE__, __LINE__, e.what());
                return false;
            }
            return true;
        }
    }
}

void AsyncTcpClient::EndTxEvent(const boost::system::error_code& error, std::size_t)
{
    std::lock_guard<std::mutex> lock(_Tx_Mutex);
    // Cleared here, on success and on error alike: only a finished send frees the staging
    // buffer, so a new chunk can never overwrite one still on its way.
    _Tx_Busy = false;
    if (error)
        return; // bytes queued meanwhile go with the next write
    StartSendLocked();
}

bool AsyncTcpClient::QueueForSending(const void* data, unsigned long data_length, const char* push_expression)
{
    std::lock_guard<std::mutex> lock(_Tx_Mutex);
    if (data_length > BUFFER_SIZE)
    {
        // Larger than the FIFO can ever hold: the caller's mistake.
        CASSERT_REPORT(__FILE__, __LINE__, push_expression);
        _Tx_Refused_Bytes += data_length;
        return false;
    }
    if (!_Tx_Fifo->PushData(data, data_length))
    {
        // The peer takes nothing and the FIFO has filled up: the write is refused whole.
        _Tx_Refused_Bytes += data_length;
        QLOG_WARN() << "Transmit buffer full, refused" << data_length << "bytes;" << _Tx_Refused_Bytes.load()
                    << "refused in all";
        return false;
    }
    if (_Tx_Busy)
        return true;
    return StartSendLocked();
}

bool AsyncTcpClient::Connected()
{
    return _Init && _Connected;
}

bool AsyncTcpClient::GetDeviceDescritor(NETWORK_DEVICE_DESCRIPTOR* device_descriptor)
{
    if (!_Init)
        CASSERT_REPORT(__FILE__, __LINE__, "_Init");
    if (device_descriptor == nullptr)
    {
        CASSERT_REPORT(__FILE__, __LINE__, "device_descriptor != NULL");
        return false;
    }
    if (!Connected())
        return false;
    std::lock_guard<std::mutex> lock(_Descriptor_Mutex);
    *device_descriptor = _Device_Descriptor;
    return true;
}

std::string AsyncTcpClient::GetDeviceString()
{
    std::lock_guard<std::mutex> lock(_Descriptor_Mutex);
    return _Device_String;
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
    boost::system::error_code ignored;
    if (OnIoThread())
    {
        // From inside a completion: the thread cannot wait for itself. Once this handler and
        // the aborted completions have run it has no work left and ends; Connect joins it.
        _Socket.close(ignored);
        _Work.reset();
        return;
    }
    if (_Io_Thread)
    {
        // The socket belongs to the I/O thread while it runs: close it there, then let the
        // thread run out of work (every aborted completion runs first) and wait for it.
        boost::asio::post(_Io_Context, [this] {
            boost::system::error_code error;
            _Socket.close(error);
        });
        _Work.reset();
        if (_Io_Thread->joinable())
            _Io_Thread->join();
        _Io_Thread.reset();
        _Io_Thread_Id = std::thread::id();
    }
    else
    {
        _Socket.close(ignored);
        _Work.reset();
    }
    _Io_Context.restart();
}

void AsyncTcpClient::Disconnect()
{
    StopIo();
    {
        std::lock_guard<std::mutex> lock(_Tx_Mutex);
        _Tx_Busy = false;
    }
    _Connected = false;
}

void AsyncTcpClient::Flush()
{
    if (_Rx_Fifo)
    {
        std::lock_guard<std::mutex> lock(_Rx_Mutex);
        _Rx_Fifo->Flush();
    }
    // The transmit-busy flag stays as it is: only the completion of the send in flight clears it.
    std::lock_guard<std::mutex> lock(_Tx_Mutex);
    _Tx_Fifo->Flush();
}

void AsyncTcpClient::Close()
{
    Disconnect();
    _Init = false;
}
