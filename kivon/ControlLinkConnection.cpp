#include "kivon/ControlLinkConnection.h"

#include "common/utils/DbgAssert.h"

#include <algorithm>
#include <cstring>

namespace
{
void StartResponse(const CommandInterface::COMMAND& command, ResponseInterface::RESPONSE* response)
{
    std::memset(static_cast<void*>(response), 0, sizeof(*response));
    response->header.communication_uid = command.header.communication_uid;
    response->header.sender_id = command.header.sender_id;
    response->header.packet_unique_id = command.header.packet_unique_id;
    response->header.bank_id = command.header.bank_id;
    response->header.block_id = command.header.block_id;
}
}

ControlLinkConnection::ControlLinkConnection(boost::function<void()> response_wake_up)
{
    _Command_Queue.Initialize(COMMAND_QUEUE_MIN_SIZE, COMMAND_QUEUE_MAX_SIZE, QUEUE_OPTIONS);
    _Response_Queue.Initialize(RESPONSE_QUEUE_MIN_SIZE, RESPONSE_QUEUE_MAX_SIZE, QUEUE_OPTIONS, response_wake_up);
}

bool ControlLinkConnection::PushCommand(const CommandInterface::COMMAND* command, unsigned long length)
{
    CASSERT(command != NULL);
    CASSERT(length <= sizeof(CommandInterface::COMMAND));
    if (command == nullptr || length == 0 || length > sizeof(CommandInterface::COMMAND))
        return false;
    return _Command_Queue.Push(command, length);
}

bool ControlLinkConnection::PopResponse(ResponseInterface::RESPONSE* response, unsigned long* length)
{
    CASSERT(response != NULL);
    CASSERT(length != NULL);
    if (response == nullptr || length == nullptr)
        return false;
    const unsigned long popped = _Response_Queue.Pop(response, sizeof(*response), 0);
    if (popped == 0)
        return false;
    *length = popped;
    return true;
}

void ControlLinkConnection::FlushCommands()
{
    _Flush = true;
    _Command_Queue.Flush();
    _Response_Queue.Flush();
    _Flush = false;
}

bool ControlLinkConnection::CommandsPending()
{
    return _Command_Queue.Length() > 0 || _Response_Queue.Length() > 0;
}

void ControlLinkConnection::PushResponse(const ResponseInterface::RESPONSE& response, unsigned long payload_length)
{
    CASSERT(payload_length >= sizeof(response.payload.rsp_id));
    payload_length = std::min(std::max<unsigned long>(payload_length, sizeof(response.payload.rsp_id)), PAYLOAD_SIZE);
    _Response_Queue.Push(&response, RESPONSE_HEADER_SIZE + payload_length);
}

ControlLinkConnection::RESULT ControlLinkConnection::Execute(const CommandInterface::COMMAND& command,
                                                             unsigned long length, const ControlTable& table,
                                                             const RELAY& relay, bool serial,
                                                             ResponseInterface::RESPONSE* response,
                                                             unsigned long* response_payload_length)
{
    StartResponse(command, response);
    response->payload.rsp_id = command.payload.cmd_id;
    *response_payload_length = sizeof(response->payload.rsp_id);
    const unsigned long command_payload_length = length - COMMAND_HEADER_SIZE;

    // A record the link cannot run is still answered, so its sender does not wait for ever.
    RESULT result = KivonDeviceCommunication::DEVICE_ERROR;
    switch (command.header.command_type)
    {
    case CommandInterface::DEVICE_COMMAND:
    {
        unsigned long reply_length = 0;
        result = relay ? relay(command, command_payload_length, &response->payload, &reply_length)
                       : KivonDeviceCommunication::TIMEOUT;
        *response_payload_length = reply_length;
        break;
    }
    case CommandInterface::CONTROL_UNIT_COMMAND:
    {
        const unsigned long cmd_id = command.payload.cmd_id;
        if (!(cmd_id < table.Size()))
        {
            CASSERT_REPORT(__FILE__, __LINE__, "command.payload.cmd_id < ARRAY_SIZE(_Command_Handler)");
            break;
        }
        if (!(table.CommandSize(cmd_id) == command_payload_length))
        {
            CASSERT_REPORT(__FILE__, __LINE__, "handler->command_size == command_payload_length");
            break;
        }
        if (!table.HasCommand(cmd_id))
        {
            if (serial)
                CASSERT_REPORT(__FILE__, __LINE__, "handler->command != NULL");
            break;
        }
        KIVON_CONTROL_COMMANDS control_command;
        std::memcpy(static_cast<void*>(&control_command), &command.payload, command_payload_length);
        KIVON_CONTROL_COMMANDS control_response; // zeroed
        unsigned long control_response_length = 0;
        result = table.Run(cmd_id, &control_command, &control_response, &control_response_length);
        if (!(control_response.cmd_id == command.payload.cmd_id))
            CASSERT_REPORT(__FILE__, __LINE__, "response.payload.rsp_id == command.payload.cmd_id");
        if (result == KivonDeviceCommunication::SUCCESS && !(table.ResponseSize(cmd_id) == control_response_length))
            CASSERT_REPORT(__FILE__, __LINE__, "handler->response_size == response_payload_length");
        control_response_length = std::min(control_response_length, PAYLOAD_SIZE);
        std::memcpy(&response->payload, static_cast<const void*>(&control_response), control_response_length);
        *response_payload_length = control_response_length;
        break;
    }
    default: CASSERT_FALSE(); break;
    }
    if (!(*response_payload_length >= sizeof(response->payload.rsp_id)))
    {
        CASSERT_REPORT(__FILE__, __LINE__, "response_payload_length >= sizeof(response.payload.rsp_id)");
        response->payload.rsp_id = command.payload.cmd_id;
        *response_payload_length = sizeof(response->payload.rsp_id);
    }
    if (*response_payload_length > PAYLOAD_SIZE)
    {
        CASSERT_REPORT(__FILE__, __LINE__, "response_payload_length <= sizeof(response.payload)");
        *response_payload_length = PAYLOAD_SIZE;
    }
    response->header.result = result;
    return result;
}

void ControlLinkConnection::AnswerQueuedWithTimeOut()
{
    CommandInterface::COMMAND command;
    ResponseInterface::RESPONSE response;
    for (;;)
    {
        const unsigned long length = _Command_Queue.Pop(&command, sizeof(command), 0);
        if (length == 0)
            break;
        if (length < COMMAND_HEADER_SIZE + sizeof(command.payload.cmd_id))
            continue;
        StartResponse(command, &response);
        response.header.result = KivonDeviceCommunication::TIMEOUT;
        response.payload.rsp_id = command.payload.cmd_id;
        PushResponse(response, sizeof(response.payload.rsp_id));
    }
}

void ControlLinkConnection::PollQueue(long timeout_ms, const ControlTable& table, const RELAY& relay)
{
    if (_Flush)
        return;
    CommandInterface::COMMAND command;
    const unsigned long length = _Command_Queue.Pop(&command, sizeof(command), timeout_ms);
    if (length == 0)
        return;
    if (!(length >= COMMAND_HEADER_SIZE + sizeof(command.payload.cmd_id)))
    {
        // Too short even to name its command: nothing to answer with.
        CASSERT_REPORT(__FILE__, __LINE__,
                       "command_length >= (sizeof(command.header) + sizeof(command.payload.cmd_id))");
        return;
    }

    ResponseInterface::RESPONSE response;
    unsigned long payload_length = 0;
    const RESULT result = Execute(command, length, table, relay, false, &response, &payload_length);
    PushResponse(response, payload_length);

    if (result != KivonDeviceCommunication::TIMEOUT)
    {
        _Consecutive_Time_Outs = 0;
        return;
    }
    if (++_Consecutive_Time_Outs < TIME_OUTS_BEFORE_FLUSH)
        return;
    // The unit stopped answering: what is queued behind is not tried but answered at once.
    _Consecutive_Time_Outs = 0;
    _Flush = true;
    AnswerQueuedWithTimeOut();
    _Flush = false;
}

void ControlLinkConnection::PollQueueAll(long timeout_ms, const ControlTable& table, const RELAY& relay)
{
    long wait = timeout_ms;
    for (;;)
    {
        CommandInterface::COMMAND command;
        const unsigned long length = _Command_Queue.Pop(&command, sizeof(command), wait);
        if (length == 0)
            return;
        wait = 0;
        if (!(length >= COMMAND_HEADER_SIZE + sizeof(command.payload.cmd_id)))
        {
            CASSERT_REPORT(__FILE__, __LINE__,
                           "command_length >= (sizeof(command.header) + sizeof(command.payload.cmd_id))");
            continue;
        }
        ResponseInterface::RESPONSE response;
        unsigned long payload_length = 0;
        Execute(command, length, table, relay, true, &response, &payload_length);
        PushResponse(response, payload_length);
    }
}
