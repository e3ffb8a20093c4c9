#pragma once

#include "ethernet/NetworkInterface.h"
#include "ethernet/TransportDescriptor.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/udp.hpp>

#include <atomic>
#include <string>

// A UDP socket used on the caller's thread: each send or receive runs the transport's own I/O
// context until the operation completes or its time runs out. No thread, no buffers: data goes
// from and to the caller's memory. One thread uses a transport at a time.
class BlockingUdp : public NetworkInterface
{
public:
    static constexpr long SEND_TIMEOUT_MS = 10000;

    BlockingUdp();
    ~BlockingUdp();

    BlockingUdp(const BlockingUdp&) = delete;
    BlockingUdp& operator=(const BlockingUdp&) = delete;

    bool Open(bool broadcast);
    bool Open(unsigned short port, bool broadcast);
    bool Open(IP_v4 address, unsigned short port, bool broadcast);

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

private:
    bool OpenEndpoint(const boost::asio::ip::udp::endpoint& endpoint, bool broadcast);
    // Runs the I/O context until the pending operation has completed or the time-out (negative:
    // none) has passed; then the operation is cancelled and its completion run.
    void Run(long timeout);

    std::atomic<bool> _Init{false};
    bool _Broadcast = false;
    boost::asio::io_context _Io_Context;
    boost::asio::ip::udp::socket _Socket;
    TransportDescriptor _Descriptor;
};
