#include "sim/SimDanteDevice.h"

#include "sim/SimDantePage.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

namespace vksim
{
namespace
{
typedef std::chrono::steady_clock CLOCK;

constexpr uint16_t IDENTITY_CMD = 0x0006;
constexpr uint16_t BROADCASTER_CMD = 0xA015;
constexpr size_t RECEIVED_KEPT = 4096;
constexpr long ENDLESS_PERIOD_MS = 20;
constexpr long IDLE_POLL_MS = 200;

uint16_t U16(const std::vector<uint8_t>& data, size_t offset)
{
    return offset + 1 < data.size() ? static_cast<uint16_t>(data[offset] | (data[offset + 1] << 8)) : 0;
}

int OpenSocket(const std::string& address, uint16_t port)
{
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_port = htons(port);
    if (::inet_pton(AF_INET, address.c_str(), &local.sin_addr) != 1 ||
        ::bind(fd, reinterpret_cast<const sockaddr*>(&local), sizeof(local)) != 0)
    {
        ::close(fd);
        return -1;
    }
    return fd;
}
}

std::string SimDanteAddress(unsigned index)
{
    const unsigned pid = static_cast<unsigned>(::getpid());
    const unsigned a = 10 + (pid / 250) % 240;
    const unsigned b = 1 + pid % 250;
    return "127." + std::to_string(a) + "." + std::to_string(b) + "." + std::to_string(1 + index % 254);
}

CSimDanteDevice::CSimDanteDevice(std::string address, std::shared_ptr<CSimKivonDevice> device,
                                 std::vector<uint8_t> identity, uint16_t port)
    : _Address(std::move(address)), _Device(device ? std::move(device) : std::make_shared<CSimKivonDevice>()),
      _Identity(std::move(identity)), _Port(port)
{
}

CSimDanteDevice::~CSimDanteDevice()
{
    Stop();
}

bool CSimDanteDevice::Start()
{
    if (_Thread.joinable())
        return true;
    _Socket = OpenSocket(_Address, _Port);
    _Other_Socket = OpenSocket(_Address, 0);
    _Wake_Fd = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (_Socket < 0 || _Other_Socket < 0 || _Wake_Fd < 0)
    {
        Stop();
        return false;
    }
    _Stop = false;
    _Thread = std::thread(&CSimDanteDevice::Run, this);
    return true;
}

void CSimDanteDevice::Stop()
{
    _Stop = true;
    Wake();
    if (_Thread.joinable())
        _Thread.join();
    for (int* fd : {&_Socket, &_Other_Socket, &_Wake_Fd})
    {
        if (*fd >= 0)
            ::close(*fd);
        *fd = -1;
    }
}

void CSimDanteDevice::Wake()
{
    if (_Wake_Fd >= 0)
    {
        const uint64_t one = 1;
        (void)!::write(_Wake_Fd, &one, sizeof(one));
    }
}

void CSimDanteDevice::SetStatus(uint8_t status_id, std::vector<uint8_t> status)
{
    std::lock_guard<std::mutex> lock(_Mutex);
    _Status_Id = status_id;
    _Status = std::move(status);
}

void CSimDanteDevice::SetFaults(const SimDanteFaults& faults)
{
    {
        std::lock_guard<std::mutex> lock(_Mutex);
        _Faults = faults;
        if (!faults.endless_other_pages)
            _Endless = false;
    }
    Wake();
}

void CSimDanteDevice::SetSilent(bool silent)
{
    std::lock_guard<std::mutex> lock(_Mutex);
    _Silent = silent;
}

bool CSimDanteDevice::Streaming() const
{
    std::lock_guard<std::mutex> lock(_Mutex);
    return _Streaming;
}

uint16_t CSimDanteDevice::StreamPort() const
{
    std::lock_guard<std::mutex> lock(_Mutex);
    return _Stream_Port;
}

long CSimDanteDevice::StreamPeriod() const
{
    std::lock_guard<std::mutex> lock(_Mutex);
    return _Stream_Period;
}

std::vector<std::vector<uint8_t>> CSimDanteDevice::Received() const
{
    std::lock_guard<std::mutex> lock(_Mutex);
    return std::vector<std::vector<uint8_t>>(_Received.begin(), _Received.end());
}

size_t CSimDanteDevice::Requests(uint16_t cmd_id) const
{
    std::lock_guard<std::mutex> lock(_Mutex);
    const auto it = _Request_Counts.find(cmd_id);
    return it != _Request_Counts.end() ? it->second : 0;
}

bool CSimDanteDevice::WaitRequests(uint16_t cmd_id, size_t count, long timeout_ms) const
{
    std::unique_lock<std::mutex> lock(_Mutex);
    return _Changed.wait_for(lock, std::chrono::milliseconds(timeout_ms),
                             [&]
                             {
                                 const auto it = _Request_Counts.find(cmd_id);
                                 return it != _Request_Counts.end() && it->second >= count;
                             });
}

size_t CSimDanteDevice::Acknowledgements() const
{
    std::lock_guard<std::mutex> lock(_Mutex);
    return _Acknowledgements;
}

void CSimDanteDevice::SendTo(int socket, uint32_t address, uint16_t port, const std::vector<uint8_t>& bytes)
{
    sockaddr_in peer{};
    peer.sin_family = AF_INET;
    peer.sin_addr.s_addr = address;
    peer.sin_port = htons(port);
    (void)::sendto(socket, bytes.data(), bytes.size(), 0, reinterpret_cast<const sockaddr*>(&peer), sizeof(peer));
}

void CSimDanteDevice::Run()
{
    uint8_t buffer[2048];
    while (!_Stop.load())
    {
        // What is due now goes out; the poll waits for the next thing due or a datagram.
        long wait_ms = IDLE_POLL_MS;
        std::vector<OUTGOING> due;
        {
            std::lock_guard<std::mutex> lock(_Mutex);
            const CLOCK::time_point now = CLOCK::now();
            if (_Streaming && !_Silent && now >= _Next_Indication)
            {
                SimDantePage page;
                page.uid = DANTE_INDICATION_UID;
                page.data = {0x01, 0x00, _Status_Id};
                page.data.insert(page.data.end(), _Status.begin(), _Status.end());
                due.push_back({now, _Stream_Address, _Stream_Port, EncodeDantePage(page), false});
                _Next_Indication += std::chrono::milliseconds(_Stream_Period);
                if (_Next_Indication < now)
                    _Next_Indication = now + std::chrono::milliseconds(_Stream_Period);
                _Indications.fetch_add(1);
            }
            if (_Endless && now >= _Next_Endless)
            {
                SimDantePage page;
                page.uid = DanteResponseUid(_Endless_Transaction, 1);
                due.push_back({now, _Endless_Address, _Endless_Port, EncodeDantePage(page), false});
                _Next_Endless = now + std::chrono::milliseconds(ENDLESS_PERIOD_MS);
            }
            while (!_Outgoing.empty() && _Outgoing.front().due <= now)
            {
                due.push_back(_Outgoing.front());
                _Outgoing.pop_front();
            }
            auto consider = [&](CLOCK::time_point when)
            {
                const long ms =
                    static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(when - now).count());
                wait_ms = std::max(0L, std::min(wait_ms, ms));
            };
            if (_Streaming && !_Silent)
                consider(_Next_Indication);
            if (_Endless)
                consider(_Next_Endless);
            if (!_Outgoing.empty())
                consider(_Outgoing.front().due);
        }
        for (const OUTGOING& out : due)
            SendTo(out.other_port ? _Other_Socket : _Socket, out.address, out.port, out.bytes);

        pollfd fds[2] = {{_Socket, POLLIN, 0}, {_Wake_Fd, POLLIN, 0}};
        if (::poll(fds, 2, static_cast<int>(wait_ms)) <= 0)
            continue;
        if ((fds[1].revents & POLLIN) != 0)
        {
            uint64_t count = 0;
            (void)!::read(_Wake_Fd, &count, sizeof(count));
        }
        if ((fds[0].revents & POLLIN) != 0)
        {
            sockaddr_in from{};
            socklen_t from_length = sizeof(from);
            const ssize_t received = ::recvfrom(_Socket, buffer, sizeof(buffer), MSG_DONTWAIT,
                                                reinterpret_cast<sockaddr*>(&from), &from_length);
            if (received > 0)
                HandleDatagram(buffer, static_cast<size_t>(received), from.sin_addr.s_addr, ntohs(from.sin_port));
        }
    }
}

void CSimDanteDevice::HandleDatagram(const uint8_t* data, size_t length, uint32_t address, uint16_t port)
{
    SimDantePage request;
    const bool valid = DecodeDantePage(data, length, &request);
    std::vector<uint8_t> body;
    uint16_t cmd_id = 0;
    SimDanteFaults faults;
    {
        std::lock_guard<std::mutex> lock(_Mutex);
        _Received.emplace_back(data, data + length);
        if (_Received.size() > RECEIVED_KEPT)
            _Received.pop_front();
        if (valid && request.Kind() == 7)
            ++_Acknowledgements;
        if (!valid || request.Kind() != 1 || request.data.size() < 2)
        {
            _Changed.notify_all();
            return;
        }
        cmd_id = U16(request.data, 0);
        ++_Request_Counts[cmd_id];
        _Changed.notify_all();
        if (_Silent)
            return;
        faults = _Faults;
        if (_Faults.drop > 0)
        {
            --_Faults.drop;
            return;
        }
        if (cmd_id == BROADCASTER_CMD && request.data.size() >= 9)
        {
            _Streaming = request.data[4] != 0;
            _Stream_Period = U16(request.data, 5);
            _Stream_Port = U16(request.data, 7);
            _Stream_Address = address;
            _Next_Indication = CLOCK::now();
        }
        if (faults.endless_other_pages)
        {
            _Endless = true;
            _Endless_Address = address;
            _Endless_Port = port;
            _Endless_Transaction = request.TransactionId();
            _Next_Endless = CLOCK::now();
            return;
        }
    }

    if (cmd_id == IDENTITY_CMD)
    {
        body = {0x06, 0x00};
        body.insert(body.end(), _Identity.begin(), _Identity.end());
    }
    else if (cmd_id == BROADCASTER_CMD)
    {
        body = {0x15, 0xA0, 0x00, 0x00};
    }
    else
    {
        const SimDeviceReply reply =
            _Device->Handle(cmd_id, std::vector<uint8_t>(request.data.begin() + 2, request.data.end()));
        if (!reply.answered)
            return;
        body = {static_cast<uint8_t>(reply.rsp_id & 0xFF), static_cast<uint8_t>(reply.rsp_id >> 8)};
        body.insert(body.end(), reply.data.begin(), reply.data.end());
    }

    uint16_t transaction = request.TransactionId();
    if (faults.other_transaction)
        transaction = static_cast<uint16_t>(transaction % 4095 + 1);
    SimDantePage answer;
    if (faults.error_page)
    {
        answer.uid = DanteResponseUid(transaction, 2);
        answer.data = {0x01};
    }
    else
    {
        answer.uid = DanteResponseUid(transaction, 0);
        answer.pages_number = faults.pages_number;
        answer.data = body;
        if (faults.oversize)
            answer.data.resize(260, 0xEE);
    }
    std::vector<uint8_t> bytes = EncodeDantePage(answer);
    if (faults.bad_crc)
        bytes.back() ^= 0xFF;
    std::lock_guard<std::mutex> lock(_Mutex);
    _Outgoing.push_back(
        {CLOCK::now() + std::chrono::milliseconds(faults.late_ms), address, port, std::move(bytes), faults.other_port});
}
}
