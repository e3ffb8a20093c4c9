#pragma once

#include <cstdint>

// A device's answer to the identify command, stored as received (45 bytes). Multi-byte fields
// are little-endian on the wire, which is the host order here.
#pragma pack(push, 1)
struct KIVON_IDENTITY_DESCRIPTOR
{
    static constexpr unsigned NAME_SIZE = 40;
    static constexpr uint8_t MAX_STATUS_LEVEL_MASK = 0x7F;

    uint8_t brand;    // high part of the product value
    uint16_t product; // product number
    uint8_t revision;
    uint8_t max_status_level; // bits 0-6: highest status level sent; bit 7 kept as received
    char name[NAME_SIZE];     // zero-terminated when shorter than the field

    unsigned long MaxStatusLevel() const { return max_status_level & MAX_STATUS_LEVEL_MASK; }
    // brand × 65536 + product
    uint32_t ProductValue() const { return (static_cast<uint32_t>(brand) << 16) | product; }
};
#pragma pack(pop)

static_assert(sizeof(KIVON_IDENTITY_DESCRIPTOR) == 45, "the identity block is 45 bytes");
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "identity fields are read as they lie in memory");
