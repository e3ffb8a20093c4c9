#pragma once

#include <cstdint>

// One entry of a device's own event log, as the device sends it (packed, no gaps).
#pragma pack(push, 1)
struct LOG_RECORD
{
    int16_t record_number;
    uint32_t time;           // device clock, seconds since 2000-01-01 00:00:00
    uint32_t operating_time; // seconds
    char text[54];           // ended by a zero byte when shorter
};

// Calendar fields of a device time.
struct DATE_TIME
{
    uint16_t year;  // 2000 to 2099
    uint8_t month;  // 1 to 12
    uint8_t day;    // 1 to 31
    uint8_t hour;   // 0 to 23
    uint8_t minute; // 0 to 59
    uint8_t second; // 0 to 59
};
#pragma pack(pop)

static_assert(sizeof(LOG_RECORD) == 64, "device log records are 64 bytes");
static_assert(sizeof(DATE_TIME) == 7, "DATE_TIME is packed");
