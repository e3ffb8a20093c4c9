#pragma once

#include "interface/AddressTypes.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

// What a control endpoint is built from. The endpoint classes name these as their DESCRIPTOR.

// A control unit found on Ethernet: the sender of its discovery reply, the MAC address found for
// it, then bytes 8 to 15 of the reply as they stand, then the reply's UDP source port.
#pragma pack(push, 1)
struct KIVON_ETH_CONTROL_DESCRIPTOR
{
    static constexpr unsigned REPLY_BYTES_OFFSET = 8; // first reply byte copied
    static constexpr unsigned REPLY_BYTES_COUNT = 8;  // brand up to status_port

    IP_v4 ip;
    MAC_ADDRESS mac;
    uint8_t brand = 0;
    uint16_t product = 0;     // little-endian
    uint8_t reserved = 0;     // carried along, not interpreted
    uint16_t tcp_port = 0;    // the unit's command link, opened at ip
    uint16_t status_port = 0; // local UDP port receiving the unit's status stream
    uint16_t udp_port = 0;    // UDP source port of the discovery reply

    // Copies reply bytes 8 to 15 over brand ... status_port.
    void SetReplyBytes(const uint8_t* reply_bytes)
    {
        std::memcpy(reinterpret_cast<uint8_t*>(this) + offsetof(KIVON_ETH_CONTROL_DESCRIPTOR, brand), reply_bytes,
                    REPLY_BYTES_COUNT);
    }
};
#pragma pack(pop)

static_assert(sizeof(KIVON_ETH_CONTROL_DESCRIPTOR) == 20, "ip, mac, eight reply bytes and the source port");
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "reply bytes are copied as they lie in memory");

// A control unit on USB: filled from the configuration its link reports.
struct KIVON_USB_CONTROL_DESCRIPTOR
{
    MAC_ADDRESS mac;
    IP_v4 ip;
};

// The Dante control: the parameters of the Dante network discovery.
struct KIVON_DANTE_CONTROL_DESCRIPTOR
{
    long discover_time = 5000; // ms handed to the discovery's start
    std::string domain_host;   // empty: no domain manager
    uint16_t domain_port = 0;  // 0 with an empty host
    std::string domain_username;
    std::string domain_password;
    std::string domain_name;
};
