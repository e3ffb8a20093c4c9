#pragma once

#include "interface/AddressTypes.h"

#include <cstdint>

// Where a device is reached by its network address. Ordered and compared by address alone: one
// device per address, the port travels along.
class EthernetDeviceInterface
{
public:
    struct ADDRESS_STRUCT
    {
        IP_v4 ip;
        uint16_t port = 0;
    };
};

inline bool operator<(const EthernetDeviceInterface::ADDRESS_STRUCT& a,
                      const EthernetDeviceInterface::ADDRESS_STRUCT& b)
{
    return a.ip.ToUInt32() < b.ip.ToUInt32();
}

inline bool operator==(const EthernetDeviceInterface::ADDRESS_STRUCT& a,
                       const EthernetDeviceInterface::ADDRESS_STRUCT& b)
{
    return a.ip.ToUInt32() == b.ip.ToUInt32();
}

inline bool operator!=(const EthernetDeviceInterface::ADDRESS_STRUCT& a,
                       const EthernetDeviceInterface::ADDRESS_STRUCT& b)
{
    return !(a == b);
}
