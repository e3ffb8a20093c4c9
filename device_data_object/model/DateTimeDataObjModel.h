#pragma once

#include <cstdint>

// Device clock: seconds since 2000-01-01 00:00:00, 0 meaning "not set".
class CDateTimeDataObjModel
{
public:
    explicit CDateTimeDataObjModel(uint32_t date_time = 0) : _Date_Time(date_time) {}
    virtual ~CDateTimeDataObjModel() = default;

    uint32_t GetDateTime() const { return _Date_Time; }
    void SetDateTime(uint32_t date_time) { _Date_Time = date_time; }

private:
    uint32_t _Date_Time;
};
