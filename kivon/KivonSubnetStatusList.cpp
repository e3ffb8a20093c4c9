#include "kivon/KivonSubnetStatusList.h"

namespace KivonSubnetStatusList
{
PARSED Parse(const uint8_t* data, unsigned long data_length, unsigned long max_records, const RECORD& record)
{
    constexpr unsigned long LIST_HEADER = 2;
    constexpr unsigned long RECORD_HEADER = 3;
    PARSED parsed;
    if (data == nullptr || data_length < LIST_HEADER)
    {
        parsed.truncated = data_length > 0;
        return parsed;
    }
    parsed.announced = data[1];
    unsigned long offset = LIST_HEADER;
    for (unsigned long i = 0; i < parsed.announced && parsed.taken < max_records; ++i)
    {
        if (data_length - offset < RECORD_HEADER)
        {
            parsed.truncated = true;
            break;
        }
        const uint8_t length = data[offset + 2];
        if (data_length - offset - RECORD_HEADER < length)
        {
            parsed.truncated = true;
            break;
        }
        if (record)
            record(data[offset], data[offset + 1], data + offset + RECORD_HEADER, length);
        ++parsed.taken;
        offset += RECORD_HEADER + length;
    }
    return parsed;
}
}
