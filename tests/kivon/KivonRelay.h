#pragma once

#include "kivon/CommandInterface.h"
#include "kivon/KivonControlHost.h"
#include "kivon/KivonDeviceCommunication.h"
#include "kivon/ResponseInterface.h"

#include <cstring>

namespace kivontest
{
// What a control-unit link does with one queued device command, reduced to the protocol: relay
// it through SafeBridge and turn the slave's answer into a response record (a failed exchange is
// a time-out; a one-byte status or another response id is a device error).
inline unsigned long RelayDeviceCommand(KivonControlHost& host, unsigned long subnet, unsigned long slave,
                                        const CommandInterface::COMMAND& command, unsigned long command_length,
                                        ResponseInterface::RESPONSE* response)
{
    response->header.communication_uid = command.header.communication_uid;
    response->header.sender_id = command.header.sender_id;
    response->header.packet_unique_id = command.header.packet_unique_id;
    response->header.bank_id = command.header.bank_id;
    response->header.block_id = command.header.block_id;
    response->payload.rsp_id = command.payload.cmd_id;

    const unsigned long data_length = command_length - sizeof(command.header) - sizeof(command.payload.cmd_id);
    unsigned short rsp_id = 0;
    unsigned long rsp_length = 0;
    if (!host.SafeBridge(subnet, slave, static_cast<long>(command.header.timeout), command.payload.cmd_id,
                         command.payload.data, data_length, &rsp_id, response->payload.data,
                         sizeof(response->payload.data), &rsp_length))
    {
        response->header.result = KivonDeviceCommunication::TIMEOUT;
        return sizeof(response->header) + sizeof(response->payload.rsp_id);
    }
    if (rsp_id != command.payload.cmd_id || rsp_length == 1)
        response->header.result = KivonDeviceCommunication::DEVICE_ERROR;
    else
        response->header.result = KivonDeviceCommunication::SUCCESS;
    return sizeof(response->header) + sizeof(response->payload.rsp_id) + rsp_length;
}
}
