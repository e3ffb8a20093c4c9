#include "kivon/KivonDanteDevice.h"

#include "dante/DanteConMonHost.h"
#include "kivon/KivonCommandsBody.h"
#include "kivon/KivonDanteUdpHost.h"
#include "kivon/KivonDeviceCommunication.h"

#include "QsLogging/QsLog.h"
#include "common/utils/DbgAssert.h"

#include <boost/bind/bind.hpp>

#include <cstring>

namespace
{
constexpr unsigned long COMMAND_HEADER_SIZE = sizeof(CommandInterface::COMMAND_HEADER);
constexpr unsigned long RESPONSE_HEADER_SIZE = sizeof(ResponseInterface::RESPONSE_HEADER);
constexpr unsigned long MIN_COMMAND_RECORD = COMMAND_HEADER_SIZE + sizeof(uint16_t);
constexpr unsigned int QUEUE_OPTIONS = FifoBase::OPTION_MULTI_THREADING;

int32_t RecordResult(uint32_t outcome, bool id_matches)
{
    switch (outcome)
    {
    case KivonDanteResult::RESPONSE_RESULT:
        return id_matches ? KivonDeviceCommunication::SUCCESS : KivonDeviceCommunication::DEVICE_ERROR;
    case KivonDanteResult::ERROR_RESULT: return KivonDeviceCommunication::DEVICE_ERROR;
    case KivonDanteResult::TIMEOUT_RESULT: return KivonDeviceCommunication::TIMEOUT;
    default: CASSERT_FALSE(); return KivonDeviceCommunication::DEVICE_ERROR;
    }
}
}

KivonDanteDevice::KivonDanteDevice(const NetworkInterface::PEER& peer, uint16_t status_port, long broadcaster_time,
                                   WAKE_UP wake_up, const KIVON_DANTE_LINK_TIMING& timing, DanteConMonHost* conmon)
    : _Peer(peer), _Wake_Up(std::move(wake_up)), _Status_Port(status_port), _Broadcaster_Time(broadcaster_time),
      _Timing(timing), _ConMon(conmon != nullptr ? conmon : DanteConMonHost::GetInstance())
{
    // Several senders push through the control; the flush may run beside the device thread.
    _Command_Queue.Initialize(COMMAND_QUEUE_MIN_SIZE, COMMAND_QUEUE_MAX_SIZE, QUEUE_OPTIONS, _Wake_Up);
    _Response_Queue.Initialize(RESPONSE_QUEUE_MIN_SIZE, RESPONSE_QUEUE_MAX_SIZE, QUEUE_OPTIONS);
}

KivonDanteDevice::~KivonDanteDevice() = default;

std::chrono::steady_clock::time_point KivonDanteDevice::Now() const
{
    return _Timing.clock ? _Timing.clock() : std::chrono::steady_clock::now();
}

std::vector<uint8_t> KivonDanteDevice::BroadcasterBody(bool on, long broadcaster_time, uint16_t status_port)
{
    const uint16_t period = static_cast<uint16_t>(broadcaster_time & 0xFFFF);
    return {static_cast<uint8_t>(KIVON_DANTE_SET_BROADCASTER_CMD_ID & 0xFF),
            static_cast<uint8_t>(KIVON_DANTE_SET_BROADCASTER_CMD_ID >> 8),
            0,
            0,
            static_cast<uint8_t>(on ? 1 : 0),
            static_cast<uint8_t>(period & 0xFF),
            static_cast<uint8_t>(period >> 8),
            static_cast<uint8_t>(status_port & 0xFF),
            static_cast<uint8_t>(status_port >> 8)};
}

// ---- polling

bool KivonDanteDevice::Idle() const
{
    return !_Host && _State.load() == IDLE_STATE && _Command.load() == NO_COMMAND;
}

bool KivonDanteDevice::KeepAliveRequest() const
{
    if (_Host)
        return false;
    if (!_Keep_Alive_Started.load())
        return true;
    return Now() - _Keep_Alive_Time >= std::chrono::milliseconds(_Timing.keep_alive_period_ms);
}

bool KivonDanteDevice::SendCommandRequest() const
{
    if (_Host)
        return false;
    if (_Draining.load() && _Drain_Budget.load() == 0)
        return false;
    {
        std::lock_guard<std::mutex> lock(_Deferred_Mutex);
        if (!_Deferred.empty())
            return !_ConMon->Busy();
    }
    return const_cast<Queue&>(_Command_Queue).Length() > 0;
}

void KivonDanteDevice::BindHost(boost::shared_ptr<KivonDanteUdpHost> host, COMMAND command)
{
    if (!KivonDanteUdpHost::CheckBinding(__FILE__, __LINE__, host != nullptr, _Host != nullptr,
                                         _State.load() == IDLE_STATE))
        return;
    _Host = std::move(host);
    _Command = command;
    _State = BUSY_STATE;
    switch (command)
    {
    case KEEP_ALIVE_COMMAND:
    {
        const std::chrono::steady_clock::time_point now = Now();
        const std::chrono::milliseconds period(_Timing.keep_alive_period_ms);
        if (_Keep_Alive_Started.load())
        {
            _Keep_Alive_Time += period;
            // A late one (after an off-line gap) starts the rhythm again from now: one switch-on,
            // not a burst of owed ones ahead of the commands.
            if (now - _Keep_Alive_Time >= period)
                _Keep_Alive_Time = now;
        }
        else
        {
            _Keep_Alive_Time = now;
        }
        SendEnableBroadcaster();
        break;
    }
    case SEND_COMMAND: SendCommandFromQueue(); break;
    case DISABLE_BROADCASTER_COMMAND: SendDisableBroadcaster(); break;
    default:
        CASSERT_FALSE();
        EndWithoutRecord();
        break;
    }
}

bool KivonDanteDevice::Done() const
{
    const STATE state = _State.load();
    return _Host && (state == DONE_STATE || state == ERROR_STATE);
}

bool KivonDanteDevice::EnableBroadcasterDone() const
{
    return Done() && _Command.load() == KEEP_ALIVE_COMMAND;
}

bool KivonDanteDevice::SendCommandDone() const
{
    return Done() && _Command.load() == SEND_COMMAND;
}

bool KivonDanteDevice::DisableBroadcasterDone() const
{
    return Done() && _Command.load() == DISABLE_BROADCASTER_COMMAND;
}

boost::shared_ptr<KivonDanteUdpHost> KivonDanteDevice::UnbindHost()
{
    if (_Command.load() == NO_COMMAND)
        CASSERT_REPORT(__FILE__, __LINE__, "_Command != NO_COMMAND");
    if (!_Host)
        CASSERT_REPORT(__FILE__, __LINE__, "_Host != NULL");
    const STATE state = _State.load();
    if (state != DONE_STATE && state != ERROR_STATE)
        CASSERT_REPORT(__FILE__, __LINE__, "(_State == DONE_STATE) || (_State == ERROR_STATE)");
    boost::shared_ptr<KivonDanteUdpHost> host;
    host.swap(_Host);
    _Command = NO_COMMAND;
    _State = WAIT_STATE;
    return host;
}

bool KivonDanteDevice::Wait(long*)
{
    if (!_Host && _State.load() == WAIT_STATE)
        _State = IDLE_STATE;
    return false;
}

// ---- queues

bool KivonDanteDevice::PushCommand(const CommandInterface::COMMAND* command, unsigned long length)
{
    if (command == nullptr || length == 0)
        return false;
    // Counted before the push, whose wake-up may already let the device thread take it.
    _Queued.fetch_add(1);
    if (_Command_Queue.Push(command, length))
        return true;
    _Queued.fetch_sub(1);
    return false;
}

bool KivonDanteDevice::PopResponse(ResponseInterface::RESPONSE* response, unsigned long* length)
{
    if (_State.load() != DONE_STATE)
        CASSERT_REPORT(__FILE__, __LINE__, "_State == DONE_STATE");
    if (_Command.load() != SEND_COMMAND)
        CASSERT_REPORT(__FILE__, __LINE__, "_Command == SEND_COMMAND");
    if (response == nullptr || length == nullptr)
        return false;
    *length = _Response_Queue.Pop(response, sizeof(*response), 0);
    return *length != 0;
}

bool KivonDanteDevice::CommandQueueEmpty()
{
    return _Command_Queue.Length() == 0;
}

bool KivonDanteDevice::ResponseQueueEmpty()
{
    return _Response_Queue.Length() == 0;
}

bool KivonDanteDevice::CommandsPending()
{
    {
        std::lock_guard<std::mutex> lock(_Deferred_Mutex);
        if (!_Deferred.empty())
            return true;
    }
    return !CommandQueueEmpty() || !ResponseQueueEmpty();
}

void KivonDanteDevice::FlushCommands()
{
    _Flushing = true;
    _Command_Queue.Flush();
    _Response_Queue.Flush();
    {
        std::lock_guard<std::mutex> lock(_Deferred_Mutex);
        _Deferred.clear();
    }
    _Queued = 0;
    _Drain_Budget = 0;
    _Flushing = false;
}

void KivonDanteDevice::BeginDrain()
{
    _Drain_Budget = _Queued.load();
    _Draining = true;
}

void KivonDanteDevice::EndDrain()
{
    _Draining = false;
    _Drain_Budget = 0;
}

bool KivonDanteDevice::DrainIdle()
{
    const bool commands_served = _Draining.load() ? _Drain_Budget.load() == 0 : !CommandsPending();
    return commands_served && ResponseQueueEmpty() && Idle();
}

void KivonDanteDevice::Consumed()
{
    unsigned long queued = _Queued.load();
    while (queued > 0 && !_Queued.compare_exchange_weak(queued, queued - 1))
    {
    }
    unsigned long budget = _Drain_Budget.load();
    while (budget > 0 && !_Drain_Budget.compare_exchange_weak(budget, budget - 1))
    {
    }
}

// ---- exchanges

void KivonDanteDevice::Finish(STATE state)
{
    KivonDanteEndExchange(_State, state, _Wake_Up, __FILE__, __LINE__);
}

void KivonDanteDevice::SendEnableBroadcaster()
{
    if (_Command.load() != KEEP_ALIVE_COMMAND)
        CASSERT_REPORT(__FILE__, __LINE__, "_Command == KEEP_ALIVE_COMMAND");
    SendBroadcaster(true);
}

void KivonDanteDevice::SendDisableBroadcaster()
{
    if (_Command.load() != DISABLE_BROADCASTER_COMMAND)
        CASSERT_REPORT(__FILE__, __LINE__, "_Command == DISABLE_BROADCASTER_COMMAND");
    SendBroadcaster(false);
}

void KivonDanteDevice::SendBroadcaster(bool on)
{
    if (_State.load() != BUSY_STATE)
        CASSERT_REPORT(__FILE__, __LINE__, "_State == BUSY_STATE");
    const std::vector<uint8_t> bytes = BroadcasterBody(on, _Broadcaster_Time, _Status_Port);
    KIVON_COMMANDS_BODY body{};
    std::memcpy(&body, bytes.data(), bytes.size());
    KivonDanteUdpHost* host = _Host.get();
    const KivonDanteUdpHost::CALLBACK completion =
        on ? boost::bind(&KivonDanteDevice::ReceiveEnableBroadcaster, this, host)
           : boost::bind(&KivonDanteDevice::ReceiveDisableBroadcaster, this, host);
    if (!host->SendCommand(&_Peer, &body, bytes.size(), _Timing.broadcaster_timeout_ms, completion))
        Finish(ERROR_STATE);
}

bool KivonDanteDevice::BroadcasterSwitched(KivonDanteUdpHost* host)
{
    KIVON_RESPONSES_BODY response{};
    unsigned long length = 0;
    NetworkInterface::PEER peer;
    const uint32_t result = host->GetResponse(&peer, &response, &length);
    return result == KivonDanteResult::RESPONSE_RESULT && response.rsp_id == KIVON_DANTE_SET_BROADCASTER_CMD_ID;
}

void KivonDanteDevice::ReceiveEnableBroadcaster(KivonDanteUdpHost* host)
{
    const bool switched = BroadcasterSwitched(host);
    _Keep_Alive_Started = true; // a failed one counts too: the next is due in 10 s
    Finish(switched ? DONE_STATE : ERROR_STATE);
}

void KivonDanteDevice::ReceiveDisableBroadcaster(KivonDanteUdpHost* host)
{
    const bool switched = BroadcasterSwitched(host);
    // The stream is off: the next on-line phase switches it on at once.
    _Keep_Alive_Started = false;
    Finish(switched ? DONE_STATE : ERROR_STATE);
}

void KivonDanteDevice::EndWithoutRecord()
{
    Finish(ERROR_STATE);
}

void KivonDanteDevice::Answer(int32_t result, const void* body, unsigned long body_length)
{
    ResponseInterface::RESPONSE response;
    std::memset(&response, 0, sizeof(response));
    response.header.communication_uid = _Saved_Header.communication_uid;
    response.header.sender_id = _Saved_Header.sender_id;
    response.header.result = result;
    response.header.packet_unique_id = _Saved_Header.packet_unique_id;
    response.header.bank_id = _Saved_Header.bank_id;
    response.header.block_id = _Saved_Header.block_id;
    if (body_length > sizeof(response.payload))
        body_length = sizeof(response.payload);
    std::memcpy(&response.payload, body, body_length);
    if (!_Response_Queue.Push(&response, RESPONSE_HEADER_SIZE + body_length))
    {
        QLOG_ERROR() << "Dante device response queue full: response lost";
    }
    Finish(DONE_STATE);
}

void KivonDanteDevice::SendCommandFromQueue()
{
    if (_State.load() != BUSY_STATE)
        CASSERT_REPORT(__FILE__, __LINE__, "_State == BUSY_STATE");
    if (_Command.load() != SEND_COMMAND)
        CASSERT_REPORT(__FILE__, __LINE__, "_Command == SEND_COMMAND");
    if (_Flushing.load())
    {
        EndWithoutRecord();
        return;
    }

    CommandInterface::COMMAND command;
    unsigned long length = 0;
    {
        std::lock_guard<std::mutex> lock(_Deferred_Mutex);
        if (!_Deferred.empty())
        {
            length = static_cast<unsigned long>(_Deferred.size());
            std::memcpy(&command, _Deferred.data(), length);
            _Deferred.clear();
        }
    }
    if (length == 0)
        length = _Command_Queue.Pop(&command, sizeof(command), 0);
    if (length == 0)
    {
        // Emptied by a flush meanwhile.
        EndWithoutRecord();
        return;
    }
    if (length < MIN_COMMAND_RECORD)
    {
        QLOG_ERROR() << "Dante device command record of" << static_cast<unsigned long long>(length) << "bytes dropped";
        Consumed();
        EndWithoutRecord();
        return;
    }

    _Command_Id = command.payload.cmd_id;
    _Saved_Header.communication_uid = command.header.communication_uid;
    _Saved_Header.sender_id = command.header.sender_id;
    _Saved_Header.packet_unique_id = command.header.packet_unique_id;
    _Saved_Header.bank_id = command.header.bank_id;
    _Saved_Header.block_id = command.header.block_id;
    const unsigned long body_length = length - COMMAND_HEADER_SIZE;
    const KIVON_COMMANDS_BODY* body = reinterpret_cast<const KIVON_COMMANDS_BODY*>(&command.payload);
    static_assert(sizeof(KIVON_COMMANDS_BODY) == sizeof(command.payload), "a command body is the record's payload");

    if (body_length > KIVON_DANTE_COMMAND_BODY_SIZE)
    {
        QLOG_ERROR() << "Dante device command body of" << static_cast<unsigned long long>(body_length)
                     << "bytes refused";
        Consumed();
        Answer(KivonDeviceCommunication::DEVICE_ERROR, &_Command_Id, sizeof(_Command_Id));
        return;
    }

    switch (command.header.command_type)
    {
    case CommandInterface::DEVICE_COMMAND:
    {
        const long timeout = command.header.timeout != 0 ? static_cast<long>(command.header.timeout)
                                                         : _Timing.default_command_timeout_ms;
        KivonDanteUdpHost* host = _Host.get();
        Consumed();
        if (!host->SendCommand(&_Peer, body, body_length, timeout,
                               boost::bind(&KivonDanteDevice::ReceiveResponseFromQueueKivonDevice, this, host)))
            Answer(KivonDeviceCommunication::DEVICE_ERROR, &_Command_Id, sizeof(_Command_Id));
        return;
    }
    case CommandInterface::CONMON_DEVICE_COMMAND:
    {
        switch (_ConMon->TrySendCommand(&_Peer, body, body_length,
                                        boost::bind(&KivonDanteDevice::ReceiveResponseFromQueueDAPIDevice, this)))
        {
        case DanteConMonHost::COMMAND_STARTED: Consumed(); return;
        case DanteConMonHost::COMMAND_BUSY:
        {
            // The device thread never waits for the monitoring host: the command goes first
            // again once the host is free.
            std::lock_guard<std::mutex> lock(_Deferred_Mutex);
            _Deferred.assign(reinterpret_cast<const uint8_t*>(&command),
                             reinterpret_cast<const uint8_t*>(&command) + length);
            break;
        }
        case DanteConMonHost::COMMAND_REFUSED:
            Consumed();
            Answer(KivonDeviceCommunication::DEVICE_ERROR, &_Command_Id, sizeof(_Command_Id));
            return;
        }
        EndWithoutRecord();
        return;
    }
    default:
        CASSERT_FALSE();
        Consumed();
        Answer(KivonDeviceCommunication::DEVICE_ERROR, &_Command_Id, sizeof(_Command_Id));
        return;
    }
}

void KivonDanteDevice::ReceiveResponseFromQueueKivonDevice(KivonDanteUdpHost* host)
{
    KIVON_RESPONSES_BODY response{};
    unsigned long length = 0;
    NetworkInterface::PEER peer;
    const uint32_t outcome = host->GetResponse(&peer, &response, &length);
    CompleteQueuedCommand(outcome, response, length);
}

void KivonDanteDevice::ReceiveResponseFromQueueDAPIDevice()
{
    KIVON_RESPONSES_BODY response{};
    unsigned long length = 0;
    NetworkInterface::PEER peer;
    const uint32_t outcome = _ConMon->GetResponse(&peer, &response, &length);
    CompleteQueuedCommand(outcome, response, length);
}

void KivonDanteDevice::CompleteQueuedCommand(uint32_t outcome, const KIVON_RESPONSES_BODY& response,
                                             unsigned long length)
{
    if (_State.load() != BUSY_STATE)
        CASSERT_REPORT(__FILE__, __LINE__, "_State == BUSY_STATE");
    if (_Command.load() != SEND_COMMAND)
        CASSERT_REPORT(__FILE__, __LINE__, "_Command == SEND_COMMAND");
    if (length < sizeof(response.rsp_id))
    {
        // A device page too short to hold a response id.
        QLOG_ERROR() << "Dante device response of" << static_cast<unsigned long long>(length) << "bytes";
        Answer(KivonDeviceCommunication::DEVICE_ERROR, &_Command_Id, sizeof(_Command_Id));
        return;
    }
    Answer(RecordResult(outcome, response.rsp_id == _Command_Id), &response, length);
}
