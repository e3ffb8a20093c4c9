#pragma once

#include "sim/SimKivonDevice.h"
#include "sim/SimKivonFrame.h"
#include "sim/SimPty.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace vksim
{
// Devices of the device network on one serial line, behind a pty pair: a single device that
// keeps address 0, or a bus of devices chained through relays, where a device hears the line
// only while every device before it has closed its relay. It answers the link commands (status
// 1, set id 2, set relay 3, reset relay 4, stop relay timer 5, identify 6, relay time-out 8) and
// hands every other command to a simulated device. Frames to address 255 are obeyed by every
// device that hears them and never answered.
//
// Paced, the line runs at 115200 baud with 8N1 framing (ten bit times per byte): a request is
// heard only once all its bytes could have crossed the line, and the answer leaves one byte
// every 86.8 us. Thread-safe.
class CSimKivonSerialBus
{
public:
    static constexpr double BYTE_TIME_US = 1e6 * 10.0 / 115200.0;
    // The SCHED_FIFO priority of the line thread with SetRealTime.
    static constexpr int LINE_PRIORITY = 10;

    struct NODE
    {
        std::vector<uint8_t> identity; // the 45-byte identity block
        uint8_t status_id = 0;
        std::vector<uint8_t> status_data; // at least one byte
        std::shared_ptr<CSimKivonDevice> device;
        uint8_t id = 0;             // bus address; 0 until set
        bool silent = false;        // answers nothing at all
        bool status_silent = false; // ignores status polls only
        bool relay_closed = false;
        bool relay_timer_running = false;
        std::chrono::steady_clock::time_point relay_deadline;
        long relay_timeout_ms = 10000;
        int status_polls = 0; // status polls answered or ignored
    };

    // A bus whose first device (a single device: the only one) is given here; Start runs it.
    CSimKivonSerialBus();
    ~CSimKivonSerialBus();
    CSimKivonSerialBus(const CSimKivonSerialBus&) = delete;
    CSimKivonSerialBus& operator=(const CSimKivonSerialBus&) = delete;

    // A device at the end of the chain; returns its index. Before Start.
    size_t AddNode(const std::vector<uint8_t>& identity, uint8_t status_id, std::vector<uint8_t> status_data,
                   std::shared_ptr<CSimKivonDevice> device = nullptr);
    bool Start();
    void Stop();
    // The adapter is pulled: the line goes dead for the application.
    void Hangup();

    const std::string& PortPath() const { return _Pty.SlavePath(); }
    bool Ok() const { return _Pty.Ok(); }

    void SetPaced(bool paced);
    // Before Start: the line thread asks for real-time scheduling, where the system allows it.
    void SetRealTime(bool real_time);
    void SetSilent(size_t node, bool silent);
    // Returns the status polls the node had seen when the switch took effect.
    int SetStatusSilent(size_t node, bool silent);
    void SetStatus(size_t node, uint8_t status_id, std::vector<uint8_t> data);
    int StatusPolls(size_t node) const;
    // Waits (bounded) until the node has seen at least `count` status polls.
    bool WaitStatusPolls(size_t node, int count, long timeout_ms) const;
    uint8_t NodeId(size_t node) const;
    bool RelayClosed(size_t node) const;
    std::vector<SimFrame> Requests() const;
    // A 45-byte identity: brand, product (little-endian), revision, max status level, name.
    static std::vector<uint8_t> Identity(uint8_t brand, uint16_t product, uint8_t revision, uint8_t max_status_level,
                                         const std::string& name);

private:
    void Run();
    void Handle(const SimFrame& frame, std::vector<uint8_t>* reply);
    // The node that answers `address`, among the devices that hear the line; null when none.
    NODE* Target(uint8_t address, std::chrono::steady_clock::time_point now);
    bool HandleLinkCommand(NODE& node, const SimFrame& frame, std::chrono::steady_clock::time_point now,
                           std::vector<uint8_t>* data, bool* answered);
    void WritePaced(const std::vector<uint8_t>& bytes, std::chrono::steady_clock::time_point earliest);
    void WriteAll(const std::vector<uint8_t>& bytes);

    CSimPty _Pty;
    mutable std::mutex _Mutex;
    mutable std::condition_variable _Changed;
    std::vector<NODE> _Nodes;
    SimFrameParser _Parser;
    std::vector<SimFrame> _Requests;
    std::atomic<bool> _Paced{false};
    std::atomic<bool> _Real_Time{false};
    std::atomic<bool> _Stop{false};
    std::thread _Thread;
    // Paced line clocks: when the line towards the device and the line back are free again.
    std::chrono::steady_clock::time_point _Rx_Line_Free;
    std::chrono::steady_clock::time_point _Tx_Line_Free;
};
}
