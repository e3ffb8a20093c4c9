#pragma once

#include "kivon/KivonDeviceCommunication.h"

// The custom name of a device behind Dante lives in the Dante network: these two commands
// travel through the Dante control's queues and are carried out through the Dante API.
class DanteDeviceCommunication : public KivonDeviceCommunication
{
public:
    UID_COMMAND_PACKET SetCustomNameCommand(unsigned long uid, unsigned long sender_id, int block_id, const char* label,
                                            int size);
    UID_COMMAND_PACKET GetCustomNameCommand(unsigned long uid, unsigned long sender_id, int block_id);

    RESULT SetCustomNameCommandResponse(const ResponseInterface::RESPONSE* response, unsigned long length,
                                        int* block_id, unsigned long* packet_unique_id);
    RESULT GetCustomNameCommandResponse(const ResponseInterface::RESPONSE* response, unsigned long length,
                                        int* block_id, QString* value, unsigned long* packet_unique_id);
};
