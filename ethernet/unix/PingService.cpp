#include "ethernet/unix/PingService.h"

#include "QsLogging/QsLog.h"
#include "common/utils/MessageService.h"
#include "ethernet/unix/Ping.h"
#include "interface/IPv4.h"

#include <QCoreApplication>
#include <QString>

#include <boost/thread/exceptions.hpp>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <exception>
#include <memory>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace
{
// Told once for as long as no ICMP endpoint can be opened; an opened one re-arms it.
std::atomic<bool> g_icmp_unavailable_told{false};

void TellIcmpUnavailable(const std::string& reason)
{
    if (g_icmp_unavailable_told.exchange(true))
        return;
    QLOG_ERROR() << SystemPingService::ICMP_UNAVAILABLE_TEXT << reason.c_str();
    // The message view belongs to the event-loop thread; this runs on a link's worker.
    QCoreApplication* application = QCoreApplication::instance();
    if (application == nullptr || CMessageServiceInterface::Registered() == nullptr)
        return;
    QMetaObject::invokeMethod(
        application,
        []
        {
            if (CMessageServiceInterface* messages = CMessageServiceInterface::Registered())
                messages->ShowPredefinitedMessage(CMessageServiceInterface::MESSAGE_WARNING,
                                                  QString::fromUtf8(SystemPingService::ICMP_UNAVAILABLE_TEXT), true);
        },
        Qt::QueuedConnection);
}

long long MillisecondsLeft(std::chrono::steady_clock::time_point deadline)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
}

bool Answered(int error)
{
    // A refusal is an answer too: the host is there, only its port is closed.
    return error == 0 || error == ECONNREFUSED;
}
}

const char* const SystemPingService::ICMP_UNAVAILABLE_TEXT =
    "Control units cannot be pinged: this user may not send ICMP echo requests. Allow it with "
    "\"sysctl -w net.ipv4.ping_group_range='0 2147483647'\" (or give the program the CAP_NET_RAW capability). "
    "Until then each unit is checked with a TCP connection to its command port.";

SystemPingService::SystemPingService() : SystemPingService(&OpenSystemIcmpSocket, &SystemPingService::TcpAnswers) {}

SystemPingService::SystemPingService(IcmpSocketFactory socket_factory, TCP_PROBE tcp_probe)
    : _Socket_Factory(std::move(socket_factory)), _Tcp_Probe(std::move(tcp_probe))
{
}

bool SystemPingService::Echo(IP_v4 address, long long timeout, unsigned long count, bool* available)
{
    *available = true;
    try
    {
        std::string reason;
        std::unique_ptr<IcmpSocket> socket = _Socket_Factory ? _Socket_Factory(&reason) : nullptr;
        if (!socket)
        {
            *available = false;
            TellIcmpUnavailable(reason);
            return false;
        }
        g_icmp_unavailable_told = false;
        const std::string host = IPv4::GetInstance()->To_String(&address);
        Ping ping(timeout, host.c_str(), count, [&socket](std::string*) { return std::move(socket); });
        return ping.Ok();
    }
    catch (const boost::thread_interrupted&)
    {
        throw; // the calling worker is being stopped
    }
    catch (const std::exception& e)
    {
        QLOG_ERROR() << "Ping failed:" << e.what();
        return false;
    }
}

bool SystemPingService::Reachable(IP_v4 address, long long timeout, unsigned long count)
{
    bool available = true;
    return Echo(address, timeout, count, &available);
}

bool SystemPingService::ReachableAt(IP_v4 address, uint16_t tcp_port, long long timeout, unsigned long count)
{
    bool available = true;
    if (Echo(address, timeout, count, &available))
        return true;
    if (available || !_Tcp_Probe)
        return false;
    return _Tcp_Probe(address, tcp_port, timeout * static_cast<long long>(std::max(1ul, count)));
}

bool SystemPingService::TcpAnswers(IP_v4 address, uint16_t port, long long timeout_ms)
{
    const int handle = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (handle < 0)
        return false;
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(port);
    std::memcpy(&to.sin_addr.s_addr, address.octet, 4);

    bool answered = false;
    if (::connect(handle, reinterpret_cast<const sockaddr*>(&to), sizeof(to)) == 0)
    {
        answered = true;
    }
    else if (errno != EINPROGRESS)
    {
        answered = Answered(errno);
    }
    else
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(std::max(0ll, timeout_ms));
        for (;;)
        {
            pollfd watched{handle, POLLOUT, 0};
            const long long left = std::max(0ll, MillisecondsLeft(deadline));
            const int ready = ::poll(&watched, 1, static_cast<int>(std::min<long long>(left, 60000)));
            if (ready > 0)
            {
                int error = 0;
                socklen_t size = sizeof(error);
                answered = ::getsockopt(handle, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && Answered(error);
                break;
            }
            if ((ready < 0 && errno != EINTR) || MillisecondsLeft(deadline) <= 0)
                break;
        }
    }
    ::close(handle);
    return answered;
}

PingServiceArpPing::PingServiceArpPing(boost::shared_ptr<PingServiceInterface> service) : _Service(std::move(service))
{
}

bool PingServiceArpPing::Answers(const IP_v4& address, long long timeout_ms, unsigned long count)
{
    return _Service && _Service->Reachable(address, timeout_ms, count);
}

bool PingServiceArpPing::AnswersAt(const IP_v4& address, uint16_t tcp_port, long long timeout_ms, unsigned long count)
{
    return _Service && _Service->ReachableAt(address, tcp_port, timeout_ms, count);
}
