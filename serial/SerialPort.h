#pragma once

#include "ethernet/NetworkInterface.h"
#include "ethernet/TransportDescriptor.h"
#include "ethernet/TransportIoThread.h"
#include "ethernet/TransportStream.h"

#include <boost/asio/serial_port.hpp>
#include <boost/function.hpp>

#include <atomic>
#include <string>

// A byte stream over a serial device (in practice a device's USB-serial port). A read is always
// pending and writes are started without waiting, so no caller blocks on the device. One I/O
// thread per open port runs the completions; callers only touch the FIFOs.
class SerialPort : public NetworkInterface, private TransportStream
{
public:
    enum MODE
    {
        FIFO_MODE = 0,  // received bytes form one stream
        QUEUE_MODE = 1, // each completed read is one record
    };

    static constexpr unsigned long BUFFER_SIZE = TransportStream::BUFFER_SIZE;
    // Devices need this long after the port opens before they take a frame.
    static constexpr long DEFAULT_OPEN_DELAY_MS = 500;

    explicit SerialPort(MODE mode);
    // callback runs on the I/O thread after each received chunk that was stored.
    SerialPort(MODE mode, boost::function<void()> callback);

    SerialPort(const SerialPort&) = delete;
    SerialPort& operator=(const SerialPort&) = delete;

    // Opens the named device with the line settings, applied in this order, then waits the open
    // delay before the port counts as connected.
    bool Open(std::string* port, boost::asio::serial_port_base::baud_rate baud_rate,
              boost::asio::serial_port_base::character_size character_size,
              boost::asio::serial_port_base::flow_control flow_control, boost::asio::serial_port_base::parity parity,
              boost::asio::serial_port_base::stop_bits stop_bits);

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
    // Drops stale received bytes before an exchange; queued writes are kept and still sent.
    void FlushReceive();
    void Close() override;
    virtual ~SerialPort();

    // The wait after opening (milliseconds, 0 or more); a link may set it from its settings.
    void SetOpenDelay(long delay_ms);
    long GetOpenDelay() const { return _Open_Delay_Ms; }
    // Received bytes dropped because the receive buffer had no room for their chunk.
    unsigned long long GetRxDroppedBytes() const { return _Rx_Dropped_Bytes; }
    // Bytes of writes refused because the transmit FIFO had no room for them.
    unsigned long long GetTxRefusedBytes() const { return _Tx_Refused_Bytes; }

private:
    void StartReceive();
    void RxEvent(const boost::system::error_code& error, std::size_t received);
    bool WriteNow(const unsigned char* data, unsigned long length, std::size_t* written) override;
    void StartWrite(const unsigned char* data, unsigned long length) override;
    void StopIo();

    std::atomic<bool> _Connected{false};
    std::atomic<bool> _Io_Running{false}; // from a successful open until the port is closed
    TransportIoThread _Io;
    boost::asio::serial_port _Serial_Port;
    TransportDescriptor _Descriptor;
    std::atomic<long> _Open_Delay_Ms{DEFAULT_OPEN_DELAY_MS};
};
