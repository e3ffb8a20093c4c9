#include "kivon/KivonDeviceCommunication.h"

#include "kivon/KivonBodyWriter.h"
#include "kivon/KivonCommandRouting.h"
#include "kivon/KivonReplyCheck.h"

#include "QsLogging/QsLog.h"
#include "common/utils/DbgAssert.h"

#include <cstddef>
#include <cstring>

std::atomic<KivonDeviceCommunication::UID_COMMAND_PACKET> KivonDeviceCommunication::_Packet_Counter{0};

KivonDeviceCommunication::~KivonDeviceCommunication() = default;

KivonDeviceCommunication::UID_COMMAND_PACKET KivonDeviceCommunication::RefuseCommand()
{
    return _Packet_Counter++;
}

KivonDeviceCommunication::UID_COMMAND_PACKET
KivonDeviceCommunication::SendCommand(unsigned long uid, unsigned long sender_id, KIVON_COMMANDS_BODY* body,
                                      unsigned long length, int bank_id, int block_id, unsigned int timeout,
                                      CommandInterface::COMMAND_TYPE command_type)
{
    KivonCommandRouting::DEVICE_ROUTE route;
    KivonCommandRouting* routing = KivonCommandRouting::GetInstance();
    bool found = routing != nullptr && routing->FindDeviceRoute(uid, &route);

    // A command for a control unit goes to the device through which the application talks to the
    // unit's subnet; only that inner send takes a packet id.
    if (found && route.kind == KivonCommandRouting::CONTROL_UNIT_ENDPOINT)
    {
        if (!route.has_subnet_channel)
        {
            QLOG_WARN() << "control unit" << uid << "has no subnet channel device: command not queued";
            return _Packet_Counter++;
        }
        const unsigned long channel_uid = route.subnet_channel_uid;
        route = KivonCommandRouting::DEVICE_ROUTE();
        found = routing->FindDeviceRoute(channel_uid, &route) && route.kind == KivonCommandRouting::DEVICE_ENDPOINT;
        if (!found)
        {
            QLOG_WARN() << "subnet channel device" << channel_uid << "of control unit" << uid
                        << "takes no commands: command not queued";
            return _Packet_Counter++;
        }
        uid = channel_uid;
    }

    unsigned int default_timeout = 0;
    boost::shared_ptr<KivonCommandTarget> target;
    if (!found || route.kind == KivonCommandRouting::UNKNOWN_ENDPOINT)
    {
        QLOG_WARN() << "no endpoint with uid" << uid << ": command not queued";
    }
    else if (route.kind == KivonCommandRouting::DEVICE_ENDPOINT)
    {
        default_timeout = route.default_timeout;
        target = route.target;
    }
    else
    {
        CASSERT_FALSE();
    }

    CommandInterface::COMMAND command;
    command.header.communication_uid = uid;
    command.header.sender_id = sender_id;
    command.header.command_type = command_type;
    command.header.timeout = timeout != 0 ? timeout : default_timeout;
    const UID_COMMAND_PACKET packet_unique_id = _Packet_Counter++;
    command.header.packet_unique_id = packet_unique_id;
    command.header.bank_id = bank_id;
    command.header.block_id = block_id;

    if (!target)
    {
        if (found && route.kind == KivonCommandRouting::NO_COMMAND_ENDPOINT)
            CASSERT_FALSE();
        return packet_unique_id;
    }

    CASSERT(body != NULL);
    CASSERT(length < sizeof(command.payload));
    CASSERT(length >= sizeof(command.payload.cmd_id));
    if (body == NULL || length >= sizeof(command.payload) || length < sizeof(command.payload.cmd_id))
        return packet_unique_id;
    std::memcpy(&command.payload, body, length);

    target->PushCommand(&command, sizeof(command.header) + length);
    return packet_unique_id;
}

KivonDeviceCommunication::UID_COMMAND_PACKET
KivonDeviceCommunication::SendBlockCommand(unsigned long uid, unsigned long sender_id, int block_id,
                                           KIVON_COMMANDS_BODY* body, unsigned long length, unsigned int timeout)
{
    return SendCommand(uid, sender_id, body, length, UNDEFINED, block_id, timeout, CommandInterface::DEVICE_COMMAND);
}

KivonDeviceCommunication::RESULT KivonDeviceCommunication::BlockAckResponse(const ResponseInterface::RESPONSE* response,
                                                                            unsigned long length, uint16_t cmd_id,
                                                                            int* block_id,
                                                                            unsigned long* packet_unique_id)
{
    CASSERT(response != NULL);
    CASSERT(block_id != NULL);
    CASSERT(packet_unique_id != NULL);
    KivonReplyCheck reply(response, length, cmd_id);
    if (!reply.Block(block_id, 40, true, packet_unique_id))
        return reply.Result();
    return SUCCESS;
}

KivonDeviceCommunication::RESULT
KivonDeviceCommunication::BareLegacyAckResponse(const ResponseInterface::RESPONSE* response, unsigned long length,
                                                uint16_t cmd_id, unsigned long* packet_unique_id)
{
    CASSERT(response != NULL);
    CASSERT(packet_unique_id != NULL);
    KivonReplyCheck reply(response, length, cmd_id);
    if (!reply.Bare(38, packet_unique_id))
        return reply.Result();
    return SUCCESS;
}

// ---- understood by every device

KivonDeviceCommunication::UID_COMMAND_PACKET
KivonDeviceCommunication::SetVerboseCommand(unsigned long uid, unsigned long sender_id, int verbose_id)
{
    CASSERT((verbose_id >= 0) && (verbose_id <= UINT16_MAX));
    KIVON_COMMANDS_BODY body;
    KivonBodyWriter writer(&body, KIVON_SET_VERBOSE_CMD_ID);
    writer.U8(static_cast<unsigned long>(verbose_id));
    return SendCommand(uid, sender_id, &body, writer.Length(), UNDEFINED, UNDEFINED, 0,
                       CommandInterface::DEVICE_COMMAND);
}

KivonDeviceCommunication::UID_COMMAND_PACKET
KivonDeviceCommunication::SetLogicIdCommand(unsigned long uid, unsigned long sender_id, int logic_id)
{
    CASSERT((logic_id >= 0) && (logic_id <= UINT16_MAX));
    KIVON_COMMANDS_BODY body;
    KivonBodyWriter writer(&body, KIVON_SET_LOGIC_ID_CMD_ID);
    writer.U16(static_cast<unsigned long>(logic_id));
    return SendCommand(uid, sender_id, &body, writer.Length(), UNDEFINED, UNDEFINED, 0,
                       CommandInterface::DEVICE_COMMAND);
}

KivonDeviceCommunication::UID_COMMAND_PACKET KivonDeviceCommunication::GetLogicIdCommand(unsigned long uid,
                                                                                         unsigned long sender_id)
{
    KIVON_COMMANDS_BODY body;
    KivonBodyWriter writer(&body, KIVON_GET_LOGIC_ID_CMD_ID);
    return SendCommand(uid, sender_id, &body, writer.Length(), UNDEFINED, UNDEFINED, 0,
                       CommandInterface::DEVICE_COMMAND);
}

KivonDeviceCommunication::RESULT
KivonDeviceCommunication::SetVerboseResponse(const ResponseInterface::RESPONSE* response, unsigned long length,
                                             unsigned long* packet_unique_id)
{
    return BareLegacyAckResponse(response, length, KIVON_SET_VERBOSE_CMD_ID, packet_unique_id);
}

KivonDeviceCommunication::RESULT
KivonDeviceCommunication::SetLogicIdResponse(const ResponseInterface::RESPONSE* response, unsigned long length,
                                             unsigned long* packet_unique_id)
{
    return BareLegacyAckResponse(response, length, KIVON_SET_LOGIC_ID_CMD_ID, packet_unique_id);
}

KivonDeviceCommunication::RESULT
KivonDeviceCommunication::GetLogicIdResponse(const ResponseInterface::RESPONSE* response, unsigned long length,
                                             int* logic_id, unsigned long* packet_unique_id)
{
    CASSERT(response != NULL);
    CASSERT(logic_id != NULL);
    CASSERT(packet_unique_id != NULL);
    KivonReplyCheck reply(response, length, KIVON_GET_LOGIC_ID_CMD_ID);
    if (!reply.Bare(40, packet_unique_id))
        return reply.Result();
    if (logic_id != NULL)
        *logic_id = reply.U16(2);
    return SUCCESS;
}

KivonDeviceCommunication::RESULT
KivonDeviceCommunication::GetIdentifydResponse(const ResponseInterface::RESPONSE* response, unsigned long length,
                                               int* block_id, bool* value, unsigned long* packet_unique_id)
{
    CASSERT(response != NULL);
    CASSERT(block_id != NULL);
    CASSERT(value != NULL);
    CASSERT(packet_unique_id != NULL);
    KivonReplyCheck reply(response, length, KIVON_GET_IDENTIFY_CMD_ID);
    if (!reply.Block(block_id, 41, true, packet_unique_id))
        return reply.Result();
    if (value != NULL)
        *value = reply.U8(4) != 0;
    return SUCCESS;
}
