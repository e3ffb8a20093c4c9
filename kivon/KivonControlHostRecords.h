#pragma once

#include "interface/AddressTypes.h"

#include <cstdint>

// Frame of the device network: 0x02 0x02, the stuffed content (address, length, big-endian
// command id, data, CRC-16 high byte first), 0x02 0x03. Every content byte 0x02 goes out as
// 0x02 0x00.
constexpr uint8_t KIVON_FRAME_ESCAPE = 0x02;
constexpr uint8_t KIVON_FRAME_STUFFED = 0x00;
constexpr uint8_t KIVON_FRAME_START = 0x02;
constexpr uint8_t KIVON_FRAME_END = 0x03;

constexpr unsigned long KIVON_CONTROL_HOST_MAX_CONTENT = 263;
constexpr unsigned long KIVON_CONTROL_HOST_MAX_STUFFED = 2 * KIVON_CONTROL_HOST_MAX_CONTENT;
constexpr unsigned long KIVON_CONTROL_HOST_MAX_FRAME = KIVON_CONTROL_HOST_MAX_STUFFED + 4;
constexpr unsigned long KIVON_CONTROL_HOST_MAX_DATA = 255; // one length byte
constexpr unsigned long KIVON_CONTROL_HOST_MIN_PACKET_LEGNTH = 6;
constexpr unsigned long KIVON_CONTROL_HOST_SAFE_BRIDGE_MAX_LENGTH = 250;
// A reply with exactly one data byte is a status: this value is busy, any other an error.
constexpr uint8_t KIVON_CONTROL_HOST_BUSY_STATUS = 2;

// Host commands of a control unit.
constexpr uint16_t KIVON_CONTROL_HOST_GET_NODES_NUMBER_CMD_ID = 0x0001;
constexpr uint16_t KIVON_CONTROL_HOST_GET_SUBNET_STATUS_CMD_ID = 0x0002;
constexpr uint16_t KIVON_CONTROL_HOST_GET_REGISTERING_STATUS_CMD_ID = 0x0005;
constexpr uint16_t KIVON_CONTROL_HOST_GET_FIRMWARE_VERSION_CMD_ID = 0x0007;
constexpr uint16_t KIVON_CONTROL_HOST_SYSTEM_RESTART_CMD_ID = 0x0008;
constexpr uint16_t KIVON_CONTROL_HOST_UDP_STREAM_CMD_ID = 0x0009;
constexpr uint16_t KIVON_CONTROL_HOST_TCP_KEEP_ALIVE_CMD_ID = 0x000A;
constexpr uint16_t KIVON_CONTROL_HOST_SET_SYSTEM_PARAMETERS_CMD_ID = 0x000B;
constexpr uint16_t KIVON_CONTROL_HOST_GET_SYSTEM_PARAMETERS_CMD_ID = 0x000C;
constexpr uint16_t KIVON_CONTROL_HOST_IDENTIFY_CMD_ID = 0x000F;
constexpr uint16_t KIVON_CONTROL_HOST_SET_ROUTER_NAME_CMD_ID = 0x0010;
constexpr uint16_t KIVON_CONTROL_HOST_GET_ROUTER_NAME_CMD_ID = 0x0011;
constexpr uint16_t KIVON_CONTROL_HOST_SET_BANDWIDTH_CMD_ID = 0x0015;
constexpr uint16_t KIVON_CONTROL_HOST_SAFE_BRIDGE_CMD_ID = 0x0100;

// System parameters before this firmware version use the short layout.
constexpr unsigned char KIVON_CONTROL_HOST_LONG_PARAMETERS_VERSION = 13;
constexpr unsigned long KIVON_CONTROL_HOST_SHORT_PARAMETERS_SIZE = 24;
constexpr unsigned long KIVON_CONTROL_HOST_LONG_PARAMETERS_SIZE = 30;
constexpr unsigned long KIVON_CONTROL_HOST_ROUTER_NAME_SIZE = 20;

#pragma pack(push, 1)

// A unit's network settings; the short layout ends after `udp_discover_port`.
struct KIVON_CONTROL_HOST_SYSTEM_PARAMETERS
{
    MAC_ADDRESS mac;
    IP_v4 ip;
    IP_v4 subnet_mask;
    IP_v4 default_gateway;
    uint16_t tcp_commands_port;
    uint16_t udp_stream_port;
    uint16_t udp_discover_port;
    uint16_t dhcp_enable; // bit 0
    uint8_t reserved[4];  // sent as 0
};

// Reply data of the subnet status: byte 1 counts the entries that follow back to back, each a
// connection status, the slave id, a length L and L bytes of device status.
struct KIVON_CONTROL_HOST_SUBNET_STATUS_LIST
{
    uint8_t data[KIVON_CONTROL_HOST_MAX_CONTENT];
};

// One 2-bit registering state per subnet, subnet 0 in the lowest bits.
typedef uint16_t KIVON_CONTROL_HOST_REGISTERING_STATUS;

// One request as it is sent. The caller fills `body`; the transaction writes address, length
// and the CRC bytes directly behind the data.
struct KIVON_CONTROL_HOST_COMMAND
{
    uint8_t address;
    uint8_t length;
    struct BODY
    {
        uint16_t cmd_id; // big-endian
        union
        {
            uint8_t raw[KIVON_CONTROL_HOST_MAX_CONTENT - 4];
            struct
            {
                uint8_t subnet;
            } subnet;
            struct
            {
                uint8_t start;
            } udp_stream;
            struct
            {
                uint8_t value;
            } bandwidth;
            struct
            {
                uint8_t parameters[KIVON_CONTROL_HOST_LONG_PARAMETERS_SIZE];
            } system_parameters;
            struct
            {
                char name[KIVON_CONTROL_HOST_ROUTER_NAME_SIZE];
            } router_name;
            struct
            {
                uint8_t subnet;
                uint8_t slave;
                uint8_t timeout;   // units of 100 ms
                uint8_t cmd_id[2]; // big-endian
                uint8_t data[KIVON_CONTROL_HOST_SAFE_BRIDGE_MAX_LENGTH];
            } safe_bridge;
            struct
            {
                uint8_t data[KIVON_CONTROL_HOST_MAX_DATA];
            } data_update;
        };
    } body;
};

// One reply exactly as received after unstuffing: address, length, big-endian command id, data
// and CRC. Its data starts at content offset 4.
struct KIVON_CONTROL_HOST_RESPONSE
{
    uint8_t address;
    uint8_t length;
    uint16_t cmd_id; // big-endian
    uint8_t data[KIVON_CONTROL_HOST_MAX_CONTENT - 4];
};

#pragma pack(pop)

static_assert(sizeof(KIVON_CONTROL_HOST_SYSTEM_PARAMETERS) == KIVON_CONTROL_HOST_LONG_PARAMETERS_SIZE, "");
static_assert(sizeof(KIVON_CONTROL_HOST_COMMAND) == KIVON_CONTROL_HOST_MAX_CONTENT, "");
static_assert(sizeof(KIVON_CONTROL_HOST_RESPONSE) == KIVON_CONTROL_HOST_MAX_CONTENT, "");
