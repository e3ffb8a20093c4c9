#pragma once

#include "ethernet/NetworkInterface.h"
#include "kivon/CommandInterface.h"
#include "kivon/KivonCommandsBody.h"
#include "kivon/KivonDanteLinkTiming.h"
#include "kivon/ResponseInterface.h"
#include "utility/Queue.h"

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <vector>

class DanteConMonHost;
class KivonDanteUdpHost;

// One device on the Dante network as the Dante control drives it: its queue of outgoing command
// records and queue of finished response records, and one exchange at a time over a host lent
// by the control's pool (or, for the Dante name commands, the connection-monitor host):
// - keep-alive: the switch-on of the device's status stream to the control's port, every 10 s;
// - a queued command, whose response record goes to the response queue;
// - the switch-off of the stream when the control leaves its on-line phase.
//
// The control's device thread binds, polls and unbinds; the exchange ends on the host's thread,
// which stores what it found and the state last, then wakes the device thread.
class KivonDanteDevice
{
public:
    enum COMMAND : uint32_t
    {
        NO_COMMAND = 0,
        KEEP_ALIVE_COMMAND = 1,
        SEND_COMMAND = 2,
        DISABLE_BROADCASTER_COMMAND = 3
    };

    enum STATE : uint32_t
    {
        IDLE_STATE = 0,
        BUSY_STATE = 1,
        DONE_STATE = 2,
        ERROR_STATE = 3,
        WAIT_STATE = 4
    };

    typedef boost::function<void()> WAKE_UP;

    static constexpr unsigned long COMMAND_QUEUE_MIN_SIZE = 1116;
    static constexpr unsigned long COMMAND_QUEUE_MAX_SIZE = 2232;
    static constexpr unsigned long RESPONSE_QUEUE_MIN_SIZE = 1100;
    static constexpr unsigned long RESPONSE_QUEUE_MAX_SIZE = 2200;
    static constexpr unsigned long BROADCASTER_BODY_SIZE = 9;

    // conmon: the connection-monitor host of the name commands; null: the process-wide one.
    KivonDanteDevice(const NetworkInterface::PEER& peer, uint16_t status_port, long broadcaster_time, WAKE_UP wake_up,
                     const KIVON_DANTE_LINK_TIMING& timing = KIVON_DANTE_LINK_TIMING(),
                     DanteConMonHost* conmon = nullptr);
    ~KivonDanteDevice();
    KivonDanteDevice(const KivonDanteDevice&) = delete;
    KivonDanteDevice& operator=(const KivonDanteDevice&) = delete;

    bool Idle() const;
    bool KeepAliveRequest() const;
    bool SendCommandRequest() const;
    void BindHost(boost::shared_ptr<KivonDanteUdpHost> host, COMMAND command);
    bool Done() const;
    bool EnableBroadcasterDone() const;
    bool SendCommandDone() const;
    bool DisableBroadcasterDone() const;
    boost::shared_ptr<KivonDanteUdpHost> UnbindHost();
    bool Wait(long* delay);
    NetworkInterface::PEER GetPeer() const { return _Peer; }
    STATE GetState() const { return _State.load(); }
    bool KeepAliveStarted() const { return _Keep_Alive_Started.load(); }

    bool PushCommand(const CommandInterface::COMMAND* command, unsigned long length);
    bool PopResponse(ResponseInterface::RESPONSE* response, unsigned long* length);
    bool CommandQueueEmpty();
    bool ResponseQueueEmpty();
    bool CommandsPending();
    void FlushCommands();

    // Off line: only the commands queued now are still sent; later ones wait for the next on-line
    // phase. DrainIdle: those are answered and collected, and nothing is bound.
    void BeginDrain();
    void EndDrain();
    bool Draining() const { return _Draining.load(); }
    bool DrainIdle();
    // The device thread's own view: whether a host is lent to this device.
    bool HostBound() const { return _Host != nullptr; }
    COMMAND CurrentCommand() const { return _Command.load(); }

    // The broadcaster command body: 1 switches the stream on, 0 off.
    static std::vector<uint8_t> BroadcasterBody(bool on, long broadcaster_time, uint16_t status_port);

private:
    struct SAVED_HEADER
    {
        uint64_t communication_uid = 0;
        uint64_t sender_id = 0;
        uint64_t packet_unique_id = 0;
        int32_t bank_id = 0;
        int32_t block_id = 0;
    };

    std::chrono::steady_clock::time_point Now() const;
    void SendEnableBroadcaster();
    void SendDisableBroadcaster();
    void SendBroadcaster(bool on);
    void SendCommandFromQueue();
    // The outcome of a switch-on or switch-off: answered with the broadcaster command's id.
    static bool BroadcasterSwitched(KivonDanteUdpHost* host);
    void ReceiveEnableBroadcaster(KivonDanteUdpHost* host);
    void ReceiveDisableBroadcaster(KivonDanteUdpHost* host);
    void ReceiveResponseFromQueueKivonDevice(KivonDanteUdpHost* host);
    void ReceiveResponseFromQueueDAPIDevice();
    // Both completions alike: the response record from the outcome the carrying host returned.
    void CompleteQueuedCommand(uint32_t outcome, const KIVON_RESPONSES_BODY& response, unsigned long length);
    // Ends the exchange with a response record of this result and body.
    void Answer(int32_t result, const void* body, unsigned long body_length);
    // Ends an exchange that took no record (or kept it for later).
    void EndWithoutRecord();
    void Finish(STATE state);
    void Consumed();

    std::atomic<bool> _Keep_Alive_Started{false};
    std::atomic<bool> _Flushing{false};
    std::atomic<STATE> _State{IDLE_STATE};
    std::atomic<COMMAND> _Command{NO_COMMAND};
    const NetworkInterface::PEER _Peer;
    const WAKE_UP _Wake_Up;
    boost::shared_ptr<KivonDanteUdpHost> _Host; // the device thread's own
    std::chrono::steady_clock::time_point _Keep_Alive_Time;
    Queue _Command_Queue;
    Queue _Response_Queue;
    const uint16_t _Status_Port;
    const long _Broadcaster_Time;
    const KIVON_DANTE_LINK_TIMING _Timing;
    DanteConMonHost* const _ConMon;
    uint16_t _Command_Id = 0;
    SAVED_HEADER _Saved_Header;

    // Records waiting: the command queue and a name command kept for when the monitoring host is
    // free.
    std::atomic<unsigned long> _Queued{0};
    mutable std::mutex _Deferred_Mutex;
    std::vector<uint8_t> _Deferred;
    std::atomic<bool> _Draining{false};
    std::atomic<unsigned long> _Drain_Budget{0};
};
