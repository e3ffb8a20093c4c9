#include "tests/ethernet/LoopbackPeers.h"

#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace vktest
{
namespace
{
sockaddr_in Address(const char* address, uint16_t port)
{
    sockaddr_in result{};
    result.sin_family = AF_INET;
    result.sin_port = htons(port);
    ::inet_pton(AF_INET, address, &result.sin_addr);
    return result;
}

uint16_t LocalPort(int handle)
{
    sockaddr_in local{};
    socklen_t length = sizeof(local);
    ::getsockname(handle, reinterpret_cast<sockaddr*>(&local), &length);
    return ntohs(local.sin_port);
}

bool WaitIn(int handle, int timeout_ms)
{
    pollfd descriptor{handle, POLLIN, 0};
    return ::poll(&descriptor, 1, timeout_ms) > 0;
}
}

CPlainUdp::CPlainUdp(const char* address, uint16_t port)
{
    _Handle = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    const sockaddr_in local = Address(address, port);
    if (_Handle < 0 || ::bind(_Handle, reinterpret_cast<const sockaddr*>(&local), sizeof(local)) != 0)
        throw std::runtime_error("test UDP socket");
    _Port = LocalPort(_Handle);
}

CPlainUdp::~CPlainUdp()
{
    ::close(_Handle);
}

bool CPlainUdp::SendTo(uint16_t port, const Bytes& data, const char* address)
{
    const sockaddr_in to = Address(address, port);
    return ::sendto(_Handle, data.data(), data.size(), 0, reinterpret_cast<const sockaddr*>(&to), sizeof(to)) ==
           static_cast<ssize_t>(data.size());
}

bool CPlainUdp::Receive(Bytes* data, int timeout_ms, uint16_t* sender_port)
{
    if (!WaitIn(_Handle, timeout_ms))
        return false;
    data->resize(70000);
    sockaddr_in from{};
    socklen_t length = sizeof(from);
    const ssize_t received =
        ::recvfrom(_Handle, data->data(), data->size(), 0, reinterpret_cast<sockaddr*>(&from), &length);
    if (received < 0)
        return false;
    data->resize(static_cast<std::size_t>(received));
    if (sender_port)
        *sender_port = ntohs(from.sin_port);
    return true;
}

CPlainTcpServer::CPlainTcpServer()
{
    _Listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const sockaddr_in local = Address("127.0.0.1", 0);
    if (_Listener < 0 || ::bind(_Listener, reinterpret_cast<const sockaddr*>(&local), sizeof(local)) != 0 ||
        ::listen(_Listener, 4) != 0)
        throw std::runtime_error("test TCP server");
    _Port = LocalPort(_Listener);
}

CPlainTcpServer::CPlainTcpServer(int listening_handle)
{
    _Listener = ::dup(listening_handle);
    _Port = LocalPort(_Listener);
}

CPlainTcpServer::~CPlainTcpServer()
{
    CloseClient();
    ::close(_Listener);
}

bool CPlainTcpServer::Accept(int timeout_ms)
{
    CloseClient();
    if (!WaitIn(_Listener, timeout_ms))
        return false;
    sockaddr_in from{};
    socklen_t length = sizeof(from);
    _Client = ::accept4(_Listener, reinterpret_cast<sockaddr*>(&from), &length, SOCK_CLOEXEC);
    _Client_Port = ntohs(from.sin_port);
    return _Client >= 0;
}

bool CPlainTcpServer::Send(const Bytes& data)
{
    std::size_t done = 0;
    while (done < data.size())
    {
        const ssize_t sent = ::send(_Client, data.data() + done, data.size() - done, MSG_NOSIGNAL);
        if (sent <= 0)
            return false;
        done += static_cast<std::size_t>(sent);
    }
    return true;
}

bool CPlainTcpServer::Receive(Bytes* data, std::size_t count, int timeout_ms)
{
    data->assign(count, 0);
    std::size_t done = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    while (done < count)
    {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
        if (left <= 0 || !WaitIn(_Client, static_cast<int>(left)))
            return false;
        const ssize_t received = ::recv(_Client, data->data() + done, count - done, 0);
        if (received <= 0)
            return false;
        done += static_cast<std::size_t>(received);
    }
    return true;
}

bool CPlainTcpServer::ReceiveSome(Bytes* data, int timeout_ms)
{
    data->resize(65536);
    if (!WaitIn(_Client, timeout_ms))
        return false;
    const ssize_t received = ::recv(_Client, data->data(), data->size(), 0);
    if (received <= 0)
        return false;
    data->resize(static_cast<std::size_t>(received));
    return true;
}

void CPlainTcpServer::CloseClient()
{
    if (_Client >= 0)
        ::close(_Client);
    _Client = -1;
}

void CPlainTcpServer::ShrinkReceiveBuffer()
{
    const int size = 4096;
    ::setsockopt(_Client, SOL_SOCKET, SO_RCVBUF, &size, sizeof(size));
}

CRefusingTcpPort::CRefusingTcpPort()
{
    _Handle = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const sockaddr_in local = Address("127.0.0.1", 0);
    if (_Handle < 0 || ::bind(_Handle, reinterpret_cast<const sockaddr*>(&local), sizeof(local)) != 0)
        throw std::runtime_error("test TCP port");
    _Port = LocalPort(_Handle);
}

bool CRefusingTcpPort::Listen()
{
    return ::listen(_Handle, 4) == 0;
}

CRefusingTcpPort::~CRefusingTcpPort()
{
    ::close(_Handle);
}
}
