#include "ethernet/AsyncUdp.h"

#include "QsLogging/QsLog.h"
#include "common/utils/DbgAssert.h"
#include "ethernet/UdpSocketSupport.h"

#include <boost/asio/error.hpp>

#include <cstring>
#include <exception>
#include <sys/socket.h>

using boost::asio::ip::udp;
using UdpSocketSupport::ToEndpoint;

namespace
{
constexpr unsigned long PEER_SIZE = sizeof(NetworkInterface::PEER);
constexpr unsigned long TX_QUEUE_MIN_SIZE = 2049;
constexpr unsigned long RECORD_MAX_SIZE = sizeof(AsyncUdp::DATAGRAM);
}

AsyncUdp::AsyncUdp() : AsyncUdp(RECEIVE_CALLBACK()) {}

AsyncUdp::AsyncUdp(RECEIVE_CALLBACK receive_callback)
    : _Socket(_Io.Context()), _Descriptor(QLOG_MODULE_NAME()), _Rx_Callback(std::move(receive_callback))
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
    _Io.DetachRunning(); // destroyed from its own I/O thread: it ends right after this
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

bool AsyncUdp::OpenEndpoint(const udp::endpoint& endpoint, bool broadcast)
{
    if (_Init)
    {
        CASSERT_REPORT(__FILE__, __LINE__, "!_Init");
        return false;
    }
    if (_Io.OnIoThread())
    {
        // Reopening from inside a receive callback would leave two threads on one context.
        CASSERT_FALSE();
        return false;
    }
    // Left by a Close that ran on the I/O thread itself.
    _Io.JoinFinished();
    _Broadcast = broadcast;

    // Sends are first tried at once on the caller's thread and must never block it. The local
    // endpoint is read before the I/O thread starts: from then on the socket is the I/O thread's.
    udp::endpoint local;
    const auto start = [this]
    {
        _Init = true;
        _Io.Context().restart();
        StartReceive();
        _Io.Start();
    };
    if (!UdpSocketSupport::Open(
            _Socket, endpoint, broadcast, true, QLOG_MODULE_NAME(), start, [this] { Close(); }, &local))
        return false;
    _Descriptor.SetEthernet(local.address(), local.port(), 0);
    return true;
}

void AsyncUdp::StartReceive()
{
    // MSG_TRUNC: the datagram's whole length comes back even when it did not fit, so a longer
    // one is seen as such and not taken for a complete one of MAX_PAYLOAD bytes.
    _Socket.async_receive_from(boost::asio::buffer(_Rx_Message.data, sizeof(_Rx_Message.data)), _Rx_Endpoint, MSG_TRUNC,
                               [this](const boost::system::error_code& error, std::size_t received)
                               { RxEvent(error, received); });
}

void AsyncUdp::RxEvent(const boost::system::error_code& error, std::size_t received)
{
    // Closing the socket ends reception this way.
    if (error)
        return;

    if (received > MAX_PAYLOAD)
    {
        ++_Rx_Oversize;
        if (!_Rx_Oversize_Told)
        {
            QLOG_WARN() << "Datagram of" << static_cast<unsigned long long>(received) << "bytes from"
                        << _Rx_Endpoint.address().to_string().c_str() << "dropped: longer than" << MAX_PAYLOAD;
        }
        _Rx_Oversize_Told = true;
        if (_Socket.is_open())
            StartReceive();
        return;
    }
    _Rx_Oversize_Told = false;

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

bool AsyncUdp::SendLocked(const PEER& peer, const void* data, unsigned long length)
{
    const udp::endpoint destination = UdpSocketSupport::Destination(peer);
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

bool AsyncUdp::SetReceiveBufferSize(int bytes)
{
    if (!_Init)
        return false;
    boost::system::error_code error;
    _Socket.set_option(boost::asio::socket_base::receive_buffer_size(bytes), error);
    return !error;
}

bool AsyncUdp::GetDeviceDescritor(NETWORK_DEVICE_DESCRIPTOR* device_descriptor)
{
    if (!_Init)
    {
        CASSERT_REPORT(__FILE__, __LINE__, "_Init");
        return false;
    }
    return _Descriptor.CopyTo(device_descriptor, true);
}

std::string AsyncUdp::GetDeviceString()
{
    return _Descriptor.DeviceString();
}

bool AsyncUdp::WriteData(const void*, unsigned long)
{
    CASSERT_FALSE();
    return false;
}

bool AsyncUdp::WriteData(const PEER* peer, const void* data, unsigned long data_length)
{
    if (!UdpSocketSupport::CheckSend(_Init, peer, data, data_length, MAX_PAYLOAD,
                                     "data_length <= sizeof(_Tx_Message.data)", _Broadcast))
        return false;
    PEER destination;
    std::memcpy(&destination, peer, PEER_SIZE);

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
    // From inside a completion or the receive callback the socket closes at once and the I/O
    // thread ends on its own; the next opening joins it.
    _Io.Stop([this](boost::system::error_code& error) { _Socket.close(error); });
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
