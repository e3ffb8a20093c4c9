#pragma once

#include <cstdint>

// Where a device sits behind a control unit (or on a serial link): its subnet and its slave id.
class SerialDeviceInterface
{
public:
    struct ADDRESS_STRUCT
    {
        uint64_t subnet_id = 0;
        uint64_t slave_id = 0;
    };
};

inline bool operator<(const SerialDeviceInterface::ADDRESS_STRUCT& a, const SerialDeviceInterface::ADDRESS_STRUCT& b)
{
    return a.subnet_id != b.subnet_id ? a.subnet_id < b.subnet_id : a.slave_id < b.slave_id;
}

inline bool operator==(const SerialDeviceInterface::ADDRESS_STRUCT& a, const SerialDeviceInterface::ADDRESS_STRUCT& b)
{
    return a.subnet_id == b.subnet_id && a.slave_id == b.slave_id;
}

inline bool operator!=(const SerialDeviceInterface::ADDRESS_STRUCT& a, const SerialDeviceInterface::ADDRESS_STRUCT& b)
{
    return !(a == b);
}
