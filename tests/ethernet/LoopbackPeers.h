#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vktest
{
using Bytes = std::vector<uint8_t>;

// A plain POSIX UDP socket on 127.0.0.1 (or any address), the far end of the transports under test.
class CPlainUdp
{
public:
    explicit CPlainUdp(const char* address = "127.0.0.1", uint16_t port = 0);
    ~CPlainUdp();
    CPlainUdp(const CPlainUdp&) = delete;
    CPlainUdp& operator=(const CPlainUdp&) = delete;

    uint16_t Port() const { return _Port; }
    bool SendTo(uint16_t port, const Bytes& data, const char* address = "127.0.0.1");
    // One datagram within timeout_ms, with its sender's port; false when none came.
    bool Receive(Bytes* data, int timeout_ms, uint16_t* sender_port = nullptr);
    int Handle() const { return _Handle; }

private:
    int _Handle = -1;
    uint16_t _Port = 0;
};

// A TCP server on 127.0.0.1 that accepts one client at a time; the test drives it byte by byte.
class CPlainTcpServer
{
public:
    CPlainTcpServer();
    ~CPlainTcpServer();
    CPlainTcpServer(const CPlainTcpServer&) = delete;
    CPlainTcpServer& operator=(const CPlainTcpServer&) = delete;

    uint16_t Port() const { return _Port; }
    // Waits up to timeout_ms for the next client.
    bool Accept(int timeout_ms);
    // Takes over a listening socket (from CRefusingTcpPort::Listen).
    explicit CPlainTcpServer(int listening_handle);
    bool Send(const Bytes& data);
    // Whatever one receive returns within timeout_ms (up to 64 KiB); false when nothing came.
    bool ReceiveSome(Bytes* data, int timeout_ms);
    // Exactly count bytes within timeout_ms.
    bool Receive(Bytes* data, std::size_t count, int timeout_ms);
    // Closes the accepted connection (the client sees the peer go away).
    void CloseClient();
    // Local port of the accepted client as this end sees it.
    uint16_t ClientPort() const { return _Client_Port; }
    // Shrinks the receive buffer of the accepted connection so that the client's sends back up.
    void ShrinkReceiveBuffer();

private:
    int _Listener = -1;
    int _Client = -1;
    uint16_t _Port = 0;
    uint16_t _Client_Port = 0;
};

// A port on 127.0.0.1 that is held but not listened on, so connecting to it is refused.
class CRefusingTcpPort
{
public:
    CRefusingTcpPort();
    ~CRefusingTcpPort();
    CRefusingTcpPort(const CRefusingTcpPort&) = delete;
    CRefusingTcpPort& operator=(const CRefusingTcpPort&) = delete;
    uint16_t Port() const { return _Port; }
    // Starts listening after all; connections then queue up (nobody accepts them).
    bool Listen();
    int Handle() const { return _Handle; }

private:
    int _Handle = -1;
    uint16_t _Port = 0;
};
}
