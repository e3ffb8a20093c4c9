#include "sim/SimKivonSerialBus.h"

#include <poll.h>
#include <pthread.h>
#include <sched.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace vksim
{
namespace
{
using Clock = std::chrono::steady_clock;

constexpr uint8_t BROADCAST_ADDRESS = 255;
constexpr uint16_t STATUS_CMD = 1;
constexpr uint16_t SET_ID_CMD = 2;
constexpr uint16_t SET_RELAY_CMD = 3;
constexpr uint16_t RESET_RELAY_CMD = 4;
constexpr uint16_t STOP_RELAY_TIMER_CMD = 5;
constexpr uint16_t IDENTIFY_CMD = 6;
constexpr uint16_t RELAY_TIMEOUT_CMD = 8;

Clock::duration ByteTime(size_t bytes)
{
    return std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double, std::micro>(CSimKivonSerialBus::BYTE_TIME_US * static_cast<double>(bytes)));
}
}

CSimKivonSerialBus::CSimKivonSerialBus() = default;

CSimKivonSerialBus::~CSimKivonSerialBus()
{
    Stop();
}

std::vector<uint8_t> CSimKivonSerialBus::Identity(uint8_t brand, uint16_t product, uint8_t revision,
                                                  uint8_t max_status_level, const std::string& name)
{
    std::vector<uint8_t> identity(45, 0);
    identity[0] = brand;
    identity[1] = static_cast<uint8_t>(product);
    identity[2] = static_cast<uint8_t>(product >> 8);
    identity[3] = revision;
    identity[4] = max_status_level;
    std::memcpy(identity.data() + 5, name.data(), std::min<size_t>(name.size(), 39));
    return identity;
}

size_t CSimKivonSerialBus::AddNode(const std::vector<uint8_t>& identity, uint8_t status_id,
                                   std::vector<uint8_t> status_data, std::shared_ptr<CSimKivonDevice> device)
{
    std::lock_guard<std::mutex> lock(_Mutex);
    NODE node;
    node.identity = identity;
    node.identity.resize(45, 0);
    node.status_id = status_id;
    node.status_data = std::move(status_data);
    node.device = std::move(device);
    _Nodes.push_back(std::move(node));
    return _Nodes.size() - 1;
}

bool CSimKivonSerialBus::Start()
{
    if (!_Pty.Ok() || _Thread.joinable())
        return false;
    _Stop = false;
    _Rx_Line_Free = _Tx_Line_Free = Clock::now();
    _Thread = std::thread([this] { Run(); });
    return true;
}

void CSimKivonSerialBus::Stop()
{
    _Stop = true;
    if (_Thread.joinable())
        _Thread.join();
}

void CSimKivonSerialBus::Hangup()
{
    Stop();
    _Pty.Hangup();
}

void CSimKivonSerialBus::SetPaced(bool paced)
{
    _Paced = paced;
}

void CSimKivonSerialBus::SetRealTime(bool real_time)
{
    _Real_Time = real_time;
}

void CSimKivonSerialBus::SetSilent(size_t node, bool silent)
{
    std::lock_guard<std::mutex> lock(_Mutex);
    _Nodes.at(node).silent = silent;
}

int CSimKivonSerialBus::SetStatusSilent(size_t node, bool silent)
{
    std::lock_guard<std::mutex> lock(_Mutex);
    _Nodes.at(node).status_silent = silent;
    return _Nodes.at(node).status_polls;
}

void CSimKivonSerialBus::SetStatus(size_t node, uint8_t status_id, std::vector<uint8_t> data)
{
    std::lock_guard<std::mutex> lock(_Mutex);
    _Nodes.at(node).status_id = status_id;
    _Nodes.at(node).status_data = std::move(data);
}

int CSimKivonSerialBus::StatusPolls(size_t node) const
{
    std::lock_guard<std::mutex> lock(_Mutex);
    return _Nodes.at(node).status_polls;
}

bool CSimKivonSerialBus::WaitStatusPolls(size_t node, int count, long timeout_ms) const
{
    std::unique_lock<std::mutex> lock(_Mutex);
    return _Changed.wait_for(lock, std::chrono::milliseconds(timeout_ms),
                             [&] { return _Nodes.at(node).status_polls >= count; });
}

uint8_t CSimKivonSerialBus::NodeId(size_t node) const
{
    std::lock_guard<std::mutex> lock(_Mutex);
    return _Nodes.at(node).id;
}

bool CSimKivonSerialBus::RelayClosed(size_t node) const
{
    std::lock_guard<std::mutex> lock(_Mutex);
    return _Nodes.at(node).relay_closed;
}

std::vector<SimFrame> CSimKivonSerialBus::Requests() const
{
    std::lock_guard<std::mutex> lock(_Mutex);
    return _Requests;
}

void CSimKivonSerialBus::Run()
{
    // The pacing sleeps to the byte: the kernel's default timer slack (50 us) would stretch
    // every exchange by several byte times.
    ::prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
    if (_Real_Time)
    {
        // Like a device's own hardware, the line keeps its time whatever else the machine runs;
        // without the right to do so the thread stays as it is.
        sched_param parameter{};
        parameter.sched_priority = LINE_PRIORITY;
        pthread_setschedparam(pthread_self(), SCHED_FIFO, &parameter);
    }
    uint8_t buffer[4096];
    while (!_Stop)
    {
        struct pollfd fd = {_Pty.MasterFd(), POLLIN, 0};
        if (::poll(&fd, 1, 20) <= 0)
            continue;
        const ssize_t count = ::read(_Pty.MasterFd(), buffer, sizeof(buffer));
        if (count <= 0)
        {
            if (count < 0 && errno != EAGAIN && errno != EINTR)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            continue;
        }
        const Clock::time_point arrival = std::max(Clock::now(), _Rx_Line_Free);
        for (ssize_t i = 0; i < count; ++i)
        {
            std::vector<SimFrame> frames;
            {
                std::lock_guard<std::mutex> lock(_Mutex);
                frames = _Parser.Feed(buffer + i, 1);
            }
            for (const SimFrame& frame : frames)
            {
                std::vector<uint8_t> reply;
                Handle(frame, &reply);
                if (reply.empty())
                    continue;
                // Paced, the answer starts once the request's last byte has crossed the line.
                if (_Paced)
                    WritePaced(reply, arrival + ByteTime(static_cast<size_t>(i) + 1));
                else
                    WriteAll(reply);
            }
        }
        if (_Paced)
            _Rx_Line_Free = arrival + ByteTime(static_cast<size_t>(count));
    }
}

CSimKivonSerialBus::NODE* CSimKivonSerialBus::Target(uint8_t address, Clock::time_point now)
{
    for (NODE& node : _Nodes)
    {
        if (node.relay_closed && node.relay_timer_running && now >= node.relay_deadline)
        {
            node.relay_closed = false;
            node.relay_timer_running = false;
        }
        if (node.id == address)
            return node.silent ? nullptr : &node;
        if (!node.relay_closed)
            return nullptr; // the devices behind it do not hear the line
    }
    return nullptr;
}

bool CSimKivonSerialBus::HandleLinkCommand(NODE& node, const SimFrame& frame, Clock::time_point now,
                                           std::vector<uint8_t>* data, bool* answered)
{
    *answered = true;
    data->clear();
    switch (frame.cmd_id)
    {
    case STATUS_CMD:
        ++node.status_polls;
        _Changed.notify_all();
        if (node.status_silent)
            *answered = false;
        data->push_back(node.status_id);
        data->insert(data->end(), node.status_data.begin(), node.status_data.end());
        return true;
    case SET_ID_CMD:
        if (frame.data.size() != 1)
            data->push_back(1);
        else
            node.id = frame.data[0];
        return true;
    case SET_RELAY_CMD:
        node.relay_closed = true;
        node.relay_timer_running = true;
        node.relay_deadline = now + std::chrono::milliseconds(node.relay_timeout_ms);
        return true;
    case RESET_RELAY_CMD:
        node.relay_closed = false;
        node.relay_timer_running = false;
        return true;
    case STOP_RELAY_TIMER_CMD: node.relay_timer_running = false; return true;
    case IDENTIFY_CMD: *data = node.identity; return true;
    case RELAY_TIMEOUT_CMD:
        if (frame.data.size() != 1)
        {
            data->push_back(1);
            return true;
        }
        node.relay_timeout_ms = 100L * frame.data[0];
        if (node.relay_closed && node.relay_timer_running)
            node.relay_deadline = now + std::chrono::milliseconds(node.relay_timeout_ms);
        return true;
    default: return false;
    }
}

void CSimKivonSerialBus::Handle(const SimFrame& frame, std::vector<uint8_t>* reply)
{
    std::shared_ptr<CSimKivonDevice> device;
    uint8_t address = 0;
    {
        std::lock_guard<std::mutex> lock(_Mutex);
        _Requests.push_back(frame);
        const Clock::time_point now = Clock::now();
        std::vector<uint8_t> data;
        bool answered = false;
        if (frame.address == BROADCAST_ADDRESS)
        {
            for (NODE& node : _Nodes)
            {
                if (!node.silent)
                    HandleLinkCommand(node, frame, now, &data, &answered);
                if (!node.relay_closed)
                    break;
            }
            return;
        }
        NODE* node = Target(frame.address, now);
        if (node == nullptr)
            return;
        address = node->id;
        if (HandleLinkCommand(*node, frame, now, &data, &answered))
        {
            if (answered)
                *reply = EncodeFrame(address, frame.cmd_id, data);
            return;
        }
        device = node->device;
    }
    if (!device)
    {
        *reply = EncodeFrame(address, frame.cmd_id, {0x01});
        return;
    }
    const SimDeviceReply answer = device->Handle(frame.cmd_id, frame.data);
    if (answer.answered)
        *reply = EncodeFrame(address, answer.rsp_id, answer.data);
}

void CSimKivonSerialBus::WriteAll(const std::vector<uint8_t>& bytes)
{
    size_t written = 0;
    for (int spins = 0; written < bytes.size() && !_Stop && spins < 1000; ++spins)
    {
        const ssize_t count = ::write(_Pty.MasterFd(), bytes.data() + written, bytes.size() - written);
        if (count > 0)
        {
            written += static_cast<size_t>(count);
            continue;
        }
        struct pollfd fd = {_Pty.MasterFd(), POLLOUT, 0};
        ::poll(&fd, 1, 5);
    }
}

void CSimKivonSerialBus::WritePaced(const std::vector<uint8_t>& bytes, Clock::time_point earliest)
{
    // Each byte leaves once its slot of the line clock has passed, never earlier; sleeping late
    // delays a byte but does not stretch the whole answer.
    const Clock::time_point start = std::max(earliest, _Tx_Line_Free);
    size_t sent = 0;
    while (sent < bytes.size() && !_Stop)
    {
        const Clock::time_point due = start + ByteTime(sent + 1);
        std::this_thread::sleep_until(due);
        size_t ready = sent + 1;
        const Clock::time_point now = Clock::now();
        while (ready < bytes.size() && start + ByteTime(ready + 1) <= now)
            ++ready;
        WriteAll(
            std::vector<uint8_t>(bytes.begin() + static_cast<long>(sent), bytes.begin() + static_cast<long>(ready)));
        sent = ready;
    }
    _Tx_Line_Free = start + ByteTime(bytes.size());
}
}
