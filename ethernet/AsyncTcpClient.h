#pragma once

#include "ethernet/NetworkInterface.h"
#include "ethernet/TransportDescriptor.h"
#include "ethernet/TransportIoThread.h"
#include "ethernet/TransportStream.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/function.hpp>

#include <atomic>
#include <string>

// A byte stream over one TCP client connection. Once connected, a receive is always pending and
// sends are started without waiting, so no caller blocks on the socket except in Connect. One I/O
// thread per connection runs the completions; callers only touch the receive buffer and the
// transmit FIFO.
class AsyncTcpClient : public NetworkInterface, private TransportStream
{
public:
    enum MODE
    {
        FIFO_MODE = 0,  // received bytes form one stream
        QUEUE_MODE = 1, // each completed receive is one record
    };

    static constexpr unsigned long BUFFER_SIZE = TransportStream::BUFFER_SIZE;
    static constexpr long DEFAULT_CONNECT_TIMEOUT_MS = 3000;

    explicit AsyncTcpClient(MODE mode);
    // callback runs on the I/O thread after each received chunk that was stored.
    AsyncTcpClient(MODE mode, boost::function<void()> callback);

    AsyncTcpClient(const AsyncTcpClient&) = delete;
    AsyncTcpClient& operator=(const AsyncTcpClient&) = delete;

    // Records where to connect; touches no network.
    bool Open(IP_v4 address, unsigned short port);
    // Connects, blocking the caller until the connection is made, refused, or the connect
    // time-out has passed.
    bool Connect();

    bool Connected() override;
    bool GetDeviceDescritor(NETWORK_DEVICE_DESCRIPTOR* device_descriptor) override;
    std::string GetDeviceString() override;
    bool WriteData(const void* data, unsigned long data_length) override;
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
    virtual ~AsyncTcpClient();

    // How long Connect may take (milliseconds, at least 1); a link sets it from its settings.
    void SetConnectTimeout(long timeout_ms);
    long GetConnectTimeout() const { return _Connect_Timeout_Ms; }
    // Received bytes dropped because the receive buffer had no room for their chunk.
    unsigned long long GetRxDroppedBytes() const { return _Rx_Dropped_Bytes; }
    // Bytes of writes refused because the transmit FIFO had no room for them.
    unsigned long long GetTxRefusedBytes() const { return _Tx_Refused_Bytes; }

private:
    void StartReceive();
    void RxEvent(const boost::system::error_code& error, std::size_t received);
    bool WriteNow(const unsigned char* data, unsigned long length, std::size_t* written) override;
    void StartWrite(const unsigned char* data, unsigned long length) override;
    // Closes the socket and ends the I/O thread, after every completion has run.
    void StopIo();

    std::atomic<bool> _Init{false};
    std::atomic<bool> _Connected{false};
    std::string _Address_Text;
    std::string _Port_Text;
    TransportIoThread _Io;
    boost::asio::ip::tcp::socket _Socket;
    TransportDescriptor _Descriptor;
    std::atomic<long> _Connect_Timeout_Ms{DEFAULT_CONNECT_TIMEOUT_MS};
};
