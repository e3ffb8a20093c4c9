#pragma once

#include "ethernet/NetworkInterface.h"
#include "ethernet/TransportDescriptor.h"
#include "ethernet/TransportIoThread.h"
#include "utility/Queue.h"

#include <boost/asio/ip/udp.hpp>
#include <boost/function.hpp>

#include <atomic>
#include <memory>
#include <mutex>
#include <string>

// A UDP socket with an I/O thread of its own that receives continuously and completes the sends.
// Received datagrams either wait in a bounded receive queue for ReadData (queue mode) or are
// handed to a callback on the I/O thread as they arrive (callback mode). One datagram is on its
// way at a time; others wait in the transmit queue in their order.
class AsyncUdp : public NetworkInterface
{
public:
    static constexpr unsigned long MAX_PAYLOAD = 8192;

#pragma pack(push, 1)
    // The unit of both directions. In the queues only the payload bytes follow the peer.
    struct DATAGRAM
    {
        PEER peer;
        uint8_t data[MAX_PAYLOAD];
    };
#pragma pack(pop)

    // What the receive queue holds at most (records of the peer and the payload). Any host on the
    // network can send to the port, so datagrams that nobody reads are dropped beyond this.
    static constexpr unsigned long RX_QUEUE_CAPACITY = 256 * 1024;

    // Sees each datagram only during the call, on the I/O thread; the next receive reuses it.
    using RECEIVE_CALLBACK = boost::function<void(DATAGRAM*, unsigned long)>;

    AsyncUdp();
    explicit AsyncUdp(RECEIVE_CALLBACK receive_callback);
    ~AsyncUdp();

    AsyncUdp(const AsyncUdp&) = delete;
    AsyncUdp& operator=(const AsyncUdp&) = delete;

    // Any local address, a port the system picks.
    bool Open(bool broadcast);
    bool Open(unsigned short port, bool broadcast);
    bool Open(IP_v4 address, unsigned short port, bool broadcast);

    bool Connected() override;
    // Asks the system for a receive buffer of this many bytes (it may grant less); false when the
    // socket is not open or the system refuses. For receivers that must ride out a stall.
    bool SetReceiveBufferSize(int bytes);
    bool GetDeviceDescritor(NETWORK_DEVICE_DESCRIPTOR* device_descriptor) override;
    std::string GetDeviceString() override;
    bool WriteData(const void* data, unsigned long data_length) override;
    // Sends one datagram of 1 to MAX_PAYLOAD bytes; false when it cannot go (not open, too long,
    // broadcast not allowed, refused by the system).
    bool WriteData(const PEER* peer, const void* data, unsigned long data_length) override;
    bool WriteByte(unsigned char byte) override;
    unsigned long Length() override;
    unsigned long Length(long timeout) override;
    bool ReadData(void* data, unsigned long data_length, long timeout) override;
    bool ReadData(PEER* peer, void* data, unsigned long data_size, unsigned long* data_length, long timeout) override;
    bool ReadByte(unsigned char* byte, long timeout) override;
    void Disconnect() override;
    void Flush() override;
    void Close() override;

    // Received datagrams dropped because the receive queue was full.
    unsigned long long GetRxDroppedDatagrams() const
    {
        return _Rx_Dropped;
    }
    // Received datagrams longer than MAX_PAYLOAD: dropped whole, never handed over cut.
    unsigned long long GetRxOversizeDatagrams() const
    {
        return _Rx_Oversize;
    }
    // Datagrams that the system refused to send.
    unsigned long long GetTxFailedDatagrams() const
    {
        return _Tx_Failed;
    }

private:
    bool OpenEndpoint(const boost::asio::ip::udp::endpoint& endpoint, bool broadcast);
    // With the transmit lock held: sends `length` bytes of `data` to `peer`, at once when the socket
    // takes them, else from _Tx_Message on the I/O thread.
    bool SendLocked(const PEER& peer, const void* data, unsigned long length);
    // With the transmit lock held and nothing on its way: sends what the transmit queue holds.
    void DrainLocked();
    void StartReceive();
    void RxEvent(const boost::system::error_code& error, std::size_t received);
    void EndTxEvent(const boost::system::error_code& error);
    void StopIo();

    std::atomic<bool> _Init{false};
    bool _Tx_In_Progress = false;
    std::atomic<bool> _Broadcast{false};
    std::mutex _Tx_Mutex;
    TransportIoThread _Io;
    boost::asio::ip::udp::socket _Socket;
    TransportDescriptor _Descriptor;
    boost::asio::ip::udp::endpoint _Rx_Endpoint;
    DATAGRAM _Rx_Message;
    DATAGRAM _Tx_Message;
    DATAGRAM _Tx_Record; // a datagram being queued, under _Tx_Mutex
    Queue _Tx_Queue;
    std::shared_ptr<Queue> _Rx_Queue;
    RECEIVE_CALLBACK _Rx_Callback;
    // Excludes Flush from the receive completion's push: a datagram is kept or dropped whole.
    std::mutex _Rx_Mutex;
    bool _Rx_Dropping = false;
    std::atomic<unsigned long long> _Rx_Dropped{0};
    std::atomic<unsigned long long> _Rx_Oversize{0};
    bool _Rx_Oversize_Told = false; // the I/O thread's own
    std::atomic<unsigned long long> _Tx_Failed{0};
};

static_assert(sizeof(AsyncUdp::DATAGRAM) == 7 + AsyncUdp::MAX_PAYLOAD, "a peer and the largest payload");
