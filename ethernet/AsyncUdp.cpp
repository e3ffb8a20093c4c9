#include "ethernet/AsyncUdp.h"

#include "QsLogging/QsLog.h"
#include "common/utils/DbgAssert.h"
#include "interface/IPv4.h"

#include <boost/asio/error.hpp>
#include <boost/asio/ip/address_v4.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/socket_base.hpp>

#include <cstdio>
#include <cstring>
#include <exception>

using boost::asio::ip::udp;

namespace
{
constexpr unsigned long PEER_SIZE = sizeof(NetworkInterface::PEER);
constexpr unsigned long TX_QUEUE_MIN_SIZE = 2049;
constexpr unsigned long RECORD_MAX_SIZE = sizeof(AsyncUdp::DATAGRAM);

udp::endpoint ToEndpoint(IP_v4 address, unsigned short port)
{
    boost::asio::ip::address_v4::bytes_type bytes;
    std::memcpy(bytes.data(), address.octet, 4);
    return udp::endpoint(boost::asio::ip::address_v4(bytes), port);
}
}

AsyncUdp::AsyncUdp() : AsyncUdp(RECEIVE_CALLBACK()) {}

AsyncUdp::AsyncUdp(RECEIVE_CALLBACK receive_callback)
    : _Socket(_Io_Context), _Rx_Callback(std::move(receive_callback))
{
    _Tx_Queue.Initialize(TX_QUEUE_MIN_SIZE, RECORD_MAX_SIZE, FifoBase::OPTION_FLUSH_NO_MULTI_THREADING);
    if (!_Rx_Callback)
    {
        _Rx_Queue = std::make_shared<Queue>();
        _Rx_Queue->Initialize(RX_QUEUE_CAPACITY, RX_QUEUE_CAPACITY, FifoBase::OPTION_FLUSH_NO_MULTI_THREADING);
    }
}

AsyncUdp::~AsyncUdp()
{
    Close();
    if (_Io_Thread && _Io_Thread->joinable())
        _Io_Thread->detach(); // destroyed from its own I/O thread: it ends right after this
}

bool AsyncUdp::Open(bool broadcast)
{
    return OpenEndpoint(udp::endpoint(udp::v4(), 0), broadcast);
}

bool AsyncUdp::Open(unsigned short port, bool broadcast)
{
    return OpenEndpoint(udp::endpoint(udp::v4(), port), broadcast);
}

bool AsyncUdp::Open(IP_v4 address, unsigned short port, bool broadcast)
{
    return OpenEndpoint(ToEndpoint(address, port), broadcast);
}

bool AsyncUdp::OnIoThread() const
{
    return _Io_Thread_Id.load() == std::this_thread::get_id();
}

void AsyncUdp::JoinFinishedIoThread()
{
    // Left by a Close that ran on the I/O thread itself; it has no work left and ends.
    if (_Io_Thread && !OnIoThread())
    {
        if (_Io_Thread->joinable())
            _Io_Thread->join();
        _Io_Thread.reset();
        _Io_Thread_Id = std::thread::id();
    }
}

bool AsyncUdp::OpenEndpoint(const udp::endpoint& endpoint, bool broadcast)
{
    if (_Init)
    {
        CASSERT_REPORT(__FILE__, __LINE__, "!_Init");
        return false;
    }
    if (OnIoThread())
    {
        // Reopening from inside a receive callback would leave two threads on one context.
        CASSERT_FALSE();
        return false;
    }
    JoinFinishedIoThread();
    _Broadcast = broadcast;

    boost::system::error_code error;
    _Socket.open(udp::v4(), error);
    if (error || !_Socket.is_open())
        return false;

    udp::endpoint local;
    try
    {
        _Socket.bind(endpoint);
        if (broadcast)
        {
            _Socket.set_option(boost::asio::socket_base::reuse_address(true));
            _Socket.set_option(boost::asio::socket_base::broadcast(true));
        }
        // Sends are first tried at once on the caller's thread and must never block it.
        _Socket.non_blocking(true);
        // Read before the I/O thread starts: from then on the socket is the I/O thread's.
        local = _Socket.local_endpoint();
        _Init = true;
        _Io_Context.restart();
        StartReceive();
        _Work.emplace(_Io_Context.get_executor());
        _Io_Thread = std::make_shared<std::thread>([this] {
            _Io_Thread_Id = std::this_thread::get_id();
            _Io_Context.run();
        });
        _Io_Thread_Id = _Io_Thread->get_id();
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
        const auto bytes = local.address().to_v4().to_bytes();
        IP_v4 address;
        std::memcpy(address.octet, bytes.data(), 4);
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

void AsyncUdp::StartReceive()
{
    _Socket.async_receive_from(boost::asio::buffer(_Rx_Message.data, sizeof(_Rx_Message.data)), _Rx_Endpoint,
                               [this](const boost::system::error_code& error, std::size_t received) {
                                   RxEvent(error, received);
                               });
}

void AsyncUdp::RxEvent(const boost::system::error_code& error, std::size_t received)
{
    // Closing the socket ends reception this way.
    if (error)
        return;

    PEER sender{};
    const auto bytes = _Rx_Endpoint.address().to_v4().to_bytes();
    std::memcpy(sender.address.octet, bytes.data(), 4);
    sender.port = _Rx_Endpoint.port();
    std::memcpy(&_Rx_Message.peer, &sender, PEER_SIZE);

    if (_Rx_Callback)
    {
        try
        {
            _Rx_Callback(&_Rx_Message, static_cast<unsigned long>(received));
        }
        catch (const std::exception& e)
        {
            // A callback's failure must not end the I/O thread and with it all reception.
            CASSERT_EXCEPTION(e);
        }
    }
    else if (_Rx_Queue)
    {
        std::lock_guard<std::mutex> lock(_Rx_Mutex);
        if (_Rx_Queue->Push(&_Rx_Message, PEER_SIZE + static_cast<unsigned long>(received)))
        {
            _Rx_Dropping = false;
        }
        else
        {
            ++_Rx_Dropped;
            // Once per run of drops: a host that floods the port must not flood the log as well.
            if (!_Rx_Dropping)
            {
                QLOG_WARN() << "Receive queue full, datagram dropped;" << _Rx_Dropped.load() << "dropped in all";
            }
            _Rx_Dropping = true;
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

udp::endpoint AsyncUdp::Destination(const PEER& peer) const
{
    if (peer.flags.broadcast)
        return udp::endpoint(boost::asio::ip::address_v4::broadcast(), peer.port);
    return ToEndpoint(peer.address, peer.port);
}

bool AsyncUdp::SendLocked(const PEER& peer, const void* data, unsigned long length)
{
    const udp::endpoint destination = Destination(peer);
    boost::system::error_code error;
    _Socket.send_to(boost::asio::buffer(data, length), destination, 0, error);
    if (!error)
        return true;
    if (error == boost::asio::error::would_block || error == boost::asio::error::try_again)
    {
        // The socket's buffer is full: the I/O thread sends it once there is room.
        if (data != _Tx_Message.data)
            std::memcpy(_Tx_Message.data, data, length);
        std::memcpy(&_Tx_Message.peer, &peer, PEER_SIZE);
        try
        {
            _Socket.async_send_to(boost::asio::buffer(_Tx_Message.data, length), destination,
                                  [this](const boost::system::error_code& result, std::size_t) { EndTxEvent(result); });
            _Tx_In_Progress = true;
            return true;
        }
        catch (const std::exception& e)
        {
            _Tx_In_Progress = false;
            CASSERT_EXCEPTION(e);
            return false;
        }
    }
    ++_Tx_Failed;
    QLOG_WARN() << "Unable to send a datagram to" << destination.address().to_string().c_str() << ":"
                << destination.port() << ":" << error.message().c_str();
    return false;
}

void AsyncUdp::DrainLocked()
{
    while (!_Tx_In_Progress)
    {
        const unsigned long length = _Tx_Queue.Pop(&_Tx_Message, sizeof(_Tx_Message), 0);
        if (length == 0)
            return;
        if (length <= PEER_SIZE)
        {
            CASSERT_REPORT(__FILE__, __LINE__, "length > sizeof(_Tx_Message.peer)");
            continue;
        }
        PEER peer;
        std::memcpy(&peer, &_Tx_Message.peer, PEER_SIZE);
        if (peer.flags.broadcast && !_Broadcast)
        {
            // Queued before a reopening without broadcast: it may no longer go anywhere.
            ++_Tx_Failed;
            QLOG_WARN() << "Broadcast datagram dropped: the socket no longer allows broadcast";
            continue;
        }
        SendLocked(peer, _Tx_Message.data, length - PEER_SIZE); // a failure is counted; the next goes on
    }
}

void AsyncUdp::EndTxEvent(const boost::system::error_code& error)
{
    std::lock_guard<std::mutex> lock(_Tx_Mutex);
    // Cleared by the completion alone, on success and on error, so _Tx_Message is never reused
    // while a send from it is still on its way.
    _Tx_In_Progress = false;
    if (error == boost::asio::error::operation_aborted)
        return; // closing: what waits is sent after the next opening's first send
    if (error)
    {
        ++_Tx_Failed;
        QLOG_WARN() << "Datagram send failed:" << error.message().c_str();
    }
    DrainLocked();
}

bool AsyncUdp::Connected()
{
    return _Init;
}

bool AsyncUdp::GetDeviceDescritor(NETWORK_DEVICE_DESCRIPTOR* device_descriptor)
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

std::string AsyncUdp::GetDeviceString()
{
    std::lock_guard<std::mutex> lock(_Descriptor_Mutex);
    return _Device_String;
}

bool AsyncUdp::WriteData(const void*, unsigned long)
{
    CASSERT_FALSE();
    return false;
}

bool AsyncUdp::WriteData(const PEER* peer, const void* data, unsigned long data_length)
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
    if (data_length > MAX_PAYLOAD)
    {
        // Refused before anything is copied: no buffer of the transport can hold it.
        CASSERT_REPORT(__FILE__, __LINE__, "data_length <= sizeof(_Tx_Message.data)");
        return false;
    }
    PEER destination;
    std::memcpy(&destination, peer, PEER_SIZE);
    if (destination.flags.broadcast && !_Broadcast)
    {
        CASSERT_FALSE();
        return false;
    }

    std::lock_guard<std::mutex> lock(_Tx_Mutex);
    if (_Tx_In_Progress)
    {
        std::memcpy(&_Tx_Record.peer, &destination, PEER_SIZE);
        std::memcpy(_Tx_Record.data, data, data_length);
        if (!_Tx_Queue.Push(&_Tx_Record, PEER_SIZE + data_length))
        {
            CASSERT_REPORT(__FILE__, __LINE__, "_Tx_Queue.Push(&message, data_length)");
            return false;
        }
        return true;
    }
    const bool sent = SendLocked(destination, data, data_length);
    DrainLocked(); // datagrams left from before a reopening follow the first one
    return sent;
}

bool AsyncUdp::WriteByte(unsigned char)
{
    CASSERT_FALSE();
    return false;
}

unsigned long AsyncUdp::Length()
{
    return Length(0);
}

unsigned long AsyncUdp::Length(long timeout)
{
    if (!_Init)
        CASSERT_REPORT(__FILE__, __LINE__, "_Init");
    if (!_Rx_Queue)
    {
        CASSERT_REPORT(__FILE__, __LINE__, "_Rx_Queue != NULL");
        return 0;
    }
    const unsigned long length = _Rx_Queue->Length(timeout);
    if (length == 0)
        return 0;
    if (length < PEER_SIZE)
    {
        CASSERT_REPORT(__FILE__, __LINE__, "length > sizeof(PEER)");
        return 0;
    }
    return length - PEER_SIZE;
}

bool AsyncUdp::ReadData(void*, unsigned long, long)
{
    CASSERT_FALSE();
    return false;
}

bool AsyncUdp::ReadData(PEER* peer, void* data, unsigned long data_size, unsigned long* data_length, long timeout)
{
    if (!_Init)
        CASSERT_REPORT(__FILE__, __LINE__, "_Init");
    if (data == nullptr)
    {
        CASSERT_REPORT(__FILE__, __LINE__, "data != NULL");
        return false;
    }
    if (data_size == 0)
        CASSERT_REPORT(__FILE__, __LINE__, "data_size > 0");
    if (peer == nullptr || data_length == nullptr)
    {
        CASSERT_REPORT(__FILE__, __LINE__, "peer != NULL && data_length != NULL");
        return false;
    }
    if (!_Rx_Queue)
    {
        CASSERT_REPORT(__FILE__, __LINE__, "_Rx_Queue != NULL");
        return false;
    }

    DATAGRAM message;
    for (;;)
    {
        const unsigned long length = _Rx_Queue->Pop(&message, sizeof(message), timeout);
        *data_length = length;
        if (length == 0)
            return false;
        if (length < PEER_SIZE)
        {
            CASSERT_REPORT(__FILE__, __LINE__, "(*data_length) >= sizeof(message.peer)");
            continue;
        }
        std::memcpy(peer, &message.peer, PEER_SIZE);
        *data_length = length - PEER_SIZE;
        if (*data_length > data_size)
            continue; // does not fit the caller's buffer: dropped, the next one is waited for
        std::memcpy(data, message.data, *data_length);
        return true;
    }
}

bool AsyncUdp::ReadByte(unsigned char*, long)
{
    CASSERT_FALSE();
    return false;
}

void AsyncUdp::Disconnect() {}

void AsyncUdp::Flush()
{
    if (_Rx_Queue)
    {
        std::lock_guard<std::mutex> lock(_Rx_Mutex);
        _Rx_Queue->Flush();
    }
    // _Tx_In_Progress stays as it is: only the completion of the send on its way clears it.
    std::lock_guard<std::mutex> lock(_Tx_Mutex);
    _Tx_Queue.Flush();
}

void AsyncUdp::StopIo()
{
    boost::system::error_code ignored;
    if (OnIoThread())
    {
        // From inside a completion or the receive callback: the thread cannot wait for itself.
        // It ends once this handler and the aborted completions have run; Open joins it.
        _Socket.close(ignored);
        _Work.reset();
        return;
    }
    if (_Io_Thread)
    {
        // The socket belongs to the I/O thread while it runs: close it there, let every aborted
        // completion run, and wait for the thread to run out of work.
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

void AsyncUdp::Close()
{
    StopIo();
    {
        std::lock_guard<std::mutex> lock(_Tx_Mutex);
        _Tx_In_Progress = false;
    }
    _Init = false;
}
