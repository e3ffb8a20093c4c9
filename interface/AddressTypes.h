#pragma once

#include <cstdint>
#include <cstring>

// An IPv4 address: the four numbers of its dotted text, first number first (the byte order of
// a socket address). Compared and ordered as the 32-bit value those four bytes make in memory,
// so on a little-endian machine the last octet weighs most. All zeros stands for no address.
struct IP_v4
{
    std::uint8_t octet[4] = {0, 0, 0, 0};

    std::uint32_t ToUInt32() const
    {
        std::uint32_t value = 0;
        std::memcpy(&value, octet, sizeof(value));
        return value;
    }
    static IP_v4 FromUInt32(std::uint32_t value)
    {
        IP_v4 address;
        std::memcpy(address.octet, &value, sizeof(value));
        return address;
    }
    bool IsNull() const { return ToUInt32() == 0; }
};

inline bool operator==(const IP_v4& a, const IP_v4& b)
{
    return a.ToUInt32() == b.ToUInt32();
}
inline bool operator!=(const IP_v4& a, const IP_v4& b)
{
    return !(a == b);
}
inline bool operator<(const IP_v4& a, const IP_v4& b)
{
    return a.ToUInt32() < b.ToUInt32();
}

// A MAC address: six octets in the order they are written.
struct MAC_ADDRESS
{
    std::uint8_t octet[6] = {0, 0, 0, 0, 0, 0};
};

inline bool operator==(const MAC_ADDRESS& a, const MAC_ADDRESS& b)
{
    return std::memcmp(a.octet, b.octet, sizeof(a.octet)) == 0;
}
inline bool operator!=(const MAC_ADDRESS& a, const MAC_ADDRESS& b)
{
    return !(a == b);
}

static_assert(sizeof(IP_v4) == 4, "IP_v4 is copied as one 32-bit unit");
static_assert(sizeof(MAC_ADDRESS) == 6, "MAC_ADDRESS is six bytes");
