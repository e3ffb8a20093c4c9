#pragma once

#include <cstdint>
#include <functional>

// The records of a control unit's subnet status reply: byte 0 unused, byte 1 the record count,
// then records of {connection status, slave id, length L, L status bytes} back to back. The count
// and every length come from the unit: records are taken only as far as the reply's bytes reach.
namespace KivonSubnetStatusList
{
constexpr uint8_t DEVICE_PRESENT = 0xFF;
constexpr uint8_t DEVICE_ABSENT = 0xEE;

typedef std::function<void(uint8_t status, uint8_t slave_id, const uint8_t* bytes, uint8_t length)> RECORD;

struct PARSED
{
    unsigned long announced = 0; // the count byte; 0 when the reply is too short to hold it
    unsigned long taken = 0;     // records handed to the callback
    bool truncated = false;      // the count or a length reached beyond the reply
};

// Hands at most max_records records to record, in order, each lying wholly within data_length.
PARSED Parse(const uint8_t* data, unsigned long data_length, unsigned long max_records, const RECORD& record);
}
