#pragma once

#include <cstdint>

#pragma pack(push, 1)
// A device command body as an encoder builds it: the command id (host order) and the command's
// fields, at most 513 bytes in all.
struct KIVON_COMMANDS_BODY
{
    uint16_t cmd_id;
    uint8_t data[512];
};

// The payload of a response record: the response id (host order) and the reply's bytes.
struct KIVON_RESPONSES_BODY
{
    uint16_t rsp_id;
    uint8_t data[512];
};
#pragma pack(pop)
