#pragma once

#include "interface/AddressTypes.h"

#include <cstdint>
#include <cstring>

// Orders given to a link itself, carried as command records of type CONTROL_UNIT_COMMAND; the
// encoders and decoders and every link's command table share these ids and layouts.
constexpr uint16_t KIVON_CONTROL_OFFLINE_CMD_ID = 0;
constexpr uint16_t KIVON_CONTROL_ONLINE_CMD_ID = 1;
constexpr uint16_t KIVON_CONTROL_DISCOVER_CMD_ID = 2;
constexpr uint16_t KIVON_CONTROL_IDENTIFY_CMD_ID = 3;
constexpr uint16_t KIVON_CONTROL_GET_VERSION_CMD_ID = 4;
constexpr uint16_t KIVON_CONTROL_GET_PARAMETERS_CMD_ID = 5;
constexpr uint16_t KIVON_CONTROL_SET_PARAMETERS_CMD_ID = 6;
constexpr uint16_t KIVON_CONTROL_GET_NAME_CMD_ID = 7;
constexpr uint16_t KIVON_CONTROL_SET_NAME_CMD_ID = 8;
constexpr unsigned long KIVON_CONTROL_COMMANDS_NUMBER = 9;

constexpr unsigned long KIVON_CONTROL_NAME_SIZE = 21; // at most 20 bytes of text and a zero

#pragma pack(push, 1)

// A unit's network settings as the control commands carry them.
struct KIVON_CONTROL_PARAMETERS
{
    MAC_ADDRESS mac;
    IP_v4 ip;
    IP_v4 subnet_mask;
    IP_v4 default_gateway;
    uint16_t tcp_commands_port;
    uint16_t udp_stream_port;
    uint16_t udp_discover_port;
    uint16_t dhcp_enable; // bit 0
};

// The payload of a control command and of its reply: the id (host order), then the data.
struct KIVON_CONTROL_COMMANDS
{
    KIVON_CONTROL_COMMANDS() { std::memset(static_cast<void*>(this), 0, sizeof(*this)); }

    uint16_t cmd_id;
    union
    {
        KIVON_CONTROL_PARAMETERS parameters; // set parameters, and the get-parameters reply
        char name[KIVON_CONTROL_NAME_SIZE];  // set name, and the get-name reply
        uint16_t version;                    // get-version reply
        uint8_t data[512];
    };
};

#pragma pack(pop)

static_assert(sizeof(KIVON_CONTROL_PARAMETERS) == 26, "");
static_assert(sizeof(KIVON_CONTROL_COMMANDS) == 514, "the size of a record payload");

// Payload sizes (id included) of each control command and its reply, by id.
struct KIVON_CONTROL_COMMAND_SIZES
{
    unsigned long command_size;
    unsigned long response_size;
};

constexpr KIVON_CONTROL_COMMAND_SIZES KIVON_CONTROL_COMMAND_SIZE_TABLE[KIVON_CONTROL_COMMANDS_NUMBER] = {
    {2, 2}, {2, 2}, {2, 2}, {2, 2}, {2, 4}, {2, 28}, {28, 2}, {2, 23}, {23, 2}};
