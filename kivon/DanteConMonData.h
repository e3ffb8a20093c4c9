#pragma once

#include "interface/AddressTypes.h"

#include <QMetaType>

#include <cstdint>

// What the Dante connection monitoring reports of one device on the Dante network.
class DanteConMonData
{
public:
    enum REPORT_TYPE : uint32_t
    {
        DANTE_DEVICE_NAME_REPORT = 0 // the only kind made: the device's Dante name
    };

    static constexpr unsigned long DANTE_NAME_SIZE = 32;

#pragma pack(push, 1)
    // One report, copied by value through the link's queue and the device-data task's signal.
    // A name of 32 bytes or more fills the field and has no terminating zero.
    struct DANTE_DEVICE_DATA
    {
        uint32_t type = DANTE_DEVICE_NAME_REPORT;
        IP_v4 ip;
        char name[DANTE_NAME_SIZE] = {};
    };
#pragma pack(pop)
};

static_assert(sizeof(DanteConMonData::DANTE_DEVICE_DATA) == 40, "a Dante device report is 40 bytes");

Q_DECLARE_METATYPE(DanteConMonData::DANTE_DEVICE_DATA)
