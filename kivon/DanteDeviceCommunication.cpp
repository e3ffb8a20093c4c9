#include "kivon/DanteDeviceCommunication.h"

#include "kivon/KivonBodyWriter.h"
#include "kivon/KivonReplyCheck.h"

#include "common/utils/DbgAssert.h"

#include <cstddef>
#include <cstring>

KivonDeviceCommunication::UID_COMMAND_PACKET DanteDeviceCommunication::SetCustomNameCommand(unsigned long uid,
                                                                                            unsigned long sender_id,
                                                                                            int block_id,
                                                                                            const char* label, int size)
{
    CASSERT(label != NULL);
    CASSERT((block_id >= 0) && (block_id <= UINT16_MAX));
    CASSERT(size <= DANTE_CUSTOM_LABEL_LENGHT);
    if (label == NULL)
        return RefuseCommand();
    char field[DANTE_CUSTOM_LABEL_LENGHT] = {};
    std::memcpy(field, label, static_cast<size_t>(qBound(0, size, DANTE_CUSTOM_LABEL_LENGHT)));
    KIVON_COMMANDS_BODY body;
    KivonBodyWriter writer(&body, DANTE_SET_CUSTOM_NAME_CMD_ID);
    writer.U16(static_cast<unsigned long>(block_id)).Bytes(field, sizeof(field));
    return SendCommand(uid, sender_id, &body, writer.Length(), UNDEFINED, block_id, 0,
                       CommandInterface::CONMON_DEVICE_COMMAND);
}

KivonDeviceCommunication::UID_COMMAND_PACKET
DanteDeviceCommunication::GetCustomNameCommand(unsigned long uid, unsigned long sender_id, int block_id)
{
    KIVON_COMMANDS_BODY body;
    KivonBodyWriter writer(&body, DANTE_GET_CUSTOM_NAME_CMD_ID);
    writer.U16(static_cast<unsigned long>(block_id));
    return SendCommand(uid, sender_id, &body, writer.Length(), UNDEFINED, block_id, 0,
                       CommandInterface::CONMON_DEVICE_COMMAND);
}

KivonDeviceCommunication::RESULT DanteDeviceCommunication::SetCustomNameCommandResponse(
    const ResponseInterface::RESPONSE* response, unsigned long length, int* block_id, unsigned long* packet_unique_id)
{
    CASSERT(response != NULL);
    CASSERT(block_id != NULL);
    CASSERT(packet_unique_id != NULL);
    KivonReplyCheck reply(response, length, DANTE_SET_CUSTOM_NAME_CMD_ID);
    if (!reply.Block(block_id, 40, true, packet_unique_id))
        return reply.Result();
    return SUCCESS;
}

KivonDeviceCommunication::RESULT
DanteDeviceCommunication::GetCustomNameCommandResponse(const ResponseInterface::RESPONSE* response,
                                                       unsigned long length, int* block_id, QString* value,
                                                       unsigned long* packet_unique_id)
{
    CASSERT(response != NULL);
    CASSERT(block_id != NULL);
    CASSERT(packet_unique_id != NULL);
    CASSERT(value != NULL);
    KivonReplyCheck reply(response, length, DANTE_GET_CUSTOM_NAME_CMD_ID);
    if (!reply.Block(block_id, 72, true, packet_unique_id))
        return reply.Result();
    if (value != NULL)
        *value = reply.Text(4, DANTE_CUSTOM_LABEL_LENGHT);
    return SUCCESS;
}
